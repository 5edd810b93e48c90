// Convert Database and the merge-source check: the source checks (extension, tables, current format), the frame
// lists per channel, the worker's channel databases, a read-only source left as it is; the merge's data-format
// record.
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DatabaseInUse.h"
#include "database/DbMgr.h"
#include "database/FixedRecordsets.h"
#include "database/TableQuery.h"
#include "app/ImportProgress.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/ResString.h"

#include "ScriptedFileChooser.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sqlite3.h>

using testing_support::DatabaseSchema;
using testing_support::Messages;
using testing_support::SignalDatabaseBuilder;

namespace {

// The progress of a pass as the worker drives it.
class RecordingProgress : public IImportProgress {
public:
    // Ranges are appended, not overwritten, so a pass that sets several keeps each of them in
    // order.
    void SetRange(int lower, int upper) override { m_ranges << qMakePair(lower, upper); }
    void SetStep(int) override {}
    void SetPos(int position) override { m_nPos = position; }
    int Pos() const override { return m_nPos; }
    void StepIt() override { ++m_nPos; }
    void SetCaption(const QString &caption) override { m_strCaption = caption; }
    void SetStatus(const QString &) override {}
    bool HasWindow() const override { return true; }
    // Ends in three states: 0 while End has not been called, 1 for success, 2 for failure.
    // RunImportPass compares with 1, so a pass that returns without calling End counts as failed.
    void End(bool succeeded) override { m_nEnd = succeeded ? 1 : 2; }
    QList<QPair<int, int>> m_ranges;
    int m_nPos = 0;
    int m_nEnd = 0;
    QString m_strCaption;
};

// The dialogs of the commands, answered by the test.
class ScriptedDatabaseDialogs : public IDatabaseDialogs {
public:
    // The dialogs in force are read in the initializer, before the body installs this object. The
    // other way round the destructor would reinstate a pointer to the object being destroyed.
    ScriptedDatabaseDialogs() : m_pPrevious(CTavorlinAppDatabase::DatabaseDialogs())
    {
        CTavorlinAppDatabase::SetDatabaseDialogs(this);
    }
    // The application holds a plain pointer to this object, so the earlier dialogs must be back
    // before the fixture's memory goes.
    ~ScriptedDatabaseDialogs() override { CTavorlinAppDatabase::SetDatabaseDialogs(m_pPrevious); }

    // Answers in place of the user. True hands over the targets and lets the conversion go on;
    // false leaves the stored targets untouched.
    bool RunConvertDialog() override
    {
        ++m_nConvertDialogs;
        // The channels with a frame list are noted at the moment the dialog would open, since that
        // is what a real dialog could offer. Looking after the command would show the lists as
        // they ended up, not as they were here.
        for (int c = 0; c < 12; ++c)
            m_abEnabled[c] = TheApp().m_apLegacyFrames[c] != nullptr;
        if (!m_bConvert)
            return false;
        // The targets travel through the global store, not through a return value. Index 0 belongs
        // to channel 1 and index 11 to channel 12; an empty string means no database for that
        // channel.
        COzmGlobalsMgr::GetInstance()->m_astrConvertTargets = m_targets;
        return true;
    }
    void RunProgress(QThread *worker) override
    {
        // RunImportPass raises the same counter, so an expected value of 1 means one pass of
        // either kind.
        ++m_nProgress;
        QEventLoop loop;
        // Connected before the start, so that a short worker cannot finish unnoticed. The queued
        // form matters as well: a quit that came before exec would be lost, while a queued one
        // waits until the loop runs.
        QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        // The worker is started here but neither deleted nor waited for, so it stays with the
        // caller.
        worker->start();
        loop.exec();
    }
    // An import pass on a thread of its own, awaited through its finished signal, with a progress that records.
    bool RunImportPass(const std::function<void(IImportProgress *)> &work) override
    {
        ++m_nProgress;
        // A fresh record for each pass: an end state of 1 left from an earlier pass would
        // otherwise make a pass that never calls End look successful.
        m_progress = RecordingProgress();
        // The lambda captures by reference. That holds because this method does not return before
        // the thread has ended, so both the work and the progress outlive it.
        QThread *worker = QThread::create([&] { work(&m_progress); });
        QEventLoop loop;
        QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        worker->start();
        loop.exec();
        // The finished signal is emitted while the thread is still winding down. Waiting makes the
        // delete legal, as a QThread must not be destroyed while it runs, and makes the worker's
        // writes to the progress visible here.
        worker->wait();
        delete worker;
        return m_progress.m_nEnd == 1;
    }
    // False plays a merge dialog that was closed without merging, true one that merged.
    bool RunMergeDialog() override { return m_bMerged; }
    // The slot is only noted. The field starts at -1, which no valid slot has, so a dialog that
    // was not opened shows.
    void RunVirtualDevice(uint32_t slot) override { m_nVirtualSlot = int(slot); }

