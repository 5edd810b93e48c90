// The signal monitor view: opening and closing with its kept rows, the per-row tables, the refresh timer's
// decoding, the cells of signals added by hand and Refresh against the channel databases.
#include "signals/ui/SignalView.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "app/TavorlinAppSignals.h"
#include "database/DataSourceRegistry.h"
#include "device/sinks/SignalGraphFrames.h"
#include "framework/OzmGlobalsMgr.h"
#include "signals/SignalDefinitions.h"
#include "signals/SignalStore.h"

#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using V = CSignalView;

// Builds the eight cell texts of one row, indexed by the view's column numbers. Data, Living Sign
// and Valid stay empty. Tests join rows with + into one flat list, so column c of row r sits at 8
// * r + c: the channel of the second row is element 9. The channel is given as its one-based
// number, not as its name.
QStringList Row(const QString &signal, const QString &channel, const QString &protocol, const QString &df,
                const QString &manual = QString())
{
    // The size creates eight empty strings at once; the assignments by index below need elements
    // that already exist.
    QStringList r(8);
    r[V::Signal] = signal;
    r[V::Channel] = channel;
    r[V::Protocol] = protocol;
    r[V::DF] = df;
    r[V::Manual] = manual;
    return r;
}

// The texts are derived from the two acronyms: "A" and "F1" give the name "A_name" and the joined
// text "A<>F1", which has to equal the Signal cell of the row the record belongs to. The row
// argument is the zero-based position of that row. Protocol 1 goes with "CAN - STD" rows and 2
// with "CAN - EXT" rows.
DbSignalRecord Record(uint32_t frameId, const QString &signalAcronym, const QString &frameAcronym, int row,
                      uint32_t protocol = 1)
{
    DbSignalRecord r;
    r.nFrameId = frameId;
    r.nProtocol = protocol;
    r.strSignalName = signalAcronym + QStringLiteral("_name");
    r.strSignalAcronym = signalAcronym;
    r.strFrameAcronym = frameAcronym;
    r.strFrameSignalAcronym = signalAcronym + QStringLiteral("<>") + frameAcronym;
    r.nDataTypeId = 3;
    r.nRowNo = row;
    return r;
}

// Appends a record to the end of a channel's list of signals added by hand. The channel c is a
// zero-based index, while Row takes the one-based number, so index 1 here belongs with "2" there.
ManualSignalRecord *AddManual(int c, uint32_t frameId, const QString &acronym, const QString &frame, int row)
{
    auto *e = new ManualSignalRecord;
    e->strSignalAcronym = acronym;
    e->strFrameAcronym = frame;
    e->nFrameId = frameId;
    e->nProtocol = 1;
    e->nDataType = 8;
    e->nLength = 8;
    e->nDataFormat = 4;
    e->strFractDisplay = QStringLiteral("2");
    e->nRowNo = row;
    // The pointer starts at the head slot and then moves along the pNext fields, so an empty list
    // and a filled one are handled by the same assignment. The walk relies on the last record's
    // pNext being null.
    ManualSignalRecord **tail = &TheApp().m_apManualSignalHead[c];
    while (*tail != nullptr)
        tail = &(*tail)->pNext;
    *tail = e;
    return e;
}

// Gives each test two named channels and the offline state, and owns the view. The signal lists,
// saved texts and flags the tests work on are globals, so they outlive the fixture.
class SignalViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Names that differ from the numbers make the conversion visible: channel "1" must show as
        // "CH#A" and "2" as "CH#B".
        g_astrChannelNames[0] = QStringLiteral("CH#A");
        g_astrChannelNames[1] = QStringLiteral("CH#B");
        // Offline is the default, so opening a view starts no refresh timer. A test that wants the
        // timer sets this to 0 before it builds the view.
        g_bOffline = 1;
    }
    void TearDown() override
    {
        // The view goes first, since its closing still reads its rows and writes them to the
        // application. Only then are the definitions of the twelve channel indexes released.
        // Resetting an already empty pointer does nothing, so a test may have closed the view
        // itself.
        view.reset();
        for (int c = 0; c < 12; ++c)
            FreeSignalDefinitions(c);
    }
    // Closing means destroying the object, so a test can reset this pointer and build a second
    // view to check what was kept.
    std::unique_ptr<CSignalView> view;
};

