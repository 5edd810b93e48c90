#include "shell/PersistentFrame.h"

#include "mainframe/FramePlacement.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "mainframe/TavorlinDoc.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/ConfigFilePath.h"
#include "mainframe/MainFrameState.h"
#include "app/MonitoringFlags.h"
#include "platform/ResString.h"
#include "shell/MainFrame.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QMdiArea>
#include <QMetaObject>
#include <QScreen>
#include <QTableView>
#include <QTreeView>

const QRect CPersistentFrame::c_rectDefault = frame_placement::DefaultRect();

namespace {

QWidget *&FramePointerOf(uint32_t kind)
{
    static QWidget *none = nullptr;
    switch (kind) {
    case 1: return g_pScrollingFrame;
    case 2: return g_pInPlaceFrame;
    case 3: return g_pOfflineFrame;
    case 4: return g_pSignalFrame;
    case 5: return g_pStatusFrame;
    case 6: return g_pStatisticsFrame;
    case 7: return g_pTransmitFrame;
    case 9: return g_pPlaybackFrame;
    case 10: return g_pDiagRespFrame;
    case 13: return g_pStatGraphFrame;
    case 19: return g_pLinInfoFrame;
    default: none = nullptr; return none;
    }
}

// The placement record in the data store of a kind that keeps its placement there (the statistics graph and the
// diagnostic response frame), with its start value and its saved flag (none for the graph); null placement for
// the other kinds.
struct StoreRecord {
    SavedPlacement *placement = nullptr;
    const SavedPlacement *initial = nullptr;
    uint32_t *saved = nullptr;
};

StoreRecord StoreRecordOf(uint32_t kind)
{
    static const SavedFramePlacements kInitial;
    SavedFramePlacements &frames = COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements;
    switch (kind) {
    case 10: return {&frames.wpDiagnosticView, &kInitial.wpDiagnosticView, &frames.bDiagnosticViewOpened};
    case 13: return {&frames.wpStatisticsGraph, &kInitial.wpStatisticsGraph, nullptr};
    default: return {};
    }
}

// The size a view kind's frame gets when that kind is being opened (empty: the MDI area's choice).
QSize DefaultSizeOf(uint32_t kind)
{
    switch (kind) {
    case 1: return QSize(675, 300);
    case 2: return QSize(800, 130);
    case 4: return QSize(496, 207);
    case 3: {
        const QScreen *s = QGuiApplication::primaryScreen();
        return QSize(s != nullptr && s->geometry().width() > 640 ? 600 : 620, 320);
    }
    case 5: return QSize(270, 285);
    case 7: return QSize(840, 312);
    case 9: return QSize(150, 100);
    case 13:
    case 15:
    case 16:
    case 17:
    case 18: return QSize(620, 345);
    default: return QSize();
    }
}

// The name a configuration save records for focus kinds 0 to 7.
const char *const kRecordedNames[8] = {"ScrollingView", "InPlaceView",    "SignalView",   "OfflineBufferView",
                                       "StatusView",    "StatisticsView", "TransmitView", "Playback"};

uint32_t RecordBitOf(int focusKind)
{
    switch (focusKind) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7: return 1u << focusKind;
    case 10: return 0x2000;
    case 14: return 0x1000;
    case 15:
    case 16:
    case 17:
    case 18: return 0x100u << (focusKind - 15);
    case 19: return 0x4000;
    default: return 0;
    }
}

// The first table or tree view of a view widget, whose column widths a save records.
QAbstractItemView *ListOf(QWidget *view)
{
    if (view == nullptr)
        return nullptr;
    if (auto *t = qobject_cast<QAbstractItemView *>(view))
        return t;
    return view->findChild<QAbstractItemView *>();
}

int ColumnWidth(QAbstractItemView *list, int column)
{
    if (auto *t = qobject_cast<QTableView *>(list))
        return t->columnWidth(column);
    if (auto *t = qobject_cast<QTreeView *>(list))
        return t->columnWidth(column);
    return 0;
}

} // namespace

