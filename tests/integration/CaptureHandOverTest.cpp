// A capture made against the simulator, handed to the offline side: the offline buffer view lists the frames
// of the session's capture and of the buffer files it saved and opens again, titled with the file; after the
// store wrapped, the scrolling monitor pages through the stored frames oldest first, as the buffer files hold
// them, with and without the stop's sort.
#include "../monitoring/MonitoringTestSupport.h"

#include "ParamCases.h"
#include "PumpUntil.h"
#include "ScriptedFileChooser.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/TavorlinApp.h"
#include "mainframe/TavorlinDoc.h"
#include "device/FrameStoreNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "monitor/FrameRowText.h"
#include "monitor/ui/MonitorListModel.h"
#include "monitor/ui/Scrollist.h"
#include "monitor/ui/TavorlinView.h"
#include "framework/ui/ViewFrameTitle.h"
#include "app/CaptureTimeBase.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "platform/PrivateProfile.h"
#include "platform/ResString.h"
#include "platform/TimerHost.h"
#include "shell/PersistentFrame.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

using namespace monitoring_test;

namespace {

constexpr uint32_t kFirstId = 0x100;

class CaptureHandOverTest : public MonitoringTest {
protected:
    void SetUp() override
    {
        MonitoringTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        SetAppIniFilePath(dir.filePath(QStringLiteral("VXTavorlin.ini")));
        TheApp().m_strIniPath = dir.filePath(QStringLiteral("VXTavorlin.ini"));
        m_nKeptCapacity = COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity;
    }
    void TearDown() override
    {
        scrolling.reset();
        offline.reset();
        MonitoringTest::TearDown();
        COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity = m_nKeptCapacity;
        SetAppIniFilePath(QString());
    }

    void Start()
    {
        if (platform::TimerHost::Main().IsTimerActive(250))
            platform::TimerHost::Main().Fire(250);
        RunMonitoringStart();
    }
    // n frames from the bus of channel 1, one every 2 ms of the device's clock (so their time stamps rise), the
    // k-th with the identifier kFirstId + k; returns once the program has stored the last of them.
    bool Capture(uint32_t n)
    {
        const auto opened = [&] { return sim->channel(1) && sim->channel(1)->pass; };
        if (!testing_support::PumpUntil(opened, "the program to open channel 1 (card start answered)"))
            return false;
        for (uint32_t k = 0; k < n; ++k) {
            sim->sendFrame(1, kFirstId + k, {uint8_t(k), 0xA5});
            sim->advance(2);
        }
        CFrameRingBuffer *a = Store();
        const uint32_t capacity = a != nullptr ? a->GetCapacity() : 1;
        const uint32_t lastSlot = (n - 1) % capacity;
        return testing_support::PumpUntil(
            [&] {
                const CFrameRecord *r = a != nullptr ? a->RecordAt(lastSlot) : nullptr;
                return r != nullptr && r->nIdentifier == kFirstId + n - 1;
            },
            "the program to store the last frame the device forwarded");
    }
    static CFrameRingBuffer *Store()
    {
        CFrameStoreNode *n = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
        return n != nullptr ? &n->m_BufferA : nullptr;
    }
    // The frame identifiers (hexadecimal Frame Id cells) of the rows of a view's list, top to bottom.
    static std::vector<uint32_t> Ids(const CMonitorListModel &m)
    {
        std::vector<uint32_t> out;
        for (int r = 0; r < m.rowCount(); ++r)
            out.push_back(m.index(r, frame_row::kColFrameId).data().toString().toUInt(nullptr, 16));
        return out;
    }
    static std::vector<uint32_t> Range(uint32_t first, uint32_t count)
    {
        std::vector<uint32_t> out;
        for (uint32_t k = 0; k < count; ++k)
            out.push_back(kFirstId + first + k);
        return out;
    }
    // The frame identifiers of a text buffer file, in the order of its frame lines (time text, channel,
    // identifier, ... whatever separates them).
    static std::vector<uint32_t> IdsOfTextFile(const QString &path)
    {
        std::vector<uint32_t> out;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return out;
        static const QRegularExpression frameLine(
            QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:\\d{3}:\\d{3}[^0-9A-Za-z]+\\w+[^0-9A-Za-z]+([0-9A-F]+)[^0-9A-Za-z]"));
        for (const QByteArray &line : f.readAll().split('\n')) {
            const QRegularExpressionMatch m = frameLine.match(QString::fromLatin1(line));
            if (m.hasMatch())
                out.push_back(m.captured(1).toUInt(nullptr, 16));
        }
        return out;
    }
    // The offline buffer view, in a child frame of its own so that its document titles it.
    CTavorlinView &OpenOfflineView()
    {
        offline = std::make_unique<CPersistentFrame>(3, new CTavorlinDoc); // the frame owns its document
        offline->Document()->onTitleChanged = [this](const QString &t) { offline->setWindowTitle(t); };
        auto *view = new CTavorlinView;
        offline->setWidget(view);
        return *view;
    }

    QTemporaryDir dir;
    std::unique_ptr<CPersistentFrame> offline;
    std::unique_ptr<CScrollist> scrolling;
    uint32_t m_nKeptCapacity = 0;
};

// The offline buffer view opened after Monitoring Stop lists every frame of the session's capture, oldest first,
// with Find Frame enabled.
TEST_F(CaptureHandOverTest, OfflineViewListsTheSessionsCapture)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=CAN1", 0x22}}, 0x1);
    TheApp().m_dwChannelMask = 0x1;
    Start();
    ASSERT_EQ(g_bOffline, 0u) << testing_support::Messages().LastText().toStdString();
    ASSERT_TRUE(Capture(30));
    RunMonitoringStopCommand();
    ASSERT_EQ(g_bOffline, 1u);

