// A database the generation has just made gets its rows collected per table: it holds what the same rows written
// one at a time into the template give (every row, row id, key, value and sequence row, and the template's schema);
// an editor's row afterwards gets the next key; a write refused at the end fails the run.
#include "app/TavorlinApp.h"
#include "KeptHook.h"
#include "database/DataSourceRegistry.h"
#include "database/import/DbImporter.h"
#include "framework/OzmGlobalsMgr.h"
#include "database/SlotParameterRecordsets.h"

#include "ImportDbReader.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "app/ImportProgress.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using import_test::DumpDatabase;
using import_test::QueryRows;
using testing_support::Messages;

namespace {

using Rows = std::vector<QStringList>;

ImportSignalNode Sig(const QString &name, int type, int startByte, int startBit, int length = 8)
{
    ImportSignalNode s;
    s.strName = name;
    s.strAcronym = name.left(3);
    s.strComment = name + QStringLiteral(" \u00e4 comment");
    s.nDataType = type;
    s.nStartByte = startByte;
    s.nStartBit = startBit;
    s.nLengthInBits = length;
    s.dResolution = 0.1;
    s.dOffset = -40.0;
    s.dUpperLimit = 215.5;
    return s;
}

// Frames with every kind of row: scaled signals with units old and new, floats, texts, every state-encoded kind,
// bit-mapped members, embedded identifiers, a duplicate position and a frame without name.
std::vector<ImportFrameNode> Frames(int count = 6)
{
    std::vector<ImportFrameNode> frames;
    for (int f = 0; f < count; ++f) {
        ImportFrameNode frame;
        frame.lMsgId = 0x100u + uint32_t(f) % 0x600u;
        frame.strMsgName = QStringLiteral("Frame%1").arg(f);
        frame.strAcronym = QStringLiteral("F%1").arg(f);
        frame.strComment = QString(300, QChar(0x00e9));
        frame.lProtocolId = 1;
        frame.lDataCount = 8;
        frame.lRepetitionRate = 10 * f;
        frame.bDiagFrame = f == 2;
        for (int s = 0; s < 5; ++s) {
            const QString name = QStringLiteral("S%1_%2").arg(f).arg(s);
            ImportSignalNode sig = Sig(name, s == 0 ? kTypeUnm : s == 1 ? kTypeSnm : s == 2 ? kTypeEnm
                                                                 : s == 3 ? kTypeSfp
                                                                          : kTypeAsc,
                                       s, 0);
            sig.strUnit = s == 0 ? QStringLiteral("km/h") : QStringLiteral("unit%1").arg(f % 3);
            sig.dResolution = 1.0 / double(3 + f + s);
            if (sig.nDataType == kTypeEnm)
                sig.aValues = {{0, QStringLiteral("off")}, {1.5, QStringLiteral("on \u901f")}, {-2, QString()}};
            frame.aSignals.push_back(sig);
        }
        ImportSignalNode bmp = Sig(QStringLiteral("Lamps%1").arg(f), kTypeBmp, 6, 0, 2);
        for (int i = 0; i < 2; ++i) {
            BitFieldNode field;
            field.nStartBitNumber = i;
            field.signal = Sig(QStringLiteral("M%1_%2").arg(f).arg(i), kTypeEnm, 0, 0, 1);
            field.signal.aValues = {{0, QStringLiteral("dark")}, {1, QStringLiteral("lit")}};
            bmp.aBitFields.push_back(field);
        }
        frame.aSignals.push_back(bmp);
        frame.aSignals.push_back(Sig(QStringLiteral("Dup%1").arg(f), kTypeBln, 0, 0)); // the position of S_0
        frames.push_back(frame);
    }
    ImportFrameNode diag;
    diag.lMsgId = 0x7E8;
    diag.strMsgName = QStringLiteral("Diag");
    diag.lProtocolId = 2;
    diag.bEmbeddedIds = 1;
    diag.aEmbeddedIds.push_back({0x41, {Sig(QStringLiteral("E1"), kTypeUnm, 2, 0)}});
    diag.aEmbeddedIds.push_back({0x42, {Sig(QStringLiteral("E2"), kTypeSnm, 2, 0)}});
    frames.push_back(diag);
    ImportFrameNode nameless;
    nameless.strMsgName = QStringLiteral(" ");
    frames.push_back(nameless);
    return frames;
}

class GenerationCollectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
        g_strDbByteOrder = QStringLiteral("Intel");
        COzmGlobalsMgr::GetInstance()->m_bDbGenerated = 0;
        Messages().Clear();
    }
    void TearDown() override
    {
        CDbImporter::CloseRecordsets();
        g_strDbByteOrder.clear();
    }

    // A new database made by the run itself.
    int Create(const QString &target, std::vector<ImportFrameNode> frames)
    {
        CDbImporter importer;
        importer.m_aFrames = std::move(frames);
        importer.m_bCreateAlways = 1;
        importer.m_strSource = QStringLiteral("UEF");
        return importer.GenerateDatabase(target);
    }

    testing_support::KeptHook<void (*)()> m_cacheHook{CTavorlinAppDatabase::s_pfnCacheFrameIds};
    QTemporaryDir m_dir;
};

