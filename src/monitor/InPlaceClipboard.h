#pragma once
// Cut and paste of in-place monitor rows without any window: the clipboard records that carry a cut row's cells
// and its T/D marking, the cut itself (the markings of the rows that stay move up with them), the paste after an
// insertion point (the markings below move down) and the key-exists test that also keeps the response frame
// picker from adding a frame the list already shows.
#include "monitor/InPlaceRows.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace inplace {

// One cut row, in list order.
struct InPlaceClipRecord {
    uint32_t nIdentifier = 0; // cell 0 read as a signed decimal number
    QString strTimeText;      // cell 1
    QString strChannelName;   // cell 2
    QString strSpareUnused;   // cell 10 (never pasted back)
    QString strSpare;         // cell 10 (pasted back into cell 10)
    QString strDirection;     // cell 9
    QString strProtocolName;  // cell 6
    uint32_t nFrameId = 0;    // cell 3 read as hexadecimal
    QString strDataText;      // cell 7 without blanks at both ends
    QString strActivityMark;  // cell 8
    QString strAcronym;       // cell 5
    QString strHeaderDetails; // cell 4
};

// Entry k: 1 when the k-th cut row showed "T" (or had no button), 0 when it showed "D".
extern uint32_t g_abCutRowMarks[kMaxRows];

// The identifier as hexadecimal text of the width its protocol name gives ("%03X" CAN - STD; "%08X" CAN - EXT
// and J1939; "%06X" the three-byte J1850 headers; "%02X" J1850 - 1H, LIN_1x and LIN_2x); empty for other names.
QString IdTextOfProtocol(uint32_t id, const QString &protocolName, bool upperCase);

// Whether a row shows the key: cell 0 and id written by their protocol names compare equal, and the channel and
// protocol names equal cells 2 and 6.
bool HasRow(const CInPlaceRowList &rows, uint32_t id, const QString &channelName, const QString &protocolName);

struct CutResult {
    int nHighest = -1; // highest cut index, -1 when nothing was selected
    int nCount = 0;    // rows cut
};
// Cut: the marks of the cut rows go into g_abCutRowMarks (the rest set to 1), the markings of the rows that stay
// move with them, the clipboard is replaced by the selected rows and those rows leave the list.
CutResult CutRows(CInPlaceRowList &rows, const std::vector<bool> &selected, std::vector<InPlaceClipRecord> &clip);
// The row a cut leaves selected (-1: none exists).
int RowSelectedAfterCut(const CutResult &cut, int rowCount);

// Paste at insertAt: every record whose key is not in the list yet and whose protocol name is known becomes a row
// while the list holds fewer than 50 rows (an empty list takes the first record untested); the markings below
// move down and each new row shows its cut mark. The clipboard is emptied. Returns the first insertion point.
int PasteRows(CInPlaceRowList &rows, int insertAt, std::vector<InPlaceClipRecord> &clip);
// The row a paste leaves selected (-1: none).
int RowSelectedAfterPaste(int firstInsertion, int rowCount);
// Insertion point of a paste: 0 for an empty list, one after the first selected row, else the end.
int PasteInsertionPoint(const CInPlaceRowList &rows, const std::vector<bool> &selected);

} // namespace inplace
