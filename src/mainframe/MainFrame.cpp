#include "mainframe/MainFrame.h"

#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/CmdUI.h"
#include "app/TavorlinApp.h"
#include "app/TavorlinDoc.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

#include <cstring>

namespace {
CMainFrame *s_mainFrame = nullptr;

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
} // namespace

CMainFrame *GetMainFrame()
{
    return s_mainFrame;
}

// ---- Child frames

CPersistentFrame::CPersistentFrame(uint32_t viewKind, CTavorlinDoc *doc, QWidget *parent)
    : QMdiSubWindow(parent), m_nViewKind(viewKind), m_pDoc(doc)
{
    setAttribute(Qt::WA_DeleteOnClose);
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
    if (viewKind == 1)
        g_bScrollingViewOpen = 1;
    if (viewKind == 4)
        g_bSignalViewOpen = 1;
}

CPersistentFrame::~CPersistentFrame()
{
    // The frame goes: its view kind is closed again, so the next command creates the view anew.
    CViewMgr *views = CViewMgr::GetInstance();
    switch (m_nViewKind) {
    case 1: g_bScrollingViewClosed = 1; g_bScrollingViewOpen = 0; g_pScrollingView = nullptr; break;
    case 2: g_bInPlaceViewClosed = 1; g_bInPlaceViewOpen = 0; g_bInPlaceViewActive = 0; g_pInPlaceView = nullptr; break;
    case 3: g_bOfflineViewClosed = 1; break;
    case 4: g_bSignalViewClosed = 1; g_bSignalViewOpen = 0; break;
    case 5: g_bStatusViewClosed = 1; g_bInfoViewActive = 0; g_bInfoViewOpen = 0; break;
    case 6: g_bStatisticsViewClosed = 1; break;
    case 7: g_bTransmitViewClosed = 1; break;
    case 9: g_bPlaybackViewClosed = 1; break;
    case 10: views->m_bRespViewOpen = 0; break;
    case 13: COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.bStatisticsGraphOpened = 0; break;
    case 19: views->m_bLinInfoViewOpen = 0; break;
    default: break;
    }
    if (m_nViewKind >= 15 && m_nViewKind <= 18) {
        views->m_apSignalGraphFrames[m_nViewKind - 15] = nullptr;
        TheApp().m_abSignalGraphOpen[m_nViewKind - 15] = 0;
    }
    // The frame pointer stays set until a configuration load resets it; it must not name a deleted frame, so
    // it is cleared when it names this one.
    if (FramePointerOf(m_nViewKind) == this)
        FramePointerOf(m_nViewKind) = nullptr;
    delete m_pDoc;
}

// ---- Main frame

CMainFrame::CMainFrame(QWidget *parent) : QMainWindow(parent)
{
    m_nMaxSchedulers = ReadMaxSchedulers(AppIni(), &m_szMaxSchedulers);
    s_mainFrame = this;
    m_pMdi = new QMdiArea(this);
    setCentralWidget(m_pMdi);
    setWindowTitle(QStringLiteral("Tavorlin"));
    BuildMenus();
    for (int i = 0; i < 8; ++i) {
        auto *pane = new QLabel(this);
        m_panes.append(pane);
        statusBar()->addPermanentWidget(pane);
    }
    SetMdiHost(this);
    // The update handlers run when a menu opens and while the program is idle (the toolbar's states).
    m_pUpdateTimer = new QTimer(this);
    connect(m_pUpdateTimer, &QTimer::timeout, this, &CMainFrame::UpdateCommandStates);
    m_pUpdateTimer->start(250);
}

CMainFrame::~CMainFrame()
{
    // The child frames go first, while the host is still known.
    m_pMdi->closeAllSubWindows();
    for (QMdiSubWindow *w : m_pMdi->subWindowList())
        delete w;
    if (GetMdiHost() == this)
        SetMdiHost(nullptr);
    if (s_mainFrame == this)
        s_mainFrame = nullptr;
}

