// What the binary configuration's load converts or derives: the output control registers, the device address of
// the reserved default file, the enabled channels, the buffer size, the switches of filter and responder.
#include "BinaryConfigTestSupport.h"
#include "ParamCases.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "app/DeviceAndChannelState.h"
#include "framework/DeviceAddressRules.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitoring/BufferConfiguration.h"
#include "platform/PrivateProfile.h"

#include <functional>

namespace {

using namespace binary_config_test;

// The input is one transceiver number and one stored register byte; can and sja are the registers
// expected after the load.
struct RegisterCase : testing_support::NamedCase {
    int transceiver;
    uint8_t stored;
    uint8_t can;
    uint8_t sja;
};

class OutputControl : public BinaryConfigTest, public ::testing::WithParamInterface<RegisterCase> {};

TEST_P(OutputControl, ARegisterWithoutTransceiverOrValueTakesTheFamilysValue)
{
    const RegisterCase &c = GetParam();
    Image im = FullImage("ver3.6.9");
    ChannelController &k = im.hardware.aController[2];
    // Both controller kinds get the same input, so where the two results differ, the load made the
    // difference.
    k.nCanTransceiver = k.nSjaTransceiver = c.transceiver;
    k.nCanOutputControl = k.nSjaOutputControl = c.stored;
    ASSERT_EQ(LoadImage(im), BinaryLoadResult::Loaded);
    const ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    EXPECT_EQ(hw.abCanOpCtrlReg[2], c.can);
    EXPECT_EQ(hw.abSjaOpCtrlReg[2], c.sja);
    // The transceiver number is kept as stored, even when it is 0; only the register value is
    // replaced.
    EXPECT_EQ(hw.abCanIntTrsci[2], uint32_t(c.transceiver));
}

// The stored byte survives only when both inputs are non-zero. Transceiver 0 with 0x5E gives 0x4A
// and 0xDA, and so does transceiver 1 with 0x00; transceiver 1 with 0x5E leaves 0x5E in both
// registers.
INSTANTIATE_TEST_SUITE_P(Table, OutputControl,
                         ::testing::Values(RegisterCase{"no transceiver", 0, 0x5E, 0x4A, 0xDA},
                                           RegisterCase{"no register value", 1, 0x00, 0x4A, 0xDA},
                                           RegisterCase{"both kept", 1, 0x5E, 0x5E, 0x5E}),
                         testing_support::CaseName());

class Conversions : public BinaryConfigTest {};

TEST_F(Conversions, TheReservedDefaultFileTakesItsAddressFromTheSettingsFile)
{
    const Image im = FullImage("ver3.6.9");
    // Any letter case; no [TCPIPADD] section: the defaults.
    ASSERT_EQ(LoadImage(im, "vxdefault.TVL"), BinaryLoadResult::Loaded);
    // A reference into the shared settings, so the checks after the later loads see the new
    // address without fetching it again.
    const DeviceAddress &a = COzmGlobalsMgr::GetInstance()->m_DeviceAddress;
    EXPECT_EQ(QList<uint32_t>({a.nIp1, a.nIp2, a.nIp3, a.nIp4, a.nPort}), QList<uint32_t>({192, 168, 1, 1, 7000}));
    // The application holds its own copy of the address, with the port at index 4; it has to
    // follow the replacement too.
    EXPECT_EQ(TheApp().m_DeviceConnectAddress[4], 7000u);

    AppIni().WriteString(QStringLiteral("TCPIPADD"), QStringLiteral("IP4"), QStringLiteral("77"));
    ASSERT_EQ(LoadImage(im, "VXDefault.tvl"), BinaryLoadResult::Loaded);
    EXPECT_EQ(a.nIp4, 77u);

    // Any other file name keeps the address stored in the file, although the [TCPIPADD] section
    // now exists.
    ASSERT_EQ(LoadImage(im, "mine.tvl"), BinaryLoadResult::Loaded);
    EXPECT_EQ(QList<uint32_t>({a.nIp1, a.nIp2, a.nIp3, a.nIp4, a.nPort}), QList<uint32_t>({10, 1, 2, 3, 7001}));
}

TEST_F(Conversions, TheEnabledChannelsArePresentAndSelected)
{
    Image im = FullImage("ver3.6.9");
    // Bits 0 and 2 are set: channels 1 and 3 are present. With channels 1 and 2 selected below,
    // only channel 1 is both, which leaves the mask 0x001.
    im.hardware.nPresentMask = 0x005;
    // File order CH#3, CH#2, CH#1: channels 1 and 2 selected.
    im.device.abSelected[0] = 0;
    im.device.abSelected[1] = 1;
    im.device.abSelected[2] = 1;
    ASSERT_EQ(LoadImage(im), BinaryLoadResult::Loaded);
    EXPECT_EQ(TheApp().m_nChannelMask, 0x001u);
    // The saved dialog records keep the file's order, each word in its own field.
    for (int r = 0; r < 12; ++r) {
        const BitTimingFields &f = TheApp().m_aBitTimingFields[r];
        // The words of record r are expected to run from 0x100 * r upwards, so record 3 holds
        // 0x300 to 0x306. A swapped word or a shifted record therefore shows at once.
        const uint32_t b = 0x100u * uint32_t(r);
        EXPECT_EQ(QList<uint32_t>({f.BTR0, f.BTR1, f.SEG1, f.SEG2, f.BRP, f.SJW, f.SAMP}),
                  QList<uint32_t>({b, b + 1, b + 2, b + 3, b + 4, b + 5, b + 6}))
            << r;
    }
}

TEST_F(Conversions, ABufferOfNoThousandsHoldsSixtyFiveAndTenHoldTenThousand)
{
    // A stored size of 0 stands for the default of 65, while 10 is taken as it is. The frame
    // buffer counts single frames, so the capacities are 65000 and 10000.
    for (const auto &[size, expected] : {std::pair{0, 65u}, std::pair{10, 10u}}) {
        Image im = FullImage("ver3.6.9");
        im.features.nBufferSizeK = size;
        ASSERT_EQ(LoadImage(im), BinaryLoadResult::Loaded);
        EXPECT_EQ(TheApp().m_nBufferSizeK, expected);
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity, expected * 1000);
    }
}

