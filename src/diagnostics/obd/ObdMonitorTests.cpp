// Mode 06: how its answer frames are filed and feed the object's table of supported-identifier bitmaps, what its
// decoders make of stored answers for the response view, and the labels of its identifiers.
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/obd/ObdDtcRespList.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "diagnostics/obd/ObdFrameFiling.h"
#include "diagnostics/obd/ObdServices.h"
#include "diagnostics/obd/ObdViewRecords.h"
#include "framework/ViewMgr.h"
#include "platform/PrivateProfile.h"

#include <algorithm>
#include <cstring>

using obdfiling::IsJ1850;
using obdview::ViewStep;

namespace {

constexpr uint32_t kEchoFlag = 0x02;
constexpr uint8_t kMode = 0x06;
// Mode 0x06 plus 0x40, the first message byte of a positive answer.
constexpr uint8_t kPositive = 0x46;
constexpr uint8_t kSequenceError = 0x02;
constexpr uint32_t kMinFirstFrameLength = 8;

// The frames of a segmented message of length L: 6 bytes in the first frame, 7 in each further one.
uint32_t FramesOf(uint32_t L)
{
    return 1 + (L - 6 + 6) / 7;
}

// Needs L of at least 6, or the subtraction wraps. L = 16 leaves 10 % 7 = 3 bytes; L = 20 leaves
// 14 % 7 = 0, which means a full last frame of 7.
uint32_t LastFrameBytes(uint32_t L)
{
    const uint32_t rest = (L - 6) % 7;
    return rest == 0 ? 7 : rest;
}

bool Selected()
{
    return CDiagGlobalsMgr::GetInstance()->m_bShowSelectedRecord == 1;
}

// Four bytes for an identifier: its entry {id, 0} (none for a seventh identifier: the bytes are skipped).
void StoreFor(ObdEcuRecord *r, uint8_t id, const uint8_t *bytes)
{
    if (ObdEcuEntry *e = CObdEcuRespList::FindEntryByIdAndIndex(r, id, 0))
        std::memcpy(e->abData, bytes, 4);
    // Closes any identifier still open, so the next consecutive byte is examined as a new
    // identifier.
    r->m_nCurId = -1;
}

// Appends test-record bytes, never past the record's buffer.
void Append(ObdDtcRecord *r, const uint8_t *bytes, uint32_t n)
{
    // The inner min keeps the unsigned subtraction from wrapping; with a full buffer room is 0 and
    // nothing is copied.
    const uint32_t room = ObdDtcRecord::kDataSize - std::min(r->m_nBytesStored, ObdDtcRecord::kDataSize);
    const uint32_t take = std::min(n, room);
    std::memcpy(r->m_abData + r->m_nBytesStored, bytes, take);
    r->m_nBytesStored += take;
}

} // namespace

// Returns 0 only for a missing request and 1 for any other frame, used or not. The protocol string
// selects the handler, and a frame under another protocol is passed over.
uint32_t CISODiagSID6::OnResponseFrame(DiagRequestNode *req, uint8_t channel, uint32_t timeStamp, uint32_t id,
                                       uint8_t length, uint8_t *data, uint32_t flags)
{
    if (req == nullptr)
        return 0;
    if (data == nullptr || length == 0)
        return 1;
    const QString &p = CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol;
    if (obdfiling::IsCan(p))
        OnCanFrame(req, channel, timeStamp, id, length, data, flags);
    else if (IsJ1850(p))
        OnJ1850Frame(req, channel, timeStamp, id, length, data, flags);
    return 1;
}

