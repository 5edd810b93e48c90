// "Virtual Device" and "Add/Edit Virtual Device": the caption by path length, the channel remembered for the next
// opening, the name rule, uniqueness without regard to case, the exit question only after typing, rename keeping
// the attachments, delete of several devices with their attachments, and the button states.
#include "signals/ui/VirtualDevice.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "app/DeviceAndChannelState.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/TableQuery.h"
#include "framework/OzmGlobalsMgr.h"
#include "database/ui/SignalWindowHooks.h"
#include "signals/ui/AddVirtualDevice.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using testing_support::Messages;
using testing_support::SignalDatabaseBuilder;

// Each test gets a new fixture and so a new temporary database, but CDbMgr, the data source
// registry and the channel names are global and outlive it. SetUp puts back slot 1 only; a test
// that sets up another slot leaves its values behind unless it clears them itself.
class VirtualDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDbMgr *db = CDbMgr::GetInstance();
        // The slot names come first because the registration below and the readers look up
        // kSlotDsnNames[1].
        db->InitSlotNames(12);
        path = dir.filePath(QStringLiteral("v.mdb"));
        // Device 1 has parameters 10 and 11, device 2 has 20, device 3 has 30 and 31. The five
        // attachment rows let a test tell a rename, which leaves all five, from a delete, which
        // removes only those of the deleted ids.
        SignalDatabaseBuilder(path)
            .Rows("VirtualDevMap", "VirtualDevId VirtualDevName", {{1, "ECU"}, {2, "BCM"}, {3, "TCM"}})
            .Rows("VirtualDevSig", "VirtualDevId ParamId", {{1, 10}, {1, 11}, {2, 20}, {3, 30}, {3, 31}});
        CDataSourceRegistry::Instance().Register(QString::fromLatin1(CDbMgr::kSlotDsnNames[1]), path);
        // The list must be long enough before index 1 is assigned, since writing past the end of a
        // Qt list is not allowed. Entries left by earlier tests are kept.
        while (db->m_astrDbFileNames.size() < 12)
            db->m_astrDbFileNames.append(QString());
        db->m_astrDbFileNames[1] = path;
        for (int c = 0; c < 12; ++c)
            g_astrChannelNames[c] = QStringLiteral("CH%1").arg(c + 1);
    }
    // Reads the table through its own query, so the result shows what was stored and not what a
    // dialog displays. Each entry is id, blank, name, such as "1 ECU".
    QStringList Devices() const
    {
        CTableQuery q(QString::fromLatin1(CDbMgr::kSlotDsnNames[1]), QStringLiteral("VirtualDevMap"),
                      {QStringLiteral("VirtualDevId"), QStringLiteral("VirtualDevName")});
        q.ReadAll();
        QStringList out;
        for (const auto &row : q.m_aRows)
            out << row[0].toString() + QLatin1Char(' ') + row[1].toString();
        return out;
    }
    // Each entry is device id, colon, parameter id, such as "2:20".
    QStringList Attachments() const
    {
        CTableQuery q(QString::fromLatin1(CDbMgr::kSlotDsnNames[1]), QStringLiteral("VirtualDevSig"),
                      {QStringLiteral("VirtualDevId"), QStringLiteral("ParamId")});
        q.ReadAll();
        QStringList out;
        for (const auto &row : q.m_aRows)
            out << row[0].toString() + QLatin1Char(':') + row[1].toString();
        return out;
    }
    // The texts as the dialog lists them, to be compared with Devices() when both the display and
    // the table matter.
    static QStringList Rows(const CVirtualDevice &d)
    {
        QStringList out;
        for (int i = 0; i < d.DeviceList()->count(); ++i)
            out << d.DeviceList()->item(i)->text();
        return out;
    }
    // The directory and the databases in it are removed with the fixture, so nothing may use the
    // registered files after the test.
    QTemporaryDir dir;
    QString path;
};

// Runs the action on the add/edit dialog that the next modal run opens; *seen tells it ran.
void WhenOpened(QObject *guard, const std::function<void(CAddVirtualDevice &)> &action, bool *seen)
{
    *seen = false;
    // A zero timer fires only when an event loop runs, here the one of the modal dialog. So this
    // must be called before the blocking call that opens the dialog, and the action has to close
    // the dialog or that call never returns. The action is copied, but seen is kept as a pointer
    // and must outlive the timer; a destroyed guard cancels a timer still pending.
    QTimer::singleShot(0, guard, [action, seen] {
        auto *dlg = qobject_cast<CAddVirtualDevice *>(QApplication::activeModalWidget());
        // With no such dialog on top the action is skipped and *seen stays false, which the caller
        // checks.
        if (dlg == nullptr)
            return;
        *seen = true;
        action(*dlg);
    });
}

