// The J1939 frame-identifier composer on the layout priority (29, 3), PDU format (24, 8), PDU specific (16, 8),
// source (8, 8): the split of given identifiers (the file's own among them), the PDU1/PDU2 rule of typed PGNs, the
// PGN range checks, the base switch and OK's result, and database mode on a HeaderDetails fixture.
#include "../harness/TestMain.h"
#include "ComposerFixture.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1939.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/ResString.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>

using namespace composer_test;

namespace {

// Returns the shared manager through which the tests hand settings to the dialog and read back its
// result. Because the object is shared by the whole process, what one test writes there is still
// set when the next one starts.
COzmGlobalsMgr *Store()
{
    return COzmGlobalsMgr::GetInstance();
}

// Sets the layout the plain tests rely on. An entry gives the bit just above the field and the
// field's length, so (29, 3) covers bits 26 to 28 and (24, 8) covers bits 16 to 23. Bits 24 and 25
// belong to no entry; the dialog shows them as the leading digits of the group number.
void UseLayout()
{
    Store()->m_J1939IdLayout =
        Layout({{29, 3, "Priority"}, {24, 8, "PDU Format"}, {16, 8, "PDU Specific"}, {8, 8, "Source"}});
}

// Starts a dialog on an identifier without showing it. The text and its base must be set before
// OnInitDialog, which splits the text into the fields; a nonzero hex means that the text is
// hexadecimal.
void Open(AdvancedConfigJ1939 &dlg, const QString &id, uint32_t hex)
{
    dlg.strFrameId = id;
    dlg.bHex = hex;
    dlg.OnInitDialog();
}

// Reads the computed identifier as a number, in whichever base the radio buttons select at that
// moment, so a test can compare values across a base switch.
uint32_t Computed(const AdvancedConfigJ1939 &dlg)
{
    bool ok = false;
    const uint32_t id = dlg.m_edtComputedId->text().toUInt(&ok, dlg.m_rdoHex->isChecked() ? 16 : 10);
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. Text that does not parse records a failure and yields 0.
    EXPECT_TRUE(ok) << dlg.m_edtComputedId->text().toStdString();
    return id;
}

// Collects the texts in list order, so a comparison with the result checks the order as well as
// the content. The list's selection is not touched.
QStringList Entries(const QComboBox *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// Fixture of the plain-mode tests. A test that needs another layout overwrites the stored one
// before it opens its dialog.
class J1939Composer : public ::testing::Test {
protected:
    // Runs before each test, which also undoes a layout left in the shared manager by an earlier
    // test.
    void SetUp() override { UseLayout(); }
};

// Opens given identifiers in hex and checks the split. Worked through, 0CEF0A05 has 0C >> 2 = 3 as
// priority and EF as PDU format. EF is below F0, so the next byte, 0A, is a destination and the
// group reads 00EF00. In 18FEF100 the format FE is at least F0, so F1 stays part of the group.
TEST_F(J1939Composer, SplitGivesThePduFormOfTheGroup)
{
    struct Case {
        const char *id;
        const char *priority;
        // Six hex digits: the two page bits, the PDU format and the PDU specific, with 00 in the
        // last place for a group that has a destination.
        const char *pgn;
        bool destination;
        const char *destinationText;
        const char *source;
    };
    for (const Case c :
         {Case{"18FEF100", "6", "00FEF1", false, "", "00"}, Case{"0CEF0A05", "3", "00EF00", true, "0A", "05"},
          Case{"1AFEF1F3", "6", "02FEF1", false, "", "F3"}}) { // the last with the reserved bit 25
        SCOPED_TRACE(c.id);
        AdvancedConfigJ1939 dlg;
        Open(dlg, QString::fromLatin1(c.id), 1);
        EXPECT_EQ(dlg.m_cboPriority->currentText(), QString::fromLatin1(c.priority));
        EXPECT_EQ(dlg.m_edtPgn->text(), QString::fromLatin1(c.pgn));
        EXPECT_EQ(dlg.m_edtDestination->isEnabled(), c.destination);
        EXPECT_EQ(dlg.m_edtDestination->text(), QString::fromLatin1(c.destinationText));
        EXPECT_EQ(dlg.m_edtSource->text(), QString::fromLatin1(c.source));
        // An untouched split must compose back to the identifier it came from.
        EXPECT_EQ(dlg.m_edtComputedId->text(), QString::fromLatin1(c.id));
    }
}

// Types a group over an open identifier and checks which form the dialog takes it for and where
// its parts land. A low byte other than 00 makes the group PDU2 even when its format is below F0:
// 00EF12 disables the destination and puts 12 in the PDU specific. Four digits such as 00EF are
// read as page and format alone, which gives PDU1.
TEST_F(J1939Composer, TypedPgnDecidesPduOneOrTwoAndComposes)
{
    struct Case {
        const char *pgn;
        const char *destination; // typed when enabled
        // The expected form: true when the group leaves the PDU specific to a destination.
        bool pdu1;
        uint32_t pf;
        uint32_t ps;
        uint32_t dataPage;
    };
    for (const Case c : {Case{"00FE00", "", false, 0xFE, 0x00, 0}, Case{"00EF12", "", false, 0xEF, 0x12, 0},
                         Case{"01EF00", "20", true, 0xEF, 0x20, 1}, Case{"00EF", "33", true, 0xEF, 0x33, 0}}) {
        SCOPED_TRACE(c.pgn);
        AdvancedConfigJ1939 dlg;
        Open(dlg, QStringLiteral("0CEF0A05"), 1); // PDU1, destination enabled
        // Emptied first, because the box already holds a full group and the typed characters must
        // replace it.
        dlg.m_edtPgn->clear();
        Type(dlg.m_edtPgn, QString::fromLatin1(c.pgn));
        EXPECT_EQ(dlg.DestinationEnabled(), c.pdu1);
        EXPECT_EQ(dlg.m_edtDestination->isEnabled(), c.pdu1);
        // The destination is typed after the group, since the group decides whether the box is
        // enabled. For PDU2 the PDU specific comes from the group itself.
        if (c.pdu1) {
            dlg.m_edtDestination->clear();
            Type(dlg.m_edtDestination, QString::fromLatin1(c.destination));
        }
        // The parts are cut out of the number with fixed shifts that match the layout of the
        // fixture. For 01EF00 with destination 20 the number is 0DEF2005: format EF, specific 20,
        // data page 1.
        const uint32_t id = Computed(dlg);
        EXPECT_EQ((id >> 16) & 0xFF, c.pf);
        EXPECT_EQ((id >> 8) & 0xFF, c.ps);
        EXPECT_EQ((id >> 24) & 3, c.dataPage);
        // Shifted without a mask, so a stray bit above the priority would fail here too.
        EXPECT_EQ(id >> 26, 3u) << "priority kept";
        EXPECT_EQ(id & 0xFF, 5u) << "source kept";
    }
}

// The entry at index 7 is priority 7. Placed at bit 26 it turns the top byte from 0C (3 << 2) into
// 1C (7 << 2) and leaves the other three bytes alone. Accepting then stores the same text that was
// shown.
TEST_F(J1939Composer, APickedPriorityIsComposedAtOnce)
{
    AdvancedConfigJ1939 dlg;
    Open(dlg, QStringLiteral("0CEF0A05"), 1);
    Pick(dlg.m_cboPriority, 7);
    EXPECT_EQ(dlg.m_edtComputedId->text(), QStringLiteral("1CEF0A05"));
    dlg.accept();
    EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("1CEF0A05"));
}

// Checks the upper limits on accept. A PDU1 group is limited by its number without the low byte,
// 3FF, and a PDU2 group by the full 3FFFF. So 04EF00 fails as 4EF and 04FEF1 as 4FEF1, with
// different messages, while 03EF00 and 03FFFF pass.
TEST_F(J1939Composer, PgnOutOfRangeIsRefusedWithTheMessageOfItsForm)
{
    struct Case {
        const char *pgn;
        unsigned message; // 0: passes
        // Defaults to hexadecimal; the two decimal cases give 0 here.
        uint32_t hex = 1;
    };
    // In decimal a PDU1 group is read as "%04x" of its number: 1023 is 03FF, the highest that passes.
    for (const Case c : {Case{"04EF00", 63191}, Case{"04FEF1", 63192}, Case{"03FFFF", 0}, Case{"03EF00", 0},
                         Case{"1023", 0, 0}, Case{"1024", 63191, 0}}) {
        SCOPED_TRACE(c.pgn);
        // Messages and the stored identifier outlive a round of the loop, so both are reset to
        // make the counts and the "before" marker speak for this case alone.
        testing_support::Messages().Clear();
        Store()->m_strComposedId = QStringLiteral("before");
        AdvancedConfigJ1939 dlg;
        Open(dlg, c.hex ? QStringLiteral("0CEF0A05") : QString::number(0x0CEF0A05), c.hex);
        // The dialog starts on a PDU1 group, so the message for a PDU2 entry can come only from
        // the newly set text.
        ASSERT_TRUE(dlg.DestinationEnabled());
        dlg.m_edtPgn->setText(QString::fromLatin1(c.pgn));
        dlg.accept();
        if (c.message == 0) {
            EXPECT_EQ(testing_support::Messages().Count(), 0);
            EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
            continue;
        }
        ASSERT_EQ(testing_support::Messages().Count(), 1);
        EXPECT_EQ(testing_support::Messages().Ids()[0], c.message);
        EXPECT_EQ(testing_support::Messages().LastText(), platform::ResString(c.message));
        EXPECT_NE(dlg.result(), int(QDialog::Accepted));
        // The refused entry gets the focus with its whole text selected, ready to be typed over.
        // focusWidget() reports the child that last asked for focus, so this works on a dialog
        // that is not shown.
        EXPECT_EQ(dlg.focusWidget(), dlg.m_edtPgn);
        EXPECT_EQ(dlg.m_edtPgn->selectedText(), QString::fromLatin1(c.pgn));
        // A refused accept must not have written a result.
        EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("before"));
    }
    EXPECT_EQ(platform::ResString(63191),
              QStringLiteral("Entered value is out of Range for PGN #. Valid range is 0-03FF(Hex)."));
    EXPECT_EQ(platform::ResString(63192),
              QStringLiteral("Entered value is out of Range for PGN #. Valid range is 0-03FFFF(Hex)."));
}

