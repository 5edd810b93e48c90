#pragma once
// Shared fixtures of the monitor view tests: a frame store node of any capacity (large ones without touching
// their records), the recording device, and a recording list.
#include "RecordingDevice.h"
#include "monitor/ScrollingMonitorRefresh.h"
#include "monitoring/MonitoringControl.h"

#include <QList>

#include <cstdint>
#include <vector>

class CFrameStoreNode;
class CFrameRingBuffer;

namespace mviews_test {

// A store node made the usual way, with capacity records per store; the store list holds it while it lives.
class StoreNode {
public:
    explicit StoreNode(uint32_t capacity);
    ~StoreNode();
    CFrameStoreNode *node = nullptr;
    CFrameRingBuffer &A();
    CFrameRingBuffer &B();
};

// Writes one record straight into slot index of a store.
void PutRecord(CFrameRingBuffer &store, uint32_t index, uint32_t timeStamp, uint32_t id, uint32_t flags,
               std::vector<uint8_t> data, uint32_t channel = 1);

// The device of the view tests: the recording device that counts the unread records of store A; the test lists
// the device channels that carry messages.
using testing_support::RecordingDevice;

class RecordingRows : public IScrollingMonitorRows {
public:
    int RowsPerPage() const override { return perPage; }
    int RowCount() const override { return int(rows.size()); }
    void RemoveFirstRow() override
    {
        rows.removeFirst();
        ++removed;
    }
    void AppendRow(const scroll_monitor::Row &row) override { rows.append(row); }
    void ScrollToNewest() override { ++scrolls; }
    int perPage = 20;
    int removed = 0;
    int scrolls = 0;
    QList<scroll_monitor::Row> rows;
};

class CountingStop : public IMonitoringControl {
public:
    void OnMonitoringStop() override;
    int stops = 0;
};

} // namespace mviews_test
