/*
 * Runs the scrolling monitor view, which stacks a live list and a paused list and shows one at a
 * time. While monitoring runs, the live list is published for the refresh to fill. A pause or stop
 * withdraws it, copies the first store node's buffer A into buffer B and shows that copy through
 * the paused model. The page rules then change as the user scrolls, resizes or finds a record.
 * Pause state, record counts, enabled commands and column widths live in globals, so they outlast
 * the view and must be set before the steps that read them.
 */
#include "monitor/ui/Scrollist.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/controls/ColumnWidthRules.h"
#include "framework/ui/ViewRegistry.h"
#include "framework/ui/controls/ListColumnWidths.h"
#include "monitor/FrameRowText.h"
#include "monitor/ScrollingMonitorCopy.h"
#include "monitor/bufferfiles/TavorlinViewCore.h"
#include "monitor/ui/BufferFileProgress.h"
#include "monitor/ui/ColorList.h"
#include "monitor/ui/FindFrameDlg.h"
#include "monitor/ui/MonitorListModel.h"
#include "monitor/ui/ScrollingMonitorList.h"
#include "framework/ui/ViewFrameTitle.h"
#include "app/CaptureTimeBase.h"
#include "app/MonitoringFlags.h"
#include "monitor/ui/BuffComment.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedLayout>

namespace {

constexpr unsigned kFilterSave = 63725;
constexpr unsigned kTitleSaveBuffer = 149;
constexpr unsigned kFileFlags = 0x1104;
// A width of 0 is given for the last column, whose cells are not meant to be read.
constexpr int kDefaultWidths[10] = {55, 70, 60, 70, 85, 90, 65, 85, 45 + 35, 0};

// The given widths with the cells of a fixed format that each column shows whole.
QList<framework::GivenColumn> ScrollColumns()
{
    using namespace framework;
    const QStringList samples[10] = {{QStringLiteral("########")},
                                     {TickTimeSample()},
                                     {},
                                     {QStringLiteral("$$$$$$$$"), QStringLiteral("#########")},
                                     {},
                                     {},
                                     {LongestProtocolName(), QStringLiteral("VX_IO_DIG-PIC")},
                                     {EightDataBytesSample()},
                                     {QStringLiteral("Tx TF HVTx"), QStringLiteral("Rx TF HVRx")},
                                     {}};
    QList<GivenColumn> columns;
    for (int c = 0; c < 10; ++c)
        columns.append(GivenColumn{kDefaultWidths[c], samples[c]});
    return columns;
}

// The first node is the only one this view shows; callers take null to mean that there is no
// store.
CFrameStoreNode *FirstNode()
{
    return COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
}

// The list takes the focus only where its frame is the current one of the main window's area (or is no frame of
// it yet): a frame that a widget of it focuses is activated and raised, so a start or stop of monitoring, or the
// pause key pressed in another window, would bring the scrolling monitor over the windows placed above it (the
// signal monitor, a signal graph). Activated by the user, the view gives its list the focus itself.
void FocusListInCurrentFrame(QWidget *list)
{
    QMdiSubWindow *frame = nullptr;
    // Climbs from the list to the nearest enclosing frame; the loop also ends at a top-level
    // widget, leaving null.
    for (QWidget *w = list->parentWidget(); w != nullptr && frame == nullptr; w = w->parentWidget())
        frame = qobject_cast<QMdiSubWindow *>(w);
    if (frame == nullptr || frame->mdiArea() == nullptr || frame->mdiArea()->currentSubWindow() == frame)
        list->setFocus();
}

// Accepts both separators and drops the last one: "logs/run/a.txt" gives "logs/run", and a bare
// file name gives an empty folder.
QString FolderOf(const QString &path)
{
    const int slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return slash < 0 ? QString() : path.left(slash);
}

} // namespace

