#include "device/KorProtocol.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace kor;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Take(const uint8_t *p, uint32_t n)
{
    return Bytes(p, p + n);
}

Bytes Hex(const char *text)
{
    Bytes out;
    std::string s;
    for (const char *c = text; *c; ++c)
        if (*c != ' ')
            s += *c;
    for (size_t i = 0; i + 1 < s.size(); i += 2)
        out.push_back(uint8_t(std::stoul(s.substr(i, 2), nullptr, 16)));
    return out;
}

struct Area {
    uint8_t b[kMessageAreaSize + 16];
    Area() { std::memset(b, 0xCC, sizeof b); }
};

} // namespace

TEST(KorProtocol, PaddingRoundsUpToFour)
{
    EXPECT_EQ(WireSize(5), 16u); // 5 body bytes + 3 padding
    EXPECT_EQ(WireSize(8), 16u); // no padding
    EXPECT_EQ(WireSize(0), 8u);
    EXPECT_EQ(Padded(13), 16u);
    EXPECT_EQ(Padded(4096), 4096u);
}

TEST(KorProtocol, LoginIsSixtyBytesWithZeroParameters)
{
    Area a;
    ASSERT_EQ(BuildLogin(a.b), 60u);
    Bytes expected = Hex("03 00 02 00 0034 01 00  50 00 0000");
    expected.resize(60, 0);
    EXPECT_EQ(Take(a.b, 60), expected);
}

TEST(KorProtocol, ConfigRequestCarriesClientId)
{
    Area a;
    ASSERT_EQ(BuildConfigRequest(a.b, 7), 12u);
    EXPECT_EQ(Take(a.b, 12), Hex("03 07 02 00 0004 01 00 03 00 0000"));
}

TEST(KorProtocol, Command04IsSixteenBytes)
{
    Area a;
    ASSERT_EQ(BuildCommand04(a.b, 2, 5), 16u);
    EXPECT_EQ(Take(a.b, 16), Hex("03 02 01 05 0005 01 00 04 00 0000 00 000000"));
}

TEST(KorProtocol, DataMessageIdentifierLayouts)
{
    struct Case {
        uint8_t bus;
        uint32_t id;
        uint32_t flags;
        const char *idHeader; // identifier length and bits
        const char *idBytes;
    };
    const Case cases[] = {
        {BusCan, 0x7E0, 0, "02 0B", "07E0"},
        {BusCan, 0xFFF, 0, "02 0B", "07FF"},
        {BusCan, 0x123, 0, "02 0B", "0123"},
        {BusCan, 0xF8123456, TxFlagExtended, "04 1D", "18123456"},
        {BusJ1850, 0x686AF1, TxFlagJ1850Hdr3, "03 18", "F16A68"},
        {BusJ1850, 0x686AF1, TxFlagExtended, "03 18", "F16A68"},
        {BusJ1850, 0x1234, 0, "01 08", "34"},
        {BusLin, 0x3C, TxFlagExtended, "01 06", "3C"},
        {BusOneByteId, 0x1A5, 0, "01 08", "A5"},
    };
    for (const Case &c : cases) {
        Area a;
        DataMessageArgs args;
        args.nClientId = 4;
        args.nDeviceChannel = 2;
        args.nBusType = c.bus;
        args.nIdentifier = c.id;
        args.nFlags = c.flags;
        const Bytes idBytes = Hex(c.idBytes);
        const uint32_t length = 16 + uint32_t(idBytes.size());
        const uint32_t n = BuildDataMessage(a.b, args);
        ASSERT_EQ(n, Padded(8 + length)) << c.idBytes;
        Bytes expected = Hex("03 04 01 02");
        expected.push_back(0);
        expected.push_back(uint8_t(length));
        expected.push_back(3);
        expected.push_back(0);
        const Bytes idHeader = Hex(c.idHeader);
        expected.insert(expected.end(), idHeader.begin(), idHeader.end());
        const Bytes rest = Hex("0000 00 80 00 00 00000000 00 00 0000");
        expected.insert(expected.end(), rest.begin(), rest.end());
        expected.insert(expected.end(), idBytes.begin(), idBytes.end());
        expected.resize(n, 0);
        EXPECT_EQ(Take(a.b, n), expected) << c.idBytes;
    }
}

