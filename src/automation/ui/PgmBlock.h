#pragma once
// "Program Blocks": the enable check box of the downloaded program block, the download progress and the result
// that the device link posts while the dialog is open. OK switches program blocks on or off as the box says.
// Choosing, editing and downloading a program file are not part of this build.
#include "automation/ProgramBlocksState.h"
#include "device/sinks/ProgramBlocksSink.h"

#include <QDialog>

class QCheckBox;
class QProgressBar;

class CPgmBlock : public QDialog, public IProgramBlocksSink, public IProgramBlocksResultSink {
    Q_OBJECT
public:
    explicit CPgmBlock(QWidget *parent = nullptr);
    ~CPgmBlock() override;

    uint32_t m_nProgressPos = 0;

    void AdvanceDownloadBlock() override;
    // 1: "Download is successful!" and the box enabled; 0: "Download is not successful." and the box cleared
    // and disabled. Any result ends the download: monitoring is stopped and the block counts as ready.
    void OnProgramBlockResult(uint32_t success) override;

    QCheckBox *EnableBox() const { return m_pEnable; }
    void accept() override;
    void done(int result) override;

private:
    void OnInitDialog();

    QCheckBox *m_pEnable = nullptr;
    QProgressBar *m_pProgress = nullptr;
};

// Installs the dialog as the application's Program Blocks.
void RegisterPgmBlockDialog();
