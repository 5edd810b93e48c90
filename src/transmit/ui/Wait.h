#pragma once
// The "Please Wait..." dialog with a progress bar that a long worker job of the transmit frame table shows
// modally. The worker never touches the dialog: it posts steps and the close through PostWaitStep and
// PostWaitClose, which the user-interface thread carries out. The user cannot close it (its Cancel button is
// never shown, Esc, Alt+F4 and Ctrl+F4 are swallowed); the worker's close cancels it, which marks the job
// cancelled while the offline buffer view or the transmit frame table view is open.
#include "framework/ui/controls/OzmDialog.h"

#include <atomic>
#include <cstdint>

class QProgressBar;
class QPushButton;

extern uint32_t g_bWaitCancelled; // set by a cancel of the wait dialog; the workers clear it

class CWait : public COzmDialog {
    Q_OBJECT
public:
    explicit CWait(QWidget *parent = nullptr);

    bool OnInitDialog() override;
    // One step of the job; the first step of a showing sets the range 0 .. the low 16 bits of total.
    int OnWaitStep(uintptr_t wParam, intptr_t total);
    // The worker's close: a cancel when the Cancel button is enabled, else a beep and the dialog stays.
    void OnClose();
    void OnCancel();

    QProgressBar *Progress() const { return m_pProgress; }
    QPushButton *CancelButton() const { return m_pCancel; }
    // True from the showing to the hiding of the dialog (read by worker threads).
    bool HasWindow() const { return m_bHasWindow.load(); }

    uint32_t m_bCancelEnabled = 1;
    uint32_t m_bRangeSet = 0;

    void reject() override; // the Cancel command

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QProgressBar *m_pProgress = nullptr;
    QPushButton *m_pCancel = nullptr;
    std::atomic<bool> m_bHasWindow{false};
    bool m_bClosing = false;
};

// The one wait dialog of the run (made on first use, after the application object exists; freed at exit).
CWait &WaitDialog();
// From any thread: one step of total, and the end of the job; nothing when the dialog has no window.
void PostWaitStep(intptr_t total);
void PostWaitClose();
