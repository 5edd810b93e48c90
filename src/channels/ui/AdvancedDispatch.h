#pragma once
// The Advanced Configuration button of a channel row: the card's advanced dialog, filled from the channel's
// stored settings, run modally on top of the configuration dialog and taken back after OK. The CAN cards open
// the advanced CAN dialog here; the J1850, LIN and IO cards go to OpenNonCanAdvancedRow.
#include <cstdint>

class CCANConfig;

// Opens the advanced dialog of channel's card (channel index 0..11). A card without a row in the dispatch table
// opens nothing and changes nothing; on the CAN rows the configuration dialog's names are checked first and a
// refused name opens nothing.
void OpenAdvancedConfigurationOf(CCANConfig &config, uint32_t channel);
