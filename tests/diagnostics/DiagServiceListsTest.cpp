// The three service lists of the setup dialog: their rows, the service indices of the rows without parameters,
// the OBD rows that take the diagnostic channel, which list a protocol shows and the list's extent.
#include "DiagTestSupport.h"

#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagServiceLists.h"
#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/obd/ObdServices.h"
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using diag_test::DiagTest;

class DiagServiceListsTest : public DiagTest {};

TEST_F(DiagServiceListsTest, RowsOfTheThreeLists)
{
    const QStringList gmlan = DiagServiceRowTexts(DiagServiceList::Gmlan);
    ASSERT_EQ(gmlan.size(), 27);
    EXPECT_EQ(gmlan[0], QStringLiteral("01 - Request current powertrain diagnostic data"));
    EXPECT_EQ(gmlan[3], QStringLiteral("04 - Clear Diagnostic Information"));
    EXPECT_EQ(gmlan[8], QStringLiteral("0A - Request emission-related diagnostic trouble codes with permanent status "
                                       "after a Clear/reset emission-related diagnostic information service"));
    EXPECT_EQ(gmlan[9], QStringLiteral("10 - InitiateDiagnosticOperation"));
    EXPECT_EQ(gmlan[13], QStringLiteral("22 - ReadDataByParameterIdentifier"));
    EXPECT_EQ(gmlan[18], QStringLiteral("2D - DefinePIDByAddress"));
    EXPECT_EQ(gmlan[25], QStringLiteral("AA - ReadDataByPacketIdentifier"));
    EXPECT_EQ(gmlan[26], QStringLiteral("AE - DeviceControl"));

    const QStringList iso = DiagServiceRowTexts(DiagServiceList::Iso);
    ASSERT_EQ(iso.size(), 34);
    EXPECT_EQ(iso[3], QStringLiteral("04 - Clear/reset emission-related diagnostic information"));
    EXPECT_EQ(iso[4], QStringLiteral("06 - Request on-board monitoring test results for specific monitored systems"));
    EXPECT_EQ(iso[9], QStringLiteral("10 - DiagnosticSessionControl"));
    EXPECT_EQ(iso[11], QStringLiteral("14 - ClearDiagnosticInformation"));
    EXPECT_EQ(iso[33], QStringLiteral("87 - LinkControl"));

    const QStringList j1850 = DiagServiceRowTexts(DiagServiceList::J1850);
    ASSERT_EQ(j1850.size(), 10);
    EXPECT_EQ(j1850[4], QStringLiteral("05 - Request oxygen sensor monitoring test results"));
    EXPECT_EQ(j1850[5], gmlan[4]);
    EXPECT_EQ(j1850[9], gmlan[8]);
    EXPECT_EQ(j1850[3], iso[3]);
    for (const QString &t : j1850)
        EXPECT_TRUE(t.startsWith(QLatin1Char('0'))) << t.toStdString(); // OBD modes only
    EXPECT_TRUE(DiagServiceRowTexts(DiagServiceList::None).isEmpty());
}

TEST_F(DiagServiceListsTest, ObdRowTextsComeFromTheServiceObjects)
{
    WriteFile(QStringLiteral("VXISODiagConfig.ini"), "[ISO Service Names]\nSID01=Current data\n");
    platform::PrivateProfile::ClearCache();
    DeleteDiagServiceObjects();
    CreateDiagServiceObjects();
    EXPECT_EQ(DiagServiceRowTexts(DiagServiceList::Gmlan)[0], QStringLiteral("01 - Current data"));
    EXPECT_EQ(DiagServiceRowTexts(DiagServiceList::J1850)[0], QStringLiteral("01 - Current data"));
    // The object's own texts are read at each build.
    CCanDiagServs *mode2 = static_cast<CCanDiagServs *>(CDiagGlobalsMgr::GetInstance()->m_pISODiagSID2);
    ASSERT_NE(DiagObdRowService(DiagServiceList::Iso, 1), nullptr);
    EXPECT_EQ(DiagObdRowService(DiagServiceList::Iso, 1), mode2);
    mode2->m_strServiceName = QStringLiteral("Freeze");
    EXPECT_EQ(DiagServiceRowTexts(DiagServiceList::Iso)[1], QStringLiteral("02 - Freeze"));
}

