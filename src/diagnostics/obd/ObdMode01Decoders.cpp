// What mode 01 makes of its stored answers for the response view: per-ECU PID entries in the view's OBD answer
// list, the PID names and data lengths of the INI files, the oxygen-sensor layout, and the supported PIDs of an
// ECU of the id groups.
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "diagnostics/obd/ObdServices.h"
#include "diagnostics/obd/ObdViewRecords.h"
#include "framework/ViewMgr.h"
#include "platform/PrivateProfile.h"

#include <algorithm>
#include <cstring>

using obdview::ChooseRecord;
using obdview::IsGroupPid;
using obdview::kRecordBytes;
using obdview::ViewList;
using obdview::ViewStep;

namespace {

// Writes no terminator: the caller must have zeroed the kDescriptionSize bytes of text, of which
// the last is left untouched.
void CopyText(char *text, const QString &value)
{
    QByteArray bytes = value.toUtf8();
    qsizetype n = std::min<qsizetype>(bytes.size(), CISODiagSID1::kDescriptionSize - 1);
    // When the cut falls inside a UTF-8 character, steps back to its lead byte so that the whole
    // character is left out.
    while (n > 0 && n < bytes.size() && (uint8_t(bytes[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(text, bytes.constData(), size_t(n));
}

} // namespace

uint8_t CISODiagSID1::MapLayout(const DiagRequestNode *req, uint32_t answerId) const
{
    return LayoutOfMap(req, m_PhysicalRequest.nId, answerId);
}

// The kind is the high nibble of the ISO-TP control byte; other kinds, such as flow control, are
// ignored.
void CISODiagSID1::DecodeCanResponse(DiagRequestNode *req, const uint8_t *data, uint32_t id, uint32_t kind)
{
    if (data == nullptr)
        return;
    if (kind == 0x00)
        DecodeCanSingleFrame(req, data, id);
    else if (kind == 0x10)
        DecodeCanFirstFrame(req, data, id);
    else if (kind == 0x20)
        DecodeCanConsecutiveFrame(data, id);
}

void CISODiagSID1::DecodeCanSingleFrame(DiagRequestNode *req, const uint8_t *data, uint32_t id)
{
    ObdEcuRecord *r = ChooseRecord(id, false);
    if (r == nullptr)
        return;
    const int step = ViewStep();
    // Message bytes data[1] to data[L]; a single frame carries at most 7.
    const int L = std::min(data[0] & 0x0F, 7);
    if (step == 0) {
        // Six bytes are the least that hold the answer byte, the group PID and its four bitmap
        // bytes.
        if (L < 6 || !IsGroupPid(data[2])) {
            r->m_bInvalid = 1;
            return;
        }
        m_nEntryIndex = 0;
        StorePidBytes(data + 3, r, data[2], 4);
        r->m_bInvalid = 0;
    } else if (step == 1) {
        r->m_nO2SensorPid = MapLayout(req, id);
        m_nEntryIndex = 0;
        // Walks items of a PID and its data. With L = 6, a two-byte PID at 2 leads to a one-byte
        // PID at 5, whose value at 6 still fits; the walk then ends at 7. A PID without a data
        // length advances by one and gets no entry.
        for (int at = 2; at < L;) {
            const uint8_t pid = data[at];
            if (IsGroupPid(pid)) {
                r->m_bInvalid = 1;
                return;
            }
            const int n = GetPidDataLength(r, pid);
            if (at + n > L) {
                // Data bytes the message does not hold.
                r->m_bInvalid = 1;
                return;
            }
            if (n > 0)
                StorePidBytes(data + at + 1, r, pid, n);
            at += 1 + n;
        }
    }
}

void CISODiagSID1::DecodeCanFirstFrame(DiagRequestNode *req, const uint8_t *data, uint32_t id)
{
    ObdEcuRecord *r = ChooseRecord(id, false);
    if (r == nullptr)
        return;
    const uint32_t L = (uint32_t(data[0] & 0x0F) << 8) | data[1];
    // Messages of up to 7 bytes fit a single frame; the check also keeps L - 6 below from wrapping
    // around.
    if (L < 8) {
        // Too short for a segmented message: nothing of it is counted or decoded.
        r->m_nExpectedFrames = r->m_nFramesSeen = r->m_nLastFrameBytes = 0;
        r->m_bInvalid = 1;
        return;
    }
    // The first frame holds 6 message bytes and each further one up to 7, so the rest is rounded
    // up to whole frames. L = 20 leaves 14 bytes: 3 frames in all, the last with 7. L = 8 gives 2
    // frames, the last with 2.
    const uint32_t n = 1 + (L - 6 + 6) / 7;
    r->m_nExpectedFrames = n;
    r->m_nFramesSeen = 1;
    r->m_nLastFrameBytes = (L - 6) - 7 * (n - 2);
    const int step = ViewStep();
    if (step == 0) {
        if (!IsGroupPid(data[3])) {
            r->m_bInvalid = 1;
            return;
        }
        m_nEntryIndex = 0;
        // The bitmap ends exactly with this frame, and StorePidBytes leaves the current PID at -1,
        // so the next frame starts with a PID.
        StorePidBytes(data + 4, r, data[3], 4);
    } else if (step == 1) {
        r->m_nO2SensorPid = MapLayout(req, id);
        r->m_nCurId = -1;
        // The five message bytes after the two length bytes and the answer byte; an item may
        // continue in the next frame, its progress being kept in the record.
        for (int i = 3; i <= 7; ++i)
            FeedAnswerByte(r, step, data[i]);
    }
}

void CISODiagSID1::DecodeCanConsecutiveFrame(const uint8_t *data, uint32_t id)
{
    CObdEcuRespList *list = ViewList();
    ObdEcuRecord *r = list != nullptr ? list->FindEcu(id) : nullptr;
    // Without an accepted first frame, or once all announced frames are in, there is nothing to
    // continue.
    if (r == nullptr || r->m_nExpectedFrames == 0 || r->m_nFramesSeen >= r->m_nExpectedFrames)
        return;
    ++r->m_nFramesSeen;
    const int step = ViewStep();
    const bool final = r->m_nFramesSeen == r->m_nExpectedFrames;
    // Padding behind the message in the last frame must not be read as PIDs.
    const int count = final ? int(std::min<uint32_t>(r->m_nLastFrameBytes, 7)) : 7;
    for (int i = 1; i <= count; ++i)
        FeedAnswerByte(r, step, data[i]);
}

// A negative m_nCurId means that the next byte is a PID; otherwise the byte belongs to the value
// of the current one. Step 0 accepts only group PIDs and step 1 only the others. A refused byte
// marks the record and is skipped, and the next is tried as a PID.
void CISODiagSID1::FeedAnswerByte(ObdEcuRecord *r, int step, uint8_t b)
{
    if (r->m_nCurId < 0) {
        const bool ofStep = step == 0 ? IsGroupPid(b) : step == 1 && !IsGroupPid(b);
        if (!ofStep) {
            r->m_bInvalid = 1;
            return;
        }
        r->m_nCurId = b;
        r->m_nCurLength = step == 0 ? 4 : GetPidDataLength(r, b);
        r->m_nCurPos = 1;
        r->m_bInvalid = 0;
        return;
    }
    StoreObdByteB(r, b);
}

// These frames have no length byte: data[0] is the answer byte and the first PID stands at
// data[1], so the walk is bounded by the stored record size instead.
void CISODiagSID1::DecodeJ1850Response(const uint8_t *data, uint32_t header)
{
    if (data == nullptr)
        return;
    ObdEcuRecord *r = ChooseRecord(header, true);
    if (r == nullptr)
        return;
    const int step = ViewStep();
    if (step == 0) {
        if (!IsGroupPid(data[1])) {
            r->m_bInvalid = 1;
            return;
        }
        m_nEntryIndex = 0;
        StorePidBytes(data + 2, r, data[1], 4);
    } else if (step == 1) {
        r->m_nO2SensorPid = 0x1D;
        m_nEntryIndex = 0;
        for (int at = 1; at <= 6;) {
            const uint8_t pid = data[at];
            if (IsGroupPid(pid)) {
                r->m_bInvalid = 1;
                return;
            }
            const int n = GetPidDataLength(r, pid);
            // The last value byte, at + n, has to lie inside the stored record.
            if (at + n >= kRecordBytes) {
                r->m_bInvalid = 1;
                return;
            }
            if (n > 0)
                StorePidBytes(data + at + 1, r, pid, n);
            at += 1 + n;
        }
    }
}

// Files one complete value under its PID with index 0, so a repeated PID overwrites its earlier
// bytes. When six entries are used, a new PID gets none and its bytes are dropped. A count outside
// 1 to 4 copies nothing.
void CISODiagSID1::StorePidBytes(const uint8_t *bytes, ObdEcuRecord *record, uint8_t pid, int count)
{
    if (record == nullptr)
        return;
    ObdEcuEntry *e = CObdEcuRespList::FindEntryByIdAndIndex(record, pid, 0);
    if (e != nullptr && bytes != nullptr && count >= 1 && count <= 4)
        std::memcpy(e->abData, bytes, size_t(count));
    ++m_nEntryIndex;
    // PID 00's bitmap decides the oxygen-sensor layout, so the rule is applied as soon as it is
    // stored.
    if (pid == 0x00 && e != nullptr)
        ApplyLayoutRule(record, e->abData);
    record->m_nCurId = -1;
}

// Applies the layout rule again to each listed ECU from its stored PID 00 entry; records without
// one keep their layout.
void CISODiagSID1::ResolveO2SensorPid()
{
    CObdEcuRespList *list = ViewList();
    for (ObdEcuRecord *r = list != nullptr ? list->GetHead() : nullptr; r != nullptr; r = r->m_pNext) {
        if (const ObdEcuEntry *e = CObdEcuRespList::FindIdEntry(r, 0x00))
            ApplyLayoutRule(r, e->abData);
    }
}

int CISODiagSID1::GetPidDataLength(const ObdEcuRecord *record, uint8_t pid)
{
    return obdview::PidDataLength(record, pid);
}

// The text comes from the INI section of the PID's group, or is the PID in hexadecimal when none
// is found. Base 0x20 with offset 0x04 means PID 0x24. The buffer must hold kDescriptionSize
// bytes.
void CISODiagSID1::GetPidDescription(char *text, uint16_t offset, uint16_t groupBase, uint8_t layout)
{
    if (text == nullptr)
        return;
    std::memset(text, 0, kDescriptionSize);
    const uint32_t pid = uint32_t(groupBase) + offset;
    if (pid > 0xFF)
        return;
    const QString fallback = QString::asprintf("%2X", unsigned(pid));
    // The names of PIDs 0x14 to 0x1B, 0x24 to 0x2B and 0x34 to 0x3B depend on the layout. Without
    // one, the first range gets the bare number and the other two use the ordinary "PID 20"
    // section.
    const bool o2In00 = groupBase == 0x00 && offset >= 0x14 && offset <= 0x1B;
    const bool o2In20 = groupBase == 0x20 && ((offset >= 0x04 && offset <= 0x0B) || (offset >= 0x14 && offset <= 0x1B));
    QString section = QString::asprintf("PID %02X", unsigned(groupBase & 0xFF));
    if (o2In00 || o2In20) {
        const char *group = o2In00 ? "00" : "20";
        if (layout == 0x13 || layout == 0x1D) {
            section = QString::asprintf("For PID%s - If PID $%s supported", group, layout == 0x13 ? "13" : "1D");
        } else if (o2In00) {
            CopyText(text, fallback); // no section names them without a layout
            return;
        }
    }
    const platform::PrivateProfile ini(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strIsoDiagConfigIni));
    // The key takes the offset in decimal: offset 0x14 reads "BIT20".
    CopyText(text, diagtext::ReadText(ini, section, QString::asprintf("BIT%02d", int(offset)),
                                      fallback.toLatin1().constData()));
}

// Expects a record filed under a physical request identifier, with group g's bitmap in entry g
// (0x40: entry 2). For other identifiers or protocols the list stays all zero.
void CISODiagSID1::GetSupportedIdList(uint8_t *list, const ObdEcuRecord *record, uint8_t groupPid)
{
    if (list == nullptr)
        return;
    std::memset(list, 0, 32);
    if (record == nullptr || !IsGroupPid(groupPid))
        return;
    const QString &p = CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol;
    const uint32_t id = record->m_nEcuId;
    const bool std11 = p == QLatin1String("CAN - STD") && id >= 0x7E0 && id <= 0x7E7;
    const bool ext = p == QLatin1String("CAN - EXT") && id >= 0x18DA00F1 && id <= 0x18DAFFF1;
    if (std11 || ext)
        DecodeSupportedIdBitmap(list, record->m_aEntries[groupPid / 0x20].abData);
}
