// The Display elements written from the program's state and read back into it: the signal monitor in both forms
// with its database signals and signals added by hand, the statistics view and graph, the four signal graphs,
// the diagnostic response view and the LIN emulation; the feature file elements; the reset before a load.
#include "ConfigTestSupport.h"

#include "ParamCases.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "automation/ProgramBlocksState.h"
#include "automation/UcsScript.h"
#include "config/ConfigWindows.h"
#include "config/SignalMonitorReopen.h"
#include "config/XMLSaveLoad.h"
#include "device/sinks/InPlaceRxRows.h"
#include "device/sinks/SignalGraphFrames.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "lin/LinEmulationSetup.h"
#include "lin/LinNodeEmulation.h"
#include "mainframe/ConfigFilePath.h"
#include "mainframe/MainFrameState.h"
#include "monitor/InPlaceRows.h"
#include "monitor/OfflineViewState.h"
#include "monitor/ScrollingMonitorState.h"
#include "platform/ProgramGlobals.h"
#include "signals/SignalStore.h"
#include "stats/GraphConfigRecords.h"
#include "transmit/TftRows.h"

#include <QRegularExpression>

#include <functional>

namespace {

using config_test::LoadBytes;
using config_test::Save;

// The array is taken by value, so the caller's bytes stay as they were, and every occurrence of
// the fragment is changed, not just the first. A fragment that is absent gives the text back
// unchanged, which is why the table tests below assert that the result differs from the input
// before they load it.
QByteArray Replace(QByteArray text, const char *from, const char *to)
{
    return text.replace(from, to);
}

// The windows of a running program, as far as the configuration asks them: the frames that are open report a
// placement, and Display > Diagnostic View opens the response view (its frame sets the open flag).
class FakeWindows : public IConfigWindows {
public:
    void CloseAllViews() override {}
    void ApplyLanguage(int) override {}
    void CheckViewLayoutChanged() override {}
    bool ConfigurationUnsavedAndChanged() override { return false; }
    void RestoreMinimizedMainWindow() override {}
    void SaveConfiguration() override {}
    void ClearBuffer() override {}
    void SaveViewPlacements() override {}
    bool OpenMonitorView(const QString &) override { return true; }
    void MinimizeFrameOfKind(int) override {}
    void OpenGraphView(const QString &) override {}
    void OpenDocumentView(const QString &) override {}
    bool HasViewTemplate(const QString &) override { return true; }
    void SetConfigurationFileName() override {}
    bool RestoreViewZOrder() override { return false; }
    void SetMainWindowTitle(const QString &) override {}
    // One hash serves every frame kind: the key is the kind times ten plus the graph number, so
    // two frames cannot collide while graph numbers stay below ten. A frame that was not
    // registered counts as closed; the result is then false and the caller's placement is left
    // untouched.
    bool OpenFramePlacement(PlacedFrame frame, int graph, platform::WindowPlacement *wp) override
    {
        const int key = int(frame) * 10 + graph;
        if (!placements.contains(key))
            return false;
        *wp = placements.value(key);
        return true;
    }
    // Sets the same flag the real frame would set, so state read after a load looks as if the view
    // had opened. The counter tells an opening made by the reader from a flag that was merely left
    // at 1.
    void OpenDiagnosticView() override
    {
        ++diagnosticViewsOpened;
        CViewMgr::GetInstance()->m_bRespViewOpen = 1;
    }

    // The rectangle is kept as position and size, while saved placements hold edges. A frame
    // registered at left 30 with width 300 is therefore expected later with a right edge of 330.
    void SetOpen(PlacedFrame frame, int graph, QRect normal, platform::ShowState show)
    {
        platform::WindowPlacement wp;
        wp.normal = normal;
        wp.show = show;
        placements.insert(int(frame) * 10 + graph, wp);
    }

    // An entry here is what makes a frame open for the configuration. Clearing the hash closes all
    // frames at once, without touching the program's own open flags.
    QHash<int, platform::WindowPlacement> placements;
    int diagnosticViewsOpened = 0;
};

// An open graph view: its current curve colour, copied into the data store when asked (a signal graph, or the
// statistics graph, which the configuration reaches through its own interface).
template <class View>
class FakeGraphView : public View {
public:
    // The callback stands for the view's live colours: it writes a value into the data store that
    // the store did not hold before. If a save did not ask the view first, the old value would
    // reach the file and the test would see it.
    explicit FakeGraphView(std::function<void()> store) : m_store(std::move(store)) {}
    void StoreGraphSettings() override
    {
        ++calls;
        m_store();
    }
    int calls = 0;

private:
    std::function<void()> m_store;
};

// Signal graphs also receive frames, which the statistics graph's interface does not ask for, so
// this one needs a class of its own where the other is a plain alias. The inherited constructor
// takes the same callback.
class FakeSignalGraphView : public FakeGraphView<ISignalGraph> {
public:
    using FakeGraphView::FakeGraphView;
    void OnFrameReceived(uint32_t) override {}
};
using FakeStatisticsGraphView = FakeGraphView<IGraphSettingsStore>;

// Puts fake windows in place of the program's for the length of one test and puts the program's
// back afterwards. The fake is a member, so it lives from before SetUp until after TearDown, and
// the global pointer to it never outlasts it within that span.
class DisplayElements : public ConfigFileTest {
protected:
    void SetUp() override
    {
        ConfigFileTest::SetUp();
        g_pszConfigFilePath.clear();
        // The current windows have to be fetched before the fake is installed; in the other order
        // TearDown would put the fake back as the program's own, and the pointer would dangle once
        // the fixture is destroyed.
        m_pProgramWindows = GetConfigWindows();
        SetConfigWindows(&windows);
    }
    // The graph views are locals of a test body and are already destroyed when this runs, so the
    // pointers to them are cleared before the base class tears down. They are cleared for every
    // graph, whichever one a test had set.
    void TearDown() override
    {
        SetConfigWindows(m_pProgramWindows);
        for (int g = 0; g < kSignalGraphCount; ++g)
            TheApp().m_apSignalGraphView[g] = nullptr;
        SetStatisticsGraphSettingsStore(nullptr);
        ConfigFileTest::TearDown();
    }

    FakeWindows windows;
    IConfigWindows *m_pProgramWindows = nullptr;
};

// Takes edges, not a size: right and bottom are coordinates. Placement(10, 20, 410, 320, 1) is the
// same area as QRect(10, 20, 400, 300), and the save test checks both forms against each other.
SavedPlacement Placement(int left, int top, int right, int bottom, uint32_t show)
{
    SavedPlacement p;
    p.nLength = 44;
    p.nShowCmd = show;
    // As an unsigned 32-bit number -1 is 4294967295, the form in which the View entries further
    // down spell an unset maximum position.
    p.nMaxX = p.nMaxY = -1;
    p.nLeft = left;
    p.nTop = top;
    p.nRight = right;
    p.nBottom = bottom;
    return p;
}

// Compares all eleven fields, including the flags and the minimum and maximum positions, so a
// field the writer drops or the reader mixes up is noticed even when the four edges are right.
bool SamePlacement(const SavedPlacement &a, const SavedPlacement &b)
{
    return a.nLength == b.nLength && a.nFlags == b.nFlags && a.nShowCmd == b.nShowCmd && a.nMinX == b.nMinX &&
           a.nMinY == b.nMinY && a.nMaxX == b.nMaxX && a.nMaxY == b.nMaxY && a.nLeft == b.nLeft && a.nTop == b.nTop &&
           a.nRight == b.nRight && a.nBottom == b.nBottom;
}

// Holds the characters XML has to escape (ampersand, angle brackets and both kinds of quote),
// spaces, and letters that take two and three bytes in UTF-8. A name that is not escaped, or is
// decoded as Latin-1, does not come back equal.
const QString kOddName = QStringLiteral("A&B \"q\" 'x' <ä> 日本");

// Depends on i alone, so a test can append DbSignal(i) and later call it again for the expected
// value. The variants i = 0, 1 and 2 each carry one special case: the odd name, the embedded
// identifier and the large frame identifier.
DbSignalRecord DbSignal(int i)
{
    DbSignalRecord r;
    r.nParamId = 100 + i;
    // 0x98FEF100 is 2566844672, more than the 2147483647 a signed 32-bit number can hold, so a
    // reader that parses identifiers as signed numbers loses this one. The other two get 0x200 and
    // 0x201.
    r.nFrameId = i == 2 ? 0x98FEF100u : 0x200u + i; // an extended identifier above 2^31
    r.nChannelNo = 2;
    r.bEmbeddedIdPresent = i == 1 ? 1 : 0;
    r.strSignalName = i == 0 ? kOddName : QStringLiteral("Signal %1").arg(i);
    r.strFrameAcronym = QStringLiteral("FR%1").arg(i);
    r.strSignalAcronym = QStringLiteral("SG%1").arg(i);
    // Signal first, then frame. The reader builds this text from the two acronyms and does not
    // take it from the file, so the record has to hold the same combination or the comparison
    // after loading would fail.
    r.strFrameSignalAcronym = r.strSignalAcronym + QStringLiteral("<>") + r.strFrameAcronym;
    r.strFrameName = QStringLiteral("Frame & %1").arg(i);
    r.strDispFormat = QStringLiteral("4:ENG:3");
    r.strFractDisplay = QStringLiteral("%1").arg(i + 2);
    r.nEmbeddedId = 7 + i;
    r.nDataTypeId = 3 + i;
    r.nRowNo = i;
    r.nProtocol = 6; // J1939, 29-bit identifiers; a number no other field of the record holds
    return r;
}

// Like DbSignal, this is called once to fill the list and once more for the expected values, so it
// must give the same record for the same i.
ManualSignalRecord ManualSignal(int i)
{
    // Every field differs from every other of the record, so a field read from another attribute shows.
    ManualSignalRecord r;
    r.strSignalAcronym = i == 0 ? QStringLiteral("日本") : QStringLiteral("Lamp");
    r.strFrameAcronym = i == 0 ? QStringLiteral("Body") : QStringLiteral("Dash");
    // The first record has the largest signed 32-bit value, the second a small one: 0x18 is 24.
    r.nFrameId = i == 0 ? 2147483647u : 0x18u;
    r.nProtocol = 1 + i;
    r.nDataType = 9;
    r.nByteOrder = 2;
    r.nStartByte = 3 + i;
    r.nStartBit = 6 - i;
    r.nLength = 11 + i;
    r.nEmbeddedId = 17 + i;
    // This and the other float values (-40.25, -5.5, 100 and 101) have an exact binary form, so
    // the text in the file can give back the identical number and the test may compare with
    // equality, not with a tolerance.
    r.fResolution = 1.5f;
    r.fOffset = -40.25f;
    r.fUpperLimit = 100.0f + float(i);
    r.fLowerLimit = -5.5f;
    r.strUnit = QStringLiteral("°C & \"K\"");
    r.strFractDisplay = i == 0 ? QStringLiteral("3") : QStringLiteral("7");
    r.nDataFormat = 5 + i;
    // The three database records hold rows 0 to 2, so the manual ones continue with 3 and 4. The
    // numbers match the five monitor rows set up in SetDisplayState.
    r.nRowNo = 3 + i;
    // Only the first record has interpretations. The second shows that a signal without them loads
    // with an empty list and does not inherit those of the record before it.
    if (i == 0)
        r.aInterpretations = {{0, QStringLiteral("Off")}, {1, QStringLiteral("On")}};
    return r;
}

// A state unlike the template in every attribute of the Display and feature file elements.
void SetDisplayState(FakeWindows &windows)
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CViewMgr *views = CViewMgr::GetInstance();
    using Frame = IConfigWindows::PlacedFrame;

