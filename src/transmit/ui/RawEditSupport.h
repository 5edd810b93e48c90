#pragma once
// What the parts of the Edit Manually dialog share about the application's channels.
#include <QString>

#include <cstdint>

namespace rawedit {

// The position (0..11) of a channel name among the application's channel names; -1 when it is not among them.
int ChannelIndexOfName(const QString &name);
// The sub type of the device channel behind a logical channel (0..11); 0 without a device.
uint8_t SubTypeOfChannel(int index);

} // namespace rawedit