// Files each answer frame with the request and, for step-1 answers, feeds the bitmaps to the ECU's
// state in m_aEcuState. The two are separate: a frame without a state, or one too short for a
// group, is still filed.
void CISODiagSID6::OnCanFrame(DiagRequestNode *req, uint8_t channel, uint32_t timeStamp, uint32_t id, uint8_t length,
                              uint8_t *data, uint32_t flags)
{
    if (channel != req->nChannel || req->bAwaitResponse == 0)
        return;
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    if (obdfiling::FiledAsEcho(*this, req, timeStamp, id, length, data, flags, kMode))
        return;
    if (!IsResponseIdForRequest(req, id, 0))
        return;
    const bool ext = diag->m_strDiagProtocol == QLatin1String("CAN - EXT");
    // An answer the table has no record for is filed all the same.
    const int index = obdsupport::AnswerIndex(id);
    ObdEcuSupportState *state = index >= 0 ? &m_aEcuState[index] : nullptr;
    // Steps count from 0, so step 1, the query for supported identifiers, has nObdStep 0.
    const bool step1 = req->nObdStep == 0;
    const bool physical = req->bPhysical != 0;
    const uint8_t pci = data[0] & 0xF0;
    // The control nibble must be 0 here, because in a first frame data[1] is the low length byte
    // and may be 0x7F as well.
    if (pci == 0x00 && length >= 2 && data[1] == 0x7F) {
        StoreNegativeResponse(req, timeStamp, id, length, data, kMode);
    } else if (pci == 0x00) {
        if (length >= 2 && data[1] == kPositive) {
            req->nResponseTime = timeStamp;
            // One ECU answers a physical request, so a single frame completes it; a functional
            // request goes on waiting for others.
            if (physical)
                req->bAwaitResponse = 0;
            if (DiagFrameRecord *r = obdfiling::FileAnswer(req, kMode, id, length, data))
                r->bMessageStart = 1;
            req->bActive = 0;
            // Seven bytes are the control byte, the mode, the identifier and four bitmap bytes; a
            // shorter frame would have StoreGroup read past its end.
            if (step1 && state != nullptr && length >= 7)
                obdsupport::StoreGroup(*state, data[2], data + 3);
        }
    } else if (pci == 0x10) {
        if (length >= 3 && data[2] == kPositive) {
            req->nResponseTime = timeStamp;
            if (DiagFrameRecord *r = obdfiling::FileAnswer(req, kMode, id, length, data)) {
                r->bMessageStart = 1;
                r->bSingleFrame = 0;
            }
            // The length has 12 bits, the low nibble of data[0] above data[1]: 0x10 0x14 gives 20.
            const uint32_t L = (uint32_t(data[0] & 0x0F) << 8) | data[1];
            if (step1 && L >= kMinFirstFrameLength) {
                if (state != nullptr) {
                    // The state counts for its own ECU, since several ECUs can send segmented
                    // answers to one functional request at the same time.
                    state->nFramesExpected = FramesOf(L);
                    state->nLastFrameBytes = LastFrameBytes(L);
                    state->nFramesReceived = 1;
                }
                if (physical) {
                    req->nExpectedFrames = FramesOf(L);
                    req->nFrameCount2 = 1;
                }
                // A first frame has one more control byte than a single frame, so a whole group
                // needs 8 bytes here.
                if (state != nullptr && length >= 8)
                    obdsupport::StoreGroup(*state, data[3], data + 4);
            } else if (step1 && state != nullptr) {
                // Too short for a segmented message: its consecutive frames are not read.
                state->nFramesExpected = state->nFramesReceived = 0;
                state->bNotSupportedAnswer = 1;
            }
        }
    } else if (pci == 0x20) {
        // Under "CAN - STD" the rest of a message whose start was not understood is dropped.
        if (!ext && state != nullptr && state->bNotSupportedAnswer != 0)
            return;
        if (data[0] > 0x2F)
            return;
        // A consecutive frame is filed and counted only when the request already holds response
        // frames.
        if (req->pResponseFrames != nullptr) {
            if (DiagFrameRecord *r = obdfiling::FileAnswer(req, kMode, id, length, data)) {
                r->bMessageStart = 0;
                r->bSingleFrame = 0;
            }
            if (physical)
                ++req->nFrameCount2;
        }
        if (step1 && state != nullptr) {
            ++state->nFramesReceived;
            // The wait of a physical request ends when the frames counted on the request reach the
            // number its first frame announced.
            if (physical && req->nExpectedFrames != 0 && req->nFrameCount2 >= req->nExpectedFrames &&
                req->bActive == 0)
                req->bAwaitResponse = 0;
            const bool sequenceError =
                req->pResponseFrames != nullptr && (req->pResponseFrames->nUsdtErrorBits & kSequenceError) != 0;
            // Bytes are fed only in unbroken order and within the announced number of frames;
            // otherwise a bitmap byte could be taken for an identifier.
            if (!sequenceError && state->nFramesExpected != 0 && state->nFramesReceived <= state->nFramesExpected) {
                const bool last = state->nFramesReceived == state->nFramesExpected;
                const int k = std::min<int>(last ? int(state->nLastFrameBytes) : 7, length - 1);
                // A group has 5 bytes and a frame carries 7, so groups run across frame borders;
                // FeedByte gets single bytes and the state carries the position from one frame to
                // the next.
                for (int i = 1; i <= k; ++i)
                    obdsupport::FeedByte(*state, data[i]);
            }
        }
    } else if (pci == 0x30) {
        StoreFlowControlFrame(req, id, length, data, kMode);
    }
    // Modes are indexed from 0, so mode 06 has slot 5. The first index is 0 for "CAN - STD", 1 for
    // "CAN - EXT" and 2 for J1850. A negative answer sets the flag too.
    if (channel >= 1 && channel <= 12)
        diag->m_abObdModeAnswered[ext ? 1 : 0][channel - 1][5] = 1;
}