    CTavorlinView &view = OpenOfflineView();
    EXPECT_EQ(Ids(*view.Model()), Range(0, 30));
    EXPECT_TRUE(view.FindButton()->isEnabled());
    // The timer's second fill of the first page shows the same.
    platform::TimerHost::Main().Fire(100);
    EXPECT_EQ(Ids(*view.Model()), Range(0, 30));
}

// A buffer file that this program saved from the session's capture lists its records when the same view opens
// it again, text and binary alike, and the view's title names the file.
struct FileCase : testing_support::NamedCase {
    const char *fileName;
};
class CaptureFileTest : public CaptureHandOverTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(CaptureFileTest, SavedFileOpensWithItsRecordsAndNamesTheTitle)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=CAN1", 0x22}}, 0x1);
    TheApp().m_dwChannelMask = 0x1;
    Start();
    ASSERT_EQ(g_bOffline, 0u) << testing_support::Messages().LastText().toStdString();
    ASSERT_TRUE(Capture(25));
    RunMonitoringStopCommand();

    CTavorlinView &view = OpenOfflineView();
    const QString path = dir.filePath(QLatin1String(GetParam().fileName));
    testing_support::ScriptedFileChooser chooser;
    chooser.Answer(path);
    view.OnSave();
    ASSERT_TRUE(QFile::exists(path));
    // The store is changed behind the view before the file comes back, so only the file can give the rows.
    for (uint32_t i = 0; i < 25; ++i)
        Store()->RecordAt(i)->nIdentifier = 0x7FF;

    chooser.Answer(path);
    view.OnOpen();
    EXPECT_EQ(Ids(*view.Model()), Range(0, 25));
    EXPECT_FALSE(view.StartTimeEdit()->text().isEmpty());
    EXPECT_FALSE(view.StopTimeEdit()->text().isEmpty());
    EXPECT_TRUE(view.FindButton()->isEnabled());
    EXPECT_TRUE(offline->windowTitle().startsWith(QStringLiteral("OfflineBuffer View")))
        << offline->windowTitle().toStdString();
    EXPECT_TRUE(offline->windowTitle().endsWith(QStringLiteral("[DataFile = ") + QLatin1String(GetParam().fileName) +
                                                QLatin1Char(']')))
        << offline->windowTitle().toStdString();

    // A new capture replaces the file's frames: the view that shows it names no data file.
    Start();
    ASSERT_EQ(g_bOffline, 0u) << testing_support::Messages().LastText().toStdString();
    ASSERT_TRUE(Capture(5));
    RunMonitoringStopCommand();
    RetitleViewFrame(&OpenOfflineView(), 3); // as the view titles itself when it shows the store
    EXPECT_TRUE(offline->windowTitle().endsWith(QStringLiteral("[DataFile = ") + platform::ResString(64100) +
                                                QLatin1Char(']')))
        << offline->windowTitle().toStdString();
}

