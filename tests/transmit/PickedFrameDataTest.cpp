// The data of a frame picked into the transmit frame table from the defaults of its signals: the placement in the
// three byte orders, the passes and their types, the embedded identifier, the frame's own map, and the fields at
// the edges of the data.
#include "transmit/PickedFrameData.h"

#include "framework/SignalBits.h"

#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

using tft::BuildPickedFrameData;
using tft::DbEditTables;

namespace {

// Tables of one database built in memory: data types 1 ENM, 2 UNM, 3 BLN, 4 SFP, 5 BMP, 6 SNM.
struct Tables {
    DbEditTables t;
    int32_t nextParam = 100;
    int32_t nextList = 500;
    Tables()
    {
        const char *types[] = {"ENM", "UNM", "BLN", "SFP", "BMP", "SNM"};
        for (int i = 0; i < 6; ++i)
            t.dataTypes.push_back({i + 1, QString::fromLatin1(types[i])});
    }
    Tables &Frame(uint32_t id, int32_t protocol, int32_t count, int32_t map, bool remote = false,
                  bool embedded = false)
    {
        DbEditTables::Frame f;
        f.nMsgId = id;
        f.nProtocolId = protocol;
        f.bRemote = remote;
        f.nDataCount = count;
        f.nPrmMapId = map;
        f.bEmbedded = embedded;
        t.frames.push_back(f);
        return *this;
    }
    int32_t Param(int32_t map, int sb, int bit, int length, int32_t type)
    {
        const int32_t id = nextParam++;
        t.parameters.push_back({id, QStringLiteral("P%1").arg(id), length, type});
        t.mapDetails.push_back({map, sb, bit, id});
        return id;
    }
    // An enumerated (or boolean) signal whose list starts with first.
    int32_t Enumerated(int32_t map, int sb, int bit, int length, double first, int32_t type = 1)
    {
        const int32_t p = Param(map, sb, bit, length, type);
        const int32_t list = nextList++;
        t.stateEncoded.push_back({p, list});
        t.interpretations.push_back({list, first, QStringLiteral("first")});
        t.interpretations.push_back({list, first + 1, QStringLiteral("second")});
        return p;
    }
    int32_t Scaled(int32_t map, int sb, int bit, int length, double def, double resolution, double offset = 0,
                   int32_t type = 2)
    {
        const int32_t p = Param(map, sb, bit, length, type);
        DbEditTables::Scaled s;
        s.nParamId = p;
        s.dResolution = resolution;
        s.dOffset = offset;
        s.dDefaultValue = def;
        t.scaled.push_back(s);
        return p;
    }
    QString Data(uint32_t id, const char *protocol, int order, uint32_t flags = 0) const
    {
        return BuildPickedFrameData(t, id, QString::fromLatin1(protocol), order, flags).strData;
    }
};

TEST(PickedFrameData, TheWorkedExamplesOfTheThreeByteOrders)
{
    struct Case {
        const char *what;
        int order;
        int sb, bit;
        int count;
        const char *data;
    };
    const Case cases[] = {
        {"Intel", 2, 1, 4, 3, "00 B0 0A"},
        {"Motorola forward", 1, 0, 3, 2, "0A B0"},
        {"Motorola backward", 3, 0, 4, 2, "0A B0"},
    };
    for (const Case &c : cases) {
        Tables k;
        k.Frame(0x100, 1, c.count, 7);
        k.Enumerated(7, c.sb, c.bit, 8, 0xAB);
        EXPECT_EQ(k.Data(0x100, "CAN - STD", c.order), QString::fromLatin1(c.data)) << c.what;
    }
}

TEST(PickedFrameData, ScaledDefaultsRoundHalfUpAndNegativeOnesTowardZero)
{
    struct Case {
        double def, resolution, offset;
        int length;
        const char *data;
    };
    const Case cases[] = {
        {12.5, 0.1, 0, 8, "7D"},  {-1.5, 1, 0, 8, "FF"}, {-0.4, 1, 0, 8, "00"}, {2.5, 1, 0, 8, "03"},
        {2.49, 1, 0, 8, "02"},    {-2.7, 1, 0, 8, "FE"}, {10, 2, 4, 8, "03"},   {300, 1, 0, 8, "2C"},
        {1.5, 0, 0, 8, "00"}, // resolution 0: not written
        // Offsets of both signs are taken off before the division.
        {0, 1, -40, 8, "28"},     {25.5, 0.5, 0.5, 8, "32"}, {-10, 1, 5, 8, "F1"}, {-40, 0.5, -50, 8, "14"},
    };
    for (const Case &c : cases) {
        Tables k;
        k.Frame(0x10, 1, 1, 1);
        k.Scaled(1, 0, 0, c.length, c.def, c.resolution, c.offset);
        EXPECT_EQ(k.Data(0x10, "CAN - STD", 2), QString::fromLatin1(c.data)) << c.def << " / " << c.resolution;
    }
    EXPECT_EQ(tft::ScaledDefaultRaw(0.123456789, 0, 0.00000001, 32), 12345679u); // eight decimals first
}

TEST(PickedFrameData, TheEdgeCases)
{
    {
        Tables k; // no signals
        k.Frame(1, 1, 3, 9);
        EXPECT_EQ(k.Data(1, "CAN - STD", 2), QStringLiteral("00 00 00"));
    }
    {
        Tables k; // an embedded identifier wins byte 0
        k.Frame(2, 1, 4, 0, false, true);
        k.t.embedded.push_back({2, 1, 0x21, 40});
        k.t.embedded.push_back({2, 1, 0x22, 41});
        k.Enumerated(40, 0, 0, 8, 0x55);
        k.Enumerated(40, 1, 0, 8, 0x66);
        EXPECT_EQ(k.Data(2, "CAN - STD", 2), QStringLiteral("21 66 00 00"));
    }
    {
        Tables k; // the same identifier embedded on two protocols: each frame takes the row of its own protocol
        k.Frame(3, 1, 2, 0, false, true).Frame(3, 2, 2, 0, false, true);
        k.t.embedded.push_back({3, 2, 0x32, 41});
        k.t.embedded.push_back({3, 1, 0x31, 40});
        k.Enumerated(40, 1, 0, 8, 0x40);
        k.Enumerated(41, 1, 0, 8, 0x41);
        EXPECT_EQ(k.Data(3, "CAN - STD", 2), QStringLiteral("31 40"));
        EXPECT_EQ(k.Data(3, "CAN - EXT", 2), QStringLiteral("32 41"));
    }
    {
        Tables k; // a frame of one byte still carries its embedded identifier
        k.Frame(12, 1, 1, 0, false, true);
        k.t.embedded.push_back({12, 1, 0x21, 40});
        EXPECT_EQ(k.Data(12, "CAN - STD", 2), QStringLiteral("21"));
    }
    {
        Tables k; // an enumerated signal without its list row, or with an empty list, is not written
        k.Frame(13, 1, 2, 5);
        k.Enumerated(5, 0, 0, 8, 0xFF);
        k.Enumerated(5, 1, 0, 8, 0xEE);
        k.Param(5, 0, 0, 8, 1);          // no TypeStateEncoded row
        k.t.stateEncoded.push_back({k.Param(5, 1, 0, 8, 1), 999}); // a list without entries
        k.t.interpretations.push_back({0, 5, QStringLiteral("list 0")});
        EXPECT_EQ(k.Data(13, "CAN - STD", 2), QStringLiteral("FF EE"));
    }
    {
        Tables k; // two enumerated signals, each the first value of its own list
        k.Frame(3, 1, 2, 5);
        k.Enumerated(5, 0, 0, 4, 3);
        k.Enumerated(5, 0, 4, 4, 9);
        EXPECT_EQ(k.Data(3, "CAN - STD", 2), QStringLiteral("93 00"));
    }
    {
        Tables k; // boolean lists starting with 0 and with 1
        k.Frame(4, 1, 1, 5);
        k.Enumerated(5, 0, 0, 1, 0, 3);
        k.Enumerated(5, 0, 1, 1, 1, 3);
        EXPECT_EQ(k.Data(4, "CAN - STD", 2), QStringLiteral("02"));
    }
    {
        Tables k; // SFP and BMP stay 0, the scaled pass comes after the enumerated one
        k.Frame(5, 1, 2, 5);
        k.Scaled(5, 0, 0, 8, 7, 1, 0, 4);
        k.Scaled(5, 1, 0, 8, 7, 1, 0, 5);
        k.Scaled(5, 0, 4, 8, 0xAB, 1);
        k.Enumerated(5, 0, 0, 8, 0x11);
        EXPECT_EQ(k.Data(5, "CAN - STD", 2), QStringLiteral("B1 0A"));
    }
    {
        Tables k; // a signal past the data count is not written
        k.Frame(6, 1, 8, 5);
        k.Enumerated(5, 9, 0, 8, 0x77);
        k.Enumerated(5, 7, 4, 8, 0x77); // reaching past byte 7
        EXPECT_EQ(k.Data(6, "CAN - STD", 2), QStringLiteral("00 00 00 00 00 00 00 00"));
    }
    {
        Tables k; // J1939 and LIN place Intel-wise on a Motorola database; J1850 Motorola forward on an Intel one
        k.Frame(7, 6, 2, 5).Frame(7, 8, 2, 5).Frame(7, 3, 2, 6);
        k.Enumerated(5, 0, 4, 8, 0xAB);
        k.Enumerated(6, 0, 3, 8, 0xAB);
        EXPECT_EQ(k.Data(7, "J1939", 3), QStringLiteral("B0 0A"));
        EXPECT_EQ(k.Data(7, "LIN_2x", 3), QStringLiteral("B0 0A"));
        EXPECT_EQ(k.Data(7, "J1850 - 1H (VPWM)", 2), QStringLiteral("0A B0"));
        // ... and so on a database that names no byte order
        EXPECT_EQ(k.Data(7, "J1850 - 1H (VPWM)", 0), QStringLiteral("0A B0"));
        EXPECT_EQ(k.Data(7, "J1939", 0), QStringLiteral("B0 0A"));
    }
}

TEST(PickedFrameData, FramesLookedUpByIdentifierProtocolAndRemoteBit)
{
    Tables k;
    k.Frame(0x200, 1, 1, 1).Frame(0x200, 1, 2, 2, true).Frame(0x200, 2, 3, 3);
    k.Enumerated(1, 0, 0, 8, 1);
    k.Enumerated(2, 0, 0, 8, 2);
    EXPECT_EQ(k.Data(0x200, "CAN - STD", 2), QStringLiteral("01"));
    EXPECT_EQ(k.Data(0x200, "CAN - STD", 2, 256 | 0x40), QStringLiteral("02 00"));
    EXPECT_EQ(k.Data(0x200, "CAN - EXT", 2), QStringLiteral("00 00 00"));
    const tft::PickedFrameData none = BuildPickedFrameData(k.t, 0x201, QStringLiteral("CAN - STD"), 2, 0);
    EXPECT_FALSE(none.bFound);
    EXPECT_TRUE(none.strData.isEmpty());
    EXPECT_EQ(BuildPickedFrameData(k.t, 0x200, QStringLiteral("CAN - STD"), 2, 0).nDataCount, 1);
    // A CAN frame of a database without a byte-order mark gets no signal placed.
    EXPECT_EQ(k.Data(0x200, "CAN - STD", 0), QStringLiteral("00"));
    // An embedded frame without its identifier row has neither map nor identifier.
    Tables e;
    e.Frame(9, 1, 2, 1, false, true);
    e.Enumerated(1, 0, 0, 8, 0x44);
    EXPECT_EQ(e.Data(9, "CAN - STD", 2), QStringLiteral("00 00"));
}

// A signal's place is its row in the frame's own map, whatever other maps hold for the same parameter.
TEST(PickedFrameData, ThePlaceComesFromTheFramesOwnMap)
{
    Tables k;
    k.Frame(1, 1, 3, 2);
    const int32_t p = k.Enumerated(1, 0, 0, 8, 0x5A); // its first row: another map
    k.t.mapDetails.push_back({2, 2, 0, p});
    EXPECT_EQ(k.Data(1, "CAN - STD", 2), QStringLiteral("00 00 5A"));
}

TEST(PickedFrameData, LongFramesManySignalsAndWideFields)
{
    {
        Tables k; // 64 bytes, a signal in byte 40
        k.Frame(1, 1, 64, 1);
        k.Enumerated(1, 40, 0, 8, 0x3C);
        const QStringList bytes = k.Data(1, "CAN - STD", 2).split(QLatin1Char(' '));
        ASSERT_EQ(bytes.size(), 64);
        EXPECT_EQ(bytes[40], QStringLiteral("3C"));
        EXPECT_EQ(bytes.count(QStringLiteral("00")), 63);
    }
    {
        Tables k; // 100 one-bit signals over 13 bytes
        k.Frame(2, 1, 13, 1);
        for (int i = 0; i < 100; ++i)
            k.Enumerated(1, i / 8, i % 8, 1, 1, 3);
        EXPECT_EQ(k.Data(2, "CAN - STD", 2),
                  QStringLiteral("FF FF FF FF FF FF FF FF FF FF FF FF 0F"));
    }
    {
        Tables k; // a 64-bit field at -1, in each order
        k.Frame(3, 1, 8, 1);
        k.Scaled(1, 0, 0, 64, -1, 1, 0, 6);
        EXPECT_EQ(k.Data(3, "CAN - STD", 2), QStringLiteral("FF FF FF FF FF FF FF FF"));
        k.t.mapDetails.back().nStartBit = 7;
        EXPECT_EQ(k.Data(3, "CAN - STD", 1), QStringLiteral("FF FF FF FF FF FF FF FF"));
        k.t.mapDetails.back().nStartBit = 0;
        EXPECT_EQ(k.Data(3, "CAN - STD", 3), QStringLiteral("FF FF FF FF FF FF FF FF"));
    }
    EXPECT_EQ(tft::ScaledDefaultRaw(-1, 0, 1, 64), ~uint64_t(0));
    EXPECT_EQ(tft::ScaledDefaultRaw(-2, 0, 1, 40), (uint64_t(1) << 40) - 2);
}

// Random fields read back by the program's one signal reader give the default's raw value modulo 2^len.
TEST(PickedFrameData, RandomFieldsReadBackByTheSignalReader)
{
    QRandomGenerator rng(106);
    for (int n = 0; n < 300; ++n) {
        const int order = int(rng.bounded(1, 4));
        const int count = int(rng.bounded(1, 65));
        const int length = int(rng.bounded(1, 33));
        const int sb = int(rng.bounded(count));
        const int bit = int(rng.bounded(8));
        const int64_t value = int64_t(rng.bounded(-100000, 100000));
        Tables k;
        k.Frame(1, 1, count, 1);
        k.Scaled(1, sb, bit, length, double(value), 1, 0, 6);
        const QString text = k.Data(1, "CAN - STD", order);
        const QStringList parts = text.split(QLatin1Char(' '));
        ASSERT_EQ(parts.size(), count);
        std::vector<uint8_t> data;
        for (const QString &b : parts)
            data.push_back(uint8_t(b.toUInt(nullptr, 16)));
        const int64_t first = signal_bits::FirstIndex(uint32_t(order), sb, bit);
        const uint64_t mask = (uint64_t(1) << length) - 1;
        if (!signal_bits::Fits(first, uint32_t(length), uint32_t(count))) {
            EXPECT_EQ(parts.count(QStringLiteral("00")), count) << "a field past the data is not written";
            continue;
        }
        EXPECT_EQ(signal_bits::Raw(data.data(), uint32_t(count), uint32_t(order), first, uint32_t(length)),
                  uint64_t(value) & mask)
            << order << " " << sb << " " << bit << " " << length << " " << value;
    }
}

} // namespace