TEST_F(VirtualDeviceTest, CaptionShowsThePathWholeUpTo70Characters)
{
    CDbMgr *db = CDbMgr::GetInstance();
    struct Row {
        QString path;
        QString caption;
    };
    // 3 + 61 + 6 characters make 70, the longest path shown whole. One more "b" gives 71, and the
    // caption shrinks to the first folder, "..", and the file name.
    const QString seventy = QStringLiteral("/a/") + QString(61, QLatin1Char('b')) + QStringLiteral("/c.mdb");
    const QString seventyOne = QStringLiteral("/a/") + QString(62, QLatin1Char('b')) + QStringLiteral("/c.mdb");
    ASSERT_EQ(seventy.size(), 70);
    const Row rows[] = {
        {seventy, QStringLiteral("Virtual Device(s) - [DB =") + seventy + QStringLiteral("]")},
        {seventyOne, QStringLiteral("Virtual Device(s) - [DB =/a/../c.mdb]")},
        {QStringLiteral("  "), QStringLiteral("Virtual Device(s) - [DB = None]")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.path.toStdString());
        db->m_astrDbFileNames[4] = r.path;
        CVirtualDevice d;
        d.SetSlot(4);
        EXPECT_EQ(d.windowTitle(), r.caption);
        const bool none = r.path.trimmed().isEmpty();
        // Add depends on the slot having a path, not on the file being there: the two long paths
        // name no real file. A path of blanks counts as none.
        EXPECT_EQ(d.m_pAdd->isEnabled(), !none);
        EXPECT_FALSE(d.m_pEdit->isEnabled());
        EXPECT_FALSE(d.m_pDelete->isEnabled());
    }
}

TEST_F(VirtualDeviceTest, TheChannelPickedLastIsRememberedAndListsInDatabaseOrder)
{
    CVirtualDevice d;
    d.SetSlot(0);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nVirtualDeviceSlot, 0u);
    EXPECT_EQ(d.ChannelCombo()->itemText(1), QStringLiteral("CH2"));
    // Changing the index of the combo box is enough to store the slot and load its list; no
    // further call is made.
    d.ChannelCombo()->setCurrentIndex(1);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nVirtualDeviceSlot, 1u);
    // The order is that of the table; sorted by name, BCM would come first.
    EXPECT_EQ(Rows(d), QStringList({"ECU", "BCM", "TCM"}));
    EXPECT_TRUE(d.m_pAdd->isEnabled());
    EXPECT_FALSE(d.m_pEdit->isEnabled());
    d.DeviceList()->item(0)->setSelected(true);
    // Selecting an item from code sends no mouse click, so the click handler is called by hand to
    // update the buttons.
    d.OnClickDeviceList();
    EXPECT_TRUE(d.m_pEdit->isEnabled());
    EXPECT_TRUE(d.m_pDelete->isEnabled());
    d.DeviceList()->clearSelection();
    d.OnClickDeviceList();
    EXPECT_FALSE(d.m_pEdit->isEnabled());
    // A channel change loads the other database's list with only Add offered.
    CDbMgr *db = CDbMgr::GetInstance();
    const QString other = dir.filePath(QStringLiteral("w.mdb"));
    SignalDatabaseBuilder(other).Rows("VirtualDevMap", "VirtualDevId VirtualDevName", {{7, "Dash"}});
    CDataSourceRegistry::Instance().Register(QString::fromLatin1(CDbMgr::kSlotDsnNames[3]), other);
    db->m_astrDbFileNames[3] = other;
    d.DeviceList()->item(2)->setSelected(true);
    d.OnClickDeviceList();
    // Signals must be enabled before the switch, or finding it disabled afterwards would prove
    // nothing.
    ASSERT_TRUE(d.m_pSignals->isEnabled());
    d.ChannelCombo()->setCurrentIndex(3);
    EXPECT_EQ(Rows(d), QStringList({"Dash"}));
    EXPECT_TRUE(d.m_pAdd->isEnabled());
    EXPECT_FALSE(d.m_pEdit->isEnabled());
    EXPECT_FALSE(d.m_pDelete->isEnabled());
    EXPECT_FALSE(d.m_pSignals->isEnabled());
    // SetUp does not reset slot 3, and its file disappears with the temporary directory, so both
    // global entries are removed here.
    CDataSourceRegistry::Instance().Remove(QString::fromLatin1(CDbMgr::kSlotDsnNames[3]));
    db->m_astrDbFileNames[3].clear();
}

