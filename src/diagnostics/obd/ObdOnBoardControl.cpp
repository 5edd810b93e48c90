// Modes 08 (control of on-board tests) and 09 (vehicle information): how their answers are filed and feed their
// tables of supported-identifier bitmaps, what their decoders make of stored answers, and their labels.
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/obd/ObdDtcRespList.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "diagnostics/obd/ObdInfoTypeSection.h"
#include "diagnostics/obd/ObdServices.h"
#include "framework/ViewMgr.h"
#include "platform/PrivateProfile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kEchoFlag = 0x02;
constexpr uint8_t kSequenceError = 0x02;
constexpr uint32_t kMinFirstFrameLength = 8;
constexpr uint32_t kFrameBytes = 8; // a CAN frame's bytes, the control byte included
// The bytes an answer needs to hold one whole group (its identifier and four bitmap bytes): a single frame after
// its control byte and mode, a first frame after its two length bytes and mode, a J1850 answer after its mode and
// the byte that follows the identifier.
constexpr uint32_t kSingleGroupBytes = 7;
constexpr uint32_t kFirstGroupBytes = 8;
constexpr uint32_t kJ1850GroupBytes = 7;

bool IsJ1850(const QString &p)
{
    return p == QLatin1String("J1850 - 3H (VPWM)") || p == QLatin1String("J1850 - 3H (PWM)");
}

int ViewStep()
{
    const CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const DiagRequestNode *r = nullptr;
    if (diag->m_bShowSelectedRecord == 1)
        r = diag->m_pSelectedRequest;
    else if (diag->m_pRequestList != nullptr)
        r = diag->m_pRequestList->GetCurrent();
    return r != nullptr ? int(r->nObdStep) : -1;
}

uint32_t FramesOf(uint32_t L)
{
    return 1 + (L - 6 + 6) / 7;
}

// The view's ECU record of an answer: looked up, reset (single and first frames, unless the view writes a
// selected request) or added.
ObdEcuRecord *ViewRecord(uint32_t id, bool reset)
{
    CObdEcuRespList *list = CViewMgr::GetInstance()->m_pObdEcuList;
    if (list == nullptr)
        return nullptr;
    ObdEcuRecord *r = list->FindEcu(id);
    if (r == nullptr)
        return list->AddEcu(id);
    if (reset && CDiagGlobalsMgr::GetInstance()->m_bShowSelectedRecord == 0)
        CObdEcuRespList::ResetEcuRecord(r);
    return r;
}

// A whole bitmap of a step-1 answer into the view record: the entry {id, 0}; an identifier that is no query marks
// the record.
void ViewGroup(ObdEcuRecord *r, uint8_t id, const uint8_t *bitmap)
{
    if (id % 0x20 != 0) {
        r->m_bInvalid = 1;
        return;
    }
    if (ObdEcuEntry *e = CObdEcuRespList::FindEntryByIdAndIndex(r, id, 0))
        std::memcpy(e->abData, bitmap, 4);
    r->m_nCurId = -1;
    r->m_bInvalid = 0;
}

// The message bytes of a consecutive frame (data[1] to data[n - 1]) into the view record, identifier by identifier.
void ViewBytes(ObdEcuRecord *r, const uint8_t *data, uint32_t n, int step)
{
    for (uint32_t i = 1; i < std::min(n, kFrameBytes); ++i) {
        const uint8_t b = data[i];
        if (r->m_nCurId < 0) {
            if (CCanDiagServs::IsSupportedIdQuery(b)) {
                if (step == 0)
                    r->m_nCurLength = 4;
                r->m_nCurId = b;
                r->m_nCurPos = 1;
                r->m_bInvalid = 0;
            } else {
                r->m_bInvalid = 1;
            }
            continue;
        }
        CCanDiagServs::StoreObdByteB(r, b);
        if (r->m_nCurLength < r->m_nCurPos)
            r->m_nCurId = r->m_nCurLength = r->m_nCurPos = -1;
    }
}

DiagFrameRecord *FileAnswer(DiagRequestNode *req, uint8_t mode, uint32_t id, uint8_t length, const uint8_t *data)
{
    CDiagRequestList *list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
    DiagFrameRecord *r = list != nullptr ? list->AddFrameRecord(mode, 0) : nullptr;
    if (r != nullptr)
        r->Fill(id, length, data);
    req->bDone = 1;
    return r;
}

void FileWhole(DiagRequestNode *req, uint8_t mode, uint32_t timeStamp, uint32_t id, uint8_t length,
               const uint8_t *data)
{
    req->nResponseTime = timeStamp;
    if (req->bPhysical != 0)
        req->bAwaitResponse = 0;
    if (DiagFrameRecord *r = FileAnswer(req, mode, id, length, data))
        r->bMessageStart = 1;
    req->bActive = 0;
}

} // namespace

