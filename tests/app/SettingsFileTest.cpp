// The application settings file as start-up reads it: defaults of a missing file, hexadecimal register texts,
// identifier layouts, serial settings and the MAX_SCHEDULERS text.
#include "AppTestSupport.h"
#include "TestMain.h"
#include "DeviceAddressCases.h"

#include "app/AppCoreGlobals.h"
#include "wiring/StartupSettings.h"
#include "app/TavorlinApp.h"
#include "config/BinaryConfigFile.h"
#include "database/AddSignalDataTypes.h"
#include "app/DeviceAndChannelState.h"
#include "device/SerialSettings.h"
#include "framework/DeviceAddressRules.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"

#include <QFile>

#include <vector>

namespace {

class SettingsFileTest : public IniFixture {};

TEST_F(SettingsFileTest, MissingFileGivesEveryDefault)
{
    const platform::PrivateProfile ini = AppIni();
    CTavorlinApp &app = TheApp();
    ReadStartupFolders(ini, app, QStringLiteral("/opt/tavorlin"));
    ReadDeviceAddress(ini);
    ReadBitTimingDefaults(ini, app);
    ReadIdLayouts(ini);
    ReadModes(ini, app);
    ReadSerialSettings(ini);

    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    EXPECT_EQ(store->m_DeviceAddress.nIp1, 192u);
    EXPECT_EQ(store->m_DeviceAddress.nIp2, 168u);
    EXPECT_EQ(store->m_DeviceAddress.nIp3, 1u);
    EXPECT_EQ(store->m_DeviceAddress.nIp4, 1u);
    EXPECT_EQ(store->m_DeviceAddress.nPort, 7000u);
    EXPECT_EQ(g_nDevicePort, 7000u);
    EXPECT_EQ(store->m_bGmMode, 1u);
    EXPECT_EQ(app.m_bGmModeNextStart, 1u);
    // The CFILENAME default "C:\ " cuts to "C:"; the PresentPath default " " then empties the default folder.
    EXPECT_EQ(app.m_strLastFolder, QStringLiteral("C:"));
    EXPECT_TRUE(store->m_strDefaultFolder.isEmpty());
    EXPECT_TRUE(app.m_strReservedConfigPath.isEmpty());

    const BitTimingDefaults &d = app.m_BitTimingDefaults;
    EXPECT_EQ(d.nCanDwBtr0, 0x80u);
    EXPECT_EQ(d.nCanDwBtr1, 0x2Bu);
    EXPECT_EQ(d.nNewCanDwBtr0, 0x03u);
    EXPECT_EQ(d.nCanSwBtr0, 0x4Fu);
    EXPECT_EQ(d.nCanFtBtr1, 0x1Cu);
    EXPECT_EQ(d.nNewCanFtBtr0, 0x0Fu);
    EXPECT_EQ(d.nHbccRate, 3u);
    EXPECT_EQ(d.nLinBtr0, 0xB1u);
    EXPECT_EQ(d.nLinBtr1, 0x28u);
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(store->m_ChannelHwConfig.abBtr0_82527[c], 0x80u);
        EXPECT_EQ(store->m_ChannelHwConfig.abBtr1_Sja[c], 0x2Bu);
        EXPECT_EQ(store->m_ChannelHwConfig.abBtr1_Lin[c], 0x28u);
    }