// Switches to decimal and back. The decimal number of a PDU1 group leaves out the low byte: 01EF00
// becomes 1EF = 495. A PDU2 group is converted whole: 00FEF1 becomes 65265. The switch back must
// restore the zero padding and the 00 of a PDU1 group, so the form has to survive the trip. F000
// is the lowest PDU2 group.
TEST_F(J1939Composer, DecimalShowsTheGroupNumberAndHexGivesTheTextsBack)
{
    struct Case {
        const char *id;
        const char *pgnHex;
        const char *pgnDec;
        bool destination;
    };
    for (const Case c : {Case{"18FEF100", "00FEF1", "65265", false}, Case{"0CEF0A05", "00EF00", "239", true},
                         Case{"0DEF0A05", "01EF00", "495", true}, Case{"18F00012", "00F000", "61440", false}}) {
        SCOPED_TRACE(c.id);
        AdvancedConfigJ1939 dlg;
        Open(dlg, QString::fromLatin1(c.id), 1);
        const QString destination = dlg.m_edtDestination->text();
        const QString source = dlg.m_edtSource->text();
        dlg.m_rdoDec->click();
        EXPECT_EQ(dlg.m_edtPgn->text(), QString::fromLatin1(c.pgnDec));
        EXPECT_EQ(dlg.m_edtDestination->isEnabled(), c.destination);
        // The display base changes, the identifier's value must not.
        EXPECT_EQ(Computed(dlg), QString::fromLatin1(c.id).toUInt(nullptr, 16));
        dlg.m_rdoHex->click();
        EXPECT_EQ(dlg.m_edtPgn->text(), QString::fromLatin1(c.pgnHex));
        EXPECT_EQ(dlg.m_edtDestination->text(), destination);
        EXPECT_EQ(dlg.m_edtSource->text(), source);
        EXPECT_EQ(dlg.m_edtComputedId->text(), QString::fromLatin1(c.id));
    }
}

