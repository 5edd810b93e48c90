#include "filters/FilterTableApply.h"
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "filters/RxFilterNode.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <limits>

using namespace filters;

namespace {

QStringList FrameRow(const QString &name, const QString &id = QStringLiteral("1A5"),
                     const QString &protocol = QStringLiteral("CAN - STD"))
{
    QStringList row = {"1",
                       name,
                       "Pass",
                       id,
                       "XX XX XX XX XX XX XX XX",
                       "Active",
                       "1",
                       protocol,
                       id,
                       "7FF",
                       "00 00 00 00 00 00 00 00",
                       "00 00 00 00 00 00 00 00",
                       "1",
                       "1",
                       "1",
                       "0101",
                       "0"};
    while (row.size() < kFilterColumns)
        row << QString();
    return row;
}

void AddRow(FilterBank &bank, int channel, const QStringList &row)
{
    for (int c = 0; c < kFilterColumns; ++c)
        bank[channel - 1][c] << row[c];
}

QList<RxFilterNode *> Nodes()
{
    QList<RxFilterNode *> nodes;
    for (RxFilterNode *n = g_pRxFilterHead; n != nullptr && n->m_pNext != nullptr; n = n->m_pNext)
        nodes << n;
    return nodes;
}

void Compile(FilterBank &bank)
{
    FreeRxFilterList();
    StartRxFilterList();
    for (int c = 1; c <= 12; ++c)
        CompileChannelRows(bank[c - 1], c);
}

} // namespace

TEST(FilterCompile, EmptyTableLeavesTheSpareAlone)
{
    FilterBank bank;
    Compile(bank);
    ASSERT_NE(g_pRxFilterHead, nullptr);
    EXPECT_EQ(g_pRxFilterHead, g_pRxFilterTail);
    EXPECT_EQ(g_pRxFilterHead->m_pNext, nullptr);
    FreeRxFilterList();
    EXPECT_EQ(g_pRxFilterHead, nullptr);
    FreeRxFilterList(); // a null head is fine
}

TEST(FilterCompile, IncompleteAndInactiveRowsAreSkipped)
{
    struct Case {
        const char *what;
        int column;
        const char *text;
        bool kept;
    } cases[] = {
        {"empty type", 2, "", false},
        {"empty name", 1, "", false},
        {"empty data mask", 11, "", false},
        {"empty identifier", 3, "", false},
        {"empty data", 4, "", false},
        {"empty state", 5, "", false},
        {"empty selection level", 6, "", false},
        {"empty protocol", 7, "", false},
        {"empty identifier pattern", 8, "", false},
        {"empty identifier mask", 9, "", false},
        {"empty data text", 10, "", false},
        {"empty kind", 14, "", false},
        {"kind 3", 14, "3", false},
        {"kind 1 with a blank", 14, "1 ", false},
        {"kind 2", 14, "2", true},
        {"inactive", 5, "Inactive", false},
        {"inactive lower case", 5, "inactive", true},
        {"inactive with blank", 5, "Inactive ", true},
        {"complete", 0, "1", true},
    };
    for (const Case &c : cases) {
        FilterBank bank;
        QStringList row = FrameRow("x");
        row[c.column] = QString::fromLatin1(c.text);
        AddRow(bank, 2, row);
        AddRow(bank, 2, FrameRow("after"));
        Compile(bank);
        const auto nodes = Nodes();
        ASSERT_EQ(nodes.size(), c.kept ? 2 : 1) << c.what;
        EXPECT_EQ(nodes.last()->m_strName, "after") << c.what;
        EXPECT_EQ(nodes.last()->m_nChannel, 1) << c.what;
    }
}

