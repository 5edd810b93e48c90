// The pattern texts of engineering-value filter rows: the worked examples, and the rule that the texts name
// exactly the frames on which the device link's evaluation finds the row's "=" condition true.
#include "filters/SignalPatternTexts.h"

#include "framework/TriggerRecord.h"
#include "device/SignalValueDecoder.h"
#include "framework/SignalBits.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>

using namespace filters;

namespace {

enum class Kind { Asc, Bcd, Scaled, Enum, Sfp };

struct Example {
    const char *what;
    Kind kind;
    const char *protocol;
    uint8_t order, startByte, startBit, length;
    float value, resolution, offset;
    const char *text; // ASC and BCD
    const char *data, *dataStr, *dataMsk;
};

void Make(const Example &e, QString &d, QString &s, QString &m)
{
    const QString p = QString::fromLatin1(e.protocol);
    switch (e.kind) {
    case Kind::Asc: MakeAscPatternTexts(e.startByte, e.startBit, e.length, e.text, p, e.order, d, s, m); break;
    case Kind::Bcd: MakeBcdPatternTexts(e.startByte, e.startBit, e.length, e.text, p, e.order, d, s, m); break;
    case Kind::Scaled:
        MakeScaledPatternTexts(e.startByte, e.startBit, e.length, e.value, e.resolution, e.offset, p, e.order, d, s, m);
        break;
    case Kind::Enum: MakeEnumPatternTexts(e.startByte, e.startBit, e.length, e.value, p, e.order, d, s, m); break;
    case Kind::Sfp: MakeSfpPatternTexts(e.startByte, e.startBit, e.length, e.value, p, e.order, d, s, m); break;
    }
}

const char *const kStd = "CAN - STD";
const char *const kVpwm1 = "J1850 - 1H (VPWM)";
const char *const kNone8 = "00 00 00 00 00 00 00 00";

const Example kExamples[] = {
    {"ASC A Intel", Kind::Asc, kStd, 2, 0, 0, 8, 0, 0, 0, "A", "41 XX XX XX XX XX XX XX", "41 00 00 00 00 00 00 00",
     "FF 00 00 00 00 00 00 00"},
    {"ASC A ten bytes", Kind::Asc, kVpwm1, 2, 0, 0, 8, 0, 0, 0, "A", "41 XX XX XX XX XX XX XX XX XX",
     "41 00 00 00 00 00 00 00 00 00", "FF 00 00 00 00 00 00 00 00 00"},
    {"ASC A backward", Kind::Asc, kStd, 3, 0, 0, 8, 0, 0, 0, "A", "41 XX XX XX XX XX XX XX", "41 00 00 00 00 00 00 00",
     "FF 00 00 00 00 00 00 00"},
    // Mended: backward order from bit 4 reads the character's high nibble from bits 3..0 of byte 0.
    {"ASC A backward bit 4", Kind::Asc, kStd, 3, 0, 4, 8, 0, 0, 0, "A", "X4 1X XX XX XX XX XX XX",
     "04 10 00 00 00 00 00 00", "0F F0 00 00 00 00 00 00"},
    {"UNM 5 byte 1 bit 3", Kind::Scaled, kStd, 1, 1, 3, 4, 5, 1, 0, "", "XX X5 XX XX XX XX XX XX",
     "00 05 00 00 00 00 00 00", "00 0F 00 00 00 00 00 00"},
    {"SNM -1 over 12", Kind::Scaled, kStd, 2, 0, 0, 12, -1, 1, 0, "", "FF XF XX XX XX XX XX XX",
     "FF 0F 00 00 00 00 00 00", "FF 0F 00 00 00 00 00 00"},
    {"UNM 165 backward", Kind::Scaled, kStd, 3, 0, 4, 8, 165, 1, 0, "", "XA 5X XX XX XX XX XX XX",
     "0A 50 00 00 00 00 00 00", "0F F0 00 00 00 00 00 00"},
    // Mended: backward order with 2 x start bit + length not a multiple of 8 (101 in bits 7..5).
    {"UNM 5 backward 3 bits", Kind::Scaled, kStd, 3, 0, 0, 3, 5, 1, 0, "", "YX XX XX XX XX XX XX XX",
     "A0 00 00 00 00 00 00 00", "E0 00 00 00 00 00 00 00"},
    // Mended: rounded, not truncated (0.3 / 0.1 is 2.99...).
    {"UNM 0.3 by 0.1", Kind::Scaled, kStd, 2, 0, 0, 8, 0.3f, 0.1f, 0, "", "03 XX XX XX XX XX XX XX",
     "03 00 00 00 00 00 00 00", "FF 00 00 00 00 00 00 00"},
    {"UNM 0.7 by 0.1", Kind::Scaled, kStd, 2, 0, 0, 8, 0.7f, 0.1f, 0, "", "07 XX XX XX XX XX XX XX",
     "07 00 00 00 00 00 00 00", "FF 00 00 00 00 00 00 00"},
    {"SNM -0.7 by 0.1", Kind::Scaled, kStd, 2, 0, 0, 8, -0.7f, 0.1f, 0, "", "F9 XX XX XX XX XX XX XX",
     "F9 00 00 00 00 00 00 00", "FF 00 00 00 00 00 00 00"},
    {"UNM offset", Kind::Scaled, kStd, 2, 0, 0, 8, 12, 0.5f, 2, "", "14 XX XX XX XX XX XX XX",
     "14 00 00 00 00 00 00 00", "FF 00 00 00 00 00 00 00"},
    {"UNM resolution 0", Kind::Scaled, kStd, 2, 0, 0, 8, 7, 0, 0, "", "00 XX XX XX XX XX XX XX", kNone8,
     "FF 00 00 00 00 00 00 00"},
    {"ENM 2", Kind::Enum, kStd, 2, 0, 4, 2, 2, 0, 0, "", "YX XX XX XX XX XX XX XX", "20 00 00 00 00 00 00 00",
     "30 00 00 00 00 00 00 00"},
    {"BLN 1", Kind::Enum, kStd, 1, 0, 7, 1, 1, 0, 0, "", "YX XX XX XX XX XX XX XX", "80 00 00 00 00 00 00 00",
     "80 00 00 00 00 00 00 00"},
    {"BCD 25", Kind::Bcd, kStd, 1, 0, 7, 8, 0, 0, 0, "25.000000", "25 XX XX XX XX XX XX XX", "25 00 00 00 00 00 00 00",
     "FF 00 00 00 00 00 00 00"},
    // Mended: Intel digits of several bytes lie as the evaluation compares them, first digits in the lower byte.
    {"BCD 1234 Intel", Kind::Bcd, kStd, 2, 0, 0, 16, 0, 0, 0, "1234.000000", "12 34 XX XX XX XX XX XX",
     "12 34 00 00 00 00 00 00", "FF FF 00 00 00 00 00 00"},
    {"UNM 18 byte 7", Kind::Scaled, kStd, 2, 7, 0, 8, 18, 1, 0, "", "XX XX XX XX XX XX XX 12",
     "00 00 00 00 00 00 00 12", "00 00 00 00 00 00 00 FF"},
    {"SFP 1 forward", Kind::Sfp, kStd, 1, 0, 7, 32, 1, 0, 0, "", "3F 80 00 00 XX XX XX XX", "3F 80 00 00 00 00 00 00",
     "FF FF FF FF 00 00 00 00"},
    {"SFP 1 backward", Kind::Sfp, kStd, 3, 0, 0, 32, 1, 0, 0, "", "3F 80 00 00 XX XX XX XX", "3F 80 00 00 00 00 00 00",
     "FF FF FF FF 00 00 00 00"},
    {"SFP 1 Intel", Kind::Sfp, kStd, 2, 0, 0, 32, 1, 0, 0, "", "00 00 80 3F XX XX XX XX", "00 00 80 3F 00 00 00 00",
     "FF FF FF FF 00 00 00 00"},
    {"SFP 1 ten bytes", Kind::Sfp, kVpwm1, 1, 0, 7, 32, 1, 0, 0, "", "3F 80 00 00 XX XX XX XX XX XX",
     "3F 80 00 00 00 00 00 00 00 00", "FF FF FF FF 00 00 00 00 00 00"},
    {"SFP -2.5 Intel", Kind::Sfp, kStd, 2, 1, 4, 32, -2.5f, 0, 0, "", "XX 0X 00 00 02 XC XX XX",
     "00 00 00 00 02 0C 00 00", "00 F0 FF FF FF 0F 00 00"},
    {"SFP -2.5 backward", Kind::Sfp, kStd, 3, 1, 4, 32, -2.5f, 0, 0, "", "XX XC 02 00 00 0X XX XX",
     "00 0C 02 00 00 00 00 00", "00 0F FF FF FF F0 00 00"},
    // Mended: forward order from bit 4 carries the pattern most significant bit first from bit 4 of byte 1.
    {"SFP -2.5 forward", Kind::Sfp, kStd, 1, 1, 4, 32, -2.5f, 0, 0, "", "XX Y8 04 00 00 YX XX XX",
     "00 18 04 00 00 00 00 00", "00 1F FF FF FF E0 00 00"},
    {"SFP tiny is zero", Kind::Sfp, kStd, 2, 0, 0, 32, 0.0000001f, 0, 0, "", "00 00 00 00 XX XX XX XX", kNone8,
     "FF FF FF FF 00 00 00 00"},
    {"unknown protocol", Kind::Scaled, "CAN - FD", 2, 0, 0, 8, 5, 1, 0, "", "", "", ""},
    {"order 0", Kind::Scaled, kStd, 0, 0, 0, 8, 5, 1, 0, "", "d", "s", "m"},
    {"order 0 SFP", Kind::Sfp, kStd, 0, 0, 0, 32, 1, 0, 0, "", "d", "s", "m"},
    {"order 4 ASC", Kind::Asc, kStd, 4, 0, 0, 8, 0, 0, 0, "A", "d", "s", "m"},
};

void PrintTo(const Example &e, std::ostream *os)
{
    *os << e.what;
}

class SignalPatternExample : public ::testing::TestWithParam<Example> {};

} // namespace

