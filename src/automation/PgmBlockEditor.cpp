#include "automation/PgmBlockEditor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>

#include <memory>

#include <unistd.h>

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

QString CPgmBlockEditor::EditorName()
{
    const QString name = qEnvironmentVariable("TAVOCOMP_INSTANCE_NAME");
    if (!name.isEmpty())
        return name;
    return QStringLiteral("TavoComp-") + QString::number(getuid());
}

CPgmBlockEditor::Outcome CPgmBlockEditor::Start(const QString &sourcePath)
{
    // The object of the editor started before goes once that editor has ended (it may still be ending now).
    if (QProcess *previous = m_pProcess) {
        m_pProcess = nullptr;
        if (previous->state() == QProcess::NotRunning)
            previous->deleteLater();
        else
            QObject::connect(previous, &QProcess::finished, previous, &QObject::deleteLater);
    }
    // The process object lives with the application: the editor is not waited for, and a path with blanks is
    // one argument.
    auto *process = new QProcess(QCoreApplication::instance());
    process->setProgram(Program());
    process->setArguments(sourcePath.isEmpty() ? QStringList() : QStringList{sourcePath});
    process->setStandardInputFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted(-1)) {
        delete process;
        return Outcome::NotStarted;
    }
    m_pProcess = process;
    return Outcome::Started;
}

void CPgmBlockEditor::Open(const QString &sourcePath, std::function<void(Outcome)> done)
{
    // A question still open from an earlier Open is dropped with its outcome: the newer one counts.
    if (m_pAsking)
        m_pAsking->deleteLater();
    auto *socket = new QLocalSocket(QCoreApplication::instance());
    m_pAsking = socket;
    // Ends the question once: with the editor's answer, or with a start when none runs or it went away.
    auto finished = std::make_shared<bool>(false);
    auto finish = [this, socket, sourcePath, done, finished](bool startNew) {
        if (*finished)
            return;
        *finished = true;
        socket->disconnect();
        socket->deleteLater();
        if (m_pAsking == socket)
            m_pAsking = nullptr;
        const Outcome outcome = startNew ? Start(sourcePath) : Outcome::Kept;
        if (done)
            done(outcome);
    };
    QObject::connect(socket, &QLocalSocket::connected, socket, [socket] { socket->write("close\n"); });
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, finish] {
        if (!socket->canReadLine())
            return;
        finish(socket->readLine().trimmed() != "kept");
    });
    QObject::connect(socket, &QLocalSocket::errorOccurred, socket, [socket, finish](QLocalSocket::LocalSocketError) {
        // No editor runs (no server, or a socket left by one that was killed), or it ended before it answered.
        if (!socket->canReadLine())
            finish(true);
    });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket, finish] {
        if (!socket->canReadLine())
            finish(true);
    });
    socket->connectToServer(EditorName());
}
