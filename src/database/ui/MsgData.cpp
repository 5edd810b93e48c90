#include "database/ui/MsgData.h"

#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "database/DbMgr.h"
#include "platform/ProgramGlobals.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

namespace {
// The channel last shown, offered again at the next opening.
int s_nFrameListChannel = 0;
void ResetFrameListChannel()
{
    s_nFrameListChannel = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetFrameListChannel);
} // namespace

CMsgData::CMsgData(QWidget *parent) : QDialog(parent), m_bDiag(g_bDiagFrameMode != 0)
{
    setObjectName(QStringLiteral("CMsgData"));
    setWindowTitle(tr("Non-Diag Frame"));
    auto *form = new QFormLayout(this);
    m_pChannel = new QComboBox(this);
    m_pChannel->setObjectName(QStringLiteral("combo1215"));
    for (int c = 0; c < CDbMgr::kSlotCount; ++c)
        m_pChannel->addItem(g_astrChannelNames[c]);
    m_pChannel->setCurrentIndex(std::clamp(s_nFrameListChannel, 0, CDbMgr::kSlotCount - 1));
    form->addRow(tr("Channel"), m_pChannel);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    connect(m_pChannel, &QComboBox::currentIndexChanged, this, [this] { ShowChannelDatabase(); });
    ShowChannelDatabase();
}

bool CMsgData::ShowChannelDatabase()
{
    const int c = m_pChannel->currentIndex();
    if (c < 0 || c >= CDbMgr::kSlotCount)
        return true;
    s_nFrameListChannel = c;
    const QString path = CDbMgr::GetInstance()->m_astrDbFileNames.value(c).trimmed();
    if (path.isEmpty()) {
        setWindowTitle(m_bDiag ? tr("Diag Frame - [DB = None]") : tr("Non-Diag. Frame - [DB = None]"));
        return false;
    }
    setWindowTitle((m_bDiag ? tr("Diag. Frame - [DB = ") : tr("Non-Diag. Frame - [DB = ")) + path +
                   QStringLiteral("]"));
    return true;
}

void RegisterMsgDataDialog()
{
    SetDialogRunner(AppDialog::MsgData, [] {
        CMsgData dlg;
        return dlg.exec();
    });
}
