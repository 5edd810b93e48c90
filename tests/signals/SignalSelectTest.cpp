// Select Signal: the selection dialog's hand-over (scripted here, as the dialog's OK leaves it) becomes rows and
// records over real databases, the manual rows follow, and every end frees the working lists and the hand-over.
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/TableQuery.h"
#include "database/import/VectorHeadlessImport.h"
#include "device/sinks/SignalGraphFrames.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"
#include "signals/SignalSelection.h"
#include "signals/SignalStore.h"
#include "signals/ui/SignalMonitorDialogs.h"
#include "signals/ui/SignalView.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using V = CSignalView;
using testing_support::Messages;

// One signal as the scripted dialog hands it over. The tests build these through Mux or Own and
// then change single fields.
struct Chosen {
    QString name;
    uint32_t paramId = 0;
    // Counts from 1, while the working lists count from 0. The default 0 would give list -1, so an
    // entry needs its channel set before the dialog runs.
    uint32_t channel = 0;
    uint32_t protocol = 0;
    QString acronym;
    // Neither Mux nor Own sets this, so the working records carry 0 and the embedded ids 8 and 24
    // expected in the records cannot come from the hand-over.
    uint32_t embeddedId = 0;
    // Both empty means that no format is carried, and the signal takes the default of its data
    // type.
    QString format, digits;
};

// The selection dialog as its OK leaves things: the view's rows and the database lists gone, the hand-over and
// the working lists filled (the working lists are filled on Cancel too).
class ScriptedSelection : public ISignalMonitorDialogs {
public:
    // The order matters: the working lists are filled first, whatever the result, and a result
    // other than IDOK returns before the rows, the database lists or the hand-over are touched.
    int RunSignalSelection(QWidget *) override
    {
        ++runs;
        for (const Chosen &c : chosen) {
            SelWorkRecord w;
            w.nChannel = c.channel;
            w.strSignalName = c.name;
            w.nParamId = c.paramId;
            w.strAcronym = c.acronym;
            w.nEmbeddedId = c.embeddedId;
            w.strDispFormat = c.format;
            w.strFractDisplay = c.digits;
            w.nProtocol = c.protocol;
            AppendSelWork(int(c.channel) - 1, w);
        }
        if (result != signal_dialogs::IDOK)
            return result;
        // Manual rows leave the view here too, but their records stay, since FreeDbSignalLists is
        // the one list call that follows. OnSelectSignal has to bring these rows back.
        while (g_pSignalView->RowCount() > 0)
            g_pSignalView->DeleteRow(0);
        FreeDbSignalLists();
        // The full count, even above kMaxSelSignals: the test with 51 entries needs the excess to
        // be visible to the view.
        g_nSelSignalCount = int(chosen.size());
        int j = 0;
        for (const Chosen &c : chosen) {
            // The name array has a fixed size, so names beyond it are dropped, while the count and
            // the text lists still take the entry.
            if (j < kMaxSelSignals)
                g_astrSelSignalNames[j] = c.name;
            ++j;
            // The four lists run in parallel: entry j of each belongs to the same signal, in the
            // order chosen across the channels. With channels 1, 2, 1 the rows come out as CH#A,
            // CH#B, CH#A.
            g_astrSelParamIds << QString::number(c.paramId);
            g_astrSelChannels << QString::number(c.channel);
            g_astrSelChannelsCopy << QString::number(c.channel);
            g_astrSelProtocols << QString::number(c.protocol);
        }
        return signal_dialogs::IDOK;
    }
    // The selection tests do not need the two other dialogs, so both answer as cancelled.
    int RunAddNewSignal(QWidget *, AddNewSignalMembers &) override { return signal_dialogs::IDCANCEL; }
    int RunDisplayFormat(QWidget *) override { return signal_dialogs::IDCANCEL; }

