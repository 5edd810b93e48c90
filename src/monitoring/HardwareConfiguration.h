#pragma once
// Configuration > Hardware Configuration: fills the hardware and protocol configuration dialog's working values
// of every present channel from the data store (register pair, advanced bit timing and bit rate of its CAN card
// family; the J1850 bus rates are recomputed), runs the dialog, and after OK writes the working values back.
// The dialog itself belongs to the channel configuration; it is reached through a runner that it installs.
#include <cstdint>
#include <functional>

// The dialog's working values of one channel.
struct ChannelWorkSet {
    uint32_t nBtr0 = 0;
    uint32_t nBtr1 = 0;
    uint32_t anAdvBitTiming[5] = {};
    double dLoadedBitRate = 0.0;  // kbit/s
    double dCurrentBitRate = 0.0; // kbit/s; the value stored back
    uint32_t bEnabled = 0;        // the CH#n check box
};

// The part of the dialog object that outlives its runs.
struct CanConfigWork {
    ChannelWorkSet m_ChannelWork[12];
    uint32_t m_bCancelled = 0; // 0 after OK, 1 after Cancel
};

extern CanConfigWork g_CanConfigWork; // the application's one dialog object

// Runs the dialog modally on the working values (sets m_bCancelled). Installed by the channel configuration.
using CanConfigRunner = std::function<void(CanConfigWork &)>;
void SetCanConfigRunner(CanConfigRunner runner);

// The bus rate of a VX-HBCC rate index in kbit/s (0.0 for an index above 3).
double GetJ1850BusRateKbps(uint32_t channelIndex);

// The menu command; also the whole command for a caller without a window.
void OnHardwareConfiguration();
