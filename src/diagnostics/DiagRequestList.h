#pragma once
// The diagnostic request list: one node per request sent, each with the frames of the request as seen on the bus
// (its echo) and the response frames in order of arrival. The services add requests and frame records; the
// response view pages through them; the device link marks USDT errors on the newest request. Requests stay until
// the list is emptied, so the list is also the history the response view shows.
#include <cstdint>
#include <vector>

struct DiagFrameRecord {
    static constexpr uint32_t kDataSize = 11;
    uint32_t nIdentifier = 0;
    uint32_t nLength = 0;                // data bytes (on CAN including the protocol control byte)
    uint32_t bUnfilled = 1;              // 1 until the frame is stored
    uint32_t bMessageStart = 0;          // first frame of a response message (single, first or negative)
    uint32_t bNegative = 0;              // negative response
    uint32_t bFirstNegativeResponse = 0; // both of the above: the device link marks errors on such a record
    uint32_t bSingleFrame = 1;           // cleared for first, consecutive and flow-control frames
    uint32_t bFlowControl = 0;
    uint8_t nUsdtErrorBits = 0;     // bit 0 time-out, bit 1 sequence error
    // On the first frame of a segmented answer: 0 whole (or not segmented), 1 frames still to come, 2 broken
    // off by a consecutive frame with a wrong sequence number, 3 ended before its last frame (the transport's
    // wait for the next consecutive frame ran out).
    uint8_t nAnswerState = 0;
    uint8_t abData[kDataSize] = {}; // a longer frame is cut to 11 bytes
    DiagFrameRecord *pNext = nullptr;

    // Identifier, length and data of a frame, marked filled. A frame longer than the data area (CAN FD on the
    // diagnostic channel) is kept cut to 11 bytes with length 11: no record claims more bytes than it holds.
    void Fill(uint32_t id, uint32_t length, const uint8_t *data);
    // A first frame in the escape form of a message longer than 4,095 bytes: 10 00, then a 32-bit length.
    bool IsEscapeFirstFrame() const { return nLength >= 6 && abData[0] == 0x10 && abData[1] == 0x00; }
};

// The message count of one ECU answering a request that several ECUs answer: its frames still to come, the data
// bytes and control byte of its message's last frame, and whether a message is being counted.
struct DiagEcuMessageCount {
    uint32_t nIdentifier = 0;
    uint32_t nFramesToCome = 0;
    uint32_t nLastFrameBytes = 0;
    uint32_t nLastFramePci = 0;
    uint32_t bFramesCounted = 0;
};

// A segmented answer being received: the record of its first frame, the consecutive frames still to come, the
// sequence number the next one must carry and when (program clock, ms) its latest frame came; an answer broken
// off or ended by a time-out takes no further consecutive frames.
struct DiagAnswerWatch {
    uint32_t nIdentifier = 0;
    DiagFrameRecord *pStart = nullptr;
    uint32_t nFramesLeft = 0;
    uint8_t nNextSn = 1;
    bool bBrokenOff = false;
    uint32_t nLastFrameTick = 0;
};

struct DiagRequestNode {
    uint32_t nRequestTime = 0;
    // When the request was registered (program clock, ms): a report of the device matches it by time too.
    uint32_t nSentTick = 0;
    uint32_t nResponseTime = 0;
    uint32_t nExpectedFrames = 0;
    uint32_t nFrameCount = 0;
    uint32_t nFrameCount2 = 0;
    uint32_t nRequestId = 0;
    uint32_t bPhysical = 1;
    uint32_t bWaitingForEcho = 0;
    uint32_t bAwaitResponse = 0;
    uint32_t bDone = 0;
    uint32_t bActive = 0;
    uint8_t nChannel = 0;
    uint8_t nSid = 0;
    uint8_t nObdStep = 0;      // OBD modes: 0 read supported identifiers, 1 read values
    uint8_t abEcuMap[32] = {}; // one bit per ECU (256): the ECUs an OBD value request was sent for
    uint32_t nSequence = 0;
    uint32_t nProtocolCode = 0; // 1 CAN - STD, 2 CAN - EXT, 4 J1850 VPWM, 5 J1850 PWM, 0 other
    // The diagnostic family the request was sent under (0 GMLAN, 1 ISO 14229 / OBD): its record keeps that
    // family's names after the user switches the family.
    uint8_t nProtocolMode = 0;
    uint32_t bFramesCounted = 0;
    uint32_t nLastFrameBytes = 0;
    uint32_t nFramesToCome = 0;
    uint32_t nLastFramePci = 0;
    uint32_t bTimedOut = 0;
    // The answering ECUs' counts, in the order of their first frame (several-ECU response correction).
    std::vector<DiagEcuMessageCount> aEcuCounts;
    // The segmented answers being received, one per answering identifier.
    std::vector<DiagAnswerWatch> aAnswerWatches;
    // The request's transfer stands held by the ECU's flow control "wait", since this time (program clock, ms).
    uint8_t bTransferHeld = 0;
    uint32_t nTransferHeldTick = 0;
    // 1: the request ended because the ECU kept asking to wait past the wait for its next flow control, or
    // with more waits in a row than the tester takes.
    uint8_t bKeptWaiting = 0;
    // The ECU's flow-control waits in a row during the request's transfer.
    uint8_t nWaitsInRow = 0;
    // The request went out with the suppress-positive-response bit: the ECU answers only a negative.
    uint8_t bSuppressPositive = 0;
    // The wait for an answer that stands (0 none, 1 P2 for a negative answer to a suppressed request, 2 P2* after
    // a response pending, 3 P2 for the first answer), since this time (program clock, ms).
    uint8_t nResponseWait = 0;
    uint32_t nResponseWaitTick = 0;
    // How the request ended by that wait: 1 no negative answer within P2 (its positive answer suppressed), 2 no
    // answer within P2* after the last response pending, 3 no answer within P2, 4 the device's transport timed out.
    uint8_t nResponseWaitEnd = 0;
    // The request has had its final answer, but the messages its answer set going (periodic data, the answers
    // to events) are still filed to it until the next request.
    uint8_t bTakesFollowUps = 0;
    DiagFrameRecord *pRequestFrames = nullptr;
    DiagFrameRecord *pRequestFramesTail = nullptr;
    DiagFrameRecord *pResponseFrames = nullptr;
    DiagFrameRecord *pResponseFramesTail = nullptr;
    DiagRequestNode *pPrev = nullptr;
    DiagRequestNode *pNext = nullptr;

