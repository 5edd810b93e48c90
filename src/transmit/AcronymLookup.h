#pragma once
// The look-up of a transmit frame table row's frame acronym in the channel's signal database, after its channel
// cell was changed.
#include <QString>
#include <QStringList>

#include <cstdint>

namespace framework {

struct AcronymQuery {
    int channelIndex = 0;     // position of the channel name among the logical channel names; 0 when none
    int protocolCode = -1;    // -1 for a name that is not a protocol
    bool remoteFrame = false; // bit 6 of the flags column
    int64_t msgId = 0;        // the identifier column read as hexadecimal
};

// Reads the row's identifier (hexadecimal text), protocol name, channel name and flags (decimal text).
AcronymQuery PrepareAcronymQuery(const QString &idHex, const QString &protocolName, const QString &channelName,
                                 const QString &flagsText, const QStringList &channelNames);

// The text for the acronym column: the Acronym of the frame found in the slot's frame table, else idText.
// recordSetsReady says whether the slot's record sets may be queried.
QString LookupFrameAcronym(const AcronymQuery &q, bool recordSetsReady, const QString &idText);

// The channel names the application shows (as many as its channel count).
QStringList LogicalChannelNames();

} // namespace framework
