/*
 * Builds the merge dialog, starts the merge on a worker thread and gives that thread its way back
 * to the widgets. The worker gets copies of the source and target paths and a link object; the
 * link carries its calls over to the dialog's thread, nearly all of them waiting for the result.
 * In the other direction the dialog only raises m_bCancelRequested, which the worker reads at its
 * checkpoints. The dialog ends by a short timer when the worker asks for it, or at once on Cancel
 * while no merge runs.
 */
#include "database/convert/ui/MergeDbDlg.h"

#include "app/TavorlinApp.h"
#include "database/convert/DbMergeEngine.h"
#include "database/convert/ui/MergListCtrl.h"
#include "database/convert/ui/MergeErrorInfo.h"
#include "app/ImportProgress.h"
#include "framework/OzmSFPMgr.h"
#include "mainframe/MainFrameState.h"
#include "platform/ResString.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

QString g_strMergeTargetPath;

namespace {

// The runner lives in a function-local static, so it is shared by all dialogs and stays set until
// it is replaced; an empty one means the report is shown with exec().
std::function<int(CMergeErrorInfo &)> &ReportRunner()
{
    static std::function<int(CMergeErrorInfo &)> runner;
    return runner;
}

// Runs f on the dialog's thread and waits for it (a worker's call); at once on that thread.
template <class F>
void OnUiThread(QObject *dialog, F f)
{
    // A blocking queued call to the caller's own thread would wait for itself forever, so that
    // case calls f directly. Because the other case waits too, f may capture the caller's locals
    // by reference.
    if (QThread::currentThread() == dialog->thread())
        f();
    else
        QMetaObject::invokeMethod(dialog, f, Qt::BlockingQueuedConnection);
}

// The dialog's progress bar as the merge's writer drives it.
class BarProgress : public IImportProgress {
public:
    explicit BarProgress(CMergeDbDlg *dlg) : m_dlg(dlg) {}
    void SetRange(int lower, int upper) override
    {
        // An upper bound below the lower one is raised to it: 5 to 3 becomes 5 to 5.
        OnUiThread(m_dlg, [=, this] { m_dlg->ProgressBar()->setRange(lower, std::max(lower, upper)); });
    }
    void SetStep(int step) override { m_step = step; }
    void SetPos(int position) override
    {
        OnUiThread(m_dlg, [=, this] { m_dlg->ProgressBar()->setValue(position); });
    }
    int Pos() const override
    {
        int p = 0;
        OnUiThread(m_dlg, [&] { p = m_dlg->ProgressBar()->value(); });
        return p;
    }
    void StepIt() override
    {
        OnUiThread(m_dlg, [this] {
            QProgressBar *bar = m_dlg->ProgressBar();
            // QProgressBar ignores a value outside its range, so the step is cut at the maximum:
            // at 96 of 100 a step of 10 gives 100, where 106 would leave the bar at 96.
            bar->setValue(std::min(bar->maximum(), bar->value() + m_step));
        });
    }
    void SetCaption(const QString &) override {}
    void SetStatus(const QString &status) override
    {
        OnUiThread(m_dlg, [=, this] { m_dlg->StatusEdit()->setText(status); });
    }
    bool HasWindow() const override { return true; }
    void End(bool) override {}

private:
    CMergeDbDlg *m_dlg;
    int m_step = 1;
};

} // namespace

