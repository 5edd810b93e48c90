#pragma once
// The section of the ISO diagnostic input file that describes an OBD mode 09 information type: "ITID" and the
// type in two hexadecimal digits ("ITID0A"). Files written with the type in decimal digits ("ITID10" for 0x0A)
// are still read: that name is taken when the file has no section of the hexadecimal name.
#include "platform/PrivateProfile.h"

#include <QString>

namespace obdinfo {

QString InfoTypeSection(const platform::PrivateProfile &ini, unsigned infoType);

} // namespace obdinfo
