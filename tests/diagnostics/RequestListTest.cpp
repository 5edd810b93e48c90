#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

namespace {

class RequestListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDiagGlobalsMgr::GetInstance()->m_pRequestList = &list;
        CDiagGlobalsMgr::GetInstance()->m_nMultiRespTimeout = 700;
    }
    void TearDown() override
    {
        CDiagGlobalsMgr::GetInstance()->m_pRequestList = nullptr;
        platform::TimerHost::Main().KillTimer(CDiagRequestList::kTimerMultiResponse);
    }
    static bool Waiting(const DiagRequestNode *n) { return n->bWaitingForEcho || n->bAwaitResponse || n->bActive; }
    static void Echo(CDiagRequestList &l)
    {
        DiagFrameRecord *r = l.AddFrameRecord(0, 1);
        r->bUnfilled = 0;
    }
    static platform::TimerHost &Timers() { return platform::TimerHost::Main(); }

    CDiagRequestList list;
};

} // namespace

TEST_F(RequestListTest, AnObdModeStopsOnlyTheNewestRequestOtherServicesStopAll)
{
    DiagRequestNode *a = list.AddRequest(0x22, 1);
    DiagRequestNode *b = list.AddRequest(0x10, 1);
    a->bAwaitResponse = 1; // as if still waiting
    DiagRequestNode *c = list.AddRequest(0x01, 1);
    EXPECT_TRUE(Waiting(a));
    EXPECT_FALSE(Waiting(b));
    EXPECT_TRUE(Waiting(c));
    list.AddRequest(0x27, 1);
    EXPECT_FALSE(Waiting(a));
    EXPECT_FALSE(Waiting(c));
    EXPECT_EQ(list.m_nCount, 4u);
    EXPECT_EQ(list.GetCurrent(), list.GetLast());
    EXPECT_EQ(list.m_pCollecting, a);
    EXPECT_EQ(c->nSequence, 3u);

    // The OBD modes end at 0x09: mode 09 leaves an older request waiting, 0x0A (also a mode) too, 0x10 does not.
    struct Case {
        uint8_t sid;
        bool olderWaits;
    };
    for (const Case &k : {Case{0x09, true}, Case{0x0A, false}, Case{0x10, false}}) {
        list.RemoveAll();
        DiagRequestNode *older = list.AddRequest(0x22, 1);
        list.AddRequest(0x02, 1);
        older->bAwaitResponse = 1; // as if still waiting
        list.AddRequest(k.sid, 1);
        EXPECT_EQ(Waiting(older), k.olderWaits) << int(k.sid);
    }
}

TEST_F(RequestListTest, MultiResponseServicesStartTheTimerAndANewRequestCancelsIt)
{
    struct Case {
        uint8_t sid;
        bool timer;
    };
    for (const Case &c : {Case{0x1A, true}, Case{0x3B, true}, Case{0xA9, true}, Case{0x22, false}, Case{0x19, false}}) {
        list.RemoveAll();
        Timers().KillTimer(CDiagRequestList::kTimerMultiResponse);
        list.AddRequest(c.sid, 1);
        EXPECT_EQ(Timers().IsTimerActive(CDiagRequestList::kTimerMultiResponse), c.timer) << int(c.sid);
        if (c.timer) {
            EXPECT_EQ(Timers().TimerInterval(CDiagRequestList::kTimerMultiResponse), 700);
        }
    }
    list.RemoveAll();
    DiagRequestNode *first = list.AddRequest(0x1A, 1);
    DiagRequestNode *second = list.AddRequest(0x22, 1);
    EXPECT_FALSE(Timers().IsTimerActive(CDiagRequestList::kTimerMultiResponse));
    EXPECT_EQ(first->bTimedOut, 0u);
    EXPECT_FALSE(Waiting(first));
    EXPECT_TRUE(Waiting(second));
}

