/*
 * Builds the window that lists the stored frames of a capture and keeps it in step with the frame
 * store. Opening, a switch of the time mode, the opening timer and a channel mapping clear the
 * list and then run ShowFirstPage, which works out the first slot and the record count and hands
 * both to the list model. Saving and loading use this class only for the dialogs, the paths and
 * the unsaved flag, while the inherited core does the file work and calls back through the small
 * overrides near the end. Keys and clicks in the list set navigation flags, which the details code
 * reads to place the other open monitors. The view publishes itself in CViewMgr when constructed
 * and withdraws once, on close or destruction, whichever comes first.
 */
#include "monitor/ui/TavorlinView.h"

#include "app/AppCoreGlobals.h"
#include "app/CaptureTimeBase.h"
#include "app/DeviceAndChannelState.h"
#include "app/FileChooser.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ViewMgr.h"
#include "framework/controls/ColumnWidthRules.h"
#include "framework/ui/ViewFrameTitle.h"
#include "framework/ui/ViewRegistry.h"
#include "framework/ui/controls/ListColumnWidths.h"
#include "monitor/FrameRowText.h"
#include "monitor/ui/ColorList.h"
#include "monitor/ui/FindFrameDlg.h"
#include "monitor/ui/MonitorListModel.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"
#include "platform/TimerHost.h"
#include "platform/WriteTarget.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cstring>

namespace {

// The first number goes to MessageService::ShowId, the next four are strings read through
// platform::ResString.
constexpr unsigned kMsgBufferNotSaved = 63294;
constexpr unsigned kTitleSaveBuffer = 149;
constexpr unsigned kTitleOpen = 63783;
constexpr unsigned kFilterSave = 63725;
constexpr unsigned kFilterOpen = 64105;
constexpr unsigned kFileFlags = 0x1104;
constexpr uint32_t kOfflineViewKind = 3;

// Column widths of a newly opened view.
constexpr int kColumnWidths[frame_row::kColumnCount] = {35, 50, 75, 50, 90, 50, 50, 120, 2000, 0, 0};

// The given widths with the cells of a fixed format that each column shows whole.
QList<framework::GivenColumn> OfflineColumns()
{
    using namespace framework;
    // Every column gets its width entry first, so the indexed sample assignments below find an
    // element to write to. Columns without samples keep just the given width.
    QList<GivenColumn> columns;
    for (int c = 0; c < frame_row::kColumnCount; ++c)
        columns.append(GivenColumn{kColumnWidths[c], {}});
    columns[frame_row::kColLine].samples = {QStringLiteral("########")};
    columns[frame_row::kColTime].samples = {TickTimeSample()};
    columns[frame_row::kColFrameId].samples = {QStringLiteral("$$$$$$$$"), QStringLiteral("#########")};
    columns[frame_row::kColProtocol].samples = {LongestProtocolName(), QStringLiteral("VX_IO_DIG-PIC")};
    columns[frame_row::kColData].samples = {EightDataBytesSample()};
    return columns;
}

// A function-local static is built on first use, so it exists even if another file's static
// initialiser installs a runner early. The returned reference serves for reading, replacing and
// clearing.
ChannelMapperRunner &MapperRunner()
{
    static ChannelMapperRunner runner;
    return runner;
}

// With an empty runner OnMapChannels returns at once, so a runner installed before a reset does
// not carry over.
void ResetOfflineViewGlobals()
{
    MapperRunner() = nullptr;
}
// The initialiser is what registers the reset, as a side effect while statics are set up; the
// value itself is not read here.
const bool s_reg = platform::RegisterGlobalsReset(&ResetOfflineViewGlobals);

// Returns the head of the node list, which can be null; callers test for that before they touch
// store A.
CFrameStoreNode *FirstNode()
{
    return COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
}

// Either sign is enough: the running wrap counter or the flag kept in the buffer settings.
bool StoreWrapped()
{
    return g_nBufferWraps != 0 || COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.bBufferWrapped != 0;
}

// The folder part of a path (the text before its last separator; empty without one).
QString FolderOf(const QString &path)
{
    // Both separators are looked for and the later one wins, since a path can mix them. In
    // C:\logs/run.txt they stand at 2 and 7, so left(7) gives C:\logs. A missing separator yields
    // -1 and loses the comparison.
    const int slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return slash < 0 ? QString() : path.left(slash);
}

// The counterpart of FolderOf: a path without a separator comes back whole, one that ends in a
// separator gives an empty name.
QString FileNamePart(const QString &path)
{
    const int slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return slash < 0 ? path : path.mid(slash + 1);
}

} // namespace