// One full cycle: saved texts and valid states go into the view, are changed there, come back out
// when it is destroyed, and are found again by a second view.
TEST_F(SignalViewTest, OpenInstallsTheRowsAndCloseKeepsThemForTheNextOpening)
{
    // The texts have to be in place before construction, because the constructor installs the rows
    // from them.
    TheApp().m_astrSignalViewTexts =
        Row(QStringLiteral("SPD<>ENG"), QStringLiteral("2"), QStringLiteral("CAN - STD"), QStringLiteral("4:6")) +
        Row(QStringLiteral("RPM<>ENG"), QStringLiteral("1"), QStringLiteral("CAN - STD"), QStringLiteral("2:6"));
    // The valid states are kept by row number in an array of their own, apart from the texts, and
    // appear in the Valid column on opening.
    TheApp().m_anSignalValid[0] = 2;
    TheApp().m_anSignalValid[1] = 1;
    view = std::make_unique<CSignalView>();
    EXPECT_EQ(g_bSignalViewOpen, 1u);
    EXPECT_EQ(g_pSignalView, view.get());
    EXPECT_EQ(GetSignalMonitorRows(), view.get());
    ASSERT_EQ(view->List()->model()->columnCount(), 8);
    const char *titles[8] = {"Signal", "Channel", "Protocol", "Data", "Living Sign", "DF", "Valid", "Manual Added"};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(view->List()->model()->headerData(c, Qt::Horizontal).toString(), QLatin1String(titles[c]));
    // DF, Valid and Manual Added have no width, yet their cells hold text that Cell can read.
    for (int c = 5; c < 8; ++c)
        EXPECT_EQ(view->List()->columnWidth(c), 0) << c;
    ASSERT_EQ(view->RowCount(), 2);
    EXPECT_EQ(view->Cell(0, V::Channel), QStringLiteral("CH#B")); // the channel number became its name
    EXPECT_EQ(view->Cell(0, V::Valid), QStringLiteral("2"));
    EXPECT_EQ(view->Cell(1, V::Valid), QStringLiteral("1"));

    // The row was opened with 1, so finding 0 in the application after closing proves that the
    // cell was written back.
    view->SetCell(1, V::Valid, QStringLiteral("0"));
    // Columns 0 to 4 keep their widths over the closing, each its own.
    const int widths[5] = {300, 111, 122, 193, 74};
    for (int c = 0; c < 5; ++c)
        view->List()->setColumnWidth(c, widths[c]);
    view.reset();
    EXPECT_EQ(g_bSignalViewOpen, 0u);
    EXPECT_EQ(g_bSignalViewClosed, 1u);
    EXPECT_EQ(g_pSignalView, nullptr);
    EXPECT_EQ(GetSignalMonitorRows(), nullptr);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(g_anSignalColumnWidths[c], widths[c]) << c;
    EXPECT_EQ(TheApp().m_bSignalColumnsSaved, 1u);
    // Two rows of eight cells give 16 texts.
    ASSERT_EQ(TheApp().m_astrSignalViewTexts.size(), 16);
    EXPECT_EQ(TheApp().m_astrSignalViewTexts[1], QStringLiteral("2")); // saved as the channel number
    EXPECT_EQ(TheApp().m_astrSignalViewTexts[8 + V::Channel], QStringLiteral("1"));
    EXPECT_EQ(TheApp().m_anSignalValid[1], 0);

    // No texts are set before this second opening, so whatever it shows comes from what the first
    // view saved.
    view = std::make_unique<CSignalView>();
    EXPECT_EQ(view->Cell(1, V::Signal), QStringLiteral("RPM<>ENG"));
    EXPECT_EQ(view->Cell(1, V::Valid), QStringLiteral("0"));
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(view->List()->columnWidth(c), widths[c]) << c;
    for (int c = 5; c < 8; ++c)
        EXPECT_EQ(view->List()->columnWidth(c), 0) << c;
}

