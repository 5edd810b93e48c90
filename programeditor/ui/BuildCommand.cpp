// Build Exe: the program source saved, its C source written to the FCompFileName setting's path, and the
// compiler batch of the FCompBat setting started for the ".out" beside the program source file.

#include "ui/BuildOutputWindow.h"
#include "ui/StvMainFrm.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>

void StvMainFrm::ShowCorrupted()
{
    Boxes().Show(this, Prompt(QStringLiteral("stvMainFrmPrmpt5")), Prompt(QStringLiteral("stvMainFrmPrmpt6")),
                 StvMessageBoxes::Buttons::Ok, StvMessageBoxes::Icon::Critical);
}

void StvMainFrm::mnuBuildExe_Click()
{
    try {
        if (mLastOpenedFile.isEmpty() || FuncBodyChangedFlag) {
            if (Boxes().Show(this, Prompt(QStringLiteral("stvMainFrmPrmpt33")), Prompt(QStringLiteral("stvMainFrmPrmpt27")),
                             StvMessageBoxes::Buttons::YesNo,
                             StvMessageBoxes::Icon::None) != StvMessageBoxes::Answer::Yes) {
                ShowStatusPanel2(QStringLiteral("stvMainFrmPrmpt20"));
                return;
            }
            if (SavePSFFunc() != 0)
                return;
            FuncBodyChangedFlag = false;
        }
        if (mCompBat.isEmpty() || mCompFileName.isEmpty()) {
            Boxes().Show(this, Prompt(QStringLiteral("stvMainFrmPrmpt13")), Prompt(QStringLiteral("stvMainFrmPrmpt6")),
                         StvMessageBoxes::Buttons::Ok, StvMessageBoxes::Icon::Critical);
            return;
        }
        UpdateNodeCode(mCurrentNode);
        if (m_source->BuildCCodeFile(mCompFileName) != 0) {
            ShowCorrupted();
            return;
        }
        if (!StartBatch(BuildOutputPath(mLastOpenedFile)))
            ShowCorrupted();
    } catch (...) {
        ShowCorrupted();
    }
}

bool StvMainFrm::StartBatch(const QString &outputPath)
{
    // The batch is a program given one argument, never a shell command line: a path with blanks or quotes stays
    // one argument. It runs beside the editor, which stays usable, and outlives its output window if that is
    // closed first.
    QPointer<BuildOutputWindow> output = new BuildOutputWindow(mCompBat, outputPath, this);
    auto *batch = new QProcess(this);
    batch->setProgram(mCompBat);
    batch->setArguments({outputPath});
    batch->setProcessChannelMode(QProcess::MergedChannels);
    connect(batch, &QProcess::readyRead, this, [output, batch] {
        const QByteArray bytes = batch->readAll();
        if (output)
            output->Append(bytes);
    });
    connect(batch, &QProcess::finished, this, [this, output, batch](int exitCode, QProcess::ExitStatus status) {
        const QByteArray bytes = batch->readAll();
        const bool crashed = status != QProcess::NormalExit;
        if (output) {
            output->Append(bytes);
            output->Finished(exitCode, crashed);
        }
        // Complete only once the batch has ended well; otherwise "Error", its output kept in its window.
        ShowStatusPanel2(!crashed && exitCode == 0 ? QStringLiteral("stvMainFrmPrmpt39")
                                                   : QStringLiteral("stvMainFrmPrmpt6"));
        batch->deleteLater();
    });
    batch->start();
    if (!batch->waitForStarted()) {
        delete batch;
        delete output;
        return false;
    }
    m_lastBuildOutput = output;
    output->showMaximized();
    output->raise();
    output->activateWindow();
    return true;
}
