#include "device/ui/TcpIpConfigDialog.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/StatusViewSink.h"
#include "framework/DeviceAddressRules.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ViewMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/MessageService.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
constexpr unsigned kIdsEnterInteger = 63281;
constexpr uint16_t kStateAddressEdited = 0x10;
const QString kSeparator = QStringLiteral(" <=> ");

// The whole text as a decimal integer.
bool ToInteger(const QString &text, uint32_t *value)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok || v < 0 || v > 0xFFFFFFFFLL)
        return false;
    *value = uint32_t(v);
    return true;
}
} // namespace

CHardware::CHardware(QWidget *parent, DiscoverFn discover) : QDialog(parent), m_discover(std::move(discover))
{
    if (!m_discover)
        m_discover = [](const char *service, uint32_t wait, uint32_t *leftOut) {
            return discovery::DiscoverDevices(service, wait, {}, leftOut);
        };
    setWindowTitle(tr("Korvane TCP/IP Configuration"));
    auto *manual = new QGroupBox(tr("Manual Configuration"));
    auto *grid = new QGridLayout(manual);
    grid->addWidget(new QLabel(tr("Korvane IP Address")), 0, 0);
    for (int i = 0; i < 4; ++i) {
        m_apAddressEdit[i] = new CNotifyEdit;
        m_apAddressEdit[i]->setMaxLength(3);
        grid->addWidget(m_apAddressEdit[i], 0, 1 + i);
        connect(m_apAddressEdit[i], &QLineEdit::textChanged, this, [this, i] { OnAddressEdited(i); });
    }
    grid->addWidget(new QLabel(tr("Korvane Port No")), 1, 0);
    m_pPortEdit = new CNotifyEdit;
    m_pPortEdit->setMaxLength(4);
    grid->addWidget(m_pPortEdit, 1, 1, 1, 2);
    connect(m_pPortEdit, &QLineEdit::textChanged, this, &CHardware::OnPortEdited);

    auto *zero = new QGroupBox(tr("Zero Configuration"));
    auto *zl = new QVBoxLayout(zero);
    m_pDeviceList = new QListWidget;
    zl->addWidget(m_pDeviceList);
    m_pRefresh = new QPushButton(tr("&Refresh"));
    zl->addWidget(m_pRefresh);
    connect(m_pRefresh, &QPushButton::clicked, this, &CHardware::OnRefresh);
    connect(m_pDeviceList, &QListWidget::itemSelectionChanged, this, &CHardware::OnSelectionChanged);
    connect(m_pDeviceList, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CHardware::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &CHardware::OnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(manual);
    layout->addWidget(zero);
    layout->addWidget(buttons);
}

void CHardware::showEvent(QShowEvent *event)
{
    // The opener sets the address fields before showing the dialog.
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CHardware::OnInitDialog()
{
    m_bInitialised = true;
    // The address parts and the port are decimal numbers: the fields take decimal digits whatever base the last
    // dialog with such fields was left in.
    g_bHexEntryMode = 0;
    m_bFilling = true;
    // A part that is no address part (the settings held text or a number above 255) shows empty: the user types
    // one, and a three-digit field never shows the first digits of a larger number as if they were the part.
    for (int i = 0; i < 4; ++i)
        m_apAddressEdit[i]->setText(IsValidAddressPart(m_nAddress[i]) ? QString::number(m_nAddress[i]) : QString());
    m_pPortEdit->setText(QString::number(m_nPort));
    m_bFilling = false;
    m_apAddressEdit[0]->setFocus();
    OnRefresh();
}

void CHardware::OnRefresh()
{
    m_bFilling = true;
    m_pDeviceList->clear();
    uint32_t leftOut = 0;
    KorDiscoveredDevice *found = m_discover("korvane", 1, &leftOut);
    for (KorDiscoveredDevice *d = found; d; d = d->pNext) {
        const QString address = d->AddressText();
        auto *item = new QListWidgetItem(QString::fromLatin1(d->szName) + kSeparator + address);
        // The address travels with the line: an instance name that contains the separator cannot change it.
        item->setData(Qt::UserRole, address);
        m_pDeviceList->addItem(item);
    }
    discovery::FreeList(found);
    if (leftOut != 0) {
        auto *note = new QListWidgetItem(tr("%1 more devices answered; only the first %2 are listed.")
                                             .arg(leftOut)
                                             .arg(m_pDeviceList->count()));
        note->setFlags(Qt::NoItemFlags);
        m_pDeviceList->addItem(note);
    }
    m_bFilling = false;
    SelectMatchingLine();
}

void CHardware::SelectMatchingLine()
{
    QStringList parts;
    for (CNotifyEdit *e : m_apAddressEdit)
        parts << e->text();
    const QString typed = parts.join(u'.');
    const bool filling = m_bFilling;
    m_bFilling = true; // selecting a line here must not write the edits back
    m_pDeviceList->clearSelection();
    m_pDeviceList->setCurrentRow(-1);
    for (int i = 0; i < m_pDeviceList->count(); ++i) {
        if (m_pDeviceList->item(i)->data(Qt::UserRole).toString().trimmed() == typed) {
            m_pDeviceList->setCurrentRow(i);
            break;
        }
    }
    m_bFilling = filling;
}

void CHardware::OnAddressEdited(int which)
{
    if (m_bFilling)
        return;
    if (which < 3)
        TheApp().m_wStateBits |= kStateAddressEdited;
    g_bConfigModified = 1;
    SelectMatchingLine();
}

void CHardware::OnPortEdited()
{
    if (m_bFilling)
        return;
    g_bConfigModified = 1;
    SelectMatchingLine();
}

void CHardware::OnSelectionChanged()
{
    if (m_bFilling)
        return;
    QListWidgetItem *item = m_pDeviceList->currentItem();
    if (!item || !item->isSelected())
        return;
    uint32_t parts[4] = {};
    if (!ParseDeviceAddressText(item->data(Qt::UserRole).toString(), parts))
        return;
    m_bFilling = true;
    for (int i = 0; i < 4; ++i)
        m_apAddressEdit[i]->setText(QString::number(parts[i]));
    m_bFilling = false;
    m_nLastSelection = m_pDeviceList->currentRow();
}

void CHardware::OnOK()
{
    // Every field must hold an integer, or the dialog stays open.
    uint32_t values[5] = {};
    for (int i = 0; i < 4; ++i) {
        if (!ToInteger(m_apAddressEdit[i]->text(), &values[i])) {
            platform::MessageService::ShowId(kIdsEnterInteger);
            m_apAddressEdit[i]->setFocus();
            return;
        }
    }
    if (!ToInteger(m_pPortEdit->text(), &values[4])) {
        platform::MessageService::ShowId(kIdsEnterInteger);
        m_pPortEdit->setFocus();
        return;
    }
    // An integer that is no address part (above 255, a sign) is no address either: the dialog is where a valid one
    // is set, so it stays open on the first such part.
    uint32_t address[4] = {};
    QStringList typed;
    for (int i = 0; i < 4; ++i) {
        address[i] = AddressPartFromText(m_apAddressEdit[i]->text());
        typed << m_apAddressEdit[i]->text();
    }
    for (int i = 0; i < 4; ++i) {
        if (!IsValidAddressPart(address[i])) {
            // The refusal shows the parts as they stand in the edits: a typed 300 reads 300, not "?".
            platform::MessageService::Show(InvalidAddressText(typed), platform::MsgOk | platform::MsgIconWarning);
            m_apAddressEdit[i]->setFocus();
            return;
        }
    }
    TheApp().m_wStateBits |= kStateAddressEdited;
    g_bAddressFromDialog = 1;
    QStringList parts;
    for (CNotifyEdit *e : m_apAddressEdit)
        parts << e->text();
    const QString text = parts.join(u'.');
    COzmGlobalsMgr::GetInstance()->m_strDeviceAddressText = text;
    for (int i = 0; i < 4; ++i) {
        g_anDeviceAddress[i] = address[i];
        m_nAddress[i] = address[i];
    }
    g_nDevicePort = values[4];
    m_nPort = values[4];
    CViewMgr *views = CViewMgr::GetInstance();
    if (views->m_bStatusViewOpen && views->m_pStatusView)
        views->m_pStatusView->SetDeviceAddressText(text);
    accept();
}

void CHardware::OnCancel()
{
    TheApp().m_wStateBits &= uint16_t(~kStateAddressEdited);
    g_bAddressFromDialog = 0;
    g_bConfigModified = 0;
    QDialog::reject();
}

void CHardware::reject()
{
    // Escape is Cancel.
    OnCancel();
}

bool CHardware::AllAddressEditsFilled() const
{
    for (CNotifyEdit *e : m_apAddressEdit)
        if (e->text().isEmpty())
            return false;
    return true;
}

void CHardware::closeEvent(QCloseEvent *event)
{
    if (!AllAddressEditsFilled()) {
        event->ignore(); // an empty address part: nothing happens
        return;
    }
    if (m_pPortEdit->text().isEmpty()) {
        platform::MessageService::ShowId(kIdsEnterInteger);
        event->ignore();
        return;
    }
    TheApp().m_wStateBits &= uint16_t(~kStateAddressEdited);
    g_bAddressFromDialog = 0;
    g_bConfigModified = 0;
    setResult(QDialog::Rejected);
    event->accept();
}

void CHardware::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::asprintf("%d", 41));
        return;
    }
    QDialog::keyPressEvent(event);
}