// The timer runs on opening only if both conditions hold: monitoring is online and the in-place
// view is closed. The second and third cases each break one of them.
TEST_F(SignalViewTest, TheRefreshTimerRunsOnlyOnlineWithoutTheInPlaceMonitor)
{
    struct Case {
        uint32_t offline, inPlaceOpen;
        bool running;
    };
    for (const Case &k : {Case{0, 0, true}, Case{0, 1, false}, Case{1, 0, false}}) {
        // Both flags are set before the view is built, because the decision is taken while it
        // opens.
        g_bOffline = k.offline;
        g_bInPlaceViewOpen = k.inPlaceOpen;
        view = std::make_unique<CSignalView>();
        EXPECT_EQ(view->Timers().IsTimerActive(CSignalView::kRefreshTimer), k.running) << k.offline << k.inPlaceOpen;
        // In the two cases where the timer was not started, this also checks that stopping an idle
        // timer does no harm.
        view->KillRefreshTimer();
        EXPECT_FALSE(view->Timers().IsTimerActive(CSignalView::kRefreshTimer));
        // An explicit start ignores both flags: the timer must run even in the offline case. The
        // condition belongs to the opening, not to this method.
        view->StartRefreshTimer(35);
        EXPECT_TRUE(view->Timers().IsTimerActive(CSignalView::kRefreshTimer));
        // The old view must close before the next pass builds one. Assigning a new view over it
        // would construct the new one first and then destroy the old one, whose closing clears the
        // open flag and the global view pointer.
        view.reset();
    }
    // SetUp restores the offline flag but not this one, so it is put back here for the tests that
    // follow.
    g_bInPlaceViewOpen = 0;
}

// Five rows mix two channels, two protocols, database signals and one signal added by hand. Each
// table entry must carry the key of the record of that very row.
TEST_F(SignalViewTest, RowTablesPairRowsWithTheirRecordsPerChannelAndKind)
{
    DbSignalRecord a = Record(0x100, QStringLiteral("A"), QStringLiteral("F1"), 0);
    // The embedded identifier 5 is expected to turn into a test of the first data byte against the
    // value 5. The other records have none, so their entries expect 0 for both fields.
    a.bEmbeddedIdPresent = 1;
    a.nEmbeddedId = 5;
    AppendDbSignal(0, a);
    AppendDbSignal(1, Record(0x200, QStringLiteral("B"), QStringLiteral("F2"), 1, 2));
    // This is the second record of channel index 0 but belongs to row 3. List position and row
    // number differ on purpose, so a table filled in list order would fail.
    AppendDbSignal(0, Record(0x300, QStringLiteral("C"), QStringLiteral("F3"), 3));
    AddManual(1, 0x400, QStringLiteral("M"), QStringLiteral("FM"), 2);
    TheApp().m_astrSignalViewTexts =
        Row(QStringLiteral("A<>F1"), QStringLiteral("1"), QStringLiteral("CAN - STD"), QStringLiteral("4:6")) +
        Row(QStringLiteral("B<>F2"), QStringLiteral("2"), QStringLiteral("CAN - EXT"), QStringLiteral("4:6")) +
        Row(QStringLiteral("M<>FM"), QStringLiteral("2"), QStringLiteral("CAN - STD"), QStringLiteral("4:2"),
            QStringLiteral("1")) +
        Row(QStringLiteral("C<>F3"), QStringLiteral("1"), QStringLiteral("CAN - STD"), QStringLiteral("4:6")) +
        Row(QStringLiteral("X<>F9"), QStringLiteral("1"), QStringLiteral("CAN - STD"), QStringLiteral("4:6"));
    // Row 4 has no record, so nothing would overwrite this identifier; opening the view has to
    // clear the entry itself.
    g_aSignalRowFrames[4].nIdentifier = 0x999; // an old key is forgotten
    view = std::make_unique<CSignalView>();
    EXPECT_EQ(TheApp().m_nSignalRows, 5u);
    // Channels and protocols count from 1 in the tables: a record stored under channel index 1 is
    // expected as channel 2, and zeros mean that the row has no record.
    struct Want {
        uint32_t id, channel, protocol, firstByteTest, firstByte;
    };
    const Want want[5] = {{0x100, 1, 1, 1, 5},
                          {0x200, 2, 2, 0, 0},
                          {0x400, 2, 1, 0, 0},
                          {0x300, 1, 1, 0, 0},
                          {0, 0, 0, 0, 0}}; // the fifth row has no record of its own
    for (int r = 0; r < 5; ++r) {
        const SignalRowFrame &f = g_aSignalRowFrames[r];
        EXPECT_EQ(f.nIdentifier, want[r].id) << r;
        EXPECT_EQ(f.nChannel, want[r].channel) << r;
        EXPECT_EQ(f.nProtocol, want[r].protocol) << r;
        EXPECT_EQ(f.bFirstByteTest, want[r].firstByteTest) << r;
        EXPECT_EQ(f.nFirstByteValue, want[r].firstByte) << r;
        EXPECT_EQ(TheApp().m_aSignalRowMatch[r].nIdentifier, want[r].id) << r;
        EXPECT_EQ(TheApp().m_aSignalRowMatch[r].nChannel, want[r].channel) << r;
        EXPECT_EQ(TheApp().m_aSignalRowMatch[r].nProtocol, want[r].protocol) << r;
    }
}

