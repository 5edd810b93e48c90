#pragma once
// The texts the response view and its log take from a request's service object: the service name and the
// negative response text of a code, by family (GMLAN, ISO 14229, OBD) and service id.
#include "diagnostics/RespDispatch.h"

#include <QString>

namespace respdispatch {

// The name text of the family's service object of that id (empty when there is none).
// (GMLAN and OBD: the service name; ISO 14229: the description text.)
QString ServiceName(const Target &target);
// GMLAN: "VXDiagErrors.ini", the service's section (its name with "GM"); ISO 14229: "VXISODiagErrors.ini", the
// section of the service's view member (RespIsoMembers.h); OBD:
// "VXISODiagErrors.ini", section "Response code parameter defination".
QString NegativeText(const Target &target, uint8_t code);

} // namespace respdispatch
