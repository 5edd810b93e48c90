// CScrollist: the selected stored frame's moment in the in-place and signal monitors, Signal Info and the
// view's pop-up menu.
#include "monitor/ui/Scrollist.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/FrameRowText.h"
#include "monitor/SelectedFrameDetails.h"
#include "monitor/SignalDetails.h"
#include "monitor/ui/ColorList.h"
#include "monitor/ui/InPlaceView.h"
#include "monitor/ui/MonitorListModel.h"
#include "app/MonitoringFlags.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"
#include "platform/ui/PopupMenu.h"
#include "signals/FrameDetails.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QMenu>

uint32_t g_bScrollDetailsExact = 0;
uint32_t g_bScrollDetailsUp = 0;

namespace {
void ResetScrollDetailsGlobals()
{
    g_bScrollDetailsExact = 0;
    g_bScrollDetailsUp = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetScrollDetailsGlobals);

// The records as the view numbers them: the copy of the last pause, whose record n - 1 is line n (a wrapped
// store was copied oldest first).
CFrameRingBuffer *PausedCopy()
{
    CFrameStoreNode *node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
    return node != nullptr && node->m_BufferB.IsAllocated() ? &node->m_BufferB : nullptr;
}

bool WholeRing()
{
    const FrameBufferSettings &s = COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings;
    return s.bBufferEndReached != 0 || s.bBufferWrapped != 0 || g_nBufferWraps > 0;
}

int FirstSelectedRow(const CColorList *list)
{
    const QItemSelectionModel *sel = list->selectionModel();
    if (sel == nullptr)
        return -1;
    const QModelIndexList rows = sel->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}
} // namespace

void CScrollist::ShowSelectedDetails()
{
    const int row = FirstSelectedRow(m_pPaused);
    if (row < 0 || m_bDetailsShown == 1 || m_bNavigated == 0)
        return;
    if (g_bOffline != 0 && (g_bInPlaceViewOpen != 0 || g_bSignalViewOpen != 0))
        UpdateInPlaceDetails(row);
}

void CScrollist::UpdateInPlaceDetails(int row)
{
    m_bDetailsShown = 1;
    const uint32_t line = m_pModel->index(row, frame_row::kColLine).data().toString().toUInt();
    auto *inPlace = dynamic_cast<CInPlaceView *>(g_pInPlaceView);
    if (g_bInPlaceViewOpen != 0 && inPlace != nullptr) {
        CFrameRingBuffer *a = PausedCopy();
        if (a == nullptr)
            return;
        frame_details::ShowInPlaceMoment(inPlace->Rows(), *a, line, g_bScrollDetailsExact != 0,
                                         g_bScrollDetailsUp != 0);
        if (g_bScrollDetailsExact != 0 && g_bSignalViewOpen == 0)
            g_bScrollDetailsExact = 0;
    }
    if (g_bSignalViewOpen != 0)
        UpdateSignalDetails(row);
}

void CScrollist::UpdateSignalDetails(int row)
{
    CFrameRingBuffer *a = PausedCopy();
    if (a == nullptr)
        return;
    // Counted from record 0, over the whole capacity once the store reached its end or wrapped.
    const uint32_t savedWrite = a->GetWriteIndex();
    if (WholeRing())
        a->SetWriteIndex(a->GetCapacity());
    const uint32_t line =
        frame_details::LandingLine(m_pModel->index(row, frame_row::kColLine).data().toString().toUInt(),
                                   g_bScrollDetailsExact != 0, g_bScrollDetailsUp != 0, a->GetWriteIndex());
    g_bScrollDetailsExact = 0;
    signal_details::UpdateSignalDetails(*a, 0, line);
    a->SetWriteIndex(savedWrite);
}

bool CScrollist::CanShowSignalInfo() const
{
    return FirstSelectedRow(m_pPaused) >= 0 && (g_bOffline != 0 || g_bMonitorPaused != 0);
}

void CScrollist::ShowSignalInfo()
{
    const int row = FirstSelectedRow(m_pPaused);
    if (row < 0)
        return;
    auto cell = [&](int col) { return m_pModel->index(row, col).data().toString(); };
    RunFrameDetails({cell(frame_row::kColProtocol), cell(frame_row::kColChannel), cell(frame_row::kColFrameId),
                     cell(frame_row::kColData)});
}

QMenu *CScrollist::BuildContextMenu(QWidget *parent)
{
    const CTavorlinApp &app = TheApp();
    auto *menu = new QMenu(platform::ResString(14), parent);
    auto add = [&](const char *text, bool enabled, std::optional<bool> checked, void (CScrollist::*handler)()) {
        QAction *a = menu->addAction(QCoreApplication::translate("CScrollist", text), this, handler);
        a->setEnabled(enabled);
        if (checked) {
            a->setCheckable(true);
            a->setChecked(*checked);
        }
    };
    add(QT_TRANSLATE_NOOP("CScrollist", "Absolute"), g_bScrollAbsoluteEnabled != 0, app.m_bAbsoluteTime != 0,
        &CScrollist::OnAbsolute);
    add(QT_TRANSLATE_NOOP("CScrollist", "Relative"), g_bScrollRelativeEnabled != 0, app.m_bRelativeTime != 0,
        &CScrollist::OnRelative);
    add(QT_TRANSLATE_NOOP("CScrollist", "Pause         P"), g_bScrollPauseEnabled != 0,
        g_bMonitorPaused != 0 && g_bOffline == 0, &CScrollist::OnPause);
    add(QT_TRANSLATE_NOOP("CScrollist", "Save"), g_bOffline != 0, std::nullopt, &CScrollist::SaveBuffer);
    add(QT_TRANSLATE_NOOP("CScrollist", "Find Frame"), g_bOffline != 0 && m_pModel->rowCount() > 0, std::nullopt,
        &CScrollist::OnFindFrame);
    add(QT_TRANSLATE_NOOP("CScrollist", "Signal Info"), CanShowSignalInfo(), std::nullopt, &CScrollist::ShowSignalInfo);
    return menu;
}

void CScrollist::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = BuildContextMenu(this);
    platform::PopupMenu(menu, event->globalPos());
}