    bool m_bConvert = true;
    bool m_bMerged = false;
    // Twelve empty names, one per channel; a test fills in just the channels it wants written.
    QStringList m_targets = QStringList(12, QString());
    int m_nConvertDialogs = 0;
    int m_nProgress = 0;
    int m_nVirtualSlot = -1;
    bool m_abEnabled[12] = {};
    RecordingProgress m_progress;

private:
    IDatabaseDialogs *m_pPrevious;
};

// Members are destroyed in reverse order: the dialogs are put back first, then the chooser goes,
// and the directory with its databases is removed last.
class ConvertTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test writes to a path
        // without a directory.
        ASSERT_TRUE(m_dir.isValid());
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    }

    QString Path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // An older database with frames on channels 1 and 3, its parameter tables and the byte order tag.
    QString OlderDatabase(const char *name, const char *byteOrder = "Intel")
    {
        // The rows form one chain: a frame names map 1, the map's detail row names parameter 5,
        // and the scaling row of parameter 5 names unit 2. Dropping a link would leave the later
        // checks on the written database without their rows.
        const QString path = Path(name);
        SignalDatabaseBuilder db(path, {}, DatabaseSchema::AllChannel);
        // Frame 0x300 is stored before 0x100 on purpose: a list that kept the order of the rows
        // would fail the check for sorting. Channel 2 stays empty between two used channels.
        db.Rows("CommandId", "MsgId ChannelNo ECANFLAG MsgName PrmMapId DataCount EmbeddedIdFlag",
                {{0x300, 1, 0, "Third", 1, 8, 0}, {0x100, 1, 0, "First", 1, 8, 0}, {0x18FF0001, 3, 1, "Ext", 1, 4, 0}});
        // The byte order is the description of the data type with identifier 10. "Intel" is
        // expected to give code 2 and "Motorola" code 3.
        db.Rows("DataTypes", "DataTypeID Description", {{10, byteOrder}});
        db.Rows("Parameters", "ParamId ParameterName LengthInBits DataTypeId", {{5, "Speed", 16, 8}});
        db.Rows("ParameterMaps", "PrmMapId PrmMapDescript", {{1, "map"}});
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 0, 0, 5}});
        db.Rows("TypeScaled", "ParamId Resolution Offset UnitId", {{5, 0.5, -10.0, 2}});
        db.Rows("Units", "UnitID UnitDescript", {{2, "km/h"}});
        return path;
    }

    // Runs the whole command on one file. Answers and messages of an earlier run are dropped
    // first, so a test may call this repeatedly and compare the complete message list each time.
    // When it returns, the dialog and the worker are done.
    void RunConvert(const QString &path)
    {
        m_chooser.ClearAnswers();
        m_chooser.Answer(path);
        Messages().Clear();
        TheApp().OnConvertDatabase();
    }

    QTemporaryDir m_dir;
    testing_support::ScriptedFileChooser m_chooser;
    ScriptedDatabaseDialogs m_dialogs;
};

TEST_F(ConvertTest, SourcesThatCannotBeConvertedAreRefused)
{
    const QString current = Path("current.mdb");
    // The builder is a temporary, destroyed at the end of the statement, so its connection is
    // closed before the command opens the file. The version "1.0" marks a database already in the
    // current format.
    SignalDatabaseBuilder(current).Rows("TvlVersion", "TvlVersion", {{"1.0"}});
    RunConvert(current);
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{64102});
    EXPECT_EQ(m_chooser.LastRequest().strTitle, QStringLiteral("Database File To Convert"));
    EXPECT_TRUE(m_chooser.LastRequest().bOpen);

    const QString noUnits = Path("nounits.mdb");
    // The second argument names the tables to leave out; all else is a regular older database, so
    // the refusal can only come from the missing table.
    SignalDatabaseBuilder(noUnits, {QStringLiteral("Units")}, DatabaseSchema::AllChannel);
    RunConvert(noUnits);
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63823});

    const QString noParameters = Path("noparams.mdb");
    SignalDatabaseBuilder(noParameters, {QStringLiteral("Parameters")}, DatabaseSchema::AllChannel);
    RunConvert(noParameters);
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63823});

    // A column the conversion reads is missing: the same message, before a row is read.
    for (const char *drop : {"ALTER TABLE CommandId DROP COLUMN MsgName", "ALTER TABLE EmbeddedId DROP COLUMN PrmMapID",
                             "ALTER TABLE TypeScaled DROP COLUMN UnitId"}) {
        SCOPED_TRACE(drop);
        const QString noColumn = Path("nocolumn.mdb");
        // One column is dropped per pass from an otherwise complete schema, which shows that the
        // check looks at the columns of several tables and not just at the tables' names.
        SignalDatabaseBuilder(noColumn, {}, DatabaseSchema::AllChannel).Exec(drop);
        RunConvert(noColumn);
        EXPECT_EQ(Messages().Ids(), QList<unsigned>{63823});
    }

    // Another program's lock: the file is named with what the user can do, not taken for one of another form.
    const QString locked = Path("locked.mdb");
    SignalDatabaseBuilder(locked, {}, DatabaseSchema::AllChannel);
    {
        sqlite3 *other = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(locked).constData(), &other), SQLITE_OK);
        // An exclusive transaction on a second connection plays the other program. It is kept open
        // over the whole run of the command, so each attempt to read meets the lock.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        // The wait is a global shared with the other tests, so its value is saved here and put
        // back right after the run.
        const int wait = g_nDatabaseInUseWaitMs;
        g_nDatabaseInUseWaitMs = 0; // the lock is held throughout: waiting would change nothing
        RunConvert(locked);
        g_nDatabaseInUseWaitMs = wait;
        // The lock is released before the message is checked: a failed check must not leave the
        // file held when the directory is removed.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    EXPECT_EQ(Messages().Texts(), QStringList{DatabaseLockedMessage(locked)});

    const QString text = Path("old.txt");
    // The content is a complete older database and only the extension differs, so the file name
    // alone must cause this refusal.
    SignalDatabaseBuilder(text, {}, DatabaseSchema::AllChannel);
    RunConvert(text);
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63193});
    // The counter runs over the whole test, so this one check covers all the refusals above: none
    // of them got as far as the dialog.
    EXPECT_EQ(m_dialogs.m_nConvertDialogs, 0);
}

