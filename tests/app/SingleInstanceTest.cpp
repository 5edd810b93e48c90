// One running copy per user, checked with real second processes.
#include "app/SingleInstance.h"

#include <QProcess>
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

QByteArray RunSecond(const QString &name)
{
    QProcess p;
    p.start(QStringLiteral(APP_INSTANCE_HELPER), {name});
    EXPECT_TRUE(p.waitForFinished(15000));
    ExpectCleanEnd(p);
    return p.readAllStandardOutput().trimmed();
}

TEST(SingleInstance, SecondProcessRaisesTheFirstAndEnds)
{
    const QString name = UniqueName();
    QProcess first;
    first.start(QStringLiteral(APP_INSTANCE_HELPER), {name});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(ReadLine(first, "FIRST"));

    EXPECT_EQ(RunSecond(name), QByteArray("RAISED"));
    EXPECT_TRUE(ReadLine(first, "RAISE"));
    EXPECT_EQ(RunSecond(name), QByteArray("RAISED"));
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
