#pragma once
// "Program Blocks": the compiled program block (".out") is chosen, its source opened in the program block editor,
// the file downloaded to the device and program blocks switched on or off. The device link reports the blocks
// sent and the download's result while the dialog is open.
#include "automation/ProgramBlocksState.h"
#include "device/sinks/ProgramBlocksSink.h"

#include <QDialog>
#include <QString>

#include <optional>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

class CPgmBlock : public QDialog, public IProgramBlocksSink, public IProgramBlocksResultSink {
    Q_OBJECT
public:
    static constexpr const char *kHelpTopic = "55";

    explicit CPgmBlock(QWidget *parent = nullptr);
    ~CPgmBlock() override;

    QString m_strFileName; // the chosen file's name, without its folder
    QString m_strPath;     // the chosen file's full path
    uint32_t m_nFileSize = 0;
    uint32_t m_nProgressPos = 0;

    void AdvanceDownloadBlock() override;
    // 1: "Download is successful!" and the box enabled; 0: "Download is not successful." and the box cleared
    // and disabled. Any result ends the download: the buttons come back, monitoring is stopped and the block
    // counts as ready.
    void OnProgramBlockResult(uint32_t success) override;

    void OnSelect();
    void OnDownload();
    void OnOpenEditor();
    bool OnHelpInfo();

    QCheckBox *EnableBox() const { return m_pEnable; }
    QLineEdit *PathEdit() const { return m_pPath; }
    QProgressBar *Progress() const { return m_pProgress; }
    QPushButton *SelectButton() const { return m_pSelect; }
    QPushButton *DownloadButton() const { return m_pDownload; }
    QPushButton *EditorButton() const { return m_pEditor; }
    QPushButton *OkButton() const { return m_pOk; }

    void accept() override;
    void reject() override;
    void done(int result) override;
    // A download was sent from the dialog and its result has not come.
    bool DownloadRunning() const { return m_bDownloadRunning; }

protected:
    // The title bar's close: as OK, but the dialog ends with Cancel.
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void OnInitDialog();
    void TakeBoxState();
    void EnableButtons(bool on, bool ok);
    // The close box or Escape while a download runs: the user is asked whether to end the dialog now. Yes ends
    // the download as the result would (received frames stored again, the monitoring run stopped) without a
    // result to show; true when the dialog may end.
    bool MayEndDuringDownload();

    QLineEdit *m_pPath = nullptr;
    QPushButton *m_pSelect = nullptr;
    QPushButton *m_pEditor = nullptr;
    QPushButton *m_pDownload = nullptr;
    QCheckBox *m_pEnable = nullptr;
    QProgressBar *m_pProgress = nullptr;
    QPushButton *m_pOk = nullptr;
    bool m_bDownloadRunning = false;
    // The question of MayEndDuringDownload is open: a result that comes meanwhile waits for its answer.
    bool m_bAsking = false;
    std::optional<uint32_t> m_pendingResult;
};

// Installs the dialog as the application's Program Blocks.
void RegisterPgmBlockDialog();
