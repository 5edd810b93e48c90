#include "diagnostics/obd/ObdTroubleCodes.h"

#include "diagnostics/obd/ObdDtcRespList.h"
#include "framework/ViewMgr.h"

#include <algorithm>
#include <cstring>

namespace {

// The record of an answering ECU in the response view's trouble-code list, added when missing; null while no
// view is open or none can be had.
ObdDtcRecord *EcuRecord(uint32_t ecuId)
{
    CObdDtcRespList *list = CViewMgr::GetInstance()->m_pObdDtcList;
    if (list == nullptr)
        return nullptr;
    ObdDtcRecord *r = list->FindEcu(ecuId);
    return r != nullptr ? r : list->AddEcu(ecuId);
}

// A new answer of the ECU: its count and first code bytes, every byte of an earlier answer cleared so that a
// count above the codes held shows zeros.
void Restart(ObdDtcRecord *r, uint8_t count, const uint8_t *codes, uint32_t n)
{
    std::memset(r->m_abData, 0, sizeof r->m_abData);
    std::memcpy(r->m_abData, codes, n);
    r->m_nBytesStored = n;
    r->m_nItemCount = count;
}

} // namespace

void CObdTroubleCodeService::DecodeCanResponse(const uint8_t *data, uint32_t ecuId, uint8_t frameKind)
{
    if (data == nullptr || (frameKind != 0x00 && frameKind != 0x10 && frameKind != 0x20))
        return;
    ObdDtcRecord *r = EcuRecord(ecuId);
    if (r == nullptr)
        return;
    if (frameKind == 0x00) {
        // A single frame holds the count and two codes at most.
        Restart(r, data[2], data + 3, std::min<uint32_t>(2u * data[2], 4));
    } else if (frameKind == 0x10) {
        const uint32_t L = (uint32_t(data[0] & 0x0F) << 8) | data[1];
        r->m_nLastFrameBytes = (L + 1) % 7;
        r->m_nExpectedFrames = (L + 1) / 7 + (r->m_nLastFrameBytes != 0 ? 1 : 0);
        r->m_nFramesSeen = 1;
        Restart(r, data[3], data + 4, std::min<uint32_t>(2u * data[3], 4));
    } else {
        ++r->m_nFramesSeen;
        const bool last = r->m_nFramesSeen == r->m_nExpectedFrames && r->m_nLastFrameBytes != 0;
        const uint32_t n = last ? std::min<uint32_t>(r->m_nLastFrameBytes, 7) : 7;
        // Bytes beyond the record's buffer are dropped: the count stops at its size.
        const uint32_t room = ObdDtcRecord::kDataSize - std::min(r->m_nBytesStored, ObdDtcRecord::kDataSize);
        const uint32_t take = std::min(n, room);
        std::memcpy(r->m_abData + r->m_nBytesStored, data + 1, take);
        r->m_nBytesStored += take;
    }
}

void CObdTroubleCodeService::DecodeJ1850Response(const uint8_t *data, uint32_t header)
{
    if (data == nullptr)
        return;
    if (ObdDtcRecord *r = EcuRecord(header))
        Restart(r, 3, data + 1, 6);
}
