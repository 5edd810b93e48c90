// "Edit: BMP" with its bit signals, inserted and edited through the ENM editor's "Insert" and "Edit" modes and
// deleted by the next Save: the list, the limits, the offsets inside the parent, the host row, the mode that lives
// only while the ENM editor runs, the length check against the bit signals there are now, the position checks, the
// deletion of the five kinds of rows in order, and after every session no bit signal without its rows.
#include "database/ParamEditorGlobals.h"
#include "database/ui/AddEditInt.h"
#include "database/ui/AddParamDlg.h"
#include "database/ui/BitMappedEditor.h"
#include "database/ui/StateEncodedEditors.h"
#include "database/ui/TypeEditorDialogs.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/NotifyEdit.h"

#include "DatabaseDump.h"
#include "StateEncodedFixture.h"
#include "TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using testing_support::Messages;

// Drives the BMP editor on signal 20 and, through a replaceable runner, the ENM editor it opens
// for a bit signal. The two editors share their state through globals: the mode, the parent's id
// and length, and the interpretation list. A test that installs a runner sets it back to nullptr,
// because the runner is global too and may hold references to the test's local variables.
class BitMappedEditorTest : public StateEncodedFixture {
protected:
    // Builds the editor for signal 20 at byte 4, bit 0 of map 1. The byte order and the fields are
    // set before OnInitDialog, so the dialog starts from them. Callers pass show only where a test
    // needs a real window.
    std::unique_ptr<CSEDBit> Open(bool show = false, int order = 2, bool embedded = false)
    {
        TheApp().m_anDbByteOrder[kSlot] = uint32_t(order);
        auto dlg = std::make_unique<CSEDBit>();
        dlg->m_nParamId = 20;
        dlg->m_nOrigStartByte = 4;
        dlg->m_nOrigStartBit = 0;
        dlg->m_nPrmMapId = 1;
        dlg->m_nDataCount = 8;
        dlg->m_bEmbeddedId = embedded ? 1 : 0;
        dlg->m_nSlot = kSlot;
        dlg->m_nProtocolId = 1;
        dlg->OnInitDialog();
        // Qt gives a field the focus only in an active window, so tests that rely on leaving a
        // field have to wait for the activation.
        if (show) {
            dlg->show();
            dlg->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        }
        return dlg;
    }
    // Gives each row as one text such as "Trunk|T|4|4|ENM": name, acronym, offset, length and
    // type. A missing item becomes an empty part instead of a crash.
    static QStringList Listed(const CSEDBit &d)
    {
        QStringList out;
        for (int r = 0; r < d.m_lstBits->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 5; ++c)
                cells << (d.m_lstBits->item(r, c) ? d.m_lstBits->item(r, c)->text() : QString());
            out << cells.join('|');
        }
        return out;
    }
    // Runs the ENM editor the BMP editor opens with a script instead of its window.
    static void Script(std::function<void(CSED &)> script)
    {
        // The script is captured by value, so it outlives this call and is there when OnInsert or
        // OnEdit starts the runner.
        SetTypeEditorRunner([script](CTypeEditorBase &e) {
            auto *sed = dynamic_cast<CSED *>(&e);
            // An editor of another type ends at once without running the script. Tests that must
            // be sure the script ran keep a flag of their own.
            if (sed == nullptr)
                return 0;
            // The mode must already be set when the runner is entered, since the ENM editor's
            // set-up depends on it.
            EXPECT_FALSE(g_strStateEditorMode.isEmpty());
            // The runner stands in for the modal call, so it has to do the initialisation before
            // the script touches a field.
            sed->OnInitDialog();
            script(*sed);
            return 0;
        });
    }
    // Selects the given rows as a user would and then reports the click, which is what brings the
    // Edit and Delete buttons up to date.
    static void Select(CSEDBit &d, std::initializer_list<int> rows)
    {
        d.m_lstBits->clearSelection();
        for (int r : rows) {
            // The Select flag adds each row to the selection, so several can be chosen; the last
            // one given becomes the current row.
            d.m_lstBits->setCurrentCell(r, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        d.OnListClick();
    }
};

TEST_F(BitMappedEditorTest, OpensWithItsBitSignalsListed)
{
    auto dlg = Open();
    EXPECT_EQ(dlg->windowTitle(), "Edit: BMP");
    EXPECT_EQ(dlg->m_edtName->text(), "Doors");
    EXPECT_EQ(dlg->m_edtDataType->text(), "BMP");
    // Opening the editor publishes the dialog, the parent's id as text and its length of 16 bits,
    // which the ENM editor works with later.
    EXPECT_EQ(g_pBitMapDlg, dlg.get());
    EXPECT_EQ(g_strBitMapParamId, "20");
    EXPECT_EQ(g_nBitMapOpenLength, 16);
    QStringList heads;
    for (int c = 0; c < 5; ++c)
        heads << dlg->m_lstBits->horizontalHeaderItem(c)->text();
    EXPECT_EQ(heads, (QStringList{"Name", "Acronym", "Offset", "Length in Bits.", "Data Type"}));
    // The offsets count bits from the start of the parent. Left takes bit 0, Right bits 1 and 2,
    // and Trunk bits 4 to 7, which leaves bit 3 and bits 8 to 15 free.
    EXPECT_EQ(Listed(*dlg), (QStringList{"Left|L|0|1|ENM", "Right|R|1|2|ENM", "Trunk|T|4|4|ENM"}));
    EXPECT_FALSE(dlg->m_btnEdit->isEnabled());
    EXPECT_FALSE(dlg->m_btnDelete->isEnabled());
    EXPECT_FALSE(dlg->m_btnSave->isEnabled());
    EXPECT_EQ(framework::ControlId(dlg->m_lstBits), 1005);
    // The three buttons under the list, in one row.
    const std::initializer_list<std::pair<QPushButton *, const char *>> buttons = {
        {dlg->m_btnInsert, "&Insert"}, {dlg->m_btnEdit, "&Edit"}, {dlg->m_btnDelete, "&Delete"}};
    for (const auto &[button, text] : buttons)
        EXPECT_EQ(button->text(), QLatin1String(text));
    // The positions mean something only once the window has been shown and its layout has been
    // applied.
    dlg->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    EXPECT_GT(dlg->m_btnInsert->y(), dlg->m_lstBits->y());
    EXPECT_EQ(dlg->m_btnEdit->y(), dlg->m_btnInsert->y());
    EXPECT_EQ(dlg->m_btnDelete->y(), dlg->m_btnInsert->y());
    EXPECT_LT(dlg->m_btnInsert->x(), dlg->m_btnEdit->x());
    EXPECT_LT(dlg->m_btnEdit->x(), dlg->m_btnDelete->x());
    dlg->hide();
    Select(*dlg, {1});
    EXPECT_TRUE(dlg->m_btnEdit->isEnabled());
    EXPECT_TRUE(dlg->m_btnDelete->isEnabled());
    // Destroying the dialog must clear the global, or a later ENM editor would write into a
    // deleted list.
    dlg.reset();
    EXPECT_EQ(g_pBitMapDlg, nullptr);
}

// The parent has 16 bits. Offset 8 with length 8 ends exactly at 16 and is inserted; length 9
// would reach 17 and is refused. Offset 2 with length 2 falls on bit 2, which Right holds. After a
// refusal the length field shows 1.
TEST_F(BitMappedEditorTest, InsertAddsABitSignalWithItsRowsAndItsHostRow)
{
    const struct {
        const char *name;
        const char *offset, *length;
        unsigned message; // 0: inserted
        const char *lengthAfter;
    } cases[] = {
        {"to the parent's end", "8", "8", 0, "8"},
        {"one bit more", "8", "9", 63204, "1"},
        {"onto Right", "2", "2", 63200, "1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp and TearDown are called by hand so that each case starts from a new database,
        // whatever the case before it inserted.
        SetUp();
        Messages().Clear();
        // Reset first, so that the 20 expected after a successful insert cannot be left over from
        // an earlier one.
        g_nSavedParamId = 0;
        auto dlg = Open();
        bool ran = false;
        Script([&](CSED &e) {
            ran = true;
            EXPECT_EQ(e.windowTitle(), "Add: ENM");
            EXPECT_EQ(e.m_stcStartBit->text(), "Offset");
            // The start byte is the parent's and cannot be changed; a bit signal has only an
            // offset inside the parent.
            EXPECT_FALSE(e.m_edtStartByte->isEnabled());
            EXPECT_EQ(e.m_edtStartByte->text(), "4");
            e.m_edtName->setText("Hood");
            e.m_edtAcronym->setText("HD");
            e.m_edtStartBit->setText(QLatin1String(c.offset));
            e.m_edtLength->setText(QLatin1String(c.length));
            e.OnSave();
            EXPECT_EQ(e.m_edtLength->text(), QLatin1String(c.lengthAfter));
            // A successful insert locks the fields and opens Interpretations, which from then on
            // works on the list just created.
            if (c.message == 0) {
                for (QWidget *f : std::initializer_list<QWidget *>{e.m_edtName, e.m_edtAcronym, e.m_edtComment,
                                                                   e.m_edtStartByte, e.m_edtStartBit, e.m_edtLength})
                    EXPECT_FALSE(f->isEnabled());
                EXPECT_TRUE(e.m_btnInterpretations->isEnabled());
                EXPECT_EQ(g_strIntpListId, QString::number(g_nIntpListId));
            }
        });
        // OnInsert returns only after the script has ended, so the flag, the cleared mode and the
        // list can be checked directly afterwards.
        dlg->OnInsert();
        SetTypeEditorRunner(nullptr);
        EXPECT_TRUE(ran);
        EXPECT_EQ(g_strStateEditorMode, "");
        if (c.message != 0) {
            EXPECT_EQ(Messages().Ids(), QList<unsigned>{c.message});
            EXPECT_EQ(Rows("SELECT COUNT(*) FROM TypeBitMapped"), QStringList{"3"});
        } else {
            EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
            EXPECT_EQ(Listed(*dlg).last(), "Hood|HD|8|8|ENM");
            // The joins return a row only if the signal has its entry in Parameters,
            // TypeBitMapped, TypeStateEncoded and InterpList. The result also shows type 6, a list
            // named after the signal, and no interpretations yet.
            EXPECT_EQ(Rows("SELECT p.ParameterName, p.DataTypeId, b.StartBitNumber, l.Description, "
                           "(SELECT COUNT(*) FROM Interpretations i WHERE i.InterpListId = l.InterpListId) FROM "
                           "Parameters p JOIN TypeBitMapped b ON b.ParamIdStateEncoded = p.ParamId JOIN "
                           "TypeStateEncoded s ON s.ParamID = p.ParamId JOIN InterpList l ON l.InterpListId = "
                           "s.InterpListId WHERE b.ParamId = 20 AND b.StartBitNumber = 8"),
                      QStringList{"Hood|6|8|Hood|0"});
            // The id handed back is the parent's, not that of the new bit signal.
            EXPECT_EQ(g_nSavedParamId, 20);
        }
        ExpectWhole();
        TearDown();
    }
}

TEST_F(BitMappedEditorTest, EditMovesABitSignalTwiceAndKeepsItsNameUniqueInTheParent)
{
    auto dlg = Open();
    Select(*dlg, {2}); // Trunk at 4
    Script([&](CSED &e) {
        EXPECT_EQ(e.m_edtName->text(), "Trunk");
        EXPECT_EQ(e.m_edtStartBit->text(), "4");
        EXPECT_EQ(g_strIntpListId, "104");
        // Trunk goes from 4 to 8 and then to 12 in one session. The second Save works only if the
        // first made 8 the offset by which the row is found; m_nOrigOffset shows the same after
        // the second.
        e.m_edtStartBit->setText("8");
        e.OnSave();
        EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
        e.m_edtStartBit->setText("12");
        e.OnSave();
        EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
        EXPECT_EQ(e.m_nOrigOffset, 12);
        // Overlapping Left and Right, and the parent's end.
        e.m_edtStartBit->setText("1");
        e.OnSave();
        EXPECT_EQ(Messages().LastText(), "Signal can not be overlapped.");
        EXPECT_EQ(e.m_edtStartBit->text(), "4"); // the offset read at opening
        Messages().Clear();
        // A name of blanks counts as no name.
        e.m_edtName->setText(" ");
        e.OnSave();
        EXPECT_EQ(Messages().LastText(), "Enter the Parameter Name.");
    });
    dlg->OnEdit();
    SetTypeEditorRunner(nullptr);
    EXPECT_EQ(g_strStateEditorMode, "");
    // The two refused Saves wrote nothing, so the last accepted offset is still stored.
    EXPECT_EQ(Rows("SELECT StartBitNumber FROM TypeBitMapped WHERE ParamIdStateEncoded = 23"), QStringList{"12"});
    EXPECT_EQ(Listed(*dlg)[2], "Trunk|T|12|4|ENM");
    ExpectWhole();

    // The host row is rewritten only when the bit signal's list row is there. The edit makes the bit signal an
    // ENM signal again whatever type its row held.
    Exec("DELETE FROM InterpList WHERE InterpListId = 103");
    // Type 9 is put in so that the 6 read later can only come from the edit.
    Exec("UPDATE Parameters SET DataTypeId = 9 WHERE ParamId = 22");
    Messages().Clear();
    Select(*dlg, {1});
    Script([&](CSED &e) {
        e.m_edtStartBit->setText("2");
        e.OnSave();
    });
    dlg->OnEdit();
    SetTypeEditorRunner(nullptr);
    // The database has the new offset 2, while the list below still shows 1 because its row was
    // not rewritten.
    EXPECT_EQ(Rows("SELECT StartBitNumber FROM TypeBitMapped WHERE ParamIdStateEncoded = 22"), QStringList{"2"});
    EXPECT_EQ(Rows("SELECT DataTypeId FROM Parameters WHERE ParamId = 22"), QStringList{"6"});
    EXPECT_EQ(Listed(*dlg)[1], "Right|R|1|2|ENM");
}

// The uniqueness check looks only at the bit signals of the same parent and leaves out the signal
// being edited. Left is therefore refused, while Gear, a signal of the frame, and Trunk, the
// signal's own name, are accepted.
TEST_F(BitMappedEditorTest, BitSignalNamesAreUniquePerParentOnly)
{
    const struct {
        const char *name, *text;
        bool taken;
    } cases[] = {
        {"another bit of the parent", "Left", true},
        {"a frame signal", "Gear", false},
        {"its own name", "Trunk", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        // The ENM editor runs here without a BMP editor, so the test sets the globals that the BMP
        // editor would otherwise have prepared.
        g_strStateEditorMode = QStringLiteral("Edit");
        g_strStateEditorSource = QStringLiteral("BitMap");
        g_strBitMapParamId = QStringLiteral("20");
        g_nBitMapParamId = 20;
        g_nBitMapLength = 16;
        CSED e;
        e.m_nParamId = 23;
        e.m_nOrigStartBit = 4;
        e.m_nOrigOffset = 4;
        e.m_nSlot = kSlot;
        e.m_nProtocolId = 1;
        e.m_nPrmMapId = 1;
        e.OnInitDialog();
        e.show();
        e.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
        e.m_edtName->setFocus();
        e.m_edtName->setText(QLatin1String(c.text));
        // Moving the focus to the comment leaves the name field and so starts the check. A taken
        // name brings one message and an emptied field.
        e.m_edtComment->setFocus();
        EXPECT_EQ(Messages().Count(), c.taken ? 1 : 0);
        EXPECT_EQ(e.m_edtName->text(), c.taken ? QString() : QLatin1String(c.text));
        e.reject();
    }
}

TEST_F(BitMappedEditorTest, TheListsLimitsAndTheModeThatEndsWithTheEnmEditor)
{
    // Insert at the limit: a parent of 3 bits with its three bit signals.
    Exec("UPDATE Parameters SET LengthInBits = 3 WHERE ParamId = 20");
    auto full = Open();
    full->OnInsert();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63182});
    EXPECT_EQ(g_strStateEditorMode, "");
    // The length is put back before the next Open, because the editor reads it when it opens.
    Exec("UPDATE Parameters SET LengthInBits = 16 WHERE ParamId = 20");

    // An ENM editor left with Escape leaves Edit and Delete alive afterwards.
    Messages().Clear();
    auto dlg = Open();
    // Leaving the ENM editor without saving must clear the mode as well; the buttons checked below
    // would otherwise stay off.
    SetTypeEditorRunner([](CTypeEditorBase &e) {
        e.reject();
        return 2;
    });
    dlg->OnInsert();
    SetTypeEditorRunner(nullptr);
    EXPECT_EQ(g_strStateEditorMode, "");
    Select(*dlg, {0});
    EXPECT_TRUE(dlg->m_btnEdit->isEnabled());

    // Two selected: 63367.
    Select(*dlg, {0, 1});
    // Edit works on one signal. With two chosen it reports this and switches Edit and Delete off
    // until the next choice.
    dlg->OnEdit();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63367});
    EXPECT_FALSE(dlg->m_btnEdit->isEnabled());
    EXPECT_FALSE(dlg->m_btnDelete->isEnabled());
    // Edit with no focused item does nothing.
    Messages().Clear();
    dlg->m_lstBits->clearSelection();
    // Clearing the selection does not take away the current cell, so that is removed separately.
    dlg->m_lstBits->setCurrentCell(-1, -1);
    bool ran = false;
    // The comma expression sets the flag and returns 0; the flag must stay false because no editor
    // may open.
    SetTypeEditorRunner([&](CTypeEditorBase &) { return ran = true, 0; });
    dlg->OnEdit();
    SetTypeEditorRunner(nullptr);
    EXPECT_FALSE(ran);
    EXPECT_EQ(Messages().Count(), 0);
}

