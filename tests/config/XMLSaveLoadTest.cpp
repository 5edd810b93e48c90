/*
 * Saves the program's global state to XML, resets it, loads the bytes back and compares field by
 * field, so writer and reader are checked against each other. Other tests change the built-in
 * template by text replacement and look at what the load makes of it, or that it refuses the file
 * and leaves the working state alone. The database tests build small SQLite files in the fixture's
 * folder and check which channels are bound, what messages appear and which paths remain. The
 * state lives in process-wide singletons and globals, so values that must come from the load are
 * cleared or changed between the save and the load.
 */
#include "ConfigTestSupport.h"

#include "ParamCases.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/FrRespLine.h"
#include "automation/ProgramBlocksState.h"
#include "automation/UcsScript.h"
#include "automation/ui/PgmBlock.h"
#include "config/XMLSaveLoad.h"
#include "database/DataSourceRegistry.h"
#include "database/DatabaseInUse.h"
#include "database/DbMgr.h"
#include "database/SlotAttach.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagServiceTable.h"
#include "framework/DeviceAddressRules.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/ConfigFilePath.h"
#include "mainframe/MainFrameState.h"
#include "monitor/InPlaceRows.h"
#include "monitoring/BufferConfiguration.h"
#include "monitoring/HardwareConfiguration.h"
#include "platform/ProgramGlobals.h"
#include "transmit/TftRows.h"

#include <QCheckBox>

#include <sqlite3.h>

#include <cstring>

namespace {

using Config = ConfigFileTest;

using config_test::LoadBytes;
using config_test::Save;

ChannelHwConfig &Hw()
{
    return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
}

// A signal database of this program's form; the byte-order tag when one is given.
QString SignalDatabase(const QString &path, const char *byteOrder = nullptr)
{
    // The builder is destroyed on return, so the file is complete when the caller gets the path
    // back, and the call can stand directly in an assignment. Without a byte order the DataTypes
    // table is still there, only without a row; a database lacking the table altogether is built
    // by hand in the test that needs it.
    testing_support::SignalDatabaseBuilder db(path);
    db.Rows("TvlVersion", "TvlVersion", {{"1.0"}});
    if (byteOrder != nullptr)
        db.Rows("DataTypes", "DataTypeId Description", {{10, byteOrder}});
    return path;
}

// A working configuration that differs from the template in every group this program saves.
void SetSampleState()
{
    // Each card family gets a channel of its own, because the card type name decides which
    // advanced settings belong to a channel. Neighbouring settings get different values, so that a
    // mix-up between channels or fields shows. The function sets the working state only: masks and
    // flags the load derives, such as m_nChannelMask, are left alone here.
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    ChannelHwConfig &hw = Hw();
    store->m_DeviceAddress = DeviceAddress{10, 0, 0, 7, 7001};
    hw.nChannelPresentMask = 0xF03; // channels 1, 2, 9 to 12
    for (int c : {0, 1, 8, 9, 10, 11})
        app.m_anChannelConfig[c] = 1;
    // This follows the loop that selected the channel. Being present and being selected are
    // separate: the present mask keeps bit 1 and stays 0xF03, while the mask of channels in use
    // comes out of the load as 0xF01.
    app.m_anChannelConfig[1] = 0; // present, not selected
    app.m_astrCardTypeName[0] = QStringLiteral("VX-CAN-SJA1000");
    hw.abBtr0_Sja[0] = 0x03;
    hw.abBtr1_Sja[0] = 0x1C;
    app.m_aBitTimingFields[2].SEG1 = 5; // channel index 0 stands in the third record
    app.m_aBitTimingFields[2].SEG2 = 2;
    app.m_aBitTimingFields[2].BRP = 1;
    hw.abSjaMode[0] = 2;
    hw.abBtrHexBase[0] = 0;
    app.m_astrCardTypeName[1] = QStringLiteral("Dual Wire CAN");
    hw.adBitRate[1] = 250.0;
    store->m_abJ1939Channel[1] = 1;
    app.m_astrCardTypeName[8] = QStringLiteral("VX-HBCC");
    // The count says how many of the functional identifiers belong to the channel, so it has to
    // agree with the three entries set below it.
    hw.abHbccFuncIdCnt[8] = 3;
    hw.aanHbccFunctionalId[8][0] = 0x10;
    hw.aanHbccFunctionalId[8][1] = 0x11;
    hw.aanHbccFunctionalId[8][2] = 0x12;
    hw.abHbccMode[8] = 1;
    hw.abHbccNodeId[8] = 0x2A;
    app.m_astrCardTypeName[9] = QStringLiteral("VX-DCX");
    hw.awIfrFilterDataLength[9] = 3;
    hw.aabIfrFilterData[9][0] = 1;
    hw.aabIfrFilterData[9][1] = 2;
    hw.aabIfrFilterData[9][2] = 255;
    app.m_astrCardTypeName[10] = QStringLiteral("VX-LIN-02");
    hw.abBtr0_Lin[10] = 0xB1;
    // 0 is what MonitorMode "Normal" reads as; a LIN card without that attribute reads 1, so a
    // mode lost in the file would show.
    hw.abLinMode[10] = 0;
    app.m_aLinEmulation[10].LDFFile = QStringLiteral("/data/body.ldf");
    app.m_aLinEmulation[10].SelectedSchedule = QStringLiteral("Normal");
    app.m_astrCardTypeName[11] = QStringLiteral("VX-DLC");
    hw.abDlcBusRateIndex[11] = 1;
    store->m_anVpwmHeaderMode[11] = 1;
    g_astrChannelNames[2] = QStringLiteral("Body bus");

    app.m_nBufferSizeK = 1000;
    g_bBufferConfigured = 1;
    g_BufferSettings.strFiltered = QStringLiteral("1");
    g_BufferSettings.strContinuous = QStringLiteral("0");
    g_BufferSettings.strTriggered = QStringLiteral("1");
    app.m_bBufferFillClear = 1;
    store->m_bPromptSaveBuffer = 1;

    app.m_bEnableFiltering = 0;
    app.m_bUcsEnabled = 1;
    app.m_bResponderEnabled = 1;
    store->m_bErrorReporting = 0;
    TheAppFrame().m_nStatisticsInterval = 5;
    CDiagGlobalsMgr::GetInstance()->m_nProtocolMode = 1;
    CDiagGlobalsMgr::GetInstance()->m_nTstrPrstTime = 2500;
    CDiagGlobalsMgr::GetInstance()->m_nGlobalPadding = 2;
    store->m_strDefaultFolder = QStringLiteral("/home/user/configs");
    CViewMgr::GetInstance()->m_aFrameColors[5] = 0x123456;

    // Absolute and relative time exclude each other, and the file has one TimeStamp text for both.
    // They are therefore set to opposite values together.
    app.m_bAbsoluteTime = 0;
    app.m_bRelativeTime = 1;
    app.m_bScrollGridLines = 1;
    // One in-place row takes eleven cells. Cell 0 is the identifier in decimal and cell 3 the same
    // in hex, 0x1A3 = 419; the time in cell 1 and the data are run-time cells that a save leaves
    // out.
    inplace::g_astrInPlaceRows = QStringList{
        QStringLiteral("419"), QStringLiteral("t"),          QStringLiteral("3"),         QStringLiteral("1A3"),
        QStringLiteral("hd"),  QStringLiteral("EngineData"), QStringLiteral("CAN - STD"), QStringLiteral("d"),
        QStringLiteral("l"),   QStringLiteral("Rx"),         QStringLiteral("x")};
    store->m_DataViewSettings.nFast = 150;
    store->m_DataViewSettings.crLowerRange = 0x112233;
    app.m_strDiagConfigPath = QStringLiteral("/data/diag.cfg"); // loaded without a file path: not moved
    store->m_nLanguage = 1;
    store->m_SignalLog.bEnable = 1;
    store->m_SignalLog.strFileName = QStringLiteral("/logs/signals.txt");
    store->m_bLoggingStatistics = 1;
    store->m_strStatisticsFile = QStringLiteral("/logs/stats.csv");
    store->m_StatisticsGraphSettings.acrColor[3] = 0xABCDEF;
    store->m_StatisticsGraphSettings.abVisible[4] = 0;
    // A negative edge belongs to a window partly off the screen; the value must come back signed.
    store->m_SavedFramePlacements.wpDiagnosticView.nLeft = -5;
    store->m_SavedFramePlacements.wpDiagnosticView.nShowCmd = 3;
    TheAppFrame().m_bFilterTableInUse = 1;
    app.m_strRftFilePath = QStringLiteral("/tables/rx.rft");
    app.m_aLinEmulation[3].EmulationConfigured = 1;
    app.m_aLinEmulation[3].BusRate = QStringLiteral("19.2");
    // All bits set is a value of its own here and must survive as an unsigned number, not be cut
    // or turned into 0.
    app.m_aLinEmulation[3].MasterChannel = uint32_t(-1);
    CViewMgr::GetInstance()->m_bLinInfoViewOpen = 1;
}

// The full round trip: sample state, save, reset, load, compare, save again. Besides the saved
// fields it checks values that the sample state never set and that the load has to derive, such as
// the channel masks, the buffer's capacity in frames and the summary of the in-place rows.
TEST_F(Config, SavedStateReadsBackAsItWas)
{
    SetSampleState();
    // The database has to exist as a real file, because the load opens what it binds and takes the
    // association away from a channel whose file it cannot find.
    const QString database = SignalDatabase(Path("body.mdb"));
    CDbMgr::GetInstance()->m_astrDbFileNames[3] = database;
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[3] = 1;
    const QByteArray saved = Save();
    ResetProgramGlobalsForTest();
    // The reset also affects the database manager, so its twelve name slots are set up again
    // before the load fills them by channel index.
    CDbMgr::GetInstance()->InitSlotNames(12);
    ASSERT_EQ(LoadBytes(saved), kConfigLoaded);

    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    ChannelHwConfig &hw = Hw();
    EXPECT_EQ(store->m_DeviceAddress.nIp1, 10u);
    EXPECT_EQ(store->m_DeviceAddress.nIp4, 7u);
    EXPECT_EQ(store->m_DeviceAddress.nPort, 7001u);
    EXPECT_EQ(g_nDevicePort, 7001u);
    // The address the next connection uses, and the device's own copy.
    EXPECT_EQ(app.m_DeviceConnectAddress[0], 10u);
    EXPECT_EQ(app.m_DeviceConnectAddress[3], 7u);
    EXPECT_EQ(app.m_DeviceConnectAddress[4], 7001u);
    EXPECT_EQ(g_anDeviceAddress[0], 10u);
    EXPECT_EQ(g_anDeviceAddress[3], 7u);
    EXPECT_EQ(hw.nChannelPresentMask, 0xF03u);
    EXPECT_EQ(app.m_nChannelMask, 0xF01u); // channel 2 is present but not selected
    EXPECT_EQ(app.m_anChannelConfig[1], 0u);
    EXPECT_EQ(app.m_astrCardTypeName[0], QStringLiteral("VX-CAN-SJA1000"));
    EXPECT_EQ(hw.abBtr0_Sja[0], 3u);
    EXPECT_EQ(hw.abBtr1_Sja[0], 28u);
    EXPECT_EQ(TheApp().m_aBitTimingFields[2].SEG1, 5u);
    EXPECT_EQ(TheApp().m_aBitTimingFields[2].BRP, 1u);
    EXPECT_EQ(hw.abSjaMode[0], 2u);
    EXPECT_EQ(hw.abBtrHexBase[0], 0u);
    EXPECT_EQ(hw.adBitRate[1], 250.0);
    EXPECT_EQ(hw.adBitRateNewDw[1], 250.0); // the dual-wire family takes the channel's rate
    EXPECT_EQ(store->m_abJ1939Channel[1], 1u);
    // The mask is built from the flags of the channels: only index 1 is a J1939 channel, and 1 <<
    // 1 = 2.
    EXPECT_EQ(store->m_nJ1939ChannelMask, 2u);
    EXPECT_EQ(hw.abHbccFuncIdCnt[8], 3u);
    EXPECT_EQ(hw.aanHbccFunctionalId[8][2], 0x12u);
    // The three functional identifiers must not be counted for the read identifiers as well; that
    // is a counter of its own.
    EXPECT_EQ(hw.abHbccFuncReadIdCnt[8], 0u);
    EXPECT_EQ(hw.abHbccMode[8], 1u);
    EXPECT_EQ(hw.abHbccNodeId[8], 0x2Au);
    EXPECT_EQ(hw.awIfrFilterDataLength[9], 3u);
    EXPECT_EQ(hw.aabIfrFilterData[9][2], 255u);
    EXPECT_EQ(hw.abLinMode[10], 0u);
    EXPECT_EQ(app.m_aLinEmulation[10].LDFFile, QStringLiteral("/data/body.ldf"));
    EXPECT_EQ(hw.abDlcBusRateIndex[11], 1u);
    EXPECT_EQ(store->m_anVpwmHeaderMode[11], 1u);
    EXPECT_EQ(g_astrChannelNames[2], QStringLiteral("Body bus"));

    EXPECT_EQ(app.m_nBufferSizeK, 1000u);
    // The size is kept in thousands of frames, the capacity in frames: 1000 * 1000 = 1000000.
    EXPECT_EQ(store->m_FrameBufferSettings.nCapacity, 1000000u);
    EXPECT_EQ(g_BufferSettings.strFiltered, QStringLiteral("1"));
    EXPECT_EQ(g_BufferSettings.strTriggered, QStringLiteral("1"));
    EXPECT_EQ(g_BufferSettings.strContinuous, QStringLiteral("0"));
    // Not set by the sample state: the load derives it from the storage mode, whose triggered
    // entry is "1".
    EXPECT_EQ(store->m_bTriggeredCapture, 1u);
    EXPECT_EQ(store->m_bPromptSaveBuffer, 1u);

    EXPECT_EQ(app.m_bUcsEnabled, 1u);
    EXPECT_EQ(app.m_bResponderEnabled, 1u);
    EXPECT_EQ(store->m_bErrorReporting, 0u);
    EXPECT_EQ(TheAppFrame().m_nStatisticsInterval, 5u);
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_nProtocolMode, 1u);
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_nTstrPrstTime, 2500u);
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_nGlobalPadding, 2u);
    EXPECT_EQ(store->m_strDefaultFolder, QStringLiteral("/home/user/configs"));
    EXPECT_EQ(CViewMgr::GetInstance()->m_aFrameColors[5], 0x123456u);

    EXPECT_EQ(app.m_bAbsoluteTime, 0u);
    EXPECT_EQ(app.m_bRelativeTime, 1u);
    EXPECT_EQ(app.m_bScrollGridLines, 1u);
    ASSERT_EQ(inplace::g_astrInPlaceRows.size(), 11);
    EXPECT_EQ(inplace::g_astrInPlaceRows[0], QStringLiteral("419"));
    EXPECT_EQ(inplace::g_astrInPlaceRows[3], QStringLiteral("1A3"));
    EXPECT_TRUE(inplace::g_astrInPlaceRows[1].isEmpty()); // run-time cells are not stored
    // The load fills this summary from the row's texts: "1A3" becomes the number 0x1A3, and "CAN -
    // STD" becomes protocol 1.
    EXPECT_EQ(inplace::g_aInPlaceSummary[0].m_dwId, 0x1A3u);
    EXPECT_EQ(inplace::g_aInPlaceSummary[0].m_wProtocol, 1u);
    EXPECT_EQ(store->m_DataViewSettings.nFast, 150u);
    EXPECT_EQ(store->m_DataViewSettings.crLowerRange, 0x112233u);
    EXPECT_EQ(app.m_strDiagConfigPath, QStringLiteral("/data/diag.cfg"));
    EXPECT_EQ(store->m_nLanguage, 1u);
    EXPECT_EQ(store->m_SignalLog.bEnable, 1u);
    EXPECT_EQ(store->m_SignalLog.strFileName, QStringLiteral("/logs/signals.txt"));
    EXPECT_EQ(store->m_bLoggingStatistics, 1u);
    EXPECT_EQ(store->m_strStatisticsFile, QStringLiteral("/logs/stats.csv"));
    EXPECT_EQ(store->m_StatisticsGraphSettings.acrColor[3], 0xABCDEFu);
    EXPECT_EQ(store->m_StatisticsGraphSettings.abVisible[4], 0u);
    EXPECT_EQ(store->m_SavedFramePlacements.wpDiagnosticView.nLeft, -5);
    EXPECT_EQ(store->m_SavedFramePlacements.wpDiagnosticView.nShowCmd, 3u);
    EXPECT_EQ(TheAppFrame().m_bFilterTableInUse, 1u);
    EXPECT_EQ(app.m_strRftFilePath, QStringLiteral("/tables/rx.rft"));
    EXPECT_EQ(store->m_abChannelDbAssociated[3], 1u);
    EXPECT_EQ(CDbMgr::GetInstance()->m_astrDbFileNames.value(3), database);
    EXPECT_EQ(store->m_astrChannelDbFiles[3], database);
    EXPECT_EQ(CDbMgr::GetInstance()->m_astrDbFileNames.size(), 12);
    EXPECT_EQ(app.m_aLinEmulation[3].EmulationConfigured, 1u);
    EXPECT_EQ(app.m_aLinEmulation[3].BusRate, QStringLiteral("19.2"));
    EXPECT_EQ(app.m_aLinEmulation[3].MasterChannel, uint32_t(-1));
    // Set by the load because at least one channel, index 3, has its emulation configured.
    EXPECT_EQ(g_bLinEmulationConfigured, 1u);
    EXPECT_EQ(CViewMgr::GetInstance()->m_bLinInfoViewOpen, 1u);

    // And what was read is written again unchanged.
    EXPECT_EQ(Save(), saved);
}

