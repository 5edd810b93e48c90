// The name rule of the parameter editors (also the rule for receive filter names).
#include "database/AddParamNames.h"
#include "app/TavorlinApp.h"
#include "database/SignalPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// Each of the twelve databases takes the bit numbering of its own byte order, the twelfth too; a slot outside
// them has none. Every slot is given an order of its own kind (1, 2, 3 in turn) and the others a wrong one.
TEST(AddParamNames, EveryOneOfTheTwelveDatabasesHasItsNumbering)
{
    CTavorlinApp &app = TheApp();
    uint32_t kept[12];
    std::copy(std::begin(app.m_anDbByteOrder), std::end(app.m_anDbByteOrder), kept);
    for (int slot = 0; slot < 12; ++slot) {
        SCOPED_TRACE(slot);
        std::fill(std::begin(app.m_anDbByteOrder), std::end(app.m_anDbByteOrder), 0u);
        const int order = 1 + slot % 3;
        app.m_anDbByteOrder[slot] = uint32_t(order);
        CAddParam add;
        add.m_nDbSlot = slot;
        add.m_nProtocolId = 1;
        EXPECT_EQ(add.Numbering(), SignalBitNumbering(1, order));
        EXPECT_NE(add.Numbering(), 0);
    }
    for (int slot : {-1, 12}) {
        CAddParam add;
        add.m_nDbSlot = slot;
        add.m_nProtocolId = 1;
        EXPECT_EQ(add.Numbering(), 0) << slot;
    }
    std::copy(std::begin(kept), std::end(kept), app.m_anDbByteOrder);
}
