// "Edit: SFP", "Edit: ASC" and "Edit: BCD": the opening, the leave rules of each, the Save checks in their order
// with their texts, the unit of the float signal, the decimal entry put back however the dialog closes, and the
// Saves that write nothing: a field the exchange refuses, a signal without its row.
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/ui/PlainTypeEditors.h"
#include "framework/ui/controls/NotifyEdit.h"

#include "DatabaseDump.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testing_support::Messages;

// Every test works on a real SQLite database built in a temporary directory and registered under
// one slot. A dialog is opened on a seeded signal, its fields are set and its handlers called
// directly, then the messages, the fields and the stored rows are compared. The slot's byte order,
// the diagnostic flag, the hex entry flag and the message record live outside the fixture and
// outlast a test, so cases set or clear the ones they depend on.
class PlainTypeEditorsTest : public ::testing::Test {
protected:
    // The data source name, the database path and the byte order are all stored at this index, and
    // Open gives the same number to the dialog. They have to agree, or the editor would work with
    // another slot's settings.
    static constexpr int kSlot = 3;
    // Also called by hand at the top of many case loops, to give a case the seeded rows again
    // after an earlier one has saved. m_dir and m_path stay the same then, so the rebuild goes
    // over the path used before.
    void SetUp() override
    {
        // A failed ASSERT returns from SetUp alone. In a loop that calls SetUp by hand, the case
        // would still go on.
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("plain.db");
        testing_support::SignalDatabaseBuilder db(m_path);
        // The numbers are what Parameters.DataTypeId refers to below: signal 10 is SFP (4), 11 and
        // 13 are ASC (2), 12 is BCD (7).
        db.Rows("DataTypes", "DataTypeId Description", {{2, "ASC"}, {4, "SFP"}, {7, "BCD"}, {10, "Intel"}});
        // Ids 1 to 3 are taken, so a unit added by a Save is expected as 4. The names are not in
        // alphabetical order by id, which lets the list order test tell sorting by name from
        // sorting by id.
        db.Rows("Units", "UnitID UnitDescript", {{1, "V"}, {2, "km"}, {3, "Amp"}});
        // Map 1: SFP at byte 0 (32 bits), ASC at byte 4 (16 bits), BCD at byte 6 (8 bits). Map 3: an ASC signal
        // alone.
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                {{1, 0, 0, 10}, {1, 4, 0, 11}, {1, 6, 0, 12}, {3, 0, 0, 13}});
        // The lengths decide which positions are free on map 1: signal 10 fills bytes 0 to 3,
        // signal 11 bytes 4 and 5, signal 12 byte 6, and byte 7 stays empty. Many expected
        // refusals follow from this layout, so changing a length here changes them.
        db.Rows("Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId ParameterComment",
                {{10, "Volt", "VLT", 32, 4, ""},
                 {11, "Text", "TXT", 16, 2, ""},
                 {12, "Code", "CD", 8, 7, ""},
                 {13, "Alone", "AL", 8, 2, ""}});
        // The SFP unit lives in this table, not in Parameters, so the unit checks read it from
        // here.
        db.Rows("TypeSFP", "ParamId UnitId", {{10, 1}});
        // A row the ASC Save has to leave alone; the ASC length test compares this table before
        // and after each case.
        db.Rows("TypeAsciiDelimited", "ParamID Delimeter", {{11, ","}});
        CDbMgr *mgr = CDbMgr::GetInstance();
        mgr->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(mgr->m_astrDsnNames[kSlot], m_path);
        mgr->m_astrDbFileNames[kSlot] = m_path;
        // With 2 a refused start bit falls back to 0, with 1 to 7. Setting it here also undoes
        // what an earlier test left in the application object.
        TheApp().m_anDbByteOrder[kSlot] = 2;
    }
    // Takes back the registration made by SetUp; the database itself goes when m_dir is destroyed.
    // After a loop that calls TearDown by hand the framework calls it once more, so the name is
    // then removed a second time.
    void TearDown() override { CDataSourceRegistry::Instance().Remove(CDbMgr::GetInstance()->m_astrDsnNames[kSlot]); }

    // Does the opener's part: the signal's identity and frame are put into the members first, then
    // OnInitDialog runs on them. The defaults are map 1, protocol 1, 8 data bytes and no embedded
    // id. The start bit is 0 for every opening, which matches the seeded rows.
    template <class Editor>
    std::unique_ptr<Editor> Open(int32_t paramId, int byte, bool show = false, int map = 1, int protocol = 1,
                                 int dataCount = 8, bool embedded = false)
    {
        auto dlg = std::make_unique<Editor>();
        dlg->m_nParamId = paramId;
        dlg->m_nOrigStartByte = byte;
        dlg->m_nOrigStartBit = 0;
        dlg->m_nPrmMapId = map;
        dlg->m_nDataCount = dataCount;
        dlg->m_bEmbeddedId = embedded ? 1 : 0;
        dlg->m_nSlot = kSlot;
        dlg->m_nProtocolId = protocol;
        dlg->OnInitDialog();
        // Leave checks hang on focus changes, and Qt delivers those only in an active window.
        // Tests of leaving a field or of keyboard focus therefore ask for show; tests that just
        // call OnSave can do without it.
        if (show) {
            dlg->show();
            dlg->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        }
        return dlg;
    }
    // Plays a user leaving a field: the field takes the focus, gets the text, and loses the focus
    // to next, which sets off its leave check. The dialog must be shown and active, and next must
    // be another widget that can take the focus.
    static void Leave(QLineEdit *field, const char *text, QWidget *next)
    {
        field->setFocus();
        field->setText(QLatin1String(text));
        next->setFocus();
    }
    // Reads through a connection of its own, so it sees what has reached the database and not what
    // the dialog holds. Each row becomes one string with its cells joined by '|': map 1, byte 0,
    // bit 0, signal 10 gives "1|0|0|10", and an empty last cell leaves a trailing '|'.
    QStringList Rows(const char *sql) const
    {
        SQLite::Database db(m_path.toStdString());
        SQLite::Statement q(db, sql);
        QStringList out;
        while (q.executeStep()) {
            QStringList cells;
            for (int c = 0; c < q.getColumnCount(); ++c)
                cells << QString::fromStdString(q.getColumn(c).getString());
            out << cells.join('|');
        }
        return out;
    }
    void Exec(const char *sql) const
    {
        // SQLiteCpp opens read-only unless told otherwise, so a statement that changes rows needs
        // this flag.
        SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READWRITE);
        db.exec(sql);
    }

    // Owns the directory and deletes it, the database included, when the fixture is destroyed.
    // Rebuilding within a test therefore keeps the same directory.
    QTemporaryDir m_dir;
    QString m_path;
};