// The template is loaded over the sample state and not over a fresh one. A start value found
// afterwards was therefore really read from the template, and a setting the template does not name
// can be seen to keep its sample value.
TEST_F(Config, TheBuiltInTemplateLoadsTheStartValues)
{
    SetSampleState();
    ASSERT_EQ(LoadBytes(BuiltInTemplateBytes()), kConfigLoaded);
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    EXPECT_EQ(Hw().nChannelPresentMask, 0u);
    EXPECT_EQ(app.m_nChannelMask, 0u);
    EXPECT_TRUE(app.m_astrCardTypeName[0].isEmpty());
    EXPECT_EQ(g_astrChannelNames[2], QStringLiteral("CH#C"));
    EXPECT_EQ(store->m_DeviceAddress.nIp1, 192u);
    EXPECT_EQ(store->m_DeviceAddress.nPort, 7000u);
    EXPECT_EQ(app.m_nBufferSizeK, 65u);
    // 65 thousand frames: 65 * 1000 = 65000.
    EXPECT_EQ(store->m_FrameBufferSettings.nCapacity, 65000u);
    EXPECT_EQ(g_BufferSettings.strContinuous, QStringLiteral("1"));
    EXPECT_EQ(store->m_bTriggeredCapture, 0u);
    EXPECT_EQ(store->m_DataViewSettings.nFast, 200u);
    EXPECT_EQ(store->m_DataViewSettings.crLowerRange, 14524637u);
    EXPECT_TRUE(inplace::g_astrInPlaceRows.isEmpty());
    EXPECT_EQ(store->m_bErrorReporting, 1u);
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_nProtocolMode, 0u);
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_nTstrPrstTime, 3000u);
    EXPECT_EQ(app.m_bAbsoluteTime, 1u);
    EXPECT_EQ(app.m_bRelativeTime, 0u); // the sample's relative time goes with the absolute one
    EXPECT_EQ(store->m_nLanguage, 0u);
    // Settings of the channel's module that the empty advanced element does not name stay as they were.
    EXPECT_EQ(Hw().abBtr0_Sja[0], 3u);
}

// Every file that cannot be used is refused before anything of the working configuration changes.
struct BadFile : testing_support::NamedCase {
    // The complete content of the file, as it is written to disk before the load.
    QByteArray bytes;
};

// ConfigFileTest takes no parameter, so WithParamInterface adds GetParam() beside it; deriving
// from TestWithParam as well would bring in the Test base twice.
class RefusedFile : public ConfigFileTest, public ::testing::WithParamInterface<BadFile> {};

// Replaces every occurrence, so "Tavorlin" to "Other" changes the start and the end tag together
// and the text stays well-formed. When the searched text does not occur, the bytes come back
// unchanged and without a sign of it: a refusal case then fails because the plain template loads,
// while the reader cases check for the text first.
QByteArray Replace(QByteArray text, const char *from, const char *to)
{
    return text.replace(from, to);
}

// A SignalMonitor whose first child holds `levels` nested elements (the rest of the template's start tag follows).
QByteArray NestedSignalMonitor(int levels)
{
    // The result takes the place of the text "<SignalMonitor ". It closes its own SignalMonitor
    // and ends in an open "<Other ", which picks up the attributes the template has left, so the
    // document stays well-formed and nothing but its depth is unusual. The innermost element
    // stands at level 4 + levels, counting Tavorlin, Display, SignalMonitor and Kept.
    QByteArray nested;
    for (int i = 0; i < levels; ++i)
        nested += "<x>";
    for (int i = 0; i < levels; ++i)
        nested += "</x>";
    return "<SignalMonitor><Kept>" + nested + "</Kept></SignalMonitor><Other ";
}

// Compares two saves, before and after the attempt, so a change to any saved setting counts and
// not just the few a test would name. The buffer size is looked at directly as well, because a
// save could repeat the same text although the state had changed.
TEST_P(RefusedFile, LeavesTheWorkingConfigurationAsItWas)
{
    SetSampleState();
    const QByteArray before = Save();
    CXMLSaveLoad xml;
    const int r = xml.LoadConfiguration(Write("bad.xml", GetParam().bytes));
    EXPECT_NE(r, kConfigLoaded) << GetParam().name;
    EXPECT_EQ(Save(), before) << GetParam().name;
    EXPECT_EQ(TheApp().m_nBufferSizeK, 1000u);
}

// A macro and not a variable: each use calls the function and gets its own bytes to change.
#define kTemplate BuiltInTemplateBytes()

