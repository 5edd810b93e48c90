// The 8-bit code page of TavoComp's files: every byte reads as a character and is written back as itself; other
// characters are written as "?".

#include "model/Windows1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1252, EveryByteReadsAndIsWrittenBackAsItself)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        all.append(static_cast<char>(b));
    }
    const QString text = Windows1252::Decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(Windows1252::Encode(text), all);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0x81), QChar(0x0081));
    EXPECT_EQ(text.at(0x8A), QChar(0x0160));
    EXPECT_EQ(text.at(0x9D), QChar(0x009D));
    EXPECT_EQ(text.at(0x9F), QChar(0x0178));
    EXPECT_EQ(text.at(0xA0), QChar(0x00A0));
    EXPECT_EQ(text.at(0xE9), QChar(0x00E9));
    EXPECT_EQ(text.at(0xFF), QChar(0x00FF));
}

// Bytes 0x80 to 0x9F, each as Python's cp1252 codec reads it (the five bytes it leaves unassigned as the control
// character of their own number).
TEST(Windows1252, TheBytesFrom0x80To0x9FReadAsTheCodecReadsThem)
{
    const char16_t expected[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QByteArray high;
    for (int b = 0x80; b < 0xA0; ++b) {
        high.append(static_cast<char>(b));
    }
    EXPECT_EQ(Windows1252::Decode(high), QString::fromUtf16(expected, 32));
    EXPECT_EQ(Windows1252::Encode(QString::fromUtf16(expected, 32)), high);
}

TEST(Windows1252, CharactersOutsideTheCodePageAreQuestionMarks)
{
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("\u0080"), "?"},
        {QStringLiteral("\u009F"), "?"},
        {QStringLiteral("\u0100\u0416"), "??"},
        {QStringLiteral("a\U0001F600b"), "a?b"},
        {QString(QChar(0xD83D)), "?"},
        {QStringLiteral("\u20AC\u0178\u2122"), "\x80\x9F\x99"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Windows1252::Encode(c.text), c.bytes) << c.text.toStdString();
    }
}

} // namespace