TEST_F(PlainTypeEditorsTest, SfpOpensWithItsUnitFirstAndItsLengthFixed)
{
    auto dlg = Open<CSinglePec>(10, 0, true);
    EXPECT_EQ(dlg->windowTitle(), "Edit: SFP");
    EXPECT_EQ(dlg->m_edtDataType->text(), "SFP");
    EXPECT_FALSE(dlg->m_edtLength->isEnabled());
    EXPECT_EQ(dlg->m_edtLength->text(), "32");
    QStringList units;
    for (int i = 0; i < dlg->m_cmbUnit->count(); ++i)
        units << dlg->m_cmbUnit->itemText(i);
    // The signal's own unit leads and the rest follow by name: V is stored, then Amp before km,
    // although km has the lower id. Sorting by id would give V, km, Amp.
    EXPECT_EQ(units, (QStringList{"V", "Amp", "km"}));
    EXPECT_EQ(dlg->m_cmbUnit->currentText(), "V");
    EXPECT_FALSE(dlg->m_btnSave->isEnabled());
    // With nothing edited, OK asks nothing and ends with 0, the result that stands for no Save.
    dlg->OnOk();
    EXPECT_EQ(dlg->result(), 0);
    EXPECT_EQ(Messages().Count(), 0);
}

// Each editor opened on a stored signal whose fields are away from their defaults shows every field, and a Save
// without an edit leaves the database as it was.
TEST_F(PlainTypeEditorsTest, ASaveWithoutAnEditLeavesTheStoredSignalAsItWas)
{
    Exec("UPDATE Parameters SET ParameterComment = 'float volts' WHERE ParamId = 10");
    Exec("UPDATE Parameters SET ParameterComment = 'plate text' WHERE ParamId = 11");
    Exec("UPDATE Parameters SET ParameterComment = 'coded' WHERE ParamId = 12");
    // Moves the unit off V, which is both the seeded unit and the first id, so an editor that fell
    // back to the first entry would show up at the "Amp" check and in the dump.
    Exec("UPDATE TypeSFP SET UnitId = 3 WHERE ParamId = 10");
    const struct {
        const char *name;
        int32_t param;
        int byte, bit;
        const char *shownName, *acronym, *length, *comment;
    } cases[] = {
        {"SFP", 10, 0, 0, "Volt", "VLT", "32", "float volts"},
        {"ASC", 11, 4, 0, "Text", "TXT", "16", "plate text"},
        {"BCD", 12, 6, 0, "Code", "CD", "8", "coded"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        // Taken before the dialog opens, so a write during the opening would be noticed as well as
        // one during the Save.
        const QStringList before = testing_support::DumpTables(m_path);
        std::unique_ptr<CTypeEditorFrame> dlg;
        if (c.param == 10)
            dlg = Open<CSinglePec>(c.param, c.byte);
        else if (c.param == 11)
            dlg = Open<CASCII>(c.param, c.byte);
        else
            dlg = Open<CBCD>(c.param, c.byte);
        EXPECT_EQ(dlg->m_edtName->text(), QLatin1String(c.shownName));
        EXPECT_EQ(dlg->m_edtAcronym->text(), QLatin1String(c.acronym));
        EXPECT_EQ(dlg->m_edtStartByte->text(), QString::number(c.byte));
        EXPECT_EQ(dlg->m_edtStartBit->text(), QString::number(c.bit));
        EXPECT_EQ(dlg->m_edtLength->text(), QLatin1String(c.length));
        EXPECT_EQ(dlg->m_edtComment->text(), QLatin1String(c.comment));
        EXPECT_EQ(dlg->m_edtDataType->text(), QLatin1String(c.name));
        // Only the SFP editor has a unit list; for the other two the cast gives null and the check
        // is skipped.
        if (auto *sfp = dynamic_cast<CSinglePec *>(dlg.get())) {
            EXPECT_EQ(sfp->m_cmbUnit->currentText(), "Amp");
        }
        // The handler is called directly rather than through the button, so the Save runs even
        // while the button is disabled for lack of an edit.
        dlg->OnSave();
        EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
        EXPECT_EQ(testing_support::DumpTables(m_path), before);
        dlg->reject();
    }
}

// The highest start byte a leave accepts follows the frame's data count on the protocol with longer frames.
TEST_F(PlainTypeEditorsTest, TheStartByteLeaveCheckTakesTheFramesDataCount)
{
    // On protocol 3 the highest byte is the data count less one: with 10 bytes "9" stays and "10"
    // falls back to "0", with 9 bytes the limit is 8. Protocol 1 refuses "8" even with a data
    // count of 10. With an embedded id the range is 1 to 7, and a refused "8" becomes "1" instead
    // of "0".
    const struct {
        int protocol, dataCount;
        bool embedded; // an embedded identifier's signal starts at byte 1 to 7 whatever the data count
        const char *text;
        bool accepted;
        const char *after; // the field after a refusal
    } cases[] = {
        {3, 10, false, "9", true, "9"}, {3, 10, false, "10", false, "0"}, {3, 9, false, "8", true, "8"},
        {3, 9, false, "9", false, "0"}, {1, 10, false, "8", false, "0"},  {3, 10, true, "8", false, "1"},
        {3, 10, true, "7", true, "7"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.protocol << "/" << c.dataCount << " " << c.text << " "
                                        << (c.embedded ? "embedded" : "plain"));
        Messages().Clear();
        // Signal 13 is alone on map 3, so no neighbouring signal can have a part in the result.
        auto dlg = Open<CASCII>(13, 0, true, 3, c.protocol, c.dataCount, c.embedded);
        Leave(dlg->m_edtStartByte, c.text, dlg->m_edtComment);
        EXPECT_EQ(Messages().Count(), c.accepted ? 0 : 1) << Messages().LastText().toStdString();
        EXPECT_EQ(dlg->m_edtStartByte->text(), c.accepted ? QLatin1String(c.text) : QLatin1String(c.after));
        dlg->reject();
    }
}

TEST_F(PlainTypeEditorsTest, SfpLeaveRules)
{
    // SFP has its own habits. An embedded "0" or letter brings a message and the text stays, while
    // 8 and 9 become "1". Without an embedded id a start byte too high is replaced silently: by
    // "0" with order 2, by the highest byte with order 1 (7 on CAN, 8 in a frame of 9). Lengths
    // are replaced silently too, by "8", and the limit is the data count times 8: 9 bytes accept
    // 72 and turn 73 away.
    const struct {
        const char *name;
        int order, protocol, dataCount;
        bool embedded, diag;
        int field; // 0 start byte, 1 start bit, 2 length (of a signal without its row: the field is open)
        const char *text;
        QList<unsigned> messages;
        const char *after;
    } cases[] = {
        {"embedded 0", 2, 1, 8, true, false, 0, "0", {63126}, "0"},
        {"embedded letter", 2, 1, 8, true, false, 0, "a", {63126}, "a"},
        {"embedded 0 diagnostic", 2, 1, 8, true, true, 0, "0", {63127}, "0"},
        {"embedded 8", 2, 1, 8, true, false, 0, "8", {63727}, "1"},
        {"embedded 9", 2, 1, 8, true, false, 0, "9", {63727}, "1"},
        {"Intel CAN 9", 2, 1, 8, false, false, 0, "9", {}, "0"},
        {"DU-Vavezar CAN 9", 1, 1, 8, false, false, 0, "9", {}, "7"},
        {"1H of 9 bytes, 9", 1, 3, 9, false, false, 0, "9", {}, "8"},
        {"1H of 10 bytes, 9", 1, 3, 10, false, false, 0, "9", {}, "9"},
        {"start bit 8 descending", 1, 1, 8, false, false, 1, "8", {63135}, "7"},
        {"start bit 8 ascending", 2, 1, 8, false, false, 1, "8", {63135}, "0"},
        {"start bit 8 Motorola LIN_2x", 3, 8, 8, false, false, 1, "8", {63135}, "0"},
        {"start bit letter", 2, 1, 8, false, false, 1, "x", {64069}, "0"},
        {"start bit empty", 2, 1, 8, false, false, 1, "", {}, ""},
        {"length 0", 2, 1, 8, false, false, 2, "0", {}, "8"},
        {"length 1", 2, 1, 8, false, false, 2, "1", {}, "1"},
        {"length 65 on CAN", 2, 1, 8, false, false, 2, "65", {}, "8"},
        {"length 72 on 1H of 9", 2, 3, 9, false, false, 2, "72", {}, "72"},
        {"length 73 on 1H of 9", 2, 3, 9, false, false, 2, "73", {}, "8"},
        {"length 80 on 1H of 10", 2, 3, 10, false, false, 2, "80", {}, "80"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        TheApp().m_anDbByteOrder[kSlot] = uint32_t(c.order);
        g_bDiagFrameMode = c.diag ? 1 : 0;
        // Signal 99 has no Parameters row, and that is what leaves the length field open; for
        // signal 10 it is disabled and could not take the focus.
        auto dlg = Open<CSinglePec>(c.field == 2 ? 99 : 10, 0, true, 1, c.protocol, c.dataCount, c.embedded);
        QLineEdit *const fields[] = {dlg->m_edtStartByte, dlg->m_edtStartBit, dlg->m_edtLength};
        QLineEdit *field = fields[c.field];
        Leave(field, c.text, dlg->m_edtComment);
        // The whole list of ids is compared, so an extra message fails the case just as a lacking
        // one does.
        EXPECT_EQ(Messages().Ids(), c.messages);
        EXPECT_EQ(field->text(), QLatin1String(c.after));
        dlg->reject();
    }
    // The flag is global and SetUp does not reset it; left at 1 it would turn message 63126 into
    // 63127 in later tests.
    g_bDiagFrameMode = 0;
}

TEST_F(PlainTypeEditorsTest, SfpSaveChecksAndItsUnit)
{
    // SFP needs four bytes. From byte 4 the first position is already the ASC signal's, which has
    // its own text; from byte 3 the first position is the signal's own old one and does not count,
    // but byte 4 is taken, so the overlap text comes. A typed unit that is not in the list is
    // added with the next id, 4.
    const struct {
        const char *name;
        const char *byte, *unit;
        bool typed;
        const char *message; // "" when saved
        const char *unitAfter;
    } cases[] = {
        {"first position taken where another starts", "4", "V", false,
         "StartByte and start Bit mentioned are already allocated.", "1"},
        {"later positions overlapped", "3", "V", false, "Signal can not be overlapped.", "1"},
        {"another unit", "0", "km", false, "", "2"},
        {"a unit with blanks", "0", " volt ", true, "", "4"},
        {"blanks only", "0", "   ", true, "Choose the Unit Description.", "1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A saved case changes the unit and may add one, so each case starts from fresh rows.
        // Without this " volt " would not start from unit 1.
        SetUp();
        Messages().Clear();
        const QStringList before = testing_support::DumpTables(m_path);
        auto dlg = Open<CSinglePec>(10, 0);
        dlg->m_edtStartByte->setText(QLatin1String(c.byte));
        // The typed cases go through key events on the combo's line edit, as a user's text would,
        // since the new name is not among the entries. The others pick an existing entry by its
        // index.
        if (c.typed) {
            dlg->m_cmbUnit->lineEdit()->clear();
            QTest::keyClicks(dlg->m_cmbUnit->lineEdit(), QLatin1String(c.unit));
        } else {
            dlg->m_cmbUnit->setCurrentIndex(dlg->m_cmbUnit->findText(QLatin1String(c.unit)));
        }
        dlg->OnSave();
        EXPECT_EQ(Messages().LastText(), QLatin1String(c.message));
        EXPECT_EQ(Rows("SELECT UnitId FROM TypeSFP WHERE ParamId = 10"), QStringList{QLatin1String(c.unitAfter)});
        // An empty expected message marks a case that saves. After a refusal the database is
        // unchanged and Save stays enabled for another try; after a Save m_bSaved is set and the
        // button is disabled until the next edit.
        if (*c.message != 0) {
            EXPECT_EQ(testing_support::DumpTables(m_path), before);
            EXPECT_TRUE(dlg->m_btnSave->isEnabled());
        } else {
            EXPECT_EQ(dlg->m_bSaved, 1);
            EXPECT_FALSE(dlg->m_btnSave->isEnabled());
        }
        // The new unit is stored with its blanks as typed. The comparison wraps both sides because
        // == on two char pointers would compare addresses, not text.
        if (QLatin1String(c.unit) == QLatin1String(" volt ")) {
            EXPECT_EQ(Rows("SELECT UnitDescript FROM Units WHERE UnitID = 4"), QStringList{" volt "});
        }
        TearDown();
    }
}

// The SFP Save's own refusals of an empty name or acronym, and the same start where no numbering applies.
TEST_F(PlainTypeEditorsTest, SfpSaveRefusesEmptyNamesAndATakenStart)
{
    // With order 0 the third case meets a check on the exact start pair: byte 5, bit 2 is where
    // the row added below puts signal 13. The first two cases keep the stored position, so the
    // blank text alone decides.
    const struct {
        const char *name;
        uint32_t order;
        const char *signalName, *acronym, *byte, *bit;
        const char *message;
    } cases[] = {
        {"blank name", 2, "  ", "VLT", "0", "0", "Enter the Signal Name."},
        {"blank acronym", 2, "Volt", " ", "0", "0", "Enter Signal Acronym."},
        {"another's start, no numbering", 0, "Volt", "VLT", "5", "2",
         "StartByte-StartBit combination already exists for this Frame."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Comes after SetUp, which rebuilds the table, and before the dump, so the added row
        // counts as part of the unchanged state.
        Exec("INSERT INTO ParameterMapDetails VALUES (1, 5, 2, 13)");
        // Has to follow SetUp, which puts the order back to 2.
        TheApp().m_anDbByteOrder[kSlot] = c.order;
        Messages().Clear();
        const QStringList before = testing_support::DumpTables(m_path);
        auto dlg = Open<CSinglePec>(10, 0);
        dlg->m_edtName->setText(QLatin1String(c.signalName));
        dlg->m_edtAcronym->setText(QLatin1String(c.acronym));
        dlg->m_edtStartByte->setText(QLatin1String(c.byte));
        dlg->m_edtStartBit->setText(QLatin1String(c.bit));
        dlg->OnSave();
        // Exactly one message is expected: the first refusal ends the Save, and no later check
        // speaks.
        EXPECT_EQ(Messages().Texts(), QStringList{QLatin1String(c.message)});
        EXPECT_EQ(testing_support::DumpTables(m_path), before);
        EXPECT_EQ(dlg->m_bSaved, 0);
        TearDown();
    }
    TheApp().m_anDbByteOrder[kSlot] = 2;
}

TEST_F(PlainTypeEditorsTest, SfpWithoutItsRowOrOverTheEmbeddedIdWritesNothing)
{
    // No Parameters row: nothing written, a typed unit included; Save stays enabled and OK asks.
    Exec("DELETE FROM Parameters WHERE ParamId = 10");
    const QStringList before = testing_support::DumpTables(m_path);
    auto dlg = Open<CSinglePec>(10, 0);
    // There is no stored length to show, so the field is open, unlike for a signal that has its
    // row.
    EXPECT_TRUE(dlg->m_edtLength->isEnabled());
    dlg->m_edtName->setText("Ghost");
    dlg->m_edtAcronym->setText("GH");
    dlg->m_edtLength->setText("8");
    // A new unit name would normally add a row to Units. The dump comparison below shows that it
    // is not added when the signal itself cannot be written.
    QTest::keyClicks(dlg->m_cmbUnit->lineEdit(), QStringLiteral("bar"));
    dlg->OnSave();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_EQ(testing_support::DumpTables(m_path), before);
    EXPECT_TRUE(dlg->m_btnSave->isEnabled());
    EXPECT_EQ(dlg->m_bSaved, 0);
    dlg->show();
    dlg->OnOk();
    // The edits are still unsaved, so OK puts its question; the result stays 0 because no Save
    // took place.
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63644});
    EXPECT_EQ(dlg->result(), 0);

    // With an embedded id byte 0 is the identifier's: a start byte 0 is never saved over it.
    SetUp();
    Messages().Clear();
    Exec("UPDATE ParameterMapDetails SET StartByte = 1 WHERE ParamId = 10");
    // With the other signals gone, bytes 0 to 3 are free of them, so the refusal below cannot come
    // from an overlap.
    Exec("DELETE FROM ParameterMapDetails WHERE ParamId <> 10");
    const QStringList kept = testing_support::DumpTables(m_path);
    // Byte 1 matches the row just moved. The dialog is not shown, so no leave check corrects the
    // "0" and the Save itself has to refuse it.
    auto embedded = Open<CSinglePec>(10, 1, false, 1, 1, 8, true);
    embedded->m_edtStartByte->setText("0");
    embedded->OnSave();
    EXPECT_EQ(Messages().Count(), 1);
    EXPECT_EQ(testing_support::DumpTables(m_path), kept);
}

TEST_F(PlainTypeEditorsTest, ASaveWhoseExchangeFailsWritesNothing)
{
    // The two kinds of failure are a text that is not a number and a text that is too long. Each
    // editor meets one of them.
    const struct {
        const char *name;
        int editor; // 0 SFP, 1 ASC, 2 BCD
        int field;  // 0 start byte "a", 1 acronym of 26 characters
    } cases[] = {
        {"SFP letter in the start byte", 0, 0},
        {"ASC acronym of 26", 1, 1},
        {"BCD acronym of 26", 2, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Messages().Clear();
        const QStringList before = testing_support::DumpTables(m_path);
        std::unique_ptr<CTypeEditorFrame> dlg;
        if (c.editor == 0)
            dlg = Open<CSinglePec>(10, 0);
        else if (c.editor == 1)
            dlg = Open<CASCII>(11, 4);
        else
            dlg = Open<CBCD>(12, 6);
        // A valid change alongside the bad field: if the Save wrote some fields before noticing
        // the failure, the new comment would appear in the dump.
        dlg->m_edtComment->setText("changed");
        if (c.field == 0)
            dlg->m_edtStartByte->setText("a");
        else
            dlg->m_edtAcronym->setText(QString(26, QLatin1Char('A')));
        dlg->OnSave();
        EXPECT_EQ(Messages().Count(), 1);
        EXPECT_EQ(testing_support::DumpTables(m_path), before);
        EXPECT_TRUE(dlg->m_btnSave->isEnabled());
        EXPECT_EQ(dlg->m_bSaved, 0);
        dlg->reject();
        TearDown();
    }
}

TEST_F(PlainTypeEditorsTest, AscLengthsPositionsAndTheDecimalMode)
{
    // A signal may fill the frame but not pass its end: 64 bits is all of 8 bytes. With a data
    // count of 2, 8 bits at byte 1 end inside the frame, while 16 bits would need byte 2. In the
    // overlap case the ASC signal moved to byte 3 runs into the SFP signal, which holds bytes 0 to
    // 3.
    const struct {
        const char *name;
        int32_t param;
        int byte, map, protocol, dataCount;
        const char *startByte, *startBit, *length;
        const char *message; // "" when saved
    } cases[] = {
        {"64 bits, the largest", 13, 0, 3, 1, 8, "0", "0", "64", ""},
        {"72 on 1H of 9 bytes", 13, 0, 3, 3, 9, "0", "7", "72", "Length should be a multiple of 8 bits."},
        {"12 bits", 13, 0, 3, 1, 8, "0", "0", "12", "Length should be a multiple of 8 bits."},
        {"overlap", 11, 4, 1, 1, 8, "3", "0", "16", "Parameter can not be overlapped."},
        {"data count 2 at byte 1, 8 bits", 13, 0, 3, 1, 2, "1", "0", "8", ""},
        {"data count 2 at byte 1, 16 bits", 13, 0, 3, 1, 2, "1", "0", "16", "Parameter length exceeds the Data Count."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Messages().Clear();
        const QStringList delimited = Rows("SELECT * FROM TypeAsciiDelimited");
        auto dlg = Open<CASCII>(c.param, c.byte, false, c.map, c.protocol, c.dataCount);
        dlg->m_edtStartByte->setText(QLatin1String(c.startByte));
        dlg->m_edtStartBit->setText(QLatin1String(c.startBit));
        dlg->m_edtLength->setText(QLatin1String(c.length));
        dlg->OnSave();
        EXPECT_EQ(Messages().LastText(), QLatin1String(c.message));
        if (*c.message == 0) {
            EXPECT_EQ(dlg->m_bSaved, 1);
            // Kept in a named string because Rows takes a char pointer, which must stay valid
            // during the call.
            const std::string sql = "SELECT LengthInBits FROM Parameters WHERE ParamId = " + std::to_string(c.param);
            EXPECT_EQ(Rows(sql.c_str()), QStringList{QLatin1String(c.length)});
        }
        // Checked for saved and refused cases alike: an ASC Save does not touch the delimiter
        // rows.
        EXPECT_EQ(Rows("SELECT * FROM TypeAsciiDelimited"), delimited);
        dlg->reject();
        TearDown();
    }
}

// The ASC and BCD Saves refuse a blank name or acronym, each with its own text, and write nothing.
TEST_F(PlainTypeEditorsTest, AscAndBcdSavesRefuseBlankNames)
{
    // A blank name has a different message in each editor, a blank acronym shares one. No
    // rebuilding is needed between cases, as each one is shown to leave the database unchanged.
    const struct {
        bool bcd;
        const char *signalName, *acronym;
        unsigned message;
    } cases[] = {
        {false, " ", "AL", 63119},
        {false, "Alone", "  ", 63167},
        {true, " ", "CD", 63864},
        {true, "Code", "  ", 63167},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.bcd ? "BCD " : "ASC ") + c.signalName + "/" + c.acronym);
        Messages().Clear();
        const QStringList before = testing_support::DumpTables(m_path);
        std::unique_ptr<CTypeEditorFrame> dlg;
        if (c.bcd)
            dlg = Open<CBCD>(12, 6);
        else
            dlg = Open<CASCII>(13, 0, false, 3);
        dlg->m_edtName->setText(QLatin1String(c.signalName));
        dlg->m_edtAcronym->setText(QLatin1String(c.acronym));
        dlg->OnSave();
        EXPECT_EQ(Messages().Ids(), QList<unsigned>{c.message});
        EXPECT_EQ(testing_support::DumpTables(m_path), before);
        EXPECT_EQ(dlg->m_bSaved, 0);
        dlg->reject();
    }
}

TEST_F(PlainTypeEditorsTest, AscLeaveRules)
{
    // Unlike SFP, ASC speaks up for an empty start bit and for length 0, and puts back 8 for a
    // refused length. Two characters are refused by their count, so " 5" fails although it holds a
    // valid digit. Under an embedded id a wrong start byte becomes "1", with a message when the
    // signal was at byte 0 and silently when it was at 1 or 2. With order 0 a refused start bit
    // keeps its text.
    const struct {
        const char *name;
        int order, protocol, dataCount;
        int field; // 0 start bit, 1 length, 2 start byte
        const char *text;
        QList<unsigned> messages;
        const char *after;
        bool embedded = false;
        int storedByte = 0; // the start byte at opening
    } cases[] = {
        {"length 12", 2, 1, 8, 1, "12", {63122}, "8"},
        {"length 0 on CAN", 2, 1, 8, 1, "0", {63140}, "8"},
        {"length 72 on 1H of 9", 1, 3, 9, 1, "72", {}, "72"},
        {"length empty", 2, 1, 8, 1, "", {63141}, "8"},
        {"start bit 8 ascending", 2, 1, 8, 0, "8", {63135}, "0"},
        {"start bit 8 descending", 1, 1, 8, 0, "8", {63135}, "7"},
        {"start bit 8 no numbering", 0, 1, 8, 0, "8", {63135}, "8"},
        {"start bit empty", 2, 1, 8, 0, "", {63137}, "0"},
        {"start bit of two characters", 1, 1, 8, 0, "55", {41658}, "7"},
        {"start byte of two characters", 2, 1, 8, 2, " 5", {63132}, "0"},
        {"start byte letter", 2, 1, 8, 2, "a", {64069}, "0"},
        {"start byte empty", 2, 1, 8, 2, "", {63128}, "0"},
        {"embedded 0, signal at byte 0", 2, 1, 8, 2, "0", {63126}, "1", true, 0},
        {"embedded 0, signal at byte 1", 2, 1, 8, 2, "0", {}, "1", true, 1},
        {"embedded 8, signal at byte 2", 2, 1, 8, 2, "8", {}, "1", true, 2},
        {"embedded 3", 2, 1, 8, 2, "3", {}, "3", true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        TheApp().m_anDbByteOrder[kSlot] = uint32_t(c.order);
        // storedByte goes just into the dialog's original start byte; the row of signal 13 stays
        // at byte 0. That is enough here, since leaving a field is tested and nothing is saved.
        auto dlg = Open<CASCII>(13, c.storedByte, true, 3, c.protocol, c.dataCount, c.embedded);
        QLineEdit *const fields[] = {dlg->m_edtStartBit, dlg->m_edtLength, dlg->m_edtStartByte};
        QLineEdit *field = fields[c.field];
        Leave(field, c.text, dlg->m_edtComment);
        EXPECT_EQ(Messages().Ids(), c.messages);
        EXPECT_EQ(field->text(), QLatin1String(c.after));
        dlg->reject();
    }
}

// The BCD start byte takes the frame's rule except over an embedded id, where the text becomes "1" and the message
// comes only for a signal that was at byte 0; every start bit refusal keeps the focus, the empty text's too.
TEST_F(PlainTypeEditorsTest, BcdLeaveRules)
{
    // Over an embedded id 1 to 7 are accepted, shown by 4 and by the limit 7, and anything else
    // becomes "1". Without an id the frame's rule holds, so 8 in a frame of 8 bytes brings a
    // message and "0".
    const struct {
        const char *name;
        bool embedded, diag;
        int storedByte;
        int field; // 0 start byte, 1 start bit
        const char *text;
        QList<unsigned> messages;
        const char *after;
    } cases[] = {
        {"embedded 0, signal at byte 0", true, false, 0, 0, "0", {63126}, "1"},
        {"embedded 0, signal at byte 0, diagnostic", true, true, 0, 0, "0", {63127}, "1"},
        {"embedded 0, signal at byte 1", true, false, 1, 0, "0", {}, "1"},
        {"embedded 9, signal at byte 2", true, false, 2, 0, "9", {}, "1"},
        {"embedded 4", true, false, 2, 0, "4", {}, "4"},
        {"embedded 7, the highest", true, false, 2, 0, "7", {}, "7"},
        {"embedded 8, signal at byte 2", true, false, 2, 0, "8", {}, "1"},
        {"no id 8", false, false, 6, 0, "8", {63131}, "0"},
        {"start bit empty", false, false, 6, 1, "", {63137}, "0"},
        {"start bit 9", false, false, 6, 1, "9", {63135}, "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        g_bDiagFrameMode = c.diag ? 1 : 0;
        auto dlg = Open<CBCD>(12, c.storedByte, true, 1, 1, 8, c.embedded);
        QLineEdit *field = c.field == 0 ? dlg->m_edtStartByte : dlg->m_edtStartBit;
        Leave(field, c.text, dlg->m_edtComment);
        EXPECT_EQ(Messages().Ids(), c.messages);
        EXPECT_EQ(field->text(), QLatin1String(c.after));
        // Leave has already moved the focus to the comment, so finding it on the start bit shows
        // that the refusal took it back.
        if (c.field == 1) {
            EXPECT_TRUE(field->hasFocus());
        }
        dlg->reject();
    }
    g_bDiagFrameMode = 0;
    // The acronym left while another field breaks its limits: the acronym at opening back, no message of its own.
    Messages().Clear();
    auto dlg = Open<CBCD>(12, 6, true);
    // Set without focusing the field, so its own leave check does not run and the 9 is still there
    // when the acronym is left.
    dlg->m_edtStartBit->setText(QStringLiteral("9"));
    Leave(dlg->m_edtAcronym, "NEW", dlg->m_edtComment);
    EXPECT_EQ(Messages().Texts(), QStringList{"Enter an integer between 0 and 7."});
    EXPECT_EQ(dlg->m_edtAcronym->text(), "CD");
    dlg->reject();
}

TEST_F(PlainTypeEditorsTest, DecimalEntryIsPutBackHoweverTheDialogCloses)
{
    // Escape is told apart by result 2. OK and the close box both give 0, since nothing was saved.
    const struct {
        const char *name;
        std::function<void(CTypeEditorFrame &)> close;
        int result;
    } cases[] = {
        {"Escape", [](CTypeEditorFrame &d) { QTest::keyClick(&d, Qt::Key_Escape); }, 2},
        {"OK", [](CTypeEditorFrame &d) { d.OnOk(); }, 0},
        {"the close box", [](CTypeEditorFrame &d) { d.close(); }, 0},
    };
    for (int editor = 0; editor < 2; ++editor)
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(editor == 0 ? "ASC " : "BCD ") + c.name);
            // Raised before every opening, so that both the change to 0 on opening and the return
            // to 1 on closing can be seen. Starting from 0 would prove neither.
            g_bHexEntryMode = 1;
            std::unique_ptr<CTypeEditorFrame> dlg;
            if (editor == 0)
                dlg = Open<CASCII>(11, 4, true);
            else
                dlg = Open<CBCD>(12, 6, true);
            EXPECT_EQ(g_bHexEntryMode, 0u);
            c.close(*dlg);
            EXPECT_FALSE(dlg->isVisible());
            EXPECT_EQ(dlg->result(), c.result);
            EXPECT_EQ(g_bHexEntryMode, 1u);
        }
    // The ASC question has its own text.
    auto asc = Open<CASCII>(11, 4, true);
    asc->m_edtComment->setText("x");
    // Queued before OnOk, which asks at once because of the edited comment. Cancel keeps the
    // dialog open, as the visibility check shows.
    Messages().QueueAnswer(platform::AnswerCancel);
    asc->OnOk();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63125});
    EXPECT_TRUE(asc->isVisible());
    asc->reject();
}

