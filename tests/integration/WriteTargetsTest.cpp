// Every kind of writer of the program pointed at every kind of target: a regular file and a new name are written
// (a link to one as well, the link kept); a FIFO, a device node, /dev/null, a folder or a loop of links is refused,
// without an open that waits and without a change to anything in the target's folder. The logs refuse with the
// open message.
#include "app/TavorlinApp.h"
#include "app/TavorlinAppMonitor.h"
#include "config/XMLUtility.h"
#include "database/DataSourceRegistry.h"
#include "database/DatabaseFiles.h"
#include "database/DatabaseInUse.h"
#include "database/DbMgr.h"
#include "database/SlotAttach.h"
#include "database/TableQuery.h"
#include "database/convert/MergeWorker.h"
#include "database/import/DbImporter.h"
#include "database/import/VectorHeadlessImport.h"
#include "framework/OzmGlobalsMgr.h"
#include "lin/LdfParser.h"
#include "mainframe/MainFrameState.h"
#include "app/MonitoringFlags.h"
#include "platform/PrivateProfile.h"
#include "platform/ResString.h"
#include "platform/WriteTarget.h"
#include "stats/StatisticsLog.h"
#include "transmit/TransmitTableFiles.h"

#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "PathShapes.h"
#include "WriteTargetKinds.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <utime.h>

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

// The sources the writers read, made once; made again by a suite that runs on its own.
void MakeSources()
{
    Sources &s = TheSources();
    if (!s.database.isEmpty())
        return;
    ASSERT_TRUE(s.dir.isValid());
    s.templateFolder = testing_support::BuiltTemplateFolder();
    TheApp().m_strTemplateFolder = s.templateFolder;
    s.dbc = QDir(QStringLiteral(TAVORLIN_TESTDATA_DIR)).filePath(QStringLiteral("dbc/others/aa.dbc"));
    s.database = s.dir.filePath(QStringLiteral("source.mdb"));
    QString error;
    ASSERT_EQ(RunHeadlessImport(s.dbc, s.database, &error), 1) << qPrintable(error);
}

template <typename Param>
class WriterFixture : public testing::TestWithParam<Param> {
protected:
    static void SetUpTestSuite() { MakeSources(); }
    void SetUp() override
    {
        TheApp().m_strTemplateFolder = TheSources().templateFolder;
        Messages().Clear();
        // Every question (is not a log: overwrite?) is answered Yes: only the kind of target may refuse.
        Messages().SetFallback(platform::AnswerYes);
    }
};

class WriterTargetsTest : public WriterFixture<std::tuple<int, TargetKind>> {};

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

// ---- The shapes of names users' shells and dialogs give

using path_shapes::PreparedShape;
using path_shapes::Shape;

// Each writer is given each shape of name; the system's own open of the same name, asked of an identical layout, is
// the oracle: the writer writes exactly the file that open reaches or, where it fails, fails with every entry of
// the tree as it was (a database writer's temporary files beside the target included).
class WriterNameShapesTest : public WriterFixture<std::tuple<int, int>> {};