    // Signal monitor: closed with its signals configured (the closed form); three database signals on channel 2,
    // two signals added by hand on channel 5.
    store->m_SignalLog.bEnable = 1;
    store->m_SignalLog.strFileName = QStringLiteral("/logs/sig & nals.txt");
    // Each database list ends in an empty spare record. The lists are brought to that state before
    // anything is appended, so they hold just the records added here.
    ResetDbSignalListsToSpares();
    for (int i = 0; i < 3; ++i)
        AppendDbSignal(1, DbSignal(i));
    AppendManualSignal(4, ManualSignal(0));
    AppendManualSignal(4, ManualSignal(1));
    // This mark makes the closed form due at the next save. With the records and rows alone, the
    // save would leave that form out.
    app.m_bSignalColumnsSaved = 1;
    const char *protocols[5] = {"CAN - EXT", "CAN - EXT", "CAN - EXT", "CAN - STD", "CAN - STD"};
    // Builds five rows of eight cells, 40 in all: name, channel, protocol, two run-time cells,
    // display format, Valid and Manual. Rows 0 to 2 are database signals on channel 2 and rows 3
    // and 4 manual ones on channel 5; Valid alternates 0, 1, 0, 1, 0 so that a shifted row shows.
    for (int r = 0; r < 5; ++r)
        app.m_astrSignalViewTexts << (r == 0 ? kOddName : QStringLiteral("SG%1<>FR%1").arg(r))
                                  << QString::number(r < 3 ? 2 : 5) << QString::fromLatin1(protocols[r])
                                  << QStringLiteral("12") << QStringLiteral("*") << QStringLiteral("4:ENG:3")
                                  << QString::number(r % 2) << (r < 3 ? QStringLiteral("0") : QStringLiteral("1"));

    // Statistics view and graph (open: its frame and curves give the placement and colours).
    store->m_bLoggingStatistics = 1;
    store->m_strStatisticsFile = QStringLiteral("C:\\My Logs\\stats ä.csv");
    store->m_SavedFramePlacements.bStatisticsGraphOpened = 1;
    windows.SetOpen(Frame::StatisticsGraph, 0, QRect(30, 40, 300, 200), platform::ShowState::Normal);
    for (int c = 0; c < 12; ++c) {
        // Gives each channel its own colour: channel 2 gets 0x030303 and channel 11 gets 0x0C0C0C.
        // The open view replaces the last one during the save. Only the odd channels are visible.
        store->m_StatisticsGraphSettings.acrColor[c] = 0x010101u * uint32_t(c + 1);
        store->m_StatisticsGraphSettings.abVisible[c] = c % 2;
    }

    // Graph 0 set up and closed, five signals, option word 1; graph 1 open.
    app.m_abSignalGraphFrameFlag[0] = 1;
    COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings.m_anGraphViewState[0] = 1;
    g_awpSignalGraphs[0] = Placement(10, 20, 410, 320, 1);
    TheApp().m_aSignalGraphConfig[0].nSignalCount = 5;
    for (int s = 0; s < 5; ++s) {
        // A slot holds channel, protocol and name. Slot 3 becomes channel 4, protocol 3 % 2 + 1 =
        // 2; slot 4 becomes channel 5, protocol 1. The channel differs in each slot, so slots
        // stored in the wrong order are seen.
        TheApp().m_aSignalGraphConfig[0].aSlots[s] =
            GraphSignalSlot{s + 1, s % 2 + 1, s == 0 ? kOddName : QStringLiteral("G%1").arg(s)};
        store->m_SignalGraphSettings.m_aclrGraphCurve[0][s] = 0x100u + uint32_t(s);
        // Only slot 2 is hidden, so a visibility that is read for the wrong slot or left at its
        // default changes the result.
        store->m_SignalGraphSettings.m_abGraphCurveVisible[0][s] = s == 2 ? 0 : 1;
    }
    app.m_abSignalGraphOpen[1] = 1;
    COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings.m_anGraphViewState[1] = 2;
    TheApp().m_aSignalGraphConfig[1].nSignalCount = 1;
    TheApp().m_aSignalGraphConfig[1].aSlots[0] = GraphSignalSlot{3, 1, QStringLiteral("RPM_ENG")};
    // The maximized state is expected back as show command 3, and the right edge as 50 + 200 =
    // 250.
    windows.SetOpen(Frame::SignalGraph, 1, QRect(50, 60, 200, 100), platform::ShowState::Maximized);

    // Diagnostic response view open.
    views->m_bRespViewOpen = 1;
    windows.SetOpen(Frame::DiagnosticResponse, 0, QRect(5, 6, 700, 400), platform::ShowState::Normal);

    // LIN emulation on channel 4 with three selected nodes and one node on channels 1, 3, 5; the LIN view open.
    LinEmulationEntry &lin = app.m_aLinEmulation[3];
    lin.EmulationConfigured = 1;
    lin.LDFFile = QStringLiteral("/nowhere/body & ä.ldf");
    lin.BusRate = QStringLiteral("19200");
    lin.SelectedSchedule = QStringLiteral("Normal Table");
    lin.MasterChannel = 4;
    g_aLinSelectedNodes[3] = QStringList{QStringLiteral("Master"), QStringLiteral("Door"), QStringLiteral("日本")};
    LinNodeEmulation node;
    node.NodeName = QStringLiteral("Door");
    node.EmulateOnKorvane = 1;
    node.IPAddress = QStringLiteral("192.168.0.9");
    node.SelectedChannel = QStringLiteral("4");
    node.anChannels[0] = 1;
    node.anChannels[1] = 3;
    node.anChannels[2] = 5;
    LinNodeEmulationList(3).append(node);
    // The number of used channels is not part of the node: it lies in a table indexed by channel
    // and by the node's position in the list. The count 3 covers anChannels[0] to [2] filled
    // above; the two tables have to be kept in step by hand.
    g_anLinNodeChannelCount[3][0] = 3;
    // A second node with its own count and channels: each count goes to its own node position.
    LinNodeEmulation second;
    // EmulateOnKorvane is not set for this node, so it must read back as 0 and not as the 1 of the
    // node before it.
    second.NodeName = QStringLiteral("Seat");
    second.IPAddress = QStringLiteral("192.168.0.10");
    second.SelectedChannel = QStringLiteral("6");
    second.anChannels[0] = 7;
    second.anChannels[1] = 9;
    LinNodeEmulationList(3).append(second);
    g_anLinNodeChannelCount[3][1] = 2;
    views->m_bLinInfoViewOpen = 1;
    windows.SetOpen(Frame::LinInformation, 0, QRect(70, 80, 500, 300), platform::ShowState::Minimized);

    // Feature files.
    app.m_bTftDataSaveStatus = 1;
    app.m_strTftFileName = QStringLiteral("/tables/a & b.tft"); // absent: nothing is read
    app.m_strProgramBlockFileName = QStringLiteral("/blocks/ä & b.out");
    g_bProgramBlockDownloaded = 1;
}