TEST_P(SignalPatternExample, GivesTheThreeTexts)
{
    const Example &e = GetParam();
    QString d = "d", s = "s", m = "m"; // what a code the routines do not handle must leave
    Make(e, d, s, m);
    EXPECT_EQ(d, QLatin1String(e.data)) << e.what;
    EXPECT_EQ(s, QLatin1String(e.dataStr)) << e.what;
    EXPECT_EQ(m, QLatin1String(e.dataMsk)) << e.what;
}

INSTANTIATE_TEST_SUITE_P(Examples, SignalPatternExample, ::testing::ValuesIn(kExamples));

namespace {

uint8_t Hex2(const QString &t, int b)
{
    return uint8_t(t.mid(3 * b, 2).toUInt(nullptr, 16));
}

bool PatternMatches(const QString &dataStr, const QString &dataMsk, const uint8_t *frame)
{
    for (int b = 0; b < 8; ++b)
        if ((frame[b] & Hex2(dataMsk, b)) != Hex2(dataStr, b))
            return false;
    return true;
}

// Writes raw (its taken bit k = bit length-1-k) into the frame where the evaluation reads it.
void WriteSignal(uint8_t *frame, uint8_t order, uint8_t sb, uint8_t sbit, uint8_t length, uint64_t raw)
{
    const int64_t first = signal_bits::FirstIndex(order, sb, sbit);
    for (uint32_t k = 0; k < length; ++k) {
        const int64_t i = signal_bits::TakenIndex(order, first, length, k);
        const int bit = order == signal_bits::kIntel ? int(i % 8) : 7 - int(i % 8);
        const uint32_t v = uint32_t((raw >> (length - 1 - k)) & 1u);
        frame[i / 8] = uint8_t((frame[i / 8] & ~(1u << bit)) | (v << bit));
    }
}

} // namespace