// Replaces the runner installed before; an empty function turns Map Channels into a no-op.
void SetChannelMapperRunner(ChannelMapperRunner runner)
{
    MapperRunner() = std::move(runner);
}

// BuildForm has to come first, because the time mode calls below already use the list, the model
// and the radio buttons.
CTavorlinView::CTavorlinView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OffLineBufferView"));
    setWindowTitle(tr("OffLine Buffer View"));
    BuildForm();

    CViewMgr *vm = CViewMgr::GetInstance();
    vm->m_pOfflineView = this;
    // The oldest record of a wrapped capture stays where the stop found it: the pages, Find Frame, the buffer
    // files and the playback all start there.
    g_nPageFirstRecord = 0;
    // Cleared flags mean no row has been navigated to yet, so ShowSelectedDetails does nothing
    // until a key or click sets m_bNavigated.
    m_bNavigated = 0;
    m_bDetailsShown = 0;
    m_bCarryOver = 0;
    vm->m_bOfflineViewOpen = 1;
    m_bRegistered = true;

    // The name lists must exist before the first page is shown, as ShowFirstPage passes
    // m_apNameHead to the model.
    BuildFrameNameLists();
    // The mode the last closed view left in g_bOfflineAbsoluteTime is taken up again. Either call
    // also fills the list, which is why the Find button is set afterwards from the row count.
    if (g_bOfflineAbsoluteTime != 0)
        OnAbsolute();
    else
        OnRelative();
    m_pMap->setEnabled(false);
    m_pFind->setEnabled(FrameListRowCount() > 0);
    m_pList->setFocus();

    // The first page once more from the store as it is a moment after opening.
    platform::TimerHost &timers = platform::TimerHost::Main();
    // OnTimer kills the timer on its first tick, which makes it one-shot. The callback captures
    // this, so the destructor must kill it as well in case the view goes within the 50 ms.
    timers.SetTimer(kFirstPageTimer, 50, [this](unsigned id) { OnTimer(id); });
}

// Deregister reads the column widths from the list, which still exists here because QWidget
// deletes its children after this body. If closeEvent ran before, the call does nothing.
CTavorlinView::~CTavorlinView()
{
    platform::TimerHost::Main().KillTimer(kFirstPageTimer);
    Deregister();
    // The model reads the name lists; detach it before the core frees them.
    m_pModel->SetStore(nullptr, 0, 0, 1, nullptr);
}

