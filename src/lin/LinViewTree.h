#pragma once
// The content of the LIN emulation information view, without widgets: which channels show a cluster, the items
// of each cluster, what a selected item shows, and the texts of the channel, master and slave panels. An item's
// kind and channel are those of its place in the tree, never found again from its text.
#include "lin/LinViewState.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

class LDFParser;

namespace lin_view {

struct TreeItem {
    QString text;
    LinTreeItemKind kind = kLinItemChannel;
    int channel = -1; // 0..11
    QVector<TreeItem> children;
};

// A channel shows a cluster when it emulates LIN, the device's configuration has arrived and the channel table
// entry of the same index has sub type 2 or 3.
bool ChannelHasCluster(int channel);
// The master item's text: the master name and "  (Master)".
QString MasterItemText(const LDFParser &ldf);
// The roots of every channel with a cluster, in channel order, each named by names[channel]: the master with its
// own frames and then the diagnostic frames, then each slave (every node but the first of the Nodes section)
// with the frames it publishes; nodes and frames in name order.
QVector<TreeItem> BuildTree(const QString names[12]);

// "%d" in decimal form, "%02X" in hexadecimal form.
QString NumberText(uint32_t value, bool decimal);
// The text read back in that form ("%d" or "%X" scan); false when it holds no number.
bool ScanNumber(const QString &text, bool decimal, uint32_t *value);

// The selected frame's identifier, protected identifier and length texts (channel's parser, first frame of the
// name); false (texts untouched) when the channel's parser has no such frame.
bool FrameTexts(int channel, const QString &frame, bool decimal, QString *id, QString *protectedId,
                QString *length);
// The NAD text of a slave: its node record's configured NAD when it is 1..127, else empty (and *valid false).
QString SlaveNadText(int channel, const QString &slave, bool decimal, bool *valid);

// The emulate flags of a frame whose parent item reads parentText: of its publisher's emulation entry and of the
// channel master's entry (0 when there is none).
void EmulationFlags(int channel, const QString &parentText, int *publisher, int *master);

// The texts of the channel fields: speed "%f kbps", the LDF's folder and its file name (split at the last "/",
// or "\" of a path written by an older configuration).
struct ChannelFields {
    QString speed, path, file;
};
ChannelFields ChannelFieldsOf(int channel);

// The entries of the master panel's schedule list: "None", then the schedule tables in file order, each name once
// without regard to letter case.
QStringList ScheduleEntries(const LDFParser &ldf);
// The schedule list may be used: online and the channel's first emulation entry emulates.
bool ScheduleChoiceEnabled(int channel, bool offline);
// The LIN protocol text the slave panel shows: the node record's, else the header's protocol version.
QString SlaveProtocolText(int channel, const QString &slave);

// The 1-based position of name in the application's channel names (over its channel count); 0 when absent.
int ChannelNumberOfName(const QString &name);

} // namespace lin_view
