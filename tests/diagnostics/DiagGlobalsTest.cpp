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
    // The identifiers the setup dialog and the registration start from, each its own value.
    const struct {
        const char *name;
        uint32_t value, expected;
    } starts[] = {
        {"block 0 USDT response", d->m_aIdBlock[0][2], 0},
        {"block 0 UUDT response", d->m_aIdBlock[0][3], 0},
        {"block 1 size", d->m_aIdBlock[1][0], 8},
        {"block 1 USDT response", d->m_aIdBlock[1][2], 0x7E8},
        {"block 1 UUDT response", d->m_aIdBlock[1][3], 0x5E8},
        {"response range last", d->m_nRespIdRangeLast, 0},
        {"physical address", d->m_nPhyslAddr, 0x243},
        {"USDT response", d->m_nUsdtRespId, 0x643},
        {"UUDT response", d->m_nUudtRespId, 0x543},
        {"functional request", d->m_nFunctionalReqId, 0x7DF},
        {"OBD physical request", d->m_nObdPhysicalReqId, 0x7E0},
        {"response tolerance", d->m_nRespIdTolerance, 0x7F},
        {"current physical", d->m_nCurPhysId, 0x243},
        {"current functional", d->m_nCurFuncId, 0x101},
        {"current USDT response", d->m_nCurUsdtRespId, 0x643},
        {"current UUDT response", d->m_nCurUudtRespId, 0x543},
        {"functional id count", d->m_nFunctionalIdCount, 2},
        {"launch physical", d->m_bLaunchPhysical, 1},
        {"diagnostic type", d->m_nDiagType, 1},
    };
    for (const auto &s : starts)
        EXPECT_EQ(s.value, s.expected) << s.name;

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
