#pragma once
// The rows of the transmit frame table as texts (the fifteen columns of the view) and the program-wide list of
// TftFrameNode records built from them. Nothing here needs a window.
//
// Columns: 0 marks (no text), 1 "Line No ", 2 "Frame ID", 3 "Header Details", 4 "Protocol", 5 "Frame Acronym",
// 6 "Data", 7 "Channel" (a channel name or "All Active" in the view, its number in the file and the image),
// 8 "Hot Key", 9 type ("Periodic" / "One Shot"), 10 interval in ms, 11 flag word, 12 data count,
// 13 edited manually, 14 associate. Columns 11 to 14 are decimal texts.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class TftFrameNode;

namespace tft {

constexpr int kColumnCount = 15;
constexpr int kMaxRows = 400;

enum Column {
    kColMarks = 0,
    kColLineNo,
    kColFrameId,
    kColHeaderDetails,
    kColProtocol,
    kColAcronym,
    kColData,
    kColChannel,
    kColHotKey,
    kColType,
    kColInterval,
    kColFlag,
    kColDataCount,
    kColEditedManually,
    kColAssociate
};

using RowTexts = std::array<QString, kColumnCount>;

// The 30 hot-key texts in table order ("Ctrl F2" first, "Ctrl Z" last) and how many rows may share one.
extern const char *const kHotKeyTexts[30];
constexpr int kRowsPerHotKey = 16;

// The text of channel 0 in the view.
QString AllActiveText();
// The 1-based position of a channel name among the program's channel names (compared exactly), 0 for none.
int ChannelNumberOfName(const QString &name);
// The view text of a channel number text of the file or the image: "0" gives "All Active", 1 to 12 the channel's
// name; any other text gives an empty text.
QString ChannelNameOfNumberText(const QString &text);

// A view row in the file and image form: the channel name becomes its number ("0" for "All Active", an empty text
// when it names no channel).
RowTexts ToStoredForm(const RowTexts &viewRow);
// A stored row in the view form (channel number text to name).
RowTexts ToViewForm(const RowTexts &storedRow);

// The image of rows in stored form (15 texts per row) and back; a remainder of fewer than 15 texts is dropped.
QStringList ToImage(const std::vector<RowTexts> &storedRows);
std::vector<RowTexts> FromImage(const QStringList &image);

// The image marks of column 0: 1 associate, 2 remote frame (flag 0x40), 3 both, 0 none.
int RowMarkImage(const RowTexts &row);

// ---- The program-wide list in the data store (TransmitState of COzmGlobalsMgr)
// Frees every node (the spare too) and leaves the head null.
void EmptyList();
// Empties the list and makes one spare node its head, tail and work pointer; returns the spare.
TftFrameNode *StartList();
// Fills the tail (spare) node from a view row, links a new spare behind it and returns the new spare.
TftFrameNode *AppendViewRow(TftFrameNode *tail, const RowTexts &viewRow);
// Rewrites node's row fields from a view row, keeping its scheduler words.
void FillNodeFromViewRow(TftFrameNode *node, const RowTexts &viewRow);
// Starts the list and appends every view row in order.
void RebuildList(const std::vector<RowTexts> &viewRows);
// The rows of the list (the spare not counted).
int ListRowCount();
// The node with a line number, walked with the data store's cursor (which holds the result); null when none.
TftFrameNode *FindRowByLineNo(int lineNo);

} // namespace tft
