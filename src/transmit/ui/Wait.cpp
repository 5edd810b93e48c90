/*
 * Lets worker threads drive one shared modal progress dialog without touching its widgets. The
 * posting functions queue calls to the dialog's thread, where steps advance the bar and a close
 * passes through OnClose, reject and OnCancel. An atomic flag, raised on showing and lowered on
 * hiding, decides whether a post is queued or dropped, so the dialog must be showing before a
 * worker's posts count.
 */
#include "transmit/ui/Wait.h"

#include "framework/ViewMgr.h"
#include "platform/ProgramGlobals.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

uint32_t g_bWaitCancelled = 0;

namespace {
CWait *s_pWait = nullptr;

void FreeWaitDialog()
{
    delete s_pWait;
    s_pWait = nullptr;
}

// Hides the dialog but keeps the object, so pointers to it stay valid; the two flags return to
// their initial values.
void ResetWaitGlobals()
{
    g_bWaitCancelled = 0;
    if (s_pWait != nullptr) {
        s_pWait->hide();
        s_pWait->m_bCancelEnabled = 1;
        s_pWait->m_bRangeSet = 0;
    }
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetWaitGlobals);
} // namespace

CWait::CWait(QWidget *parent) : COzmDialog(212, parent)
{
    setWindowTitle(tr("Please Wait..."));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Tavorlin is busy. Please wait..."), this));
    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName(QStringLiteral("Progress1"));
    m_pProgress->setTextVisible(false);
    m_pProgress->setRange(0, 100);
    m_pProgress->setValue(0);
    layout->addWidget(m_pProgress);
    // Although hidden, the button is needed: OnClose reads its enabled state to decide between
    // cancelling and beeping.
    m_pCancel = new QPushButton(tr("Cancel"), this);
    m_pCancel->setDefault(true);
    m_pCancel->hide(); // never shown
    connect(m_pCancel, &QPushButton::clicked, this, &CWait::reject);
}

bool CWait::OnInitDialog()
{
    COzmDialog::OnInitDialog();
    m_pCancel->setEnabled(m_bCancelEnabled != 0);
    return true;
}

int CWait::OnWaitStep(uintptr_t, intptr_t total)
{
    if (m_bRangeSet == 0) {
        // With total 300 the first step sets the range 0 to 300 and then moves the bar to 1, so
        // the 300th step fills it.
        m_pProgress->setRange(0, int(uint32_t(total) & 0xFFFF));
        m_pProgress->setValue(0);
        m_bRangeSet = 1;
    }
    // A step past the upper bound leaves the bar full.
    if (m_pProgress->value() < m_pProgress->maximum())
        m_pProgress->setValue(m_pProgress->value() + 1);
    return 1;
}

void CWait::OnClose()
{
    if (!m_pCancel->isEnabled()) {
        QApplication::beep();
        return;
    }
    reject();
}

void CWait::OnCancel()
{
    CViewMgr *vm = CViewMgr::GetInstance();
    if (vm->m_pOfflineView != nullptr) {
        g_bWaitCancelled = 1;
        // Makes the first step of the next job set its own range instead of continuing on this
        // one's.
        m_bRangeSet = 0;
    }
    if (vm->m_pTransmitView != nullptr && vm->m_bTransmitViewOpen != 0) {
        m_bRangeSet = 0;
        g_bWaitCancelled = 1;
    }
}

void CWait::reject()
{
    // The cancel flag is set before the base class ends the dialog, so code that resumes when it
    // closes already sees it.
    OnCancel();
    // Lets a close event raised during the base class's reject through; closeEvent ignores it at
    // other times.
    m_bClosing = true;
    COzmDialog::reject();
    m_bClosing = false;
}

void CWait::keyPressEvent(QKeyEvent *event)
{
    // Esc and Ctrl+F4 do not close the dialog.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F4) {
        event->accept();
        return;
    }
    COzmDialog::keyPressEvent(event);
}

void CWait::closeEvent(QCloseEvent *event)
{
    // The window system's close (Alt+F4, the caption) is swallowed; the worker's close goes through OnClose.
    if (!m_bClosing) {
        event->ignore();
        return;
    }
    COzmDialog::closeEvent(event);
}

void CWait::showEvent(QShowEvent *event)
{
    m_bHasWindow.store(true);
    // Runs at each showing, not just the first, so a change of m_bCancelEnabled takes effect the
    // next time the dialog is shown.
    OnInitDialog();
    COzmDialog::showEvent(event);
}

void CWait::hideEvent(QHideEvent *event)
{
    m_bHasWindow.store(false);
    COzmDialog::hideEvent(event);
}

CWait &WaitDialog()
{
    // Widgets must be created on the GUI thread, so the first call belongs there. The post routine
    // is registered once per creation and frees the dialog while the application object is being
    // destroyed.
    if (s_pWait == nullptr) {
        s_pWait = new CWait;
        qAddPostRoutine(&FreeWaitDialog);
    }
    return *s_pWait;
}

void PostWaitStep(intptr_t total)
{
    CWait *w = s_pWait;
    if (w == nullptr || !w->HasWindow())
        return;
    QMetaObject::invokeMethod(
        w, [w, total] { w->OnWaitStep(0, total); }, Qt::QueuedConnection);
}

void PostWaitClose()
{
    CWait *w = s_pWait;
    if (w == nullptr || !w->HasWindow())
        return;
    // Queued calls from one thread run in the order they were posted, so a worker's earlier steps
    // are carried out before its close.
    QMetaObject::invokeMethod(
        w, [w] { w->OnClose(); }, Qt::QueuedConnection);
}