// Byte order x data type x start byte/bit x length x value: a frame that carries the value as the evaluation
// reads it matches the texts and the "=" condition holds on it; with one signal bit flipped neither holds.
TEST(SignalPatternTexts, TheTextsPassExactlyTheFramesTheEvaluationFindsEqual)
{
    std::mt19937 rng(4711);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int checked = 0;
    for (int round = 0; round < 4000 && checked < 1500; ++round) {
        const uint8_t order = uint8_t(pick(1, 3));
        const int type = pick(0, 6); // ASC, BCD, UNM, SNM, ENM, BLN, SFP
        const uint8_t sb = uint8_t(pick(0, 7));
        const uint8_t sbit = uint8_t(pick(0, 7));
        EngValCondition c;
        c.DataFormat = order;
        c.StartByte = sb;
        c.StartBit = sbit;
        c.TriggerOnSingleValueOperator = 0;
        QString d, s, m;
        const QString p = QStringLiteral("CAN - STD");
        uint64_t raw = 0;
        uint8_t length = 0;
        switch (type) {
        case 0: { // ASC: letters never become a zero byte when one bit flips
            const int chars = pick(1, 4);
            length = uint8_t(8 * chars);
            QByteArray text;
            for (int i = 0; i < chars; ++i)
                text += char(pick('A', 'Z'));
            std::strncpy(c.AsciiData, text.constData(), sizeof c.AsciiData - 1);
            c.DataType = signal_value::kTypeAsc;
            for (int i = 0; i < chars; ++i) { // the evaluation's character order: Intel from the low end
                const int ch = order == signal_bits::kIntel ? chars - 1 - i : i;
                raw = (raw << 8) | uint8_t(text[ch]);
            }
            MakeAscPatternTexts(sb, sbit, length, QString::fromLatin1(text), p, order, d, s, m);
            break;
        }
        case 1: { // BCD of whole bytes, digits 1..9
            const int bytes = pick(1, 3);
            length = uint8_t(8 * bytes);
            uint32_t digits = 0;
            QByteArray packed;
            for (int i = 0; i < bytes; ++i) {
                const int hi = pick(1, 9), lo = pick(1, 9);
                digits = digits * 100 + uint32_t(hi * 10 + lo);
                packed += char(hi * 16 + lo);
            }
            std::memcpy(c.AsciiData, packed.constData(), size_t(packed.size()));
            c.DataType = signal_value::kTypeBcd;
            c.TriggerSingleValue = float(digits);
            for (int i = 0; i < bytes; ++i) {
                const int ch = order == signal_bits::kIntel ? bytes - 1 - i : i;
                raw = (raw << 8) | uint8_t(packed[ch]);
            }
            MakeBcdPatternTexts(sb, sbit, length, QString::asprintf("%f", double(c.TriggerSingleValue)), p, order, d, s,
                                m);
            break;
        }
        case 2:
        case 3: { // UNM / SNM with a scale
            length = uint8_t(pick(2, 24));
            const bool isSigned = type == 3;
            const int64_t lo = isSigned ? -(int64_t(1) << (length - 1)) : 0;
            const int64_t hi = isSigned ? (int64_t(1) << (length - 1)) - 1 : (int64_t(1) << length) - 1;
            const int64_t r = std::uniform_int_distribution<int64_t>(lo, hi)(rng);
            const float res = std::array<float, 3>{1.0f, 0.5f, 0.1f}[size_t(pick(0, 2))];
            const float off = float(pick(-3, 3));
            c.Resolution = res;
            c.Offset = off;
            c.TriggerSingleValue = float(double(r) * res + off);
            c.DataType = isSigned ? signal_value::kTypeSnm : signal_value::kTypeUnm;
            c.Length = length;
            raw = uint64_t(r) & ((uint64_t(1) << length) - 1);
            MakeScaledPatternTexts(sb, sbit, length, c.TriggerSingleValue, res, off, p, order, d, s, m);
            break;
        }
        case 4:
        case 5: { // ENM / BLN
            length = type == 5 ? 1 : uint8_t(pick(1, 16));
            raw = uint64_t(pick(0, (1 << length) - 1));
            c.TriggerSingleValue = float(raw);
            c.DataType = type == 5 ? signal_value::kTypeBln : signal_value::kTypeEnm;
            MakeEnumPatternTexts(sb, sbit, length, c.TriggerSingleValue, p, order, d, s, m);
            break;
        }
        default: { // SFP: values the six-decimal text carries exactly, never zero (-0 equals 0)
            length = 32;
            int k = 0;
            while (k == 0)
                k = pick(-4000, 4000);
            c.TriggerSingleValue = float(k) / 8.0f;
            c.DataType = signal_value::kTypeSfp;
            uint32_t bits = 0;
            std::memcpy(&bits, &c.TriggerSingleValue, 4);
            raw = bits;
            MakeSfpPatternTexts(sb, sbit, length, c.TriggerSingleValue, p, order, d, s, m);
            break;
        }
        }
        c.Length = length;
        const int64_t first = signal_bits::FirstIndex(order, sb, sbit);
        if (!signal_bits::Fits(first, length, 8))
            continue; // the texts show eight bytes; a signal must lie within them to be judged
        uint8_t frame[8];
        for (uint8_t &b : frame)
            b = uint8_t(pick(0, 255));
        WriteSignal(frame, order, sb, sbit, length, raw);
        SCOPED_TRACE(testing::Message() << "order " << int(order) << " type " << type << " byte " << int(sb) << " bit "
                                        << int(sbit) << " length " << int(length) << " texts " << qPrintable(d) << " / "
                                        << qPrintable(s) << " / " << qPrintable(m));
        ASSERT_TRUE(signal_value::TestValue(c, frame, 8));
        ASSERT_TRUE(PatternMatches(s, m, frame));
        const uint32_t k = uint32_t(pick(0, length - 1));
        const int64_t i = signal_bits::TakenIndex(order, first, length, k);
        const int bit = order == signal_bits::kIntel ? int(i % 8) : 7 - int(i % 8);
        frame[i / 8] ^= uint8_t(1u << bit);
        // The evaluation's "=" is open by one resolution on each side: with an inexact resolution (0.1) a raw value
        // one step away can fall inside by rounding, so only exact resolutions judge the flipped frame there.
        if (c.Resolution != 0.1f) {
            ASSERT_FALSE(signal_value::TestValue(c, frame, 8));
        }
        ASSERT_FALSE(PatternMatches(s, m, frame));
        ++checked;
    }
    EXPECT_GE(checked, 1000);
}
