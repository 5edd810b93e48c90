#pragma once
// GMLAN services against the simulator's ECUs on channel 1 ("CAN - STD": ECM 0x243 / 0x643, TCM 0x244 / 0x644,
// functional 0x101 with the extended address 0xFE), requests sent by their service objects and their echoes and
// answers filed through the device link's receive road.
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "platform/TimerHost.h"

#include <functional>
#include <vector>

namespace diag_test {

class GmlanDeviceTest : public DiagDeviceTest {
protected:
    void SetUp() override
    {
        m_bWithEcus = true;
        DiagDeviceTest::SetUp();
        ASSERT_EQ(dev->SetChannelFilterMode(1, 1), uint32_t(VX_OK));
        Settle();
        d->m_nProtocolMode = 0;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        d->m_nDiagChannel = 1;
        d->m_nActiveDiagChannel = 1;
        d->m_nPhyslAddr = 0x243;
        d->m_nFunctAddr = 0x101;
        d->m_nExtAddr = 0xFE;
        d->m_bEchoSeqWrapped = 0;
        d->m_bRespSeqWrapped = 0;
    }
    void TearDown() override
    {
        platform::TimerHost::Main().KillAllTimers();
        DiagDeviceTest::TearDown();
    }
    // Runs the simulator's time on in steps of 10 ms until done holds (2 s at the most); whether it holds.
    bool RunUntil(const std::function<bool()> &done)
    {
        for (int step = 0; step < 200 && !done(); ++step) {
            sim->advance(10);
            Settle();
        }
        return done();
    }
    void Run(int ms)
    {
        for (int t = 0; t < ms; t += 10) {
            sim->advance(10);
            Settle();
        }
    }
    static std::vector<DiagFrameRecord *> List(DiagFrameRecord *r)
    {
        std::vector<DiagFrameRecord *> out;
        for (; r != nullptr; r = r->pNext)
            out.push_back(r);
        return out;
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};

} // namespace diag_test
