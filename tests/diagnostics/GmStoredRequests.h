#pragma once
// Stored GMLAN requests for the response view's tests, with the record flags the GMLAN services give their frames:
// the tester's request echo, positive single and first frames (they carry the response id), consecutive frames,
// flow-control frames, negative answers and the UUDT answer frames of the multi-answer services.
#include "diagnostics/DiagRequestList.h"

#include <vector>

namespace gm_test {

enum class Kind { Request, Single, First, Consecutive, FlowControl, Negative, Uudt, Plain };

struct Rec {
    uint32_t id;
    std::vector<uint8_t> bytes;
    Kind kind;
    uint8_t usdt = 0; // bit 0 time-out, bit 1 sequence error
};

inline Rec Req(uint32_t id, std::vector<uint8_t> b) { return {id, std::move(b), Kind::Request}; }
inline Rec Sf(uint32_t id, std::vector<uint8_t> b) { return {id, std::move(b), Kind::Single}; }
inline Rec Ff(uint32_t id, std::vector<uint8_t> b) { return {id, std::move(b), Kind::First}; }
inline Rec Cf(uint32_t id, std::vector<uint8_t> b) { return {id, std::move(b), Kind::Consecutive}; }
inline Rec Fc(uint32_t id, std::vector<uint8_t> b = {0x30, 0x00, 0x00}) { return {id, std::move(b), Kind::FlowControl}; }
inline Rec Neg(uint32_t id, uint8_t sid, uint8_t code) { return {id, {0x03, 0x7F, sid, code}, Kind::Negative}; }
// A UUDT answer frame stored as a positive message start (the $A9 trouble-code frames).
inline Rec Uudt(uint32_t id, std::vector<uint8_t> b) { return {id, std::move(b), Kind::Uudt}; }
// A frame without any flag of its own (a response that does not carry the response id).
inline Rec Plain(uint32_t id, std::vector<uint8_t> b) { return {id, std::move(b), Kind::Plain}; }
inline Rec WithUsdt(Rec r, uint8_t bits)
{
    r.usdt = bits;
    return r;
}

struct Stored {
    uint8_t sid;
    std::vector<Rec> requests;
    std::vector<Rec> responses;
    bool physical = true;
    uint32_t protocol = 1;
    uint8_t channel = 1;
    bool timedOut = false;
};

inline void Apply(DiagFrameRecord *r, const Rec &rec)
{
    r->Fill(rec.id, uint32_t(rec.bytes.size()), rec.bytes.data());
    r->nUsdtErrorBits = rec.usdt;
    r->bMessageStart = 0;
    r->bSingleFrame = 0;
    r->bNegative = 0;
    r->bFlowControl = 0;
    switch (rec.kind) {
    case Kind::Request:
        r->bSingleFrame = 1;
        break;
    case Kind::Single:
    case Kind::Uudt:
        r->bMessageStart = 1;
        r->bSingleFrame = 1;
        break;
    case Kind::First:
        r->bMessageStart = 1;
        break;
    case Kind::Consecutive:
    case Kind::Plain:
        break;
    case Kind::FlowControl:
        r->bFlowControl = 1;
        break;
    case Kind::Negative:
        r->bMessageStart = 1;
        r->bSingleFrame = 1;
        r->bNegative = 1;
        r->bFirstNegativeResponse = 1;
        break;
    }
}

// Appends the request to the list as the services store it (current, new data set).
inline DiagRequestNode *Store(CDiagRequestList &list, const Stored &s)
{
    DiagRequestNode *node = list.AddRequest(s.sid, s.protocol);
    node->nChannel = s.channel;
    node->bPhysical = s.physical ? 1 : 0;
    list.m_pCollecting = node;
    for (const Rec &rec : s.requests)
        Apply(list.AddFrameRecord(s.sid, 1), rec);
    for (const Rec &rec : s.responses)
        Apply(list.AddFrameRecord(s.sid, 0), rec);
    node->bTimedOut = s.timedOut ? 1 : 0;
    node->bDone = 1;
    return node;
}

} // namespace gm_test
