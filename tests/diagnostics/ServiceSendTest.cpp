/*
 * Sends diagnostic services through the device to the simulator and compares the channel,
 * identifier and bytes that arrive with those expected. The tests put addresses and settings in
 * the diagnostic globals, have the service rebuild its request, choose physical or functional
 * addressing and then send. A send also leaves a record in the request list, which is checked for
 * the service, addressing and channel, or for its absence. Received frames and request records
 * both accumulate, so steps that need a fresh start clear them first.
 */
#include "DiagTestSupport.h"

#include "app/DeviceAndChannelState.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/iso/IsoDiagSID3E.h"
#include "diagnostics/iso/IsoServices.h"
#include "diagnostics/obd/ObdServices.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/TimerHost.h"

#include "TestMain.h"

#include <gtest/gtest.h>

namespace {

using diag_test::DiagDeviceTest;
using Usdt = DiagDeviceTest::Usdt;
using Bytes = std::vector<uint8_t>;

class ServiceSendTest : public DiagDeviceTest {
protected:
    // The base set-up runs first, so that the values below are the ones in force when a test
    // starts.
    void SetUp() override
    {
        DiagDeviceTest::SetUp();
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        d->m_nDiagChannel = 3;
        d->m_nExtAddr = 0xFE;
        d->m_nPhyslAddr = 0x7E0;
        d->m_nFunctAddr = 0x7DF;
        d->m_nTstrPrstAddr = 0x101;
    }
    void TearDown() override
    {
        // A send can start a repeating tester-present timer. The timers must stop before the base
        // takes its set-up down, or one could fire during or after that.
        platform::TimerHost::Main().KillAllTimers();
        DiagDeviceTest::TearDown();
    }
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};

} // namespace

TEST_F(ServiceSendTest, FunctionalIsoRequestsDropTheExtendedAddressUnlessAskedFor)
{
    struct Case {
        const char *protocol;
        uint32_t functionalId;
        uint32_t useExtAddr;
        Bytes sent;
    };
    // The leading FE is the extended address from the set-up. On 7DF it is dropped unless the
    // setting asks for it, on 101 it stays even without the setting, and on 29 bits it is absent
    // even with it.
    const Case cases[] = {
        {"CAN - STD", 0x7DF, 0, {0x10, 0x01}},
        {"CAN - STD", 0x7DF, 1, {0xFE, 0x10, 0x01}},
        {"CAN - STD", 0x101, 0, {0xFE, 0x10, 0x01}},
        {"CAN - EXT", 0x18DB33F1, 1, {0x10, 0x01}},
    };
    CISODiagSID10 *s = d->m_pISODiagSID10;
    for (const Case &c : cases) {
        sim->clearReceived();
        d->m_pRequestList->RemoveAll();
        d->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        d->m_nFunctAddr = c.functionalId;
        COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = c.useExtAddr;
        // Rebuilt after the globals have changed, so that this row's protocol, identifier and
        // setting reach the request.
        s->RebuildRequest();
        s->m_bPhysicalAddressing = 0;
        ASSERT_EQ(s->SendRequest(), 1u);
        EXPECT_EQ(UsdtData(), (std::vector<Usdt>{{3, c.functionalId, c.sent}})) << c.protocol;
        const DiagRequestNode *n = d->m_pRequestList->GetLast();
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->nSid, 0x10);
        EXPECT_EQ(n->bPhysical, 0u);
        EXPECT_EQ(n->nRequestId, c.functionalId);
        // Character 6 of the protocol name is the S of STD or the E of EXT, so the expected code
        // is 1 for 11 bits and 2 for 29 bits.
        EXPECT_EQ(n->nProtocolCode, c.protocol[6] == 'S' ? 1u : 2u);
    }
    // A physical request goes unchanged, whatever "Use Ext. Add." says.
    sim->clearReceived();
    d->m_strDiagProtocol = QStringLiteral("CAN - STD");
    s->RebuildRequest();
    // The last row left the extended address setting at 1, yet the physical frame to 7E0 carries
    // no FE.
    s->m_bPhysicalAddressing = 1;
    d->m_nProtocolMode = 1;
    s->m_bTesterPresent = 1;
    ASSERT_EQ(s->SendRequest(), 1u);
    EXPECT_EQ(UsdtData(), (std::vector<Usdt>{{3, 0x7E0, {0x10, 0x01}}}));
    EXPECT_EQ(d->m_pRequestList->GetLast()->bPhysical, 1u);
    // With its flag set the request starts tester present on the diagnostic channel (timer 2121 + 3).
    EXPECT_TRUE(platform::TimerHost::Main().IsTimerActive(2124));
    // The array counts channels from zero, so channel 3 is entry 2.
    EXPECT_EQ(d->m_abTesterPresentOn[2], 1u);
}