// The result comes back in the base the dialog was opened in, whatever base is selected when it is
// accepted. The first half opens in hex and accepts in decimal, the second does the reverse.
TEST_F(J1939Composer, OpenedInHexSwitchedToDecimalReturnsEightUpperCaseHexDigits)
{
    AdvancedConfigJ1939 dlg;
    Open(dlg, QStringLiteral("0CEF0A05"), 1);
    dlg.m_rdoDec->click();
    EXPECT_EQ(dlg.m_edtSource->text(), QStringLiteral("5"));
    // 241 is F1. Read in the wrong base it would be 0x241 and would not fit the eight bits of the
    // source.
    dlg.m_edtSource->setText(QStringLiteral("241"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("0CEF0AF1"));
    EXPECT_EQ(dlg.strFrameId, QStringLiteral("0CEF0AF1"));

    AdvancedConfigJ1939 fromDec;
    Open(fromDec, QString::number(0x0CEF0A05), 0);
    // Opened in decimal, the PDU1 group EF is padded to four digits, and the destination 0A reads
    // 10.
    EXPECT_EQ(fromDec.m_edtPgn->text(), QStringLiteral("0239"));
    EXPECT_EQ(fromDec.m_edtDestination->text(), QStringLiteral("10"));
    fromDec.m_rdoHex->click();
    fromDec.accept();
    EXPECT_EQ(Store()->m_strComposedId, QString::number(0x0CEF0A05));
}

// The OK button runs the check and returns the identifier; the Header group with the computed identifier sits
// before the Base group.
TEST_F(J1939Composer, TheOkButtonReturnsTheIdentifierAndTheHeaderSitsBeforeTheBase)
{
    AdvancedConfigJ1939 dlg;
    Open(dlg, QStringLiteral("0CEF0A05"), 1);
    // Needed for the visibility check further down: a dialog that was never shown is not visible
    // anyway, so the check would prove nothing about closing.
    dlg.show();
    composer_test::ExpectHeaderBeforeBase(dlg, dlg.m_edtComputedId, {dlg.m_rdoHex, dlg.m_rdoDec});

    auto *buttons = dlg.findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    // Text set from code is composed just as typed text is, without a further call.
    dlg.m_edtSource->setText(QStringLiteral("F1"));
    dlg.m_edtDestination->setText(QStringLiteral("3B"));
    EXPECT_EQ(dlg.m_edtComputedId->text(), QStringLiteral("0CEF3BF1"));
    buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.strFrameId, QStringLiteral("0CEF3BF1"));
    EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("0CEF3BF1"));
}

