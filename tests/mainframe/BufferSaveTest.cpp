// The main window's buffer save: the writer the chosen name picks, the configuration name it leaves, a comment
// dialog closed without OK, and a cancelled dialog.
#include "MainFrameTestSupport.h"

#include "SignalDatabaseBuilder.h"
#include "app/AppCoreGlobals.h"
#include "app/CaptureTimeBase.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "device/FrameStoreNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/bufferfiles/TavorlinViewCore.h"
#include "monitor/ui/BuffComment.h"
#include "monitor/ui/Scrollist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using BufferSaveTest = MainFrameTest;

// True for a file of the text writer (its lines end in CR LF and name the trigger frame), false for the binary one.
bool IsTextFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.readAll().contains(" Trigger Frame\r\n");
}

TEST_F(BufferSaveTest, TheChosenNamePicksTheWriterAndNamesTheConfiguration)
{
    struct Case {
        const char *file;
        bool text;
        const char *configName;
    };
    const Case cases[] = {
        {"run1.txt", true, "RUN1"},      {"run1.bin", false, "RUN1.BIN"}, {"run1.BIN", false, "RUN1.BIN"},
        {"run1.Bin", false, "RUN1.BIN"}, {"run1", true, "RUN1"},          {"run1.csv", true, "RUN1.CSV"},
    };
    SetBufferCommentAsker([](QString *c) {
        *c = QStringLiteral("bench");
        return true;
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        TheApp().m_strConfigName.clear();
        const QString path = TempPath(QString::fromLatin1(c.file));
        QFile::remove(path);
        QueueFile(path);
        frame->SaveBuffer();
        ASSERT_TRUE(QFile::exists(path));
        EXPECT_EQ(IsTextFile(path), c.text);
        EXPECT_EQ(TheApp().m_strConfigName, QString::fromLatin1(c.configName));
        EXPECT_EQ(TheApp().m_strLastFolder, m_dir.path());
        EXPECT_EQ(frame->m_bBufferSaveCancelled, 0u);
    }
    SetBufferCommentAsker(nullptr);
}

TEST_F(BufferSaveTest, ACommentDialogClosedWithoutOkStillWritesAndACancelledDialogChangesNothing)
{
    int asked = 0;
    SetBufferCommentAsker([&asked](QString *c) {
        ++asked;
        *c = QStringLiteral("typed but not confirmed");
        return false;
    });
    TheApp().m_strConfigName = QStringLiteral("BENCH");
    const QString path = TempPath(QStringLiteral("closed.txt"));
    QueueFile(path);
    frame->m_bBufferSaveCancelled = 1;
    frame->SaveBuffer();
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(IsTextFile(path));
    EXPECT_FALSE(TheApp().m_strBufferComment.contains(QStringLiteral("typed")));
    EXPECT_EQ(frame->m_bBufferSaveCancelled, 0u);
    EXPECT_EQ(TheApp().m_strConfigName, QStringLiteral("BENCH")); // a name already given stays

    TheApp().m_strLastFolder = QStringLiteral("/elsewhere");
    QueueFile(QString());
    frame->SaveBuffer();
    EXPECT_EQ(asked, 1); // no comment asked for
    EXPECT_EQ(frame->m_bBufferSaveCancelled, 1u);
    EXPECT_EQ(TheApp().m_strLastFolder, QStringLiteral("/elsewhere"));
    EXPECT_EQ(TheApp().m_strConfigName, QStringLiteral("BENCH"));
    SetBufferCommentAsker(nullptr);
}

// A capture of three frames on channel 1, whose signal database names 0x123; both Saves write it.
class BothBufferSaves : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        g_bOffline = 1;
        g_bMonitoringStopped = 1;
        g_dwFirstFrameTime = 0;
        const QString db = TempPath(QStringLiteral("ch1.db"));
        testing_support::SignalDatabaseBuilder(db).Rows("CommandId", "MsgId ProtocolId MsgName Acronym RTR_bit",
                                                        {{0x123, 1, "Engine", "ENG", 0}});
        CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanOne"), db);
        keptDsn = CDbMgr::GetInstance()->m_apCmdIdGen[0]->m_strDSN;
        CDbMgr::GetInstance()->m_apCmdIdGen[0]->m_strDSN = QStringLiteral("DatabaseOnChanOne");
        COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
        store->m_abChannelDbAssociated[0] = 1;
        store->m_FrameBufferSettings.nCapacity = 50;
        node = new CFrameStoreNode(2, 1, 1);
        store->m_FrameStoreList.SetHead(node);
        const uint32_t ids[] = {0x123, 0x200, 0x123};
        const uint32_t times[] = {100000, 250000, 400000}; // 1 s, 2.5 s and 4 s
        for (int i = 0; i < 3; ++i) {
            uint8_t data[200] = {uint8_t(i + 1), 0xAB};
            node->m_BufferA.Write(times[i], ids[i], data, 2, 0, 0, 1);
        }
        g_nStoreStopIndex = 3;
        scrolling = new CScrollist;
        SetBufferCommentAsker([this](QString *c) {
            *c = typed;
            return confirm;
        });
    }
    void TearDown() override
    {
        SetBufferCommentAsker(nullptr);
        delete scrolling;
        COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
        store->m_FrameStoreList.Clear();
        delete node;
        store->m_abChannelDbAssociated[0] = 0;
        TheApp().FreeDatabaseCaches();
        if (CDbMgr::GetInstance()->m_apCmdIdGen[0]->IsOpen())
            CDbMgr::GetInstance()->m_apCmdIdGen[0]->Close();
        CDbMgr::GetInstance()->m_apCmdIdGen[0]->m_strDSN = keptDsn;
        TheApp().m_bAbsoluteTime = 1;
        MainFrameTest::TearDown();
    }
    static QByteArray Bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // The record lines of a text file (after its ten header lines).
    static QList<QByteArray> Records(const QString &path)
    {
        QList<QByteArray> lines = Bytes(path).split('\n');
        return lines.size() > 10 ? lines.mid(10, 3) : QList<QByteArray>();
    }
    CFrameStoreNode *node = nullptr;
    CScrollist *scrolling = nullptr;
    QString keptDsn;
    QString typed = QStringLiteral("bench run");
    bool confirm = true;
};

