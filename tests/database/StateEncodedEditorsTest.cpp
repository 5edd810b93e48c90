// "Edit: ENM" on a frame's signal and "Edit: BLN": the Save's first refusals, the changed flags, the interpretation
// range on a shorter length (exact up to 80 bits), the list's Description after a complete Save, uniqueness, the
// interpretations button on the signal's own list only, the J1850 status bits, the leave rules and the results.
#include "app/AppCoreGlobals.h"
#include "database/ParamEditorGlobals.h"
#include "database/StateEncodedEdits.h"
#include "database/ui/AddEditInt.h"
#include "database/ui/StateEncodedEditors.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/MessageService.h"

#include "DatabaseDump.h"
#include "StateEncodedFixture.h"
#include "TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using testing_support::Messages;

// Drives the editors without a modal loop: a test opens one, sets texts, calls OnSave or OnOk
// itself, then compares the recorded messages, the editor's fields and flags, and the rows in the
// fixture's database.
class StateEncodedEditorsTest : public StateEncodedFixture {
protected:
    // The defaults open a signal of map 1 at bit 0 of its byte in an 8-byte frame. Tests that need
    // another data count, an embedded identifier or a J1850 protocol build the dialog by hand,
    // because these must be set before OnInitDialog.
    template <class Editor>
    std::unique_ptr<Editor> Open(int32_t paramId, int byte, int map = 1, bool show = false, int protocol = 1,
                                 int bit = 0)
    {
        // This is a global that OnOk empties again, so it has to be set anew for each dialog and
        // not once per test.
        g_strStateEditorMode = QStringLiteral("Main");
        auto dlg = std::make_unique<Editor>();
        dlg->m_nParamId = paramId;
        dlg->m_nOrigStartByte = byte;
        dlg->m_nOrigStartBit = bit;
        dlg->m_nPrmMapId = map;
        dlg->m_nDataCount = 8;
        dlg->m_nSlot = kSlot;
        dlg->m_nProtocolId = protocol;
        // Loads the signal from the members set above, so anything assigned after this call comes
        // too late for the loaded fields and their enabled state.
        dlg->OnInitDialog();
        if (show) {
            dlg->show();
            dlg->activateWindow();
            // Qt moves the keyboard focus only within the active window; without this wait a leave
            // rule would not run and the test would see an unchecked text.
            EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        }
        return dlg;
    }
    // Runs a field's leave rule the way a user would: the field must hold the focus first, and the
    // text must be in place before the focus moves on. Needs a dialog that is shown and active.
    static void Leave(QLineEdit *field, const QString &text, QWidget *next)
    {
        field->setFocus();
        field->setText(text);
        next->setFocus();
    }
};

TEST_F(StateEncodedEditorsTest, EnmOpensOnItsSignalAndItsList)
{
    auto dlg = Open<CSED>(10, 0);
    EXPECT_EQ(dlg->windowTitle(), "Edit: ENM");
    EXPECT_EQ(dlg->m_edtName->text(), "Gear");
    EXPECT_EQ(dlg->m_edtLength->text(), "4");
    EXPECT_EQ(dlg->m_edtDataType->text(), "ENM");
    EXPECT_EQ(dlg->m_stcStartBit->text(), "Start Bit");
    EXPECT_FALSE(dlg->m_btnSave->isEnabled());
    EXPECT_TRUE(dlg->m_btnInterpretations->isEnabled());
    // The list linked to the signal is published twice, as a number and as text, and both must
    // name the same list.
    EXPECT_EQ(g_nIntpListId, 100);
    EXPECT_EQ(g_strIntpListId, "100");
    EXPECT_EQ(g_nIntpSignalLength, 4);
    EXPECT_EQ(g_bHexEntryMode, 0u);
    int slot = -1;
    // The runner stands in for the modal interpretations dialog. The comma expression stores the
    // slot and then returns 2 as the dialog's result.
    SetAddEditIntRunner([&](CAddEditInt &d) { return slot = d.m_nDbSlot, 2; });
    dlg->m_btnInterpretations->click();
    EXPECT_EQ(slot, kSlot);
    // Typing disables the button until a Save completes.
    dlg->m_edtComment->setText("x");
    EXPECT_FALSE(dlg->m_btnInterpretations->isEnabled());
    dlg->OnSave();
    EXPECT_TRUE(dlg->m_btnInterpretations->isEnabled());
    // A signal without its own list never edits the list the shared values name.
    slot = -1;
    // Opening this signal comes after one that left list 100 in the shared values; slot was set
    // back to -1 so that any run of the interpretations dialog would show.
    auto none = Open<CSED>(13, 6);
    EXPECT_FALSE(none->m_btnInterpretations->isEnabled());
    none->m_edtComment->setText("y");
    none->OnSave();
    EXPECT_FALSE(none->m_btnInterpretations->isEnabled());
    // A click on a disabled button does nothing in Qt, so the handler is called directly to prove
    // that it refuses by itself as well.
    none->OnAddEditInterpretations();
    EXPECT_EQ(slot, -1);
    // The runner captures the local slot by reference and must be removed before the test returns.
    SetAddEditIntRunner(nullptr);
}