void CTavorlinView::BuildForm()
{
    m_pList = new CColorList(this);
    m_pModel = new CMonitorListModel(this);
    m_pList->setModel(m_pModel);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setShowGrid(true);
    m_pList->verticalHeader()->hide();
    const QList<framework::GivenColumn> columns = OfflineColumns();
    for (int c = 0; c < frame_row::kColumnCount; ++c)
        m_pList->setColumnWidth(c, framework::FittedColumnWidth(m_pList, c, columns[c]));
    framework::KeepColumnsReadable(m_pList, columns);
    m_pList->SetHiddenColumns({frame_row::kColColor, frame_row::kColRawTime});
    // The filter lets the view see the list's key presses before the list acts on them; see
    // eventFilter.
    m_pList->installEventFilter(this);
    connect(m_pList, &CColorList::rowClicked, this, &CTavorlinView::OnListClicked);

    m_pFind = new QPushButton(tr("&Find Frame"), this);
    m_pSave = new QPushButton(tr("&Save"), this);
    m_pOpen = new QPushButton(tr("&Open"), this);
    m_pMap = new QPushButton(tr("&Map Channels"), this);
    m_pClose = new QPushButton(tr("&Close"), this);
    m_pTimeGroup = new QGroupBox(tr("Time Stamp"), this);
    m_pAbsolute = new QRadioButton(tr("&Absolute"), m_pTimeGroup);
    m_pRelative = new QRadioButton(tr("&Relative"), m_pTimeGroup);
    auto *groupLayout = new QVBoxLayout(m_pTimeGroup);
    groupLayout->addWidget(m_pAbsolute);
    groupLayout->addWidget(m_pRelative);
    connect(m_pFind, &QPushButton::clicked, this, &CTavorlinView::OnFindFrame);
    connect(m_pSave, &QPushButton::clicked, this, &CTavorlinView::OnSave);
    connect(m_pOpen, &QPushButton::clicked, this, &CTavorlinView::OnOpen);
    connect(m_pMap, &QPushButton::clicked, this, &CTavorlinView::OnMapChannels);
    connect(m_pClose, &QPushButton::clicked, this, &CTavorlinView::OnCloseButton);
    // The clicked signal comes from the user alone and is not emitted by setChecked, so the
    // setChecked calls in OnAbsolute and OnRelative do not start these slots again.
    connect(m_pAbsolute, &QRadioButton::clicked, this, &CTavorlinView::OnAbsolute);
    connect(m_pRelative, &QRadioButton::clicked, this, &CTavorlinView::OnRelative);

    m_pStartTime = new QLineEdit(this);
    m_pStartTime->setReadOnly(true);
    m_pStopTime = new QLineEdit(this);
    m_pStopTime->setReadOnly(true);
    m_pComment = new QLineEdit(this);
    // The limit also cuts text set by code: SetCommentText keeps a longer comment whole in
    // m_strComment, but the field, and so CommentText, holds its first 255 characters.
    m_pComment->setMaxLength(255);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_pFind);
    buttons->addWidget(m_pSave);
    buttons->addWidget(m_pOpen);
    buttons->addWidget(m_pTimeGroup);
    buttons->addWidget(m_pMap);
    buttons->addWidget(m_pClose);
    buttons->addStretch(1);

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_pList, 0, 0, 1, 4);
    grid->addLayout(buttons, 0, 4);
    grid->addWidget(new QLabel(tr("Comment"), this), 1, 0);
    grid->addWidget(m_pComment, 1, 1, 1, 3);
    grid->addWidget(new QLabel(tr("Start Time"), this), 2, 0);
    grid->addWidget(m_pStartTime, 2, 1);
    grid->addWidget(new QLabel(tr("Stop Time"), this), 2, 2);
    grid->addWidget(m_pStopTime, 2, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    resize(900, 500);
}

// Clearing before the rebuild drops the old rows and puts the horizontal scroll position back to
// the left.
void CTavorlinView::OnTimer(unsigned id)
{
    if (id != kFirstPageTimer)
        return;
    platform::TimerHost::Main().KillTimer(kFirstPageTimer);
    ClearFrameList();
    ShowFirstPage();
}

