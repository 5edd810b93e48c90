#pragma once
// "Merge Database": the source databases in a file list with its blank entry row, the target database, the
// status and progress of the merge, and the buttons that choose the target, start the merge and cancel. The merge
// runs on a worker thread (MergeDatabaseThreadProc) that reaches the dialog only through queued calls; it ends the
// dialog through CloseWithOk and CloseWithCancel, whose 200 ms timer ends it on the user-interface thread.
#include "database/convert/MergeWorker.h"

#include <QDialog>

#include <functional>
#include <memory>

class CMergListCtrl;
class CMergeErrorInfo;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QThread;
class QTimer;

class CMergeDbDlg : public QDialog {
    Q_OBJECT
public:
    explicit CMergeDbDlg(QWidget *parent = nullptr);
    ~CMergeDbDlg() override;

    CMergListCtrl *FileList() const { return m_pFiles; }
    QLineEdit *TargetEdit() const { return m_pTarget; }
    QLineEdit *StatusEdit() const { return m_pStatus; }
    QProgressBar *ProgressBar() const { return m_pProgress; }
    QPushButton *MergeButton() const { return m_pMerge; }
    QPushButton *SaveAsButton() const { return m_pSaveAs; }
    QPushButton *CancelButton() const { return m_pCancel; }
    // The source paths in list order.
    QStringList Sources() const;
    // The worker of the running merge (null before the first).
    QThread *Worker() const { return m_pWorker; }
    // A merge runs: its worker is at work, from its start checks to its end.
    bool MergeRuns() const;

    // Tests run the duplicate report themselves: the runner gets the dialog and returns its result.
    static void SetReportRunner(std::function<int(CMergeErrorInfo &)> runner);

    // The close requests of the worker: the result, then timer 10 (200 ms) ends the dialog.
    void CloseWithOk();
    void CloseWithCancel();
    int m_nCloseResult = 1;

public slots:
    // Adds sources chosen in a file dialog (several together appear in reverse order).
    void OnSelectFiles();
    // Removes the selected sources without a message.
    void OnDeselectFiles();
    // The target, variant A (the write test) and variant B (not the open database).
    void OnSaveAsButton();
    void OnMergeSaveAs();
    // Starts the merge worker.
    void OnMergeDatabase();
    // Cancel: ends the dialog while no merge runs, else raises the cancel request.
    void OnCancelMerge();
    // Whether "Deselect File(s)" may run: the current row is a source row.
    bool CanDeselectFiles() const;
    // The Delete key: removes the selected sources, with messages.
    void DeleteSelectedFiles();

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class MergeDialogLink;
    void AddBlankRow();
    void AddSource(const QString &path);
    // Deletes the selected source rows from the last to the first; the number deleted.
    int DeleteSelected();
    void ChooseTarget(bool variantB);
    void ShowContextMenu(const QPoint &global);

    CMergListCtrl *m_pFiles = nullptr;
    QLineEdit *m_pTarget = nullptr;
    QLineEdit *m_pStatus = nullptr;
    QProgressBar *m_pProgress = nullptr;
    QPushButton *m_pMerge = nullptr;
    QPushButton *m_pSaveAs = nullptr;
    QPushButton *m_pCancel = nullptr;
    QTimer *m_pCloseTimer = nullptr;
    QThread *m_pWorker = nullptr;
    std::unique_ptr<IMergeDialogLink> m_pLink;
};

// The target last chosen with a Save As command; a source equal to it is refused.
extern QString g_strMergeTargetPath;