// Builds both lists completely before the view is registered in the globals, then picks the list
// to show from the monitoring state. The stack, lists and model are children of this widget and
// are deleted with it.
CScrollist::CScrollist(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MultipleFrameScrollingMonitor"));
    m_pStack = new QStackedLayout(this);
    m_pLive = new CScrollingMonitorList(this);
    m_pPaused = new CColorList(this);
    m_pModel = new CMonitorListModel(this);
    m_Rules.bMessageChannelsOnly = true;
    m_Rules.bIfrLabelFor1H = false;
    m_Rules.bMonitorTimeBase = true;
    m_Rules.bFrameIdCache = true; // the names of the channels' open databases, as the live list shows them
    m_pModel->SetRowRules(m_Rules);
    m_pPaused->setModel(m_pModel);
    m_pPaused->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pPaused->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pPaused->verticalHeader()->hide();
    m_pPaused->SetHiddenColumns({frame_row::kColColor, frame_row::kColRawTime});
    m_pPaused->installEventFilter(this);
    // A scroll by the user pages through the copy.
    connect(m_pPaused->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int) { SetPageRules(kScrolledPage); });
    // Besides showing the details, a click sets g_bScrollRowClicked, which lets a later search
    // start at the selected line.
    connect(m_pPaused, &CColorList::rowClicked, this, [this](int) {
        m_bDetailsShown = 0;
        m_bNavigated = 1;
        g_bScrollRowClicked = 1;
        g_bScrollDetailsExact = 1;
        ShowSelectedDetails();
    });
    connect(m_pPaused, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) {
        if (m_pModel->rowCount() > 0 && (g_bOffline != 0 || g_bMonitorPaused != 0))
            ShowSignalInfo();
    });
    const QList<framework::GivenColumn> columns = ScrollColumns();
    // Both lists get the same widths, so the columns do not jump when a pause swaps them. A width
    // of 0 in the globals means none is kept: a kept 120 is used as it is, a 0 is replaced by the
    // fitted width.
    for (CColorList *list : {static_cast<CColorList *>(m_pLive), m_pPaused}) {
        for (int c = 0; c < 10; ++c)
            list->setColumnWidth(c, g_anScrollColumnWidths[c] != 0 ? g_anScrollColumnWidths[c]
                                                                   : framework::FittedColumnWidth(list, c, columns[c]));
        framework::KeepColumnsReadable(list, columns);
    }
    m_pStack->addWidget(m_pLive);
    m_pStack->addWidget(m_pPaused);
    ApplyGridLines();

    g_pScrollingView = this;
    g_bScrollingViewOpen = 1;
    g_bMultiFrameMonitorOpen = 1;
    // Lets Deregister do its work once, whether it is called directly or by the destructor.
    m_bRegistered = true;

    const bool live = g_bOffline == 0 && g_bMonitorPaused == 0;
    if (live) {
        g_bScrollAbsoluteEnabled = 0;
        g_bScrollRelativeEnabled = 0;
        g_bScrollPauseEnabled = 1;
        // Rows left from before this view opened would stand above the new ones, so the live list
        // starts empty.
        m_pLive->Rows()->Clear();
        ShowLive();
    } else {
        g_bScrollAbsoluteEnabled = 1;
        g_bScrollRelativeEnabled = 1;
        if (g_bOffline != 0)
            g_bScrollPauseEnabled = 0;
        m_pStack->setCurrentWidget(m_pPaused);
    }
    // OnPause is a toggle, so the paused flag is cleared first; with the flag still set, the call
    // would resume the live list instead of filling the paused one. Offline, this is skipped when
    // a buffer has been loaded since the start.
    if (FirstNode() != nullptr) {
        if (g_bOffline != 0 && TheApp().m_bBufferLoadedSinceStart == 0) {
            g_bMonitorPaused = 0;
            OnPause();
        } else if (g_bOffline == 0 && g_bMonitorPaused != 0) {
            g_bMonitorPaused = 0;
            OnPause();
        }
    }
}