// Derives the slot of the first row and the number of rows from the store's state. In a wrapped
// store with capacity 1000 and stop index 250, first is 250 and count is 1000: row 0 shows slot
// 250, row 749 slot 999 and row 750 slot 0.
void CTavorlinView::ShowFirstPage()
{
    m_bNavigated = 0;
    m_bDetailsShown = 0;
    g_nPageFirstRecord = 0;
    CFrameStoreNode *node = FirstNode();
    const FrameBufferSettings &s = COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings;
    const bool wrapped = StoreWrapped();
    // A full ring can have its write index back at 0, so the index alone cannot tell full from
    // empty. Any of these three signs makes the whole capacity count.
    const bool full = wrapped || s.bBufferEndReached != 0 || s.bBufferFull != 0;
    // Nothing stored since the store was made or emptied, or offline without a capture: no rows.
    if (node == nullptr || !node->m_BufferA.IsAllocated() || (!full && node->m_BufferA.GetWriteIndex() == 0) ||
        (g_bOffline != 0 && g_bCaptureReady == 0)) {
        m_pModel->SetStore(nullptr, 0, 0, 1, nullptr);
        return;
    }
    CFrameRingBuffer &a = node->m_BufferA;
    const uint32_t capacity = a.GetCapacity();
    // A wrapped store holds a whole ring; its oldest record is at the stop index.
    uint32_t first = 0;
    // For a store that is not full the write index is the number of records, limited to the
    // capacity.
    uint32_t count = std::min(a.GetWriteIndex(), capacity);
    if (full) {
        count = capacity;
        // A stop index outside the ring is ignored and the list starts at slot 0.
        if (wrapped && g_nStoreStopIndex < capacity)
            first = g_nStoreStopIndex;
    }
    // The count is published before the monitoring test, so it is updated even when the list stays
    // empty because a capture runs.
    g_nOfflineRecordCount = count;
    if (g_bMonitoringStopped == 0) {
        // While monitoring runs the store is being written: no rows.
        m_pModel->SetStore(nullptr, 0, 0, 1, nullptr);
        return;
    }
    SetCommentText(TheApp().m_strBufferComment);
    SetStartTimeText(TheApp().m_strCaptureStartText);
    SetStopTimeText(TheApp().m_strCaptureStopText);
    m_pModel->SetAbsoluteTime(m_bAbsoluteTime != 0);
    m_pModel->SetStore(&a, first, count, 1, m_apNameHead);
    m_pAbsolute->setChecked(m_bAbsoluteTime != 0);
    m_pRelative->setChecked(m_bAbsoluteTime == 0);
    // Looks for one record whose bits 8 to 10 of the flags hold 0, 1 or 2, and stops at the first.
    // Flags 0x0210 give 2 and match, 0x0500 give 5 and do not; a null record counts as 7 and is
    // passed over. With capacity 0 the count is 0 too, so the modulo is never reached.
    for (uint32_t k = 0; k < count; ++k) {
        const CFrameRecord *r = a.RecordAt((first + k) % capacity);
        const uint32_t busClass = r != nullptr ? (r->nFrameFlags >> 8) & 7 : 7;
        if (busClass <= 2) {
            COzmGlobalsMgr::GetInstance()->m_bMessageFramesShown = 1;
            break;
        }
    }
    // The page start and the list's top record must name the same slot as the model's first row.
    g_nPageFirstRecord = first;
    m_pList->m_nTopRecord = first;
    m_pList->scrollToTop();
}

// Serves the radio button and the constructor. The list is rebuilt from the first page, so the
// scroll position and the selected row are not kept; Deregister saves the mode for the next view.
void CTavorlinView::OnAbsolute()
{
    m_bAbsoluteTime = 1;
    m_pAbsolute->setChecked(true);
    ClearFrameList();
    ShowFirstPage();
}

void CTavorlinView::OnRelative()
{
    m_bAbsoluteTime = 0;
    m_pRelative->setChecked(true);
    ClearFrameList();
    ShowFirstPage();
}

void CTavorlinView::OnSave()
{
    CTavorlinApp &app = TheApp();
    const QString kept = FileNamePart(app.m_strBufferFilePath);
    FileRequest req;
    req.bOpen = false;
    req.strDefaultExtension = QStringLiteral("txt");
    req.strFileName = QStringLiteral("*.txt");
    req.nFlags = kFileFlags;
    req.strFilter = platform::ResString(kFilterSave);
    req.strTitle = platform::ResString(kTitleSaveBuffer);
    req.strStartFolder = app.m_strLastFolder;
    FileAnswer answer;
    if (!ChooseFile(req, &answer)) {
        g_bBufferUnsaved = 1;
        app.m_strBufferFilePath = kept;
        app.m_strDataFilePath = kept;
    } else {
        // The old flag is held back because it is cleared before the writer runs; a failed write
        // puts it back, so an unsaved capture still prompts at the next Open.
        const uint32_t unsaved = g_bBufferUnsaved;
        g_bBufferUnsaved = 0;
        const QString path = answer.strPathName;
        QFileInfo info(path);
        // A file this user may not write is refused by the writer and kept as it is: its mode is never changed.
        CBufferFileProgress progress;
        // The progress object lives on the stack, so the pointer is valid just while
        // WriteBufferFile runs and is taken back before End.
        m_pSaveProgress = &progress;
        // The writer is given the suffix after the last dot, so run.txt passes txt.
        const bool written = WriteBufferFile(path, info.suffix(), QString(), 0);
        m_pSaveProgress = nullptr;
        progress.End();
        if (written) {
            g_bBufferUnsaved = 0;
            COzmGlobalsMgr::GetInstance()->m_bBufferSaveCancelled = 0;
            app.m_strBufferFilePath = path;
            app.m_strDataFilePath = path;
        } else {
            // The writer said why; the capture is as unsaved as it was and keeps the file it came from.
            g_bBufferUnsaved = unsaved;
        }
    }
    app.m_strLastFolder = FolderOf(app.m_strBufferFilePath);
    setFocus();
    ResetViewTitle();
}