// Views make their rows when read, without bound: a source whose tables are not plain tables is refused from its
// schema, as a file of another kind.
TEST_F(ConvertTest, ASourceOfViewsIsRefused)
{
    for (const char *table : {"CommandId", "Units", "TypeScaled"}) {
        SCOPED_TRACE(table);
        const QString path = Path("views.mdb");
        {
            // The table is left out of the schema so that the view can take its name; SQLite keeps
            // tables and views in one namespace.
            SignalDatabaseBuilder db(path, {QString::fromLatin1(table)}, DatabaseSchema::AllChannel);
            // The view has rows 1, 2 and 3 and offers the key columns of the three tables under
            // their names, so a check by name alone would accept it. The recursion stops at 3, so
            // a wrong implementation that reads the view fails the test and does not hang it.
            db.Exec(QStringLiteral("CREATE VIEW %1 AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                                   "WHERE x < 3) SELECT x AS MsgId, x AS UnitID, x AS ParamId FROM n")
                        .arg(QLatin1String(table))
                        .toUtf8()
                        .constData());
        }
        // The builder's scope has ended by now, so its connection is closed when the command opens
        // the file.
        RunConvert(path);
        EXPECT_EQ(Messages().Ids(), QList<unsigned>{63823});
        EXPECT_EQ(m_dialogs.m_nConvertDialogs, 0);
    }
}

TEST_F(ConvertTest, AnEmptyOrOtherVersionIsConverted)
{
    CTavorlinApp &app = TheApp();
    // Three sources that are not current: a version row with an empty text, one with another
    // number, and, for the null pointer, a version table without a row.
    const char *const versions[] = {"", "1.1", nullptr};
    for (const char *version : versions) {
        const QString path = Path("versioned.mdb");
        SignalDatabaseBuilder db(path);
        if (version != nullptr)
            db.Rows("TvlVersion", "TvlVersion", {{version}});
        // The check finds its source through this registered name, so the test binds the file
        // itself and needs neither the chooser nor the dialog.
        CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnConvert0"), path);
        Messages().Clear();
        // The null entry is replaced by a text before it is streamed, as it stands for a missing
        // row and not for a string.
        EXPECT_TRUE(app.CheckConvertSource()) << (version ? version : "empty table");
        EXPECT_EQ(Messages().Count(), 0);
        EXPECT_EQ(app.m_pConvUnitsGen, nullptr) << "the check closes the conversion set";
    }
    // The version is compared exactly: "1.0" of another form is not the current format.
    const QString path = Path("lower.mdb");
    // The trailing blank makes the text differ from "1.0". A comparison that trimmed its input
    // would take this for the current format and refuse it.
    SignalDatabaseBuilder(path).Rows("TvlVersion", "TvlVersion", {{"1.0 "}});
    CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnConvert0"), path);
    EXPECT_TRUE(app.CheckConvertSource());
}

