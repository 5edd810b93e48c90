// Every kind of writer of the program pointed at every kind of target: a regular file and a new name are written
// (a link to one as well, the link kept); a FIFO, a device node, /dev/null, a folder or a loop of links is refused,
// without an open that waits and without a change to anything in the target's folder. The logs refuse with the
// open message.
#include "app/TavorlinApp.h"
#include "app/TavorlinAppMonitor.h"
#include "config/XMLUtility.h"
#include "database/DatabaseFiles.h"
#include "database/convert/MergeWorker.h"
#include "database/import/DbImporter.h"
#include "database/import/VectorHeadlessImport.h"
#include "framework/OzmGlobalsMgr.h"
#include "lin/LdfParser.h"
#include "mainframe/MainFrameState.h"
#include "app/MonitoringFlags.h"
#include "platform/PrivateProfile.h"
#include "stats/StatisticsLog.h"
#include "transmit/TransmitTableFiles.h"

#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "WriteTargetKinds.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace write_target_test;
using testing_support::Messages;

namespace {

const QByteArray kEarlier = QByteArrayLiteral("earlier bytes of the user\r\n");
constexpr unsigned kMsgCannotOpenLog = 17;

struct WriterCase {
    const char *name;
    const char *suffix;
    // Writes to path; true when the writer says it wrote.
    std::function<bool(const QString &path)> write;
    // What an accepted write leaves in the written file (hasEarlier: the file held kEarlier).
    std::function<bool(const QByteArray &bytes, bool hasEarlier)> written;
    bool refusalTellsOpenMessage = false;
};

bool StartsWith(const QByteArray &bytes, const char *head)
{
    return bytes.startsWith(head);
}

// The sources the database writers take, made once per test in a folder of their own.
struct Sources {
    QTemporaryDir dir;
    QString dbc;
    QString database;
    QString templateFolder;
};

Sources &TheSources()
{
    static Sources s;
    return s;
}

std::vector<WriterCase> Writers()
{
    std::vector<WriterCase> w;
    w.push_back({"SignalLog", "txt",
                 [](const QString &path) {
                     SignalLogSettings &log = COzmGlobalsMgr::GetInstance()->m_SignalLog;
                     log.strFileName = path;
                     log.bEnable = 1;
                     COzmGlobalsMgr::GetInstance()->m_strDefaultFolder.clear();
                     TheApp().OpenSignalLogFile();
                     const bool open = log.bOpen == 1;
                     TheApp().CloseSignalLogFile();
                     return open;
                 },
                 [](const QByteArray &b, bool) { return StartsWith(b, "Version#3.0\r\n"); }, true});
    w.push_back({"StatisticsLog", "txt",
                 [](const QString &path) {
                     COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
                     g_bOffline = 0;
                     TheApp().m_nChannelMask = 0x1;
                     TheAppFrame().m_nStatisticsInterval = 1;
                     store->m_bLoggingStatistics = 1;
                     store->m_strStatisticsFile = path;
                     CStatisticsLog log;
                     log.Start();
                     const bool open = store->m_nStatisticsLogState == 1 && store->m_StatisticsLogFile.isOpen();
                     store->m_StatisticsLogFile.close();
                     return open;
                 },
                 [](const QByteArray &b, bool) { return StartsWith(b, "Version#3.0\r\n"); }, true});
    w.push_back({"ImportErrorLog", "log",
                 [](const QString &path) {
                     COzmGlobalsMgr::GetInstance()->m_strErrorLogPath = path;
                     CDbImporter importer;
                     importer.WriteVectorErrorLog();
                     // The log tells nothing of its write (the import goes on): what it left says it. No open here
                     // (a FIFO would hang the test's own look).
                     const QFileInfo info(path);
                     return info.isFile() && info.size() > 0;
                 },
                 [](const QByteArray &b, bool) { return StartsWith(b, "Valdmoor Group Format x15\r\n"); }});
    w.push_back({"SettingsIni", "ini",
                 [](const QString &path) {
                     return platform::WritePrivateProfileString(QStringLiteral("Targets"), QStringLiteral("Key"),
                                                                QStringLiteral("Value"), path);
                 },
                 [](const QByteArray &b, bool hasEarlier) {
                     return b.contains("[Targets]") && b.contains("Key=Value") &&
                            b.contains("earlier bytes") == hasEarlier;
                 }});
    w.push_back({"Configuration", "xml",
                 [](const QString &path) {
                     CXMLUtility xml;
                     return xml.CreateNewDocument() && xml.SaveDocument(path);
                 },
                 [](const QByteArray &b, bool) { return StartsWith(b, "<?xml"); }});
    w.push_back({"TransmitTable", "tft", [](const QString &path) { return tft::StoreTableFile(path, nullptr, false); },
                 [](const QByteArray &b, bool) { return !b.isEmpty() && !b.contains("earlier bytes"); }});
    w.push_back({"LdfErrorLog", "log",
                 [](const QString &path) {
                     LDFParser parser;
                     return parser.WriteErrorLog(path);
                 },
                 [](const QByteArray &b, bool) { return StartsWith(b, "LDF import error log\r\n"); }});
    w.push_back({"TemplateCopy", "mdb",
                 [](const QString &path) {
                     return CopyTemplateDatabase(TheSources().templateFolder, QStringLiteral("VXembid_Int.mdb"),
                                                 path) == TemplateCopy::Copied;
                 },
                 [](const QByteArray &b, bool) { return StartsWith(b, "SQLite format 3"); }});
    w.push_back({"HeadlessImport", "mdb",
                 [](const QString &path) {
                     QString error;
                     return RunHeadlessImport(TheSources().dbc, path, &error) == 1;
                 },
                 [](const QByteArray &b, bool) { return StartsWith(b, "SQLite format 3"); }});
    w.push_back({"Merge", "mdb",
                 [](const QString &path) {
                     return MergeDatabaseThreadProc({TheSources().database}, path, nullptr) == MergeOutcome::Merged;
                 },
                 [](const QByteArray &b, bool) { return StartsWith(b, "SQLite format 3"); }});
    return w;
}

class WriterTargetsTest : public testing::TestWithParam<std::tuple<int, TargetKind>> {
protected:
    static void SetUpTestSuite()
    {
        Sources &s = TheSources();
        ASSERT_TRUE(s.dir.isValid());
        s.templateFolder = testing_support::BuiltTemplateFolder();
        TheApp().m_strTemplateFolder = s.templateFolder;
        s.dbc = QDir(QStringLiteral(TAVORLIN_TESTDATA_DIR)).filePath(QStringLiteral("dbc/others/aa.dbc"));
        s.database = s.dir.filePath(QStringLiteral("source.mdb"));
        QString error;
        ASSERT_EQ(RunHeadlessImport(s.dbc, s.database, &error), 1) << qPrintable(error);
    }
    void SetUp() override
    {
        TheApp().m_strTemplateFolder = TheSources().templateFolder;
        Messages().Clear();
        // Every question (is not a log: overwrite?) is answered Yes: only the kind of target may refuse.
        Messages().SetFallback(platform::AnswerYes);
    }
};

TEST_P(WriterTargetsTest, OnlyARegularFileOrANewNameIsWrittenAndNothingElseChanges)
{
    const std::vector<WriterCase> writers = Writers();
    const WriterCase &writer = writers[size_t(std::get<0>(GetParam()))];
    const TargetKind kind = std::get<1>(GetParam());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PreparedTarget target;
    std::string skip;
    ASSERT_TRUE(PrepareTarget(dir.path(), kind, kEarlier, QStringLiteral("target.") + QLatin1String(writer.suffix),
                              &target, &skip));
    if (!skip.empty())
        GTEST_SKIP() << skip;
    const FolderState before = FolderState::Of(dir.path(), target.outside);

    bool said = false;
    ASSERT_TRUE(EndsInTime([&] { said = writer.write(target.path); }, target))
        << writer.name << " waited on " << KindName(kind);

    const FolderState after = FolderState::Of(dir.path(), target.outside);
    if (!target.accepted) {
        EXPECT_FALSE(said && writer.refusalTellsOpenMessage) << writer.name << " on " << KindName(kind);
        EXPECT_EQ(after, before) << writer.name << " changed something for " << KindName(kind);
        if (writer.refusalTellsOpenMessage) {
            EXPECT_EQ(Messages().Ids(), QList<unsigned>{kMsgCannotOpenLog}) << writer.name;
        } else {
            EXPECT_FALSE(said) << writer.name << " on " << KindName(kind);
        }
        return;
    }
    EXPECT_TRUE(said) << writer.name << " on " << KindName(kind) << ": " << Messages().Texts().join(u'|').toStdString();
    EXPECT_TRUE(writer.written(ReadAll(target.written), target.hasEarlier))
        << writer.name << " on " << KindName(kind) << " left: " << ReadAll(target.written).left(80).toStdString();
    EXPECT_EQ(after.Without(target.written), before.Without(target.written));
    if (!target.link.isEmpty()) {
        EXPECT_TRUE(QFileInfo(target.link).isSymLink());
    }
}

INSTANTIATE_TEST_SUITE_P(ProgramWriters, WriterTargetsTest,
                         testing::Combine(testing::Range(0, int(Writers().size())), testing::ValuesIn(kAllKinds)),
                         [](const testing::TestParamInfo<std::tuple<int, TargetKind>> &info) {
                             return std::string(Writers()[size_t(std::get<0>(info.param))].name) + "_" +
                                    KindName(std::get<1>(info.param));
                         });

} // namespace
