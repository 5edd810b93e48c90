// The byte-level readers of the DBC import: the numbers read exactly as the C conversion reads them (every bit of
// the double), and the texts decoded as UTF-8 or Windows-1252 decode them, ASCII runs included.
#include "database/import/DbcImporter.h"
#include "database/import/DbcText.h"

#include "platform/Windows1252.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace dbctext;

namespace {

uint64_t Bits(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// What "%lf" gives for text (strtod reads the same forms, a leading '+' included).
double CRead(const std::string &text)
{
    return std::strtod(text.c_str(), nullptr);
}

void ExpectReadsAsC(const std::string &text)
{
    double v = 12345.0;
    ASSERT_TRUE(ReadDouble(QByteArrayView(text.data(), qsizetype(text.size())), &v)) << text;
    EXPECT_EQ(Bits(v), Bits(CRead(text))) << text << " read " << v << ", C reads " << CRead(text);
}

} // namespace

TEST(DbcNumbers, DecimalsReadToTheSameBitsAsTheCConversion)
{
    // Plain decimals of every kind a signal line writes, and the forms next to them: exponents, the sign of
    // zero, a point without digits on one side, more digits than an exact integer holds, trailing text.
    const char *cases[] = {"0", "1", "255", "-40", "0.01", "0.1", "0.5", "-0.5", "0.001", "0.0625", "3.3",
                           "0.000976562", "1.", "-.5", ".5", "-0", "-0.0", "+5", "+0.3", " 7", "\t-2.5",
                           "1e3", "2.5E-3", "1E+018", "-9.2E+018", "6.02e23", "1.5x", "12|", "007.50",
                           "9007199254740992", "9007199254740993", "-9007199254740993", "18446744073709551615",
                           "18446744073709551616", "1234567890123456789", "12345678901234567890",
                           "0.1234567890123456789", "0.12345678901234567890", "900719925474099.3",
                           "4294967295", "-2147483648", "1.7976931348623157", "123456.789e-3",
                           "1234567890123456789012345678901234567890123456789012345678901234567890"};
    for (const char *c : cases)
        ExpectReadsAsC(c);
}

TEST(DbcNumbers, EveryMantissaAndFractionLengthReadsAsTheCConversion)
{
    // Integers of 1 to 19 digits with the point at every place: the values that need rounding after the
    // division show any shortcut that does not round as the conversion does.
    uint64_t seed = 0x9E3779B97F4A7C15ull;
    for (int digits = 1; digits <= 19; ++digits) {
        for (int round = 0; round < 40; ++round) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            std::string number;
            for (int d = 0; d < digits; ++d)
                number += char('0' + (seed >> (d * 3 % 61)) % 10);
            for (int point = 0; point <= digits; ++point) {
                std::string text = number;
                text.insert(size_t(point), ".");
                ExpectReadsAsC(text);
                ExpectReadsAsC("-" + text);
            }
        }
    }
}

TEST(DbcNumbers, TextsWithoutANumberDoNotRead)
{
    for (const char *c : {"", " ", "-", "+", ".", "-.", "+-5", "x1", "e5", "--1"}) {
        double v = 42.0;
        EXPECT_FALSE(ReadDouble(QByteArrayView(c, qsizetype(std::strlen(c))), &v)) << c;
        EXPECT_EQ(v, 42.0) << c;
    }
    // The C conversion's words still read.
    for (const char *c : {"inf", "-inf", "+inf", "nan", "infinity"}) {
        double v = 42.0;
        ASSERT_TRUE(ReadDouble(QByteArrayView(c, qsizetype(std::strlen(c))), &v)) << c;
        if (std::isnan(CRead(c)))
            EXPECT_TRUE(std::isnan(v)) << c;
        else
            EXPECT_EQ(Bits(v), Bits(CRead(c))) << c;
    }
}

