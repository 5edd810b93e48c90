// The settings elements read against their files: the CAN bit-timing record of each channel in the advanced
// dialog's slot order, the device address a file cannot mean, the statistics update interval, and the database
// association of each channel on its own.
#include "ConfigTestSupport.h"
#include "DeviceAddressCases.h"

#include "ParamCases.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "framework/DeviceAddressRules.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/ConfigFilePath.h"
#include "mainframe/MainFrameState.h"

#include <QRegularExpression>

namespace {

using Settings = ConfigFileTest;
using config_test::LoadBytes;
using config_test::Save;

// Returns a reference into the global manager, so what a test writes through it is the
// configuration that saving and loading work on.
ChannelHwConfig &Hw()
{
    return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
}

// The AdvancedConfiguration element of channel index c in a saved text.
QString AdvancedOf(const QByteArray &saved, int c)
{
    // The bytes are decoded as UTF-8 first because the pattern works on text, not on the raw file
    // bytes.
    const QString text = QString::fromUtf8(saved);
    // ChannelAvailable must follow the index directly, which keeps the Channel elements of the
    // database association out, since those carry DBAssociatedChk or DBFileName there. [^>]* stays
    // inside one tag, and only white space may stand between the two tags, so the match cannot run
    // on into another channel.
    const QRegularExpression re(
        QStringLiteral("<Channel index=\"%1\" ChannelAvailable[^>]*>\\s*<AdvancedConfiguration[^>]*>").arg(c));
    // Gives both opening tags as one string, or an empty string when the channel has no such
    // element. An empty string also satisfies a check that an attribute is absent, so such a check
    // needs a positive one on the same channel beside it.
    return re.match(text).captured(0);
}

// Pairs a channel index with the index of its record in m_aBitTimingFields; the two differ for
// some channels.
struct SlotCase {
    int channel;
    int slot;
};

class BitTimingSlot : public ::testing::TestWithParam<SlotCase> {};

// Fills one channel's record through the setters, then looks for it in three ways: in the array at
// the expected slot, through the getter, and through the record pointer. The setters take
// hexadecimal text with or without the 0x prefix: "0x1c" gives 28 and "a" gives 10.
TEST_P(BitTimingSlot, EachChannelsFieldsStandInItsSlot)
{
    CTavorlinApp &app = TheApp();
    const SlotCase c = GetParam();
    app.SetBitTimingSeg1(c.channel, QStringLiteral("0x1c"));
    app.SetBitTimingSeg2(c.channel, QStringLiteral("7"));
    app.SetBitTimingBrp(c.channel, QStringLiteral("a"));
    app.SetBitTimingSjw(c.channel, QStringLiteral("2"));
    app.SetBitTimingSamp(c.channel, QStringLiteral("1"));
    const BitTimingFields &f = app.m_aBitTimingFields[c.slot];
    EXPECT_EQ(f.SEG1, 0x1Cu);
    EXPECT_EQ(f.SEG2, 7u);
    EXPECT_EQ(f.BRP, 10u);
    EXPECT_EQ(f.SJW, 2u);
    EXPECT_EQ(f.SAMP, 1u);
    // A setter that used the channel index as the slot would show up here: for channel 0 the value
    // would stand in record 0 instead of record 2. The check needs the other records to hold a
    // zero SEG1 when the test starts.
    for (int s = 0; s < 12; ++s) {
        if (s != c.slot) {
            EXPECT_EQ(app.m_aBitTimingFields[s].SEG1, 0u) << s;
        }
    }
    uint32_t v[5] = {};
    app.GetBitTimingFields(c.channel, &v[0], &v[1], &v[2], &v[3], &v[4]);
    EXPECT_EQ(v[0], 0x1Cu);
    EXPECT_EQ(v[2], 10u);
    // Compares addresses, not values, so the function has to hand out the array element itself and
    // not a copy of it.
    EXPECT_EQ(app.BitTimingFieldsOfChannel(c.channel), &app.m_aBitTimingFields[c.slot]);
}

// The first three channels stand in reverse order (0 in slot 2, 1 in slot 1, 2 in slot 0), while 3
// and 11 keep their own index. 11 is the last valid one.
INSTANTIATE_TEST_SUITE_P(Channels, BitTimingSlot,
                         ::testing::Values(SlotCase{0, 2}, SlotCase{1, 1}, SlotCase{2, 0}, SlotCase{3, 3},
                                           SlotCase{11, 11}));

TEST(BitTimingRecord, AChannelOutsideTheTwelveReadsZerosAndSetsNothing)
{
    CTavorlinApp &app = TheApp();
    // The nearest indexes on either side of the valid range 0 to 11.
    for (int c : {-1, 12}) {
        app.SetBitTimingSeg1(c, QStringLiteral("5"));
        // Starts at 9 so that a zero afterwards proves the getter wrote its output, rather than
        // returning early and leaving the caller's values.
        uint32_t v[5] = {9, 9, 9, 9, 9};
        app.GetBitTimingFields(c, &v[0], &v[1], &v[2], &v[3], &v[4]);
        EXPECT_EQ(v[0], 0u);
        EXPECT_EQ(app.BitTimingFieldsOfChannel(c), nullptr);
    }
    // Looks through all the records, because a setter that clamped or wrapped the index would have
    // put its 5 into a valid one.
    for (const BitTimingFields &f : app.m_aBitTimingFields)
        EXPECT_EQ(f.SEG1, 0u);
}

// Saves a configuration with different card types, checks the text written for each, wipes the
// values and loads the same text back. The saved attributes depend on the card type name, so each
// channel below gets the name whose attributes it is meant to show.
TEST_F(Settings, CanBitTimingGoesThroughTheChannelsRecordBothWays)
{
    CTavorlinApp &app = TheApp();
    ChannelHwConfig &hw = Hw();
    // Sets bits 0 to 4, which covers the channel indexes used below.
    hw.nChannelPresentMask = 0x1F;
    app.m_astrCardTypeName[0] = QStringLiteral("VX-CAN-SJA1000");
    hw.abBtr0_Sja[0] = 0x03;
    hw.abBtr1_Sja[0] = 0x1C;
    app.m_astrCardTypeName[2] = QStringLiteral("CAN-FD");
    // The third to seventh values are SEG1, SEG2, BRP, SJW and SAMP, so this record reads 5, 2, 1,
    // 0, 0. The numbers differ from those of record 2 below, so a mix-up of the two slots shows in
    // the saved text.
    app.m_aBitTimingFields[0] = BitTimingFields{0, 0, 5, 2, 1, 0, 0}; // channel index 2 stands first
    app.m_aBitTimingFields[2] = BitTimingFields{0, 0, 0xC, 1, 3, 0, 1};
    app.m_astrCardTypeName[4] = QStringLiteral("VX-CAN-82527SW");
    hw.abLoadResistance[4] = 1;
    // Set here as a flag of the channel, but checked after loading as a bit of
    // m_nJ1939ChannelMask.
    COzmGlobalsMgr::GetInstance()->m_abJ1939Channel[4] = 1;
    app.m_astrCardTypeName[3] = QStringLiteral("VX-CAN-82527FT");
    hw.abSjaTrm[3] = 1;
    const QByteArray saved = Save();
    // Channel 2 has to be written from record 0. The values are hexadecimal with a prefix, in
    // lower case and without padding, so 0x03 is expected as 0x3 and 0xC as 0xc.
    EXPECT_TRUE(
        AdvancedOf(saved, 2).contains(QStringLiteral("SEG1=\"0x5\" SEG2=\"0x2\" BRP=\"0x1\" SJW=\"0x0\" SAMP=\"0x0\"")))
        << AdvancedOf(saved, 2).toStdString();
    EXPECT_TRUE(AdvancedOf(saved, 0).contains(QStringLiteral("BTR0=\"0x3\" BTR1=\"0x1c\" SEG1=\"0xc\"")));
    EXPECT_TRUE(AdvancedOf(saved, 4).contains(QStringLiteral("TurnsOnLoadResistance=\"true\"")));
    // The positive check just before shows that the element was found, so this one cannot pass on
    // an empty string.
    EXPECT_FALSE(AdvancedOf(saved, 4).contains(QStringLiteral("Termination")));
    EXPECT_TRUE(AdvancedOf(saved, 3).contains(QStringLiteral("Termination=\"1\"")));
    EXPECT_FALSE(AdvancedOf(saved, 3).contains(QStringLiteral("SJA100ConfigurationMode")));

    // The values are wiped between saving and loading; otherwise the checks that follow would pass
    // on what the test itself had set.
    for (BitTimingFields &f : app.m_aBitTimingFields)
        f = BitTimingFields();
    hw.abBtr0_Sja[0] = hw.abBtr1_Sja[0] = 0;
    COzmGlobalsMgr::GetInstance()->m_nJ1939ChannelMask = 0;
    ASSERT_EQ(LoadBytes(saved), kConfigLoaded);
    EXPECT_EQ(hw.abBtr0_Sja[0], 3u);
    EXPECT_EQ(hw.abBtr1_Sja[0], 28u);
    // Record 0 again belongs to channel 2, so loading has to use the same slot order as saving.
    EXPECT_EQ(app.m_aBitTimingFields[0].SEG1, 5u);
    EXPECT_EQ(app.m_aBitTimingFields[0].SEG2, 2u);
    EXPECT_EQ(app.m_aBitTimingFields[0].BRP, 1u);
    EXPECT_EQ(app.m_aBitTimingFields[2].SEG1, 0xCu);
    EXPECT_EQ(app.m_aBitTimingFields[2].SAMP, 1u);
    // Channel 4 is bit 4, so the mask is 16 and no other channel's bit may be set.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nJ1939ChannelMask, 1u << 4);
}

// One port as the file spells it, kept as text because some of the values do not fit a 16-bit
// port, and whether the file is expected to load.
struct PortCase {
    const char *name;
    const char *port;
    bool loads;
};

// ConfigFileTest already is a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base class.
class DevicePortFile : public ConfigFileTest, public ::testing::WithParamInterface<PortCase> {};

TEST_P(DevicePortFile, APortTheAddressCannotHoldRefusesTheFile)
{
    const PortCase c = GetParam();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // A known address gives the saved text known attributes, which the replacements below can
    // find.
    store->m_DeviceAddress = DeviceAddress{10, 0, 0, 7, 7001};
    QByteArray text = Save();
    text.replace("IpAddress=\"10.0.0.7\"", "IpAddress=\"255.255.255.255\"");
    text.replace("PortVal=\"7001\"", QByteArray("PortVal=\"") + c.port + "\"");
    // Neither the saved address nor the one now in the text, so the values afterwards tell whether
    // the load wrote the address or left it alone.
    store->m_DeviceAddress = DeviceAddress{192, 168, 1, 2, 5000};
    EXPECT_EQ(LoadBytes(text), c.loads ? kConfigLoaded : kConfigInvalid);
    if (!c.loads) {
        // A refused file changes nothing: the address in use stays, never a silently cut port.
        EXPECT_EQ(store->m_DeviceAddress.nIp1, 192u);
        // Cut to 16 bits, 65536 would become 0 and 70000 would become 4464; the port in use has to
        // remain instead.
        EXPECT_EQ(store->m_DeviceAddress.nPort, 5000u);
    } else {
        EXPECT_EQ(store->m_DeviceAddress.nIp1, 255u);
        EXPECT_EQ(store->m_DeviceAddress.nPort, 65535u);
    }
}

// 65535 is the largest port and 65536 the first one too large, so the limit is tested on both
// sides.
INSTANTIATE_TEST_SUITE_P(Files, DevicePortFile,
                         ::testing::Values(PortCase{"largest_port", "65535", true}, PortCase{"port_65536", "65536", false},
                                           PortCase{"port_70000", "70000", false}),
                         testing_support::CaseName());

// The address table through the configuration file: the file loads, and an address that is not four numbers from
// 0 to 255 is kept as no address (each faulty part no part), in the store and in the connection's address, never
// as 0.0.0.0 or another address. The connection then tells it and tries nothing.
TEST_F(Settings, TheDeviceAddressIsReadByTheAddressRule)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->m_DeviceAddress = DeviceAddress{10, 0, 0, 7, 7001};
    const QByteArray saved = Save();
    // replace() does nothing when its text is not found, so without this check each case could
    // load the unchanged address.
    ASSERT_TRUE(saved.contains("IpAddress=\"10.0.0.7\""));
    for (const testing_support::DeviceAddressCase &c : testing_support::kDeviceAddressCases) {
        SCOPED_TRACE(c.text);
        QByteArray text = saved;
        text.replace("IpAddress=\"10.0.0.7\"", QByteArray("IpAddress=\"") + c.text + "\"");
        // Set again for each case, so that a result left from the case before cannot pass for this
        // one's.
        store->m_DeviceAddress = DeviceAddress{192, 168, 1, 2, 5000};
        ASSERT_EQ(LoadBytes(text), kConfigLoaded);
        EXPECT_EQ(AddressPartsText(store->m_DeviceAddress).toStdString(), c.parsed);
        EXPECT_EQ(IsValidDeviceAddress(store->m_DeviceAddress), testing_support::IsValidCase(c));
        EXPECT_EQ(AddressPartsText(g_anDeviceAddress).toStdString(), c.parsed);
        // The port comes from the file (7001, not the 5000 set before loading) even when the
        // address beside it is faulty.
        EXPECT_EQ(store->m_DeviceAddress.nPort, 7001u);
    }
}

