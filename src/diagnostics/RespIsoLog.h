#pragma once
// The ISO 14229 log writers of the response view: one record for one stored request of the 25 services, shaped
// by the service's member (section of negative texts, table start index, table rules, request-line texts).
#include <QString>

struct DiagFrameRecord;
struct DiagRequestNode;

namespace respiso {

// A table row of the bytes start to the record's last stored one (n of them): "%02X " each and 12 - n groups of
// three blanks, "%03d " each and 12 - n groups of four, "%c " each up to a zero byte, then "\r\n\r\n". A record
// shorter than start gives empty byte parts and more than 12 groups.
QString TableRow(const DiagFrameRecord &record, unsigned start);
// The record of a request; empty for an id that is no ISO 14229 service.
QString Record(const DiagRequestNode &node);

} // namespace respiso