// Covers page bits with the value 2. In 0EEF0705 the top byte 0E holds priority 3 and page 2, so
// the PDU1 number is 2EF = 751. In 1AFEF1F3 the group is 2FEF1 = 196337, and the destination stays
// empty.
TEST_F(J1939Composer, OpenedInDecimalShowsEachFieldInItsOwnWidth)
{
    struct Case {
        uint32_t id;
        const char *pgn;
        const char *destination;
        const char *source;
    };
    // The group number "%04d" (PDU1) or "%06d" (PDU2), the destination "%02d", the source without padding.
    for (const Case c : {Case{0x0EEF0705, "0751", "07", "5"}, Case{0x1AFEF1F3, "196337", "", "243"}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        AdvancedConfigJ1939 dlg;
        Open(dlg, QString::number(c.id), 0);
        EXPECT_EQ(dlg.m_edtPgn->text(), QString::fromLatin1(c.pgn));
        EXPECT_EQ(dlg.m_edtDestination->text(), QString::fromLatin1(c.destination));
        EXPECT_EQ(dlg.m_edtSource->text(), QString::fromLatin1(c.source));
        EXPECT_EQ(dlg.m_edtComputedId->text(), QString::asprintf("%08u", c.id));
    }
}

// FA and F1 need two characters in hex but three in decimal. A box still limited to two would cut
// 250 to 25 and change the identifier, so the limit has to fit the new base before the text is
// set.
TEST_F(J1939Composer, AnAddressSwitchedToDecimalKeepsAllItsDigits)
{
    AdvancedConfigJ1939 dlg;
    Open(dlg, QStringLiteral("0CEFFAF1"), 1);
    dlg.m_rdoDec->click();
    EXPECT_EQ(dlg.m_edtDestination->text(), QStringLiteral("250"));
    EXPECT_EQ(dlg.m_edtSource->text(), QStringLiteral("241"));
    EXPECT_EQ(Computed(dlg), 0x0CEFFAF1u);
}

// Also fixes the defaults of a new dialog: hexadecimal, and no database slot. The flag in the
// manager is not enough for database mode, a slot is needed as well, and cancelling resets the
// flag in plain mode too.
TEST_F(J1939Composer, CancelKeepsTheCallersIdentifierAndClearsTheDatabaseModeFlag)
{
    Store()->m_strComposedId = QStringLiteral("before");
    Store()->m_bAdvancedIdDisplay = 1; // without a slot: plain mode
    AdvancedConfigJ1939 dlg;
    EXPECT_EQ(dlg.bHex, 1u);
    EXPECT_EQ(dlg.nDbSlot, CFrameIdComposer::kNoDbSlot);
    Open(dlg, QStringLiteral("18FEF100"), 1);
    EXPECT_FALSE(dlg.InDatabaseMode());
    // An edit made before the cancel, so there is a changed identifier that must not reach the
    // manager.
    dlg.m_edtSource->setText(QStringLiteral("FE"));
    dlg.reject();
    EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("before"));
    EXPECT_EQ(Store()->m_bAdvancedIdDisplay, 0u);
}

// Feeds field positions that give no valid shift: a length of 40 with its end at bit 2 would start
// below bit 0, and an end of 0xFFFFFFF0 lies far above a 32-bit number. Shifting a 32-bit value by
// 32 or more, or by a negative count, is undefined in C++. Only the well-formed source field has
// its value checked.
TEST_F(J1939Composer, ShiftsOfAnyLayoutStayDefined)
{
    Store()->m_J1939IdLayout = Layout({{2, 40, "P"}, {24, 8, "PF"}, {0xFFFFFFF0u, 0x20u, "PS"}, {8, 8, "SA"}});
    AdvancedConfigJ1939 dlg;
    Open(dlg, QStringLiteral("1FFFFFFF"), 1); // no undefined shift (the sanitizer build stops on one)
    dlg.m_edtSource->setText(QStringLiteral("12"));
    EXPECT_EQ(Computed(dlg) & 0xFF, 0x12u);
}

// The identifiers of the file's frames (bit 31 is the file's extended-frame flag).
std::vector<uint32_t> FileIdentifiers()
{
    QFile f(QStringLiteral(TAVORLIN_TESTDATA_DIR "/j1939.dbc"));
    // If the file cannot be opened, this records a failure and the function goes on to return an
    // empty list.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    std::vector<uint32_t> ids;
    // The multiline option lets ^ match at the start of each line rather than at the start of the
    // text alone. The parentheses capture the decimal identifier.
    static const QRegularExpression frame(QStringLiteral(R"(^BO_ (\d+) )"), QRegularExpression::MultilineOption);
    for (auto it = frame.globalMatch(QString::fromLatin1(f.readAll())); it.hasNext();)
        ids.push_back(uint32_t(it.next().captured(1).toULongLong()) & 0x7FFFFFFFu);
    return ids;
}

