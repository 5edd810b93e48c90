/*
 * Constructs the OBD mode objects for modes 0x01 to 0x0A, each handing its base class a fixed
 * description: mode byte, section names, title and the kind of stored request. The base class
 * decides the behaviour: modes 0x03, 0x07 and 0x0A share the trouble code service, 0x08 and 0x09
 * the control service, 0x02 and 0x04 the filing service. Modes 0x02 and 0x05 also read request
 * bytes from a configuration file while being constructed, so the file names in CDiagGlobalsMgr
 * have to be set before these two are created.
 */
#include "diagnostics/obd/ObdServices.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagValueText.h"
#include "platform/PrivateProfile.h"

#include <QCoreApplication>

// QT_TRANSLATE_NOOP only marks the text for extraction and leaves it untranslated; the lookup at
// run time has to use the same "CObdDiagService" context.
CISODiagSID1::CISODiagSID1()
    : CObdDiagService({0x01, "ISO_DIAG_SID1", "SID01", "Request current powertrain diagnostic data", "TesterPresent",
                       ObdStoredRequest::SupportedIds, true, true, 63218,
                       QT_TRANSLATE_NOOP("CObdDiagService", "No PID is selected. Select PIDs in Setup Diagnostic Configuration.")})
{
}

CISODiagSID2::CISODiagSID2()
    : CObdFilingService({0x02, "ISO_DIAG_SID2", "SID02", "Request powertrain freeze frame data", "TesterPresent",
                         ObdStoredRequest::SupportedIds, true})
{
    // The step-1 request holds one pair: the "DefRange" group and the "DefFrameID" frame.
    const platform::PrivateProfile ini(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strIsoDiagConfigIni));
    uint32_t frame = 0;
    diagtext::ReadHex(ini, QStringLiteral("SID02"), "DefFrameID", "00", &frame);
    // Appended, so the frame number follows the bytes already in the request. The cast keeps the
    // low 8 bits: 0x102 would become 0x02.
    m_abSupReq.push_back(uint8_t(frame));
}

CISODiagSID3::CISODiagSID3()
    : CObdTroubleCodeService({0x03, "ISODiagSID03", "SID03", "Request emission-related diagnostic trouble codes", "TstrPrst",
                       ObdStoredRequest::None, false})
{
}

// Uses the filing base like mode 0x02, but with no stored request and no bytes added here.
CISODiagSID4::CISODiagSID4()
    : CObdFilingService({0x04, "ISODiagSID04", "SID04", "Clear/reset emission-related diagnostic information", "TstrPrst",
                       ObdStoredRequest::None, false})
{
}

// Passes nullptr where the other modes name a tester-present section.
CJ1850DiagSID5::CJ1850DiagSID5()
    : CObdDiagService({0x05, "J1850_DIAG_SID5", "SID05", "Request oxygen sensor monitoring test results", nullptr,
                       ObdStoredRequest::TestsAndSensors, true})
{
    // The first request: the "DefRange" test id and the "O2SensorNum" sensor of the J1850 file.
    const platform::PrivateProfile ini(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strIso1850DiagConfigIni));
    // Both values start at 0, the same as the "00" default.
    uint32_t testId = 0;
    uint32_t sensor = 0;
    diagtext::ReadHex(ini, QStringLiteral("SID05"), "DefRange", "00", &testId);
    diagtext::ReadHex(ini, QStringLiteral("SID05"), "O2SensorNum", "00", &sensor);
    // Replaces the whole request rather than appending, in the order mode, test id, sensor. Test
    // id 0x01 and sensor 0x11 give 05 01 11. The file is read only here, so a later change to it
    // does not reach this object through this code.
    m_abSupReq = {0x05, uint8_t(testId), uint8_t(sensor)};
}

CISODiagSID6::CISODiagSID6()
    : CObdDiagService({0x06, "ISO_DIAG_SID6", "SID06",
                       "Request on-board monitoring test results for specific monitored systems", "TesterPresent",
                       ObdStoredRequest::SupportedIds, true, false, 63218,
                       QT_TRANSLATE_NOOP("CObdDiagService", "No OBDMID or Test ID is selected. Select them in Setup Diagnostic Configuration.")})
{
}

CISODiagSID7::CISODiagSID7()
    : CObdTroubleCodeService(
          {0x07, "ISODiagSID07", "SID07",
           "Request emission-related diagnostic trouble codes detected during current or last completed driving cycle",
           "TstrPrst", ObdStoredRequest::None, false})
{
}

CISODiagSID8::CISODiagSID8()
    : CObdControlService({0x08, "ISO_DIAG_SID8", "SID08", "Request control of on-board system, test or component",
                          "TesterPresent", ObdStoredRequest::SupportedIds, true})
{
}

// The message keeps the "CObdDiagService" translation context although the class derives from
// CObdControlService; changing it here alone would lose the translation.
CISODiagSID9::CISODiagSID9()
    : CObdControlService({0x09, "ISO_DIAG_SID9", "SID09", "Request vehicle information", "TesterPresent",
                          ObdStoredRequest::SupportedIds, true, false, 87,
                          QT_TRANSLATE_NOOP("CObdDiagService", "No InfoType is selected. Select InfoTypes in Setup Diagnostic Configuration.")})
{
}

CISODiagSID0A::CISODiagSID0A()
    : CObdTroubleCodeService({0x0A, "ISODiagSID0A", "SID0A",
                       "Request emission-related diagnostic trouble codes with permanent status after a Clear/reset "
                       "emission-related diagnostic information service",
                       "TstrPrst", ObdStoredRequest::None, false})
{
}