// Goes all the way round: fill the program, save, wipe the program, load and compare, then save
// again. The values are compared as well as the bytes, because a field that is neither written nor
// read would still give two equal files.
TEST_F(DisplayElements, TheSavedStateReadsBackAsItWasAndSavesAgainByteForByte)
{
    SetDisplayState(windows);
    // Both views must outlive the saves below, since the program keeps plain pointers to them.
    // Each writes a colour that SetDisplayState did not use, so its presence in the file proves
    // the view was asked.
    FakeStatisticsGraphView statsView(
        [] { COzmGlobalsMgr::GetInstance()->m_StatisticsGraphSettings.acrColor[11] = 0xBEEF; });
    FakeSignalGraphView graphView(
        [] { COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings.m_aclrGraphCurve[1][0] = 0xCAFE; });
    SetStatisticsGraphSettingsStore(&statsView);
    TheApp().m_apSignalGraphView[1] = &graphView;
    const QByteArray saved = Save();
    EXPECT_EQ(statsView.calls, 1);
    EXPECT_EQ(graphView.calls, 1);
    // 0xBEEF is 48879: colours are written as decimal numbers, and the view's value has replaced
    // the 0x0C0C0C set before.
    EXPECT_TRUE(saved.contains("<Channel index=\"11\" Color=\"48879\""));

    // Without this the loaded values could not be told from those still in memory. The fake
    // windows are not among the program's globals, so the frames stay registered as open for the
    // second save.
    ResetProgramGlobalsForTest();
    g_pszConfigFilePath.clear();
    ASSERT_EQ(LoadBytes(saved), kConfigLoaded);
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CViewMgr *views = CViewMgr::GetInstance();

    // Signal monitor, closed form: the rows with empty run-time cells, the records as stored.
    EXPECT_EQ(store->m_SignalLog.bEnable, 1u);
    EXPECT_EQ(store->m_SignalLog.strFileName, QStringLiteral("/logs/sig & nals.txt"));
    EXPECT_EQ(g_bSignalsConfiguredWithSigMonClosed, 1u);
    // Five rows of eight cells. Cells 3 and 4 of a row are run-time values that are not saved, so
    // they come back empty; cell 8 + 6 is Valid of row 1 and cell 39 is Manual of row 4.
    ASSERT_EQ(app.m_astrSignalViewTexts.size(), 40);
    EXPECT_EQ(app.m_astrSignalViewTexts[0], kOddName);
    EXPECT_EQ(app.m_astrSignalViewTexts[1], QStringLiteral("2"));
    EXPECT_TRUE(app.m_astrSignalViewTexts[3].isEmpty());
    EXPECT_TRUE(app.m_astrSignalViewTexts[4].isEmpty());
    EXPECT_EQ(app.m_astrSignalViewTexts[8 + 6], QStringLiteral("1"));
    EXPECT_EQ(app.m_astrSignalViewTexts[39], QStringLiteral("1"));
    // The Valid cell the monitor shows when it opens again comes from the row's kept number.
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(app.m_anSignalValid[r], r % 2) << r;
    ASSERT_EQ(DbSignalCount(1), 3);
    int i = 0;
    // The condition tests pNext and not r, because the last record of a list is the empty spare
    // and must not be compared. With three signals the walk sees three records and stops on the
    // fourth.
    for (const DbSignalRecord *r = g_apDbSignalHead[1]; r->pNext != nullptr; r = r->pNext, ++i) {
        const DbSignalRecord e = DbSignal(i);
        EXPECT_EQ(r->nRowNo, e.nRowNo);
        EXPECT_EQ(r->nParamId, e.nParamId);
        EXPECT_EQ(r->nFrameId, e.nFrameId);
        EXPECT_EQ(r->nProtocol, e.nProtocol);
        EXPECT_EQ(r->nEmbeddedId, e.nEmbeddedId);
        EXPECT_EQ(r->bEmbeddedIdPresent, e.bEmbeddedIdPresent);
        EXPECT_EQ(r->nDataTypeId, e.nDataTypeId);
        EXPECT_EQ(r->nChannelNo, e.nChannelNo);
        EXPECT_EQ(r->strSignalName, e.strSignalName);
        EXPECT_EQ(r->strFrameName, e.strFrameName);
        EXPECT_EQ(r->strFrameSignalAcronym, e.strFrameSignalAcronym);
        EXPECT_EQ(r->strDispFormat, e.strDispFormat);
        EXPECT_EQ(r->strFractDisplay, e.strFractDisplay);
    }
    EXPECT_EQ(g_apDbSignalSpare[1]->pNext, nullptr);
    EXPECT_EQ(DbSignalCount(0), 0);
    // Manual lists have no spare: an empty list has a null head, and the last signal ends the
    // chain. The two assertions come first because the loop below follows two records without
    // checking for null.
    const ManualSignalRecord *m = app.m_apManualSignalHead[4];
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->pNext, nullptr);
    EXPECT_EQ(m->pNext->pNext, nullptr);
    for (int k = 0; k < 2; ++k, m = m->pNext) {
        const ManualSignalRecord e = ManualSignal(k);
        EXPECT_EQ(m->strSignalAcronym, e.strSignalAcronym);
        EXPECT_EQ(m->strFrameAcronym, e.strFrameAcronym);
        EXPECT_EQ(m->nFrameId, e.nFrameId);
        EXPECT_EQ(m->nProtocol, e.nProtocol);
        EXPECT_EQ(m->nEmbeddedId, e.nEmbeddedId);
        EXPECT_EQ(m->nByteOrder, e.nByteOrder);
        EXPECT_EQ(m->nStartByte, e.nStartByte);
        EXPECT_EQ(m->nStartBit, e.nStartBit);
        EXPECT_EQ(m->nLength, e.nLength);
        EXPECT_EQ(m->fResolution, e.fResolution);
        EXPECT_EQ(m->fUpperLimit, e.fUpperLimit);
        EXPECT_EQ(m->fOffset, e.fOffset);
        EXPECT_EQ(m->fLowerLimit, e.fLowerLimit);
        EXPECT_EQ(m->strFractDisplay, e.strFractDisplay);
        EXPECT_EQ(m->nDataType, e.nDataType);
        EXPECT_EQ(m->nDataFormat, e.nDataFormat);
        EXPECT_EQ(m->strUnit, e.strUnit);
        EXPECT_EQ(m->nRowNo, e.nRowNo);
        EXPECT_EQ(m->aInterpretations, e.aInterpretations);
    }

    // Statistics.
    EXPECT_EQ(store->m_bLoggingStatistics, 1u);
    EXPECT_EQ(store->m_strStatisticsFile, QStringLiteral("C:\\My Logs\\stats ä.csv"));
    EXPECT_EQ(store->m_SavedFramePlacements.bStatisticsGraphOpened, 1u);
    // The position and size registered for the frame come back as edges: 30 + 300 = 330 and 40 +
    // 200 = 240.
    const SavedPlacement &sg = store->m_SavedFramePlacements.wpStatisticsGraph;
    EXPECT_EQ(sg.nLeft, 30);
    EXPECT_EQ(sg.nRight, 330);
    EXPECT_EQ(sg.nBottom, 240);
    EXPECT_EQ(store->m_StatisticsGraphSettings.acrColor[11], 0xBEEFu);
    // Channel 2 still has 0x010101 * 3, so the view's change went to channel 11 and nowhere else
    // here.
    EXPECT_EQ(store->m_StatisticsGraphSettings.acrColor[2], 0x030303u);
    EXPECT_EQ(store->m_StatisticsGraphSettings.abVisible[1], 1u);
    EXPECT_EQ(store->m_StatisticsGraphSettings.abVisible[2], 0u);

    // Signal graphs: the closed one with its five signals and placement; the open one by its opened flag.
    EXPECT_EQ(app.m_abSignalGraphFrameFlag[0], 1u);
    EXPECT_EQ(app.m_abSignalGraphOpen[0], 0u);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings.m_anGraphViewState[0], 1u);
    EXPECT_TRUE(SamePlacement(g_awpSignalGraphs[0], Placement(10, 20, 410, 320, 1)));
    // The edges are turned back into position and size for the frame that may be opened later: 410
    // - 10 = 400 wide and 320 - 20 = 300 high.
    EXPECT_EQ(TheAppFrame().m_SignalGraphKept[0].wp.normal, QRect(10, 20, 400, 300));
    ASSERT_EQ(TheApp().m_aSignalGraphConfig[0].nSignalCount, 5);
    EXPECT_EQ(TheApp().m_aSignalGraphConfig[0].aSlots[0].strSignalName, kOddName);
    EXPECT_EQ(TheApp().m_aSignalGraphConfig[0].aSlots[4].nChannelNo, 5);
    EXPECT_EQ(TheApp().m_aSignalGraphConfig[0].aSlots[3].nProtocolNo, 2);
    EXPECT_EQ(store->m_SignalGraphSettings.m_aclrGraphCurve[0][4], 0x104u);
    EXPECT_EQ(store->m_SignalGraphSettings.m_abGraphCurveVisible[0][2], 0u);
    EXPECT_EQ(app.m_abSignalGraphOpen[1], 1u);
    // Graph 1 was saved while open, so it loads with the open flag and without the frame flag, the
    // reverse of graph 0.
    EXPECT_EQ(app.m_abSignalGraphFrameFlag[1], 0u);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings.m_anGraphViewState[1], 2u);
    EXPECT_EQ(g_awpSignalGraphs[1].nShowCmd, 3u);
    EXPECT_EQ(g_awpSignalGraphs[1].nRight, 250);
    EXPECT_EQ(store->m_SignalGraphSettings.m_aclrGraphCurve[1][0], 0xCAFEu);

    // Diagnostic response view: reopened by the reader in its placement.
    EXPECT_EQ(windows.diagnosticViewsOpened, 1);
    EXPECT_EQ(views->m_bRespViewOpen, 1u);
    EXPECT_EQ(store->m_SavedFramePlacements.wpDiagnosticView.nRight, 705);

    // LIN emulation.
    const LinEmulationEntry &lin = app.m_aLinEmulation[3];
    EXPECT_EQ(lin.EmulationConfigured, 1u);
    EXPECT_EQ(lin.LDFFile, QStringLiteral("/nowhere/body & ä.ldf"));
    EXPECT_EQ(lin.BusRate, QStringLiteral("19200"));
    EXPECT_EQ(lin.SelectedSchedule, QStringLiteral("Normal Table"));
    EXPECT_EQ(lin.MasterChannel, 4u);
    // A channel without emulation has -1 as its master channel, held in an unsigned field, hence
    // the cast.
    EXPECT_EQ(app.m_aLinEmulation[0].MasterChannel, uint32_t(-1));
    // This flag covers all channels together: one configured channel is enough to set it.
    EXPECT_EQ(g_bLinEmulationConfigured, 1u);
    EXPECT_EQ(g_aLinSelectedNodes[3],
              (QStringList{QStringLiteral("Master"), QStringLiteral("Door"), QStringLiteral("日本")}));
    ASSERT_EQ(LinNodeEmulationList(3).size(), 2);
    EXPECT_EQ(LinNodeEmulationList(3)[1].NodeName, QStringLiteral("Seat"));
    EXPECT_EQ(LinNodeEmulationList(3)[1].EmulateOnKorvane, 0u);
    EXPECT_EQ(g_anLinNodeChannelCount[3][1], 2);
    EXPECT_EQ(LinNodeEmulationList(3)[1].anChannels[1], 9);
    // The second node has a count of 2, so the entry after its two channels has to stay 0 and must
    // not pick up the 5 of the first node.
    EXPECT_EQ(LinNodeEmulationList(3)[1].anChannels[2], 0);
    const LinNodeEmulation &n = LinNodeEmulationList(3)[0];
    EXPECT_EQ(n.NodeName, QStringLiteral("Door"));
    EXPECT_EQ(n.EmulateOnKorvane, 1u);
    EXPECT_EQ(n.IPAddress, QStringLiteral("192.168.0.9"));
    EXPECT_EQ(n.SelectedChannel, QStringLiteral("4"));
    EXPECT_EQ(g_anLinNodeChannelCount[3][0], 3);
    EXPECT_EQ(n.anChannels[2], 5);
    EXPECT_EQ(views->m_bLinInfoViewOpen, 1u);
    EXPECT_EQ(g_LinViewPlacement.nShowCmd, 2u);
    EXPECT_EQ(g_LinViewPlacement.nLength, 44u); // the record's length, given to a placement that had none
    EXPECT_EQ(TheAppFrame().m_KeptPlacements[8].bKept, 1u);
    EXPECT_EQ(TheAppFrame().m_KeptPlacements[8].wp.normal, QRect(70, 80, 500, 300));

    // Feature files.
    EXPECT_EQ(app.m_bTftDataSaveStatus, 1u);
    EXPECT_EQ(app.m_strTftFileName, QStringLiteral("/tables/a & b.tft"));
    EXPECT_EQ(app.m_strProgramBlockFileName, QStringLiteral("/blocks/ä & b.out"));
    EXPECT_EQ(g_bProgramBlockDownloaded, 1u);

    // The second save, with the same frames open, is the first one byte for byte.
    app.m_bSignalColumnsSaved = 1;
    EXPECT_EQ(Save(), saved);
}