TEST_F(DiagServiceListsTest, NoSetupIndicesByList)
{
    const std::map<int, int> gmlan = {{2, 2}, {3, 3}, {5, 5}, {8, 8}, {12, 12}, {16, 16}, {22, 22}};
    const std::map<int, int> iso = {{2, 2}, {3, 3}, {5, 5}, {8, 8}};
    const std::map<int, int> j1850 = {{2, 2}, {3, 3}, {6, 5}, {9, 8}};
    const struct {
        DiagServiceList list;
        const std::map<int, int> *indices;
    } cases[] = {{DiagServiceList::Gmlan, &gmlan}, {DiagServiceList::Iso, &iso}, {DiagServiceList::J1850, &j1850}};
    for (const auto &c : cases) {
        for (int r = -1; r <= DiagServiceRowCount(c.list); ++r) {
            const auto it = c.indices->find(r);
            EXPECT_EQ(DiagNoSetupIndex(c.list, r), it == c.indices->end() ? -1 : it->second)
                << int(c.list) << " row " << r;
        }
    }
}

TEST_F(DiagServiceListsTest, ObdRowsThatTakeTheChannel)
{
    const CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    auto s = [](auto *p) { return static_cast<CCanDiagServs *>(p); };
    const std::map<int, CCanDiagServs *> gmlan = {{0, s(d->m_pISODiagSID1)},
                                                  {1, s(d->m_pISODiagSID2)},
                                                  {4, s(d->m_pISODiagSID6)},
                                                  {6, s(d->m_pISODiagSID8)},
                                                  {7, s(d->m_pISODiagSID9)}};
    const std::map<int, CCanDiagServs *> j1850 = {{0, s(d->m_pISODiagSID1)},   {1, s(d->m_pISODiagSID2)},
                                                  {4, s(d->m_pJ1850DiagSID5)}, {5, s(d->m_pISODiagSID6)},
                                                  {7, s(d->m_pISODiagSID8)},   {8, s(d->m_pISODiagSID9)}};
    const struct {
        DiagServiceList list;
        const std::map<int, CCanDiagServs *> *rows;
        bool refills;
    } cases[] = {{DiagServiceList::Gmlan, &gmlan, false},
                 {DiagServiceList::Iso, &gmlan, true},
                 {DiagServiceList::J1850, &j1850, true}};
    for (const auto &c : cases) {
        EXPECT_EQ(DiagObdRowRefills(c.list), c.refills);
        for (int r = -1; r <= DiagServiceRowCount(c.list); ++r) {
            const auto it = c.rows->find(r);
            CCanDiagServs *expected = it == c.rows->end() ? nullptr : it->second;
            EXPECT_EQ(DiagObdRowService(c.list, r), expected) << int(c.list) << " row " << r;
        }
    }
    EXPECT_FALSE(DiagObdRowRefills(DiagServiceList::None));
}

TEST(DiagServiceLists, ListOfModeAndProtocol)
{
    const struct {
        uint32_t mode;
        const char *protocol;
        DiagServiceList list;
    } cases[] = {
        {0, "CAN - STD", DiagServiceList::Gmlan},        {0, "CAN - EXT", DiagServiceList::None},
        {0, "J1850 - 3H (PWM)", DiagServiceList::J1850}, {0, "J1850 - 3H (VPWM)", DiagServiceList::J1850},
        {1, "CAN - STD", DiagServiceList::Iso},          {1, "CAN - EXT", DiagServiceList::Iso},
        {1, "J1850 - 3H (PWM)", DiagServiceList::J1850}, {1, "J1850 - 3H (VPWM)", DiagServiceList::J1850},
        {1, "J1850 - 1H (VPWM)", DiagServiceList::None}, {1, "", DiagServiceList::None},
        {2, "CAN - STD", DiagServiceList::None},         {2, "J1850 - 3H (PWM)", DiagServiceList::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DiagServiceListFor(c.mode, QString::fromLatin1(c.protocol)), c.list) << c.mode << c.protocol;
    EXPECT_EQ(DiagServiceRowCount(DiagServiceList::None), 0);
}

TEST(DiagServiceLists, ExtentCountsOnlyTextsLongerThan65Characters)
{
    const struct {
        QStringList texts;
        int extent;
    } cases[] = {
        {{QString(70, QLatin1Char('x'))}, 700},
        {{QString(65, QLatin1Char('x'))}, 0},
        {{QString(66, QLatin1Char('x')), QString(10, QLatin1Char('x'))}, 660},
        {{QString(67, QLatin1Char('x')), QString(90, QLatin1Char('x')), QString(66, QLatin1Char('x'))}, 900},
        {{}, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DiagServiceListExtent(c.texts), c.extent) << c.texts.size();
}

TEST(DiagServiceLists, LeadingHexadecimalDigits)
{
    const struct {
        const char *text;
        uint32_t value;
    } cases[] = {{"243 - DefaultID", 0x243}, {" 18DB33F1", 0x18DB33F1}, {"7df", 0x7DF}, {"- 7", 0}, {"", 0},
                 {"123456789", 0x12345678}};
    for (const auto &c : cases)
        EXPECT_EQ(DiagLeadingHex(QString::fromLatin1(c.text)), c.value) << c.text;
}

} // namespace