CPersistentFrame::CPersistentFrame(uint32_t viewKind, CTavorlinDoc *doc, QWidget *parent)
    : QMdiSubWindow(parent), m_nViewKind(viewKind), m_pDoc(doc)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frameKind%1").arg(viewKind));
    setWindowIcon(QIcon(QStringLiteral(":/icons/tavorlin.png")));
    FramePointerOf(viewKind) = this;
    CViewMgr *views = CViewMgr::GetInstance();
    if (viewKind == 10)
        views->m_bRespViewOpen = 1;
    if (viewKind == 19)
        views->m_bLinInfoViewOpen = 1;
    if (viewKind >= 15 && viewKind <= 18) {
        views->m_apSignalGraphFrames[viewKind - 15] = this;
        TheApp().m_abSignalGraphOpen[viewKind - 15] = 1;
    }
    if (viewKind == 13)
        COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.bStatisticsGraphOpened = 1;
    if (viewKind == 12)
        TheAppFrame().m_bLaunchFrameOpen = 1;
    if (viewKind == 1)
        g_bScrollingViewOpen = 1;
    if (viewKind == 4)
        g_bSignalViewOpen = 1;
    // The statistics and playback frames keep their size.
    if (viewKind == 6 || viewKind == 9)
        setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint);
    // The statistics frame takes the size of its form and cannot be resized.
    if (viewKind == 6) {
        const StatisticsLayout &layout = TheApp().m_StatisticsLayout;
        if (layout.nWidth > 0 && layout.nHeight > 0)
            setFixedSize(int(layout.nWidth), int(layout.nHeight));
    }
    const QSize size = DefaultSizeOf(viewKind);
    const bool always = viewKind == 13 || (viewKind >= 15 && viewKind <= 18);
    if (size.isValid() && (always || g_nCurrentViewKind == viewKind))
        resize(size);
    if (viewKind == 14)
        move(100, 100);
    // The diagnostic response frame is made at 500, 250; its activation then applies its saved placement.
    if (viewKind == 10)
        move(500, 250);
}

CPersistentFrame::~CPersistentFrame()
{
    KeepPlacement();
    // The frame goes: its view kind is closed again, so the next command creates the view anew.
    CViewMgr *views = CViewMgr::GetInstance();
    const int kind = FocusKind();
    if (kind >= 0 && m_nViewKind != 9)
        g_nActiveViewKind = uint32_t(kind);
    switch (m_nViewKind) {
    case 1:
        g_bScrollingViewClosed = 1;
        g_bScrollingViewOpen = 0;
        g_pScrollingView = nullptr;
        break;
    case 2:
        g_bInPlaceViewClosed = 1;
        g_bInPlaceViewOpen = 0;
        g_bInPlaceViewActive = 0;
        g_pInPlaceView = nullptr;
        break;
    case 3:
        g_bOfflineViewClosed = 1;
        views->m_bOfflineViewOpen = 0;
        views->m_pOfflineView = nullptr;
        break;
    case 4:
        g_bSignalViewClosed = 1;
        g_bSignalViewOpen = 0;
        break;
    case 5:
        g_bStatusViewClosed = 1;
        g_bInfoViewActive = 0;
        g_bInfoViewOpen = 0;
        views->m_bStatusViewOpen = 0;
        views->m_pStatusView = nullptr;
        break;
    case 6: g_bStatisticsViewClosed = 1; break;
    case 7: g_bTransmitViewClosed = 1; break;
    case 9: g_bPlaybackViewClosed = 1; break;
    case 10: views->m_bRespViewOpen = 0; break;
    case 12: TheAppFrame().m_bLaunchFrameOpen = 0; break;
    case 13: COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.bStatisticsGraphOpened = 0; break;
    case 19: views->m_bLinInfoViewOpen = 0; break;
    default: break;
    }
    if (m_nViewKind >= 15 && m_nViewKind <= 18) {
        views->m_apSignalGraphFrames[m_nViewKind - 15] = nullptr;
        TheApp().m_abSignalGraphOpen[m_nViewKind - 15] = 0;
    }
    // The frame pointer must not name a deleted frame, so it is cleared when it names this one.
    if (FramePointerOf(m_nViewKind) == this)
        FramePointerOf(m_nViewKind) = nullptr;
    delete m_pDoc;
    m_pDoc = nullptr;
    ResetMainTitle();
}

