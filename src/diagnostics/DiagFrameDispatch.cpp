// Every frame of the active diagnostic channel to the frame handlers of the waiting requests (by service id and
// protocol mode), and the response-length correction of padded response frames.
#include "diagnostics/DiagRequestList.h"

#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagResponsePadding.h"
#include "diagnostics/DiagResponseWait.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/gmlan/TstrPrst.h"
#include "diagnostics/iso/IsoDiagSID3E.h"
#include "diagnostics/iso/IsoServices.h"
#include "diagnostics/obd/ObdServices.h"
#include "framework/OzmGlobalsMgr.h"

#include <algorithm>

namespace {

constexpr uint32_t kEchoFlag = 0x02; // the frame is the device's echo of one it transmitted

// Flow control frames of any flow status (continue, wait, overflow, and the reserved ones) belong to no message's
// count.
bool IsFlowControl(uint8_t b)
{
    return (b & 0xF0) == 0x30;
}

// The class of a protocol control byte: a single frame is its own length (0 to 7), other frames by the high
// nibble.
uint32_t PciClass(uint8_t b)
{
    return b <= 7 ? b : (b & 0xF0u);
}

bool StartsMessage(const DiagFrameRecord *r)
{
    const uint32_t c = PciClass(r->abData[0]);
    return c <= 7 || c == 0x10;
}

// The OBD mode objects of both tables; 0x04 and 0x05 are chosen by the callers.
CCanDiagServs *ObdMode(const CDiagGlobalsMgr *d, uint8_t sid)
{
    switch (sid) {
    case 0x01: return d->m_pISODiagSID1;
    case 0x02: return d->m_pISODiagSID2;
    case 0x03: return d->m_pISODiagSID3;
    case 0x04: return d->m_pISODiagSID4;
    case 0x06: return d->m_pISODiagSID6;
    case 0x07: return d->m_pISODiagSID7;
    case 0x08: return d->m_pISODiagSID8;
    case 0x09: return d->m_pISODiagSID9;
    case 0x0A: return d->m_pISODiagSID0A;
    default: return nullptr;
    }
}

CCanDiagServs *GmlanHandler(const CDiagGlobalsMgr *d, uint8_t sid)
{
    switch (sid) {
    case 0x04:
        if (COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag != 0)
            return d->m_pClearDiagInfo;
        return d->m_pISODiagSID4;
    case 0x10: return d->m_pInitDiagOprn;
    case 0x12: return d->m_pReadFailRecDt;
    case 0x1A: return d->m_pReadDtById;
    case 0x20: return d->m_pRetNormMode;
    case 0x22: return d->m_pReadDataByParameterIdentifier;
    case 0x23: return d->m_pReadMemByAddr;
    case 0x27: return d->m_pSecurityAccess;
    case 0x28: return d->m_pDisNormComm;
    case 0x2C: return d->m_pDynDefineMsg;
    case 0x2D: return d->m_pDefinePIDByAddress;
    case 0x34: return d->m_pRqstDownLd;
    case 0x36: return d->m_pTransDt;
    case 0x3B: return d->m_pWrtDtById;
    case 0xA2: return d->m_pRprtPgmSt;
    case 0xA5: return d->m_pPrgmingMode;
    case 0xA9: return d->m_pReadDiagInfo;
    case 0xAA: return d->m_pReadDtByPktId;
    case 0xAE: return d->m_pDeviceCtrl;
    default: return ObdMode(d, sid); // tester present (0x3E) and unknown ids: none
    }
}

CCanDiagServs *IsoHandler(const CDiagGlobalsMgr *d, uint8_t sid)
{
    switch (sid) {
    case 0x10: return d->m_pISODiagSID10;
    case 0x11: return d->m_pISODiagSID11;
    case 0x14: return d->m_pISOClearDiagInfo;
    case 0x19: return d->m_pISODiagSID19;
    case 0x22: return d->m_pISODiagSID22;
    case 0x23: return d->m_pISODiagSID23;
    case 0x24: return d->m_pISODiagSID24;
    case 0x27: return d->m_pISODiagSID27;
    case 0x28: return d->m_pISODiagSID28;
    case 0x2A: return d->m_pISODiagSID2A;
    case 0x2C: return d->m_pISODiagSID2C;
    case 0x2E: return d->m_pISODiagSID2E;
    case 0x2F: return d->m_pISODiagSID2F;
    case 0x31: return d->m_pISODiagSID31;
    case 0x34: return d->m_pISODiagSID34;
    case 0x35: return d->m_pISODiagSID35;
    case 0x36: return d->m_pISODiagSID36;
    case 0x37: return d->m_pISODiagSID37;
    case 0x3D: return d->m_pISODiagSID3D;
    case 0x3E: return d->m_pISODiagSID3E;
    case 0x83: return d->m_pISODiagSID83;
    case 0x84: return d->m_pISODiagSID84;
    case 0x85: return d->m_pISODiagSID85;
    case 0x86: return d->m_pISODiagSID86;
    case 0x87: return d->m_pISODiagSID87;
    default: return ObdMode(d, sid);
    }
}

// The mode 05 object is called directly (its handler is no virtual operation).
bool HandledAsMode05(const CDiagGlobalsMgr *d, DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id,
                     uint8_t length, uint8_t *data, uint32_t flags)
{
    if (node->nSid != 0x05)
        return false;
    if (d->m_pJ1850DiagSID5 != nullptr)
        d->m_pJ1850DiagSID5->HandleResponseFrame(node, channel, timeStamp, id, length, data, flags);
    return true;
}

} // namespace

