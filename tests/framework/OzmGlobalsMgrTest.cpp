/*
 * Pins down the start values of the one COzmGlobalsMgr object, the calls that put them back, and
 * its lookups for bus event names, J1939 groups, frame names and elapsed time. Tests that write to
 * the object change it for whatever runs next in the process, so the start value checks hold only
 * on an object that is fresh or has been reset. The lookups that take all their input as arguments
 * do not depend on that state. Frame name tests build their own linked lists through NameList.
 */
#include "framework/OzmGlobalsMgr.h"

#include "framework/FrameNameNode.h"
#include "platform/ProgramGlobals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

TEST(OzmGlobalsMgr, GetInstanceReturnsOneObject)
{
    EXPECT_EQ(COzmGlobalsMgr::GetInstance(), COzmGlobalsMgr::GetInstance());
}

TEST(OzmGlobalsMgr, StartValuesOfSeveralGroups)
{
    const COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    EXPECT_EQ(g->m_DataViewSettings.nMedium, 500u);
    EXPECT_EQ(g->m_DataViewSettings.crFast, 0xEE687Bu);
    EXPECT_EQ(g->m_TriggerSettings.nPostTriggerVal, 50u);
    EXPECT_EQ(g->m_FrameBufferSettings.nCapacity, 65000u);
    EXPECT_EQ(g->m_DeviceAddress.nIp1, 192u);
    EXPECT_EQ(g->m_DeviceAddress.nIp4, 1u);
    EXPECT_EQ(g->m_DeviceAddress.nPort, 7000u);
    EXPECT_EQ(g->m_SignalGraphSettings.m_nSignalGraphPoints, 10000u);
    EXPECT_EQ(g->m_bAdapterOptionA, 1u);
    EXPECT_EQ(g->m_bErrorReporting, 1u);
    EXPECT_EQ(g->m_nBlmChannel, 1u);
    // The per-channel arrays hold twelve entries, index 0 being channel 1; a start value has to be
    // present in all of them, not just in the first.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(g->m_anVpwmHeaderMode[i], 3u);
        EXPECT_EQ(g->m_anDcxHeaderMode[i], 1u);
        EXPECT_EQ(g->m_ChannelHwConfig.abBtrHexBase[i], 1u);
        EXPECT_DOUBLE_EQ(g->m_ChannelHwConfig.adBitRateSw[i], 33.333);
        EXPECT_EQ(g->m_ChannelHwConfig.abSjaOpCtrlReg[i], 0xDA);
    }
    EXPECT_EQ(g->m_SavedFramePlacements.wpStatisticsGraph.nLength, 44u);
    EXPECT_EQ(g->m_SavedFramePlacements.wpDiagnosticView.nRight, 769);
    EXPECT_EQ(g->m_SavedFramePlacements.wpStatisticsGraph.nMaxX, -1);
    EXPECT_EQ(g->m_StatisticsGraphSettings.acrColor[11], 0x005000u);
    EXPECT_EQ(g->m_SignalGraphSettings.m_aclrGraphCurve[3][4], 0xFFFF00u);
    EXPECT_DOUBLE_EQ(g->m_SignalGraphSettings.m_adGraphYMax[2], 50.0);
    EXPECT_DOUBLE_EQ(g->m_SignalGraphSettings.m_adGraphXMax[1], 12.0);
    EXPECT_EQ(g->m_SignalGraphSettings.m_anGraphFrameParts[0], 1u);
    EXPECT_STREQ(g->m_aszCompareOps[1], "<>");
    EXPECT_STREQ(g->m_aszCompareOps[5], ">=");
    EXPECT_FALSE(g->m_ConfigModified.IsAnySet());
    // With no name known for a trouble code the result is an empty string, not a placeholder text.
    EXPECT_TRUE(g->DtcName(0x1234).isEmpty());
    EXPECT_EQ(g->m_aContextMenus[0], 227u);
    EXPECT_EQ(g->m_aContextMenus[10], 128u);
}