    // Without layouts in the file the standard ones are used (and written into it): J1939 priority, PDU format,
    // PDU specific and source address; the GMLAN header's priority, parameter ID and source address.
    const IdFieldLayout &j = store->m_J1939IdLayout;
    EXPECT_EQ(j.nFieldCount, 4u);
    EXPECT_EQ(j.nType, 1u);
    const struct {
        uint32_t start, length, mask;
        const char *name;
    } j1939[4] = {{29, 3, 0x7, "Priority"}, {24, 8, 0xFF, "PGN"}, {16, 8, 0xFF, "Destination Address"},
                  {8, 8, 0xFF, "Source Address"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(j.anStartBit[i], j1939[i].start) << i;
        EXPECT_EQ(j.anLength[i], j1939[i].length) << i;
        EXPECT_EQ(j.astrName[i], QLatin1String(j1939[i].name)) << i;
        EXPECT_EQ(j.anMask[i], j1939[i].mask) << i;
    }
    const IdFieldLayout &gm = store->m_GmlanIdLayout;
    EXPECT_EQ(gm.nFieldCount, 3u);
    EXPECT_EQ(gm.nType, 1u);
    const struct {
        uint32_t start, length, mask;
        const char *name;
    } gmlan[3] = {{29, 3, 0x7, "Priority"}, {26, 13, 0x1FFF, "Parameter ID"}, {13, 13, 0x1FFF, "Source Address"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(gm.anStartBit[i], gmlan[i].start) << i;
        EXPECT_EQ(gm.anLength[i], gmlan[i].length) << i;
        EXPECT_EQ(gm.astrName[i], QLatin1String(gmlan[i].name)) << i;
        EXPECT_EQ(gm.anMask[i], gmlan[i].mask) << i;
    }
    EXPECT_EQ(ini.GetInt(QStringLiteral("PROTOCOL_GMLAN"), QStringLiteral("Length2"), -1), 13);
    EXPECT_EQ(ini.GetString(QStringLiteral("PROTOCOL_J1939"), QStringLiteral("Name1")), QStringLiteral("PGN"));
    EXPECT_EQ(store->m_J1850IdLayout.astrName[0], QStringLiteral("P / T "));
    EXPECT_EQ(store->m_BdlcCardCodes.nCardCode1, 0x33u);
    EXPECT_EQ(store->m_BdlcCardCodes.nCardCode2, 0x35u);
    EXPECT_EQ(g_bSchedulerCriticalTft, 1u);
    EXPECT_EQ(g_bSchedulerCriticalUcs, 0u);

    EXPECT_EQ(g_SerialSettings.nPort, 1u);
    EXPECT_EQ(g_SerialSettings.nBaudRate, 9600u);
    EXPECT_EQ(g_SerialSettings.nDataBits, 8u);
    EXPECT_FLOAT_EQ(g_SerialSettings.fStopBits, 1.0f);
    EXPECT_EQ(g_SerialSettings.cParity, 'N');
    EXPECT_EQ(g_SerialSettings.strFlowControl, QStringLiteral("Hardware"));
}

// A section the file holds without some keys: those keys take the settings table's defaults (type 1, start bit
// and length 0, name "3"), and the masks follow the lengths of the fields the count names.
TEST_F(SettingsFileTest, ALayoutSectionWithoutItsKeysTakesTheirDefaults)
{
    WriteIni(QStringLiteral("[PROTOCOL_GMLAN]\nTotSubSection=4\nLength1=5\n[PROTOCOL_J1939]\nLength0=2\n"));
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->m_GmlanIdLayout = IdFieldLayout();
    store->m_J1939IdLayout = IdFieldLayout();
    ReadIdLayouts(AppIni());
    ReadModes(AppIni(), TheApp());
    const IdFieldLayout &gm = store->m_GmlanIdLayout;
    EXPECT_EQ(gm.nFieldCount, 4u);
    EXPECT_EQ(gm.nType, 1u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(gm.anStartBit[i], 0u) << i;
        EXPECT_EQ(gm.anLength[i], i == 1 ? 5u : 0u) << i;
        EXPECT_EQ(gm.anMask[i], i == 1 ? 0x1Fu : 0u) << i;
        EXPECT_EQ(gm.astrName[i], QStringLiteral("3")) << i;
    }
    const IdFieldLayout &j = store->m_J1939IdLayout;
    EXPECT_EQ(j.nFieldCount, 4u);
    EXPECT_EQ(j.nType, 1u);
    EXPECT_EQ(j.anLength[0], 2u);
    EXPECT_EQ(j.anMask[0], 0x3u);
    EXPECT_EQ(j.anStartBit[3], 0u);
    EXPECT_EQ(j.anLength[3], 0u);
    // Neither section was missing: the file is as written.
    EXPECT_EQ(AppIni().GetSectionKeys(QStringLiteral("PROTOCOL_J1939")), QStringList{QStringLiteral("Length0")});
    store->m_GmlanIdLayout = IdFieldLayout();
    store->m_J1939IdLayout = IdFieldLayout();
}

// A section the file holds is its layout, even an empty one; a missing section alone takes the standard layout.
// A file that cannot be written still gives the standard layouts for this run.
TEST_F(SettingsFileTest, OnlyAMissingLayoutSectionTakesTheStandardLayout)
{
    WriteIni(QStringLiteral("[PROTOCOL_GMLAN]\nTotSubSection=0\n"));
    ReadIdLayouts(AppIni());
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    EXPECT_EQ(store->m_GmlanIdLayout.nFieldCount, 0u);
    EXPECT_EQ(store->m_J1939IdLayout.anLength[0], 3u);
    EXPECT_EQ(AppIni().GetSectionKeys(QStringLiteral("PROTOCOL_GMLAN")), QStringList{QStringLiteral("TotSubSection")});

    // A settings path under a regular file: nothing can be written there.
    {
        QFile blocker(TempPath(QStringLiteral("notafolder")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    SetAppIniFilePath(TempPath(QStringLiteral("notafolder/VXTavorlin.ini")));
    store->m_GmlanIdLayout = IdFieldLayout();
    store->m_J1939IdLayout = IdFieldLayout();
    ReadIdLayouts(AppIni());
    EXPECT_EQ(store->m_GmlanIdLayout.nFieldCount, 3u);
    EXPECT_EQ(store->m_GmlanIdLayout.anStartBit[1], 26u);
    EXPECT_EQ(store->m_GmlanIdLayout.anMask[2], 0x1FFFu);
    EXPECT_EQ(store->m_J1939IdLayout.nFieldCount, 4u);
    EXPECT_EQ(store->m_J1939IdLayout.anStartBit[3], 8u);
    EXPECT_EQ(store->m_J1939IdLayout.astrName[2], QStringLiteral("Destination Address"));
    testing_support::Messages().Clear();
    store->m_GmlanIdLayout = IdFieldLayout();
    store->m_J1939IdLayout = IdFieldLayout();
}

TEST_F(SettingsFileTest, RegisterTextsAreHexadecimal)
{
    struct Case {
        const char *text;
        uint32_t value;
    } cases[] = {{"128", 0x128}, {"2b", 0x2B}, {"0x1F", 0x1F}, {"zz", 0}, {"", 0}, {"  7f", 0x7F}};
    for (const Case &c : cases) {
        WriteIni(QStringLiteral("[PROTO_CAN_DW]\nBTR0=%1\n").arg(QLatin1String(c.text)));
        ReadBitTimingDefaults(AppIni(), TheApp());
        EXPECT_EQ(TheApp().m_BitTimingDefaults.nCanDwBtr0, c.value) << c.text;
    }
}

// Every register key its own value: each lands in its own default and in the entries of every channel that the
// start-up copies it to (the dual-wire and single-wire pairs into both CAN register sets).
TEST_F(SettingsFileTest, EachRegisterKeyReachesItsOwnChannelEntries)
{
    using Hw = uint32_t(ChannelHwConfig::*)[kChannelCount];
    struct Case {
        const char *section, *key;
        uint32_t value;
        uint32_t BitTimingDefaults::*field;
        std::vector<Hw> entries;
    } cases[] = {
        {"PROTO_CAN_DW", "BTR0", 0x11, &BitTimingDefaults::nCanDwBtr0,
         {&ChannelHwConfig::abBtr0_82527, &ChannelHwConfig::abBtr0_Sja}},
        {"PROTO_CAN_DW", "BTR1", 0x12, &BitTimingDefaults::nCanDwBtr1,
         {&ChannelHwConfig::abBtr1_82527, &ChannelHwConfig::abBtr1_Sja}},
        {"PROTO_NEW_CAN_DW", "BTR0", 0x13, &BitTimingDefaults::nNewCanDwBtr0, {&ChannelHwConfig::abBtr0_NewDw}},
        {"PROTO_NEW_CAN_DW", "BTR1", 0x14, &BitTimingDefaults::nNewCanDwBtr1, {&ChannelHwConfig::abBtr1_NewDw}},
        {"PROTO_CAN_SW", "BTR0", 0x15, &BitTimingDefaults::nCanSwBtr0,
         {&ChannelHwConfig::abBtr0_82527Sw, &ChannelHwConfig::abBtr0_SjaSw}},
        {"PROTO_CAN_SW", "BTR1", 0x16, &BitTimingDefaults::nCanSwBtr1,
         {&ChannelHwConfig::abBtr1_82527Sw, &ChannelHwConfig::abBtr1_SjaSw}},
        {"PROTO_NEW_CAN_SW", "BTR0", 0x17, &BitTimingDefaults::nNewCanSwBtr0, {&ChannelHwConfig::abBtr0_NewSw}},
        {"PROTO_NEW_CAN_SW", "BTR1", 0x18, &BitTimingDefaults::nNewCanSwBtr1, {&ChannelHwConfig::abBtr1_NewSw}},
        {"PROTO_CAN_SJAFT", "BTR0", 0x19, &BitTimingDefaults::nCanFtBtr0, {&ChannelHwConfig::abBtr0_SjaFt}},
        {"PROTO_CAN_SJAFT", "BTR1", 0x1A, &BitTimingDefaults::nCanFtBtr1, {&ChannelHwConfig::abBtr1_SjaFt}},
        {"PROTO_NEW_CAN_SJAFT", "BTR0", 0x1B, &BitTimingDefaults::nNewCanFtBtr0, {&ChannelHwConfig::abBtr0_NewFt}},
        {"PROTO_NEW_CAN_SJAFT", "BTR1", 0x1C, &BitTimingDefaults::nNewCanFtBtr1, {&ChannelHwConfig::abBtr1_NewFt}},
        {"PROTO_J1850_HBCC", "BAUDRATE", 0x1, &BitTimingDefaults::nHbccRate, {&ChannelHwConfig::abHbccBusRateIndex}},
        {"PROTO_J1850_DLC", "BAUDRATE", 0x2, &BitTimingDefaults::nDlcRate, {&ChannelHwConfig::abDlcBusRateIndex}},
        {"PROTO_J1850_DCX", "BAUDRATE", 0x5, &BitTimingDefaults::nDcxRate, {&ChannelHwConfig::abDcxBusRateIndex}},
        {"PROTO_LIN", "BTR0", 0x1D, &BitTimingDefaults::nLinBtr0, {&ChannelHwConfig::abBtr0_Lin}},
        {"PROTO_LIN", "BTR1", 0x1E, &BitTimingDefaults::nLinBtr1, {&ChannelHwConfig::abBtr1_Lin}},
    };
    QString text;
    const char *section = "";
    for (const Case &c : cases) {
        if (qstrcmp(section, c.section) != 0)
            text += QStringLiteral("[%1]\n").arg(QLatin1String(section = c.section));
        text += QStringLiteral("%1=%2\n").arg(QLatin1String(c.key), QString::number(c.value, 16));
    }
    WriteIni(text);
    ReadBitTimingDefaults(AppIni(), TheApp());
    const ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    for (const Case &c : cases) {
        EXPECT_EQ(TheApp().m_BitTimingDefaults.*c.field, c.value) << c.section << " " << c.key;
        for (Hw entry : c.entries)
            for (int ch = 0; ch < 12; ++ch)
                EXPECT_EQ((hw.*entry)[ch], c.value) << c.section << " " << c.key << " channel " << ch;
    }
}

TEST_F(SettingsFileTest, MaxSchedulersText)
{
    struct Case {
        const char *line;
        uint32_t value;
        const char *text;
    } cases[] = {{"", 32, "32"},
                 {"MAX_SCHEDULERS=12345", 1234, "1234"},
                 {"MAX_SCHEDULERS=-3", 0, "-3"},
                 {"MAX_SCHEDULERS=abc", 0, "abc"},
                 {"MAX_SCHEDULERS=16", 16, "16"},
                 {"MAX_SCHEDULERS=0", 0, "0"}};
    for (const Case &c : cases) {
        WriteIni(QStringLiteral("[NOOFSCHEDULERS]\n%1\n").arg(QLatin1String(c.line)));
        QString text;
        EXPECT_EQ(ReadMaxSchedulers(AppIni(), &text), c.value) << c.line;
        EXPECT_EQ(text, QLatin1String(c.text)) << c.line;
    }
}

// The number keys of the settings file token by token: a value is taken only when all of it is a decimal number
// that fits its field; any other reads as the key's rule for a text that is no number says (the schedulers 0, the
// serial rate and data bits their defaults, the graph points unread), the keys beside it as before.
TEST_F(SettingsFileTest, NumberKeysAreTakenOnlyWhole)
{
    struct Case {
        const char *token;
        int64_t schedulers; // MAX_SCHEDULERS (four characters are read)
        int64_t baud;       // BAUDRATE
        int64_t points;     // SignalGraphPoints, -1: not read
    } cases[] = {
        {"0", 0, 0, 0},
        {"4294967295", 4294, 4294967295, -1},
        {"4294967296", 4294, 9600, -1},
        {"2147483647", 2147, 2147483647, 2147483647},
        {"2147483648", 2147, 2147483648, -1},
        {"-1", 0, 9600, -1},
        {"4294967306", 4294, 9600, -1}, // 2^32 + 10: was 10
        {"0x10", 0, 9600, -1},
        {"12abc", 0, 9600, -1}, // was 12
        {"1e3", 0, 9600, -1},
        {"", 0, 9600, -1},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    const std::string digits400(400, '9');
    all.push_back({digits400.c_str(), 9999, 9600, -1});
    for (const Case &c : all) {
        SCOPED_TRACE(std::string(c.token).substr(0, 20));
        WriteIni(QStringLiteral("[NOOFSCHEDULERS]\nMAX_SCHEDULERS=%1\n[SERIALCONFIG]\nPORT=COM2\nBAUDRATE=%2\n"
                                "DATABITS=%1\nPARITY=Odd\n[SIGNAL_GRAPH]\nSignalGraphPoints=%1\n")
                     .arg(QLatin1String(c.token), QString::fromLatin1(c.token).left(20)));
        EXPECT_EQ(ReadMaxSchedulers(AppIni()), uint32_t(c.schedulers));
        ReadSerialSettings(AppIni());
        EXPECT_EQ(g_SerialSettings.nBaudRate, uint32_t(c.baud));
        EXPECT_EQ(g_SerialSettings.nDataBits, uint32_t(c.baud == 9600 ? 8 : c.baud));
        EXPECT_EQ(g_SerialSettings.nPort, 2u);
        EXPECT_EQ(g_SerialSettings.cParity, 'O');
        uint32_t points = 7;
        EXPECT_EQ(ReadSignalGraphPoints(AppIni(), &points), c.points >= 0);
        EXPECT_EQ(points, c.points >= 0 ? uint32_t(c.points) : 7u);
    }
    // The key is read through 255 characters: the 255th, and what follows, is no part of the number.
    WriteIni(QStringLiteral("[SIGNAL_GRAPH]\nSignalGraphPoints=%1\n").arg(QString(254, QLatin1Char('0')) + QLatin1Char('7')));
    uint32_t cut = 7;
    EXPECT_TRUE(ReadSignalGraphPoints(AppIni(), &cut));
    EXPECT_EQ(cut, 0u);
    // The dialogs' leading-number reader keeps its rule, but a number beyond an int is the nearest int.
    EXPECT_EQ(DecimalPrefix(QStringLiteral("12abc")), 12);
    EXPECT_EQ(DecimalPrefix(QStringLiteral("4294967297")), 2147483647);
    EXPECT_EQ(DecimalPrefix(QStringLiteral("-4294967297")), -2147483647 - 1);
}

// The diagnostic protocol family and the bit-timing warning, token by token: the family is 0 or 1, the warning
// any whole number of an int (nonzero shows it); anything else gives the key's default (family 0, warning shown),
// never the first digits, a wrapped value or a value cut to a byte.
TEST_F(SettingsFileTest, ProtocolFamilyAndWarningKeysAreTakenOnlyWhole)
{
    struct Case {
        const char *token;
        uint8_t family;
        bool warning;
    } cases[] = {
        {"0", 0, false},
        {"1", 1, true},
        {" 1 ", 1, true},
        {"2", 0, true},   // no family of that number: was ISO (nonzero)
        {"256", 0, true}, // was 0 after the cut to a byte, the warning was shown
        {"257", 0, true}, // was family 1 after the cut
        {"-1", 0, true},
        {"2147483647", 0, true},
        {"2147483648", 0, true},
        {"-2147483648", 0, true},
        {"4294967296", 0, true}, // 2^32: was 0 (warning off) in its low 32 bits
        {"1abc", 0, true},       // was 1
        {"0abc", 0, true},       // was 0: warning off
        {"0x1", 0, true},
        {"1e3", 0, true},
        {"", 0, true},
        {"\xEF\xBC\x91", 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.token);
        WriteIni(QStringLiteral("[DIAGNOSTICS]\nGMLAN=%1\n[WARNING BTR]\nWARNING=%1\n").arg(QString::fromUtf8(c.token)));
        EXPECT_EQ(ReadDiagProtocolMode(AppIni()), c.family);
        EXPECT_EQ(ReadBitTimingWarning(AppIni()), c.warning);
    }
    // Missing keys: their defaults.
    WriteIni(QStringLiteral("[OTHER]\nGMLAN=1\nWARNING=0\n"));
    EXPECT_EQ(ReadDiagProtocolMode(AppIni()), 0);
    EXPECT_TRUE(ReadBitTimingWarning(AppIni()));
    // Each key is read from its own section.
    WriteIni(QStringLiteral("[DIAGNOSTICS]\nGMLAN=1\nWARNING=0\n[WARNING BTR]\nGMLAN=0\nWARNING=5\n"));
    EXPECT_EQ(ReadDiagProtocolMode(AppIni()), 1);
    EXPECT_TRUE(ReadBitTimingWarning(AppIni()));
    WriteIni(QStringLiteral("[DIAGNOSTICS]\nGMLAN=0\n[WARNING BTR]\nWARNING=-7\n"));
    EXPECT_TRUE(ReadBitTimingWarning(AppIni()));
}

TEST_F(SettingsFileTest, SerialPortNamesAreCaseSensitive)
{
    struct Case {
        const char *port;
        uint32_t number;
    } cases[] = {{"COM1", 1}, {"COM2", 2}, {"COM3", 3}, {"com2", 4}, {"COM4", 4}, {"/dev/ttyS0", 4}};
    for (const Case &c : cases) {
        WriteIni(QStringLiteral("[SERIALCONFIG]\nPORT=%1\nSTOPBITS=1.5\nPARITY=Even\nBAUDRATE=19200\n")
                     .arg(QLatin1String(c.port)));
        ReadSerialSettings(AppIni());
        EXPECT_EQ(g_SerialSettings.nPort, c.number) << c.port;
        EXPECT_FLOAT_EQ(g_SerialSettings.fStopBits, 1.5f);
        EXPECT_EQ(g_SerialSettings.cParity, 'E');
        EXPECT_EQ(g_SerialSettings.nBaudRate, 19200u);
    }
}

TEST_F(SettingsFileTest, GmlanMasksFollowFieldLengths)
{
    WriteIni(QStringLiteral("[PROTOCOL_GMLAN]\nTotSubSection=2\nLength0=11\nLength1=18\nName0=Id\n"
                            "[PROTOCOL_J1939]\nTotSubSection=9\nLength0=8\nLength1=40\n"));
    ReadIdLayouts(AppIni());
    ReadModes(AppIni(), TheApp());
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    EXPECT_EQ(store->m_GmlanIdLayout.nFieldCount, 2u);
    EXPECT_EQ(store->m_GmlanIdLayout.anMask[0], 0x7FFu);
    EXPECT_EQ(store->m_GmlanIdLayout.anMask[1], 0x3FFFFu);
    EXPECT_EQ(store->m_GmlanIdLayout.astrName[0], QStringLiteral("Id"));
    EXPECT_EQ(store->m_GmlanIdLayout.astrName[1], QStringLiteral("3"));
    // A count above the four fields a layout holds is taken as four.
    EXPECT_EQ(store->m_J1939IdLayout.nFieldCount, 4u);
    EXPECT_EQ(store->m_J1939IdLayout.anMask[0], 0xFFu);
    EXPECT_EQ(store->m_J1939IdLayout.anMask[1], 0xFFFFFFFFu);
}

TEST_F(SettingsFileTest, GmlanFieldLengthsStayInsideTheIdentifier)
{
    struct Case {
        const char *length;
        uint32_t kept, mask;
    } cases[] = {{"2147483647", 29, 0x1FFFFFFF}, {"-1", 0, 0},       {"30", 29, 0x1FFFFFFF},
                 {"29", 29, 0x1FFFFFFF},         {"13", 13, 0x1FFF}, {"0", 0, 0}};
    for (const Case &c : cases) {
        WriteIni(QStringLiteral("[PROTOCOL_GMLAN]\nTotSubSection=2\nType=1\nStartBit0=29\nLength0=%1\n"
                                "StartBit1=29\nLength1=%1\nName0=A\nName1=B\n")
                     .arg(QLatin1String(c.length)));
        ReadIdLayouts(AppIni());
        const IdFieldLayout &l = COzmGlobalsMgr::GetInstance()->m_GmlanIdLayout;
        ASSERT_EQ(l.anLength[0], c.kept) << c.length;
        ASSERT_EQ(l.anLength[1], c.kept) << c.length;
        EXPECT_EQ(l.anMask[0], c.mask) << c.length;
        // At most eight digits per field, whatever the file says.
        EXPECT_LE(COzmSFPMgr::GetInstance()->FormatGmlanIdFields(0x1FFFFFFF).size(), qsizetype(30)) << c.length;
    }
}

TEST_F(SettingsFileTest, FoldersFromLastConfigurationAndPresentPath)
{
    struct Case {
        const char *ini;
        const char *last, *defaultFolder, *reserved;
    } cases[] = {
        {"[CONFIGFILENAME]\nCFILENAME= /home/u/cfg/run.xml \n", "/home/u/cfg", "", ""},
        {"[CONFIGFILENAME]\nCFILENAME=c:\\cfg\\a.xml\n[DefaultDirectory]\nPresentPath= /data/cfg \n", "c:\\cfg",
         "/data/cfg", "/DATA/CFG/NEW.TVL"},
        {"[CONFIGFILENAME]\nCFILENAME=run.xml\n", "run.xml", "", ""},
        {"[CONFIGFILENAME]\nCFILENAME=\n", "/opt/tavorlin", "", ""},
    };
    for (const Case &c : cases) {
        TheApp().m_strReservedConfigPath.clear();
        WriteIni(QString::fromLatin1(c.ini));
        ReadStartupFolders(AppIni(), TheApp(), QStringLiteral("/opt/tavorlin"));
        EXPECT_EQ(TheApp().m_strLastFolder, QLatin1String(c.last)) << c.ini;
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_strDefaultFolder, QLatin1String(c.defaultFolder)) << c.ini;
        EXPECT_EQ(TheApp().m_strReservedConfigPath, QLatin1String(c.reserved)) << c.ini;
    }
}

TEST_F(SettingsFileTest, APresentIntegerKeyWithoutDigitsReadsAsZero)
{
    struct Case {
        const char *ini;
        uint32_t gmMode, critical, ip1;
    };
    const Case cases[] = {
        // An address part is no number read by its digits: text, or digits with more after them, is no part
        // (never 0, which would be this machine).
        {"[GMNONGM]\nGM=abc\n[SCHEDULETFT]\nCRITICAL=on\n[TCP_IP]\nIP1=x\n", 0, 0, kInvalidAddressPart},
        {"[GMNONGM]\nGM=\n[SCHEDULETFT]\nCRITICAL=\n[TCP_IP]\nIP1=\n", 1, 1, 192}, // empty: the default
        {"[GMNONGM]\nGM=0\n[SCHEDULETFT]\nCRITICAL=-\n[TCP_IP]\nIP1=10.0\n", 0, 0, kInvalidAddressPart},
        {"[TCP_IP]\nIP1=10\n", 1, 1, 10},
        {"", 1, 1, 192},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ini);
        WriteIni(QString::fromLatin1(c.ini));
        ReadModes(AppIni(), TheApp());
        ReadDeviceAddress(AppIni());
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bGmMode, c.gmMode);
        EXPECT_EQ(g_bSchedulerCriticalTft, c.critical);
        EXPECT_EQ(g_anDeviceAddress[0], c.ip1);
    }
}

// The address table through the settings file's two address sections: [TCP_IP], read at start-up, and [TCPIPADD],
// which the reserved default configuration takes its address from. Each key holds one field of the text; a key
// without a field gives its default, and a field that is not a number from 0 to 255 is no part.
TEST_F(SettingsFileTest, EachAddressPartIsReadByTheAddressRule)
{
    for (const char *section : {"TCP_IP", "TCPIPADD"}) {
        for (const testing_support::DeviceAddressCase &c : testing_support::kDeviceAddressCases) {
            SCOPED_TRACE(std::string(section) + " \"" + c.text + "\"");
            const QStringList fields = testing_support::DeviceAddressFields(QString::fromLatin1(c.text));
            QString ini = QStringLiteral("[%1]\n").arg(QLatin1String(section));
            for (int i = 0; i < int(fields.size()); ++i)
                ini += QStringLiteral("IP%1=%2\n").arg(i + 1).arg(fields[i]);
            WriteIni(ini + QStringLiteral("PORT=7001\n"));
            COzmGlobalsMgr::GetInstance()->m_DeviceAddress = DeviceAddress{9, 9, 9, 9, 9};
            if (std::string(section) == "TCP_IP")
                ReadDeviceAddress(AppIni());
            else
                ApplyBinaryConfigDeviceAddress(QStringLiteral("/cfg/") + g_strReservedConfigFile,
                                               DeviceAddress{10, 0, 0, 7, 7000});
            EXPECT_EQ(AddressPartsText(COzmGlobalsMgr::GetInstance()->m_DeviceAddress).toStdString(), c.settings);
            EXPECT_EQ(AddressPartsText(g_anDeviceAddress).toStdString(), c.settings);
            EXPECT_EQ(g_nDevicePort, 7001u);
        }
    }
}

TEST_F(SettingsFileTest, SettingsOfOtherFeaturesReadWithTheirDefaults)
{
    struct Case {
        const char *ini;
        uint32_t points;
        bool bitmaps, padding;
    };
    const Case cases[] = {
        {"", 5000, false, true},
        {"[SIGNAL_GRAPH]\nSignalGraphPoints= 42\n[INCLUDEBITMAPSIGNAL]\nBITMAPFLAG=1\n[PAD_RESP]\nResponsePadding=0\n",
         42, true, false},
        // A negative count is not read (it was 4294967293 points).
        {"[SIGNAL_GRAPH]\nSignalGraphPoints=-3\n[INCLUDEBITMAPSIGNAL]\nBITMAPFLAG=yes\n[PAD_RESP]\nResponsePadding=no\n",
         9, false, false},
        {"[SIGNAL_GRAPH]\nSignalGraphPoints=none\n", 9, false, true}, // no number: the value stays
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ini);
        WriteIni(QString::fromLatin1(c.ini));
        uint32_t points = 9;
        EXPECT_EQ(ReadSignalGraphPoints(AppIni(), &points), c.points != 9);
        EXPECT_EQ(points, c.points);
        EXPECT_EQ(ReadIncludeBitmapSignals(AppIni()), c.bitmaps);
        EXPECT_EQ(ReadResponsePadding(AppIni()), c.padding);
    }
}

TEST_F(SettingsFileTest, DeviceAddressFromFile)
{
    WriteIni(QStringLiteral("[TCP_IP]\nIP1=127\nIP2=0\nIP3=0\nIP4=1\nPORT=7001\n"));
    ReadDeviceAddress(AppIni());
    EXPECT_EQ(g_anDeviceAddress[0], 127u);
    EXPECT_EQ(g_anDeviceAddress[3], 1u);
    EXPECT_EQ(g_nDevicePort, 7001u);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_DeviceAddress.nPort, 7001u);
}

TEST_F(SettingsFileTest, PathIsUnderTheUserConfigurationFolder)
{
    SetAppIniFilePath(QString());
    const QByteArray oldHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
    EXPECT_EQ(AppIniFilePath(), m_dir.filePath(QStringLiteral("VX/VXTavorlin.ini")));
    qputenv("XDG_CONFIG_HOME", oldHome);
}

} // namespace

