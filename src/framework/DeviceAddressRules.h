#pragma once
// The device address as four numbers from 0 to 255. A part that is read from text and is not such a number is
// kept as kInvalidAddressPart, so that the connection refuses the address instead of taking a 0 (this machine)
// for it; the TCP/IP configuration, a configuration file or the settings replace it with a real part.
#include "framework/OzmGlobalsTypes.h"

#include <QString>

#include <cstdint>

constexpr uint32_t kInvalidAddressPart = 0xFFFFFFFFu;

namespace platform {
class PrivateProfile;
}

// A whole decimal number from 0 to 255 (blanks around it allowed), else kInvalidAddressPart.
uint32_t AddressPartFromText(const QString &text);
// An address part of a settings file: the default for a missing key or an empty value (as for any number there),
// else AddressPartFromText of the value ("no-such-host.invalid" and "300" are no part).
uint32_t ReadAddressPart(const platform::PrivateProfile &ini, const QString &section, const QString &key,
                         uint32_t defaultPart);
bool IsValidAddressPart(uint32_t part);
// True when each of the four parts is a number from 0 to 255.
bool IsValidDeviceAddress(const uint32_t parts[4]);
bool IsValidDeviceAddress(const DeviceAddress &address);
// The four parts joined by dots; a part that is no number shows as "?".
QString AddressPartsText(const uint32_t parts[4]);
