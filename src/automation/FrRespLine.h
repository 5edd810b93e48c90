#pragma once
// The frame responder's lines: each waits for a frame (channel, protocol, identifier and data pattern) and names
// the transmit-table rows to send when it arrives, at once or after a delay. The list ends with a spare line that
// is never evaluated; a program-wide head and walking cursor reach it.
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

struct FrRespLine {
    uint32_t nLineNo = 0; // the line's number in the responder table
    QString strFrameName;
    uint32_t anIdPattern[29] = {};   // 0, 1 or 2 (any); entry 28 - j for identifier bit j
    uint32_t anDataPattern[64] = {}; // entry k: bit 7 - (k mod 8) of data byte k div 8
    QString strDataText;             // 16 hexadecimal characters, "X" = any digit
    QString strProtocol;
    uint32_t nChannelIndex = 0; // logical index 0 to 11; kNoChannel answers no frame
    QString strRefKind;         // "Line#" or a hot-key reference
    QString strReference;       // a line number (decimal) or a hot-key text
    uint32_t nDelay = 0;        // ms; 0 answers at once
    uint32_t bBitMode = 0;      // non-zero: the two patterns; 0: the data text
    FrRespLine *pNext = nullptr;
};

inline constexpr uint32_t kNoChannel = 0xFFFFFFFFu;

extern FrRespLine *g_pFrRespHead;
extern FrRespLine *g_pFrRespCursor;
// 1 while the frame responder is enabled (the same word as the application's responder switch).
extern uint32_t &g_bResponderEnabled;

// Deletes every line and leaves the head and cursor null.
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
