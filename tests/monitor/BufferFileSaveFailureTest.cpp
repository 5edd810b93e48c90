// A buffer file save on a disk that fills up: the writer stops at the first write that fails, the earlier file
// stays byte for byte, nothing of the new one is left (its space is free again), the user is told, and the
// capture stays unsaved. A long save shows its progress in the wait dialog and keeps the event loop running.
#include "MonitorFilesTestSupport.h"

#include "FileSizeLimit.h"
#include "TestMain.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "monitor/ui/BufferFileProgress.h"
#include "platform/ResString.h"
#include "transmit/ui/Wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>

#include <algorithm>
#include <functional>

using monitor_test::Frame;
using monitor_test::RecordingView;

namespace {

const QByteArray kEarlier("the earlier buffer file\r\n");

class BufferSaveFailureTest : public monitor_test::StoreTest {
protected:
    void SetUp() override { TheApp().m_strIniPath = Path(QStringLiteral("VXTavorlin.ini")); }
    void PutEarlier(const QString &path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kEarlier);
    }
    static QByteArray Bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList Files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }
    static std::vector<Frame> Frames(uint32_t count)
    {
        std::vector<Frame> frames(count);
        for (uint32_t i = 0; i < count; ++i)
            frames[i] = Frame{i, i, 0, 1, {uint8_t(i), 2, 3, 4, 5, 6, 7, 8}, {}};
        return frames;
    }
};