// Splits identifiers, recomposes them without an edit and compares, once from hex text and once
// from decimal. Example: 15340201 has 15 = 10101 in binary, so priority 5 and page 1; format 34 is
// below F0, so 02 is the destination and the group is 013400.
TEST_F(J1939Composer, RealIdentifiersSplitAndRecomposeUnchangedInEitherBase)
{
    // Pins the content of the data file, so that the first two cases below really are its
    // identifiers, in file order.
    EXPECT_EQ(FileIdentifiers(), (std::vector<uint32_t>{0x15340201, 0x15F01002}));
    struct Case {
        uint32_t id;
        const char *priority;
        const char *pgn;
        const char *destination;
        const char *source;
    };
    for (const Case c : {Case{0x15340201, "5", "013400", "02", "01"}, Case{0x15F01002, "5", "01F010", "", "02"},
                         Case{0x0CF004FE, "3", "00F004", "", "FE"}, Case{0x18FEF1FE, "6", "00FEF1", "", "FE"}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        AdvancedConfigJ1939 hex;
        Open(hex, QString::asprintf("%08X", c.id), 1);
        EXPECT_EQ(hex.m_cboPriority->currentText(), QString::fromLatin1(c.priority));
        EXPECT_EQ(hex.m_edtPgn->text(), QString::fromLatin1(c.pgn));
        EXPECT_EQ(hex.m_edtDestination->text(), QString::fromLatin1(c.destination));
        // An empty expected destination stands for a PDU2 group, whose box must be disabled.
        EXPECT_EQ(hex.m_edtDestination->isEnabled(), *c.destination != '\0');
        EXPECT_EQ(hex.m_edtSource->text(), QString::fromLatin1(c.source));
        hex.accept();
        EXPECT_EQ(Store()->m_strComposedId, QString::asprintf("%08X", c.id));

        AdvancedConfigJ1939 dec;
        Open(dec, QString::number(c.id), 0);
        EXPECT_EQ(dec.m_edtDestination->isEnabled(), *c.destination != '\0');
        dec.accept();
        // Compared as a number, so the padding of the decimal text does not matter here.
        EXPECT_EQ(Store()->m_strComposedId.toUInt(), c.id);
    }
}

// ---- Database mode

class J1939Database : public ComposerDatabase {
protected:
    // Stores the rows that the database tests count and look up. A PDU1 group is kept with length
    // 8 and without its low byte (01EA for 01EA00), a PDU2 group with length 16 and its full
    // value. The node names have the source's position (8, 8) and serve the destination as well.
    // The last row starts with 2 instead of 6 and must stay out of the lists.
    void SetUp() override
    {
        UseLayout();
        MakeDatabase({{6, 24, 8, 0x00EF, "Proprietary A"},
                      {6, 24, 8, 0x01EA, "Request page 1"},
                      {6, 24, 16, 0xFEF1, "Vehicle speed"},
                      {6, 8, 8, 0x00, "Engine"},
                      {6, 8, 8, 0xF9, "Tool"},
                      {2, 8, 8, 0x17, "Other protocol"}});
        AskDatabaseMode();
    }
    // Hides the free function of the same name, which it calls through the :: prefix. The slot
    // must be set before that call, because the mode is settled while the dialog initialises. A
    // failed assertion here ends this helper, not the calling test.
    void Open(AdvancedConfigJ1939 &dlg, const QString &id, uint32_t hex = 1)
    {
        dlg.nDbSlot = kSlot;
        ::Open(dlg, id, hex);
        ASSERT_TRUE(dlg.InDatabaseMode());
    }
    // Counts rows equal in every compared part, so a test can tell one matching row from a
    // duplicate, and an updated description from an added one.
    static size_t Count(const std::vector<HeaderRow> &rows, const HeaderRow &r)
    {
        return size_t(std::count(rows.begin(), rows.end(), r));
    }
};

// In 18EFF900 the group is EF, the destination F9 and the source 00. The lists show the stored
// 8-bit group values with the 00 appended, and later tests pick entries by the positions fixed
// here.
TEST_F(J1939Database, ListsGroupsAndNodeNamesAndSelectsTheGivenOnes)
{
    AdvancedConfigJ1939 dlg;
    Open(dlg, QStringLiteral("18EFF900"));
    EXPECT_EQ(Entries(dlg.m_cboPgnValue), QStringList({"00EF00", "01EA00", "00FEF1"}));
    EXPECT_EQ(Entries(dlg.m_cboPgnDesc), QStringList({"Proprietary A", "Request page 1", "Vehicle speed"}));
    EXPECT_EQ(dlg.m_cboPgnValue->currentIndex(), 0);
    EXPECT_EQ(dlg.m_cboPgnDesc->currentText(), QStringLiteral("Proprietary A"));
    // Destination and source share one list of node names.
    EXPECT_EQ(Entries(dlg.m_cboDestinationValue), QStringList({"00", "F9"}));
    EXPECT_EQ(dlg.m_cboDestinationDesc->currentText(), QStringLiteral("Tool"));
    EXPECT_EQ(dlg.m_cboSourceDesc->currentText(), QStringLiteral("Engine"));
    EXPECT_EQ(dlg.m_edtComputedId->text(), QStringLiteral("18EFF900"));
}

// A group without a destination (PDU2) leaves the destination lists showing nothing; the source is selected.
TEST_F(J1939Database, APduTwoGroupShowsNoDestination)
{
    AdvancedConfigJ1939 dlg;
    // The F1 in this identifier belongs to the group; taken for a destination, it would have been
    // looked up in the node names.
    Open(dlg, QStringLiteral("18FEF1F9"));
    EXPECT_EQ(dlg.m_cboPgnValue->currentText(), QStringLiteral("00FEF1"));
    EXPECT_EQ(Entries(dlg.m_cboDestinationValue), QStringList({"00", "F9"}));
    EXPECT_EQ(dlg.m_cboDestinationValue->currentIndex(), -1);
    EXPECT_EQ(dlg.m_cboDestinationValue->currentText(), QString());
    EXPECT_EQ(dlg.m_cboDestinationDesc->currentIndex(), -1);
    EXPECT_EQ(dlg.m_cboSourceValue->currentText(), QStringLiteral("F9"));
    EXPECT_EQ(dlg.m_cboSourceDesc->currentText(), QStringLiteral("Tool"));
}

// A destination typed after a PDU2 group gave way to a PDU1 one is not in the list (none is selected): a source
// picked next composes it as typed.
TEST_F(J1939Database, ATypedDestinationIsComposedWhenASourceIsPicked)
{
    AdvancedConfigJ1939 dlg;
    Open(dlg, QStringLiteral("18FEF1F9"));
    // The change of group enables the destination, but no entry has been chosen for it yet.
    Pick(dlg.m_cboPgnValue, 0); // 00EF00, PDU1
    ASSERT_TRUE(dlg.DestinationEnabled());
    ASSERT_EQ(dlg.m_cboDestinationValue->currentIndex(), -1);
    Type(dlg.m_cboDestinationValue->lineEdit(), QStringLiteral("33"));
    EXPECT_EQ(dlg.m_edtComputedId->text(), QStringLiteral("18EF33F9"));
    // Picking a source composes the whole identifier anew. The destination has to be taken from
    // the text in its box: its list index is -1, and reading by index would lose the 33.
    Pick(dlg.m_cboSourceValue, 0);
    EXPECT_EQ(dlg.m_edtComputedId->text(), QStringLiteral("18EF3300"));
}

// The group's page bit goes into bit 24, so picking 01EA00 turns the top byte 18 into 19, and the
// destination F9 stays. Picking 00FEF1 afterwards must clear that bit again, and its F1 takes the
// place of F9.
TEST_F(J1939Database, PickingAGroupSelectsItsDescriptionAndItsDataPage)
{
    AdvancedConfigJ1939 dlg;
    Open(dlg, QStringLiteral("18EFF900"));
    Pick(dlg.m_cboPgnValue, 1); // 01EA00, PDU1 on data page 1
    EXPECT_EQ(dlg.m_cboPgnDesc->currentText(), QStringLiteral("Request page 1"));
    EXPECT_TRUE(dlg.DestinationEnabled());
    EXPECT_EQ(dlg.m_edtComputedId->text(), QStringLiteral("19EAF900"));
    Pick(dlg.m_cboPgnValue, 2); // 00FEF1, PDU2
    EXPECT_EQ(dlg.m_cboPgnDesc->currentText(), QStringLiteral("Vehicle speed"));
    EXPECT_FALSE(dlg.DestinationEnabled());
    EXPECT_FALSE(dlg.m_cboDestinationDesc->isEnabled());
    EXPECT_EQ(dlg.m_edtComputedId->text(), QStringLiteral("18FEF100"));
}

// Two runs against the same database. The first stores a name for source 22, which has no row yet,
// and brings the six rows to seven. The second finds the name already stored and must leave the
// count at seven.
TEST_F(J1939Database, ANewSourceDescriptionAddsOneRowAndTheSameOkAgainNothing)
{
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        AdvancedConfigJ1939 dlg;
        Open(dlg, QStringLiteral("18FEF122"));
        dlg.m_cboSourceDesc->setEditText(QStringLiteral("Brakes"));
        dlg.accept();
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
        const std::vector<HeaderRow> rows = Rows();
        EXPECT_EQ(rows.size(), 7u);
        EXPECT_EQ(Count(rows, {6, 8, 8, 0x22, "Brakes"}), 1u);
    }
}

