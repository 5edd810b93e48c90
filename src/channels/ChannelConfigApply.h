#pragma once
// What OK of the hardware and protocol configuration dialog does to the program: the channel names checked, the
// ticked channels of the device taken into use with their bus rates, the masks and IO flags that monitoring, the
// menus and the views read, and LIN emulation dropped where it no longer fits. The dialog and any caller without
// a window (a configuration applied at start-up) share it. Nothing here needs a window.
#include <QString>

#include <cstdint>

struct CanConfigWork;

// The dialog's inputs, row n at index n-1.
struct ChannelConfigInput {
    uint32_t abTicked[12] = {}; // the row's CH#n check box
    QString astrNames[12];      // the row's name box (at most 12 characters)
    double adBusRate[12] = {};  // the bus-rate box of a CAN row, kbit/s
};

// Result of the name check: 0 all names pass, else the message id (63215 duplicate, 63216 reserved) and in
// *badRow the 0-based row whose box is to be emptied and focused (-1 for a duplicate).
unsigned CheckChannelNames(QString names[12], int *badRow);

// The default name of row index i (0..11): "CH#A" to "CH#L".
QString DefaultChannelName(int i);

// Applies the input (the dialog's OK). The rates, masks, slot flags in work and the LIN clearing are applied
// first, as the dialog does; then the names are checked: a refused name shows its message, empties the offending
// name in input, and returns false (the dialog stays open). On true the names, the channel mask and the IO flags
// are in effect.
bool ApplyChannelConfiguration(ChannelConfigInput &input, CanConfigWork &work);

// 1 when logical channel i (0..11) carries a card of the CAN family.
bool IsCanCard(uint8_t card);

// The configuration applied without showing the dialog (start-up and configuration load): the hardware
// configuration command runs with the current ticks, names and rates confirmed as they stand, then the dialog is
// installed again. False when the stored names were refused (their message is shown; nothing is copied back).
bool ApplyChannelConfigurationSilently();