CScrollist::~CScrollist()
{
    // The child widgets still exist here, as QWidget's own destructor deletes them later, so their
    // column widths can still be read.
    Deregister();
}

bool CScrollist::IsLive() const
{
    return g_bOffline == 0 && g_bMonitorPaused == 0;
}

QWidget *CScrollist::CurrentList() const
{
    return m_pStack->currentWidget();
}

// Detaches the paused model from the copy before the live list comes to the front. The list is
// published last but for the focus, so callers that want it empty must clear it before this call.
void CScrollist::ShowLive()
{
    m_pModel->SetStore(nullptr, 0, 0, 1, nullptr);
    m_pStack->setCurrentWidget(m_pLive);
    m_pLive->Publish(true);
    FocusListInCurrentFrame(m_pLive);
}

void CScrollist::OnPause()
{
    if (g_bMonitorPaused != 0) {
        // Resume: the refresh timer fills the live list again.
        g_bMonitorPaused = 0;
        g_bScrollAbsoluteEnabled = 0;
        g_bScrollRelativeEnabled = 0;
        m_pLive->Rows()->Clear();
        ShowLive();
        return;
    }
    Pause();
}

// Fills the paused list from a copy of the capture, for a pause as well as for a stop. It works in
// three steps: find how many records count, copy them if g_bScrollCopyStore is set, then attach
// the model to the copy. Unlike OnPause it never resumes, whatever the paused flag was.
void CScrollist::Pause()
{
    g_bMonitorPaused = 1;
    g_bScrollAbsoluteEnabled = 1;
    g_bScrollRelativeEnabled = 1;
    m_pLive->Publish(false);
    m_pStack->setCurrentWidget(m_pPaused);
    // The copy may grow and is refilled below, so the model must not read from it meanwhile; it is
    // attached again once the total is known.
    m_pModel->SetStore(nullptr, 0, 0, 1, nullptr);
    CFrameStoreNode *node = FirstNode();
    const FrameBufferSettings &s = COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings;
    // A write index of 0 alone does not prove an empty store, because a writer that has wrapped
    // can stand there too. Only when no wrap, end or full mark is set either is there nothing to
    // show.
    if (node == nullptr || !node->m_BufferA.IsAllocated() ||
        (node->m_BufferA.GetWriteIndex() == 0 && s.bBufferWrapped == 0 && s.bBufferEndReached == 0 &&
         s.bBufferFull == 0 && g_nBufferWraps == 0)) {
        g_nScrollRecordTotal = 0;
        FocusListInCurrentFrame(m_pPaused);
        return;
    }
    CFrameRingBuffer &a = node->m_BufferA;
    CFrameRingBuffer &copy = node->m_BufferB;
    const uint32_t capacity = a.GetCapacity();
    copy.SetReadIndex(0);
    // Offline the capture ends at the stop index. During a running capture the read index is taken
    // instead, and only when a new copy is to be made.
    if (g_bOffline != 0)
        g_nScrollCopiedCount = g_nStoreStopIndex;
    else if (g_bScrollCopyStore != 0)
        g_nScrollCopiedCount = a.GetReadIndex();
    if (a.GetReadIndex() != 0 && g_nStoreStopIndex == capacity && g_bScrollCopyStore != 0)
        g_nScrollCopiedCount = capacity;
    // A stop that reached the end or wrapped leaves the stop index 0: the whole store is the capture.
    const bool full = s.bBufferEndReached != 0 || s.bBufferWrapped != 0 || g_nBufferWraps != 0;
    if (g_bOffline != 0 && g_nScrollCopiedCount == 0 && full)
        g_nScrollCopiedCount = capacity;
    // Neither wrapped nor at its end, the store holds the records before the write index: stop
    // index 0, write index 350 and capacity 10000 give 350.
    if (g_bOffline != 0 && g_nScrollCopiedCount == 0 && !full)
        g_nScrollCopiedCount = std::min(a.GetWriteIndex(), capacity);
    g_nScrollCopiedCount = std::min(g_nScrollCopiedCount, capacity);
    // With the flag at 0 the copy and its total stay as the last pause left them, so records
    // stored since then do not appear.
    if (g_bScrollCopyStore != 0) {
        g_nScrollRecordTotal = full ? capacity : g_nScrollCopiedCount;
        // The room must be there before the copying starts, since a full store brings over as many
        // records as its capacity.
        if (copy.GetCapacity() < capacity)
            copy.Grow(capacity);
        // The oldest record of a wrapped store: behind the newest, where the writer stood at the stop (or
        // stands now, while monitoring runs).
        const uint32_t oldest = g_bOffline != 0 ? g_nStoreStopIndex : a.GetWriteIndex();
        CopyStoreForPause(a, copy, g_nScrollCopiedCount, full, oldest);
    }
    g_nScrollTopRecord = 0;
    // Bounds the total by the copy's own capacity, whether the copy was made now or by an earlier
    // pause.
    const uint32_t total = std::min(g_nScrollRecordTotal, copy.GetCapacity());
    // Set while the model is still empty, so the attached rows are built in the right time mode
    // from the start.
    m_pModel->SetAbsoluteTime(TheApp().m_bAbsoluteTime != 0);
    m_pModel->SetStore(&copy, 0, total, 1);
    FocusListInCurrentFrame(m_pPaused);
    // The view opens at the last page of the copy.
    SetPageRules(kPausePage);
    // Comes after SetStore, because there is no last row to scroll to before the rows exist.
    m_pPaused->scrollToBottom();
}