TEST_F(DisplayElements, AFreshProgramWritesTheStartValuesFixture)
{
    QFile f(QStringLiteral(TAVORLIN_FIXTURE_DIR "/start-values.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Both sides are converted to text so that a difference is printed as readable lines and not
    // as a byte dump.
    EXPECT_EQ(QString::fromUtf8(Save()), QString::fromUtf8(f.readAll()));
}

// The template's text as the save writes it: no byte order mark, the save's declaration, line feeds only, empty
// elements without the blank, and the downloaded flag the template does not carry.
QString TemplateInSaveForm()
{
    QString t = QString::fromUtf8(BuiltInTemplateBytes());
    // The mark is removed only if it is there, so a template stored without one passes through
    // unchanged.
    if (t.startsWith(QChar(0xFEFF)))
        t.remove(0, 1);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    t.replace(QStringLiteral(" />"), QStringLiteral("/>"));
    // Has to come after the replacement above: the fragment searched for ends in "/>" without a
    // blank, a form the template's text has only once the blanks are gone.
    t.replace(QStringLiteral("<ProgramBlocks ProgramBlockFilename=\"\"/>"),
              QStringLiteral("<ProgramBlocks ProgramBlockFilename=\"\" ProgramBlockDownloaded=\"0\"/>"));
    return t;
}

// Lines without their indentation, closing tags on the line of the last child: the save's line form.
QString LineForm(QString t)
{
    // The first pattern joins a closing tag to the line before it, with or without indentation;
    // the second strips the indentation of the lines that are left. An element a with one child b
    // on a line of its own thus keeps the break before b and loses the one before the end of a.
    // Both sides of the comparison go through this.
    t.replace(QRegularExpression(QStringLiteral("\n[ \t]*</")), QStringLiteral("</"));
    t.replace(QRegularExpression(QStringLiteral("\n[ \t]+")), QStringLiteral("\n"));
    return t.trimmed();
}

TEST_F(DisplayElements, TheTemplateLoadedAndSavedIsTheTemplate)
{
    // The program is filled first so that the load has to replace the values. On a fresh program
    // the test would also pass if the reader skipped an element whose default equals the
    // template's.
    SetDisplayState(windows);
    ASSERT_EQ(LoadBytes(BuiltInTemplateBytes()), kConfigLoaded);
    EXPECT_EQ(windows.diagnosticViewsOpened, 0);
    // The frames of the earlier state are closed by the load.
    windows.placements.clear();
    CViewMgr::GetInstance()->m_bRespViewOpen = 0;
    // The document is built directly and not through Save, and compared as text. It has to be
    // created before the elements can be written into it.
    CXMLSaveLoad xml;
    ASSERT_TRUE(xml.CreateDocument());
    xml.WriteAllElements();
    EXPECT_EQ(LineForm(xml.DocumentText()), LineForm(TemplateInSaveForm()));
}

// Starts from the filled state for the same reason as the test above, but looks at the program's
// fields. This catches a value that the reader misses and the writer covers up.
TEST_F(DisplayElements, TheTemplateLoadsTheStartValuesOfTheseElements)
{
    SetDisplayState(windows);
    ASSERT_EQ(LoadBytes(BuiltInTemplateBytes()), kConfigLoaded);
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    EXPECT_EQ(store->m_SignalLog.bEnable, 0u);
    EXPECT_TRUE(store->m_SignalLog.strFileName.isEmpty());
    EXPECT_EQ(g_bSignalsConfiguredWithSigMonClosed, 0u);
    EXPECT_TRUE(app.m_astrSignalViewTexts.isEmpty());
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(DbSignalCount(c), 0);
        // An empty database list is not a null head but a single spare record, while the manual
        // list beside it is null when empty. Code that walks the two needs a different end
        // condition for each.
        ASSERT_NE(g_apDbSignalHead[c], nullptr) << "every list holds its spare record";
        EXPECT_EQ(app.m_apManualSignalHead[c], nullptr);
        EXPECT_EQ(app.m_aLinEmulation[c].EmulationConfigured, 0u);
        EXPECT_EQ(app.m_aLinEmulation[c].MasterChannel, uint32_t(-1));
        EXPECT_TRUE(g_aLinSelectedNodes[c].isEmpty());
        EXPECT_TRUE(LinNodeEmulationList(uint32_t(c)).isEmpty());
        EXPECT_EQ(store->m_StatisticsGraphSettings.abVisible[c], 1u);
    }
    EXPECT_EQ(store->m_StatisticsGraphSettings.acrColor[5], 4388736u);
    EXPECT_EQ(store->m_SavedFramePlacements.wpStatisticsGraph.nBottom, 570);
    EXPECT_EQ(store->m_SavedFramePlacements.bStatisticsGraphOpened, 0u);
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(app.m_abSignalGraphOpen[g], 0u);
        EXPECT_EQ(app.m_abSignalGraphFrameFlag[g], 0u);
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings.m_anGraphViewState[g], 0u);
    }
    EXPECT_EQ(g_bLinEmulationConfigured, 0u);
    EXPECT_EQ(g_LinViewPlacement.nRight, 0);
    EXPECT_EQ(TheAppFrame().m_KeptPlacements[8].bKept, 0u) << "a zero placement leaves the frame its default";
    EXPECT_EQ(CViewMgr::GetInstance()->m_bLinInfoViewOpen, 0u);
    EXPECT_EQ(CViewMgr::GetInstance()->m_bRespViewOpen, 0u);
    EXPECT_EQ(app.m_bTftDataSaveStatus, 0u);
    // The name is one blank here, not an empty text, so isEmpty() is false for it.
    EXPECT_EQ(app.m_strTftFileName, QStringLiteral(" "));
    EXPECT_TRUE(app.m_strProgramBlockFileName.isEmpty());
    EXPECT_EQ(g_bProgramBlockDownloaded, 0u);
}

// ---- The signal monitor's two forms

// The monitor view open at save time: its frame recorded its rows and its View entry is written.
void RecordOpenSignalView(const QStringList &rows)
{
    CTavorlinAppFrame &s = TheAppFrame();
    s.m_bViewRecorded = 1;
    s.m_strFocusedViewName = QStringLiteral("SignalView");
    s.m_nColumnCount = 8;
    for (uint32_t c = 0; c < 8; ++c)
        s.m_anColumnWidths[c] = 50 + c;
    s.m_wpFocusedView.normal = QRect(1, 2, 300, 200);
    s.m_astrSignalRows = rows;
}

// One row of eight cells. Cells 3 and 4 ("9" and "*") are run-time values and cell 6 is Valid;
// those three do not survive into the reopen rows, which keep cells 0, 1, 2, 5 and 7.
QStringList OpenRows()
{
    return QStringList{QStringLiteral("SG0<>FR0"), QStringLiteral("2"), QStringLiteral("CAN - EXT"),
                       QStringLiteral("9"),        QStringLiteral("*"), QStringLiteral("4"),
                       QStringLiteral("1"),        QStringLiteral("0")};
}

TEST_F(DisplayElements, BothFormsDueGiveSixChildrenAndTheOpenedFormReadsTheRecordsOnce)
{
    SetDisplayState(windows);
    // SetDisplayState already made the closed form due; recording an open view makes the opened
    // form due as well, so both are written under the same element.
    RecordOpenSignalView(OpenRows());
    const QByteArray saved = Save();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(saved.constData(), size_t(saved.size())));
    const pugi::xml_node monitor = doc.child("Tavorlin").child("Display").child("SignalMonitor");
    // With the monitor open the flag says false although the closed form is present in the file,
    // and this value decides which of the two the reader takes.
    EXPECT_STREQ(monitor.attribute("SignalsConfiguredWithSigMonClosed").value(), "false");
    QStringList children;
    for (pugi::xml_node c = monitor.first_child(); c; c = c.next_sibling())
        children << QString::fromUtf8(c.type() == pugi::node_element ? c.name() : "#text");
    EXPECT_EQ(children.first(), QStringLiteral("ConfiguredSignals")) << "no indentation text before it";
    children.removeAll(QStringLiteral("#text"));
    EXPECT_EQ(children, (QStringList{"ConfiguredSignals", "DatabaseSignals", "NonDatabaseSignals", "ConfiguredSignals",
                                     "DatabaseSignals", "NonDatabaseSignals"}));
    // The opened form carries the open view's rows.
    EXPECT_EQ(monitor.child("ConfiguredSignals")
                  .next_sibling("ConfiguredSignals")
                  .child("Signal")
                  .attribute("DispFormat")
                  .as_string(),
              std::string("4"));

    ResetProgramGlobalsForTest();
    // The same object has to be used for the load and for the View entry, because ReadOpenedView
    // works on the document this object still holds.
    CXMLSaveLoad xml;
    ASSERT_EQ(xml.LoadConfigurationBytes(saved), kConfigLoaded);
    // The flag reads "false": the closed form is not read, the rows come with the View entry.
    EXPECT_TRUE(TheApp().m_astrSignalViewTexts.isEmpty());
    EXPECT_EQ(DbSignalCount(1), 0);
    ASSERT_EQ(xml.CountOpenedViews(), 1);
    // Only this step brings in the records: after the load the list was empty, and after the View
    // entry it holds the three database signals and the two manual ones.
    xml.ReadOpenedView(0);
    EXPECT_EQ(g_nReopenSignalCount, 1);
    EXPECT_EQ(g_astrReopenSignalRows, (QStringList{"SG0<>FR0", "2", "CAN - EXT", "4", "0"})); // without the Valid text
    EXPECT_EQ(g_anSignalColumnWidths[7], 57);
    EXPECT_EQ(DbSignalCount(1), 3);
    int manual = 0;
    for (const ManualSignalRecord *m = TheApp().m_apManualSignalHead[4]; m != nullptr; m = m->pNext)
        ++manual;
    EXPECT_EQ(manual, 2);

    // A hand-edited file whose closed form is also read ("true") does not carry the records twice.
    ResetProgramGlobalsForTest();
    CXMLSaveLoad edited;
    ASSERT_EQ(edited.LoadConfigurationBytes(Replace(saved, "SignalsConfiguredWithSigMonClosed=\"false\"",
                                                    "SignalsConfiguredWithSigMonClosed=\"true\"")),
              kConfigLoaded);
    // The closed form has now filled the lists during the load. Reading the View entry must leave
    // three records and not make six of them.
    EXPECT_EQ(DbSignalCount(1), 3);
    edited.ReadOpenedView(0);
    EXPECT_EQ(DbSignalCount(1), 3);
    manual = 0;
    for (const ManualSignalRecord *m = TheApp().m_apManualSignalHead[4]; m != nullptr; m = m->pNext)
        ++manual;
    EXPECT_EQ(manual, 2);

    // The reopened view builds its rows from the View entry's rows.
    HandReopenRowsToSignalView();
    // The five kept cells are spread over eight again: the format goes to cell 5 and the manual
    // mark to cell 7, while the run-time cells 3 and 4 and the Valid cell 6 are empty.
    // ReadOpenedView must have run before, since it supplies the rows.
    EXPECT_EQ(TheApp().m_astrSignalViewTexts, (QStringList{"SG0<>FR0", "2", "CAN - EXT", "", "", "4", "", "0"}));
}

