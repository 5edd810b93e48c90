#pragma once
// The pieces every record of the diagnostic response log is made of: the header block, the request and response
// heads, the frame line with its column fill, the line suffixes, the closing rule and the dump block (head and
// rows). The log writers of the services put their records together from these; texts use "\r\n" line ends.
#include <QString>

#include <cstdint>

struct DiagFrameRecord;
struct DiagRequestNode;

namespace resplog {

// The logical channel name of channel 1 to 12; empty outside.
QString ChannelName(unsigned channel);

// The response time stamp of a request as elapsed time; empty for a request that no answer reached (no response
// record and its response time never taken: the text of a zero stamp would pass for a time).
QString ResponseTimeText(const DiagRequestNode &node);
// "Service Name\t\t: ", "Service Id\t\t: ", "Request Time\t\t: ", "Response Time\t\t: ", "Channel Name\t\t: ".
QString HeaderBlock(const QString &serviceName, const DiagRequestNode &node);
// "\r\nRequest Information\t:" / "\r\nResponse Information\t:" + dashes '-' + "\r\n".
QString RequestHead(int dashes);
QString ResponseHead(int dashes);
// "\r\n" + equals '=' + "\r\n\r\n".
QString ClosingRule(int equals);
inline constexpr const char *kNoResponse = "No response received\r\n";

// The identifier in idFormat (printf style, as "%03X"), a blank, each data byte "%02X " and three blanks for every
// byte missing up to eight.
QString FrameLine(const DiagFrameRecord &record, const char *idFormat = "%03X");
// " " + name + "\r\n".
QString RequestSuffix(const QString &serviceName);
// Negative: " " + negative text + "\r\n"; first response frame: " " + name + " Successful\r\n"; any other frame
// runs on without suffix.
QString ResponseSuffix(const DiagFrameRecord &record, const QString &serviceName, const QString &negativeText);

// Full: "\r\n" + rule + "Hex", "Decimal", "Ascii" at columns 0, 36, 84 + rule; short: rule, "Hex", "Decimal", rule.
QString DumpHeadFull(int firstRule = 114, int secondRule = 114);
QString DumpHeadShort();
// The data bytes from start to the last: "%02X " padded to 36 characters, "%03d " padded to 48, then "%c " per
// byte up to (not including) a zero byte, which ends that part.
QString DumpRow(const DiagFrameRecord &record, unsigned start);

// The negative response text of code in section of the errors file; "Unknown Error Has Occurred" by default.
QString NegativeText(const QString &errorsFile, const QString &section, uint8_t code);

} // namespace resplog