// Follows one value from the row's frame slot to its cell, with a second row that gets no value,
// to show that a tick touches only rows marked as updated.
TEST_F(SignalViewTest, TheTimerDecodesOnlyThePendingRowsAndClearsThem)
{
    g_bOffline = 0; // monitoring runs: the view's own timer decodes
    TheApp().m_anDbByteOrder[0] = 3;
    TheApp().m_astrSignalViewTexts =
        Row(QStringLiteral("SPD<>ENG"), QStringLiteral("1"), QStringLiteral("CAN - STD"), QStringLiteral("6:6")) +
        Row(QStringLiteral("RPM<>ENG"), QStringLiteral("1"), QStringLiteral("CAN - STD"), QStringLiteral("6:6"));
    view = std::make_unique<CSignalView>();
    auto *def = new SignalDefNode;
    def->nFrameId = 0x100;
    def->nProtocol = 1;
    def->nDataType = 7; // BCD, eight bits from byte 0
    def->nLength = 8;
    // The key has to equal the Signal text of the row; it is what ties the definition to row 0.
    def->strKey = QStringLiteral("SPD<>ENG");
    // The list ends in a blank spare node. Head and cursor point to the filled definition, the
    // spare pointer to the blank one.
    def->pNext = new SignalDefNode;
    g_apSignalDefHead[0] = g_apSignalDefCursor[0] = def;
    g_apSignalDefSpare[0] = def->pNext;
    // A reference, not a copy: the test marks the slot the view reads, and later sees the view
    // clear the mark in it.
    SignalRowFrame &slot = g_aSignalRowFrames[0];
    slot = SignalRowFrame();
    slot.nIdentifier = 0x100;
    slot.nChannel = 1;
    slot.nProtocol = 1;
    slot.nLength = 1;
    // As BCD, 0x42 is the digits 4 and 2, so the cell must read 42; taken as a plain binary number
    // it would read 66.
    slot.abData[0] = 0x42;

    view->OnTimer(CSignalView::kRefreshTimer); // nothing pending
    EXPECT_TRUE(view->Cell(0, V::Data).isEmpty());
    slot.bUpdated = 1;
    // This tick goes through the timer object instead of calling the handler directly, so the link
    // between the two is covered as well.
    view->Timers().Fire(CSignalView::kRefreshTimer);
    EXPECT_EQ(view->Cell(0, V::Data).trimmed(), QStringLiteral("42"));
    EXPECT_EQ(slot.bUpdated, 0u);
    EXPECT_FALSE(view->Cell(0, V::LivingSign).isEmpty());
    // A decoded value sets the count back to 0. The idle first tick counted too, which is why the
    // other row stands at 2.
    EXPECT_EQ(view->Staleness(0), 0);
    EXPECT_EQ(view->Staleness(1), 2); // two ticks without a value for the second row
}

