// CTavorlinView: the selected frame's moment in the in-place monitor. The stored frames up to the selected one
// are replayed into the in-place summary rows, and each row shows the period, living sign and direction its
// frame had then.
#include "monitor/TavorlinView.h"

#include "app/AppCoreGlobals.h"
#include "device/FrameStoreNode.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/ColorList.h"
#include "monitor/FrameRowText.h"
#include "monitor/InPlaceRows.h"
#include "monitor/InPlaceView.h"
#include "monitor/MonitorListModel.h"
#include "monitor/BufferFileGlobals.h"
#include "monitor/SignalDetails.h"

#include <QItemSelectionModel>

#include <cstring>

using namespace inplace;

// The details are filled at most once per navigation step: UpdateInPlaceDetails sets
// m_bDetailsShown, and while it stays set further calls return here without touching the store.
void CTavorlinView::ShowSelectedDetails()
{
    const QModelIndexList selected = m_pList->selectionModel() != nullptr
                                         ? m_pList->selectionModel()->selectedRows()
                                         : QModelIndexList();
    if (selected.isEmpty())
        return;
    if (m_bNavigated != 1 || m_bDetailsShown != 0)
        return;
    if (g_bInPlaceViewOpen != 0 || g_bSignalViewOpen != 0)
        UpdateInPlaceDetails(selected.first().row());
}

// The replay runs before the signal update, and the order matters: both adjust the line by the
// same selection flags, and the replay leaves m_bSelectedByClick set while the signal view is open
// so that UpdateSignalDetails can still read and clear it.
void CTavorlinView::UpdateInPlaceDetails(int row)
{
    m_bDetailsShown = 1;
    uint32_t line = m_pModel->index(row, frame_row::kColLine).data().toString().toUInt();
    auto *inPlace = dynamic_cast<CInPlaceView *>(g_pInPlaceView);
    if (g_bInPlaceViewOpen != 0 && inPlace != nullptr) {
        CFrameStoreNode *node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
        if (node == nullptr || !node->m_BufferA.IsAllocated())
            return;
        ReplayIntoInPlaceRows(*inPlace, node->m_BufferA, line);
    }
    if (g_bSignalViewOpen != 0)
        UpdateSignalDetails(row);
}

// Reads the line number afresh from the list, since the replay adjusts only its own copy, and then
// corrects it for the way the selection was moved.
void CTavorlinView::UpdateSignalDetails(int row)
{
    CFrameStoreNode *node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
    if (node == nullptr || !node->m_BufferA.IsAllocated())
        return;
    CFrameRingBuffer &a = node->m_BufferA;
    const FrameBufferSettings &s = COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings;
    // A wrapped capture counts from its oldest record.
    const uint32_t start =
        (g_nBufferWraps != 0 || s.bBufferWrapped != 0) && g_nStoreStopIndex < a.GetCapacity() ? g_nStoreStopIndex : 0;
    uint32_t line = m_pModel->index(row, frame_row::kColLine).data().toString().toUInt();
    const uint32_t m = a.GetWriteIndex();
    if (m_bSelectedByClick != 0) {
        m_bSelectedByClick = 0;
    } else if (m_bSelectedByKeyUp != 0) {
        if (line > 1)
            --line;
    } else if (line < m) {
        ++line;
    }
    signal_details::UpdateSignalDetails(a, start, line);
}

// Rebuilds g_aInPlaceSummary from the store's first records up to the selected one, then writes
// the result into the view's rows. It moves both store indexes while it works, so any return added
// between here and the end must put them back.
void CTavorlinView::ReplayIntoInPlaceRows(CInPlaceView &view, CFrameRingBuffer &a, uint32_t line)
{
    CInPlaceView *inPlace = &view;
    const uint32_t savedWrite = a.GetWriteIndex();
    const uint32_t savedRead = a.GetReadIndex();
    const FrameBufferSettings &s = COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings;
    // Once the buffer has filled or wrapped, the write index no longer bounds the records held, so
    // the whole capacity becomes the limit m.
    if (s.bBufferEndReached != 0 || s.bBufferWrapped != 0 || g_nBufferWraps > 0)
        a.SetWriteIndex(a.GetCapacity());
    a.SetReadIndex(0);
    const uint32_t m = a.GetWriteIndex();

    // The list notification comes before the selection moves: the frame the selection lands on.
    if (m_bSelectedByClick != 0) {
        if (g_bSignalViewOpen == 0)
            m_bSelectedByClick = 0;
    } else if (m_bSelectedByKeyUp != 0) {
        if (line > 1)
            --line;
    } else if (line < m) {
        ++line;
    }

    ClearInPlaceSummary(g_aInPlaceSummary);
    uint8_t data[72];
    for (uint32_t k = 0; k < line && k < m; ++k) {
        if (a.GetCount() < 1)
            break;
        uint32_t time = 0, id = 0, flags = 0, length = 0, channel = 0;
        std::memset(data, 0, sizeof data);
        if (a.ReadNext(&time, &id, data, sizeof data, &flags, &length, &channel) != 1)
            continue;
        // A record without a replay protocol is passed over but still counts towards line, as does
        // a failed read.
        const int protocol = ReplayProtocolOf(flags, channel);
        if (protocol == 0)
            continue;
        length = std::min<uint32_t>(length, 72);
        for (int i = 0; i < kMaxRows; ++i) {
            InPlaceSummaryRow &r = g_aInPlaceSummary[i];
            if (r.m_dwId != id || r.m_wProtocol != protocol || r.m_nChannel != channel)
                continue;
            // The old values move to the previous fields before being overwritten: frames at 100,
            // 150 and 210 leave 150 and 210, a period of 60.
            r.m_dwPrevTime = r.m_dwLastTime;
            r.m_dwLastTime = time;
            r.m_bSeen = 1;
            r.m_dwFlags = flags;
            r.m_nPrevLength = r.m_nLength;
            r.m_nLength = length;
            ++r.m_nCount;
            std::memset(r.m_abPrevData, 0, 25);
            std::memcpy(r.m_abPrevData, r.m_abData, std::min<uint32_t>(r.m_nPrevLength, 72));
            std::memcpy(r.m_abData, data, length);
            break;
        }
    }

    CInPlaceRowList &rows = inPlace->Rows();
    // Blanked first, so a row whose frame had not yet occurred at the selected moment doesn't keep
    // its earlier text.
    for (int i = 0; i < rows.Count(); ++i)
        for (int col : {1, 7, 8, 9})
            rows.SetCell(i, col, QStringLiteral(" "));
    for (int i = 0; i < kMaxRows; ++i) {
        const InPlaceSummaryRow &r = g_aInPlaceSummary[i];
        if (r.m_bSeen == 0)
            continue;
        // A previous time of 0 counts as no earlier frame, so the row gets period 0; with both
        // times 0 its cells stay blank.
        if (r.m_dwPrevTime != 0) {
            if (rows.SetInPlaceRow(r.m_nChannel, r.m_dwLastTime - r.m_dwPrevTime, r.m_dwId, r.m_dwFlags, r.m_nCount))
                g_bInPlaceDetailsShown = 1;
        } else if (r.m_dwLastTime != 0) {
            if (rows.SetInPlaceRow(r.m_nChannel, 0, r.m_dwId, r.m_dwFlags, r.m_nCount))
                g_bInPlaceDetailsShown = 1;
        }
    }
    a.SetWriteIndex(savedWrite);
    a.SetReadIndex(savedRead);
}
