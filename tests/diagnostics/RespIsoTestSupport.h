#pragma once
// Stored ISO 14229 requests for the response view's display and log tests: each record of a kind (request frame,
// the ECU's flow control among the request frames, positive single, first and consecutive frame, the tester's
// flow control, negative response, a record never filled) with its USDT error bits.
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/RespServiceText.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace respiso_test {

enum class Kind { Request, Single, First, Consecutive, FlowControl, Negative, Unfilled };

struct Rec {
    uint32_t id;
    std::vector<uint8_t> data;
    Kind kind = Kind::Single;
    uint8_t usdt = 0;
};

inline void Store(CDiagRequestList &list, DiagRequestNode *node, const Rec &rec, bool request)
{
    list.m_pCollecting = node;
    DiagFrameRecord *r = list.AddFrameRecord(node->nSid, request ? 1 : 0);
    if (rec.kind == Kind::Unfilled)
        return;
    r->Fill(rec.id, uint32_t(rec.data.size()), rec.data.data());
    r->nUsdtErrorBits = rec.usdt;
    switch (rec.kind) {
    case Kind::Request:
        break;
    case Kind::Single:
        r->bMessageStart = 1;
        break;
    case Kind::First:
        r->bMessageStart = 1;
        r->bSingleFrame = 0;
        break;
    case Kind::Consecutive:
        r->bSingleFrame = 0;
        break;
    case Kind::FlowControl:
        r->bSingleFrame = 0;
        r->bFlowControl = 1;
        break;
    case Kind::Negative:
        r->bMessageStart = 1;
        r->bNegative = 1;
        r->bFirstNegativeResponse = 1;
        break;
    case Kind::Unfilled:
        break;
    }
}

// A request of the service with its records, current in the list with its new-data flag set.
inline DiagRequestNode *Add(CDiagRequestList &list, uint8_t sid, const std::vector<Rec> &request,
                            const std::vector<Rec> &response, uint8_t channel = 1)
{
    DiagRequestNode *node = list.AddRequest(sid, 1);
    node->nChannel = channel;
    for (const Rec &r : request)
        Store(list, node, r, true);
    for (const Rec &r : response)
        Store(list, node, r, false);
    node->bDone = 1;
    return node;
}

// The description of the service's object.
inline QString Name(uint8_t sid) { return respdispatch::ServiceName({respdispatch::Family::Iso, sid}); }

// "$N" in a text stands for the service description.
inline QString Named(const QString &text, uint8_t sid)
{
    QString t = text;
    return t.replace(QStringLiteral("$N"), Name(sid));
}

} // namespace respiso_test
