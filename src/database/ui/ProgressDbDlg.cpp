#include "database/ui/ProgressDbDlg.h"

#include "app/TavorlinApp.h"
#include "platform/EventPump.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {
CProgressDbDlg *s_pProgress = nullptr;

void FreeProgressDialog()
{
    delete s_pProgress;
    s_pProgress = nullptr;
}

// The dialog shows its last status a moment before it goes.
constexpr int kEndDelayMs = 200;
} // namespace

CProgressDbDlg::CProgressDbDlg(QWidget *parent) : COzmDialog(250, parent)
{
    setWindowTitle(tr("File Conversion..."));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Progress Information"), this);
    auto *inner = new QVBoxLayout(group);
    m_pStatus = new QLabel(group);
    m_pStatus->setObjectName(QStringLiteral("Status"));
    m_pStatus->setAlignment(Qt::AlignCenter);
    m_pStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    inner->addWidget(m_pStatus);
    m_pProgress = new QProgressBar(group);
    m_pProgress->setObjectName(QStringLiteral("Progress"));
    m_pProgress->setTextVisible(false);
    m_pProgress->setRange(0, 100);
    m_pProgress->setValue(0);
    inner->addWidget(m_pProgress);
    layout->addWidget(group);
    auto *ok = new QPushButton(tr("OK"), this);
    ok->hide();
    m_pCancel = new QPushButton(tr("Cancel"), this);
    // Return is no Cancel: a key pressed on the dialog before this one and still held, or pressed out of habit
    // while the run goes, would stop a run nobody asked to stop. Escape, the close box and a click on Cancel are.
    m_pCancel->setAutoDefault(false);
    m_pCancel->setDefault(false);
    layout->addWidget(m_pCancel, 0, Qt::AlignCenter);
    connect(m_pCancel, &QPushButton::clicked, this, &CProgressDbDlg::OnCancel);
    // The Cancel button has the focus: its keys are looked at before it takes them.
    m_pCancel->installEventFilter(this);
    m_pEndTimer = new QTimer(this);
    m_pEndTimer->setSingleShot(true);
    connect(m_pEndTimer, &QTimer::timeout, this, &CProgressDbDlg::OnEndTimer);
}

void CProgressDbDlg::BeginRun()
{
    m_bEndAsked.store(false);
    m_nLatchedEnd = 0;
    m_pEndTimer->stop();
}

int CProgressDbDlg::RunPass(const std::function<void()> &work)
{
    BeginRun();
    QThread *thread = QThread::create([this, work] {
        work();
        // A worker that stopped without a word must not leave the dialog up.
        if (!m_bEndAsked.load())
            CloseFailed();
    });
    thread->start();
    // The dialog runs modally while the worker goes; the user's input reaches it alone (its Cancel button).
    setResult(0);
    show();
    platform::PumpOptions options;
    options.modalWindowShown = true;
    platform::PumpUntil([this] { return !isVisible(); }, std::numeric_limits<uint32_t>::max(), options);
    const int result = this->result();
    thread->wait();
    delete thread;
    return result;
}

void CProgressDbDlg::SetRange(int lower, int upper)
{
    m_nLower.store(lower);
    m_nUpper.store(upper);
    QMetaObject::invokeMethod(
        this, [this, lower, upper] { m_pProgress->setRange(lower, upper); }, Qt::QueuedConnection);
}

void CProgressDbDlg::SetStep(int step)
{
    m_nStep.store(step);
}

void CProgressDbDlg::SetPos(int position)
{
    m_nPos.store(position);
    QMetaObject::invokeMethod(
        this, [this, position] { m_pProgress->setValue(position); }, Qt::QueuedConnection);
}

void CProgressDbDlg::StepIt()
{
    // As a progress control steps: past the upper bound it starts again at the lower one.
    int next = m_nPos.load() + m_nStep.load();
    if (next > m_nUpper.load())
        next = m_nLower.load() + (next - m_nUpper.load()) % std::max(1, m_nUpper.load() - m_nLower.load());
    SetPos(next);
}

void CProgressDbDlg::SetCaption(const QString &caption)
{
    QMetaObject::invokeMethod(
        this, [this, caption] { setWindowTitle(caption); }, Qt::QueuedConnection);
}

void CProgressDbDlg::SetStatus(const QString &status)
{
    QMetaObject::invokeMethod(
        this, [this, status] { m_pStatus->setText(status); }, Qt::QueuedConnection);
}

void CProgressDbDlg::CloseSucceeded()
{
    RequestEnd(1);
}

void CProgressDbDlg::CloseFailed()
{
    RequestEnd(2);
}

void CProgressDbDlg::RequestEnd(int mode)
{
    m_bEndAsked.store(true);
    QMetaObject::invokeMethod(
        this, [this, mode] { ApplyEnd(mode); }, Qt::QueuedConnection);
}

void CProgressDbDlg::ApplyEnd(int mode)
{
    m_nEndMode = mode;
    if (!isVisible()) {
        m_nLatchedEnd = mode;
        return;
    }
    m_pEndTimer->start(kEndDelayMs);
}

void CProgressDbDlg::OnEndTimer()
{
    m_nLatchedEnd = 0;
    if (m_nEndMode == 1)
        done(QDialog::Accepted);
    else
        done(QDialog::Rejected);
}

void CProgressDbDlg::OnCancel()
{
    TheApp().m_bCancelRequested = 1;
}

void CProgressDbDlg::reject()
{
    OnCancel(); // the dialog stays until the worker ends it
}

bool CProgressDbDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Enter pressed on the dialog before this one (its Convert or OK) and still held repeats into the Cancel
    // button once this dialog is up: the repeats are dropped, or they would cancel a run nobody asked to stop.
    if (watched == m_pCancel && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->isAutoRepeat())
        return true;
    return COzmDialog::eventFilter(watched, event);
}

void CProgressDbDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    COzmDialog::keyPressEvent(event);
}

void CProgressDbDlg::closeEvent(QCloseEvent *event)
{
    OnCancel();
    event->ignore();
}

void CProgressDbDlg::showEvent(QShowEvent *event)
{
    m_bHasWindow.store(true);
    COzmDialog::showEvent(event);
    if (m_nLatchedEnd != 0) {
        m_nEndMode = m_nLatchedEnd;
        m_pEndTimer->start(kEndDelayMs);
    }
}

void CProgressDbDlg::hideEvent(QHideEvent *event)
{
    m_bHasWindow.store(false);
    COzmDialog::hideEvent(event);
}

CProgressDbDlg &ProgressDbDialog()
{
    if (s_pProgress == nullptr) {
        s_pProgress = new CProgressDbDlg;
        qAddPostRoutine(&FreeProgressDialog);
    }
    return *s_pProgress;
}
