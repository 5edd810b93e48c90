/*
 * Adds or renames one virtual device through a single name field. The opening prepares the field
 * for the mode, typing marks the dialog modified and enables Save, and Save runs the name rule,
 * then the uniqueness scan, then the write. The scan and the write share the record set that
 * CDbMgr holds for the slot, so each closes it before setting its own filter. A refused name or a
 * database error leaves the dialog open with the typed text.
 */
#include "signals/ui/AddVirtualDevice.h"

#include "database/AddParamNames.h"
#include "database/DbMgr.h"
#include "database/SlotTypeRecordsets.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/ControlId.h"
#include "platform/MessageService.h"
#include "signals/ui/SignalMonitorDialogs.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
void Say(const QString &text)
{
    platform::MessageService::Show(text, platform::MsgOk | platform::MsgIconWarning);
}

void SayDatabase(const CDBException &e)
{
    platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
}

// Null for a slot outside 0 to kSlotCount - 1, so callers test the result before using it.
CVirtualDevMapGen *DeviceSet(int slot)
{
    return slot >= 0 && slot < CDbMgr::kSlotCount ? CDbMgr::GetInstance()->m_apVirtualDevMapGen[slot] : nullptr;
}
} // namespace

CAddVirtualDevice::CAddVirtualDevice(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CAddVirtualDevice"));
    setWindowTitle(tr("Add Virtual Device"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Virtual Device Name"), this));
    m_pName = new QLineEdit(this);
    m_pName->setObjectName(QStringLiteral("name"));
    framework::SetControlId(m_pName, 1993);
    layout->addWidget(m_pName);
    auto *buttons = new QDialogButtonBox(this);
    m_pSave = buttons->addButton(tr("&Save"), QDialogButtonBox::AcceptRole);
    m_pSave->setObjectName(QStringLiteral("save"));
    m_pSave->setDefault(true);
    framework::SetControlId(m_pSave, 1991);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnSave(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { reject(); });
    layout->addWidget(buttons);
    // textChanged also fires when code sets the text, so the prefill in OnInitDialog runs
    // OnChangeName too.
    connect(m_pName, &QLineEdit::textChanged, this, [this] { OnChangeName(); });
}

int CAddVirtualDevice::Run()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? signal_dialogs::IDOK : signal_dialogs::IDCANCEL;
}

void CAddVirtualDevice::OnInitDialog()
{
    m_pName->setMaxLength(50);
    if (m_nMode == 0) {
        setWindowTitle(tr("Add Virtual Device"));
    } else {
        setWindowTitle(tr("Edit Virtual Device"));
        m_pName->setText(m_strDeviceName);
    }
    // Reset after the prefill, whose setText has just enabled Save and set the modified flag; done
    // earlier, an untouched rename would ask its question on Cancel.
    m_pSave->setEnabled(false);
    m_bModified = 0;
}

void CAddVirtualDevice::OnChangeName()
{
    m_bModified = 1;
    m_pSave->setEnabled(true);
}

bool CAddVirtualDevice::ValidateName()
{
    // The trimmed text replaces the member even when it is then refused. CheckNameUnique and
    // OnSave read the name from there, so this check has to run first.
    m_strDeviceName = m_pName->text().trimmed();
    if (m_strDeviceName.isEmpty()) {
        Say(tr("Virtual Device Name cannot be blank."));
    } else if (CAddParam::IsValidName(m_strDeviceName) == 0) {
        Say(tr("Invalid Virtual Device Name. ") + QLatin1Char('\n') +
            tr("Only the following valid characters are allowed such as A-Z, a-z, ' ', 0-9, '_'."));
    } else
        return true;
    m_pName->setFocus();
    return false;
}

// A rename skips the device's own row by its id, so "pump" may become "Pump", while an add
// compares with every row until a match is found.
bool CAddVirtualDevice::CheckNameUnique()
{
    CVirtualDevMapGen *devices = DeviceSet(m_nDbSlot);
    if (devices == nullptr)
        return true;
    bool taken = false;
    if (devices->IsOpen())
        devices->Close();
    // A rename leaves its id filter on this shared set; without clearing it the scan would see
    // just that one row.
    devices->m_strFilter.clear();
    devices->m_filterParams.clear();
    devices->Open();
    // The database compares names exactly; two devices may not differ in letter case only.
    for (; !devices->IsEOF() && !taken; devices->MoveNext())
        taken = devices->m_VirtualDevName.compare(m_strDeviceName, Qt::CaseInsensitive) == 0 &&
                (m_nMode == 0 || devices->m_VirtualDevId != m_nVirtualDevId);
    devices->Close();
    if (taken) {
        Say(tr("Virtual Device Name already exists."));
        m_pName->setFocus();
    }
    return !taken;
}

void CAddVirtualDevice::OnSave()
{
    if (!ValidateName())
        return;
    CVirtualDevMapGen *devices = DeviceSet(m_nDbSlot);
    // The uniqueness scan sits inside the try as well, since it opens the same set and can raise
    // the same exception.
    try {
        if (!CheckNameUnique())
            return;
        if (devices != nullptr) {
            if (devices->IsOpen())
                devices->Close();
            if (m_nMode == 0) {
                devices->m_strFilter.clear();
                devices->m_filterParams.clear();
                devices->Open();
                devices->AddNew();
                devices->m_VirtualDevId = 0;
                devices->m_VirtualDevName = m_strDeviceName;
                devices->Update();
            } else {
                devices->m_strFilter = QStringLiteral("[VirtualDevId] = ?");
                devices->m_filterParams = {m_nVirtualDevId};
                devices->Open();
                if (!devices->IsEOF()) {
                    devices->Edit();
                    devices->m_VirtualDevName = m_strDeviceName;
                    devices->Update();
                }
            }
            devices->Close();
        }
    } catch (const CDBException &e) {
        // The exception may have come between Open and Close, so the set is closed here before the
        // message. The modified flag stays set, and leaving still asks.
        if (devices != nullptr && devices->IsOpen())
            devices->Close();
        SayDatabase(e);
        return;
    }
    m_bModified = 0;
    // Calls done directly because accept is overridden to run OnSave and would start the save
    // again.
    done(QDialog::Accepted);
}

bool CAddVirtualDevice::MayLeave()
{
    if (m_bModified == 0)
        return true;
    const int answer = platform::MessageService::Show(
        tr("You have not clicked save button to save the data in the database.") + QLatin1Char('\n') +
            tr(" Do you wish to exit without saving the current information?"),
        platform::MsgYesNo | platform::MsgIconQuestion, QStringLiteral("Tavorlin"));
    // Any answer other than Yes keeps the dialog open and the flag set.
    if (answer != platform::AnswerYes)
        return false;
    m_bModified = 0;
    return true;
}

void CAddVirtualDevice::reject()
{
    if (MayLeave())
        done(QDialog::Rejected);
}

void CAddVirtualDevice::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("79"));
        return;
    }
    // The base class turns Esc into reject, and so into the question, and Enter into a click on
    // the default Save button.
    QDialog::keyPressEvent(e);
}
