// One editor per user: a second start ends at once, and the running editor takes close requests.

#include "EditorWindowFixture.h"
#include "ProgramEditorFiles.h"
#include "ui/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace {

class EditorProcesses : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("system/VX")));
        ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("user/VX")));
        // A whole installation, so that the editor's start shows no box.
        WriteConf(QStringLiteral("system/VX/VXCompiler.conf"),
                  "[General]\nFCompBat=/opt/vx/build\nFCompFileName=/tmp/vxprog.c\nFHelp=/opt/vx/help.html\n");
        name = QStringLiteral("TavoCompTest-") + QUuid::createUuid().toString(QUuid::Id128);
    }

    void TearDown() override
    {
        for (QProcess *p : processes) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(-1);
            }
            delete p;
        }
        // A killed editor cannot remove its lock file and server socket: the test removes what its editors made.
        QFile::remove(QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lock")));
        QLocalServer::removeServer(name);
    }

    void WriteConf(const QString &relative, const QByteArray &text)
    {
        QFile f(QDir(config.path()).filePath(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QProcess *Start(const QStringList &args = {})
    {
        auto *p = new QProcess;
        processes.push_back(p);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TAVOCOMP_INSTANCE_NAME"), name);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(config.path()).filePath(QStringLiteral("user")));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), QDir(config.path()).filePath(QStringLiteral("system")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(TAVOCOMP_PROGRAM), args);
        EXPECT_TRUE(p->waitForStarted(-1));
        return p;
    }

    // Waits until the editor takes requests (or has ended).
    bool Connect(QLocalSocket &socket, QProcess *editor)
    {
        for (;;) {
            socket.connectToServer(name);
            if (socket.waitForConnected(-1)) {
                return true;
            }
            if (editor->state() == QProcess::NotRunning) {
                return false;
            }
            editor->waitForFinished(20);
        }
    }

    QByteArray Request(QProcess *editor, const QByteArray &request)
    {
        QLocalSocket socket;
        if (!Connect(socket, editor)) {
            return "<not running>";
        }
        socket.write(request);
        socket.flush();
        while (!socket.canReadLine()) {
            if (!socket.waitForReadyRead(-1)) {
                return "<no answer>";
            }
        }
        return socket.readLine();
    }

    QTemporaryDir config;
    QString name;
    std::vector<QProcess *> processes;
};

TEST_F(EditorProcesses, ASecondStartEndsAtOnceAndTheFirstStaysUnchanged)
{
    QProcess *first = Start();
    QLocalSocket socket;
    ASSERT_TRUE(Connect(socket, first));
    QProcess *second = Start({FixturePath("two-functions.psf")});
    ASSERT_TRUE(second->waitForFinished(-1));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_EQ(Request(first, "close\n"), QByteArray("closed\n"));
    ASSERT_TRUE(first->waitForFinished(-1));
    EXPECT_EQ(first->exitCode(), 0);
}

TEST_F(EditorProcesses, AGermanEditorClosesOnRequestAndStoresItsLanguage)
{
    WriteConf(QStringLiteral("user/VX/VXCompiler.conf"), "[General]\nLanguage=1\n");
    QProcess *editor = Start({FixturePath("two-functions.psf")});
    EXPECT_EQ(Request(editor, "status\nclose\n"), QByteArray("closed\n"));
    ASSERT_TRUE(editor->waitForFinished(-1));
    EXPECT_EQ(editor->exitCode(), 0);
    QSettings stored(QDir(config.path()).filePath(QStringLiteral("user/VX/VXCompiler.conf")), QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("Language")).toString(), QStringLiteral("1"));
}

TEST_F(EditorProcesses, AKilledEditorLeavesNothingInTheWayOfTheNext)
{
    QProcess *killed = Start();
    QLocalSocket socket;
    ASSERT_TRUE(Connect(socket, killed));
    socket.disconnectFromServer();
    killed->kill();
    ASSERT_TRUE(killed->waitForFinished(-1));
    const QString user = QDir(config.path()).filePath(QStringLiteral("user/VX/VXCompiler.conf"));
    EXPECT_FALSE(QSettings(user, QSettings::IniFormat).contains(QStringLiteral("Language")));
    QProcess *next = Start();
    EXPECT_EQ(Request(next, "close\n"), QByteArray("closed\n"));
    ASSERT_TRUE(next->waitForFinished(-1));
    EXPECT_EQ(next->exitCode(), 0);
    EXPECT_EQ(QSettings(user, QSettings::IniFormat).value(QStringLiteral("Language")).toString(), QStringLiteral("0"));
}

// A close request goes through the window's closing with its save prompt: Cancel keeps the window and answers so.
TEST_F(EditorWindow, ACloseRequestAsksTheSavePromptOfAChangedSource)
{
    qputenv("TAVOCOMP_INSTANCE_NAME", (QStringLiteral("TavoCompTest-") + QUuid::createUuid().toString(QUuid::Id128)).toUtf8());
    SingleInstance instance;
    ASSERT_TRUE(instance.Claim());
    SingleInstance second;
    EXPECT_FALSE(second.Claim());
    StvMainFrm &w = Load();
    w.show();
    instance.SetCloseHandler([&w] { return w.close(); });
    w.FuncBodyChangedFlag = true;
    boxes.answers = {StvMessageBoxes::Answer::Cancel, StvMessageBoxes::Answer::No};
    const auto request = [] {
        QLocalSocket socket;
        socket.connectToServer(SingleInstance::Name());
        socket.write("close\n");
        while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return socket.readLine();
    };
    EXPECT_EQ(request(), QByteArray("kept\n"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Do you wish to save data?"));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Save Dialog"));
    EXPECT_EQ(boxes.shown[0].buttons, StvMessageBoxes::Buttons::YesNoCancel);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.FuncBodyChangedFlag);
    EXPECT_EQ(w.StatusPanel(2)->text(), QStringLiteral("Command canceled!"));
    EXPECT_EQ(request(), QByteArray("closed\n"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.FuncBodyChangedFlag);
    qunsetenv("TAVOCOMP_INSTANCE_NAME");
}

// The answer "closed" comes only after the lock and the server name are free: the copy that the asker starts the
// moment it reads the answer takes them, though the closing editor has not ended yet. Asked twice, one copy
// after the other.
TEST(SingleInstanceLock, IsFreeWhenTheClosedAnswerArrives)
{
    qputenv("TAVOCOMP_INSTANCE_NAME", (QStringLiteral("TavoCompTest-") + QUuid::createUuid().toString(QUuid::Id128)).toUtf8());
    const auto request = [](const QByteArray &lines) {
        QLocalSocket socket;
        socket.connectToServer(SingleInstance::Name());
        socket.write(lines);
        while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return socket.readLine();
    };
    auto running = std::make_unique<SingleInstance>();
    ASSERT_TRUE(running->Claim());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        int asked = 0;
        running->SetCloseHandler([&asked] { return ++asked > 0; });
        // A second request behind the first in the same message finds the editor closing: it is not run again.
        EXPECT_EQ(request(round == 0 ? "close\n" : "close\nclose\n"), QByteArray("closed\n"));
        EXPECT_EQ(asked, 1);
        // The closing copy still exists; the next one claims at once and is the one asked next.
        auto next = std::make_unique<SingleInstance>();
        EXPECT_TRUE(next->Claim());
        running = std::move(next);
    }
    running.reset();
    qunsetenv("TAVOCOMP_INSTANCE_NAME");
}

} // namespace
