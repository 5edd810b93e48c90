// An identifier read from a database column is all of a 32-bit number or nothing: a text with more after its
// digits, a hexadecimal text, a number past 32 bits or below the writers' signed pages, a real or NULL is refused,
// so it can never stand for the identifier its low bits give.
#include "database/ColumnValues.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Case {
    const char *name;
    QVariant value;
    std::optional<uint32_t> expected;
};

TEST(ColumnValues, AnIdentifierIsAllOfA32BitNumberOrNothing)
{
    const Case cases[] = {
        {"integer", QVariant(qlonglong(256)), 256u},
        {"zero", QVariant(qlonglong(0)), 0u},
        {"highest", QVariant(qlonglong(4294967295LL)), 4294967295u},
        {"highest + 1", QVariant(qlonglong(4294967296LL)), std::nullopt},
        {"2^32 + 256", QVariant(qlonglong(4294967296LL + 256)), std::nullopt},
        {"-1: the signed page 0xFFFFFFFF", QVariant(qlonglong(-1)), 4294967295u},
        {"-2^31: the signed page 0x80000000", QVariant(qlonglong(-2147483648LL)), 2147483648u},
        {"-2^31 - 1", QVariant(qlonglong(-2147483649LL)), std::nullopt},
        {"int", QVariant(int(7)), 7u},
        {"unsigned 64 past 32 bits", QVariant(qulonglong(4294967296ULL + 5)), std::nullopt},
        {"unsigned 64", QVariant(qulonglong(9)), 9u},
        {"decimal text", QVariant(QStringLiteral("12")), 12u},
        {"text with more after its digits", QVariant(QStringLiteral("12abc")), std::nullopt},
        {"hexadecimal text", QVariant(QStringLiteral("0x10")), std::nullopt},
        {"text past 32 bits", QVariant(QStringLiteral("4294967297")), std::nullopt},
        {"empty text", QVariant(QString()), std::nullopt},
        {"real", QVariant(12.5), std::nullopt},
        {"NULL", QVariant(), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Whole32(c.value), c.expected) << c.name;
}

} // namespace
