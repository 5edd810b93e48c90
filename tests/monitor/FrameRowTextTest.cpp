// The eleven cells of a frame list row.
#include "monitor/FrameRowText.h"
#include "TestMain.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/FrameNameNode.h"
#include "app/CaptureTimeBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace frame_row;

namespace {

struct Rec {
    uint32_t channel = 1, time = 0, id = 0, flags = 0, length = 0;
    uint8_t data[72] = {};
    FrameRowRecord Get() const { return FrameRowRecord{channel, time, id, data, flags, length}; }
};

// A frame name list with its spare last node.
class NameList {
public:
    void Add(uint32_t id, uint32_t protocol, uint32_t rtr, const char *acronym)
    {
        auto n = std::make_unique<CFrameNameNode>();
        n->m_dwMsgId = id;
        n->m_dwProtocolId = protocol;
        n->m_bRtr = rtr;
        n->m_strAcronym = QString::fromLatin1(acronym);
        m_nodes.push_back(std::move(n));
    }
    CFrameNameNode *Head()
    {
        m_nodes.push_back(std::make_unique<CFrameNameNode>());
        for (size_t i = 0; i + 1 < m_nodes.size(); ++i)
            m_nodes[i]->pNext = m_nodes[i + 1].get();
        return m_nodes.front().get();
    }

private:
    std::vector<std::unique_ptr<CFrameNameNode>> m_nodes;
};

TEST(FrameRowText, TimeTexts)
{
    EXPECT_EQ(TickTimeText(0), QStringLiteral("00:00:00:000:000"));
    EXPECT_EQ(TickTimeText(12345678), QStringLiteral("00:02:03:456:780"));
    EXPECT_EQ(TickTimeText(4294967295u), QStringLiteral("11:55:49:672:950"));
    EXPECT_EQ(TickTimeText(6000000), QStringLiteral("00:01:00:000:000")); // the minute is 60 whole seconds
    EXPECT_EQ(TickTimeText(360000000), QStringLiteral("01:00:00:000:000"));
    EXPECT_EQ(Distance(10, 30), 20u);
    EXPECT_EQ(Distance(30, 10), 20u);
    EXPECT_EQ(SignedDistance(5, 0xFFFFFFFBu), 10u); // across the 32-bit wrap
    EXPECT_EQ(SignedDistance(0x80000000u, 0), 0x80000000u);
}

TEST(FrameRowText, AbsoluteAndRelativeTimes)
{
    g_dwFirstFrameTime = 1000;
    Rec r;
    r.time = 500; // before the time base: its distance
    EXPECT_EQ(BuildFrameRow(r.Get(), true, nullptr, 1, nullptr).cells[kColTime], QStringLiteral("00:00:00:005:000"));
    uint32_t previous = 400;
    EXPECT_EQ(BuildFrameRow(r.Get(), false, &previous, 1, nullptr).cells[kColTime], QStringLiteral("00:00:00:001:000"));
    EXPECT_EQ(previous, 500u);
    EXPECT_EQ(BuildFrameRow(r.Get(), false, &previous, 2, nullptr).cells[kColTime], QStringLiteral("00:00:00:000:000"));
}

TEST(FrameRowText, ProtocolIdentifierAndDirectionByFlags)
{
    COzmGlobalsMgr::GetInstance()->m_nJ1939ChannelMask = 1u << 1;
    TheApp().m_astrCardTypeName[0] = QStringLiteral("VX-LIN-08");
    struct Case {
        uint32_t channel, id, flags;
        const char *protocol, *idText, *word;
    } cases[] = {
        {1, 0x7DF, 0x0, "CAN - STD", "7DF", "Rx"},
        {1, 0x1234, 0x1, "CAN - EXT", "00001234", "Rx"},
        {2, 0x18FEF100, 0x1 | 0xE, "J1939", "18FEF100", "Tx TF HVTx"},
        {1, 0x6A6BF1, 0x180 | 0x40000 | 0x8 | 0x2, "J1850 - 3H (PWM)", "6A6BF1", "Tx TF"},
        {1, 0x6A6BF1, 0x180 | 0x6, "J1850 - 3H (VPWM)", "6A6BF1", "Tx HVTx"},
        {1, 0x21, 0x100 | 0x42, "J1850 - 1H (VPWM)", "21", "Tx Rm"},
        {1, 0x3C, 0x200 | 0x2, "LIN_1x", "3C", "Tx"},
        {3, 0x3C, 0x200 | 0xC, "LIN_2x", "3C", "Rx TF HVRx"},
        {1, 0x05, 0x300 | 0x4, "I/O", "05", "Rx HVRx"},
        {1, 0x05, 0x300 | 0x8, "I/O", "05", "Rx TF"},
        {1, 0x05, 0x0 | 0x40, "CAN - STD", "005", "Rx Rm"},
        {1, 0x05, 0x500 | 0x12, "", "", "Rx TF-KT"},
    };
    for (const Case &c : cases) {
        Rec r;
        r.channel = c.channel;
        r.id = c.id;
        r.flags = c.flags;
        const FrameRow row = BuildFrameRow(r.Get(), true, nullptr, 7, nullptr);
        EXPECT_EQ(row.cells[kColProtocol], QLatin1String(c.protocol)) << c.word;
        EXPECT_EQ(row.cells[kColFrameId], QLatin1String(c.idText)) << c.word;
        EXPECT_EQ(row.cells[kColAcronym], QLatin1String(c.idText)) << c.word; // no database: the identifier
        EXPECT_EQ(row.cells[kColDirection], QLatin1String(c.word)) << c.word;
        EXPECT_EQ(row.cells[kColLine], QStringLiteral("7"));
        EXPECT_EQ(row.cells[kColChannel], g_astrChannelNames[c.channel - 1]);
    }
}

TEST(FrameRowText, ColourKeyAndRawTime)
{
    Rec r;
    r.flags = 0x48 | 0x1;
    r.time = 4294967295u;
    const FrameRow row = BuildFrameRow(r.Get(), true, nullptr, 1, nullptr);
    EXPECT_EQ(row.cells[kColColor], QStringLiteral("72"));
    EXPECT_EQ(row.cells[kColRawTime], QStringLiteral("4294967295"));
    // Only the bits 0x02, 0x04, 0x08, 0x10 and 0x40 make the key.
    r.flags = 0xFFFFFFFFu & ~0x700u;
    EXPECT_EQ(BuildFrameRow(r.Get(), true, nullptr, 1, nullptr).cells[kColColor], QStringLiteral("94"));
}

// The protocol code alone is the code of the full texts, and the header cell belongs to the protocols that have
// header fields: J1939, three-byte J1850 and the pin change of an I/O record, and in GM mode the GMLAN fields of
// an extended CAN frame (only those: a J1939 channel keeps its J1939 fields).
TEST(FrameRowText, ProtocolCodesAndHeaderFieldsByFlags)
{
    COzmGlobalsMgr::GetInstance()->m_nJ1939ChannelMask = 1u << 1;
    TheApp().m_astrCardTypeName[0] = QStringLiteral("VX-LIN-08");
    TheApp().m_astrCardTypeName[2] = QStringLiteral("VX-LIN-02");
    COzmSFPMgr *util = COzmSFPMgr::GetInstance();
    // A GMLAN layout of two fields, so that its text is not empty.
    IdFieldLayout &gmlan = COzmGlobalsMgr::GetInstance()->m_GmlanIdLayout;
    const IdFieldLayout savedGmlan = gmlan;
    gmlan.nFieldCount = 2;
    gmlan.anStartBit[0] = 29;
    gmlan.anLength[0] = 3;
    gmlan.anMask[0] = 0x7;
    gmlan.astrName[0] = QStringLiteral("Priority");
    gmlan.anStartBit[1] = 26;
    gmlan.anLength[1] = 13;
    gmlan.anMask[1] = 0x1FFF;
    gmlan.astrName[1] = QStringLiteral("ArbId");
    gmlan.nType = 1;
    const struct {
        uint32_t channel, id, flags;
        int code;
        const char *header; // "gmlan", "j1939", "j1850", "io" or "" for none
        bool gm;
    } cases[] = {
        {1, 0x7DF, 0x0, 1, "", false},
        {1, 0x1234, 0x1, 2, "", false},
        {2, 0x18FEF100, 0x1, 6, "j1939", false},
        {1, 0x21, 0x100, 3, "", false},
        {1, 0x6A6BF1, 0x180, 4, "j1850", false},
        {1, 0x6A6BF1, 0x180 | 0x40000, 5, "j1850", false},
        {1, 0x3C, 0x200, 7, "", false},
        {3, 0x3C, 0x200, 8, "", false},
        {1, 0x05, 0x300, 9, "io", false},
        {1, 0x05, 0x500, 0, "", false},
        {1, 0x10ABC0E7, 0x1, 2, "gmlan", true},
        {1, 0x6E5, 0x0, 1, "", true},
        {2, 0x0CF00417, 0x1, 6, "j1939", true},
        {1, 0x6C8BF4, 0x180, 4, "j1850", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << (c.gm ? " gm" : ""));
        COzmGlobalsMgr::GetInstance()->m_bGmMode = c.gm ? 1 : 0;
        EXPECT_EQ(ProtocolCodeOf(c.flags, c.channel), c.code);
        EXPECT_EQ(ProtocolOf(c.flags, c.id, c.channel).nCode, c.code);
        Rec r;
        r.channel = c.channel;
        r.id = c.id;
        r.flags = c.flags;
        r.length = 1;
        r.data[0] = 0x5A;
        const QString header = BuildFrameRow(r.Get(), true, nullptr, 1, nullptr).cells[kColHeader];
        const QString kind = QLatin1String(c.header);
        QString expected;
        if (kind == QLatin1String("gmlan"))
            expected = util->FormatGmlanIdFields(c.id);
        else if (kind == QLatin1String("j1939"))
            expected = util->FormatJ1939IdFields(c.id);
        else if (kind == QLatin1String("j1850"))
            expected = util->FormatJ1850IdFields(c.id);
        else if (kind == QLatin1String("io"))
            expected = util->FormatDigitalPinChange(0x5A);
        EXPECT_EQ(header, expected);
        if (kind == QLatin1String("gmlan") || kind == QLatin1String("j1939") || kind == QLatin1String("j1850")) {
            EXPECT_FALSE(header.isEmpty());
        }
    }
    COzmGlobalsMgr::GetInstance()->m_bGmMode = 0;
    gmlan = savedGmlan;
}

// A record of no logical channel (0, or above 12) has no channel name and no card: its LIN frames are "LIN_2x".
TEST(FrameRowText, ARecordOutsideTheTwelveChannelsHasNoChannelName)
{
    for (int i = 0; i < 12; ++i) {
        g_astrChannelNames[i] = QStringLiteral("CH%1").arg(i + 1);
        TheApp().m_astrCardTypeName[i] = QStringLiteral("VX-LIN-08");
    }
    for (uint32_t channel : {0u, 13u}) {
        SCOPED_TRACE(channel);
        Rec r;
        r.channel = channel;
        r.id = 0x3C;
        r.flags = 0x200;
        EXPECT_EQ(ProtocolCodeOf(r.flags, channel), 8);
        const FrameRow row = BuildFrameRow(r.Get(), true, nullptr, 1, nullptr);
        EXPECT_TRUE(row.cells[kColChannel].isEmpty());
        EXPECT_EQ(row.cells[kColProtocol], QStringLiteral("LIN_2x"));
    }
    for (int i = 0; i < 12; ++i) {
        g_astrChannelNames[i].clear();
        TheApp().m_astrCardTypeName[i].clear();
    }
}

// The Data cell of a remote frame (flags 0x40) by the list's rule; a frame that is not remote always shows it.
TEST(FrameRowText, RemoteFramesDataByTheListsRule)
{
    const struct {
        FrameRowRules::RemoteData rule;
        uint32_t flags;
        bool shown;
    } cases[] = {
        {FrameRowRules::kRemoteDataShown, 0x40, true},        {FrameRowRules::kRemoteDataShown, 0x0, true},
        {FrameRowRules::kRemoteDataHidden, 0x40, false},      {FrameRowRules::kRemoteDataHidden, 0x0, true},
        {FrameRowRules::kRemoteDataHidden, 0x200 | 0x40, false}, {FrameRowRules::kRemoteDataLinOnly, 0x40, false},
        {FrameRowRules::kRemoteDataLinOnly, 0x0, true},       {FrameRowRules::kRemoteDataLinOnly, 0x200 | 0x40, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.rule) << " " << std::hex << c.flags);
        FrameRowRules rules;
        rules.nRemoteData = c.rule;
        Rec r;
        r.flags = c.flags;
        r.length = 2;
        r.data[0] = 0xAB;
        r.data[1] = 0xCD;
        EXPECT_EQ(BuildFrameRow(r.Get(), true, nullptr, 1, nullptr, rules).cells[kColData],
                  c.shown ? QStringLiteral("AB CD ") : QString());
    }
}

