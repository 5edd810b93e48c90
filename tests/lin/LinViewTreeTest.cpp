// The number forms of the LIN emulation view and the look-ups behind its fields.
#include "lin/LinViewTree.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "lin/LdfParser.h"

#include <gtest/gtest.h>

namespace {

TEST(LinViewNumbers, BothFormsWrittenAndReadBack)
{
    struct Case {
        const char *text;
        bool decimal;
        bool read;
        uint32_t value;
    };
    // Leading blanks are skipped and reading stops at the first character that is no digit of the
    // base: "12x" gives 12, while "x" and "" are refused. A minus sign is accepted and wraps in
    // the unsigned result, so "-1" becomes 0xFFFFFFFF.
    const Case cases[] = {
        {"0", true, true, 0},       {"10", true, true, 10},     {"207", true, true, 207},  {" 7", true, true, 7},
        {"12x", true, true, 12},    {"-1", true, true, 0xFFFFFFFFu}, {"", true, false, 0}, {"x", true, false, 0},
        {"0A", false, true, 10},    {"ff", false, true, 255},   {"10", false, true, 16},   {"G", false, false, 0},
    };
    for (const Case &c : cases) {
        // Starts at 99, a value no case expects, so a refused text must really have written 0 and
        // not left the variable alone.
        uint32_t v = 99;
        EXPECT_EQ(lin_view::ScanNumber(QString::fromLatin1(c.text), c.decimal, &v), c.read) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    EXPECT_EQ(lin_view::NumberText(10, true), QStringLiteral("10"));
    EXPECT_EQ(lin_view::NumberText(10, false), QStringLiteral("0A"));
    // Two digits are a minimum width for hexadecimal, not a limit: 10 is padded to "0A", 0x1AB
    // keeps its three digits.
    EXPECT_EQ(lin_view::NumberText(0x1AB, false), QStringLiteral("1AB"));
}

TEST(LinViewNumbers, FrameTextsOnlyForAFrameOfAChannel)
{
    LDFParser &p = LdfParserOfChannel(4);
    p.Clear();
    LdfFrame f;
    f.name = QStringLiteral("F");
    f.id = 0x3C;
    f.length = 8;
    p.frames << f;
    // A marker text: the three refused calls below must leave the output strings as the caller had
    // them.
    QString id = QStringLiteral("kept"), pid = id, length = id;
    EXPECT_FALSE(lin_view::FrameTexts(-1, QStringLiteral("F"), true, &id, &pid, &length));
    EXPECT_FALSE(lin_view::FrameTexts(12, QStringLiteral("F"), true, &id, &pid, &length));
    // The channel is valid here and holds a frame, but none of this name. The two calls before it
    // fail on the channel index.
    EXPECT_FALSE(lin_view::FrameTexts(4, QStringLiteral("G"), true, &id, &pid, &length));
    EXPECT_EQ(id, QStringLiteral("kept"));
    ASSERT_TRUE(lin_view::FrameTexts(4, QStringLiteral("F"), false, &id, &pid, &length));
    EXPECT_EQ(id, QStringLiteral("3C"));
    // The protected identifier adds two parity bits above the six identifier bits. For 0x3C both
    // come out as 0, so it equals the plain identifier.
    EXPECT_EQ(pid, QStringLiteral("3C"));
    EXPECT_EQ(length, QStringLiteral("8"));
}

TEST(LinViewNumbers, TheChannelNumberOfANameWithinTheChannelCount)
{
    for (int i = 0; i < 12; ++i)
        g_astrChannelNames[i] = QStringLiteral("N%1").arg(i + 1);
    TheApp().m_nChannelCount = 12;
    EXPECT_EQ(lin_view::ChannelNumberOfName(QStringLiteral("N1")), 1);
    EXPECT_EQ(lin_view::ChannelNumberOfName(QStringLiteral("N12")), 12);
    EXPECT_EQ(lin_view::ChannelNumberOfName(QStringLiteral("N13")), 0);
    // The channel count bounds the search, not the array: "N11" is still stored at index 10 but is
    // no longer found. Results count from 1, which leaves 0 to mean no match.
    TheApp().m_nChannelCount = 10;
    EXPECT_EQ(lin_view::ChannelNumberOfName(QStringLiteral("N10")), 10);
    EXPECT_EQ(lin_view::ChannelNumberOfName(QStringLiteral("N11")), 0);
}

} // namespace
