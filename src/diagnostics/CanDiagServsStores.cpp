// What the service handlers store through the base: the request echo, negative responses and flow-control frames
// into the request list, the negative-response texts, and the OBD answer bytes and supported-identifier bitmaps.
#include "diagnostics/CanDiagServs.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "framework/ViewMgr.h"
#include "platform/PrivateProfile.h"

#include <cstring>

namespace {

constexpr uint8_t kResponsePending = 0x78;

CDiagRequestList *RequestList()
{
    return CDiagGlobalsMgr::GetInstance()->m_pRequestList;
}

// A new record of the request list, filled with the frame; null when there is none to take it.
DiagFrameRecord *AddFilledRecord(uint8_t sid, bool toRequest, uint32_t id, uint8_t length, const uint8_t *data)
{
    // The list is fetched anew for each frame and may be null; callers then get null and must
    // leave out the steps that depend on a stored record.
    CDiagRequestList *list = RequestList();
    DiagFrameRecord *r = list != nullptr ? list->AddFrameRecord(sid, toRequest ? 1 : 0) : nullptr;
    if (r != nullptr)
        r->Fill(id, length, data);
    return r;
}

void StoreEcho(DiagRequestNode *node, uint32_t timeStamp, uint32_t id, uint8_t length, uint8_t *data, uint8_t sid,
               int sidAt)
{
    // The length test has to come before data[sidAt] is read. The identifier must also equal the
    // request's own, so another frame with the same service byte does not end the wait for the
    // echo.
    if (node == nullptr || data == nullptr || node->bWaitingForEcho == 0 || id != node->nRequestId || length <= sidAt ||
        data[sidAt] != sid)
        return;
    // Without a record the node is left as it was and goes on waiting for its echo.
    if (AddFilledRecord(sid, true, id, length, data) == nullptr)
        return;
    node->nRequestTime = timeStamp;
    node->bWaitingForEcho = 0;
    node->bActive = 0;
    node->bDone = 1;
}

void StoreNegative(DiagRequestNode *node, uint32_t timeStamp, uint32_t id, uint8_t length, uint8_t *data, uint8_t sid,
                   int sidAt)
{
    // Only the service byte is compared, not the byte before it, so the caller has to have
    // recognised the frame as a negative response.
    if (node == nullptr || data == nullptr || length <= sidAt || data[sidAt] != sid)
        return;
    // Set before the record is made, so the response time is kept even when the list takes no
    // record.
    node->nResponseTime = timeStamp;
    const int codeAt = sidAt + 1;
    // For the CAN bytes 03 7F 22 78, sidAt is 2 and the code at index 3 is 0x78, so the ECU will
    // answer later and bAwaitResponse stays set. A frame too short to hold a code counts as final.
    const bool pending = length > codeAt && data[codeAt] == kResponsePending;
    // Other ECUs may still answer a functional request.
    if (node->bPhysical != 0 && !pending)
        node->bAwaitResponse = 0;
    DiagFrameRecord *r = AddFilledRecord(sid, false, id, length, data);
    if (r == nullptr)
        return;
    r->bMessageStart = 1;
    r->bNegative = 1;
    r->bFirstNegativeResponse = 1;
    // These are set for a pending response too; bAwaitResponse alone tells that the real answer is
    // still to come.
    node->bActive = 0;
    node->bDone = 1;
}

} // namespace

void CCanDiagServs::GetNrcText(char *text, int responseCode)
{
    if (text == nullptr)
        return;
    // Clears the whole buffer, which must hold kNrcTextSize bytes; the copy at the end adds no
    // terminator and relies on these zeros.
    std::memset(text, 0, kNrcTextSize);
    const platform::PrivateProfile ini(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strIsoDiagErrorsIni));
    // The key is the low byte as two upper-case hex digits, so 0x22 looks up "22" and 0x0A looks
    // up "0A".
    const QString value = ini.GetString(QStringLiteral("Response code parameter defination"),
                                        QString::asprintf("%02X", unsigned(responseCode & 0xFF)),
                                        QStringLiteral("Unknown Error Has Occurred"), kNrcTextSize);
    QByteArray bytes = value.toUtf8();
    if (bytes.size() > kNrcTextSize - 1) {
        // Cut at a character boundary, keeping the terminating zero.
        qsizetype n = kNrcTextSize - 1;
        // UTF-8 continuation bytes have the form 10xxxxxx. If the first byte to be cut is one, the
        // cut moves back to the lead byte, so the whole character goes instead of leaving half of
        // it.
        while (n > 0 && (uint8_t(bytes[n]) & 0xC0) == 0x80)
            --n;
        bytes.truncate(n);
    }
    std::memcpy(text, bytes.constData(), size_t(bytes.size()));
}