    // Kept after a run, so a test that selects twice hands over the same entries again unless it
    // changes them in between.
    std::vector<Chosen> chosen;
    int result = signal_dialogs::IDOK;
    int runs = 0;
};

QString Data(const char *name)
{
    return QStringLiteral(TAVORLIN_TESTDATA_DIR "/dbc/") + QString::fromUtf8(name);
}

// Sets up two channels with a database each, the scripted dialog and a view. Channel 1 supplies
// multiplexed signals through Mux, channel 2 plain ones through Own.
class SignalSelectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp skips the test body, but TearDown still runs, possibly with no
        // view made yet; resetting the empty pointer does nothing.
        ASSERT_TRUE(dir.isValid());
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
        g_astrChannelNames[0] = QStringLiteral("CH#A");
        g_astrChannelNames[1] = QStringLiteral("CH#B");
        g_bOffline = 1;
        // Bits 0 and 1: channels 1 and 2.
        TheApp().m_nChannelMask = 3;
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[1] = 1;
        // Channel 1: the multiplexed frame of a real DBC file, imported by the program.
        const QString mux = dir.filePath(QStringLiteral("mux.mdb"));
        QString error;
        ASSERT_EQ(RunHeadlessImport(Data("others/multiplex.dbc"), mux, &error), 1) << qPrintable(error);
        CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanOne"), mux);
        // Channel 2: a small database of the test's own.
        const QString own = dir.filePath(QStringLiteral("own.db"));
        testing_support::SignalDatabaseBuilder db(own);
        // The last column ties a frame to its parameters through ParameterMapDetails: map 1 gives
        // frame 0x100 the parameters 10 to 14, map 2 gives the J1939 frame parameter 15.
        db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag PrmMapID",
                {{0x100, 1, "EngineData", "ENG", 0, 1}, {0x18FEF100, 6, "CruiseData", "CCV", 0, 2}});
        db.Rows("ParameterMapDetails", "PrmMapId ParamId", {{1, 10}, {1, 11}, {1, 12}, {1, 13}, {1, 14}, {2, 15}});
        // DataTypeId decides the default format the tests expect: 3 and 8 give 4:6, 6 gives 5:6, 4
        // and 5 give 1:6, 2 gives 6:6.
        db.Rows("Parameters", "ParamId ParameterName ParameterAcronym DataTypeId",
                {{10, "Speed_name", "Speed", 3},
                 {11, "Mode_name", "Mode", 6},
                 {12, "Temp_name", "Temp", 4},
                 {13, "Bits_name", "Bits", 5},
                 {14, "Text_name", "Text", 2},
                 {15, "Cruise_name", "Cruise", 8}});
        // Two bits share state parameter 11, to show that it is noted once, and the third names
        // 99, which has no row in Parameters.
        db.Rows("TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded", {{13, 0, 11}, {13, 1, 11}, {13, 2, 99}});
        CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanTwo"), own);
        // The address of a fixture member is handed out, so TearDown has to take it back before
        // the fixture is destroyed.
        SetSignalMonitorDialogs(&dialogs);
        view = std::make_unique<CSignalView>();
    }
    void TearDown() override
    {
        // The view goes first, while the dialog and both databases are still registered.
        view.reset();
        SetSignalMonitorDialogs(nullptr);
        // Tests of other suites register the same source names, so a name left behind would point
        // them to a file in a deleted folder.
        CDataSourceRegistry::Instance().Remove(QStringLiteral("DatabaseOnChanOne"));
        CDataSourceRegistry::Instance().Remove(QStringLiteral("DatabaseOnChanTwo"));
    }
    // A manual row of channel 2 at the end of the view.
    void AddManual(const QString &acronym)
    {
        ManualSignalRecord r;
        r.strSignalAcronym = acronym;
        r.strFrameAcronym = QStringLiteral("M");
        r.nFrameId = 0x300;
        r.nProtocol = 1;
        r.nDataFormat = 2;
        r.strFractDisplay = QStringLiteral("3");
        // Read before InsertRow, so the count is the index the new row is about to get. Record and
        // row must agree on it.
        r.nRowNo = view->RowCount();
        // List 1 is channel 2, as the lists count from 0. The per-row tables are not rebuilt here;
        // the callers do that with RebuildRowTables.
        AppendManualSignal(1, r);
        QStringList cells(8);
        cells[V::Signal] = acronym + QStringLiteral("<>M");
        cells[V::Channel] = g_astrChannelNames[1];
        cells[V::Protocol] = QStringLiteral("CAN - STD");
        cells[V::DF] = QStringLiteral("2:3");
        cells[V::Manual] = QStringLiteral("1");
        view->InsertRow(view->RowCount(), cells);
    }
    // The multiplexed signal of the imported file on one page with its ParamId, acronym and embedded id.
    Chosen Mux(const char *dbcName, int page)
    {
        Chosen c;
        CTableQuery q(QStringLiteral("DatabaseOnChanOne"), QStringLiteral("Parameters"),
                      {QStringLiteral("ParamId"), QStringLiteral("ParameterName"), QStringLiteral("ParameterAcronym")});
        // Works from the inside out: the embedded id gives the parameter map, the map gives its
        // ParamIds, and among those the acronym must begin with the DBC name.
        q.m_strFilter = QStringLiteral("[ParameterAcronym] LIKE ? AND [ParamId] IN (SELECT ParamId FROM "
                                       "ParameterMapDetails WHERE PrmMapId IN (SELECT PrmMapId FROM EmbeddedId "
                                       "WHERE EmbeddedId = ?))");
        // The values fill the question marks in order: Mux("BIT_L", 8) looks for acronyms like
        // BIT_L% on the map of embedded id 8.
        q.m_filterParams = {QString::fromLatin1(dbcName) + QLatin1Char('%'), page};
        q.ReadAll();
        // EXPECT and not ASSERT, because an ASSERT needs a function returning void. On a miss the
        // caller gets an entry with ParamId 0 and channel 0.
        EXPECT_FALSE(q.m_aRows.empty()) << dbcName;
        if (q.m_aRows.empty())
            return c;
        c.paramId = uint32_t(q.m_aRows[0][0].toLongLong());
        c.name = q.m_aRows[0][1].toString();
        c.acronym = q.m_aRows[0][2].toString();
        c.channel = 1;
        c.protocol = 2; // the file's frame has an extended identifier
        return c;
    }
    // Does not look into the database, so a test can also name a parameter that does not exist,
    // such as 77. The protocol is preset to 1; a J1939 signal must override it.
    static Chosen Own(uint32_t paramId, const char *name, const char *acronym)
    {
        Chosen c;
        c.name = QString::fromLatin1(name);
        c.paramId = paramId;
        c.channel = 2;
        c.protocol = 1;
        c.acronym = QString::fromLatin1(acronym);
        return c;
    }
    QStringList Column(int column) const
    {
        QStringList out;
        for (int r = 0; r < view->RowCount(); ++r)
            out << view->Cell(r, column);
        return out;
    }
    // A freed list has a null head, and the lists of the unused channels are checked as well.
    static bool WorkListsFreed()
    {
        for (int c = 0; c < 12; ++c)
            if (g_apSelWorkHead[c] != nullptr)
                return false;
        return true;
    }

    QTemporaryDir dir;
    ScriptedSelection dialogs;
    std::unique_ptr<CSignalView> view;
};

