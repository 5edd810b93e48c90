#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagMonitoring.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/obd/ObdServices.h"
#include "diagnostics/ui/RespView.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

namespace {
class DiagMonitoringTest : public diag_test::DiagTest {
protected:
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};
} // namespace

TEST_F(DiagMonitoringTest, StartResetsTheRunStateAndEmptiesTheRequests)
{
    d->m_anFunctionalIds[0] = 0x101;
    d->m_anFunctionalIds[1] = 0x7DF;
    d->m_nFunctionalIdCount = 2;
    d->m_bHotKeyUsdtRegSent = d->m_bUsdtRegWith7DF = d->m_bUsdtRegWithout7DF = 1;
    d->m_bDpidMonitorActive = 1;
    d->m_nDpidRowIndex = 4;
    d->m_nDpidGroupCount = 2;
    d->m_pRequestList->AddRequest(0x22, 1);
    // Mode 01 holds a group of the diagnostic channel, mode 02 only one of another channel.
    d->m_nDiagChannel = 3;
    d->m_pISODiagSID1->IdGroups()->AddGroup(3);
    d->m_pISODiagSID1->IdGroups()->AddGroup(5);
    d->m_pISODiagSID2->IdGroups()->AddGroup(4);
    CRespView view;
    view.m_cbEcu->addItem(QStringLiteral("x"));

    DiagOnMonitoringStart();
    EXPECT_EQ(d->m_bFunctionalIdsHave7DF, 1u);
    EXPECT_EQ(d->m_bHotKeyUsdtRegSent + d->m_bUsdtRegWith7DF + d->m_bUsdtRegWithout7DF, 0u);
    EXPECT_EQ(d->m_bDpidMonitorActive, 0u);
    EXPECT_EQ(d->m_nDpidRowIndex, -1);
    EXPECT_EQ(d->m_nDpidGroupCount, 0u);
    EXPECT_EQ(d->m_pRequestList->GetLast(), nullptr);
    EXPECT_EQ(d->m_pISODiagSID1->IdGroups()->FindGroup(5), nullptr); // the whole list goes
    EXPECT_NE(d->m_pISODiagSID2->IdGroups()->FindGroup(4), nullptr);
    EXPECT_EQ(view.m_cbEcu->count(), 0);
    EXPECT_FALSE(view.m_cbEcu->isEnabled());
}

TEST_F(DiagMonitoringTest, StopClosesTheCaptureAndOffersDisplayForAPacketRead)
{
    CRespView view;
    view.m_pDisplay->setEnabled(false);
    d->m_nDpidRowIndex = 6;
    d->m_nActiveDiagChannel = 4;
    d->m_pRequestList->AddRequest(0xAA, 1);
    DiagOnMonitoringStop();
    EXPECT_EQ(d->m_nDpidRowCount, 7u);
    EXPECT_EQ(d->m_nDpidRowIndex, -1);
    EXPECT_EQ(d->m_nDiagChannel, 4);
    EXPECT_TRUE(view.m_pDisplay->isEnabled());

    view.m_pDisplay->setEnabled(false);
    d->m_pRequestList->AddRequest(0x22, 1);
    DiagOnMonitoringStop();
    EXPECT_FALSE(view.m_pDisplay->isEnabled());
    EXPECT_EQ(d->m_nDpidRowCount, 7u); // no index: the count stays
}
