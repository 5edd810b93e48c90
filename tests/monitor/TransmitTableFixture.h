#pragma once
// A transmit frame table list in the data store for the in-place monitor tests: the given frames and the spare
// last node; the list is freed again when the fixture goes.
#include "framework/OzmGlobalsMgr.h"
#include "transmit/TftFrameNode.h"

#include <QString>

#include <initializer_list>

namespace mviews_test {

struct TftFrame {
    const char *idText;
    int channel;
    const char *protocol;
};

class TransmitTable {
public:
    explicit TransmitTable(std::initializer_list<TftFrame> frames = {}) { Set(frames); }
    ~TransmitTable() { Free(); }
    TransmitTable(const TransmitTable &) = delete;
    TransmitTable &operator=(const TransmitTable &) = delete;

    void Set(std::initializer_list<TftFrame> frames)
    {
        Free();
        TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
        auto *head = new TftFrameNode;
        TftFrameNode *tail = head;
        for (const TftFrame &f : frames) {
            tail->strFrameId = QString::fromLatin1(f.idText);
            tail->nChannel = f.channel;
            tail->strProtocol = QString::fromLatin1(f.protocol);
            tail->pNext = new TftFrameNode;
            tail = tail->pNext;
        }
        ts.pTftHead = head;
        ts.pTftCurrent = tail;
    }

private:
    static void Free()
    {
        TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
        FreeTftFrameList(ts.pTftHead);
        ts.pTftHead = ts.pTftCurrent = nullptr;
    }
};

} // namespace mviews_test
