// "Add/Edit Interpretations": the opening states, the proposals of Insert, the checks and writes of Save, the
// refusal of a value the list holds, Edit, Delete, the navigation and its keys, the check-bit rule, and leaving with
// an open change; every write compared with a dump of the database before and after.
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/InterpretationList.h"
#include "database/ParamEditorGlobals.h"
#include "database/ui/AddEditInt.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/SimpleLists.h"

#include "DatabaseDump.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testing_support::Messages;

// Fixture that gives each test its own database file and a dialog driven without user input. SetUp
// fills the file and registers it under the slot's DSN name, Open builds the dialog on one list,
// and the tests then call its handlers directly. Results are read twice: from the dialog's widgets
// and members, and from the file over a separate connection, so a row that is shown but not stored
// is noticed.
class AddEditIntTest : public ::testing::Test {
protected:
    // The registration, the file name in CDbMgr and the dialog's m_nDbSlot must all use this one
    // index, or the dialog would look at another database than the one SetUp filled.
    static constexpr int kSlot = 2;
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no dialog opens on a path that
        // does not exist.
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("interp.db");
        testing_support::SignalDatabaseBuilder db(m_path);
        db.Rows("InterpList", "InterpListId Description",
                {{1, "Gear"}, {2, "Full"}, {3, "Gap"}, {4, "Empty"}, {5, "Wide"}, {6, "Check"}, {7, "Other"},
                 {8, "Nav"}});
        // The contents are chosen per list: 2 holds every value of 2 bits, 3 leaves out value 2, 4
        // has no rows, and 8 starts at 10 so that its values show as hexadecimal letters. The row
        // of list 7 stands between rows of list 1 and holds 3, the next value list 1 will propose,
        // so a query that forgets the list id gives a wrong result.
        db.Rows("Interpretations", "InterpListId Value Interpretation",
                {{1, 0.0, "Off"},
                 {1, 1.0, "On"},
                 {7, 3.0, "Elsewhere"},
                 {1, 2.0, "Err"},
                 {2, 0.0, "a"},
                 {2, 1.0, "b"},
                 {2, 2.0, "c"},
                 {2, 3.0, "d"},
                 {3, 0.0, "zero"},
                 {3, 1.0, "one"},
                 {3, 3.0, "three"},
                 {5, 0.0, "none"},
                 {6, 0.0, "False"},
                 {6, 1.0, "True"},
                 {8, 10.0, "ten"},
                 {8, 11.0, "eleven"},
                 {8, 12.0, "twelve"}});
        CDbMgr *mgr = CDbMgr::GetInstance();
        // The slot names must be set up before the next line reads the DSN name of the slot to
        // register the path under it.
        mgr->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(mgr->m_astrDsnNames[kSlot], m_path);
        mgr->m_astrDbFileNames[kSlot] = m_path;
    }
    // The registry outlives the fixture while the file is deleted with m_dir, so the entry has to
    // go before the next test registers its own path.
    void TearDown() override { CDataSourceRegistry::Instance().Remove(CDbMgr::GetInstance()->m_astrDsnNames[kSlot]); }

    // Takes the place of the caller that normally prepares the dialog. List id and signal length
    // travel through globals, the rest through members, and all are set before OnInitDialog, which
    // is called directly, so the dialog is initialized but stays hidden. The length decides the
    // value range: 8 bits give 0 to FF, 2 bits give 0 to 3.
    std::unique_ptr<CAddEditInt> Open(int list, int bits, int protocol = 0, const char *name = "")
    {
        g_strIntpListId = QString::number(list);
        g_nIntpSignalLength = bits;
        auto dlg = std::make_unique<CAddEditInt>();
        dlg->m_nDbSlot = kSlot;
        dlg->m_nProtocolId = protocol;
        dlg->m_strSignalName = QLatin1String(name);
        dlg->OnInitDialog();
        return dlg;
    }
    // Reads the stored rows over its own read-only connection, so it sees what was committed and
    // not what the dialog holds in memory. Ordering by rowid makes the result tell how a row was
    // written: an inserted row comes last, while an updated one keeps its place.
    QStringList ListRows(int list) const
    {
        SQLite::Database db(m_path.toStdString());
        SQLite::Statement q(db, "SELECT Value, Interpretation FROM Interpretations WHERE InterpListId = ? ORDER BY rowid");
        q.bind(1, list);
        QStringList out;
        // Twenty significant digits print the largest values whole; the default of six would turn
        // 18446744073709549568 into 1.84467e+19 and hide a rounding.
        while (q.executeStep())
            out << QString::number(q.getColumn(0).getDouble(), 'g', 20) + "=" +
                       QString::fromStdString(q.getColumn(1).getString());
        return out;
    }
    // Joins each table row in the same "value=text" form as ListRows. The value part is the
    // displayed text, so the two lists agree only for values below 10, where decimal and
    // hexadecimal look alike.
    static QStringList Shown(const CAddEditInt &d)
    {
        QStringList out;
        for (int r = 0; r < d.m_lstValues->rowCount(); ++r)
            out << d.m_lstValues->item(r, 0)->text() + "=" + d.m_lstValues->item(r, 1)->text();
        return out;
    }
    // One digit per button in the order first, previous, next, last; "1100" means that one can go
    // back but not forward.
    static QString Navigation(const CAddEditInt &d)
    {
        QString s;
        for (const QPushButton *b : {d.m_btnFirst, d.m_btnPrev, d.m_btnNext, d.m_btnLast})
            s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    // Gives -1 when no row or more than one is selected, so a comparison with a row number also
    // proves that the selection is a single row.
    static int SelectedRow(const CAddEditInt &d)
    {
        const auto rows = d.m_lstValues->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() : -1;
    }

    QTemporaryDir m_dir;
    QString m_path;
};

