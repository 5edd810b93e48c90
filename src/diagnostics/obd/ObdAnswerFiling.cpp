#include "diagnostics/obd/ObdAnswerFiling.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"

namespace {

constexpr uint32_t kEchoFlag = 0x02;
// The shortest message a first frame can start: a shorter one fits a single frame.
constexpr uint32_t kMinFirstFrameLength = 8;

// An answer record of the request, filled with the frame; null when none can be had.
DiagFrameRecord *FileAnswer(DiagRequestNode *req, uint8_t mode, uint32_t id, uint8_t length, const uint8_t *data)
{
    CDiagRequestList *list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
    DiagFrameRecord *r = list != nullptr ? list->AddFrameRecord(mode, 0) : nullptr;
    if (r != nullptr)
        r->Fill(id, length, data);
    req->bDone = 1;
    return r;
}

} // namespace

uint32_t CObdFilingService::OnResponseFrame(DiagRequestNode *req, uint8_t channel, uint32_t timeStamp, uint32_t id,
                                            uint8_t length, uint8_t *data, uint32_t flags)
{
    if (req == nullptr)
        return 0;
    if (data == nullptr || length == 0)
        return 1;
    const QString &p = CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol;
    if (p == QLatin1String("CAN - STD") || p == QLatin1String("CAN - EXT"))
        OnCanFrame(req, channel, timeStamp, id, length, data, flags);
    else if (p == QLatin1String("J1850 - 3H (PWM)") || p == QLatin1String("J1850 - 3H (VPWM)"))
        OnJ1850Frame(req, channel, timeStamp, id, length, data, flags);
    return 1;
}

void CObdFilingService::OnCanFrame(DiagRequestNode *req, uint8_t channel, uint32_t timeStamp, uint32_t id,
                                   uint8_t length, uint8_t *data, uint32_t flags)
{
    if (channel != req->nChannel || req->bAwaitResponse == 0)
        return;
    const uint8_t mode = Info().mode;
    if ((flags & kEchoFlag) != 0) {
        if (!IsDiagRequestId(id))
            return;
        if ((data[0] & 0xF0) == 0x30)
            StoreFlowControlFrame(req, id, length, data, mode);
        else
            StoreRequestEcho(req, timeStamp, id, length, data, mode);
        return;
    }
    if (!IsResponseIdForRequest(req, id, 0))
        return;
    // A negative answer is one single frame of service id and code; a first frame's length byte may well be 0x7F.
    if ((data[0] & 0xF0) == 0x00 && length >= 4 && data[1] == 0x7F) {
        StoreNegativeResponse(req, timeStamp, id, length, data, mode);
        return;
    }
    const bool clearMode = mode == 0x04;
    switch (data[0] & 0xF0) {
    case 0x00:
        OnSingleFrame(req, timeStamp, id, length, data);
        break;
    case 0x10:
        if (!clearMode)
            OnFirstFrame(req, timeStamp, id, length, data);
        break;
    case 0x20:
        if (!clearMode)
            OnConsecutiveFrame(req, id, length, data);
        break;
    case 0x30:
        if (!clearMode)
            StoreFlowControlFrame(req, id, length, data, mode);
        break;
    default:
        break;
    }
}

void CObdFilingService::OnSingleFrame(DiagRequestNode *req, uint32_t timeStamp, uint32_t id, uint8_t length,
                                      const uint8_t *data)
{
    if (length < 2 || data[1] != PositiveByte())
        return;
    FileMessageStart(req, timeStamp, id, length, data);
}

void CObdFilingService::FileMessageStart(DiagRequestNode *req, uint32_t timeStamp, uint32_t id, uint8_t length,
                                         const uint8_t *data)
{
    req->nResponseTime = timeStamp;
    if (req->bPhysical != 0)
        req->bAwaitResponse = 0;
    if (DiagFrameRecord *r = FileAnswer(req, Info().mode, id, length, data))
        r->bMessageStart = 1;
    req->bActive = 0;
}

void CObdFilingService::OnFirstFrame(DiagRequestNode *req, uint32_t timeStamp, uint32_t id, uint8_t length,
                                     const uint8_t *data)
{
    if (length < 3 || data[2] != PositiveByte())
        return;
    req->nResponseTime = timeStamp;
    if (DiagFrameRecord *r = FileAnswer(req, Info().mode, id, length, data)) {
        r->bMessageStart = 1;
        r->bSingleFrame = 0;
    }
    if (req->bPhysical == 0)
        return;
    // A segmented message carries 6 bytes in its first frame and 7 in each further one; a shorter length than
    // a first frame can carry counts nothing, so the wait ends only with the next request.
    const uint32_t L = (uint32_t(data[0] & 0x0F) << 8) | data[1];
    if (L < kMinFirstFrameLength) {
        req->nExpectedFrames = 0;
        return;
    }
    req->nExpectedFrames = 1 + (L - 6 + 6) / 7;
    req->nFrameCount2 = 1;
}

void CObdFilingService::OnConsecutiveFrame(DiagRequestNode *req, uint32_t id, uint8_t length, const uint8_t *data)
{
    if (req->pResponseFrames == nullptr)
        return;
    if (DiagFrameRecord *r = FileAnswer(req, Info().mode, id, length, data)) {
        r->bMessageStart = 0;
        r->bSingleFrame = 0;
    }
    if (req->bPhysical == 0)
        return;
    ++req->nFrameCount2;
    if (req->nExpectedFrames != 0 && req->nFrameCount2 >= req->nExpectedFrames && req->bActive == 0)
        req->bAwaitResponse = 0;
}

void CObdFilingService::OnJ1850Frame(DiagRequestNode *req, uint8_t channel, uint32_t timeStamp, uint32_t id,
                                     uint8_t length, uint8_t *data, uint32_t flags)
{
    if (channel != req->nChannel || req->bAwaitResponse == 0)
        return;
    if ((flags & kEchoFlag) != 0) {
        if (IsJ1850ObdRequestHeader(id))
            StoreJ1850RequestEcho(req, timeStamp, id, length, data, Info().mode);
        return;
    }
    // J1850 answers carry no protocol control byte: every positive answer is filed as a single frame.
    if (!IsJ1850ObdResponseHeader(id) || data[0] != PositiveByte())
        return;
    FileMessageStart(req, timeStamp, id, length, data);
}