QWidget *CMainFrame::OpenChildFrame(CDocTemplate &tmpl, CTavorlinDoc *doc, QWidget *view)
{
    auto *frame = new CPersistentFrame(tmpl.ViewKind(), doc);
    frame->setWidget(view);
    doc->onTitleChanged = [frame](const QString &title) { frame->setWindowTitle(title); };
    doc->SetTitle(QString());
    m_pMdi->addSubWindow(frame);
    frame->show();
    return frame;
}

void CMainFrame::ActivateChildFrame(QWidget *frame)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(frame))
        m_pMdi->setActiveSubWindow(sub);
}

void CMainFrame::ResetInPlaceRowState()
{
    for (InPlaceRowState &r : m_aInPlaceRows)
        r = InPlaceRowState();
}

void CMainFrame::BringToFront()
{
    if (isMinimized() || isMaximized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void CMainFrame::SetPaneText(int pane, const QString &text)
{
    if (pane >= 0 && pane < m_panes.size())
        m_panes[pane]->setText(text);
}

QString CMainFrame::PaneText(int pane) const
{
    return pane >= 0 && pane < m_panes.size() ? m_panes[pane]->text() : QString();
}

void CMainFrame::CreateProgressBar(uint32_t)
{
    if (m_pProgress != nullptr)
        return;
    m_pProgress = new QProgressBar(this);
    m_pProgress->setRange(0, 100);
    statusBar()->addPermanentWidget(m_pProgress);
}

void CMainFrame::SetProgressPos(int percent)
{
    if (m_pProgress != nullptr)
        m_pProgress->setValue(percent);
}

int CMainFrame::ProgressPos() const
{
    return m_pProgress != nullptr ? m_pProgress->value() : -1;
}

void CMainFrame::UpdateCommandStates()
{
    for (auto it = m_updates.cbegin(); it != m_updates.cend(); ++it) {
        QAction *a = m_actions.value(it.key());
        if (a == nullptr || !it.value())
            continue;
        CCmdUI cmd;
        it.value()(&cmd);
        if (cmd.enabled)
            a->setEnabled(*cmd.enabled);
        if (cmd.checked)
            a->setChecked(*cmd.checked);
    }
}

void CMainFrame::Trigger(uint32_t id)
{
    const Handler h = m_handlers.value(id);
    if (h)
        h();
}

QAction *CMainFrame::AddCommand(QMenu *menu, uint32_t id, const QString &text, Handler handler,
                                UpdateHandler update, bool checkable)
{
    QAction *a = m_actions.value(id);
    if (a == nullptr) {
        a = new QAction(text, this);
        a->setData(id);
        a->setCheckable(checkable);
        m_actions.insert(id, a);
        m_handlers.insert(id, handler);
        if (update)
            m_updates.insert(id, update);
        // A checkable toolbar button shows its feature's flag: the handler flips the flag, the update shows it.
        connect(a, &QAction::triggered, this, [this, id] {
            Trigger(id);
            UpdateCommandStates();
        });
    }
    if (menu != nullptr)
        menu->addAction(a);
    return a;
}

void CMainFrame::BuildMenus()
{
    CTavorlinApp &app = TheApp();
    auto cmd = [&app](void (CTavorlinAppCore::*fn)()) { return Handler([&app, fn] { (app.*fn)(); }); };
    auto upd = [&app](void (CTavorlinAppCore::*fn)(CCmdUI *) const) {
        return UpdateHandler([&app, fn](CCmdUI *c) { (app.*fn)(c); });
    };
    auto offline = upd(&CTavorlinAppCore::OnUpdateOfflineOnly);
    auto db = [&app](uint32_t id) { return Handler([&app, id] { app.OnDatabaseEditor(id); }); };

    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("E&xit"), this, &QWidget::close);

    QMenu *config = menuBar()->addMenu(tr("&Configuration"));
    AddCommand(config, 32816, tr("&Transmit Frame Table"), cmd(&CTavorlinAppCore::OnTransmitFrameTable));
    AddCommand(config, 32801, tr("F&ilter Table"), cmd(&CTavorlinAppCore::OnFilterTable),
               upd(&CTavorlinAppCore::OnUpdateFilterTable));
    AddCommand(config, 32788, tr("&Buffer Configuration"), Handler(),
               upd(&CTavorlinAppCore::OnUpdateBufferConfiguration));
    AddCommand(config, 32800, tr("&Hardware Configuration"), Handler(),
               upd(&CTavorlinAppCore::OnUpdateHardwareConfiguration));
    AddCommand(config, 32808, tr("&Trigger Configuration"), cmd(&CTavorlinAppCore::OnTriggerConfiguration),
               upd(&CTavorlinAppCore::OnUpdateTriggerConfiguration));
    AddCommand(config, 32855, tr("&Frame Responder"), cmd(&CTavorlinAppCore::OnFrameResponder),
               upd(&CTavorlinAppCore::OnUpdateFrameResponder));
    AddCommand(config, 32916, tr("User Configured Scheduler"), cmd(&CTavorlinAppCore::OnUserConfiguredScheduler),
               upd(&CTavorlinAppCore::OnUpdateUserConfiguredScheduler));
    AddCommand(config, 32938, tr("Program Blocks"), cmd(&CTavorlinAppCore::OnProgramBlocks),
               upd(&CTavorlinAppCore::OnUpdateProgramBlocks));
    AddCommand(config, 32955, tr("Global Options"), cmd(&CTavorlinAppCore::OnGlobalOptions));
    QMenu *filterMode = config->addMenu(tr("Fi&lterMode"));
    AddCommand(filterMode, 32818, tr("Filter &ON"), cmd(&CTavorlinAppCore::OnFilterOn),
               upd(&CTavorlinAppCore::OnUpdateFilterOn));
    AddCommand(filterMode, 32819, tr("Filter O&FF"), cmd(&CTavorlinAppCore::OnFilterOff),
               upd(&CTavorlinAppCore::OnUpdateFilterOff));

    QMenu *display = menuBar()->addMenu(tr("&Display"));
    QMenu *scrolling = display->addMenu(tr("Scrolling Monitor"));
    AddCommand(scrolling, 32993, tr("With Grid"), cmd(&CTavorlinAppCore::OnScrollingWithGrid),
               upd(&CTavorlinAppCore::OnUpdateScrollingWithGrid));
    AddCommand(scrolling, 32994, tr("No Grid"), cmd(&CTavorlinAppCore::OnScrollingNoGrid),
               upd(&CTavorlinAppCore::OnUpdateScrollingNoGrid));
    AddCommand(display, 32784, tr("InPlace Monitor"), cmd(&CTavorlinAppCore::OnInPlaceMonitor));
    AddCommand(display, 32786, tr("Offline Buffer View"), cmd(&CTavorlinAppCore::OnOfflineBufferView));
    AddCommand(display, 32787, tr("Signal Monitor"), cmd(&CTavorlinAppCore::OnSignalMonitor));
    AddCommand(display, 32790, tr("Information View"), cmd(&CTavorlinAppCore::OnInformationView));
    AddCommand(display, 32791, tr("Statistics &View"), cmd(&CTavorlinAppCore::OnStatisticsView),
               upd(&CTavorlinAppCore::OnUpdateStatisticsView));
    AddCommand(display, 32882, tr("Diagnostic View"), cmd(&CTavorlinAppCore::OnDiagnosticView));

    QMenu *database = menuBar()->addMenu(tr("Data&base"));
    AddCommand(database, 32771, tr("Associate Database(s)"), db(32771), offline);
    AddCommand(database, 32777, tr("Non-Diag. Frame Data"), db(32777), offline);
    AddCommand(database, 32778, tr("Non-Diag. Signal Data"), db(32778), offline);
    AddCommand(database, 32779, tr("Unit Description"), db(32779), offline);
    QMenu *diagFrame = database->addMenu(tr("Diag. Frame"));
    AddCommand(diagFrame, 32948, tr("Diag. Frame Physical Address"), db(32948), offline);
    AddCommand(diagFrame, 32950, tr("Diag. Frame Functional Address"), db(32950), offline);
    AddCommand(nullptr, 32949, tr("Diag. Signal Data"), db(32949), offline);
    AddCommand(nullptr, 32772, tr("New Database"), Handler(), offline);
    AddCommand(nullptr, 32773, tr("Import Database"), Handler(), upd(&CTavorlinAppCore::OnUpdateImportDatabase));
    AddCommand(nullptr, 32775, tr("Transmit Frames"), Handler(), upd(&CTavorlinAppCore::OnUpdateAlwaysDisabled));

    QMenu *diag = menuBar()->addMenu(tr("Dia&gnostics"));
    AddCommand(diag, 32792, tr("Setup &Diagnostic Configuration"),
               cmd(&CTavorlinAppCore::OnSetupDiagnosticConfiguration),
               upd(&CTavorlinAppCore::OnUpdateSetupDiagnosticConfiguration));
    AddCommand(diag, 32793, tr("Load Diagnostic Configuration"), cmd(&CTavorlinAppCore::OnLoadDiagnosticConfiguration),
               upd(&CTavorlinAppCore::OnUpdateLoadDiagnosticConfiguration));
    AddCommand(diag, 32794, tr("Save Diagnostic Configuration"), cmd(&CTavorlinAppCore::OnSaveDiagnosticConfiguration),
               upd(&CTavorlinAppCore::OnUpdateSaveDiagnosticConfiguration));

    QMenu *playback = menuBar()->addMenu(tr("&Playback"));
    AddCommand(playback, 32952, tr("Start Playback"), cmd(&CTavorlinAppCore::OnStartPlayback),
               upd(&CTavorlinAppCore::OnUpdateStartPlayback));
    playback->addAction(m_actions.value(32786));

    QMenu *help = menuBar()->addMenu(tr("&Help"));
    AddCommand(help, 57664, tr("&About Tavorlin..."), cmd(&CTavorlinAppCore::OnAppAbout));

    QToolBar *bar = addToolBar(tr("Toolbar"));
    bar->addAction(AddCommand(nullptr, 32774, tr("Scrolling Monitor"), cmd(&CTavorlinAppCore::OnScrollingMonitor)));
    bar->addAction(m_actions.value(32801));
    bar->addAction(m_actions.value(32855));
    bar->addAction(AddCommand(nullptr, 32985, tr("Enable/Disable Filter"), cmd(&CTavorlinAppCore::OnToggleFilter),
                              upd(&CTavorlinAppCore::OnUpdateToggleFilter), true));
    bar->addAction(AddCommand(nullptr, 32986, tr("Enable/Disable Frame Responder"),
                              cmd(&CTavorlinAppCore::OnToggleResponder),
                              upd(&CTavorlinAppCore::OnUpdateToggleResponder), true));
    bar->addAction(AddCommand(nullptr, 32987, tr("Enable/Disable UCS"), cmd(&CTavorlinAppCore::OnToggleUcs),
                              upd(&CTavorlinAppCore::OnUpdateToggleUcs), true));
    bar->addAction(AddCommand(nullptr, 32988, tr("Enable/Disable Program Blocks"),
                              cmd(&CTavorlinAppCore::OnToggleProgramBlocks),
                              UpdateHandler([&app](CCmdUI *c) { app.OnUpdateToggleProgramBlocks(c); }), true));

    for (QMenu *m : menuBar()->findChildren<QMenu *>())
        connect(m, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
}