void CCanDiagServs::StoreRequestEcho(DiagRequestNode *node, uint32_t timeStamp, uint32_t id, uint8_t length,
                                     uint8_t *data, uint8_t sid)
{
    // Byte 0 is the ISO 15765-2 protocol control byte.
    StoreEcho(node, timeStamp, id, length, data, sid, 1);
}

void CCanDiagServs::StoreNegativeResponse(DiagRequestNode *node, uint32_t timeStamp, uint32_t id, uint8_t length,
                                          uint8_t *data, uint8_t sid)
{
    // In a single frame the service follows the control byte and the negative-response byte, hence
    // index 2.
    StoreNegative(node, timeStamp, id, length, data, sid, 2);
}

void CCanDiagServs::StoreFlowControlFrame(DiagRequestNode *node, uint32_t id, uint8_t length, uint8_t *data,
                                          uint8_t sid)
{
    // Only a response already under way (its first frame taken) has a flow-control frame of its own.
    if (node == nullptr || node->pResponseFrames == nullptr)
        return;
    DiagFrameRecord *r = AddFilledRecord(sid, false, id, length, data);
    if (r == nullptr)
        return;
    // Marked so that the record is not taken for the start of a message; the node's wait for the
    // response is left untouched.
    r->bFlowControl = 1;
    r->bSingleFrame = 0;
    r->bMessageStart = 0;
    node->bActive = 0;
    node->bDone = 1;
}

void CCanDiagServs::StoreJ1850RequestEcho(DiagRequestNode *node, uint32_t timeStamp, uint32_t header, uint8_t length,
                                          uint8_t *data, uint8_t sid)
{
    // J1850 data has no protocol control byte, so the service is at index 0, and at index 1 in a
    // negative response.
    StoreEcho(node, timeStamp, header, length, data, sid, 0);
}

void CCanDiagServs::StoreJ1850NegativeResponse(DiagRequestNode *node, uint32_t timeStamp, uint32_t header,
                                               uint8_t length, uint8_t *data, uint8_t sid)
{
    StoreNegative(node, timeStamp, header, length, data, sid, 1);
}

bool CCanDiagServs::IsSupportedIdQuery(uint8_t id)
{
    const CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const DiagRequestNode *request = nullptr;
    if (diag->m_bShowSelectedRecord == 1)
        request = diag->m_pSelectedRequest;
    else if (diag->m_pRequestList != nullptr)
        request = diag->m_pRequestList->GetCurrent();
    if (request == nullptr)
        return false;
    // Step 0 asks for the bitmaps, whose identifiers are multiples of 0x20; step 1 asks for the
    // values in between. So 0x40 matches in step 0 and 0x41 in step 1.
    if (request->nObdStep == 0)
        return SupportedIdGroup(id) != -1;
    if (request->nObdStep == 1)
        return IsNotSupportedIdQuery(id) != 0;
    return false;
}

int CCanDiagServs::SupportedIdGroup(uint8_t id)
{
    // 0x00 is group 0, 0x40 is group 2 and 0xE0 is group 7, the highest a byte can give.
    return id % 0x20 == 0 ? id / 0x20 : -1;
}

int CCanDiagServs::IsNotSupportedIdQuery(uint8_t id)
{
    return id % 0x20 == 0 ? 0 : 1;
}

