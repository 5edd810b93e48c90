/*
 * Sorts frames for the OBD modes: answers become frame records of the global request list, while
 * echoed frames go to the service as flow control or request echo. A caller has to try FiledAsEcho
 * first and treat the frame as an answer only when it returns false.
 */
#include "diagnostics/obd/ObdFrameFiling.h"

#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"

namespace obdfiling {

namespace {

constexpr uint32_t kEchoFlag = 0x02;

} // namespace

bool IsCan(const QString &protocol)
{
    return protocol == QLatin1String("CAN - STD") || protocol == QLatin1String("CAN - EXT");
}

bool IsJ1850(const QString &protocol)
{
    return protocol == QLatin1String("J1850 - 3H (VPWM)") || protocol == QLatin1String("J1850 - 3H (PWM)");
}

DiagFrameRecord *FileAnswer(DiagRequestNode *req, uint8_t mode, uint32_t id, uint8_t length, const uint8_t *data)
{
    CDiagRequestList *list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
    DiagFrameRecord *r = list != nullptr ? list->AddFrameRecord(mode, 0) : nullptr;
    if (r != nullptr)
        r->Fill(id, length, data);
    // Set even when no record could be had, so the request still counts as answered.
    req->bDone = 1;
    return r;
}

bool FiledAsEcho(CCanDiagServs &service, DiagRequestNode *req, uint32_t timeStamp, uint32_t id, uint8_t length,
                 uint8_t *data, uint32_t flags, uint8_t mode)
{
    if ((flags & kEchoFlag) == 0)
        return false;
    if (!CCanDiagServs::IsDiagRequestId(id))
        return true;
    // A high nibble of 3 in the control byte marks an ISO-TP flow control frame.
    if ((data[0] & 0xF0) == 0x30)
        service.StoreFlowControlFrame(req, id, length, data, mode);
    else
        service.StoreRequestEcho(req, timeStamp, id, length, data, mode);
    return true;
}

} // namespace obdfiling
