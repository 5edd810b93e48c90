#pragma once
// The live refresh of the scrolling monitor: on every 60 ms tick of the main window's timer 337 it takes every
// record of frame store A stored since the last tick and appends each as one row of ten cells to the scrolling
// monitor's list; once the list holds a page, each new row pushes the top row out. A tick shows at most a page:
// when more records wait, the older ones are passed over and one row ("12 frames not shown") stands for them, so
// a gap in the line numbers is never read as frames lost. While the monitor is closed or paused a tick consumes
// one record (jumping close to the newest when it falls 10 or more behind and more than 50 are stored). In Fill
// Once storage it ends monitoring on the tick that shows the last stored record. Needs no window: the list is
// reached through IScrollingMonitorRows.
//
// A tick formats at most a page of rows, whatever the size of the store.
#include "monitor/FrameRowText.h"

#include <QString>

#include <cstdint>

class CFrameStoreNode;
struct CFrameNameNode;

namespace scroll_monitor {

// The list's columns: those of a frame list row up to its colour key (the row's kind); the raw time stamp is
// not shown.
using frame_row::kColAcronym;
using frame_row::kColChannel;
using frame_row::kColData;
using frame_row::kColDirection;
using frame_row::kColFrameId;
using frame_row::kColHeader;
using frame_row::kColLine;
using frame_row::kColProtocol;
using frame_row::kColTime;
constexpr int kColKind = frame_row::kColColor;
constexpr int kColumnCount = frame_row::kColRawTime;

struct Row {
    QString cells[kColumnCount];
    uint32_t nKindCode = 0; // flags AND 0x5E: selects the row colour
};

// The record the refresh turns into a row, as the store hands it out.
struct Record {
    uint32_t nChannel = 0;
    uint32_t nTimeStamp = 0;
    uint32_t nIdentifier = 0;
    uint32_t nFlags = 0;
    uint32_t nLength = 0;
    uint8_t abData[72] = {};
};

// The ten cells of a record. listEmpty: the list holds no row (relative times then start from the time base).
// Reads and updates g_dwPrevTimeStamp in relative mode.
Row BuildRow(const Record &record, bool listEmpty, uint32_t lineNumber);

// The data cell: "%02X " per byte (nothing for a remote frame outside LIN), and the in-frame response bytes of
// J1850 frames on the cards that deliver them.
QString DataText(const Record &record, int protocolCode);
// "Tx TF HVTx" ... "Rx"; "Rx TF-KT" whenever bit 0x10 is set.
QString DirectionText(uint32_t flags);

} // namespace scroll_monitor

// The scrolling monitor's list as the refresh sees it (implemented by the view's model).
class IScrollingMonitorRows {
public:
    virtual ~IScrollingMonitorRows() = default;
    virtual int RowsPerPage() const = 0;
    virtual int RowCount() const = 0;
    // Drops row 0; the new top row is neither selected nor focused.
    virtual void RemoveFirstRow() = 0;
    virtual void AppendRow(const scroll_monitor::Row &row) = 0;
    // Brings the newest row into view.
    virtual void ScrollToNewest() = 0;
};

// State kept between ticks, and the open scrolling monitor's list. The view sets g_pScrollingMonitorRows together
// with g_bMultiFrameMonitorOpen (the monitor's open flag that the frame store writer also reads).
extern CFrameStoreNode *g_pMonitorStoreNode;
extern uint32_t g_nMonitorLineNumber; // running number of the record last read, 0-based
extern uint32_t g_dwPrevTimeStamp;    // time stamp of the previous record (relative time)
extern IScrollingMonitorRows *g_pScrollingMonitorRows;

class CScrollingMonitorRefresh {
public:
    static constexpr unsigned kTimerId = 337;
    static constexpr int kPeriodMs = 60;

    // One tick (the procedure of timer 337).
    static void Tick();
    // Monitoring Start: line number 0, the store node refreshed, timer 337 started on the main window's host.
    static void Start();
    // Monitoring Stop: timer 337 killed.
    static void Stop();
};