TEST_F(SignalSelectTest, ThreeSignalsOnTwoChannelsBecomeRowsAndRecordsWithTheManualRowsBelow)
{
    TheApp().m_nChannelCount = 2; // the manual row stands on the last channel there is
    // The manual row starts as row 0, so its later place at row 3 shows that it was moved below
    // the three selected signals.
    AddManual(QStringLiteral("hand"));
    view->RebuildRowTables();
    const Chosen first = Mux("BIT_L", 8);
    const Chosen second = Own(10, "Speed_name", "Speed");
    const Chosen third = Mux("BIT_K", 24);
    dialogs.chosen = {first, second, third};
    view->OnSelectSignal();
    EXPECT_EQ(dialogs.runs, 1);
    ASSERT_EQ(view->RowCount(), 4);
    EXPECT_EQ(Column(V::Channel), (QStringList{"CH#A", "CH#B", "CH#A", "CH#B"}));
    EXPECT_EQ(Column(V::Protocol), (QStringList{"CAN - EXT", "CAN - STD", "CAN - EXT", "CAN - STD"}));
    EXPECT_EQ(view->Cell(1, V::Signal), QStringLiteral("Speed<>ENG"));
    EXPECT_EQ(view->Cell(3, V::Signal), QStringLiteral("hand<>M"));
    EXPECT_EQ(Column(V::Manual), (QStringList{"", "", "", "1"}));
    EXPECT_EQ(DbSignalCount(0), 2);
    EXPECT_EQ(DbSignalCount(1), 1);
    // Each list ends in its spare.
    for (int c = 0; c < 2; ++c) {
        // The spare is an empty record that DbSignalCount leaves out: channel 1 counts 2 signals
        // while its chain holds 3 records.
        const DbSignalRecord *r = g_apDbSignalHead[c];
        while (r->pNext != nullptr)
            r = r->pNext;
        EXPECT_EQ(r, g_apDbSignalSpare[c]);
        EXPECT_TRUE(r->strSignalName.isEmpty());
    }
    const DbSignalRecord *l = g_apDbSignalHead[0];
    const DbSignalRecord *k = l->pNext;
    EXPECT_EQ(l->strSignalName, first.name);
    EXPECT_EQ(l->nRowNo, 0);
    // Row numbers run over the whole view and not per channel: row 1 belongs to channel 2, so the
    // second record of channel 1 has row 2.
    EXPECT_EQ(k->nRowNo, 2);
    // A DBC file marks an extended identifier with bit 31. The mask keeps the 29 identifier bits,
    // here 0x123456.
    EXPECT_EQ(l->nFrameId, 2148676694u & 0x1FFFFFFFu);
    EXPECT_EQ(view->Cell(0, V::Signal), l->strSignalAcronym + QStringLiteral("<>") + l->strFrameAcronym);
    // Both carry an embedded id of the frame, each its own.
    EXPECT_NE(l->bEmbeddedIdPresent, 0u);
    EXPECT_NE(k->bEmbeddedIdPresent, 0u);
    EXPECT_EQ(l->nEmbeddedId, 8u);
    EXPECT_EQ(k->nEmbeddedId, 24u);
    EXPECT_EQ(g_apDbSignalHead[1]->nParamId, 10u);
    EXPECT_EQ(g_apDbSignalHead[1]->nRowNo, 1);
    // The record's own row number has to follow the row from 0 to 3, or record and row would no
    // longer belong together.
    EXPECT_EQ(TheApp().m_apManualSignalHead[1]->nRowNo, 3);
    // The per-row tables follow: the receive road matches the embedded ids.
    EXPECT_EQ(TheApp().m_nSignalRows, 4u);
    // Rows 0 and 2 are signals of one multiplexed frame, so the identifier cannot tell them apart;
    // the first data byte, 8 or 24, does.
    EXPECT_EQ(g_aSignalRowFrames[0].bFirstByteTest, 1u);
    EXPECT_EQ(g_aSignalRowFrames[0].nFirstByteValue, 8u);
    EXPECT_EQ(g_aSignalRowFrames[2].nFirstByteValue, 24u);
    EXPECT_EQ(g_aSignalRowFrames[1].nIdentifier, 0x100u);
    EXPECT_EQ(g_aSignalRowFrames[3].nIdentifier, 0x300u);
    EXPECT_EQ(TheApp().m_aSignalRowMatch[3].nRowNo, 3);
    // The hand-over and the working lists are gone, the change is marked.
    EXPECT_TRUE(g_astrSelParamIds.isEmpty());
    EXPECT_TRUE(g_astrSelChannels.isEmpty());
    EXPECT_TRUE(g_astrSelProtocols.isEmpty());
    EXPECT_TRUE(g_astrSelChannelsCopy.isEmpty());
    EXPECT_TRUE(WorkListsFreed());
    EXPECT_EQ(TheApp().m_bSignalListChanged, 1u);
}

