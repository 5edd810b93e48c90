#pragma once
// The GMLAN members of the response view: every GMLAN service draws and records its requests on one skeleton
// (header fields, request rows with the request text on the first, response rows with negative or positive text,
// raw lines from byte 2 in the members that fill them). The members that differ only in their texts, lists,
// identifier format and line ends are rows of one table; the others have their own display and log functions,
// which share the pieces declared here.
#include "diagnostics/RespDisplayModel.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace respgm {

// The GMLAN display and log record of a request; nothing when the service has no GMLAN member of its own (the
// frame skeleton of the dispatch draws it then).
std::optional<RespDisplay> Display(const DiagRequestNode &node);
std::optional<QString> Log(const DiagRequestNode &node);

// Shared pieces.
// The header fields of a display with the service name.
RespDisplay Fields(const DiagRequestNode &node, const QString &name);
// The name text of the GMLAN service object of the request's service id.
QString Name(uint8_t sid);
// The negative response text of code in the service's "<name>GM" section of "VXDiagErrors.ini".
QString Negative(uint8_t sid, uint8_t code);
// The byte after the service id in the first filled request record (a functional request carries the extended
// address first); nothing when there is no such record or it is too short.
std::optional<uint8_t> StoredSubFunction(const DiagRequestNode &node);
// The text of a request's first row or log line: the request's own text, or, for a request that ended
// unanswered by the ECU's doing, the service name and that fault, the request's own text after it.
QString FirstRequestText(const DiagRequestNode &node, const QString &name, const QString &text);
// Data byte i of the first request record when the record holds it.
std::optional<uint8_t> RequestByte(const DiagRequestNode &node, unsigned i);
// " With USDT Timeout Error" (bit 0), then " With USDT Sequence Error" (bit 1).
QString UsdtErrorText(const DiagFrameRecord &record);
// " Successful" and the USDT error text, or the fault of an answer that did not come whole.
QString ResultSuffix(const DiagRequestNode &node, const DiagFrameRecord &record);
// The symptom text of a failure type byte: key "%02X" of section "Symptoms" of "VXDiagInput.ini", "Unknown".
QString SymptomText(uint8_t failureType);
// The name of a trouble code from the trouble-code name table ("Unknown" without one).
QString DtcName(unsigned code);
// The data bytes of a record it holds (its length, at most the data area).
unsigned Length(const DiagFrameRecord &record);
// "%02X " / "%03d " of bytes from..to-1 of the record.
QString HexBytes(const DiagFrameRecord &record, unsigned from, unsigned to);
QString DecBytes(const DiagFrameRecord &record, unsigned from, unsigned to);
// A text repeated n times (nothing for n <= 0).
QString Repeat(const QString &text, int n);
// "Diagnostic Service Timeout".
inline constexpr const char *kServiceTimeout = "Diagnostic Service Timeout";

// The members with their own functions.
RespDisplay DisplayReadFailureRecordData(const DiagRequestNode &node);
QString SaveReadFailureRecordData(const DiagRequestNode &node);
RespDisplay DisplayReadDiagInfo(const DiagRequestNode &node);
QString SaveReadDiagInfo(const DiagRequestNode &node);
RespDisplay DisplayReadDataByIdentifier(const DiagRequestNode &node);
QString SaveReadDataByIdentifier(const DiagRequestNode &node);
QString SaveReadDataByParameterIdentifier(const DiagRequestNode &node);
// The members of memory, dynamic message, PID by address, packet identifier, security, download, programmed
// state, programming mode, transfer, write and device control; nothing for another service.
std::optional<RespDisplay> DisplayServiceMember(const DiagRequestNode &node);
std::optional<QString> SaveServiceMember(const DiagRequestNode &node);

} // namespace respgm
