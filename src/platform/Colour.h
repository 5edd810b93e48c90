#pragma once
// Colours as the program stores them: a 32-bit 0x00BBGGRR word (red in the low byte), the form kept in
// configuration files.
#include <QColor>

#include <cstdint>

namespace platform {

using ColorRef = uint32_t;

constexpr ColorRef Rgb(uint8_t r, uint8_t g, uint8_t b)
{
    return ColorRef(r) | (ColorRef(g) << 8) | (ColorRef(b) << 16);
}
constexpr uint8_t RedOf(ColorRef c)
{
    return uint8_t(c & 0xFF);
}
constexpr uint8_t GreenOf(ColorRef c)
{
    return uint8_t((c >> 8) & 0xFF);
}
constexpr uint8_t BlueOf(ColorRef c)
{
    return uint8_t((c >> 16) & 0xFF);
}

// The high byte is ignored, as the stored form carries none.
inline QColor ToQColor(ColorRef c)
{
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}
inline ColorRef FromQColor(const QColor &c)
{
    const QColor rgb = c.toRgb();
    return Rgb(uint8_t(rgb.red()), uint8_t(rgb.green()), uint8_t(rgb.blue()));
}

} // namespace platform