TEST_F(AddEditIntTest, OpensOnTheLastRowInHexadecimalEntry)
{
    // Cleared beforehand, so that the 1 expected below can only come from opening the dialog.
    g_bHexEntryMode = 0;
    // With 8 bits the largest value is 2^8 - 1 = 255, which the dialog keeps both as the text "FF"
    // and as a number.
    auto dlg = Open(1, 8);
    EXPECT_EQ(g_bHexEntryMode, 1u);
    EXPECT_EQ(g_nIntpListId, 1);
    EXPECT_EQ(g_strIntpMaxValue, "FF");
    EXPECT_EQ(g_dIntpMaxValue, 255.0);
    EXPECT_EQ(dlg->windowTitle(), "Add/Edit Interpretations");
    EXPECT_EQ(Shown(*dlg), (QStringList{"0=Off", "1=On", "2=Err"}));
    EXPECT_EQ(SelectedRow(*dlg), 2);
    EXPECT_EQ(dlg->m_nCurRow, 2);
    EXPECT_EQ(dlg->m_edtValue->text(), "2");
    EXPECT_EQ(dlg->m_edtInterpretation->text(), "Err");
    EXPECT_FALSE(dlg->m_edtValue->isEnabled());
    EXPECT_FALSE(dlg->m_edtInterpretation->isEnabled());
    EXPECT_TRUE(dlg->m_btnInsert->isEnabled());
    EXPECT_TRUE(dlg->m_btnEdit->isEnabled());
    EXPECT_TRUE(dlg->m_btnDelete->isEnabled());
    EXPECT_FALSE(dlg->m_btnSave->isEnabled());
    EXPECT_TRUE(dlg->m_btnOk->isEnabled());
    // The dialog opens on the last of three rows, so the two forward buttons are off.
    EXPECT_EQ(Navigation(*dlg), "1100");
    EXPECT_EQ(dlg->m_lstValues->columnCount(), 2);
    EXPECT_EQ(dlg->m_lstValues->horizontalHeaderItem(0)->text(), "Value");
    EXPECT_EQ(dlg->m_lstValues->horizontalHeaderItem(1)->text(), "Interpretation");
    EXPECT_EQ(dlg->m_lstValues->columnWidth(0), 60);
    EXPECT_EQ(dlg->m_lstValues->columnWidth(1), 229);
    // The largest stored value is 2, so the next one to propose is 2 + 1 = 3.
    EXPECT_EQ(dlg->m_nNextValue, 3);
    EXPECT_FALSE(dlg->m_bPending);
    // The slot's shared set is left closed and without the list's order.
    const CInterpretationsGen *set = CDbMgr::GetInstance()->m_apInterpretationsGen[kSlot];
    EXPECT_FALSE(set->IsOpen());
    EXPECT_TRUE(set->m_strSort.isEmpty());
}

TEST_F(AddEditIntTest, AnEmptyListShowsZeroAndItsFirstInsertProposesZero)
{
    auto dlg = Open(4, 8);
    EXPECT_EQ(dlg->m_lstValues->rowCount(), 0);
    EXPECT_EQ(dlg->m_edtValue->text(), "0");
    EXPECT_FALSE(dlg->m_edtValue->isEnabled());
    EXPECT_FALSE(dlg->m_btnEdit->isEnabled());
    EXPECT_FALSE(dlg->m_btnDelete->isEnabled());
    EXPECT_FALSE(dlg->m_btnSave->isEnabled());
    EXPECT_TRUE(dlg->m_btnInsert->isEnabled());
    // With no row to edit or delete, Insert is the one action left and takes the Enter key.
    EXPECT_TRUE(dlg->m_btnInsert->isDefault());
    EXPECT_EQ(Navigation(*dlg), "0000");
    dlg->OnInsert();
    EXPECT_EQ(dlg->m_edtValue->text(), "0");
    dlg->m_edtInterpretation->setText("Zero");
    dlg->OnSave();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_EQ(ListRows(4), QStringList{"0=Zero"});
    // A second Insert in the same dialog shows that the save moved the proposal on from 0 to 1
    // without reopening.
    dlg->OnInsert();
    EXPECT_EQ(dlg->m_edtValue->text(), "1");
}