// Most cases differ from a loadable template in one point. The binary text has an explicit length
// because its first byte is a zero, where the constructor would otherwise stop. "5.00" is refused
// although it is the same number, so the version is compared as text. A buffer of 66 is refused
// only together with "Append"; without it a size of 1000 loads. The indexes 12 and -1 lie just
// outside the channels 0 to 11, and 61 nested elements are one more than the load takes.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedFile,
    ::testing::Values(
        BadFile{"binary", QByteArray("\x00\x01\x02\x03 old binary configuration", 30)}, BadFile{"empty", QByteArray()},
        BadFile{"not well-formed", QByteArray("<Tavorlin Version=\"5.0\"><Display></Tavorlin>")},
        BadFile{"wrong root", Replace(kTemplate, "Tavorlin", "Other")},
        BadFile{"version 5.00", Replace(kTemplate, "Version=\"5.0\"", "Version=\"5.00\"")},
        BadFile{"no version", Replace(kTemplate, "Version=\"5.0\"", "")},
        BadFile{"no Language section",
                Replace(kTemplate,
                        "<Language SupportedLanguages=\"English,German,Japanese\" SelectedLanguage=\"English\" />",
                        "")},
        BadFile{"buffer size above the store's bound", Replace(kTemplate, "65KFrames", "10001KFrames")},
        BadFile{"append buffer above 65",
                Replace(Replace(kTemplate, "65KFrames", "66KFrames"), "\"Clear\"", "\"Append\"")},
        BadFile{"channel index 12",
                Replace(kTemplate, "<Channel index=\"11\" ChannelAvailable", "<Channel index=\"12\" ChannelAvailable")},
        BadFile{"channel index -1",
                Replace(kTemplate, "<Channel index=\"11\" ChannelAvailable", "<Channel index=\"-1\" ChannelAvailable")},
        // A repeated attribute: the check and the readers would take different ones.
        BadFile{"second channel index 12", Replace(kTemplate, "<Channel index=\"0\" ChannelAvailable",
                                                   "<Channel index=\"0\" index=\"12\" ChannelAvailable")},
        BadFile{"second channel index 100000", Replace(kTemplate, "<Channel index=\"0\" ChannelAvailable",
                                                       "<Channel index=\"0\" index=\"100000\" ChannelAvailable")},
        BadFile{"repeated index of a database channel", Replace(kTemplate, "<Channel index=\"0\" DBAssociatedChk",
                                                                "<Channel index=\"0\" index=\"3\" DBAssociatedChk")},
        BadFile{"repeated buffer size",
                Replace(kTemplate, "BufferSize=\"65KFrames\"", "BufferSize=\"65KFrames\" BufferSize=\"10001KFrames\"")},
        BadFile{"an element nested 20,000 deep",
                Replace(kTemplate, "<SignalMonitor ", NestedSignalMonitor(20000).constData())},
        BadFile{"an element nested one level too deep",
                Replace(kTemplate, "<SignalMonitor ", NestedSignalMonitor(61).constData())}),
    testing_support::CaseName());

TEST_F(Config, AFeatureFileMovedWithTheConfigurationIsFoundBesideIt)
{
    // The saved paths point into folders that do not exist. The load then looks for a file of the
    // same name in the folder of the configuration, so /elsewhere/tables/rx.rft is found as rx.rft
    // there, and the working path becomes the new one.
    TheAppFrame().m_bFilterTableInUse = 1;
    TheApp().m_strRftFilePath = QStringLiteral("/elsewhere/tables/rx.rft");
    TheApp().m_strUcsFilePath = QStringLiteral("/elsewhere/scripts/run.ucs");
    const QByteArray saved = Save();
    Write("rx.rft", "table");
    const QByteArray script = ucs::EncodeScriptFile(QString(), {ucs::OutputCommand(QStringLiteral("AB"), 3, 5, 1000)});
    // The expected lines are taken from decoding the same bytes again, so the test need not know
    // the script's text form. The ASSERT makes sure the script is a valid one first.
    ucs::ScriptFileContent content;
    QString detail;
    ASSERT_EQ(ucs::DecodeScriptFile(script, &content, &detail), ucs::ScriptFileStatus::Ok);
    Write("run.ucs", script);
    const QString config = Write("moved.xml", saved);
    // The folder searched is that of the current configuration, so the global path has to name the
    // moved file before the load starts.
    g_pszConfigFilePath = config;
    // The paths and the script image are emptied so that what is found afterwards was put there by
    // the load.
    TheApp().m_strRftFilePath.clear();
    TheApp().m_strUcsFilePath.clear();
    g_UcsScriptImage.clear();
    CXMLSaveLoad xml;
    ASSERT_EQ(xml.LoadConfiguration(config), kConfigLoaded);
    EXPECT_EQ(TheApp().m_strRftFilePath, Path("rx.rft"));
    // The scheduler script beside the moved configuration is the one loaded.
    EXPECT_EQ(TheApp().m_strUcsFilePath, Path("run.ucs"));
    EXPECT_EQ(TheApp().m_bUcsFileSet, 1u);
    EXPECT_EQ(g_UcsScriptImage, content.lines);
}

TEST_F(Config, DiagnosticSettingsComeFromTheConfigurationsFileOrTheTemplateSettings)
{
    // Two files are made from the same state, one naming a diagnostic file and one naming none.
    // Loaded one after the other, the first takes its protocol from diag.cfg and the second from
    // DiagTemplate.ini; the second load also shows that the settings of the first do not linger.
    TheApp().m_strDiagConfigPath = QStringLiteral("/elsewhere/diag.cfg");
    const QByteArray withFile = Save();
    TheApp().m_strDiagConfigPath.clear();
    const QByteArray withoutFile = Save();
    // Each file names its own protocol, so the loaded settings tell which file was read.
    CreateDiagServiceObjects();
    Write("diag.cfg", "[GLOBAL]\r\n[DiagProtocol]\r\nProt=CAN - EXT\r\n");
    Write("DiagTemplate.ini", "[DiagProtocol]\r\nProt=J1850 - 3H (PWM)\r\n");
    // Makes the temporary folder the configuration's folder, which is where the load looks for
    // diag.cfg once /elsewhere/diag.cfg is not found.
    g_pszConfigFilePath = Write("with.xml", withFile);
    ASSERT_EQ(LoadBytes(withFile), kConfigLoaded);
    EXPECT_EQ(TheApp().m_strDiagConfigPath, Path("diag.cfg"));
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol, QStringLiteral("CAN - EXT"));
    EXPECT_EQ(TheApp().m_bDiagConfigChanged, 0u);
    ASSERT_EQ(LoadBytes(withoutFile), kConfigLoaded);
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol, QStringLiteral("J1850 - 3H (PWM)"));
    DeleteDiagServiceObjects();
}

TEST_F(Config, AMissingDatabaseIsReportedAndOnlyItsChannelLosesItsAssociation)
{
    // Three associated channels cover three outcomes: index 1 has a file that exists, index 5 one
    // that does not, and index 8 has no file name at all. Only index 5 loses its flag, and a
    // channel without a name gives no message.
    CDbMgr::GetInstance()->InitSlotNames(12);
    CDbMgr::GetInstance()->m_astrDbFileNames[1] = SignalDatabase(Path("present.mdb"));
    CDbMgr::GetInstance()->m_astrDbFileNames[5] = QStringLiteral("/gone/absent.mdb");
    for (int c : {1, 5, 8})
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[c] = 1;
    const QByteArray saved = Save();
    // With a configuration path set, the load also looks beside it for the missing database. That
    // is why the message and the kept name show absent.mdb in this folder and no longer under
    // /gone.
    g_pszConfigFilePath = Path("cfg.xml");
    testing_support::Messages().Clear();
    ASSERT_EQ(LoadBytes(saved), kConfigLoaded);
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{QStringLiteral("Database") + Path("absent.mdb") +
                                                               QStringLiteral(" in Configuration file not found")});
    const uint32_t *flags = COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated;
    EXPECT_EQ(flags[1], 1u); // read before the missing one, and attached
    EXPECT_EQ(flags[5], 0u);
    EXPECT_EQ(flags[8], 1u);
    EXPECT_EQ(CDbMgr::GetInstance()->m_astrDbFileNames.value(1), Path("present.mdb"));
    // The name is kept although the association is gone, so the next save still carries the path.
    EXPECT_EQ(CDbMgr::GetInstance()->m_astrDbFileNames.value(5), Path("absent.mdb"));
}