// The core may call this at times when no save has set up a progress object; the null test then
// makes it do nothing.
void CTavorlinView::ReportProgress(uint64_t step, uint64_t steps)
{
    if (m_pSaveProgress != nullptr)
        m_pSaveProgress->Report(step, steps);
}

void CTavorlinView::OnOpen()
{
    // A line selected earlier belongs to the old content; with the flag cleared FindFrameStartLine
    // returns 0.
    g_bLineNoSelected = 0;
    if (g_bBufferUnsaved != 0) {
        const int answer =
            platform::MessageService::ShowId(kMsgBufferNotSaved, platform::MsgYesNo | platform::MsgIconQuestion);
        if (answer == platform::AnswerYes) {
            OnSave();
            COzmGlobalsMgr::GetInstance()->m_bRestartStoreAtStart = 1;
        }
    }
    // The table of channel and protocol pairs is emptied before the load, so pairs of an earlier
    // file do not reach the channel mapper.
    std::memset(m_abChannelProtocols, 0, sizeof m_abChannelProtocols);
    CTavorlinApp &app = TheApp();
    FileRequest req;
    req.bOpen = true;
    req.strDefaultExtension = QStringLiteral("txt");
    req.strFileName = QStringLiteral("*.txt");
    req.nFlags = kFileFlags;
    req.strFilter = platform::ResString(kFilterOpen);
    req.strTitle = platform::ResString(kTitleOpen);
    req.strStartFolder = app.m_strLastFolder;
    FileAnswer answer;
    if (ChooseFile(req, &answer)) {
        app.m_strLastFolder = FolderOf(answer.strPathName);
        m_bCarryOver = 0;
        // The readers report their own failures and leave the store as it was.
        ReadBufferFile(answer.strPathName);
        g_bBufferUnsaved = 0;
        app.m_bBufferLoadedSinceStart = 1;
        m_pFind->setEnabled(FrameListRowCount() > 0);
    }
    COzmGlobalsMgr::GetInstance()->m_bMessageFramesShown = 0;
    setFocus();
}

// Sets store A's read index to the slot that ShowFirstPage puts in the first row before the dialog
// runs. A wrapped store with capacity 1000 and stop index 250 starts at 250; a stop index of 1000
// lies outside and gives 0.
void CTavorlinView::OnFindFrame()
{
    CFrameStoreNode *node = FirstNode();
    if (node == nullptr)
        return;
    COzmGlobalsMgr::GetInstance()->m_nFindSource = 1;
    const uint32_t capacity = node->m_BufferA.GetCapacity();
    node->m_BufferA.SetReadIndex(StoreWrapped() && g_nStoreStopIndex < capacity ? g_nStoreStopIndex : 0);
    FindFrameDialog().Run(false, FindFrameStartLine(), this);
}

// Text that is not a number also gives 0, since toUInt returns 0 on failure.
uint32_t CTavorlinView::FindFrameStartLine() const
{
    if (!g_strSelectedLineNo.isEmpty() && g_bLineNoSelected != 0)
        return g_strSelectedLineNo.toUInt();
    return 0;
}

// The argument is a slot of the store and not a listed line; the two differ when a wrapped store
// starts at a later slot.
void CTavorlinView::ShowFoundRecord(uint32_t storeIndex)
{
    m_pList->ShowStoreRecordAtTop(storeIndex);
}

