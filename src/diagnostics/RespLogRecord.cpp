/*
 * Builds the text pieces from which the diagnostic log writers assemble a record: header block,
 * request head and frame lines, response head and frame lines, an optional byte dump and the
 * closing rule. The functions keep no state, so the caller alone sets the order. FrameLine and
 * DumpRow leave the line open for the caller to end, while the heads, the rule and RequestSuffix
 * bring their own line ends.
 */
#include "diagnostics/RespLogRecord.h"

#include "app/DeviceAndChannelState.h"
#include "diagnostics/DiagRequestList.h"
#include "framework/OzmSFPMgr.h"
#include "platform/PrivateProfile.h"

namespace resplog {

namespace {
QString Repeat(char c, int n) { return n > 0 ? QString(n, QLatin1Char(c)) : QString(); }
constexpr unsigned kTextBuffer = 259; // a looked-up text or byte list holds at most this many characters
} // namespace

QString ChannelName(unsigned channel)
{
    // Channels count from 1 and the name table from 0. The check also keeps channel 0 from
    // wrapping to a huge index in the subtraction below.
    if (channel < 1 || channel > 12)
        return QString();
    return g_astrChannelNames[channel - 1];
}

QString ResponseTimeText(const DiagRequestNode &node)
{
    // Both conditions are needed: a request with response records but a zero time still gets a
    // formatted time, and so does one with a time but no records.
    if (node.pResponseFrames == nullptr && node.nResponseTime == 0)
        return QString();
    return COzmSFPMgr::GetInstance()->FormatElapsedTime(node.nResponseTime);
}

QString HeaderBlock(const QString &serviceName, const DiagRequestNode &node)
{
    const COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    QString text = QStringLiteral("Service Name\t\t: ") + serviceName + QStringLiteral("\r\n");
    text += QStringLiteral("Service Id\t\t: ") + QString::asprintf("%02X", node.nSid) + QStringLiteral("\r\n");
    text += QStringLiteral("Request Time\t\t: ") + sfp->FormatElapsedTime(node.nRequestTime) + QStringLiteral("\r\n");
    text += QStringLiteral("Response Time\t\t: ") + ResponseTimeText(node) + QStringLiteral("\r\n");
    text += QStringLiteral("Channel Name\t\t: ") + ChannelName(node.nChannel) + QStringLiteral("\r\n");
    return text;
}

QString RequestHead(int dashes)
{
    return QStringLiteral("\r\nRequest Information\t:") + Repeat('-', dashes) + QStringLiteral("\r\n");
}

QString ResponseHead(int dashes)
{
    return QStringLiteral("\r\nResponse Information\t:") + Repeat('-', dashes) + QStringLiteral("\r\n");
}

QString ClosingRule(int equals) { return QStringLiteral("\r\n") + Repeat('=', equals) + QStringLiteral("\r\n\r\n"); }

QString FrameLine(const DiagFrameRecord &record, const char *idFormat)
{
    QString text = QString::asprintf(idFormat, record.nIdentifier) + QLatin1Char(' ');
    const unsigned length = record.nLength < DiagFrameRecord::kDataSize ? record.nLength : DiagFrameRecord::kDataSize;
    for (unsigned i = 0; i < length; ++i)
        text += QString::asprintf("%02X ", record.abData[i]);
    // Filling up to eight bytes lets the text after short frames start in one column: three bytes
    // take 9 characters and five fill groups 15, together 24. A longer frame gets no fill and
    // pushes its text to the right.
    for (unsigned i = length; i < 8; ++i)
        text += QStringLiteral("   ");
    return text;
}

QString RequestSuffix(const QString &serviceName)
{
    return QLatin1Char(' ') + serviceName + QStringLiteral("\r\n");
}

QString ResponseSuffix(const DiagFrameRecord &record, const QString &serviceName, const QString &negativeText)
{
    // The negative case is tested first, so a negative record that also starts a message is not
    // reported as successful.
    if (record.bNegative)
        return QLatin1Char(' ') + negativeText + QStringLiteral("\r\n");
    if (record.bMessageStart)
        return QLatin1Char(' ') + serviceName + QStringLiteral(" Successful\r\n");
    return QString();
}

QString DumpHeadFull(int firstRule, int secondRule)
{
    // The blanks tie the titles to the row layout: "Hex" and 33 blanks make 36 columns, twelve
    // groups of three; "Decimal" and 41 make 48, twelve groups of four. A change to the group
    // width or count in the rows must be made here too.
    return QStringLiteral("\r\n") + Repeat('-', firstRule) + QStringLiteral("\r\nHex") + Repeat(' ', 33) +
           QStringLiteral("Decimal") + Repeat(' ', 41) + QStringLiteral("Ascii\r\n") + Repeat('-', secondRule) +
           QStringLiteral("\r\n");
}

QString DumpHeadShort()
{
    return Repeat('-', 114) + QStringLiteral("\r\nHex") + Repeat(' ', 33) + QStringLiteral("Decimal\r\n") +
           Repeat('-', 114) + QStringLiteral("\r\n");
}

QString DumpRow(const DiagFrameRecord &record, unsigned start)
{
    const unsigned length = record.nLength < DiagFrameRecord::kDataSize ? record.nLength : DiagFrameRecord::kDataSize;
    // A start beyond the stored bytes gives 0 instead of a wrapped difference, so such a row is
    // exactly twelve fill groups wide in both parts.
    const unsigned n = start < length ? length - start : 0;
    QString hex, dec, ascii;
    bool asciiEnded = false;
    for (unsigned i = start; i < length; ++i) {
        hex += QString::asprintf("%02X ", record.abData[i]);
        dec += QString::asprintf("%03d ", record.abData[i]);
        if (record.abData[i] == 0)
            asciiEnded = true; // the text buffer ends at the first zero byte
        if (!asciiEnded)
            ascii += QChar(QLatin1Char(char(record.abData[i]))) + QLatin1Char(' ');
    }
    // The fill depends on n alone, so the ASCII part begins at column 84 for up to twelve bytes,
    // even when a zero byte cuts that part short.
    for (unsigned i = n; i < 12; ++i) {
        hex += QStringLiteral("   ");
        dec += QStringLiteral("    ");
    }
    return hex + dec + ascii;
}

QString NegativeText(const QString &errorsFile, const QString &section, uint8_t code)
{
    QString text = platform::GetPrivateProfileString(section, QString::asprintf("%X", code),
                                                     QStringLiteral("Unknown Error Has Occurred"), int(kTextBuffer) + 1,
                                                     errorsFile);
    // Holds the result to 259 characters, whatever length the lookup returns.
    text.truncate(kTextBuffer);
    return text;
}

} // namespace resplog