TEST(FilterCompile, ColumnConversions)
{
    FilterBank bank;
    AddRow(bank, 1, FrameRow("a", "1A5"));
    AddRow(bank, 1, FrameRow("b", "7XX", "CAN - EXT"));
    AddRow(bank, 1, FrameRow("c", "XXX", "Something"));
    QStringList ev = FrameRow("d");
    ev[14] = "2";
    ev[33] = "300";
    ev[34] = "";
    ev[31] = "x";
    ev[17] = "0.5";
    ev[35] = QString(400, QLatin1Char('u'));
    ev[32] = "ABCDEFGHIJKLMNOP";
    ev[15] = "1";
    AddRow(bank, 12, ev);
    AddRow(bank, 11, FrameRow("e"));
    Compile(bank);
    const auto nodes = Nodes();
    ASSERT_EQ(nodes.size(), 5);
    EXPECT_EQ(nodes[0]->m_EngVal.FrameId, 0x1A5u);
    EXPECT_EQ(nodes[0]->m_EngVal.ProtocolId, 1);
    EXPECT_EQ(nodes[0]->m_nKind, 0);
    EXPECT_EQ(nodes[1]->m_EngVal.FrameId, 7u);
    EXPECT_EQ(nodes[1]->m_EngVal.ProtocolId, 2);
    EXPECT_EQ(nodes[2]->m_EngVal.FrameId, 0u);
    EXPECT_EQ(nodes[2]->m_EngVal.ProtocolId, 255);
    EXPECT_EQ(nodes[3]->m_strName, "e"); // channel 11 before channel 12
    const RxFilterNode &d = *nodes[4];
    EXPECT_EQ(d.m_nKind, 1);
    EXPECT_EQ(d.m_nChannel, 11);
    EXPECT_EQ(d.m_EngVal.ChannelId, 11);
    EXPECT_EQ(d.m_EngVal.StartBit, 44); // 300 in a byte
    EXPECT_EQ(d.m_EngVal.StartByte, 0); // an empty column is 0, never the integer read before it
    EXPECT_EQ(d.m_EngVal.Length, 0);
    EXPECT_FLOAT_EQ(d.m_EngVal.Offset, 0.5f);
    EXPECT_EQ(std::strlen(d.m_EngVal.Unit), 259u);
    EXPECT_STREQ(d.m_EngVal.AsciiData, "ABCDEFGHIJK");
    EXPECT_EQ(d.m_EngVal.ValueType, 1u);
    // A frame row's empty engineering columns give zeros.
    EXPECT_EQ(nodes[0]->m_EngVal.StartBit, 0);
    EXPECT_FLOAT_EQ(nodes[0]->m_EngVal.Resolution, 0.0f);
}

// Each numeric column is read on its own, within the int range; what holds no number gives 0.
TEST(FilterCompile, NumericColumnsAreReadOnTheirOwn)
{
    struct Case {
        const char *what;
        int column;
        const char *text;
        int startBit, startByte, length;
        uint32_t valueType;
        float offset, lowerLimit;
    } cases[] = {
        {"5 then empty", 33, "5", 5, 0, 0, 0, 0.0f, 0.0f},
        {"300 in a byte", 34, "300", 0, 44, 0, 0, 0.0f, 0.0f},
        {"leading blanks and sign", 31, "  -1", 0, 0, 255, 0, 0.0f, 0.0f},
        {"digits then text", 33, "12abc", 12, 0, 0, 0, 0.0f, 0.0f},
        {"beyond the int range", 33, "99999999999", 0, 0, 0, 0, 0.0f, 0.0f},
        {"81 state digits", 15, "120000000000000000000000000000000000000000000000000000000000000000000000000000012", 0,
         0, 0, 0, 0.0f, 0.0f},
        {"single value flag", 15, "1", 0, 0, 0, 1, 0.0f, 0.0f},
        {"float then empty", 17, "2.5", 0, 0, 0, 0, 2.5f, 0.0f},
        {"float beyond its range", 19, "1e300", 0, 0, 0, 0, 0.0f, std::numeric_limits<float>::infinity()},
        {"float below its range", 19, "-1e300", 0, 0, 0, 0, 0.0f, -std::numeric_limits<float>::infinity()},
        {"the largest float", 19, "3.4028234663852886e+38", 0, 0, 0, 0, 0.0f, FLT_MAX},
        {"the lowest float", 19, "-3.4028234663852886e+38", 0, 0, 0, 0, 0.0f, -FLT_MAX},
        {"the largest int", 15, "2147483647", 0, 0, 0, 0x7FFFFFFFu, 0.0f, 0.0f},
        {"one above the largest int", 15, "2147483648", 0, 0, 0, 0, 0.0f, 0.0f},
        {"the lowest int", 15, "-2147483648", 0, 0, 0, 0x80000000u, 0.0f, 0.0f},
        {"one below the lowest int", 15, "-2147483649", 0, 0, 0, 0, 0.0f, 0.0f},
        {"plus sign", 33, "+7", 7, 0, 0, 0, 0.0f, 0.0f},
    };
    for (const Case &c : cases) {
        FilterBank bank;
        QStringList row = FrameRow("n");
        row[15] = QString();
        row[c.column] = QString::fromLatin1(c.text);
        AddRow(bank, 1, row);
        Compile(bank);
        const auto nodes = Nodes();
        ASSERT_EQ(nodes.size(), 1) << c.what;
        const EngValCondition &ev = nodes[0]->m_EngVal;
        EXPECT_EQ(ev.StartBit, c.startBit) << c.what;
        EXPECT_EQ(ev.StartByte, c.startByte) << c.what;
        EXPECT_EQ(ev.Length, c.length) << c.what;
        EXPECT_EQ(ev.ValueType, c.valueType) << c.what;
        EXPECT_FLOAT_EQ(ev.Offset, c.offset) << c.what;
        EXPECT_EQ(ev.LowerLimit, c.lowerLimit) << c.what;
        EXPECT_FLOAT_EQ(ev.UpperLimit, 0.0f) << c.what; // the column after a float is empty: 0
    }
    // The flag of an earlier row does not carry into a row whose column 15 is no integer.
    FilterBank bank;
    QStringList first = FrameRow("first");
    first[15] = "7";
    QStringList second = FrameRow("second");
    second[15] = QString(81, QLatin1Char('2'));
    AddRow(bank, 1, first);
    AddRow(bank, 1, second);
    Compile(bank);
    ASSERT_EQ(Nodes().size(), 2);
    EXPECT_EQ(Nodes()[0]->m_EngVal.ValueType, 7u);
    EXPECT_EQ(Nodes()[1]->m_EngVal.ValueType, 0u);
}

