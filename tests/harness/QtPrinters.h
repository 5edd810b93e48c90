#pragma once
// Readable failure output for Qt values. Without these GoogleTest prints a QString or QByteArray as the raw bytes
// of the object. The harness puts this header in front of every test source (see CMakeLists.txt), so every
// translation unit prints these types the same way.
#include <QByteArray>
#include <QString>

#include <iosfwd>

// "text" with control characters escaped (CR LF stay visible).
void PrintTo(const QString &text, std::ostream *os);
// "bytes" with control characters escaped, then the bytes in hexadecimal.
void PrintTo(const QByteArray &bytes, std::ostream *os);