TEST_F(AddEditIntTest, InsertProposesTheNextValueAndAfterASaveTheOneAfter)
{
    auto dlg = Open(1, 8);
    dlg->OnInsert();
    EXPECT_EQ(dlg->m_edtValue->text(), "3");
    EXPECT_EQ(dlg->m_edtInterpretation->text(), "");
    EXPECT_TRUE(dlg->m_edtValue->isEnabled());
    EXPECT_TRUE(dlg->m_edtInterpretation->isEnabled());
    EXPECT_TRUE(dlg->m_bAdding);
    EXPECT_TRUE(dlg->m_btnSave->isEnabled());
    EXPECT_TRUE(dlg->m_btnSave->isDefault());
    // An open change locks out every other action on the list, so a second change cannot start
    // before the first is saved or dropped.
    for (const QPushButton *b : {dlg->m_btnInsert, dlg->m_btnEdit, dlg->m_btnDelete})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(Navigation(*dlg), "0000");
    dlg->m_edtInterpretation->setText("Three");
    dlg->OnSave();
    // The file and the table are checked separately: the first shows that the row was written, the
    // next line that the table was refreshed from it.
    EXPECT_EQ(ListRows(1), (QStringList{"0=Off", "1=On", "2=Err", "3=Three"}));
    EXPECT_EQ(Shown(*dlg), (QStringList{"0=Off", "1=On", "2=Err", "3=Three"}));
    EXPECT_FALSE(dlg->m_bPending);
    EXPECT_FALSE(dlg->m_btnSave->isEnabled());
    EXPECT_TRUE(dlg->m_btnEdit->isEnabled());
    EXPECT_FALSE(dlg->m_edtValue->isEnabled());
    EXPECT_EQ(dlg->m_edtValue->text(), "3");
    // The saved 3 is now the largest value, so the proposal moves on to 4.
    dlg->OnInsert();
    EXPECT_EQ(dlg->m_edtValue->text(), "4");
}

TEST_F(AddEditIntTest, OnceTheLargestValueIsUsedInsertProposesTheFirstGap)
{
    // A 2-bit signal ends at 3, and list 3 already holds 3. Largest plus one would be 4 and out of
    // range, so the proposal has to come from the free values below.
    auto dlg = Open(3, 2);
    EXPECT_TRUE(dlg->m_bMaxValueUsed);
    dlg->OnInsert();
    EXPECT_EQ(dlg->m_edtValue->text(), "2");
    dlg->m_edtInterpretation->setText("two");
    dlg->OnSave();
    // The new row stands after 3 because ListRows follows the order of writing, not the order of
    // the values.
    EXPECT_EQ(ListRows(3), (QStringList{"0=zero", "1=one", "3=three", "2=two"}));
    // Four rows fill a 2-bit list.
    EXPECT_FALSE(dlg->m_btnInsert->isEnabled());
}

TEST_F(AddEditIntTest, AFullListDisablesInsert)
{
    // Two bits allow four values, 0 to 3, and list 2 holds all four. The same rows under 3 bits,
    // further down, leave 4 to 7 free, so the state of Insert depends on the signal length as well
    // as on the rows.
    auto full = Open(2, 2);
    EXPECT_FALSE(full->m_btnInsert->isEnabled());
    EXPECT_EQ(full->m_nNextValue, 4); // 3, the largest, plus one
    auto roomy = Open(2, 3);
    EXPECT_TRUE(roomy->m_btnInsert->isEnabled());
}

// A macro and not a function, because the parts are joined as adjacent string literals at compile
// time; the argument must therefore itself be a literal.
#define kInexactText(v)                                                                                            \
    "The value " v " cannot be stored exactly: the database keeps the 53 leading bits of a value and zeros below "   \
    "them."
// A double has 53 significant bits. Sixty-four ones need 64 of them and would be rounded up to
// 2^64, a value the user never typed.
constexpr const char *kInexact64 = kInexactText("FFFFFFFFFFFFFFFF");
constexpr const char *kInexact64m2 = kInexactText("FFFFFFFFFFFFFFFE");
// This is 2^53 + 1, the smallest positive whole number a double cannot hold; the neighbour 2^53 +
// 2 is even and fits, so the table below expects it to be written.
constexpr const char *kInexact53 = kInexactText("20000000000001");