TEST_F(StateEncodedEditorsTest, EnmSaveRefusesEmptyFieldsFirstAndKeepsSaveEnabled)
{
    // A start byte of one space counts as empty, and "00" is refused like "0", so the length is
    // judged by its value and not by its spelling.
    const struct {
        const char *name;
        int field; // 0 start byte, 1 start bit, 2 length
        const char *text;
        const char *message;
    } cases[] = {
        {"no start byte", 0, " ", "Enter Start Byte."},
        {"no start bit", 1, "", "Enter Start Bit."},
        {"no length", 2, "", "Enter Length in bits."},
        {"length 0", 2, "0", "Length in bits cannot be 0."},
        {"length 00", 2, "00", "Length in bits cannot be 0."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        const QStringList before = testing_support::DumpTables(m_path);
        auto dlg = Open<CSED>(10, 0);
        // The name is blank in every case too, yet the one message expected is about the position
        // or length: those checks come before the name's.
        dlg->m_edtName->setText(" ");
        // The order of the pointers must match the field numbers used in the table.
        QLineEdit *fields[] = {dlg->m_edtStartByte, dlg->m_edtStartBit, dlg->m_edtLength};
        fields[c.field]->setText(QLatin1String(c.text));
        dlg->OnSave();
        EXPECT_EQ(Messages().Texts(), QStringList{QLatin1String(c.message)});
        EXPECT_TRUE(dlg->m_btnSave->isEnabled());
        // A refused Save must not have written to any dumped table, not just to the signal's own
        // row.
        EXPECT_EQ(testing_support::DumpTables(m_path), before);
    }
}

TEST_F(StateEncodedEditorsTest, EnmSaveWritesItsRowsAndTheListFollowsTheName)
{
    auto dlg = Open<CSED>(10, 0);
    // The blanks around the name are there to be trimmed; both the signal's row and the list's
    // Description must end up as "Gearbox".
    dlg->m_edtName->setText("  Gearbox ");
    // A detour over 7 and back to 0: the flag records that the field was touched, not that it
    // differs from the stored value.
    dlg->m_edtStartByte->setText("7");
    EXPECT_EQ(EnmEditorState().strStartByteChanged, "True");
    dlg->m_edtStartByte->setText("0");
    EXPECT_EQ(EnmEditorState().strStartByteChanged, "True"); // never set back
    // Four bits from bit 4 fill bits 4 to 7, so the moved signal still ends within byte 0.
    dlg->m_edtStartBit->setText("4");
    dlg->m_edtLength->setText("4");
    dlg->OnSave();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_EQ(Rows("SELECT ParameterName, LengthInBits FROM Parameters WHERE ParamId = 10"), QStringList{"Gearbox|4"});
    EXPECT_EQ(Rows("SELECT StartByte, StartBit FROM ParameterMapDetails WHERE ParamId = 10"), QStringList{"0|4"});
    EXPECT_EQ(Rows("SELECT Description FROM InterpList WHERE InterpListId = 100"), QStringList{"Gearbox"});
    EXPECT_EQ(g_nIntpSignalLength, 4);
    EXPECT_FALSE(dlg->m_btnSave->isEnabled());
    // After a Save the original position becomes the one just written, so that a further Save in
    // the same dialog starts from the stored row's new place.
    EXPECT_EQ(dlg->m_nOrigStartBit, 4);
    dlg->show();
    dlg->OnOk();
    // Result 1 tells the caller that something was saved; the same OK also empties the editor
    // mode.
    EXPECT_EQ(dlg->result(), 1);
    EXPECT_EQ(g_strStateEditorMode, "");
}

TEST_F(StateEncodedEditorsTest, TheInterpretationsBoundAShorterLength)
{
    // The largest value decides: 9 is 1001 in binary, so 4 bits hold it while 3 bits end at 7. The
    // 48-bit signal has values 40 bits wide, so 40 passes and 39 does not, which arithmetic cut to
    // 32 bits could not tell apart.
    const struct {
        const char *name;
        int32_t param;
        int byte, map;
        const char *length;
        bool refused;
    } cases[] = {
        {"9 does not fit 3 bits", 10, 0, 1, "3", true},
        {"9 fits 4 bits", 10, 0, 1, "4", false},
        {"lengthening", 10, 0, 1, "8", false},
        {"48 to 40 with values of 40 bits", 30, 0, 2, "40", false},
        {"48 to 39", 30, 0, 2, "39", true},
    };
    // Asks the check directly, without an editor, for a length at the 80-bit end of its range.
    EXPECT_FALSE(InterpretationsExceedLength(kSlot, 30, 80));
    EXPECT_TRUE(InterpretationsExceedLength(kSlot, 30, 39));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The accepted cases store a new length, so the fixture is set up again per case;
        // otherwise "48 to 39" would start from the 40 saved before it.
        SetUp();
        Messages().Clear();
        auto dlg = Open<CSED>(c.param, c.byte, c.map);
        // Read before the edit, because a refusal has to put exactly this text back.
        const QString stored = dlg->m_edtLength->text();
        dlg->m_edtStartBit->setText("0");
        dlg->m_edtLength->setText(QLatin1String(c.length));
        dlg->OnSave();
        if (c.refused) {
            EXPECT_EQ(Messages().Ids(), QList<unsigned>{63365});
            EXPECT_EQ(dlg->m_edtLength->text(), stored);
        } else {
            EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
        }
        TearDown();
    }
}

