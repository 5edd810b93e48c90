#pragma once
// Which channel a transmit row belongs on: a row can only be sent on a channel whose card carries its protocol.
// Nothing here needs a window.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace tft {

// The channels as the table sees them: names and card type names by index (as many as the channel count).
struct ChannelTable {
    QStringList names;
    QStringList cards;
};

// The application's channels now.
ChannelTable CurrentChannelTable();

// Whether a card type name carries a protocol name (both compared whole and case-sensitive).
bool CardCarriesProtocol(const QString &card, const QString &protocol);
// One of the eight protocol names of the table.
bool IsTableProtocol(const QString &protocol);

// The given channel when its card carries the protocol, else the first channel whose card does; an empty text for
// a protocol that is none of the eight, the given channel when no channel carries it.
QString GetChannelForProtocol(const QString &protocol, const QString &channelName, const QString &cardName,
                              const ChannelTable &channels);

// The channel a row with this channel text and protocol belongs on, or none when no channel carries the protocol.
// A row on a channel whose card carries the protocol stays; any other row, an "All Active" one included, moves to
// the first channel that carries the protocol.
std::optional<QString> ResolveRowChannel(const QString &channelName, const QString &protocol,
                                         const ChannelTable &channels);

} // namespace tft