TEST_F(PlainTypeEditorsTest, BcdLengthsAndTheOrderOfItsChecks)
{
    // The cases fix the order of the checks. 10 with an empty name passes the 8 to 32 range and
    // stops at the name. 30 is no multiple of 4 either, but from byte 6 just 16 bits are left, so
    // the data count message comes first; 10 bits fit there and reach the multiple of 4 check. 20
    // bits from byte 4 meet the ASC signal, 32 from byte 0 the SFP signal.
    const struct {
        const char *name;
        const char *startByte, *length, *name_;
        const char *message; // "" when saved
        bool lengthFocus;
    } cases[] = {
        {"8", "6", "8", "Code", "", false},
        {"12", "6", "12", "Code", "", false},
        {"16", "6", "16", "Code", "", false},
        {"20", "4", "20", "Code", "Signal can not be overlapped.", false},
        {"32 at byte 0 of its own", "0", "32", "Code", "Signal can not be overlapped.", false},
        {"7", "6", "7", "Code", "Length in Bits cannot be greater than 32 and less than 8.", true},
        {"33", "6", "33", "Code", "Length in Bits cannot be greater than 32 and less than 8.", true},
        {"10 after the name check", "6", "10", "", "Enter the Signal Name.", false},
        {"10", "6", "10", "Code", "Length should be a multiple of 4 bits.", false},
        {"30 after the position check", "6", "30", "Code", "Signal length exceeds the Data Count.", false},
        {"empty length", "6", "", "Code", "You have not entered Length in bits.", true},
        {"empty start byte", "", "8", "Code", "Enter Start Byte.", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Messages().Clear();
        auto dlg = Open<CBCD>(12, 6, true);
        // The focus is moved before the texts change, so the field losing it is checked with its
        // stored value and not with the case's. It also starts away from the length, so a refusal
        // that moves it there can be noticed.
        dlg->m_edtComment->setFocus();
        dlg->m_edtStartByte->setText(QLatin1String(c.startByte));
        dlg->m_edtLength->setText(QLatin1String(c.length));
        dlg->m_edtName->setText(QLatin1String(c.name_));
        dlg->m_edtComment->setFocus();
        dlg->OnSave();
        EXPECT_EQ(Messages().LastText(), QLatin1String(c.message));
        if (*c.message == 0) {
            EXPECT_EQ(Rows("SELECT LengthInBits FROM Parameters WHERE ParamId = 12"), QStringList{QLatin1String(c.length)});
        } else {
            EXPECT_EQ(Rows("SELECT LengthInBits FROM Parameters WHERE ParamId = 12"), QStringList{"8"});
        }
        if (c.lengthFocus) {
            EXPECT_TRUE(dlg->m_edtLength->hasFocus());
        }
        // An empty length is refused like the others, but the stored "8" is also put back into the
        // field.
        if (QLatin1String(c.name) == QLatin1String("empty length")) {
            EXPECT_EQ(dlg->m_edtLength->text(), "8");
        }
        dlg->reject();
        TearDown();
    }
}

// Two Saves in one run, each moving the signal and changing every field to a value of its own: each writes the
// whole Parameters row and the signal's position (the second finds the row where the first put it), the other
// signals stay, and OK then ends with 1 (a Save happened), so the opener reloads.
TEST_F(PlainTypeEditorsTest, TwoBcdSavesEachWriteEveryFieldAndOkCountsThem)
{
    // The last two strings are the expected rows in the form Rows gives: id, name, acronym,
    // length, type, comment, and map, byte, bit, id. The first Save uses the free byte 7. The
    // second takes 4 bits of byte 6 and all of byte 7, 12 in total, which ends exactly at the
    // frame's end and covers the signal's own earlier place without counting as an overlap.
    const struct {
        const char *name, *acronym, *byte, *bit, *length, *comment;
        const char *parameters, *position;
    } saves[] = {
        {"First", "FST", "7", "0", "8", "one", "12|First|FST|8|7|one", "1|7|0|12"},
        {"Second", "SND", "6", "4", "12", "two", "12|Second|SND|12|7|two", "1|6|4|12"},
    };
    g_bHexEntryMode = 1;
    auto dlg = Open<CBCD>(12, 6, true);
    for (const auto &c : saves) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        dlg->m_edtName->setText(QLatin1String(c.name));
        dlg->m_edtAcronym->setText(QLatin1String(c.acronym));
        dlg->m_edtStartByte->setText(QLatin1String(c.byte));
        dlg->m_edtStartBit->setText(QLatin1String(c.bit));
        dlg->m_edtLength->setText(QLatin1String(c.length));
        dlg->m_edtComment->setText(QLatin1String(c.comment));
        // The first Save disables the button, so in the second round this also shows that new
        // edits enable it again. ASSERT ends the test here, because the checks after it would mean
        // little.
        ASSERT_TRUE(dlg->m_btnSave->isEnabled());
        dlg->OnSave();
        EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
        EXPECT_EQ(Rows("SELECT ParamId, ParameterName, ParameterAcronym, LengthInBits, DataTypeId, ParameterComment "
                       "FROM Parameters ORDER BY ParamId"),
                  (QStringList{"10|Volt|VLT|32|4|", "11|Text|TXT|16|2|", QLatin1String(c.parameters),
                               "13|Alone|AL|8|2|"}));
        // In rowid order the moved row still stands third, between the same neighbours, so the
        // Save has not put it at the end as a new row.
        EXPECT_EQ(Rows("SELECT * FROM ParameterMapDetails ORDER BY rowid"),
                  (QStringList{"1|0|0|10", "1|4|0|11", QLatin1String(c.position), "3|0|0|13"}));
        EXPECT_FALSE(dlg->m_btnSave->isEnabled());
        // The original position has to follow each Save, because the next one looks for the row by
        // it. Left at byte 6, bit 0, it would no longer match after the move to byte 7.
        EXPECT_EQ(dlg->m_nOrigStartByte, QString::fromLatin1(c.byte).toInt());
        EXPECT_EQ(dlg->m_nOrigStartBit, QString::fromLatin1(c.bit).toInt());
    }
    dlg->OnOk();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), 1);
    // Neither of the two Saves disturbs the remembered entry mode; closing still puts back the 1
    // set before the opening.
    EXPECT_EQ(g_bHexEntryMode, 1u);
    // A second run that saves nothing ends with 0: the count of the first does not carry over.
    auto again = Open<CBCD>(12, 6, true);
    again->OnOk();
    EXPECT_EQ(again->result(), 0);
}

} // namespace