// Pairs what the dialog carries over with the DF cell expected, written as format, colon, digits.
struct FormatCase {
    uint32_t paramId;
    const char *name, *acronym, *carriedFormat, *carriedDigits, *df;
};

TEST_F(SignalSelectTest, CarriedFormatsWinAndNewSignalsTakeTheirTypeDefault)
{
    const FormatCase cases[] = {
        {10, "Speed_name", "Speed", "2", "3", "2:3"}, // carried from the view
        {11, "Mode_name", "Mode", "", "", "5:6"},     // ENM
        {12, "Temp_name", "Temp", "", "", "1:6"},     // SFP
        {14, "Text_name", "Text", "", "", "6:6"},     // ASC
        {13, "Bits_name", "Bits", "3", "", "3:"},     // a carried format without digits stays so
    };
    // Pushed in table order, so row r of the view can be compared with cases[r].
    for (const FormatCase &c : cases) {
        Chosen chosen = Own(c.paramId, c.name, c.acronym);
        chosen.format = QString::fromLatin1(c.carriedFormat);
        chosen.digits = QString::fromLatin1(c.carriedDigits);
        dialogs.chosen.push_back(chosen);
    }
    view->OnSelectSignal();
    ASSERT_EQ(view->RowCount(), 5);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(view->Cell(r, V::DF), QString::fromLatin1(cases[r].df)) << "row " << r;
    // The record must hold the same format as the cell, split into its two parts.
    const DbSignalRecord *e = g_apDbSignalHead[1];
    EXPECT_EQ(e->strDispFormat, QStringLiteral("2"));
    EXPECT_EQ(e->strFractDisplay, QStringLiteral("3"));
    EXPECT_EQ(e->nDataTypeId, 3u);
    EXPECT_EQ(e->pNext->strDispFormat, QStringLiteral("5"));
    EXPECT_EQ(e->pNext->strFractDisplay, QStringLiteral("6"));
    // A SNM signal without a carried format takes 4 with 6 digits.
    dialogs.chosen = {Own(10, "Speed_name", "Speed")};
    // A second selection replaces the first. The 2:3 carried for Speed before is not remembered,
    // as this entry carries nothing.
    view->OnSelectSignal();
    EXPECT_EQ(view->Cell(0, V::DF), QStringLiteral("4:6"));
}