// Chooses how rows are worded by the way the page came up. A pause shows remote data and the IFR
// label for 1H; a refill shows remote data without that label; a scroll keeps remote data for LIN
// only; a found page hides it and reads the I/O pins from the identifier.
void CScrollist::SetPageRules(PageKind kind)
{
    using Rules = frame_row::FrameRowRules;
    const Rules::RemoteData remote = kind == kScrolledPage ? Rules::kRemoteDataLinOnly
                                     : kind == kFoundPage  ? Rules::kRemoteDataHidden
                                                           : Rules::kRemoteDataShown;
    const bool ifrFor1H = kind == kPausePage;
    const bool pinsFromId = kind == kFoundPage;
    // Scrolling calls this at every step; without this return each step would drop the cached row
    // and repaint the whole list.
    if (m_Rules.nRemoteData == remote && m_Rules.bIfrLabelFor1H == ifrFor1H && m_Rules.bIoPinsFromId == pinsFromId)
        return;
    m_Rules.nRemoteData = remote;
    m_Rules.bIfrLabelFor1H = ifrFor1H;
    m_Rules.bIoPinsFromId = pinsFromId;
    m_pModel->SetRowRules(m_Rules);
}

// Runs Pause again with copying switched off, so the same records are shown and only their time
// text changes. The flag is set back to 1 afterwards, otherwise the next real pause would show the
// old copy.
void CScrollist::OnAbsolute()
{
    TheApp().m_bAbsoluteTime = 1;
    TheApp().m_bRelativeTime = 0;
    g_bMonitorPaused = 0;
    g_bScrollCopyStore = 0;
    Pause();
    g_bScrollCopyStore = 1;
}

// Counterpart of OnAbsolute: the two time flags are always set as a pair, and the kept copy is
// shown again with each time relative to the row above.
void CScrollist::OnRelative()
{
    TheApp().m_bAbsoluteTime = 0;
    TheApp().m_bRelativeTime = 1;
    g_bMonitorPaused = 0;
    g_bScrollCopyStore = 0;
    Pause();
    g_bScrollCopyStore = 1;
}