// Answers come in one frame with the mode at data[0]. An answer that does not start with 0x46 is
// not filed, yet it still sets the channel's answered flag.
void CISODiagSID6::OnJ1850Frame(DiagRequestNode *req, uint8_t channel, uint32_t timeStamp, uint32_t id,
                                uint8_t length, uint8_t *data, uint32_t flags)
{
    if (channel != req->nChannel || req->bAwaitResponse == 0)
        return;
    if ((flags & kEchoFlag) != 0) {
        if (IsJ1850ObdRequestHeader(id))
            StoreJ1850RequestEcho(req, timeStamp, id, length, data, kMode);
        return;
    }
    if (!IsJ1850ObdResponseHeader(id))
        return;
    if (data[0] == kPositive) {
        req->nResponseTime = timeStamp;
        if (req->bPhysical != 0)
            req->bAwaitResponse = 0;
        if (DiagFrameRecord *r = obdfiling::FileAnswer(req, kMode, id, length, data))
            r->bMessageStart = 1;
        req->bActive = 0;
        // Every J1850 ECU shares record 0; the byte after the identifier is not part of the bitmap.
        if (req->nObdStep == 0 && length >= 7)
            obdsupport::StoreGroup(m_aEcuState[0], data[1], data + 3);
    }
    if (channel >= 1 && channel <= 12)
        CDiagGlobalsMgr::GetInstance()->m_abObdModeAnswered[2][channel - 1][5] = 1;
}

// The caller's buffer must hold 32 bytes. It is cleared first, so any mode other than 6 yields a
// list of zeros.
void CISODiagSID6::GetSupportedObdmids(uint8_t *out, uint32_t requestId, uint8_t groupId, uint8_t mode) const
{
    if (out == nullptr)
        return;
    std::memset(out, 0, 32);
    if (mode == 6)
        obdsupport::SupportedList(m_aEcuState, out, requestId, groupId);
}

// Looks up the label of one bitmap position in the ini file of the current protocol family. Base
// 0x20 with position 3 reads key "BIT03" of section "OBDMID 20", or of "TestID 20" over J1850,
// with "23" as the fallback.
void CISODiagSID6::GetObdmidDescription(char *out, uint8_t position, uint8_t groupBase)
{
    if (out == nullptr)
        return;
    // The whole buffer is cleared, so it must have kDescriptionSize bytes; since the text is cut
    // one byte shorter, a terminating zero remains.
    std::memset(out, 0, CISODiagSID1::kDescriptionSize);
    const bool known = groupBase % 0x20 == 0;
    const QString group = known ? QString::asprintf("%02X", groupBase) : QString();
    const QByteArray fallback = known ? QString::asprintf("%2X", position + groupBase).toLatin1() : QByteArray();
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const bool j1850 = IsJ1850(diag->m_strDiagProtocol);
    const platform::PrivateProfile ini(
        DiagIniPath(j1850 ? diag->m_strIso1850DiagConfigIni : diag->m_strIsoDiagConfigIni));
    const QString text = diagtext::ReadText(ini, (j1850 ? QStringLiteral("TestID ") : QStringLiteral("OBDMID ")) + group,
                                            QString::asprintf("BIT%02d", position), fallback.constData());
    const QByteArray bytes = text.toUtf8().left(CISODiagSID1::kDescriptionSize - 1);
    std::memcpy(out, bytes.constData(), size_t(bytes.size()));
}

