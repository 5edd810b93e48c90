// The one reader of the whole numbers of outside files: the whole token, the bases the field allows, a sign only
// before a field that can be negative, and the field's own range, never wrapped or cut.
#include "platform/WholeNumber.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

using platform::ReadWholeField;
using platform::ReadWholeNumber;
using platform::WholeRead;

namespace {

const QByteArray k400Digits(400, '7');
const QByteArray kFullWidth12("\xEF\xBC\x91\xEF\xBC\x92");

TEST(WholeNumberReader, TakesTheWholeTokenInItsFieldsRange)
{
    struct Case {
        QByteArray token;
        int64_t minimum, maximum;
        bool hex;
        WholeRead read;
        int64_t value; // when taken
    };
    const Case cases[] = {
        {"0", 0, 8, false, WholeRead::Taken, 0},
        {"8", 0, 8, false, WholeRead::Taken, 8},
        {"9", 0, 8, false, WholeRead::OutOfRange, 0},
        {" \t7\r ", 0, 8, false, WholeRead::Taken, 7},
        {"-1", 0, 8, false, WholeRead::NotANumber, 0},  // no sign before a field that cannot be negative
        {"+1", 0, 8, false, WholeRead::NotANumber, 0},
        {"-0", 0, 8, false, WholeRead::NotANumber, 0},
        {"-1", -5, 8, false, WholeRead::Taken, -1},
        {"+3", -5, 8, false, WholeRead::Taken, 3},
        {"-6", -5, 8, false, WholeRead::OutOfRange, 0},
        {"4294967296", 0, 0xFFFFFFFF, false, WholeRead::OutOfRange, 0},
        {"4294967295", 0, 0xFFFFFFFF, false, WholeRead::Taken, 0xFFFFFFFF},
        {"4294967298", 0, 0xFFFFFFFF, false, WholeRead::OutOfRange, 0}, // never 2
        {"18446744073709551617", 0, INT64_MAX, false, WholeRead::OutOfRange, 0}, // never 1
        {k400Digits, 0, INT64_MAX, false, WholeRead::OutOfRange, 0},
        {"576460752303423487", 0, INT64_MAX, false, WholeRead::Taken, 576460752303423487},
        {"576460752303423488", 0, INT64_MAX, false, WholeRead::OutOfRange, 0},
        {"0xFFFFFFFFFFFFFFFFF", 0, INT64_MAX, true, WholeRead::OutOfRange, 0},
        {"0x10", 0, 100, false, WholeRead::NotANumber, 0},
        {"0x10", 0, 100, true, WholeRead::Taken, 16},
        {"0XfF", 0, 255, true, WholeRead::Taken, 255},
        {"0xA", 0, 255, true, WholeRead::Taken, 10},
        {"0xa9", 0, 255, true, WholeRead::Taken, 0xA9},
        {"0x9G", 0, 255, true, WholeRead::NotANumber, 0},
        {"0x100", 0, 255, true, WholeRead::OutOfRange, 0},
        {"0x", 0, 255, true, WholeRead::NotANumber, 0},
        {"ff", 0, 255, true, WholeRead::NotANumber, 0}, // hexadecimal only after its mark
        {"1e3", 0, 5000, false, WholeRead::NotANumber, 0},
        {"12abc", 0, 100, false, WholeRead::NotANumber, 0},
        {"1 2", 0, 100, false, WholeRead::NotANumber, 0},
        {"2.0", 0, 100, false, WholeRead::NotANumber, 0},
        {kFullWidth12, 0, 100, false, WholeRead::NotANumber, 0},
        {"", 0, 100, false, WholeRead::NotANumber, 0},
        {"  ", 0, 100, false, WholeRead::NotANumber, 0},
        {"-", -5, 100, false, WholeRead::NotANumber, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.token.left(40).toStdString() + (c.hex ? " hex" : ""));
        int64_t value = -12345;
        EXPECT_EQ(ReadWholeNumber(QByteArrayView(c.token), c.minimum, c.maximum, c.hex, &value), c.read);
        EXPECT_EQ(value, c.read == WholeRead::Taken ? c.value : -12345);
        // The same as UTF-16 text.
        int64_t wide = -12345;
        EXPECT_EQ(ReadWholeNumber(QStringView(QString::fromUtf8(c.token)), c.minimum, c.maximum, c.hex, &wide),
                  c.read);
        EXPECT_EQ(wide, value);
    }
    // Into a narrower field: taken only in range, the field untouched otherwise.
    uint8_t byte = 7;
    EXPECT_FALSE(ReadWholeField(QStringView(u"256"), 0, 255, false, &byte));
    EXPECT_EQ(byte, 7);
    EXPECT_TRUE(ReadWholeField(QStringView(u"255"), 0, 255, false, &byte));
    EXPECT_EQ(byte, 255);
}

} // namespace
