#include "diagnostics/iso/IsoDiagSID3E.h"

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
        if (Transmit(true, m_PhysicalRequest.nId, channel, &sent) != 0) {
            ShowFailure(true);
            return 0;
        }
        RegisterRequest(0x3E, code, m_PhysicalRequest, true);
        return 1;
    }
    if (bRegister == 1) {
        if (Transmit(false, m_FunctionalRequest.nId, channel, &sent) != 0) {
            ShowFailure(false);
            return 0;
        }
        RegisterRequest(0x3E, code, m_FunctionalRequest, false);
        return 1;
    }
    // The periodic form goes to the tester-present address; whether the extended address byte stays is decided
    // by the functional identifier, as for a launched functional request.
    return Transmit(false, diag->m_nTstrPrstAddr, channel, &sent) == 0 ? 1 : 0;
}