TEST_F(Settings, AnUpdateIntervalBelowOneReadsAsOne)
{
    CTavorlinAppFrame &s = TheAppFrame();
    s.m_nStatisticsInterval = 4;
    const QByteArray saved = Save();
    ASSERT_TRUE(saved.contains("UpdateInterval=\"4\""));
    // Zero, an empty value and a word that is no number all read as 1. The value 1 is the lowest
    // one kept as it is, and 9 shows that larger values are not forced down.
    struct Case {
        const char *text;
        uint32_t read;
    } cases[] = {{"0", 1}, {"", 1}, {"none", 1}, {"1", 1}, {"9", 9}};
    for (const Case &c : cases) {
        QByteArray text = saved;
        text.replace("UpdateInterval=\"4\"", QByteArray("UpdateInterval=\"") + c.text + "\"");
        // Back to 4, which no case expects, so an interval the load did not write is noticed.
        s.m_nStatisticsInterval = 4;
        ASSERT_EQ(LoadBytes(text), kConfigLoaded) << c.text;
        EXPECT_EQ(s.m_nStatisticsInterval, c.read) << c.text;
    }
}

TEST_F(Settings, ABufferSizeOfNoThousandsReadsAs65AndOnlyLowerCaseTrueIsAFlag)
{
    CTavorlinApp &app = TheApp();
    app.m_nBufferSizeK = 300;
    app.m_bBufferFillClear = 1;                          // a size above 65 thousand needs the Clear mode
    CDiagGlobalsMgr::GetInstance()->m_nProtocolMode = 0; // GMLAN
    const QByteArray saved = Save();
    ASSERT_TRUE(saved.contains("BufferSize=\"300KFrames\""));
    ASSERT_TRUE(saved.contains("GMLANDiagnostics=\"true\""));
    // Each case replaces one piece of the saved text and names both results, so a change to the
    // size must leave the protocol alone and the other way round. An empty replacement takes the
    // attribute out altogether, which is expected to read as 65 just like 0KFrames.
    struct Case {
        const char *from;
        const char *to;
        uint32_t sizeK;
        uint32_t protocol; // 0 GMLAN, 1 ISO
    } cases[] = {
        {"BufferSize=\"300KFrames\"", "BufferSize=\"0KFrames\"", 65, 0},
        {"BufferSize=\"300KFrames\"", "BufferSize=\"\"", 65, 0},
        {"BufferSize=\"300KFrames\"", "", 65, 0},
        {"BufferSize=\"300KFrames\"", "BufferSize=\"1000KFrames\"", 1000, 0},
        {"GMLANDiagnostics=\"true\"", "GMLANDiagnostics=\"TRUE\"", 300, 1},
        {"GMLANDiagnostics=\"true\"", "GMLANDiagnostics=\"false\"", 300, 1},
    };
    for (const Case &c : cases) {
        QByteArray text = saved;
        text.replace(c.from, c.to);
        // 7 is no case's expected size, so the load has to set the size even when the attribute is
        // gone.
        app.m_nBufferSizeK = 7;
        // Starting from GMLAN makes the two flag cases show a real change to ISO.
        CDiagGlobalsMgr::GetInstance()->m_nProtocolMode = 0;
        ASSERT_EQ(LoadBytes(text), kConfigLoaded) << c.to;
        EXPECT_EQ(app.m_nBufferSizeK, c.sizeK) << c.to;
        EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_nProtocolMode, c.protocol) << c.to;
    }
}