TEST(FilterApply, OkStoresTheShownChannelBuildsMaskAndList)
{
    CTavorlinApp &app = TheApp();
    FilterBank bank;
    uint32_t block[12] = {}, pass[12] = {};
    AddRow(bank, 3, FrameRow("stale"));
    AddRow(bank, 5, FrameRow("five"));
    block[4] = 1;
    app.m_abLastShownChannel[7] = 1;

    FilterTableOk ok;
    ok.shownChannel = 3;
    ok.shownNameSelected = true;
    ok.shownRows = {FrameRow("shown1"), FrameRow("shown2")};
    ok.radioBlock = 1;
    ok.radioPass = 0;
    ok.enableFiltering = 1;
    ApplyFilterTable(ok, bank, block, pass);

    EXPECT_EQ(g_bSoftwareFilterOn, 1u);
    EXPECT_EQ(app.m_bEnableFiltering, 1u);
    EXPECT_EQ(app.m_bConfigSaved, 0);
    // Channels 3 and 5 block; every other channel was shown with "Pass".
    EXPECT_EQ(g_uRxFilterChannelMask, 0xFFFu & ~(1u << 2) & ~(1u << 4));
    const auto nodes = Nodes();
    ASSERT_EQ(nodes.size(), 3);
    EXPECT_EQ(nodes[0]->m_strName, "shown1");
    EXPECT_EQ(nodes[2]->m_strName, "five");
    EXPECT_EQ(bank[2][0], (QStringList{"1", "2"}));
    EXPECT_EQ(app.m_astrFilterTableImage.size(), 38 * 3 + 24);
    EXPECT_EQ(app.m_abLastShownChannel[2], 1u);
    EXPECT_EQ(app.m_abLastShownChannel[7], 0u);
    EXPECT_EQ(app.m_abLastBlockFrames[2], 1u);
    EXPECT_EQ(app.m_bFilterBlock[4], 1u);

    // Filtering cleared: the list is still rebuilt.
    ok.enableFiltering = 0;
    ok.shownRows.clear();
    ApplyFilterTable(ok, bank, block, pass);
    EXPECT_EQ(g_bSoftwareFilterOn, 0u);
    EXPECT_EQ(Nodes().size(), 1);
}

// Every text column goes to its own field of the node, and every numeric column of an engineering-value row to its
// own field of the condition.
TEST(FilterCompile, EachColumnGoesToItsOwnField)
{
    FilterBank bank;
    QStringList row = {"1",     "name",  "Block", "1A5",   "d4",   "Active", "s6",  "CAN - STD", "fd8", "mm9",
                       "ds10",  "dm11",  "1",     "1",     "2",    "1",      "0",   "17.5",      "18.5", "19.5",
                       "20.5",  "21.5",  "22.5",  "23.5",  "0",    "25",     "26",  "27",        "0",   "",
                       "",      "31",    "ASCII", "33",    "34",   "unit",   "",    ""};
    ASSERT_EQ(row.size(), kFilterColumns);
    AddRow(bank, 4, row);
    Compile(bank);
    const auto nodes = Nodes();
    ASSERT_EQ(nodes.size(), 1);
    const RxFilterNode &n = *nodes[0];
    EXPECT_EQ(n.m_strName, "name");
    EXPECT_EQ(n.m_strType, "Block");
    EXPECT_EQ(n.m_strFrameId, "1A5");
    EXPECT_EQ(n.m_strData, "d4");
    EXPECT_EQ(n.m_strState, "Active");
    EXPECT_EQ(n.m_strSel, "s6");
    EXPECT_EQ(n.m_strProtocol, "CAN - STD");
    EXPECT_EQ(n.m_strFrameData, "fd8");
    EXPECT_EQ(n.m_strMsgMsk, "mm9");
    EXPECT_EQ(n.m_strDataStr, "ds10");
    EXPECT_EQ(n.m_strDataMsk, "dm11");
    EXPECT_EQ(n.m_nKind, 1);
    EXPECT_EQ(n.m_nChannel, 3);
    const EngValCondition &ev = n.m_EngVal;
    EXPECT_EQ(ev.ChannelId, 3);
    EXPECT_EQ(ev.ValueType, 1u);
    EXPECT_FLOAT_EQ(ev.Offset, 17.5f);
    EXPECT_FLOAT_EQ(ev.Resolution, 18.5f);
    EXPECT_FLOAT_EQ(ev.LowerLimit, 19.5f);
    EXPECT_FLOAT_EQ(ev.UpperLimit, 20.5f);
    EXPECT_FLOAT_EQ(ev.TriggerOnRangeLowerLimit, 21.5f);
    EXPECT_FLOAT_EQ(ev.TriggerOnRangeUpperLimit, 22.5f);
    EXPECT_FLOAT_EQ(ev.TriggerSingleValue, 23.5f);
    EXPECT_EQ(ev.DataFormat, 25);
    EXPECT_EQ(ev.DataType, 26);
    EXPECT_EQ(ev.TriggerOnSingleValueOperator, 27);
    EXPECT_EQ(ev.Length, 31);
    EXPECT_STREQ(ev.AsciiData, "ASCII");
    EXPECT_EQ(ev.StartBit, 33);
    EXPECT_EQ(ev.StartByte, 34);
    EXPECT_STREQ(ev.Unit, "unit");
}

