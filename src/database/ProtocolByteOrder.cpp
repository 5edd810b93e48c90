/*
 * Chooses a byte order by exact, case-sensitive protocol name; an unlisted name gets kIntel.
 */
#include "database/ProtocolByteOrder.h"

namespace tft {

int ByteOrderOfProtocol(const QString &protocol, int channelByteOrder)
{
    // Only CAN uses channelByteOrder: 3 is returned as is, 4 becomes kByteOrderNone.
    if (protocol == QLatin1String("CAN - STD") || protocol == QLatin1String("CAN - EXT"))
        return channelByteOrder >= 1 && channelByteOrder <= 3 ? channelByteOrder : kByteOrderNone;
    if (protocol == QLatin1String("J1850 - 3H (VPWM)") || protocol == QLatin1String("J1850 - 3H (PWM)") ||
        protocol == QLatin1String("J1850 - 1H (VPWM)"))
        return kMotorolaForward;
    return kIntel;
}

} // namespace tft