TEST_F(GenerationCollectTest, ANewDatabaseHoldsWhatTheRowsWrittenOneAtATimeGive)
{
    // One at a time: the rows appended to an empty database made from the same template.
    const QString byRow = m_dir.filePath(QStringLiteral("by-row.mdb"));
    ASSERT_EQ(Create(byRow, {}), 1);
    {
        CDbImporter append;
        append.m_aFrames = Frames();
        ASSERT_EQ(append.GenerateDatabase(byRow), 1);
    }
    const QString made = m_dir.filePath(QStringLiteral("made.mdb"));
    ASSERT_EQ(Create(made, Frames()), 1);
    CDbImporter::CloseRecordsets();
    EXPECT_EQ(Messages().Count(), 0);
    const QStringList dump = DumpDatabase(made);
    EXPECT_GT(dump.size(), 150);
    EXPECT_EQ(dump, DumpDatabase(byRow));
    EXPECT_EQ(QueryRows(made, QStringLiteral("SELECT name, seq FROM sqlite_sequence ORDER BY rowid")),
              (Rows{{"ParameterMaps", "8"}, {"Parameters", "50"}, {"Units", "5"}, {"InterpList", "18"}}));

    // The editors' next rows get the keys after the import's.
    CDataSourceRegistry::Instance().Register(QStringLiteral("CollectEditor"), made);
    CParametersGen editor;
    editor.m_strDSN = QStringLiteral("CollectEditor");
    editor.Open();
    editor.m_ParamId = 0;
    editor.m_ParameterName = QStringLiteral("Later");
    EXPECT_EQ(editor.Insert(), 51);
    editor.Close();
}

// More rows than one write takes: the rows go in a few hundred at a time, and the database holds what the rows
// written one at a time give.
TEST_F(GenerationCollectTest, ManyRowsGoInAFewHundredAtATimeAndHoldWhatTheRowsOneAtATimeGive)
{
    const QString byRow = m_dir.filePath(QStringLiteral("by-row.mdb"));
    ASSERT_EQ(Create(byRow, {}), 1);
    {
        CDbImporter append;
        append.m_aFrames = Frames(140);
        ASSERT_EQ(append.GenerateDatabase(byRow), 1);
    }
    const QString made = m_dir.filePath(QStringLiteral("made.mdb"));
    ASSERT_EQ(Create(made, Frames(140)), 1);
    CDbImporter::CloseRecordsets();
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(QueryRows(made, QStringLiteral("SELECT COUNT(*) FROM Parameters")), (Rows{{"1122"}}));
    EXPECT_EQ(QueryRows(made, QStringLiteral("SELECT COUNT(*) FROM ParameterMapDetails")), (Rows{{"842"}}));
    EXPECT_EQ(DumpDatabase(made), DumpDatabase(byRow));
}

// The user presses Cancel while the rows go in: the progress step is where the dialog's button is seen.
class CancellingProgress : public IImportProgress {
public:
    void SetRange(int, int) override {}
    void SetStep(int) override {}
    void SetPos(int) override {}
    int Pos() const override { return 0; }
    void StepIt() override { TheApp().m_bCancelRequested = 1; }
    void SetCaption(const QString &) override {}
    void SetStatus(const QString &) override {}
    bool HasWindow() const override { return true; }
    void End(bool) override {}
};

// Rows added to a database the user already has: a confirmed cancel takes back this run's rows and leaves the
// user's file as it was, never removes it.
TEST_F(GenerationCollectTest, ACancelledImportIntoTheUsersDatabaseLeavesItAsItWas)
{
    const QString own = m_dir.filePath(QStringLiteral("own.mdb"));
    ASSERT_EQ(Create(own, Frames()), 1);
    CDbImporter::CloseRecordsets();
    const QStringList before = DumpDatabase(own);
    ASSERT_GT(before.size(), 150);

    CancellingProgress progress;
    CDbImporter append;
    append.m_aFrames = Frames(3);
    append.m_pProgress = &progress;
    Messages().QueueAnswer(platform::AnswerYes);
    EXPECT_EQ(append.GenerateDatabase(own), 0);
    CDbImporter::CloseRecordsets();
    TheApp().m_bCancelRequested = 0;
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Requests().at(0).stringId, 63778u);
    ASSERT_TRUE(QFile::exists(own));
    EXPECT_EQ(DumpDatabase(own), before);
}

