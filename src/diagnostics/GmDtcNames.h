#pragma once
// The names of GMLAN trouble codes for the displays and log records of ReadFailureRecordData and
// ReadDiagnosticInformation, from the trouble-code name table of the program's globals.
#include <QString>

struct DiagFrameRecord;

namespace gmdtc {

// The name of the code written in hexadecimal ("0123"), trailing blanks and line breaks removed; "Unknown" when
// the text holds no hexadecimal number, the number is above 0xFFFF or the code has no name.
QString GetGmDtcName(const QString &code);
// Empty when data bytes 1, 2 and 3 of the record are all zero; else the name of byte 1 x 256 + byte 2.
QString GetGmDtcNameFromRecord(const DiagFrameRecord *record);

} // namespace gmdtc
