// One scaling table run through every user of the scaling: the database cells, the cells of signals added by
// hand, the graph values of both and the frame details (a 64-byte frame whose fields lie at bytes 0 to 56).
// The same raw value gives the same engineering value everywhere.
#include "SignalCacheLists.h"
#include "SignalDatabaseBuilder.h"
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "signals/SignalDefinitions.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/SignalCellFormat.h"
#include "monitor/SignalGraphSampling.h"
#include "signals/FrameDetailsDecoder.h"
#include "framework/SignalBits.h"
#include "app/SignalMonitorRows.h"
#include "device/sinks/SignalGraphFrames.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ScalingCase {
    uint64_t raw;
    uint32_t length;
    bool isSigned;
    double resolution, offset, value;
};

const ScalingCase kCases[] = {
    {0xFF, 8, true, 1, 10, 9},     // not -(1 x 1 + 10)
    {0xFE, 8, true, 1, 5, 3},      // not -(2 x 1 + 5)
    {0xFF, 8, true, 0.5, 10, 9.5}, // not -(1 x 0.5 + 10)
    {0xFF, 8, false, 1, 10, 265},
    {0x80, 8, true, 0.25, 0, -32},
    {0x8000000001ull, 40, true, 1, 0, -549755813887.0}, // the high bits of a long field count
    {0xFFFFFFFFFFull, 40, false, 1, 0, 1099511627775.0},
    {0xFFFFFFFFFFFFFFFFull, 64, true, 2, 1, -1},
};

QString Bits(uint64_t raw, uint32_t length)
{
    QString t;
    for (uint32_t k = length; k > 0; --k)
        t += ((raw >> (k - 1)) & 1u) != 0 ? QLatin1Char('1') : QLatin1Char('0');
    return t;
}

QString Engineering(double value, int digits, const QString &unit)
{
    return signal_cell::FixedText(static_cast<long double>(value), digits) + QStringLiteral("  ") + unit;
}

class Rows : public ISignalMonitorRows {
public:
    Rows() : cells(1, QStringList(8)) {}
    int RowCount() const override { return int(cells.size()); }
    QString Cell(int row, int column) const override { return cells.at(row).at(column); }
    void SetCell(int row, int column, const QString &text) override { cells[row][column] = text; }
    void ResetStaleness(int) override {}
    void FormatHex(int, const QString &, int) override {}
    void FormatDecimal(int, const QString &, int, const SignalDefNode &, uint64_t) override {}
    void FormatEngineering(int, int, const SignalDefNode &, uint64_t) override {}
    void FormatBinary(int, const QString &, int, const SignalDefNode &, uint64_t, uint32_t) override {}
    void FormatBits(int, const QString &, int) override {}
    void FormatScaled(int, uint64_t, int, const ManualSignalRecord &, int) override {}
    void FormatFloat(int, uint64_t, int, const ManualSignalRecord &, int) override {}
    void FormatFlag(int, uint64_t, int, const ManualSignalRecord &, int) override {}
    void FormatAddedHex(int, const QString &, int, const ManualSignalRecord &, int) override {}
    void FormatAddedBits(int, const QString &, int, const ManualSignalRecord &, int) override {}
    QList<QStringList> cells;
};

