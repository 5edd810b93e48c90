#pragma once
// What the configuration keeps of each channel's LIN emulation beside the channel's record: the names of the
// description file's nodes chosen for emulation, how many channel entries each emulated node uses, and the
// placement of the LIN information frame.
#include "framework/OzmGlobalsTypes.h"
#include "lin/LinNodeEmulation.h"

#include <QStringList>
#include <QVector>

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

// The device side of one emulation row, as the emulation configuration saved it last (any channel).
struct LinEmuDeviceEntry {
    uint32_t bEmulate = 0;
    QString strDeviceAddress;
    uint32_t bScanned = 0;
    int32_t anChannels[kLinNodeChannels] = {};
};

// The LIN settings the advanced and emulation configurations hand between them and to the rest of the program.
struct LinSetupSettings {
    int32_t m_nLinEmulationChannel = -1;                 // channel last switched to Emulation while free; -1 none
    QString m_astrLinBusRateText[kLinEmulationChannels]; // bus-rate list text of each channel's last OK
    QString m_strLinBusRateText;                         // the same for the channel confirmed last
    QString m_strLdfPath;                                // the program-wide LDF path of older configurations
    QString m_strLinMasterChannel;                       // master channel text of the emulation configuration
};
LinSetupSettings &LinSetup();

extern QVector<LinEmuDeviceEntry> g_aLinEmuDevices;          // one per row of the channel saved last
extern QStringList g_aLinEmuAllNodeNames;                    // labels of emulated rows of every channel, each once
extern uint32_t g_anLinNodeCount[kLinEmulationChannels];     // nodes of each channel's LDF at its last opening
extern uint32_t g_nLinNodeCount;                             // the same for the channel shown last
extern uint32_t g_anLinSavedChannelCount[kLinEmulatedNodes]; // channel list entries per row at the last save
extern uint8_t g_bLinEmuNamesLoaded; // an older configuration file loaded the label lists: the next save keeps them
// What the advanced configuration puts back on Cancel.
extern uint8_t g_bLinBackupEmulation;
extern QString g_strLinBackupLdfPath;
extern QString g_strLinBackupSchedule;
extern QVector<LinNodeEmulation> g_aLinBackupNodes;
