#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagStartup.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>

namespace {
class DtcNamesTest : public diag_test::DiagTest {};
} // namespace

TEST_F(DtcNamesTest, NamesAfterTheSectionHeaderByTheirCode)
{
    WriteFile(QStringLiteral("VXDiagInput.ini"), "[OTHER]\n0001=not a name\n"
                                                 "  [DTC_NAMES]  \r\n"
                                                 "0100=Mass Air Flow Circuit\r\n"
                                                 "0200=first\n0200=second\n"
                                                 "[LATER]\n"
                                                 "0300 without equals\n"
                                                 "\n"
                                                 "zz99=no code\n"
                                                 "FFFF=the last code\n"
                                                 "0400=a=b\n");
    LoadDtcNames();
    const COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    EXPECT_EQ(g->DtcName(0x0100), QStringLiteral("Mass Air Flow Circuit"));
    EXPECT_EQ(g->DtcName(0x0200), QStringLiteral("second"));
    EXPECT_EQ(g->DtcName(0x0300), QStringLiteral("0300 without equals"));
    EXPECT_EQ(g->DtcName(0x0400), QStringLiteral("a=b"));
    EXPECT_TRUE(g->DtcName(0x0001).isEmpty());
    // The table is keyed by code: 0xFFFF has a name like any other code.
    EXPECT_EQ(g->DtcName(0xFFFF), QStringLiteral("the last code"));
    EXPECT_EQ(g->m_DtcNames.size(), 5);
}

TEST_F(DtcNamesTest, ALongLineGivesItsCodeItsFirstCharactersAndNothingElse)
{
    // 600 characters; characters 500 on spell the code 0200, which must keep its own name.
    QByteArray longLine = "0100=" + QByteArray(494, 'a');
    ASSERT_EQ(longLine.size(), 499);
    longLine += "0200=stolen" + QByteArray(600 - 499 - 11, 'b');
    ASSERT_EQ(longLine.size(), 600);
    // A line of exactly 499 characters and its line end is whole.
    const QByteArray exact = "0300=" + QByteArray(494, 'c');
    WriteFile(QStringLiteral("VXDiagInput.ini"),
              "[DTC_NAMES]\n0200=own name\n" + longLine + "\n" + exact + "\n0400=after\n" + longLine);
    LoadDtcNames();
    const COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    EXPECT_EQ(g->DtcName(0x0100), QString(494, QLatin1Char('a')));
    EXPECT_EQ(g->DtcName(0x0200), QStringLiteral("own name"));
    EXPECT_EQ(g->DtcName(0x0300), QString(494, QLatin1Char('c')));
    EXPECT_EQ(g->DtcName(0x0400), QStringLiteral("after"));
    EXPECT_EQ(g->m_DtcNames.size(), 4);
}

TEST_F(DtcNamesTest, AMissingFileOrSectionChangesNothing)
{
    COzmGlobalsMgr::GetInstance()->m_DtcNames.insert(7, QStringLiteral("kept"));
    LoadDtcNames();
    WriteFile(QStringLiteral("VXDiagInput.ini"), "[SOMETHING]\n0100=x\n");
    LoadDtcNames();
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_DtcNames.size(), 1);
}

TEST_F(DtcNamesTest, StartUpDefaultsFillEveryChannel)
{
    SetUpDiagnosticDefaults();
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    for (int c = 1; c <= 12; ++c) {
        ASSERT_NE(d->m_apChannelIdNodes[c], nullptr);
        EXPECT_EQ(d->m_apChannelIdNodes[c]->channel, uint32_t(c));
        EXPECT_NE(d->m_apAddrEntries[c - 1], nullptr);
    }
    EXPECT_EQ(d->m_apChannelIdNodes[0], nullptr);
    EXPECT_EQ(d->m_nCurPhysId, 0x20000000u);
    EXPECT_EQ(d->m_nCurUudtRespId, 0x5E8u);
    EXPECT_EQ(d->m_nMultiRespTimeout, 10000u);
    // The time-out setting of the settings file; a zero one would end every wait at once and is not taken.
    WriteFile(QStringLiteral("VXTavorlin.ini"), "[DIAGNOSTICS]\nTimeOutValue=2500\n");
    platform::PrivateProfile::ClearCache();
    SetUpDiagnosticDefaults();
    EXPECT_EQ(d->m_nMultiRespTimeout, 2500u);
    WriteFile(QStringLiteral("VXTavorlin.ini"), "[DIAGNOSTICS]\nTimeOutValue=0\n");
    platform::PrivateProfile::ClearCache();
    SetUpDiagnosticDefaults();
    EXPECT_EQ(d->m_nMultiRespTimeout, 10000u);
}

// Each protocol's set takes the identifiers of the current set that the protocol uses, the others 0; the sets of
// a channel follow one another in the order they were made and are found by their exact names.
TEST_F(DtcNamesTest, ProtocolSetsTakeTheIdentifiersOfTheirProtocol)
{
    SetUpDiagnosticDefaults();
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    d->m_nCurPhysId = 0x7E0;
    d->m_nCurFuncId = 0x101;
    d->m_nCurUsdtRespId = 0x7E8;
    d->m_nCurUudtRespId = 0x5E8;
    struct Case {
        const char *protocol;
        uint32_t physical, functional, usdt, uudt;
    };
    const Case cases[] = {
        {"CAN - STD", 0x7E0, 0x101, 0x7E8, 0x5E8},
        {"CAN - EXT", 0x7E0, 0x101, 0, 0},
        {"J1850 - 3H (PWM)", 0, 0x101, 0, 0},
        {"J1850 - 3H (VPWM)", 0, 0x101, 0, 0},
        {"J1939", 0, 0, 0, 0},
    };
    DiagChannelIdNode *node = d->m_apChannelIdNodes[4];
    ASSERT_NE(node, nullptr);
    for (const Case &c : cases)
        ASSERT_NE(d->AppendProtocolIdSet(node, QLatin1String(c.protocol)), nullptr) << c.protocol;
    const DiagProtocolIdSet *set = node->head;
    for (const Case &c : cases) {
        ASSERT_NE(set, nullptr) << c.protocol;
        EXPECT_EQ(set->protocol, QLatin1String(c.protocol));
        EXPECT_EQ(set->physicalId, c.physical) << c.protocol;
        EXPECT_EQ(set->functionalId, c.functional) << c.protocol;
        EXPECT_EQ(set->usdtRespId, c.usdt) << c.protocol;
        EXPECT_EQ(set->uudtRespId, c.uudt) << c.protocol;
        EXPECT_EQ(d->FindProtocolIdSet(node, QLatin1String(c.protocol)), set) << c.protocol;
        set = set->next;
    }
    EXPECT_EQ(set, nullptr);
    EXPECT_EQ(d->FindProtocolIdSet(node, QStringLiteral("can - std")), nullptr);
    EXPECT_EQ(d->FindProtocolIdSet(d->m_apChannelIdNodes[5], QStringLiteral("CAN - STD")), nullptr);
    EXPECT_EQ(d->FindProtocolIdSet(nullptr, QStringLiteral("CAN - STD")), nullptr);
}