TEST(SignalScaling, EveryCellAndGraphUserGivesTheSameValue)
{
    g_bSignalViewOpen = 1;
    ValueTextNode unit;
    unit.strText = QStringLiteral("U");
    for (const ScalingCase &c : kCases) {
        const QString what = QStringLiteral("raw %1 over %2 bits").arg(c.raw, 0, 16).arg(c.length);
        EXPECT_DOUBLE_EQ(signal_bits::ScaledValue(c.raw, c.length, c.isSigned, c.resolution, c.offset), c.value)
            << qPrintable(what);

        // A database signal's cell and graph value, from its scaled type.
        ScaledTypeNode type;
        type.nParamId = 5;
        type.dResolution = c.resolution;
        type.dOffset = c.offset;
        type.bSigned = c.isSigned ? 1 : 0;
        type.dLowerLimit = -1e30;
        type.dUpperLimit = 1e30;
        const signal_cell::Cells cell =
            signal_cell::Numeric(signal_cell::kEngineering, Bits(c.raw, c.length), c.raw, c.length, type, &unit, 2);
        EXPECT_EQ(cell.strData, Engineering(c.value, 2, QStringLiteral("U"))) << qPrintable(what);
        EXPECT_EQ(cell.strValid, QStringLiteral("1")) << qPrintable(what);
        testing_support::SetCacheList(g_apScaledTypeHead, g_apScaledTypeCursor, 3, {type});
        SignalDefNode def;
        def.nParamId = 5;
        EXPECT_DOUBLE_EQ(signal_graph::ScaleGraphSignalValue(def, c.raw, c.length, 4), c.value) << qPrintable(what);
        EXPECT_DOUBLE_EQ(TheApp().ScaleGraphSignalValue(def, c.raw, Bits(c.raw, c.length), 3), c.value)
            << qPrintable(what);

        // A signal added by hand: its cell in engineering units and its graph value.
        ManualSignalRecord manual;
        manual.nDataType = c.isSigned ? 3 : 8;
        manual.nLength = c.length;
        manual.fResolution = float(c.resolution);
        manual.fOffset = float(c.offset);
        manual.fLowerLimit = -1e30f;
        manual.fUpperLimit = 1e30f;
        manual.strUnit = QStringLiteral("U");
        Rows rows;
        TheApp().FormatSignalCellScaled(4, Bits(c.raw, c.length), rows, 0, 1, manual, c.raw, 2);
        EXPECT_EQ(rows.Cell(0, ISignalMonitorRows::Data), Engineering(c.value, 2, QStringLiteral("U")))
            << qPrintable(what);
        EXPECT_EQ(rows.Cell(0, ISignalMonitorRows::Valid), QStringLiteral("1")) << qPrintable(what);
        EXPECT_DOUBLE_EQ(signal_graph::ScaleGraphSignalValueAlt(manual, c.raw, c.length), c.value) << qPrintable(what);
        EXPECT_DOUBLE_EQ(TheApp().ScaleGraphSignalValueAlt(manual, c.raw, Bits(c.raw, c.length)), c.value)
            << qPrintable(what);
    }
    FreeSignalDatabaseCaches();
}

// The application's graph value members: the slot counts from 0, a ParamId without a scaled type or a slot
// outside 0..11 gives 0.0, a floating value takes the low 32 bits alone (both forms alike).
TEST(SignalScaling, GraphValueMembersOfTheApplication)
{
    ScaledTypeNode type;
    type.nParamId = 5;
    type.dResolution = 2;
    type.dOffset = 1;
    testing_support::SetCacheList(g_apScaledTypeHead, g_apScaledTypeCursor, 11, {type});
    SignalDefNode def;
    def.nParamId = 5;
    const QString bits = Bits(0xFE, 8);
    struct Case {
        uint32_t paramId;
        int slot;
        double value;
    } cases[] = {{5, 11, 509}, {5, 10, 0}, {6, 11, 0}, {5, 12, 0}, {5, -1, 0}};
    for (const Case &c : cases) {
        def.nParamId = c.paramId;
        EXPECT_DOUBLE_EQ(TheApp().ScaleGraphSignalValue(def, 0xFE, bits, c.slot), c.value)
            << c.paramId << ' ' << c.slot;
    }
    FreeSignalDatabaseCaches();
    // 1.5 is 0x3FC00000; bits above the low 32 are ignored; infinity plots as 0.
    const uint64_t raws[] = {0x3FC00000u, 0xABCD00003FC00000ull, 0x7F800000u};
    const double values[] = {1.5, 1.5, 0.0};
    for (size_t i = 0; i < std::size(raws); ++i) {
        EXPECT_DOUBLE_EQ(TheApp().SfpRawToGraphValue(raws[i]), values[i]) << i;
        EXPECT_DOUBLE_EQ(TheApp().SfpRawToGraphValueAlt(raws[i]), values[i]) << i;
    }
}