TEST_P(WriterNameShapesTest, TheFileTheSystemsOpenReachesIsWrittenOrTheWriteFailsWithNothingChanged)
{
    const std::vector<WriterCase> writers = Writers();
    const WriterCase &writer = writers[size_t(std::get<0>(GetParam()))];
    const Shape shape = path_shapes::kAllShapes[std::get<1>(GetParam())];
    QTemporaryDir oracleDir;
    QTemporaryDir dir;
    ASSERT_TRUE(oracleDir.isValid() && dir.isValid());
    const path_shapes::EmptiedAtEnd emptied({oracleDir.path(), dir.path()});
    const QString suffix = QLatin1String(writer.suffix);
    PreparedShape o;
    PreparedShape t;
    ASSERT_TRUE(path_shapes::PrepareShape(oracleDir.path(), shape, suffix, kEarlier, &o));
    ASSERT_TRUE(path_shapes::PrepareShape(dir.path(), shape, suffix, kEarlier, &t));
    int error = 0;
    const QString reached = path_shapes::SystemOpenReaches(oracleDir.path(), o, O_WRONLY | O_CREAT, &error);
    ASSERT_EQ(reached, t.written.isEmpty() ? QString() : QDir(dir.path()).relativeFilePath(t.written));
    const auto before = path_shapes::TreeUnder(dir.path(), true);

    bool said = false;
    {
        const path_shapes::WorkingFolder here(t.cwd);
        said = writer.write(t.path);
    }

    const auto after = path_shapes::TreeUnder(dir.path(), true);
    if (reached.isEmpty()) {
        EXPECT_EQ(after, before) << writer.name << " changed the tree (the system's open fails: "
                                 << std::strerror(error) << ")" << path_shapes::Shown(after);
        if (writer.refusalTellsOpenMessage) {
            EXPECT_EQ(Messages().Ids(), QList<unsigned>{kMsgCannotOpenLog}) << writer.name;
        } else {
            EXPECT_FALSE(said) << writer.name;
        }
        return;
    }
    EXPECT_TRUE(said) << writer.name << ": " << Messages().Texts().join(u'|').toStdString();
    const QString written = QDir(dir.path()).filePath(reached);
    EXPECT_TRUE(writer.written(ReadAll(written), t.hasEarlier))
        << writer.name << " left: " << ReadAll(written).left(80).toStdString();
    // Every other entry as it was, its time too (the written file's folder took a new entry).
    auto rest = after;
    auto unchanged = before;
    for (const QString &changed : {reached, QFileInfo(reached).path()}) {
        rest.remove(changed);
        unchanged.remove(changed);
    }
    EXPECT_EQ(rest, unchanged) << writer.name << path_shapes::Shown(rest);
}

INSTANTIATE_TEST_SUITE_P(ProgramWriters, WriterNameShapesTest,
                         testing::Combine(testing::Range(0, int(Writers().size())),
                                          testing::Range(0, int(std::size(path_shapes::kAllShapes)))),
                         [](const testing::TestParamInfo<std::tuple<int, int>> &info) {
                             return std::string(Writers()[size_t(std::get<0>(info.param))].name) + "_" +
                                    path_shapes::ShapeName(path_shapes::kAllShapes[std::get<1>(info.param)]);
                         });

// ---- The users' own copies beside every writer's target

// Beside the target the copies users keep (and one in the form an older program's temporary file had), all older
// than this process, and one leftover of a killed save of the program's own.
const char *const kUserCopies[] = {".backup", ".before", ".241230", ".bak", ".orig", "~", ".Ab3dE9"};