void CDiagRequestList::DispatchGmlanFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id,
                                          uint8_t length, uint8_t *data, uint32_t flags)
{
    const CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    if (HandledAsMode05(d, node, channel, timeStamp, id, length, data, flags))
        return;
    if (CCanDiagServs *s = GmlanHandler(d, node->nSid))
        s->OnResponseFrame(node, channel, timeStamp, id, length, data, flags);
}

void CDiagRequestList::DispatchIsoFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id,
                                        uint8_t length, uint8_t *data, uint32_t flags)
{
    const CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    if (HandledAsMode05(d, node, channel, timeStamp, id, length, data, flags))
        return;
    if (CCanDiagServs *s = IsoHandler(d, node->nSid))
        s->OnResponseFrame(node, channel, timeStamp, id, length, data, flags);
}

void CDiagRequestList::OnDiagFrame(uint8_t logicalChannel, uint32_t timeStamp, uint32_t identifier, uint8_t length,
                                   uint8_t *data, uint32_t frameFlags)
{
    DiagRequestNode *node = FindWaitingRequest();
    if (node == nullptr)
        return;
    const CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    // A received first frame that announces what a single frame carries is no first frame: the receiver ignores
    // it (ISO 15765-2), whatever the service, and takes the frames after it as if it had not come.
    if ((frameFlags & kEchoFlag) == 0 && answerseq::MalformedFirstFrame(data, length) &&
        (d->m_strDiagProtocol == QLatin1String("CAN - STD") || d->m_strDiagProtocol == QLatin1String("CAN - EXT")))
        return;
    const bool padding = ResponsePaddingOn();
    for (; node != nullptr; node = node->pNext) {
        // Response records made by the handler go to the request being offered the frame.
        m_pCollecting = node;
        // A consecutive frame out of sequence breaks its answer off: no handler files it or any later one.
        if (!answerseq::Admit(*node, logicalChannel, identifier, length, data, frameFlags))
            continue;
        const DiagFrameRecord *tailBefore = node->pResponseFramesTail;
        const DiagFrameRecord *requestTailBefore = node->pRequestFramesTail;
        const bool waitingForEcho = node->bWaitingForEcho != 0;
        if (d->m_nProtocolMode == 0)
            DispatchGmlanFrame(node, logicalChannel, timeStamp, identifier, length, data, frameFlags);
        else if (d->m_nProtocolMode == 1)
            DispatchIsoFrame(node, logicalChannel, timeStamp, identifier, length, data, frameFlags);
        // Only the record the handler stored for this very frame is counted and shortened.
        DiagFrameRecord *stored = node->pResponseFramesTail != tailBefore ? node->pResponseFramesTail : nullptr;
        answerseq::Follow(*node, stored, identifier, frameFlags);
        answerseq::FollowTransfer(
            *node, node->pRequestFramesTail != requestTailBefore ? node->pRequestFramesTail : nullptr, stored,
            frameFlags);
        respwait::Follow(*node, waitingForEcho && node->bWaitingForEcho == 0, stored,
                         d->m_nProtocolMode == 1 && node->nSid == 0x10);
        if (padding && stored != nullptr && length > 0)
            CorrectResponseLength(node, stored, logicalChannel, identifier, data[0], frameFlags);
    }
}

void CDiagRequestList::ComputeExpectedFrames(DiagRequestNode *node, const DiagFrameRecord *record, bool oneEcu)
{
    if (node == nullptr || record == nullptr || node->pResponseFrames == nullptr || node->bFramesCounted != 0)
        return;
    const uint8_t b = record->abData[0];
    const uint32_t cls = PciClass(b);
    uint32_t total = b;
    uint32_t remainder = cls;
    uint32_t frames = 1;
    if (cls == 0x10) {
        total = (uint32_t(b & 0x0F) << 8) | record->abData[1];
        // A first frame and its consecutive frames carry 6 + 7 + 7 ... bytes; the escape form of a message
        // longer than 4,095 bytes (10 00 and a 32-bit length) 2 + 7 + 7 ...
        const bool escape = record->IsEscapeFirstFrame();
        const uint32_t inFirst = escape ? 2 : 6;
        if (escape)
            total = uint32_t(record->abData[2]) << 24 | uint32_t(record->abData[3]) << 16 |
                    uint32_t(record->abData[4]) << 8 | record->abData[5];
        remainder = total >= inFirst ? total - inFirst : 0;
        frames = uint32_t(std::min<uint64_t>(1 + (uint64_t(remainder) + 6) / 7, UINT32_MAX));
    }
    node->nLastFrameBytes = remainder % 7 == 0 ? 7 : remainder % 7;
    // A single frame is one frame, whatever its length.
    if (oneEcu)
        node->nFramesToCome = frames;
    else if (total <= 7)
        node->nFramesToCome = 1;
    else
        node->nFramesToCome += frames;
    node->bFramesCounted = 1;
}