TEST_F(Settings, AMissingDatabaseTakesOnlyItsOwnChannelsFlagWhateverTheAttributeOrder)
{
    CDbMgr *db = CDbMgr::GetInstance();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // Makes the twelve slots first, since the assignments to slots 2 and 5 below need existing
    // entries.
    db->InitSlotNames(12);
    {
        // The inner block ends the builder's life before its database is put to use.
        testing_support::SignalDatabaseBuilder present(Path("present.mdb"));
        present.Rows("TvlVersion", "TvlVersion", {{"1.0"}});
    }
    db->m_astrDbFileNames[2] = Path("present.mdb");
    db->m_astrDbFileNames[5] = QStringLiteral("/gone/absent.mdb");
    // Three kinds of flagged channel: 2 with a database that exists, 5 with one that does not, and
    // 7 with no file name at all.
    for (int c : {2, 5, 7})
        store->m_abChannelDbAssociated[c] = 1;
    QByteArray text = Save();
    // The missing database's channel names its file before its flag.
    const QByteArray written = "<Channel index=\"5\" DBAssociatedChk=\"true\" DBFileName=\"/gone/absent.mdb\"/>";
    ASSERT_TRUE(text.contains(written)) << text.constData();
    // Turns the attribute order round and puts blanks about the path, so the load must neither
    // depend on reading the flag first nor keep the blanks.
    text.replace(written, "<Channel index=\"5\" DBFileName=\" /gone/absent.mdb \" DBAssociatedChk=\"true\"/>");
    g_pszConfigFilePath = Path("cfg.xml");
    for (uint32_t &f : store->m_abChannelDbAssociated)
        f = 0;
    // Cleared just before the load, so the count of 1 is the message about channel 5 alone.
    testing_support::Messages().Clear();
    ASSERT_EQ(LoadBytes(text), kConfigLoaded);
    EXPECT_EQ(testing_support::Messages().Count(), 1);
    // Channel 7 keeps its flag because it names no file that could be missing; only channel 5 goes
    // from 1 to 0.
    const uint32_t expected[12] = {0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0};
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(store->m_abChannelDbAssociated[c], expected[c]) << c;
    EXPECT_EQ(store->m_astrChannelDbFiles[5], QStringLiteral("/gone/absent.mdb")); // trimmed, as the file names it
    // value() gives an empty string when the list is too short, so a wrong length fails the check
    // instead of ending the run.
    EXPECT_EQ(db->m_astrDbFileNames.value(2), Path("present.mdb"));
}

