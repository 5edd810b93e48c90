#pragma once

// The program-wide items that the hardware and protocol configuration keeps for the rest of the program: the
// ticked-channel mask, the names the LIN frame information view and the advanced dialogs show, the LIN rows that
// the LIN emulation setup offers, and the remembered selections that a name change makes stale. Also the rules
// that decide whether the name boxes may be edited (no view that shows channel names is open).
#include "app/DeviceAndChannelState.h"

#include <QString>
#include <QStringList>

#include <cstdint>

extern uint32_t g_dwCheckedChannelMask;        // bit i: channel i+1 present and ticked at the last OK
extern uint32_t g_dwChannelMaskAtOpen;         // the enabled-channel mask when the dialog last opened
extern QString g_astrLinViewChannelNames[12];  // names under which the LIN frame information view shows
extern uint32_t g_bLinViewReload;              // set before the dialog's OK reloads the LIN view
extern uint8_t g_abLinChannelChecked[12];      // 1 while a "VX-LIN-02" or "LIN" row is ticked
extern uint8_t g_abLinLdfChanged[12];          // 1: the channel's LIN description file counts as changed
extern QString g_astrAdvancedChannelNames[12]; // names under which the advanced dialogs show a channel
extern uint32_t g_bLinSetupChanged;            // set by the LIN advanced dialog's OK, never cleared
extern float g_fLinBaudRate;                   // LIN baud rate in bit/s handed to the LIN 2.x dialog and back
extern uint32_t g_nAdvancedChannel;            // channel index of the last Advanced button pressed
extern QString g_astrBusRateText[12];          // "%.3f" bus-rate text of each channel at the last opening
extern QStringList g_astrLinChannelNumbers;    // 1-based row numbers ("%d") of the LIN 2.x rows
extern QString g_strLinEmulationText;          // emptied with the channels' LIN emulation setup
extern QString g_astrTxFramePickSelection[2];  // selections the frame picker remembers

// 1 when one of the views that show channel names is open: scrolling monitor, in-place monitor, signal view,
// offline buffer view, status view, diagnostic response view, statistics view, transmit frame table; with
// withGraphs also a signal graph or the statistics graph (the rule of ticking a row by hand).
bool IsChannelNameViewOpen(bool withGraphs);
