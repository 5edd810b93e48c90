/*
 * Lists the virtual devices of one database slot and runs the commands that add, edit and delete
 * them or attach signals. The current slot decides which recordsets are used, and changing it
 * reloads the list. List items hold only names, so a command on an existing device first looks up
 * its id by name. The slot's recordsets are shared between the methods, which set their own filter
 * before opening and close the recordset again, also after an error. Database errors are shown to
 * the user and not passed on.
 */
#include "signals/ui/VirtualDevice.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/Recordset.h"
#include "database/SlotTypeRecordsets.h"
#include "framework/CaptionPath.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/ControlId.h"
#include "platform/MessageService.h"
#include "signals/ui/AddVirtualDevice.h"
#include "signals/ui/SignalMonitorDialogs.h"
#include "signals/ui/VirtualDeviceSignals.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
void Say(const QString &text)
{
    platform::MessageService::Show(text, platform::MsgOk | platform::MsgIconWarning);
}

void SayDatabase(const CDBException &e)
{
    platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
}

QPushButton *Button(QWidget *parent, const QString &text, int id, const char *name)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
    // trigger one of the commands.
    b->setAutoDefault(false);
    framework::SetControlId(b, id);
    return b;
}

} // namespace

QString ShortDatabasePath(const QString &path, int limit)
{
    return ShortenedCaptionPath(path, limit);
}