void CCanDiagServs::GetSupportedIdBitmap(uint8_t out[4], uint32_t ecuId, uint8_t key)
{
    // Nothing is written to out here, nor when the ECU or the entry is not found, so the caller
    // should fill it beforehand.
    if (out == nullptr || ecuId < 0x7E8 || ecuId > 0x7EF)
        return;
    CObdEcuRespList *list = CViewMgr::GetInstance()->m_pObdEcuList;
    ObdEcuRecord *record = list != nullptr ? list->FindEcu(ecuId) : nullptr;
    const ObdEcuEntry *entry = CObdEcuRespList::FindIdEntry(record, key);
    if (entry != nullptr)
        std::memcpy(out, entry->abData, 4);
}

void CCanDiagServs::DecodeSupportedIdBitmap(uint8_t *out, const uint8_t bitmap[4])
{
    if (out == nullptr || bitmap == nullptr)
        return;
    // Writes one byte per set bit, up to 32, with neither a count nor a terminator, so out needs
    // room for 32 and a known content before the call. Positions run from the highest bit of the
    // first byte: a first byte of 0xBE (10111110) gives 1, 3, 4, 5, 6, 7. They are relative to the
    // group, without its base identifier.
    int n = 0;
    for (int position = 1; position <= 32; ++position) {
        const int byte = (position - 1) / 8, bit = 7 - (position - 1) % 8;
        if ((bitmap[byte] >> bit) & 1)
            out[n++] = uint8_t(position);
    }
}

void CCanDiagServs::DecodeSupportedIdsFromRecord(uint8_t *out, const ObdEcuEntry *entry)
{
    // A missing entry decodes as a bitmap with no bits set, which leaves out unchanged.
    static const uint8_t kNone[4] = {};
    DecodeSupportedIdBitmap(out, entry != nullptr ? entry->abData : kNone);
}

namespace {

// Steps 2 to 5 of filling a value byte: note the last byte, store it while the position is in 1..lastPosition,
// the oxygen-sensor identifier from the first bitmap, and no identifier in progress after the last byte.
void StoreObdByte(ObdEcuRecord *record, ObdEcuEntry *entry, uint8_t value, int32_t lastPosition)
{
    // Has to be worked out before the position is advanced below, or the last byte would be
    // compared one too far.
    const bool last = record->m_nCurLength == record->m_nCurPos;
    const int32_t position = record->m_nCurPos;
    if (position >= 1 && position <= lastPosition) {
        entry->abData[position - 1] = value;
        record->m_nCurPos = position + 1;
        // The fourth byte completes the bitmap of identifier 0. Bit 0x20 of the third byte stands
        // for 16 + 3 = 0x13, and bit 0x08 of the fourth for 24 + 5 = 0x1D; if both are set, 0x1D
        // is kept because it is tested last.
        if (position == 4 && record->m_nCurId == 0) {
            if (entry->abData[2] & 0x20)
                record->m_nO2SensorPid = 0x13;
            if (entry->abData[3] & 0x08)
                record->m_nO2SensorPid = 0x1D;
        }
    }
    if (last) {
        // With -1 as the position, the range test above stores no further byte until a new
        // identifier is set up in the record.
        record->m_nCurId = -1;
        record->m_nCurLength = -1;
        record->m_nCurPos = -1;
    }
}

} // namespace

void CCanDiagServs::StoreObdByteB(ObdEcuRecord *record, uint8_t value)
{
    if (record == nullptr)
        return;
    // This form finds the entry by identifier byte and index and keeps 4 value bytes;
    // StoreObdByteA looks up by the full 32-bit value and keeps 7.
    ObdEcuEntry *entry =
        CObdEcuRespList::FindEntryByIdAndIndex(record, uint8_t(record->m_nCurId), uint8_t(record->m_nCurIndex));
    if (entry != nullptr)
        StoreObdByte(record, entry, value, 4);
}

void CCanDiagServs::StoreObdByteA(ObdEcuRecord *record, uint8_t value)
{
    if (record == nullptr)
        return;
    ObdEcuEntry *entry =
        CObdEcuRespList::FindEntryByValueAndIndex(record, uint32_t(record->m_nCurId), uint8_t(record->m_nCurIndex));
    if (entry != nullptr)
        StoreObdByte(record, entry, value, 7);
}
