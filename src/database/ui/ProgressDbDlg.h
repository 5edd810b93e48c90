#pragma once
// The "File Conversion..." dialog every database import and conversion shows while its worker runs. The worker
// never touches the widgets: range, steps, caption, status and the end reach the dialog as queued calls. An end
// asked for before the dialog is shown is kept and ends the dialog once it is up, so a fast worker cannot leave
// it open. Cancel, Esc and the close box only raise the application's cancel request; the worker decides. Return
// is no Cancel: Cancel is no default button.
#include "app/ImportProgress.h"
#include "framework/ui/controls/OzmDialog.h"

#include <atomic>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class CProgressDbDlg : public COzmDialog, public IImportProgress {
    Q_OBJECT
public:
    explicit CProgressDbDlg(QWidget *parent = nullptr);

    // Runs work on a thread of its own and the dialog modally beside it; QDialog::Accepted after a succeeded end,
    // Rejected after a failed one. A worker that returns without ending the dialog ends it as failed.
    int RunPass(const std::function<void()> &work);
    // Forgets an end of an earlier run (RunPass does this before it starts the worker).
    void BeginRun();

    // IImportProgress, callable from any thread.
    void SetRange(int lower, int upper) override;
    void SetStep(int step) override;
    void SetPos(int position) override;
    int Pos() const override { return m_nPos.load(); }
    void StepIt() override;
    void SetCaption(const QString &caption) override;
    void SetStatus(const QString &status) override;
    bool HasWindow() const override { return m_bHasWindow.load(); }
    void End(bool succeeded) override { succeeded ? CloseSucceeded() : CloseFailed(); }

    void CloseSucceeded();
    void CloseFailed();
    void OnCancel();

    int m_nEndMode = 1; // 1 end with success, 2 with failure

    QLabel *Status() const { return m_pStatus; }
    QProgressBar *Progress() const { return m_pProgress; }
    QPushButton *CancelButton() const { return m_pCancel; }

    void reject() override; // Cancel and Esc

protected:
    // A key held down since before the dialog came up (its repeats) is no Cancel: only a press made here is.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void RequestEnd(int mode);
    void ApplyEnd(int mode); // on the dialog's thread
    void OnEndTimer();

    QLabel *m_pStatus = nullptr;
    QProgressBar *m_pProgress = nullptr;
    QPushButton *m_pCancel = nullptr;
    QTimer *m_pEndTimer = nullptr;
    std::atomic<bool> m_bHasWindow{false};
    std::atomic<int> m_nPos{0};
    std::atomic<int> m_nLower{0};
    std::atomic<int> m_nUpper{100};
    std::atomic<int> m_nStep{10};
    std::atomic<bool> m_bEndAsked{false}; // an end of this run was asked for (from any thread)
    int m_nLatchedEnd = 0;                // an end that arrived while the dialog was hidden
};

// The one progress dialog of the program (made on first use; freed at exit).
CProgressDbDlg &ProgressDbDialog();