class RefusedMapsTest : public GenerationCollectTest {
protected:
    // A template whose sequence of the maps is at its end: the first map takes the last key, and every later map
    // is refused when it goes in.
    void UseFullTemplate()
    {
        const QString folder = m_dir.filePath(QStringLiteral("templates"));
        QDir().mkpath(folder);
        const QString full = folder + QStringLiteral("/VXembid_Int.mdb");
        ASSERT_TRUE(QFile::copy(testing_support::BuiltTemplateFolder() + QStringLiteral("/VXembid_Int.mdb"), full));
        QFile::setPermissions(full, QFile::ReadOwner | QFile::WriteOwner);
        SQLite::Database(full.toStdString(), SQLite::OPEN_READWRITE)
            .exec("INSERT INTO sqlite_sequence (name, seq) VALUES ('ParameterMaps', 9223372036854775806)");
        TheApp().m_strTemplateFolder = folder;
    }
    static std::vector<ImportFrameNode> PlainFrames(uint32_t count)
    {
        std::vector<ImportFrameNode> frames;
        for (uint32_t i = 0; i < count; ++i) {
            ImportFrameNode frame;
            frame.lMsgId = 0x100u + i;
            frame.strMsgName = QStringLiteral("F%1").arg(i);
            frame.lProtocolId = 1;
            frames.push_back(frame);
        }
        return frames;
    }
};

TEST_F(RefusedMapsTest, AWriteRefusedAtTheEndFailsTheRunAndCountsItsRows)
{
    UseFullTemplate();
    const QString target = m_dir.filePath(QStringLiteral("full.mdb"));
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const QString logPath = m_dir.filePath(QStringLiteral("import.log"));
    store->m_bErrorLogEnabled = 1;
    store->m_strErrorLogPath = logPath;
    EXPECT_EQ(Create(target, PlainFrames(3)), 0);
    store->m_bErrorLogEnabled = 0;
    store->m_strErrorLogPath.clear();
    ASSERT_EQ(Messages().Count(), 1);
    // The database library's text (the disk is full) goes to the error log, not into the message.
    EXPECT_EQ(Messages().LastText(), QStringLiteral("2 rows could not be written to the database \"%1\".").arg(target));
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("full"));
}

// A write refused before the end: its rows are lost, and so is every later row of its table and every row that
// needs one of their keys; nothing goes in under another key.
TEST_F(RefusedMapsTest, AWriteRefusedBeforeTheEndLosesTheLaterRowsOfItsTableAndTheRowsThatNeedThem)
{
    UseFullTemplate();
    const QString target = m_dir.filePath(QStringLiteral("full.mdb"));
    CDbImporter importer;
    importer.m_aFrames = PlainFrames(600);
    importer.m_bCreateAlways = 1;
    importer.m_strSource = QStringLiteral("UEF");
    // Rows of another table, which needs no key of the refused one: they go in.
    importer.m_bWriteFunctionalIds = 1;
    importer.m_astrFunctionalIds = {QStringLiteral("7DF"), QStringLiteral("18DB33F1")};
    EXPECT_EQ(importer.GenerateDatabase(target), 0);
    ASSERT_EQ(Messages().Count(), 1);
    // The maps of frames 1 to 512 in the refused write; the frame of the 512th loses its row too; the 87 frames
    // after it lose their map and their row each.
    EXPECT_TRUE(Messages().LastText().contains(QStringLiteral("687 rows could not be written")))
        << Messages().LastText().toStdString();
    CDbImporter::CloseRecordsets();
    EXPECT_EQ(QueryRows(target, QStringLiteral("SELECT COUNT(*), MIN(PrmMapId) FROM ParameterMaps")),
              (Rows{{"1", "9223372036854775807"}}));
    EXPECT_EQ(QueryRows(target, QStringLiteral("SELECT COUNT(*), MIN(MsgId), MAX(MsgId) FROM CommandId")),
              (Rows{{"512", "256", "767"}}));
    EXPECT_EQ(QueryRows(target, QStringLiteral("SELECT Functional_ID, Extended_ID FROM Fun_extended_data ORDER BY rowid")),
              (Rows{{"2015", "FE"}, {"417018865", "FE"}}));
}

} // namespace
