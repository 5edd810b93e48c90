#pragma once
// What the configuration keeps of each channel's LIN emulation beside the channel's record: the names of the
// description file's nodes chosen for emulation, how many channel entries each emulated node uses, and the
// placement of the LIN information frame.
#include "framework/OzmGlobalsTypes.h"

#include <QStringList>

#include <cstdint>

constexpr int kLinEmulationChannels = 12;
constexpr int kLinEmulatedNodes = 16; // node positions of a channel
constexpr int kLinNodeChannels = 12;  // channel entries of one node

// Per channel index (0..11): the node names selected for emulation, in the order they were chosen.
extern QStringList g_aLinSelectedNodes[kLinEmulationChannels];
// Per channel index and node position: the number of valid entries of the node's channel list.
extern int32_t g_anLinNodeChannelCount[kLinEmulationChannels][kLinEmulatedNodes];
// The placement of the LIN information frame as the configuration carries it.
extern SavedPlacement g_LinViewPlacement;