TEST_F(VirtualDeviceTest, NamesFollowTheRuleAndAreUniqueWithoutRegardToCase)
{
    // Mode 0 adds and mode 1 renames device 1. A "*" in message stands for the long text in
    // invalid. All rows work on one database, so a name saved by an early row is still there for
    // the later ones.
    struct Row {
        const char *typed;
        int mode;
        const char *message; // empty: saved
        const char *saved;
    };
    const QString invalid = QStringLiteral(
        "Invalid Virtual Device Name. \nOnly the following valid characters are allowed such as A-Z, a-z, ' ', 0-9, "
        "'_'.");
    // Blanks at both ends are cut before saving, those inside stay. Slash, brackets, colon, dot
    // and hyphen pass as well as the characters the message lists; apostrophe, ampersand, hash and
    // a letter outside ASCII do not.
    const Row rows[] = {
        {"  Gate Way  ", 0, "", "Gate Way"},
        {"   ", 0, "Virtual Device Name cannot be blank.", ""},
        {"A/b (c): d.e-f_1", 0, "", "A/b (c): d.e-f_1"},
        {"it's", 0, "*", ""},
        {"a&b", 0, "*", ""},
        {"no#1", 0, "*", ""},
        {"Gr\u00fcn", 0, "*", ""},
        {"ecu", 0, "Virtual Device Name already exists.", ""},
        {"bcm", 1, "Virtual Device Name already exists.", ""}, // renaming ECU (id 1) to another device's name
        {"ecu", 1, "", "ecu"},                                 // its own name in other letter case
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.typed);
        Messages().Clear();
        CAddVirtualDevice d;
        d.m_nDbSlot = 1;
        d.m_nMode = r.mode;
        if (r.mode == 1) {
            d.m_nVirtualDevId = 1;
            d.m_strDeviceName = QStringLiteral("ECU");
        }
        // Mode, id and name must be set before this call, which fills the edit from them. That
        // filling must not count as a change, so Save starts disabled.
        d.OnInitDialog();
        EXPECT_FALSE(d.m_pSave->isEnabled());
        EXPECT_EQ(d.m_bModified, 0u);
        d.m_pName->setText(QString::fromUtf8(r.typed));
        // Any typing enables Save, even blanks only; the name is judged in OnSave.
        EXPECT_TRUE(d.m_pSave->isEnabled());
        const QStringList before = Devices();
        d.OnSave();
        if (*r.message == 0) {
            EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
            EXPECT_EQ(d.result(), int(QDialog::Accepted));
            EXPECT_EQ(d.m_strDeviceName, QString::fromUtf8(r.saved));
            // This search respects case, so for the last row it finds "ecu" only if the stored
            // "ECU" was really rewritten.
            EXPECT_TRUE(Devices().join(QLatin1Char('|')).contains(QString::fromUtf8(r.saved)));
        } else {
            EXPECT_EQ(Messages().Texts(), QStringList({*r.message == '*' ? invalid : QLatin1String(r.message)}));
            EXPECT_EQ(d.result(), 0) << "the dialog stays open";
            EXPECT_EQ(d.m_pName->text(), QString::fromUtf8(r.typed));
            // focusWidget() names the child last given the focus, which works although the dialog
            // is never shown.
            EXPECT_EQ(d.focusWidget(), d.m_pName);
            EXPECT_EQ(Devices(), before);
        }
    }
    CAddVirtualDevice d;
    d.OnInitDialog();
    EXPECT_EQ(d.m_pName->maxLength(), 50);
    // The edit itself cuts the text: of 51 characters 50 remain, so OnSave never sees a longer
    // name.
    d.m_pName->setText(QString(51, QLatin1Char('x')));
    EXPECT_EQ(d.m_pName->text().size(), 50);
}

