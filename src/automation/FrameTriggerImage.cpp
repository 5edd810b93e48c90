#include "automation/FrameTriggerImage.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/FixedRecordsets.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"

#include <QStringList>

CTrigger g_dlgFrameTrigger;

namespace {
// The messages of the run have an English and a German text of their own (Language > German and Japanese).
bool GermanTexts()
{
    const uint32_t language = COzmGlobalsMgr::GetInstance()->m_nLanguage;
    return language == 1 || language == 2;
}

void ShowText(const char *english, const char *german)
{
    platform::MessageService::Show(QString::fromUtf8(GermanTexts() ? german : english), platform::MsgOk);
}
} // namespace

CTrigger::CTrigger() : m_pChannels(std::make_unique<CChannel>()) {}

CTrigger::~CTrigger() = default;

CTrigger::Outcome CTrigger::RunAtStartUp()
{
    CTavorlinApp &app = TheApp();
    app.m_bSilentFrameTriggerRun = 1;
    app.m_bFilterHexEntry = 1;
    // Before a database was ever chosen the data source has no file: there is no table to report on.
    if (CDataSourceRegistry::Instance().FilePath(QStringLiteral("Tavorlin")).isEmpty())
        return Outcome::NoSource;

    // The channels the Channel table lists, in row order, leaving out the ones that are not enabled.
    QStringList channels;
    try {
        if (m_pChannels->IsOpen())
            m_pChannels->Close();
        m_pChannels->Open();
        if (m_pChannels->IsEOF() && m_pChannels->IsBOF())
            ShowText("Database is Empty. Enter the values in the database and try again.",
                     "Datenbasis ist Leer. Treten Sie die Werte in der Datenbasis und Versuch wieder ein.");
        for (int n = 1; n <= 12; ++n)
            m_astrExcludedNames[n - 1] =
                (app.m_nChannelMask >> (n - 1)) & 1u ? QString() : QStringLiteral("CAN CH#%1").arg(n);
        if (!m_pChannels->IsEOF())
            m_pChannels->MoveFirst();
        for (; !m_pChannels->IsEOF(); m_pChannels->MoveNext()) {
            const int32_t no = m_pChannels->m_ChannelNo;
            if (no < 1 || no > 12)
                continue;
            bool excluded = false;
            for (const QString &name : m_astrExcludedNames)
                excluded = excluded || m_pChannels->m_ChannelDesc == name;
            if (!excluded)
                channels << g_astrChannelNames[no - 1];
        }
    } catch (const CDBException &e) {
        // A data source that cannot be read leaves the image as it was, as an empty list does.
        if (m_pChannels->IsOpen())
            m_pChannels->Close();
        platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
        return Outcome::TableFailed;
    }
    if (channels.isEmpty()) {
        ShowText("No Channel is configured.", "Kein Channel konfigert.");
        return Outcome::NoChannel;
    }

    // The default trigger (first channel, 11-bit identifier, hexadecimal, nibble level, every identifier bit
    // don't care), confirmed at once. The data pattern, nibble values and operators keep what they hold.
    app.m_wChangeMask |= 0x08;
    app.m_strTrigFrameId = QStringLiteral("XXX");
    app.m_bTrigStd = 1;
    app.m_bTrigHex = 1;
    app.m_bTrigBitLevel = 0;
    app.m_strTrigChannel = channels.first();
    app.m_bFrameTriggerSet = 1;
    m_pChannels->Close();
    for (TrigBitRecord &r : app.m_aTrigIdBit)
        r = TrigBitRecord();

    // The run's own settings are no change of the user's.
    app.m_bSilentFrameTriggerRun = 0;
    app.m_wChangeMask &= uint16_t(~0x08u);
    return Outcome::Confirmed;
}