int CPersistentFrame::FocusKind() const
{
    switch (m_nViewKind) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 3: return 3;
    case 5: return 4;
    case 6: return 5;
    case 7: return 6;
    case 9: return 7;
    case 10:
    case 14: return 10;
    case 13: return 14;
    case 15:
    case 16:
    case 17:
    case 18: return int(m_nViewKind);
    case 19: return 19;
    default: return -1;
    }
}

KeptPlacement *CPersistentFrame::KeptRecordOf(uint32_t viewKind)
{
    return KeptPlacementOfKind(viewKind);
}

uint32_t *CPersistentFrame::KeptFlagOf(uint32_t viewKind)
{
    if (viewKind >= 15 && viewKind <= 18)
        return &TheApp().m_abSignalGraphFrameFlag[viewKind - 15];
    KeptPlacement *kept = KeptRecordOf(viewKind);
    return kept != nullptr ? &kept->bKept : nullptr;
}

platform::WindowPlacement CPersistentFrame::Placement() const
{
    platform::WindowPlacement wp;
    wp.normal = m_rcNormal.isValid() ? m_rcNormal : geometry();
    if (isMinimized())
        wp.show = platform::ShowState::Minimized;
    else if (isMaximized())
        wp.show = platform::ShowState::Maximized;
    else if (isHidden())
        wp.show = platform::ShowState::Hidden;
    else
        wp.show = platform::ShowState::Normal;
    return wp;
}

void CPersistentFrame::SetPlacement(const platform::WindowPlacement &wp)
{
    if (wp.normal.isValid()) {
        if (isMaximized() || isMinimized())
            showNormal();
        m_rcNormal = wp.normal;
        setGeometry(wp.normal);
    }
    switch (wp.show) {
    case platform::ShowState::Minimized: showMinimized(); break;
    case platform::ShowState::Maximized: showMaximized(); break;
    case platform::ShowState::Hidden: hide(); break;
    case platform::ShowState::Normal: show(); break;
    }
}

void CPersistentFrame::ActivateFrame()
{
    const int kind = FocusKind();
    if (kind >= 0)
        g_nActiveViewKind = uint32_t(kind);
    if (m_nViewKind == 19)
        COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.bLinInfoViewOpened = 1;
    // The statistics graph and the diagnostic response frame come back where the data store's record says, each
    // time (unless another child is maximised).
    if (const StoreRecord record = StoreRecordOf(m_nViewKind); record.placement != nullptr) {
        m_bFirstActivation = false;
        const SavedPlacement &sp = *record.placement;
        CMainFrame *main = GetMainFrame();
        QMdiSubWindow *active = main != nullptr ? main->MdiArea()->activeSubWindow() : nullptr;
        if (active != nullptr && active != this && active->isMaximized()) {
            show();
            return;
        }
        platform::WindowPlacement wp;
        const SavedPlacement &first = *record.initial;
        wp.normal = frame_placement::PlacementRect(
            sp.nLeft, sp.nTop, sp.nRight, sp.nBottom,
            frame_placement::PlacementRect(first.nLeft, first.nTop, first.nRight, first.nBottom, {}));
        wp.show = sp.nShowCmd == 3   ? platform::ShowState::Maximized
                  : sp.nShowCmd == 2 ? platform::ShowState::Minimized
                                     : platform::ShowState::Normal;
        SetPlacement(wp);
        return;
    }
    KeptPlacement *kept = KeptRecordOf(m_nViewKind);
    const uint32_t *keptFlag = KeptFlagOf(m_nViewKind);
    if (kept != nullptr && keptFlag != nullptr && *keptFlag == 1 && m_bFirstActivation) {
        m_bFirstActivation = false;
        // A signal graph keeps the MDI area's placement while another child is maximised.
        if (m_nViewKind >= 15 && m_nViewKind <= 18) {
            CMainFrame *main = GetMainFrame();
            QMdiSubWindow *active = main != nullptr ? main->MdiArea()->activeSubWindow() : nullptr;
            if (active != nullptr && active != this && active->isMaximized()) {
                show();
                return;
            }
        }
        SetPlacement(kept->wp);
        // A frame closed minimised from maximised is restored to maximised again.
        if (kept->wp.show == platform::ShowState::Minimized && kept->bMaximized != 0)
            m_bRestoreToMaximized = true;
        return;
    }
    // The LIN emulation view opens at its own rectangle when it has no kept placement.
    if (m_nViewKind == 19 && m_bFirstActivation) {
        m_bFirstActivation = false;
        platform::WindowPlacement wp;
        wp.normal = QRect(QPoint(10, 10), QSize(815 - 10, 545 - 10));
        SetPlacement(wp);
        return;
    }
    if (g_bOpenViewFromMenu == 0 && m_bFirstActivation) {
        m_bFirstActivation = false;
        platform::WindowPlacement wp;
        wp.normal = frame_placement::ParsePendingPlacement(g_strPendingPlacement);
        if (g_bPendingMinimized != 0)
            wp.show = platform::ShowState::Minimized;
        else if (g_bPendingMaximized != 0)
            wp.show = platform::ShowState::Maximized;
        SetPlacement(wp);
        // Saved minimised from maximised: it opens minimised and its restore brings it back maximised.
        if (g_bPendingMinimized != 0 && g_bPendingMaximized != 0)
            m_bRestoreToMaximized = true;
        return;
    }
    show();
}