// Clears the paused flag before the list is shown, since IsLive depends on it. With clearRows
// false, the live rows already there stay and new ones follow them.
void CScrollist::StartMonitoring(bool clearRows)
{
    g_bMonitorPaused = 0;
    g_bScrollAbsoluteEnabled = 0;
    g_bScrollRelativeEnabled = 0;
    g_bScrollPauseEnabled = 1;
    if (clearRows)
        m_pLive->Rows()->Clear();
    ShowLive();
}

// Calls Pause directly rather than the toggle, so a stop during a pause does not resume. The pause
// command is disabled, and the clicked-row mark is dropped so that the next search starts from the
// beginning.
void CScrollist::StopMonitoring()
{
    g_bMonitorPaused = 0;
    g_bScrollAbsoluteEnabled = 1;
    g_bScrollRelativeEnabled = 1;
    g_bScrollPauseEnabled = 0;
    g_bScrollRowClicked = 0;
    m_pLive->Rows()->Clear();
    Pause();
}

void CScrollist::ClearList()
{
    m_pLive->Rows()->Clear();
    m_pModel->SetStore(nullptr, 0, 0, 1, nullptr);
    // The total must go with the rows: a switch of the time mode reuses the last copy with this
    // total and would otherwise bring the cleared rows back.
    g_nScrollRecordTotal = 0;
    g_nScrollCopiedCount = 0;
    g_nScrollTopRecord = 0;
}

// Cancelling the file dialog ends the command before a comment is asked for or anything is
// written. The unsaved mark and the last folder change only after the writer reports success.
void CScrollist::SaveBuffer()
{
    CTavorlinApp &app = TheApp();
    FileRequest req;
    req.bOpen = false;
    req.strDefaultExtension = QStringLiteral("txt");
    req.strFileName = QStringLiteral("*.txt");
    req.nFlags = kFileFlags;
    req.strFilter = platform::ResString(kFilterSave);
    req.strTitle = platform::ResString(kTitleSaveBuffer);
    req.strStartFolder = app.m_strLastFolder;
    FileAnswer answer;
    if (!ChooseFile(req, &answer))
        return;
    const QString path = answer.strPathName;
    // The file is written whether the comment is confirmed or not; only a confirmed comment is kept.
    QString comment;
    const bool commentOk = AskBufferComment(&comment);
    // A file this user may not write is refused by the writer and kept as it is: its mode is never changed.
    if (!commentOk)
        comment.clear();
    CBufferFileWriter writer;
    // The writer's name lists are built before the write that is to use them.
    writer.BuildFrameNameLists();
    writer.m_bUseScrollTimeMode = 1;
    // A failed save (the writer told the user) leaves the capture unsaved and the last folder as it was.
    if (writer.WriteBufferFile(path, QFileInfo(path).suffix(), comment, 1)) {
        g_bBufferUnsaved = 0;
        app.m_strLastFolder = FolderOf(path);
    }
}

void CScrollist::OnFindFrame()
{
    CFrameStoreNode *node = FirstNode();
    if (node == nullptr)
        return;
    // Rewinds the copy so that its reading starts at slot 0.
    node->m_BufferB.SetReadIndex(0);
    COzmGlobalsMgr::GetInstance()->m_nFindSource = 0;
    uint32_t start = 0;
    // A selected line "42" gives start 42. The start stays 0 when no row was clicked, and text
    // that is not a number gives 0 too.
    if (g_bScrollRowClicked != 0 && !g_strSelectedLineNo.isEmpty())
        start = g_strSelectedLineNo.toUInt();
    FindFrameDialog().Run(true, start, this);
}

// Takes a slot of the copy, not a row number. If the list cannot bring that record to the top, the
// top record and the page rules stay as they were.
void CScrollist::ShowFoundRecord(uint32_t storeIndex)
{
    if (m_pPaused->ShowStoreRecordAtTop(storeIndex)) {
        g_nScrollTopRecord = storeIndex;
        SetPageRules(kFoundPage);
    }
}