TEST_F(DisplayElements, ClosedFormWritesEveryWholeRowAndIsDueOnlyAfterTheViewClosedWithSignals)
{
    CTavorlinApp &app = TheApp();
    for (int k = 0; k < 17; ++k)
        app.m_astrSignalViewTexts << QStringLiteral("c%1").arg(k);
    // Not closed since the load: no closed form.
    AppendDbSignal(0, DbSignal(0));
    // There are rows and a record at this point, but the mark is still missing, so nothing of the
    // form may appear.
    EXPECT_FALSE(Save().contains("<ConfiguredSignals"));
    app.m_bSignalColumnsSaved = 1;
    const QByteArray saved = Save();
    EXPECT_EQ(saved.count("<Signal SignalName="), 2) << "17 cells: two whole rows, the last cell is not written";
    // The second row starts at cell 8. Name, channel and protocol are c8 to c10, the run-time
    // cells c11 and c12 are skipped, and c13 to c15 follow as format, Valid and Manual.
    EXPECT_TRUE(saved.contains("<Signal SignalName=\"c8\" ChannelNo=\"c9\" Protocol=\"c10\" DispFormat=\"c13\" "
                               "Valid=\"c14\" Manual=\"c15\"/>"));
    // Once set the mark stays, also after the signals are gone, until a configuration is loaded.
    FreeDbSignalLists();
    EXPECT_TRUE(Save().contains("SignalsConfiguredWithSigMonClosed=\"true\""));
    // The load resets the mark, so the last save does not claim a closed monitor any more.
    ASSERT_EQ(LoadBytes(BuiltInTemplateBytes()), kConfigLoaded);
    EXPECT_FALSE(Save().contains("SignalsConfiguredWithSigMonClosed=\"true\""));
}

// The combined name is deliberately one that fits neither naming, so the test can tell whether the
// reader takes it from the file or builds it from ENG and RPM.
DbSignalRecord EngRpm()
{
    DbSignalRecord r = DbSignal(0);
    r.strFrameAcronym = QStringLiteral("ENG");
    r.strSignalAcronym = QStringLiteral("RPM");
    r.strFrameSignalAcronym = QStringLiteral("anything");
    return r;
}

// Graph 0 holds ENG_RPM on channel 1 and on channel 2; the record ENG/RPM lies in the list of channel index c.
QByteArray OlderNamesSample(int c, bool viewOpen)
{
    ResetProgramGlobalsForTest();
    AppendDbSignal(c, EngRpm());
    TheApp().m_bSignalColumnsSaved = 1;
    // Two identical rows on channel 1, to show how many of them one record renames.
    if (viewOpen)
        RecordOpenSignalView(QStringList{"ENG_RPM", "1", "CAN - STD", "", "", "4", "1", "0", "ENG_RPM", "1",
                                         "CAN - STD", "", "", "4", "1", "0"});
    TheApp().m_aSignalGraphConfig[0].nSignalCount = 2;
    // Both slots have the same older name and differ only in the channel, so a renaming that
    // ignores the channel would change both.
    TheApp().m_aSignalGraphConfig[0].aSlots[0] = GraphSignalSlot{1, 1, QStringLiteral("ENG_RPM")};
    TheApp().m_aSignalGraphConfig[0].aSlots[1] = GraphSignalSlot{2, 1, QStringLiteral("ENG_RPM")};
    TheApp().m_abSignalGraphFrameFlag[0] = 1;
    const QByteArray saved = Save();
    ResetProgramGlobalsForTest();
    return saved;
}

// The older name puts the frame first, ENG_RPM. A graph signal becomes RPM_ENG with an underscore,
// while the record and the monitor's rows join the same parts with "<>".
TEST_F(DisplayElements, ARecordOfTheOlderNamingRenamesGraphSignalsAndReopenRowsOfItsChannelOnly)
{
    ASSERT_EQ(LoadBytes(OlderNamesSample(0, false)), kConfigLoaded);
    EXPECT_EQ(TheApp().m_aSignalGraphConfig[0].aSlots[0].strSignalName, QStringLiteral("RPM_ENG"));
    EXPECT_EQ(TheApp().m_aSignalGraphConfig[0].aSlots[1].strSignalName, QStringLiteral("ENG_RPM")) << "another channel";
    ASSERT_EQ(DbSignalCount(0), 1);
    EXPECT_EQ(g_apDbSignalHead[0]->strFrameSignalAcronym, QStringLiteral("RPM<>ENG")) << "not the file's text";

    // With the record in the list of channel 2 the result is reversed: slot 0 keeps the older name
    // and slot 1 is renamed.
    ASSERT_EQ(LoadBytes(OlderNamesSample(1, false)), kConfigLoaded);
    EXPECT_EQ(TheApp().m_aSignalGraphConfig[0].aSlots[0].strSignalName, QStringLiteral("ENG_RPM"));
    EXPECT_EQ(TheApp().m_aSignalGraphConfig[0].aSlots[1].strSignalName, QStringLiteral("RPM_ENG"));

    // The opened form: the View entry's rows are read before the records, and the first row of the channel
    // that still has the older name is renamed.
    CXMLSaveLoad xml;
    ASSERT_EQ(xml.LoadConfigurationBytes(OlderNamesSample(0, true)), kConfigLoaded);
    ASSERT_EQ(xml.CountOpenedViews(), 1);
    xml.ReadOpenedView(0);
    // Two rows of five cells, so index 0 is the name in the first row and index 5 the name in the
    // second.
    ASSERT_EQ(g_astrReopenSignalRows.size(), 10);
    EXPECT_EQ(g_astrReopenSignalRows[0], QStringLiteral("RPM<>ENG"));
    EXPECT_EQ(g_astrReopenSignalRows[5], QStringLiteral("ENG_RPM")) << "only the first of the channel is renamed";
    EXPECT_EQ(TheApp().m_aSignalGraphConfig[0].aSlots[0].strSignalName, QStringLiteral("RPM_ENG"));
}

// ---- Reader rules of the template's elements

struct DisplayCase : testing_support::NamedCase {
    const char *from;
    const char *to;
    std::function<bool()> check;
};

class DisplayReaderRules : public ConfigFileTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(DisplayReaderRules, ReadAsTheFileSays)
{
    const QByteArray file = Replace(BuiltInTemplateBytes(), GetParam().from, GetParam().to);
    // If the template's wording changes, the edit finds nothing and the check would run on the
    // plain template, where some checks might pass by accident. The test stops here instead.
    ASSERT_NE(file, BuiltInTemplateBytes()) << GetParam().name;
    ASSERT_EQ(LoadBytes(file), kConfigLoaded) << GetParam().name;
    EXPECT_TRUE(GetParam().check()) << GetParam().name;
}

// The template's whole entry for graph 0, shared by the two cases that replace it with an entry of
// their own.
const char *kGraph0 =
    "<Graph index=\"0\" SignalGraphConfigured=\"false\" SignalGraphOpened=\"false\" SignalGraphFlags=\"0\" />";

INSTANTIATE_TEST_SUITE_P(
    Table, DisplayReaderRules,
    ::testing::Values(
        DisplayCase{"Color before index goes to the slot of the index", kGraph0,
                    "<Graph index=\"0\" SignalGraphConfigured=\"true\" SignalGraphOpened=\"false\" "
                    "SignalGraphFlags=\"1\"><ConfiguredSignals NoOfSignals=\"3\"><Signal Color=\"77\" index=\"2\" "
                    "SignalName=\"late\"/></ConfiguredSignals></Graph>",
                    [] {
                        // The colour stands before the index in the element, so it can only be
                        // stored once the index is known. It goes to slot 2, while slot 0 keeps
                        // its default of 0xFF and an empty name. The signal count is 3 as
                        // NoOfSignals says, although one signal is listed.
                        const SignalGraphSettings &c = COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings;
                        return c.m_aclrGraphCurve[0][2] == 77 && c.m_aclrGraphCurve[0][0] == 0xFF &&
                               TheApp().m_aSignalGraphConfig[0].aSlots[2].strSignalName == QLatin1String("late") &&
                               TheApp().m_aSignalGraphConfig[0].aSlots[0].strSignalName.isEmpty() &&
                               TheApp().m_aSignalGraphConfig[0].nSignalCount == 3 &&
                               COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings.m_anGraphViewState[0] == 1u;
                    }},
        DisplayCase{
            "an open graph loads open, not configured", kGraph0,
            "<Graph index=\"0\" SignalGraphConfigured=\"true\" SignalGraphOpened=\"true\" SignalGraphFlags=\"0\">"
            "<WindowPlacements NormalPosition=\"bottom = 90,left = 1,top = 2,right = 80\" ShowCmd=\"1\"/>"
            "<ConfiguredSignals NoOfSignals=\"0\"/></Graph>",
            [] {
                // The entry says both configured and opened. Opened wins: the frame flag stays 0,
                // and the placement is still read.
                return TheApp().m_abSignalGraphOpen[0] == 1 && TheApp().m_abSignalGraphFrameFlag[0] == 0 &&
                       g_awpSignalGraphs[0].nBottom == 90;
            }},
        DisplayCase{"statistics channels in descending order",
                    "<Channel index=\"0\" Color=\"255\" Visibility=\"true\" />",
                    "<Channel index=\"0\" Color=\"7\" Visibility=\"TRUE\" />",
                    [] {
                        // Only the lower-case word counts as true. "TRUE" gives 0 here, while the
                        // colour beside it is read normally.
                        const StatisticsGraphSettings &g = COzmGlobalsMgr::GetInstance()->m_StatisticsGraphSettings;
                        return g.acrColor[0] == 7 && g.abVisible[0] == 0;
                    }},
        DisplayCase{"selected node names with two commas and a trailing one",
                    "MasterChannel=\"-1\" NodesSelectedInLDFFile=\"\"",
                    "MasterChannel=\"3\" NodesSelectedInLDFFile=\"A,,B,\"",
                    [] {
                        // A comma ends a name, so the last one adds no empty entry, but the two in
                        // the middle enclose one: "A,,B," gives three names.
                        return g_aLinSelectedNodes[0] == QStringList{"A", "", "B"} &&
                               TheApp().m_aLinEmulation[0].MasterChannel == 3;
                    }},
        DisplayCase{"a node of no channels", "<EmulationConfiguration />",
                    "<EmulationConfiguration><Node index=\"0\" NodeName=\"N\" NoOfChannels=\"0\" ChannelList=\"4_5\"/>"
                    "</EmulationConfiguration>",
                    [] {
                        // The count decides, not the list: with NoOfChannels at 0, the text "4_5"
                        // leaves the node's first channel at 0.
                        return LinNodeEmulationList(0).size() == 1 && g_anLinNodeChannelCount[0][0] == 0 &&
                               LinNodeEmulationList(0)[0].anChannels[0] == 0;
                    }},
        DisplayCase{
            "emulation configured on one channel", "<Channel index=\"3\" EmulationConfigured=\"false\"",
            "<Channel index=\"3\" EmulationConfigured=\"true\"",
            [] { return g_bLinEmulationConfigured == 1 && TheApp().m_aLinEmulation[3].EmulationConfigured == 1; }},
        DisplayCase{"a closed diagnostic view is not opened and keeps its placement for its next opening",
                    "NormalPosition=\"bottom = 425,left = 62,top = 36,right = 769\"",
                    "NormalPosition=\"bottom = 9,left = 1,top = 2,right = 8\"",
                    [] {
                        // The placement is stored although the view stays closed, so it is there
                        // when the view is opened later.
                        return COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.wpDiagnosticView.nRight == 8 &&
                               CViewMgr::GetInstance()->m_bRespViewOpen == 0;
                    }},
        DisplayCase{"program block read", "<ProgramBlocks ProgramBlockFilename=\"\" />",
                    "<ProgramBlocks ProgramBlockFilename=\"/b/x.out\" ProgramBlockDownloaded=\"1\" />",
                    [] {
                        // The downloaded flag is written as a number, unlike the flags of the
                        // other elements, which are the words true and false.
                        return TheApp().m_strProgramBlockFileName == QLatin1String("/b/x.out") &&
                               g_bProgramBlockDownloaded == 1;
                    }},
        DisplayCase{"TRUE does not tie the transmit table", "TFTDataSaveStatus=\"false\"", "TFTDataSaveStatus=\"TRUE\"",
                    [] { return TheApp().m_bTftDataSaveStatus == 0; }}),
    testing_support::CaseName());