TEST_F(PlainTypeEditorsTest, ANameOrAcronymWithAForbiddenCharacterIsRefused)
{
    // One field at a time holds a '#', the other keeps its stored value, so the message id tells
    // which field was refused. The BCD acronym has an id of its own, while the names share one.
    struct Case {
        const char *name;
        int editor; // 0 SFP, 1 ASC, 2 BCD
        int32_t paramId;
        int byte;
        const char *signalName, *acronym;
        unsigned message;
    } cases[] = {
        {"SFP name", 0, 10, 0, "Vo#lt", "VLT", 63120}, {"SFP acronym", 0, 10, 0, "Volt", "V#", 63121},
        {"ASC name", 1, 11, 4, "Te#xt", "TXT", 63120}, {"ASC acronym", 1, 11, 4, "Text", "T#", 63121},
        {"BCD name", 2, 12, 6, "Co#de", "CD", 63120},  {"BCD acronym", 2, 12, 6, "Code", "C#", 63857},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CTypeEditorFrame> dlg;
        if (c.editor == 0)
            dlg = Open<CSinglePec>(c.paramId, c.byte);
        else if (c.editor == 1)
            dlg = Open<CASCII>(c.paramId, c.byte);
        else
            dlg = Open<CBCD>(c.paramId, c.byte);
        // Gives the SFP editor a valid unit, so that the unit check cannot be the reason for the
        // refusal. The static_cast holds because editor 0 was created as CSinglePec just above.
        if (c.editor == 0)
            static_cast<CSinglePec *>(dlg.get())->m_cmbUnit->setEditText(QStringLiteral("V"));
        dlg->m_edtName->setText(QString::fromLatin1(c.signalName));
        dlg->m_edtAcronym->setText(QString::fromLatin1(c.acronym));
        // Cleared after the edits, so that what is counted comes from the Save alone.
        Messages().Clear();
        dlg->OnSave();
        EXPECT_EQ(Messages().Ids(), QList<unsigned>{c.message});
        EXPECT_EQ(dlg->m_bSaved, 0);
        EXPECT_TRUE(dlg->m_btnSave->isEnabled());
        // The joined string is a temporary that lives until the end of the whole statement, so the
        // pointer from c_str() is valid while Rows runs. The expected text is the seeded name and
        // acronym, for signal 10 "Volt|VLT".
        EXPECT_EQ(Rows(("SELECT ParameterName, ParameterAcronym FROM Parameters WHERE ParamId = " +
                        std::to_string(c.paramId))
                           .c_str()),
                  QStringList{QStringLiteral("%1|%2").arg(c.paramId == 10 ? "Volt" : c.paramId == 11 ? "Text" : "Code",
                                                          c.paramId == 10 ? "VLT" : c.paramId == 11 ? "TXT" : "CD")});
    }
}
