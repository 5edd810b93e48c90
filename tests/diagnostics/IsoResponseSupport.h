#pragma once
// Frames fed to the ISO 14229 services through the request list's dispatch, as the device link hands them over:
// echoes of the tester's own frames and frames received from the ECUs, on "CAN - STD" with the engine ECU's
// identifiers 7E0 / 7E8.
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/TimerHost.h"

#include <vector>

namespace diag_test {

struct IsoRec {
    uint32_t id;
    std::vector<uint8_t> data;
    uint32_t start, negative;
    bool operator==(const IsoRec &o) const
    {
        return id == o.id && data == o.data && start == o.start && negative == o.negative;
    }
};

inline std::vector<IsoRec> IsoRecords(const DiagFrameRecord *r)
{
    std::vector<IsoRec> out;
    for (; r != nullptr; r = r->pNext)
        out.push_back({r->nIdentifier, std::vector<uint8_t>(r->abData, r->abData + r->nLength), r->bMessageStart,
                       r->bNegative});
    return out;
}

class IsoFrameTest : public DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        d->m_nProtocolMode = 1;
        d->m_nDiagChannel = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        d->m_nUsdtRespId = 0x7E8;
        d->m_nRespIdRangeFirst = 0x7E8 - 0x7F;
        d->m_nRespIdRangeLast = 0x7E8 + 0x7F;
        d->m_nPhysRangeFirst = 0x7E0 - 0x7F;
        d->m_nPhysRangeLast = 0x7E0 + 0x7F;
        d->m_bResponseSeen = 0;
        d->m_bFinalResponseSeen = 0;
    }
    void TearDown() override
    {
        platform::TimerHost::Main().KillAllTimers();
        COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 0;
        COzmGlobalsMgr::GetInstance()->m_nFuncMultiFrameResponderId = 0;
        d->m_nProtocolMode = 0;
        DiagTest::TearDown();
    }
    DiagRequestNode *Request(uint8_t sid, uint32_t id = 0x7E0, bool physical = true)
    {
        DiagRequestNode *n = d->m_pRequestList->AddRequest(sid, 1);
        n->nChannel = 1;
        n->nRequestId = id;
        n->bPhysical = physical ? 1 : 0;
        return n;
    }
    void Rx(uint32_t id, std::vector<uint8_t> data, uint8_t channel = 1)
    {
        d->m_pRequestList->OnDiagFrame(channel, 200, id, uint8_t(data.size()), data.data(), 0);
    }
    void Echo(uint32_t id, std::vector<uint8_t> data)
    {
        d->m_pRequestList->OnDiagFrame(1, 100, id, uint8_t(data.size()), data.data(), 2);
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};

} // namespace diag_test
