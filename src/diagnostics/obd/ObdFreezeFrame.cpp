// What mode 02 makes of its stored answers for the response view: per-ECU entries {PID, frame number} in the
// view's OBD answer list, through an item parser that reads PID, frame number and the PID's data bytes.
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "diagnostics/obd/ObdFreezeFrameLayout.h"
#include "diagnostics/obd/ObdServices.h"
#include "diagnostics/obd/ObdViewRecords.h"
#include "framework/ViewMgr.h"
#include "platform/PrivateProfile.h"

#include <algorithm>

using obdview::ChooseRecord;
using obdview::IsGroupPid;
using obdview::kRecordBytes;
using obdview::ViewStep;

void CISODiagSID2::ClearPidRequest()
{
    m_abPidReq.assign(1, Info().mode);
    std::fill(std::begin(m_abPidRowNone), std::end(m_abPidRowNone), 0u);
}

int CISODiagSID2::GetPidDataLength(const ObdEcuRecord *record, uint8_t pid)
{
    return obdview::PidDataLength(record, pid);
}

void CISODiagSID2::StoreItemBytes(const uint8_t *bytes, ObdEcuRecord *record, uint32_t count)
{
    if (bytes == nullptr || record == nullptr)
        return;
    const int step = ViewStep();
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t b = bytes[i];
        if (record->m_nCurId < 0) {
            if (!IsSupportedIdQuery(b)) {
                record->m_bInvalid = 1;
                continue;
            }
            record->m_nCurId = b;
            record->m_nCurLength = step == 0 ? 4 : GetPidDataLength(record, b);
            record->m_nCurIndex = kFrameAwaited;
            record->m_nCurPos = -1;
            continue;
        }
        if (record->m_nCurIndex == kFrameAwaited) {
            record->m_nCurIndex = b;
            record->m_nCurPos = 1;
            record->m_bInvalid = 0;
            // A PID without a data length (none in the INI file) is an item of its PID and frame alone: its entry
            // is made empty, and the next byte is the next item's PID, not a value byte of this one.
            if (record->m_nCurLength <= 0) {
                CObdEcuRespList::FindEntryByIdAndIndex(record, uint8_t(record->m_nCurId), b);
                record->m_nCurId = record->m_nCurLength = record->m_nCurPos = -1;
            }
            continue;
        }
        const int32_t position = record->m_nCurPos;
        const bool last = record->m_nCurLength == position;
        if (position >= 1 && position <= 4) {
            StoreObdByteB(record, b);
            // Without an entry (six pairs held already) the byte is counted all the same.
            if (!last && record->m_nCurPos == position)
                record->m_nCurPos = position + 1;
        } else if (last) {
            // The PID's bytes beyond four are skipped; the item ends with its last one.
            record->m_nCurId = record->m_nCurLength = record->m_nCurPos = -1;
        } else {
            record->m_nCurPos = position + 1;
        }
    }
}

void CISODiagSID2::DecodeCanResponse(const uint8_t *data, uint32_t ecuId, uint8_t frameKind,
                                     const DiagRequestNode *req)
{
    if (data == nullptr)
        return;
    if (frameKind == 0x20) {
        CObdEcuRespList *list = obdview::ViewList();
        ObdEcuRecord *r = list != nullptr ? list->FindEcu(ecuId) : nullptr;
        if (r == nullptr)
            return;
        ++r->m_nFramesSeen;
        const bool last = r->m_nFramesSeen == r->m_nExpectedFrames && r->m_nLastFrameBytes != 0;
        StoreItemBytes(data + 1, r, last ? std::min<uint32_t>(r->m_nLastFrameBytes, 7) : 7);
        return;
    }
    if (frameKind != 0x00 && frameKind != 0x10)
        return;
    ObdEcuRecord *r = ChooseRecord(ecuId, false);
    if (r == nullptr)
        return;
    const int step = ViewStep();
    if (frameKind == 0x10) {
        const uint32_t L = (uint32_t(data[0] & 0x0F) << 8) | data[1];
        r->m_nLastFrameBytes = (L + 1) % 7;
        r->m_nExpectedFrames = (L + 1) / 7 + (r->m_nLastFrameBytes != 0 ? 1 : 0);
        r->m_nFramesSeen = 1;
        if (step == 1)
            r->m_nO2SensorPid = obdlayout::FreezeFrameLayout(req, ecuId, m_PhysicalRequest.nId, false);
        // A first frame carries the answer byte and five message bytes; a shorter message fewer.
        StoreItemBytes(data + 3, r, L >= 1 ? std::min<uint32_t>(L - 1, 5) : 0);
        return;
    }
    // A single frame's message: the L bytes after the control byte, at most 7.
    const int L = std::min(data[0] & 0x0F, 7);
    if (step == 0) {
        if (!IsGroupPid(data[2])) {
            r->m_bInvalid = 1;
            return;
        }
        StoreItemBytes(data + 2, r, uint32_t(std::max(L - 1, 0)));
        r->m_bInvalid = 0;
    } else if (step == 1) {
        r->m_nO2SensorPid = obdlayout::FreezeFrameLayout(req, ecuId, m_PhysicalRequest.nId, false);
        // Items while their PID, frame number and one more byte lie within the message.
        for (int at = 2; at + 2 <= L;) {
            const uint8_t pid = data[at];
            if (IsGroupPid(pid)) {
                r->m_bInvalid = 1;
                return;
            }
            const int n = GetPidDataLength(r, pid);
            const int take = std::min(n + 2, L - at + 1);
            StoreItemBytes(data + at, r, uint32_t(take));
            r->m_bInvalid = 0;
            at += n + 2;
        }
    }
}

void CISODiagSID2::DecodeJ1850Response(const uint8_t *data, uint32_t header, const DiagRequestNode *req)
{
    if (data == nullptr)
        return;
    ObdEcuRecord *r = ChooseRecord(header, true);
    if (r == nullptr)
        return;
    const int step = ViewStep();
    if (step != 0 && step != 1)
        return;
    if (step == 1)
        r->m_nO2SensorPid = obdlayout::FreezeFrameLayout(req, header, 0, true);
    if (IsGroupPid(data[1]) != (step == 0)) {
        r->m_bInvalid = 1;
        return;
    }
    // The item never reads past the record's stored bytes.
    const int n = step == 0 ? 4 : GetPidDataLength(r, data[1]);
    StoreItemBytes(data + 1, r, uint32_t(std::min(n + 2, kRecordBytes - 1)));
    r->m_bInvalid = 0;
}