// Delete takes the signal out of the list only, and the rows leave the database at the next Save.
// Until then the other fields and buttons are locked, so that no insert or edit can come between
// the two.
TEST_F(BitMappedEditorTest, DeleteThenSaveRemovesTheFiveKindsOfRowsInOrder)
{
    Exec("CREATE TABLE log (t TEXT)");
    // A trigger on each table writes the table's name for every row deleted, so the log gives the
    // order of the deletions as well as their number.
    for (const char *t : {"Interpretations", "InterpList", "TypeStateEncoded", "Parameters", "TypeBitMapped"}) {
        const std::string sql = std::string("CREATE TRIGGER log_") + t + " AFTER DELETE ON " + t +
                                " BEGIN INSERT INTO log VALUES ('" + t + "'); END";
        Exec(sql.c_str());
    }
    // OK after Delete asks and removes nothing.
    const QStringList before = testing_support::DumpTables(m_path);
    auto asked = Open(true);
    Select(*asked, {0});
    asked->OnDelete();
    EXPECT_FALSE(asked->m_edtName->isEnabled());
    EXPECT_TRUE(asked->m_btnSave->isEnabled());
    // With a deletion waiting, OK brings a message and leaves every row in the database.
    asked->OnOk();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63644});
    EXPECT_EQ(testing_support::DumpTables(m_path), before);

    Messages().Clear();
    auto dlg = Open();
    Select(*dlg, {0}); // Left: two interpretations
    dlg->OnDelete();
    EXPECT_EQ(Listed(*dlg).size(), 2);
    // Until the Save only the list and Save are open.
    for (QWidget *w : std::initializer_list<QWidget *>{dlg->m_edtName, dlg->m_edtAcronym, dlg->m_edtStartByte,
                                                       dlg->m_edtStartBit, dlg->m_edtLength, dlg->m_edtComment,
                                                       dlg->m_btnInsert, dlg->m_btnEdit, dlg->m_btnDelete})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className() << " " << w->objectName().toStdString();
    EXPECT_TRUE(dlg->m_lstBits->isEnabled());
    dlg->OnSave();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    // Left has two interpretations, so that table appears twice and the log has six entries for
    // five tables. Dependent rows go first, and the link to the parent goes last.
    EXPECT_EQ(Rows("SELECT t FROM log"), (QStringList{"Interpretations", "Interpretations", "InterpList",
                                                     "TypeStateEncoded", "Parameters", "TypeBitMapped"}));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Parameters WHERE ParamId = 21"), QStringList{"0"});
    EXPECT_EQ(dlg->m_bSaved, 1);
    EXPECT_TRUE(dlg->m_edtName->isEnabled());
    EXPECT_TRUE(dlg->m_edtStartBit->isEnabled());
    EXPECT_TRUE(dlg->m_btnInsert->isEnabled());
    // No row is chosen after the Save: Edit and Delete wait for one.
    EXPECT_FALSE(dlg->m_btnEdit->isEnabled());
    EXPECT_FALSE(dlg->m_btnDelete->isEnabled());
    // A Delete without a chosen row takes nothing and leaves them off.
    dlg->m_lstBits->clearSelection();
    dlg->m_lstBits->setCurrentCell(-1, -1);
    // Both buttons are switched on by force, so that it is OnDelete itself that is seen to switch
    // them off.
    dlg->m_btnEdit->setEnabled(true);
    dlg->m_btnDelete->setEnabled(true);
    dlg->OnDelete();
    EXPECT_EQ(Listed(*dlg).size(), 2);
    EXPECT_FALSE(dlg->m_btnEdit->isEnabled());
    EXPECT_FALSE(dlg->m_btnDelete->isEnabled());
    ExpectWhole();
}

