// How mode 01 files the frames of its requests: the echo and the device's flow control of the request, every
// answer of an ECU as a frame record of the request, and, for a supported-PID query, each ECU's bitmaps per
// channel in the id groups, which the setup page offers from.
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/obd/ObdFrameFiling.h"
#include "diagnostics/obd/ObdServices.h"
#include "diagnostics/obd/ObdViewRecords.h"

#include <algorithm>
#include <cstring>

using obdview::IsGroupPid;

namespace {

// Bit of a frame's flags that marks an echo of the request; the J1850 path tests it here, while
// the CAN path passes the flags on to FiledAsEcho.
constexpr uint32_t kEchoFlag = 0x02;
constexpr uint8_t kMode = 0x01;
// A positive answer starts with the mode plus 0x40, here 0x01 + 0x40 = 0x41.
constexpr uint8_t kPositive = 0x41;
constexpr uint8_t kSequenceError = 0x02;
// The shortest message a first frame can start: a shorter one fits a single frame.
constexpr uint32_t kMinFirstFrameLength = 8;

// A whole group bitmap of a single, first or J1850 frame: group PID at data[0], its four bytes after it; avail
// is the number of message bytes from data[0] on.
void CollectGroup(ObdEcuRecord *ecu, const uint8_t *data, int avail)
{
    // The record is null when GroupRecord found no place for the channel; the frame has been filed
    // by then and only the bitmap is lost.
    if (ecu == nullptr)
        return;
    // One group takes five bytes, the PID and its bitmap. The mark set here also makes
    // OnCanResponseFrame drop the consecutive frames that follow.
    if (avail < 5 || !IsGroupPid(data[0])) {
        ecu->m_bInvalid = 1;
        return;
    }
    // Group PIDs lie 0x20 apart, so the division gives the slot: 0x00 goes to entry 0 and 0x40 to
    // entry 2.
    ObdEcuEntry &e = ecu->m_aEntries[data[0] / 0x20];
    e.nId = data[0];
    std::memcpy(e.abData, data + 1, 4);
    ecu->m_bInvalid = 0;
    // No group is left open, so CollectByte takes the first byte of the next consecutive frame as
    // a group PID.
    ecu->m_nCurId = -1;
    ecu->m_nCurPos = -1;
    if (data[0] == 0x00)
        CISODiagSID1::ApplyLayoutRule(ecu, e.abData);
}

// One message byte of a consecutive frame of a supported-PID answer.
void CollectByte(ObdEcuRecord *ecu, uint8_t b)
{
    // The position lives in the record and not in the call, because a five-byte group can straddle
    // two seven-byte consecutive frames. Outside positions 1 to 4 no group is open and the byte
    // must be a group PID.
    if (ecu->m_nCurId < 0 || ecu->m_nCurPos < 1 || ecu->m_nCurPos > 4) {
        if (IsGroupPid(b)) {
            ecu->m_nCurId = b;
            ecu->m_nCurPos = 1;
            ecu->m_bInvalid = 0;
        } else {
            // The remaining bytes of this frame are still examined, and a group PID among them
            // clears the mark again.
            ecu->m_bInvalid = 1;
        }
        return;
    }
    ObdEcuEntry &e = ecu->m_aEntries[ecu->m_nCurId / 0x20];
    e.nId = uint8_t(ecu->m_nCurId);
    e.abData[ecu->m_nCurPos - 1] = b;
    // Group 0x00 is judged only once its fourth byte is in, since the layout rule reads the last
    // two bytes of the bitmap.
    if (++ecu->m_nCurPos > 4) {
        if (ecu->m_nCurId == 0)
            CISODiagSID1::ApplyLayoutRule(ecu, e.abData);
        ecu->m_nCurId = -1;
        ecu->m_nCurPos = -1;
    }
}

} // namespace

// Bitmaps count PIDs from the top bit of the first byte, so in group 0x00 bit 0x20 of byte 2
// stands for PID 0x13 and bit 0x08 of byte 3 for PID 0x1D. When both are set 0x1D wins, being
// tested last; when neither is, the record keeps its value.
void CISODiagSID1::ApplyLayoutRule(ObdEcuRecord *record, const uint8_t bitmap[4])
{
    if (record == nullptr || bitmap == nullptr)
        return;
    if (bitmap[2] & 0x20)
        record->m_nO2SensorPid = 0x13;
    if (bitmap[3] & 0x08)
        record->m_nO2SensorPid = 0x1D;
}

// Returns 0 only when there is no request; a frame that is ignored still gives 1. The current
// protocol string picks the CAN or J1850 path, and both may rely on data holding at least one
// byte.
uint32_t CISODiagSID1::OnResponseFrame(DiagRequestNode *req, uint8_t channel, uint32_t timeStamp, uint32_t id,
                                       uint8_t length, uint8_t *data, uint32_t flags)
{
    if (req == nullptr)
        return 0;
    if (data == nullptr || length == 0)
        return 1;
    const QString &p = CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol;
    if (obdfiling::IsCan(p))
        OnCanFrame(req, channel, timeStamp, id, length, data, flags);
    else if (obdfiling::IsJ1850(p))
        OnJ1850Frame(req, channel, timeStamp, id, length, data, flags);
    return 1;
}