TEST_F(AddEditIntTest, EachSaveCheckAndWhatItWrites)
{
    // The typed value is hexadecimal and the written row decimal, so "1f" is expected as "31=x".
    // The range and exactness refusals share one caption and differ in the message: 100 in 8 bits
    // is above FF, whereas 2^64 - 1 in 80 bits is within range and fails on its 64 significant
    // bits. The largest exact 64-bit value, FFFFFFFFFFFFF800, is 53 ones followed by 11 zeros.
    const struct {
        const char *name;
        int list, bits;
        const char *value, *text;
        const char *caption, *message; // "" when the save passes
        const char *written;           // the list's new row, "" for none
    } cases[] = {
        {"both empty", 1, 8, "", "", "Incomplete Data",
         "Please fill the value of the signal and the interpretation description for the signal", ""},
        {"value empty", 1, 8, "", "x", "Incomplete Data", "Please fill the value of the signal", ""},
        {"text empty", 1, 8, "9", "", "Incomplete Data",
         "Please fill the interpretation description for the signal", ""},
        {"4 in 2 bits", 4, 2, "4", "x", "Value out of range", "The correct range is between 0 to 3", ""},
        {"100 in 8 bits", 4, 8, "100", "x", "Value out of range", "The correct range is between 0 to FF", ""},
        {"3 in 2 bits", 4, 2, "3", "x", "", "", "3=x"},
        {"lower case", 4, 8, "1f", "x", "", "", "31=x"},
        {"upper case", 4, 8, "1F", "x", "", "", "31=x"},
        // The value column is a double: a value it would round is refused, one it holds whole is written.
        {"64 bits, 2^64 - 1", 4, 64, "FFFFFFFFFFFFFFFF", "x", "Value out of range", kInexact64, ""},
        {"64 bits, 2^64 - 2", 4, 64, "FFFFFFFFFFFFFFFE", "x", "Value out of range", kInexact64m2, ""},
        {"80 bits, 2^64 - 1", 4, 80, "FFFFFFFFFFFFFFFF", "x", "Value out of range", kInexact64, ""},
        {"54 bits, 2^53 + 1", 4, 54, "20000000000001", "x", "Value out of range", kInexact53, ""},
        {"54 bits, 2^53 + 2", 4, 54, "20000000000002", "x", "", "", "9007199254740994=x"},
        {"64 bits, largest exact", 4, 64, "FFFFFFFFFFFFF800", "x", "", "", "18446744073709549568=x"},
        {"64 bits, 2^63", 4, 64, "8000000000000000", "x", "", "", "9223372036854775808=x"},
        {"13 bits", 4, 13, "1FFF", "x", "", "", "8191=x"},
        {"13 bits over", 4, 13, "2000", "x", "Value out of range", "The correct range is between 0 to 1FFF", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Empties list 4 so that a row from an earlier passing case neither counts as a
            // duplicate nor shows up in the expected single row. The braces close this connection
            // before the dialog opens the file.
            SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READWRITE);
            db.exec("DELETE FROM Interpretations WHERE InterpListId = 4");
        }
        // Taken after the cleanup, so any difference found later comes from the save.
        const QStringList before = testing_support::DumpTables(m_path);
        Messages().Clear();
        auto dlg = Open(c.list, c.bits);
        // Insert must come first: it opens the change and fills in a proposed value, which the
        // next line then replaces.
        dlg->OnInsert();
        dlg->m_edtValue->setText(QLatin1String(c.value));
        dlg->m_edtInterpretation->setText(QLatin1String(c.text));
        dlg->OnSave();
        if (*c.message != 0) {
            // Stops the test if the count is wrong, because the next lines index the first
            // request.
            ASSERT_EQ(Messages().Count(), 1);
            EXPECT_EQ(Messages().Requests()[0].caption, QLatin1String(c.caption));
            EXPECT_EQ(Messages().Requests()[0].text, QLatin1String(c.message));
            EXPECT_EQ(testing_support::DumpTables(m_path), before);
            // The change stays open with the input.
            EXPECT_TRUE(dlg->m_bPending);
            // A failed check leaves the dialog ready for another try, with Save still the default
            // button and the typed value unchanged.
            EXPECT_TRUE(dlg->m_btnSave->isEnabled());
            EXPECT_TRUE(dlg->m_btnSave->isDefault());
            EXPECT_TRUE(dlg->m_edtInterpretation->isEnabled());
            EXPECT_EQ(dlg->m_edtValue->text(), QLatin1String(c.value));
        } else {
            EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
            EXPECT_EQ(ListRows(c.list), QStringList{QLatin1String(c.written)});
            EXPECT_FALSE(dlg->m_bPending);
        }
    }
}