TEST_F(BitMappedEditorTest, TheLengthCoversTheBitSignalsThereAreNow)
{
    auto dlg = Open(true);
    // Types a length and leaves the field, since the check runs when the focus goes.
    const auto leaveLength = [&](const char *text) {
        dlg->m_edtLength->setFocus();
        dlg->m_edtLength->setText(QLatin1String(text));
        dlg->m_edtComment->setFocus();
    };
    // Trunk starts at 4 and has 4 bits, so 8 is the least length that covers it. The refusal
    // writes this value into the field.
    leaveLength("7"); // Trunk ends at 8
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63368});
    EXPECT_EQ(dlg->m_edtLength->text(), "8");
    Messages().Clear();
    leaveLength("8");
    EXPECT_EQ(Messages().Count(), 0);
    // A bit signal inserted a moment ago counts.
    Exec("INSERT INTO Parameters VALUES (60, 'Roof', 'RF', 2, 6, '')");
    // Roof lies at offset 10 with 2 bits and ends at 12, so 11 is now too short. The row is
    // written straight to the table and never reaches the list, which shows that the check reads
    // the database.
    Exec("INSERT INTO TypeBitMapped VALUES (20, 10, 60)");
    leaveLength("11");
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63368});
    Messages().Clear();
    // The limit of 64 bits comes before the cover check and gives its own message.
    leaveLength("65");
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63140});
    dlg->reject();
}

