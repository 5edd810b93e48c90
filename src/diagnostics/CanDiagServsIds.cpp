// The identifier tests of the service base: which frames are requests and which answer a request, by the current
// protocol name and the protocol mode (0 GMLAN, 1 ISO 14229 and OBD).
#include "diagnostics/CanDiagServs.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "platform/CLocaleNumbers.h"

namespace {

// The name is compared exactly. With a protocol that is neither this nor the one IsExt knows,
// IsDiagRequestId and IsResponseIdForRequest answer false for every identifier.
bool IsStd(const CDiagGlobalsMgr *d)
{
    return d->m_strDiagProtocol == QLatin1String("CAN - STD");
}

bool IsExt(const CDiagGlobalsMgr *d)
{
    return d->m_strDiagProtocol == QLatin1String("CAN - EXT");
}

// The upper 16 bits of the 29-bit diagnostic identifiers (physical, functional and the two legislated forms).
bool IsDiag29BitFamily(uint32_t id)
{
    // 0x18DA10F1 gives 0x18DA. The shift keeps bits 29 to 31, so an identifier with one of those
    // set does not match.
    const uint32_t high = id >> 16;
    return high == 0x18DA || high == 0x18DB || high == 0x18CE || high == 0x18CD;
}

uint32_t HexOf(const QString &text)
{
    // Starts at 0 so that text from which the scan stores nothing yields 0.
    uint32_t v = 0;
    platform::ScanHexX(text, &v);
    return v;
}

} // namespace

bool CCanDiagServs::IsDiagRequestId(uint32_t id)
{
    const CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    if (IsStd(diag)) {
        if (id == 0x7DF || (id >= 0x7E0 && id <= 0x7E7))
            return true;
        // Mode 0 takes a whole block of physical identifiers; the other modes take just the one
        // configured identifier beside 0x7DF and 0x7E0 to 0x7E7.
        if (diag->m_nProtocolMode == 0)
            return id >= 0x240 && id <= 0x25F;
        return id == diag->m_nObdPhysicalReqId;
    }
    if (IsExt(diag))
        return IsDiag29BitFamily(id);
    return false;
}

bool CCanDiagServs::IsJ1850ObdRequestHeader(uint32_t header)
{
    // A header is three bytes, the highest first: 0x686AF1 splits into 68, 6A and F1. Bits above
    // 23 are ignored.
    const uint32_t first = (header >> 16) & 0xFF, second = (header >> 8) & 0xFF, third = header & 0xFF;
    return (first == 0x68 || first == 0x61) && second == 0x6A && third >= 0xF1;
}

bool CCanDiagServs::IsJ1850ObdResponseHeader(uint32_t header)
{
    const uint32_t first = (header >> 16) & 0xFF, second = (header >> 8) & 0xFF;
    if (second != 0x6B)
        return false;
    // The answer's first byte has to fit the priority byte of the functional address in use: with
    // 0x686AF1 configured, 0x486B10 is accepted and 0x416B10 is not.
    const uint32_t functionalPriority = (CDiagGlobalsMgr::GetInstance()->m_nFunctAddr >> 16) & 0xFF;
    return (first == 0x48 && functionalPriority == 0x68) || (first == 0x41 && functionalPriority == 0x61);
}

bool CCanDiagServs::IsResponseIdForRequest(const DiagRequestNode *node, uint32_t id, uint32_t wordTest) const
{
    if (node == nullptr)
        return false;
    const CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    if (node->bPhysical != 0) {
        if (IsStd(diag)) {
            if (diag->m_nProtocolMode != 0)
                return id == diag->m_nUsdtRespId;
            // The offset depends on the request's range: 0x7E0 is answered on 0x7E8, while 0x243
            // is answered on 0x643.
            const uint32_t r = node->nRequestId;
            return id == (r >= 0x7E0 && r <= 0x7E7 ? r + 8 : r + 0x400);
        }
        if (IsExt(diag))
            return wordTest != 0 ? IsExtResponseIdWord(id) : IsExtResponseIdByte(id);
        return false;
    }
    if (IsStd(diag)) {
        if (diag->m_nProtocolMode != 0)
            return id >= 0x680 && id <= 0x7F7;
        return id >= 0x7E8 && id <= 0x7EF;
    }
    if (IsExt(diag))
        return IsDiag29BitFamily(id);
    return false;
}

bool CCanDiagServs::IsGmUsdtResponseId(const DiagRequestNode *node, uint32_t id)
{
    if (node == nullptr)
        return false;
    if (node->bPhysical != 0) {
        const uint32_t r = node->nRequestId;
        return id == (r >= 0x7E0 && r <= 0x7E7 ? r + 8 : r + 0x400);
    }
    return (id >= 0x640 && id <= 0x65F) || (id >= 0x7E8 && id <= 0x7EF);
}

bool CCanDiagServs::IsGmUudtResponseId(const DiagRequestNode *node, uint32_t id)
{
    if (node == nullptr)
        return false;
    if (node->bPhysical != 0) {
        const uint32_t r = node->nRequestId;
        // The unsegmented answers have their own offsets: 0x7E0 gives 0x5E8 and 0x243 gives 0x543.
        return id == (r >= 0x7E0 && r <= 0x7E7 ? r - 0x1F8 : r + 0x300);
    }
    return (id >= 0x540 && id <= 0x55F) || (id >= 0x5E8 && id <= 0x5EF);
}

bool CCanDiagServs::IsExtResponseIdWord(uint32_t id) const
{
    const CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const uint32_t idTarget = (id >> 8) & 0xFF, idSource = id & 0xFF;
    if (m_bPhysicalAddressing != 0) {
        // A physical answer has the two address bytes of the request exchanged: for a configured
        // 18DA10F1 the answer must end in F110. The upper bits are not compared here.
        const uint32_t request = HexOf(diag->m_strExtTargetAddr);
        return idSource == ((request >> 8) & 0xFF) && idTarget == (request & 0xFF);
    }
    return idTarget == (HexOf(diag->m_strExtSourceAddr) & 0xFF);
}

bool CCanDiagServs::IsExtResponseIdByte(uint32_t id) const
{
    return IsExtResponseIdWord(id);
}

void CCanDiagServs::Compute29BitResponseId(uint32_t requestId)
{
    // Keeps bits 22 to 28 and exchanges the two 11-bit fields below them, dropping bits 29 to 31:
    // 0x10001001 becomes 0x10000802.
    CDiagGlobalsMgr::GetInstance()->m_nExpectedRespId29 =
        (requestId & 0x1FC00000) | ((requestId & 0x7FF) << 11) | ((requestId & 0x3FF800) >> 11);
}
