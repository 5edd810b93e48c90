// CTavorlinView: the selected frame's moment in the in-place monitor. The stored frames up to the selected one
// are replayed into the in-place summary rows, and each row shows the period, living sign and direction its
// frame had then.
#include "monitor/ui/TavorlinView.h"

#include "app/AppCoreGlobals.h"
#include "device/FrameStoreNode.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/FrameRowText.h"
#include "monitor/InPlaceRows.h"
#include "monitor/SelectedFrameDetails.h"
#include "monitor/SignalDetails.h"
#include "monitor/ui/ColorList.h"
#include "monitor/ui/InPlaceView.h"
#include "monitor/ui/MonitorListModel.h"
#include "app/CaptureTimeBase.h"

#include <QItemSelectionModel>

#include <cstring>

using namespace inplace;

namespace {
// The store index of the list's first line: the oldest record of a wrapped capture, else slot 0.
uint32_t OldestRecordIndex(const CFrameRingBuffer &a)
{
    const FrameBufferSettings &s = COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings;
    return (g_nBufferWraps != 0 || s.bBufferWrapped != 0) && g_nStoreStopIndex < a.GetCapacity() ? g_nStoreStopIndex
                                                                                                 : 0;
}
} // namespace

void CTavorlinView::ShowSelectedDetails()
{
    const QModelIndexList selected =
        m_pList->selectionModel() != nullptr ? m_pList->selectionModel()->selectedRows() : QModelIndexList();
    if (selected.isEmpty())
        return;
    if (m_bNavigated != 1 || m_bDetailsShown != 0)
        return;
    if (g_bInPlaceViewOpen != 0 || g_bSignalViewOpen != 0)
        UpdateInPlaceDetails(selected.first().row());
}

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

void CTavorlinView::UpdateSignalDetails(int row)
{
    CFrameStoreNode *node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
    if (node == nullptr || !node->m_BufferA.IsAllocated())
        return;
    CFrameRingBuffer &a = node->m_BufferA;
    // A wrapped capture counts from its oldest record.
    const uint32_t start = OldestRecordIndex(a);
    const uint32_t line =
        frame_details::LandingLine(m_pModel->index(row, frame_row::kColLine).data().toString().toUInt(),
                                   m_bSelectedByClick != 0, m_bSelectedByKeyUp != 0, a.GetWriteIndex());
    m_bSelectedByClick = 0;
    signal_details::UpdateSignalDetails(a, start, line);
}

void CTavorlinView::ReplayIntoInPlaceRows(CInPlaceView &view, CFrameRingBuffer &a, uint32_t line)
{
    // The lines count from the record the list starts with: the oldest one of a wrapped capture.
    frame_details::ShowInPlaceMoment(view.Rows(), a, line, m_bSelectedByClick != 0, m_bSelectedByKeyUp != 0,
                                     OldestRecordIndex(a));
    // After a click the signal step (when it runs) still needs the click.
    if (m_bSelectedByClick != 0 && g_bSignalViewOpen == 0)
        m_bSelectedByClick = 0;
}
