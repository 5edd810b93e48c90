#pragma once
// The frame responder's lines: each waits for a frame (channel, protocol, identifier and data pattern) and names
// the transmit-table rows to send when it arrives, at once or after a delay. The list ends with a spare line that
// is never evaluated; a program-wide head and walking cursor reach it.
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

struct FrRespLine {
    uint32_t nLineNo = 0;           // the line's number in the responder table
    uint32_t anIdBitState[29] = {}; // 0, 1 or 2 (don't care); element 28 - j for identifier bit j
    QString strFrameName;
    // Element 8k + j: bit 7 - j of data byte k; elements 64 to 80 take no part in the comparison.
    uint32_t anDataBitState[81] = {};
    QString strProtocol;
    uint32_t nChannel = 0; // logical index 0 to 11; kNoChannel answers no frame
    QString strLinkKind;   // "Line#" or "HotKey"
    QString strLinkValue;  // a transmit-table line number (decimal) or a hot-key text
    uint32_t nDelayMs = 0; // 0 answers at once
    FrRespLine *pNext = nullptr;
};

inline constexpr uint32_t kNoChannel = 0xFFFFFFFFu;

extern FrRespLine *g_pFrRespLineHead;
extern FrRespLine *g_pFrRespLineTail; // the spare line
extern FrRespLine *g_pFrRespLineCursor;
// 1 while the frame responder is enabled (the same word as the application's responder switch).
extern uint32_t &g_bFrameResponderActive;

// Deletes every line and leaves the head, tail and cursor null.
void FreeFrRespLines();

// The responder table as the configuration carries it: 14 texts per line (column 5 the channel number "1".."12").
extern QStringList g_astrFrRespImage;

namespace frresp {
inline constexpr int kColumns = 14;
using Row = QStringList; // the 14 cells of one line as the dialog shows them (column 5 the channel name)

// Every cell of columns 0 to 8 holds more than blanks.
bool RowsComplete(const QVector<Row> &rows);
// The first pair of lines that answer the same frame (same identifier, protocol, channel and bit states), or -1.
int FirstDuplicate(const QVector<Row> &rows);
// The image of the rows (channel names as their numbers).
QStringList ImageOfRows(const QVector<Row> &rows);
// The rows of an image (channel numbers as their names; a short last line is dropped).
QVector<Row> RowsOfImage(const QStringList &image);
// Replaces the run-time list by one line per row, ended by the spare line (an empty table leaves no list).
void BuildLines(const QVector<Row> &rows);
} // namespace frresp