void CPersistentFrame::OnSetFocus()
{
    const int kind = FocusKind();
    if (kind < 0)
        return;
    g_nActiveViewKind = uint32_t(kind);
    CTavorlinAppFrame &s = TheAppFrame();
    const uint32_t bit = RecordBitOf(kind);
    if (g_bSavingViews != 1 || (s.m_nRecordedViews & bit) != 0)
        return;
    s.m_nRecordedViews |= bit;
    if (kind > 7)
        return;
    s.m_wpFocusedView = Placement();
    s.m_strFocusedViewName = QString::fromLatin1(kRecordedNames[kind]);
    RecordColumns();
}

void CPersistentFrame::RecordColumns()
{
    CTavorlinAppFrame &s = TheAppFrame();
    s.m_nColumnCount = 0;
    s.m_bViewRecorded = 1;
    const int kind = FocusKind();
    QAbstractItemView *list = ListOf(widget());
    static const uint32_t kColumns[8] = {10, 11, 8, 11, 0, 0, 15, 0};
    const uint32_t count = kColumns[kind];
    if (kind == 2)
        s.m_astrSignalRows.clear();
    if (count == 0 || (list == nullptr && kind != 1))
        return;
    s.m_nColumnCount = count;
    if (list != nullptr)
        for (uint32_t c = 0; c < count; ++c)
            s.m_anColumnWidths[c] = uint32_t(ColumnWidth(list, int(c)));
    if (kind == 2 && list != nullptr && list->model() != nullptr) {
        const QAbstractItemModel *m = list->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            for (int c = 0; c < 8; ++c) {
                QString text = m->index(r, c).data().toString();
                if (c == 1) {
                    for (int n = 1; n <= 12; ++n) {
                        if (text == g_astrChannelNames[n - 1]) {
                            text = QString::number(n);
                            break;
                        }
                    }
                }
                s.m_astrSignalRows.append(text);
            }
        }
    }
}