TEST_F(VirtualDeviceTest, ADatabaseErrorOnSaveIsShownAndTheDialogStaysOpen)
{
    // The slot's database lacks the devices' table: reading and writing it fail.
    const QString broken = dir.filePath(QStringLiteral("broken.mdb"));
    SignalDatabaseBuilder(broken, {QStringLiteral("VirtualDevMap")});
    // Registering the same name again points slot 1 to the broken database; the next SetUp points
    // it back.
    CDataSourceRegistry::Instance().Register(QString::fromLatin1(CDbMgr::kSlotDsnNames[1]), broken);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Messages().Clear();
        CAddVirtualDevice d;
        d.m_nDbSlot = 1;
        d.m_nMode = mode;
        d.m_nVirtualDevId = 1;
        d.OnInitDialog();
        d.m_pName->setText(QStringLiteral("Gateway"));
        d.OnSave();
        // Exactly one message is expected per save, although more than one database access could
        // fail.
        ASSERT_EQ(Messages().Count(), 1);
        EXPECT_EQ(Messages().Requests().last().flags, unsigned(platform::MsgOk | platform::MsgIconError));
        EXPECT_FALSE(Messages().LastText().isEmpty());
        EXPECT_EQ(d.result(), 0) << "nothing is claimed as saved";
        // The change flag survives the failure, so leaving the dialog would still ask about the
        // unsaved name.
        EXPECT_EQ(d.m_bModified, 1u);
        EXPECT_EQ(d.m_pName->text(), QStringLiteral("Gateway"));
    }
}

TEST_F(VirtualDeviceTest, LeavingAsksOnlyAfterTyping)
{
    CAddVirtualDevice clean;
    clean.m_nMode = 1;
    clean.m_strDeviceName = QStringLiteral("ECU");
    clean.OnInitDialog();
    clean.reject();
    EXPECT_EQ(Messages().Count(), 0) << "filling the edit is no change";
    EXPECT_EQ(clean.result(), int(QDialog::Rejected));

    CAddVirtualDevice typed;
    typed.OnInitDialog();
    typed.m_pName->setText(QStringLiteral("x"));
    // The answer must be queued before reject(), which asks its question and acts on the reply
    // within the same call.
    Messages().QueueAnswer(platform::AnswerNo);
    typed.reject();
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().LastText(),
              QStringLiteral("You have not clicked save button to save the data in the database.\n"
                             " Do you wish to exit without saving the current information?"));
    EXPECT_EQ(Messages().Requests().last().caption, QStringLiteral("Tavorlin"));
    EXPECT_EQ(Messages().Requests().last().flags, unsigned(platform::MsgYesNo | platform::MsgIconQuestion));
    EXPECT_EQ(typed.m_bModified, 1u) << "No leaves it open";
    Messages().QueueAnswer(platform::AnswerYes);
    typed.reject();
    // Yes clears the flag and closes; the three stored devices below show that nothing was written
    // on the way out.
    EXPECT_EQ(typed.m_bModified, 0u);
    EXPECT_EQ(typed.result(), int(QDialog::Rejected));
    EXPECT_EQ(Devices().size(), 3);
}