namespace {

// A binary configuration's device address: its own, or the settings file's [TCPIPADD] one for the reserved
// default file.
TEST_F(SettingsFileTest, TheReservedDefaultFileTakesTheTcpIpAddAddress)
{
    struct Case {
        const char *path;
        const char *ini;
        uint32_t ip1, ip4, port;
    };
    const Case cases[] = {
        {"C:\\Cfg\\vxdefault.TVL", "[TCPIPADD]\nIP1=10\nIP2=0\nIP3=0\nIP4=9\nPORT=7100\n", 10, 9, 7100},
        {"C:\\Cfg\\vxdefault.TVL", "", 192, 1, 7000}, // no section: the defaults, whatever the file holds
        {"VXDefault.tvl", "[TCPIPADD]\nIP1=10\nPORT=7100\n", 10, 1, 7100},
        {"C:\\Cfg\\myVXDefault.tvl.bak", "[TCPIPADD]\nIP1=10\n", 172, 5, 7005}, // another file keeps its own
        {"C:\\Cfg\\run.tvl", "[TCPIPADD]\nIP1=10\n", 172, 5, 7005},
    };
    DeviceAddress fromFile;
    fromFile.nIp1 = 172;
    fromFile.nIp4 = 5;
    fromFile.nPort = 7005;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        WriteIni(QString::fromLatin1(c.ini));
        ApplyBinaryConfigDeviceAddress(QString::fromLatin1(c.path), fromFile);
        const DeviceAddress &a = COzmGlobalsMgr::GetInstance()->m_DeviceAddress;
        EXPECT_EQ(a.nIp1, c.ip1);
        EXPECT_EQ(a.nIp4, c.ip4);
        EXPECT_EQ(a.nPort, c.port);
        EXPECT_EQ(g_anDeviceAddress[0], c.ip1);
        EXPECT_EQ(g_anDeviceAddress[3], c.ip4);
        EXPECT_EQ(g_nDevicePort, c.port);
    }
}

} // namespace

