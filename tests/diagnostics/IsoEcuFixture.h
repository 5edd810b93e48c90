#pragma once
// ISO 14229 requests sent by their service objects to the simulator's ECUs, their echoes and answers filed through
// the device link's receive road: channel 1 ("CAN - STD", engine ECU 7E0 / 7E8) and channel 3 ("CAN - EXT", engine
// ECU 18DA10F1, functional 18DB33F1), both with the device's receive filter open. Set m_bFc29Swap11 before SetUp
// for the simulator's 29-bit flow control to the answer's 11-bit fields exchanged. The wait for an answer's next
// consecutive frame runs on a fake clock that only the test moves: it never runs out by itself.
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/iso/IsoServices.h"
#include "platform/Clock.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace diag_test {

class IsoEcuTest : public DiagDeviceTest {
protected:
    using Bytes = std::vector<uint8_t>;

    void SetUp() override;
    void TearDown() override;
    // The diagnostic channel and protocol the requests go out on.
    void UseChannel(uint8_t channel, const QString &protocol);
    // A service's request on the given addressing and identifier, sent: the newest node of the request list.
    DiagRequestNode *Send(CIsoDiagService *s, bool physical, uint32_t id);
    // Lets the simulator's time run in steps while the condition does not hold.
    bool RunUntil(const std::function<bool()> &done);

    // The first byte (the protocol control information) of each record.
    static Bytes Pcis(const DiagFrameRecord *r);
    static size_t Count(const DiagFrameRecord *r);
    // The message bytes of a segmented answer from its records: the first frame's after its length field and the
    // consecutive frames' after their control byte; flow-control records carry none.
    static Bytes Message(const DiagFrameRecord *r, size_t firstAt);
    // The first flow-control record, or none.
    static const DiagFrameRecord *FlowControl(const DiagFrameRecord *r);
    static std::string Hex(const Bytes &b);

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    platform::FakeClock m_clock{5000};
};

} // namespace diag_test
