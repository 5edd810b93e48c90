// The LIN frame panel's signal rows: types by encoding, representation and length, the Data text decoded from
// the frame data, a typed text encoded back, and the bit helpers at the edges of the frame's eight bytes.
#include "lin/LinSignalRows.h"

#include "framework/SignalBits.h"
#include "lin/LdfParser.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace lin_signals;

namespace {

QString Ldf(const char *name)
{
    return QStringLiteral(TAVORLIN_TESTDATA_DIR "/ldf/") + QString::fromLatin1(name);
}

// A parser with one frame "F" whose signals the test adds.
struct Cluster {
    LDFParser p;
    Cluster()
    {
        LdfFrame f;
        f.name = QStringLiteral("F");
        f.id = 0x10;
        f.length = 8;
        p.frames << f;
    }
    Cluster &Signal(const char *name, uint16_t offset, int length)
    {
        p.frames[0].signalOffsets.insert(QString::fromLatin1(name), offset);
        if (length >= 0) {
            LdfSignalRecord s;
            s.name = QString::fromLatin1(name);
            s.length = uint16_t(length);
            p.signalTable.insert(s.name, s);
        }
        return *this;
    }
    LdfEncodingType &Encoding(const char *name)
    {
        LdfEncodingType e;
        e.name = QString::fromLatin1(name);
        p.encodingTypes << e;
        return p.encodingTypes.last();
    }
    void Represent(const char *encoding, const char *signal)
    {
        p.representations << LdfRepresentation{QString::fromLatin1(encoding), {QString::fromLatin1(signal)}};
    }
    LinSignalRow Row(const char *name) const
    {
        for (const LinSignalRow &r : BuildSignalRows(p, QStringLiteral("F")))
            if (r.name == QLatin1String(name))
                return r;
        ADD_FAILURE() << "no row " << name;
        return {};
    }
};

TEST(LinSignalRows, TheRowsOfARealFrameInSignalNameOrder)
{
    LDFParser p;
    ASSERT_TRUE(p.ParseQuietly(Ldf("ldfparser__lin22.ldf")));
    const QVector<LinSignalRow> rows = BuildSignalRows(p, QStringLiteral("LSM_Frm2"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].name, QStringLiteral("IntTest")); // no representation, no encoding of its name
    EXPECT_EQ(rows[0].type, QStringLiteral("UNM"));
    EXPECT_EQ(rows[0].startBit, 1);
    EXPECT_EQ(rows[0].length, 2);
    EXPECT_EQ(rows[0].upperLimit, 3.0f);
    EXPECT_EQ(rows[1].name, QStringLiteral("LSMerror"));
    EXPECT_EQ(rows[1].type, QStringLiteral("ENM"));
    ASSERT_EQ(rows[1].values.size(), 2);
    EXPECT_EQ(rows[1].values[1].raw, 1u);
    EXPECT_EQ(rows[1].values[1].text, QStringLiteral("error"));
    // Physical ranges come after the listed values, one entry per raw value.
    const QVector<LinSignalRow> light = BuildSignalRows(p, QStringLiteral("LSM_Frm1"));
    ASSERT_EQ(light.size(), 1);
    EXPECT_EQ(light[0].type, QStringLiteral("ENM"));
    ASSERT_EQ(light[0].values.size(), 256);
    EXPECT_EQ(light[0].values[1].text, QStringLiteral("error"));
    EXPECT_EQ(light[0].values[2].raw, 1u);
    EXPECT_TRUE(BuildSignalRows(p, QStringLiteral("NoSuchFrame")).isEmpty());
}

TEST(LinSignalRows, TheTypeComesFromTheEncodingTheRepresentationOrTheLength)
{
    Cluster c;
    c.Signal("Named", 0, 4).Signal("Listed", 4, 4).Signal("Text", 8, 16).Signal("Digits", 24, 8);
    c.Signal("Bare12", 32, 12).Signal("Bare16", 44, 16).Signal("Bare8", 60, 8).Signal("Empty", 0, 3);
    c.Signal("Missing", 0, -1);
    c.Encoding("Named").logicalValues.Append(LdfLogicalValue{0, QStringLiteral("zero")}); // named like the signal
    c.Encoding("OnOff").logicalValues.Append(LdfLogicalValue{1, QStringLiteral("On")});
    c.Represent("OnOff", "Listed");
    c.Encoding("Chars").asciiTexts << QStringLiteral("x");
    c.Represent("Chars", "Text");
    c.Encoding("Bcd").bcdTexts << QStringLiteral("x");
    c.Represent("Bcd", "Digits");
    c.Encoding("Nothing");
    c.Represent("Nothing", "Empty");
    // The representation's encoding before one named like the signal; logical values before texts, characters
    // before digits.
    c.Signal("Both", 4, 5).Signal("Mixed", 8, 6).Signal("TextBcd", 8, 24);
    c.Encoding("Both").asciiTexts << QStringLiteral("x");
    c.Represent("OnOff", "Both");
    LdfEncodingType &mixed = c.Encoding("Mixed");
    mixed.logicalValues.Append(LdfLogicalValue{2, QStringLiteral("Two")});
    mixed.asciiTexts << QStringLiteral("x");
    mixed.bcdTexts << QStringLiteral("x");
    c.Represent("Mixed", "Mixed");
    LdfEncodingType &textBcd = c.Encoding("TextBcd");
    textBcd.asciiTexts << QStringLiteral("x");
    textBcd.bcdTexts << QStringLiteral("x");
    struct Case {
        const char *name, *type;
        float upper;
        int length;
    };
    const Case cases[] = {
        {"Named", "ENM", 0, 4},     {"Listed", "ENM", 0, 4},        {"Text", "ASC", 0, 16},
        {"Digits", "BCD", 0, 8},    {"Bare12", "UNM", 4095, 12},    {"Bare16", "ASC", 65535, 16},
        {"Bare8", "ASC", 255, 8},   {"Empty", "UNM", 0, 3},         {"Missing", "UNM", 0, 0},
        {"Both", "ENM", 0, 5},      {"Mixed", "ENM", 0, 6},         {"TextBcd", "ASC", 0, 24},
    };
    for (const Case &k : cases) {
        const LinSignalRow r = c.Row(k.name);
        EXPECT_EQ(r.type, QString::fromLatin1(k.type)) << k.name;
        EXPECT_EQ(r.upperLimit, k.upper) << k.name;
        EXPECT_EQ(r.lowerLimit, 0.0f) << k.name;
        EXPECT_EQ(r.length, k.length) << k.name;
        EXPECT_EQ(r.scale, 1.0f) << k.name;
    }
    EXPECT_EQ(c.Row("Listed").values.size(), 1);
    EXPECT_EQ(c.Row("Listed").values[0].text, QStringLiteral("On"));
    EXPECT_EQ(c.Row("Both").values.size(), 1);
    EXPECT_EQ(c.Row("Mixed").values.value(0).text, QStringLiteral("Two"));
}

TEST(LinSignalRows, DataTextsByType)
{
    Cluster c;
    c.Signal("Bare12", 0, 12).Signal("Bare16", 16, 16).Signal("State", 32, 2).Signal("Bcd", 40, 8);
    c.Signal("Missing", 48, -1);
    LdfEncodingType &onOff = c.Encoding("OnOff");
    onOff.logicalValues.Append(LdfLogicalValue{0, QStringLiteral("Off")});
    onOff.logicalValues.Append(LdfLogicalValue{1, QStringLiteral("On")});
    c.Represent("OnOff", "State");
    c.Encoding("Digits").bcdTexts << QStringLiteral("d");
    c.Represent("Digits", "Bcd");
    uint8_t data[8] = {0xBC, 0x0A, 'A', 0x00, 0x01, 0x25, 0xFF, 0};
    LinSignalRow r = c.Row("Bare12");
    EXPECT_EQ(DataText(r, data), QStringLiteral("2748.000000"));
    EXPECT_EQ(r.rawValue, 0xABCu);
    EXPECT_EQ(LowerLimitText(r), QStringLiteral("0.000000"));
    EXPECT_EQ(UpperLimitText(r), QStringLiteral("4095.000000"));
    EXPECT_EQ(ResolutionText(r), QStringLiteral("1.000000"));
    r = c.Row("Bare16");
    EXPECT_EQ(DataText(r, data), QStringLiteral("A#")); // a 0 byte shows as "#"
    EXPECT_TRUE(LowerLimitText(r).isEmpty());
    r = c.Row("State");
    EXPECT_EQ(DataText(r, data), QStringLiteral("On"));
    data[4] = 0x02; // a raw value no entry has
    EXPECT_EQ(DataText(r, data), QString());
    r = c.Row("Bcd");
    EXPECT_EQ(DataText(r, data), QStringLiteral("25"));
    r = c.Row("Missing");
    EXPECT_EQ(DataText(r, data), QStringLiteral("0.000000"));
}

TEST(LinSignalRows, ANumberIsLimitedToItsRange)
{
    LinSignalRow r;
    r.length = 16;
    r.upperLimit = 1000.0f;
    r.lowerLimit = 10.0f;
    uint8_t data[8] = {0xE8, 0x03 + 1}; // 1256
    EXPECT_EQ(DataText(r, data), QStringLiteral("1000.000000"));
    data[0] = 5;
    data[1] = 0;
    EXPECT_EQ(DataText(r, data), QStringLiteral("10.000000"));
}

TEST(LinSignalRows, TypedTextsAreEncodedByType)
{
    struct Case {
        const char *what;
        const char *type;
        int start, length;
        float upper;
        const char *typed;
        bool encoded;
        const char *shown;
        bool editorToo;
        std::vector<uint8_t> bytes; // the first bytes afterwards, from all 0x00 (0xFF with fill)
        bool fill;
    };
    const Case cases[] = {
        {"above the upper limit", "UNM", 0, 17, 65535, "70000.000000", true, "65535.000000", true, {0xFF, 0xFF, 0x00}, false},
        {"one above the limit", "UNM", 0, 17, 65535, "65536", true, "65535.000000", true, {0xFF, 0xFF, 0x00}, false},
        {"at the limit", "UNM", 0, 17, 65535, "65535", true, "65535.000000", false, {0xFF, 0xFF, 0x00}, false},
        {"a number in range", "UNM", 0, 12, 4095, "2748.000000", true, "2748.000000", false, {0xBC, 0x0A}, false},
        {"a fraction is cut", "UNM", 0, 8, 255, "12.9", true, "12.900000", false, {0x0C}, false},
        {"BCD digits", "BCD", 4, 8, 0, "25", true, "25", false, {0x50, 0x02}, false},
        {"four characters of five", "ASC", 0, 32, 0, "ABCDE", true, "ABCD", true, {'A', 'B', 'C', 'D', 0x00}, false},
        {"# stores a 0 byte", "ASC", 0, 16, 0, "#Z", true, "#Z", false, {0x00, 'Z', 0xFF}, true},
        {"a shorter text clears the rest", "ASC", 0, 24, 0, "Q", true, "Q", false, {'Q', 0x00, 0x00, 0xFF}, true},
        {"an empty text clears the field", "ASC", 8, 16, 0, "", true, "", false, {0xFF, 0x00, 0x00, 0xFF}, true},
        {"no resolution writes 0", "UNM", 0, 8, 255, "5", true, "5.000000", false, {0x00, 0xFF}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LinSignalRow r;
        r.type = QString::fromLatin1(c.type);
        r.startBit = c.start;
        r.length = c.length;
        r.upperLimit = c.upper;
        if (QLatin1String(c.what) == QLatin1String("no resolution writes 0"))
            r.scale = 0.0f;
        uint8_t data[8];
        std::fill(std::begin(data), std::end(data), c.fill ? 0xFF : 0x00);
        QString shown;
        bool editorToo = true;
        EXPECT_EQ(EncodeDataText(r, QString::fromLatin1(c.typed), data, &shown, &editorToo), c.encoded);
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        EXPECT_EQ(editorToo, c.editorToo);
        for (size_t i = 0; i < c.bytes.size(); ++i)
            EXPECT_EQ(data[i], c.bytes[i]) << i;
    }
}

TEST(LinSignalRows, AnEnumeratedTextSetsItsRawValueAndAnUnknownOneNothing)
{
    LinSignalRow r;
    r.type = QStringLiteral("ENM");
    r.startBit = 3;
    r.length = 2;
    r.values = {{0, QStringLiteral("Off")}, {1, QStringLiteral("On")}, {2, QStringLiteral("On")}};
    uint8_t data[8] = {0xFF};
    QString shown;
    bool editorToo = false;
    EXPECT_TRUE(EncodeDataText(r, QStringLiteral("On"), data, &shown, &editorToo));
    EXPECT_EQ(data[0], 0xEF); // bits 3-4 = 01: the first entry of the text
    EXPECT_FALSE(EncodeDataText(r, QStringLiteral("Dim"), data, &shown, &editorToo));
    EXPECT_EQ(data[0], 0xEF);
}

TEST(LinSignalBits, AFieldSpansBytesLeastSignificantBitFirst)
{
    uint8_t data[8] = {};
    InsertBits(data, 4, 8, 0xA5);
    EXPECT_EQ(data[0], 0x50);
    EXPECT_EQ(data[1], 0x0A);
    EXPECT_EQ(ExtractBits(data, 4, 8), 0xA5u);
    // Insertion clears the field's bits first and leaves the others.
    std::fill(std::begin(data), std::end(data), 0xFF);
    InsertBits(data, 4, 8, 0x00);
    EXPECT_EQ(data[0], 0x0F);
    EXPECT_EQ(data[1], 0xF0);
    ClearBit(data, 0);
    EXPECT_EQ(data[0], 0x0E);
    ClearBit(data, 64); // past the frame: nothing
    ClearBit(data, -1);
    EXPECT_EQ(data[7], 0xFF);
}

TEST(LinSignalBits, FieldsLongerThanAWordAndPastTheFrameStayInsideIt)
{
    uint8_t buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), 0xFF);
    // A 40-bit field keeps bits 0 to 31; bits 32 and up are written as 0.
    InsertBits(buffer, 0, 40, 0x12345678u);
    EXPECT_EQ(buffer[0], 0x78);
    EXPECT_EQ(buffer[3], 0x12);
    EXPECT_EQ(buffer[4], 0x00);
    EXPECT_EQ(buffer[5], 0xFF);
    EXPECT_EQ(ExtractBits(buffer, 0, 40), 0x12345678u);
    EXPECT_EQ(ExtractBits(buffer, 8, 40), 0x00123456u);
    // A field running past the eighth byte: its bits inside are written, nothing beyond.
    InsertBits(buffer, 60, 8, 0x00);
    EXPECT_EQ(buffer[7], 0x0F);
    for (int i = 8; i < 16; ++i)
        EXPECT_EQ(buffer[i], 0xFF) << i;
    buffer[7] = 0xFF;
    EXPECT_EQ(ExtractBits(buffer, 60, 8), 0x0Fu); // bits past the frame read as 0
    EXPECT_EQ(ExtractBits(buffer, 64, 8), 0u);
    EXPECT_EQ(ExtractBits(buffer, 0, 0), 0u);
    // Set bits past the frame are not written either.
    std::fill(buffer + 8, buffer + 16, 0x00);
    InsertBits(buffer, 60, 12, 0xFFF);
    EXPECT_EQ(buffer[7], 0xFF);
    for (int i = 8; i < 16; ++i)
        EXPECT_EQ(buffer[i], 0x00) << i;
    std::fill(buffer + 8, buffer + 16, 0xFF);
    InsertBits(buffer, 200, 8, 0xFF); // wholly past: nothing
    for (int i = 8; i < 16; ++i)
        EXPECT_EQ(buffer[i], 0xFF) << i;
}

TEST(LinSignalBits, WhatIsInsertedIsReadBackAndMatchesTheProgramsReader)
{
    QRandomGenerator rng(17);
    for (int n = 0; n < 500; ++n) {
        uint8_t data[8];
        for (uint8_t &b : data)
            b = uint8_t(rng.bounded(256));
        uint8_t before[8];
        std::copy(std::begin(data), std::end(data), before);
        const int length = int(rng.bounded(1, 33));
        const int start = int(rng.bounded(0, 64 - length + 1));
        const uint32_t value = rng.generate();
        InsertBits(data, start, length, value);
        const uint32_t mask = length == 32 ? 0xFFFFFFFFu : (1u << length) - 1u;
        EXPECT_EQ(ExtractBits(data, start, length), value & mask);
        EXPECT_EQ(signal_bits::Raw(data, 8, signal_bits::kIntel, start, uint32_t(length)), value & mask);
        // The bits outside the field are as they were.
        for (int b = 0; b < 64; ++b) {
            if (b < start || b >= start + length) {
                EXPECT_EQ((data[b / 8] >> (b % 8)) & 1, (before[b / 8] >> (b % 8)) & 1) << b;
            }
        }
    }
}

} // namespace
