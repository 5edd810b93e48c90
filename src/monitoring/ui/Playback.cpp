/*
 * Starts and stops playback of the stored buffer from a small form, and publishes that form as
 * g_pPlaybackView so that other code can update it. The caption of the button is the form's state:
 * OnStartPlayback compares it with the start text to decide which way to go, and SetStartStopText
 * changes caption and state together. Starting passes the work to the main window's services;
 * stopping ends the device schedulers, then monitoring, and resets the playback last. OnDestroy
 * withdraws the form and ends a playback that is still running online.
 */
#include "monitoring/ui/Playback.h"

#include "app/AppCoreGlobals.h"
#include "app/VXDevice.h"
#include "framework/StatusViewSink.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ViewMgr.h"
#include "framework/ui/MainWindowCommands.h"
#include "framework/ui/ViewRegistry.h"
#include "mainframe/MainFrameServices.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"
#include "platform/ResString.h"
#include "platform/ui/PopupMenu.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace {
// String resources for the two captions. They are compared as well as shown, so the two texts must
// differ.
constexpr unsigned kMsgStartPlayback = 63656;
constexpr unsigned kMsgStopPlayback = 63587;
} // namespace

CPlayback::CPlayback(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CPlayback"));
    setWindowTitle(tr("Playback"));
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("FramesTransmitted"), this), 0, 0);
    m_pFramesSent = new QLineEdit(QStringLiteral("0"), this);
    m_pFramesSent->setReadOnly(true);
    layout->addWidget(m_pFramesSent, 0, 1);
    m_pStartStop = new QPushButton(platform::ResString(kMsgStartPlayback), this);
    m_pStartStop->setDefault(true);
    layout->addWidget(m_pStartStop, 1, 0, 1, 2);
    m_pContinuous = new QRadioButton(tr("Play &Continuous"), this);
    m_pOnce = new QRadioButton(tr("Play &Once"), this);
    layout->addWidget(m_pContinuous, 2, 0);
    layout->addWidget(m_pOnce, 2, 1);
    connect(m_pStartStop, &QPushButton::clicked, this, [this] { OnStartPlayback(); });
    // Comes last because it writes to the controls created above.
    OnInitialUpdate();
}

// OnDestroy may already have run when the frame closed; its guard makes this second call harmless.
CPlayback::~CPlayback()
{
    OnDestroy();
    g_bPlaybackStopRequested = 0;
}

void CPlayback::FitFrameToForm()
{
    // The frame has no sizing border: it takes the size of the form, larger or smaller than it was made.
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (frame == nullptr || frame->isMaximized() || frame->isMinimized())
        return;
    // Brings the layout up to date first, so that the frame's size hint reflects the finished
    // form.
    if (layout() != nullptr)
        layout()->activate();
    frame->resize(frame->sizeHint());
}

// Fits only on the first showing, so later showings leave the frame's size alone.
void CPlayback::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_bFitted) {
        m_bFitted = true;
        FitFrameToForm();
    }
}

void CPlayback::OnInitialUpdate()
{
    // The newest form takes over the pointer, which is why OnDestroy clears it only when it still
    // points to the form being closed.
    g_pPlaybackView = this;
    COzmGlobalsMgr::GetInstance()->m_nPlaybackViewState = 1;
    m_pStartStop->setText(platform::ResString(kMsgStartPlayback));
    m_pFramesSent->setText(QStringLiteral("0"));
    (TheAppFrame().m_bPlaybackContinuous != 0 ? m_pContinuous : m_pOnce)->setChecked(true);
}