TEST_F(ConvertTest, FramesOnChannelsOneAndThreeMakeTwoListsAndTwoDatabases)
{
    const QString old = OlderDatabase("older.mdb");
    // Targets are indexed by channel minus one: entry 0 is for channel 1 and entry 2 for channel
    // 3.
    m_dialogs.m_targets[0] = Path("ch1.mdb");
    m_dialogs.m_targets[2] = Path("ch3.mdb");
    RunConvert(old);
    CTavorlinApp &app = TheApp();
    // Each entry of the array is the head of a singly linked list, null when the channel has no
    // frame. Heads and links are asserted before they are followed, so a missing node ends the
    // test instead of crashing it.
    ASSERT_NE(app.m_apLegacyFrames[0], nullptr);
    EXPECT_EQ(app.m_apLegacyFrames[0]->lMsgId, 0x100) << "sorted by identifier";
    ASSERT_NE(app.m_apLegacyFrames[0]->pNext, nullptr);
    EXPECT_EQ(app.m_apLegacyFrames[0]->pNext->lMsgId, 0x300);
    EXPECT_EQ(app.m_apLegacyFrames[0]->pNext->pNext, nullptr);
    ASSERT_NE(app.m_apLegacyFrames[2], nullptr);
    EXPECT_TRUE(app.m_apLegacyFrames[2]->bExtendedId);
    EXPECT_EQ(app.m_apLegacyFrames[2]->lChannelNo, 3);
    // The ten other channels must be null, not empty lists, because a null head is what marks a
    // channel as unused.
    for (int c : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11})
        EXPECT_EQ(app.m_apLegacyFrames[c], nullptr) << c;
    EXPECT_EQ(app.m_nLegacyFrameCount, 3);
    // These values were noted inside the convert dialog, so they prove that the lists were
    // complete before the user was asked.
    EXPECT_TRUE(m_dialogs.m_abEnabled[0] && m_dialogs.m_abEnabled[2] && !m_dialogs.m_abEnabled[1]);
    EXPECT_EQ(m_dialogs.m_nProgress, 1);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nConvertByteOrder, 2u) << "Intel";
    // The command also binds the older database to the program's own source name, which the
    // worker's run must leave in place.
    EXPECT_EQ(CDataSourceRegistry::Instance().FilePath(QStringLiteral("Tavorlin")), old);

    // Each channel database is the Intel template with the channel's frames and the parameter tables.
    CDataSourceRegistry::Instance().Register(QStringLiteral("Check"), Path("ch3.mdb"));
    // The written file is read back through the registry like any other source; the name "Check"
    // belongs to the test and is bound again to another file further down.
    CTableQuery frames(QStringLiteral("Check"), QStringLiteral("CommandId"),
                       {QStringLiteral("MsgId"), QStringLiteral("ProtocolId"), QStringLiteral("MsgName")});
    frames.ReadAll();
    ASSERT_EQ(frames.m_aRows.size(), 1u);
    EXPECT_EQ(frames.m_aRows[0][0].toLongLong(), 0x18FF0001);
    // The extended flag of the older row shows up in the new database as protocol 2.
    EXPECT_EQ(frames.m_aRows[0][1].toLongLong(), 2);
    CTableQuery order(QStringLiteral("Check"), QStringLiteral("DataTypes"), {QStringLiteral("Description")});
    // The filter's placeholder takes its value from the parameter list, so the two must match in
    // number and order.
    order.m_strFilter = QStringLiteral("[DataTypeId] = ?");
    order.m_filterParams = {10};
    order.ReadAll();
    ASSERT_EQ(order.m_aRows.size(), 1u);
    EXPECT_EQ(order.m_aRows[0][0].toString(), QStringLiteral("Intel"));
    CTableQuery scaled(QStringLiteral("Check"), QStringLiteral("TypeScaled"),
                       {QStringLiteral("ParamId"), QStringLiteral("Resolution")});
    scaled.ReadAll();
    ASSERT_EQ(scaled.m_aRows.size(), 1u);
    // The parameter has a key of the new database, which its scaling row names.
    CTableQuery params(QStringLiteral("Check"), QStringLiteral("Parameters"),
                       {QStringLiteral("ParamId"), QStringLiteral("ParameterName")});
    params.ReadAll();
    ASSERT_EQ(params.m_aRows.size(), 1u);
    EXPECT_EQ(params.m_aRows[0][1].toString(), QStringLiteral("Speed"));
    // The keys are compared with each other and not with the old value 5: the conversion may
    // number parameters anew, but the scaling row must follow its parameter.
    EXPECT_EQ(scaled.m_aRows[0][0].toLongLong(), params.m_aRows[0][0].toLongLong());
    EXPECT_DOUBLE_EQ(scaled.m_aRows[0][1].toDouble(), 0.5);
    EXPECT_EQ(m_dialogs.m_progress.m_strCaption, QStringLiteral("Database File Conversion..."));
    EXPECT_EQ(m_dialogs.m_progress.m_nEnd, 1);
    EXPECT_EQ(Messages().Texts(), QStringList{"Database file conversion successful."});
    CDataSourceRegistry::Instance().Register(QStringLiteral("Check"), Path("ch1.mdb"));
    // Channel 1 had two frames, and both must be in its own database; the extended frame of
    // channel 3 must not.
    CTableQuery first(QStringLiteral("Check"), QStringLiteral("CommandId"), {QStringLiteral("MsgId")});
    first.ReadAll();
    EXPECT_EQ(first.m_aRows.size(), 2u);
    // With several targets the path remembered is that of the last one, here channel 3.
    EXPECT_EQ(app.m_strLastDatabasePath, Path("ch3.mdb"));
}

