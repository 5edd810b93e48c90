/*
 * Keeps the outcome of the latest device connection attempt in one record, s_report, that the
 * functions below share. Clear, Unreachable and InvalidAddress each start from a fresh record, so
 * no text or shown flag of an earlier attempt survives; Show then displays a recorded failure a
 * single time.
 */
#include "monitoring/ConnectionReport.h"

#include "framework/DeviceAddressRules.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"

namespace {

constexpr unsigned kMsgConnectionFailed = 63295;

struct Report {
    bool failed = false;
    bool shown = false;
    platform::MessageRequest message;
};
Report s_report;

void ResetReport()
{
    s_report = Report();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetReport);

} // namespace

namespace connection_report {

void Clear()
{
    s_report = Report();
}

void Unreachable(const QString &host, uint16_t port, const QString &reason, const QString &heading)
{
    s_report = Report();
    s_report.failed = true;
    const QString failed = platform::ResString(kMsgConnectionFailed);
    const QString first = heading.isEmpty() ? failed : heading;
    QString text = first + QStringLiteral("\nThe device at %1:%2 could not be reached").arg(host).arg(port);
    text += reason.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + reason + QLatin1Char('.');
    s_report.message.text = text;
    // The id goes along only when the first line is the standard text: an empty heading gives
    // 63295, a heading with other words gives 0.
    s_report.message.stringId = first == failed ? kMsgConnectionFailed : 0;
}

void InvalidAddress(const uint32_t parts[4])
{
    s_report = Report();
    s_report.failed = true;
    s_report.message.text = InvalidAddressText(parts) +
                            QStringLiteral(" No connection is made until a valid address is set in the TCP/IP "
                                           "configuration.");
}

bool Failed()
{
    return s_report.failed;
}

platform::MessageRequest Message()
{
    return s_report.message;
}

void Show()
{
    if (!s_report.failed || s_report.shown)
        return;
    // Set before the call, so a Show reached while the message is still up returns at once.
    s_report.shown = true;
    platform::MessageService::ShowRequest(s_report.message);
}

bool Shown()
{
    return s_report.shown;
}

} // namespace connection_report