// Needs the fake windows, which the table test above does not have, because the load really asks
// for the view to be opened. The edges differ from the template's in all four values, so an edit
// that did not apply would fail the last two expectations.
TEST_F(DisplayElements, AnOpenDiagnosticViewIsReopenedInItsPlacement)
{
    const QByteArray file =
        Replace(Replace(BuiltInTemplateBytes(), "DiagnosticViewOpened=\"false\"", "DiagnosticViewOpened=\"true\""),
                "bottom = 425,left = 62,top = 36,right = 769", "bottom = 500,left = 10,top = 20,right = 600");
    ASSERT_EQ(LoadBytes(file), kConfigLoaded);
    EXPECT_EQ(windows.diagnosticViewsOpened, 1);
    const SavedPlacement &p = COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.wpDiagnosticView;
    EXPECT_EQ(p.nLeft, 10);
    EXPECT_EQ(p.nBottom, 500);
}

TEST_F(DisplayElements, AScrollingViewWithTwoWidthsKeepsTheOtherEight)
{
    // Ten widths are preset to a value the file does not contain; the file supplies only two, and
    // the reader must not fill the other eight with zeros.
    for (int c = 0; c < 10; ++c)
        g_anScrollColumnWidths[c] = 33;
    CTavorlinAppFrame &s = TheAppFrame();
    s.m_bViewRecorded = 1;
    s.m_strFocusedViewName = QStringLiteral("ScrollingView");
    s.m_nColumnCount = 2;
    s.m_anColumnWidths[0] = 100;
    s.m_anColumnWidths[1] = 80;
    const QByteArray saved = Save();
    ASSERT_TRUE(saved.contains("ColumnWidths=\"100_80\""));
    CXMLSaveLoad xml;
    ASSERT_EQ(xml.LoadConfigurationBytes(saved), kConfigLoaded);
    xml.ReadOpenedView(0);
    EXPECT_EQ(g_anScrollColumnWidths[0], 100);
    EXPECT_EQ(g_anScrollColumnWidths[1], 80);
    for (int c = 2; c < 10; ++c)
        EXPECT_EQ(g_anScrollColumnWidths[c], 33) << c;
}

// Each view kind takes exactly its own count of widths into its own table and clears its own closed flag; the
// file gives 16 distinct widths, so a count moved by one or a table of another kind shows.
TEST_F(DisplayElements, EachViewKindReadsItsOwnWidthsFlagAndPlacement)
{
    // The two function pointers hide that each kind has a table of its own type and owner. They
    // are null for the kinds without columns, so code using them checks first.
    struct Row {
        int kind;
        const char *name;
        int count;
        int64_t (*width)(int);
        void (*fill)(int);
        uint32_t *closed;
    };
    const Row rows[] = {
        {0, "ScrollingView", 10, [](int i) -> int64_t { return g_anScrollColumnWidths[i]; },
         [](int v) { std::fill(std::begin(g_anScrollColumnWidths), std::end(g_anScrollColumnWidths), v); },
         &g_bScrollingViewClosed},
        {1, "InPlaceView", 11, [](int i) -> int64_t { return inplace::g_anInPlaceColWidths[i]; },
         [](int v) { std::fill(std::begin(inplace::g_anInPlaceColWidths), std::end(inplace::g_anInPlaceColWidths), v); },
         &g_bInPlaceViewClosed},
        {2, "SignalView", 8, [](int i) -> int64_t { return g_anSignalColumnWidths[i]; },
         [](int v) { std::fill(std::begin(g_anSignalColumnWidths), std::end(g_anSignalColumnWidths), v); },
         &g_bSignalViewClosed},
        {3, "OfflineBufferView", 11, [](int i) -> int64_t { return g_anOfflineColumnWidths[i]; },
         [](int v) { std::fill(std::begin(g_anOfflineColumnWidths), std::end(g_anOfflineColumnWidths), v); },
         &g_bOfflineViewClosed},
        {4, "StatusView", 0, nullptr, nullptr, &g_bStatusViewClosed},
        {6, "TransmitView", 15,
         [](int i) -> int64_t { return CViewMgr::GetInstance()->m_anTftColumnWidths[i]; },
         [](int v) {
             std::fill(std::begin(CViewMgr::GetInstance()->m_anTftColumnWidths),
                       std::end(CViewMgr::GetInstance()->m_anTftColumnWidths), uint32_t(v));
         },
         &g_bTransmitViewClosed},
        {7, "Playback", 0, nullptr, nullptr, &g_bPlaybackViewClosed},
    };
    uint32_t *const allClosed[] = {&g_bScrollingViewClosed, &g_bInPlaceViewClosed, &g_bSignalViewClosed,
                                   &g_bOfflineViewClosed,   &g_bStatusViewClosed,  &g_bTransmitViewClosed,
                                   &g_bPlaybackViewClosed};
    for (const Row &r : rows) {
        // Puts 7 into every table, a value outside the 11 to 26 the file gives, so any table that
        // is written shows. All closed flags are set to 1, and 99 is a kind none of the rows has.
        for (const Row &other : rows)
            if (other.fill != nullptr)
                other.fill(7);
        for (uint32_t *closed : allClosed)
            *closed = 1;
        g_nCurrentViewKind = 99;
        // Only the name, the kind and the minimize value change from row to row. The value is 0x81
        // plus the kind, for example 0x87 for the transmit view, so one remembered from the row
        // before does not match.
        const QByteArray text =
            QByteArray("<Tavorlin Version=\"5.0\"><OpenedViews><View DocumentName=\"") + r.name +
            "\" DocumentFlag=\"" + QByteArray::number(r.kind) +
            "\" ColumnWidths=\"11_12_13_14_15_16_17_18_19_20_21_22_23_24_25_26\" WindowMinimize=\"" +
            QByteArray::number(0x81 + r.kind) +
            "\"><WindowPlacements Flags=\"0\" Length=\"44\" MaxPosition=\"x = 4294967295,y = 4294967295\" "
            "MinPosition=\"x = 0,y = 0\" NormalPosition=\"bottom = 570,left = 220,top = 248,right = 800\" "
            "ShowCmd=\"1\"/></View></OpenedViews></Tavorlin>";
        CXMLSaveLoad xml;
        // The text is parsed and the root set by hand in place of a full configuration load, so
        // the preset tables and flags are still there when the View entry is read. The root must
        // be set before the views are counted.
        ASSERT_TRUE(xml.m_XmlUtility.LoadText(text)) << r.name;
        xml.m_pRootNode = xml.m_XmlUtility.GetRootNode();
        ASSERT_EQ(xml.CountOpenedViews(), 1);
        xml.ReadOpenedView(0);
        EXPECT_EQ(xml.PendingDocName(), QString::fromLatin1(r.name));
        EXPECT_EQ(g_nCurrentViewKind, uint32_t(r.kind)) << r.name;
        EXPECT_EQ(xml.MinimizedViewsMask(), uint32_t(0x81 + r.kind)) << r.name;
        // The order is left, top, right, bottom, each padded to four digits, whereas the attribute
        // lists bottom first.
        EXPECT_EQ(g_strPendingPlacement, QStringLiteral("0220 0248 0800 0570")) << r.name;
        // Column i must have 11 + i. A kind with ten columns stops at 20 and the largest, with
        // fifteen, at 25, so the file has more widths than any kind takes.
        for (int i = 0; i < r.count; ++i)
            EXPECT_EQ(r.width(i), 11 + i) << r.name << " column " << i;
        for (const Row &other : rows) {
            if (other.kind != r.kind && other.width != nullptr) {
                EXPECT_EQ(other.width(0), 7) << r.name << " wrote the widths of " << other.name;
            }
        }
        // Exactly one flag may change: the kind's own goes to 0 and the other six stay at 1.
        for (uint32_t *closed : allClosed)
            EXPECT_EQ(*closed, closed == r.closed ? 0u : 1u) << r.name;
    }
}

