#pragma once
// The nodes of a channel's LIN description file that the user chose to emulate, with the channel on which each is
// emulated. One list per logical channel (list n-1 for channel n).
#include <QString>
#include <QVector>

#include <cstdint>

struct LinNodeEmulation {
    uint32_t EmulateOnKorvane = 0; // 1 when the node is emulated on the device
    QString IPAddress;
    QString SelectedChannel;     // text of the logical channel on which the node is emulated
    QString NodeName;            // the master's entry is its name followed by blanks and "(Master)"
    int32_t anChannels[12] = {}; // the channels the node uses (as many as its channel count says)
    uint32_t bScanned = 0;       // 1 when the node's channel list held channels at its save

    // The node name: the text up to the first blank or parenthesis.
    QString BareName() const;
};

// The node emulation list of a 0-based channel index (0 to 11); index 11 for anything beyond.
QVector<LinNodeEmulation> &LinNodeEmulationList(uint32_t index);
