// Mode 02 requests as the device receives them, and the simulator's ECUs' freeze-frame answers filed on the
// request and decoded for the response view.
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "diagnostics/obd/ObdServices.h"
#include "framework/ViewMgr.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include "TestMain.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using Bytes = std::vector<uint8_t>;

class ObdFreezeFrameDevice : public diag_test::DiagDeviceTest {
protected:
    void SetUp() override
    {
        m_bWithEcus = WithEcus();
        DiagDeviceTest::SetUp();
        WriteFile(QStringLiteral("VXISODiagInput.ini"), "[PID0C]\nNumOfDataBytes=2\n[PID0D]\nNumOfDataBytes=1\n");
        platform::PrivateProfile::ClearCache();
        for (uint32_t ch : {1u, 8u})
            ASSERT_EQ(dev->SetChannelFilterMode(ch, 1), uint32_t(VX_OK));
        Settle();
        sim->clearReceived();
        d->m_nProtocolMode = 1;
        UseChannel(1, QStringLiteral("CAN - STD"));
        d->m_nUsdtRespId = 0x7E8;
        s = d->m_pISODiagSID2;
        s->m_bTesterPresent = 0;
        s->m_PhysicalRequest.Reset(1, 0x7E0, 1);
        s->m_FunctionalRequest.Reset(1, 0x7DF, 1);
        CViewMgr::GetInstance()->m_pObdEcuList = &ecus;
    }
    void TearDown() override
    {
        CViewMgr::GetInstance()->m_pObdEcuList = nullptr;
        platform::TimerHost::Main().KillAllTimers();
        d->m_nProtocolMode = 0;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        std::memset(d->m_abTesterPresentOn, 0, sizeof d->m_abTesterPresentOn);
        DiagDeviceTest::TearDown();
    }
    virtual bool WithEcus() const { return false; }
    void UseChannel(uint8_t channel, const QString &protocol)
    {
        d->m_nDiagChannel = channel;
        d->m_nActiveDiagChannel = channel;
        d->m_strDiagProtocol = protocol;
    }
    DiagRequestNode *Send(bool physical, uint8_t step, Bytes bytes, uint32_t expect = 1)
    {
        DiagRequestRecord &r = physical ? s->m_PhysicalRequest : s->m_FunctionalRequest;
        r.nChannel = d->m_nDiagChannel;
        s->m_bPhysicalAddressing = physical ? 1 : 0;
        s->m_nRequestKind = step;
        (step == 0 ? s->m_abSupReq : s->m_abPidReq) = bytes;
        d->m_pRequestList->RemoveAll();
        EXPECT_EQ(s->SendRequest(), expect);
        return d->m_pRequestList->GetLast();
    }
    bool RunUntil(const std::function<bool()> &done)
    {
        for (int step = 0; step < 400 && !done(); ++step) {
            sim->advance(10);
            Settle();
        }
        return done();
    }
    static size_t Count(const DiagFrameRecord *r)
    {
        size_t n = 0;
        for (; r != nullptr; r = r->pNext)
            ++n;
        return n;
    }
    void DecodeAll(const DiagRequestNode *n, bool j1850 = false)
    {
        for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext) {
            if (r->bNegative != 0 || r->bFlowControl != 0)
                continue;
            if (j1850)
                s->DecodeJ1850Response(r->abData, r->nIdentifier);
            else
                s->DecodeCanResponse(r->abData, r->nIdentifier,
                                     r->bSingleFrame ? 0x00 : r->bMessageStart ? 0x10 : 0x20);
        }
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CISODiagSID2 *s = nullptr;
    CObdEcuRespList ecus;
};

class ObdFreezeFrameEndToEnd : public ObdFreezeFrameDevice {
protected:
    bool WithEcus() const override { return true; }
};

} // namespace