// The formatting methods are called directly with a record that is in no list. They write to row
// 0, and the same record is changed step by step, so later checks depend on the fields set before
// them.
TEST_F(SignalViewTest, CellsOfSignalsAddedByHand)
{
    TheApp().m_astrSignalViewTexts = Row(QStringLiteral("M<>FM"), QStringLiteral("1"), QStringLiteral("CAN - STD"),
                                         QStringLiteral("4:2"), QStringLiteral("1"));
    view = std::make_unique<CSignalView>();
    // The scaled value is raw * 1 + 10, allowed from -20 to 300, with the unit after two blanks.
    ManualSignalRecord e;
    e.nLength = 8;
    e.fResolution = 1;
    e.fOffset = 10;
    e.fUpperLimit = 300;
    e.fLowerLimit = -20;
    e.strUnit = QStringLiteral("km/h");
    struct Case {
        int type, format;
        uint64_t raw;
        const char *data, *valid;
    };
    // Type 3 reads the eight bits as signed and type 8 as unsigned, so 0xFF is -1 or 255, giving 9
    // or 265 after the offset. Only format 4 scales and adds the unit. Formats 1, 2 and 3 show the
    // raw value as hexadecimal, decimal and binary: 0x7F gives 127, not 137.
    const Case cases[] = {
        {3, 4, 0xFF, "9.00  km/h", "1"},    // signed: -1 x 1 + 10
        {3, 4, 0x80, "-118.00  km/h", "2"}, // -128 + 10 lies below the lower limit -20
        {8, 4, 0xFF, "265.00  km/h", "1"},  {8, 1, 0xFF, "FF", "1"},
        {8, 2, 0x7F, "127", "1"},           {8, 3, 0x05, "00000101", "1"},
    };
    for (const Case &k : cases) {
        e.nDataType = uint32_t(k.type);
        view->FormatScaled(k.format, k.raw, 0, e, 2);
        EXPECT_EQ(view->Cell(0, V::Data), QLatin1String(k.data)) << k.type << ' ' << k.format;
        EXPECT_EQ(view->Cell(0, V::Valid), QLatin1String(k.valid)) << k.type << ' ' << k.format;
    }
    // Limits: equal is valid, above is out of range.
    e.nDataType = 8;
    e.fUpperLimit = 265;
    view->FormatScaled(4, 0xFF, 0, e, 2);
    EXPECT_EQ(view->Cell(0, V::Valid), QStringLiteral("1"));
    // The value is still 255 + 10 = 265, now half a unit above the limit. 264.5 is exact in a
    // float, so no rounding blurs the comparison.
    e.fUpperLimit = 264.5f;
    view->FormatScaled(4, 0xFF, 0, e, 2);
    EXPECT_EQ(view->Cell(0, V::Valid), QStringLiteral("2"));

    // The living sign turns with each value and starts with "\" on an empty cell.
    view->SetCell(0, V::LivingSign, QString());
    view->FormatScaled(4, 1, 0, e, 2);
    EXPECT_EQ(view->Cell(0, V::LivingSign), QStringLiteral("\\"));
    view->FormatScaled(4, 1, 0, e, 2);
    EXPECT_EQ(view->Cell(0, V::LivingSign), QStringLiteral("/"));
    view->FormatScaled(7, 1, 0, e, 2); // a format it does not write: no turn
    EXPECT_EQ(view->Cell(0, V::LivingSign), QStringLiteral("/"));

    e.nLength = 32;
    e.strUnit = QStringLiteral("V");
    // 0x3F800000 is the IEEE 754 pattern of 1.0. The offset of 10 is still set in the record, yet
    // the cell shows 1.00: this method does not apply it. Format 2 writes the number with its unit
    // here, format 1 the bits without it.
    view->FormatFloat(2, 0x3F800000, 0, e, 2);
    EXPECT_EQ(view->Cell(0, V::Data), QStringLiteral("1.00  V"));
    view->FormatFloat(1, 0x3F800000, 0, e, 2);
    EXPECT_EQ(view->Cell(0, V::Data), QStringLiteral("3F800000"));
    EXPECT_EQ(view->Cell(0, V::Valid), QStringLiteral("1"));

    e.nLength = 2;
    e.nDataType = 6;
    // The text is found by the value, not by the position in the list: raw 2 gives the second
    // entry, "Off".
    e.aInterpretations = {{1, QStringLiteral("On")}, {2, QStringLiteral("Off")}};
    view->FormatFlag(5, 2, 0, e, 6);
    EXPECT_EQ(view->Cell(0, V::Data), QStringLiteral("Off"));
    EXPECT_EQ(view->Cell(0, V::Valid), QStringLiteral("1"));
    // No interpretation has the value 3, so the cell gets a single blank and the row counts as not
    // valid. Format 3 below needs no interpretation and shows the same value as two binary digits,
    // which is valid.
    view->FormatFlag(5, 3, 0, e, 6);
    EXPECT_EQ(view->Cell(0, V::Data), QStringLiteral(" "));
    EXPECT_EQ(view->Cell(0, V::Valid), QStringLiteral("0"));
    view->FormatFlag(3, 3, 0, e, 6);
    EXPECT_EQ(view->Cell(0, V::Data), QStringLiteral("11"));
    EXPECT_EQ(view->Cell(0, V::Valid), QStringLiteral("1"));
    e.nDataType = 9;
    // The marker text would be replaced if this combination of type 9 and format 1 wrote the Data
    // cell.
    view->SetCell(0, V::Data, QStringLiteral("kept"));
    view->FormatFlag(1, 3, 0, e, 9);
    EXPECT_EQ(view->Cell(0, V::Data), QStringLiteral("kept"));
    EXPECT_EQ(view->Cell(0, V::Valid), QStringLiteral("1"));
}