// A Save records the length it wrote: a later length the interpretations refuse goes back to the saved one, not
// to the length the editor opened with.
TEST_F(StateEncodedEditorsTest, ARefusedLengthGoesBackToTheLengthLastSaved)
{
    auto dlg = Open<CSED>(10, 0);
    ASSERT_EQ(dlg->m_edtLength->text(), "4");
    dlg->m_edtStartBit->setText("0");
    dlg->m_edtLength->setText("8");
    dlg->OnSave();
    ASSERT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    ASSERT_EQ(Rows("SELECT LengthInBits FROM Parameters WHERE ParamId = 10"), QStringList{"8"});
    // This is the length a refusal restores. It opened as 4 and must follow the Save to 8, or the
    // refused 3 below would put 4 into the field while the database holds 8.
    EXPECT_EQ(EnmEditorState().nOpenLength, 8);
    dlg->m_edtLength->setText("3"); // the value 9 needs four bits
    dlg->OnSave();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63365});
    EXPECT_EQ(dlg->m_edtLength->text(), "8");
    EXPECT_EQ(Rows("SELECT LengthInBits FROM Parameters WHERE ParamId = 10"), QStringList{"8"});
}

TEST_F(StateEncodedEditorsTest, UniquenessRunsAfterAChangeAndComparesExactly)
{
    // The comparison is limited to the signal's own map and respects letter case: "SPD" is taken,
    // "spd" is not, and "OT" from another map is free. "Gear" is what the field already shows, so
    // the signal must not collide with itself.
    const struct {
        const char *name;
        bool acronym;
        const char *text;
        bool taken;
    } cases[] = {
        {"acronym of the map", true, "SPD", true},
        {"acronym of another map", true, "OT", false},
        {"another letter case", true, "spd", false},
        {"name of the map", false, "Brake", true},
        {"own name", false, "Gear", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        // Shown and activated, because the uniqueness check runs when the field loses the focus
        // and not on Save.
        auto dlg = Open<CSED>(10, 0, 1, true);
        QLineEdit *field = c.acronym ? dlg->m_edtAcronym : dlg->m_edtName;
        Leave(field, QLatin1String(c.text), dlg->m_edtComment);
        EXPECT_EQ(Messages().Count(), c.taken ? 1 : 0);
        // A taken text is cleared and not put back to the stored one, so the user has to enter a
        // new text.
        EXPECT_EQ(field->text(), c.taken ? QString() : QLatin1String(c.text));
        // A taken text puts the focus back on its field.
        EXPECT_EQ(dlg->focusWidget(), c.taken ? static_cast<QWidget *>(field) : dlg->m_edtComment);
        // The flag reads "False" after the leave whether the text was taken or accepted.
        EXPECT_EQ(c.acronym ? EnmEditorState().strAcronymChanged : EnmEditorState().strNameChanged, "False");
        dlg->reject();
    }
}

TEST_F(StateEncodedEditorsTest, AnEnmSaveThatWroteNothingIsNoSave)
{
    // With its row gone before the editor opens, the signal cannot be updated. The fields below
    // are filled by hand so that the Save gets past its checks for empty fields.
    Exec("DELETE FROM Parameters WHERE ParamId = 13");
    auto dlg = Open<CSED>(13, 6);
    dlg->m_edtName->setText("Ghost");
    dlg->m_edtAcronym->setText("GH");
    dlg->m_edtStartByte->setText("6");
    dlg->m_edtLength->setText("8");
    dlg->OnSave();
    // m_bSaved must depend on a row really being written; otherwise OK would return 1 and report a
    // change that never reached the database.
    EXPECT_EQ(dlg->m_bSaved, 0);
    dlg->show();
    dlg->OnOk();
    EXPECT_EQ(dlg->result(), 0);
}

TEST_F(StateEncodedEditorsTest, BlnOpensWithItsLengthFixedAndTheStatusBitsReadOnly)
{
    auto bln = Open<CBOOLEAN>(11, 1);
    EXPECT_EQ(bln->windowTitle(), "Edit: BLN");
    EXPECT_FALSE(bln->m_edtLength->isEnabled());
    EXPECT_TRUE(bln->m_edtName->isEnabled());
    EXPECT_TRUE(bln->m_btnInterpretations->isEnabled());
    EXPECT_EQ(g_nIntpListId, 101);

    // Read-only needs all of it together: a J1850 protocol, a length of one bit, and bit 6 or 7.
    // The last three cases each break one condition. The second signal name shows that the marking
    // text may stand inside a longer name and in lower case.
    const struct {
        const char *name, *signal;
        int protocol, bit, length;
        bool readOnly;
    } cases[] = {
        {"C BIT at bit 7 on 1H", "C BIT", 3, 7, 1, true},
        {"q bit at bit 6 on 3H PWM", "main q bit", 5, 6, 1, true},
        {"at bit 5", "C BIT", 4, 5, 1, false},
        {"two bits", "C BIT", 4, 7, 2, false},
        {"on CAN", "C BIT", 0, 7, 1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Signal 50 is built anew for each case. Its link to list 101 is not deleted here, which
        // is why that row is written with INSERT OR REPLACE below.
        Exec("DELETE FROM Parameters WHERE ParamId = 50");
        Exec("DELETE FROM ParameterMapDetails WHERE ParamId = 50");
        // Opened directly because the name, length and bit are bound as parameters, which the
        // plain Exec calls here do not do.
        SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READWRITE);
        SQLite::Statement p(db, "INSERT INTO Parameters VALUES (50, ?, 'CB', ?, 9, '')");
        p.bind(1, c.signal);
        p.bind(2, c.length);
        p.exec();
        SQLite::Statement m(db, "INSERT INTO ParameterMapDetails VALUES (5, 0, ?, 50)");
        m.bind(1, c.bit);
        m.exec();
        Exec("INSERT OR REPLACE INTO TypeStateEncoded VALUES (50, 101)");
        g_strStateEditorMode = QStringLiteral("Main");
        CBOOLEAN dlg;
        dlg.m_nParamId = 50;
        dlg.m_nOrigStartByte = 0;
        dlg.m_nOrigStartBit = c.bit;
        dlg.m_nPrmMapId = 5;
        dlg.m_nDataCount = 8;
        dlg.m_nSlot = kSlot;
        // The table's 0 means "not J1850": such a case runs with protocol 1 in m_nProtocolId and 0
        // in m_nJ1850Protocol.
        dlg.m_nProtocolId = c.protocol == 0 ? 1 : c.protocol;
        dlg.m_nJ1850Protocol = c.protocol;
        dlg.OnInitDialog();
        // The length is left out, since it is disabled for a loaded signal whatever the case.
        for (QWidget *f : std::initializer_list<QWidget *>{dlg.m_edtName, dlg.m_edtAcronym, dlg.m_edtStartByte,
                                                           dlg.m_edtStartBit, dlg.m_edtComment})
            EXPECT_EQ(f->isEnabled(), !c.readOnly);
        // Even a read-only status bit keeps its interpretations open for editing.
        EXPECT_TRUE(dlg.m_btnInterpretations->isEnabled());
        QString seen;
        int protocol = -1;
        SetAddEditIntRunner([&](CAddEditInt &d) { return seen = d.m_strSignalName, protocol = d.m_nProtocolId, 2; });
        dlg.m_btnInterpretations->click();
        SetAddEditIntRunner(nullptr);
        EXPECT_EQ(seen, QLatin1String(c.signal));
        // The interpretations dialog gets the J1850 protocol: in the CAN case it sees 0, although
        // the editor's own protocol is 1.
        EXPECT_EQ(protocol, c.protocol);
    }
    // The interpretations dialog gets the name as it stands in the field, not as it was loaded.
    bln->m_edtName->setText(QStringLiteral("Pedal"));
    QString seen;
    SetAddEditIntRunner([&](CAddEditInt &d) { return seen = d.m_strSignalName, 2; });
    bln->m_btnInterpretations->click();
    SetAddEditIntRunner(nullptr);
    EXPECT_EQ(seen, "Pedal");
}

TEST_F(StateEncodedEditorsTest, BlnLeaveRules)
{
    // Order 1 counts bits descending, 2 ascending and 0 is no numbering. A start bit above 7 is
    // replaced without a message by the numbering's first bit, 7 or 0. A refused start byte
    // becomes the lowest one allowed, 1 with an embedded identifier and 0 without, not the 1 the
    // editor opened with.
    const struct {
        const char *name;
        bool embedded, diag;
        int order;
        int field; // 0 start byte, 1 start bit
        const char *text;
        QList<unsigned> messages;
        const char *after;
        // Only the J1850 cases override these. Bytes count from 0, so 8 data bytes end at byte 7
        // and 10 end at byte 9: there 9 passes and 10 is refused.
        int protocol = 1, dataCount = 8;
    } cases[] = {
        {"start bit 9 ascending", false, false, 2, 1, "9", {}, "0"},
        {"start bit 9 descending", false, false, 1, 1, "9", {}, "7"},
        {"start bit empty", false, false, 2, 1, "", {}, ""},
        {"embedded 0", true, false, 2, 0, "0", {63126}, "1"},
        {"embedded 0 diagnostic", true, true, 2, 0, "0", {63127}, "1"},
        {"embedded 8", true, false, 2, 0, "8", {63727}, "1"},
        {"embedded 8 no numbering", true, false, 0, 0, "8", {}, "1"},
        {"embedded empty", true, false, 2, 0, "", {63128}, "1"},
        {"no id 8", false, false, 2, 0, "8", {63131}, "0"},
        {"no id 9 on 1H of 10", false, false, 2, 0, "9", {}, "9", 3, 10},
        {"no id 10 on 1H of 10", false, false, 2, 0, "10", {63129}, "0", 3, 10},
        {"no id 9 on 1H of 9", false, false, 2, 0, "9", {63130}, "0", 3, 9},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        // Byte order, frame mode and the members below must all stand before OnInitDialog, so the
        // dialog is not built through Open.
        TheApp().m_anDbByteOrder[kSlot] = uint32_t(c.order);
        // The mode picks the message for byte 0 with an embedded identifier: 63127 in a diagnostic
        // frame, 63126 otherwise. The correction to 1 is the same.
        g_bDiagFrameMode = c.diag ? 1 : 0;
        g_strStateEditorMode = QStringLiteral("Main");
        auto dlg = std::make_unique<CBOOLEAN>();
        dlg->m_nParamId = 11;
        dlg->m_nOrigStartByte = 1;
        dlg->m_nPrmMapId = 1;
        dlg->m_nDataCount = c.dataCount;
        dlg->m_bEmbeddedId = c.embedded ? 1 : 0;
        dlg->m_nSlot = kSlot;
        dlg->m_nProtocolId = c.protocol;
        dlg->OnInitDialog();
        dlg->show();
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        QLineEdit *field = c.field == 0 ? dlg->m_edtStartByte : dlg->m_edtStartBit;
        Leave(field, QLatin1String(c.text), dlg->m_edtComment);
        EXPECT_EQ(Messages().Ids(), c.messages);
        EXPECT_EQ(field->text(), QLatin1String(c.after));
        dlg->reject();
    }
    // A global shared with the other tests; left set, it would change the messages they expect.
    g_bDiagFrameMode = 0;
}

// The length is left only where no signal row was loaded (the field is fixed otherwise): its ranges by the frame,
// and no longer than the bit-mapped signal last opened.
TEST_F(StateEncodedEditorsTest, BlnLengthLeaveRule)
{
    // The limit is 64 bits, and 80 only with 10 data bytes on 1H; a frame of 9 keeps 64 and its
    // message. A bit-mapped length of 16 lowers the limit to 16, while 0 sets no such bound. A
    // refused length becomes 8, but an empty one stays empty.
    const struct {
        const char *name;
        int protocol, dataCount, bitMapLength;
        const char *text;
        QList<unsigned> messages;
        const char *after;
    } cases[] = {
        {"empty", 1, 8, 0, "", {63141}, ""},
        {"64 on CAN", 1, 8, 0, "64", {}, "64"},
        {"65 on CAN", 1, 8, 0, "65", {63140}, "8"},
        {"65 on 1H of 9: no range of its own", 3, 9, 0, "65", {63140}, "8"},
        {"80 on 1H of 10", 3, 10, 0, "80", {}, "80"},
        {"81 on 1H of 10", 3, 10, 0, "81", {63138}, "8"},
        {"as long as the bit-mapped signal", 1, 8, 16, "16", {}, "16"},
        {"longer than the bit-mapped signal", 1, 8, 16, "17", {63205}, "8"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        g_nBitMapLength = c.bitMapLength;
        g_strStateEditorMode = QStringLiteral("Main");
        auto dlg = std::make_unique<CBOOLEAN>();
        // No signal has this id, so nothing is loaded and the length stays editable.
        dlg->m_nParamId = 99;
        dlg->m_nPrmMapId = 1;
        dlg->m_nDataCount = c.dataCount;
        dlg->m_nSlot = kSlot;
        dlg->m_nProtocolId = c.protocol;
        dlg->OnInitDialog();
        dlg->show();
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        // A disabled field cannot take the focus, so without this the leave rule would silently
        // not run.
        ASSERT_TRUE(dlg->m_edtLength->isEnabled());
        Leave(dlg->m_edtLength, QLatin1String(c.text), dlg->m_edtComment);
        EXPECT_EQ(Messages().Ids(), c.messages);
        EXPECT_EQ(dlg->m_edtLength->text(), QLatin1String(c.after));
        dlg->reject();
    }
    g_nBitMapLength = 0;
}

TEST_F(StateEncodedEditorsTest, BlnRefusesAnOverlapAnywhereInItsRange)
{
    // The message depends on the start byte: at byte 2, where the other signal starts, it is 63199
    // whatever the bit; inside that signal at byte 3 it is 63200. Byte 8 lies past the 8 data
    // bytes, which end at byte 7.
    const struct {
        const char *name;
        const char *byte, *bit;
        unsigned message; // 0: saved
    } cases[] = {
        {"inside another signal", "3", "2", 63200},
        {"inside another signal, in its start byte", "2", "5", 63199},
        {"onto another's start", "2", "0", 63199},
        {"past the data", "8", "0", 63202},
        {"a free bit", "1", "3", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The free bit is really written, so each case gets its own setup.
        SetUp();
        Messages().Clear();
        auto dlg = Open<CBOOLEAN>(11, 1);
        dlg->m_edtStartByte->setText(QLatin1String(c.byte));
        dlg->m_edtStartBit->setText(QLatin1String(c.bit));
        dlg->OnSave();
        if (c.message != 0) {
            EXPECT_EQ(Messages().Ids(), QList<unsigned>{c.message});
            EXPECT_TRUE(dlg->m_btnSave->isEnabled());
            EXPECT_EQ(dlg->m_bSaved, 0);
        } else {
            EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
            EXPECT_EQ(Rows("SELECT StartByte, StartBit FROM ParameterMapDetails WHERE ParamId = 11"),
                      QStringList{"1|3"});
            EXPECT_EQ(dlg->m_bSaved, 1);
        }
        TearDown();
    }
}

TEST_F(StateEncodedEditorsTest, BlnPutsTheHexModeBackOnOkNotOnEscape)
{
    // Opening clears the mode and remembers it; only OK restores it. The second editor therefore
    // finds the 1 that the first OK put back, and Escape leaves the 0.
    g_bHexEntryMode = 1;
    auto ok = Open<CBOOLEAN>(11, 1);
    EXPECT_EQ(g_bHexEntryMode, 0u);
    ok->show();
    ok->OnOk();
    EXPECT_EQ(g_bHexEntryMode, 1u);
    EXPECT_EQ(ok->result(), 0);
    auto esc = Open<CBOOLEAN>(11, 1);
    esc->show();
    QTest::keyClick(esc.get(), Qt::Key_Escape);
    // Escape gives 2, which differs from the 0 of an OK with nothing saved.
    EXPECT_EQ(esc->result(), 2);
    EXPECT_EQ(g_bHexEntryMode, 0u);
}

TEST_F(StateEncodedEditorsTest, AFailedSaveRollsBackAndKeepsTheInput)
{
    // Renaming the signal also updates its list's Description, so the trigger makes the Save fail
    // inside the database after all the field checks have passed.
    Exec("CREATE TRIGGER t BEFORE UPDATE ON InterpList BEGIN SELECT RAISE(ABORT, 'no list'); END");
    const QStringList before = testing_support::DumpTables(m_path);
    auto dlg = Open<CSED>(10, 0);
    dlg->m_edtName->setText("Renamed");
    dlg->m_edtStartBit->setText("4");
    dlg->OnSave();
    EXPECT_EQ(Messages().LastText(), "no list");
    // Whatever the Save had already written for the signal must be undone with the failed list
    // update; the text raised by the trigger is what the user sees.
    EXPECT_EQ(testing_support::DumpTables(m_path), before);
    EXPECT_TRUE(dlg->m_btnSave->isEnabled());
    // The original position must not move to the typed bit 4, because the stored row is still at
    // bit 0 and a second Save has to start from there.
    EXPECT_EQ(dlg->m_nOrigStartBit, 0);
    EXPECT_EQ(dlg->m_edtName->text(), "Renamed");
}

} // namespace

TEST_F(StateEncodedEditorsTest, ANameOrAcronymBlankOrWithAForbiddenCharacterIsRefused)
{
    // Only one of the two texts is bad in each case, so the message identifies both the field and
    // the editor.
    struct Case {
        const char *name;
        bool boolean;
        const char *signalName, *acronym;
        unsigned message;
    } cases[] = {
        {"ENM name", false, "Ge#ar", "GR", 63726},
        {"ENM acronym", false, "Gear", "G#", 63643},
        {"BLN name", true, "Bra#ke", "BRK", 63120},
        {"BLN acronym", true, "Brake", "B#", 63857},
        {"BLN blank name", true, "  ", "BRK", 63864},
        {"BLN blank acronym", true, "Brake", " ", 41713},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both editors are driven through their common base from here on; the two branches are
        // needed because they open different types.
        std::unique_ptr<CStateEncodedEditor> dlg;
        if (c.boolean)
            dlg = Open<CBOOLEAN>(11, 1);
        else
            dlg = Open<CSED>(10, 0);
        dlg->m_edtName->setText(QString::fromLatin1(c.signalName));
        dlg->m_edtAcronym->setText(QString::fromLatin1(c.acronym));
        // Cleared after opening, so that the list compared below holds only what the Save
        // reported.
        Messages().Clear();
        dlg->OnSave();
        EXPECT_EQ(Messages().Ids(), QList<unsigned>{c.message});
        EXPECT_EQ(dlg->m_bSaved, 0);
        EXPECT_TRUE(dlg->m_btnSave->isEnabled());
        // Reads both signals in each case, which also shows that a refusal in one editor left the
        // other's row alone. Nothing is written, so the cases need no fresh setup.
        EXPECT_EQ(Rows("SELECT ParameterName, ParameterAcronym FROM Parameters WHERE ParamId IN (10, 11) ORDER BY "
                       "ParamId"),
                  (QStringList{"Gear|GR", "Brake|BRK"}));
    }
}

TEST_F(StateEncodedEditorsTest, BlnPositionChecksByTheNumbering)
{
    // Speed starts at byte 2 bit 0 and covers byte 3, Gear starts at byte 0 bit 0; without a numbering no position
    // is checked.
    const struct {
        const char *name;
        uint32_t order;
        const char *byte, *bit;
        unsigned message; // 0: saved
    } cases[] = {
        {"onto another's start, descending", 1, "2", "0", 63199},
        {"onto another's start, ascending", 2, "2", "0", 63199},
        {"onto the first position, ascending", 2, "0", "0", 63199},
        {"no numbering", 0, "3", "2", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Set after SetUp and before Open, so that the editor loads and checks under the order of
        // this case.
        TheApp().m_anDbByteOrder[kSlot] = c.order;
        Messages().Clear();
        auto dlg = Open<CBOOLEAN>(11, 1);
        dlg->m_edtStartByte->setText(QLatin1String(c.byte));
        dlg->m_edtStartBit->setText(QLatin1String(c.bit));
        dlg->OnSave();
        // Byte 3 bit 2 lies inside Speed and is refused under a numbering, but is saved here when
        // the order is 0.
        if (c.message != 0) {
            EXPECT_EQ(Messages().Ids(), QList<unsigned>{c.message});
            EXPECT_EQ(dlg->m_bSaved, 0);
        } else {
            EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
            EXPECT_EQ(dlg->m_bSaved, 1);
        }
        TearDown();
    }
}

TEST_F(StateEncodedEditorsTest, OnlyTheFirstOkAfterASaveCountsIt)
{
    for (bool boolean : {false, true}) {
        SCOPED_TRACE(boolean ? "BLN" : "ENM");
        std::unique_ptr<CStateEncodedEditor> dlg;
        if (boolean)
            dlg = Open<CBOOLEAN>(11, 1);
        else
            dlg = Open<CSED>(10, 0);
        dlg->m_edtComment->setText(QStringLiteral("noted"));
        dlg->OnSave();
        EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
        // Without a completed Save the two results below would prove nothing, so the test stops
        // here.
        ASSERT_EQ(dlg->m_bSaved, 1);
        dlg->show();
        dlg->OnOk();
        EXPECT_EQ(dlg->result(), 1);
        // The same dialog again, nothing saved since.
        dlg->show();
        // The first OK used up the saved mark, so a second one returns 0 and the caller does not
        // count the same change twice.
        dlg->OnOk();
        EXPECT_EQ(dlg->result(), 0);
    }
}

TEST_F(StateEncodedEditorsTest, OkAsksWhileSaveIsEnabled)
{
    for (bool boolean : {false, true}) {
        SCOPED_TRACE(boolean ? "BLN" : "ENM");
        std::unique_ptr<CStateEncodedEditor> dlg;
        if (boolean)
            dlg = Open<CBOOLEAN>(11, 1);
        else
            dlg = Open<CSED>(10, 0);
        dlg->m_edtComment->setText(QStringLiteral("unsaved"));
        ASSERT_TRUE(dlg->m_btnSave->isEnabled());
        dlg->show();
        Messages().Clear();
        // The answer is queued before OnOk, because the question is asked and answered within that
        // call.
        Messages().QueueAnswer(platform::AnswerCancel);
        dlg->OnOk();
        EXPECT_EQ(Messages().Ids(), QList<unsigned>{63644});
        EXPECT_TRUE(dlg->isVisible()); // Cancel keeps the dialog
        Messages().QueueAnswer(platform::AnswerOk);
        dlg->OnOk();
        EXPECT_FALSE(dlg->isVisible());
        // Answering OK drops the typed comment and closes; since nothing was saved, the result is
        // 0 and not 1.
        EXPECT_EQ(dlg->result(), 0);
    }
}

TEST_F(StateEncodedEditorsTest, ABlnSaveInPlaceIsNotCheckedAgainAnotherSignal)
{
    // Other (8 bits) already lies over Brake's byte; a Save that leaves the position alone writes all the same.
    Exec("INSERT INTO ParameterMapDetails VALUES (1, 1, 0, 40)");
    auto dlg = Open<CBOOLEAN>(11, 1);
    // Still empty after opening: no start byte edit has been recorded, which is the condition for
    // the Save to skip the overlap check.
    ASSERT_EQ(BlnEditorState().strStartByteChanged, QString());
    dlg->m_edtComment->setText(QStringLiteral("in place"));
    Messages().Clear();
    dlg->OnSave();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_EQ(dlg->m_bSaved, 1);
    EXPECT_EQ(Rows("SELECT ParameterComment FROM Parameters WHERE ParamId = 11"), QStringList{"in place"});
}

// Each editor opened on a stored signal whose fields are away from their defaults (a start byte and bit other than
// 0, a length other than 1, a comment) shows every field, and a Save without an edit leaves the database as it was.
TEST_F(StateEncodedEditorsTest, ASaveWithoutAnEditLeavesTheStoredSignalAsItWas)
{
    // Values away from the defaults make a field that was not loaded, or was saved from a default,
    // show up as a difference.
    Exec("UPDATE ParameterMapDetails SET StartByte = 7, StartBit = 3 WHERE ParamId = 10");
    Exec("UPDATE Parameters SET ParameterComment = 'lever position' WHERE ParamId = 10");
    Exec("UPDATE ParameterMapDetails SET StartBit = 5 WHERE ParamId = 11");
    Exec("UPDATE Parameters SET LengthInBits = 2, ParameterComment = 'pedal switch' WHERE ParamId = 11");
    // The case name doubles as the data type text the editor must show.
    const struct {
        const char *name;
        int32_t param;
        int byte, bit;
        const char *shownName, *acronym, *length, *comment;
    } cases[] = {
        {"ENM", 10, 7, 3, "Gear", "GR", "4", "lever position"},
        {"BLN", 11, 1, 5, "Brake", "BRK", "2", "pedal switch"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        // Taken per case after the updates above, so the comparison covers only this editor's
        // Save.
        const QStringList before = testing_support::DumpTables(m_path);
        std::unique_ptr<CStateEncodedEditor> dlg;
        if (c.param == 10)
            dlg = Open<CSED>(c.param, c.byte, 1, false, 1, c.bit);
        else
            dlg = Open<CBOOLEAN>(c.param, c.byte, 1, false, 1, c.bit);
        EXPECT_EQ(dlg->m_edtName->text(), QLatin1String(c.shownName));
        EXPECT_EQ(dlg->m_edtAcronym->text(), QLatin1String(c.acronym));
        EXPECT_EQ(dlg->m_edtStartByte->text(), QString::number(c.byte));
        EXPECT_EQ(dlg->m_edtStartBit->text(), QString::number(c.bit));
        EXPECT_EQ(dlg->m_edtLength->text(), QLatin1String(c.length));
        EXPECT_EQ(dlg->m_edtComment->text(), QLatin1String(c.comment));
        EXPECT_EQ(dlg->m_edtDataType->text(), QLatin1String(c.name));
        EXPECT_TRUE(dlg->m_btnInterpretations->isEnabled());
        dlg->OnSave();
        EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
        // A Save without an edit still counts as one: it completes and sets the mark, and the
        // values it writes equal the stored ones.
        EXPECT_EQ(dlg->m_bSaved, 1);
        EXPECT_EQ(testing_support::DumpTables(m_path), before);
        dlg->reject();
    }
}
