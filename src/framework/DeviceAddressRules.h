#pragma once
// The device address as four numbers from 0 to 255. A part that is read from text and is not such a number is
// kept as kInvalidAddressPart, so that the connection refuses the address instead of taking a 0 (this machine)
// for it; the TCP/IP configuration, a configuration file or the settings replace it with a real part.
#include "framework/OzmGlobalsTypes.h"

#include <QString>
#include <QStringList>

#include <cstdint>

constexpr uint32_t kInvalidAddressPart = 0xFFFFFFFFu;

namespace platform {
class PrivateProfile;
}

// A whole decimal number from 0 to 255 (blanks around it allowed), else kInvalidAddressPart.
uint32_t AddressPartFromText(const QString &text);
// A part stored as a number (the binary configuration): itself from 0 to 255, else kInvalidAddressPart.
uint32_t AddressPartFromNumber(int64_t value);
// An address part of a settings file: the default for a missing key or an empty value (as for any number there),
// else AddressPartFromText of the value ("no-such-host.invalid" and "300" are no part).
uint32_t ReadAddressPart(const platform::PrivateProfile &ini, const QString &section, const QString &key,
                         uint32_t defaultPart);
// A dotted address text ("192.168.1.1"): exactly four parts at its dots, each a part as AddressPartFromText takes
// it (blanks around a part allowed, leading zeros read as decimal, never as octal). The four parts are written in
// any case: a part that is no number from 0 to 255, or that is missing, is kInvalidAddressPart; a text with more
// than four parts has no valid fourth part ("127.0.0.1.5" gives 127.0.0.?). True when all four are parts.
bool ParseDeviceAddressText(const QString &text, uint32_t parts[4]);
bool IsValidAddressPart(uint32_t part);
// True when each of the four parts is a number from 0 to 255.
bool IsValidDeviceAddress(const uint32_t parts[4]);
bool IsValidDeviceAddress(const DeviceAddress &address);
// The four parts joined by dots; a part that is no number shows as "?".
QString AddressPartsText(const uint32_t parts[4]);
QString AddressPartsText(const DeviceAddress &address);
// "The device address ?.0.0.0 is not valid: each of its four parts must be a number from 0 to 255."
QString InvalidAddressText(const uint32_t parts[4]);
// The same refusal for an address the user typed part by part: each part shown as typed ("127.0.0.300"), so the
// part refused is the one the user sees in the edit.
QString InvalidAddressText(const QStringList &typedParts);