// Every frame of the older database is left out (an identifier that is no number, one beyond 32 bits; one frame or
// two): no channel has a frame, and the databases already at the targets stay byte for byte as they were.
TEST_F(ConvertTest, AConversionThatLeavesOutEveryFrameWritesNoDatabase)
{
    // An unreadable or missing file gives an empty array. The files compared hold text, so a
    // target that was deleted fails the comparison too.
    const auto bytes = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Each case lists the frames stored and the names the messages must mention. "abc" cannot be
    // read as an identifier, and 4294967296 is one more than the largest value of 32 bits,
    // 4294967295.
    const struct {
        const char *source;
        std::vector<QVariantList> frames;
        QStringList named;
    } cases[] = {
        {"one.mdb", {{"abc", 1, 0, "Texty", 1, 8, 0}}, {QStringLiteral("\"Texty\"")}},
        {"two.mdb",
         {{"abc", 1, 0, "Texty", 1, 8, 0}, {4294967296LL, 3, 0, "Huge", 1, 8, 0}},
         {QStringLiteral("\"Texty\""), QStringLiteral("\"Huge\"")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        const QString path = Path(c.source);
        {
            SignalDatabaseBuilder db(path, {}, DatabaseSchema::AllChannel);
            for (const QVariantList &frame : c.frames)
                db.Rows("CommandId", "MsgId ChannelNo ECANFLAG MsgName PrmMapId DataCount EmbeddedIdFlag", {frame});
            db.Rows("DataTypes", "DataTypeID Description", {{10, "Intel"}});
        }
        for (const char *name : {"ch1.mdb", "ch3.mdb"}) {
            // The earlier targets are plain text with their own name in it, written anew for each
            // case. A single write by the conversion, or a mix-up of the two files, changes the
            // bytes.
            QFile f(Path(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray("an earlier database: ") + name);
        }
        m_dialogs.m_targets[0] = Path("ch1.mdb");
        m_dialogs.m_targets[2] = Path("ch3.mdb");
        RunConvert(path);
        EXPECT_EQ(bytes(Path("ch1.mdb")), QByteArray("an earlier database: ch1.mdb"));
        EXPECT_EQ(bytes(Path("ch3.mdb")), QByteArray("an earlier database: ch3.mdb"));
        // The messages are joined into one text because the check is about what was said, not
        // about how it was split into boxes.
        const QString said = Messages().Texts().join(QStringLiteral(" | "));
        EXPECT_TRUE(said.contains(QStringLiteral("No frame of the database can be converted: every one was left out, "
                                                 "and no database was written.")))
            << said.toStdString();
        for (const QString &name : c.named)
            EXPECT_TRUE(said.contains(name)) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("conversion successful"))) << said.toStdString();
        // A half-finished copy would carry "converting" in its name; none may remain beside the
        // untouched targets.
        EXPECT_TRUE(QDir(m_dir.path()).entryList({QStringLiteral("*converting*")}, QDir::Files).isEmpty());
    }
}

TEST_F(ConvertTest, EveryColumnOfAnOlderFrameReachesItsNode)
{
    const QString path = Path("columns.mdb");
    {
        SignalDatabaseBuilder db(path, {}, DatabaseSchema::AllChannel);
        // Each flag has its own pair of values over the two frames, so that any two of them swapped show.
        db.Rows("CommandId",
                "MsgId ChannelNo ECANFLAG MsgName Acronym EmbeddedIdFlag DiagFlag RTR_bit RepetitionRate Comment "
                "PrmMapId DataCount",
                {{0x2A5, 2, 1, "Brake", "BRK", 0, 1, 0, 250, "pedal", 9, 6},
                 {0x2A6, 2, 0, "Gear", "GR", 1, 1, 0, 40, "lever", 11, 3},
                 {0x2A7, 12, 0, "Horn", "HN", 0, 0, 0, 10, "last channel", 13, 2}});
        db.Rows("DataTypes", "DataTypeID Description", {{10, "Intel"}});
    }
    // Declining the dialog stops after the frames were read, so the lists can be examined without
    // targets or a worker.
    m_dialogs.m_bConvert = false;
    RunConvert(path);
    // Channel 2 sits at index 1. The rows share a channel, so they form one list sorted by
    // identifier: 0x2A5, then 0x2A6.
    const LegacyFrameNode *a = TheApp().m_apLegacyFrames[1];
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->lMsgId, 0x2A5);
    EXPECT_EQ(a->lChannelNo, 2);
    EXPECT_EQ(a->strMsgName, QStringLiteral("Brake"));
    EXPECT_EQ(a->strAcronym, QStringLiteral("BRK"));
    EXPECT_EQ(a->lRepetitionRate, 250);
    EXPECT_EQ(a->strComment, QStringLiteral("pedal"));
    EXPECT_EQ(a->lPrmMapId, 9);
    EXPECT_EQ(a->lDataCount, 6);
    const LegacyFrameNode *b = a->pNext;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->lMsgId, 0x2A6);
    EXPECT_EQ(b->strMsgName, QStringLiteral("Gear"));
    EXPECT_EQ(b->strAcronym, QStringLiteral("GR"));
    EXPECT_EQ(b->lRepetitionRate, 40);
    EXPECT_EQ(b->strComment, QStringLiteral("lever"));
    EXPECT_EQ(b->lPrmMapId, 11);
    EXPECT_EQ(b->lDataCount, 3);
    // The list ends after two nodes: the third row belongs to channel 12 and must not be chained
    // here.
    EXPECT_EQ(b->pNext, nullptr);
    // The flags over the two frames: extended (1, 0), embedded identifiers (0, 1), diagnostic (1, 1), remote (0, 0).
    EXPECT_TRUE(a->bExtendedId);
    EXPECT_FALSE(b->bExtendedId);
    EXPECT_FALSE(a->bEmbeddedIds);
    EXPECT_TRUE(b->bEmbeddedIds);
    EXPECT_TRUE(a->bDiagFrame);
    EXPECT_TRUE(b->bDiagFrame);
    EXPECT_FALSE(a->bRtr);
    EXPECT_FALSE(b->bRtr);
    // The last channel is read too.
    const LegacyFrameNode *last = TheApp().m_apLegacyFrames[11];
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->lMsgId, 0x2A7);
    EXPECT_EQ(last->lChannelNo, 12);
    // The count covers all channels: two frames on channel 2 and one on channel 12.
    EXPECT_EQ(TheApp().m_nLegacyFrameCount, 3);
}