// The label of a PWM frame's response bytes on the VX-HBCC card, by bits 16 to 19 of the identifier.
TEST(FrameRowText, ResponseLabelByTheHeaderNibble)
{
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[0] = 0x31;
    const char *labels[16] = {"IFR Type - 2", "IFR Type - 1", "IFR Type - 2", "IFR Type - 3", "IFR Type - 1"};
    Rec r;
    r.flags = 0x180 | 0x40000;
    r.length = 1;
    r.data[0] = 0x11;
    r.data[1] = 2; // two response bytes
    r.data[2] = 0xA1;
    r.data[3] = 0xB2;
    for (uint32_t nibble = 0; nibble < 16; ++nibble) {
        r.id = 0x6A6B | (nibble << 16) | 0x600000;
        const QString label = labels[nibble] != nullptr ? QLatin1String(labels[nibble]) : QString();
        EXPECT_EQ(BuildFrameRow(r.Get(), true, nullptr, 1, nullptr).cells[kColData],
                  QStringLiteral("11  : ") + label + QStringLiteral("  (  B2   )  "))
            << nibble;
    }
}

TEST(FrameRowText, DataWithInFrameResponseBytes)
{
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[0] = 0x31; // PWM card
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[1] = 0x34; // VPWM card
    Rec r;
    r.length = 3;
    r.data[0] = 1;
    r.data[1] = 2;
    r.data[2] = 3;
    EXPECT_EQ(BuildFrameRow(r.Get(), true, nullptr, 1, nullptr).cells[kColData], QStringLiteral("01 02 03 "));
    r.flags = 0x180 | 0x40000;
    r.id = 0x016A6B;
    r.data[3] = 1; // count 1: the data alone
    EXPECT_EQ(BuildFrameRow(r.Get(), true, nullptr, 1, nullptr).cells[kColData], QStringLiteral("01 02 03 "));
    r.data[3] = 3;
    r.data[4] = 0xA1;
    r.data[5] = 0xB2;
    r.data[6] = 0xC3;
    EXPECT_EQ(BuildFrameRow(r.Get(), true, nullptr, 1, nullptr).cells[kColData],
              QStringLiteral("01 02 03  : IFR Type - 1  (  B2 C3   )  "));
    r.channel = 2;
    r.flags = 0x100;
    EXPECT_EQ(BuildFrameRow(r.Get(), true, nullptr, 1, nullptr).cells[kColData],
              QStringLiteral("01 02 03  : IFR Data   (  B2 C3   )  "));
    r.flags = 0x180; // three-byte VPWM header on the VPWM card: the same label
    EXPECT_EQ(BuildFrameRow(r.Get(), true, nullptr, 1, nullptr).cells[kColData],
              QStringLiteral("01 02 03  : IFR Data   (  B2 C3   )  "));
    r.flags = 0x180 | 0x40000; // a PWM frame on the VPWM card: the data alone
    EXPECT_EQ(BuildFrameRow(r.Get(), true, nullptr, 1, nullptr).cells[kColData], QStringLiteral("01 02 03 "));
    r.channel = 3; // another card: the data alone
    EXPECT_EQ(BuildFrameRow(r.Get(), true, nullptr, 1, nullptr).cells[kColData], QStringLiteral("01 02 03 "));
    r.length = 0;
    r.flags = 0;
    EXPECT_EQ(BuildFrameRow(r.Get(), true, nullptr, 1, nullptr).cells[kColData], QString());
}

