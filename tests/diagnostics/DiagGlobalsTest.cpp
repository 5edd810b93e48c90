#include "diagnostics/DiagGlobalsMgr.h"

#include <gtest/gtest.h>

TEST(DiagGlobals, StartValuesAndTheSecondNamesShareTheirMembers)
{
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    EXPECT_EQ(d->m_aIdBlock[0][0], 1u);
    EXPECT_EQ(d->m_aIdBlock[0][1], 0x243u);
    EXPECT_EQ(d->m_aIdBlock[1][1], 0x7E0u);
    EXPECT_EQ(d->m_nRespIdRangeFirst, 0u);
    EXPECT_EQ(d->m_nRespLineLast, -1);
    EXPECT_EQ(d->m_nTransmitOptions, 4);
    EXPECT_EQ(d->m_nActiveDiagChannel, 1u);
    EXPECT_EQ(d->m_astrPhysicalReqIds.size(), 8);
    for (DiagAddrEntry *head : d->m_apAddrEntries) {
        EXPECT_EQ(head, nullptr);
    }

    d->m_nTstrPrstPadding = 2;
    EXPECT_EQ(d->m_nTransmitOptions, 2);
    d->m_bEnableTesterPresent = 1;
    EXPECT_EQ(d->m_bTesterPresentEnabled, 1u);
    d->m_nIdComboKind = 3;
    EXPECT_EQ(d->m_nContextIdCombo, 3u);
    d->m_anUsdtResponseIds[4] = 0x7DF;
    EXPECT_EQ(d->m_anUsdtRegIds[4], 0x7DFu);
}

TEST(DiagGlobals, ResetPutsEverythingBackAndFreesTheLists)
{
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    d->BuildDefaultAddrIds();
    d->m_nTransmitOptions = 0;
    d->m_strDiagProtocol = QStringLiteral("CAN - EXT");
    d->m_astrPhysicalReqIds.clear();
    d->ResetState();
    EXPECT_EQ(d->m_apAddrEntries[0], nullptr);
    EXPECT_EQ(d->m_nTransmitOptions, 4);
    EXPECT_TRUE(d->m_strDiagProtocol.isEmpty());
    EXPECT_EQ(d->m_astrPhysicalReqIds.first(), QStringLiteral("7E0"));
    // The second names still point at the members after the reset.
    d->m_nTstrPrstPadding = 0;
    EXPECT_EQ(d->m_nTransmitOptions, 0);
}

TEST(DiagGlobals, ProtocolIdSetsHoldTheIdentifiersOfTheirProtocol)
{
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    DiagChannelIdNode node;
    d->m_nCurPhysId = 0x20000000;
    d->m_nCurFuncId = 0x7DF;
    d->m_nCurUsdtRespId = 0x7E8;
    d->m_nCurUudtRespId = 0x5E8;
    DiagProtocolIdSet *std = d->AppendProtocolIdSet(&node, QStringLiteral("CAN - STD"));
    DiagProtocolIdSet *ext = d->AppendProtocolIdSet(&node, QStringLiteral("CAN - EXT"));
    DiagProtocolIdSet *pwm = d->AppendProtocolIdSet(&node, QStringLiteral("J1850 - 3H (PWM)"));
    EXPECT_EQ(d->FindProtocolIdSet(&node, QStringLiteral("CAN - STD")), std);
    EXPECT_EQ(d->FindProtocolIdSet(&node, QStringLiteral("CAN - EXT")), ext);
    EXPECT_EQ(d->FindProtocolIdSet(&node, QStringLiteral("J1850 - 3H (PWM)")), pwm);
    EXPECT_EQ(d->FindProtocolIdSet(&node, QStringLiteral("can - std")), nullptr);
    EXPECT_EQ(d->FindProtocolIdSet(nullptr, QStringLiteral("CAN - STD")), nullptr);
    EXPECT_EQ(std->uudtRespId, 0x5E8u);
    EXPECT_EQ(ext->physicalId, 0x20000000u);
    EXPECT_EQ(ext->usdtRespId, 0u);
    EXPECT_EQ(pwm->functionalId, 0x7DFu);
    EXPECT_EQ(pwm->physicalId, 0u);
    for (DiagProtocolIdSet *s = node.head; s != nullptr;) {
        DiagProtocolIdSet *n = s->next;
        delete s;
        s = n;
    }
}
