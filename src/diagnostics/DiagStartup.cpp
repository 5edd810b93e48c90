#include "diagnostics/DiagStartup.h"

#include "app/AppSettings.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagResponseWindow.h"
#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/RespObdModeHooks.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/CLocaleNumbers.h"
#include "platform/Windows1252.h"

#include <QFile>

void SetUpDiagnosticServices()
{
    CreateDiagServiceObjects();
    InstallDiagConfigHooks();
    respobd::InstallObdModeHooks();
    if (IDiagResponseWindow *window = GetDiagResponseWindow())
        window->RegisterView();
}

void BuildFunctionalAddressLists()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    for (uint32_t c = 1; c <= uint32_t(CDiagGlobalsMgr::kChannels); ++c) {
        if (diag->m_apChannelIdNodes[c] == nullptr) {
            diag->m_apChannelIdNodes[c] = new DiagChannelIdNode;
            diag->m_apChannelIdNodes[c]->channel = c;
        }
    }
}

namespace {
QString DecodeLine(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter))
        text = platform::FromWindows1252(bytes);
    return text;
}
} // namespace

void LoadDtcNames()
{
    QFile file(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strDiagInputIni));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // Lines are read 499 characters at a time, so a longer line arrives over several reads.
    constexpr qint64 kReadSize = 500;
    bool inSection = false;
    QHash<uint16_t, QString> &names = COzmGlobalsMgr::GetInstance()->m_DtcNames;
    while (!file.atEnd()) {
        const QByteArray piece = file.readLine(kReadSize);
        // A longer line gives its code its first 499 characters; the rest of it is no line of its own.
        if (!piece.endsWith('\n')) {
            while (!file.atEnd() && !file.readLine(kReadSize).endsWith('\n')) {
            }
        }
        const QString line = DecodeLine(piece);
        if (!inSection) {
            inSection = line.trimmed() == QLatin1String("[DTC_NAMES]");
            continue;
        }
        // A later section header does not end the names. A line whose first four characters start no hexadecimal
        // number has no code and is skipped; every 16-bit code, 0xFFFF too, may have a name.
        uint32_t code = 0;
        if (line.isEmpty() || !line[0].isLetterOrNumber() || !platform::ScanHexX(QStringView(line).left(4), &code) ||
            code > 0xFFFF)
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        QString text = eq >= 0 ? line.mid(eq + 1) : line;
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        names.insert(uint16_t(code), text);
    }
}

bool ReadMultiResponseTimeout(uint32_t *ms)
{
    // The key's text as a buffer of 20 characters holds it.
    const QString text =
        AppIni()
            .GetString(QStringLiteral("DIAGNOSTICS"), QStringLiteral("TimeOutValue"), QStringLiteral("10000"))
            .left(19);
    int32_t value = 0;
    // A negative interval would keep the multi-response timer from ever firing and 0 would fire it at once.
    if (!diagtext::ScanDec(text, &value) || value <= 0)
        return false;
    *ms = uint32_t(value);
    return true;
}

void SetUpDiagnosticDefaults()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    diag->BuildDefaultAddrIds();
    BuildFunctionalAddressLists();
    diag->m_nCurPhysId = 0x20000000;
    diag->m_nCurFuncId = 0x7DF;
    diag->m_nCurUsdtRespId = 0x7E8;
    diag->m_nCurUudtRespId = 0x5E8;
    // The multi-response wait takes the launch view's time-out setting from the start, so that a request sent
    // before that view opens does not time out at once.
    if (!ReadMultiResponseTimeout(&diag->m_nMultiRespTimeout))
        diag->m_nMultiRespTimeout = 10000;
    LoadDtcNames();
}
