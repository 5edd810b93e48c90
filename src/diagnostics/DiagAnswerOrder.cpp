#include "diagnostics/DiagAnswerOrder.h"

#include "diagnostics/DiagRequestList.h"

#include <algorithm>
#include <cstdint>

namespace answerorder {

namespace {

struct Run {
    uint32_t nIdentifier = 0;
    std::vector<const DiagFrameRecord *> records;
    bool bAwaitsFlowControl = false; // its latest first frame has had no flow control yet
};

// Whether the tester's flow control on fcId answers a first frame on answerId: the usual pairs of request and
// response identifiers (11 bits: 7E0 / 7E8, 243 / 643; 29 bits: target and source bytes exchanged).
bool Answers(uint32_t fcId, uint32_t answerId)
{
    if (fcId > 0x7FF || answerId > 0x7FF)
        return fcId == ((answerId & 0x1FFF0000) | (answerId & 0xFF) << 8 | (answerId >> 8 & 0xFF));
    return answerId == fcId + 8 || answerId == fcId + 0x400;
}

bool IsFirstFrame(const DiagFrameRecord &r)
{
    return r.bMessageStart != 0 && r.bSingleFrame == 0 && r.bNegative == 0;
}

} // namespace

std::vector<const DiagFrameRecord *> ByEcu(const DiagFrameRecord *head)
{
    std::vector<Run> runs;
    auto runOf = [&runs](uint32_t id) -> Run & {
        auto it = std::find_if(runs.begin(), runs.end(), [id](const Run &r) { return r.nIdentifier == id; });
        if (it != runs.end())
            return *it;
        runs.push_back(Run{id, {}, false});
        return runs.back();
    };
    Run *previous = nullptr;
    for (const DiagFrameRecord *r = head; r != nullptr; r = r->pNext) {
        Run *run = nullptr;
        if (r->bFlowControl != 0 && r->bUnfilled == 0) {
            // The answer it was sent for: the one its identifier pairs with, else the earliest still waiting.
            auto waiting = [&](const Run &x) { return x.bAwaitsFlowControl && Answers(r->nIdentifier, x.nIdentifier); };
            auto it = std::find_if(runs.begin(), runs.end(), waiting);
            if (it == runs.end())
                it = std::find_if(runs.begin(), runs.end(), [](const Run &x) { return x.bAwaitsFlowControl; });
            if (it != runs.end()) {
                it->bAwaitsFlowControl = false;
                run = &*it;
            } else {
                run = previous != nullptr ? previous : &runOf(r->nIdentifier);
            }
        } else if (r->bUnfilled != 0 && previous != nullptr) {
            run = previous;
        } else {
            run = &runOf(r->nIdentifier);
            if (r->bUnfilled == 0 && r->bMessageStart != 0)
                run->bAwaitsFlowControl = IsFirstFrame(*r);
        }
        run->records.push_back(r);
        // The run may have moved when a new one was added: find it again by identifier for the next record.
        previous = nullptr;
        const uint32_t id = run->nIdentifier;
        for (Run &x : runs)
            if (x.nIdentifier == id)
                previous = &x;
    }
    std::vector<const DiagFrameRecord *> out;
    for (const Run &run : runs)
        out.insert(out.end(), run.records.begin(), run.records.end());
    return out;
}

} // namespace answerorder
