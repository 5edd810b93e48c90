#include "transmit/ChannelForProtocol.h"

#include "transmit/TftRows.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"

#include <algorithm>

namespace tft {

namespace {

struct Carriage {
    const char *protocols[3];
    const char *cards[9];
};

const Carriage kCarriage[] = {
    {{"CAN - STD", "CAN - EXT", "J1939"},
     {"VX-CAN-82527", "VX-CAN-82527SW", "VX-CAN-SJA1000", "VX-CAN-SJA1000SW", "VX-CAN-SJA1000FT", "CAN-FD",
      "Dual Wire CAN", "Single Wire CAN", "Fault Tolerant CAN"}},
    {{"J1850 - 3H (PWM)"}, {"VX-HBCC"}},
    {{"J1850 - 1H (VPWM)", "J1850 - 3H (VPWM)"}, {"VX-DLC", "VX-DCX", "VN-BDLC"}},
    {{"LIN_1x"}, {"VX-LIN-08"}},
    {{"LIN_2x"}, {"VX-LIN-02", "LIN"}},
};

const Carriage *CarriageOf(const QString &protocol)
{
    for (const Carriage &c : kCarriage)
        for (const char *p : c.protocols)
            if (p != nullptr && protocol == QLatin1String(p))
                return &c;
    return nullptr;
}

int FirstCarryingChannel(const QString &protocol, const ChannelTable &channels)
{
    for (qsizetype i = 0; i < channels.names.size(); ++i)
        if (CardCarriesProtocol(channels.cards.value(i), protocol))
            return int(i);
    return -1;
}

} // namespace

ChannelTable CurrentChannelTable()
{
    ChannelTable t;
    const CTavorlinApp &app = TheApp();
    const int count = std::clamp<int>(app.m_nChannelCount, 0, 12);
    for (int i = 0; i < count; ++i) {
        t.names << g_astrChannelNames[i];
        t.cards << app.m_astrCardTypeName[i];
    }
    return t;
}

bool IsTableProtocol(const QString &protocol)
{
    return CarriageOf(protocol) != nullptr;
}

bool CardCarriesProtocol(const QString &card, const QString &protocol)
{
    const Carriage *c = CarriageOf(protocol);
    if (c == nullptr)
        return false;
    for (const char *name : c->cards)
        if (name != nullptr && card == QLatin1String(name))
            return true;
    return false;
}

QString GetChannelForProtocol(const QString &protocol, const QString &channelName, const QString &cardName,
                              const ChannelTable &channels)
{
    if (!IsTableProtocol(protocol))
        return QString();
    if (CardCarriesProtocol(cardName, protocol))
        return channelName;
    const int first = FirstCarryingChannel(protocol, channels);
    return first >= 0 ? channels.names[first] : channelName;
}

std::optional<QString> ResolveRowChannel(const QString &channelName, const QString &protocol,
                                         const ChannelTable &channels)
{
    const qsizetype at = channels.names.indexOf(channelName);
    if (at >= 0 && CardCarriesProtocol(channels.cards.value(at), protocol))
        return channelName;
    const int first = FirstCarryingChannel(protocol, channels);
    if (first < 0)
        return std::nullopt;
    // A row of every channel in use stays one while a channel carries its protocol.
    if (at < 0 && channelName == AllActiveText())
        return channelName;
    // Any other text names no channel whose card is known: the row goes to the first channel that carries its
    // protocol.
    return GetChannelForProtocol(protocol, channels.names[first], channels.cards[first], channels);
}

} // namespace tft
