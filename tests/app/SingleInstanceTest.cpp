// One running copy per user, checked with real second processes.
#include "app/SingleInstance.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

QString UniqueName()
{
    return QStringLiteral("TavorlinTest ") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Reads lines of the helper until one equals want or the helper's output ends.
bool ReadLine(QProcess &p, const QByteArray &want)
{
    for (int i = 0; i < 100; ++i) {
        while (p.canReadLine()) {
            if (p.readLine().trimmed() == want)
                return true;
        }
        if (!p.waitForReadyRead(5000))
            return false;
    }
    return false;
}

// A copy that ended by itself ended cleanly: the sanitizers report a fault or a leak of the helper through its
// exit status and standard error, which no other check of these tests reads.
void ExpectCleanEnd(QProcess &p)
{
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// The later copy's outcome line and its "WHERE" line.
QList<QByteArray> RunSecond(const QString &name)
{
    QProcess p;
    p.start(QStringLiteral(APP_INSTANCE_HELPER), {name});
    EXPECT_TRUE(p.waitForFinished(15000));
    ExpectCleanEnd(p);
    return p.readAllStandardOutput().trimmed().split('\n');
}

TEST(SingleInstance, SecondProcessRaisesTheFirstAndEnds)
{
    const QString name = UniqueName();
    QProcess first;
    first.start(QStringLiteral(APP_INSTANCE_HELPER), {name, QStringLiteral("display :42")});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(ReadLine(first, "FIRST"));

    // The later copy learns where the first one runs: its process from the lock, its display from its answer.
    const QList<QByteArray> expected{"RAISED", "WHERE process " + QByteArray::number(first.processId()) +
                                                   " on display :42"};
    EXPECT_EQ(RunSecond(name), expected);
    EXPECT_TRUE(ReadLine(first, "RAISE"));
    EXPECT_EQ(RunSecond(name), expected);
    EXPECT_TRUE(ReadLine(first, "RAISE"));

    // Once the first copy has ended, the next start is the first again.
    first.closeWriteChannel();
    ASSERT_TRUE(first.waitForFinished(10000));
    ExpectCleanEnd(first);
    QProcess again;
    again.start(QStringLiteral(APP_INSTANCE_HELPER), {name});
    EXPECT_TRUE(ReadLine(again, "FIRST"));
    again.closeWriteChannel();
    EXPECT_TRUE(again.waitForFinished(10000));
    ExpectCleanEnd(again);
}

// The program started while another copy runs for the same user: it opens no window, says on its standard error
// that another copy runs and where, and ends with the status that tells a script so.
TEST(SingleInstance, TheProgramNamesTheCopyThatRunsAndEndsWithItsOwnStatus)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The lock of the program's own name lives in a temporary folder of this test, apart from any real copy.
    env.insert(QStringLiteral("TMPDIR"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(APP_INSTANCE_HELPER), {QStringLiteral("Tavorlin Class"), QStringLiteral("display :7")});
    ASSERT_TRUE(ReadLine(first, "FIRST"));

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TAVORLIN_PROGRAM), {});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 3);
    // Its own line, whatever else the window system's plugin says there.
    const QStringList lines = QString::fromLocal8Bit(program.readAllStandardError()).split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("Tavorlin: another copy of the program is running for this user "
                                              "(process %1 on display :7); it was asked to come to the front.")
                                   .arg(first.processId())))
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ReadLine(first, "RAISE"));
    first.closeWriteChannel();
    ASSERT_TRUE(first.waitForFinished(10000));
    ExpectCleanEnd(first);
}

TEST(SingleInstance, ACopyThatDiedLeavesNothingBehind)
{
    const QString name = UniqueName();
    QProcess first;
    first.start(QStringLiteral(APP_INSTANCE_HELPER), {name});
    ASSERT_TRUE(ReadLine(first, "FIRST"));
    first.kill();
    ASSERT_TRUE(first.waitForFinished(10000));
    QProcess next;
    next.start(QStringLiteral(APP_INSTANCE_HELPER), {name});
    EXPECT_TRUE(ReadLine(next, "FIRST"));
    next.closeWriteChannel();
    EXPECT_TRUE(next.waitForFinished(10000));
    ExpectCleanEnd(next);
}

TEST(SingleInstance, InProcessGuardAnswersItsOwnSecondStart)
{
    const QString name = UniqueName();
    CSingleInstance guard;
    ASSERT_EQ(guard.Acquire(name), CSingleInstance::First);
    EXPECT_TRUE(guard.IsHeld());
    EXPECT_EQ(CSingleInstance::InstanceName(), QStringLiteral("Tavorlin Class"));
    guard.Release();
    EXPECT_FALSE(guard.IsHeld());
    CSingleInstance again;
    EXPECT_EQ(again.Acquire(name), CSingleInstance::First);
}

} // namespace