void CScrollist::OnEnableLines()
{
    TheApp().m_bScrollGridLines = TheApp().m_bScrollGridLines != 0 ? 0 : 1;
    ApplyGridLines();
}

// Sets both lists, so the grid looks the same whichever of them the stack shows.
void CScrollist::ApplyGridLines()
{
    m_pLive->setShowGrid(TheApp().m_bScrollGridLines != 0);
    m_pPaused->setShowGrid(TheApp().m_bScrollGridLines != 0);
}

void CScrollist::OnHelp()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("1"));
}

// Watches the paused list only and lets its events through, so the list still does its own
// scrolling and selecting.
bool CScrollist::eventFilter(QObject *watched, QEvent *event)
{
    // A resize refills the page; the first layout of a list just shown is not one.
    if (watched == m_pPaused && event->type() == QEvent::Resize &&
        static_cast<QResizeEvent *>(event)->oldSize().isValid())
        SetPageRules(kRefilledPage);
    if (watched == m_pPaused && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        m_bListKeyDown = 1;
        switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: {
            // A key that moves the page scrolls the copy; the list handles the key after this filter.
            const int before = m_pPaused->verticalScrollBar()->value();
            // The queued call runs after the list has handled the key and compares the scroll
            // positions. A Down key that moves only the selection leaves the value at, say, 40,
            // and the page rules stay; a step to 41 counts as a scroll. With this view as context,
            // the call is dropped if the view is deleted first.
            QMetaObject::invokeMethod(
                this,
                [this, before] {
                    if (m_pPaused->verticalScrollBar()->value() != before)
                        SetPageRules(kScrolledPage);
                },
                Qt::QueuedConnection);
        }
            m_bNavigated = 1;
            m_bDetailsShown = 0;
            g_bScrollDetailsUp = key == Qt::Key_Up ? 1 : 0;
            break;
        default: break;
        }
        // The details follow the keys only while a view that shows them is open.
        if (g_bInPlaceViewOpen != 0 || g_bSignalViewOpen != 0)
            ShowSelectedDetails();
    }
    return QWidget::eventFilter(watched, event);
}

void CScrollist::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    g_nActiveViewKind = 1;
    RetitleViewFrame(this, 1);
    // The view itself has nothing to operate by keys, so the focus goes on to whichever list is in
    // front.
    CurrentList()->setFocus();
}

void CScrollist::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Sizes set while a configuration is being loaded are not the user's change and must not mark
    // it as modified; an empty size is ignored too.
    if (TheApp().m_bLoadingConfiguration == 0 && !event->size().isEmpty())
        g_bConfigModified = 1;
}

void CScrollist::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelp();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Withdraws the live list and detaches the model before the view goes, so neither the refresh nor
// the paused list uses what is about to end. A second call does nothing.
void CScrollist::Deregister()
{
    if (!m_bRegistered)
        return;
    m_bRegistered = false;
    m_pLive->Publish(false);
    m_pModel->SetStore(nullptr, 0, 0, 1, nullptr);
    // Keeps the widths of the list in front, the one the user could last adjust; the constructor
    // gives them to both lists of the next view.
    for (int c = 0; c < 10; ++c)
        g_anScrollColumnWidths[c] = CurrentList() == m_pLive ? m_pLive->columnWidth(c) : m_pPaused->columnWidth(c);
    g_bScrollColumnWidthsSaved = 1;
    // Another view may have taken the global pointer meanwhile, so it is cleared only when it
    // still names this one.
    if (g_pScrollingView == this)
        g_pScrollingView = nullptr;
    g_bScrollingViewOpen = 0;
    g_bMultiFrameMonitorOpen = 0;
}

void RegisterScrollingMonitorView()
{
    // The document argument is unused, because the view reaches its store through the globals
    // manager.
    RegisterViewFactory(QStringLiteral("ScrollingView"), [](CTavorlinDoc *) -> QWidget * { return new CScrollist; });
}
