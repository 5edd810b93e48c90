#pragma once
// What the last attempt to reach the device came to, and the message that tells the user of a failure: the
// connection failure text, then where and why, e.g. "The device at 192.168.1.1:7000 could not be reached: the
// connection was refused.". A device address that is not four numbers from 0 to 255 has a message of its own
// and is not tried. A start-up or configuration load that connects quietly shows the report afterwards, in place
// of the message about unconfigured channels, which would name the wrong cause.
#include "platform/MessageService.h"

#include <QString>

#include <cstdint>

namespace connection_report {

// The device was reached (or no attempt was made yet).
void Clear();
// The device at host:port could not be reached; reason follows "could not be reached: " (may be empty). The
// heading is the first line (the connection failure text when empty).
void Unreachable(const QString &host, uint16_t port, const QString &reason, const QString &heading = QString());
// The address parts are no device address: nothing was tried.
void InvalidAddress(const uint32_t parts[4]);
// True when the last attempt failed.
bool Failed();
// The message of the failure (the connection failure text's string id stays on it; the invalid address has no id).
platform::MessageRequest Message();
// Shows the message of the failure, once per failure (a second call shows nothing).
void Show();
// True when the message of the last failure was shown.
bool Shown();

} // namespace connection_report