    // Whether frames of the ECU are still filed to the request: it awaits its answer or takes its follow-ups.
    bool TakesAnswers() const { return bAwaitResponse != 0 || bTakesFollowUps != 0; }
};

class CDiagRequestList {
public:
    // Timer of the wait for several responses, on the main window.
    static constexpr unsigned kTimerMultiResponse = 2121;

    CDiagRequestList() = default;
    virtual ~CDiagRequestList();
    CDiagRequestList(const CDiagRequestList &) = delete;
    CDiagRequestList &operator=(const CDiagRequestList &) = delete;

    // Ends the waiting of older requests (only the newest one for an OBD mode, service id 9 or less), appends a
    // new node and makes it current; for 0x1A, 0x3B and 0xA9 starts timer 2121 with the multi-response interval.
    DiagRequestNode *AddRequest(uint8_t serviceId, uint32_t protocolCode);
    // A new record: to the request frames of the newest node (toRequest set) or to the response frames of the
    // collecting node; null when that node does not exist or the record cannot be allocated.
    DiagFrameRecord *AddFrameRecord(uint8_t serviceId, int toRequest);
    DiagRequestNode *MoveFirst();
    DiagRequestNode *GetCurrent() const { return m_pCurrent; }
    DiagRequestNode *MoveNext();
    DiagRequestNode *MovePrev();
    virtual DiagRequestNode *GetLast() { return m_pTail; }
    uint32_t CountShown() const;
    uint32_t IndexOf(const DiagRequestNode *node) const;
    DiagRequestNode *FindWaitingRequest();
    // The request a transport time-out that the device reports for this identifier belongs to, newest first: one
    // whose answer on the identifier was cut or has waited the transport's wait for its next frame, or whose own segmented transfer on it (the request's
    // identifier) the ECU ended by its flow control or the device may have given up, which it does no sooner
    // than the transport's wait after the request went out. A request registered since, on the same
    // identifier, never takes an older one's report. The newest request when none is found.
    DiagRequestNode *ReportedRequest(uint32_t id);
    void RemoveAll();
    // Timer 2121: ends the wait of the newest request and marks it timed out (a physical 0xA9 request only
    // while it still waits); the timer is killed.
    static void OnMultiResponseTimeout(unsigned timerId);

    // Every frame of the active diagnostic channel: offered to the first waiting request and to every later one,
    // each through the frame handler of its service (by service id and protocol mode), then the response-length
    // correction when [PAD_RESP] ResponsePadding is on. The handlers decide whether the frame is theirs.
    virtual void OnDiagFrame(uint8_t logicalChannel, uint32_t timeStamp, uint32_t identifier, uint8_t length,
                             uint8_t *data, uint32_t frameFlags);
    // The handlers of the two protocol modes (GMLAN, ISO 14229 and OBD) for one request.
    static void DispatchGmlanFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id,
                                   uint8_t length, uint8_t *data, uint32_t flags);
    static void DispatchIsoFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id,
                                 uint8_t length, uint8_t *data, uint32_t flags);
    // The response-length correction's counting of a message from the record of its first frame: the frames to
    // come (the one-ECU form sets them, the adding form adds a segmented message's frames) and the data bytes of
    // its last frame; then the control byte expected in the last frame.
    static void ComputeExpectedFrames(DiagRequestNode *node, const DiagFrameRecord *record, bool oneEcu);
    static void ComputeLastFramePci(DiagRequestNode *node, const DiagFrameRecord *record);

private:
    // Shortens the record of this frame to its control byte and the data bytes its message has, when it is the
    // last frame of a message: one answering ECU (a physical launch) or several.
    static void CorrectResponseLength(DiagRequestNode *node, DiagFrameRecord *record, uint8_t channel, uint32_t id,
                                      uint8_t firstByte, uint32_t frameFlags);
    static void CorrectSeveralEcuResponse(DiagRequestNode *node, DiagFrameRecord *record, uint32_t id);

public:
    uint32_t m_nCount = 0;
    DiagRequestNode *m_pHead = nullptr;
    DiagRequestNode *m_pTail = nullptr;
    DiagRequestNode *m_pCurrent = nullptr;
    DiagRequestNode *m_pCollecting = nullptr;

private:
    // Where the search for the first waiting request starts: no request before it waits. A request waits again
    // only while it is offered a frame (its handler's doing) or when it is appended, both at or after this one,
    // so the search need not walk the whole history at every frame.
    DiagRequestNode *m_pWaitSearchStart = nullptr;
};
