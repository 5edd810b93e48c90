#pragma once
// The value texts of the XML configuration file: every setting is the text of an attribute. The formatting
// functions give the texts the writers store; ParseXmlValue and the list parsers read them back with the C
// library's rules (leading blanks, optional sign, digits up to the first other character, no digits 0).
#include <QString>

#include <cstdint>

enum XmlValueType {
    XVT_UCHAR = 0, // strtoul, low 8 bits
    XVT_CHAR = 1,
    XVT_UINT = 2, // strtoul, 32 bits
    XVT_INT = 3,
    XVT_ULONG = 4,
    XVT_LONG = 5,  // atol, decimal, modulo 2^32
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

// The value of a text for the type code, as 32 bits (codes 0 and 1 keep the low 8 bits, code 7 gives the bits
// of nothing: use ParseXmlFloat). Unknown codes give 0.
uint32_t ParseXmlValue(const QString &text, int type, bool hex = false);
float ParseXmlFloat(const QString &text);
// Fills values[0..] from "a_b_c" items (at most maxCount); elements beyond the items keep their values.
void ParseXmlIntList(int32_t *values, const QString &text, int maxCount, bool hex = false);
void ParseXmlIntList(uint32_t *values, const QString &text, int maxCount, bool hex = false);
void ParseXmlByteList(uint8_t *values, const QString &text, int maxCount, bool hex = false);