// The database record of channel 1 must go with its row. The two manual rows stay but change
// places, since they were saved with channel 2 before channel 1.
TEST_F(SignalViewTest, RefreshWithoutADatabaseKeepsOnlyTheManualSignalsInChannelOrder)
{
    AppendDbSignal(0, Record(0x100, QStringLiteral("A"), QStringLiteral("F1"), 0));
    AddManual(1, 0x400, QStringLiteral("M2"), QStringLiteral("FM"), 1);
    AddManual(0, 0x500, QStringLiteral("M1"), QStringLiteral("FN"), 2);
    TheApp().m_astrSignalViewTexts =
        Row(QStringLiteral("A<>F1"), QStringLiteral("1"), QStringLiteral("CAN - STD"), QStringLiteral("4:6")) +
        Row(QStringLiteral("M2<>FM"), QStringLiteral("2"), QStringLiteral("CAN - STD"), QStringLiteral("4:2"),
            QStringLiteral("1")) +
        Row(QStringLiteral("M1<>FN"), QStringLiteral("1"), QStringLiteral("CAN - STD"), QStringLiteral("4:2"),
            QStringLiteral("1"));
    view = std::make_unique<CSignalView>();
    view->OnRefresh();
    ASSERT_EQ(view->RowCount(), 2);
    EXPECT_EQ(view->Cell(0, V::Signal), QStringLiteral("M1<>FN"));
    EXPECT_EQ(view->Cell(0, V::Channel), QStringLiteral("CH#A"));
    EXPECT_EQ(view->Cell(0, V::DF), QStringLiteral("4:2"));
    EXPECT_EQ(view->Cell(0, V::Manual), QStringLiteral("1"));
    EXPECT_EQ(view->Cell(1, V::Signal), QStringLiteral("M2<>FM"));
    // The row numbers in the records follow the new order: M1 moves from 2 to 0, while M2 stays at
    // 1.
    EXPECT_EQ(TheApp().m_apManualSignalHead[0]->nRowNo, 0);
    EXPECT_EQ(TheApp().m_apManualSignalHead[1]->nRowNo, 1);
    EXPECT_EQ(g_apDbSignalHead[0], nullptr);
    // The saved texts are empty although the view shows two rows. After a refresh that finds a
    // database they hold eight texts per row instead.
    EXPECT_TRUE(TheApp().m_astrSignalViewTexts.isEmpty());
    EXPECT_EQ(g_aSignalRowFrames[0].nIdentifier, 0x500u);
}

// Adds a real database file for the first channel, in which frames and signals have been renamed,
// dropped or moved compared with the records the tests create.
class SignalRefreshDbTest : public SignalViewTest {
protected:
    void SetUp() override
    {
        SignalViewTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("ch1.db"));
        // Frame 0x100 renamed ENG2; A renamed to AA; B only in Parameters, not in the map; frame 0x300 gone;
        // frame 0x400 with embedded ids: D lives under embedded id 7.
        testing_support::SignalDatabaseBuilder db(path);
        // The identifiers are decimal here: 256 is 0x100 and 1024 is 0x400. ENG2 points to its map
        // 1 directly; EMB has the embedded flag and map 0, so its maps are reached through the
        // EmbeddedId table.
        db.Rows("CommandId", "MsgId ProtocolId Acronym EmbeddedIDFlag PrmMapID",
                {{256, 1, "ENG2", 0, 1}, {1024, 1, "EMB", 1, 0}});
        db.Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId", {{1024, 1, 7, 2}});
        // Map 0 holds E: what a record without an embedded id of an embedded-id frame is looked up in.
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                {{1, 0, 0, 10}, {2, 0, 0, 40}, {0, 0, 0, 50}});
        // The names equal those made by Record, "A_name" for "A", while three acronyms differ. The
        // name is therefore what an old record and the database still share, and the acronym is
        // what a refresh brings up to date. Parameters 20 and 30 are in no map.
        db.Rows("Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId",
                {{10, "A_name", "AA", 8, 3},
                 {20, "B_name", "B", 8, 3},
                 {30, "C_name", "C", 8, 3},
                 {40, "D_name", "DD", 8, 3},
                 {50, "E_name", "EE", 8, 3}});
        CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanOne"), path);
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
        TheApp().m_nChannelMask = 1;
    }
    void TearDown() override
    {
        // The view is closed while its data source is still registered; the source is removed
        // afterwards.
        SignalViewTest::TearDown();
        CDataSourceRegistry::Instance().Remove(QStringLiteral("DatabaseOnChanOne"));
    }
    QTemporaryDir dir;
};