TEST_F(VirtualDeviceTest, AddRenameAndDeleteWriteAtOnce)
{
    CVirtualDevice d;
    d.SetSlot(1);
    d.DeviceList()->item(0)->setSelected(true);
    d.OnClickDeviceList();
    bool seen = false;
    QObject guard;
    WhenOpened(
        &guard,
        [](CAddVirtualDevice &a) {
            EXPECT_EQ(a.windowTitle(), QStringLiteral("Add Virtual Device"));
            a.m_pName->setText(QStringLiteral("  Body  "));
            a.OnSave();
        },
        &seen);
    // The click blocks until OnSave in the action accepts the dialog, so the checks below see the
    // finished add. The new device gets id 4, following the highest id 3.
    d.m_pAdd->click();
    ASSERT_TRUE(seen);
    EXPECT_EQ(Rows(d), QStringList({"ECU", "BCM", "TCM", "Body"}));
    EXPECT_FALSE(d.m_pEdit->isEnabled()) << "after Add, even with a row still selected";
    EXPECT_EQ(Devices(), QStringList({"1 ECU", "2 BCM", "3 TCM", "4 Body"}));

    // Rename keeps the id and so the attachments.
    d.DeviceList()->clearSelection();
    d.DeviceList()->item(0)->setSelected(true);
    QObject guard2;
    WhenOpened(
        &guard2,
        [](CAddVirtualDevice &a) {
            EXPECT_EQ(a.windowTitle(), QStringLiteral("Edit Virtual Device"));
            EXPECT_EQ(a.m_pName->text(), QStringLiteral("ECU"));
            EXPECT_EQ(a.m_nVirtualDevId, 1);
            a.m_pName->setText(QStringLiteral("Engine"));
            a.OnSave();
        },
        &seen);
    // The handler is called directly because click() on a disabled button does nothing, and Edit
    // was disabled after Add.
    d.OnEditVirtualDevice();
    ASSERT_TRUE(seen);
    EXPECT_EQ(Rows(d).first(), QStringLiteral("Engine"));
    EXPECT_TRUE(d.m_pEdit->isEnabled());
    EXPECT_EQ(Devices().first(), QStringLiteral("1 Engine"));
    EXPECT_EQ(Attachments().size(), 5);

    // Two selected: Edit refuses, Delete takes both with their attachments.
    d.DeviceList()->item(2)->setSelected(true);
    Messages().Clear();
    QObject guard3;
    // Should the dialog open after all, this closes it, so that the test fails instead of hanging.
    WhenOpened(
        &guard3, [](CAddVirtualDevice &a) { a.reject(); }, &seen);
    d.OnEditVirtualDevice();
    EXPECT_FALSE(seen) << "no edit dialog for two rows";
    EXPECT_EQ(Messages().Texts(), QStringList({"More than one item cannot be selected for editing."}));
    EXPECT_FALSE(d.m_pEdit->isEnabled());
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // sendEvent delivers the key at once and takes no ownership, so the event can live on the
    // stack and be sent again below.
    QApplication::sendEvent(d.DeviceList(), &del);
    EXPECT_EQ(Rows(d), QStringList({"BCM", "Body"}));
    EXPECT_EQ(Devices(), QStringList({"2 BCM", "4 Body"}));
    // Attachments 1:10, 1:11, 3:30 and 3:31 went with their devices; only the one of BCM is left.
    EXPECT_EQ(Attachments(), QStringList({"2:20"}));

    // Nothing selected.
    d.DeviceList()->clearSelection();
    Messages().Clear();
    QApplication::sendEvent(d.DeviceList(), &del);
    d.OnEditVirtualDevice();
    EXPECT_EQ(Messages().Texts(),
              QStringList({"Select a Virtual Device to delete.", "Select a Virtual Device to edit."}));
}

TEST_F(VirtualDeviceTest, DeleteKeyOnAnEmptyListDoesNothingAndAStaleRowStays)
{
    CVirtualDevice d;
    d.SetSlot(1);
    // This row exists in the list only, at index 3 behind the three stored devices.
    d.DeviceList()->addItem(QStringLiteral("Gone"));
    d.DeviceList()->item(3)->setSelected(true);
    d.OnDeleteVirtualDevice();
    EXPECT_EQ(Rows(d).last(), QStringLiteral("Gone")) << "a row without a stored device stays";
    d.DeviceList()->clear();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    Messages().Clear();
    QApplication::sendEvent(d.DeviceList(), &del);
    // An empty list ignores the key silently, whereas a filled list without a selection answers
    // with a message.
    EXPECT_EQ(Messages().Count(), 0);
}

} // namespace

namespace {

TEST_F(VirtualDeviceTest, TheDatabaseCommandsHookOpensTheDialogOnItsSlot)
{
    bool seen = false;
    // 99 and -1 are values the dialog cannot deliver here, so the checks at the end cannot pass by
    // accident.
    uint32_t slot = 99;
    int rows = -1;
    QTimer probe;
    probe.setSingleShot(true);
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        auto *d = qobject_cast<CVirtualDevice *>(QApplication::activeModalWidget());
        if (d == nullptr)
            return;
        seen = true;
        slot = d->m_nDbSlot;
        rows = d->DeviceList()->count();
        d->reject();
    });
    // The timer must be started first, because RunVirtualDevice blocks until the probe rejects the
    // dialog. The probe therefore reads slot and row count while the dialog is still open.
    probe.start();
    RunVirtualDevice(1);
    EXPECT_TRUE(seen);
    EXPECT_EQ(slot, 1u);
    EXPECT_EQ(rows, 3); // the devices of the slot's database
}

} // namespace