TEST(OzmGlobalsMgr, ResetForTestRestoresStartValues)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    // A number, an element inside an array and a string are changed, so the reset has to reach
    // different kinds of members.
    g->m_FrameBufferSettings.nCapacity = 5;
    g->m_ChannelHwConfig.abCardType[3] = 0x21;
    g->m_strDefaultFolder = QStringLiteral("/tmp");
    ResetProgramGlobalsForTest();
    // The reset works in place: the object keeps its address, so pointers obtained earlier stay
    // usable.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance(), g);
    EXPECT_EQ(g->m_FrameBufferSettings.nCapacity, 65000u);
    EXPECT_EQ(g->m_ChannelHwConfig.abCardType[3], 0);
    EXPECT_TRUE(g->m_strDefaultFolder.isEmpty());
}

TEST(OzmGlobalsMgr, BusEventTables)
{
    const COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    struct Row {
        int table;
        int count;
        const char *first;
        const char *last;
    };
    const Row rows[] = {{0, 12, "Bus Off", "ANY"}, {1, 14, "Bus Off", "ANY"},     {2, 15, "Bus Off", "ANY"},
                        {3, 9, "Rx error", "ANY"}, {4, 10, "Rx Overflow", "ANY"}, {5, 6, "Break", "ANY"},
                        {6, 8, "Reset", "ANY"}};
    for (const Row &r : rows) {
        // An empty name ends a table. Table 2 uses all 15 places, so the bound on n is what stops
        // the count there.
        int n = 0;
        while (n < 15 && g->m_aszBusErrorNames[r.table][n][0] != '\0')
            ++n;
        EXPECT_EQ(n, r.count) << r.table;
        EXPECT_STREQ(g->m_aszBusErrorNames[r.table][0], r.first);
        EXPECT_STREQ(g->m_aszBusErrorNames[r.table][r.count - 1], r.last);
    }
    // The fault-tolerant SJA1000 list has "OTHER" at positions 10 and 14 (1-based).
    EXPECT_STREQ(g->m_aszBusErrorNames[2][9], "OTHER");
    EXPECT_STREQ(g->m_aszBusErrorNames[2][13], "OTHER");
    // Table 7 has no names at all: its first entry is already the end mark.
    EXPECT_EQ(g->m_aszBusErrorNames[7][0][0], '\0');
}

TEST(OzmGlobalsMgr, BusEventNamesByCard)
{
    const COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    struct Row {
        const char *card;
        int table;
        int count;
    };
    const Row rows[] = {{"VX-CAN-82527SW", 0, 12},
                        {"CAN-FD", 1, 14},
                        {"Fault Tolerant CAN", 2, 15},
                        {"VX-HBCC", 3, 9},
                        {"VN-BDLC", 4, 10},
                        {"VX-DCX", 5, 6},
                        {"LIN", 6, 8},
                        {"VX_IO_DIG-PIC", -1, 0}};
    for (const Row &r : rows) {
        // The odd start value shows that the count is written even for a card without a table,
        // where the result is -1 and the count 0.
        int count = -5;
        EXPECT_EQ(COzmGlobalsMgr::BusEventTableOfCard(QString::fromLatin1(r.card), &count), r.table) << r.card;
        EXPECT_EQ(count, r.count) << r.card;
        EXPECT_EQ(g->BusEventNamesOfCard(QString::fromLatin1(r.card)).size(), r.count) << r.card;
    }
    const QStringList ft = g->BusEventNamesOfCard(QStringLiteral("VX-CAN-SJA1000FT"));
    // The duplicate "OTHER" is kept, so a position in the returned list equals the row in the
    // table: indexes 9 and 13 are the 10th and 14th names.
    EXPECT_EQ(ft.indexOf(QStringLiteral("OTHER")), 9);
    EXPECT_EQ(ft.lastIndexOf(QStringLiteral("OTHER")), 13);
    EXPECT_EQ(ft.last(), QStringLiteral("ANY"));
}