// One entry for both directions, used by the button and by StopPlayback; the present caption
// decides, not the caller.
void CPlayback::OnStartPlayback()
{
    CTavorlinAppFrame &frameState = TheAppFrame();
    // Stored before the start, so the choice is in place when StartPlayback runs.
    frameState.m_bPlaybackContinuous = m_pContinuous->isChecked() ? 1 : 0;
    if (m_pStartStop->text() == platform::ResString(kMsgStartPlayback)) {
        m_pStartStop->setText(platform::ResString(kMsgStopPlayback));
        m_pContinuous->setEnabled(false);
        m_pOnce->setEnabled(false);
        m_pFramesSent->setText(QStringLiteral("0"));
        // A stop request left from the last run must be gone before the new one begins.
        g_bPlaybackStopRequested = 0;
        // Only the Information view's list gets this line, not the program's list of lines.
        // The Information view is open however it was opened (its command, a configuration load, start-up).
        CViewMgr *views = CViewMgr::GetInstance();
        if (g_bLinEmulationConfigured != 0 && views->m_bStatusViewOpen != 0 && views->m_pStatusView != nullptr)
            views->m_pStatusView->AppendInfoLine(
                QStringLiteral("LIN Frames will not be Playback on emulation configured channel"));
        // Called after caption, buttons and counter are set, so anything the call changes on the
        // form is not overwritten here.
        if (IMainFrameServices *frame = GetMainFrameServices())
            frame->StartPlayback();
        return;
    }
    // Stop.
    if (g_pPlaybackView != nullptr)
        g_pPlaybackView->SetStartStopText(platform::ResString(kMsgStartPlayback));
    m_pContinuous->setEnabled(true);
    m_pOnce->setEnabled(true);
    // Raised before the schedulers are torn down.
    g_bPlaybackStopRequested = 1;
    frameState.m_bPlaybackContinuous = 0;
    g_nPlaybackStep = 1;
    IMainFrameServices *frame = GetMainFrameServices();
    // Read before ResetPlayback runs at the end; without a main window it is 0.
    const uint32_t last = frame != nullptr ? frame->PlaybackLastScheduler() : 0;
    if (g_pVXDevice != nullptr) {
        // Scheduler 0 is ended in every case, then 1 up to and including the last: with last = 3
        // the ids 0, 1, 2 and 3 are ended and destroyed.
        g_pVXDevice->EndScheduler(0);
        g_pVXDevice->DestroyScheduler(0);
        for (uint32_t id = 1; id <= last; ++id) {
            g_pVXDevice->EndScheduler(id);
            g_pVXDevice->DestroyScheduler(id);
        }
    }
    RunMonitoringStopCommand();
    m_pStartStop->setEnabled(true);
    g_bBufferReadyOffline = 1;
    if (frame != nullptr)
        frame->ResetPlayback();
}

// Runs its body once, though both the frame's close and the destructor can call it.
void CPlayback::OnDestroy()
{
    if (m_bDestroyed)
        return;
    m_bDestroyed = true;
    // Monitoring is stopped only when online with a playback active, so closing an idle form
    // leaves ordinary monitoring running. The test has to come before the flag is cleared.
    if (g_bOffline == 0 && g_bPlaybackActive != 0)
        RunMonitoringStopCommand();
    g_bPlaybackActive = 0;
    COzmGlobalsMgr::GetInstance()->m_nPlaybackViewState = 0;
    if (g_pPlaybackView == this)
        g_pPlaybackView = nullptr;
}

QString CPlayback::StartStopText() const
{
    return m_pStartStop->text();
}

// The actions still belong to the main window, as QMenu::addAction takes no ownership, so deleting
// the menu leaves them intact. Ids without an action are skipped, and without a main window the
// menu is empty.
QMenu *CPlayback::BuildContextMenu(QWidget *parent)
{
    // The Configuration commands in their context-menu order, with the main window's current states.
    static const uint32_t kCommands[] = {32816, 32788, 32808, 32800, 32801, 32855, 32916, 32938, 32968, 32955};
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("PlaybackContextMenu"));
    if (IMainWindowCommands *frame = GetMainWindowCommands()) {
        frame->UpdateCommandStates();
        for (uint32_t id : kCommands)
            if (QAction *action = frame->Action(id))
                menu->addAction(action);
    }
    return menu;
}

void CPlayback::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = BuildContextMenu(this);
    platform::PopupMenu(menu, event->globalPos());
    event->accept();
}

void CPlayback::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("59"));
}

void CPlayback::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Only the start caption unlocks the two play choices; any other text leaves them as they are.
void CPlayback::SetStartStopText(const QString &text)
{
    m_pStartStop->setText(text);
    if (text == platform::ResString(kMsgStartPlayback)) {
        m_pContinuous->setEnabled(true);
        m_pOnce->setEnabled(true);
    }
}

void CPlayback::EnableStartStop(bool on)
{
    m_pStartStop->setEnabled(on);
}

void CPlayback::SetFramesSent(const QString &text)
{
    m_pFramesSent->setText(text);
}

// The factory ignores the document and returns a form without a parent.
void RegisterPlaybackView()
{
    RegisterViewFactory(QStringLiteral("Playback"), [](CTavorlinDoc *) { return new CPlayback; });
}