// ---- the shared road of modes 08 and 09 ----

uint32_t CObdControlService::OnResponseFrame(DiagRequestNode *req, uint8_t channel, uint32_t timeStamp, uint32_t id,
                                             uint8_t length, uint8_t *data, uint32_t flags)
{
    if (req == nullptr)
        return 0;
    if (data == nullptr || length == 0 || channel != req->nChannel || req->bAwaitResponse == 0)
        return 1;
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const QString &p = diag->m_strDiagProtocol;
    const uint8_t mode = Info().mode;
    const uint8_t positive = uint8_t(mode + 0x40);
    const int slot = mode - 1;
    if (p == QLatin1String("CAN - STD") || p == QLatin1String("CAN - EXT")) {
        if ((flags & kEchoFlag) != 0) {
            if (!IsDiagRequestId(id))
                return 1;
            if ((data[0] & 0xF0) == 0x30)
                StoreFlowControlFrame(req, id, length, data, mode);
            else
                StoreRequestEcho(req, timeStamp, id, length, data, mode);
            return 1;
        }
        if (!IsResponseIdForRequest(req, id, 0))
            return 1;
        ParseCanFrame(req, timeStamp, id, length, data);
        if (channel <= 12)
            diag->m_abObdModeAnswered[p == QLatin1String("CAN - EXT") ? 1 : 0][channel - 1][slot] = 1;
    } else if (IsJ1850(p)) {
        if ((flags & kEchoFlag) != 0) {
            if (IsJ1850ObdRequestHeader(id))
                StoreJ1850RequestEcho(req, timeStamp, id, length, data, mode);
            return 1;
        }
        if (!IsJ1850ObdResponseHeader(id))
            return 1;
        // Negative answers are not filed over J1850.
        if (data[0] == positive)
            OnJ1850Positive(req, timeStamp, id, length, data);
        if (channel <= 12)
            diag->m_abObdModeAnswered[2][channel - 1][slot] = 1;
    }
    return 1;
}

void CObdControlService::ParseCanFrame(DiagRequestNode *req, uint32_t timeStamp, uint32_t id, uint8_t length,
                                       uint8_t *data)
{
    const uint8_t mode = Info().mode;
    const uint8_t positive = uint8_t(mode + 0x40);
    const uint8_t own = mode; // the source the object's own table is fed with: 8 or 9
    const int index = obdsupport::AnswerIndex(id);
    ObdEcuSupportState *state = index >= 0 ? &m_aEcuState[index] : nullptr;
    // The table is fed by step-1 answers: mode 08 by every answer, mode 09 by those of a step-1 request.
    const bool feeds = mode == 0x08 || req->nObdStep == 0;
    const bool physical = req->bPhysical != 0;
    const uint8_t pci = data[0] & 0xF0;
    if (pci == 0x00 && length >= 4 && data[1] == 0x7F) {
        StoreNegativeResponse(req, timeStamp, id, length, data, mode);
    } else if (pci == 0x00) {
        if (length < 2 || data[1] != positive)
            return;
        FileWhole(req, mode, timeStamp, id, length, data);
        if (feeds)
            DecodeCanResponse(data, id, 0x00, length, own);
    } else if (pci == 0x10) {
        if (length < 3 || data[2] != positive)
            return;
        req->nResponseTime = timeStamp;
        if (DiagFrameRecord *r = FileAnswer(req, mode, id, length, data)) {
            r->bMessageStart = 1;
            r->bSingleFrame = 0;
        }
        const uint32_t L = (uint32_t(data[0] & 0x0F) << 8) | data[1];
        if (L < kMinFirstFrameLength || length < kFirstGroupBytes) {
            // No segmented message is this short, and a first frame cut short holds no whole group: its
            // consecutive frames are not read, the answer supports nothing.
            if (state != nullptr && feeds) {
                state->nFramesExpected = state->nFramesReceived = 0;
                state->bNotSupportedAnswer = mode == 0x08 ? 1 : state->bNotSupportedAnswer;
            }
            return;
        }
        const uint32_t n = FramesOf(L);
        if (physical) {
            req->nExpectedFrames = n;
            req->nFrameCount2 = 1;
        }
        if (state != nullptr && feeds) {
            state->nFramesExpected = n;
            state->nLastFrameBytes = L - 6 - 7 * (n - 2);
            state->nFramesReceived = 1;
        }
        if (feeds)
            DecodeCanResponse(data, id, 0x10, length, own);
    } else if (pci == 0x20) {
        // Mode 08 drops the rest of a message whose start was no query; mode 09 reads every one.
        if (mode == 0x08 && state != nullptr && state->bNotSupportedAnswer != 0)
            return;
        if (req->pResponseFrames != nullptr) {
            if (DiagFrameRecord *r = FileAnswer(req, mode, id, length, data)) {
                r->bMessageStart = 0;
                r->bSingleFrame = 0;
            }
            if (physical)
                ++req->nFrameCount2;
        }
        if (physical && req->nExpectedFrames != 0 && req->nFrameCount2 >= req->nExpectedFrames && req->bActive == 0)
            req->bAwaitResponse = 0;
        if (!feeds || state == nullptr)
            return;
        ++state->nFramesReceived;
        if (req->pResponseFrames != nullptr && (req->pResponseFrames->nUsdtErrorBits & kSequenceError) != 0)
            return;
        if (state->nFramesExpected == 0 || state->nFramesReceived > state->nFramesExpected)
            return;
        const bool last = state->nFramesReceived == state->nFramesExpected;
        const uint32_t n = last ? state->nLastFrameBytes + 1 : kFrameBytes;
        DecodeCanResponse(data, id, 0x20, std::min<uint32_t>(n, length), own);
    } else if (pci == 0x30) {
        StoreFlowControlFrame(req, id, length, data, mode);
    }
}