TEST_F(Conversions, ValuesTheProgramCannotHoldRefuseTheFile)
{
    struct Case {
        const char *name;
        std::function<void(Image &)> change;
    };
    const Case cases[] = {
        {"buffer above the store", [](Image &im) { im.features.nBufferSizeK = 10001; }},
        {"append buffer above 65",
         [](Image &im) {
             // The limit of 65 belongs to the append mode, which is why bBufferClear is set to 0
             // along with the size.
             im.features.nBufferSizeK = 66;
             im.features.bBufferClear = 0;
         }},
        {"port 65536", [](Image &im) { im.device.anAddress[4] = 65536; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The messages are emptied in each round, since the check below demands exactly one
        // identifier.
        testing_support::Messages().Clear();
        Image im = FullImage("ver3.6.9");
        c.change(im);
        // Set right before the load, so that 123 afterwards proves the refusal came before the
        // value was stored.
        TheApp().m_nBufferSizeK = 123;
        EXPECT_EQ(LoadImage(im), BinaryLoadResult::Refused);
        EXPECT_EQ(MessageIds(), QList<unsigned>{63296});
        EXPECT_EQ(TheApp().m_nBufferSizeK, 123u);
    }
}

// An address part the address cannot hold is no part: the file loads, and the connection then tells the address
// and tries nothing (as for the configuration file's text).
TEST_F(Conversions, AnAddressPartOutsideZeroTo255IsNoPart)
{
    // 256 and -1 lie just outside the range and are shown as "?"; 255 and 0 are its ends and stay
    // numbers.
    const struct {
        int32_t part;
        const char *shown;
    } cases[] = {{256, "10.1.?.3"}, {-1, "10.1.?.3"}, {255, "10.1.255.3"}, {0, "10.1.0.3"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.part);
        testing_support::Messages().Clear();
        Image im = FullImage("ver3.6.9");
        im.device.anAddress[0] = 10;
        im.device.anAddress[1] = 1;
        im.device.anAddress[2] = c.part;
        im.device.anAddress[3] = 3;
        ASSERT_EQ(LoadImage(im), BinaryLoadResult::Loaded);
        // The address is held in three places, and all three must mark the same part as missing.
        EXPECT_EQ(AddressPartsText(COzmGlobalsMgr::GetInstance()->m_DeviceAddress).toStdString(), c.shown);
        EXPECT_EQ(AddressPartsText(g_anDeviceAddress).toStdString(), c.shown);
        EXPECT_EQ(AddressPartsText(TheApp().m_DeviceConnectAddress).toStdString(), c.shown);
    }
}

// The buffer and time switches are each taken from their own field, whatever the program held before.
TEST_F(Conversions, TheBufferAndTimeSwitchesAreTakenEachFromItsField)
{
    struct Row {
        int32_t configured, clear, prompt, absolute, relative;
    };
    // Neighbouring switches mostly differ within a row, and each row reverses the one before. A
    // switch that keeps its old value, or is read from the field beside it, fails in some round.
    for (const Row &r : {Row{1, 0, 1, 0, 1}, Row{0, 1, 0, 1, 0}, Row{1, 0, 1, 0, 1}}) {
        SCOPED_TRACE(r.configured);
        Image im = FullImage("ver3.6.9");
        im.features.bBufferConfigured = r.configured;
        im.features.bBufferClear = r.clear;
        im.features.bPromptToSave = r.prompt;
        im.features.bTimeAbsolute = r.absolute;
        im.features.bTimeRelative = r.relative;
        ASSERT_EQ(LoadImage(im), BinaryLoadResult::Loaded);
        const CTavorlinApp &app = TheApp();
        EXPECT_EQ(QList<uint32_t>({g_bBufferConfigured, app.m_bBufferFillClear,
                                   COzmGlobalsMgr::GetInstance()->m_bPromptSaveBuffer, app.m_bAbsoluteTime,
                                   app.m_bRelativeTime}),
                  QList<uint32_t>({uint32_t(r.configured), uint32_t(r.clear), uint32_t(r.prompt),
                                   uint32_t(r.absolute), uint32_t(r.relative)}));
    }
}

// The views a load opens are opened by the load; afterwards the flag that says a command opens them is what it
// was before.
TEST_F(Conversions, TheLoadPutsBackWhetherACommandOpensTheViews)
{
    // Both values are tried, with a change in either direction, so a load that simply leaves a
    // fixed value behind cannot pass.
    for (const uint32_t before : {1u, 0u, 1u}) {
        g_bOpenViewFromMenu = before;
        ASSERT_EQ(LoadImage(FullImage("ver3.6.9")), BinaryLoadResult::Loaded);
        EXPECT_EQ(g_bOpenViewFromMenu, before);
    }
}

// Two results are told apart: the stored switch is kept as m_bResponderEnabled in any case, while
// g_bFrameResponderOn goes up only if frames are configured as well.
TEST_F(Conversions, TheResponderRunsOnlyWithFramesConfigured)
{
    Image im = FullImage("ver3.6.9");
    im.features.bFiltering = 1;
    im.features.bResponderOn = 1;
    im.features.bResponderFramesConfigured = 0;
    g_bFrameResponderOn = 0;
    ASSERT_EQ(LoadImage(im), BinaryLoadResult::Loaded);
    EXPECT_EQ(g_bFrameResponderOn, 0u);
    EXPECT_EQ(TheApp().m_bEnableFiltering, 1u);
    EXPECT_EQ(TheApp().m_bResponderEnabled, 1u);
    // The same image with this one field changed, so the different result can have no other cause.
    im.features.bResponderFramesConfigured = 1;
    ASSERT_EQ(LoadImage(im), BinaryLoadResult::Loaded);
    EXPECT_EQ(g_bFrameResponderOn, 1u);
}

TEST_F(Conversions, TheFilterAndTransmitFilesAreFoundBesideTheConfiguration)
{
    Image im = FullImage("ver3.6.9");
    im.features.bFilterSaved2 = 1;
    // The stored directory belongs to another machine. Only the last part, filter.rft, counts, and
    // it is looked for in the directory of the configuration.
    im.features.strFilterFile2 = QStringLiteral("C:\\old\\filter.rft");
    Write("filter.rft", QByteArray("x"));
    ASSERT_EQ(LoadImage(im), BinaryLoadResult::Loaded);
    EXPECT_EQ(TheApp().m_strRftFilePath, Path("filter.rft"));
    EXPECT_EQ(TheApp().m_nFilterDataSaveStatus, 1u);
    // Not saved: the name as the file holds it.
    EXPECT_EQ(TheApp().m_strTftFileName, QStringLiteral("C:\\old\\table.tft"));
}

TEST_F(Conversions, TheLanguageOfTheBodyIsSwitchedAndTheDiagnosticViewOpened)
{
    Image im = FullImage("ver3.6.9");
    im.features.nLanguage = 1;
    im.graphs.bDiagnosticViewOpen = 1;
    ASSERT_EQ(LoadImage(im), BinaryLoadResult::Loaded);
    // The fixture's windows object records the calls: one switch to language 1, one diagnostic
    // view opened and one closing of the windows for a single load.
    EXPECT_EQ(windows.languages, QList<int>{1});
    EXPECT_EQ(windows.diagnosticViews, 1);
    // Opening the view is not enough: the placement read from the file has to be in the saved
    // placements too, checked here by its right edge.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.wpDiagnosticView.nRight, 570);
    EXPECT_EQ(windows.closes, 1);
}

} // namespace
