// Where ClearDiagnosticInformation, ReadDTCInformation and ReadScalingDataByIdentifier differ from the common
// roads: the clear service's single-frame answers and registration code, the answer rules of the other two and
// the scaling identifier's zero fill.
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/iso/IsoServices.h"
#include "framework/OzmGlobalsMgr.h"

namespace {
constexpr uint32_t kEchoFlag = 0x02;

DiagFrameRecord *StoreFrame(DiagRequestNode *node, bool toRequest, uint32_t id, uint8_t length, const uint8_t *data)
{
    CDiagRequestList *list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
    DiagFrameRecord *r = list != nullptr ? list->AddFrameRecord(node->nSid, toRequest ? 1 : 0) : nullptr;
    if (r == nullptr)
        return nullptr;
    r->Fill(id, length, data);
    node->bDone = 1;
    return r;
}
} // namespace

// ---- ClearDiagnosticInformation

uint32_t CISOClearDiagInfo::RequestProtocolCode() const
{
    const QString &protocol = CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol;
    if (protocol == QLatin1String("CAN - STD"))
        return 1;
    if (protocol == QLatin1String("CAN - EXT"))
        return 2;
    return 0;
}

uint32_t CISOClearDiagInfo::OnResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id,
                                            uint8_t length, uint8_t *data, uint32_t flags)
{
    if (node == nullptr)
        return 0;
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    const bool std11 = d->m_strDiagProtocol == QLatin1String("CAN - STD");
    const bool ext = d->m_strDiagProtocol == QLatin1String("CAN - EXT");
    if ((!std11 && !ext) || length == 0 || data == nullptr)
        return 1;
    const bool echo = (flags & kEchoFlag) != 0;
    if (ext && !echo && !IsExtResponseIdWord(id))
        return 0;
    if (node->nChannel != channel)
        return 1;
    auto at = [&](int i) { return i < int(length) ? int(data[i]) : -1; };
    const bool physical = node->bPhysical != 0;
    if (echo) {
        if (node->bWaitingForEcho == 0 || id != node->nRequestId)
            return 1;
        const bool extAddrByte =
            std11 && !physical && (COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag != 0 || id == 0x101);
        if (at(extAddrByte ? 2 : 1) == 0x14) {
            StoreFrame(node, true, id, length, data);
            node->nRequestTime = timeStamp;
            node->bWaitingForEcho = 0;
        }
        return 1;
    }
    if (node->bAwaitResponse == 0)
        return 1;
    if (std11) {
        const bool accepted = physical ? id == d->m_nUsdtRespId
                                       : id >= d->m_nRespIdRangeFirst && id <= d->m_nRespIdRangeLast;
        if (!accepted)
            return 1;
    }
    const bool single = data[0] < 8;
    if (single && at(1) == 0x7F) {
        // A response pending is followed by the final answer; a final negative ends a physical request (the
        // dispatch's rule for every family).
        if (at(2) == 0x14) {
            node->nResponseTime = timeStamp;
            if (DiagFrameRecord *r = StoreFrame(node, false, id, length, data)) {
                r->bMessageStart = 1;
                r->bNegative = 1;
                r->bFirstNegativeResponse = 1;
            }
            node->bActive = 0;
        }
        return 1;
    }
    // Only the own positive single frame ends a physical request's wait: any other frame from the response
    // identifier would lose the answer that follows it.
    if (single && at(1) == 0x54) {
        node->nResponseTime = timeStamp;
        if (DiagFrameRecord *r = StoreFrame(node, false, id, length, data))
            r->bMessageStart = 1;
        node->bActive = 0;
        if (physical)
            node->bAwaitResponse = 0;
    }
    return 1;
}

// ---- ReadDTCInformation

const IsoResponseRules *CISODiagSID19::ResponseRules() const
{
    // The request always goes as one single frame; its echo leaves the transfer state alone.
    static const IsoResponseRules rules = [] {
        IsoResponseRules r;
        r.compare = IsoResponseRules::Compare::Byte;
        r.requestIsOneFrame = true;
        r.oneFrameEchoEndsTransfer = false;
        r.extOwnFcWithoutSingleTest = true;
        return r;
    }();
    return &rules;
}

void CISODiagSID19::CompareBytes(uint8_t out[2]) const
{
    out[0] = uint8_t(m_bySubFunction & 0x7F);
    out[1] = 0;
}

// ---- ReadScalingDataByIdentifier

const IsoResponseRules *CISODiagSID24::ResponseRules() const
{
    // The answer repeats both identifier bytes; the request is one single frame.
    static const IsoResponseRules rules = [] {
        IsoResponseRules r;
        r.compare = IsoResponseRules::Compare::TwoBytes;
        r.requestIsOneFrame = true;
        r.oneFrameEchoEndsTransfer = false;
        return r;
    }();
    return &rules;
}

QString CISODiagSID24::ZeroFilledId(const QString &text)
{
    if (text.isEmpty() || text.size() >= 4)
        return text;
    return QString(4 - text.size(), QLatin1Char('0')) + text;
}

void CISODiagSID24::LoadConfig(const QString &path)
{
    CIsoDiagService::LoadConfig(path);
    DiagSetting *id = m_settings.Find("RecordDataId");
    id->text = ZeroFilledId(id->text);
    RebuildRequest();
}
