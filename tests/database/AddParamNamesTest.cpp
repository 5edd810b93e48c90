// The name rule of the parameter editors (also the rule for receive filter names).
#include "database/AddParamNames.h"

#include <gtest/gtest.h>

TEST(AddParamNames, LettersDigitsAndAFewMarksOnly)
{
    const struct {
        const char *name;
        int valid;
    } cases[] = {
        {"Filter-1 (a)", 1}, {"", 1},       {"a_b.c:d/e", 1}, {"   ", 1},    {"Engine#2", 0},
        {"a,b", 0},          {"tab\tx", 0}, {"semi;", 0},     {"quote'", 0}, {"Z9", 1},
        {"azAZ09", 1},       {"`", 0},      {"{", 0},         {"@", 0},      {"[", 0},
        {"50%", 0},          {"\"q\"", 0},  {"V.Batt", 1},    {"\x80", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CAddParam::IsValidName(QString::fromLatin1(c.name)), c.valid) << c.name;
    EXPECT_EQ(CAddParam::IsValidName(QStringLiteral("Stra\u00DFe")), 0); // no letter outside the C locale
}
