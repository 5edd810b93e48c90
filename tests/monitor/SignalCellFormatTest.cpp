// The value cell texts of the signal monitor: ASCII, BCD, grouped hex, scaled numbers with their sign and
// limits, float, state-encoded; the living sign and the DF cell. Bits come from the one frame decoder.
#include "monitor/SignalCellFormat.h"
#include "app/SignalMonitorRows.h"
#include "signals/SignalDatabaseCaches.h"
#include "signals/SignalDecoder.h"

#include <gtest/gtest.h>

using namespace signal_cell;

namespace {
QString Bits(std::initializer_list<uint8_t> bytes)
{
    const std::vector<uint8_t> v(bytes);
    return DataToBitStringMsbFirst(v.data(), uint32_t(v.size()));
}
} // namespace

TEST(SignalCellFormat, AsciiTable)
{
    struct Case {
        int code;
        QString bits;
        uint32_t order;
        const char *data, *valid;
    } cases[] = {
        {kString, Bits({0x41, 0x42, 0x7E}), 3, " A B #", "2"},
        {kHex, Bits({0x41, 0x42, 0x7E}), 3, " 41 42 7E", "2"},
        {kString, Bits({0x7E, 0x41}), 3, " # A", "1"},
        {kHex, Bits({0x05}), 1, " 5", "2"},
        {kString, Bits({0x20, 0x30, 0x7D}), 3, "   0 }", "1"},
        // A 12-bit text: the short last group counts its missing low bits as 0.
        {kHex, Bits({0x41, 0x50}).left(12), 3, " 41 50", "1"},
        {kHex, Bits({0x41, 0x10}).left(12), 3, " 41 10", "2"},
        // Intel holds the bytes in reverse frame order: the cell shows them in frame order.
        {kString, Bits({0x43, 0x42, 0x41}), 2, "A B C ", "1"},
        {kHex, Bits({0x43, 0x42, 0x41}), 2, "41 42 43", "1"},
    };
    for (const Case &c : cases) {
        const Cells r = Ascii(c.code, c.bits, c.order);
        EXPECT_TRUE(r.bData);
        EXPECT_EQ(r.strData, QLatin1String(c.data)) << c.data;
        EXPECT_EQ(r.strValid, QLatin1String(c.valid)) << c.data;
        EXPECT_TRUE(r.bLiving);
    }
    const Cells none = Ascii(kDecimal, Bits({0x41}), 3);
    EXPECT_FALSE(none.bData || none.bValid || none.bLiving);
}

TEST(SignalCellFormat, AsciiOfAnIntelSignalCutByTheDecoderIsInFrameOrder)
{
    const uint8_t frame[3] = {0x41, 0x42, 0x43};
    QString window;
    uint64_t value = 0;
    ASSERT_TRUE(ExtractSignal(frame, 3, 2, 0, 0, 24, &window, &value));
    EXPECT_EQ(Ascii(kString, window, 2).strData, QStringLiteral("A B C "));
    EXPECT_EQ(Ascii(kHex, window, 2).strData, QStringLiteral("41 42 43"));
}

TEST(SignalCellFormat, BcdTable)
{
    struct Case {
        int code;
        QString bits;
        const char *data;
    } cases[] = {
        {kString, Bits({0x12, 0x30}).left(12), "12 3"},
        {kString, Bits({0x12, 0xA4}), "12 #4 "},
        {kHex, Bits({0x12, 0xA4}), "12 A4 "},
        {kHex, Bits({0x12, 0x30}).left(12), "12 3"},
        {kString, Bits({0x70}).left(4), "7"},
        {kString, Bits({0x12, 0x30}).left(10), "12 0"}, // the short last group: its missing bits are 0
    };
    for (const Case &c : cases) {
        const Cells r = Bcd(c.code, c.bits);
        EXPECT_EQ(r.strData, QLatin1String(c.data)) << c.data;
        EXPECT_EQ(r.strValid, QStringLiteral("1"));
    }
    const Cells other = Bcd(kDecimal, Bits({0x12}));
    EXPECT_FALSE(other.bData);
    EXPECT_EQ(other.strValid, QStringLiteral("1"));
}