void CObdControlService::OnJ1850Positive(DiagRequestNode *req, uint32_t timeStamp, uint32_t id, uint8_t length,
                                         const uint8_t *data)
{
    const uint8_t mode = Info().mode;
    // Mode 09 files later answers of a request as further records of its message.
    if (mode == 0x09 && req->pResponseFrames != nullptr) {
        if (DiagFrameRecord *r = FileAnswer(req, mode, id, length, data)) {
            r->bMessageStart = 0;
            r->bSingleFrame = 0;
        }
        if (req->bPhysical != 0)
            ++req->nFrameCount2;
        return;
    }
    FileWhole(req, mode, timeStamp, id, length, data);
    DecodeJ1850Response(data, id, 0, length, mode);
}

void CObdControlService::DecodeCanResponse(const uint8_t *data, uint32_t id, uint32_t kind, uint32_t length,
                                           uint8_t source)
{
    if (data == nullptr || (kind != 0x00 && kind != 0x10 && kind != 0x20))
        return;
    if (source == Info().mode) {
        const int index = obdsupport::AnswerIndex(id);
        if (index < 0)
            return;
        ObdEcuSupportState &state = m_aEcuState[index];
        // A group is taken only when the frame holds it whole.
        if (kind == 0x00) {
            if (length >= kSingleGroupBytes)
                obdsupport::StoreGroup(state, data[2], data + 3);
        } else if (kind == 0x10) {
            if (length >= kFirstGroupBytes)
                obdsupport::StoreGroup(state, data[3], data + 4);
        } else
            for (uint32_t i = 1; i < std::min(length, kFrameBytes); ++i)
                obdsupport::FeedByte(state, data[i]);
        return;
    }
    if (source != 0)
        return;
    const int step = ViewStep();
    if (step == 1 && Info().mode == 0x09) {
        DecodeInfoValue(data, id, kind, length);
        return;
    }
    ObdEcuRecord *r = ViewRecord(id, kind != 0x20 && Info().mode == 0x08);
    if (r == nullptr)
        return;
    if (kind == 0x20) {
        ViewBytes(r, data, length, step);
        return;
    }
    // Only step-1 answers carry bitmaps; a step-2 answer leaves the record as it is.
    if (step != 0)
        return;
    if (kind == 0x00 && length >= kSingleGroupBytes)
        ViewGroup(r, data[2], data + 3);
    else if (kind == 0x10 && length >= kFirstGroupBytes)
        ViewGroup(r, data[3], data + 4);
}

void CObdControlService::DecodeJ1850Response(const uint8_t *data, uint32_t header, uint32_t kind, uint32_t length,
                                             uint8_t source, uint32_t ecuIndex)
{
    (void)ecuIndex;
    if (data == nullptr)
        return;
    if (source == Info().mode) {
        // Every J1850 ECU shares record 0; the byte after the identifier is not part of the bitmap. An answer
        // shorter than its group supports nothing.
        if (length >= kJ1850GroupBytes)
            obdsupport::StoreGroup(m_aEcuState[0], data[1], data + 3);
        return;
    }
    if (source != 0 || kind != 0)
        return;
    const int step = ViewStep();
    if (step == 1 && Info().mode == 0x09) {
        CObdDtcRespList *list = CViewMgr::GetInstance()->m_pObdDtcList;
        ObdDtcRecord *t = list != nullptr ? list->FindEcu(header) : nullptr;
        if (t == nullptr && list != nullptr)
            t = list->AddEcu(header);
        if (t != nullptr && length >= 2)
            t->m_nInfoType = data[1];
        return;
    }
    ObdEcuRecord *r = ViewRecord(header, false);
    if (r != nullptr && step == 0 && length >= kJ1850GroupBytes)
        ViewGroup(r, data[1], data + 3);
}