TEST_F(BufferSaveFailureTest, ASaveThatFailsPartWayStopsThereAndLeavesTheEarlierFile)
{
    struct Case {
        const char *name;
        const char *file;
        uint32_t frames;
        rlim_t limit;
        bool stopsEarly; // the writer gives up before its last record
    };
    const Case cases[] = {
        {"small text file, the flush at the end fails", "b.txt", 1, 64, false},
        {"small binary file, the flush at the end fails", "b.bin", 1, 64, false},
        {"long text file, a chunk fails", "b.csv", 40000, 200000, true},
        {"long binary file, a chunk fails", "b.bin", 40000, 200000, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MakeStore(50000, Frames(c.frames));
        const QString path = Path(QString::fromLatin1(c.file));
        PutEarlier(path);
        const QStringList before = Files();
        g_bBufferUnsaved = 1;
        testing_support::Messages().Clear();
        RecordingView writer;
        bool written = true;
        {
            testing_support::FileSizeLimit cut(c.limit);
            written = writer.WriteBufferFile(path, QFileInfo(path).suffix(), QString(), 1);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(Bytes(path), kEarlier);
        EXPECT_EQ(Files(), before);
        EXPECT_EQ(testing_support::Messages().Texts(), QStringList{platform::ResString(64961).arg(path)});
        EXPECT_EQ(g_bBufferUnsaved, 1u);
        EXPECT_EQ(writer.nLastStep < writer.nSteps, c.stopsEarly) << writer.nLastStep << " of " << writer.nSteps;
        // Without the limit the same save goes through.
        testing_support::Messages().Clear();
        RecordingView again;
        EXPECT_TRUE(again.WriteBufferFile(path, QFileInfo(path).suffix(), QString(), 1));
        EXPECT_NE(Bytes(path), kEarlier);
        EXPECT_EQ(g_bBufferUnsaved, 0u);
        EXPECT_TRUE(testing_support::Messages().Texts().isEmpty());
    }
}

// What the wait dialog shows while a writer runs: queued calls run between its steps (the windows paint), the bar
// moves and is full at the end, and the dialog is gone afterwards; a short save shows no dialog at all.
TEST_F(BufferSaveFailureTest, ALongSaveShowsItsProgressAndKeepsTheEventLoopRunning)
{
    std::vector<int> seen; // the bar each time the event loop ran during the save
    std::function<void()> watch = [&] {
        if (!WaitDialog().isVisible())
            return;
        seen.push_back(WaitDialog().Progress()->value());
        QMetaObject::invokeMethod(qApp, watch, Qt::QueuedConnection);
    };
    for (const char *file : {"p.bin", "p.csv"}) {
        SCOPED_TRACE(file);
        MakeStore(50000, Frames(40000));
        const QString path = Path(QString::fromLatin1(file));
        CBufferFileWriter writer;
        seen.clear();
        QMetaObject::invokeMethod(qApp, watch, Qt::QueuedConnection);
        ASSERT_TRUE(writer.WriteBufferFile(path, QFileInfo(path).suffix(), QString(), 1));
        ASSERT_GE(seen.size(), 2u);
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        EXPECT_LT(seen.front(), seen.back());
        EXPECT_EQ(WaitDialog().Progress()->maximum(), CBufferFileProgress::kBarSteps);
        EXPECT_EQ(WaitDialog().Progress()->value(), CBufferFileProgress::kBarSteps);
        EXPECT_TRUE(writer.Progress().Shown()); // until the writer goes
    }
    EXPECT_FALSE(WaitDialog().isVisible()) << "the writer's end hides it";
    QCoreApplication::processEvents(); // the last watch finds the dialog gone and ends
    // A short save shows nothing.
    MakeStore(100, Frames(3));
    {
        CBufferFileWriter writer;
        ASSERT_TRUE(writer.WriteBufferFile(Path(QStringLiteral("s.bin")), QStringLiteral("bin"), QString(), 1));
        EXPECT_FALSE(writer.Progress().Shown());
        EXPECT_FALSE(WaitDialog().isVisible());
    }
}

TEST_F(BufferSaveFailureTest, ALongSaveThatFailsHidesItsProgressAndSaysSo)
{
    MakeStore(50000, Frames(40000));
    const QString path = Path(QStringLiteral("f.bin"));
    PutEarlier(path);
    const QStringList before = Files();
    testing_support::Messages().Clear();
    {
        CBufferFileWriter writer;
        testing_support::FileSizeLimit cut(1000000);
        EXPECT_FALSE(writer.WriteBufferFile(path, QStringLiteral("bin"), QString(), 1));
        EXPECT_TRUE(writer.Progress().Shown());
        EXPECT_LT(WaitDialog().Progress()->value(), CBufferFileProgress::kBarSteps);
    }
    EXPECT_FALSE(WaitDialog().isVisible());
    EXPECT_EQ(Bytes(path), kEarlier);
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{platform::ResString(64961).arg(path)});
}

// The bar's arithmetic: scaled to its steps, never past the end, nothing for an operation without steps.
TEST(BufferFileProgressBar, StepsAreScaledAndTheEndHidesIt)
{
    CBufferFileProgress progress;
    progress.Report(0, 0);
    EXPECT_FALSE(progress.Shown());
    progress.Report(5, 5);
    EXPECT_FALSE(progress.Shown()); // through at its first report
    progress.Report(1, 4);
    EXPECT_TRUE(progress.Shown());
    EXPECT_TRUE(WaitDialog().isVisible());
    EXPECT_EQ(WaitDialog().Progress()->minimum(), 0);
    EXPECT_EQ(WaitDialog().Progress()->maximum(), CBufferFileProgress::kBarSteps);
    EXPECT_EQ(WaitDialog().Progress()->value(), CBufferFileProgress::kBarSteps / 4);
    progress.Report(3, 4);
    EXPECT_EQ(WaitDialog().Progress()->value(), 3 * CBufferFileProgress::kBarSteps / 4);
    progress.Report(9, 4);
    EXPECT_EQ(WaitDialog().Progress()->value(), CBufferFileProgress::kBarSteps);
    progress.End();
    EXPECT_FALSE(progress.Shown());
    EXPECT_FALSE(WaitDialog().isVisible());
    EXPECT_EQ(WaitDialog().m_bRangeSet, 0u);
    // Shown again, the bar starts from nothing, and its first step lets the event loop run.
    bool ran = false;
    QMetaObject::invokeMethod(
        qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
    progress.Report(0, 1000);
    EXPECT_TRUE(ran);
    EXPECT_EQ(WaitDialog().Progress()->value(), 0);
    progress.Report(1, 1000);
    EXPECT_EQ(WaitDialog().Progress()->value(), 1);
    progress.End();
}

} // namespace