TEST(FrameRowText, FrameNamesFromTheChannelsList)
{
    COzmGlobalsMgr::GetInstance()->m_nJ1939ChannelMask = 1u << 1;
    NameList can;
    can.Add(0x7DF, 1, 0, "OBD_REQ");
    can.Add(0x7DF, 1, 1, "OBD_REQ_RTR");
    NameList j1939;
    j1939.Add(0x18FEF120, 6, 0, "EEC_20");
    j1939.Add(0x18FEF105, 6, 0, "EEC_05_A");
    j1939.Add(0x18FEF105, 6, 0, "EEC_05_B");
    NameList lin;
    lin.Add(0x3C, 8, 0, "MasterReq");
    CFrameNameNode *heads[13] = {};
    heads[1] = can.Head();
    heads[2] = j1939.Head();
    heads[3] = lin.Head();
    Rec r;
    r.id = 0x7DF;
    EXPECT_EQ(BuildFrameRow(r.Get(), true, nullptr, 1, heads).cells[kColAcronym], QStringLiteral("OBD_REQ"));
    r.flags = 0x40;
    EXPECT_EQ(BuildFrameRow(r.Get(), true, nullptr, 1, heads).cells[kColAcronym], QStringLiteral("OBD_REQ_RTR"));
    r.channel = 2;
    r.flags = 0x1;
    r.id = 0x18FEF133; // named only under other source addresses: the lowest, the later of equals
    EXPECT_EQ(BuildFrameRow(r.Get(), true, nullptr, 1, heads).cells[kColAcronym], QStringLiteral("EEC_05_B"));
    EXPECT_EQ(LookupFrameName(heads[2], 0x18FEF133, 6, 0, false), QString()); // the files use exact matches only
    r.channel = 3;
    r.flags = 0x200 | 0x40;
    r.id = 0x3C;
    EXPECT_EQ(BuildFrameRow(r.Get(), true, nullptr, 1, heads).cells[kColAcronym], QStringLiteral("MasterReq"));
    // An I/O record is never named, even by an entry of its code.
    NameList io;
    io.Add(0x05, 9, 0, "PINS");
    heads[4] = io.Head();
    r.channel = 4;
    r.flags = 0x300;
    r.id = 0x05;
    EXPECT_EQ(BuildFrameRow(r.Get(), true, nullptr, 1, heads).cells[kColAcronym], QStringLiteral("05"));
}

} // namespace

