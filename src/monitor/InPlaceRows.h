#pragma once
// The rows of the in-place monitor without any window: the list's cells (one row per monitored frame key, at
// most 50), the summary table the stored painter reads, the saved form of the rows, the re-keying of the three
// row tables, the live tick that moves received frames into the texts and live rows, the replay of the frame
// store after a stop, and the byte colours of the data cell. The view (InPlaceView.h) shows what these hold.
#include "device/sinks/InPlaceRxRows.h"
#include "framework/OzmGlobalsTypes.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class CFrameRingBuffer;

namespace inplace {

constexpr int kMaxRows = 50;
constexpr int kCellCount = 11; // ten columns and the cell 10 that is saved but never shown
enum Column {
    kColKey = 0, // identifier as unsigned decimal (hidden)
    kColTime = 1,
    kColChannel = 2,
    kColFrameId = 3, // identifier in hexadecimal
    kColHeader = 4,
    kColAcronym = 5,
    kColProtocol = 6,
    kColData = 7,
    kColLiving = 8,
    kColDirection = 9,
    kColExtra = 10,
    kColumnCount = 10
};

// Protocol names of column 6 and their ids 1 to 8 ("CAN - STD" .. "LIN_2x"); other texts are 0 / empty.
int ProtocolIdOf(const QString &name);
QString ProtocolNameOf(int id);

// HH:MM:SS:mmm:uuu of a time value in 10 us counts; hours are not limited to two digits.
QString TimeText(uint32_t t);
// Milliseconds of a time value, 10001 when that exceeds 10000.
uint32_t MillisecondsOf(uint32_t t);

// Channel number 1 to 12 whose name equals name (the first in that order), 0 when none does.
uint32_t ChannelOfName(const QString &name);

struct ListRow {
    QString cells[kCellCount];
};

// The row button of the data cell: made on the row's first painting; its text is 'T' or 'D'.
struct RowButton {
    bool bExists = false;
    bool bVisible = false;
    QChar cMark = QLatin1Char('T');
};

// The summary row of one list row: filled by replays of the frame store; the stored painter reads it.
struct InPlaceSummaryRow {
    uint32_t m_dwId = 0;
    uint32_t m_dwFlags = 0;
    uint32_t m_dwLastTime = 0;
    uint32_t m_dwPrevTime = 0;
    uint8_t m_abData[72] = {};
    uint32_t m_nLength = 0;
    uint8_t m_abPrevData[72] = {};
    uint32_t m_nPrevLength = 0;
    uint32_t m_bSeen = 0;
    uint32_t m_nCount = 0;
    uint32_t m_nChannel = 0;
    uint16_t m_wProtocol = 0;
};

// Accessors of the live display rows (COzmGlobalsMgr::m_aInPlaceRows), whose words are kept generic there.
inline uint32_t &TxLength(InPlaceTxRow &r)
{
    return r.anWord[0];
}
inline uint32_t &TxPrevLength(InPlaceTxRow &r)
{
    return r.anWord[1];
}
inline uint32_t &TxTick(InPlaceTxRow &r)
{
    return r.anWord[2];
}
inline uint32_t &TxPrevTick(InPlaceTxRow &r)
{
    return r.anWord[3];
}
inline uint32_t &TxAge(InPlaceTxRow &r)
{
    return r.anWord[4];
}
inline uint8_t *TxData(InPlaceTxRow &r)
{
    return r.aabData[0];
}
inline uint8_t *TxPrevData(InPlaceTxRow &r)
{
    return r.aabData[1];
}
inline uint32_t &TxFromBuffer(InPlaceTxRow &r)
{
    return r.nLastWord;
}

// The program-wide tables and flags of the in-place monitor.
extern InPlaceSummaryRow g_aInPlaceSummary[kMaxRows];
extern QStringList g_astrInPlaceRows;        // saved rows: 11 cells a row, cell 2 the channel number "1".."12"
extern int g_anInPlaceColWidths[kCellCount]; // remembered column widths
extern uint32_t g_bInPlaceColWidthsSaved;    // the view was destroyed once in this run
extern uint32_t g_bInPlaceDetailsShown;      // a frame was written into an in-place row
extern uint32_t g_bInPlaceTimerActive;       // the view's timer ticked
extern uint32_t g_bInPlaceRowsChanged;       // the rows changed since the configuration was saved

// Clears the times, lengths, counts and data of the summary rows (keys stay).
void ClearInPlaceSummary(InPlaceSummaryRow *summary = g_aInPlaceSummary);

// The rows of the list with their row buttons.
class CInPlaceRowList {
public:
    std::vector<ListRow> m_aRows;
    RowButton m_aButtons[kMaxRows];

