#include "diagnostics/DiagAnswerSequence.h"

#include "diagnostics/DiagRequestList.h"

#include <algorithm>

namespace answerseq {

namespace {

constexpr uint32_t kEchoFlag = 0x02;        // the frame is the device's echo of one it transmitted
constexpr uint8_t kUsdtSequenceError = 0x02; // the record's sequence-error bit, as the device link sets it
constexpr uint8_t kStateOpen = 1;
constexpr uint8_t kStateBrokenOff = 2;

DiagAnswerWatch *WatchOf(DiagRequestNode &node, uint32_t id)
{
    for (DiagAnswerWatch &w : node.aAnswerWatches)
        if (w.nIdentifier == id)
            return &w;
    return nullptr;
}

void Forget(DiagRequestNode &node, uint32_t id)
{
    std::erase_if(node.aAnswerWatches, [id](const DiagAnswerWatch &w) { return w.nIdentifier == id; });
}

// The frames of a segmented message: its first frame carries 6 of its bytes (2 in the escape form of a message
// longer than 4,095 bytes), each consecutive frame 7.
uint32_t FramesOf(const DiagFrameRecord &first)
{
    const bool escape = first.IsEscapeFirstFrame();
    const uint64_t length = escape ? uint64_t(first.abData[2]) << 24 | uint64_t(first.abData[3]) << 16 |
                                         uint64_t(first.abData[4]) << 8 | first.abData[5]
                                   : uint64_t(first.abData[0] & 0x0F) << 8 | first.abData[1];
    const uint64_t inFirst = escape ? 2 : 6;
    if (length <= inFirst)
        return 1;
    return uint32_t(std::min<uint64_t>(1 + (length - inFirst + 6) / 7, UINT32_MAX));
}

} // namespace

bool Admit(DiagRequestNode &node, uint8_t channel, uint32_t id, uint8_t length, const uint8_t *data, uint32_t flags)
{
    if ((flags & kEchoFlag) != 0 || length == 0 || data == nullptr || (data[0] & 0xF0) != 0x20 ||
        channel != node.nChannel)
        return true;
    DiagAnswerWatch *w = WatchOf(node, id);
    if (w == nullptr)
        return true;
    if (w->bBrokenOff)
        return false;
    // Sequence number 0 out of turn is left to the handlers' own wrap rule: they take it only after a wrap.
    if ((data[0] & 0x0F) == w->nNextSn || data[0] == 0x20)
        return true;
    w->bBrokenOff = true;
    w->pStart->nAnswerState = kStateBrokenOff;
    w->pStart->nUsdtErrorBits |= kUsdtSequenceError;
    node.bDone = 1;
    // One ECU answers a physical request: its answer is over.
    if (node.bPhysical != 0) {
        node.bAwaitResponse = 0;
        node.bActive = 0;
    }
    return false;
}

void Follow(DiagRequestNode &node, DiagFrameRecord *stored, uint32_t id, uint32_t flags)
{
    if (stored == nullptr || (flags & kEchoFlag) != 0 || stored->nLength == 0 || stored->bNegative != 0)
        return;
    const uint8_t pci = stored->abData[0];
    if (stored->bMessageStart != 0) {
        // A new message of the identifier: an answer still open before it stays open (incomplete at the end).
        Forget(node, id);
        if ((pci & 0xF0) != 0x10 || stored->nLength < 2)
            return;
        const uint32_t frames = FramesOf(*stored);
        if (frames <= 1)
            return;
        stored->nAnswerState = kStateOpen;
        node.aAnswerWatches.push_back(DiagAnswerWatch{id, stored, frames - 1, 1, false});
        return;
    }
    DiagAnswerWatch *w = WatchOf(node, id);
    if ((pci & 0xF0) != 0x20 || w == nullptr || w->bBrokenOff)
        return;
    w->nNextSn = uint8_t((pci + 1) & 0x0F);
    if (--w->nFramesLeft == 0) {
        w->pStart->nAnswerState = 0;
        Forget(node, id);
    }
}

State StateOf(const DiagRequestNode &node, const DiagFrameRecord &start)
{
    if (start.nAnswerState == kStateBrokenOff)
        return State::BrokenOff;
    if (start.nAnswerState == kStateOpen)
        return node.bAwaitResponse != 0 ? State::Open : State::Incomplete;
    return State::Whole;
}

QString FaultText(State state)
{
    switch (state) {
    case State::BrokenOff:
        return QStringLiteral(" Failed: Answer Broken Off (Wrong Sequence Number)");
    case State::Incomplete:
        return QStringLiteral(" Incomplete: Answer Ended Before Its Last Frame");
    case State::Whole:
    case State::Open:
        break;
    }
    return QString();
}

bool DataGate::Shows(const DiagFrameRecord &record)
{
    auto entry = std::find_if(m_hidden.begin(), m_hidden.end(),
                              [&](const std::pair<uint32_t, bool> &e) { return e.first == record.nIdentifier; });
    if (record.bMessageStart != 0) {
        const State state = record.bNegative != 0 ? State::Whole : StateOf(m_node, record);
        const bool hidden = state == State::BrokenOff || state == State::Incomplete;
        if (entry == m_hidden.end())
            m_hidden.emplace_back(record.nIdentifier, hidden);
        else
            entry->second = hidden;
        return !hidden;
    }
    return entry == m_hidden.end() || !entry->second;
}

} // namespace answerseq