// What the merge worker reaches of the dialog: every call runs on the dialog's thread.
class MergeDialogLink : public IMergeDialogLink {
public:
    explicit MergeDialogLink(CMergeDbDlg *dlg) : m_dlg(dlg), m_progress(dlg) {}
    void MarkRow(int row, bool merged) override
    {
        OnUiThread(m_dlg, [=, this] {
            // The row is looked up when the call arrives on the dialog's thread; a row without a
            // mark item is passed over.
            QTableWidgetItem *mark = m_dlg->m_pFiles->item(row, 0);
            if (mark == nullptr)
                return;
            mark->setText(QString());
            mark->setIcon(m_dlg->style()->standardIcon(merged ? QStyle::SP_DialogApplyButton
                                                              : QStyle::SP_DialogCancelButton));
            mark->setData(Qt::UserRole, merged ? 0 : 1); // image 0 the tick, 1 the cross
        });
    }
    // Goes through the same object as the writer's progress, so both write to the one status field
    // and the later text stands.
    void SetStatus(const QString &text) override { m_progress.SetStatus(text); }
    IImportProgress *Progress() override { return &m_progress; }
    void MergeBegins() override
    {
        OnUiThread(m_dlg, [this] {
            m_dlg->m_pMerge->setEnabled(false);
            m_dlg->m_pSaveAs->setEnabled(false);
            m_dlg->m_pCancel->setFocus();
        });
    }
    void SetWaitCursor(bool on) override
    {
        // Queued without waiting: the worker's last call may come after the dialog has ended.
        QMetaObject::invokeMethod(qApp, [on] {
            // Qt stacks override cursors, so each call with true needs one with false to bring the
            // normal cursor back.
            if (on)
                QApplication::setOverrideCursor(Qt::WaitCursor);
            else
                QApplication::restoreOverrideCursor();
        }, Qt::QueuedConnection);
    }
    bool RunReport(const CDbMergeEngine &engine) override
    {
        int result = QDialog::Rejected;
        OnUiThread(m_dlg, [&] {
            // The report is built inside the call because widgets belong to the user-interface
            // thread. The worker waits until it is closed, which keeps the engine reference valid
            // and the engine unchanged by that thread meanwhile.
            CMergeErrorInfo report(engine);
            result = ReportRunner() ? ReportRunner()(report) : report.exec();
        });
        return result == QDialog::Accepted;
    }
    bool HasWindow() const override { return true; }
    void CloseWithOk() override
    {
        // The call waits only until the close timer is started, not until the dialog has ended, so
        // the worker can go on to its own end.
        OnUiThread(m_dlg, [this] { m_dlg->CloseWithOk(); });
    }
    void CloseWithCancel() override
    {
        OnUiThread(m_dlg, [this] { m_dlg->CloseWithCancel(); });
    }

private:
    CMergeDbDlg *m_dlg;
    BarProgress m_progress;
};

CMergeDbDlg::CMergeDbDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dialog247"));
    setWindowTitle(tr("Merge Database"));
    auto *top = new QVBoxLayout(this);
    auto *filesBox = new QGroupBox(tr("Database files to be merged..."), this);
    auto *filesLayout = new QVBoxLayout(filesBox);
    m_pFiles = new CMergListCtrl(filesBox);
    // The list is as wide as its columns: the paths and the "..." button at the end of the path cell are in view
    // without a sideways scroll.
    m_pFiles->setMinimumWidth(m_pFiles->columnWidth(0) + m_pFiles->columnWidth(1) + 2 * m_pFiles->frameWidth() +
                              m_pFiles->verticalScrollBar()->sizeHint().width());
    filesLayout->addWidget(m_pFiles);
    top->addWidget(filesBox);
    auto *targetBox = new QGroupBox(this);
    auto *targetLayout = new QHBoxLayout(targetBox);
    m_pSaveAs = new QPushButton(tr("Merge and &Save As..."), targetBox);
    m_pTarget = new QLineEdit(targetBox);
    m_pTarget->setObjectName(QStringLiteral("control1534"));
    m_pTarget->setReadOnly(true);
    targetLayout->addWidget(m_pSaveAs);
    targetLayout->addWidget(m_pTarget, 1);
    top->addWidget(targetBox);
    auto *statusBox = new QGroupBox(tr("Merge Status"), this);
    auto *statusLayout = new QVBoxLayout(statusBox);
    m_pStatus = new QLineEdit(statusBox);
    m_pStatus->setObjectName(QStringLiteral("control1576"));
    m_pStatus->setReadOnly(true);
    m_pStatus->setAlignment(Qt::AlignCenter);
    m_pProgress = new QProgressBar(statusBox);
    m_pProgress->setRange(0, 100);
    m_pProgress->setValue(0);
    m_pProgress->setTextVisible(false);
    statusLayout->addWidget(m_pStatus);
    statusLayout->addWidget(m_pProgress);
    top->addWidget(statusBox);
    auto *buttons = new QHBoxLayout;
    m_pMerge = new QPushButton(tr("&Merge Database"), this);
    m_pCancel = new QPushButton(tr("Cancel"), this);
    // Enter presses Cancel unless another auto-default button has the focus; the two commands that
    // write are taken out of that choice below.
    m_pCancel->setDefault(true);
    m_pMerge->setAutoDefault(false);
    m_pSaveAs->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(m_pMerge);
    buttons->addWidget(m_pCancel);
    top->addLayout(buttons);
    m_pCloseTimer = new QTimer(this);
    m_pCloseTimer->setSingleShot(true);
    m_pCloseTimer->setInterval(200);
    // done() is used rather than reject(), which is overridden here and would turn the worker's
    // own close request into a cancel request while the thread is still finishing.
    connect(m_pCloseTimer, &QTimer::timeout, this,
            [this] { done(m_nCloseResult == 1 ? QDialog::Accepted : QDialog::Rejected); });
    connect(m_pSaveAs, &QPushButton::clicked, this, &CMergeDbDlg::OnSaveAsButton);
    connect(m_pMerge, &QPushButton::clicked, this, &CMergeDbDlg::OnMergeDatabase);
    connect(m_pCancel, &QPushButton::clicked, this, &CMergeDbDlg::OnCancelMerge);
    connect(m_pFiles, &CMergListCtrl::BrowseRequested, this, &CMergeDbDlg::OnSelectFiles);
    connect(m_pFiles, &CMergListCtrl::ContextMenuRequested, this, &CMergeDbDlg::ShowContextMenu);
    m_pLink = std::make_unique<MergeDialogLink>(this);

    // Opening: no merge, no format, no target.
    CTavorlinApp &app = TheApp();
    // These values live outside the dialog and would otherwise carry over from an earlier opening.
    g_bMergeRunning = 0;
    app.m_bMergeFormatSet = 0;
    app.m_strMergeFormat.clear();
    g_strMergeTargetPath.clear();
    AddBlankRow();
}

