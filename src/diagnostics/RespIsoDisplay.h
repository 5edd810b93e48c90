#pragma once
// The ISO 14229 displays of the response view, without widgets: one skeleton for the 25 services, shaped by
// each service's member (form, first shown bytes, section of negative texts).
#include "diagnostics/RespDisplayModel.h"

#include <QString>

struct DiagFrameRecord;
struct DiagRequestNode;

namespace respiso {

// The record's data bytes from first to end - 1 (never past its stored bytes), each "%c "; a zero byte ends the
// text.
QString FormatAsciiBytes(int first, int end, const DiagFrameRecord &record);
// The display of a stored request of an ISO 14229 service: the five fields, a row per filled request and
// response record and the HEX, DEC and ASCII lines of the response records the service's form shows.
RespDisplay Display(const DiagRequestNode &node);

} // namespace respiso