void CPersistentFrame::KeepPlacement()
{
    if (const StoreRecord record = StoreRecordOf(m_nViewKind); record.placement != nullptr) {
        const platform::WindowPlacement wp = Placement();
        SavedPlacement &sp = *record.placement;
        if (record.saved != nullptr)
            *record.saved = 1;
        sp.nLength = 44;
        sp.nShowCmd = wp.show == platform::ShowState::Maximized ? 3 : wp.show == platform::ShowState::Minimized ? 2 : 1;
        sp.nLeft = wp.normal.left();
        sp.nTop = wp.normal.top();
        sp.nRight = wp.normal.left() + wp.normal.width();
        sp.nBottom = wp.normal.top() + wp.normal.height();
        return;
    }
    KeptPlacement *kept = KeptRecordOf(m_nViewKind);
    if (kept == nullptr)
        return;
    kept->wp = Placement();
    if (kept->wp.show == platform::ShowState::Hidden)
        kept->wp.show = platform::ShowState::Normal;
    kept->bMinimized = kept->wp.show == platform::ShowState::Minimized ? 1 : 0;
    kept->bMaximized = kept->wp.show == platform::ShowState::Maximized ||
                               (kept->wp.show == platform::ShowState::Minimized && m_bRestoreToMaximized)
                           ? 1
                           : 0;
    *KeptFlagOf(m_nViewKind) = 1;
}

void CPersistentFrame::ResetMainTitle()
{
    CMainFrame *main = GetMainFrame();
    if (main == nullptr || main->windowTitle().contains(QLatin1Char('-')))
        return;
    QString file = g_pszConfigFilePath.mid(g_pszConfigFilePath.lastIndexOf(QLatin1Char('/')) + 1);
    file = file.mid(file.lastIndexOf(QLatin1Char('\\')) + 1);
    main->setWindowTitle(platform::ResString(63852) + QLatin1Char(' ') +
                         (g_pszConfigFilePath.isEmpty() ? platform::ResString(64100) : file));
}

void CPersistentFrame::closeEvent(QCloseEvent *e)
{
    // The in-place monitor only hides while monitoring runs.
    if (m_nViewKind == 2 && g_bOffline == 0) {
        e->ignore();
        hide();
        return;
    }
    QMdiSubWindow::closeEvent(e);
}

void CPersistentFrame::moveEvent(QMoveEvent *e)
{
    QMdiSubWindow::moveEvent(e);
    if (!isMinimized() && !isMaximized() && isVisible())
        m_rcNormal = geometry();
    // The graph frames and the launch services frame only move; the other frames' moves are changes of the
    // view settings, except while a configuration is being loaded.
    const bool graphOrLaunch = m_nViewKind == 12 || m_nViewKind == 13 || (m_nViewKind >= 15 && m_nViewKind <= 18);
    if (!graphOrLaunch && TheApp().m_bLoadingConfiguration == 0 && isVisible())
        TheAppFrame().m_bViewSettingsChanged = 1;
}

void CPersistentFrame::changeEvent(QEvent *e)
{
    // Qt's MDI child reports its state changes with old states that do not follow one another, so the frame
    // keeps the states it last saw itself and decides at the moment it leaves the minimised state: a frame
    // minimised from maximised (or reopened so) is restored to maximised.
    bool restoreMaximised = false;
    if (e->type() == QEvent::WindowStateChange) {
        const bool minimised = isMinimized();
        if (minimised && !m_bSeenMinimised)
            m_bRestoreToMaximized = m_bSeenMaximised;
        else if (!minimised && m_bSeenMinimised) {
            restoreMaximised = !isMaximized() && m_bRestoreToMaximized;
            m_bRestoreToMaximized = false;
        }
        m_bSeenMinimised = minimised;
        if (!minimised)
            m_bSeenMaximised = isMaximized();
    }
    QMdiSubWindow::changeEvent(e);
    // Maximised once the restore is complete: the MDI child goes on setting its normal state after this event.
    if (restoreMaximised)
        QMetaObject::invokeMethod(this, &QWidget::showMaximized, Qt::QueuedConnection);
}

void CPersistentFrame::resizeEvent(QResizeEvent *e)
{
    QMdiSubWindow::resizeEvent(e);
    if (!isMinimized() && !isMaximized() && isVisible())
        m_rcNormal = geometry();
}

void CPersistentFrame::showEvent(QShowEvent *e)
{
    QMdiSubWindow::showEvent(e);
    if (!isMinimized() && !isMaximized())
        m_rcNormal = geometry();
}