// An older database whose bit-mapped entries lead back (one signal its own entry, two signals each other's)
// converts to its end: each bit row once, the frames' other signals with their scaling.
TEST_F(ConvertTest, BitEntriesThatLeadBackAreConvertedOnce)
{
    const QString old = Path("loops.mdb");
    {
        SignalDatabaseBuilder db(old, {}, DatabaseSchema::AllChannel);
        // Frame 0x300 uses map 7 with signals 40 and 50, frame 0x301 map 8 with signals 41 and 51.
        // In each map the first signal is bit-mapped and the second is scaled.
        db.Rows("CommandId", "MsgId ChannelNo ECANFLAG MsgName PrmMapId DataCount EmbeddedIdFlag",
                {{0x300, 1, 0, "Loop", 7, 8, 0}, {0x301, 1, 0, "Pair", 8, 8, 0}});
        db.Rows("DataTypes", "DataTypeID Description", {{10, "Intel"}});
        db.Rows("Parameters", "ParamId ParameterName LengthInBits DataTypeId",
                {{40, "Self", 8, 5}, {41, "First", 8, 5}, {42, "Second", 8, 5}, {50, "Speed", 8, 8}, {51, "Rate", 8, 8}});
        db.Rows("ParameterMaps", "PrmMapId PrmMapDescript", {{7, "loop"}, {8, "pair"}});
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                {{7, 1, 7, 40}, {7, 2, 7, 50}, {8, 1, 7, 41}, {8, 2, 7, 51}});
        db.Rows("TypeScaled", "ParamId Resolution Offset UnitId", {{50, 1.0, 0.0, 2}, {51, 2.0, 0.0, 2}});
        db.Rows("Units", "UnitID UnitDescript", {{2, "km/h"}});
        // The loops: the entry of 40 names 40 itself, while 41 names 42 and 42 names 41 again.
        // Following entries without a stop would never end. The row of 42 alone has start bit 1,
        // which tells later whether it was followed.
        db.Rows("TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded", {{40, 0, 40}, {41, 0, 42}, {42, 1, 41}});
    }
    m_dialogs.m_targets[0] = Path("ch1.mdb");
    RunConvert(old);
    EXPECT_EQ(Messages().Texts(), QStringList{"Database file conversion successful."});
    CDataSourceRegistry::Instance().Register(QStringLiteral("Check"), Path("ch1.mdb"));
    // Reads the given columns of a table as one text per row, cells parted by a blank. The rows
    // are sorted, so the checks do not depend on the order in which the database returns them.
    const auto read = [](const char *table, QStringList columns) {
        CTableQuery q(QStringLiteral("Check"), QLatin1String(table), columns);
        q.ReadAll();
        QStringList rows;
        for (const auto &r : q.m_aRows) {
            QStringList cells;
            for (const QVariant &v : r)
                cells << v.toString();
            rows << cells.join(QLatin1Char(' '));
        }
        rows.sort();
        return rows;
    };
    EXPECT_EQ(read("CommandId", {QStringLiteral("MsgName")}), (QStringList{"Loop", "Pair"}));
    // Each map's bit-mapped signal with its one entry (a state-encoded parameter of its own, named as the entry)
    // and the scaled signal beside it.
    const QStringList params = read("Parameters", {QStringLiteral("ParameterName"), QStringLiteral("DataTypeId")});
    // Six parameters from five: signal 40 appears as "Self 5" and again as its own entry, "Self
    // 6". Signal 41 becomes "First 5" with the entry "Second 6"; 42 is in no map, so it exists
    // only as that entry. The two scaled signals keep type 8.
    EXPECT_EQ(params, (QStringList{"First 5", "Rate 8", "Second 6", "Self 5", "Self 6", "Speed 8"}));
    // Two rows, both with bit 0, come from 40 and 41. A third row with bit 1 would mean that the
    // entry 42 had been expanded in turn.
    EXPECT_EQ(read("TypeBitMapped", {QStringLiteral("StartBitNumber")}), (QStringList{"0", "0"}));
    EXPECT_EQ(read("TypeScaled", {QStringLiteral("Resolution")}), (QStringList{"1", "2"}));
    CDataSourceRegistry::Instance().Remove(QStringLiteral("Check"));
}