TEST(KorProtocol, DataMessageSizesAndData)
{
    Area a;
    DataMessageArgs args;
    args.nDeviceChannel = 1;
    args.nIdentifier = 0x123;
    EXPECT_EQ(BuildDataMessage(a.b, args), 28u); // 26 rounded up
    const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    args.pData = data;
    args.nLength = 8;
    ASSERT_EQ(BuildDataMessage(a.b, args), 36u); // 34 rounded up
    EXPECT_EQ(GetU16(a.b + 4), 26u);
    EXPECT_EQ(GetU16(a.b + 10), 8u);
    EXPECT_EQ(Take(a.b + 26, 10), Hex("0102030405060708 0000"));
}

TEST(KorProtocol, DataModeAndStatusByFlags)
{
    struct Case {
        uint32_t flags;
        uint8_t mode;
        uint8_t status;
    };
    const Case cases[] = {
        {0, 0x80, 0},    {0x20000, 0x10, 0}, {0x30000, 0x80, 0}, {0x10000, 0x80, 0}, {0x8040, 0x10, 0},
        {0x40, 0x80, 0}, {0x8000, 0x80, 0},  {0x4, 0x80, 4},     {0x8044, 0x10, 4},
    };
    for (const Case &c : cases) {
        Area a;
        DataMessageArgs args;
        args.nDeviceChannel = 1;
        args.nFlags = c.flags;
        ASSERT_NE(BuildDataMessage(a.b, args), 0u);
        EXPECT_EQ(a.b[8 + 5], c.mode) << std::hex << c.flags;
        EXPECT_EQ(a.b[8 + 7], c.status) << std::hex << c.flags;
    }
}

TEST(KorProtocol, DataMessageThatWouldNotFitIsRefused)
{
    Area a;
    std::vector<uint8_t> data(kMaxBody, 0x55);
    DataMessageArgs args;
    args.nDestination = SD_USDT;
    args.nDeviceChannel = 1;
    args.pData = data.data();
    args.nFlags = TxFlagExtended;
    args.nLength = 4076; // 16 + 4 + 4076 = 4096: the largest that fits
    EXPECT_EQ(BuildDataMessage(a.b, args), 8u + 4096u);
    args.nLength = 4077;
    EXPECT_EQ(BuildDataMessage(a.b, args), 0u);
    args.nFlags = 0;
    args.nLength = 4078;
    EXPECT_EQ(BuildDataMessage(a.b, args), 8u + 4096u);
    args.nLength = 4079;
    EXPECT_EQ(BuildDataMessage(a.b, args), 0u);
    EXPECT_EQ(a.b[kMessageAreaSize], 0xCC); // nothing written past the area
}

TEST(KorProtocol, UsdtRegisterLayouts)
{
    const uint32_t ids[3] = {0x7E0, 0x7E8, 0x18DA10F1};
    const uint32_t resp[4] = {0x11, 0x22, 0x33, 0x44};
    Area a;
    ASSERT_EQ(BuildUsdtRegister(a.b, 1, 3, 0x22, 1, 0xAA, 0xBB, 3, ids, nullptr), 28u);
    EXPECT_EQ(Take(a.b, 28), Hex("03 01 22 03 0014 01 00  B0 22 0000  01 AA BB 03  000007E0 000007E8 18DA10F1"));
    ASSERT_EQ(BuildUsdtRegister(a.b, 1, 3, 0xF7, 1, 0, 0, 3, ids, resp), 44u);
    EXPECT_EQ(GetU16(a.b + 4), 36u);
    EXPECT_EQ(a.b[9], 0xF7);
    EXPECT_EQ(Take(a.b + 28, 16), Hex("00000011 00000022 00000033 00000044"));
    // Action 5 sends no response identifier block.
    EXPECT_EQ(BuildUsdtRegister(a.b, 1, 3, 0x22, 5, 0, 0, 3, ids, resp), 28u);
}

TEST(KorProtocol, DownloadStartAndUnpaddedBlock)
{
    Area a;
    ASSERT_EQ(BuildDownloadStart(a.b, 9, 10000, "Tavorlin program block"), 128u);
    EXPECT_EQ(Take(a.b, 16), Hex("03 09 21 00 0078 01 00 90 00 0000 00002710"));
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(a.b + 16)), "current.out");
    EXPECT_EQ(a.b[16 + 31], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(a.b + 48)), "Tavorlin program block");

    const uint8_t file[5] = {0xDE, 0xAD, 0xBE, 0xEF, 0x01};
    Area b;
    ASSERT_EQ(BuildDownloadBlock(b.b, 9, 2, 0x42, file, 5), 20u); // 15 + 5
    EXPECT_EQ(Take(b.b, 20), Hex("03 09 21 00 000C 01 00 91 00 0000 0002 42 DEADBEEF01"));
    ASSERT_EQ(BuildDownloadBlock(b.b, 9, 0, 1, file, 1), 16u);
    Area c;
    ASSERT_EQ(BuildDownloadBlock(c.b, 9, 0, 1, file, 2), 17u); // odd size: no padding written
    EXPECT_EQ(c.b[17], 0xCC);
    std::vector<uint8_t> big(kMaxDownloadBlock + 1, 1);
    EXPECT_EQ(BuildDownloadBlock(b.b, 9, 0, 1, big.data(), kMaxDownloadBlock), 15u + kMaxDownloadBlock);
    EXPECT_EQ(BuildDownloadBlock(b.b, 9, 0, 1, big.data(), kMaxDownloadBlock + 1), 0u);
}