// Finds the ECU's record in the channel's group and creates group and record on first sight.
// Callers must accept null, which a missing list or a channel outside 1 to 12 gives.
ObdEcuRecord *CISODiagSID1::GroupRecord(uint8_t channel, uint32_t ecuId)
{
    CObdIdGroupList *groups = IdGroups();
    if (groups == nullptr || channel < 1 || channel > 12)
        return nullptr;
    ObdIdGroup *g = groups->FindGroup(channel);
    if (g == nullptr)
        g = groups->AddGroup(channel);
    ObdEcuRecord *r = groups->FindEcuInGroup(g, ecuId);
    return r != nullptr ? r : groups->AddEcuToGroup(g, ecuId);
}

void CISODiagSID1::OnCanFrame(DiagRequestNode *req, uint8_t channel, uint32_t timeStamp, uint32_t id,
                              uint8_t length, uint8_t *data, uint32_t flags)
{
    if (channel != req->nChannel || req->bAwaitResponse == 0)
        return;
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    // Echoes are sorted out before the identifier is checked as a response, so the request's own
    // frames never reach the answer handlers.
    if (obdfiling::FiledAsEcho(*this, req, timeStamp, id, length, data, flags, kMode))
        return;
    if (!IsResponseIdForRequest(req, id, 0))
        return;
    const bool ext = diag->m_strDiagProtocol == QLatin1String("CAN - EXT");
    // The ECU is filed under the identifier a physical request to it would carry.
    const uint32_t ecuId = ext ? (id & 0xFFFF0000u) | ((id & 0xFF) << 8) | ((id >> 8) & 0xFF) : id - 8;
    ObdEcuRecord *ecu = GroupRecord(channel, ecuId);
    OnCanResponseFrame(req, timeStamp, id, ecu, length, data);
    // Set for negative answers too: the flag tells that an ECU responded, not that it supports the
    // mode.
    if (channel >= 1 && channel <= 12)
        diag->m_abObdModeAnswered[ext ? 1 : 0][channel - 1][0] = 1;
}

void CISODiagSID1::OnCanResponseFrame(DiagRequestNode *req, uint32_t timeStamp, uint32_t id, ObdEcuRecord *ecu,
                                      uint8_t length, uint8_t *data)
{
    // A negative answer is one single frame; a first frame's length byte may well be 0x7F.
    if ((data[0] & 0xF0) == 0x00 && length >= 2 && data[1] == 0x7F) {
        StoreNegativeResponse(req, timeStamp, id, length, data, kMode);
        return;
    }
    switch (data[0] & 0xF0) {
    case 0x00:
        OnSingleFrame(req, timeStamp, id, ecu, length, data);
        break;
    case 0x10:
        OnFirstFrame(req, timeStamp, id, ecu, length, data);
        break;
    case 0x20:
        // The rest of a message whose start was not understood is dropped.
        if (ecu == nullptr || ecu->m_bInvalid == 0)
            OnConsecutiveFrame(req, id, ecu, length, data);
        break;
    case 0x30:
        StoreFlowControlFrame(req, id, length, data, kMode);
        break;
    default:
        break;
    }
}

void CISODiagSID1::OnSingleFrame(DiagRequestNode *req, uint32_t timeStamp, uint32_t id, ObdEcuRecord *ecu,
                                 uint8_t length, const uint8_t *data)
{
    if (length < 2 || data[1] != kPositive)
        return;
    req->nResponseTime = timeStamp;
    // A physical request addresses one ECU, so its answer ends the wait; a functional one stays
    // open for further ECUs.
    if (req->bPhysical != 0)
        req->bAwaitResponse = 0;
    if (DiagFrameRecord *r = obdfiling::FileAnswer(req, kMode, id, length, data))
        r->bMessageStart = 1;
    req->bActive = 0;
    // Step 0 is the supported-PID query; answers of other steps are filed but carry no bitmaps.
    if (req->nObdStep == 0) {
        // The message is at most 7 bytes and never more than the frame holds.
        const int message = std::min<int>({data[0] & 0x0F, 7, length - 1});
        // The mode byte is taken off the count. With data[0] = 0x06 and 8 frame bytes the message
        // is 6 and 5 remain, one whole group; if the frame holds only 5 bytes, 3 remain and
        // CollectGroup marks the record.
        CollectGroup(ecu, data + 2, message - 1);
    }
}

