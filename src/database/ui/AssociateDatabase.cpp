/*
 * Shows one row per channel slot and turns its check boxes into the data store's association
 * flags. Construction builds the rows and then fills them from the channel names, the slots' file
 * names, the present mask and the stored flags. Opening already clears the flags of channels that
 * can't use a database; the remaining choices are written on leaving. Close, Escape and the close
 * box all lead to reject(), which lets the dialog go only when StoreAssociations accepts the rows.
 */
#include "database/ui/AssociateDatabase.h"

#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "monitor/FrameRowText.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The card whose channels carry no frames and so take no database.
const QString kDigitalIoCard = QStringLiteral("VX_IO_DIG-PIC");
// The device kind whose adapter offers four channels only.
constexpr uint32_t kAdapterDeviceKind = 1;
} // namespace

CAssociateDatabase::CAssociateDatabase(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CAssociateDatabase"));
    setWindowTitle(tr("Associate Database(s)"));
    auto *top = new QVBoxLayout(this);
    auto *box = new QGroupBox(this);
    auto *grid = new QGridLayout(box);
    for (int r = 0; r < kRows; ++r) {
        m_apCheck[r] = new QCheckBox(tr("Check%1").arg(r + 1), box);
        m_apPath[r] = new QLineEdit(box);
        m_apPath[r]->setReadOnly(true);
        m_apPath[r]->setMinimumWidth(300);
        grid->addWidget(m_apCheck[r], r, 0);
        grid->addWidget(m_apPath[r], r, 1);
        m_apBrowse[r] = new QPushButton(QStringLiteral("..."), box);
        m_apBrowse[r]->setObjectName(QStringLiteral("browse%1").arg(r + 1));
        // Without this, Enter in the dialog could press a "..." button and open the file chooser.
        m_apBrowse[r]->setAutoDefault(false);
        // The row is captured by value, since r changes with the loop. OnBrowse counts from 1, so
        // the first row passes 1 and sets request flag 0.
        connect(m_apBrowse[r], &QPushButton::clicked, this, [this, r] { OnBrowse(r + 1); });
        grid->addWidget(m_apBrowse[r], r, 2);
    }
    top->addWidget(box);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("button2"));
    // reject() is virtual, so this connection reaches the override that stores the check boxes.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    top->addWidget(buttons);
    // Must come last: it writes to the check boxes and path fields created above.
    OnInitDialog();
}

void CAssociateDatabase::OnInitDialog()
{
    const CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const QStringList &paths = CDbMgr::GetInstance()->m_astrDbFileNames;
    // With the adapter, rows 5 to 12 keep their "Check5" to "Check12" captions and an empty path.
    const int named = app.m_nDeviceKind == kAdapterDeviceKind ? 4 : kRows;
    for (int r = 0; r < named; ++r) {
        m_apCheck[r]->setText(g_astrChannelNames[r]);
        m_apPath[r]->setText(paths.value(r));
    }
    // Bit r stands for row r, counted from 0: the third row tests 1 << 2 = 4.
    const uint32_t present = store->m_ChannelHwConfig.nChannelPresentMask;
    for (int r = 0; r < kRows; ++r) {
        const uint32_t bit = 1u << r;
        if ((present & bit) == 0) {
            m_apCheck[r]->setChecked(false);
            m_apCheck[r]->setEnabled(false);
            store->m_abChannelDbAssociated[r] = 0;
            continue;
        }
        // Channel numbers start at 1, hence r + 1. A channel in the mask that carries no messages
        // loses its stored flag here; one outside the mask keeps it.
        if ((app.m_nChannelMask & bit) != 0 && !frame_row::IsMessageChannel(uint32_t(r + 1))) {
            m_apCheck[r]->setChecked(false);
            store->m_abChannelDbAssociated[r] = 0;
        } else {
            m_apCheck[r]->setChecked(store->m_abChannelDbAssociated[r] == 1);
        }
        m_apCheck[r]->setEnabled(app.m_astrCardTypeName[r] != kDigitalIoCard);
    }
    // The adapter's hardware dialog may leave only one of its two channels usable: the other takes no database.
    if (app.m_nDeviceKind == kAdapterDeviceKind) {
        // Runs after the general loop, so its decision on the first two rows wins over the one
        // made there.
        for (int r = 0; r < 2; ++r) {
            if (store->m_abZnaChannelUsable[r] != 0) {
                m_apCheck[r]->setEnabled(true);
                continue;
            }
            if (store->m_abChannelDbAssociated[r] != 0) {
                store->m_abChannelDbAssociated[r] = 0;
                m_apCheck[r]->setChecked(false);
            }
            m_apCheck[r]->setEnabled(false);
        }
    }
    // Without channels, or before the device sent its configuration, no channel can be given a database.
    if (app.m_nChannelMask == 0 ||
        (store->m_LoginState.bConfigured == 0 && store->m_LoginState.bChannelTableValid == 0))
        for (QCheckBox *c : m_apCheck)
            c->setEnabled(false);
}

bool CAssociateDatabase::StoreAssociations()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // Rows are stored in order: a refusal at row 3 leaves rows 1 and 2 stored, row 3 and later
    // untouched, and m_bConfigSaved as it was.
    for (int r = 0; r < kRows; ++r) {
        const bool checked = m_apCheck[r]->isChecked();
        if (checked && m_apPath[r]->text().trimmed().isEmpty()) {
            platform::MessageService::Show(tr("Select a database and then check to associate to the channel."),
                                           platform::MsgOk);
            return false;
        }
        store->m_abChannelDbAssociated[r] = checked ? 1 : 0;
    }
    TheApp().m_bConfigSaved = 0;
    return true;
}

void CAssociateDatabase::reject()
{
    if (StoreAssociations())
        QDialog::reject();
}

void CAssociateDatabase::closeEvent(QCloseEvent *event)
{
    // The close box stores like Close; a checked row without a database keeps the dialog open.
    event->ignore();
    // The event is ignored first, so that reject() alone decides whether the dialog goes away.
    reject();
}

void CAssociateDatabase::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::number(62));
        event->accept();
        return;
    }
    // The base class must still see the other keys: it turns Escape into reject(), and so into a
    // store.
    QDialog::keyPressEvent(event);
}

void RegisterAssociateDatabaseDialog()
{
    // A new dialog is built for each run, so it starts from the store's state at that moment.
    SetDialogRunner(AppDialog::AssociateDatabase, [] {
        CAssociateDatabase dlg;
        return dlg.exec();
    });
}