// A configuration that binds subnet databases beside the note of a UEF import that ended part way loads them as
// they are, and tells of each, once, which import it is of.
TEST_F(Config, SubnetDatabasesOfAnImportThatEndedPartWayAreLoadedAndTold)
{
    // The three names probe how a database is matched to the note of the import "car". car_HS.mdb
    // is listed in the note and belongs to the import that broke off; car_LS.mdb is beside it but
    // not listed, so it is from the import before. cart.mdb merely begins with the same letters
    // and must give no message.
    CDbMgr::GetInstance()->InitSlotNames(12);
    CDbMgr::GetInstance()->m_astrDbFileNames[2] = SignalDatabase(Path("car_HS.mdb"));
    CDbMgr::GetInstance()->m_astrDbFileNames[6] = SignalDatabase(Path("car_LS.mdb"));
    CDbMgr::GetInstance()->m_astrDbFileNames[9] = SignalDatabase(Path("cart.mdb"));
    for (int c : {2, 6, 9})
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[c] = 1;
    QFile note(Path(".car.subnets-importing"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write(Path("car_HS.mdb").toUtf8() + '\n');
    note.close();
    const QByteArray saved = Save();
    g_pszConfigFilePath = Path("cfg.xml");
    testing_support::Messages().Clear();
    ASSERT_EQ(LoadBytes(saved), kConfigLoaded);
    // %1 is the database the message is about and %2 the import it comes from. The rest of the
    // text is the same for both channels, and the messages come in the order of the channels.
    const QString told = QStringLiteral("An import of car ended part way: its subnet databases (car_HS.mdb) are of "
                                        "that import, the others beside them (car_LS.mdb) of an import before it. "
                                        "This database, %1, is of %2.");
    EXPECT_EQ(testing_support::Messages().Texts(),
              (QStringList{told.arg(QStringLiteral("car_HS.mdb"), QStringLiteral("that import")),
                           told.arg(QStringLiteral("car_LS.mdb"), QStringLiteral("the import before it"))}));
    for (int c : {2, 6, 9})
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[c], 1u) << c;
    EXPECT_EQ(CDbMgr::GetInstance()->m_astrDbFileNames.value(2), Path("car_HS.mdb"));
    EXPECT_EQ(CDbMgr::GetInstance()->m_astrDbFileNames.value(6), Path("car_LS.mdb"));
    EXPECT_EQ(CDbMgr::GetInstance()->m_astrDbFileNames.value(9), Path("cart.mdb"));
    // The load only reads the note. It has to stay, or the next load could no longer tell the two
    // imports apart.
    EXPECT_TRUE(QFile::exists(Path(".car.subnets-importing")));
}

TEST_F(Config, ALoadedDatabaseGivesItsChannelItsByteOrder)
{
    const QString path = SignalDatabase(Path("order.mdb"), "Motorola");
    CDbMgr::GetInstance()->InitSlotNames(12);
    CDbMgr::GetInstance()->m_astrDbFileNames[3] = path;
    CDbMgr::GetInstance()->m_astrDbFileNames[4] = SignalDatabase(Path("plain.mdb"));
    const QByteArray saved = Save();
    g_pszConfigFilePath = Path("cfg.xml");
    // Set after the save, with values that differ from the expected 3 on the first channel, so the
    // 3 can only come from the tag in order.mdb. The 2 on the other channel shows that a missing
    // tag does not reset the byte order to 0.
    TheApp().m_anDbByteOrder[3] = 0;
    TheApp().m_anDbByteOrder[4] = 2;
    ASSERT_EQ(LoadBytes(saved), kConfigLoaded);
    EXPECT_EQ(TheApp().m_anDbByteOrder[3], 3u);
    // A database without a readable tag is bound and keeps the channel's byte order.
    EXPECT_EQ(TheApp().m_anDbByteOrder[4], 2u);
    EXPECT_EQ(CDbMgr::GetInstance()->m_astrDbFileNames.value(4), Path("plain.mdb"));
}

// A database whose byte order cannot be read (no DataTypes table) is refused as the association dialog refuses
// it, as one not of this program's form: its signals are never decoded with the channel's previous byte order.
TEST_F(Config, ALoadRefusesADatabaseWhoseByteOrderCannotBeRead)
{
    // Two channels are loaded together, index 4 with a database lacking DataTypes and index 5 with
    // a good one, to show that a refusal neither ends the load nor touches the next channel.
    CDbMgr *db = CDbMgr::GetInstance();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    db->InitSlotNames(12);
    const QString noTypes = Path("notypes.mdb");
    {
        // The second argument names the tables the builder leaves out.
        testing_support::SignalDatabaseBuilder b(noTypes, {QStringLiteral("DataTypes")});
        b.Rows("TvlVersion", "TvlVersion", {{"1.0"}});
    }
    db->m_astrDbFileNames[4] = noTypes;
    db->m_astrDbFileNames[5] = SignalDatabase(Path("good.mdb"), "Motorola");
    store->m_abChannelDbAssociated[4] = 1;
    store->m_abChannelDbAssociated[5] = 1;
    const QByteArray saved = Save();
    g_pszConfigFilePath = Path("cfg.xml");
    TheApp().m_anDbByteOrder[4] = 2;
    TheApp().m_anDbByteOrder[5] = 0;
    testing_support::Messages().Clear();
    ASSERT_EQ(LoadBytes(saved), kConfigLoaded);
    EXPECT_EQ(testing_support::Messages().Texts(),
              QStringList{QStringLiteral("The database you have selected is not in Tavorlin format.")});
    EXPECT_EQ(db->m_astrDbFileNames.value(4), QString());
    EXPECT_EQ(store->m_abChannelDbAssociated[4], 0u);
    // A refusal must leave nothing half attached: the channel's data source has no file, there is
    // no command identifier generator, and the name and the flag are cleared. The byte order keeps
    // its earlier 2, as nothing was read to replace it.
    EXPECT_TRUE(CDataSourceRegistry::Instance().FilePath(db->m_astrDsnNames.value(4)).isEmpty());
    EXPECT_EQ(db->m_apCmdIdGen[4], nullptr);
    EXPECT_EQ(TheApp().m_anDbByteOrder[4], 2u);
    // The other channel's database is bound with its own byte order.
    EXPECT_EQ(db->m_astrDbFileNames.value(5), Path("good.mdb"));
    EXPECT_EQ(store->m_abChannelDbAssociated[5], 1u);
    EXPECT_EQ(TheApp().m_anDbByteOrder[5], 3u);
}

// A database whose tables lack a column a record set binds, or whose frame identifiers are not numbers, is
// refused from its schema and the rows in question (nothing else of it read) with the not-in-format message,
// for its channel alone; a table the decoding does not need may be missing, and is not looked into then.
TEST_F(Config, ALoadRefusesADatabaseWithoutAColumnOrWithTextIdentifiersForItsChannelAlone)
{
    // Every case changes a well-formed database by one SQL statement and binds it to index 4,
    // beside a good database on index 5. The first cases remove a column, the last ones put in
    // identifiers of different kinds.
    CDbMgr *db = CDbMgr::GetInstance();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    db->InitSlotNames(12);
    const QString notFormat = QStringLiteral("The database you have selected is not in Tavorlin format.");
    // told has three states: null means the database is accepted without a message, an empty text
    // means the plain not-in-format message, and any other text is expected as a second line after
    // that message.
    const struct {
        const char *name;
        const char *sql; // run on a database of this program's form
        const char *told; // empty: accepted
    } cases[] = {
        {"CommandId.MsgName", "ALTER TABLE CommandId DROP COLUMN MsgName", ""},
        {"CommandId.DataCount", "ALTER TABLE CommandId DROP COLUMN DataCount", ""},
        {"Interpretations.Value", "ALTER TABLE Interpretations DROP COLUMN Value", ""},
        {"TypeScaled.DefaultValue", "ALTER TABLE TypeScaled DROP COLUMN DefaultValue", ""},
        {"Units.UnitDescript", "ALTER TABLE Units DROP COLUMN UnitDescript", ""},
        {"HeaderDetails.Description, a table the decoding does not read",
         "ALTER TABLE HeaderDetails DROP COLUMN Description", ""},
        {"no HeaderDetails at all", "DROP TABLE HeaderDetails", nullptr},
        {"column names in another case", "ALTER TABLE CommandId RENAME COLUMN MsgName TO MSGNAME", nullptr},
        {"a text identifier",
         "INSERT INTO CommandId (MsgId, ProtocolId, MsgName) VALUES (256, 1, 'Good'), ('abc', 1, 'EngineData')",
         "These frames have an identifier that is not a number: \"EngineData\" (identifier \"abc\")"},
        {"a real and a NULL identifier, one without a name",
         "INSERT INTO CommandId (MsgId, ProtocolId, MsgName) VALUES (2.5, 1, 'Half'), (NULL, 1, '')",
         "These frames have an identifier that is not a number: \"Half\" (identifier \"2.5\"), identifier NULL"},
        {"whole identifiers, a negative one too",
         "INSERT INTO CommandId (MsgId, ProtocolId, MsgName) VALUES (256, 1, 'A'), (-1, 2, 'B'), ('300', 1, 'C')",
         nullptr},
    };
    for (const auto &c : cases) {
        // The case's name appears with each failure; without it the failures of all rounds would
        // point to the same lines.
        SCOPED_TRACE(c.name);
        const QString odd = Path("odd.mdb");
        {
            testing_support::SignalDatabaseBuilder b(odd);
            b.Rows("TvlVersion", "TvlVersion", {{"1.0"}});
            b.Rows("DataTypes", "DataTypeId Description", {{10, "Intel"}});
            b.Exec(c.sql);
        }
        // A list of twelve empty names replaces that of the round before, in which the refused
        // channel's name had been cleared or the accepted one kept.
        db->m_astrDbFileNames = QStringList(12);
        db->m_astrDbFileNames[4] = odd;
        db->m_astrDbFileNames[5] = SignalDatabase(Path("good.mdb"), "Motorola");
        store->m_abChannelDbAssociated[4] = 1;
        store->m_abChannelDbAssociated[5] = 1;
        const QByteArray saved = Save();
        g_pszConfigFilePath = Path("cfg.xml");
        // Cleared in every round, so the 3 expected at the end proves that good.mdb was read in
        // this round and not in an earlier one.
        TheApp().m_anDbByteOrder[5] = 0;
        testing_support::Messages().Clear();
        ASSERT_EQ(LoadBytes(saved), kConfigLoaded);
        if (c.told == nullptr) {
            EXPECT_TRUE(testing_support::Messages().Texts().isEmpty())
                << qPrintable(testing_support::Messages().Texts().join(QStringLiteral(" | ")));
            EXPECT_EQ(db->m_astrDbFileNames.value(4), odd);
            EXPECT_EQ(store->m_abChannelDbAssociated[4], 1u);
        } else {
            // The detail follows the general message after a line break. An empty told adds
            // nothing, not even the break.
            const QString text = *c.told == 0 ? notFormat : notFormat + QLatin1Char('\n') + QLatin1String(c.told);
            EXPECT_EQ(testing_support::Messages().Texts(), QStringList{text});
            EXPECT_EQ(db->m_astrDbFileNames.value(4), QString());
            EXPECT_EQ(store->m_abChannelDbAssociated[4], 0u);
            EXPECT_TRUE(CDataSourceRegistry::Instance().FilePath(db->m_astrDsnNames.value(4)).isEmpty());
        }
        EXPECT_EQ(db->m_astrDbFileNames.value(5), Path("good.mdb"));
        EXPECT_EQ(store->m_abChannelDbAssociated[5], 1u);
        EXPECT_EQ(TheApp().m_anDbByteOrder[5], 3u);
    }
}

// A database whose tables are not plain tables makes its rows when they are read, without bound (a recursive
// view): the load refuses it from its schema, before any row of it is read, and only its channel goes without a
// database. The views here are small; a read of them would bind the channel.
TEST_F(Config, ALoadRefusesADatabaseOfViewsForItsChannelAlone)
{
    // Two tables are replaced by views of the same name, one case each: CommandId, which holds the
    // frames, and DataTypes, which holds the byte order. The first view counts from 1 to 3 by
    // recursion and so gives the frames F1, F2 and F3. It looks like a table to a SELECT, so only
    // a look into the schema tells the difference.
    CDbMgr *db = CDbMgr::GetInstance();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    db->InitSlotNames(12);
    const struct {
        const char *table;
        const char *create;
    } cases[] = {
        {"CommandId", "CREATE VIEW CommandId AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                      "WHERE x < 3) SELECT x AS MsgId, 1 AS ProtocolId, 'F' || x AS MsgName, '' AS Acronym, "
                      "0 AS EmbeddedIDFlag, 0 AS RTR_bit, 0 AS PrmMapID FROM n"},
        {"DataTypes", "CREATE VIEW DataTypes AS SELECT 10 AS DataTypeId, 'Intel' AS Description"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        const QString views = Path("views.mdb");
        {
            // The table is left out so that its name is free for the view; SQLite does not allow a
            // table and a view of the same name.
            testing_support::SignalDatabaseBuilder b(views, {QString::fromLatin1(c.table)});
            b.Rows("TvlVersion", "TvlVersion", {{"1.0"}});
            // DataTypes gets its row only when it is a real table; in the other case the view
            // created below supplies it.
            if (QLatin1String(c.table) != QLatin1String("DataTypes"))
                b.Rows("DataTypes", "DataTypeId Description", {{10, "Intel"}});
            b.Exec(c.create);
        }
        db->m_astrDbFileNames = QStringList(12);
        db->m_astrDbFileNames[4] = views;
        db->m_astrDbFileNames[5] = SignalDatabase(Path("good.mdb"), "Motorola");
        store->m_abChannelDbAssociated[4] = 1;
        store->m_abChannelDbAssociated[5] = 1;
        const QByteArray saved = Save();
        g_pszConfigFilePath = Path("cfg.xml");
        TheApp().m_anDbByteOrder[4] = 0;
        TheApp().m_anDbByteOrder[5] = 0;
        testing_support::Messages().Clear();
        ASSERT_EQ(LoadBytes(saved), kConfigLoaded);
        EXPECT_EQ(testing_support::Messages().Texts(),
                  QStringList{QStringLiteral("The database you have selected is not in Tavorlin format.")});
        EXPECT_EQ(db->m_astrDbFileNames.value(4), QString());
        EXPECT_EQ(store->m_abChannelDbAssociated[4], 0u);
        EXPECT_TRUE(CDataSourceRegistry::Instance().FilePath(db->m_astrDsnNames.value(4)).isEmpty());
        // A byte order is not read from a view either.
        if (QLatin1String(c.table) == QLatin1String("DataTypes")) {
            // The view would offer "Intel" as its byte order. The value set before the load must
            // still be there.
            EXPECT_EQ(TheApp().m_anDbByteOrder[4], 0u);
        }
        EXPECT_EQ(db->m_astrDbFileNames.value(5), Path("good.mdb"));
        EXPECT_EQ(store->m_abChannelDbAssociated[5], 1u);
        EXPECT_EQ(TheApp().m_anDbByteOrder[5], 3u);
    }
}

// Two unusable files and one channel without a file are loaded together: a database that may not
// be written, a text file with a database's name, and index 9 with only its flag set. The two
// refusals have different messages, and index 9 keeps its flag.
TEST_F(Config, ALoadRefusesAReadOnlyDatabaseWithoutTouchingItAndAFileThatIsNone)
{
    CDbMgr *db = CDbMgr::GetInstance();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    db->InitSlotNames(12);
    const QString readOnly = SignalDatabase(Path("read-only.mdb"), "Intel");
    // Read permission for everybody and write permission for nobody. The same value is compared
    // after the load, to show that the load did not make the file writable in order to open it.
    const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(readOnly, mode));
    db->m_astrDbFileNames[2] = readOnly;
    db->m_astrDbFileNames[6] = Write("notes.mdb", "a text file, no database");
    for (int c : {2, 6, 9})
        store->m_abChannelDbAssociated[c] = 1;
    const QByteArray saved = Save();
    g_pszConfigFilePath = Path("cfg.xml");
    // The channel was bound to another database before the load: the refusal leaves it with none.
    ASSERT_TRUE(AttachDatabaseFileToSlot(2, SignalDatabase(Path("earlier.mdb"), "Intel"), ReadOnlyDatabase::Refuse));
    // Cleared after the attach above, because that reads the byte order of earlier.mdb. Still 0
    // after the load, it shows that the refused database's tag was not taken.
    TheApp().m_anDbByteOrder[2] = 0;
    testing_support::Messages().Clear();
    ASSERT_EQ(LoadBytes(saved), kConfigLoaded);
    EXPECT_TRUE(CDataSourceRegistry::Instance().FilePath(db->m_astrDsnNames.value(2)).isEmpty());
    EXPECT_EQ(db->m_apCmdIdGen[2], nullptr);
    // Qt reports the rights of the current user as separate bits, which depend on who runs the
    // test. They are masked out, and the owner, group and other bits remain to be compared.
    const QFileDevice::Permissions forUser = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    // The read-only database keeps its permissions and is refused for its channel; its byte order is not read.
    EXPECT_EQ(QFile::permissions(readOnly) & ~forUser, mode);
    EXPECT_EQ(TheApp().m_anDbByteOrder[2], 0u);
    EXPECT_EQ(db->m_astrDbFileNames.value(2), QString());
    EXPECT_EQ(store->m_abChannelDbAssociated[2], 0u);
    // The text file: the association's message, and its channel alone is left without a database.
    EXPECT_EQ(testing_support::Messages().Texts(),
              (QStringList{QStringLiteral("File ") + readOnly +
                               QStringLiteral(" authentication failed. Please check user privileges. "),
                           QStringLiteral("The database you have selected is not in Tavorlin format.")}));
    EXPECT_EQ(db->m_astrDbFileNames.value(6), QString());
    EXPECT_EQ(store->m_abChannelDbAssociated[6], 0u);
    EXPECT_EQ(store->m_abChannelDbAssociated[9], 1u);
    // The owner may write again, since on some platforms, such as Windows, a read-only file cannot
    // be deleted with its folder.
    QFile::setPermissions(readOnly, mode | QFileDevice::WriteOwner);
}