CMergeDbDlg::~CMergeDbDlg()
{
    // The worker uses m_pLink, which is destroyed after this body, and a QThread may not be
    // deleted while it runs; hence the wait first.
    if (m_pWorker != nullptr) {
        m_pWorker->wait();
        delete m_pWorker;
    }
}

void CMergeDbDlg::SetReportRunner(std::function<int(CMergeErrorInfo &)> runner)
{
    ReportRunner() = std::move(runner);
}

// m_nFileRows is not raised, as this row is no source; its "0" in column 2 is what keeps the
// delete commands from removing it.
void CMergeDbDlg::AddBlankRow()
{
    const int row = m_pFiles->m_nFileRows;
    m_pFiles->insertRow(row);
    m_pFiles->setItem(row, 0, new QTableWidgetItem(QStringLiteral("     ")));
    m_pFiles->setItem(row, 1, new QTableWidgetItem(QString(128, QLatin1Char(' '))));
    m_pFiles->setItem(row, 2, new QTableWidgetItem(QStringLiteral("0")));
}

// Inserting at m_nFileRows pushes the blank entry row down: with two sources the blank row is at
// 2, the new source takes 2, the blank row moves to 3 and the count becomes 3. Nothing is checked
// here; the caller has to refuse duplicates and unsuitable files beforehand.
void CMergeDbDlg::AddSource(const QString &path)
{
    const int row = m_pFiles->m_nFileRows;
    m_pFiles->insertRow(row);
    m_pFiles->setItem(row, 0, new QTableWidgetItem(QStringLiteral("     ")));
    m_pFiles->setItem(row, 1, new QTableWidgetItem(path));
    m_pFiles->setItem(row, 2, new QTableWidgetItem(QString()));
    ++m_pFiles->m_nFileRows;
}

QStringList CMergeDbDlg::Sources() const
{
    QStringList sources;
    // The bound is the count of sources, not rowCount(), which would take in the blank entry row.
    for (int r = 0; r < m_pFiles->m_nFileRows; ++r)
        sources << m_pFiles->item(r, 1)->text();
    return sources;
}