TEST(KorProtocol, RunAndStopProgram)
{
    Area a;
    ASSERT_EQ(BuildRunProgram(a.b, 5, "current.out"), 44u);
    EXPECT_EQ(Take(a.b, 12), Hex("03 05 21 00 0024 01 00 94 00 0000"));
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(a.b + 12)), "current.out");
    EXPECT_EQ(a.b[12 + 31], 0);
    // A name longer than the field is cut, never overflowed.
    ASSERT_EQ(BuildRunProgram(a.b, 5, "abcdefghijklmnopqrstuvwxyz0123456789"), 44u);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(a.b + 12)), "abcdefghijklmnopqrstuvwxyz01234");

    ASSERT_EQ(BuildStopProgram(a.b, 5, 0), 16u);
    EXPECT_EQ(Take(a.b, 16), Hex("03 05 21 00 0006 01 00 95 00 0000 0000 0000"));
    ASSERT_EQ(BuildStopProgram(a.b, 5, 0x1234), 16u);
    EXPECT_EQ(Take(a.b + 12, 2), Hex("3412"));
}

TEST(KorProtocol, ClientEventBodies)
{
    struct Case {
        uint32_t kind;
        uint8_t value;
        const char *expected;
    };
    const Case cases[] = {
        {1, 0x41, "03 06 03 09 0009 04 00 F2 00 0000 00000000 41 000000"},
        {3, 0, "03 06 03 09 0008 04 00 F4 00 0000 00000000"},
        {4, 0, "03 06 03 09 0008 04 00 F0 00 0000 00000000"},
        {5, 0, "03 06 03 09 0008 04 00 F1 00 0000 00000000"},
        {6, 0x7F, "03 06 03 09 0009 04 00 F5 00 0000 00000000 7F 000000"},
        {9, 0x7F, "03 06 03 09 0008 04 00 00 00 0000 00000000"},
    };
    for (const Case &c : cases) {
        Area a;
        const Bytes expected = Hex(c.expected);
        ASSERT_EQ(BuildClientEvent(a.b, 6, 9, c.kind, c.value), expected.size()) << c.kind;
        EXPECT_EQ(Take(a.b, uint32_t(expected.size())), expected) << c.kind;
    }
    Area a;
    ASSERT_EQ(BuildClientEvent(a.b, 6, 9, 2, 0), 32u);
    EXPECT_EQ(GetU16(a.b + 4), 24u);
    EXPECT_EQ(Take(a.b + 16, 16), Take(reinterpret_cast<const uint8_t *>("Tavorlin Client"), 16));
}

TEST(KorProtocol, ParseResponseChecksTypeAndLength)
{
    Bytes msg = Hex("02 00 03 00 000C 02 00  50 00 0000 00000000  07 01 02 03");
    KorResponseView r;
    ASSERT_TRUE(ParseResponse(msg.data(), uint32_t(msg.size()), &r));
    EXPECT_EQ(r.nCommand, 0x50);
    EXPECT_EQ(r.nStatus, 0u);
    EXPECT_EQ(r.nResultLength, 4u);
    EXPECT_EQ(r.pResult[0], 7);
    // A length field that claims more than the message holds is refused.
    EXPECT_FALSE(ParseResponse(msg.data(), uint32_t(msg.size()) - 4, &r));
    msg[6] = FrameData;
    EXPECT_FALSE(ParseResponse(msg.data(), uint32_t(msg.size()), &r));
    msg[6] = FrameResponse;
    msg[5] = 4; // shorter than a response header
    EXPECT_FALSE(ParseResponse(msg.data(), uint32_t(msg.size()), &r));
    msg = Hex("02 00 03 00 000C 02 00  03 00 0000 80000001 00000000");
    ASSERT_TRUE(ParseResponse(msg.data(), uint32_t(msg.size()), &r));
    EXPECT_EQ(r.nStatus, 0x80000001u);
}