// Stores a name for a destination and looks it up in a second dialog. This works only if writing
// and reading use the same key, here the node-name position (8, 8) with the value 33.
TEST_F(J1939Database, ADestinationDescriptionIsFoundAgainAndAddsNoSecondRow)
{
    {
        AdvancedConfigJ1939 dlg;
        Open(dlg, QStringLiteral("18EF3300"));
        EXPECT_EQ(dlg.m_cboDestinationDesc->currentIndex(), -1);
        dlg.m_cboDestinationDesc->setEditText(QStringLiteral("Body"));
        dlg.accept();
    }
    AdvancedConfigJ1939 again;
    Open(again, QStringLiteral("18EF3300"));
    EXPECT_EQ(again.m_cboDestinationDesc->currentText(), QStringLiteral("Body"));
    // Moves away from 33 and back. The value sits at index 2, behind 00 and F9, and its
    // description has to be fetched anew when it is picked.
    Pick(again.m_cboDestinationValue, 0);
    Pick(again.m_cboDestinationValue, 2); // "33" again: its description is looked up with the same key
    EXPECT_EQ(again.m_cboDestinationDesc->currentText(), QStringLiteral("Body"));
    again.accept();
    EXPECT_EQ(Count(Rows(), {6, 8, 8, 0x33, "Body"}), 1u);
    EXPECT_EQ(Rows().size(), 7u);
}

// Checks that values from the lists are read in the new base after a switch. Read as hex, the
// entry 0490 would be 0x490 instead of 0x1EA, giving a wrong identifier and a wrong row. The
// identifier still comes back in hex, the base of opening.
TEST_F(J1939Database, AGroupPickedAfterTheSwitchToDecimalStoresTheRightValue)
{
    AdvancedConfigJ1939 dlg;
    Open(dlg, QStringLiteral("18EFF900"));
    dlg.m_rdoDec->click();
    EXPECT_EQ(dlg.m_edtComputedId->text(), QStringLiteral("418380032")); // 0x18EFF900, read in the old base
    EXPECT_EQ(Entries(dlg.m_cboPgnValue), QStringList({"0239", "0490", "065265"}));
    EXPECT_EQ(Entries(dlg.m_cboSourceValue), QStringList({"0", "249"}));
    Pick(dlg.m_cboPgnValue, 1); // 490 = 0x1EA
    EXPECT_EQ(dlg.m_cboPgnDesc->currentText(), QStringLiteral("Request page 1"));
    EXPECT_EQ(Computed(dlg), 0x19EAF900u);
    // The description is edited before another source is picked, so the edit must survive that
    // recomposition.
    dlg.m_cboPgnDesc->setEditText(QStringLiteral("Request (page 1)"));
    Pick(dlg.m_cboSourceValue, 1);
    EXPECT_EQ(dlg.m_cboSourceDesc->currentText(), QStringLiteral("Tool"));
    dlg.accept();
    EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("19EAF9F9"));
    const std::vector<HeaderRow> rows = Rows();
    EXPECT_EQ(Count(rows, {6, 24, 8, 0x01EA, "Request (page 1)"}), 1u);
    // Still six rows: the new text replaced the description of the existing group instead of
    // adding a row.
    EXPECT_EQ(rows.size(), 6u);
}