// The show command of the placement gives the pending minimized and maximized flags; another value leaves them.
TEST_F(DisplayElements, TheViewsShowCommandGivesItsPendingState)
{
    struct Row {
        int show;
        uint32_t minimized;
        uint32_t maximized;
    };
    // Both flags start at 1, so command 1 has to clear both, 2 has to clear the maximized flag and
    // 3 the minimized one. Command 5 must touch neither, and they keep the 1 they started with.
    for (const Row &r : {Row{1, 0, 0}, Row{2, 1, 0}, Row{3, 0, 1}, Row{5, 1, 1}}) {
        g_bPendingMinimized = 1;
        g_bPendingMaximized = 1;
        const QByteArray text = "<Tavorlin><OpenedViews><View DocumentName=\"StatusView\" DocumentFlag=\"4\">"
                                "<WindowPlacements NormalPosition=\"bottom = 4,left = 1,top = 2,right = 3\" ShowCmd=\"" +
                                QByteArray::number(r.show) + "\"/></View></OpenedViews></Tavorlin>";
        CXMLSaveLoad xml;
        ASSERT_TRUE(xml.m_XmlUtility.LoadText(text));
        xml.m_pRootNode = xml.m_XmlUtility.GetRootNode();
        xml.ReadOpenedView(0);
        EXPECT_EQ(g_bPendingMinimized, r.minimized) << r.show;
        EXPECT_EQ(g_bPendingMaximized, r.maximized) << r.show;
        EXPECT_EQ(g_strPendingPlacement, QStringLiteral("0001 0002 0003 0004")) << r.show;
    }
}

// The loaded rows go to both row tables of the in-place monitor, each with its own id, channel and protocol; the
// rows beyond them are cleared, whatever NoOfFrames says once it is not 0.
TEST_F(DisplayElements, InPlaceRowsFillBothRowTablesAndClearTheRest)
{
    // Four rows are filled with values that no frame in the file has. The file lists three frames,
    // so the fourth row shows whether the remainder is cleared.
    for (int r = 0; r < 4; ++r) {
        g_aInPlaceRxRows[r].nIdentifier = 0x555;
        g_aInPlaceRxRows[r].nFlags = 9;
        g_aInPlaceRxRows[r].nChannel = 9;
        g_aInPlaceRxRows[r].nProtocol = 9;
        inplace::g_aInPlaceSummary[r].m_dwId = 0x555;
        inplace::g_aInPlaceSummary[r].m_nChannel = 9;
        inplace::g_aInPlaceSummary[r].m_wProtocol = 9;
    }
    // The count says 1 while three frames follow, which shows that the frames present are read and
    // not just the number announced.
    const QByteArray file = Replace(
        BuiltInTemplateBytes(), "<InplaceMonitor NoOfFrames=\"0\">",
        "<InplaceMonitor NoOfFrames=\"1\"><ConfiguredFrames>"
        "<Frame Channel=\"3\" FrameId=\"1A3\" HeaderDetails=\"h1\" FrameAcronym=\"EngA\" Protocol=\"CAN - STD\"/>"
        "<Frame Channel=\"7\" FrameId=\"0x18FEF100\" HeaderDetails=\"h2\" FrameAcronym=\"EngB\" Protocol=\"J1939\"/>"
        "<Frame Channel=\"11\" FrameId=\"2C\" HeaderDetails=\"h3\" FrameAcronym=\"EngC\" Protocol=\"Odd\"/>"
        "</ConfiguredFrames>");
    ASSERT_EQ(LoadBytes(file), kConfigLoaded);
    struct Row {
        uint32_t id;
        uint32_t channel;
        uint16_t protocol;
        const char *decimal;
    };
    // Identifiers are hexadecimal with or without the 0x in front: 1A3 is 419, 0x18FEF100 is
    // 419361024 and 2C is 44. A protocol name that is not known gives 0xFFFF and does not drop the
    // row.
    const Row rows[] = {{0x1A3, 3, 1, "419"}, {0x18FEF100, 7, 6, "419361024"}, {0x2C, 11, 0xFFFF, "44"}};
    const QStringList &cells = inplace::g_astrInPlaceRows;
    // Three rows of eleven cells. Cell 0 is the identifier in decimal; cells 3 to 6 are the
    // hexadecimal identifier, the header details, the acronym and the protocol text.
    ASSERT_EQ(cells.size(), 33);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(g_aInPlaceRxRows[r].nIdentifier, rows[r].id) << r;
        EXPECT_EQ(g_aInPlaceRxRows[r].nChannel, rows[r].channel) << r;
        EXPECT_EQ(uint16_t(g_aInPlaceRxRows[r].nProtocol), rows[r].protocol) << r;
        EXPECT_EQ(inplace::g_aInPlaceSummary[r].m_dwId, rows[r].id) << r;
        EXPECT_EQ(inplace::g_aInPlaceSummary[r].m_nChannel, rows[r].channel) << r;
        EXPECT_EQ(inplace::g_aInPlaceSummary[r].m_wProtocol, rows[r].protocol) << r;
        EXPECT_EQ(cells[11 * r], QString::fromLatin1(rows[r].decimal)) << r;
    }
    EXPECT_EQ(cells[11 + 3], QStringLiteral("0x18FEF100"));
    EXPECT_EQ(cells[22 + 4], QStringLiteral("h3"));
    EXPECT_EQ(cells[22 + 5], QStringLiteral("EngC"));
    // The protocol text is kept as the file gives it, even though its number could not be
    // determined.
    EXPECT_EQ(cells[22 + 6], QStringLiteral("Odd"));
    EXPECT_EQ(g_aInPlaceRxRows[3].nIdentifier, 0u);
    EXPECT_EQ(g_aInPlaceRxRows[3].nFlags, 0u);
    EXPECT_EQ(g_aInPlaceRxRows[3].nChannel, 0u);
    EXPECT_EQ(inplace::g_aInPlaceSummary[3].m_dwId, 0u);
    EXPECT_EQ(inplace::g_aInPlaceSummary[3].m_nChannel, 0u);
}

// ---- Bounds: an index or count from the file outside its table

struct BoundCase : testing_support::NamedCase {
    const char *from;
    const char *to;
    std::function<bool()> check; // what the bounded element leaves
    bool ignored = true;         // the element is not read at all: the working configuration is the sample's
};

class OutOfRange : public ConfigFileTest, public ::testing::WithParamInterface<BoundCase> {};

// The sample the cases edit: two database signals on channel 1, a manual one on channel 2, a configured graph of
// one signal, a LIN node on channel 1.
QByteArray BoundsSample()
{
    ResetProgramGlobalsForTest();
    AppendDbSignal(0, DbSignal(0));
    AppendDbSignal(0, DbSignal(1));
    AppendManualSignal(1, ManualSignal(1));
    TheApp().m_bSignalColumnsSaved = 1;
    TheApp().m_astrSignalViewTexts = QStringList{"a", "1", "CAN - STD", "", "", "4", "1", "0"};
    TheApp().m_abSignalGraphFrameFlag[0] = 1;
    TheApp().m_aSignalGraphConfig[0].nSignalCount = 1;
    TheApp().m_aSignalGraphConfig[0].aSlots[0] = GraphSignalSlot{1, 1, QStringLiteral("S")};
    LinNodeEmulation node;
    node.NodeName = QStringLiteral("N");
    node.anChannels[0] = 2;
    LinNodeEmulationList(0).append(node);
    g_anLinNodeChannelCount[0][0] = 1;
    return Save();
}

TEST_P(OutOfRange, TheElementIsNotReadOrItsCountIsCutAndTheRestLoads)
{
    const QByteArray base = BoundsSample();
    const QByteArray bad = Replace(base, GetParam().from, GetParam().to);
    ASSERT_NE(bad, base) << GetParam().name;
    ResetProgramGlobalsForTest();
    ASSERT_EQ(LoadBytes(bad), kConfigLoaded) << GetParam().name;
    EXPECT_TRUE(GetParam().check()) << GetParam().name;
    // The rest of the file: what the sample holds elsewhere came back.
    EXPECT_EQ(DbSignalCount(0), 2) << GetParam().name;
    EXPECT_EQ(TheApp().m_aSignalGraphConfig[0].aSlots[0].strSignalName, QStringLiteral("S")) << GetParam().name;
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_DataViewSettings.nFast, 200u) << GetParam().name;
    if (GetParam().ignored) {
        // The sample's own bytes are not used for this comparison, because a load does not restore
        // the mark that makes the monitor's closed form due. Both sides therefore go through a
        // load and a save: first the edited file, then the plain one.
        const QByteArray loaded = Save();
        ResetProgramGlobalsForTest();
        ASSERT_EQ(LoadBytes(base), kConfigLoaded);
        EXPECT_EQ(loaded, Save()) << GetParam().name << ": nothing else changes";
    }
}

// A ConfiguredSignals start tag followed by sixty rows (a text that lives as long as the test table).
// Sixty non-database signals on channel index 3 (a text that lives as long as the test table).
const char *SixtyManualSignals()
{
    // Static, because the table of cases keeps only a pointer to the characters; a local array
    // would be gone before the tests run.
    static const QByteArray rows = [] {
        QByteArray r = "<NonDatabaseSignals><Channel index=\"3\">";
        for (int i = 0; i < 60; ++i)
            r += "<Signal RowNo=\"" + QByteArray::number(i) + "\" SignalAcronym=\"m" + QByteArray::number(i) + "\"/>";
        // Only the channel is closed here. The text replaces a start tag of the sample, whose own
        // content and end tag follow.
        return r + "</Channel>";
    }();
    return rows.constData();
}

// Also replaces just a start tag, so the sample's own row follows these sixty and the element
// holds 61. The graphs' element of the same name carries a NoOfSignals attribute and is not
// matched by the bare tag.
const char *SixtySignalRows()
{
    static const QByteArray rows = [] {
        QByteArray r = "<ConfiguredSignals>";
        for (int i = 0; i < 60; ++i)
            r += "<Signal SignalName=\"r" + QByteArray::number(i) + "\"/>";
        return r;
    }();
    return rows.constData();
}