void MakeOld(const QString &path)
{
    struct utimbuf times {};
    times.actime = times.modtime = ::time(nullptr) - 3600;
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

class WriterUserCopiesTest : public WriterTargetsTest {};

TEST_P(WriterUserCopiesTest, OnlyTheProgramsOwnLeftoverGoesAndEveryUserCopyStaysByteForByte)
{
    const std::vector<WriterCase> writers = Writers();
    const WriterCase &writer = writers[size_t(std::get<0>(GetParam()))];
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("target.") + QLatin1String(writer.suffix));
    ASSERT_TRUE(WriteAll(target, kEarlier));
    for (const char *ending : kUserCopies) {
        ASSERT_TRUE(WriteAll(target + QLatin1String(ending), QByteArray("the user's copy ") + ending));
        MakeOld(target + QLatin1String(ending));
    }
    // A killed save's leftover: of the safe save's mark, or the database writers'.
    const QString base = QFileInfo(target).completeBaseName();
    const QStringList own = {platform::SaveTemporaryPrefix(QFileInfo(target).fileName()) + QStringLiteral("Q1w2E3"),
                             QStringLiteral(".%1.0a1b2c3d.merging.mdb").arg(base),
                             QStringLiteral(".%1.0a1b2c3d.importing.mdb").arg(base)};
    for (const QString &n : own) {
        ASSERT_TRUE(WriteAll(dir.filePath(n), "a killed run's bytes"));
        MakeOld(dir.filePath(n));
    }
    FolderState before = FolderState::Of(dir.path()).Without(target);
    for (const QString &n : own)
        before = before.Without(dir.filePath(n));

    bool said = false;
    PreparedTarget t;
    t.path = target;
    ASSERT_TRUE(EndsInTime([&] { said = writer.write(target); }, t)) << writer.name;

    EXPECT_TRUE(said) << writer.name << ": " << Messages().Texts().join(u'|').toStdString();
    EXPECT_TRUE(writer.written(ReadAll(target), true)) << writer.name;
    FolderState after = FolderState::Of(dir.path()).Without(target);
    for (const QString &n : own)
        after = after.Without(dir.filePath(n));
    EXPECT_EQ(after, before) << writer.name;
    for (const char *ending : kUserCopies)
        EXPECT_EQ(ReadAll(target + QLatin1String(ending)), QByteArray("the user's copy ") + ending)
            << writer.name << " " << ending;
    // Each writer removes the leftover of its own kind only: the safe save's, the merge's, the import's.
    const QString name = QString::fromLatin1(writer.name);
    const bool safeSave = name == QLatin1String("SettingsIni") || name == QLatin1String("Configuration") ||
                          name == QLatin1String("TransmitTable") || name == QLatin1String("TemplateCopy") ||
                          name == QLatin1String("LdfErrorLog");
    const bool clears[] = {safeSave, name == QLatin1String("Merge"), name == QLatin1String("HeadlessImport")};
    for (int i = 0; i < own.size(); ++i) {
        EXPECT_EQ(QFileInfo::exists(dir.filePath(own[i])), !clears[i]) << writer.name << " " << own[i].toStdString();
        if (!clears[i]) {
            EXPECT_EQ(ReadAll(dir.filePath(own[i])), QByteArray("a killed run's bytes")) << writer.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ProgramWriters, WriterUserCopiesTest,
                         testing::Combine(testing::Range(0, int(Writers().size())),
                                          testing::Values(TargetKind::RegularFile)),
                         [](const testing::TestParamInfo<std::tuple<int, TargetKind>> &info) {
                             return std::string(Writers()[size_t(std::get<0>(info.param))].name);
                         });

// ---- The journal, WAL and shared-memory names beside a database

enum class SiblingKind { Fifo, Folder, LinkToFifo };

std::string SiblingKindName(SiblingKind kind)
{
    switch (kind) {
    case SiblingKind::Fifo: return "Fifo";
    case SiblingKind::Folder: return "Folder";
    case SiblingKind::LinkToFifo: return "LinkToFifo";
    }
    return "?";
}

const char *const kSiblingEndings[] = {"-journal", "-wal", "-shm"};

struct DatabaseOpener {
    const char *name;
    bool onSource; // the sibling stands beside the source read; else beside the target written
    // Opens (reads or writes) with source and target; true when it says it did.
    std::function<bool(const QString &source, const QString &target)> open;
};

std::vector<DatabaseOpener> Openers()
{
    std::vector<DatabaseOpener> o;
    o.push_back({"MergeSource", true, [](const QString &source, const QString &target) {
                     return MergeDatabaseThreadProc({source}, target, nullptr) == MergeOutcome::Merged;
                 }});
    o.push_back({"MergeTarget", false, [](const QString &source, const QString &target) {
                     return MergeDatabaseThreadProc({source}, target, nullptr) == MergeOutcome::Merged;
                 }});
    o.push_back({"ImportTarget", false, [](const QString &, const QString &target) {
                     QString error;
                     return RunHeadlessImport(TheSources().dbc, target, &error) == 1;
                 }});
    // The configuration's start-up and the Associate Database dialog bind a slot so.
    o.push_back({"AttachSlot", true, [](const QString &source, const QString &) {
                     try {
                         CDbMgr *db = CDbMgr::GetInstance();
                         if (db->m_astrDsnNames.isEmpty())
                             db->InitSlotNames(12);
                         if (!AttachDatabaseFileToSlot(0, source, ReadOnlyDatabase::Refuse))
                             return false;
                         // What the slot reads is the database the name reaches.
                         CTableQuery q(db->m_astrDsnNames.value(0), QStringLiteral("CommandId"),
                                       {QStringLiteral("MsgId")});
                         q.ReadAll();
                         return true;
                     } catch (const CDBException &e) {
                         platform::MessageService::Show(e.m_strError);
                         return false;
                     }
                 }});
    // Every editor's read of a table goes through the one connection of the program.
    o.push_back({"TableRead", true, [](const QString &source, const QString &) {
                     CDataSourceRegistry::Instance().Register(QStringLiteral("SiblingRead"), source);
                     try {
                         CTableQuery q(QStringLiteral("SiblingRead"), QStringLiteral("CommandId"),
                                       {QStringLiteral("MsgId")});
                         q.ReadAll();
                         return true;
                     } catch (const CDBException &e) {
                         platform::MessageService::Show(e.m_strError);
                         return false;
                     }
                 }});
    o.push_back({"InUseQuestion", true, [](const QString &source, const QString &) {
                     // Asked before every open: no open at all, so no wait; the open that follows refuses.
                     const bool inUse = DatabaseFileInUse(source) || DatabaseFileWriteLocked(source);
                     if (!inUse)
                         platform::MessageService::Show(DatabaseOpenRefusal(source));
                     return inUse;
                 }});
    // The question asked before a database is read: whether another program holds it locked against readers.
    o.push_back({"ReadLockQuestion", true, [](const QString &source, const QString &) {
                     const bool inUse = DatabaseFileInUse(source);
                     if (!inUse)
                         platform::MessageService::Show(DatabaseOpenRefusal(source));
                     return inUse;
                 }});
    return o;
}

using SiblingParam = std::tuple<int, int, SiblingKind>;

class DatabaseSiblingTable : public testing::TestWithParam<SiblingParam> {
protected:
    void SetUp() override
    {
        TheApp().m_strTemplateFolder = TheSources().templateFolder;
        Messages().Clear();
        Messages().SetFallback(platform::AnswerYes);
    }
};

TEST_P(DatabaseSiblingTable, ADatabaseWithASiblingThatIsNoRegularFileIsRefusedAtOnceAndNothingChanges)
{
    if (TheSources().database.isEmpty()) {
        // The sources are made by the writers' suite; made here when this table runs on its own.
        Sources &s = TheSources();
        ASSERT_TRUE(s.dir.isValid());
        s.templateFolder = testing_support::BuiltTemplateFolder();
        TheApp().m_strTemplateFolder = s.templateFolder;
        s.dbc = QDir(QStringLiteral(TAVORLIN_TESTDATA_DIR)).filePath(QStringLiteral("dbc/others/aa.dbc"));
        s.database = s.dir.filePath(QStringLiteral("source.mdb"));
        QString error;
        ASSERT_EQ(RunHeadlessImport(s.dbc, s.database, &error), 1) << qPrintable(error);
        Messages().Clear();
    }
    const std::vector<DatabaseOpener> openers = Openers();
    const DatabaseOpener &opener = openers[size_t(std::get<0>(GetParam()))];
    const QString ending = QString::fromLatin1(kSiblingEndings[std::get<1>(GetParam())]);
    const SiblingKind kind = std::get<2>(GetParam());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("src.mdb"));
    const QString target = dir.filePath(QStringLiteral("tgt.mdb"));
    ASSERT_TRUE(QFile::copy(TheSources().database, source));
    ASSERT_TRUE(QFile::copy(TheSources().database, target));
    const QString sibling = (opener.onSource ? source : target) + ending;
    PreparedTarget watched;
    watched.path = sibling;
    switch (kind) {
    case SiblingKind::Fifo:
        ASSERT_EQ(::mkfifo(QFile::encodeName(sibling).constData(), 0666), 0);
        watched.fifo = sibling;
        break;
    case SiblingKind::Folder: ASSERT_TRUE(QDir().mkdir(sibling)); break;
    case SiblingKind::LinkToFifo:
        watched.fifo = dir.filePath(QStringLiteral("pipe"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(watched.fifo).constData(), 0666), 0);
        ASSERT_TRUE(QFile::link(QStringLiteral("pipe"), sibling));
        break;
    }
    const FolderState before = FolderState::Of(dir.path());

    bool opened = true;
    // A watchdog opens the FIFO's other end should an open wait on it, and the test fails.
    ASSERT_TRUE(EndsInTime([&] { opened = opener.open(source, target); }, watched))
        << opener.name << " waited on " << sibling.toStdString();

    EXPECT_FALSE(opened) << opener.name;
    EXPECT_TRUE(Messages().Texts().contains(platform::ResString(64962).arg(sibling)))
        << opener.name << ": " << Messages().Texts().join(u'|').toStdString();
    EXPECT_EQ(FolderState::Of(dir.path()), before) << opener.name;
    EXPECT_EQ(RefusedDatabaseSibling(opener.onSource ? source : target), sibling);
}

INSTANTIATE_TEST_SUITE_P(ProgramDatabases, DatabaseSiblingTable,
                         testing::Combine(testing::Range(0, int(Openers().size())),
                                          testing::Range(0, int(std::size(kSiblingEndings))),
                                          testing::Values(SiblingKind::Fifo, SiblingKind::Folder,
                                                          SiblingKind::LinkToFifo)),
                         [](const testing::TestParamInfo<SiblingParam> &info) {
                             std::string ending = kSiblingEndings[std::get<1>(info.param)] + 1;
                             return std::string(Openers()[size_t(std::get<0>(info.param))].name) + "_" + ending +
                                    "_" + SiblingKindName(std::get<2>(info.param));
                         });

// Every database opener given each shape of name: the file the system's own open of that name reaches is the
// database opened (read, written, or asked whether it is in use), or, where that open fails (or, for a read, finds
// nothing), the opener fails with every entry of the tree as it was. Where the reached file is there, the decoys
// (the files a URI reading of the name, or its text cleaned, would name) hold no database, so that a read of one
// fails; where it is not, they are databases, so that a read of one would work.
class DatabaseNameTable : public testing::TestWithParam<std::tuple<int, int>> {
protected:
    void SetUp() override
    {
        MakeSources();
        TheApp().m_strTemplateFolder = TheSources().templateFolder;
        Messages().Clear();
        Messages().SetFallback(platform::AnswerYes);
        m_nWait = g_nDatabaseInUseWaitMs;
        g_nDatabaseInUseWaitMs = 0; // a lock held by the test is seen at once
    }
    void TearDown() override
    {
        for (sqlite3 *db : m_locks) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        g_nDatabaseInUseWaitMs = m_nWait;
    }
    // Holds the write lock of the database at path (opened by its absolute name), as another writer would; with
    // exclusive, the lock that keeps readers out as well.
    bool Lock(const QString &path, bool exclusive)
    {
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(platform::NativePath(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            sqlite3_exec(db, exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return false;
        }
        m_locks.push_back(db);
        return true;
    }
    std::vector<sqlite3 *> m_locks;
    int m_nWait = 0;
};

TEST_P(DatabaseNameTable, TheDatabaseTheSystemsOpenReachesIsTheOneOpenedOrNothingChanges)
{
    const std::vector<DatabaseOpener> openers = Openers();
    const DatabaseOpener &opener = openers[size_t(std::get<0>(GetParam()))];
    const Shape shape = path_shapes::kAllShapes[std::get<1>(GetParam())];
    const QByteArray database = ReadAll(TheSources().database);
    ASSERT_TRUE(database.startsWith("SQLite format 3"));
    QTemporaryDir oracleDir;
    QTemporaryDir dir;
    QTemporaryDir other; // the opener's other database, outside the tree looked at
    ASSERT_TRUE(oracleDir.isValid() && dir.isValid() && other.isValid());
    const path_shapes::EmptiedAtEnd emptied({oracleDir.path(), dir.path()});
    PreparedShape o;
    PreparedShape t;
    ASSERT_TRUE(path_shapes::PrepareShape(oracleDir.path(), shape, QStringLiteral("mdb"), database, &o));
    ASSERT_TRUE(path_shapes::PrepareShape(dir.path(), shape, QStringLiteral("mdb"), database, &t,
                                          o.hasEarlier ? QByteArrayLiteral("no database") : database));
    const bool readLockQuestion = QLatin1String(opener.name) == QLatin1String("ReadLockQuestion");
    const bool inUseQuestion = readLockQuestion || QLatin1String(opener.name) == QLatin1String("InUseQuestion");
    int error = 0;
    const QString reached = path_shapes::SystemOpenReaches(
        oracleDir.path(), o, opener.onSource ? O_RDONLY : O_WRONLY | O_CREAT, &error);
    ASSERT_EQ(reached, !opener.onSource || t.hasEarlier ? QDir(dir.path()).relativeFilePath(t.written) : QString())
        << "the layout";
    const QString reachedPath = reached.isEmpty() ? QString() : QDir(dir.path()).filePath(reached);
    if (inUseQuestion) {
        // Every database of the tree is held by another writer: only the one the name reaches may be told.
        QStringList databases;
        path_shapes::ForEachEntry(platform::NativePath(dir.path()), QByteArray(),
                                  [&](const QByteArray &rel, const struct stat &st) {
                                      const QString p = dir.path() + QLatin1Char('/') + platform::PathFromNative(rel);
                                      if (S_ISREG(st.st_mode) && ReadAll(p).startsWith("SQLite format 3"))
                                          databases << p;
                                  });
        for (const QString &p : databases) {
            ASSERT_TRUE(Lock(p, readLockQuestion)) << platform::PrintablePath(p).toStdString();
        }
    }
    const QString otherDatabase = other.filePath(QStringLiteral("other.mdb"));
    // A merge's target (replaced) when the name is the source, its source when the name is the target.
    ASSERT_TRUE(QFile::copy(TheSources().database, otherDatabase));
    const auto before = path_shapes::TreeUnder(dir.path(), true);

    bool opened = false;
    {
        const path_shapes::WorkingFolder here(t.cwd);
        opened = opener.onSource ? opener.open(t.path, otherDatabase) : opener.open(otherDatabase, t.path);
    }

    const auto after = path_shapes::TreeUnder(dir.path(), true);
    EXPECT_EQ(opened, !reached.isEmpty())
        << opener.name << " (the system's open " << (reached.isEmpty() ? std::strerror(error) : "reaches ")
        << reached.toStdString() << "): " << Messages().Texts().join(u'|').toStdString();
    if (reached.isEmpty() || opener.onSource) {
        EXPECT_EQ(after, before) << opener.name << path_shapes::Shown(after);
        return;
    }
    EXPECT_TRUE(ReadAll(reachedPath).startsWith("SQLite format 3")) << opener.name;
    auto rest = after;
    auto unchanged = before;
    for (const QString &changed : {reached, QFileInfo(reached).path()}) {
        rest.remove(changed);
        unchanged.remove(changed);
    }
    EXPECT_EQ(rest, unchanged) << opener.name << path_shapes::Shown(rest);
}

INSTANTIATE_TEST_SUITE_P(ProgramDatabases, DatabaseNameTable,
                         testing::Combine(testing::Range(0, int(Openers().size())),
                                          testing::Range(0, int(std::size(path_shapes::kAllShapes)))),
                         [](const testing::TestParamInfo<std::tuple<int, int>> &info) {
                             return std::string(Openers()[size_t(std::get<0>(info.param))].name) + "_" +
                                    path_shapes::ShapeName(path_shapes::kAllShapes[std::get<1>(info.param)]);
                         });

TEST(DatabaseSibling, ARegularFileOrNoneBesideADatabaseIsNoRefusal)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString db = dir.filePath(QStringLiteral("db.mdb"));
    ASSERT_TRUE(WriteAll(db, "x"));
    EXPECT_TRUE(RefusedDatabaseSibling(db).isEmpty());
    EXPECT_TRUE(DatabaseOpenRefusal(db).isEmpty());
    EXPECT_TRUE(RefusedDatabaseSibling(QString()).isEmpty());
    // A regular journal (a crash's, the library rolls it back) and a link that leads nowhere are no refusal.
    ASSERT_TRUE(WriteAll(db + QStringLiteral("-journal"), ""));
    ASSERT_TRUE(QFile::link(QStringLiteral("nowhere"), db + QStringLiteral("-wal")));
    EXPECT_TRUE(RefusedDatabaseSibling(db).isEmpty());
    // A loop of links is refused: the library's open of it fails in a way no user could read.
    ASSERT_TRUE(QFile::link(QStringLiteral("db.mdb-shm"), db + QStringLiteral("-shm")));
    EXPECT_EQ(RefusedDatabaseSibling(db), db + QStringLiteral("-shm"));
    // Beside the file a link to the database leads to, too: the library opens the siblings there.
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    const QString real = other.filePath(QStringLiteral("real.mdb"));
    ASSERT_TRUE(WriteAll(real, "x"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(real + QStringLiteral("-wal")).constData(), 0666), 0);
    const QString link = dir.filePath(QStringLiteral("link.mdb"));
    ASSERT_TRUE(QFile::link(real, link));
    EXPECT_EQ(RefusedDatabaseSibling(link), real + QStringLiteral("-wal"));
    EXPECT_EQ(DatabaseOpenRefusal(link), platform::ResString(64962).arg(real + QStringLiteral("-wal")));
}

} // namespace