TEST_F(RequestListTest, TheTimeoutEndsTheNewestRequest)
{
    DiagRequestNode *n = list.AddRequest(0x1A, 1);
    Timers().Fire(CDiagRequestList::kTimerMultiResponse);
    EXPECT_EQ(n->bTimedOut, 1u);
    EXPECT_EQ(n->bDone, 1u);
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_FALSE(Timers().IsTimerActive(CDiagRequestList::kTimerMultiResponse));

    // A physical 0xA9 request that already had its final answer is not marked timed out.
    DiagRequestNode *a9 = list.AddRequest(0xA9, 1);
    a9->bAwaitResponse = 0;
    Timers().Fire(CDiagRequestList::kTimerMultiResponse);
    EXPECT_EQ(a9->bTimedOut, 0u);
    // A functional one is ended in any case.
    DiagRequestNode *f = list.AddRequest(0xA9, 1);
    f->bPhysical = 0;
    f->bAwaitResponse = 0;
    Timers().Fire(CDiagRequestList::kTimerMultiResponse);
    EXPECT_EQ(f->bTimedOut, 1u);
    // Another timer id does nothing; an empty list only kills the timer.
    CDiagRequestList::OnMultiResponseTimeout(2122);
    list.RemoveAll();
    list.AddRequest(0x1A, 1);
    list.RemoveAll();
    Timers().Fire(CDiagRequestList::kTimerMultiResponse);
    EXPECT_FALSE(Timers().IsTimerActive(CDiagRequestList::kTimerMultiResponse));
}

// The response view pages back to an older request: the echo of the newest and its multi-response time-out still
// go to the newest request, never to the one shown.
TEST_F(RequestListTest, EchoesAndTheTimeoutGoToTheNewestRequestWhileAnOlderOneIsShown)
{
    DiagRequestNode *older = list.AddRequest(0x3B, 1);
    Echo(list);
    DiagRequestNode *newest = list.AddRequest(0x1A, 2);
    ASSERT_EQ(list.MoveFirst(), older);
    ASSERT_EQ(list.GetCurrent(), older);
    DiagFrameRecord *echo = list.AddFrameRecord(0x1A, 1);
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(newest->pRequestFrames, echo);
    EXPECT_EQ(newest->pRequestFramesTail, echo);
    ASSERT_NE(older->pRequestFrames, nullptr);
    EXPECT_EQ(older->pRequestFrames->pNext, nullptr);
    EXPECT_EQ(older->pRequestFramesTail, older->pRequestFrames);
    Timers().Fire(CDiagRequestList::kTimerMultiResponse);
    EXPECT_EQ(newest->bTimedOut, 1u);
    EXPECT_EQ(newest->bDone, 1u);
    EXPECT_EQ(newest->bAwaitResponse, 0u);
    EXPECT_EQ(older->bTimedOut, 0u);
    EXPECT_EQ(older->bDone, 0u);
    EXPECT_EQ(list.GetCurrent(), older);
}