TEST_F(AddEditIntTest, AValueTheListHoldsIsRefusedBeforeAnythingIsWritten)
{
    // The schema keys nothing on the list's values; value 3 of another list is no duplicate.
    const QStringList before = testing_support::DumpTables(m_path);
    auto dlg = Open(1, 8);
    dlg->OnInsert();
    // Read after Insert, as the reference for the last check on the counter: the refusal must take
    // it back by one, so that the abandoned insert does not use up a value.
    const double proposedAfter = dlg->m_nNextValue;
    dlg->m_edtValue->setText("2");
    dlg->m_edtInterpretation->setText("Again");
    dlg->OnSave();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63142});
    EXPECT_EQ(Messages().LastText(), "Duplicate data.");
    EXPECT_EQ(testing_support::DumpTables(m_path), before);
    // A duplicate ends the change, unlike a failed check of range or completeness, which keeps it
    // open. The boxes return to the row that was current before, here the last one, "Err".
    EXPECT_FALSE(dlg->m_bPending);
    EXPECT_FALSE(dlg->m_bAdding);
    EXPECT_FALSE(dlg->m_btnSave->isEnabled());
    EXPECT_TRUE(dlg->m_btnInsert->isEnabled());
    EXPECT_TRUE(dlg->m_btnEdit->isEnabled());
    EXPECT_TRUE(dlg->m_btnDelete->isEnabled());
    EXPECT_FALSE(dlg->m_edtValue->isEnabled());
    EXPECT_EQ(dlg->m_edtInterpretation->text(), "Err");
    EXPECT_EQ(dlg->m_nNextValue, proposedAfter - 1);

    Messages().Clear();
    // The same dialog can insert again after the refusal. Value 3 exists in list 7 alone, so it
    // must pass here, and the row of list 7 must be left as it was.
    dlg->OnInsert();
    dlg->m_edtValue->setText("3");
    dlg->m_edtInterpretation->setText("Three");
    dlg->OnSave();
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(ListRows(1), (QStringList{"0=Off", "1=On", "2=Err", "3=Three"}));
    EXPECT_EQ(ListRows(7), QStringList{"3=Elsewhere"});
}

TEST_F(AddEditIntTest, EditKeepsItsValueOrTakesAFreeOneAndRefusesATakenOne)
{
    // The first case guards the duplicate check against counting the edited row itself: keeping
    // value 1 while changing the text is no clash. In the second case 7 stays in the middle, since
    // the row is updated and not written anew.
    const struct {
        const char *name;
        const char *value, *text;
        bool refused;
        QStringList rows;
    } cases[] = {
        {"same value", "1", "Running", false, {"0=Off", "1=Running", "2=Err"}},
        {"free value", "7", "Seven", false, {"0=Off", "7=Seven", "2=Err"}},
        {"taken value", "2", "Clash", true, {"0=Off", "1=On", "2=Err"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Puts the middle row back to 1=On for the next case. It is found by its text, since
            // an earlier case may have changed its value to 7.
            SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READWRITE);
            db.exec("UPDATE Interpretations SET Value = 1, Interpretation = 'On' WHERE InterpListId = 1 AND "
                    "Interpretation IN ('Running', 'Seven', 'On')");
        }
        Messages().Clear();
        auto dlg = Open(1, 8);
        // Row 1 is the middle one, so there are rows on both sides and the navigation comes back
        // as "1111" once the change is over.
        dlg->m_lstValues->selectRow(1);
        dlg->OnDblclkList();
        EXPECT_TRUE(dlg->m_bEditing);
        EXPECT_TRUE(dlg->m_edtInterpretation->isEnabled());
        // The old text is preselected, so the first key typed replaces it.
        EXPECT_EQ(dlg->m_edtInterpretation->selectedText(), "On");
        EXPECT_EQ(Navigation(*dlg), "0000");
        EXPECT_FALSE(dlg->m_btnEdit->isEnabled());
        dlg->m_edtValue->setText(QLatin1String(c.value));
        dlg->m_edtInterpretation->setText(QLatin1String(c.text));
        dlg->OnSave();
        EXPECT_EQ(ListRows(1), c.rows);
        EXPECT_EQ(Messages().Count(), c.refused ? 1 : 0);
        EXPECT_FALSE(dlg->m_bPending);
        EXPECT_FALSE(dlg->m_btnSave->isEnabled());
        if (c.refused) {
            EXPECT_EQ(Messages().LastText(), "Duplicate data.");
            // Back on the row as it was.
            EXPECT_EQ(dlg->m_edtValue->text(), "1");
            EXPECT_EQ(dlg->m_edtInterpretation->text(), "On");
            EXPECT_EQ(Navigation(*dlg), "1111");
        }
    }
}

