#pragma once
// The value texts of the XML configuration file: every setting is the text of an attribute. The formatting
// functions give the texts the writers store; ParseXmlValue and the list parsers read them back with the C
// whole: all of a text is the number, of the form the writers give, within its field; any other text (letters
// after the digits, a number beyond the field, nothing) reads as 0, as a missing value does.
#include <QString>

#include <cstdint>

enum XmlValueType {
    XVT_UCHAR = 0, // 0..255
    XVT_CHAR = 1,
    XVT_UINT = 2, // 32 bits, signed or unsigned decimal
    XVT_INT = 3,
    XVT_ULONG = 4,
    XVT_LONG = 5,  // 32 bits, decimal only
    XVT_BOOL = 6,  // 1 only for the exact text "true"
    XVT_FLOAT = 7, // atof rounded to single precision
};

QString FormatXmlULong(uint32_t value, bool hex = false);
QString FormatXmlInt(int32_t value, bool hex = false);
QString FormatXmlUInt(uint32_t value, bool hex = false);
QString FormatXmlUChar(uint8_t value, bool hex = false);
QString FormatXmlDouble(double value);
QString FormatXmlFloat(float value);
QString FormatXmlBool(uint32_t flag);
QString FormatXmlIntList(const int32_t *values, int count, bool hex = false);
QString FormatXmlByteList(const uint8_t *values, int count, bool hex = false);
QString FormatXmlString(const QString &text);

// The value of a text for the type code, as 32 bits (codes 0 and 1 a byte, code 7 gives the bits of nothing: use
// ParseXmlFloat). Unknown codes give 0.
uint32_t ParseXmlValue(const QString &text, int type, bool hex = false);
// The value of a text for a field of [minimum, maximum]; 0, as for a missing value, when it is no whole number or
// lies outside the field.
int64_t ParseXmlValueIn(const QString &text, int64_t minimum, int64_t maximum, bool hex = false);
float ParseXmlFloat(const QString &text);
// Fills values[0..] from "a_b_c" items (at most maxCount); elements beyond the items keep their values.
void ParseXmlIntList(int32_t *values, const QString &text, int maxCount, bool hex = false);
void ParseXmlIntList(uint32_t *values, const QString &text, int maxCount, bool hex = false);
void ParseXmlByteList(uint8_t *values, const QString &text, int maxCount, bool hex = false);