CVirtualDevice::CVirtualDevice(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dialog311"));
    setWindowTitle(tr("Virtual Device"));
    auto *layout = new QVBoxLayout(this);
    m_pHeading = new QLabel(tr("Virtual Device(s) List    "), this);
    layout->addWidget(m_pHeading);
    m_pDevices = new QListWidget(this);
    m_pDevices->setObjectName(QStringLiteral("devices"));
    framework::SetControlId(m_pDevices, 1990);
    m_pDevices->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Keeps the items in the order they are added; OnAddVirtualDevice relies on the new device
    // being the last item.
    m_pDevices->setSortingEnabled(false);
    // Lets eventFilter see the Delete key while the list has the focus.
    m_pDevices->installEventFilter(this);
    layout->addWidget(m_pDevices);
    auto *row = new QHBoxLayout;
    auto *group = new QGroupBox(tr("Channel"), this);
    auto *groupLayout = new QVBoxLayout(group);
    m_pChannel = new QComboBox(group);
    m_pChannel->setObjectName(QStringLiteral("channel"));
    framework::SetControlId(m_pChannel, 1992);
    // An item's index doubles as its slot number, which SetSlot and OnChannelChanged depend on.
    for (int c = 0; c < std::clamp<int>(TheApp().m_nChannelCount, 0, CDbMgr::kSlotCount); ++c)
        m_pChannel->addItem(g_astrChannelNames[c]);
    groupLayout->addWidget(m_pChannel);
    row->addWidget(group);
    m_pAdd = Button(this, tr("&Add Virtual Device"), 1987, "add");
    m_pEdit = Button(this, tr("&Edit Virtual Device"), 2008, "edit");
    m_pDelete = Button(this, tr("&Delete Virtual Device"), 1989, "delete");
    m_pSignals = Button(this, tr("Add / Edit &Signal(s)"), 1988, "signals");
    row->addWidget(m_pAdd);
    row->addWidget(m_pEdit);
    row->addWidget(m_pDelete);
    row->addWidget(m_pSignals);
    layout->addLayout(row);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // OK ends the dialog through reject because there is nothing left to accept: each command has
    // already written its changes.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Connected after the combo box is filled, since adding the first item changes the current
    // index and would call OnChannelChanged too early.
    connect(m_pChannel, &QComboBox::currentIndexChanged, this, &CVirtualDevice::OnChannelChanged);
    connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAddVirtualDevice(); });
    connect(m_pEdit, &QPushButton::clicked, this, [this] { OnEditVirtualDevice(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { OnDeleteVirtualDevice(); });
    connect(m_pSignals, &QPushButton::clicked, this, [this] { OnAddEditSignals(); });
    connect(m_pDevices, &QListWidget::itemClicked, this, [this] { OnClickDeviceList(); });
    connect(m_pDevices, &QListWidget::itemDoubleClicked, this, [this] { OnEditVirtualDevice(); });
    LoadList();
}

// A slot outside the range falls back to 0.
void CVirtualDevice::SetSlot(uint32_t slot)
{
    m_nDbSlot = slot < uint32_t(CDbMgr::kSlotCount) ? slot : 0;
    // Without the blocker, setting the index would run OnChannelChanged, which loads the list a
    // second time and stores the slot in the globals.
    const QSignalBlocker quiet(m_pChannel);
    m_pChannel->setCurrentIndex(int(m_nDbSlot));
    LoadList();
}

void CVirtualDevice::OnChannelChanged(int index)
{
    // The combo box reports -1 when it has no current item.
    if (index < 0 || index >= CDbMgr::kSlotCount)
        return;
    m_nDbSlot = uint32_t(index);
    COzmGlobalsMgr::GetInstance()->m_nVirtualDeviceSlot = m_nDbSlot;
    LoadList();
}

// Returns false when the slot has no database file. The list is then empty and all four commands
// are disabled, and LoadList stops before it touches the recordsets.
bool CVirtualDevice::ShowDatabaseCaption(int slot)
{
    const QString path = ShortDatabasePath(CDbMgr::GetInstance()->m_astrDbFileNames.value(slot), 70);
    if (path.isEmpty()) {
        setWindowTitle(tr("Virtual Device(s) - [DB = None]"));
        m_pAdd->setEnabled(false);
        EnableRowCommands(false);
        m_pDevices->clear();
        return false;
    }
    setWindowTitle(tr("Virtual Device(s) - [DB =") + path + QLatin1Char(']'));
    return true;
}

void CVirtualDevice::LoadList()
{
    const int slot = int(m_nDbSlot);
    if (!ShowDatabaseCaption(slot))
        return;
    m_pDevices->clear();
    CDbMgr *db = CDbMgr::GetInstance();
    // The slot's recordsets are replaced on every load, so a pointer taken earlier must not be
    // used afterwards. The other methods fetch theirs from CDbMgr each time.
    db->DeleteRecordsets(slot);
    db->CreateRecordsets(slot);
    CVirtualDevMapGen *devices = db->m_apVirtualDevMapGen[slot];
    if (devices != nullptr) {
        try {
            devices->m_strFilter.clear();
            devices->m_filterParams.clear();
            devices->Open();
            for (; !devices->IsEOF(); devices->MoveNext())
                m_pDevices->addItem(devices->m_VirtualDevName);
            devices->Close();
        } catch (const CDBException &e) {
            // The error may have struck with the recordset open; closing it lets the next command
            // open it with its own filter.
            if (devices->IsOpen())
                devices->Close();
            SayDatabase(e);
        }
    }
    // Adding needs only a database, while the other commands need a selection, which a freshly
    // filled list does not have.
    m_pAdd->setEnabled(true);
    EnableRowCommands(false);
}

void CVirtualDevice::EnableRowCommands(bool enable)
{
    m_pEdit->setEnabled(enable);
    m_pDelete->setEnabled(enable);
    m_pSignals->setEnabled(enable);
}

// Returns the id of the first record with this name. If there is none or the query fails, id stays
// unchanged; a database error has already been shown here, so callers simply stop.
bool CVirtualDevice::LookUpDevice(const QString &name, int32_t &id)
{
    CVirtualDevMapGen *devices = CDbMgr::GetInstance()->m_apVirtualDevMapGen[m_nDbSlot];
    if (devices == nullptr)
        return false;
    bool found = false;
    try {
        // An open recordset is closed first, because the filter takes effect on the next Open.
        if (devices->IsOpen())
            devices->Close();
        devices->m_strFilter = QStringLiteral("[VirtualDevName] = ?");
        devices->m_filterParams = {name};
        devices->Open();
        if (!devices->IsEOF()) {
            id = devices->m_VirtualDevId;
            found = true;
        }
        devices->Close();
    } catch (const CDBException &e) {
        if (devices->IsOpen())
            devices->Close();
        SayDatabase(e);
    }
    return found;
}

void CVirtualDevice::OnAddVirtualDevice()
{
    CAddVirtualDevice dlg(this);
    // Mode 0 adds a device; OnEditVirtualDevice uses mode 1 and passes the id and the present name
    // as well.
    dlg.m_nMode = 0;
    dlg.m_nDbSlot = int32_t(m_nDbSlot);
    if (dlg.Run() == signal_dialogs::IDOK) {
        m_pDevices->addItem(dlg.m_strDeviceName);
        m_pDevices->scrollToItem(m_pDevices->item(m_pDevices->count() - 1));
    }
    EnableRowCommands(false);
}

// Also runs on a double click, so it checks the selection itself and does not rely on the button's
// state.
void CVirtualDevice::OnEditVirtualDevice()
{
    const QList<QListWidgetItem *> picked = m_pDevices->selectedItems();
    if (picked.isEmpty()) {
        Say(tr("Select a Virtual Device to edit."));
        return;
    }
    if (picked.size() > 1) {
        Say(tr("More than one item cannot be selected for editing."));
        EnableRowCommands(false);
        return;
    }
    QListWidgetItem *item = picked.first();
    m_strDeviceName = item->text();
    int32_t id = 0;
    if (!LookUpDevice(m_strDeviceName, id))
        return;
    CAddVirtualDevice dlg(this);
    dlg.m_nMode = 1;
    dlg.m_nDbSlot = int32_t(m_nDbSlot);
    dlg.m_nVirtualDevId = id;
    dlg.m_strDeviceName = m_strDeviceName;
    if (dlg.Run() == signal_dialogs::IDOK) {
        // The list is not reloaded, so the item takes over the name from the dialog.
        item->setText(dlg.m_strDeviceName);
        item->setSelected(true);
    }
    // NoUpdate moves the current item without altering which items are selected.
    m_pDevices->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    m_pDevices->setFocus();
    EnableRowCommands(true);
}

void CVirtualDevice::OnDeleteVirtualDevice()
{
    if (m_pDevices->selectedItems().isEmpty()) {
        Say(tr("Select a Virtual Device to delete."));
        return;
    }
    CDbMgr *db = CDbMgr::GetInstance();
    CVirtualDevMapGen *devices = db->m_apVirtualDevMapGen[m_nDbSlot];
    CVirtualDevSigGen *attached = db->m_apVirtualDevSigGen[m_nDbSlot];
    if (devices == nullptr || attached == nullptr)
        return;
    // Goes from the last row up, because removing an item shifts those after it. With rows 2 and 4
    // selected, 4 goes first and 2 is still in its place.
    for (int row = m_pDevices->count() - 1; row >= 0; --row) {
        if (!m_pDevices->item(row)->isSelected())
            continue;
        int32_t id = 0;
        // A device that cannot be found keeps its row, and the loop goes on with the next selected
        // one.
        if (!LookUpDevice(m_pDevices->item(row)->text(), id))
            continue;
        // A device goes with its attachments or not at all.
        try {
            CDbTransaction transaction(devices->m_strDSN);
            // The attachments refer to the device by its id, so they are removed before the device
            // record itself.
            attached->m_strFilter = QStringLiteral("[VirtualDevId] = ?");
            attached->m_filterParams = {id};
            attached->Open();
            for (; !attached->IsEOF(); attached->MoveNext())
                attached->Delete();
            attached->Close();
            devices->m_strFilter = QStringLiteral("[VirtualDevId] = ?");
            devices->m_filterParams = {id};
            devices->Open();
            if (!devices->IsEOF())
                devices->Delete();
            devices->Close();
            transaction.Commit();
        } catch (const CDBException &e) {
            if (attached->IsOpen())
                attached->Close();
            if (devices->IsOpen())
                devices->Close();
            SayDatabase(e);
            // Ends the whole command. Devices deleted earlier in the loop stay deleted, since each
            // had its own transaction.
            return;
        }
        // takeItem hands the item over to the caller, which has to delete it. This happens only
        // after the commit, so a failed deletion leaves the row visible.
        delete m_pDevices->takeItem(row);
        EnableRowCommands(false);
    }
}

void CVirtualDevice::OnAddEditSignals()
{
    const QList<QListWidgetItem *> picked = m_pDevices->selectedItems();
    if (picked.size() > 1) {
        Say(tr("More than one item cannot be selected for editing."));
        EnableRowCommands(false);
        return;
    }
    if (picked.isEmpty())
        return;
    QListWidgetItem *item = picked.first();
    int32_t id = 0;
    if (!LookUpDevice(item->text(), id))
        return;
    CVirtualDeviceSignals dlg(this);
    dlg.m_nVirtualDevId = id;
    dlg.m_nDbSlot = int32_t(m_nDbSlot);
    dlg.m_strDeviceName = item->text();
    dlg.m_strChannelName = m_pChannel->currentText();
    dlg.Run();
    m_pDevices->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    m_pDevices->setFocus();
    EnableRowCommands(true);
}

void CVirtualDevice::OnClickDeviceList()
{
    // A click with Ctrl held can also deselect an item, so the selection is asked for and not
    // assumed.
    EnableRowCommands(!m_pDevices->selectedItems().isEmpty());
}

bool CVirtualDevice::eventFilter(QObject *watched, QEvent *event)
{
    // With an empty list the key does nothing here; with items but no selection,
    // OnDeleteVirtualDevice shows its message. The event is passed on in either case.
    if (watched == m_pDevices && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && m_pDevices->count() > 0)
        OnDeleteVirtualDevice();
    return QDialog::eventFilter(watched, event);
}

void CVirtualDevice::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("78"));
        return;
    }
    QDialog::keyPressEvent(e);
}