TEST_F(Config, ATransmitTableOfNoFileIsEmptiedByTheLoad)
{
    // Starts a list so that there is something to empty; the ASSERT below makes sure of it, as a
    // null head would otherwise prove nothing at the end.
    tft::StartList();
    ASSERT_NE(COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead, nullptr);
    ASSERT_EQ(LoadBytes(kTemplate), kConfigLoaded);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead, nullptr);
}

TEST_F(Config, MissingFileOrFolderIsNotXml)
{
    // An empty path, a folder and a file that does not exist all give the result kConfigNotXml.
    // The caller cannot tell them from a file with other content by the code alone.
    CXMLSaveLoad xml;
    EXPECT_EQ(xml.LoadConfiguration(QString()), kConfigNotXml);
    EXPECT_EQ(xml.LoadConfiguration(m_dir.path()), kConfigNotXml);
    EXPECT_EQ(xml.LoadConfiguration(Path("absent.xml")), kConfigNotXml);
}

TEST_F(Config, TheProgramBlockElementIsReadAndWrittenFromTheProgram)
{
    // The element is put in with a value in both attributes, loaded and saved again. The template
    // writes a blank before "/>" and the save does not, so the expected texts differ in that from
    // the replaced one.
    const QByteArray blocks(
        "<ProgramBlocks ProgramBlockFilename=\"/blocks/current.out\" ProgramBlockDownloaded=\"1\" />");
    ASSERT_EQ(LoadBytes(Replace(kTemplate, "<ProgramBlocks ProgramBlockFilename=\"\" />", blocks.constData())),
              kConfigLoaded);
    EXPECT_TRUE(
        Save().contains("<ProgramBlocks ProgramBlockFilename=\"/blocks/current.out\" ProgramBlockDownloaded=\"1\"/>"));
    // A fresh program writes its own start values.
    ResetProgramGlobalsForTest();
    // After the reset nothing of the loaded element may be left, neither the file name nor the
    // downloaded flag, which is written as 0 and not left out.
    EXPECT_TRUE(Save().contains("<ProgramBlocks ProgramBlockFilename=\"\" ProgramBlockDownloaded=\"0\"/>"));
}

// After a load the Program Blocks dialog's Enable follows the loaded downloaded flag: a block downloaded with the
// configuration can be switched on again, one never downloaded cannot. (The load counts as a change of the device
// settings: the block is not run until the dialog's OK says so again.)
TEST_F(Config, AfterALoadTheDownloadedFlagDecidesTheProgramBlocksEnable)
{
    for (const bool downloaded : {true, false}) {
        SCOPED_TRACE(downloaded);
        const QByteArray blocks = QByteArray("<ProgramBlocks ProgramBlockFilename=\"/blocks/current.out\" "
                                             "ProgramBlockDownloaded=\"") +
                                  (downloaded ? "1" : "0") + "\" />";
        ASSERT_EQ(LoadBytes(Replace(kTemplate, "<ProgramBlocks ProgramBlockFilename=\"\" />", blocks.constData())),
                  kConfigLoaded);
        // Set after the load, so the option is on in both rounds and the downloaded flag alone
        // makes the difference in the dialog.
        TheApp().m_bProgramBlocksEnabled = 1; // as the configuration's options had it
        // The dialog is only constructed, not shown: its boxes already have their state at that
        // point.
        CPgmBlock dlg;
        EXPECT_EQ(dlg.EnableBox()->isEnabled(), downloaded);
        EXPECT_EQ(dlg.EnableBox()->isChecked(), downloaded);
        EXPECT_EQ(g_bProgramBlocksOn, 0u);
    }
}

// The counterpart of the refusal with 61 nested elements: here the depth is 4 + 60 = 64 levels,
// and together the two fix the limit. The extra elements load without complaint but are not kept,
// so the next save leaves them out, and from then on saving and loading change nothing more.
TEST_F(Config, AnElementAsDeepAsTheLoadTakesLoadsAndOnlyWhatTheProgramHoldsIsWrittenBack)
{
    // Tavorlin, Display, SignalMonitor, Kept and 60 nested elements: the deepest document the load takes.
    const QByteArray deep = Replace(kTemplate, "<SignalMonitor ", NestedSignalMonitor(60).constData());
    ASSERT_EQ(LoadBytes(deep), kConfigLoaded);
    const QByteArray saved = Save();
    EXPECT_FALSE(saved.contains("<Kept")) << "the file carries only what the program holds";
    EXPECT_EQ(saved.count("<x"), 0);
    ASSERT_EQ(LoadBytes(saved), kConfigLoaded);
    EXPECT_EQ(Save(), saved);
}

TEST_F(Config, ResponderLinesReadBackWithTheirDataLevel)
{
    // The responder's list is flat, with fourteen cells for each line: ten general ones, the data
    // for bit level in cell 10, the data for nibble level in cell 11, and two flags in cells 12
    // and 13. The second line therefore starts at cell 14, and its data stand in cell 25.
    QStringList bitLine, nibbleLine;
    for (int k = 0; k < 10; ++k) {
        bitLine << QStringLiteral("b%1").arg(k);
        nibbleLine << QStringLiteral("n%1").arg(k);
    }
    bitLine << QStringLiteral("1X0X") << QStringLiteral("unused") << QStringLiteral("1") << QStringLiteral("1");
    nibbleLine << QStringLiteral("unused") << QStringLiteral("F0") << QStringLiteral("0") << QStringLiteral("0");
    // One cell too many is added: 29 cells make two whole lines and a rest. The rest is not
    // written, so the file says two frames and 28 cells come back.
    g_astrFrRespImage = bitLine + nibbleLine + QStringList{QStringLiteral("extra")};
    const QByteArray saved = Save();
    EXPECT_TRUE(saved.contains("<FrameResponder NoOfFrames=\"2\">"));
    ResetProgramGlobalsForTest();
    ASSERT_EQ(LoadBytes(saved), kConfigLoaded);
    ASSERT_EQ(g_astrFrRespImage.size(), 28);
    EXPECT_EQ(g_astrFrRespImage[10], QStringLiteral("1X0X"));
    // Only the data of the line's own level is saved. The text in the other cell is lost, so cell
    // 11 of the bit line and cell 24 of the nibble line come back empty.
    EXPECT_TRUE(g_astrFrRespImage[11].isEmpty());
    EXPECT_EQ(g_astrFrRespImage[13], QStringLiteral("1"));
    EXPECT_TRUE(g_astrFrRespImage[24].isEmpty());
    EXPECT_EQ(g_astrFrRespImage[25], QStringLiteral("F0"));
    EXPECT_EQ(g_astrFrRespImage[26], QStringLiteral("0"));
    EXPECT_EQ(TheApp().m_bResponderAvailable, 1u);
    // A save takes the lines as no longer freshly loaded, though the list still holds them.
    Save();
    // The available flag is a side effect of the save and is cleared even though the list is
    // untouched. Code that needs to know whether lines exist has to look at the list.
    EXPECT_EQ(TheApp().m_bResponderAvailable, 0u);
    EXPECT_EQ(g_astrFrRespImage.size(), 28);
}