// Without a started list there is no node to fill: the rows are left out and nothing is written.
TEST(FilterCompile, WithoutAStartedListNothingIsCompiled)
{
    FilterBank bank;
    AddRow(bank, 1, FrameRow("a"));
    FreeRxFilterList();
    ASSERT_EQ(g_pRxFilterTail, nullptr);
    CompileChannelRows(bank[0], 1);
    EXPECT_EQ(g_pRxFilterHead, nullptr);
    EXPECT_EQ(g_pRxFilterTail, nullptr);
}

// The shown channel's radio choice goes to that channel's flags only; its name flag follows the selection; with
// channel 1 shown its rows keep the numbers the list shows while every other channel is numbered from 1.
TEST(FilterApply, TheShownChannelsChoiceAndNumbersStayWithIt)
{
    CTavorlinApp &app = TheApp();
    FilterBank bank;
    uint32_t block[12] = {}, pass[12] = {};
    for (uint32_t &p : pass)
        p = 1;
    QStringList other = FrameRow("other");
    other[0] = "7";
    AddRow(bank, 2, other);
    AddRow(bank, 2, other);

    FilterTableOk ok;
    ok.shownChannel = 1;
    ok.shownNameSelected = false;
    QStringList a = FrameRow("a"), b = FrameRow("b");
    a[0] = "4";
    b[0] = "9";
    ok.shownRows = {a, b};
    ok.radioBlock = 1;
    ok.radioPass = 0;
    ok.keepChannel1Numbers = true;
    ApplyFilterTable(ok, bank, block, pass);
    EXPECT_EQ(block[0], 1u);
    EXPECT_EQ(block[1], 0u);
    EXPECT_EQ(pass[0], 0u);
    EXPECT_EQ(app.m_bFilterBlock[0], 1u);
    EXPECT_EQ(app.m_bFilterBlock[1], 0u);
    EXPECT_EQ(app.m_abLastShownChannel[0], 0u);
    EXPECT_EQ(bank[0][0], (QStringList{"4", "9"}));
    EXPECT_EQ(bank[1][0], (QStringList{"1", "2"}));

    // Channel 5 shown and named by the selection.
    ok.shownChannel = 5;
    ok.shownNameSelected = true;
    ok.keepChannel1Numbers = false;
    ok.shownRows = {a};
    ApplyFilterTable(ok, bank, block, pass);
    EXPECT_EQ(block[4], 1u);
    EXPECT_EQ(block[5], 0u);
    EXPECT_EQ(app.m_bFilterBlock[4], 1u);
    EXPECT_EQ(app.m_bFilterBlock[5], 0u);
    EXPECT_EQ(app.m_abLastShownChannel[4], 1u);
    EXPECT_EQ(bank[0][0], (QStringList{"1", "2"}));
    EXPECT_EQ(bank[4][0], QStringList{"1"});

    // The last channel shown: its rows and choice are kept like any other's.
    ok.shownChannel = 12;
    ok.shownRows = {a, b};
    ApplyFilterTable(ok, bank, block, pass);
    EXPECT_EQ(block[11], 1u);
    EXPECT_EQ(pass[11], 0u);
    EXPECT_EQ(app.m_bFilterBlock[11], 1u);
    EXPECT_EQ(app.m_abLastShownChannel[11], 1u);
    EXPECT_EQ(app.m_abLastShownChannel[4], 0u);
    EXPECT_EQ(bank[11][0], (QStringList{"1", "2"}));
    EXPECT_EQ(bank[11][1], (QStringList{"a", "b"}));
}
