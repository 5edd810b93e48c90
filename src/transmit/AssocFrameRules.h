#pragma once
// The choices and checks of the Configure Associate Frame dialog that need no window: the protocols a card
// offers, the data counts a protocol offers, the protocol's identifier code, width and format, and the checks of
// OK (hexadecimal identifier, identifier range per protocol, frame name characters).
#include <QString>
#include <QStringList>

namespace assoc {

// The protocols of a card type name, in list order; none for a card the table does not name.
QStringList ProtocolsOfCard(const QString &cardName);
// The largest data count offered for a protocol (the list runs from 0): 10 for "J1850 - 1H (VPWM)", 8 for CAN,
// J1939 and LIN, 7 for the three-byte J1850 protocols and for no protocol.
int MaxDataCountOf(const QString &protocol);
// The database protocol code (1 to 8); 0 for no or an unknown protocol.
int ProtocolCodeOf(const QString &protocol);
// The digits the identifier edit takes (3, 8, 2 or 6); 0 for no protocol (the limit stays as it was).
int IdentifierWidthOf(const QString &protocol);
// A database identifier as the list shows it ("%03X", "%08X", "%02X" or "%06X").
QString FormatIdentifier(uint32_t id, const QString &protocol);
// The protocol's composer is shown behind "&Advanced": the J1850 three-byte protocols and J1939 always,
// "CAN - EXT" only in GM mode.
bool HasComposer(const QString &protocol, bool gmMode);

// Every character a digit or a letter a-f/A-F (an empty text passes).
bool IsHexText(const QString &text);
// Every character an ASCII letter or digit, a blank, "_", "-", ":", "(", ")" or "/" (an empty text passes).
bool IsValidFrameName(const QString &name);
// The message of the identifier range check (0 when the text passes): the text with the blanks at both ends
// removed, read as a signed 32-bit hexadecimal value; 63223 when empty, else the protocol's limit message when the
// value is negative or above the protocol's largest identifier (no check for J1850 and no protocol).
unsigned FrameIdRangeMessage(const QString &idText, const QString &protocol);
// The data text OK stores from the box texts: each padded on the left with "0" to two characters, one blank
// between bytes, none at either end.
QString DataTextOfBoxes(const QStringList &boxes);

} // namespace assoc