TEST(DbcTexts, AsciiAndOtherBytesDecodeAsTheirEncodingDecodesThem)
{
    // A byte of 0x80 or more at each place of the first words and the tail, in both encodings; ASCII texts with
    // every byte below 0x80, control characters and NUL included.
    QByteArray ascii;
    for (int c = 0; c < 0x80; ++c)
        ascii.append(char(c));
    for (const bool utf8 : {true, false}) {
        const QString plain = DecodeText(ascii, utf8);
        ASSERT_EQ(plain.size(), 0x80);
        for (int c = 0; c < 0x80; ++c)
            EXPECT_EQ(plain[c].unicode(), char16_t(c)) << c;
        EXPECT_TRUE(IsAscii(ascii));
        for (int length = 1; length <= 19; ++length) {
            for (int at = 0; at < length; ++at) {
                QByteArray bytes(length, 'a');
                bytes[at] = utf8 ? '\xc3' : '\xe9';
                if (utf8 && at + 1 < length)
                    bytes[at + 1] = '\xa9';
                EXPECT_FALSE(IsAscii(bytes)) << length << " " << at;
                const QString expected = utf8 ? QString::fromUtf8(bytes) : platform::FromWindows1252(bytes);
                EXPECT_EQ(DecodeText(bytes, utf8), expected) << length << " " << at << " " << utf8;
                EXPECT_TRUE(IsAscii(QByteArrayView(bytes).first(at))) << length << " " << at;
            }
        }
    }
    EXPECT_TRUE(DecodeText(QByteArrayView(), true).isEmpty());
    EXPECT_EQ(DecodeText(QByteArrayView("\x80", 1), false), QString(QChar(0x20AC)));
}

namespace {

QStringList Units(const CDbcImporter &dbc)
{
    QStringList out;
    for (const VectorFrameNode *f = dbc.pFrameHead; f; f = f->pNext)
        for (const VectorSignalNode *s = f->pSignals; s; s = s->pNext)
            out.append(s->szUnit.Text());
    return out;
}

QByteArray UnitFile(const char *a, const char *b, const char *c)
{
    return QByteArray("BO_ 100 F: 8 N1\n SG_ A : 0|8@1+ (1,0) [0|255] \"") + a +
           "\" N2\n SG_ B : 8|8@1+ (1,0) [0|255] \"" + b + "\" N2\nBO_ 200 G: 8 N2\n SG_ C : 0|8@1+ (1,0) [0|255] \"" +
           c + "\" N1\n SG_ D : 8|8@1+ (1,0) [0|255] \"" + a + "\" N1\n";
}

} // namespace

// Units that repeat are decoded once per file; each signal still gets the text of its own line, and the next
// file's units are its own even where they stand at the same places.
TEST(DbcSharedTexts, EachSignalKeepsTheUnitOfItsLineInEveryFile)
{
    CDbcImporter dbc;
    {
        const QByteArray first = UnitFile("km/h", " km/h ", "N1");
        ASSERT_EQ(dbc.ParseBytes(first, QStringLiteral("a.dbc")), 1);
    }
    EXPECT_EQ(Units(dbc), QStringList({"km/h", "km/h", "N1", "km/h"}));
    const QByteArray second = UnitFile("degC", "\xb0" "C", "");
    ASSERT_EQ(dbc.ParseBytes(second, QStringLiteral("b.dbc")), 1);
    EXPECT_EQ(Units(dbc), QStringList({"degC", QString::fromUtf8("\xc2\xb0" "C"), "", "degC"}));
    const QByteArray third = UnitFile("rpm", "rpm", "rpm");
    ASSERT_EQ(dbc.ParseBytes(third, QStringLiteral("c.dbc")), 1);
    EXPECT_EQ(Units(dbc), QStringList({"rpm", "rpm", "rpm", "rpm"}));
}

