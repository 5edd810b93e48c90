#include "shell/MainFrame.h"

#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/AppSettings.h"
#include "app/CmdUI.h"
#include "app/TavorlinApp.h"
#include "mainframe/TavorlinDoc.h"
#include "device/SerialPortBridge.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "mainframe/MainFrameState.h"
#include "platform/ResString.h"
#include "platform/TimerHost.h"
#include "platform/ui/PopupMenu.h"
#include "shell/GlobalOptions.h"
#include "signals/ui/SignalView.h"
#include "transmit/ui/TransmitView.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

void InitTranslationResources();

namespace {
CMainFrame *s_mainFrame = nullptr;
} // namespace

CMainFrame *GetMainFrame()
{
    return s_mainFrame;
}

CMainFrame::CMainFrame(QWidget *parent) : QMainWindow(parent)
{
    // 1.-2. The most periodic hot-key schedulers, from the settings file.
    m_nMaxSchedulers = ReadMaxSchedulers(AppIni(), &m_szMaxSchedulers);
    // 3.-5.
    TheAppFrame().m_nRunningHotKeySchedulers = 0;
    g_bBufferUnsaved = 0;
    m_bProgressCreated = 0;
    m_bBufferSaveCancelled = 0;
    ResetInPlaceRowState();

    s_mainFrame = this;
    SetMainFrameServices(this);
    SetMainWindowCommands(this);
    setObjectName(QStringLiteral("CMainFrame"));
    InitTranslationResources();
    // The texts shown in English are noted from the start, so that a switch can give them in another language.
    InstallRecordingTranslator(nullptr);
    setWindowIcon(QIcon(QStringLiteral(":/icons/tavorlin.png")));
    m_pMdi = new QMdiArea(this);
    m_pMdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pMdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pMdi->setBackground(QColor(0x80, 0x80, 0x80));
    setCentralWidget(m_pMdi);
    // A frame that becomes the active one announces its kind and, during a save, records itself.
    connect(m_pMdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *w) {
        if (auto *f = qobject_cast<CPersistentFrame *>(w))
            f->OnSetFocus();
        if (m_pTransmitMenu != nullptr)
            m_pTransmitMenu->menuAction()->setVisible(w != nullptr && w->findChild<CTransmitView *>() != nullptr);
        if (m_pSignalMenu != nullptr)
            m_pSignalMenu->menuAction()->setVisible(w != nullptr && w->findChild<CSignalView *>() != nullptr);
    });
    setWindowTitle(platform::ResString(128));
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();

    // The frame covers the screen's width and the height of its work area.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect work = screen->availableGeometry();
        setGeometry(QRect(0, 0, screen->geometry().width(), work.height()));
    }

    SetMdiHost(this);
    SetDialogRunner(AppDialog::GlobalOptions, [] { return CGlobalOptions::Run(); });
    SetMainFrameSink(this);
    SetMainFrameDeviceEvents(this);
    // Timers of the main window that have no procedure of their own come here.
    connect(&platform::TimerHost::Main(), &platform::TimerHost::timeout, this, &CMainFrame::OnTimer);
    connect(&TheSerialPort(), &CSerialPort::serialRxChar, this,
            [this](uint8_t byte, uint32_t port) { OnSerialRxChar(byte, port); });

    // The update handlers run when a menu opens and while the program is idle (the toolbar's states).
    m_pUpdateTimer = new QTimer(this);
    connect(m_pUpdateTimer, &QTimer::timeout, this, &CMainFrame::UpdateCommandStates);
    m_pUpdateTimer->start(250);
}

CMainFrame::~CMainFrame()
{
    disconnect(&platform::TimerHost::Main(), nullptr, this, nullptr);
    // The child frames go first, while the host is still known.
    for (QMdiSubWindow *w : m_pMdi->subWindowList())
        delete w;
    if (GetMdiHost() == this)
        SetMdiHost(nullptr);
    if (GetMainFrameSink() == this)
        SetMainFrameSink(nullptr);
    if (GetMainFrameDeviceEvents() == this)
        SetMainFrameDeviceEvents(nullptr);
    if (m_pTranslator)
        QCoreApplication::removeTranslator(m_pTranslator.get());
    if (s_mainFrame == this)
        s_mainFrame = nullptr;
    if (GetMainFrameServices() == this)
        SetMainFrameServices(nullptr);
    if (GetMainWindowCommands() == this)
        SetMainWindowCommands(nullptr);
}

QWidget *CMainFrame::OpenChildFrame(CDocTemplate &tmpl, CTavorlinDoc *doc, QWidget *view)
{
    auto *frame = new CPersistentFrame(tmpl.ViewKind(), doc);
    frame->setWidget(view);
    doc->onTitleChanged = [frame](const QString &title) { frame->setWindowTitle(title); };
    // The title names the view being opened, also when a configuration load opens it rather than its command.
    g_nCurrentViewKind = tmpl.ViewKind();
    doc->SetTitle(QString());
    m_pMdi->addSubWindow(frame);
    frame->ActivateFrame();
    return frame;
}