TEST_F(AddEditIntTest, AFailedWriteKeepsTheDatabaseAndTheOpenChange)
{
    {
        SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READWRITE);
        // RAISE(ABORT) makes SQLite fail the statement with the given text, which gives a write
        // error after all of the dialog's own checks have passed. The insert and the update get
        // different texts, so each message can be traced to its statement.
        db.exec("CREATE TRIGGER t BEFORE INSERT ON Interpretations BEGIN SELECT RAISE(ABORT, 'no row'); END");
        db.exec("CREATE TRIGGER u BEFORE UPDATE ON Interpretations BEGIN SELECT RAISE(ABORT, 'no change'); END");
    }
    const QStringList before = testing_support::DumpTables(m_path);
    auto dlg = Open(1, 8);
    dlg->OnInsert();
    dlg->m_edtInterpretation->setText("Three");
    dlg->OnSave();
    // The text from the database reaches the user unchanged.
    EXPECT_EQ(Messages().LastText(), "no row");
    EXPECT_EQ(testing_support::DumpTables(m_path), before);
    // After a database error the insert stays open with its input, so the user can save again; a
    // duplicate, by contrast, closes the change.
    EXPECT_TRUE(dlg->m_bAdding);
    EXPECT_TRUE(dlg->m_btnSave->isEnabled());
    EXPECT_EQ(dlg->m_edtValue->text(), "3");
    EXPECT_EQ(dlg->m_edtInterpretation->text(), "Three");

    auto edit = Open(1, 8);
    // No row is selected first: Edit works on the row the dialog opened on, the last one.
    edit->OnEdit();
    edit->m_edtInterpretation->setText("Changed");
    edit->OnSave();
    EXPECT_EQ(Messages().LastText(), "no change");
    EXPECT_EQ(testing_support::DumpTables(m_path), before);
    EXPECT_TRUE(edit->m_bEditing);
    EXPECT_EQ(edit->m_edtInterpretation->text(), "Changed");
}

TEST_F(AddEditIntTest, DeleteRemovesTheCurrentRowAtOnce)
{
    auto dlg = Open(3, 2);
    dlg->m_lstValues->selectRow(0);
    // The click handler is called by hand to bring the row just selected into the boxes and make
    // it the current one, which is the row Delete works on.
    dlg->OnClickList();
    EXPECT_EQ(dlg->m_edtInterpretation->text(), "zero");
    EXPECT_EQ(Navigation(*dlg), "0011");
    dlg->OnDelete();
    // Deletion takes effect without a question, so no message may have been recorded.
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(ListRows(3), (QStringList{"1=one", "3=three"}));
    EXPECT_EQ(Shown(*dlg), (QStringList{"1=one", "3=three"}));
    // List 1 also holds a value 0; a delete that matched the value without the list id would have
    // taken that row too.
    EXPECT_EQ(ListRows(1), (QStringList{"0=Off", "1=On", "2=Err"}));
    EXPECT_TRUE(dlg->m_btnInsert->isEnabled());
    // With the largest value used and 0 free, Insert proposes 0.
    dlg->OnInsert();
    EXPECT_EQ(dlg->m_edtValue->text(), "0");
    // Closes the dialog with its insert still open, before the next one is opened on another list.
    dlg->reject();

    auto last = Open(6, 1);
    // The list has two rows. The first call removes the last row, and the second works without a
    // new selection because the remaining row has become current.
    last->OnDelete();
    last->OnDelete();
    EXPECT_EQ(ListRows(6), QStringList{});
    EXPECT_EQ(last->m_lstValues->rowCount(), 0);
    EXPECT_EQ(last->m_edtValue->text(), "0");
    EXPECT_FALSE(last->m_btnDelete->isEnabled());
    EXPECT_FALSE(last->m_btnEdit->isEnabled());
    EXPECT_TRUE(last->m_btnInsert->isEnabled());
    // With no rows left the counter starts over at 0, as for a list that was empty from the start.
    EXPECT_EQ(last->m_nNextValue, 0);
}