// Compares the full table before and after two dialogs: one accepted without a change, one
// cancelled after a description was edited.
TEST_F(J1939Database, EqualOrEmptyDescriptionsAndCancelWriteNothing)
{
    const std::vector<HeaderRow> before = Rows();
    {
        AdvancedConfigJ1939 dlg; // every description as stored
        Open(dlg, QStringLiteral("18EFF900"));
        dlg.accept();
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    }
    {
        AdvancedConfigJ1939 dlg;
        Open(dlg, QStringLiteral("18EFF900"));
        dlg.m_cboPgnDesc->setEditText(QStringLiteral("Changed"));
        dlg.reject();
        EXPECT_EQ(Store()->m_bAdvancedIdDisplay, 0u);
    }
    EXPECT_EQ(Rows(), before);
}

// Two failures in turn. First the database cannot be written, so accepting with a new description
// gives one message and stores no identifier. Then the table is absent, and opening reports that
// but still shows the fields.
TEST_F(J1939Database, FailuresAreReportedAndTheDialogStaysUsable)
{
    MakeReadOnly();
    Store()->m_strComposedId = QStringLiteral("before");
    AdvancedConfigJ1939 dlg;
    Open(dlg, QStringLiteral("18FEF122"));
    dlg.m_cboSourceDesc->setEditText(QStringLiteral("Brakes"));
    dlg.accept();
    ASSERT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_NE(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("before"));
    // With the description emptied there is nothing to write, so the same dialog can be accepted
    // on the read-only database.
    dlg.m_cboSourceDesc->setEditText(QString());
    dlg.accept();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));

    // Builds a database without the table. The fields are then filled from the identifier alone.
    MakeDatabase({}, false);
    AskDatabaseMode();
    AdvancedConfigJ1939 noTable;
    Open(noTable, QStringLiteral("18FEF122"));
    EXPECT_TRUE(testing_support::Messages().LastText().contains(QStringLiteral("HeaderDetails")));
    EXPECT_EQ(noTable.m_cboPgnValue->currentText(), QStringLiteral("00FEF1"));
    noTable.accept();
    EXPECT_EQ(noTable.result(), int(QDialog::Accepted));
    EXPECT_EQ(Store()->m_strComposedId, QStringLiteral("18FEF122"));
}

} // namespace

// A layout whose PDU specific (7 bits) and source (9 bits) differ in length: each field sits at its own place,
// the destination above the source's bits and the group above both.
TEST_F(J1939Composer, EachFieldOfALayoutWithFieldsOfTheirOwnLengthsSitsInItsPlace)
{
    // Replaces the fixture's layout. The destination now covers bits 9 to 15 and the source bits 0
    // to 8, so a fixed shift of 8 would misplace the destination.
    Store()->m_J1939IdLayout =
        Layout({{29, 3, "Priority"}, {24, 8, "PDU Format"}, {16, 7, "PDU Specific"}, {9, 9, "Source"}});
    // Priority 3, data page 1, PDU format EA, destination 5A at bit 9, source C5.
    const QString given = QStringLiteral("0DEAB4C5");
    // Priority, group, destination, source and the computed identifier as the dialog shows them.
    auto shown = [](const AdvancedConfigJ1939 &dlg) {
        return QStringList{dlg.m_cboPriority->currentText(), dlg.m_edtPgn->text(), dlg.m_edtDestination->text(),
                           dlg.m_edtSource->text(), dlg.m_edtComputedId->text()};
    };
    AdvancedConfigJ1939 dlg;
    Open(dlg, given, 1);
    // B4C5 >> 9 = 5A gives the destination, and its low nine bits, 0C5, give the source.
    EXPECT_EQ(shown(dlg), QStringList({"3", "01EA00", "5A", "C5", given}));
    dlg.m_edtDestination->clear();
    Type(dlg.m_edtDestination, QStringLiteral("3B"));
    // The source's C5 must stay below the new bits: 7600 + 0C5 = 76C5.
    EXPECT_EQ(dlg.m_edtComputedId->text(), QStringLiteral("0DEA76C5")); // 3B << 9 = 7600
    dlg.m_edtSource->clear();
    Type(dlg.m_edtSource, QStringLiteral("1E"));
    EXPECT_EQ(dlg.m_edtComputedId->text(), QStringLiteral("0DEA761E"));
    dlg.accept();
    EXPECT_EQ(dlg.strFrameId, QStringLiteral("0DEA761E"));
    // The result opened again shows every field as composed.
    AdvancedConfigJ1939 again;
    Open(again, dlg.strFrameId, 1);
    EXPECT_EQ(shown(again), QStringList({"3", "01EA00", "3B", "1E", "0DEA761E"}));
}

