#pragma once
// How code without windows reaches the open transmit frame table view: its rows, the focus, and what Monitoring
// Start and Stop change in it. The view registers itself while it is open; every call is a no-op when it is not.
#include "transmit/TftRows.h"

#include <functional>
#include <vector>

class ITransmitTableView {
public:
    virtual ~ITransmitTableView() = default;
    // The rows as the view shows them (channel names), in view order.
    virtual std::vector<tft::RowTexts> ViewRows() const = 0;
    // Replaces every row (a loaded file) and updates the row marks.
    virtual void SetViewRows(const std::vector<tft::RowTexts> &rows) = 0;
    // Shows the rows of a loaded table file: acronyms from the channels' databases, then (while monitoring is
    // stopped) Refresh.
    virtual void ShowLoadedRows(const std::vector<tft::RowTexts> &rows) = 0;
    // Appends rows after the last one (frames picked from a database) and offers Save.
    virtual void AppendRows(const std::vector<tft::RowTexts> &rows) = 0;
    virtual void FocusList() = 0;
    // Monitoring Start (online): the run-time command words off, one selection at a time, the list rebuilt.
    virtual void OnMonitoringStarted() = 0;
    // Monitoring Stop: the run-time command words on, several selections again.
    virtual void OnMonitoringStopped() = 0;
    // Whether the view counts the database record sets of a channel (slot 0..11) as renewed for it, and the mark
    // itself (the frame picker clears it while it renews them).
    virtual bool DbReady(int slot) const = 0;
    virtual void SetDbReady(int slot, bool ready) = 0;
};

// The open view, or null.
ITransmitTableView *OpenTransmitTableView();
void SetOpenTransmitTableView(ITransmitTableView *view);

// Called by Monitoring Start once online (it also resets the table's delay slots) and by Monitoring Stop; the view
// itself is told only while it is open.
void NotifyTransmitTableMonitoringStarted();
void NotifyTransmitTableMonitoringStopped();

// Who follows the table's rows (the in-place monitor drops rows no frame of the table backs any more) installs a
// handler; the table calls it after Open, and after the commands that remove or change rows.
using TransmitTableChangedHandler = std::function<void()>;
void SetTransmitTableChangedHandler(TransmitTableChangedHandler handler);
void NotifyTransmitTableChanged();