void CMergeDbDlg::OnMergeDatabase()
{
    if (m_pWorker != nullptr && m_pWorker->isRunning())
        return;
    m_pFiles->DeleteBrowseButton();
    m_pCancel->setFocus();
    // The widgets are read here, before the thread starts, as the worker may not touch them.
    const QStringList sources = Sources();
    const QString target = m_pTarget->text();
    // Past the check above the earlier worker is either null or finished, so it can be deleted
    // without a wait.
    delete m_pWorker;
    // The run starts with no cancel request; a Cancel from here on, even during the start checks, is this run's.
    TheApp().m_bCancelRequested = 0;
    IMergeDialogLink *link = m_pLink.get();
    m_pWorker = QThread::create([sources, target, link] { MergeDatabaseThreadProc(sources, target, link); });
    m_pWorker->start();
}

void CMergeDbDlg::CloseWithOk()
{
    // The result is stored before the timer starts, since the timeout handler reads it; 1 ends the
    // dialog as accepted, any other value as rejected.
    m_nCloseResult = 1;
    m_pCloseTimer->start();
}

void CMergeDbDlg::CloseWithCancel()
{
    m_nCloseResult = 2;
    m_pCloseTimer->start();
}

bool CMergeDbDlg::MergeRuns() const
{
    // Either sign is enough: the thread test covers a worker whose merge flag is not set, such as
    // during its start checks.
    return g_bMergeRunning != 0 || (m_pWorker != nullptr && m_pWorker->isRunning());
}

void CMergeDbDlg::OnCancelMerge()
{
    CTavorlinApp &app = TheApp();
    app.m_bMergeFormatSet = 0;
    if (MergeRuns()) {
        // The worker asks "Do you want to terminate?" at its next checkpoint.
        app.m_bCancelRequested = 1;
        return;
    }
    // No merge runs: nothing would read a request, and the next run must not find one.
    app.m_bCancelRequested = 0;
    // The base class is named on purpose: a plain reject() would call the override below, which
    // comes back here without end.
    QDialog::reject();
}

// QDialog calls this for Escape, so that key follows the rules of the Cancel button.
void CMergeDbDlg::reject()
{
    OnCancelMerge();
}

void CMergeDbDlg::closeEvent(QCloseEvent *event)
{
    // The window never closes by the event itself: while a merge runs only the request is raised,
    // and otherwise OnCancelMerge ends the dialog.
    event->ignore();
    if (MergeRuns()) {
        TheApp().m_bCancelRequested = 1;
        return;
    }
    OnCancelMerge();
}

void CMergeDbDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::number(63));
        event->accept();
        return;
    }
    // During a merge the key goes to the base class instead, so the rows the worker marks by
    // number keep their places.
    if (event->key() == Qt::Key_Delete && g_bMergeRunning == 0) {
        DeleteSelectedFiles();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CMergeDbDlg::ShowContextMenu(const QPoint &global)
{
    QMenu menu(this);
    // Taken once, before the menu opens; the states do not follow a merge that starts or ends
    // while it is up. OnMergeDatabase tests the worker again itself.
    const bool idle = g_bMergeRunning == 0;
    // QT_TR_NOOP only marks the texts for translation; tr() in the loop below looks them up.
    const struct {
        const char *text;
        void (CMergeDbDlg::*op)();
        bool enabled;
    } items[] = {
        {QT_TR_NOOP("S&elect File(s)"), &CMergeDbDlg::OnSelectFiles, idle},
        {QT_TR_NOOP("&Deselect File(s)"), &CMergeDbDlg::OnDeselectFiles, idle && CanDeselectFiles()},
        {QT_TR_NOOP("Merge && &Save As"), &CMergeDbDlg::OnMergeSaveAs, idle},
        {QT_TR_NOOP("&Merge Database"), &CMergeDbDlg::OnMergeDatabase, idle},
        {QT_TR_NOOP("Cancel"), &CMergeDbDlg::OnCancelMerge, true},
    };
    for (const auto &i : items) {
        QAction *a = menu.addAction(tr(i.text));
        a->setEnabled(i.enabled);
        connect(a, &QAction::triggered, this, i.op);
    }
    // exec() returns after the menu has closed, so the menu and its actions can live on the stack.
    menu.exec(global);
}