TEST(SignalCellFormat, GroupedHexTable)
{
    struct Case {
        uint64_t value;
        uint32_t bits;
        const char *text;
    } cases[] = {
        {0xABC, 12, "0A BC"},     {0x5, 8, "05"},           {0x5, 4, "5"},
        {0x1234, 16, "12 34"},    {0x123, 20, "00 01 23"},  {0xABCDE, 20, "0A BC DE"},
        {0x1, 32, "00 00 00 01"}, {0x12345, 36, "12 34 5"}, {0xFFFFFFFFFull, 40, "FF FF FF FF F"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GroupedHex(c.value, c.bits), QLatin1String(c.text)) << c.text;
}

TEST(SignalCellFormat, ScaledNumericTable)
{
    ScaledTypeNode t;
    t.dResolution = 0.5;
    t.dOffset = 10.0;
    t.dLowerLimit = 0.0;
    t.dUpperLimit = 137.5;
    t.bSigned = 1;
    ValueTextNode unit;
    unit.strText = QStringLiteral("km/h");
    // Signed 8 bits, raw 0xFF: -1 x 0.5 + 10; decimal still shows the raw value.
    EXPECT_DOUBLE_EQ(double(PhysicalValue(t, Bits({0xFF}), 0xFF)), 9.5);
    EXPECT_EQ(Numeric(kDecimal, Bits({0xFF}), 0xFF, 8, t, &unit, 2).strData, QStringLiteral("255"));
    EXPECT_EQ(Numeric(kEngineering, Bits({0xFF}), 0xFF, 8, t, &unit, 2).strData, QStringLiteral("9.50  km/h"));
    EXPECT_EQ(Numeric(kEngineering, Bits({0x80}), 0x80, 8, t, &unit, 1).strData, QStringLiteral("-54.0  km/h"));
    EXPECT_EQ(Numeric(kEngineering, Bits({0x80}), 0x80, 8, t, &unit, 1).strValid, QStringLiteral("2"));
    EXPECT_EQ(Numeric(kHex, Bits({0x0A, 0xBC}).left(12), 0xABC, 12, t, &unit, 1).strData, QStringLiteral("0A BC"));
    EXPECT_EQ(Numeric(kBinary, QStringLiteral("0101"), 5, 4, t, &unit, 1).strData, QStringLiteral("0101"));
    // A value equal to the upper limit is valid; above it not.
    t.bSigned = 0;
    EXPECT_EQ(Numeric(kDecimal, Bits({0xFF}), 255, 8, t, &unit, 1).strValid, QStringLiteral("1"));
    EXPECT_EQ(Numeric(kDecimal, Bits({0xFF}), 256, 9, t, &unit, 1).strValid, QStringLiteral("2"));
    // Without its unit the engineering value is not written; the Valid cell still is.
    const Cells noUnit = Numeric(kEngineering, Bits({1}), 1, 8, t, nullptr, 1);
    EXPECT_FALSE(noUnit.bData);
    EXPECT_TRUE(noUnit.bValid);
    // The engineering text is upper-cased: a value beyond the range of numbers reads "INF", not "inf".
    ScaledTypeNode huge = t;
    huge.dResolution = 1e308;
    huge.dOffset = 1e308;
    EXPECT_EQ(Numeric(kEngineering, Bits({0xFF}), 255, 8, huge, &unit, 1).strData, QStringLiteral("INF  km/h"));
    // Unsigned 32-bit raw in decimal: "%d" of the low 32 bits.
    EXPECT_EQ(Numeric(kDecimal, QString(32, QLatin1Char('1')), 0xFFFFFFFFu, 32, t, &unit, 1).strData,
              QStringLiteral("-1"));
}

TEST(SignalCellFormat, StateEncodedAndFloat)
{
    InterpretationNode spare;
    InterpretationNode on{7, 1, QStringLiteral("On"), &spare};
    InterpretationNode off{7, 0, QStringLiteral("Off"), &on};
    EXPECT_EQ(StateEncoded(kInterpretation, 6, QStringLiteral("1"), 1, 7, &off).strData, QStringLiteral("On"));
    const Cells miss = StateEncoded(kInterpretation, 6, QStringLiteral("1"), 3, 7, &off);
    EXPECT_EQ(miss.strData, QStringLiteral(" "));
    EXPECT_EQ(miss.strValid, QStringLiteral("0"));
    EXPECT_EQ(StateEncoded(kBinary, 9, QStringLiteral("10"), 2, 7, &off).strData, QStringLiteral("10"));
    EXPECT_TRUE(StateEncoded(kBinary, 6, QStringLiteral("10"), 2, 7, &off).bLiving);
    const Cells flagOnly = StateEncoded(kHex, 9, QStringLiteral("1"), 1, 7, &off);
    EXPECT_FALSE(flagOnly.bData);
    EXPECT_EQ(flagOnly.strValid, QStringLiteral("1"));

    ValueTextNode unit;
    unit.strText = QStringLiteral("V");
    EXPECT_EQ(Sfp(kHex, 0x3FC00000u, 32, &unit, 2).strData, QStringLiteral("3F C0 00 00"));
    EXPECT_EQ(Sfp(kDecimal, 0x3FC00000u, 32, &unit, 2).strData, QStringLiteral("1.50  V"));
    EXPECT_FALSE(Sfp(kDecimal, 0x3FC00000u, 32, nullptr, 2).bData);
}

// A value without an entry in its signal's list is a blank with Valid "0"; a signal whose list has no entry at all
// (an imported counter without a value table) shows its raw value in decimal, Valid "1", whatever other lists hold.
TEST(SignalCellFormat, AStateEncodedSignalWithoutInterpretationsShowsItsRawValue)
{
    InterpretationNode spare;
    InterpretationNode on{7, 1, QStringLiteral("On"), &spare};
    InterpretationNode other{8, 11, QStringLiteral("Eleven"), &on};
    const struct {
        const char *what;
        int type;
        uint32_t list;
        uint64_t raw;
        const InterpretationNode *head;
        const char *data, *valid;
    } cases[] = {
        {"listed value", 6, 7, 1, &other, "On", "1"},
        {"value not in its list", 6, 7, 11, &other, " ", "0"},
        {"no entry of its list, another list's value", 6, 9, 11, &other, "11", "1"},
        {"no entry, zero", 6, 9, 0, &other, "0", "1"},
        {"no entry, beyond 32 bits", 6, 9, 0x123456789ull, &other, "4886718345", "1"},
        {"no list at all", 6, 0, 15, nullptr, "15", "1"},
        {"empty channel list", 6, 7, 4, &spare, "4", "1"},
        {"boolean without interpretations", 9, 9, 1, &other, "1", "1"},
    };
    for (const auto &c : cases) {
        const Cells cells = StateEncoded(kInterpretation, c.type, QStringLiteral("1011"), c.raw, c.list, c.head);
        EXPECT_TRUE(cells.bData) << c.what;
        EXPECT_EQ(cells.strData, QLatin1String(c.data)) << c.what;
        EXPECT_TRUE(cells.bValid) << c.what;
        EXPECT_EQ(cells.strValid, QLatin1String(c.valid)) << c.what;
        EXPECT_TRUE(cells.bLiving) << c.what;
    }
}

TEST(SignalCellFormat, LivingSignAndDisplayFormat)
{
    EXPECT_EQ(NextLivingSign(QStringLiteral("/"), 0), QStringLiteral("\\"));
    EXPECT_EQ(NextLivingSign(QStringLiteral(" "), 0), QStringLiteral("\\"));
    EXPECT_EQ(NextLivingSign(QString(), 0), QStringLiteral("\\"));
    EXPECT_EQ(NextLivingSign(QStringLiteral("\\"), 0), QStringLiteral("/"));
    EXPECT_EQ(NextLivingSign(QStringLiteral("\\"), 3), QStringLiteral("/"));
    EXPECT_EQ(NextLivingSign(QStringLiteral("/"), 4), QStringLiteral("\\"));
    EXPECT_EQ(CodeOf(QStringLiteral("4:3")), 4);
    EXPECT_EQ(CodeOf(QStringLiteral("4")), 0);
    EXPECT_EQ(DigitsOf(QStringLiteral("4:3")), 3);
    EXPECT_EQ(DigitsOf(QStringLiteral("2")), 6);
}