// One rule in both: the format by the extension in any case, the frame names from the database, the same bytes.
TEST_F(BothBufferSaves, WriteTheSameFileForEveryExtension)
{
    const struct {
        const char *ext;
        char separator; // 0: binary
    } cases[] = {{"txt", '.'}, {"TXT", '.'}, {"csv", ','}, {"Csv", ','}, {"bin", 0}, {"Bin", 0}, {"BIN", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ext);
        const QString main = TempPath(QStringLiteral("main.") + QLatin1String(c.ext));
        const QString scroll = TempPath(QStringLiteral("scroll.") + QLatin1String(c.ext));
        QueueFile(main);
        frame->SaveBuffer();
        m_chooser.Answer(scroll);
        scrolling->SaveBuffer();
        const QByteArray bytes = Bytes(main);
        EXPECT_EQ(bytes, Bytes(scroll));
        if (c.separator == 0) {
            EXPECT_EQ(bytes.size(), 304 + 3 * 88);
            EXPECT_FALSE(bytes.contains(" Trigger Frame\r\n"));
            continue;
        }
        const QList<QByteArray> records = Records(main);
        ASSERT_EQ(records.size(), 3);
        const QByteArray sep(1, c.separator);
        EXPECT_TRUE(records[0].startsWith("00:00:01:000:000" + sep + "1" + sep + "123" + sep + "ENG" + sep))
            << records[0].constData();
        EXPECT_TRUE(records[1].contains(sep + "200" + sep + "200" + sep)) << records[1].constData();
        EXPECT_TRUE(records[2].contains(sep + "123" + sep + "ENG" + sep)) << records[2].constData();
    }
}