TEST_F(AddEditIntTest, NavigationShowsLowerCaseValues)
{
    auto dlg = Open(8, 8);
    // The steps run in sequence on one dialog, so each starts from the row the previous one left.
    // Stepping onto the last row keeps all four buttons on; the forward pair goes off when a
    // further step finds no row or when the last row is reached through its own button.
    const struct {
        const char *name;
        void (CAddEditInt::*step)();
        const char *value, *text, *navigation;
        int row;
    } steps[] = {
        {"first", &CAddEditInt::OnFirstRecord, "a", "ten", "0011", 0},
        {"next", &CAddEditInt::OnNextRecord, "b", "eleven", "1111", 1},
        {"next to the last", &CAddEditInt::OnNextRecord, "c", "twelve", "1111", 2},
        {"past the last", &CAddEditInt::OnNextRecord, "c", "twelve", "1100", 2},
        {"previous", &CAddEditInt::OnPrevRecord, "b", "eleven", "1111", 1},
        {"last", &CAddEditInt::OnLastRecord, "c", "twelve", "1100", 2},
        {"first again", &CAddEditInt::OnFirstRecord, "a", "ten", "0011", 0},
        {"before the first", &CAddEditInt::OnPrevRecord, "a", "ten", "0011", 0},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.name);
        (dlg.get()->*s.step)();
        EXPECT_EQ(dlg->m_edtValue->text(), QLatin1String(s.value));
        EXPECT_EQ(dlg->m_edtInterpretation->text(), QLatin1String(s.text));
        EXPECT_EQ(Navigation(*dlg), QLatin1String(s.navigation));
        // The dialog's row number and the table's selection are kept separately and have to move
        // together.
        EXPECT_EQ(dlg->m_nCurRow, s.row);
        EXPECT_EQ(SelectedRow(*dlg), s.row);
    }
    // A click shows the row as the list does, in upper case.
    dlg->m_lstValues->selectRow(1);
    dlg->OnClickList();
    EXPECT_EQ(dlg->m_edtValue->text(), "B");
}

TEST_F(AddEditIntTest, UpAndDownStepThroughTheRowsWhileNoChangeIsOpen)
{
    auto dlg = Open(8, 8);
    EXPECT_EQ(SelectedRow(*dlg), 2);
    // The key goes to the OK button, yet it is the list that answers: already on the last row, it
    // stays there. The arrow keys work from other controls too, as the press on Insert below
    // shows.
    QTest::keyClick(dlg->m_btnOk, Qt::Key_Down);
    EXPECT_EQ(SelectedRow(*dlg), 2);
    QTest::keyClick(dlg->m_lstValues, Qt::Key_Up);
    EXPECT_EQ(SelectedRow(*dlg), 1);
    // The lower-case "b" matches what the navigation buttons show, not the upper case of a click.
    EXPECT_EQ(dlg->m_edtValue->text(), "b");
    QTest::keyClick(dlg->m_btnInsert, Qt::Key_Up);
    EXPECT_EQ(SelectedRow(*dlg), 0);
    QTest::keyClick(dlg->m_lstValues, Qt::Key_Up);
    EXPECT_EQ(SelectedRow(*dlg), 0);
    EXPECT_EQ(dlg->m_edtValue->text(), "a");
    QTest::keyClick(dlg->m_lstValues, Qt::Key_Down);
    EXPECT_EQ(SelectedRow(*dlg), 1);
    // An open change keeps the keys for its boxes.
    dlg->OnEdit();
    // With the edit open on row 1, Down must not move to row 2, or the save would go to another
    // row than the one being edited.
    QTest::keyClick(dlg->m_lstValues, Qt::Key_Down);
    EXPECT_EQ(dlg->m_nCurRow, 1);
    EXPECT_EQ(dlg->m_edtInterpretation->text(), "eleven");
}

TEST_F(AddEditIntTest, DeleteOfACheckBitIsDisabled)
{
    // Both the protocol code and the signal name count. Codes 4 and 5 lock Delete from the opening
    // on, code 3 locks it once a save has refreshed the buttons, and code 0 never does. "Cbit",
    // without the blank, is not taken for a check bit, while the case of the letters does not
    // matter.
    const struct {
        const char *name;
        int protocol;
        const char *signal;
        bool atOpening, afterSave;
    } cases[] = {
        {"3H VPWM, mixed case", 4, "Main c Bit", false, false},
        {"3H PWM, Q BIT", 5, "Q BIT", false, false},
        {"1H: only after a save", 3, "C BIT", true, false},
        {"no J1850 code", 0, "C BIT", true, true},
        {"other name", 4, "Cbit", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto dlg = Open(6, 1, c.protocol, c.signal);
        EXPECT_EQ(dlg->m_btnDelete->isEnabled(), c.atOpening);
        dlg->OnEdit();
        dlg->m_edtInterpretation->setText("Edited");
        dlg->OnSave();
        EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
        EXPECT_EQ(dlg->m_btnDelete->isEnabled(), c.afterSave);
        SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READWRITE);
        // Restores the text for the next case; the edit left the value alone, so 1 still finds the
        // row.
        db.exec("UPDATE Interpretations SET Interpretation = 'True' WHERE InterpListId = 6 AND Value = 1");
    }
}

