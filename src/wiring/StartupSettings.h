#pragma once
// The start-up's reads of the application settings file, one function per group, so that each step can be
// checked on its own. Each reads its keys with the defaults of the settings table and stores the values where
// the program keeps them.
#include "platform/PrivateProfile.h"

#include <QString>

class CTavorlinAppCore;

// [CONFIGFILENAME] CFILENAME cut before its last separator (the install folder when that leaves nothing): the
// last folder and the default folder. Then [DefaultDirectory] PresentPath replaces the default folder and, when
// not empty, gives the reserved template configuration path.
void ReadStartupFolders(const platform::PrivateProfile &ini, CTavorlinAppCore &app, const QString &installDir);
// [TCP_IP] IP1..IP4, PORT into the data store and the connection's address.
void ReadDeviceAddress(const platform::PrivateProfile &ini);
// The bit-timing register defaults of every controller (hexadecimal texts), copied to every channel.
void ReadBitTimingDefaults(const platform::PrivateProfile &ini, CTavorlinAppCore &app);
// The J1939, GMLAN and J1850 identifier layouts and the fault-tolerant J1850 card codes; field counts above 4
// are taken as 4.
void ReadIdLayouts(const platform::PrivateProfile &ini);
// [GMNONGM] GM, the J1939 field masks, and the scheduler priority switches.
void ReadModes(const platform::PrivateProfile &ini, CTavorlinAppCore &app);
// [SERIALCONFIG] into g_SerialSettings.
void ReadSerialSettings(const platform::PrivateProfile &ini);
// A mask of the lowest length bits (0 gives 0, 32 or more every bit).
uint32_t LowBitsMask(uint32_t length);