// Replays one stored frame into the view's records; kind is the control nibble, and the viewed
// request's step tells bitmaps (0) from test values (1). No length is passed, so the frame must
// have all 8 bytes readable. The frames of a message must come in order, the first frame ahead of
// the rest.
void CISODiagSID6::DecodeCanResponse(const uint8_t *frame, uint32_t id, uint32_t kind)
{
    if (frame == nullptr || (kind != 0x00 && kind != 0x10 && kind != 0x20))
        return;
    const int step = ViewStep();
    if (kind == 0x20) {
        if (step == 0) {
            CObdEcuRespList *list = obdview::ViewList();
            ObdEcuRecord *r = list != nullptr ? list->FindEcu(id) : nullptr;
            // Consecutive frames never create a record: without a first frame that set the counts,
            // or after the last announced frame, they are dropped.
            if (r == nullptr || r->m_nExpectedFrames == 0 || r->m_nFramesSeen >= r->m_nExpectedFrames)
                return;
            ++r->m_nFramesSeen;
            const bool last = r->m_nFramesSeen == r->m_nExpectedFrames;
            const uint32_t k = last ? std::min<uint32_t>(r->m_nLastFrameBytes, 7) : 7;
            for (uint32_t i = 1; i <= k; ++i) {
                const uint8_t b = frame[i];
                // An open identifier takes the byte as data; otherwise the byte must itself be a
                // query identifier, which opens the next group of four bytes.
                if (r->m_nCurId >= 0) {
                    StoreObdByteB(r, b);
                } else if (IsSupportedIdQuery(b)) {
                    r->m_nCurId = b;
                    r->m_nCurLength = 4;
                    r->m_nCurPos = 1;
                    r->m_bInvalid = 0;
                } else {
                    r->m_bInvalid = 1;
                }
            }
        } else if (step == 1) {
            CObdDtcRespList *list = CViewMgr::GetInstance()->m_pObdDtcList;
            ObdDtcRecord *t = list != nullptr ? list->FindEcu(id) : nullptr;
            if (t == nullptr)
                return;
            ++t->m_nFramesSeen;
            const bool last = t->m_nFramesSeen == t->m_nExpectedFrames && t->m_nLastFrameBytes != 0;
            // Only the last frame is cut to its real byte count, so its padding does not end up in
            // the test records.
            Append(t, frame + 1, last ? std::min<uint32_t>(t->m_nLastFrameBytes, 7) : 7);
        }
        return;
    }
    const uint32_t L = (uint32_t(frame[0] & 0x0F) << 8) | frame[1];
    if (kind == 0x10 && step == 1) {
        CObdDtcRespList *list = CViewMgr::GetInstance()->m_pObdDtcList;
        if (list == nullptr)
            return;
        ObdDtcRecord *t = list->FindEcu(id);
        // Append continues at m_nBytesStored, so the bytes of an earlier answer must be cleared
        // before a new message starts. While a selected request is shown the record is kept.
        if (t != nullptr && !Selected())
            CObdDtcRespList::ResetRecord(t);
        // Whole 9-byte test records only, and a message long enough to need a first frame.
        if (!IsTestValueLength(L) || L < kMinFirstFrameLength) {
            // An existing record is marked, but none is created for a message that cannot be read.
            if (t != nullptr)
                t->m_bInvalid = 1;
            return;
        }
        if (t == nullptr && (t = list->AddEcu(id)) == nullptr)
            return;
        t->m_nLastFrameBytes = LastFrameBytes(L);
        t->m_nExpectedFrames = FramesOf(L);
        t->m_nFramesSeen = 1;
        // The first frame's 6 message bytes less the mode leave 5. For L = 19 there are 3 frames
        // with 6 bytes in the last, so 5 + 7 + 6 = 18 bytes are stored, two whole test records.
        Append(t, frame + 3, 5);
        t->m_bInvalid = 0;
        return;
    }
    ObdEcuRecord *r = obdview::ChooseRecord(id, false);
    if (r == nullptr)
        return;
    if (kind == 0x00) {
        if (step == 1) {
            r->m_bInvalid = 1; // a test-value answer never fits a single frame
        } else if (step == 0) {
            // Bitmaps belong to identifiers that are multiples of 0x20, such as 0x20 or 0x40; for
            // another one the record is marked and its entries stay untouched.
            if (frame[2] % 0x20 != 0) {
                r->m_bInvalid = 1;
                return;
            }
            StoreFor(r, frame[2], frame + 3);
            r->m_bInvalid = 0;
        }
        return;
    }
    if (step != 0)
        return;
    if (frame[3] % 0x20 != 0 || L < kMinFirstFrameLength) {
        r->m_bInvalid = 1;
        return;
    }
    // These counts steer the consecutive frames: the branch for kind 0x20 ignores them while
    // m_nExpectedFrames is 0 and uses m_nLastFrameBytes to leave out the padding.
    r->m_nExpectedFrames = FramesOf(L);
    r->m_nLastFrameBytes = LastFrameBytes(L);
    r->m_nFramesSeen = 1;
    StoreFor(r, frame[3], frame + 4);
    r->m_bInvalid = 0;
}

// One frame holds the whole answer, so nothing is counted. The data must have 7 readable bytes,
// since four are copied from data + 3.
void CISODiagSID6::DecodeJ1850Response(const uint8_t *data, uint32_t header)
{
    if (data == nullptr)
        return;
    ObdEcuRecord *r = obdview::ChooseRecord(header, true);
    if (r == nullptr)
        return;
    const int step = ViewStep();
    // At step 1 any identifier is accepted, as it names a test; at step 0 only a multiple of 0x20
    // can head a bitmap. Other steps leave the record's entries alone.
    if (step == 1 || (step == 0 && data[1] % 0x20 == 0)) {
        // The test value and its limit (step 2) or the bitmap (step 1), after the identifier and one more byte.
        StoreFor(r, data[1], data + 3);
        r->m_bInvalid = 0;
    } else if (step == 0) {
        r->m_bInvalid = 1;
    }
}