// Passes the runner a table reduced to bit 0 of each pair and applies its answer. When the runner
// returns false, records, list and button stay as they were.
void CTavorlinView::OnMapChannels()
{
    if (!MapperRunner())
        return;
    uint8_t mapping[20][20] = {};
    uint8_t present[20][20] = {};
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 20; ++c)
            present[r][c] = (m_abChannelProtocols[r][c] & 1) != 0 ? 1 : 0;
    if (!MapperRunner()(present, mapping))
        return;
    ApplyChannelMapping(mapping);
    ClearFrameList();
    ShowFirstPage();
    // The records now carry new channels while m_abChannelProtocols still describes the old ones,
    // so a second run from the same table would not fit. The core can enable the button again
    // through EnableMapChannels.
    m_pMap->setEnabled(false);
}

// Visits each counted record once and looks up its channel as stored, so exchanging two channels
// works: with 1 to 2 and 2 to 1 mapped, no record is moved twice.
void CTavorlinView::ApplyChannelMapping(const uint8_t mapping[20][20])
{
    CFrameStoreNode *node = FirstNode();
    if (node == nullptr)
        return;
    CFrameRingBuffer &a = node->m_BufferA;
    uint32_t count = a.GetWriteIndex();
    // A ring filled exactly to its end has write index 0, which would otherwise read as no
    // records.
    if (COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.bBufferFull != 0 && count == 0)
        count = a.GetCapacity();
    count = std::min(count, a.GetCapacity());
    COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t channel = 0;
        uint32_t flags = 0;
        // Both table indexes must be checked before the lookup, because channel and protocol code
        // come from the record and the table has 20 entries each way.
        if (!a.GetRecordChannelAndKind(i, &channel, &flags) || channel >= 20)
            continue;
        const int code = sfp->GetProtocolCodeFromFlags(flags, channel);
        if (code < 0 || code >= 20)
            continue;
        // Bit 0 says whether to map and the rest is the target: 11 maps to channel 5, 10 leaves
        // the record alone because bit 0 is clear, and 1 leaves it alone because the target is 0.
        const uint8_t e = mapping[channel][code];
        if ((e & 1) != 0 && (e >> 1) != 0)
            a.SetRecordChannel(i, e >> 1);
    }
}

void CTavorlinView::SelectTriggerFrame()
{
    m_pList->setFocus();
    m_pList->clearSelection();
    const int rows = m_pModel->rowCount();
    if (rows == 0)
        return;
    // rowAt returns -1 where no row lies. At the lower edge that happens when the rows do not fill
    // the viewport, and the last row is taken instead.
    int top = m_pList->rowAt(0);
    int bottom = m_pList->rowAt(m_pList->viewport()->height() - 1);
    if (top < 0)
        top = 0;
    if (bottom < 0)
        bottom = rows - 1;
    // The bottom row stands unless the loop finds a trigger frame above or at it.
    int chosen = bottom;
    for (int r = top; r <= bottom; ++r) {
        // The match is on the exact text the direction column shows, so a change of that wording
        // in the model must be made here too.
        const QString word = m_pModel->index(r, frame_row::kColDirection).data().toString();
        if (word == QLatin1String("Rx TF HVRx") || word == QLatin1String("Rx TF") ||
            word == QLatin1String("Tx TF HVTx") || word == QLatin1String("Tx TF")) {
            chosen = r;
            break;
        }
    }
    m_pList->selectRow(chosen);
    m_pList->scrollTo(m_pModel->index(chosen, 0));
}

void CTavorlinView::OnCloseButton()
{
    g_bConfigModified = 1;
    // The child frame closes, and the view with it.
    if (QWidget *frame = parentWidget())
        frame->close();
    else
        close();
}

void CTavorlinView::OnHelp()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::asprintf("%d", 10));
}

// Runs from the event filter, before the list has moved its selection, so the details code still
// reads the old row. The Up flag is passed on with that line so that the landing line can be
// worked out. Keys outside the switch leave the navigation flags alone, and details already shown
// are not built again.
void CTavorlinView::OnListKey(int key)
{
    m_bListKeyDown = 1;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_Home:
    case Qt::Key_End:
        m_bNavigated = 1;
        m_bDetailsShown = 0;
        m_bSelectedByKeyUp = key == Qt::Key_Up ? 1 : 0;
        break;
    default: break;
    }
    if (g_bInPlaceViewOpen != 0 || g_bSignalViewOpen != 0)
        ShowSelectedDetails();
}

