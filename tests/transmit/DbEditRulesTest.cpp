// The rules between a transmit row and the database frame editor: frame types by the channel's sub type, the type
// a Flag selects, the embedded identifier of a row's data and the row rebuilt from the editor's results.
#include "transmit/DbEditRules.h"

#include <gtest/gtest.h>

namespace {

TEST(DbEditRules, FrameTypesBySubTypeAndTheFlagsChoice)
{
    bool fixed = false;
    const QStringList can = tft::FrameTypesForSubType(16, "CAN - STD", true, true, &fixed);
    EXPECT_EQ(can, (QStringList{"Normal", "Remote Request", "Remote Response"}));
    EXPECT_FALSE(fixed);
    EXPECT_EQ(tft::FrameTypeOfFlag(0x8040, can), QStringLiteral("Remote Request"));
    EXPECT_EQ(tft::FrameTypeOfFlag(0x40, can), QStringLiteral("Remote Response"));
    // No WakeUp on sub type 16: the first entry.
    EXPECT_EQ(tft::FrameTypeOfFlag(4, can), QStringLiteral("Normal"));
    EXPECT_EQ(tft::FrameTypesForSubType(2, "LIN_1x", true, true, &fixed), QStringList{"Normal"});
    EXPECT_TRUE(fixed);
    EXPECT_EQ(tft::FrameTypesForSubType(2, "LIN_2x", true, true).size(), 3);
    EXPECT_EQ(tft::FrameTypesForSubType(19, "CAN - STD", true, true),
              (QStringList{"Normal", "Remote Request", "Remote Response", "WakeUp"}));
    EXPECT_EQ(tft::FrameTypeOfFlag(4, tft::FrameTypesForSubType(3, "CAN - STD", true, true)), QStringLiteral("WakeUp"));
    EXPECT_EQ(tft::FrameTypesForSubType(16, "CAN - STD", true, false), QStringList{"Normal"});
    EXPECT_TRUE(tft::FrameTypesForSubType(16, "CAN - STD", false, true).isEmpty());
    EXPECT_EQ(tft::FrameTypesForSubType(99, "CAN - STD", true, true, &fixed), QStringList{"Normal"});
    EXPECT_TRUE(fixed);
}

// Every sub type the channel table names, and one beside each group, with the entries offered in their sorted
// order.
TEST(DbEditRules, EverySubTypeOffersItsFrameTypes)
{
    const QStringList normal{"Normal"}, wake{"Normal", "WakeUp"};
    const QStringList remote{"Normal", "Remote Request", "Remote Response"};
    const QStringList all{"Normal", "Remote Request", "Remote Response", "WakeUp"};
    struct Case {
        int subType;
        QStringList can, lin1;
    } const cases[] = {
        {3, wake, wake},      {6, wake, wake},      {16, remote, remote}, {18, remote, remote}, {28, remote, remote},
        {35, remote, remote}, {19, all, all},       {21, all, all},       {27, all, all},       {34, all, all},
        {2, remote, normal},  {17, remote, normal}, {20, remote, normal}, {25, remote, normal}, {26, remote, normal},
        {32, remote, normal}, {33, remote, normal}, {48, remote, normal}, {0, normal, normal},  {4, normal, normal},
        {36, normal, normal}, {49, normal, normal},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(tft::FrameTypesForSubType(c.subType, "CAN - EXT", true, true), c.can) << c.subType;
        EXPECT_EQ(tft::FrameTypesForSubType(c.subType, "LIN_1x", true, true), c.lin1) << c.subType;
        EXPECT_EQ(tft::FrameTypesForSubType(c.subType, "LIN_2x", true, true), c.can) << c.subType;
    }
}

TEST(DbEditRules, TheEmbeddedIdOfTheData)
{
    const tft::EmbeddedIdOfData j1850 = tft::EmbeddedIdInData("J1850 - 3H (PWM)", "C5 12");
    EXPECT_EQ(j1850.strText, QStringLiteral("05"));
    EXPECT_EQ(j1850.nValue, 5u);
    EXPECT_EQ(tft::EmbeddedIdInData("CAN - STD", "C5 12").strText, QStringLiteral("c5"));
    EXPECT_EQ(tft::EmbeddedIdInData("CAN - STD", "").nValue, 0u);
}

struct RowCase {
    const char *name;
    const char *editorData;
    bool embedded;
    const char *protocol;
    const char *embeddedId;
    const char *rowData;
};

class RowFromEditor : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowFromEditor, RebuildsTheData)
{
    const RowCase &c = GetParam();
    EXPECT_EQ(tft::RowDataFromEditor(c.editorData, c.embedded, c.protocol, c.embeddedId),
              QString::fromLatin1(c.rowData));
}

INSTANTIATE_TEST_SUITE_P(Cases, RowFromEditor,
                         ::testing::Values(RowCase{"CanEmbedded", "0011", true, "CAN - STD", "3A", "3A 11"},
                                           RowCase{"J1850KeepsTheHighBits", "C011", true, "J1850 - 3H (VPWM)", "05",
                                                   "C5 11"},
                                           RowCase{"NoEmbeddedId", "a1b2c3", false, "CAN - EXT", "3A", "A1 B2 C3"},
                                           RowCase{"EmptyData", "", true, "CAN - STD", "3A", ""},
                                           RowCase{"OneDigitIdIsPaddedInFront", "7711", true, "CAN - EXT", "B",
                                                   "0B 11"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DbEditRules, TheFlagIsRebuiltExceptOnLin)
{
    EXPECT_EQ(tft::RowFlagFromEditor("CAN - STD", 1, "Remote Request"), 32833u);
    EXPECT_EQ(tft::RowFlagFromEditor("CAN - STD", 0x8045, "Normal"), 1u);
    EXPECT_EQ(tft::RowFlagFromEditor("CAN - EXT", 0, "WakeUp"), 4u);
    EXPECT_EQ(tft::RowFlagFromEditor("CAN - EXT", 0, "Remote Response"), 0x40u);
    EXPECT_EQ(tft::RowFlagFromEditor("LIN_2x", 0x8041, "Normal"), 0x8041u);
    EXPECT_EQ(tft::RowFlagFromEditor("LIN_1x", 256, "Remote Request"), 256u);
}

} // namespace