namespace {

// The Add Signal dialog offers bit-mapped signals only when the settings file says so.
TEST_F(SettingsFileTest, BitmapFlagDecidesTheAddSignalTypeList)
{
    struct Case {
        const char *ini;
        QStringList list;
        int fullOfFourth; // the full-list position of the shown position 3
    };
    const Case cases[] = {
        {"", {"ASC", "BCD", "BLN", "ENM", "SFP", "SNM", "UNM"}, 4},
        {"[INCLUDEBITMAPSIGNAL]\nBITMAPFLAG=1\n", {"ASC", "BCD", "BLN", "BMP", "ENM", "SFP", "SNM", "UNM"}, 3},
        {"[INCLUDEBITMAPSIGNAL]\nBITMAPFLAG=0\n", {"ASC", "BCD", "BLN", "ENM", "SFP", "SNM", "UNM"}, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ini);
        WriteIni(QString::fromLatin1(c.ini));
        EXPECT_EQ(AddSignalDataTypeList(), c.list);
        EXPECT_EQ(AddSignalFullPosition(2), 2);
        EXPECT_EQ(AddSignalFullPosition(3), c.fullOfFourth);
    }
}

} // namespace

namespace {

// The J1939 masks come from the four field lengths whatever the field count; the J1850 header names and the next
// start's GM mode as read.
TEST_F(SettingsFileTest, J1939MasksJ1850NamesAndTheNextGmMode)
{
    WriteIni(QStringLiteral("[PROTOCOL_J1939]\nTotSubSection=2\nLength0=8\nLength1=21\n[PROTOCOL_J1850_3H]\nTarget=Ziel\n"
                            "[GMNONGM]\nGM=0\n"));
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    IdFieldLayout &j1939 = store->m_J1939IdLayout;
    j1939.anLength[2] = 3; // a field beyond the count keeps its length, and its mask follows it
    TheApp().m_bGmModeNextStart = 1;
    ReadIdLayouts(AppIni());
    ReadModes(AppIni(), TheApp());
    EXPECT_EQ(j1939.nFieldCount, 2u);
    EXPECT_EQ(j1939.anMask[0], 0xFFu);
    EXPECT_EQ(j1939.anMask[1], 0x1FFFFFu);
    EXPECT_EQ(j1939.anMask[2], 0x7u);
    EXPECT_EQ(j1939.anMask[3], 0u);
    const J1850IdLayout &j1850 = store->m_J1850IdLayout;
    EXPECT_EQ(j1850.astrName[0], QStringLiteral("P / T "));
    EXPECT_EQ(j1850.astrName[1], QStringLiteral("Ziel"));
    EXPECT_EQ(j1850.astrName[2], QStringLiteral("Src"));
    EXPECT_EQ(j1850.nFieldCount, 3u);
    EXPECT_EQ(store->m_bGmMode, 0u);
    EXPECT_EQ(TheApp().m_bGmModeNextStart, 0u);
    WriteIni(QString());
    ReadIdLayouts(AppIni());
    EXPECT_EQ(j1850.astrName[1], QStringLiteral("Trg"));
    // Each J1850 header value and BDLC card number as the file gives it, no two alike.
    WriteIni(QStringLiteral("[PROTOCOL_J1850_3H]\nType=2\nTotSubSection=4\nPriority=Prio\nTarget=Ziel\nSource=Quelle\n"
                            "[PROTOCOL_FO_BDLC]\nType=7\nSubType1=9\nSubType2=11\n"));
    ReadIdLayouts(AppIni());
    EXPECT_EQ(j1850.nType, 2u);
    EXPECT_EQ(j1850.nFieldCount, 4u);
    EXPECT_EQ(j1850.astrName[0], QStringLiteral("Prio"));
    EXPECT_EQ(j1850.astrName[1], QStringLiteral("Ziel"));
    EXPECT_EQ(j1850.astrName[2], QStringLiteral("Quelle"));
    const BdlcCardCodes &bdlc = store->m_BdlcCardCodes;
    EXPECT_EQ(bdlc.nType, 7u);
    EXPECT_EQ(bdlc.nSubType1, 9u);
    EXPECT_EQ(bdlc.nSubType2, 11u);
    EXPECT_EQ(bdlc.nCardCode1, 0x79u);
    EXPECT_EQ(bdlc.nCardCode2, 0x7Bu);
    j1939 = IdFieldLayout();
}

} // namespace