// After a load the frame responder answers only when the configuration switches it on and carries its lines;
// either alone leaves it off.
TEST_F(Config, TheResponderRunsAfterALoadOnlyWhenSwitchedOnAndConfigured)
{
    // Enough cells for one complete line of fourteen; with fewer the save would have no line to
    // write.
    QStringList line;
    for (int k = 0; k < 10; ++k)
        line << QStringLiteral("c%1").arg(k);
    line << QStringLiteral("1X0X") << QStringLiteral("unused") << QStringLiteral("1") << QStringLiteral("1");
    // on is the expected state: 1 only when enabled and lines both hold. The case with neither is
    // not in the table.
    const struct {
        uint32_t enabled;
        bool lines;
        uint32_t on;
    } cases[] = {{1, true, 1}, {1, false, 0}, {0, true, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.enabled << c.lines);
        ResetProgramGlobalsForTest();
        g_astrFrRespImage = c.lines ? line : QStringList();
        TheApp().m_bResponderEnabled = c.enabled;
        const QByteArray saved = Save();
        ResetProgramGlobalsForTest();
        // Both are cleared after the reset, so a responder that is on afterwards was switched on
        // by this load.
        TheApp().m_bResponderAvailable = 0;
        g_bFrameResponderOn = 0;
        ASSERT_EQ(LoadBytes(saved), kConfigLoaded);
        EXPECT_EQ(TheApp().m_bResponderEnabled, c.enabled);
        EXPECT_EQ(g_bFrameResponderOn, c.on);
    }
}

// Three records, one each of kinds 2, 1 and 3, are checked twice: as text in the saved bytes,
// which fixes the attribute names, their order and the number format, and as values after the
// load. The text check is needed because a writer and a reader sharing the same mistake would
// still agree with each other.
TEST_F(Config, TriggerSettingsAndRecordsReadBackAsTheyWere)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    TriggerSettings &t = store->m_TriggerSettings;
    t.nTriggerType = 3;
    t.nTriggerSequence = 2;
    t.nPreTriggerVal = 20;
    t.nPostTriggerVal = 80;
    t.bSendCommand = 1;
    // Larger than a byte on purpose: the save writes only the low byte, 0x1A5 becoming "0xa5", and
    // the load gives 0xA5.
    t.nCommandNo = 0x1A5;
    // Three words of which only the first and the last are set, so the zero between them must be
    // written to hold the third in its place: 1a_0_ff.
    t.nSendCmdDataLength = 3;
    t.abSendCmdData[0] = 0x1A;
    t.abSendCmdData[2] = 0xFF;
    // Raised to 3 below, before the save; the count decides how many records are written.
    t.nConfiguredTriggerCount = 2;
    t.nCommandIndex = 3;
    t.bCommandInitialize = 0; // beside SendCommand 1: the two flags differ
    t.nSendCmdChnlNo = 7;
    TriggerRecord &frame = store->m_aTriggers[0];
    frame.TriggerType = 2;
    std::strcpy(frame.TriggerName, "Brake on");
    frame.FrameCondition.FrameId = 0x7E8;
    frame.FrameCondition.TimeOutTriggerVal = 500;
    // Single values at scattered and high positions, such as DataBits[79] and ByteOperator[80],
    // show that the arrays are carried in their full length and that each entry returns to its own
    // index.
    frame.FrameCondition.DataNibbles[3] = 0xF;
    frame.FrameCondition.ByteOperator[80] = 5;
    frame.FrameCondition.FrameBits[31] = 1;
    frame.FrameCondition.DataBits[79] = 1;
    frame.FrameCondition.ChannelId = 3;
    frame.FrameCondition.ProtocolId = 2;
    frame.FrameCondition.BaseTypeHex = 1;
    frame.FrameCondition.TriggerValueType = 2;
    frame.FrameCondition.FrameNibbles[1] = 0xE;
    frame.FrameCondition.FrameNibblesMask[2] = 0x7;
    frame.FrameCondition.DataNibblesMask[5] = 0xC;
    frame.FrameCondition.NibbleOperator[19] = 4;
    TriggerRecord &value = store->m_aTriggers[1];
    value.TriggerType = 1;
    std::strcpy(value.EngVal.SignalName, "EngineSpeed");
    // The fractions used here, 0.5, 0.25, 0.125 and their sums, are exact in binary and fit into
    // the six decimals of the file, so 1500.5 is written as 1500.500000 and reads back equal.
    value.EngVal.TriggerSingleValue = 1500.5f;
    value.EngVal.ChannelId = 4;
    // Every field of the engineering-value group its own value, so that one field written or read as another shows.
    value.EngVal.ProtocolId = 2;
    value.EngVal.FrameId = 0x18FEF100;
    value.EngVal.EmbeddedId = 0x3B;
    value.EngVal.ValueType = 1;
    value.EngVal.DataFormat = 3;
    value.EngVal.TriggerOnSingleValueOperator = 5;
    value.EngVal.TriggerOnRangeLowerLimit = -12.25f;
    value.EngVal.TriggerOnRangeUpperLimit = 99.75f;
    value.EngVal.EngValTrigger_DatabaseUsed = 0; // beside ValueType 1: the two flags differ
    std::strcpy(value.EngVal.SignalAcronym, "ESPD");
    std::strcpy(value.EngVal.AsciiData, "AB12");
    value.EngVal.Resolution = 0.125f;
    value.EngVal.Offset = -40.5f;
    value.EngVal.LowerLimit = -50.25f;
    value.EngVal.UpperLimit = 8031.875f;
    value.EngVal.StartBit = 6;
    value.EngVal.StartByte = 7;
    value.EngVal.Length = 16;
    value.EngVal.DataType = 9;
    std::strcpy(value.EngVal.Unit, "rpm");
    TriggerRecord &event = store->m_aTriggers[2];
    event.TriggerType = 3;
    std::strcpy(event.TriggerName, "Bus off");
    event.EventId = 0x41;
    event.ChannelId = 5;
    event.AnyEvent = 1;
    event.OtherEventId = 0x3C;
    t.nConfiguredTriggerCount = 3;
    const QByteArray saved = Save();
    // An event trigger carries only its own group, each field under its name.
    EXPECT_TRUE(saved.contains("TriggerName=\"Bus off\" TriggerType=\"3\" EventId=\"65\" ChannelId=\"5\" "
                               "AnyEvent=\"true\" OtherEvent=\"false\" OtherEventId=\"60\"/>"))
        << saved.constData();
    // The attributes stand in one unbroken run. A frame or event attribute slipping in between
    // would break the match, so this also checks that a value trigger writes only its own group.
    // The identifier is decimal: 0x18FEF100 is 419361024.
    EXPECT_TRUE(saved.contains(
        "TriggerType=\"1\" ChannelId=\"4\" ProtocolId=\"2\" FrameId=\"419361024\" EmbeddedId=\"59\" "
        "ValueType=\"true\" TriggerOnSingleValueOperator=\"5\" TriggerSingleValue=\"1500.500000\" "
        "TriggerOnRangeLowerLimit=\"-12.250000\" TriggerOnRangeUpperLimit=\"99.750000\" SignalAcronym=\"ESPD\" "
        "SignalName=\"EngineSpeed\" Resolution=\"0.125000\" Offset=\"-40.500000\" LowerLimit=\"-50.250000\" "
        "UpperLimit=\"8031.875000\" StartBit=\"6\" StartByte=\"7\" Length=\"16\" DataType=\"9\" "
        "DataFormat=\"3\" Unit=\"rpm\" AsciiData=\"AB12\" EngValTrigger_DatabaseUsed=\"false\"/>"))
        << saved.constData();
    EXPECT_TRUE(saved.contains("SendCommand=\"true\" CommandIndex=\"3\" CommandNo=\"0xa5\" "
                               "CommandInitialize=\"false\" SendCmdChnlNo=\"7\""));
    EXPECT_TRUE(saved.contains("SendCmdData=\"1a_0_ff\""));
    ResetProgramGlobalsForTest();
    ASSERT_EQ(LoadBytes(saved), kConfigLoaded);
    EXPECT_EQ(t.nTriggerType, 3u);
    EXPECT_EQ(t.nTriggerSequence, 2u);
    EXPECT_EQ(t.nPreTriggerVal, 20u);
    EXPECT_EQ(t.nPostTriggerVal, 80u);
    EXPECT_EQ(t.bSendCommand, 1u);
    EXPECT_EQ(t.nCommandIndex, 3u);
    EXPECT_EQ(t.bCommandInitialize, 0u);
    EXPECT_EQ(t.nSendCmdChnlNo, 7u);
    EXPECT_EQ(t.nSendCmdDataLength, 3u);
    EXPECT_EQ(t.abSendCmdData[0], 0x1Au);
    EXPECT_EQ(t.nCommandNo, 0xA5u);
    EXPECT_EQ(t.abSendCmdData[2], 0xFFu);
    EXPECT_EQ(t.nConfiguredTriggerCount, 3u);
    EXPECT_EQ(frame.TriggerType, 2u);
    EXPECT_STREQ(frame.TriggerName, "Brake on");
    EXPECT_EQ(frame.FrameCondition.FrameId, 0x7E8u);
    EXPECT_EQ(frame.FrameCondition.TimeOutTriggerVal, 500u);
    EXPECT_EQ(frame.FrameCondition.DataNibbles[3], 0xFu);
    EXPECT_EQ(frame.FrameCondition.ByteOperator[80], 5u);
    // The bit patterns are the record's own and travel with it.
    EXPECT_EQ(frame.FrameCondition.FrameBits[31], 1u);
    EXPECT_EQ(frame.FrameCondition.DataBits[79], 1u);
    // The neighbour of the one set bit stays 0, so the pattern has not moved by a place.
    EXPECT_EQ(frame.FrameCondition.DataBits[78], 0u);
    EXPECT_EQ(frame.FrameCondition.ChannelId, 3u);
    EXPECT_EQ(frame.FrameCondition.ProtocolId, 2u);
    EXPECT_EQ(frame.FrameCondition.BaseTypeHex, 1u);
    EXPECT_EQ(frame.FrameCondition.TriggerValueType, 2u);
    EXPECT_EQ(frame.FrameCondition.FrameNibbles[1], 0xEu);
    EXPECT_EQ(frame.FrameCondition.FrameNibblesMask[2], 0x7u);
    EXPECT_EQ(frame.FrameCondition.DataNibblesMask[5], 0xCu);
    EXPECT_EQ(frame.FrameCondition.NibbleOperator[19], 4u);
    // The two operator arrays are easily mistaken for each other: index 19 was set to 4 in
    // NibbleOperator only.
    EXPECT_EQ(frame.FrameCondition.ByteOperator[19], 0u);
    EXPECT_EQ(value.TriggerType, 1u);
    EXPECT_STREQ(value.EngVal.SignalName, "EngineSpeed");
    EXPECT_EQ(value.EngVal.TriggerSingleValue, 1500.5f);
    EXPECT_EQ(value.EngVal.ChannelId, 4u);
    const EngValCondition &v = value.EngVal;
    EXPECT_EQ(v.ProtocolId, 2u);
    EXPECT_EQ(v.FrameId, 0x18FEF100u);
    EXPECT_EQ(v.EmbeddedId, 0x3Bu);
    EXPECT_EQ(v.ValueType, 1u);
    EXPECT_EQ(v.DataFormat, 3u);
    EXPECT_EQ(v.TriggerOnSingleValueOperator, 5u);
    EXPECT_EQ(v.TriggerOnRangeLowerLimit, -12.25f);
    EXPECT_EQ(v.TriggerOnRangeUpperLimit, 99.75f);
    EXPECT_EQ(v.EngValTrigger_DatabaseUsed, 0u);
    EXPECT_STREQ(v.SignalAcronym, "ESPD");
    EXPECT_STREQ(v.AsciiData, "AB12");
    EXPECT_EQ(v.Resolution, 0.125f);
    EXPECT_EQ(v.Offset, -40.5f);
    EXPECT_EQ(v.LowerLimit, -50.25f);
    EXPECT_EQ(v.UpperLimit, 8031.875f);
    EXPECT_EQ(v.StartBit, 6u);
    EXPECT_EQ(v.StartByte, 7u);
    EXPECT_EQ(v.Length, 16u);
    EXPECT_EQ(v.DataType, 9u);
    EXPECT_STREQ(v.Unit, "rpm");
    EXPECT_EQ(event.TriggerType, 3u);
    EXPECT_STREQ(event.TriggerName, "Bus off");
    EXPECT_EQ(event.EventId, 0x41u);
    EXPECT_EQ(event.ChannelId, 5u);
    EXPECT_EQ(event.AnyEvent, 1u);
    EXPECT_EQ(event.OtherEvent, 0u);
    EXPECT_EQ(event.OtherEventId, 0x3Cu);
    // Saving the loaded state gives the same bytes; the cut to a byte in CommandNo had already
    // happened in the first save.
    EXPECT_EQ(Save(), saved);
}

