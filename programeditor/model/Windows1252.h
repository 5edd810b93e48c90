#pragma once

#include <QByteArray>
#include <QString>

// TavoComp's text files are 8-bit Windows-1252 text: the code page its users' files were written in. Qt's own
// converters know this code page only when built with ICU, so the program carries the small table itself.
namespace Windows1252 {

// Every byte has a character: 0x80 to 0x9F through the code page's table, where the five unassigned bytes (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same number, so that any file reads and is
// written back byte for byte; every other byte is the Latin-1 character of its number.
QString Decode(const QByteArray &bytes);

// A character that the code page cannot hold is written as "?", one per character (a pair of surrogates is one
// character), as the main program's own text files do.
QByteArray Encode(const QString &text);

} // namespace Windows1252