TEST_F(ObdFreezeFrameDevice, RequestsAndTesterPresent)
{
    s->m_bTesterPresent = 1;
    // Three "None" rows: the mode byte alone.
    DiagRequestNode *n = Send(false, 1, {0x02});
    EXPECT_EQ(UsdtData(), (std::vector<Usdt>{{1, 0x7DF, {0x02}}}));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->nObdStep, 1u);
    EXPECT_EQ(n->nSid, 0x02);
    EXPECT_EQ(d->m_abTesterPresentOn[0], 1u);
    sim->clearReceived();
    n = Send(true, 1, {0x02, 0x0C, 0x00});
    EXPECT_EQ(UsdtData(), (std::vector<Usdt>{{1, 0x7E0, {0x02, 0x0C, 0x00}}}));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->abEcuMap[0], 0u); // mode 02 marks no ECU
    // J1850: physical refused with its message; functional sent without tester present.
    UseChannel(8, QStringLiteral("J1850 - 3H (VPWM)"));
    s->m_FunctionalRequest.nId = 0x686AF1;
    sim->clearReceived();
    const int before = testing_support::Messages().Count();
    EXPECT_EQ(Send(true, 0, {0x02, 0x00, 0x00}, 0), nullptr);
    EXPECT_EQ(testing_support::Messages().Count(), before + 1);
    EXPECT_EQ(testing_support::Messages().LastText(),
              QStringLiteral("This service does not support physical addressing."));
    EXPECT_NE(Send(false, 0, {0x02, 0x00, 0x00}), nullptr);
    EXPECT_EQ(d->m_abTesterPresentOn[7], 0u);
    // A refused CAN send starts nothing.
    UseChannel(1, QStringLiteral("CAN - STD"));
    std::memset(d->m_abTesterPresentOn, 0, sizeof d->m_abTesterPresentOn);
    platform::TimerHost::Main().KillAllTimers();
    dev->ClearLinkFlags();
    EXPECT_EQ(Send(false, 0, {0x02, 0x00, 0x00}, 0), nullptr);
    EXPECT_EQ(d->m_abTesterPresentOn[0], 0u);
}

TEST_F(ObdFreezeFrameEndToEnd, APhysicalRequestOfTwoPidsIsAnsweredInTwoFrames)
{
    sim->runScript("obd ECM pid 0C = 1A F8\nobd ECM pid 0D = 32\n");
    DiagRequestNode *n = Send(true, 1, {0x02, 0x0C, 0x00, 0x0D, 0x00});
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    EXPECT_EQ(n->pResponseFrames->abData[0], 0x10); // a first frame
    EXPECT_EQ(Count(n->pResponseFrames), 3u);       // with the flow control and one consecutive frame
    DecodeAll(n);
    const ObdEcuRecord *r = ecus.FindEcu(0x7E8);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->m_nEntryCount, 2u);
    EXPECT_EQ(r->m_aEntries[0].nId, 0x0C);
    EXPECT_EQ(r->m_aEntries[0].abData[0], 0x1A);
    EXPECT_EQ(r->m_aEntries[0].abData[1], 0xF8);
    EXPECT_EQ(r->m_aEntries[1].nId, 0x0D);
    EXPECT_EQ(r->m_aEntries[1].abData[0], 0x32);
}

TEST_F(ObdFreezeFrameEndToEnd, AFunctionalStepOneIsAnsweredByBothEcus)
{
    DiagRequestNode *n = Send(false, 0, {0x02, 0x00, 0x00});
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Count(n->pResponseFrames) == 2; }));
    DecodeAll(n);
    for (uint32_t id : {0x7E8u, 0x7E9u}) {
        const ObdEcuRecord *r = ecus.FindEcu(id);
        ASSERT_NE(r, nullptr) << id;
        ASSERT_EQ(r->m_nEntryCount, 1u);
        EXPECT_EQ(r->m_aEntries[0].nId, 0x00);
        EXPECT_NE(std::memcmp(r->m_aEntries[0].abData, "\0\0\0\0", 4), 0);
    }
}

TEST_F(ObdFreezeFrameEndToEnd, J1850OnePair)
{
    sim->runScript("obd ECMV pid 0D = 32\n");
    UseChannel(8, QStringLiteral("J1850 - 3H (VPWM)"));
    s->m_FunctionalRequest.nId = 0x686AF1;
    d->m_nFunctAddr = 0x686AF1;
    DiagRequestNode *n = Send(false, 1, {0x02, 0x0D, 0x00});
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Count(n->pResponseFrames) == 1; }));
    DecodeAll(n, true);
    const ObdEcuRecord *r = ecus.FindEcu(0x486B10);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->m_nEntryCount, 1u);
    EXPECT_EQ(r->m_aEntries[0].nId, 0x0D);
    EXPECT_EQ(r->m_aEntries[0].abData[0], 0x32);
}