TEST_F(Config, TriggerElementsOutsideTheTenRecordsAreNotRead)
{
    // There are ten records, 0 to 9. Index 10 is the first outside and 12 lies further on; both
    // stand before the valid element, so a reader that stopped at the first bad index would miss
    // "near". FrameBits is an attribute of another kind of trigger and does not keep the event
    // from being read.
    const QByteArray triggers("<ConfiguredTrigger><Trigger index=\"12\" TriggerName=\"far\" TriggerType=\"3\"/>"
                              "<Trigger index=\"10\" TriggerName=\"far\" TriggerType=\"3\"/>"
                              "<Trigger index=\"1\" TriggerName=\"near\" TriggerType=\"3\" EventId=\"7\" "
                              "FrameBits=\"1_0_1\"/></ConfiguredTrigger>");
    ASSERT_EQ(LoadBytes(Replace(Replace(kTemplate, "<ConfiguredTrigger />", triggers.constData()),
                                "ConfiguredTriggerCount=\"0\"", "ConfiguredTriggerCount=\"99\"")),
              kConfigLoaded);
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // The 99 of the file is cut to the number of records, so that a loop up to this count stays
    // inside the array.
    EXPECT_EQ(store->m_TriggerSettings.nConfiguredTriggerCount, 10u);
    EXPECT_STREQ(store->m_aTriggers[1].TriggerName, "near");
    EXPECT_EQ(store->m_aTriggers[1].EventId, 7u);
    // Goes through all ten, in case an index out of range was bent to a valid one, such as 12 to
    // 2, and not skipped.
    for (int i = 0; i < 10; ++i)
        EXPECT_STRNE(store->m_aTriggers[i].TriggerName, "far");
}

TEST_F(Config, MissingElementsInsideASectionLeaveTheirSettings)
{
    // The sample state comes first, so there is something to keep: the present mask 0xF03 must
    // outlive a file without the hardware element. This is different from a missing Language
    // section, for which the whole file is refused.
    SetSampleState();
    QByteArray file = kTemplate;
    const int from = int(file.indexOf("<HardwareConfiguration"));
    // The end lies behind the closing tag, so the element is taken out whole and the rest remains
    // well-formed.
    const int to = int(file.indexOf("</HardwareConfiguration>")) + int(strlen("</HardwareConfiguration>"));
    file.remove(from, to - from);
    ASSERT_EQ(LoadBytes(file), kConfigLoaded);
    EXPECT_EQ(Hw().nChannelPresentMask, 0xF03u);
    EXPECT_EQ(TheApp().m_nBufferSizeK, 65u); // the elements that are there are read
}