// Cases that pass false as the last value are cut and not ignored, so their result rightly differs
// from the sample: NoOfSignals 9 becomes 5, and of thirteen node channels the twelfth, 1, is kept
// and the 99 after it dropped. The other cases must leave the configuration as if the element were
// not there.
INSTANTIATE_TEST_SUITE_P(
    Table, OutOfRange,
    ::testing::Values(
        BoundCase{"database channel 12", "<DatabaseSignals>",
                  "<DatabaseSignals><Channel index=\"12\"><Signal RowNo=\"9\" SignalAcronym=\"far\"/></Channel>",
                  [] { return DbSignalCount(11) == 0; }},
        BoundCase{"manual channel -1", "<NonDatabaseSignals>",
                  "<NonDatabaseSignals><Channel index=\"-1\"><Signal RowNo=\"9\" SignalAcronym=\"far\"/></Channel>",
                  [] {
                      // An index of -1 has no list to look in, so all twelve are searched for the
                      // stray name. The sample's own signal at index 1 must still be there.
                      int n = 0;
                      for (int c = 0; c < 12; ++c)
                          for (const ManualSignalRecord *m = TheApp().m_apManualSignalHead[c]; m; m = m->pNext)
                              n += m->strSignalAcronym == QLatin1String("far") ? 1 : 0;
                      return n == 0 && TheApp().m_apManualSignalHead[1] != nullptr;
                  }},
        BoundCase{"statistics channel 12", "<ChannelSettings>",
                  "<ChannelSettings><Channel index=\"12\" Color=\"1\" Visibility=\"false\"/>",
                  [] { return COzmGlobalsMgr::GetInstance()->m_StatisticsGraphSettings.abVisible[11] == 1; }},
        BoundCase{"LIN channel 12", "<EmulationInfo>",
                  "<EmulationInfo><Channel index=\"12\" EmulationConfigured=\"true\" LDFFile=\"x\"/>",
                  [] { return g_bLinEmulationConfigured == 0 && TheApp().m_aLinEmulation[11].LDFFile.isEmpty(); }},
        BoundCase{"graph 4", "<SignalGraph>",
                  "<SignalGraph><Graph index=\"4\" SignalGraphConfigured=\"true\" SignalGraphFlags=\"9\"/>",
                  [] {
                      // Looks at the first and the last graph, where an index of 4 would end up if
                      // it were wrapped or limited to the table.
                      return COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings.m_anGraphViewState[0] == 0u &&
                             COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings.m_anGraphViewState[3] == 0u;
                  }},
        BoundCase{"signal slot 5", "<Signal index=\"0\" SignalName=\"S\"",
                  "<Signal index=\"5\" SignalName=\"far\" Color=\"1\"/><Signal index=\"0\" SignalName=\"S\"",
                  [] { return COzmGlobalsMgr::GetInstance()->m_SignalGraphSettings.m_aclrGraphCurve[0][0] == 0xFF; }},
        BoundCase{"five signals a graph", "NoOfSignals=\"1\"", "NoOfSignals=\"9\"",
                  [] { return TheApp().m_aSignalGraphConfig[0].nSignalCount == 5; }, false},
        BoundCase{"node 16", "<Node index=\"0\"", "<Node index=\"16\" NodeName=\"far\"/><Node index=\"0\"",
                  [] { return LinNodeEmulationList(0).size() == 1 && LinNodeEmulationList(0)[0].NodeName == "N"; }},
        BoundCase{"twelve channels a node", "NoOfChannels=\"1\" ChannelList=\"2\"",
                  "NoOfChannels=\"13\" ChannelList=\"2_3_4_5_6_7_8_9_10_11_12_1_99\"",
                  [] { return g_anLinNodeChannelCount[0][0] == 12 && LinNodeEmulationList(0)[0].anChannels[11] == 1; },
                  false},
        BoundCase{"fifty signal rows", "<ConfiguredSignals>", SixtySignalRows(),
                  [] { return TheApp().m_astrSignalViewTexts.size() == 50 * 8; }, false},
        BoundCase{"fifty non-database signals a channel", "<NonDatabaseSignals>", SixtyManualSignals(),
                  [] {
                      // Counts the chain and remembers its end: the first fifty signals are kept
                      // in file order, so the last is m49, and the ten after it are dropped.
                      int n = 0;
                      const ManualSignalRecord *last = nullptr;
                      for (const ManualSignalRecord *m = TheApp().m_apManualSignalHead[3]; m; m = m->pNext, ++n)
                          last = m;
                      return n == 50 && last != nullptr && last->strSignalAcronym == QLatin1String("m49");
                  },
                  false}),
    testing_support::CaseName());

// ---- Referenced files and the reset before a load

TEST_F(DisplayElements, ADamagedTransmitTableFileIsReportedAndAddsNoRows)
{
    TheApp().m_bTftDataSaveStatus = 1;
    // The length is given because the bytes contain zeros, which would end the text early: four
    // bytes and the seven letters make 11.
    TheApp().m_strTftFileName = Write("damaged.tft", QByteArray("\x07\x00\x00\x00garbage", 11));
    const QByteArray saved = Save();
    tft::StartList();
    // Cleared after the save, so that the one message counted below can only come from the load.
    testing_support::Messages().Clear();
    ASSERT_EQ(LoadBytes(saved), kConfigLoaded);
    EXPECT_EQ(testing_support::Messages().Texts().size(), 1);
    const TftFrameNode *head = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
    // Either no list exists or it has no rows; both mean that nothing was taken from the damaged
    // file.
    EXPECT_TRUE(head == nullptr || tft::ListRowCount() == 0);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_DataViewSettings.nFast, 200u) << "the configuration loaded";
}

TEST_F(DisplayElements, TheSchedulerScriptIsLoadedAndAMissingOneTurnsTheSchedulerOff)
{
    const QByteArray bytes =
        ucs::EncodeScriptFile(QStringLiteral("notes"), {ucs::OutputCommand(QStringLiteral("AB"), 3, 5, 1000)});
    ucs::ScriptFileContent content;
    QString detail;
    // The expected lines are what the decoder makes of the encoded bytes, since that is also the
    // form the load gets when it reads the file.
    ASSERT_EQ(ucs::DecodeScriptFile(bytes, &content, &detail), ucs::ScriptFileStatus::Ok);
    const ucs::Script lines = content.lines;
    ASSERT_EQ(lines.size(), 1);
    const QString script = Write("run.ucs", bytes);
    TheApp().m_strUcsFilePath = script;
    TheApp().m_bUcsEnabled = 1;
    const QByteArray saved = Save();
    // Set to 0 so that the 1 found afterwards must come from the load.
    g_bUcsLoaded = 0;
    ASSERT_EQ(LoadBytes(saved), kConfigLoaded);
    EXPECT_EQ(TheApp().m_strUcsFilePath, script);
    EXPECT_EQ(g_UcsScriptImage, lines);
    EXPECT_EQ(g_bUcsLoaded, 1u);
    // The same configuration is loaded a second time with its script gone. The load still
    // succeeds, but the path, the enabled flag and the script of the first load must not remain.
    QFile::remove(script);
    ASSERT_EQ(LoadBytes(saved), kConfigLoaded);
    EXPECT_TRUE(TheApp().m_strUcsFilePath.isEmpty());
    EXPECT_EQ(TheApp().m_bUcsEnabled, 0u);
    EXPECT_TRUE(g_UcsScriptImage.isEmpty());
}

TEST_F(DisplayElements, TheResetBeforeALoadEmptiesTheWorkingConfiguration)
{
    SetDisplayState(windows);
    g_astrReopenSignalRows = QStringList{"a", "1", "b", "c", "d"};
    g_nReopenSignalCount = 1;
    TheApp().m_anSignalValid[3] = 1;
    TheApp().m_bUcsEnabled = 1;
    TheApp().m_strUcsFilePath = QStringLiteral("/x.ucs");
    g_UcsScriptImage = {ucs::EndCommand(QStringLiteral("__"))};
    g_bUcsAccepted = 1;
    TheApp().m_bEnableFiltering = 1;
    CDiagRequestList requests;
    // The manager gets a pointer to a list on this test's stack, so it is taken out again right
    // after the reset. The list itself can still be examined directly.
    CDiagGlobalsMgr::GetInstance()->m_pRequestList = &requests;
    ASSERT_NE(requests.AddRequest(0x10, 1), nullptr);
    CXMLSaveLoad xml;
    // Called without a load, so what is checked below is the work of the reset alone and not of
    // values read from a file.
    xml.ResetBeforeLoad();
    CDiagGlobalsMgr::GetInstance()->m_pRequestList = nullptr;
    CTavorlinApp &app = TheApp();
    EXPECT_EQ(requests.MoveFirst(), nullptr);
    EXPECT_TRUE(g_astrReopenSignalRows.isEmpty());
    EXPECT_EQ(g_nReopenSignalCount, 0);
    EXPECT_TRUE(app.m_astrSignalViewTexts.isEmpty());
    EXPECT_EQ(app.m_anSignalValid[3], 0);
    EXPECT_EQ(app.m_bSignalColumnsSaved, 0u);
    EXPECT_EQ(app.m_bUcsEnabled, 0u);
    EXPECT_TRUE(app.m_strUcsFilePath.isEmpty());
    EXPECT_TRUE(g_UcsScriptImage.isEmpty());
    EXPECT_EQ(g_bUcsAccepted, 0u);
    EXPECT_EQ(app.m_bEnableFiltering, 0u);
    for (int c = 0; c < 12; ++c) {
        ASSERT_NE(g_apDbSignalHead[c], nullptr);
        EXPECT_EQ(g_apDbSignalHead[c]->pNext, nullptr) << "only the spare record";
        // In an empty list the head and the spare are the same record, the state in which
        // appending starts.
        EXPECT_EQ(g_apDbSignalSpare[c], g_apDbSignalHead[c]);
        EXPECT_EQ(app.m_apManualSignalHead[c], nullptr);
    }
    EXPECT_TRUE(SamePlacement(g_awpSignalGraphs[0], SavedPlacement()));
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead, nullptr);
}

} // namespace

// The nodes selected in a channel's LIN description read back as they were saved, empty names included, and the
// second save is the first.
TEST_F(DisplayElements, SelectedLinNodesWithEmptyNamesSaveBackAsTheyWereRead)
{
    // No names, one empty name and two empty names are three different lists and have to stay
    // different in the file. The others put empty names at the start, in the middle and at the
    // end, where splitting at commas most easily loses one.
    const QStringList lists[] = {
        {},
        {QStringLiteral("Master")},
        {QStringLiteral("Master"), QStringLiteral("Door"), QString()},
        {QString()},
        {QString(), QString()},
        {QStringLiteral("Master"), QString(), QStringLiteral("Door")},
        {QString(), QStringLiteral("Door"), QString(), QString()},
    };
    for (const QStringList &nodes : lists) {
        SCOPED_TRACE(nodes.join(QLatin1Char('|')).toStdString());
        ResetProgramGlobalsForTest();
        g_aLinSelectedNodes[3] = nodes;
        const QByteArray first = Save();
        // Clears the list that was just saved, so the names compared below can only come from the
        // file.
        ResetProgramGlobalsForTest();
        ASSERT_EQ(LoadBytes(first), kConfigLoaded);
        EXPECT_EQ(g_aLinSelectedNodes[3], nodes);
        EXPECT_EQ(Save(), first);
    }
}