// The Valid check of a hand-made signal tests the same value that it shows.
TEST(SignalScaling, TheValidCheckTestsTheShownValue)
{
    g_bSignalViewOpen = 1;
    ManualSignalRecord manual;
    manual.nDataType = 3;
    manual.nLength = 8;
    manual.fResolution = 1;
    manual.fOffset = 10;
    manual.fLowerLimit = 0;
    manual.fUpperLimit = 9;
    Rows rows;
    TheApp().FormatSignalCellScaled(4, Bits(0xFF, 8), rows, 0, 1, manual, 0xFF, 2); // 9: on the upper limit
    EXPECT_EQ(rows.Cell(0, ISignalMonitorRows::Data), QStringLiteral("9.00  "));
    EXPECT_EQ(rows.Cell(0, ISignalMonitorRows::Valid), QStringLiteral("1"));
    TheApp().FormatSignalCellScaled(4, Bits(0xF5, 8), rows, 0, 1, manual, 0xF5, 2); // -11 + 10 = -1: below
    EXPECT_EQ(rows.Cell(0, ISignalMonitorRows::Data), QStringLiteral("-1.00  "));
    EXPECT_EQ(rows.Cell(0, ISignalMonitorRows::Valid), QStringLiteral("2"));
}

// The ends of a hand-made signal's limits are valid on both sides; a value just outside either end is not.
TEST(SignalScaling, BothLimitsOfAHandMadeSignalAreValid)
{
    g_bSignalViewOpen = 1;
    ManualSignalRecord manual;
    manual.nDataType = 8;
    manual.nLength = 8;
    manual.fResolution = 1;
    manual.fOffset = 0;
    manual.fLowerLimit = 20;
    manual.fUpperLimit = 30;
    const struct {
        uint64_t raw;
        const char *valid;
    } cases[] = {{20, "1"}, {19, "2"}, {30, "1"}, {31, "2"}};
    Rows rows;
    for (const auto &c : cases) {
        TheApp().FormatSignalCellScaled(4, Bits(c.raw, 8), rows, 0, 1, manual, c.raw, 2);
        EXPECT_EQ(rows.Cell(0, ISignalMonitorRows::Valid), QLatin1String(c.valid)) << c.raw;
    }
}

// A floating signal: format 1 shows the pattern's digits without leading zeros; the living sign turns in the formats
// 1 and 2, and in any other it starts again from "\" with the value left as it was.
TEST(SignalScaling, FloatingCellsOfAHandMadeSignal)
{
    g_bSignalViewOpen = 1;
    ManualSignalRecord manual;
    manual.nDataType = 4;
    manual.nLength = 32;
    manual.strUnit = QStringLiteral("bar");
    Rows rows;
    using C = ISignalMonitorRows::Column;
    TheApp().FormatSignalCellFloat(1, rows, 0, 1, manual, 0x5, 3);
    EXPECT_EQ(rows.Cell(0, C::Data), QStringLiteral("5"));
    EXPECT_EQ(rows.Cell(0, C::LivingSign), QStringLiteral("\\"));
    EXPECT_EQ(rows.Cell(0, C::Valid), QStringLiteral("1"));
    TheApp().FormatSignalCellFloat(2, rows, 0, 1, manual, 0x40000000, 3);
    EXPECT_EQ(rows.Cell(0, C::Data), QStringLiteral("2.000  bar"));
    EXPECT_EQ(rows.Cell(0, C::LivingSign), QStringLiteral("/"));
    TheApp().FormatSignalCellFloat(2, rows, 0, 1, manual, 0x40000000, 3);
    EXPECT_EQ(rows.Cell(0, C::LivingSign), QStringLiteral("\\"));
    TheApp().FormatSignalCellFloat(2, rows, 0, 1, manual, 0x40000000, 3);
    EXPECT_EQ(rows.Cell(0, C::LivingSign), QStringLiteral("/"));
    TheApp().FormatSignalCellFloat(4, rows, 0, 1, manual, 0x3F800000, 3);
    EXPECT_EQ(rows.Cell(0, C::Data), QStringLiteral("2.000  bar"));
    EXPECT_EQ(rows.Cell(0, C::LivingSign), QStringLiteral("\\"));
}