// A frame of another protocol than the first is found under the protocol the signal was chosen with.
TEST_F(SignalSelectTest, AJ1939FrameResolvesUnderTheChosenProtocol)
{
    // Parameter 15 hangs on the frame stored under protocol 6, so the preset 1 from Own would not
    // fit it.
    Chosen cruise = Own(15, "Cruise_name", "Cruise");
    cruise.protocol = 6;
    dialogs.chosen = {cruise};
    view->OnSelectSignal();
    ASSERT_EQ(view->RowCount(), 1);
    EXPECT_EQ(view->Cell(0, V::Signal), QStringLiteral("Cruise<>CCV"));
    EXPECT_EQ(view->Cell(0, V::Protocol), QStringLiteral("J1939"));
    EXPECT_EQ(view->Cell(0, V::DF), QStringLiteral("4:6"));
    const DbSignalRecord *r = g_apDbSignalHead[1];
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->nFrameId, 0x18FEF100u);
    EXPECT_EQ(r->nProtocol, 6u);
    EXPECT_EQ(r->strFrameName, QStringLiteral("CruiseData"));
    EXPECT_EQ(r->bEmbeddedIdPresent, 0u);
    EXPECT_EQ(g_aSignalRowFrames[0].nIdentifier, 0x18FEF100u);
    EXPECT_EQ(g_aSignalRowFrames[0].nProtocol, 6u);
}