TEST_F(AddEditIntTest, LeavingWithAnOpenChangeAsksAndWritesNothing)
{
    const QStringList before = testing_support::DumpTables(m_path);
    auto dlg = Open(1, 8);
    // The dialog must really be shown here, since the test tells staying from leaving by its
    // visibility.
    dlg->show();
    dlg->OnInsert();
    dlg->m_edtInterpretation->setText("Unsaved");
    // The answer is queued before the button handler runs, because the question is asked and
    // answered inside that call.
    Messages().QueueAnswer(platform::AnswerCancel);
    dlg->OnOkButton();
    ASSERT_EQ(Messages().Ids(), QList<unsigned>{63644});
    EXPECT_EQ(Messages().Requests()[0].caption, "Warning Message!");
    // The mask separates the button set from the other bits of the flags, which are not compared.
    EXPECT_EQ(Messages().Requests()[0].flags & platform::MsgButtonMask, unsigned(platform::MsgOkCancel));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->m_bPending);
    Messages().QueueAnswer(platform::AnswerOk);
    dlg->OnOkButton();
    EXPECT_FALSE(dlg->isVisible());
    // Neither QDialog::Accepted (1) nor QDialog::Rejected (0); Escape ends with the same code, so
    // a caller cannot tell the two ways out by the result.
    EXPECT_EQ(dlg->result(), 2);
    EXPECT_EQ(testing_support::DumpTables(m_path), before);

    // Escape leaves without the question; with nothing open OK leaves at once.
    Messages().Clear();
    auto esc = Open(1, 8);
    esc->show();
    esc->OnInsert();
    esc->m_edtInterpretation->setText("Unsaved");
    QTest::keyClick(esc.get(), Qt::Key_Escape);
    EXPECT_FALSE(esc->isVisible());
    EXPECT_EQ(esc->result(), 2);
    auto ok = Open(1, 8);
    ok->show();
    // No change is open in this dialog, so OK closes it at once, and the message count below
    // covers both this and the Escape above.
    ok->OnOkButton();
    EXPECT_FALSE(ok->isVisible());
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(testing_support::DumpTables(m_path), before);
}

TEST_F(AddEditIntTest, TypingStopsAtTheLimitsButAStoredLongTextStaysWhole)
{
    const QString longText(60, QLatin1Char('x'));
    {
        SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READWRITE);
        // Written straight to the table, because the dialog would not let 60 characters be typed.
        // The values follow the column order: list, value, text.
        SQLite::Statement q(db, "INSERT INTO Interpretations VALUES (4, 0, ?)");
        q.bind(1, longText.toStdString());
        q.exec();
    }
    auto dlg = Open(4, 64);
    EXPECT_EQ(dlg->m_edtInterpretation->text(), longText);
    dlg->OnInsert();
    // Typed as key presses, since it is typing that the limit applies to: of 55 characters, 50
    // stay.
    QTest::keyClicks(dlg->m_edtInterpretation, QString(55, QLatin1Char('y')));
    EXPECT_EQ(dlg->m_edtInterpretation->text(), QString(50, QLatin1Char('y')));
    // The proposed value has to go first, or its digit would take one of the places being counted.
    dlg->m_edtValue->clear();
    // Eighteen digits are typed and sixteen stay, which is what 64 bits need at 4 bits per digit;
    // the final "12" is dropped.
    QTest::keyClicks(dlg->m_edtValue, QStringLiteral("123456789abcdef012"));
    EXPECT_EQ(dlg->m_edtValue->text(), "123456789abcdef0");
}

// The write of an edited row changes that row in place, the first as well as a later one; no row is added.
TEST_F(AddEditIntTest, AnEditedRowIsWrittenInPlace)
{
    QString error;
    // Calls the write function without a dialog. The argument after the list id picks the row to
    // change: 0 for "Off" here and 2 for "Err" below.
    EXPECT_EQ(SaveInterpretation(kSlot, 1, 0, 5.0, QStringLiteral("Five"), &error), InterpretationWrite::Written)
        << error.toStdString();
    EXPECT_EQ(SaveInterpretation(kSlot, 1, 2, 6.0, QStringLiteral("Six"), &error), InterpretationWrite::Written)
        << error.toStdString();
    // The order is the proof: removing a row and adding it again would move it behind "On", giving
    // 1=On, 5=Five, 6=Six.
    EXPECT_EQ(ListRows(1), (QStringList{"5=Five", "1=On", "6=Six"}));
}

} // namespace