// A state-encoded signal in a format that writes no value is marked "0", a boolean one "1"; the value stays.
TEST(SignalScaling, FlagSignalsInAnotherFormatKeepTheirValue)
{
    g_bSignalViewOpen = 1;
    ManualSignalRecord manual;
    manual.nLength = 2;
    manual.aInterpretations = {{1, QStringLiteral("On")}};
    for (const int type : {6, 9}) {
        Rows rows;
        rows.SetCell(0, ISignalMonitorRows::Data, QStringLiteral("kept"));
        rows.SetCell(0, ISignalMonitorRows::Valid, QStringLiteral("2"));
        manual.nDataType = uint32_t(type);
        TheApp().FormatSignalCellFlag(1, Bits(1, 2), rows, 0, 1, manual, 1, type);
        EXPECT_EQ(rows.Cell(0, ISignalMonitorRows::Data), QStringLiteral("kept")) << type;
        EXPECT_EQ(rows.Cell(0, ISignalMonitorRows::Valid), type == 6 ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_TRUE(rows.Cell(0, ISignalMonitorRows::LivingSign).isEmpty()) << type;
    }
}

// Each formatter takes the row's frame as decoded, also while the signal monitor is closed; closed, it writes no
// cell.
TEST(SignalScaling, TheFormattersClearThePendingFrameWhetherTheViewIsOpenOrNot)
{
    ManualSignalRecord manual;
    manual.nLength = 8;
    manual.fUpperLimit = 1000;
    for (const int open : {0, 1}) {
        for (const int kind : {0, 1, 2}) {
            g_bSignalViewOpen = open;
            g_aSignalRowFrames[3].bUpdated = 1;
            Rows rows;
            rows.cells.append(QList<QStringList>(3, QStringList(8)));
            if (kind == 0)
                TheApp().FormatSignalCellFloat(1, rows, 3, 1, manual, 7, 2);
            else if (kind == 1)
                TheApp().FormatSignalCellScaled(1, Bits(7, 8), rows, 3, 1, manual, 7, 2);
            else
                TheApp().FormatSignalCellFlag(3, Bits(7, 8), rows, 3, 1, manual, 7, 9);
            EXPECT_EQ(g_aSignalRowFrames[3].bUpdated, 0u) << open << ' ' << kind;
            EXPECT_EQ(rows.Cell(3, ISignalMonitorRows::Valid).isEmpty(), open == 0) << open << ' ' << kind;
            EXPECT_EQ(rows.Cell(3, ISignalMonitorRows::Data).isEmpty(), open == 0) << open << ' ' << kind;
        }
    }
    g_bSignalViewOpen = 1;
}

// The frame details scale by the same rule: each case a parameter of one 64-byte Intel frame, at byte 8 x i.
TEST(SignalScaling, FrameDetailsOfA64ByteFrameGiveTheSameValues)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ch1.db"));
    {
        testing_support::SignalDatabaseBuilder db(path);
        db.Rows("DataTypes", "DataTypeId Description", {{3, "SNM"}, {8, "UNM"}});
        db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag RTR_bit PrmMapID",
                {{0x123, 1, "Long", "LNG", 0, 0, 1}});
        db.Rows("Units", "UnitID UnitDescript", {{1, "U"}});
        int i = 0;
        for (const ScalingCase &c : kCases) {
            const int id = 100 + i;
            db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 8 * i, 0, id}});
            db.Rows(
                "Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId",
                {{id, QStringLiteral("P%1").arg(i), QStringLiteral("P%1").arg(i), int(c.length), c.isSigned ? 3 : 8}});
            db.Rows("TypeScaled", "ParamId Resolution Offset SignedFlag UnitId",
                    {{id, c.resolution, c.offset, c.isSigned ? 1 : 0, 1}});
            ++i;
        }
    }
    CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanOne"), path);
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
    g_astrChannelNames[0] = QStringLiteral("CH#A");
    TheApp().m_anDbByteOrder[0] = 2;
    QStringList bytes;
    for (const ScalingCase &c : kCases) {
        for (int b = 0; b < 8; ++b)
            bytes << QString::asprintf("%02X", unsigned((c.raw >> (8 * b)) & 0xFF));
    }
    ASSERT_EQ(bytes.size(), 64);
    const FrameDetailsResult r = DecodeFrameDetails(
        {QStringLiteral("CAN - STD"), QStringLiteral("CH#A"), QStringLiteral("123"), bytes.join(QLatin1Char(' '))});
    CDataSourceRegistry::Instance().Remove(QStringLiteral("DatabaseOnChanOne"));
    ASSERT_TRUE(r.strMessage.isEmpty()) << qPrintable(r.strMessage);
    ASSERT_EQ(r.aRows.size(), std::size(kCases));
    for (size_t i = 0; i < std::size(kCases); ++i)
        EXPECT_EQ(r.aRows[i].second, QString::asprintf("%.8f", kCases[i].value) + QStringLiteral(" U")) << i;
}