// The main window's file reads back with its records, in either text flavour.
TEST_F(BothBufferSaves, TheMainWindowsTextFilesReadBack)
{
    for (const char *name : {"back.txt", "back.csv", "back.bin"}) {
        SCOPED_TRACE(name);
        QueueFile(TempPath(QLatin1String(name)));
        frame->SaveBuffer();
        CTavorlinViewCore reader;
        COzmGlobalsMgr::GetInstance()->m_FrameStoreList.Clear();
        auto *fresh = new CFrameStoreNode(2, 1, 1);
        COzmGlobalsMgr::GetInstance()->m_FrameStoreList.SetHead(fresh);
        ASSERT_TRUE(reader.ReadBufferFile(TempPath(QLatin1String(name))));
        ASSERT_EQ(fresh->m_BufferA.GetWriteIndex(), 3u);
        const uint32_t ids[] = {0x123, 0x200, 0x123};
        for (uint32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(fresh->m_BufferA.RecordAt(i)->nIdentifier, ids[i]);
            EXPECT_EQ(fresh->m_BufferA.RecordAt(i)->abData[0], uint8_t(i + 1));
        }
        COzmGlobalsMgr::GetInstance()->m_FrameStoreList.Clear();
        delete fresh;
        COzmGlobalsMgr::GetInstance()->m_FrameStoreList.SetHead(node);
    }
}

// The main window's dialog starts in the default folder, the scrolling monitor's in the last folder.
TEST_F(BothBufferSaves, StartFolders)
{
    COzmGlobalsMgr::GetInstance()->m_strDefaultFolder = QStringLiteral("/default/folder");
    TheApp().m_strLastFolder = QStringLiteral("/last/folder");
    QueueFile(QString());
    frame->SaveBuffer();
    m_chooser.Answer(QString());
    scrolling->SaveBuffer();
    ASSERT_EQ(m_chooser.Requests().size(), 2);
    EXPECT_EQ(m_chooser.Requests()[0].strStartFolder, QStringLiteral("/default/folder"));
    EXPECT_EQ(m_chooser.Requests()[1].strStartFolder, QStringLiteral("/last/folder"));
    for (const FileRequest &r : m_chooser.Requests()) {
        EXPECT_EQ(r.strTitle, QStringLiteral("Save Buffer"));
        EXPECT_EQ(r.strDefaultExtension, QStringLiteral("txt"));
        EXPECT_FALSE(r.bOpen);
        EXPECT_EQ(r.nFlags, 0x1104u);
        EXPECT_EQ(r.strFilter, QStringLiteral("Text or ASCII Files (*.TXT)|*.TXT|Binary Files (*.BIN)|*.BIN|Data "
                                              "Files (*.CSV)|*.CSV||"));
    }
    EXPECT_EQ(m_chooser.Requests()[1].strFileName, QStringLiteral("*.txt"));
    // The main window proposes the configuration's name.
    TheApp().m_strConfigName = QStringLiteral("BENCH");
    QueueFile(QString());
    frame->SaveBuffer();
    EXPECT_EQ(m_chooser.Requests().last().strFileName, QStringLiteral("BENCH.txt"));
    COzmGlobalsMgr::GetInstance()->m_strDefaultFolder.clear();
}