TEST_F(Config, TheDocumentHasTheShapeOfTheFixture)
{
    // The save of a fresh state is compared with a stored file as text. This covers what the round
    // trips cannot see: the order of elements and attributes, the indentation, and the start
    // values themselves. A deliberate change to any of these needs the stored file changed with
    // it.
    QFile f(QStringLiteral(TAVORLIN_FIXTURE_DIR "/start-values.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(Save()), QString::fromUtf8(f.readAll()));
}

// One rule of the reader: the template with from replaced by to is loaded, and check looks at the
// result.
struct ReaderCase : testing_support::NamedCase {
    const char *from;
    const char *to;
    // Runs after the load and takes no arguments, so it reads the globals itself; one of the
    // checks also makes a save.
    std::function<bool()> check;
};

// The same combination of bases as RefusedFile, with its own parameter type so that the two tables
// stay apart.
class ReaderRules : public ConfigFileTest, public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(ReaderRules, ReadAsTheFileSays)
{
    // The text must be in the template, line breaks and indentation included. Without this check a
    // case whose text no longer fits would load the plain template, and those expecting a start
    // value would hold without testing anything.
    ASSERT_TRUE(kTemplate.contains(GetParam().from)) << GetParam().name;
    ASSERT_EQ(LoadBytes(Replace(kTemplate, GetParam().from, GetParam().to)), kConfigLoaded) << GetParam().name;
    EXPECT_TRUE(GetParam().check()) << GetParam().name;
}

// Three rules run through the table. Names and words are compared with their case, so "absolute",
// "TRUE" or "vx-dlc" is not the known word and takes the other branch. A missing or empty
// attribute takes a fixed fallback. And counts such as NoOfFrames only decide between reading
// nothing and reading all the children; they do not limit them.
INSTANTIATE_TEST_SUITE_P(
    Table, ReaderRules,
    ::testing::Values(
        ReaderCase{"lower-case absolute is relative", "TimeStamp=\"Absolute\"", "TimeStamp=\"absolute\"",
                   [] { return TheApp().m_bRelativeTime == 1 && TheApp().m_bAbsoluteTime == 0; }},
        ReaderCase{"empty buffer size is 65", "65KFrames", "KFrames",
                   [] { return COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity == 65000; }},
        ReaderCase{"lower-case storage mode sets none", "\"Continuous\"", "\"continuous\"",
                   [] {
                       // A word that is not known chooses no mode and does not fall back to
                       // "Continuous", the template's own value.
                       return g_BufferSettings.strContinuous == QLatin1String("0") &&
                              g_BufferSettings.strFillOnce == QLatin1String("0");
                   }},
        // One part is no address (not 0.0.0.192): the parts it lacks are no parts, and nothing is connected.
        ReaderCase{"IP address of one part", "192.168.1.1", "192",
                   [] {
                       // Missing parts are marked as invalid and not filled with 0, so the address
                       // cannot be taken for a real one.
                       const DeviceAddress &a = COzmGlobalsMgr::GetInstance()->m_DeviceAddress;
                       return a.nIp1 == 192 && a.nIp2 == kInvalidAddressPart && a.nIp3 == kInvalidAddressPart &&
                              a.nIp4 == kInvalidAddressPart;
                   }},
        ReaderCase{"TRUE is not true", "<Channel index=\"0\" ChannelAvailable=\"false\"",
                   "<Channel index=\"0\" ChannelAvailable=\"TRUE\"",
                   [] { return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.nChannelPresentMask == 0; }},
        ReaderCase{"present and selected channel 5",
                   "<Channel index=\"4\" ChannelAvailable=\"false\" ChannelSelected=\"false\"",
                   "<Channel index=\"4\" ChannelAvailable=\"true\" ChannelSelected=\"true\"",
                   [] { return TheApp().m_nChannelMask == 0x10; }},
        ReaderCase{"GMLAN TRUE is ISO mode", "GMLANDiagnostics=\"true\"", "GMLANDiagnostics=\"TRUE\"",
                   [] { return CDiagGlobalsMgr::GetInstance()->m_nProtocolMode == 1; }},
        ReaderCase{"Japanese is language 2 and is written back", "SelectedLanguage=\"English\"",
                   "SelectedLanguage=\"Japanese\"",
                   [] {
                       // The language is kept as a number, its position in the list English,
                       // German, Japanese counted from 0, and the save turns 2 back into the word.
                       return COzmGlobalsMgr::GetInstance()->m_nLanguage == 2 &&
                              Save().contains("SelectedLanguage=\"Japanese\"");
                   }},
        ReaderCase{"unknown language keeps the current one", "SelectedLanguage=\"English\"",
                   "SelectedLanguage=\"Klingon\"", [] { return COzmGlobalsMgr::GetInstance()->m_nLanguage == 0; }},
        ReaderCase{"index after ChannelAvailable still gives the flag to its channel",
                   "<Channel index=\"4\" ChannelAvailable=\"false\"", "<Channel ChannelAvailable=\"true\" index=\"4\"",
                   [] { return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.nChannelPresentMask == 0x10; }},
        ReaderCase{"a channel without index is channel 0",
                   "<Channel index=\"6\" ChannelAvailable=\"false\" ChannelSelected=\"false\" ModuleName=\"\" "
                   "ChannelName=\"CH#G\"",
                   "<Channel ChannelAvailable=\"false\" ChannelSelected=\"false\" ModuleName=\"\" "
                   "ChannelName=\"Seventh\"",
                   [] {
                       // The seventh element falls back to index 0 and overwrites the name that
                       // the first element gave to channel 0; channel 6 gets nothing from the file
                       // and keeps its start name.
                       return g_astrChannelNames[0] == QLatin1String("Seventh") &&
                              g_astrChannelNames[6] == QLatin1String("CH#G");
                   }},
        ReaderCase{"DLC without attributes: 41.6 and the three-byte header",
                   "ModuleName=\"\" ChannelName=\"CH#A\" ChannelBaudRate=\"0.000000\">",
                   "ModuleName=\"VX-DLC\" ChannelName=\"CH#A\" ChannelBaudRate=\"0.000000\">",
                   [] {
                       // Both values are fallbacks: without a BusRate the index is 1, meaning
                       // 41.6, and without a Protocol the header mode is 3.
                       return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abDlcBusRateIndex[0] == 1 &&
                              COzmGlobalsMgr::GetInstance()->m_anVpwmHeaderMode[0] == 3;
                   }},
        ReaderCase{"DLC with an empty rate: 41.6 as well",
                   "ModuleName=\"\" ChannelName=\"CH#A\" ChannelBaudRate=\"0.000000\">\r\n          "
                   "<AdvancedConfiguration />",
                   "ModuleName=\"VN-BDLC\" ChannelName=\"CH#A\" ChannelBaudRate=\"0.000000\">\r\n          "
                   "<AdvancedConfiguration BusRate=\"\" Protocol=\"J1850 - 1H (VPWM)\"/>",
                   [] {
                       // The empty rate falls back to index 1 like a missing one, while the header
                       // mode 1 comes from the protocol "J1850 - 1H (VPWM)". The card has another
                       // name here and is read as a DLC card all the same.
                       return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abDlcBusRateIndex[0] == 1 &&
                              COzmGlobalsMgr::GetInstance()->m_anVpwmHeaderMode[0] == 1;
                   }},
        ReaderCase{"DLC of 10.4 kbps",
                   "ModuleName=\"\" ChannelName=\"CH#A\" ChannelBaudRate=\"0.000000\">\r\n          "
                   "<AdvancedConfiguration />",
                   "ModuleName=\"VX-DLC\" ChannelName=\"CH#A\" ChannelBaudRate=\"0.000000\">\r\n          "
                   "<AdvancedConfiguration BusRate=\"10.4 kbps\"/>",
                   [] { return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abDlcBusRateIndex[0] == 0; }},
        ReaderCase{"LIN without MonitorMode emulates",
                   "ModuleName=\"\" ChannelName=\"CH#A\" ChannelBaudRate=\"0.000000\">",
                   "ModuleName=\"VX-LIN-02\" ChannelName=\"CH#A\" ChannelBaudRate=\"0.000000\">",
                   [] { return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abLinMode[0] == 1; }},
        ReaderCase{"LIN MonitorMode normal in lower case emulates",
                   "ModuleName=\"\" ChannelName=\"CH#A\" ChannelBaudRate=\"0.000000\">\r\n          "
                   "<AdvancedConfiguration />",
                   "ModuleName=\"LIN\" ChannelName=\"CH#A\" ChannelBaudRate=\"0.000000\">\r\n          "
                   "<AdvancedConfiguration MonitorMode=\"normal\"/>",
                   [] { return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abLinMode[0] == 1; }},
        ReaderCase{"LIN MonitorMode Normal",
                   "ModuleName=\"\" ChannelName=\"CH#A\" ChannelBaudRate=\"0.000000\">\r\n    "
                   "      <AdvancedConfiguration />",
                   "ModuleName=\"LIN\" ChannelName=\"CH#A\" ChannelBaudRate=\"0.000000\">\r\n          "
                   "<AdvancedConfiguration MonitorMode=\"Normal\"/>",
                   [] { return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abLinMode[0] == 0; }},
        ReaderCase{"a module name in lower case reads nothing of its card",
                   "ModuleName=\"\" ChannelName=\"CH#A\" ChannelBaudRate=\"0.000000\">",
                   "ModuleName=\"vx-dlc\" ChannelName=\"CH#A\" ChannelBaudRate=\"0.000000\">",
                   [] {
                       // As a DLC card the empty element would give 41.6 kbps.
                       return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abDlcBusRateIndex[0] == 0 &&
                              COzmGlobalsMgr::GetInstance()->m_anVpwmHeaderMode[0] == 3;
                   }},
        ReaderCase{"responder level bit in lower case is nibble level", "<FrameResponder NoOfFrames=\"0\" />",
                   "<FrameResponder NoOfFrames=\"1\"><ConfiguredFrames><Frame FrameNo=\"1\" SelectionLevel=\"bit\" "
                   "BaseType=\"hex\" ConfiguredData=\"1X\"/><Frame/><Other/></ConfiguredFrames></FrameResponder>",
                   [] {
                       // 42 cells are three lines of fourteen: all three children count, the empty
                       // Frame and Other included, although NoOfFrames says 1. Since "bit" in
                       // lower case is not the bit level, the data go to cell 11 and cell 10 stays
                       // empty; "hex" in lower case leaves its flag at 0 too.
                       const QStringList &c = g_astrFrRespImage;
                       return c.size() == 42 && c[0] == QLatin1String("1") && c[10].isEmpty() &&
                              c[11] == QLatin1String("1X") && c[12] == QLatin1String("0") &&
                              c[13] == QLatin1String("0");
                   }},
        ReaderCase{"responder NoOfFrames 0 reads no child", "<FrameResponder NoOfFrames=\"0\" />",
                   "<FrameResponder NoOfFrames=\"0\"><ConfiguredFrames><Frame FrameNo=\"1\"/></ConfiguredFrames>"
                   "</FrameResponder>",
                   [] { return g_astrFrRespImage.isEmpty(); }},
        ReaderCase{"in-place NoOfFrames 0 reads no row", "<InplaceMonitor NoOfFrames=\"0\">",
                   "<InplaceMonitor NoOfFrames=\"0\"><ConfiguredFrames><Frame Channel=\"1\" FrameId=\"0x1A3\" "
                   "Protocol=\"CAN - STD\"/></ConfiguredFrames>",
                   [] { return inplace::g_astrInPlaceRows.isEmpty() && inplace::g_aInPlaceSummary[0].m_dwId == 0; }},
        ReaderCase{"a Trigger without index is record 0", "<ConfiguredTrigger />",
                   "<ConfiguredTrigger><Trigger TriggerName=\"zero\" TriggerType=\"3\" EventId=\"5\"/>"
                   "</ConfiguredTrigger>",
                   [] {
                       // A missing index reads as 0, in the same way as for a channel.
                       const TriggerRecord &r = COzmGlobalsMgr::GetInstance()->m_aTriggers[0];
                       return std::strcmp(r.TriggerName, "zero") == 0 && r.TriggerType == 3 && r.EventId == 5;
                   }},
        ReaderCase{"group attributes before TriggerType go to the kind the element names", "<ConfiguredTrigger />",
                   "<ConfiguredTrigger><Trigger index=\"2\" FrameId=\"77\" EventId=\"9\" TriggerType=\"3\"/>"
                   "</ConfiguredTrigger>",
                   [] {
                       // TriggerType comes last in the element, so the reader has to know the kind
                       // before it hands out the other attributes. Kind 3 is an event: EventId 9
                       // is taken, and FrameId 77, which belongs to the frame group, is dropped.
                       const TriggerRecord &r = COzmGlobalsMgr::GetInstance()->m_aTriggers[2];
                       return r.TriggerType == 3 && r.FrameCondition.FrameId == 0 && r.EventId == 9;
                   }},
        ReaderCase{"other children are skipped",
                   "<ConfiguredTrigger />",
                   "<ConfiguredTrigger><Other index=\"4\" TriggerName=\"other\"/>"
                   "<Trigger index=\"4\" TriggerName=\"first\" TriggerType=\"3\" EventId=\"1\" ChannelId=\"2\"/>"
                   "</ConfiguredTrigger>",
                   [] {
                       // Other names the same index 4, so the record would show "other" or a
                       // mixture if the element's name were not looked at.
                       const TriggerRecord &r = COzmGlobalsMgr::GetInstance()->m_aTriggers[4];
                       return std::strcmp(r.TriggerName, "first") == 0 && r.EventId == 1 && r.ChannelId == 2;
                   }},
        ReaderCase{"in-place rows beyond NoOfFrames are read", "<InplaceMonitor NoOfFrames=\"0\">",
                   "<InplaceMonitor NoOfFrames=\"1\"><ConfiguredFrames><Frame Channel=\"1\" FrameId=\"0x1A3\" "
                   "Protocol=\"J1939\"/>"
                   "<Frame Channel=\"2\" FrameId=\"7\" Protocol=\"odd\"/></ConfiguredFrames>",
                   [] {
                       // Two rows of eleven cells make 22, although NoOfFrames is 1. The
                       // identifier "0x1A3" is kept as written in cell 3 and converted to "419" in
                       // cell 0. "J1939" gives protocol 6, and a word that is not known gives
                       // 0xFFFF.
                       return inplace::g_astrInPlaceRows.size() == 22 &&
                              inplace::g_astrInPlaceRows[0] == QLatin1String("419") &&
                              inplace::g_astrInPlaceRows[3] == QLatin1String("0x1A3") &&
                              inplace::g_aInPlaceSummary[0].m_wProtocol == 6 &&
                              inplace::g_aInPlaceSummary[1].m_wProtocol == 0xFFFF;
                   }}),
    testing_support::CaseName());

TEST(ConfigPlacement, TextsReadBackTheNumbersTheyWereWrittenFrom)
{
    // The parts are found by their names and not by their place: bottom stands first in the text
    // and still arrives in the last output.
    int32_t l = 0, t = 0, r = 0, b = 0;
    CXMLSaveLoad::ParseRectText(QStringLiteral("bottom = 570,left = 220,top = 248,right = 800"), &l, &t, &r, &b);
    EXPECT_EQ(l, 220);
    EXPECT_EQ(t, 248);
    EXPECT_EQ(r, 800);
    EXPECT_EQ(b, 570);
    // Negative coordinates are stored as unsigned 32-bit numbers. 4294967295 has all bits set and
    // reads back as -1, so it must not be limited to the largest positive value.
    const QPoint p = CXMLSaveLoad::ParsePointText(QStringLiteral("x = 4294967295,y = 4294967295"));
    EXPECT_EQ(p, QPoint(-1, -1));
    // A part that is not in the text reads as 0 and does not spoil the other one.
    EXPECT_EQ(CXMLSaveLoad::ParsePointText(QStringLiteral("y = 5")), QPoint(0, 5));
    EXPECT_EQ(CXMLSaveLoad::ParseAssignedNumber(QStringLiteral(" 4294967295")), -1);
    // The outputs still hold 220 and 800 from the first call, so the zeros prove that they are
    // written even when nothing in the text is recognised.
    CXMLSaveLoad::ParseRectText(QStringLiteral("garbage"), &l, &t, &r, &b);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(r, 0);
}

} // namespace

// A database that another program holds locked is intact: the load says it is in use (once, after one wait), keeps
// its path for the next save as for a missing file, and does not call it a file of another format.
TEST_F(Config, ADatabaseInUseByAnotherProgramIsNamedAndItsPathKept)
{
    CDbMgr::GetInstance()->InitSlotNames(12);
    // A sound database without a byte-order tag: the only thing in the way of binding it is the
    // lock taken below.
    const QString locked = SignalDatabase(Path("locked.mdb"));
    CDbMgr::GetInstance()->m_astrDbFileNames[2] = locked;
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[2] = 1;
    const QByteArray saved = Save();
    g_pszConfigFilePath = Path("cfg.xml");
    // The other program: an exclusive transaction on the file.
    sqlite3 *other = nullptr;
    // A second connection in the same process does for another program here, since SQLite's locks
    // work between connections. BEGIN EXCLUSIVE takes the lock at once, without a write having to
    // come first.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(locked).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The waiting time is a global shared with other tests, so its value is kept and put back
    // after the load.
    const int wait = g_nDatabaseInUseWaitMs;
    g_nDatabaseInUseWaitMs = 0; // the lock is held throughout: waiting would change nothing
    // Cleared directly before the load, so the 1 expected below shows that dropping the
    // association counts as a change to the configuration.
    g_bConfigModified = 0;
    testing_support::Messages().Clear();
    ASSERT_EQ(LoadBytes(saved), kConfigLoaded);
    g_nDatabaseInUseWaitMs = wait;
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{DatabaseInUseMessage(locked)});
    // The channel goes without a database for now, but the name stays in its slot, so the next
    // save still writes the path.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[2], 0u);
    EXPECT_EQ(CDbMgr::GetInstance()->m_astrDbFileNames.value(2), locked);
    EXPECT_EQ(g_bConfigModified, 1u);
    // The transaction is ended before the connection is closed, which releases the lock for the
    // last check.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Released, the same file attaches again.
    EXPECT_FALSE(DatabaseFileInUse(locked));
}
