#include "automation/PgmBlockEditor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {
// How long the editor has to end after the close request before it is ended outright.
constexpr int kCloseGraceMs = 5000;
} // namespace

QString PgmBlockSourcePath(const QString &programPath)
{
    if (programPath.isEmpty())
        return programPath;
    const qsizetype slash = programPath.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = programPath.lastIndexOf(QLatin1Char('.'));
    // A dot in a folder's name, or the one that starts a hidden file's name, is no suffix.
    const bool hasSuffix = dot > slash + 1;
    return (hasSuffix ? programPath.left(dot) : programPath) + QStringLiteral(".psf");
}

CPgmBlockEditor &CPgmBlockEditor::Instance()
{
    static CPgmBlockEditor editor;
    return editor;
}

QString CPgmBlockEditor::Program() const
{
    if (!m_strProgram.isEmpty())
        return m_strProgram;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tavocomp"));
}

void CPgmBlockEditor::SetProgram(const QString &path)
{
    m_strProgram = path;
}

void CPgmBlockEditor::CloseStarted()
{
    if (!m_pProcess)
        return;
    QProcess *process = m_pProcess;
    m_pProcess = nullptr;
    if (process->state() != QProcess::NotRunning) {
        // The editor has no close request of its own: its process is asked to end, and ended when it does not.
        process->terminate();
        if (!process->waitForFinished(kCloseGraceMs)) {
            process->kill();
            process->waitForFinished(-1);
        }
    }
    process->deleteLater();
}

bool CPgmBlockEditor::Open(const QString &sourcePath)
{
    CloseStarted();
    // The process object lives with the application: the editor is not waited for, and a path with blanks is
    // one argument.
    auto *process = new QProcess(QCoreApplication::instance());
    process->setProgram(Program());
    process->setArguments(sourcePath.isEmpty() ? QStringList() : QStringList{sourcePath});
    process->setStandardInputFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted(-1)) {
        delete process;
        return false;
    }
    m_pProcess = process;
    return true;
}