void CMainFrame::ActivateChildFrame(QWidget *frame)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(frame)) {
        if (sub->isHidden())
            sub->show();
        m_pMdi->setActiveSubWindow(sub);
    }
}

QList<CPersistentFrame *> CMainFrame::FramesFrontToBack() const
{
    QList<CPersistentFrame *> out;
    const QList<QMdiSubWindow *> order = m_pMdi->subWindowList(QMdiArea::StackingOrder);
    for (auto it = order.crbegin(); it != order.crend(); ++it) {
        if (auto *f = qobject_cast<CPersistentFrame *>(*it))
            out.append(f);
    }
    return out;
}

void CMainFrame::ResetInPlaceRowState()
{
    for (InPlaceRowState &r : m_aInPlaceRows)
        r = InPlaceRowState();
}

void CMainFrame::BringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void CMainFrame::BuildStatusBar()
{
    // Pane 0 is the message pane; panes 1..7 follow it. The keyboard lock panes stay empty and hidden.
    static const int kWidths[8] = {0, 60, 0, 0, 0, 40, 70, 260};
    for (int i = 0; i < 8; ++i) {
        auto *pane = new QLabel(this);
        pane->setObjectName(QStringLiteral("pane%1").arg(i));
        m_panes.append(pane);
        if (i == 0) {
            // Hidden under a command's prompt, it keeps its room, so the panes beside it stay where they are.
            QSizePolicy policy = pane->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            pane->setSizePolicy(policy);
            statusBar()->addWidget(pane, 1);
            continue;
        }
        if (i >= 2 && i <= 4) {
            pane->hide();
            continue;
        }
        pane->setMinimumWidth(kWidths[i]);
        pane->setAlignment(Qt::AlignCenter);
        pane->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        statusBar()->addPermanentWidget(pane);
    }
    statusBar()->setSizeGripEnabled(true);
    // A command's prompt takes the message pane's place while the pointer rests on it; the pane's own text comes
    // back with the idle message, never both drawn over each other.
    connect(statusBar(), &QStatusBar::messageChanged, this,
            [this](const QString &message) { m_panes[0]->setVisible(message.isEmpty()); });
    SetPaneText(0, platform::ResString(63715));
    SetPaneText(1, platform::ResString(103));
    SetPaneText(5, QStringLiteral("    "));
    SetPaneText(6, platform::ResString(134).trimmed());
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

void CMainFrame::SetTesterPresentPane(bool popOut, const QString &text)
{
    if (m_panes.size() <= 5)
        return;
    m_panes[5]->setFrameStyle(QFrame::StyledPanel | (popOut ? QFrame::Raised : QFrame::Sunken));
    m_panes[5]->setText(text);
}

void CMainFrame::CreateProgressBar(uint32_t)
{
    if (m_pProgress != nullptr)
        return;
    // The bar takes the place of pane 7.
    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName(QStringLiteral("bufferProgress"));
    m_pProgress->setRange(0, 100);
    m_pProgress->setValue(0);
    m_pProgress->setTextVisible(false);
    m_pProgress->setMaximumHeight(14);
    m_pProgress->setMinimumWidth(260);
    m_panes[7]->hide();
    statusBar()->addPermanentWidget(m_pProgress);
    m_bProgressCreated = 1;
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

QAction *CMainFrame::AddCommand(QMenu *menu, uint32_t id, const char *text, Handler handler, UpdateHandler update,
                                bool checkable)
{
    QAction *a = m_actions.value(id);
    if (a == nullptr) {
        a = new QAction(QCoreApplication::translate("CMainFrame", text), this);
        a->setData(id);
        a->setObjectName(QStringLiteral("cmd%1").arg(id));
        a->setCheckable(checkable);
        m_actions.insert(id, a);
        m_texts.insert(id, QByteArray(text));
        m_handlers.insert(id, handler);
        if (update)
            m_updates.insert(id, update);
        // A checkable toolbar button shows its feature's flag: the handler flips the flag, the update shows it.
        connect(a, &QAction::triggered, this, [this, id] {
            Trigger(id);
            UpdateCommandStates();
        });
    } else if (m_texts.value(id).isEmpty() && text != nullptr && *text != '\0') {
        // A command connected before its menu item was placed: the item gives it its text.
        a->setText(QCoreApplication::translate("CMainFrame", text));
        m_texts.insert(id, QByteArray(text));
    }
    if (menu != nullptr)
        menu->addAction(a);
    return a;
}

void CMainFrame::closeEvent(QCloseEvent *e)
{
    // The close itself comes one second after the close sequence agreed, through the close timer.
    if (m_bClosing) {
        e->accept();
        return;
    }
    e->ignore();
    OnCloseRequest();
}

void CMainFrame::contextMenuEvent(QContextMenuEvent *e)
{
    QMenu *menu = BuildContextMenu();
    platform::PopupMenu(menu, e->globalPos());
}

void CMainFrame::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        RetranslateUi();
    QMainWindow::changeEvent(e);
}

void CMainFrame::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QString());
}
