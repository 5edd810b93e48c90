// The device address as four numbers from 0 to 255: a part read from text that is not such a number stays no
// part (never 0, which would be this machine).
#include "framework/DeviceAddressRules.h"
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(DeviceAddressRules, OnlyAWholeNumberFromZeroTo255IsAPart)
{
    struct Case {
        const char *text;
        uint32_t part;
    };
    const Case cases[] = {
        {"0", 0},
        {"255", 255},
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
    f.close();
    const platform::PrivateProfile ini(path);
    const QString s = QStringLiteral("TCP_IP");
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
    uint32_t *parts[4] = {&a.nIp1, &a.nIp2, &a.nIp3, &a.nIp4};
    for (int i = 0; i < 4; ++i) {
        const uint32_t kept = *parts[i];
        *parts[i] = 256;
        EXPECT_FALSE(IsValidDeviceAddress(a)) << i;
        *parts[i] = 255;
        EXPECT_TRUE(IsValidDeviceAddress(a)) << i;
        *parts[i] = kept;
    }
    const uint32_t shown[4] = {kInvalidAddressPart, 300, 0, 255};
    EXPECT_EQ(AddressPartsText(shown).toStdString(), "?.300.0.255");
}

} // namespace