TEST(OzmGlobalsMgr, EmbeddedIdTemplateNamesAreRefused)
{
    const COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    // A folder in front of the file name does not matter, but the rest must fit exactly: other
    // letter case or an extra ending such as ".bak" makes it an ordinary database name.
    for (const char *n : {"VXembid_GM.mdb", "VXembid_Int.mdb", "VXembid_Mot.mdb", "/data/db/VXembid_GM.mdb"})
        EXPECT_TRUE(g->IsEmbIdTemplateDbName(QString::fromLatin1(n))) << n;
    for (const char *n : {"vxembid_gm.mdb", "Mine.mdb", "VXembid_GM.mdb.bak"})
        EXPECT_FALSE(g->IsEmbIdTemplateDbName(QString::fromLatin1(n))) << n;
}

TEST(OzmGlobalsMgr, ElapsedMs)
{
    struct Case {
        uint32_t now, then, expected;
    };
    // Both times are milliseconds since midnight. When now is below then, a day of 86400000 ms is
    // added: 150 + 86400000 - 86399950 = 200. Results above 10000 are cut to 10001, so 20000 gives
    // 10001 while 10000 itself passes unchanged; callers can read 10001 just as "more than ten
    // seconds".
    const Case cases[] = {{150, 86399950, 200}, {20000, 0, 10001}, {5, 5, 0},
                          {10000, 0, 10000},    {10001, 0, 10001}, {0, 86399999, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(COzmGlobalsMgr::GetElapsedMs(c.now, c.then), c.expected) << c.now << " " << c.then;
}

TEST(OzmGlobalsMgr, TimeOfDayIsWithinOneDay)
{
    // GetElapsedMs adds one day at the midnight wrap, which gives right results only for times
    // below 86400000.
    EXPECT_LT(COzmGlobalsMgr::GetTimeOfDayMs(), 86400000u);
}

TEST(OzmGlobalsMgr, J1939Pgn)
{
    // From format byte 0xF0 upwards the next byte belongs to the group number: 0x18FEF100 gives
    // 0xFEF1. Below that it is a destination address and reads as 0, so 0x18EA00F9 and 0x18EAFFF9
    // share 0xEA00. Priority and source address drop out in both cases.
    EXPECT_EQ(COzmGlobalsMgr::GetJ1939Pgn(0x18FEF100), 0xFEF1u);
    EXPECT_EQ(COzmGlobalsMgr::GetJ1939Pgn(0x18EA00F9), 0xEA00u);
    EXPECT_EQ(COzmGlobalsMgr::GetJ1939Pgn(0x18EAFFF9), 0xEA00u);
    EXPECT_EQ(COzmGlobalsMgr::GetJ1939Pgn(0x0CF00400), 0xF004u);
}

// Builds a frame-name list ending in the spare node.
struct NameList {
    // The list owns its nodes, so the pointer from Finish is good only while the NameList lives.
    // Holding them by unique_ptr keeps node addresses fixed when the vector grows.
    std::vector<std::unique_ptr<CFrameNameNode>> nodes;
    void Add(uint32_t id, const char *name, uint32_t protocol = 6, uint32_t match = 0)
    {
        auto n = std::make_unique<CFrameNameNode>();
        n->nIdentifier = id;
        n->nProtocol = protocol;
        n->nMatch = match;
        n->strName = QString::fromLatin1(name);
        nodes.push_back(std::move(n));
    }
    const CFrameNameNode *Finish()
    {
        // Call this once, after the last Add, because the nodes are linked here and not in Add.
        // Without any Add the spare node is also the first node.
        nodes.push_back(std::make_unique<CFrameNameNode>());
        for (size_t i = 0; i + 1 < nodes.size(); ++i)
            nodes[i]->pNext = nodes[i + 1].get();
        return nodes.front().get();
    }
};

TEST(OzmGlobalsMgr, LookupFrameNameSpareOnly)
{
    NameList l;
    const CFrameNameNode *first = l.Finish();
    QString out = QStringLiteral("unchanged");
    // When nothing fits, the output string is left as it was; it is not cleared. The caller
    // therefore has to set it beforehand, and a null list behaves the same way.
    COzmGlobalsMgr::LookupFrameName(first, 0x18FEF100, 6, 0, out);
    EXPECT_EQ(out, QStringLiteral("unchanged"));
    COzmGlobalsMgr::LookupFrameName(nullptr, 0x18FEF100, 6, 0, out);
    EXPECT_EQ(out, QStringLiteral("unchanged"));
}

TEST(OzmGlobalsMgr, LookupFrameNameExactAndByGroup)
{
    // Both orders are tried to show that the choice between two nodes of one group comes from
    // their identifiers, not from their place in the list.
    for (int order = 0; order < 2; ++order) {
        NameList l;
        if (order == 0) {
            l.Add(0x18FEF1F1, "HighSource");
            l.Add(0x18FEF110, "LowSource");
        } else {
            l.Add(0x18FEF110, "LowSource");
            l.Add(0x18FEF1F1, "HighSource");
        }
        const CFrameNameNode *first = l.Finish();
        QString out;
        // No node has source 0x55, so the group 0xFEF1 decides. Both nodes belong to it, and the
        // one with the lower source, 0x10 against 0xF1, gives the name.
        COzmGlobalsMgr::LookupFrameName(first, 0x18FEF155, 6, 0, out);
        EXPECT_EQ(out, QStringLiteral("LowSource")) << order;
        // An exact identifier beats the group rule, which would have picked LowSource again.
        COzmGlobalsMgr::LookupFrameName(first, 0x18FEF1F1, 6, 0, out);
        EXPECT_EQ(out, QStringLiteral("HighSource")) << order;
        // The name from the previous lookup would otherwise survive the miss below and look like a
        // hit.
        out.clear();
        COzmGlobalsMgr::LookupFrameName(first, 0x18FEF155, 6, 1, out); // other match word
        EXPECT_TRUE(out.isEmpty());
    }
    NameList tie;
    tie.Add(0x18FEF110, "Earlier");
    tie.Add(0x14FEF110, "Later");
    QString out;
    // Neither node equals 0x0CFEF110, but both have group 0xFEF1 and source 0x10 and differ just
    // in the priority bits; the node added second gives the name.
    COzmGlobalsMgr::LookupFrameName(tie.Finish(), 0x0CFEF110, 6, 0, out);
    EXPECT_EQ(out, QStringLiteral("Later"));
}

// Nodes of another protocol or another match word never win, neither by identifier nor by parameter group, even
// where they would beat the right node.
TEST(OzmGlobalsMgr, LookupFrameNameKeepsToProtocolAndMatchWord)
{
    NameList l;
    l.Add(0x18FEF105, "OtherProtocol", 2, 0);
    l.Add(0x18FEF1A0, "RightNode", 6, 0);
    l.Add(0x18FEF1C3, "ExactOtherMatch", 6, 1);
    const CFrameNameNode *first = l.Finish();
    QString out;
    // The exact identifier exists only under match word 1, so the lookup falls back to the group
    // and finds 0x18FEF1A0.
    COzmGlobalsMgr::LookupFrameName(first, 0x18FEF1C3, 6, 0, out);
    EXPECT_EQ(out, QStringLiteral("RightNode"));
    out.clear();
    // By group alone, source 0x05 of the protocol 2 node would beat 0xA0; the protocol has to be
    // tested first.
    COzmGlobalsMgr::LookupFrameName(first, 0x18FEF177, 6, 0, out);
    EXPECT_EQ(out, QStringLiteral("RightNode"));
    out.clear();
    COzmGlobalsMgr::LookupFrameName(first, 0x18FEF105, 6, 0, out);
    EXPECT_EQ(out, QStringLiteral("RightNode"));
}

TEST(OzmGlobalsMgr, ResetChannelDefaultsKeepsCardTypesAndMaps)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    ChannelHwConfig &c = g->m_ChannelHwConfig;
    // Index 4 is an arbitrary channel. The first four writes and the DCX header mode must be
    // undone by the reset, the other four must survive it.
    c.abBtr0_82527[4] = 0x11;
    c.abBtr1_82527[4] = 0x22;
    c.anLinBaud[4] = 19200;
    c.aabIfrData[4][9] = 7;
    c.abCardType[4] = 0x21;
    c.abChannelMap[4] = 3;
    c.adBitRate[4] = 250.0;
    g->m_abJ1939Channel[4] = 1;
    g->m_anDcxHeaderMode[4] = 3;
    g->ResetChannelDefaults();
    EXPECT_EQ(c.abBtr0_82527[4], 0x80u);
    EXPECT_EQ(c.abBtr1_82527[4], 0x2Bu);
    EXPECT_EQ(c.anLinBaud[4], 10417u);
    EXPECT_EQ(c.aabIfrData[4][9], 0);
    EXPECT_EQ(g->m_anDcxHeaderMode[4], 1u);
    // From here on come the values that the reset leaves alone: card type, channel map, bit rate
    // and the J1939 flag.
    EXPECT_EQ(c.abCardType[4], 0x21);
    EXPECT_EQ(c.abChannelMap[4], 3);
    EXPECT_DOUBLE_EQ(c.adBitRate[4], 250.0);
    EXPECT_EQ(g->m_abJ1939Channel[4], 1u);
}

// Every per-channel hardware setting starts at its value on all twelve channels, and ResetChannelDefaults puts
// each back after it was changed.
TEST(OzmGlobalsMgr, PerChannelStartValuesAndTheirReset)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    ChannelHwConfig &c = g->m_ChannelHwConfig;
    struct Field {
        const char *name;
        // Bytes, words and floating point settings are all compared as double, which holds these
        // integer values exactly, so one table serves every type.
        double expected;
        std::function<double(int)> get;
        // Writes 0x55 (85), which fits in a byte and differs from each expected value in the
        // table, so a setting the reset misses cannot pass by chance.
        std::function<void(int)> scribble;
    };
    // clang-format off
#define FIELD(expr, value)                                                                                           \
    Field{#expr, double(value), [&](int i) { return double(expr[i]); }, [&](int i) { expr[i] = 0x55; }}
    // The accessors capture c and g by reference and take the channel index when called, so they
    // read the live object both before and after the reset. A new per-channel setting needs one
    // more entry here to be covered.
    const Field fields[] = {
        FIELD(c.abBtrHexBase, 1),         FIELD(c.abLoadResistance, 0),     FIELD(c.abBtr0_82527, 0x80),
        FIELD(c.abBtr1_82527, 0x2B),      FIELD(c.abBtr0_82527Sw, 0x4F),    FIELD(c.abBtr1_82527Sw, 0x1B),
        FIELD(c.adBitRateDw, 500.0),      FIELD(c.abCanOpCtrlReg, 0x4A),    FIELD(c.abCanIntTrsci, 0),
        FIELD(c.abCanErrRepLev, 1),       FIELD(c.abBtr0_Sja, 0x80),        FIELD(c.abBtr1_Sja, 0x2B),
        FIELD(c.abBtr0_SjaSw, 0x4F),      FIELD(c.abBtr1_SjaSw, 0x1B),      FIELD(c.abBtr0_NewDw, 0x03),
        FIELD(c.abBtr1_NewDw, 0x18),      FIELD(c.abBtr0_NewSw, 0x11),      FIELD(c.abBtr1_NewSw, 0x2F),
        FIELD(c.adBitRateNewDw, 500.0),   FIELD(c.adBitRateSw, 33.333),     FIELD(c.abSjaOpCtrlReg, 0xDA),
        FIELD(c.abSjaErrRepLev, 1),       FIELD(c.abSjaMode, 0),            FIELD(c.abSjaIntTrsci, 0),
        FIELD(c.abSjaTrm, 0),             FIELD(c.abBtr0_SjaFt, 0x03),      FIELD(c.abBtr1_SjaFt, 0x1C),
        FIELD(c.abBtr0_NewFt, 0x0F),      FIELD(c.abBtr1_NewFt, 0x18),      FIELD(c.adBitRateFt, 125.0),
        FIELD(c.adHbccBusRate, 41.6),     FIELD(c.abHbccBusRateIndex, 2),   FIELD(c.abHbccNodeId, 0),
        FIELD(c.abHbccMode, 0),           FIELD(c.abHbccFuncIdCnt, 0),      FIELD(c.abHbccFuncReadIdCnt, 0),
        FIELD(c.abDlcBusRateIndex, 0),    FIELD(c.adDlcBusRate, 10.4),      FIELD(g->m_anVpwmHeaderMode, 3),
        FIELD(c.abDcxBusRateIndex, 0),    FIELD(c.adDcxBusRate, 10.4),      FIELD(g->m_anDcxHeaderMode, 1),
        FIELD(c.abIfrConfigured, 0),      FIELD(c.awIfrFilterDataLength, 0), FIELD(c.awIfrFilterMaskLength, 0),
        FIELD(c.awIfrDataLength, 0),      FIELD(c.awNormalisationBit, 0),   FIELD(c.awMessageLength, 0),
        FIELD(c.abBtr0_Lin, 0xB1),        FIELD(c.abBtr1_Lin, 0x28),        FIELD(c.adLinBitRate, 10.42),
        FIELD(c.anLinBaud, 10417),        FIELD(c.abLinMode, 0),
    };
    // clang-format on
#undef FIELD
    for (const Field &f : fields) {
        for (int i = 0; i < 12; ++i)
            EXPECT_DOUBLE_EQ(f.get(i), f.expected) << f.name << " channel " << i + 1;
    }
    // All settings are overwritten before the single reset, so that one call has to restore the
    // whole table.
    for (const Field &f : fields) {
        for (int i = 0; i < 12; ++i)
            f.scribble(i);
    }
    // These arrays have a second index and do not fit the table, so sample elements are checked by
    // hand, among them one on the last channel and one on the first.
    c.aanHbccFunctionalId[11][15] = 9;
    c.aanHbccFunctionalReadData[0][0] = 9;
    c.aabIfrFilterMask[6][9] = 9;
    g->ResetChannelDefaults();
    for (const Field &f : fields) {
        for (int i = 0; i < 12; ++i)
            EXPECT_DOUBLE_EQ(f.get(i), f.expected) << f.name << " channel " << i + 1 << " after the reset";
    }
    EXPECT_EQ(c.aanHbccFunctionalId[11][15], 0u);
    EXPECT_EQ(c.aanHbccFunctionalReadData[0][0], 0u);
    EXPECT_EQ(c.aabIfrFilterMask[6][9], 0);
    // This is one value rather than one per channel; it was not changed above, so the check shows
    // that it is 1 after the reset.
    EXPECT_EQ(c.bCanAdvancedOption, 1u);
}

TEST(OzmGlobalsMgr, ClearInPlaceRowsZeroesEverything)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    // The two writes differ in row and in member, so clearing just the first row or just the byte
    // data would be noticed.
    g->m_aInPlaceRows[49].aabData[1][71] = 9;
    g->m_aInPlaceRows[0].anWord[4] = 10001;
    g->ClearInPlaceRows();
    EXPECT_EQ(g->m_aInPlaceRows[49].aabData[1][71], 0);
    EXPECT_EQ(g->m_aInPlaceRows[0].anWord[4], 0u);
}

TEST(OzmGlobalsMgr, SixWordBlock)
{
    CSixWordBlock b;
    EXPECT_FALSE(b.IsAnySet());
    // The spare member counts as well: setting it alone makes the block report a change.
    b.bSpare = 1;
    EXPECT_TRUE(b.IsAnySet());
    b.bGlobalOptions = 1;
    b.Clear();
    EXPECT_FALSE(b.IsAnySet());
}

} // namespace
