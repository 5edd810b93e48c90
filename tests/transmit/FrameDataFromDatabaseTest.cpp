// Frame data rebuilt from a frame's signals: the bits of every signal kept from the row's data in the three byte
// orders, the frame's byte count, embedded identifiers and the type rules of the copiers.
#include "transmit/FrameDataFromDatabase.h"
#include "transmit/SlotSignalTables.h"

#include <gtest/gtest.h>

#include <QString>

using tft::SlotSignalTables;

namespace {

constexpr int kEnm = 1, kScaled = 2, kPkt = 3, kSfp = 4;

// One frame 0x100 (CAN - STD) with its signals (start byte, start bit, length, data type).
struct Signal {
    int startByte, startBit, length, type;
};

SlotSignalTables FrameWith(int dataCount, std::initializer_list<Signal> fields, bool remote = false)
{
    SlotSignalTables t;
    t.frames.push_back({0x100, 1, remote, QStringLiteral("F"), false, 7, dataCount, 0, {}});
    t.dataTypes.insert(kEnm, QStringLiteral("ENM"));
    t.dataTypes.insert(kScaled, QStringLiteral("Scaled"));
    t.dataTypes.insert(kPkt, QStringLiteral("PKT"));
    t.dataTypes.insert(kSfp, QStringLiteral("SFP"));
    int id = 1;
    for (const Signal &s : fields) {
        t.mapDetails.push_back({7, s.startByte, s.startBit, id});
        t.parameters.insert(id, {s.length, s.type});
        ++id;
    }
    return t;
}

struct DataCase {
    const char *name;
    int order;
    int dataCount;
    Signal signal;
    const char *data;
    const char *result;
};

class FrameDataCases : public ::testing::TestWithParam<DataCase> {};

TEST_P(FrameDataCases, KeepsExactlyTheSignalsBits)
{
    const DataCase &c = GetParam();
    int count = -1;
    const QString out = tft::ComputeDataFromDatabase(FrameWith(c.dataCount, {c.signal}), 0x100,
                                                     QString::fromLatin1(c.data), "CAN - STD", 0, c.order, &count);
    EXPECT_EQ(out, QString::fromLatin1(c.result));
    EXPECT_EQ(count, c.dataCount);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, FrameDataCases,
    ::testing::Values(DataCase{"Intel", tft::kIntel, 3, {1, 4, 8, kEnm}, "FF FF FF", "00 F0 0F "},
                      DataCase{"MotorolaForward", tft::kMotorolaForward, 2, {0, 3, 8, kEnm}, "FF FF", "0F F0 "},
                      DataCase{"MotorolaBackward", tft::kMotorolaBackward, 2, {0, 3, 8, kEnm}, "FF FF", "1F E0 "},
                      DataCase{"ShorterData", tft::kIntel, 3, {0, 0, 24, kEnm}, "12", "12 00 00 "},
                      DataCase{"LongerData", tft::kIntel, 2, {0, 0, 16, kEnm}, "11 22 33 44", "11 22 "},
                      DataCase{"LowerCase", tft::kIntel, 2, {0, 0, 16, kEnm}, "ab cd", "AB CD "},
                      DataCase{"PacketTypeKeepsNothing", tft::kIntel, 2, {0, 0, 16, kPkt}, "FF FF", "00 00 "},
                      DataCase{"ScaledWithoutItsRow", tft::kIntel, 1, {0, 0, 8, kScaled}, "FF", "00 "},
                      DataCase{"SfpWithoutItsRow", tft::kIntel, 1, {0, 0, 8, kSfp}, "FF", "00 "},
                      DataCase{
                          "NoByteOrderStartsAtCellZero", tft::kByteOrderNone, 2, {1, 5, 4, kEnm}, "FF FF", "F0 00 "},
                      DataCase{"NoDataByte", tft::kIntel, 0, {0, 0, 8, kEnm}, "FF", ""},
                      // 64-byte frames: a signal in the last byte is kept.
                      DataCase{"SignalInByte63",
                               tft::kIntel,
                               64,
                               {63, 0, 8, kEnm},
                               "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                               "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                               "00 00 00 00 00 00 00 5A",
                               "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                               "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                               "00 00 00 00 00 00 00 5A "},
                      // A field reaching past the frame's data is not copied (nothing is read past the image).
                      DataCase{"FieldPastTheData", tft::kIntel, 2, {1, 4, 16, kEnm}, "FF FF", "00 00 "}),
    [](const ::testing::TestParamInfo<DataCase> &i) { return std::string(i.param.name); });

TEST(FrameData, ScaledAndSfpNeedTheirTypeRows)
{
    SlotSignalTables t = FrameWith(2, {{0, 0, 8, kScaled}, {1, 0, 8, kSfp}});
    EXPECT_EQ(tft::ComputeDataFromDatabase(t, 0x100, "AB CD", "CAN - STD", 0, tft::kIntel), "00 00 ");
    t.scaledParams.insert(1);
    t.sfpParams.insert(2);
    EXPECT_EQ(tft::ComputeDataFromDatabase(t, 0x100, "AB CD", "CAN - STD", 0, tft::kIntel), "AB CD ");
}

// Which type descriptions keep a signal's bits, and which type rows they need (compared case included).
struct TypeCase {
    const char *name;
    const char *description;
    bool scaledRow, sfpRow;
    const char *data;
    const char *result;
};

class FrameDataTypes : public ::testing::TestWithParam<TypeCase> {};

TEST_P(FrameDataTypes, KeepBitsAsTheirCopierTakesThem)
{
    const TypeCase &c = GetParam();
    SlotSignalTables t = FrameWith(1, {{0, 0, 8, 9}});
    t.dataTypes.insert(9, QString::fromLatin1(c.description));
    if (c.scaledRow)
        t.scaledParams.insert(1);
    if (c.sfpRow)
        t.sfpParams.insert(1);
    EXPECT_EQ(tft::ComputeDataFromDatabase(t, 0x100, QString::fromLatin1(c.data), "CAN - STD", 0, tft::kIntel),
              QString::fromLatin1(c.result));
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, FrameDataTypes,
    ::testing::Values(TypeCase{"Bln", "BLN", false, false, "A1", "A1 "},
                      TypeCase{"Enumerated", "Enumerated", false, false, "B2", "B2 "},
                      TypeCase{"FixedLengthAscii", "Fixed Length ASCII", false, false, "C3", "C3 "},
                      TypeCase{"Asc", "ASC", false, false, "D4", "D4 "},
                      TypeCase{"Bcd", "BCD", false, false, "E5", "E5 "},
                      TypeCase{"SnmWithItsRow", "SNM", true, false, "F6", "F6 "},
                      TypeCase{"SnmWithAnSfpRowOnly", "SNM", false, true, "17", "00 "},
                      TypeCase{"UnmWithItsRow", "UNM", true, false, "28", "28 "},
                      TypeCase{"UnmWithAnSfpRowOnly", "UNM", false, true, "39", "00 "},
                      TypeCase{"BitMappedKeepsNothing", "BMP", true, true, "4A", "00 "},
                      TypeCase{"LowerCaseDescription", "enm", true, true, "5B", "00 "}),
    [](const ::testing::TestParamInfo<TypeCase> &i) { return std::string(i.param.name); });

TEST(FrameData, TheRemoteBitChoosesTheDefinition)
{
    SlotSignalTables t = FrameWith(1, {{0, 0, 8, kEnm}});
    t.frames.push_back({0x100, 1, true, QStringLiteral("R"), false, 99, 2, 0, {}}); // no map rows
    int count = 0;
    EXPECT_EQ(tft::ComputeDataFromDatabase(t, 0x100, "AB CD", "CAN - STD", 0x40, tft::kIntel, &count), "00 00 ");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(tft::ComputeDataFromDatabase(t, 0x100, "AB CD", "CAN - STD", 0, tft::kIntel, &count), "AB ");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(tft::ComputeDataFromDatabase(t, 0x101, "AB", "CAN - STD", 0, tft::kIntel, &count), "");
    EXPECT_EQ(count, 0);
}

// An embedded-identifier frame 0x200 with sub-frames 5 (map 50: byte 1) and 7 (map 70: nothing).
SlotSignalTables EmbeddedFrame(int protocol)
{
    SlotSignalTables t;
    t.frames.push_back({0x200, protocol, false, QStringLiteral("E"), true, 0, 2, 0, {}});
    t.embedded.push_back({0x200, protocol, 5, 50});
    t.embedded.push_back({0x200, protocol, 7, 70});
    t.dataTypes.insert(kEnm, QStringLiteral("ENM"));
    t.mapDetails.push_back({50, 1, 0, 1});
    t.parameters.insert(1, {8, kEnm});
    return t;
}

TEST(FrameData, EmbeddedIdentifierPicksItsSubFrameAndStandsInByteZero)
{
    const SlotSignalTables can = EmbeddedFrame(1);
    EXPECT_EQ(tft::ComputeDataFromDatabase(can, 0x200, "07 AA", "CAN - STD", 0, tft::kIntel), "07 00 ");
    EXPECT_EQ(tft::ComputeDataFromDatabase(can, 0x200, "09 AA", "CAN - STD", 0, tft::kIntel), "05 AA ");
    EXPECT_EQ(tft::ComputeDataFromDatabase(can, 0x200, "", "CAN - STD", 0, tft::kIntel), "00 00 ");
    // A sub-frame row of the same identifier under another protocol belongs to another frame, even listed first.
    SlotSignalTables mixed = EmbeddedFrame(1);
    mixed.embedded.insert(mixed.embedded.begin(), {0x200, 4, 0xB6, 90});
    mixed.embedded.push_back({0x200, 1, 0xB6, 50});
    EXPECT_EQ(tft::ComputeDataFromDatabase(mixed, 0x200, "09 AA", "CAN - STD", 0, tft::kIntel), "05 AA ");
    EXPECT_EQ(tft::ComputeDataFromDatabase(mixed, 0x200, "B6 3C", "CAN - STD", 0, tft::kIntel), "B6 3C ");
    const SlotSignalTables pwm = EmbeddedFrame(5);
    EXPECT_EQ(tft::ComputeDataFromDatabase(pwm, 0x200, "C9 AA", "J1850 - 3H (PWM)", 0, tft::kIntel), "C5 AA ");
    // Both three-byte headers keep the two top bits of the row's byte 0; the one-byte header does not.
    const SlotSignalTables vpwm = EmbeddedFrame(4);
    EXPECT_EQ(tft::ComputeDataFromDatabase(vpwm, 0x200, "87 5D", "J1850 - 3H (VPWM)", 0, tft::kIntel), "85 5D ");
    const SlotSignalTables oneHeader = EmbeddedFrame(3);
    EXPECT_EQ(tft::ComputeDataFromDatabase(oneHeader, 0x200, "C7 E2", "J1850 - 1H (VPWM)", 0, tft::kIntel),
              "05 E2 ");
}

TEST(FrameData, ByteOrderOfProtocols)
{
    EXPECT_EQ(tft::ByteOrderOfProtocol("CAN - STD", 3), 3);
    EXPECT_EQ(tft::ByteOrderOfProtocol("CAN - EXT", 0), 0);
    EXPECT_EQ(tft::ByteOrderOfProtocol("J1850 - 1H (VPWM)", 2), 1);
    EXPECT_EQ(tft::ByteOrderOfProtocol("J1939", 1), 2);
    EXPECT_EQ(tft::ByteOrderOfProtocol("LIN_2x", 1), 2);
}

} // namespace
