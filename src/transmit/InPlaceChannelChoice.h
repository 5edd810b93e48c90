#pragma once
// The channel choice of an editable list's channel cell (the transmit frame table's and the frame responder's):
// which channel a row can really be sent on, and which channels its drop-down list offers. No window needed.
#include <QString>
#include <QStringList>

#include <cstdint>

namespace tft {

// 1 when a channel with that card type name and index carries the protocol: by the card's protocols, and for the
// two VPWM protocols only with the channel's header mode (1 one-byte, 3 three-byte).
int IsProtocolOnChannel(const QString &protocol, const QString &cardName, int channel);
// The name of the first configured channel that carries the protocol; empty when none does.
QString FindChannelForProtocol(const QString &protocol);

// What a click on a channel cell with text cellText on a row of the protocol finds.
struct ChannelAtClick {
    bool bRefused = false; // no configured channel carries the protocol: message is to be shown
    QString strMessage;    // the clicked channel's name followed by "-channel is not initialized"
    QString strCellText;   // the text the list preselects: the cell's, or the substitute channel's name
    QString strCard;       // the current card; empty when the cell names no channel (for "All Active": the card of
                           // the first configured channel that carries the protocol)
};
ChannelAtClick ResolveChannelAtClick(const QString &cellText, const QString &protocol);

// The configured channels whose card belongs to the current card's family (VPWM cards: only those that carry the
// protocol by their header mode), in channel order.
QStringList ChannelListFor(const QString &card, const QString &protocol);
// The transmit frame table's list: those channels, then "All Active" (the row goes out on every channel in use)
// whenever a channel is offered.
QStringList TransmitChannelListFor(const QString &card, const QString &protocol);

} // namespace tft