// A new capture after a buffer file with a comment was saved and opened again: its view shows the new frames
// under an empty comment, not the file's.
TEST_F(CaptureHandOverTest, ANewCaptureStartsWithAnEmptyComment)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=CAN1", 0x22}}, 0x1);
    TheApp().m_dwChannelMask = 0x1;
    Start();
    ASSERT_EQ(g_bOffline, 0u) << testing_support::Messages().LastText().toStdString();
    ASSERT_TRUE(Capture(5));
    RunMonitoringStopCommand();
    const QString path = dir.filePath(QStringLiteral("walk.txt"));
    {
        CTavorlinView &view = OpenOfflineView();
        view.CommentEdit()->setText(QStringLiteral("first walk"));
        testing_support::ScriptedFileChooser chooser;
        chooser.Answer(path);
        view.OnSave();
        ASSERT_TRUE(QFile::exists(path));
        chooser.Answer(path);
        view.OnOpen();
        ASSERT_EQ(view.CommentEdit()->text(), QStringLiteral("first walk"));
    }
    // Clear storage: the start clears the store.
    TheApp().m_bBufferFillClear = 1;
    Start();
    ASSERT_EQ(g_bOffline, 0u) << testing_support::Messages().LastText().toStdString();
    ASSERT_TRUE(Capture(3));
    RunMonitoringStopCommand();
    {
        CTavorlinView &view = OpenOfflineView();
        EXPECT_EQ(Ids(*view.Model()), Range(0, 3));
        EXPECT_EQ(view.CommentEdit()->text(), QString());
        // Append storage: the capture is saved when the file is opened over it, and the next run begins a fresh
        // store.
        TheApp().m_bBufferFillClear = 0;
        testing_support::ScriptedFileChooser chooser;
        chooser.Answer(dir.filePath(QStringLiteral("before.txt")));
        chooser.Answer(path);
        view.OnOpen();
        ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("before.txt"))));
        ASSERT_EQ(view.CommentEdit()->text(), QStringLiteral("first walk"));
    }
    Start();
    ASSERT_EQ(g_bOffline, 0u) << testing_support::Messages().LastText().toStdString();
    ASSERT_TRUE(Capture(4));
    RunMonitoringStopCommand();
    CTavorlinView &view = OpenOfflineView();
    EXPECT_EQ(Ids(*view.Model()), Range(0, 4));
    EXPECT_EQ(view.CommentEdit()->text(), QString());
    TheApp().m_bBufferFillClear = 0;
}

INSTANTIATE_TEST_SUITE_P(BothFormats, CaptureFileTest,
                         ::testing::Values(FileCase{{"Text"}, "capture.txt"}, FileCase{{"Binary"}, "capture.bin"}),
                         testing_support::CaseName());

// After the store wrapped (Continuous storage, 40 records, 100 frames), the scrolling monitor's pages after
// Monitoring Stop run from the oldest stored frame to the newest, as the saved buffer file does and as the
// offline buffer view numbers them; with the stop's sort ([SORT] Sort=1) as well.
struct WrapCase : testing_support::NamedCase {
    bool sort;
};
class WrappedCaptureTest : public CaptureHandOverTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrappedCaptureTest, ScrollingMonitorPagesRunOldestFirstAfterTheStop)
{
    if (GetParam().sort)
        platform::WritePrivateProfileString(QStringLiteral("SORT"), QStringLiteral("Sort"), QStringLiteral("1"),
                                            TheApp().m_strIniPath);
    COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity = 40;
    g_bFillOnce = 0;
    g_bContinuous = 1;
    StartDevice({{"bus=2 sub=2 rate=500 name=CAN1", 0x22}}, 0x1);
    TheApp().m_dwChannelMask = 0x1;
    scrolling = std::make_unique<CScrollist>();
    Start();
    ASSERT_EQ(g_bOffline, 0u) << testing_support::Messages().LastText().toStdString();
    ASSERT_EQ(Store()->GetCapacity(), 40u);
    ASSERT_TRUE(Capture(100));
    RunMonitoringStopCommand();

    // The last 40 frames, oldest first: identifiers 60 to 99 on, time stamps rising.
    const CMonitorListModel &m = *scrolling->PausedModel();
    EXPECT_EQ(Ids(m), Range(60, 40));
    for (int r = 1; r < m.rowCount(); ++r)
        EXPECT_LT(m.index(r - 1, frame_row::kColTime).data().toString(),
                  m.index(r, frame_row::kColTime).data().toString())
            << "row " << r;
    EXPECT_EQ(m.index(0, frame_row::kColLine).data().toString(), QStringLiteral("1"));

    // The buffer saved from the scrolling monitor holds the same frames in the same order.
    const QString path = dir.filePath(QStringLiteral("wrapped.txt"));
    {
        CTavorlinView &view = OpenOfflineView();
        EXPECT_EQ(Ids(*view.Model()), Range(60, 40));
        testing_support::ScriptedFileChooser chooser;
        chooser.Answer(path);
        view.OnSave();
    }
    EXPECT_EQ(IdsOfTextFile(path), Range(60, 40));
}

INSTANTIATE_TEST_SUITE_P(StopSort, WrappedCaptureTest,
                         ::testing::Values(WrapCase{{"Unsorted"}, false}, WrapCase{{"Sorted"}, true}),
                         testing_support::CaseName());

} // namespace