// The split selects the listed group of the identifier's own value and form; a group not listed is appended and
// selected, each with the description of its own row.
TEST_F(J1939Database, TheSplitSelectsTheGroupOfItsOwnValueAndForm)
{
    // The expected selection per identifier. The three stored groups have indexes 0 to 2, so an
    // appended group gets index 3 and raises the count to 4.
    const struct {
        const char *id;
        int index;
        const char *shown, *description;
        int entries;
    } cases[] = {
        {"19EAF900", 1, "01EA00", "Request page 1", 3},
        {"18FEF100", 2, "00FEF1", "Vehicle speed", 3},
        {"18EFF900", 0, "00EF00", "Proprietary A", 3},
        {"18FECA00", 3, "00FECA", "", 4}, // a PDU2 group without a row
        {"18E8F900", 3, "00E800", "", 4}, // a PDU1 group without a row
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        // A new dialog per case, never accepted, so a group appended in one case is not in the
        // list of the next.
        AdvancedConfigJ1939 dlg;
        Open(dlg, QString::fromLatin1(c.id));
        EXPECT_EQ(dlg.m_cboPgnValue->count(), c.entries);
        EXPECT_EQ(dlg.m_cboPgnValue->currentIndex(), c.index);
        EXPECT_EQ(dlg.m_cboPgnValue->currentText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(dlg.m_cboPgnDesc->currentText(), QString::fromLatin1(c.description));
        EXPECT_EQ(dlg.m_edtComputedId->text(), QString::fromLatin1(c.id));
    }
}

// The group's box takes six characters in either mode: a seventh key is lost.
TEST_F(J1939Database, TheGroupBoxTakesSixCharactersInEitherMode)
{
    AdvancedConfigJ1939 db;
    Open(db, QStringLiteral("18FEF100"));
    // The box already holds six characters and must be emptied before typing, or the limit would
    // be met at once.
    db.m_cboPgnValue->lineEdit()->clear();
    Type(db.m_cboPgnValue->lineEdit(), QStringLiteral("01EA007"));
    EXPECT_EQ(db.m_cboPgnValue->lineEdit()->text(), QStringLiteral("01EA00"));
    AdvancedConfigJ1939 plain;
    ::Open(plain, QStringLiteral("18FEF100"), 1);
    // The free function sets no slot, so this dialog is in plain mode although the fixture asked
    // for the database.
    ASSERT_FALSE(plain.InDatabaseMode());
    plain.m_edtPgn->clear();
    Type(plain.m_edtPgn, QStringLiteral("01EA007"));
    EXPECT_EQ(plain.m_edtPgn->text(), QStringLiteral("01EA00"));
}

namespace {

// The caption in front of a field: the text of the label left of it in its row of the details grid.
QString CaptionOf(const QWidget *field)
{
    const auto *grid = qobject_cast<const QGridLayout *>(field->parentWidget()->layout());
    if (grid == nullptr)
        return QStringLiteral("(no grid)");
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    // The grid gives a widget's cell only through its index; the spans are required arguments and
    // are not used.
    grid->getItemPosition(grid->indexOf(field), &row, &column, &rowSpan, &columnSpan);
    const auto *label = qobject_cast<const QLabel *>(grid->itemAtPosition(row, 0)->widget());
    return label != nullptr ? label->text() : QStringLiteral("(no label)");
}

} // namespace

// Plain mode shows the three value boxes; database mode the value lists, the description captions and the
// description lists instead.
TEST_F(J1939Database, EachModeShowsOnlyItsOwnBoxes)
{
    for (const bool db : {false, true}) {
        SCOPED_TRACE(db);
        Store()->m_bAdvancedIdDisplay = db ? 1 : 0;
        AdvancedConfigJ1939 dlg;
        dlg.nDbSlot = kSlot;
        ::Open(dlg, QStringLiteral("18EFF900"), 1);
        ASSERT_EQ(dlg.InDatabaseMode(), db);
        // isVisibleTo tells whether the widget would be visible if the dialog were shown, so the
        // dialog need not be opened on screen.
        for (QWidget *w : std::initializer_list<QWidget *>{dlg.m_edtPgn, dlg.m_edtDestination, dlg.m_edtSource})
            EXPECT_EQ(w->isVisibleTo(&dlg), !db) << w->metaObject()->className();
        const QWidget *listed[] = {dlg.m_cboPgnValue,  dlg.m_cboDestinationValue, dlg.m_cboSourceValue,
                                   dlg.m_lblPgnDesc,   dlg.m_lblDestinationDesc,  dlg.m_lblSourceDesc,
                                   dlg.m_cboPgnDesc,   dlg.m_cboDestinationDesc,  dlg.m_cboSourceDesc};
        // The index printed on a failure is the position in the array above, which tells apart
        // widgets of the same class.
        for (size_t i = 0; i < std::size(listed); ++i)
            EXPECT_EQ(listed[i]->isVisibleTo(&dlg), db) << i;
    }
}

// Finds the captions through the grid, so a label placed in the wrong row fails as well as a wrong
// text. The comparison is exact, including the space that ends the group's caption.
TEST_F(J1939Composer, EachFieldHasItsCaptionInFrontOfIt)
{
    AdvancedConfigJ1939 dlg;
    Open(dlg, QStringLiteral("18FEF12A"), 1);
    EXPECT_EQ(CaptionOf(dlg.m_cboPriority), QStringLiteral("Priority"));
    EXPECT_EQ(CaptionOf(dlg.m_edtPgn), QStringLiteral("Parameter Group Number "));
    EXPECT_EQ(CaptionOf(dlg.m_edtDestination), QStringLiteral("Destination Address"));
    EXPECT_EQ(CaptionOf(dlg.m_edtSource), QStringLiteral("Source Address"));
}
