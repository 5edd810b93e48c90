#pragma once
// Recording stand-ins for the service objects of the service table: each is an object of the service's own class
// whose frame handler writes down what it was offered and, when given a store, stores the frame as a service
// handler does. Installed into a slot of the diagnostic globals for a test.
#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagRequestList.h"

#include <functional>
#include <memory>
#include <vector>

namespace diag_test {

struct OfferedFrame {
    const CCanDiagServs *handler;
    DiagRequestNode *node;
    uint32_t id;
    uint8_t firstByte;
};

// What every recording handler appends to, and the store they run (none: they only record).
struct HandlerLog {
    std::vector<OfferedFrame> offered;
    std::function<void(CCanDiagServs *, DiagRequestNode *, uint8_t, uint32_t, uint32_t, uint8_t, uint8_t *, uint32_t)>
        store;
};

template <class Service>
class Recording : public Service {
public:
    explicit Recording(HandlerLog *log) : m_log(log) {}
    uint32_t OnResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                             uint8_t *data, uint32_t flags) override
    {
        m_log->offered.push_back({this, node, id, length > 0 ? data[0] : uint8_t(0)});
        if (m_log->store)
            m_log->store(this, node, channel, timeStamp, id, length, data, flags);
        return 1;
    }

private:
    HandlerLog *m_log;
};

// Owns the stand-ins; the slots point at them until the test ends (the service table then clears every slot).
class RecordingTable {
public:
    template <class Service>
    CCanDiagServs *Install(Service *&slot)
    {
        auto r = std::make_unique<Recording<Service>>(&log);
        slot = r.get();
        CCanDiagServs *base = r.get();
        m_owned.push_back(std::move(r));
        return base;
    }
    HandlerLog log;

private:
    std::vector<std::unique_ptr<CCanDiagServs>> m_owned;
};

// A store as a service's handler makes it: every frame from the vehicle that the answer test accepts becomes a
// filled response record of the request offered (message start for single and first frames).
void StoreEveryAnswer(HandlerLog &log, std::function<bool(const DiagRequestNode *node, uint32_t id)> accepts);

} // namespace diag_test