// Clearing m_bDetailsShown makes even a second click on the same row refresh the details. The
// click flag tells the details code that the selection came from the mouse and not from a key.
void CTavorlinView::OnListClicked(int row)
{
    if (row < 0)
        return;
    m_bSelectedByClick = 1;
    m_bNavigated = 1;
    m_bDetailsShown = 0;
    ShowSelectedDetails();
}

// Plain T is consumed, which keeps it from the list's own keyboard search; T with a modifier goes
// on to the list. Other keys set the flags in OnListKey and are then passed on, so the list still
// moves.
bool CTavorlinView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pList && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_T && key->modifiers() == Qt::NoModifier) {
            SelectTriggerFrame();
            return true;
        }
        OnListKey(key->key());
    }
    return QWidget::eventFilter(watched, event);
}

// Handles keys that arrive at the view itself, for example those the list did not accept. Unlike
// the filter, T counts here with modifiers too.
void CTavorlinView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_T) {
        SelectTriggerFrame();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        OnHelp();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Focus is handed on to the list so that its keys work at once. The setFocus calls at the end of
// OnSave and OnOpen come through here as well.
void CTavorlinView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    ResetViewTitle();
    m_pList->setFocus();
}

void CTavorlinView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Empty sizes and resizes made while a configuration loads do not mark the configuration as
    // changed.
    if (TheApp().m_bLoadingConfiguration == 0 && !event->size().isEmpty())
        g_bConfigModified = 1;
}

// Withdrawing here matters because a closed widget is not necessarily deleted at once, and
// CViewMgr must not go on offering it.
void CTavorlinView::closeEvent(QCloseEvent *event)
{
    g_bConfigModified = 1;
    Deregister();
    QWidget::closeEvent(event);
}

// Runs its body once per view. The pointer test leaves a different view's registration untouched,
// and the time mode and column widths are saved while the list still exists.
void CTavorlinView::Deregister()
{
    if (!m_bRegistered)
        return;
    m_bRegistered = false;
    CViewMgr *vm = CViewMgr::GetInstance();
    if (vm->m_pOfflineView == this) {
        vm->m_pOfflineView = nullptr;
        vm->m_bOfflineViewOpen = 0;
    }
    g_bOfflineViewClosed = 1;
    g_bOfflineAbsoluteTime = m_bAbsoluteTime;
    for (int c = 0; c < frame_row::kColumnCount; ++c)
        g_anOfflineColumnWidths[c] = m_pList->columnWidth(c);
}

// Reads the field and not m_strComment, so what the user typed is what the core gets.
QString CTavorlinView::CommentText() const
{
    return m_pComment->text();
}

void CTavorlinView::SetCommentText(const QString &text)
{
    m_strComment = text;
    m_pComment->setText(text);
}

void CTavorlinView::SetStartTimeText(const QString &text)
{
    m_pStartTime->setText(text);
}

void CTavorlinView::SetStopTimeText(const QString &text)
{
    m_pStopTime->setText(text);
}

// Takes the store away from the model, which leaves no rows; the vertical position is reset later
// by ShowFirstPage.
void CTavorlinView::ClearFrameList()
{
    m_pModel->SetStore(nullptr, 0, 0, 1, nullptr);
    m_pList->horizontalScrollBar()->setValue(0);
}

int CTavorlinView::FrameListRowCount() const
{
    return m_pModel->rowCount();
}

void CTavorlinView::EnableMapChannels(bool on)
{
    m_pMap->setEnabled(on);
}

void CTavorlinView::RetitleFrame()
{
    RetitleViewFrame(this, kOfflineViewKind);
}

// The factory ignores the document it is given and makes the view without a parent; the
// constructor then registers it with CViewMgr.
void RegisterOfflineBufferView()
{
    RegisterViewFactory(QStringLiteral("OfflineBufferView"),
                        [](CTavorlinDoc *) -> QWidget * { return new CTavorlinView; });
}
