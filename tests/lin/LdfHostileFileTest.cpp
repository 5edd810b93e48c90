// The LIN description reader on hostile input: schedule delays that are no number or beyond what the device takes
// are held in range with a warning, and a path that names no regular file (a FIFO, a device file) or too large a
// file is refused at once with a message that names it.
#include "lin/LdfParser.h"
#include "platform/RegularFile.h"

#include "../harness/TestMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using testing_support::Messages;

namespace {

QByteArray FileWithDelay(const char *delay)
{
    return QByteArray("LIN_description_file;\nLIN_protocol_version = \"2.1\";\nLIN_language_version = \"2.1\";\n"
                      "LIN_speed = 19.2 kbps;\nNodes {\n  Master: M1, 5 ms, 0.1 ms;\n  Slaves: A;\n}\n"
                      "Signals {\n  S8: 8, 0, M1, A;\n}\nFrames {\n  F1: 0x10, M1, 8 {\n    S8, 0;\n  }\n}\n"
                      "Node_attributes {\n}\nSchedule_tables {\n  T1 {\n    F1 delay ") +
           delay + " ms;\n  }\n}\n";
}

} // namespace

TEST(LdfHostileFile, ScheduleDelaysAreHeldInRangeWithAWarning)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ldf");
    const struct {
        const char *delay;
        double held;
        bool warned;
    } cases[] = {
        {"nan", 0.0, true},
        {"-5", 0.0, true},
        {"3e9", kMaxScheduleDelayMs, true},
        {"inf", kMaxScheduleDelayMs, true},
        {"1e400", kMaxScheduleDelayMs, true},
        {"10", 10.0, false},
        {"429496729.5", kMaxScheduleDelayMs, false},
    };
    for (const auto &c : cases) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(FileWithDelay(c.delay));
        f.close();
        LDFParser p;
        ASSERT_TRUE(p.Parse(path)) << c.delay << ": " << g_LdfErrorDescriptions.join(" | ").toStdString();
        ASSERT_EQ(p.scheduleTables.size(), 1) << c.delay;
        EXPECT_EQ(p.scheduleTables[0].entries[0].delayMs, c.held) << c.delay;
        const bool warned = g_LdfErrorDescriptions.contains(
            QStringLiteral("Delay out of range for Frame - F1, taken as %1 ms").arg(c.held, 0, 'f', 1));
        EXPECT_EQ(warned, c.warned) << c.delay << ": " << g_LdfErrorDescriptions.join(" | ").toStdString();
    }
}

TEST(LdfHostileFile, NoRegularFileIsRefusedAtOnceAndNamed)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.ldf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString large = dir.filePath("large.ldf");
    {
        QFile f(large);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(platform::kMaxReferencedFileBytes + 1)); // sparse: nothing is written
    }
    for (const QString &path : {fifo, QStringLiteral("/dev/zero"), dir.path(), large}) {
        Messages().Clear();
        LDFParser p;
        EXPECT_FALSE(p.Parse(path)) << path.toStdString();
        ASSERT_EQ(Messages().Count(), 1) << path.toStdString();
        EXPECT_EQ(Messages().LastText(), platform::RefusedFileMessage(path)) << path.toStdString();
        EXPECT_TRUE(Messages().LastText().contains(path));
    }
    Messages().Clear();
    LDFParser p;
    EXPECT_FALSE(p.Parse(dir.filePath("missing.ldf")));
    EXPECT_EQ(Messages().LastText(), "LDF File Not Found");
}
