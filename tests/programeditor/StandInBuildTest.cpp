// The stand-in compiler batch builds the C source that TavoComp generates into a program that runs.

#include "model/StvSrcObj.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class StandInBuild : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("cc")).isEmpty()) {
            GTEST_SKIP() << "no C compiler (cc) is installed: the stand-in batch cannot build";
        }
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(src.Init(), 0);
        csource = dir.filePath(QStringLiteral("vxprog.c"));
        out = dir.filePath(QStringLiteral("block.out"));
    }

    // Runs the batch as the Build command does: the ".out" path as its one argument.
    int RunBatch(QString &messages)
    {
        QProcess batch;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TAVOCOMP_CSOURCE"), csource);
        batch.setProcessEnvironment(env);
        batch.setProcessChannelMode(QProcess::MergedChannels);
        batch.start(QStringLiteral(TAVOCOMP_BUILD_TOOL), {out});
        if (!batch.waitForFinished(-1) || batch.exitStatus() != QProcess::NormalExit) {
            return -1;
        }
        messages = QString::fromLocal8Bit(batch.readAll());
        return batch.exitCode();
    }

    QTemporaryDir dir;
    StvSrcObj src;
    QString csource;
    QString out;
};

TEST_F(StandInBuild, AFunctionAndEventCodeBuildToAProgramThatRuns)
{
    src.UpdateVarCode(QStringLiteral("int frames;\n"));
    ASSERT_EQ(src.AddFunction(QStringLiteral("Tick"), QString(),
                              QStringLiteral("void Tick(void)\n{\n\tprintf(\"tick %d\\n\", frames);\n}")),
              0);
    src.UpdateEventCodeByIndex(1, QStringLiteral("void OnFrame(DataFrame *frame, uchar channel)\n{\n\t++frames;\n}"));
    src.UpdateEventCodeByIndex(3, QStringLiteral("void OnStart(long time)\n{\n\tframes = 41 + (int)time;\n"
                                                 "\tOnFrame(0, 1);\n\tTick();\n}"));
    ASSERT_EQ(src.BuildCCodeFile(csource), 0);
    QString messages;
    ASSERT_EQ(RunBatch(messages), 0) << messages.toStdString();
    ASSERT_TRUE(QFile::exists(out));
    QProcess program;
    program.start(out, {});
    ASSERT_TRUE(program.waitForFinished(-1));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(program.readAllStandardOutput(), QByteArray("tick 42\n"));
}

TEST_F(StandInBuild, ASyntaxErrorFailsWithMessagesAndNoProgram)
{
    ASSERT_EQ(src.AddFunction(QStringLiteral("Broken"), QString(), QStringLiteral("void Broken(void)\n{\n\tint x = ;\n}")),
              0);
    ASSERT_EQ(src.BuildCCodeFile(csource), 0);
    QString messages;
    EXPECT_NE(RunBatch(messages), 0);
    EXPECT_TRUE(messages.contains(QStringLiteral("error"))) << messages.toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("vxprog.c"))) << messages.toStdString();
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("block.out*")}, QDir::Files).isEmpty());
}

TEST_F(StandInBuild, WithoutTheCSourceTheBatchSaysSo)
{
    QString messages;
    EXPECT_EQ(RunBatch(messages), 2);
    EXPECT_TRUE(messages.contains(QStringLiteral("TAVOCOMP_CSOURCE"))) << messages.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

} // namespace