TEST(KorProtocol, ConfigResultIsBoundedByItsLength)
{
    std::vector<uint8_t> result(64 + 80 * 14, 0);
    result[48] = 14;
    KorConfigResult c;
    ASSERT_TRUE(ParseConfigResult(result.data(), uint32_t(result.size()), &c));
    EXPECT_EQ(c.nReportedCount, 14u);
    EXPECT_EQ(c.nChannelCount, 12u);
    // Only two whole descriptors present although the block claims five.
    result.assign(64 + 80 * 2 + 79, 0);
    result[48] = 5;
    ASSERT_TRUE(ParseConfigResult(result.data(), uint32_t(result.size()), &c));
    EXPECT_EQ(c.nChannelCount, 2u);
    EXPECT_FALSE(ParseConfigResult(result.data(), 63, &c));
    result.assign(64, 0);
    ASSERT_TRUE(ParseConfigResult(result.data(), 64, &c));
    EXPECT_EQ(c.nChannelCount, 0u);
}

TEST(KorProtocol, ChannelDescriptorFields)
{
    uint8_t raw[80];
    for (int i = 0; i < 80; ++i)
        raw[i] = uint8_t(i);
    raw[72] = BusJ1850;
    KorChannelDescriptor d;
    d.Assign(raw);
    EXPECT_EQ(d.BusType(), BusJ1850);
    EXPECT_EQ(d.SubType(), 73);
    EXPECT_EQ(d.DeviceChannelNumber(), 74);
    EXPECT_TRUE(d.IsMessageChannel());
    EXPECT_EQ(0, std::memcmp(raw, d.abRaw, 80));
    for (uint8_t bus : {0, 1, 4, 5, 6, 8, 12, 0x73})
        EXPECT_FALSE(IsMessageBusType(bus)) << int(bus);
}

TEST(KorProtocol, HeaderFieldsSurviveEncodeAndDecode)
{
    KorFrameHeader h;
    h.nSource = 0x11;
    h.nSourceChannel = 0x22;
    h.nDestination = 0x33;
    h.nDestinationChannel = 0x44;
    h.nLength = 0x5566;
    h.nFrameType = 0x77;
    h.nReserved = 0x88;
    Area a;
    h.Encode(a.b);
    EXPECT_EQ(Take(a.b, 9), Hex("11 22 33 44 5566 77 88 CC")); // eight bytes, nothing after them
    a.b[8] = 0x99;                                             // a neighbour the decoder must not read
    const KorFrameHeader d = KorFrameHeader::Decode(a.b);
    EXPECT_EQ(d.nSource, 0x11);
    EXPECT_EQ(d.nSourceChannel, 0x22);
    EXPECT_EQ(d.nDestination, 0x33);
    EXPECT_EQ(d.nDestinationChannel, 0x44);
    EXPECT_EQ(d.nLength, 0x5566);
    EXPECT_EQ(d.nFrameType, 0x77);
    EXPECT_EQ(d.nReserved, 0x88);
}

TEST(KorProtocol, CommandParametersThatWouldNotFitOrAreMissingAreRefused)
{
    std::vector<uint8_t> params(kMaxBody, 0x5A);
    Area a;
    // 4 header bytes and 4092 parameter bytes fill the body exactly.
    EXPECT_EQ(BuildCommand(a.b, 1, AddrServer, 0, CMD_CONFIGURATION, 0, params.data(), kMaxBody - kCommandHeaderSize),
              kMessageAreaSize);
    EXPECT_EQ(a.b[kMessageAreaSize], 0xCC);
    Area b;
    EXPECT_EQ(BuildCommand(b.b, 1, AddrServer, 0, CMD_CONFIGURATION, 0, params.data(),
                           kMaxBody - kCommandHeaderSize + 1),
              0u);
    EXPECT_EQ(BuildCommand(b.b, 1, AddrServer, 0, CMD_CONFIGURATION, 0, nullptr, 1), 0u);
    EXPECT_EQ(b.b[0], 0xCC); // nothing written for a refused command
}

TEST(KorProtocol, FixedTextWithoutATextIsAllZeros)
{
    uint8_t field[6];
    std::memset(field, 0xCC, sizeof field);
    PutFixedText(field, 4, nullptr);
    EXPECT_EQ(Take(field, 6), Hex("00000000 CCCC"));
    std::memset(field, 0xCC, sizeof field);
    PutFixedText(field, 0, "abc"); // no room: nothing written
    EXPECT_EQ(Take(field, 6), Hex("CCCCCCCC CCCC"));
    PutFixedText(field, 4, "abcdef");
    EXPECT_EQ(Take(field, 6), Hex("61626300 CCCC"));
}
