#pragma once
// The 8-bit Western code page of the old Windows files (INI files, archive strings). Decoding maps every byte to one
// character (the five bytes the code page leaves undefined become the C1 controls of the same value, so any byte
// string survives a round trip). Encoding writes '?' for a character the code page cannot hold, one '?' per
// character even for a surrogate pair, as the Windows conversion with its default character does.
#include <QByteArray>
#include <QString>

namespace platform {

QString FromWindows1252(QByteArrayView bytes);
QByteArray ToWindows1252(QStringView text);

// True when every character of text has a Windows-1252 byte.
bool FitsWindows1252(QStringView text);

} // namespace platform
