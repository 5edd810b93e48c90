#include "diagnostics/iso/IsoDiagSID3E.h"

#include "diagnostics/DiagResponseWait.h"

CISODiagSID3E::CISODiagSID3E()
    : CIsoDiagService({0x3E, "ISOTesterPresent", "ISOTesterPresent", true, "Tester Present", "ZeroSubFunction", false,
                       "ISO3E-ZeroSubFunction", 63218, 63218},
                      {isokeys::ResponseRequired(DiagKeyFormat::Dec, DiagKeyFormat::Hex, "01"),
                       isokeys::Number("ZeroSubFunction", DiagKeyFormat::Hex02, DiagKeyFormat::Hex, "00")})
{
    RebuildRequest();
}

uint32_t CISODiagSID3E::SendTesterPresent(uint8_t channel, uint32_t bRegister)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    m_PhysicalRequest.nChannel = channel;
    m_FunctionalRequest.nChannel = channel;
    const uint32_t code = ProtocolCode(diag->m_strDiagProtocol);
    uint32_t sent = 0;
    if (m_bPhysicalAddressing == 1 && bRegister == 1) {
        if (const uint32_t status = Transmit(true, m_PhysicalRequest.nId, channel, &sent); status != 0) {
            if (status != kRefusedTooLong)
                ShowFailure(true);
            return 0;
        }
        respwait::MarkSuppressed(
            RegisterRequest(0x3E, code, m_PhysicalRequest, true),
            respwait::SuppressesPositive(m_abPhysReqBytes.data(), uint32_t(m_abPhysReqBytes.size()), true));
        return 1;
    }
    if (bRegister == 1) {
        if (const uint32_t status = Transmit(false, m_FunctionalRequest.nId, channel, &sent); status != 0) {
            if (status != kRefusedTooLong)
                ShowFailure(false);
            return 0;
        }
        // The functional bytes begin with the extended address.
        respwait::MarkSuppressed(RegisterRequest(0x3E, code, m_FunctionalRequest, false),
                                 m_abFuncReqBytes.size() > 1 &&
                                     respwait::SuppressesPositive(m_abFuncReqBytes.data() + 1,
                                                                  uint32_t(m_abFuncReqBytes.size() - 1), true));
        return 1;
    }
    // The periodic form goes to the tester-present address; whether the extended address byte stays is decided
    // by the functional identifier, as for a launched functional request.
    return Transmit(false, diag->m_nTstrPrstAddr, channel, &sent, true) == 0 ? 1 : 0;
}

uint32_t CISODiagSID3E::OnResponseFrame(DiagRequestNode *node, uint8_t channel, uint32_t timeStamp, uint32_t id,
                                        uint8_t length, uint8_t *data, uint32_t flags)
{
    return isoresp::HandleSingleFrame(*this, 0x3E, m_bySubFunction, isoresp::EchoForm::TesterPresent, node, channel,
                                      timeStamp, id, length, data, flags);
}