    int Count() const { return int(m_aRows.size()); }
    QString Cell(int row, int col) const;
    void SetCell(int row, int col, const QString &text);
    // Called after any cell of row changed (the view repaints it).
    std::function<void(int row)> m_fnRowChanged;

    // The saved form: 11 cells a row, a cell 2 that names channel k stored as the text of k.
    QStringList SavedForm() const;
    // Rebuilds the rows from a saved form (count / 11 rows): cell 2 "1".."12" becomes that channel's name, cell 5
    // is acronym(identifier from cell 3 read as hexadecimal, channel, protocol id), cells 1, 7, 8, 9 start empty.
    using AcronymFn = std::function<QString(uint32_t id, const QString &idText, uint32_t channel, int protocol)>;
    void Restore(const QStringList &saved, const AcronymFn &acronym);

    // Rewrites the keys of the receive and summary tables from the rows (entries without a row get zero keys).
    void RekeyRowTables(InPlaceRxRow *rx, InPlaceSummaryRow *summary) const;

    // One tick of the view's timer: every row whose receive entry is flagged updated takes its texts and its
    // live display row; returns the rows that changed.
    std::vector<int> LiveTick(InPlaceRxRow *rx, InPlaceTxRow *tx, uint32_t nowMs);

    // Texts of the row whose column 3 is identifier and whose column 2 names channel (time value 0 shows zero
    // time; odd counts "/", even a backslash). False when no row matches.
    bool SetInPlaceRow(uint32_t channel, uint32_t timeValue, uint32_t identifier, uint32_t flags, uint32_t count);

    // Deletes the selected rows (selected[i] for row i; missing entries are unselected). The data-mode marks of
    // the rows that stay move with them first. Returns the lowest deleted index, -1 when none was selected.
    int DeleteRows(const std::vector<bool> &selected);

    // Columns 1, 8 and 9 of every row become empty.
    void ClearRowCells();
    // Summary times and lengths to 0 and every visible button hidden.
    void ResetRows(InPlaceSummaryRow *summary);
    // Every 'D' button back to 'T'.
    void ResetToggleButtons();
};

// Protocol id of a stored record for the replay: 1 to 8 by bus class and flags, 0 (matches no row) otherwise.
int ReplayProtocolOf(uint32_t flags, uint32_t channel);

// Replays the store into the summary rows (the whole ring when wholeRing), from index start on and on at index 0
// after the last slot, keeping the store's read and write indexes; then the rows' live texts are rebuilt from the
// summary. Only while g_bInPlaceDetailsShown: otherwise the summary is cleared and nothing else happens.
void ReplayStore(CFrameRingBuffer *store, bool wholeRing, CInPlaceRowList &rows, InPlaceSummaryRow *summary,
                 uint32_t start = 0);

// Live rows for a start in Append mode: rows with stored frames show their last data as old (age 10001).
void PrepareRowsForStart(const CInPlaceRowList &rows, const InPlaceSummaryRow *summary, InPlaceTxRow *tx);

// Colours of the data cell (0x00BBGGRR). kWhite means no marking.
constexpr uint32_t kWhite = 0xFFFFFF;
struct ByteCell {
    uint32_t colour = kWhite;
    bool bChanged = false;
};
// The byte colours of one row: live painter (age in ms) or stored painter (10 us times).
std::vector<ByteCell> LiveByteCells(InPlaceTxRow &row, bool dMarking, const DataViewSettings &s);
std::vector<ByteCell> StoredByteCells(const InPlaceSummaryRow &row, bool dMarking, const DataViewSettings &s);
// The "D" colour of one byte value and the "T" colour of a time value (live: 0 is white, stored: 0 is Fast).
uint32_t ValueColour(uint32_t v, const DataViewSettings &s);
uint32_t TimeColour(uint32_t t, bool stored, const DataViewSettings &s);

// The age counters of the list's 1 ms timer: rows with a tick and an age below 10000 grow by the elapsed time;
// returns the rows that changed.
std::vector<int> GrowAges(int rowCount, InPlaceTxRow *tx, uint32_t nowMs);

} // namespace inplace
