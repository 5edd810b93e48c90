#pragma once
// The texts the ISO 14229 displays and log writers of the response view add to the stored frames: the USDT error
// texts of a record, the negative response text of a code and the type text of a security access or
// communication control request.
#include <QString>

#include <cstdint>

struct DiagFrameRecord;
struct DiagRequestNode;

namespace respiso {

struct Member;

// " With USDT Timeout Error" when bit 0 of the record's USDT error bits is set, then " With USDT Sequence Error"
// when bit 1 is.
QString UsdtText(const DiagFrameRecord &record);
// Key "%X" of the code in the member's section of "VXISODiagErrors.ini", at most 259 characters; "Unknown Error
// Has Occurred" when the file, section or key is missing.
QString NegativeText(const Member &member, uint8_t code);
// The negative response text of a negative record: its data byte 3; a record of three bytes or fewer holds no
// code and gets the default text.
QString NegativeTextOf(const Member &member, const DiagFrameRecord &record);
// The type a stored request was sent with: the byte after the service id in its first filled request record,
// bit 7 cleared. False when there is no such record or byte.
bool RequestType(const DiagRequestNode &node, uint8_t *type);
// The request's type text: the part after the last ':' of the type's key ("%02X") in that section of
// "VXISODiagConfig.ini"; empty without a type, key or ':'.
QString TypeText(const char *section, const DiagRequestNode &node);

} // namespace respiso
