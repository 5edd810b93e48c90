#pragma once
// What the LIN emulation information view knows about its selected tree item, shared with its four panels: the
// channel the item belongs to, its kind and texts, the selected frame's identifier texts, the selected slave's
// NAD text and the emulate flags of the frame's publisher and of the channel's master. The view writes them as
// the selection changes; the panels read them when they fill. All live for the whole run.
#include <QString>

#include <cstdint>

// Kinds of the view's tree items; the panel of each kind sits at the same index.
enum LinTreeItemKind : int {
    kLinItemChannel = 0,
    kLinItemMaster = 1,
    kLinItemSlave = 2,
    kLinItemFrame = 3,
};

extern int g_nLinChannel;              // channel index 0..11 of the selected item; -1 until the view is made
extern uint8_t g_bLinPanelsCreated;    // the view has made its four panels
extern LinTreeItemKind g_nLinSelKind;  // kind of the selected item
extern QString g_strLinSelText;        // text of the selected item
extern QString g_strLinRootText;       // text of the root above it: the channel's name
extern QString g_strLinFrameId;        // identifier of the selected frame, in the view's number form
extern QString g_strLinProtectedId;    // its protected identifier, in the same form
extern QString g_strLinFrameLength;    // its data length, always decimal
extern QString g_strLinNad;            // NAD of the selected slave; empty when it is outside 1..127
extern int g_bPublisherEmulated;       // the selected frame's publisher is emulated
extern int g_bMasterEmulated;          // the selected frame's channel master is emulated
