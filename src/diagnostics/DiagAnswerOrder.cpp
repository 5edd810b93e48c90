#include "diagnostics/DiagAnswerOrder.h"

#include "diagnostics/DiagRequestList.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <unordered_map>

namespace answerorder {

namespace {

struct Run {
    uint32_t nIdentifier = 0;
    uint32_t nRecords = 0;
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

// Every identifier whose first frame a flow control on fcId may answer (a superset: each is checked with
// Answers). The 29-bit exchange keeps bits 16 to 28 and drops the three above them, so any of those may be set.
template <typename Visit>
void ForEachAnswerId(uint32_t fcId, Visit visit)
{
    if (fcId <= 0x7FF) {
        visit(fcId + 8);
        visit(fcId + 0x400);
    }
    const uint32_t exchanged = (fcId & 0x1FFF0000) | (fcId & 0xFF) << 8 | (fcId >> 8 & 0xFF);
    for (uint32_t high = 0; high < 8; ++high)
        visit(exchanged | high << 29);
}

} // namespace

std::vector<const DiagFrameRecord *> ByEcu(const DiagFrameRecord *head)
{
    // Each record's run, the runs in the order of their first record, found by identifier through an index; the
    // runs whose latest first frame still waits for the tester's flow control, in run order.
    std::vector<Run> runs;
    std::unordered_map<uint32_t, uint32_t> runOfId;
    std::set<uint32_t> awaiting;
    std::vector<std::pair<const DiagFrameRecord *, uint32_t>> placed;
    auto runOf = [&](uint32_t id) -> uint32_t {
        const auto [it, added] = runOfId.try_emplace(id, uint32_t(runs.size()));
        if (added)
            runs.push_back(Run{id, 0});
        return it->second;
    };
    constexpr uint32_t kNone = UINT32_MAX;
    uint32_t previous = kNone;
    for (const DiagFrameRecord *r = head; r != nullptr; r = r->pNext) {
        uint32_t run = kNone;
        if (r->bFlowControl != 0 && r->bUnfilled == 0) {
            // The answer it was sent for: the one its identifier pairs with, else the earliest still waiting.
            uint32_t chosen = kNone;
            ForEachAnswerId(r->nIdentifier, [&](uint32_t answerId) {
                const auto it = runOfId.find(answerId);
                if (it != runOfId.end() && it->second < chosen && awaiting.count(it->second) != 0 &&
                    Answers(r->nIdentifier, answerId))
                    chosen = it->second;
            });
            if (chosen == kNone && !awaiting.empty())
                chosen = *awaiting.begin();
            if (chosen != kNone) {
                awaiting.erase(chosen);
                run = chosen;
            } else {
                run = previous != kNone ? previous : runOf(r->nIdentifier);
            }
        } else if (r->bUnfilled != 0 && previous != kNone) {
            run = previous;
        } else {
            run = runOf(r->nIdentifier);
            if (r->bUnfilled == 0 && r->bMessageStart != 0) {
                if (IsFirstFrame(*r))
                    awaiting.insert(run);
                else
                    awaiting.erase(run);
            }
        }
        ++runs[run].nRecords;
        placed.emplace_back(r, run);
        previous = run;
    }
    // Each run's records together, in the order they came: a counting sort by run.
    std::vector<uint32_t> at(runs.size(), 0);
    for (size_t i = 1; i < runs.size(); ++i)
        at[i] = at[i - 1] + runs[i - 1].nRecords;
    std::vector<const DiagFrameRecord *> out(placed.size());
    for (const auto &[record, run] : placed)
        out[at[run]++] = record;
    return out;
}

} // namespace answerorder