// The check that decides the source's encoding: every form UTF-8 allows, and each way a sequence is not UTF-8
// (a byte that begins none, a missing or stray continuation, an overlong form, a surrogate, a value beyond
// U+10FFFF), alone and after runs of ASCII of every length around the word and run sizes.
TEST(DbcTexts, Utf8IsRecognisedWithItsLimits)
{
    struct Case {
        const char *bytes;
        bool valid;
    };
    const Case cases[] = {
        {"\xc2\x80", true},          {"\xdf\xbf", true},          {"\xc1\xbf", false},
        {"\xc0\x80", false},         {"\xe0\xa0\x80", true},      {"\xe0\x9f\xbf", false},
        {"\xed\x9f\xbf", true},      {"\xed\xa0\x80", false},     {"\xed\xbf\xbf", false},
        {"\xee\x80\x80", true},      {"\xef\xbf\xbf", true},      {"\xf0\x90\x80\x80", true},
        {"\xf0\x8f\xbf\xbf", false}, {"\xf4\x8f\xbf\xbf", true},  {"\xf4\x90\x80\x80", false},
        {"\xf3\xbf\xbf\xbf", true},  {"\xf5\x80\x80\x80", false}, {"\xf8\x88\x80\x80\x80", false},
        {"\x80", false},             {"\xbf", false},             {"\xc2", false},
        {"\xe0\xa0", false},         {"\xf0\x90\x80", false},     {"\xc2\x41", false},
        {"\xe0\xa0\x41", false},     {"\xf0\x90\x80\x41", false}, {"\xff", false},
    };
    for (const Case &c : cases) {
        for (const int prefix : {0, 1, 7, 8, 9, 31, 32, 33, 40, 64}) {
            for (const char *suffix : {"", "x", "abcdefghijklmnopqrstuvwxyz0123456789"}) {
                const QByteArray bytes = QByteArray(prefix, 'a') + c.bytes + suffix;
                EXPECT_EQ(IsValidUtf8(bytes), c.valid) << QByteArray(c.bytes).toHex().constData() << " after "
                                                       << prefix << " with " << suffix;
            }
        }
    }
    EXPECT_TRUE(IsValidUtf8(QByteArray(100, 'z')));
    EXPECT_TRUE(IsValidUtf8(QByteArrayView()));
}

// A decoded text ends with its terminator like every string of the library, whatever way it was decoded.
TEST(DbcTexts, DecodedTextsAreTerminated)
{
    const QByteArray line = "SpeedKph\"rest";
    for (const bool utf8 : {true, false}) {
        const QString text = DecodeText(QByteArrayView(line).first(8), utf8);
        ASSERT_EQ(text, QStringLiteral("SpeedKph"));
        EXPECT_EQ(text.utf16()[8], 0) << utf8;
    }
}

// A signal line is a mode signal when its name part holds an indicator and an 'm' or 'M' anywhere, the name's
// first letter included; a name without an indicator is plain whatever its letters.
TEST(DbcSignalLines, TheNamePartDecidesPlainOrModeSignal)
{
    CDbcImporter dbc;
    ASSERT_EQ(dbc.ParseBytes("BO_ 100 F: 8 X\n"
                             " SG_ mass : 0|8@1+ (1,0) [0|255] \"kg\" Y\n"
                             " SG_ mode m3 : 8|8@1+ (2,0) [0|255] \"\" Y\n"
                             " SG_ level m1: 16|4@0- (1,0) [0|15] \"%\" Y\n"
                             " SG_ sel M : 24|2@1+ (1,0) [0|3] \"\" Y\n",
                             QStringLiteral("m.dbc")),
              1);
    const VectorFrameNode *f = dbc.pFrameHead;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->bMultiplexed, 1);
    QStringList groups;
    for (const VectorModeGroup *g = f->pModeGroups; g; g = g->pNext) {
        QStringList names;
        for (const VectorSignalNode *s = g->pSignals; s; s = s->pNext)
            names.append(s->szSignalName.Text() + "@" + QString::number(s->iStartBit) + "/" + s->szUnit.Text());
        groups.append(QString::number(g->uiModeValue) + ":" + names.join(","));
    }
    ASSERT_EQ(groups, QStringList({"3:mode@8/,mass@0/kg,sel@24/", "1:level@16/%,mass@0/kg,sel@24/"}));
    const VectorSignalNode *mode = f->pModeGroups->pSignals;
    EXPECT_EQ(mode->szAcronym.Text(), "mode");
    EXPECT_EQ(mode->dFactor, 2.0);
    const VectorSignalNode *level = f->pModeGroups->pNext->pSignals;
    EXPECT_EQ(level->iLength, 4);
    EXPECT_EQ(level->szByteOrder.Text(), "MOTOROLA");
    EXPECT_EQ(level->bSigned, 1);
}