TEST_F(SignalRefreshDbTest, RowsFollowTheDatabaseAndVanishWithTheirFrameOrSignal)
{
    AppendDbSignal(0, Record(0x100, QStringLiteral("A"), QStringLiteral("ENG"), 0));
    AppendDbSignal(0, Record(0x100, QStringLiteral("B"), QStringLiteral("ENG"), 1));
    AppendDbSignal(0, Record(0x300, QStringLiteral("C"), QStringLiteral("OLD"), 2));
    DbSignalRecord d = Record(0x400, QStringLiteral("D"), QStringLiteral("EMB"), 3);
    d.bEmbeddedIdPresent = 1;
    // Identifier 7 leads to map 2, and its only entry to parameter 40, which is now called "DD".
    d.nEmbeddedId = 7;
    AppendDbSignal(0, d);
    AddManual(0, 0x500, QStringLiteral("M"), QStringLiteral("FM"), 4);
    TheApp().m_astrSignalViewTexts =
        Row(QStringLiteral("A<>ENG"), QStringLiteral("1"), QStringLiteral("CAN - STD"), QStringLiteral("4:6")) +
        Row(QStringLiteral("B<>ENG"), QStringLiteral("1"), QStringLiteral("CAN - STD"), QStringLiteral("4:6")) +
        Row(QStringLiteral("C<>OLD"), QStringLiteral("1"), QStringLiteral("CAN - STD"), QStringLiteral("4:6")) +
        Row(QStringLiteral("D<>EMB"), QStringLiteral("1"), QStringLiteral("CAN - STD"), QStringLiteral("4:6")) +
        Row(QStringLiteral("M<>FM"), QStringLiteral("1"), QStringLiteral("CAN - STD"), QStringLiteral("4:2"),
            QStringLiteral("1"));
    view = std::make_unique<CSignalView>();
    EXPECT_TRUE(view->CanRefresh());
    view->OnRefresh();
    // B has no map entry and C has no frame, so five rows become three.
    ASSERT_EQ(view->RowCount(), 3);
    EXPECT_EQ(view->Cell(0, V::Signal), QStringLiteral("AA<>ENG2"));
    EXPECT_EQ(view->Cell(1, V::Signal), QStringLiteral("DD<>EMB"));
    EXPECT_EQ(view->Cell(2, V::Signal), QStringLiteral("M<>FM"));
    EXPECT_EQ(TheApp().m_apManualSignalHead[0]->nRowNo, 2); // moved up past the two removed rows
    const DbSignalRecord *first = g_apDbSignalHead[0];
    ASSERT_NE(first, nullptr);
    // Record leaves this field alone; 10 was filled in from the database.
    EXPECT_EQ(first->nParamId, 10u);
    EXPECT_EQ(first->nRowNo, 0);
    ASSERT_NE(first->pNext, nullptr);
    EXPECT_EQ(first->pNext->strFrameSignalAcronym, QStringLiteral("DD<>EMB"));
    EXPECT_EQ(first->pNext->nRowNo, 1);
    ASSERT_EQ(TheApp().m_astrSignalViewTexts.size(), 24);
    EXPECT_EQ(TheApp().m_astrSignalViewTexts[0], QStringLiteral("AA<>ENG2"));
    EXPECT_EQ(TheApp().m_astrSignalViewTexts[1], QStringLiteral("1"));
    // The row tables are rebuilt too: D and M have moved up to rows 1 and 2, and their frame
    // entries with them.
    EXPECT_EQ(g_aSignalRowFrames[1].nIdentifier, 0x400u);
    EXPECT_EQ(g_aSignalRowFrames[2].nIdentifier, 0x500u);
}