// An interpretation's 32-bit value is compared unsigned with the raw value: one stored as -2147483648 matches
// raw 0x80000000, and no other value matches it.
TEST(SignalScaling, InterpretationValuesCompareUnsignedWithTheRawValue)
{
    g_bSignalViewOpen = 1;
    ManualSignalRecord manual;
    manual.nDataType = 6;
    manual.nLength = 32;
    manual.aInterpretations = {{-2147483648LL, QStringLiteral("Top")}, {1, QStringLiteral("One")}};
    struct Case {
        uint64_t raw;
        const char *data, *valid;
    } cases[] = {{0x80000000u, "Top", "1"}, {1, "One", "1"}, {0xFFFFFFFF80000000ull, " ", "0"}, {2, " ", "0"}};
    for (const Case &c : cases) {
        Rows rows;
        TheApp().FormatSignalCellFlag(5, Bits(c.raw, 32), rows, 0, 1, manual, c.raw, 6);
        EXPECT_EQ(rows.Cell(0, ISignalMonitorRows::Data), QLatin1String(c.data)) << c.raw;
        EXPECT_EQ(rows.Cell(0, ISignalMonitorRows::Valid), QLatin1String(c.valid)) << c.raw;
    }
    // A hand-made state-encoded signal without interpretations shows its raw value, not a blank.
    manual.aInterpretations.clear();
    for (const uint64_t raw : {uint64_t(0), uint64_t(9), uint64_t(0x80000000u)}) {
        Rows rows;
        TheApp().FormatSignalCellFlag(5, Bits(raw, 32), rows, 0, 1, manual, raw, 6);
        EXPECT_EQ(rows.Cell(0, ISignalMonitorRows::Data), QString::number(raw)) << raw;
        EXPECT_EQ(rows.Cell(0, ISignalMonitorRows::Valid), QLatin1String("1")) << raw;
    }
    // The database cells' interpretations likewise: a cached -1 matches raw 0xFFFFFFFF.
    InterpretationNode spare;
    InterpretationNode minusOne{3, -1, QStringLiteral("All"), &spare};
    EXPECT_EQ(
        signal_cell::StateEncoded(signal_cell::kInterpretation, 6, Bits(0xFFFFFFFF, 32), 0xFFFFFFFFu, 3, &minusOne)
            .strData,
        QStringLiteral("All"));
}

} // namespace
