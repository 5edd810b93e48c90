// The merge run without its dialog (a recording link stands in for it): the start checks, the marks of the
// sources, the duplicate report, the cancel questions, and a target that changes only when the whole merge
// succeeded. One run goes on a thread of its own, awaited through its finished signal.
#include "app/ImportProgress.h"
#include "database/DatabaseInUse.h"
#include "database/convert/DbMergeEngine.h"
#include "database/convert/MergeWorker.h"
#include "mainframe/MainFrameState.h"

#include "../import/ImportDbReader.h"
#include "MergeSources.h"

#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace {

using merge_test::CancelScript;
using merge_test::Source;

// The ranges a run gives the dialog's progress bar, and its steps.
class RecordingProgress : public IImportProgress {
public:
    void SetRange(int lower, int upper) override { ranges << QStringLiteral("%1-%2").arg(lower).arg(upper); }
    void SetStep(int) override {}
    void SetPos(int p) override { pos = p; }
    int Pos() const override { return pos; }
    // A Cancel pressed during the step cancelAtStep (1-based) is raised there.
    void StepIt() override
    {
        if (++steps == cancelAtStep)
            TheApp().m_bCancelRequested = 1;
    }
    void SetCaption(const QString &) override {}
    void SetStatus(const QString &) override {}
    bool HasWindow() const override { return true; }
    void End(bool) override {}
    QStringList ranges;
    int pos = 0, steps = 0, cancelAtStep = 0;
};

class RecordingLink : public IMergeDialogLink {
public:
    void MarkRow(int row, bool merged) override { marks << QStringLiteral("%1%2").arg(row).arg(merged ? "+" : "x"); }
    void SetStatus(const QString &text) override { statuses << text; }
    IImportProgress *Progress() override { return progress; }
    void MergeBegins() override { ++begun; }
    void SetWaitCursor(bool on) override { cursor = on; }
    bool RunReport(const CDbMergeEngine &engine) override
    {
        ++reports;
        reportIds = int(engine.m_aIdUses.Nodes().size());
        if (cancelDuringReport)
            TheApp().m_bCancelRequested = 1;
        return continueReport;
    }
    // Asked just before the final question: a Cancel pressed during the last writes is raised here.
    bool HasWindow() const override
    {
        if (cancelAtEnd)
            TheApp().m_bCancelRequested = 1;
        return true;
    }
    void CloseWithOk() override { closes << QStringLiteral("ok"); }
    void CloseWithCancel() override { closes << QStringLiteral("cancel"); }

    QStringList marks, statuses, closes;
    IImportProgress *progress = nullptr;
    int begun = 0, reports = 0, reportIds = 0;
    bool cursor = false, continueReport = true, cancelDuringReport = false, cancelAtEnd = false;
};

class MergeWorkerTest : public ::testing::Test {
protected:
    void SetUp() override { TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder(); }
    QString Path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    static QByteArray Bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList Leftovers() const
    {
        QStringList left;
        QDirIterator it(m_dir.path(), {QStringLiteral("*merging*")}, QDir::Files | QDir::Hidden);
        while (it.hasNext())
            left << it.next();
        return left;
    }
    static QStringList FrameNames(const QString &db)
    {
        QStringList n;
        for (const QStringList &r :
             import_test::QueryRows(db, QStringLiteral("SELECT ProtocolId, MsgName FROM CommandId ORDER BY rowid")))
            n << r.join(QLatin1Char(':'));
        return n;
    }
    // Two sources: b repeats a's frame 0x10 and brings 0x20 of CAN - EXT.
    void TwoSources()
    {
        Source(Path("a.mdb"))->Rows("CommandId", "MsgId ProtocolId MsgName Acronym", {{0x10, 1, "Engine", "E"}});
        Source(Path("b.mdb"))->Rows("CommandId", "MsgId ProtocolId MsgName Acronym",
                                    {{0x10, 1, "Again", "A"}, {0x20, 2, "Body", "B"}});
    }
    // An existing database at the target, to see that it is left byte for byte.
    QByteArray ExistingTarget()
    {
        Source(Path("target.mdb"))->Rows("CommandId", "MsgId ProtocolId MsgName", {{0x777, 1, "Old"}});
        return Bytes(Path("target.mdb"));
    }
    QTemporaryDir m_dir;
};

TEST_F(MergeWorkerTest, TheStartChecksLeaveTheDialogUsable)
{
    RecordingLink link;
    EXPECT_EQ(MergeDatabaseThreadProc({}, Path("t.mdb"), &link), MergeOutcome::NoSources);
    EXPECT_EQ(MergeDatabaseThreadProc({Path("a.mdb")}, QString(), &link), MergeOutcome::NoTarget);
    EXPECT_EQ(testing_support::Messages().Texts(),
              (QStringList{"There are no databases to merge.", "Select a database to save."}));
    EXPECT_EQ(link.begun, 0);
    EXPECT_TRUE(link.closes.isEmpty());
    EXPECT_FALSE(link.cursor);
    EXPECT_EQ(g_bMergeRunning.load(), 0u);
    EXPECT_FALSE(QFile::exists(Path("t.mdb")));
}

