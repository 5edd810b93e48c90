#include "diagnostics/obd/ObdFreezeFrameLayout.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/obd/ObdIdGroupList.h"
#include "diagnostics/obd/ObdServices.h"

#include <algorithm>
#include <vector>

namespace obdlayout {

namespace {

constexpr uint8_t kFreezeFrameMode = 0x02;
constexpr uint8_t kPositive = 0x42;
constexpr uint8_t kLayout13 = 0x13;
constexpr uint8_t kLayout1D = 0x1D;

uint32_t Stored(const DiagFrameRecord &r)
{
    return std::min<uint32_t>(r.nLength, DiagFrameRecord::kDataSize);
}

// The message bytes one ECU sent in answer to a request, from 0x42 on: on CAN its single frame, or its first
// frame and consecutive frames up to the announced length; on J1850 each frame is a message of its own, so its
// frames are read one by one by the caller.
std::vector<uint8_t> CanMessage(const DiagRequestNode &node, uint32_t answerId)
{
    std::vector<uint8_t> out;
    uint32_t length = 0;
    for (const DiagFrameRecord *r = node.pResponseFrames; r != nullptr; r = r->pNext) {
        if (r->bUnfilled != 0 || r->nIdentifier != answerId || r->bFlowControl != 0 || r->bNegative != 0 ||
            Stored(*r) == 0)
            continue;
        const uint8_t pci = r->abData[0];
        if (pci <= 0x07) {
            out.assign(r->abData + 1, r->abData + std::min<uint32_t>(Stored(*r), 1u + pci));
            length = pci;
        } else if ((pci & 0xF0) == 0x10 && Stored(*r) >= 2) {
            out.assign(r->abData + 2, r->abData + Stored(*r));
            length = uint32_t(pci & 0x0F) << 8 | r->abData[1];
        } else if ((pci & 0xF0) == 0x20 && !out.empty()) {
            out.insert(out.end(), r->abData + 1, r->abData + Stored(*r));
        }
    }
    if (out.size() > length)
        out.resize(length);
    return out;
}

// The PID 00 bitmap of a supported-PID answer (0x42, then items of PID, frame number and four bytes), or null.
const uint8_t *Pid00Bitmap(const std::vector<uint8_t> &message)
{
    if (message.empty() || message[0] != kPositive)
        return nullptr;
    for (size_t at = 1; at + 6 <= message.size(); at += 6)
        if (message[at] == 0x00)
            return message.data() + at + 2;
    return nullptr;
}

uint8_t LayoutIn(const DiagRequestNode &node, uint32_t answerId, bool j1850, bool *answered)
{
    if (!j1850) {
        const std::vector<uint8_t> message = CanMessage(node, answerId);
        const uint8_t *bitmap = Pid00Bitmap(message);
        *answered = bitmap != nullptr;
        return bitmap != nullptr ? LayoutOfBitmap(bitmap) : 0;
    }
    for (const DiagFrameRecord *r = node.pResponseFrames; r != nullptr; r = r->pNext) {
        if (r->bUnfilled != 0 || r->nIdentifier != answerId || r->bNegative != 0)
            continue;
        const std::vector<uint8_t> message(r->abData, r->abData + Stored(*r));
        if (const uint8_t *bitmap = Pid00Bitmap(message)) {
            *answered = true;
            return LayoutOfBitmap(bitmap);
        }
    }
    return 0;
}

bool IsJ1850(uint32_t protocolCode)
{
    return protocolCode == 4 || protocolCode == 5;
}

} // namespace

uint8_t LayoutOfBitmap(const uint8_t bitmap[4])
{
    if (bitmap[3] & 0x08)
        return kLayout1D;
    if (bitmap[2] & 0x20)
        return kLayout13;
    return 0;
}

uint8_t OwnFreezeFrameLayout(const DiagRequestNode *req, uint32_t answerId)
{
    if (req == nullptr)
        return 0;
    const bool j1850 = IsJ1850(req->nProtocolCode);
    for (const DiagRequestNode *n = req->pPrev; n != nullptr; n = n->pPrev) {
        if (n->nSid != kFreezeFrameMode || n->nObdStep != 0 || n->nChannel != req->nChannel ||
            n->nProtocolCode != req->nProtocolCode)
            continue;
        bool answered = false;
        const uint8_t layout = LayoutIn(*n, answerId, j1850, &answered);
        // The ECU's latest supported-PID answer is what it reports now.
        if (answered)
            return layout;
    }
    return 0;
}

uint8_t FreezeFrameLayout(const DiagRequestNode *req, uint32_t answerId, uint32_t physicalRequestId, bool j1850)
{
    if (const uint8_t own = OwnFreezeFrameLayout(req, answerId); own != 0)
        return own;
    if (!j1850)
        return CObdDiagService::LayoutOfMap(req, physicalRequestId, answerId);
    const CISODiagSID1 *mode01 = CDiagGlobalsMgr::GetInstance()->m_pISODiagSID1;
    const CObdIdGroupList *groups = mode01 != nullptr ? mode01->IdGroups() : nullptr;
    if (req != nullptr && groups != nullptr) {
        // Mode 01 files a J1850 ECU under its answer header less 8.
        const ObdEcuRecord *ecu = groups->FindEcuInGroup(groups->FindGroup(req->nChannel), answerId - 8);
        if (ecu != nullptr && (ecu->m_nO2SensorPid == kLayout13 || ecu->m_nO2SensorPid == kLayout1D))
            return ecu->m_nO2SensorPid;
    }
    return kLayout1D;
}

} // namespace obdlayout