TEST_F(ConvertTest, ACancelRequestOfAnEarlierRunDoesNotStopTheConversion)
{
    const QString old = OlderDatabase("older.mdb", "Motorola");
    // Channel 1 has frames as well but gets no target: a channel without a name must not hinder
    // the conversion of another.
    m_dialogs.m_targets[2] = Path("only3.mdb");
    // The flag is left set as if an earlier pass had been cancelled. The command has to clear it
    // before its worker starts, or the new run would end as cancelled.
    TheApp().m_bCancelRequested = 1;
    RunConvert(old);
    EXPECT_EQ(TheApp().m_bCancelRequested, 0u);
    // Code 3 comes from the "Motorola" tag of this source, so the byte order is read from the file
    // and not assumed.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nConvertByteOrder, 3u);
    EXPECT_TRUE(QFile::exists(Path("only3.mdb")));
    EXPECT_FALSE(QFile::exists(Path("ch1.mdb")));
}

TEST_F(ConvertTest, ACancelledConvertDialogStartsNoWorkerButBindsTheSource)
{
    const QString old = OlderDatabase("older.mdb");
    // The dialog is opened, as the counter shows, but answers no, so no worker may run.
    m_dialogs.m_bConvert = false;
    RunConvert(old);
    EXPECT_EQ(m_dialogs.m_nConvertDialogs, 1);
    EXPECT_EQ(m_dialogs.m_nProgress, 0);
    // The source is bound although the user declined, so the binding must not be moved into the
    // part that runs after the dialog's yes.
    EXPECT_EQ(CDataSourceRegistry::Instance().FilePath(QStringLiteral("Tavorlin")), old);
    ASSERT_NE(TheApp().m_pCmdID, nullptr);
}

TEST_F(ConvertTest, AReadOnlySourceIsReadAndLeftReadOnly)
{
    const QString old = OlderDatabase("readonly.mdb");
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadUser;
    ASSERT_TRUE(QFile::setPermissions(old, readOnly));
    m_dialogs.m_targets[0] = Path("ro1.mdb");
    m_dialogs.m_targets[2] = Path("ro3.mdb");
    // The lambda is called on the spot so that the file is closed again before the conversion
    // opens it.
    const QByteArray before = [&] {
        QFile f(old);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    RunConvert(old);
    // Only the end of a whole conversion is told.
    EXPECT_EQ(Messages().Texts(), QStringList{"Database file conversion successful."});
    QFile after(old);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before) << "the older database is converted unchanged";
    EXPECT_FALSE(QFile::permissions(old).testFlag(QFileDevice::WriteOwner)) << "the command changes no permission";
    EXPECT_EQ(TheApp().m_nLegacyFrameCount, 3);
    EXPECT_TRUE(QFile::exists(Path("ro3.mdb")));
    // The write permission is given back at the end because Windows refuses to delete a read-only
    // file, and the temporary directory has to be removed.
    QFile::setPermissions(old, readOnly | QFileDevice::WriteOwner);
}

class MergeSourceTest : public ConvertTest {
protected:
    // Makes a source with data types numbered from 0 to rows - 1. The text for number 10 is used
    // only when there are at least eleven rows: with 10 rows the numbers end at 9 and the argument
    // has no effect.
    QString WithDataTypes(const char *name, int rows, const char *row10)
    {
        const QString path = Path(name);
        SignalDatabaseBuilder db(path);
        for (int id = 0; id < rows; ++id) {
            const QString description = id == 10 ? QString::fromLatin1(row10) : QStringLiteral("T%1").arg(id);
            db.Rows("DataTypes", "DataTypeId Description", {{id, description}});
        }
        return path;
    }
};

TEST_F(MergeSourceTest, AnotherFormatAfterTheFirstSourceIsRefused)
{
    CTavorlinApp &app = TheApp();
    const QString intel = WithDataTypes("intel.mdb", 11, "Intel");
    const QString gm = WithDataTypes("gm.mdb", 10, "");
    // The first accepted source sets the format that later ones are measured against; the flag
    // tells that it is set.
    EXPECT_TRUE(app.ValidateMergeSource(intel));
    EXPECT_EQ(app.m_strMergeFormat, QStringLiteral("Intel"));
    EXPECT_EQ(app.m_bMergeFormatSet, 1u);
    EXPECT_EQ(app.m_pConvCmdIdGen, nullptr) << "the conversion set is closed after the check";
    EXPECT_TRUE(app.ValidateMergeSource(WithDataTypes("intel2.mdb", 11, "Intel")));
    // Ten data types stand for another format than the recorded one, so the file is refused and
    // named in the message.
    EXPECT_FALSE(app.ValidateMergeSource(gm));
    EXPECT_EQ(Messages().LastText(),
              platform::ResString(63821) + QLatin1Char(' ') + gm + QLatin1Char(' ') + platform::ResString(63820));
    // A refusal must not replace the record, or the next file of the wrong format would pass.
    EXPECT_EQ(app.m_strMergeFormat, QStringLiteral("Intel"));
}