TEST_F(SignalSelectTest, AMissingSignalIsSkippedAndBitMappedSignalsNoteTheirStateParameters)
{
    // The missing entry stands in the middle on purpose: the third must close up to row 1 and not
    // keep its place as row 2. The same signal chosen twice gives two rows.
    dialogs.chosen = {Own(13, "Bits_name", "Bits"), Own(77, "Gone_name", "Gone"), Own(13, "Bits_name", "Bits")};
    view->OnSelectSignal();
    ASSERT_EQ(view->RowCount(), 2);
    EXPECT_EQ(view->Cell(0, V::DF), QStringLiteral("1:6"));
    EXPECT_EQ(DbSignalCount(1), 2);
    EXPECT_EQ(g_apDbSignalHead[1]->pNext->nRowNo, 1);
    // Parameter 11 once; 99 is not in the database.
    EXPECT_EQ(TheApp().m_astrBitMappedParamIds, QStringList{QStringLiteral("11")});
}

TEST_F(SignalSelectTest, CancelLeavesTheRowsAndFreesTheWorkingLists)
{
    dialogs.chosen = {Own(10, "Speed_name", "Speed")};
    view->OnSelectSignal();
    AddManual(QStringLiteral("hand"));
    view->RebuildRowTables();
    const QStringList before = Column(V::Signal);
    dialogs.result = signal_dialogs::IDCANCEL;
    // The first selection has set the flag, so it is cleared here to show that Cancel does not set
    // it again.
    TheApp().m_bSignalListChanged = 0;
    g_astrSelParamIds << QStringLiteral("10"); // left over: emptied all the same
    view->OnSelectSignal();
    EXPECT_EQ(Column(V::Signal), before);
    // The one signal of the first selection; the manual row is not counted, having its own list.
    EXPECT_EQ(DbSignalCount(1), 1);
    EXPECT_TRUE(WorkListsFreed());
    EXPECT_TRUE(g_astrSelParamIds.isEmpty());
    EXPECT_EQ(TheApp().m_bSignalListChanged, 0u);
}

TEST_F(SignalSelectTest, FiftyOneEntriesAreRefused)
{
    // The same signal 51 times is enough, because the limit counts entries and not different
    // signals.
    for (int i = 0; i < 51; ++i)
        dialogs.chosen.push_back(Own(10, "Speed_name", "Speed"));
    Messages().Clear();
    view->OnSelectSignal();
    EXPECT_EQ(Messages().LastText(), QStringLiteral("More than 50 signals cannot be added for Signal Monitor."));
    // No partial result: the first 50 are not taken either.
    EXPECT_EQ(view->RowCount(), 0);
    EXPECT_EQ(DbSignalCount(1), 0);
    EXPECT_TRUE(WorkListsFreed());
    EXPECT_TRUE(g_astrSelParamIds.isEmpty());
    // Fifty are taken.
    dialogs.chosen.pop_back();
    view->OnSelectSignal();
    EXPECT_EQ(view->RowCount(), 50);
}

} // namespace

namespace {

TEST(SignalViewOpening, FreesTheWorkingListsOfAnEarlierSelection)
{
    // No fixture and no selection here: the lists are filled by hand, and constructing the view is
    // the one step before the check, so the constructor must do the freeing.
    NewSelWorkLists();
    AppendSelWork(3, SelWorkRecord());
    CSignalView view;
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(g_apSelWorkHead[c], nullptr) << c;
}

} // namespace
