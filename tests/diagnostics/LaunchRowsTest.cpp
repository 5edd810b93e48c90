// The launch list's row rules apart from the view: texts only inside a list, the OBD rows, the services of the
// J1850 list, and which marks survive a change of protocol.
#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/LaunchRows.h"
#include "diagnostics/obd/ObdServices.h"

#include <gtest/gtest.h>

namespace {

// The row rules return pointers to service objects, so these are created for each test and deleted
// after it. The members of d that point to them are valid just in between.
class LaunchRowsTest : public ::testing::Test {
protected:
    void SetUp() override { CreateDiagServiceObjects(); }
    void TearDown() override { DeleteDiagServiceObjects(); }
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};

} // namespace

TEST_F(LaunchRowsTest, TextsOnlyInsideTheList)
{
    // The limits are probed at the last row and the one after it: 26 and 27 for GMLAN, 33 and 34
    // for ISO, 9 and 10 for J1850. Outside a list, and for no list, both texts are empty.
    struct Case {
        DiagServiceList list;
        int row;
        const char *hotKey;
    } cases[] = {
        {DiagServiceList::Gmlan, 26, "O"}, {DiagServiceList::Gmlan, 27, ""}, {DiagServiceList::Gmlan, -1, ""},
        {DiagServiceList::Iso, 33, "Z"},   {DiagServiceList::Iso, 34, ""},   {DiagServiceList::J1850, 9, "0"},
        {DiagServiceList::J1850, 10, ""},  {DiagServiceList::None, 0, ""},
    };
    for (const Case &c : cases) {
        const LaunchRowText t = LaunchRowTexts(c.list, c.row);
        EXPECT_EQ(t.hotKey, c.hotKey) << int(c.list) << " " << c.row;
        EXPECT_EQ(t.name.isEmpty(), c.hotKey[0] == 0) << int(c.list) << " " << c.row;
    }
}

TEST_F(LaunchRowsTest, TheObdRowsAreModesOneToNine)
{
    // Eight rows, 0 to 7, count as OBD rows. In the GMLAN list row 4 is already mode 06, as mode
    // 05 is left out, and row 8 is 0A, which is no longer one of them.
    const std::pair<int, bool> cases[] = {{-1, false}, {0, true}, {3, true}, {7, true}, {8, false}, {9, false}};
    for (const auto &[row, obd] : cases)
        EXPECT_EQ(IsLaunchObdRow(row), obd) << row;
}

TEST_F(LaunchRowsTest, TheJ1850ListsFifthRowIsModeFive)
{
    for (uint32_t mode : {0u, 1u}) {
        for (const char *p : {"J1850 - 3H (PWM)", "J1850 - 3H (VPWM)"}) {
            // The J1850 list is the same in both protocol modes. It has mode 05 in row 4, which
            // moves mode 06 to row 5. Row 10 is past its end and gives null, not a neighbouring
            // service.
            EXPECT_EQ(LaunchRowSentService(mode, p, 4), static_cast<CCanDiagServs *>(d->m_pJ1850DiagSID5)) << p;
            EXPECT_EQ(LaunchRowSentService(mode, p, 5), static_cast<CCanDiagServs *>(d->m_pISODiagSID6)) << p;
            EXPECT_EQ(LaunchRowSentService(mode, p, 10), nullptr) << p;
        }
    }
    EXPECT_EQ(LaunchRowSentService(0, "CAN - EXT", 0), nullptr);
    EXPECT_EQ(LaunchRowSentService(2, "CAN - STD", 0), nullptr);
}

TEST_F(LaunchRowsTest, MarksSurviveOnlyWithinAFamily)
{
    // Two CAN protocols belong together, as do two J1850 ones. An empty launch text blocks
    // nothing: the marks may then be restored on either family.
    struct Case {
        const char *launchText, *protocol;
        bool restorable;
    } cases[] = {
        {"CAN - STD", "CAN - EXT", true},         {"CAN - EXT", "J1850 - 3H (PWM)", false},
        {"J1850 - 3H (VPWM)", "CAN - STD", false}, {"J1850 - 3H (VPWM)", "J1850 - 3H (PWM)", true},
        {"", "CAN - STD", true},                   {"", "J1850 - 3H (PWM)", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LaunchMarksRestorable(c.launchText, c.protocol), c.restorable) << c.launchText << " " << c.protocol;
}