// The AssociateDatabase element as files carry it: a database moved with its configuration, trimmed paths, more
// or fewer Channel elements than slots, a missing database beside an attached one. Each case loads its own
// element into the saved configuration and checks the slots, the flags, the messages and the load's marks.
TEST_F(Settings, TheAssociationOfEachChannelFollowsItsElement)
{
    CDbMgr *db = CDbMgr::GetInstance();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CTavorlinApp &app = TheApp();
    db->InitSlotNames(12);
    for (const char *name : {"present.mdb", "moved.mdb"}) {
        testing_support::SignalDatabaseBuilder b(Path(name));
        b.Rows("TvlVersion", "TvlVersion", {{"1.0"}});
    }
    const QString present = Path("present.mdb");
    // Builds one Channel element. The flag and the path go into a single arg() call, so a percent
    // sign in the path is not taken for another place marker. The path is not escaped, so it must
    // hold no quote or other XML special character.
    auto channel = [](int index, bool associated, const QString &file) {
        return QStringLiteral("<Channel index=\"%1\" DBAssociatedChk=\"%2\" DBFileName=\"%3\"/>")
            .arg(index)
            .arg(associated ? QStringLiteral("true") : QStringLiteral("false"), file);
    };
    QString thirteen;
    // Indexes 0 to 12, one more than there are slots. Channel 1 has a path but no flag, and index
    // 12 has both, so the expected result is a path in slot 1 and no flag set anywhere.
    for (int c = 0; c < 13; ++c)
        thirteen += channel(c, c == 12, c == 1 || c == 12 ? present : QString());
    QStringList fromThirteen(12);
    fromThirteen[1] = present;
    QStringList threeFirst(12);
    threeFirst[2] = present;
    // The slot is expected to hold the path beside the configuration, while the channel's own file
    // entry keeps the /elsewhere path as written.
    QStringList moved(12);
    moved[4] = Path("moved.mdb");
    QStringList seventh(12);
    seventh[7] = present;
    QStringList missing(12);
    missing[2] = present;
    // Even for a database that is not found, the slot holds the path beside the configuration and
    // not the /gone path of the element.
    missing[5] = Path("absent.mdb");
    // In these cases fileOk is 1 when at least one slot names an existing database, even if its
    // channel is not flagged or another database is missing. modified is 1 only where a channel
    // loses its flag, since the configuration then differs from its file.
    const struct Case {
        const char *what;
        QString elements;
        QStringList paths;     // the slots afterwards
        QList<int> associated; // the channels whose flag is 1 afterwards
        QString channelFile;   // what channel `fileOf` keeps as the file named it
        int fileOf;
        int messages;
        uint32_t fileOk, modified; // the load's database-file and changed marks (both 0 before)
    } cases[] = {
        {"moved with the configuration: found beside it",
         channel(4, true, QStringLiteral("/elsewhere/databases/moved.mdb")),
         moved,
         {4},
         QStringLiteral("/elsewhere/databases/moved.mdb"),
         4,
         0,
         1,
         0},
        {"blanks around the path and the flag",
         QStringLiteral("<Channel index=\" 2 \" DBAssociatedChk=\" true \" DBFileName=\"  %1 \"/>").arg(present),
         threeFirst,
         {2},
         present,
         2,
         0,
         1,
         0},
        {"thirteen elements: the first twelve paths", thirteen, fromThirteen, {}, present, 1, 0, 1, 0},
        {"three elements: twelve slots, the last nine empty",
         channel(0, false, {}) + channel(1, false, {}) + channel(2, true, present),
         threeFirst,
         {2},
         present,
         2,
         0,
         1,
         0},
        {"channel 5 missing, channel 2 attached: only channel 5 loses its flag",
         channel(0, true, {}) + channel(1, false, {}) + channel(2, true, present) + channel(3, true, {}) +
             channel(4, false, {}) + channel(5, true, QStringLiteral("/gone/absent.mdb")) + channel(6, true, {}),
         missing,
         {0, 2, 3, 6},
         QStringLiteral("/gone/absent.mdb"),
         5,
         1,
         1,
         1},
        {"out of order and without a file name: each path in its own slot",
         channel(7, true, present) + QStringLiteral("<Channel index=\"0\" DBAssociatedChk=\"true\"/>") +
             channel(6, false, {}),
         seventh,
         {0, 7},
         present,
         7,
         0,
         1,
         0},
        {"no database named: nothing attached, no mark",
         channel(0, false, {}) + channel(1, true, {}),
         QStringList(12),
         {1},
         QString(),
         0,
         0,
         0,
         0},
    };
    const QByteArray saved = Save();
    // The dot has to match line ends too, as the element may spread over several lines.
    const QRegularExpression element(QStringLiteral("<AssociateDatabase>.*</AssociateDatabase>"),
                                     QRegularExpression::DotMatchesEverythingOption);
    // Without a match the replacement below would change nothing, and the cases would all load the
    // same saved element.
    ASSERT_TRUE(element.match(QString::fromUtf8(saved)).hasMatch());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString text = QString::fromUtf8(saved);
        text.replace(element,
                     QStringLiteral("<AssociateDatabase>") + c.elements + QStringLiteral("</AssociateDatabase>"));
        // The folder of this path is where a database is looked for when the path in the element
        // does not exist, so it must be set before loading.
        g_pszConfigFilePath = Path("cfg.xml");
        for (uint32_t &f : store->m_abChannelDbAssociated)
            f = 0;
        // The marks, flags and messages outlive a load, so they are reset for each case; otherwise
        // one case's results would count for the next.
        app.m_bDatabaseFileOk = 0;
        app.m_bAttachingDatabase = 0;
        g_bConfigModified = 0;
        testing_support::Messages().Clear();
        ASSERT_EQ(LoadBytes(text.toUtf8()), kConfigLoaded);
        EXPECT_EQ(db->m_astrDbFileNames, c.paths);
        // Goes through all twelve channels, so a flag set on a channel the case does not list
        // fails as well.
        for (int ch = 0; ch < 12; ++ch)
            EXPECT_EQ(store->m_abChannelDbAssociated[ch], c.associated.contains(ch) ? 1u : 0u) << ch;
        EXPECT_EQ(store->m_astrChannelDbFiles[c.fileOf], c.channelFile);
        EXPECT_EQ(testing_support::Messages().Count(), c.messages);
        // The message has to name the path beside the configuration, the same one the slot holds,
        // and not the path written in the element.
        if (c.messages == 1) {
            EXPECT_EQ(testing_support::Messages().Texts().value(0),
                      QStringLiteral("Database") + Path("absent.mdb") +
                          QStringLiteral(" in Configuration file not found"));
        }
        EXPECT_EQ(app.m_bDatabaseFileOk, c.fileOk);
        // Expected to be 0 in each case, the failed attachment included, so the load must not
        // leave this mark set behind it.
        EXPECT_EQ(app.m_bAttachingDatabase, 0u);
        EXPECT_EQ(g_bConfigModified, c.modified);
    }
}

} // namespace