// Rows of equal Signal text on two protocols are each checked with their own record, and a record without an
// embedded id of a frame that has them is looked up in map 0. Refresh is offered only with rows, offline.
TEST_F(SignalRefreshDbTest, EqualTextsOnTwoProtocolsAndMapZeroOfAnEmbeddedIdFrame)
{
    view = std::make_unique<CSignalView>();
    EXPECT_FALSE(view->CanRefresh());
    // Closing writes the view's rows to the saved texts, so it has to happen before the test sets
    // its own.
    view.reset();
    // The next two records share identifier, name and joined text; only protocol and row tell them
    // apart.
    AppendDbSignal(0, Record(0x100, QStringLiteral("A"), QStringLiteral("ENG"), 0, 1));
    AppendDbSignal(0, Record(0x100, QStringLiteral("A"), QStringLiteral("ENG"), 1, 2)); // no such frame on CAN - EXT
    AppendDbSignal(0, Record(0x400, QStringLiteral("E"), QStringLiteral("EMB"), 2, 1));
    TheApp().m_astrSignalViewTexts =
        Row(QStringLiteral("A<>ENG"), QStringLiteral("1"), QStringLiteral("CAN - STD"), QStringLiteral("4:6")) +
        Row(QStringLiteral("A<>ENG"), QStringLiteral("1"), QStringLiteral("CAN - EXT"), QStringLiteral("4:5")) +
        Row(QStringLiteral("E<>EMB"), QStringLiteral("1"), QStringLiteral("CAN - STD"), QStringLiteral("4:4"));
    view = std::make_unique<CSignalView>();
    // The answer follows the flag at the time of the call, so the same open view gives both
    // results.
    g_bOffline = 0;
    EXPECT_FALSE(view->CanRefresh());
    g_bOffline = 1;
    ASSERT_TRUE(view->CanRefresh());
    view->OnRefresh();
    ASSERT_EQ(view->RowCount(), 2);
    EXPECT_EQ(view->Cell(0, V::Signal), QStringLiteral("AA<>ENG2"));
    EXPECT_EQ(view->Cell(0, V::Protocol), QStringLiteral("CAN - STD"));
    EXPECT_EQ(view->Cell(1, V::Signal), QStringLiteral("EE<>EMB"));
    // Each row was given a different DF text, so 4:4 proves that this is the former third row.
    EXPECT_EQ(view->Cell(1, V::DF), QStringLiteral("4:4"));
    const DbSignalRecord *first = g_apDbSignalHead[0];
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->nProtocol, 1u);
    EXPECT_EQ(first->nRowNo, 0);
    ASSERT_NE(first->pNext, nullptr);
    EXPECT_EQ(first->pNext->nParamId, 50u);
    EXPECT_EQ(first->pNext->nRowNo, 1);
    EXPECT_EQ(DbSignalCount(0), 2);
}

// A query that fails ends Refresh with the database's own message; the row it was checking stays as it was.
TEST_F(SignalRefreshDbTest, AFailingQueryEndsRefreshWithItsMessageAndKeepsTheRow)
{
    // The file is built in a block of its own, so the builder is gone before the view uses the
    // database.
    const QString broken = dir.filePath(QStringLiteral("broken.db"));
    {
        testing_support::SignalDatabaseBuilder db(broken, {QStringLiteral("CommandId")});
    }
    // Registered under the same name, so the channel now leads to this file instead of the one
    // from SetUp.
    CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanOne"), broken);
    AppendDbSignal(0, Record(0x100, QStringLiteral("A"), QStringLiteral("ENG"), 0));
    TheApp().m_astrSignalViewTexts =
        Row(QStringLiteral("A<>ENG"), QStringLiteral("1"), QStringLiteral("CAN - STD"), QStringLiteral("4:6"));
    view = std::make_unique<CSignalView>();
    testing_support::Messages().Clear();
    view->OnRefresh();
    ASSERT_EQ(view->RowCount(), 1);
    EXPECT_EQ(view->Cell(0, V::Signal), QStringLiteral("A<>ENG"));
    EXPECT_EQ(DbSignalCount(0), 1);
    // Exactly one message: the refresh stops at the failure. Its wording comes from the database,
    // so only its presence is checked.
    ASSERT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_FALSE(testing_support::Messages().LastText().isEmpty());
}

} // namespace
