#pragma once
// Values of the diagnostic INI and configuration files as the services read them: each value into a buffer of
// 260 characters, then scanned as hexadecimal ("%X") or decimal ("%d"). A present value without digits leaves the
// target unchanged; a missing key gives the default's value.
#include "platform/PrivateProfile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace diagtext {

constexpr int kValueBuffer = 260;

QString ReadText(const platform::PrivateProfile &ini, const QString &section, const QString &key,
                 const char *defaultValue);
// Sees every ReadText: the file's path, the section and the key asked for (null: none). The shipped data files
// are checked against what the services really read through it.
using ReadObserver = std::function<void(const QString &path, const QString &section, const QString &key)>;
void SetReadObserver(ReadObserver observer);
bool ReadHexKey(const platform::PrivateProfile &ini, const QString &section, const QString &key,
                const char *defaultValue, uint32_t *out);
bool ReadHex(const platform::PrivateProfile &ini, const QString &section, const char *key, const char *defaultValue,
             uint32_t *out);
bool ReadHex8(const platform::PrivateProfile &ini, const QString &section, const char *key, const char *defaultValue,
              uint8_t *out);
bool ReadDec(const platform::PrivateProfile &ini, const QString &section, const char *key, const char *defaultValue,
             uint32_t *out);
// "%d" scan: leading blanks, an optional sign, decimal digits; false without a digit.
bool ScanDec(const QString &text, int32_t *out);
// Hexadecimal byte text: line breaks count as blanks, and positions 0, 3, 6, ... each start one byte read from
// the character there and the one after it.
std::vector<uint8_t> ParseHexByteText(const QString &text);
// Bytes as "%02X " each.
QString HexBytesText(const uint8_t *data, int count);

} // namespace diagtext
