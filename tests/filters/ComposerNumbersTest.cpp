// The texts of the frame-identifier composers: numbers read the way formatted input reads them, and the six steps
// that read a PGN text.
#include "filters/FrameIdNumbers.h"
#include "filters/J1939PgnText.h"

#include <gtest/gtest.h>

using namespace filters;

namespace {

TEST(ComposerNumbers, ReadLikeFormattedInput)
{
    struct Case {
        const char *text;
        bool hex;
        uint32_t value;
    };
    for (const Case c : {Case{"  1f", true, 0x1F}, Case{"0x1F", true, 0x1F}, Case{"0X1fz9", true, 0x1F},
                         Case{"0x", true, 0}, Case{"", true, 0}, Case{"zz", true, 0}, Case{"1F", false, 1},
                         Case{" 300", false, 300}, Case{"-5", false, 0}, Case{"123456789AB", true, 0xFFFFFFFF},
                         Case{"99999999999", false, 0xFFFFFFFF}, Case{"FFFFFFFF", true, 0xFFFFFFFF},
                         // the number ends at the first character that is no digit of its base
                         Case{"1A", false, 1}, Case{"12:34", false, 12}, Case{"1@", true, 1},
                         Case{"7?", false, 7}}) {
        EXPECT_EQ(ReadIdNumber(QString::fromLatin1(c.text), c.hex), c.value) << c.text << (c.hex ? " hex" : " dec");
    }
    EXPECT_EQ(IdNumberText(0xab, true, 4), QStringLiteral("00AB"));
    EXPECT_EQ(IdNumberText(7, false, 3), QStringLiteral("007"));
    EXPECT_EQ(IdNumberText(1234, false, 2), QStringLiteral("1234")) << "the width pads and never cuts";
}

TEST(ComposerNumbers, DecimalDigitsOfAValue)
{
    const std::pair<uint32_t, int> cases[] = {{0, 1},    {9, 1},     {10, 2},         {99, 2},
                                              {100, 3},  {120, 3},   {999999, 6},     {1000000, 7},
                                              {4294967295u, 10}};
    for (const auto &[value, digits] : cases)
        EXPECT_EQ(DecimalDigits(value), digits) << value;
}

TEST(ComposerNumbers, PgnTextsReadInTheSixSteps)
{
    struct Case {
        const char *text;
        bool decimal;
        bool destinationEnabled;
        bool restHex;
        const char *converted;
        uint32_t dataPage;
        const char *cut;
        uint32_t rest;
        bool pdu1;
        uint32_t value;
    };
    for (const Case c : {
             Case{"00EF00", false, true, true, "00EF00", 0, "00EF", 0xEF, true, 0xEF},
             Case{"01EF", false, true, true, "01EF", 1, "01EF", 0xEF, true, 0x1EF},
             Case{"00FE00", false, true, true, "00FE00", 0, "00FE", 0xFE, false, 0xFE00},
             Case{"00EF12", false, true, true, "00EF12", 0, "00EF12", 0xEF12, false, 0xEF12},
             Case{"00EF10", false, true, true, "00EF10", 0, "00EF10", 0xEF10, false, 0xEF10},
             Case{"07FEF1", false, false, true, "07FEF1", 3, "07FEF1", 0xFEF1, false, 0x7FEF1},
             Case{"239", true, true, true, "00ef", 0, "00ef", 0xEF, true, 0xEF},
             Case{"65265", true, false, true, "00fef1", 0, "00fef1", 0xFEF1, false, 0xFEF1},
             Case{"239", false, true, false, "239", 3, "239", 9, true, 0x239},
             Case{"", false, true, true, "", 0, "", 0, true, 0},
         }) {
        SCOPED_TRACE(testing::Message() << c.text << (c.decimal ? " decimal" : ""));
        const PgnText p = ReadPgnText(QString::fromLatin1(c.text), c.decimal, c.destinationEnabled, c.restHex);
        EXPECT_EQ(p.text, QString::fromLatin1(c.converted));
        EXPECT_EQ(p.dataPage, c.dataPage);
        EXPECT_EQ(p.cut, QString::fromLatin1(c.cut));
        EXPECT_EQ(p.rest, c.rest);
        EXPECT_EQ(p.pdu1, c.pdu1);
        EXPECT_EQ(p.value, c.value);
    }
    EXPECT_EQ(PgnFieldText(0x1EF, true, true), QStringLiteral("01EF00"));
    EXPECT_EQ(PgnFieldText(0xFEF1, false, true), QStringLiteral("00FEF1"));
    EXPECT_EQ(PgnFieldText(0xEF, true, false), QStringLiteral("0239"));
    EXPECT_EQ(PgnFieldText(0xFEF1, false, false), QStringLiteral("065265"));
}

} // namespace