// A save that fails names neither the folder nor the configuration, in either window.
TEST_F(BothBufferSaves, AFailedSaveLeavesTheFolderAndTheConfigurationName)
{
    TheApp().m_strLastFolder = QStringLiteral("/last/folder");
    TheApp().m_strConfigName.clear();
    const QString missing = TempPath(QStringLiteral("no-such-folder/run.txt"));
    QueueFile(missing);
    frame->SaveBuffer();
    EXPECT_EQ(frame->m_bBufferSaveCancelled, 1u);
    EXPECT_EQ(TheApp().m_strLastFolder, QStringLiteral("/last/folder"));
    EXPECT_TRUE(TheApp().m_strConfigName.isEmpty());
    g_bBufferUnsaved = 1;
    m_chooser.Answer(missing);
    scrolling->SaveBuffer();
    EXPECT_EQ(g_bBufferUnsaved, 1u);
    EXPECT_EQ(TheApp().m_strLastFolder, QStringLiteral("/last/folder"));
    EXPECT_TRUE(TheApp().m_strConfigName.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(missing));

    // The same saves into a folder that exists name both.
    ASSERT_TRUE(QDir().mkpath(TempPath(QStringLiteral("sub"))));
    m_chooser.Answer(TempPath(QStringLiteral("sub/scroll.csv")));
    scrolling->SaveBuffer();
    EXPECT_EQ(TheApp().m_strLastFolder, TempPath(QStringLiteral("sub")));
    EXPECT_EQ(g_bBufferUnsaved, 0u);
    QueueFile(TempPath(QStringLiteral("run.txt")));
    frame->SaveBuffer();
    EXPECT_EQ(TheApp().m_strLastFolder, m_dir.path());
    EXPECT_EQ(TheApp().m_strConfigName, QStringLiteral("RUN"));
}

// A file of the chosen name without write permission is replaced, by a user the system lets write it (the
// super-user here; an ordinary user is refused), and keeps its mode: nothing makes it writable.
TEST_F(BothBufferSaves, TheScrollingMonitorReplacesAReadOnlyFile)
{
    const QString path = TempPath(QStringLiteral("locked.csv"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    m_chooser.Answer(path);
    scrolling->SaveBuffer();
    EXPECT_TRUE(Bytes(path).contains(" Trigger Frame\r\n"));
    EXPECT_EQ(QFile::permissions(path) & QFileDevice::Permissions(0x7077), QFileDevice::ReadOwner);
}

// The scrolling monitor's file takes the time mode of the monitor: Relative writes each record's distance from
// the one before, Absolute its time since the first frame.
TEST_F(BothBufferSaves, TheScrollingMonitorsFileHasItsTimeMode)
{
    const struct {
        uint32_t absolute;
        const char *mode;
        const char *times[3];
    } cases[] = {
        {1, "Absolute", {"00:00:01:000:000", "00:00:02:500:000", "00:00:04:000:000"}},
        {0, "Relative", {"00:00:01:000:000", "00:00:01:500:000", "00:00:01:500:000"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        TheApp().m_bAbsoluteTime = c.absolute;
        const QString path = TempPath(QStringLiteral("times.csv"));
        m_chooser.Answer(path);
        scrolling->SaveBuffer();
        EXPECT_TRUE(Bytes(path).contains(QByteArray(" Trigger Frame\r\n") + c.mode + "\r\n"));
        const QList<QByteArray> records = Records(path);
        ASSERT_EQ(records.size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(records[i].startsWith(QByteArray(c.times[i]) + ",")) << records[i].constData();
    }
}

// The comment line of the scrolling monitor's file: the confirmed comment, or none when the comment dialog was
// cancelled (the file is written all the same).
TEST_F(BothBufferSaves, TheScrollingMonitorsFileHoldsOnlyAConfirmedComment)
{
    for (bool confirmed : {true, false}) {
        SCOPED_TRACE(confirmed);
        confirm = confirmed;
        typed = QStringLiteral("engine warm");
        const QString path = TempPath(QStringLiteral("comment.txt"));
        QFile::remove(path);
        m_chooser.Answer(path);
        scrolling->SaveBuffer();
        const QList<QByteArray> lines = Bytes(path).split('\n');
        ASSERT_GT(lines.size(), 2);
        EXPECT_EQ(lines[1], confirmed ? QByteArray("engine warm\r") : QByteArray("\r"));
    }
}

} // namespace
