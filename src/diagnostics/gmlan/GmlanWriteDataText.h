#pragma once
// The data text of the write service as the user types it, by its data type: ASCII (one character a byte), HEX
// and BCD (two digits a byte, read as hexadecimal) and BINARY (four bits a group, eight bits a byte), each group
// followed by one blank or a line break.
#include "diagnostics/iso/IsoHexText.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace gmlanwrite {

enum DataType : uint32_t { Ascii = 0, Hex = 1, Bcd = 2, Binary = 3 };

// Characters per group: 1, 2, 2 and 4.
int GroupWidth(uint32_t dataType);
// Where the text breaks the layout of its data type (see ValidateHexData).
HexTextCheck CheckDataText(const QString &text, uint32_t dataType);
// The data bytes of a text (trailing blanks cut; line breaks stand for blanks). BINARY: bits that do not fill a
// byte are dropped. A character that is no digit of its group gives a zero byte.
std::vector<uint8_t> ConvertDataText(const QString &text, uint32_t dataType);
// The text on one line, as the configuration file keeps it: every line break becomes a blank.
QString OneLine(const QString &text);

} // namespace gmlanwrite
