// The device address as four numbers from 0 to 255: a part read from text that is not such a number stays no
// part (never 0, which would be this machine).
#include "DeviceAddressCases.h"
#include "framework/DeviceAddressRules.h"
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// AddressPartFromText takes or refuses a text as a whole: blanks at the ends and leading zeros
// pass, so " 7 " and "007" both give 7, while "12abc" and "1.5" give no part rather than the
// digits they begin with.
TEST(DeviceAddressRules, OnlyAWholeNumberFromZeroTo255IsAPart)
{
    struct Case {
        const char *text;
        uint32_t part;
    };
    const Case cases[] = {
        {"0", 0},
        {"255", 255},
        {"9", 9},
        {"199", 199},
        {" 7 ", 7},
        {"007", 7},
        {"256", kInvalidAddressPart},
        {"1000", kInvalidAddressPart},
        {"-1", kInvalidAddressPart},
        {"+1", kInvalidAddressPart},
        {"12abc", kInvalidAddressPart},
        {"no-such-host.invalid", kInvalidAddressPart},
        {"1.5", kInvalidAddressPart},
        {"", kInvalidAddressPart},
        {"\xd9\xa1", kInvalidAddressPart}, // a digit of another script
    };
    // The last row holds the two bytes D9 A1, which are one character in UTF-8; fromLatin1 would
    // turn them into two others and test something else.
    for (const Case &c : cases)
        EXPECT_EQ(AddressPartFromText(QString::fromUtf8(c.text)), c.part) << c.text;
}

TEST(DeviceAddressRules, TheSettingsFileGivesItsPartsOrTheDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VXTavorlin.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[TCP_IP]\r\nIP1=no-such-host.invalid\r\nIP2=10\r\nIP3=\r\nIP5=300\r\n");
    // Closing writes out what QFile has buffered, so the profile opened by path below finds the
    // whole text.
    f.close();
    const platform::PrivateProfile ini(path);
    const QString s = QStringLiteral("TCP_IP");
    // The default stands in for an empty or missing value, not for a wrong one: IP1 gives the
    // invalid part and not 192.
    EXPECT_EQ(ReadAddressPart(ini, s, QStringLiteral("IP1"), 192), kInvalidAddressPart);
    EXPECT_EQ(ReadAddressPart(ini, s, QStringLiteral("IP2"), 168), 10u);
    EXPECT_EQ(ReadAddressPart(ini, s, QStringLiteral("IP3"), 1), 1u) << "an empty value gives the default";
    EXPECT_EQ(ReadAddressPart(ini, s, QStringLiteral("IP4"), 1), 1u) << "a missing key gives the default";
    EXPECT_EQ(ReadAddressPart(ini, s, QStringLiteral("IP5"), 1), kInvalidAddressPart);
}

TEST(DeviceAddressRules, AnAddressIsValidWhenEachPartIs)
{
    DeviceAddress a;
    EXPECT_TRUE(IsValidDeviceAddress(a)); // 192.168.1.1
    // The pointers lead into the address under test, and the other three parts stay valid, so a
    // refusal can come only from part i.
    uint32_t *parts[4] = {&a.nIp1, &a.nIp2, &a.nIp3, &a.nIp4};
    for (int i = 0; i < 4; ++i) {
        const uint32_t kept = *parts[i];
        *parts[i] = 256;
        EXPECT_FALSE(IsValidDeviceAddress(a)) << i;
        *parts[i] = 255;
        EXPECT_TRUE(IsValidDeviceAddress(a)) << i;
        *parts[i] = kept;
    }
    // The text form does no range check: 300 is printed as it is, and the question mark stands for
    // kInvalidAddressPart.
    const uint32_t shown[4] = {kInvalidAddressPart, 300, 0, 255};
    EXPECT_EQ(AddressPartsText(shown).toStdString(), "?.300.0.255");
}

// The dotted text of a configuration file or a discovery answer: four parts and nothing else.
TEST(DeviceAddressRules, ADottedTextIsFourPartsAtItsDots)
{
    for (const testing_support::DeviceAddressCase &c : testing_support::kDeviceAddressCases) {
        // Presets other than zero let a part that the parser did not write show up in the compared
        // text, for refused texts too.
        uint32_t parts[4] = {1, 2, 3, 4};
        const bool valid = ParseDeviceAddressText(QString::fromLatin1(c.text), parts);
        EXPECT_EQ(AddressPartsText(parts).toStdString(), c.parsed) << '"' << c.text << '"';
        EXPECT_EQ(valid, testing_support::IsValidCase(c)) << '"' << c.text << '"';
    }
    // Leading zeros are decimal: 010 is ten, never eight as an octal reading would have it.
    uint32_t parts[4] = {};
    ASSERT_TRUE(ParseDeviceAddressText(QStringLiteral("010.0.0.077"), parts));
    EXPECT_EQ(AddressPartsText(parts), QStringLiteral("10.0.0.77"));
}

TEST(DeviceAddressRules, APartStoredAsANumberIsAPartOnlyFromZeroTo255)
{
    // The range has to be tested on the wide number: cut to eight bits, 256 would pass as 0 and
    // 70000 as 112.
    const struct {
        int64_t value;
        uint32_t part;
    } cases[] = {{0, 0}, {255, 255}, {256, kInvalidAddressPart}, {-1, kInvalidAddressPart}, {70000, kInvalidAddressPart}};
    for (const auto &c : cases)
        EXPECT_EQ(AddressPartFromNumber(c.value), c.part) << c.value;
}

TEST(DeviceAddressRules, TheInvalidAddressIsNamedPartByPart)
{
    const uint32_t parts[4] = {127, 0, kInvalidAddressPart, 1};
    EXPECT_EQ(InvalidAddressText(parts),
              QStringLiteral("The device address 127.0.?.1 is not valid: each of its four parts must be a number from 0 "
                             "to 255."));
}

} // namespace