void CObdControlService::DecodeInfoValue(const uint8_t *data, uint32_t id, uint32_t kind, uint32_t length)
{
    CObdDtcRespList *list = CViewMgr::GetInstance()->m_pObdDtcList;
    if (list == nullptr)
        return;
    ObdDtcRecord *t = list->FindEcu(id);
    if (t == nullptr && (t = list->AddEcu(id)) == nullptr)
        return;
    auto itemSize = [](uint8_t infoType, int32_t *size) {
        const platform::PrivateProfile ini(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strIsoDiagInputIni));
        return diagtext::ScanDec(diagtext::ReadText(ini, obdinfo::InfoTypeSection(ini, infoType),
                                                    QStringLiteral("NumOfBytes"), "0"),
                                 size);
    };
    int32_t s = 0;
    // The value bytes the frame holds after its header (control, mode, INFOTYPE and count: 4 in a single frame,
    // 5 in a first frame, 1 in a consecutive frame); a frame shorter than its header holds none.
    const uint32_t header = kind == 0x00 ? 4 : kind == 0x10 ? 5 : 1;
    if (length < header) {
        if (kind != 0x20)
            t->m_nBytesStored = 0;
        return;
    }
    const uint32_t held = length - header;
    if (kind == 0x00) {
        t->m_nInfoType = data[2];
        t->m_nItemCount = data[3];
        // A single frame holds four value bytes at most.
        uint32_t c = 0;
        if (itemSize(data[2], &s) && s > 0)
            c = std::min<uint32_t>({uint32_t(data[3]) * uint32_t(s), 4, held});
        std::memcpy(t->m_abData, data + 4, c);
        t->m_nBytesStored = c;
    } else if (kind == 0x10) {
        const uint32_t L = (uint32_t(data[0] & 0x0F) << 8) | data[1];
        if (L < kMinFirstFrameLength) {
            t->m_nExpectedFrames = t->m_nFramesSeen = t->m_nLastFrameBytes = 0;
            t->m_nBytesStored = 0;
            return;
        }
        t->m_nExpectedFrames = FramesOf(L);
        t->m_nLastFrameBytes = L - 6 - 7 * (t->m_nExpectedFrames - 2);
        t->m_nFramesSeen = 1;
        t->m_nItemCount = data[4];
        t->m_nInfoType = data[3];
        uint32_t c = 0;
        if (itemSize(data[3], &s) && s > 0)
            c = std::min<uint32_t>({uint32_t(data[4]) * uint32_t(s), 3, held});
        std::memcpy(t->m_abData, data + 5, c);
        t->m_nBytesStored = c;
    } else {
        ++t->m_nFramesSeen;
        uint32_t n = 0;
        if (t->m_nFramesSeen == t->m_nExpectedFrames)
            n = std::min<uint32_t>(t->m_nLastFrameBytes, 7);
        else if (t->m_nFramesSeen < t->m_nExpectedFrames)
            n = 7;
        // Value bytes beyond the record's buffer are dropped.
        const uint32_t room = ObdDtcRecord::kDataSize - std::min(t->m_nBytesStored, ObdDtcRecord::kDataSize);
        n = std::min({n, room, held});
        std::memcpy(t->m_abData + t->m_nBytesStored, data + 1, n);
        t->m_nBytesStored += n;
    }
}

void CObdControlService::GetSupportedList(uint8_t *out, uint32_t requestId, uint8_t groupId, uint8_t source) const
{
    if (out == nullptr)
        return;
    std::memset(out, 0, 32);
    if (source == Info().mode)
        obdsupport::SupportedList(m_aEcuState, out, requestId, groupId);
}

void CObdControlService::GetDescription(char *out, uint8_t position, uint8_t groupBase, const char *sectionPrefix)
{
    if (out == nullptr)
        return;
    std::memset(out, 0, CISODiagSID1::kDescriptionSize);
    if (groupBase % 0x20 != 0)
        return;
    const QByteArray fallback = QString::asprintf("%2X", position + groupBase).toLatin1();
    const platform::PrivateProfile ini(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strIsoDiagConfigIni));
    const QString text = diagtext::ReadText(ini, QString::fromLatin1(sectionPrefix) + QString::asprintf("%02X", groupBase),
                                            QString::asprintf("BIT%02d", position), fallback.constData());
    const QByteArray bytes = text.toUtf8().left(CISODiagSID1::kDescriptionSize - 1);
    std::memcpy(out, bytes.constData(), size_t(bytes.size()));
}