TEST_F(MergeWorkerTest, OneSourceIsWrittenWithoutAReport)
{
    Source(Path("a.mdb"))->Rows("CommandId", "MsgId ProtocolId MsgName",
                                {{0x10, 1, "Std"}, {0x1234, 2, "Ext"}, {0x30, 12, "Twelfth"}});
    RecordingLink link;
    RecordingProgress progress;
    link.progress = &progress;
    EXPECT_EQ(MergeDatabaseThreadProc({Path("a.mdb")}, Path("t.mdb"), &link), MergeOutcome::Merged);
    // One step per source, then one per frame row written.
    EXPECT_EQ(progress.ranges, (QStringList{"0-1", "0-3"}));
    EXPECT_EQ(TheApp().m_bMergeDuplicatesFound, 0u);
    EXPECT_EQ(link.reports, 0);
    EXPECT_EQ(link.marks, QStringList{"0+"});
    EXPECT_EQ(link.closes, QStringList{"ok"});
    EXPECT_EQ(link.statuses, (QStringList{"Validating the selected databases...", "Building Tavorlin database..."}));
    // Frames of CAN - STD, CAN - EXT and of the twelfth protocol list are all in the target.
    EXPECT_EQ(FrameNames(Path("t.mdb")), (QStringList{"1:Std", "2:Ext", "12:Twelfth"}));
    EXPECT_TRUE(Leftovers().isEmpty());
    EXPECT_EQ(g_bMergeRunning.load(), 0u);
}

// The merged database takes the place of the one it replaces with that one's mode; through a link, the database
// the link leads to is the one replaced and the link stays.
TEST_F(MergeWorkerTest, AReplacedTargetKeepsItsModeAndTheFileItsLinkLeadsTo)
{
    TwoSources();
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link" : "a file");
        QFile::remove(Path("real.mdb"));
        QFile::remove(Path("target.mdb"));
        const QString replaced = link ? Path("real.mdb") : Path("target.mdb");
        Source(replaced)->Rows("CommandId", "MsgId ProtocolId MsgName", {{0x777, 1, "Old"}});
        ASSERT_TRUE(QFile::setPermissions(replaced, QFile::ReadOwner | QFile::WriteOwner));
        if (link) {
            ASSERT_TRUE(QFile::link(QStringLiteral("real.mdb"), Path("target.mdb")));
        }
        RecordingLink dialog;
        EXPECT_EQ(MergeDatabaseThreadProc({Path("a.mdb"), Path("b.mdb")}, Path("target.mdb"), &dialog),
                  MergeOutcome::Merged);
        EXPECT_EQ(QFileInfo(Path("target.mdb")).isSymLink(), link);
        EXPECT_EQ(QFile::permissions(replaced) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(FrameNames(replaced), (QStringList{"1:Engine", "2:Body"}));
        EXPECT_TRUE(Leftovers().isEmpty());
    }
}