TEST_F(RequestListTest, PagingCountsOnlyRequestsWhoseEchoWasSeen)
{
    DiagRequestNode *a = list.AddRequest(0x22, 1);
    Echo(list);
    DiagRequestNode *hidden = list.AddRequest(0x22, 1);
    DiagRequestNode *c = list.AddRequest(0x22, 1);
    Echo(list);
    EXPECT_EQ(list.CountShown(), 2u);
    EXPECT_EQ(list.IndexOf(a), 1u);
    EXPECT_EQ(list.IndexOf(c), 2u);
    EXPECT_EQ(list.IndexOf(hidden), 1u);
    EXPECT_EQ(list.MoveFirst(), a);
    EXPECT_EQ(list.MoveNext(), c);
    EXPECT_EQ(list.MoveNext(), nullptr);
    EXPECT_EQ(list.GetCurrent(), nullptr);
    EXPECT_EQ(list.MovePrev(), nullptr);
    list.MoveFirst();
    list.MoveNext();
    EXPECT_EQ(list.MovePrev(), a);
    // A request whose first request record was never filled is not shown, though paging still stops at it.
    DiagRequestNode *unfilled = list.AddRequest(0x22, 1);
    ASSERT_NE(list.AddFrameRecord(0x22, 1), nullptr);
    EXPECT_EQ(list.CountShown(), 2u);
    EXPECT_EQ(list.IndexOf(unfilled), 2u);

    list.RemoveAll();
    EXPECT_EQ(list.GetLast(), nullptr);
    EXPECT_EQ(list.AddRequest(0x10, 1)->nSequence, 1u);
    // A record for the collecting node lands in its response list.
    DiagFrameRecord *r = list.AddFrameRecord(0x10, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(list.GetLast()->pResponseFrames, r);
    EXPECT_EQ(r->bUnfilled, 1u);
    EXPECT_EQ(r->bSingleFrame, 1u);
}

TEST_F(RequestListTest, RecordsTheSelectedRequestAndForeignNodes)
{
    EXPECT_EQ(list.AddFrameRecord(0x22, 1), nullptr); // no node to take it
    EXPECT_EQ(list.AddFrameRecord(0x22, 0), nullptr);
    DiagRequestNode *a = list.AddRequest(0x22, 1);
    Echo(list);
    DiagRequestNode *b = list.AddRequest(0x22, 1);
    Echo(list);
    // A 64-byte frame fills a record with its first 11 bytes.
    uint8_t fd[64];
    for (int i = 0; i < 64; ++i)
        fd[i] = uint8_t(0x40 + i);
    DiagFrameRecord *r = list.AddFrameRecord(0x22, 1);
    ASSERT_NE(r, nullptr);
    r->Fill(0x7E0, 64, fd);
    EXPECT_EQ(r->nLength, 11u);
    EXPECT_EQ(r->abData[10], 0x4A);
    EXPECT_EQ(r->bUnfilled, 0u);
    r->Fill(0x7E8, 3, fd);
    EXPECT_EQ(r->nLength, 3u);
    EXPECT_EQ(r->abData[2], 0x42);
    EXPECT_EQ(r->abData[3], 0); // nothing of the earlier frame stays
    EXPECT_EQ(r->nIdentifier, 0x7E8u);
    EXPECT_EQ(b->pRequestFramesTail, r);

    DiagRequestNode foreign;
    EXPECT_EQ(list.IndexOf(&foreign), 2u);
    EXPECT_EQ(list.IndexOf(nullptr), 2u);
    EXPECT_EQ(list.IndexOf(a), 1u);
    list.MoveFirst();
    EXPECT_EQ(list.MoveNext(), b);
    EXPECT_EQ(list.MoveNext(), nullptr);
    EXPECT_EQ(list.GetCurrent(), nullptr);
    EXPECT_EQ(list.MoveNext(), nullptr);
    // A new node has no ECU marked.
    for (uint8_t byte : b->abEcuMap)
        EXPECT_EQ(byte, 0);

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    d->m_pSelectedRequest = b;
    d->m_bShowSelectedRecord = 1;
    list.RemoveAll();
    EXPECT_EQ(d->m_pSelectedRequest, nullptr);
    EXPECT_EQ(d->m_bShowSelectedRecord, 0u);
    EXPECT_EQ(list.GetCurrent(), nullptr);
    EXPECT_EQ(list.m_pCollecting, nullptr);
    EXPECT_EQ(list.m_nCount, 0u);
    EXPECT_EQ(list.AddRequest(0x22, 1)->nSequence, 1u);
}

TEST_F(RequestListTest, TheFirstWaitingRequestIsFoundAsRequestsComeAndGo)
{
    auto stop = [](DiagRequestNode *n) { n->bWaitingForEcho = n->bAwaitResponse = n->bActive = 0; };
    DiagRequestNode *a = list.AddRequest(0x01, 1);
    DiagRequestNode *b = list.AddRequest(0x01, 1); // stops a only: an OBD mode
    a->bAwaitResponse = 1;                         // a still waits
    EXPECT_EQ(list.FindWaitingRequest(), a);
    stop(a);
    EXPECT_EQ(list.FindWaitingRequest(), b);
    // The request first found waits again while it is offered a frame: it is still the first.
    stop(b);
    b->bActive = 1;
    EXPECT_EQ(list.FindWaitingRequest(), b);
    stop(b);
    EXPECT_EQ(list.FindWaitingRequest(), nullptr);
    EXPECT_EQ(list.FindWaitingRequest(), nullptr);
    // Nothing waits: a request appended now is found, and so is the last one when it waits again.
    DiagRequestNode *c = list.AddRequest(0x22, 1);
    EXPECT_EQ(list.FindWaitingRequest(), c);
    EXPECT_EQ(list.m_pCollecting, c);
    stop(c);
    EXPECT_EQ(list.FindWaitingRequest(), nullptr);
    c->bWaitingForEcho = 1;
    EXPECT_EQ(list.FindWaitingRequest(), c);
    // A list emptied and filled again.
    list.RemoveAll();
    EXPECT_EQ(list.FindWaitingRequest(), nullptr);
    DiagRequestNode *d = list.AddRequest(0x22, 1);
    EXPECT_EQ(list.FindWaitingRequest(), d);
}