TEST_F(MergeSourceTest, ACancelledSelectionKeepsTheRecordedFormatForTenDataTypesOnly)
{
    // The dialog's cancel clears only the flag: ten data types compare with the format recorded before, eleven
    // record their own.
    CTavorlinApp &app = TheApp();
    EXPECT_TRUE(app.ValidateMergeSource(WithDataTypes("intel.mdb", 11, "Intel")));
    app.m_bMergeFormatSet = 0;
    const QString gm = WithDataTypes("gm.mdb", 10, "");
    Messages().Clear();
    EXPECT_FALSE(app.ValidateMergeSource(gm));
    EXPECT_EQ(Messages().Texts(), QStringList{platform::ResString(63821) + QLatin1Char(' ') + gm + QLatin1Char(' ') +
                                              platform::ResString(63820)});
    EXPECT_EQ(app.m_strMergeFormat, QStringLiteral("Intel"));
    // The flag is set again although the source was refused, so the old format is in force once
    // more.
    EXPECT_EQ(app.m_bMergeFormatSet, 1u);
    app.m_bMergeFormatSet = 0;
    // With the flag cleared, eleven data types are accepted even though "Motorola" differs from
    // the recorded "Intel", and the record is overwritten.
    EXPECT_TRUE(app.ValidateMergeSource(WithDataTypes("motorola.mdb", 11, "Motorola")));
    EXPECT_EQ(app.m_strMergeFormat, QStringLiteral("Motorola"));
    EXPECT_EQ(app.m_bMergeFormatSet, 1u);
}

TEST_F(MergeSourceTest, TwelveDataTypesAreAcceptedOnlyBeforeAFormatIsRecorded)
{
    CTavorlinApp &app = TheApp();
    const QString twelve = WithDataTypes("twelve.mdb", 12, "Intel");
    // Twelve fits neither the ten nor the eleven data types of the known formats. It passes while
    // no format is recorded and records none itself, in spite of its "Intel" row.
    EXPECT_TRUE(app.ValidateMergeSource(twelve));
    EXPECT_EQ(app.m_bMergeFormatSet, 0u);
    EXPECT_TRUE(app.ValidateMergeSource(WithDataTypes("gm.mdb", 10, "")));
    EXPECT_EQ(app.m_strMergeFormat, QStringLiteral("DU-Vavezar"));
    Messages().Clear();
    // The same file as before, now refused: what changed is the format recorded in between, not
    // the source.
    EXPECT_FALSE(app.ValidateMergeSource(twelve));
    EXPECT_EQ(Messages().Count(), 1);
}

TEST_F(MergeSourceTest, AFileOfAnotherKindIsNamedByTheGmMode)
{
    CTavorlinApp &app = TheApp();
    const QString foreign = Path("foreign.mdb");
    SignalDatabaseBuilder(foreign, {QStringLiteral("CommandId")});
    EXPECT_FALSE(app.ValidateMergeSource(foreign));
    EXPECT_EQ(Messages().LastText(),
              platform::ResString(63818) + QLatin1Char(' ') + foreign + QLatin1Char(' ') + platform::ResString(63822));
    // The mode changes only the wording: the file is refused either way, but the message is a
    // fixed text and no longer names the file.
    COzmGlobalsMgr::GetInstance()->m_bGmMode = 1;
    Messages().Clear();
    EXPECT_FALSE(app.ValidateMergeSource(foreign));
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63823});
    EXPECT_EQ(app.m_bMergeFormatSet, 0u);
}

TEST_F(MergeSourceTest, ASourceOfViewsIsRefusedAsAFileOfAnotherKind)
{
    CTavorlinApp &app = TheApp();
    for (const char *table : {"CommandId", "HeaderDetails"}) {
        SCOPED_TRACE(table);
        const QString views = Path("views.mdb");
        {
            // The other tables are regular, so each pass checks that one view in place of a table
            // is enough for a refusal.
            SignalDatabaseBuilder db(views, {QString::fromLatin1(table)});
            db.Rows("DataTypes", "DataTypeId Description", {{10, "Intel"}});
            db.Exec(QStringLiteral("CREATE VIEW %1 AS SELECT 1 AS MsgId, 1 AS ProtocolId").arg(QLatin1String(table))
                        .toUtf8()
                        .constData());
        }
        Messages().Clear();
        EXPECT_FALSE(app.ValidateMergeSource(views));
        EXPECT_EQ(Messages().Texts(), QStringList{platform::ResString(63818) + QLatin1Char(' ') + views +
                                                  QLatin1Char(' ') + platform::ResString(63822)});
    }
}

TEST_F(MergeSourceTest, MergeAndVirtualDeviceCommandsRunTheirDialogs)
{
    CTavorlinApp &app = TheApp();
    app.m_bCancelRequested = 1;
    // The dialog answers that nothing was merged: the old cancel request is cleared all the same,
    // and no success is reported.
    app.OnMergeDatabase();
    EXPECT_EQ(app.m_bCancelRequested, 0u);
    EXPECT_EQ(Messages().Count(), 0);
    m_dialogs.m_bMerged = true;
    app.OnMergeDatabase();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63828});
    // The slot passes from the global store to the dialog unchanged.
    COzmGlobalsMgr::GetInstance()->m_nVirtualDeviceSlot = 7;
    app.OnVirtualDevices();
    EXPECT_EQ(m_dialogs.m_nVirtualSlot, 7);
}

} // namespace
