#pragma once
// Program-wide state of the device link and the channels: the channel names, the device object, its address and
// port, and the configuration, filter, trigger-report and program-block switches.
#include <QString>

// Names of the logical channels shown to the user, index 0 to 11 (defaults "CH#A" to "CH#L").
extern QString g_astrChannelNames[12];
// The channel and protocol the signal selection dialog comes back on; Hardware Configuration OK and a new
// configuration empty them.
extern QString g_astrSignalDlgSelection[2];

#include <cstdint>

class CVXDevice;

// The device object, made and owned by the application.
extern CVXDevice *g_pVXDevice;
// The current device address (four parts, most significant first) and TCP port of the connect routine.
extern uint32_t g_anDeviceAddress[4];
extern uint32_t g_nDevicePort;
extern uint32_t g_bAddressFromDialog;  // the address came from the TCP/IP configuration dialog
extern uint32_t g_bConfigModified;     // the working configuration changed since it was saved
extern uint32_t g_bFilterOn;           // Filter Mode > Filter ON
extern uint32_t g_bTriggerStatusShown; // a trigger report was made
extern uint32_t g_bProgramBlocksEnabled;