#include "ViewsTestSupport.h"

#include "app/DeviceAndChannelState.h"

namespace {
// The paused scrolling monitor's rows: channel names and the kind of 29-bit frames only on message channels, no
// in-frame response label on "J1850 - 1H (VPWM)".
TEST(FrameRowText, ScrollingMonitorRules)
{
    mviews_test::RecordingDevice dev;
    dev.CountStoreA();
    dev.ListMessageChannels({5});
    g_pVXDevice = &dev;
    g_astrChannelNames[0] = "CAN1";
    g_astrChannelNames[1] = "VPWM";
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_ChannelHwConfig.abChannelMap[0] = 5;
    g->m_ChannelHwConfig.abChannelMap[1] = 6;
    g->m_ChannelHwConfig.abCardType[1] = 0x34;
    FrameRowRules scrolling;
    scrolling.bMessageChannelsOnly = true;
    scrolling.bIfrLabelFor1H = false;

    Rec r;
    r.id = 0x18DAF110;
    r.flags = 0x1;
    FrameRow row = BuildFrameRow(r.Get(), true, nullptr, 1, nullptr, scrolling);
    EXPECT_EQ(row.cells[kColChannel], QStringLiteral("CAN1"));
    EXPECT_EQ(row.cells[kColProtocol], QStringLiteral("CAN - EXT"));

    g->m_ChannelHwConfig.abChannelMap[0] = 7; // no longer a message channel
    row = BuildFrameRow(r.Get(), true, nullptr, 1, nullptr, scrolling);
    EXPECT_TRUE(row.cells[kColChannel].isEmpty());
    EXPECT_TRUE(row.cells[kColProtocol].isEmpty());
    EXPECT_TRUE(row.cells[kColHeader].isEmpty());
    EXPECT_EQ(row.cells[kColFrameId], QStringLiteral("18DAF110"));
    EXPECT_EQ(row.cells[kColAcronym], QStringLiteral("18DAF110"));
    r.flags = 0; // an 11-bit frame keeps its protocol
    row = BuildFrameRow(r.Get(), true, nullptr, 1, nullptr, scrolling);
    EXPECT_EQ(row.cells[kColProtocol], QStringLiteral("CAN - STD"));
    // The buffer view's rows name every channel.
    EXPECT_EQ(BuildFrameRow(r.Get(), true, nullptr, 1, nullptr).cells[kColChannel], QStringLiteral("CAN1"));

    r.channel = 2;
    r.flags = 0x100; // J1850 - 1H (VPWM) on the VPWM card, with response bytes
    r.length = 1;
    r.data[0] = 1;
    r.data[1] = 3;
    r.data[2] = 0xA1;
    r.data[3] = 0xB2;
    EXPECT_EQ(BuildFrameRow(r.Get(), true, nullptr, 1, nullptr, scrolling).cells[kColData], QStringLiteral("01 "));
    EXPECT_EQ(BuildFrameRow(r.Get(), true, nullptr, 1, nullptr).cells[kColData],
              QStringLiteral("01  : IFR Data   (  B2 00   )  "));
    g_pVXDevice = nullptr;
}
} // namespace