void CDiagRequestList::ComputeLastFramePci(DiagRequestNode *node, const DiagFrameRecord *record)
{
    if (node == nullptr || record == nullptr)
        return;
    const uint32_t cls = PciClass(record->abData[0]);
    if (cls == 0x10)
        node->nLastFramePci = 0x20 + ((node->nFramesToCome + 15) % 16); // (frames - 1) modulo 16, never negative
    else
        node->nLastFramePci = cls;
}

namespace {

// The stored length of a message's last frame: its control byte and the data bytes the message really has. The
// correction only shortens: a frame received shorter than that keeps its length.
void Shorten(DiagFrameRecord *r, uint32_t lastFrameBytes)
{
    if (lastFrameBytes + 1 < r->nLength)
        r->nLength = lastFrameBytes + 1;
}

} // namespace

void CDiagRequestList::CorrectResponseLength(DiagRequestNode *node, DiagFrameRecord *record, uint8_t channel,
                                             uint32_t id, uint8_t firstByte, uint32_t frameFlags)
{
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    // The answer's own length bounds its data on every identifier width: on 29 bits every received frame the
    // handler stored is an answer it took for this request (the tester's echoed flow control is none).
    const bool answer29 = d->m_strDiagProtocol == QLatin1String("CAN - EXT") && (frameFlags & kEchoFlag) == 0;
    if (!(answer29 || CCanDiagServs::IsGmUsdtResponseId(node, id)) || channel != d->m_nDiagChannel)
        return;
    if (d->m_bPhysicalRequest != 0) {
        // One ECU answers: the node's counters follow its messages one after the other.
        // Each message is counted from its first frame (a single frame or a first frame); a frame outside a
        // counted message counts nothing.
        if (!IsFlowControl(firstByte) && StartsMessage(record)) {
            node->bFramesCounted = 0;
            ComputeExpectedFrames(node, record, true);
            ComputeLastFramePci(node, record);
        }
        if (IsFlowControl(firstByte) || node->bFramesCounted == 0)
            return;
        if (node->nFramesToCome > 0)
            --node->nFramesToCome;
        if (node->nFramesToCome == 0 && record->abData[0] == node->nLastFramePci) {
            Shorten(record, node->nLastFrameBytes);
            node->bFramesCounted = 0;
        }
        return;
    }
    CorrectSeveralEcuResponse(node, record, id);
}

void CDiagRequestList::CorrectSeveralEcuResponse(DiagRequestNode *node, DiagFrameRecord *record, uint32_t id)
{
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    // The answering ECUs in the order of their first answer.
    bool known = false;
    for (const QString &text : d->m_astrRequestTexts) {
        bool ok = false;
        if (text.toUInt(&ok, 16) == id && ok) {
            known = true;
            break;
        }
    }
    if (!known)
        d->m_astrRequestTexts.append(QString::asprintf("%x", unsigned(id)));
    if (IsFlowControl(record->abData[0]))
        return;
    ++d->m_nRequestListWord;
    // Several ECUs may answer with their frames interleaved: each ECU's messages are counted over its own frames,
    // so that its last frame is found whatever came between. The count is carried from frame to frame (each
    // frame is folded in once, as it arrives), not walked again over the answer.
    DiagEcuMessageCount *own = nullptr;
    for (DiagEcuMessageCount &c : node->aEcuCounts)
        if (c.nIdentifier == id) {
            own = &c;
            break;
        }
    if (own == nullptr) {
        node->aEcuCounts.push_back(DiagEcuMessageCount{});
        own = &node->aEcuCounts.back();
        own->nIdentifier = id;
    }
    DiagRequestNode counter;
    counter.pResponseFrames = node->pResponseFrames;
    counter.nFramesToCome = own->nFramesToCome;
    counter.nLastFrameBytes = own->nLastFrameBytes;
    counter.nLastFramePci = own->nLastFramePci;
    counter.bFramesCounted = own->bFramesCounted;
    if (StartsMessage(record)) {
        counter.bFramesCounted = 0;
        ComputeExpectedFrames(&counter, record, true);
        ComputeLastFramePci(&counter, record);
    }
    if (counter.nFramesToCome > 0)
        --counter.nFramesToCome;
    own->nFramesToCome = counter.nFramesToCome;
    own->nLastFrameBytes = counter.nLastFrameBytes;
    own->nLastFramePci = counter.nLastFramePci;
    own->bFramesCounted = counter.bFramesCounted;
    node->nFramesToCome = counter.nFramesToCome;
    node->nLastFramePci = counter.nLastFramePci;
    node->nLastFrameBytes = counter.nLastFrameBytes;
    node->bFramesCounted = counter.bFramesCounted;
    if (counter.bFramesCounted != 0 && counter.nFramesToCome == 0 && record->abData[0] == counter.nLastFramePci) {
        Shorten(record, counter.nLastFrameBytes);
        node->bFramesCounted = 0;
        d->m_nRequestListWord = 0;
    }
}
