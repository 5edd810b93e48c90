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
