#include "transmit/TftWireFrame.h"

#include "framework/OzmGlobalsMgr.h"
#include "transmit/HotKeyFrameText.h"

#include <algorithm>

namespace tft {

bool IsThreeByteHeaderProtocol(const QString &p)
{
    return p == QLatin1String("J1850 - 3H (VPWM)") || p == QLatin1String("J1850 - 3H (PWM)");
}

bool IsLinProtocol(const QString &p)
{
    return p == QLatin1String("LIN_1x") || p == QLatin1String("LIN_2x");
}

int CardKindOfProtocol(const QString &p)
{
    if (p == QLatin1String("CAN - STD") || p == QLatin1String("CAN - EXT") || p == QLatin1String("J1939"))
        return 2;
    if (IsThreeByteHeaderProtocol(p) || p == QLatin1String("J1850 - 1H (VPWM)"))
        return 3;
    if (IsLinProtocol(p))
        return 0xB;
    return -1;
}

bool ChannelCarries(int channel, const QString &protocol)
{
    const int kind = CardKindOfProtocol(protocol);
    return channel >= 1 && channel <= kChannelCount && kind >= 0 &&
           (COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[channel - 1] >> 4) == kind;
}

uint32_t ReverseHeaderBytes(uint32_t id)
{
    return (id & 0xFF00FF00u) | ((id & 0xFFu) << 16) | ((id >> 16) & 0xFFu);
}

bool WireIdentifier(const QString &idText, const QString &protocol, uint32_t *id)
{
    uint32_t v = 0;
    if (!ParseHotKeyIdentifier(idText, &v))
        return false;
    *id = IsThreeByteHeaderProtocol(protocol) ? ReverseHeaderBytes(v) : v;
    return true;
}

uint32_t WireLength(int dataCount, const QString &protocol)
{
    const uint32_t n = uint32_t(std::clamp(dataCount, 0, int(kMaxWireDataBytes)));
    return protocol == QLatin1String("J1850 - 3H (PWM)") && n == 8 ? 7 : n;
}

uint32_t LinRoleFlags(uint32_t f)
{
    switch ((f & 0x300) >> 8) {
    case 0: return 0;
    case 1: return 0x10000;
    case 2: return 0x20000;
    default: return f;
    }
}

uint32_t RowWireFlags(uint32_t rowFlags, const QString &protocol)
{
    return IsLinProtocol(protocol) ? LinRoleFlags(rowFlags) : rowFlags;
}

uint32_t AssociatedFrameFlags(const QString &p)
{
    return p == QLatin1String("CAN - EXT") || p == QLatin1String("J1939") || IsThreeByteHeaderProtocol(p) ? 1u : 0u;
}

} // namespace tft
