// Mode 05 over J1850: its answers filed on the request, the decoder of the response view (test id, sensor number
// and data bytes into entry 0), and the test ids' formats and labels.
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "diagnostics/obd/ObdServices.h"
#include "framework/ViewMgr.h"
#include "platform/PrivateProfile.h"

#include <algorithm>
#include <cstring>

namespace {

// Bit in the frame flags that marks a frame as the echo of our own request.
constexpr uint32_t kEchoFlag = 0x02;
constexpr uint8_t kMode = 0x05;
constexpr uint8_t kPositive = 0x45;
constexpr uint32_t kRecordBytes = 11;

// The comparison is exact and case-sensitive, so a protocol string spelled any other way counts as
// not J1850.
bool OverJ1850()
{
    const QString &p = CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol;
    return p == QLatin1String("J1850 - 3H (VPWM)") || p == QLatin1String("J1850 - 3H (PWM)");
}

// The step comes from the selected request while m_bShowSelectedRecord is 1, otherwise from the
// list's current one. With no request it is -1, which makes the decoder stop before reading any
// answer byte.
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

} // namespace

uint32_t CJ1850DiagSID5::SendRequest()
{
    // The oxygen sensor tests exist on J1850 only: over any other protocol there is nothing to send.
    if (!OverJ1850())
        return 1;
    return CObdDiagService::SendRequest();
}

void CJ1850DiagSID5::HandleResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp,
                                         uint32_t header, uint8_t length, uint8_t *data, uint32_t flags)
{
    // Frames are taken only while the node waits for an answer on its own channel. The length
    // check also covers the read of data[0] below.
    if (node == nullptr || data == nullptr || length == 0 || channel != node->nChannel || node->bAwaitResponse == 0)
        return;
    if ((flags & kEchoFlag) != 0) {
        if (IsJ1850ObdRequestHeader(header))
            StoreJ1850RequestEcho(node, timeStamp, header, length, data, kMode);
        // Returns for a foreign header too, so an echo is never handled as an answer.
        return;
    }
    if (!IsJ1850ObdResponseHeader(header))
        return;
    if (data[0] == kPositive) {
        node->nResponseTime = timeStamp;
        // Only a physical request stops waiting at its first positive answer. Otherwise
        // bAwaitResponse stays set, so answers of further ECUs still pass the check at the top.
        if (node->bPhysical != 0)
            node->bAwaitResponse = 0;
        CDiagRequestList *list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
        if (DiagFrameRecord *r = list != nullptr ? list->AddFrameRecord(kMode, 0) : nullptr) {
            r->Fill(header, length, data);
            r->bMessageStart = 1;
        }
        // Reached even when no list took the record, so the request completes either way.
        node->bActive = 0;
        node->bDone = 1;
    }
    // Answers that are not positive get here as well and mark the channel as answered. The range
    // check keeps channel - 1 within 0 to 11.
    if (channel >= 1 && channel <= 12)
        CDiagGlobalsMgr::GetInstance()->m_abObdModeAnswered[2][channel - 1][4] = 1;
}

void CJ1850DiagSID5::DecodeJ1850Response(const uint8_t *data, uint32_t header, uint32_t, uint32_t length)
{
    CObdEcuRespList *list = CViewMgr::GetInstance()->m_pObdEcuList;
    if (data == nullptr || list == nullptr)
        return;
    ObdEcuRecord *r = list->FindEcu(header);
    // A known ECU's record is reset and reused, so a new answer replaces the old one instead of
    // adding a second record.
    if (r != nullptr)
        CObdEcuRespList::ResetEcuRecord(r);
    else if ((r = list->AddEcu(header)) == nullptr)
        return;
    // Every answer fills entry 0.
    r->m_nEntryCount = 1;
    const int step = ViewStep();
    if (step != 0 && step != 1)
        return;
    // The test id must suit the step: step 0 needs IsNotSupportedIdQuery to give 0, step 1 needs
    // it to give 1. A mismatch leaves the record in the list, marked invalid.
    if (IsNotSupportedIdQuery(data[1]) != (step == 1 ? 1 : 0)) {
        r->m_bInvalid = 1;
        return;
    }
    r->m_bInvalid = 0;
    ObdEcuEntry &e = r->m_aEntries[0];
    // Stops at the end of a stored record even if length claims more; index 0 is the answer byte
    // and is skipped.
    const uint32_t n = std::min(length, kRecordBytes);
    for (uint32_t i = 1; i < n; ++i) {
        const uint8_t b = data[i];
        if (r->m_nCurId < 0) {
            if (!IsSupportedIdQuery(b)) {
                r->m_bInvalid = 1;
                continue;
            }
            r->m_nCurId = b;
            e.nId = b;
            r->m_nCurLength = int32_t(step == 0 ? 4 : GetTestIdFormat(r, b));
            // A negative index makes the next byte the sensor number.
            r->m_nCurIndex = -1;
        } else if (r->m_nCurIndex < 0) {
            r->m_nCurIndex = b;
            e.nIndex = b;
            r->m_nCurPos = 1;
            r->m_bInvalid = 0;
        } else if (r->m_nCurPos >= 1 && r->m_nCurPos <= 4) {
            // Position 1 goes to abData[0]. In a 7-byte answer, data[1] is the id, data[2] the
            // sensor and data[3] to data[6] fill abData[0] to abData[3]. Storing does not stop at
            // m_nCurLength.
            e.abData[r->m_nCurPos - 1] = b;
            if (++r->m_nCurPos > 4) {
                r->m_nCurId = -1;
                r->m_nCurPos = -1;
                CISODiagSID1::ApplyLayoutRule(r, e.abData);
            }
        }
    }
}

uint32_t CJ1850DiagSID5::GetTestIdFormat(const ObdEcuRecord *, uint8_t testId)
{
    const platform::PrivateProfile ini(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strIso1850DiagInputIni));
    const QString text =
        diagtext::ReadText(ini, QString::asprintf("Test ID%02X", testId), QStringLiteral("Format-Data"), "0");
    // The search is case-sensitive; the default "0" lacks the word and so gives 1.
    return text.contains(QLatin1String("Calculated")) ? 3 : 1;
}

void CJ1850DiagSID5::GetTestIdDescription(char *out, uint8_t position, uint8_t groupBase)
{
    if (out == nullptr)
        return;
    // Clears all 260 bytes, so out must be at least that large.
    std::memset(out, 0, CISODiagSID1::kDescriptionSize);
    // Groups start at multiples of 0x20. Base 0x20 with position 3 looks up "BIT03" in section
    // "TestID 20", with "23" as fallback; any other base has an empty group and fallback.
    const bool known = groupBase % 0x20 == 0;
    const QString group = known ? QString::asprintf("%02X", groupBase) : QString();
    const QByteArray fallback = known ? QString::asprintf("%2X", position + groupBase).toLatin1() : QByteArray();
    const platform::PrivateProfile ini(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strIso1850DiagConfigIni));
    const QString text = diagtext::ReadText(ini, QStringLiteral("TestID ") + group,
                                            QString::asprintf("BIT%02d", position), fallback.constData());
    // At most 259 bytes are copied, so the last zero from the clearing ends the string.
    const QByteArray bytes = text.toUtf8().left(CISODiagSID1::kDescriptionSize - 1);
    std::memcpy(out, bytes.constData(), size_t(bytes.size()));
}