// The length and start-byte limits of the frame kinds: J1850 1H frames of 10 and 9 bytes, every other frame 8.
TEST_F(BitMappedEditorTest, TheLengthAndStartByteLimitsOfEachFrameKind)
{
    const struct {
        const char *name;
        int protocol, dataCount;
        const char *length;
        QList<unsigned> lengthMessage;
        const char *startByte, *keptStartByte;
    } cases[] = {
        {"1H of 10, length 80 and byte 9", 3, 10, "80", {}, "9", "9"},
        {"1H of 10, length 81 and byte 10", 3, 10, "81", {63138}, "10", "4"},
        {"1H of 9, length 72 and byte 8", 3, 9, "72", {}, "8", "8"},
        {"1H of 9, length 73 and byte 9", 3, 9, "73", {63139}, "9", "4"},
        {"CAN, length 65 and byte 8", 1, 8, "65", {63140}, "8", "4"},
        {"CAN, length 0 and byte 7", 1, 8, "0", {63140}, "7", "7"},
        {"1H of 8, length 65 and byte 8", 3, 8, "65", {63140}, "8", "4"},
        {"CAN of 10, length 65 and byte 8", 1, 10, "65", {63140}, "8", "4"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        auto dlg = Open();
        // Protocol and data count are replaced after Open, which sets 1 and 8; the handlers called
        // below read them at that moment.
        dlg->m_nProtocolId = c.protocol;
        dlg->m_nDataCount = c.dataCount;
        dlg->m_edtLength->setText(QLatin1String(c.length));
        // The handler is called directly, so this test needs neither a visible window nor the
        // focus.
        dlg->OnKillfocusLength();
        QList<unsigned> lengthIds = Messages().Ids();
        lengthIds.removeAll(63368); // the bit signals' own cover check, which these lengths may meet
        EXPECT_EQ(lengthIds, c.lengthMessage);
        dlg->m_edtStartByte->setText(QLatin1String(c.startByte));
        dlg->OnKillfocusStartByte();
        // The longest length is the byte count times 8, and the last start byte is the count less
        // one: 10 bytes allow 80 bits and byte 9. A refused byte goes back to 4, where the signal
        // was opened. For protocol 1 the data count of 10 changes nothing.
        EXPECT_EQ(dlg->m_edtStartByte->text(), QLatin1String(c.keptStartByte));
        dlg->reject();
    }
}

// The start bit is one of 0 to 7: another is refused and the bit the signal had comes back.
TEST_F(BitMappedEditorTest, TheStartBitIsZeroToSeven)
{
    const struct {
        const char *typed, *kept;
        QList<unsigned> messages;
    } cases[] = {{"0", "0", {}}, {"7", "7", {}}, {"8", "3", {63135}}, {"-1", "3", {63135}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        Messages().Clear();
        auto dlg = Open();
        // An original bit of 3 differs from every typed value and from the 0 that Open sets, so a
        // 3 in the field can only have been restored.
        dlg->m_nOrigStartBit = 3;
        dlg->m_edtStartBit->setText(QLatin1String(c.typed));
        dlg->OnKillfocusStartBit();
        EXPECT_EQ(dlg->m_edtStartBit->text(), QLatin1String(c.kept));
        EXPECT_EQ(Messages().Ids(), c.messages);
        dlg->reject();
    }
}

// A name or an acronym another signal of the frame has is refused, and the field gets the signal's own back.
TEST_F(BitMappedEditorTest, ATakenNameOrAcronymGivesTheFieldItsOwnBack)
{
    const struct {
        bool name;
        const char *typed;
        QList<unsigned> messages;
        const char *kept;
    } cases[] = {{true, "Speed", {41656}, "Doors"}, {false, "GR", {41711}, "DR"}, {false, "XY", {}, "XY"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        Messages().Clear();
        auto dlg = Open();
        QLineEdit *field = c.name ? dlg->m_edtName : dlg->m_edtAcronym;
        field->setText(QLatin1String(c.typed));
        if (c.name) {
            // The change handler runs before the one for leaving the field, in the order in which
            // typing and leaving would call them.
            dlg->OnChangeName();
            dlg->OnKillfocusName();
        } else {
            dlg->OnChangeAcronym();
            dlg->OnKillfocusAcronym();
        }
        EXPECT_EQ(Messages().Ids(), c.messages);
        EXPECT_EQ(field->text(), QLatin1String(c.kept));
        dlg->reject();
    }
}

// A Save that changes only the name writes it and counts as saved.
TEST_F(BitMappedEditorTest, ASaveOfTheNameAloneIsASave)
{
    auto dlg = Open();
    dlg->m_edtName->setText(QStringLiteral("Hatches"));
    dlg->OnChangeName();
    dlg->OnSave();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_EQ(Rows("SELECT ParameterName FROM Parameters WHERE ParamId = 20"), QStringList{"Hatches"});
    EXPECT_EQ(dlg->m_bSaved, 1);
    // So it does where its map row has left the place the editor knows: only the name is written.
    Exec("UPDATE ParameterMapDetails SET StartByte = 5 WHERE ParamId = 20");
    auto moved = Open();
    moved->m_edtName->setText(QStringLiteral("Lids"));
    moved->OnChangeName();
    moved->OnSave();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_EQ(Rows("SELECT ParameterName FROM Parameters WHERE ParamId = 20"), QStringList{"Lids"});
    EXPECT_EQ(Rows("SELECT StartByte FROM ParameterMapDetails WHERE ParamId = 20"), QStringList{"5"});
    EXPECT_EQ(moved->m_bSaved, 1);
}

// For order 2, byte 7 bit 0 is place 56, so 8 bits end at 64 and 9 bits go beyond the frame. For
// order 1 the same bit is place 64, the last one, so only a length of 1 fits.
TEST_F(BitMappedEditorTest, ThePositionChecksOfItsSave)
{
    const struct {
        const char *name;
        int order;
        bool embedded;
        const char *byte, *bit, *length;
        unsigned message; // 0: saved
    } cases[] = {
        {"Intel 56 + 8", 2, false, "7", "0", "8", 0},
        {"Intel 56 + 9", 2, false, "7", "0", "9", 63202},
        {"DU-Vavezar p0 64 length 1", 1, false, "7", "0", "1", 0},
        {"DU-Vavezar p0 64 length 2", 1, false, "7", "0", "2", 63202},
        {"embedded id taken", 1, true, "0", "7", "8", 63200},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Without bit signals a length of 1 is not stopped by the cover check, and without other
        // map rows no neighbour can overlap. A refusal therefore comes from the frame's end or the
        // embedded identifier.
        Exec("DELETE FROM TypeBitMapped");
        Exec("DELETE FROM ParameterMapDetails WHERE ParamId <> 20");
        Messages().Clear();
        auto dlg = Open(false, c.order, c.embedded);
        dlg->m_edtStartByte->setText(QLatin1String(c.byte));
        dlg->m_edtStartBit->setText(QLatin1String(c.bit));
        dlg->m_edtLength->setText(QLatin1String(c.length));
        dlg->OnSave();
        if (c.message != 0) {
            EXPECT_EQ(Messages().Ids(), QList<unsigned>{c.message});
            // A refused Save puts back the length the signal had when the editor opened and does
            // not count as saved.
            EXPECT_EQ(dlg->m_edtLength->text(), "16"); // the length at opening
            EXPECT_EQ(dlg->m_bSaved, 0);
        } else {
            EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
            EXPECT_EQ(dlg->m_bSaved, 1);
        }
        TearDown();
    }
}

// A Save that moved the signal makes the new place its original one: the next Save finds the signal's map row
// there and moves it again.
TEST_F(BitMappedEditorTest, TwoSavesMoveTheSignalTwice)
{
    // The other signals are removed so that neither new place is taken. At 16 bits the signal
    // covers bytes 2 and 3, and later bytes 6 and 7, which ends exactly at the frame's end.
    Exec("DELETE FROM ParameterMapDetails WHERE ParamId <> 20");
    auto dlg = Open();
    for (const char *byte : {"2", "6"}) {
        SCOPED_TRACE(byte);
        dlg->m_edtStartByte->setText(QLatin1String(byte));
        dlg->OnSave();
        EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
        // The second round would find no row if the editor still looked for it at byte 4.
        EXPECT_EQ(Rows("SELECT StartByte, StartBit FROM ParameterMapDetails WHERE ParamId = 20"),
                  QStringList{QLatin1String(byte) + QLatin1String("|0")});
    }
}

TEST_F(BitMappedEditorTest, ASaveTheExchangeRefusesWritesNothing)
{
    const QStringList before = testing_support::DumpTables(m_path);
    auto dlg = Open();
    dlg->m_edtAcronym->setText(QString(26, QLatin1Char('A')));
    // The start byte is changed together with the refused acronym, so a Save that wrote only part
    // of its changes would show in the dump.
    dlg->m_edtStartByte->setText("5");
    dlg->OnSave();
    EXPECT_EQ(Messages().Count(), 1);
    EXPECT_EQ(testing_support::DumpTables(m_path), before);
    // Save stays available, so the user can shorten the acronym and try again.
    EXPECT_TRUE(dlg->m_btnSave->isEnabled());
}

TEST_F(BitMappedEditorTest, ARefusedInsertLeavesNoRowOfTheBitSignal)
{
    // The trigger makes the insert into InterpList fail in the middle of the Save. In SQLite ABORT
    // undoes only the failing statement, so rows written by earlier statements disappear only if
    // the editor takes them back itself.
    Exec("CREATE TRIGGER t BEFORE INSERT ON InterpList BEGIN SELECT RAISE(ABORT, 'no list'); END");
    const QStringList before = testing_support::DumpTables(m_path);
    auto dlg = Open();
    Script([&](CSED &e) {
        e.m_edtName->setText("Hood");
        e.m_edtAcronym->setText("HD");
        e.m_edtStartBit->setText("8");
        e.m_edtLength->setText("2");
        e.OnSave();
        // The database's own error text reaches the user.
        EXPECT_EQ(Messages().LastText(), "no list");
        EXPECT_TRUE(e.m_btnSave->isEnabled());
    });
    dlg->OnInsert();
    SetTypeEditorRunner(nullptr);
    // The dump was taken with the trigger in place, so any difference would be a row left behind
    // by the insert.
    EXPECT_EQ(testing_support::DumpTables(m_path), before);
    EXPECT_EQ(Listed(*dlg).size(), 3);
    ExpectWhole();
}

TEST_F(BitMappedEditorTest, AnInsertFromAddSignalWritesItsRowIntoThatDialogsList)
{
    CAddParamDlg host;
    // The host dialog is not initialised here, so the test creates the list it needs; as its
    // parent, the host deletes it.
    host.m_lstBitEntries = new QTableWidget(0, 5, &host);
    g_pAddSignalDialog = &host;
    g_strStateEditorMode = QStringLiteral("Insert");
    // This source sends the new row to the list of g_pAddSignalDialog, where the other tests have
    // the BMP editor's list filled. No BMP editor is open here.
    g_strStateEditorSource = QStringLiteral("AddPrm");
    g_strBitMapParamId = QStringLiteral("20");
    g_nBitMapParamId = 20;
    g_nBitMapLength = 16;
    g_nSavedParamId = 0;
    CSED e;
    // Row 0 does not exist yet in the empty list, so the Save has to add it.
    e.m_nHostRow = 0;
    e.m_nParamId = 20;
    e.m_nStartByte = 4;
    e.m_nSlot = kSlot;
    e.m_nPrmMapId = 1;
    e.OnInitDialog();
    e.m_edtName->setText("Hood");
    e.m_edtAcronym->setText("HD");
    // Offset 8 with 4 bits lies behind Trunk, which ends at 8, and within the parent's 16 bits, so
    // no check stops the insert.
    e.m_edtStartBit->setText("8");
    e.m_edtLength->setText("4");
    e.OnSave();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    ASSERT_EQ(host.m_lstBitEntries->rowCount(), 1);
    QStringList cells;
    for (int c = 0; c < 5; ++c)
        cells << host.m_lstBitEntries->item(0, c)->text();
    EXPECT_EQ(cells, (QStringList{"Hood", "HD", "8", "4", "ENM"}));
    EXPECT_EQ(g_nSavedParamId, 20);
    // The global is cleared while the host still exists, because the host is a local variable of
    // this test.
    g_pAddSignalDialog = nullptr;
    ExpectWhole();
}

} // namespace