void CISODiagSID1::OnFirstFrame(DiagRequestNode *req, uint32_t timeStamp, uint32_t id, ObdEcuRecord *ecu,
                                uint8_t length, const uint8_t *data)
{
    if (length < 3 || data[2] != kPositive)
        return;
    req->nResponseTime = timeStamp;
    // Filed before the length is judged, so an answer with an unusable length still appears among
    // the request's frames.
    if (DiagFrameRecord *r = obdfiling::FileAnswer(req, kMode, id, length, data)) {
        r->bMessageStart = 1;
        r->bSingleFrame = 0;
    }
    const uint32_t L = (uint32_t(data[0] & 0x0F) << 8) | data[1];
    if (L < kMinFirstFrameLength) {
        // No segmented message is this short: nothing of it is counted or collected.
        if (ecu != nullptr) {
            ecu->m_nExpectedFrames = ecu->m_nFramesSeen = ecu->m_nLastFrameBytes = 0;
            ecu->m_bInvalid = 1;
        }
        return;
    }
    // The first frame carries 6 message bytes and each further one up to 7. L = 16 gives 1 + 16 /
    // 7 = 3 frames, the last with 10 - 7 = 3 bytes. The check above keeps n at 2 or more, so the
    // unsigned subtractions cannot wrap.
    const uint32_t n = 1 + (L - 6 + 6) / 7;
    if (ecu != nullptr) {
        ecu->m_nExpectedFrames = n;
        ecu->m_nFramesSeen = 1;
        ecu->m_nLastFrameBytes = (L - 6) - 7 * (n - 2);
    }
    // The request has a single pair of counters, enough for one answering ECU; answers to a
    // functional request are counted in the ECU records alone.
    if (req->bPhysical != 0) {
        req->nExpectedFrames = n;
        req->nFrameCount2 = 1;
    }
    if (req->nObdStep == 0)
        CollectGroup(ecu, data + 3, std::min<int>(5, length - 3));
}

void CISODiagSID1::OnConsecutiveFrame(DiagRequestNode *req, uint32_t id, ObdEcuRecord *ecu, uint8_t length,
                                      const uint8_t *data)
{
    const bool physical = req->bPhysical != 0;
    if (req->pResponseFrames != nullptr) {
        if (DiagFrameRecord *r = obdfiling::FileAnswer(req, kMode, id, length, data)) {
            r->bMessageStart = 0;
            r->bSingleFrame = 0;
        }
        if (physical)
            ++req->nFrameCount2;
    }
    if (ecu != nullptr)
        ++ecu->m_nFramesSeen;
    // Ends the wait of a physical request once its counted frames reach the announced number and
    // bActive is already cleared.
    if (physical && req->nExpectedFrames != 0 && req->nFrameCount2 >= req->nExpectedFrames && req->bActive == 0)
        req->bAwaitResponse = 0;
    // An expected count of 0 means no usable first frame came, and frames beyond the count belong
    // to no announced message; neither may reach the bitmaps.
    if (ecu == nullptr || req->nObdStep != 0 || ecu->m_nExpectedFrames == 0 ||
        ecu->m_nFramesSeen > ecu->m_nExpectedFrames)
        return;
    // After a lost or misplaced frame the bytes no longer line up, and bitmap bytes could be read
    // as group PIDs.
    if (req->pResponseFrames != nullptr && (req->pResponseFrames->nUsdtErrorBits & kSequenceError) != 0)
        return;
    const bool final = ecu->m_nFramesSeen == ecu->m_nExpectedFrames;
    // Padding after the message must not be taken for group PIDs: with 3 bytes in the last frame
    // only data[1] to data[3] are read, fewer if the frame is shorter.
    const int count = std::min<int>(final ? int(ecu->m_nLastFrameBytes) : 7, length - 1);
    for (int i = 1; i <= count; ++i)
        CollectByte(ecu, data[i]);
}

// There is no segmentation on this path: each answer is a single frame with the mode at data[0]
// and no control byte before it.
void CISODiagSID1::OnJ1850Frame(DiagRequestNode *req, uint8_t channel, uint32_t timeStamp, uint32_t id,
                                uint8_t length, uint8_t *data, uint32_t flags)
{
    if (channel != req->nChannel || req->bAwaitResponse == 0)
        return;
    if ((flags & kEchoFlag) != 0) {
        if (IsJ1850ObdRequestHeader(id))
            StoreJ1850RequestEcho(req, timeStamp, id, length, data, kMode);
        // A flagged frame ends here even when its header is no request's, so it cannot pass for an
        // answer.
        return;
    }
    if (!IsJ1850ObdResponseHeader(id))
        return;
    ObdEcuRecord *ecu = GroupRecord(channel, id - 8);
    if (data[0] == 0x7F)
        StoreJ1850NegativeResponse(req, timeStamp, id, length, data, kMode);
    else
        OnJ1850Answer(req, timeStamp, id, ecu, length, data);
    if (channel >= 1 && channel <= 12)
        CDiagGlobalsMgr::GetInstance()->m_abObdModeAnswered[2][channel - 1][0] = 1;
}

void CISODiagSID1::OnJ1850Answer(DiagRequestNode *req, uint32_t timeStamp, uint32_t id, ObdEcuRecord *ecu,
                                 uint8_t length, const uint8_t *data)
{
    if (data[0] != kPositive)
        return;
    req->nResponseTime = timeStamp;
    if (req->bPhysical != 0)
        req->bAwaitResponse = 0;
    if (DiagFrameRecord *r = obdfiling::FileAnswer(req, kMode, id, length, data))
        r->bMessageStart = 1;
    req->bActive = 0;
    // The group PID directly follows the mode, so a whole group needs a frame of 6 bytes.
    if (req->nObdStep == 0)
        CollectGroup(ecu, data + 1, length - 1);
}
