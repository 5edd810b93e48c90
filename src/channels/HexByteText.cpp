/*
 * Reads and writes hexadecimal text; input without leading hexadecimal digits gives 0, not an
 * error.
 */
#include "channels/HexByteText.h"

#include <cstdlib>

uint32_t HexPrefix(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    return uint32_t(std::strtoull(bytes.constData(), nullptr, 16) & 0xFFFFFFFFull);
}

QString HexByteText(uint32_t value)
{
    return QString::asprintf("%02X", value);
}
