#pragma once
// The texts of a hot-key row read as a frame: the identifier (up to eight hexadecimal digits, blanks around it
// ignored) and the data bytes (blank-separated pairs) in the 100-byte buffer the device link sends from. The main
// frame's hot keys and the transmit table both read rows this way.
#include <QString>

#include <cstdint>

// False for an empty text, more than eight digits or a character that is no hexadecimal digit.
bool ParseHotKeyIdentifier(const QString &text, uint32_t *value);
// A new[]-allocated 100-byte buffer: the data bytes in front, zero after; an empty text gives 0x20 in byte 99.
uint8_t *BuildHotKeyData(const QString &dataText);
// The one reader of data texts: the text trimmed, its blanks and tabs removed, 2 x (L / 3) + 2 digits taken (L the
// trimmed length; a short last pair filled with '0'), each pair read as hexadecimal up to its first character
// that is no digit ("%x"). Writes at most capacity bytes into out and returns how many it wrote.
int ReadDataTextBytes(const QString &dataText, uint8_t *out, int capacity);