// The second argument of SendTesterPresent separates the periodic form (0) from a launched one
// (1). The first is the channel, which need not be the diagnostic channel 3 of the set-up.
TEST_F(ServiceSendTest, TheIsoTesterPresentPeriodicFormGoesToTheTesterPresentAddress)
{
    CISODiagSID3E *tp = d->m_pISODiagSID3E;
    tp->m_bResponseRequired = 0;
    tp->m_bySubFunction = 0x80;
    COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 0;
    tp->RebuildRequest();
    ASSERT_EQ(tp->SendTesterPresent(uint8_t(5), 0), 1u);
    // Only the functional address changes. Both frames still go to 101, the tester-present
    // address, but the second gains FE: the functional address decides the extended byte, not
    // where the frame goes.
    d->m_nFunctAddr = 0x101;
    tp->RebuildRequest();
    ASSERT_EQ(tp->SendTesterPresent(uint8_t(5), 0), 1u);
    // Both frames are compared at once because the simulator was not cleared between the two
    // sends.
    EXPECT_EQ(UsdtData(), (std::vector<Usdt>{{5, 0x101, {0x3E, 0x80}}, {5, 0x101, {0xFE, 0x3E, 0x80}}}));
    EXPECT_EQ(d->m_pRequestList->GetLast(), nullptr); // the periodic form registers nothing
    // The tester-present timers reach it through the diagnostic globals.
    sim->clearReceived();
    d->m_pIsoTesterPresent->SendTesterPresent(7u);
    EXPECT_EQ(UsdtData().size(), 1u);
    // Launched: registered; physical goes to the physical address.
    sim->clearReceived();
    tp->m_bPhysicalAddressing = 1;
    ASSERT_EQ(tp->SendTesterPresent(uint8_t(2), 1), 1u);
    EXPECT_EQ(UsdtData(), (std::vector<Usdt>{{2, 0x7E0, {0x3E, 0x80}}}));
    ASSERT_NE(d->m_pRequestList->GetLast(), nullptr);
    EXPECT_EQ(d->m_pRequestList->GetLast()->nChannel, 2);
    EXPECT_EQ(d->m_pRequestList->GetLast()->nSid, 0x3E);
    // Launched functionally: registered on the channel it was given, which both records keep.
    sim->clearReceived();
    tp->m_bPhysicalAddressing = 0;
    ASSERT_EQ(tp->SendTesterPresent(uint8_t(4), 1), 1u);
    EXPECT_EQ(UsdtData(), (std::vector<Usdt>{{4, 0x101, {0xFE, 0x3E, 0x80}}}));
    ASSERT_NE(d->m_pRequestList->GetLast(), nullptr);
    EXPECT_EQ(d->m_pRequestList->GetLast()->nChannel, 4);
    EXPECT_EQ(d->m_pRequestList->GetLast()->nRequestId, 0x101u);
    EXPECT_EQ(d->m_pRequestList->GetLast()->bPhysical, 0u);
    EXPECT_EQ(tp->m_PhysicalRequest.nChannel, 4);
    EXPECT_EQ(tp->m_FunctionalRequest.nChannel, 4);
    // Its slot-0 send sends nothing.
    sim->clearReceived();
    // The return value is 1 although no frame goes out, so it does not prove a transmission.
    EXPECT_EQ(tp->SendRequest(), 1u);
    EXPECT_TRUE(UsdtData().empty());
}

TEST_F(ServiceSendTest, GmlanAndObdRequests)
{
    d->m_nProtocolMode = 0;
    CInitDiagOprn *s = d->m_pInitDiagOprn;
    s->RebuildRequest();
    s->m_bPhysicalAddressing = 0;
    ASSERT_EQ(s->SendRequest(), 1u);
    // OBD mode 01 on the functional identifier: the stored query 01 00.
    d->m_pISODiagSID1->m_PhysicalRequest.nId = 0x7E0;
    // The OBD request records are filled in by hand here, without a rebuild, so the identifier and
    // the channel must both be set before sending.
    d->m_pISODiagSID1->m_FunctionalRequest.nId = 0x7DF;
    d->m_pISODiagSID1->m_FunctionalRequest.nChannel = 3;
    d->m_pISODiagSID1->m_bPhysicalAddressing = 0;
    ASSERT_EQ(d->m_pISODiagSID1->SendRequest(), 1u);
    // The GMLAN request carries FE on 7DF, while the OBD query on the same identifier goes without
    // it.
    EXPECT_EQ(UsdtData(), (std::vector<Usdt>{{3, 0x7DF, {0xFE, 0x10, 0x02}}, {3, 0x7DF, {0x01, 0x00}}}));
    const DiagRequestNode *n = d->m_pRequestList->GetLast();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->nSid, 0x01);
    EXPECT_EQ(n->bPhysical, 0u);
    // An identifier that is no diagnostic request identifier goes out unregistered.
    d->m_pRequestList->RemoveAll();
    // 123 is outside the request identifiers. The send still succeeds, but no record is made that
    // could collect answers.
    d->m_pISODiagSID1->m_FunctionalRequest.nId = 0x123;
    ASSERT_EQ(d->m_pISODiagSID1->SendRequest(), 1u);
    EXPECT_EQ(d->m_pRequestList->GetLast(), nullptr);
}

TEST_F(ServiceSendTest, ARefusedSendIsReportedAndRegistersNothing)
{
    // With the link flags cleared the device refuses each send in this test.
    dev->ClearLinkFlags();
    CISODiagSID11 *s = d->m_pISODiagSID11;
    // Asks for tester present too, so that the check below shows a refused send does not switch it
    // on for channel 3.
    s->m_bTesterPresent = 1;
    EXPECT_EQ(s->SendRequest(), 0u);
    EXPECT_EQ(testing_support::Messages().LastText(),
              QStringLiteral("Diagnostic service request could not be sent due to communication problem"));
    EXPECT_EQ(d->m_pRequestList->GetLast(), nullptr);
    EXPECT_EQ(d->m_abTesterPresentOn[2], 0u);
    // The GMLAN text of this service ends with a full stop; the link control service has it too.
    EXPECT_EQ(d->m_pDisNormComm->SendRequest(), 0u);
    // Each refused send replaces the last message, so the text is read straight after the send it
    // belongs to.
    EXPECT_TRUE(testing_support::Messages().LastText().endsWith(QLatin1Char('.')));
    d->m_pISODiagSID87->m_bPhysicalAddressing = 0;
    EXPECT_EQ(d->m_pISODiagSID87->SendRequest(), 0u);
    EXPECT_TRUE(testing_support::Messages().LastText().endsWith(QLatin1Char('.')));
}