TEST_F(MergeWorkerTest, AnUnopenableSourceIsCrossedAndTheRestMerged)
{
    TwoSources();
    QFile junk(Path("junk.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no database");
    junk.close();
    RecordingLink link;
    EXPECT_EQ(MergeDatabaseThreadProc({Path("a.mdb"), Path("junk.mdb")}, Path("t.mdb"), &link), MergeOutcome::Merged);
    EXPECT_EQ(link.marks, (QStringList{"0+", "1x"}));
    EXPECT_EQ(link.closes, QStringList{"ok"});
    EXPECT_EQ(FrameNames(Path("t.mdb")), QStringList{"1:Engine"});
}

TEST_F(MergeWorkerTest, SourcesThatCannotBeReadLeaveTheTargetAsItWas)
{
    QFile junk(Path("junk.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no database");
    junk.close();
    QFile empty(Path("empty.mdb"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // Frames, but no EmbeddedId table to read them with.
    Source(Path("noemb.mdb"), "DU-Vavezar", {QStringLiteral("EmbeddedId")})
        ->Rows("CommandId", "MsgId ProtocolId MsgName", {{0x10, 1, "Lost"}});
    const QByteArray before = ExistingTarget();
    const struct {
        const char *what;
        QStringList sources;
        QStringList marks;
    } cases[] = {
        {"a junk file", {Path("junk.mdb")}, {"0x"}},
        {"an empty file", {Path("empty.mdb")}, {"0x"}},
        {"no EmbeddedId table", {Path("noemb.mdb")}, {"0x"}},
        {"all three", {Path("junk.mdb"), Path("empty.mdb"), Path("noemb.mdb")}, {"0x", "1x", "2x"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *target : {"target.mdb", "new.mdb"}) {
            RecordingLink link;
            // Each source refused whole counts as left out: the run is one that left something out.
            int leftOut = -1;
            EXPECT_EQ(MergeDatabaseThreadProc(c.sources, Path(target), &link, &leftOut), MergeOutcome::NoneMerged);
            EXPECT_EQ(leftOut, c.sources.size());
            EXPECT_EQ(link.marks, c.marks);
            EXPECT_EQ(link.closes, QStringList{"cancel"});
            EXPECT_EQ(g_bMergeRunning.load(), 0u);
            EXPECT_EQ(TheApp().m_bMergeDuplicatesFound, 0u);
        }
        EXPECT_EQ(Bytes(Path("target.mdb")), before);
        EXPECT_FALSE(QFile::exists(Path("new.mdb")));
        EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(QLatin1Char(' ')).toStdString();
    }
}

const QString kNoFrameTaken = QStringLiteral(
    "No frame of the selected databases could be merged. The target database is not changed.");

// Sources that are read but give the target no frame: a target of no frames would take the place of the user's
// database, so the merge fails, and says why.
TEST_F(MergeWorkerTest, AMergeThatTakesNoFrameFailsAndLeavesTheTargetAsItWas)
{
    Source(Path("far.mdb"))->Rows("CommandId", "MsgId ProtocolId MsgName", {{0x20, 13, "Far"}, {0x21, 0, "Zero"}});
    Source(Path("unnamed.mdb"))->Rows("CommandId", "MsgId ProtocolId MsgName", {{0x30, 1, ""}, {0x31, 2, "  "}});
    Source(Path("none.mdb"));
    // Its one frame repeats the identifier of an unnamed one.
    Source(Path("dup.mdb"))->Rows("CommandId", "MsgId ProtocolId MsgName", {{0x30, 1, "Named"}});
    const QByteArray before = ExistingTarget();
    const struct {
        const char *what;
        QStringList sources;
        QStringList marks;
        QStringList leftOut; // the lines naming the frames left out
        int items;           // the items the run counts as left out
        int frames;          // of them, the frames the closing message names
    } cases[] = {
        {"protocols without a list",
         {Path("far.mdb")},
         {"0x"},
         {"Frame Id 20 \"Far\" of protocol 13 in " + Path("far.mdb") + ": its protocol has no frame list",
          "Frame Id 21 \"Zero\" of protocol 0 in " + Path("far.mdb") + ": its protocol has no frame list"},
         2, 2},
        {"frames without a name",
         {Path("unnamed.mdb")},
         {"0x"},
         {"Frame Id 030 without a name of protocol CAN - STD in " + Path("unnamed.mdb") + ": a frame needs a name",
          "Frame Id 00000031 without a name of protocol CAN - EXT in " + Path("unnamed.mdb") +
              ": a frame needs a name"},
         2, 2},
        {"no frames at all", {Path("none.mdb")}, {"0+"}, {}, 0, 0},
        {"all of them", {Path("none.mdb"), Path("far.mdb")}, {"0+", "1x"}, {}, 2, 2},
        {"a duplicate of an unnamed frame", {Path("unnamed.mdb"), Path("dup.mdb")}, {"0x", "1x"}, {}, 3, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *target : {"target.mdb", "new.mdb"}) {
            RecordingLink link;
            testing_support::Messages().Clear();
            int leftOut = -1;
            EXPECT_EQ(MergeDatabaseThreadProc(c.sources, Path(target), &link, &leftOut), MergeOutcome::NoneMerged);
            EXPECT_EQ(leftOut, c.items);
            EXPECT_EQ(link.marks, c.marks);
            EXPECT_EQ(link.closes, QStringList{"cancel"});
            EXPECT_EQ(link.reports, 0);
            const QStringList texts = testing_support::Messages().Texts();
            ASSERT_FALSE(texts.isEmpty());
            // The closing words name what was left out by kind, as an import's do.
            const QString closing = c.frames == 0 ? kNoFrameTaken
                                                  : kNoFrameTaken + QStringLiteral("\n\n%1 frames, 0 signals and 0 "
                                                                                   "value texts of the sources were "
                                                                                   "not merged; the messages before "
                                                                                   "name each with why.")
                                                                        .arg(c.frames);
            EXPECT_EQ(texts.last(), closing);
            if (!c.leftOut.isEmpty()) {
                EXPECT_EQ(texts, (QStringList{"These frames are not merged:\n" + c.leftOut.join(QLatin1Char('\n')),
                                              closing}));
            }
            EXPECT_EQ(g_bMergeRunning.load(), 0u);
            EXPECT_EQ(TheApp().m_bMergeDuplicatesFound, 0u);
        }
        EXPECT_EQ(Bytes(Path("target.mdb")), before);
        EXPECT_FALSE(QFile::exists(Path("new.mdb")));
        EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(MergeWorkerTest, FramesLeftOutAreNamedAndTheRestIsMerged)
{
    Source(Path("a.mdb"))->Rows("CommandId", "MsgId ProtocolId MsgName",
                                {{0x10, 1, "Std"}, {0x2A, 14, "Far"}, {0x30, 1, ""}});
    RecordingLink link;
    testing_support::Messages().Clear();
    EXPECT_EQ(MergeDatabaseThreadProc({Path("a.mdb")}, Path("t.mdb"), &link), MergeOutcome::Merged);
    EXPECT_EQ(link.marks, QStringList{"0x"});
    EXPECT_EQ(link.closes, QStringList{"ok"});
    EXPECT_EQ(FrameNames(Path("t.mdb")), QStringList{"1:Std"});
    EXPECT_EQ(testing_support::Messages().Texts(),
              (QStringList{"These frames are not merged:\nFrame Id 2A \"Far\" of protocol 14 in " + Path("a.mdb") +
                          ": its protocol has no frame list\nFrame Id 030 without a name of protocol CAN - STD in " +
                          Path("a.mdb") + ": a frame needs a name",
                          "2 frames, 0 signals and 0 value texts of the sources were not merged; the messages before "
                          "name each with why."}));
}

TEST_F(MergeWorkerTest, TheMessageNamesTenFramesLeftOutAndThenSaysThereAreMore)
{
    auto db = Source(Path("a.mdb"));
    db->Rows("CommandId", "MsgId ProtocolId MsgName", {{0x10, 1, "Std"}});
    for (int i = 0; i < 11; ++i)
        db->Rows("CommandId", "MsgId ProtocolId MsgName", {{0x100 + i, 20, QStringLiteral("F%1").arg(i)}});
    db.reset();
    RecordingLink link;
    testing_support::Messages().Clear();
    EXPECT_EQ(MergeDatabaseThreadProc({Path("a.mdb")}, Path("t.mdb"), &link), MergeOutcome::Merged);
    ASSERT_EQ(testing_support::Messages().Count(), 2);
    EXPECT_EQ(testing_support::Messages().LastText(),
              QStringLiteral("11 frames, 0 signals and 0 value texts of the sources were not merged; the messages "
                             "before name each with why."));
    const QStringList lines = testing_support::Messages().Texts().front().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 12);
    EXPECT_TRUE(lines[10].startsWith(QStringLiteral("Frame Id 109 \"F9\""))) << lines[10].toStdString();
    EXPECT_EQ(lines[11], QStringLiteral("..."));
}

TEST_F(MergeWorkerTest, TheFirstSourceThatOpensFixesTheByteOrder)
{
    QFile junk(Path("junk.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no database");
    junk.close();
    Source(Path("a.mdb"), "Intel")->Rows("CommandId", "MsgId ProtocolId MsgName", {{0x10, 1, "Engine"}});
    Source(Path("b.mdb"), "Intel")->Rows("CommandId", "MsgId ProtocolId MsgName", {{0x20, 2, "Body"}});
    Source(Path("c.mdb"), "Motorola")->Rows("CommandId", "MsgId ProtocolId MsgName", {{0x30, 1, "Other"}});
    RecordingLink link;
    merge_test::CancelScript script;
    EXPECT_EQ(MergeDatabaseThreadProc({Path("junk.mdb"), Path("a.mdb"), Path("b.mdb"), Path("c.mdb")}, Path("t.mdb"),
                                      &link),
              MergeOutcome::Merged);
    EXPECT_EQ(link.marks, (QStringList{"0x", "1+", "2+", "3x"}));
    EXPECT_EQ(FrameNames(Path("t.mdb")), (QStringList{"1:Engine", "2:Body"}));
    // Only the source of another byte order is refused as such.
    QStringList refused;
    for (const QString &text : script.Others())
        if (text.startsWith(QStringLiteral("The Data Interpretation Format")))
            refused << text;
    EXPECT_EQ(refused, QStringList{"The Data Interpretation Format of the file " + Path("c.mdb") +
                                   " is different and will not be merged."});
    // The target is made from the template of that byte order.
    EXPECT_EQ(import_test::QueryRows(Path("t.mdb"), QStringLiteral("SELECT Description FROM DataTypes WHERE DataTypeId = 10")),
              (std::vector<QStringList>{{"Intel"}}));
}

// Another program's write transaction on a file, held until the guard ends (then committed).
class OtherWriter {
public:
    explicit OtherWriter(const QString &path, const char *begin = "BEGIN IMMEDIATE")
    {
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &m_db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(m_db, begin, nullptr, nullptr, nullptr), SQLITE_OK);
        m_wait = g_nDatabaseInUseWaitMs;
        g_nDatabaseInUseWaitMs = 0; // the lock is held throughout: waiting would change nothing
    }
    void Exec(const char *sql) { EXPECT_EQ(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr), SQLITE_OK); }
    ~OtherWriter()
    {
        g_nDatabaseInUseWaitMs = m_wait;
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }

private:
    sqlite3 *m_db = nullptr;
    int m_wait = 0;
};

TEST_F(MergeWorkerTest, ATargetInUseIsRefusedAndTheOtherWriterKeepsItsCommit)
{
    TwoSources();
    ExistingTarget();
    {
        OtherWriter other(Path("target.mdb"));
        other.Exec("INSERT INTO CommandId (MsgId, ProtocolId, MsgName) VALUES (1929, 1, 'Theirs')");
        RecordingLink link;
        testing_support::Messages().Clear();
        EXPECT_EQ(MergeDatabaseThreadProc({Path("a.mdb"), Path("b.mdb")}, Path("target.mdb"), &link),
                  MergeOutcome::TargetInUse);
        EXPECT_EQ(testing_support::Messages().Texts(), QStringList{DatabaseInUseMessage(Path("target.mdb"))});
        // Refused as a start check: nothing read, the dialog left usable.
        EXPECT_EQ(link.begun, 0);
        EXPECT_TRUE(link.marks.isEmpty());
        EXPECT_TRUE(link.closes.isEmpty());
        EXPECT_EQ(g_bMergeRunning.load(), 0u);
    }
    EXPECT_EQ(FrameNames(Path("target.mdb")), (QStringList{"1:Old", "1:Theirs"}));
    EXPECT_TRUE(Leftovers().isEmpty());
    // Released, the same target merges.
    RecordingLink link;
    EXPECT_EQ(MergeDatabaseThreadProc({Path("a.mdb"), Path("b.mdb")}, Path("target.mdb"), &link), MergeOutcome::Merged);
}

TEST_F(MergeWorkerTest, ATargetTakenInUseDuringTheMergeIsNotReplaced)
{
    TwoSources();
    const QByteArray before = ExistingTarget();
    std::unique_ptr<OtherWriter> other;
    // The other program begins its write while the sources are read.
    class LateWriterLink : public RecordingLink {
    public:
        std::function<void()> onMark;
        void MarkRow(int row, bool merged) override
        {
            RecordingLink::MarkRow(row, merged);
            if (row == 0)
                onMark();
        }
    } link;
    link.onMark = [&] { other = std::make_unique<OtherWriter>(Path("target.mdb")); };
    testing_support::Messages().Clear();
    EXPECT_EQ(MergeDatabaseThreadProc({Path("a.mdb"), Path("b.mdb")}, Path("target.mdb"), &link),
              MergeOutcome::TargetInUse);
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{DatabaseInUseMessage(Path("target.mdb"))});
    EXPECT_EQ(link.closes, QStringList{"cancel"});
    other.reset();
    EXPECT_EQ(Bytes(Path("target.mdb")), before);
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(QLatin1Char(' ')).toStdString();
}

TEST_F(MergeWorkerTest, ASourceInUseIsNamedSoAndTheRestMerged)
{
    TwoSources();
    RecordingLink link;
    testing_support::Messages().Clear();
    {
        OtherWriter other(Path("a.mdb"), "BEGIN EXCLUSIVE");
        EXPECT_EQ(MergeDatabaseThreadProc({Path("a.mdb"), Path("b.mdb")}, Path("t.mdb"), &link), MergeOutcome::Merged);
    }
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{DatabaseInUseMessage(Path("a.mdb"))});
    EXPECT_EQ(link.marks, (QStringList{"0x", "1+"}));
    // b is then the first source read: taken whole.
    EXPECT_EQ(FrameNames(Path("t.mdb")), (QStringList{"1:Again", "2:Body"}));
}

TEST_F(MergeWorkerTest, ADuplicateIsReportedAndContinueWritesWithoutIt)
{
    TwoSources();
    const QByteArray before = ExistingTarget();
    RecordingLink link;
    EXPECT_EQ(MergeDatabaseThreadProc({Path("a.mdb"), Path("b.mdb")}, Path("target.mdb"), &link), MergeOutcome::Merged);
    EXPECT_EQ(link.reports, 1);
    EXPECT_EQ(link.reportIds, 2);
    EXPECT_EQ(link.marks, (QStringList{"0+", "1x"}));
    EXPECT_EQ(FrameNames(Path("target.mdb")), (QStringList{"1:Engine", "2:Body"}));
    EXPECT_NE(Bytes(Path("target.mdb")), before);
    EXPECT_EQ(TheApp().m_bMergeDuplicatesFound, 0u);
    EXPECT_TRUE(Leftovers().isEmpty());
}

TEST_F(MergeWorkerTest, EveryCancelLeavesTheTargetAsItWas)
{
    TwoSources();
    const struct {
        const char *what;
        bool reportContinues, cancelDuringReport;
        int cancelAtStep; // of the validation's progress (one per source)
        std::vector<int> answers;
        int questions, reports;
        QStringList marks;
    } cases[] = {
        {"report cancelled", false, false, 0, {}, 0, 1, {"0+", "1x"}},
        // Asked before the first protocol is written, not dropped by the writer.
        {"cancel while the report is open, Yes", true, true, 0, {platform::AnswerYes}, 1, 1, {"0+", "1x"}},
        // Asked as the first source's step is taken: its row keeps its old mark and nothing more is read.
        {"cancel while the first source loads, Yes", true, false, 1, {platform::AnswerYes}, 1, 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = ExistingTarget();
        RecordingLink link;
        RecordingProgress progress;
        progress.cancelAtStep = c.cancelAtStep;
        link.progress = &progress;
        link.continueReport = c.reportContinues;
        link.cancelDuringReport = c.cancelDuringReport;
        CancelScript script(c.answers);
        EXPECT_EQ(MergeDatabaseThreadProc({Path("a.mdb"), Path("b.mdb")}, Path("target.mdb"), &link),
                  MergeOutcome::Cancelled);
        EXPECT_EQ(script.m_nQuestions, c.questions);
        EXPECT_EQ(link.reports, c.reports);
        EXPECT_EQ(link.marks, c.marks);
        EXPECT_EQ(link.closes, QStringList{"cancel"});
        EXPECT_EQ(Bytes(Path("target.mdb")), before);
        EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(QLatin1Char(' ')).toStdString();
        // A new target is not created either.
        EXPECT_EQ(MergeDatabaseThreadProc({Path("a.mdb"), Path("b.mdb")}, Path("new.mdb"), &link),
                  c.reportContinues ? MergeOutcome::Merged : MergeOutcome::Cancelled);
        if (!c.reportContinues) {
            EXPECT_FALSE(QFile::exists(Path("new.mdb")));
        }
        QFile::remove(Path("new.mdb"));
        TheApp().m_bCancelRequested = 0;
    }
}

TEST_F(MergeWorkerTest, YesAtTheFinalQuestionLeavesTheTargetAsItWas)
{
    TwoSources();
    const QByteArray before = ExistingTarget();
    RecordingLink link;
    link.cancelAtEnd = true;
    CancelScript script({platform::AnswerYes});
    EXPECT_EQ(MergeDatabaseThreadProc({Path("a.mdb"), Path("b.mdb")}, Path("target.mdb"), &link),
              MergeOutcome::Cancelled);
    EXPECT_EQ(script.m_nQuestions, 1);
    EXPECT_EQ(link.closes, QStringList{"cancel"});
    EXPECT_EQ(Bytes(Path("target.mdb")), before);
    EXPECT_TRUE(Leftovers().isEmpty());
    TheApp().m_bCancelRequested = 0;
}

TEST_F(MergeWorkerTest, CancelAnsweredNoGoesOnAndClearsTheRequest)
{
    TwoSources();
    RecordingLink link;
    link.cancelDuringReport = true;
    CancelScript script({platform::AnswerNo});
    EXPECT_EQ(MergeDatabaseThreadProc({Path("a.mdb"), Path("b.mdb")}, Path("t.mdb"), &link), MergeOutcome::Merged);
    EXPECT_EQ(script.m_nQuestions, 1);
    EXPECT_EQ(TheApp().m_bCancelRequested, 0u);
    EXPECT_EQ(FrameNames(Path("t.mdb")), (QStringList{"1:Engine", "2:Body"}));
}

TEST_F(MergeWorkerTest, ARefusedRowLeavesTheExistingTargetByteForByte)
{
    const struct {
        const char *what;
        const char *change;  // made on the template
        const char *extra;   // the source's rows of a table written after the frames, if any
        QStringList told;    // empty: the writer's own message, not looked at here
    } cases[] = {
        {"a frame of J1939 refused",
         "CREATE TRIGGER refuse BEFORE INSERT ON CommandId WHEN NEW.ProtocolId = 6 "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
         "", {}},
        // Written after the frames: their failures are told, not taken for a merge. A functional identifier is
        // the merged database's or the merge fails; a header detail or a device signal that the database refuses
        // is dropped and the writer goes on, but a table it cannot write at all fails the merge.
        {"a functional identifier refused",
         "CREATE TRIGGER refuse BEFORE INSERT ON Fun_extended_data BEGIN SELECT RAISE(ABORT, 'refused'); END",
         "functional", {QStringLiteral("Error in Creating file.")}},
        {"no header details table", "DROP TABLE HeaderDetails", "header", {QStringLiteral("Error in Creating file.")}},
        {"no virtual device signals table", "DROP TABLE VirtualDevSig", "device",
         {QStringLiteral("Error in Creating file.")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir templates;
        for (const char *name : {"VXembid_GM.mdb", "VXembid_Int.mdb", "VXembid_Mot.mdb"})
            ASSERT_TRUE(QFile::copy(testing_support::BuiltTemplateFolder() + QLatin1Char('/') + QLatin1String(name),
                                    templates.filePath(QLatin1String(name))));
        {
            SQLite::Database db(templates.filePath(QStringLiteral("VXembid_GM.mdb")).toStdString(),
                                SQLite::OPEN_READWRITE);
            db.exec(c.change);
        }
        TheApp().m_strTemplateFolder = templates.path();
        QFile::remove(Path("a.mdb"));
        auto a = Source(Path("a.mdb"));
        a->Rows("CommandId", "MsgId ProtocolId MsgName", {{0x10, 1, "Std"}, {0x18FEF100, 6, "J1939"}});
        const std::string extra = c.extra;
        if (extra == "functional")
            a->Rows("Fun_extended_data", "Functional_ID Extended_ID EID_Description", {{0x7DF, "FE", "obd"}});
        if (extra == "header")
            a->Rows("HeaderDetails", "ProtocolId StartBit LengthInBits Value Description", {{1, 2, 3, 4, "hdr"}});
        if (extra == "device")
            a->Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID", {{0x20, 1, "Dev", 7}})
                .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{7, 0, 0, 9}})
                .Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits", {{9, "Sig", 2, 8}})
                .Rows("VirtualDevMap", "VirtualDevId VirtualDevName", {{5, "Dev5"}})
                .Rows("VirtualDevSig", "VirtualDevId ParamId", {{5, 9}});
        a.reset();
        QFile::remove(Path("target.mdb"));
        const QByteArray before = ExistingTarget();
        RecordingLink link;
        testing_support::Messages().Clear();
        EXPECT_EQ(MergeDatabaseThreadProc({Path("a.mdb")}, Path("target.mdb"), &link), MergeOutcome::WriteFailed);
        if (!c.told.isEmpty()) {
            EXPECT_EQ(testing_support::Messages().Texts(), c.told);
        }
        EXPECT_EQ(link.closes, QStringList{"cancel"});
        EXPECT_EQ(Bytes(Path("target.mdb")), before);
        EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(QLatin1Char(' ')).toStdString();
    }
}

// The merged database of a source whose maps repeat start positions is the one of the same source without the map
// rows the target drops, byte for byte in every row: the copy skipped exactly those rows and kept the first of each
// start position, as the target keeps it.
TEST_F(MergeWorkerTest, RepeatedStartPositionsMergeAsTheSourceWithoutThem)
{
    merge_test::RepeatedStartsSource(Path("repeated.mdb"), false);
    merge_test::RepeatedStartsSource(Path("held.mdb"), false);
    {
        SQLite::Database db(Path("held.mdb").toStdString(), SQLite::OPEN_READWRITE);
        db.exec("DELETE FROM ParameterMapDetails WHERE rowid IN (2, 3, 5, 6, 8, 9)");
    }
    EXPECT_EQ(import_test::RowCount(Path("held.mdb"), "ParameterMapDetails"), 4);
    RecordingLink link;
    testing_support::Messages().Clear();
    // The rows the merged database drops are named, once for the map that holds them (of three frames' copies).
    int leftOut = 0;
    ASSERT_EQ(MergeDatabaseThreadProc({Path("repeated.mdb")}, Path("t1.mdb"), &link, &leftOut), MergeOutcome::Merged);
    EXPECT_EQ(leftOut, 5);
    // Of three copies of the map: B with its three texts, C, A, E with the five texts of its members, G.
    ASSERT_EQ(testing_support::Messages().Count(), 2);
    EXPECT_EQ(testing_support::Messages().LastText(),
              QStringLiteral("0 frames, 15 signals and 24 value texts of the sources were not merged; the messages "
                             "before name each with why."));
    EXPECT_EQ(testing_support::Messages().Texts().front(),
              QStringLiteral("These signals of %1 are not merged: ParameterMapDetails 1 0 0 \"B\" (an earlier signal "
                             "of its map starts at that byte and bit), ParameterMapDetails 1 1 0 \"C\" (data type 10 "
                             "is not stored), ParameterMapDetails 1 0 0 \"A\" (an earlier signal of its map starts at "
                             "that byte and bit), ParameterMapDetails 1 2 0 \"E\" (an earlier signal of its map starts "
                             "at that byte and bit), ParameterMapDetails 1 3 0 \"G\" (data type 0 is not stored)")
                  .arg(Path("repeated.mdb")));
    testing_support::Messages().Clear();
    ASSERT_EQ(MergeDatabaseThreadProc({Path("held.mdb")}, Path("t2.mdb"), &link, &leftOut), MergeOutcome::Merged);
    EXPECT_EQ(leftOut, 0);
    EXPECT_EQ(testing_support::Messages().Count(), 0) << qPrintable(testing_support::Messages().Texts().join('\n'));
    EXPECT_EQ(import_test::RowCount(Path("t1.mdb"), "ParameterMapDetails"), 3 * 4);
    EXPECT_EQ(import_test::DumpDatabase(Path("t1.mdb")), import_test::DumpDatabase(Path("t2.mdb")));
}

// 1834 frames sharing one map whose 999 rows all start at byte 0, bit 0 merge with the import's limits: the target
// holds one signal a frame, and no frame is named as over the limit (834 were, counted by the map's rows).
TEST_F(MergeWorkerTest, FramesOfAMapWhoseRowsShareOneStartAllMerge)
{
    merge_test::OneStartSource(Path("onestart.mdb"));
    RecordingLink link;
    testing_support::Messages().Clear();
    ASSERT_EQ(MergeDatabaseThreadProc({Path("onestart.mdb")}, Path("t.mdb"), &link), MergeOutcome::Merged);
    // The 998 rows the merged database drops are named in one message: the source is not merged whole.
    EXPECT_EQ(link.marks, QStringList{"0x"});
    EXPECT_EQ(testing_support::Messages().Count(), 2) << qPrintable(testing_support::Messages().Texts().join('\n'));
    EXPECT_EQ(testing_support::Messages().LastText(),
              QStringLiteral("0 frames, 1830332 signals and 0 value texts of the sources were not merged; the "
                             "messages before name each with why."));
    EXPECT_EQ(import_test::RowCount(Path("t.mdb"), "CommandId"), 1834);
    EXPECT_EQ(import_test::RowCount(Path("t.mdb"), "ParameterMapDetails"), 1834);
    EXPECT_EQ(import_test::QueryRows(Path("t.mdb"), QStringLiteral("SELECT DISTINCT p.ParameterName FROM "
                                                                   "ParameterMapDetails d JOIN Parameters p ON "
                                                                   "p.ParamId = d.ParamId")),
              (std::vector<QStringList>{{"S0"}}));
}

TEST_F(MergeWorkerTest, RealSourcesMergeOnAThreadOfTheirOwn)
{
    const QString a = merge_test::Imported(m_dir, "dbc/opendbc/bmw_e9x_e8x.dbc", "a.mdb");
    const QString b = merge_test::Imported(m_dir, "dbc/opendbc/BMW E-series CAN dev.dbc", "b.mdb");
    MergeOutcome outcome = MergeOutcome::NoSources;
    QThread *worker = QThread::create([&] { outcome = MergeDatabaseThreadProc({a, b}, Path("t.mdb"), nullptr); });
    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    if (!worker->isFinished())
        loop.exec();
    worker->wait();
    delete worker;
    EXPECT_EQ(outcome, MergeOutcome::Merged);
    // Every frame of the first source and each frame of the second whose id and name are new.
    const auto first = import_test::QueryRows(a, QStringLiteral("SELECT ProtocolId, MsgId, MsgName FROM CommandId"));
    const auto second = import_test::QueryRows(b, QStringLiteral("SELECT ProtocolId, MsgId, MsgName FROM CommandId"));
    QSet<QString> ids, names;
    QStringList expected;
    for (const auto *rows : {&first, &second})
        for (const QStringList &r : *rows) {
            const QString id = r[0] + QLatin1Char(':') + r[1];
            const QString name = r[0] + QLatin1Char(':') + r[2];
            if (ids.contains(id) || names.contains(name))
                continue;
            ids.insert(id);
            names.insert(name);
            expected << name;
        }
    QStringList got = FrameNames(Path("t.mdb"));
    got.sort();
    expected.sort();
    EXPECT_EQ(got, expected);
    // The signals of the first source's frames all arrive.
    EXPECT_EQ(import_test::RowCount(Path("t.mdb"), "ParameterMapDetails") >= import_test::RowCount(a, "ParameterMapDetails"),
              true);
}

} // namespace
