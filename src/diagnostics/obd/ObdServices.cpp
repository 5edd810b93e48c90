#include "diagnostics/obd/ObdServices.h"

CISODiagSID1::CISODiagSID1()
    : CObdDiagService({0x01, "ISO_DIAG_SID1", "SID01", "Request current powertrain diagnostic data", "TesterPresent",
                       ObdStoredRequest::SupportedIds, true})
{
}

CISODiagSID2::CISODiagSID2()
    : CObdDiagService({0x02, "ISO_DIAG_SID2", "SID02", "Request powertrain freeze frame data", "TesterPresent",
                       ObdStoredRequest::SupportedIds, true})
{
}

CISODiagSID3::CISODiagSID3()
    : CObdDiagService({0x03, "ISODiagSID03", "SID03", "Request emission-related diagnostic trouble codes", "TstrPrst",
                       ObdStoredRequest::None, false})
{
}

CISODiagSID4::CISODiagSID4()
    : CObdDiagService({0x04, "ISODiagSID04", "SID04", "Clear/reset emission-related diagnostic information", "TstrPrst",
                       ObdStoredRequest::None, false})
{
}

CJ1850DiagSID5::CJ1850DiagSID5()
    : CObdDiagService({0x05, "J1850_DIAG_SID5", "SID05", "Request oxygen sensor monitoring test results", nullptr,
                       ObdStoredRequest::TestsAndSensors, true})
{
}

CISODiagSID6::CISODiagSID6()
    : CObdDiagService({0x06, "ISO_DIAG_SID6", "SID06",
                       "Request on-board monitoring test results for specific monitored systems", "TesterPresent",
                       ObdStoredRequest::SupportedIds, true})
{
}

CISODiagSID7::CISODiagSID7()
    : CObdDiagService(
          {0x07, "ISODiagSID07", "SID07",
           "Request emission-related diagnostic trouble codes detected during current or last completed driving cycle",
           "TstrPrst", ObdStoredRequest::None, false})
{
}

CISODiagSID8::CISODiagSID8()
    : CObdDiagService({0x08, "ISO_DIAG_SID8", "SID08", "Request control of on-board system, test or component",
                       "TesterPresent", ObdStoredRequest::SupportedIds, true})
{
}

CISODiagSID9::CISODiagSID9()
    : CObdDiagService({0x09, "ISO_DIAG_SID9", "SID09", "Request vehicle information", "TesterPresent",
                       ObdStoredRequest::SupportedIds, true})
{
}

CISODiagSID0A::CISODiagSID0A()
    : CObdDiagService({0x0A, "ISODiagSID0A", "SID0A",
                       "Request emission-related diagnostic trouble codes with permanent status after a Clear/reset "
                       "emission-related diagnostic information service",
                       "TstrPrst", ObdStoredRequest::None, false})
{
}

void CJ1850DiagSID5::HandleResponseFrame(DiagRequestNode *, uint8_t, uint32_t, uint32_t, uint8_t, uint8_t *, uint32_t)
{
}
