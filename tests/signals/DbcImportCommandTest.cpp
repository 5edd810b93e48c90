// Database > Import Database > From Vector Database File (DBC) from the first dialog to the last message, with
// scripted file choices, Import Options, wizard and answers: the refusals in their order (the write check first, on
// the target's full path; a read-only target made writable only after every refusal), the parse pass and its
// termination question, the three ends of Import Options, the wizard's two ends, the two success texts and the
// offer of the error log; a real DBC file is written end to end into a database the association accepts.
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/SlotDatabaseCheck.h"
#include "database/import/DbcImporter.h"
#include "app/ImportProgress.h"
#include "database/import/VectorTxtImporter.h"
#include "database/ui/OpenDbDlg.h"
#include "database/ui/VectorDbDlg.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "platform/ui/DialogKeyGate.h"
#include "platform/ui/MessageBoxes.h"
#include "signals/SignalSelection.h"
#include "signals/ui/SignalDatabase.h"
#include "signals/ui/SignalView.h"

#include "../database/import/ImportDbReader.h"
#include "ImportCommandFixture.h"
#include "ScriptedFileChooser.h"
#include "ScriptedImportDialogs.h"
#include "QueuedKeyPress.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <algorithm>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

using import_test::QueryRows;
using platform::ResString;
using testing_support::Messages;
using testing_support::ScriptedFileChooser;

namespace {

using Rows = std::vector<QStringList>;

// The scripted import dialogs with what a DBC import adds: Cancel pressed during the parse, what Import Options
// sees of the model, and the DBC wizard with the parser as the frames' owner.
class DbcImportDialogs : public testing_support::ScriptedImportDialogs {
public:
    DbcImportDialogs()
    {
        m_strChosenOrder = QStringLiteral("Motorola");
        m_nWizardRepetitionRate = 250;
    }
    bool RunImportPass(const std::function<void(IImportProgress *)> &work) override
    {
        // The progress dialog's Cancel, pressed while the parse runs.
        if (m_nPasses == 0 && m_bCancelParse)
            TheApp().m_bCancelRequested = 1;
        return ScriptedImportDialogs::RunImportPass(work);
    }
    bool RunImportOptions() override
    {
        if (m_bRealWindows) {
            COpenDbDlg dlg;
            return dlg.exec() == QDialog::Accepted;
        }
        m_nModelFramesSeen = TheApp().VectorTxtImporter().iFrameCount;
        m_bModelIsTheParse = TheApp().VectorTxtImporter().pFrameHead == TheApp().DbcImporter().pFrameHead &&
                             TheApp().DbcImporter().pFrameHead != nullptr;
        return ScriptedImportDialogs::RunImportOptions();
    }
    bool RunDbcWizard(CVectorTxtImporter &model, CDbcImporter &owner) override
    {
        if (m_bRealWindows) {
            CVectorDbDlg dlg(model, &owner);
            return dlg.DoModal() == QDialog::Accepted;
        }
        m_bWizardOwnerSeen = owner.pFrameHead == model.pFrameHead;
        // A confirmed termination frees the frames and leaves neither list pointing at them.
        if (!m_bWizardFinishes) {
            owner.pFrameHead = owner.pFrameTail = nullptr;
            owner.pCurSignal = nullptr;
        }
        return RunVectorWizard(model);
    }

    bool m_bCancelParse = false;
    bool m_bRealWindows = false; // Import Options and the wizard as the program shows them
    int m_nModelFramesSeen = -1;
    bool m_bModelIsTheParse = false;
    bool m_bWizardOwnerSeen = false;
};
using Options = DbcImportDialogs::Options;

QByteArray TestDbc(const char *name)
{
    QFile file(QStringLiteral(TAVORLIN_TESTDATA_DIR "/dbc/others/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

QByteArray Motohawk()
{
    return TestDbc("motohawk.dbc");
}

class DbcImportCommandTest : public testing_support::ImportCommandFixture<DbcImportDialogs> {
protected:
    void SetUp() override
    {
        ImportCommandFixture::SetUp();
        TheApp().m_strLastDatabasePath.clear();
        Messages().Clear();
    }
    void TearDown() override
    {
        ImportCommandFixture::TearDown();
        TheApp().m_bCancelRequested = 0;
        TheApp().m_strLastDatabasePath.clear();
    }

    // One run of the command with motohawk.dbc and a target in a folder of their own.
    QString RunWithFile(const QString &folder, const QByteArray &content = Motohawk())
    {
        const QString dir = Path(folder);
        EXPECT_TRUE(QDir().mkpath(dir));
        m_files.Answer(Write(folder + QStringLiteral("/motohawk.dbc"), content));
        m_files.Answer(dir + QStringLiteral("/motohawk.mdb"));
        TheApp().OnImportDbcFile();
        return dir + QStringLiteral("/motohawk.mdb");
    }
    // A target file with the given bytes and permissions.
    QString Target(const QString &name, QFileDevice::Permissions permissions)
    {
        const QString path = Write(name, "old");
        EXPECT_TRUE(QFile::setPermissions(path, permissions));
        return path;
    }
};

TEST_F(DbcImportCommandTest, TheDialogsAskForADbcSourceAndADatabaseNamedAfterIt)
{
    // Dots in the name before the extension stay in the proposed name.
    const QString source = Write(QStringLiteral("car.body.v2.dbc"), Motohawk());
    COzmGlobalsMgr::GetInstance()->m_strDefaultFolder = m_dir.path();
    TheApp().m_bCancelRequested = 1;
    uint32_t flagAtFirstDialog = 9;
    m_files.onRequest = [&](const FileRequest &r) {
        if (r.bOpen)
            flagAtFirstDialog = TheApp().m_bCancelRequested;
    };
    m_files.Answer(source);
    m_files.Cancel();
    TheApp().OnImportDbcFile();
    EXPECT_EQ(flagAtFirstDialog, 0u);
    ASSERT_EQ(m_files.Asked(), 2);
    const FileRequest open = m_files.Requests()[0];
    EXPECT_TRUE(open.bOpen);
    EXPECT_EQ(open.strTitle, QStringLiteral("Select Vector Database File To Convert"));
    EXPECT_EQ(open.strFilter, QStringLiteral("Vector Database Files (*.dbc)|*.dbc||"));
    EXPECT_EQ(open.strDefaultExtension, QStringLiteral("dbc"));
    EXPECT_EQ(open.strFileName, QStringLiteral("*.dbc"));
    EXPECT_EQ(open.strStartFolder, m_dir.path());
    EXPECT_EQ(open.nFlags, unsigned(OFN_HIDEREADONLY | OFN_FILEMUSTEXIST));
    const FileRequest save = m_files.Requests()[1];
    EXPECT_FALSE(save.bOpen);
    EXPECT_EQ(save.strTitle, QStringLiteral("Enter Tavorlin Database Name To Save As"));
    EXPECT_EQ(save.strFilter, QStringLiteral("Tavorlin Database Files (*.mdb)|*.mdb||"));
    EXPECT_EQ(save.strDefaultExtension, QStringLiteral("mdb"));
    EXPECT_EQ(save.strFileName, QStringLiteral("car.body.v2.mdb"));
    EXPECT_EQ(save.strStartFolder, m_dir.path());
    EXPECT_EQ(save.nFlags, unsigned(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(m_dialogs.m_nPasses, 0);
}

TEST_F(DbcImportCommandTest, RefusalsComeInTheirOrderAndStartNoWorker)
{
    struct Case {
        const char *what;
        const char *sourceName; // "": source cancelled
        QByteArray content;
        const char *targetName; // nullptr: not reached; "": Cancel
        unsigned message;
    };
    const QByteArray dbc = Motohawk();
    const Case cases[] = {
        {"source cancelled", "", dbc, nullptr, 0},
        {"target cancelled", "car.dbc", dbc, "", 0},
        {"source not a DBC file", "car.txt", dbc, "car.mdb", 63309},
        {"source without an extension", "car", dbc, "car.mdb", 63309},
        {"the open database in other case, before the reserved names", "car.dbc", dbc, "DEFAULT.MDB", 63657},
        {"a source in mixed case; the default database in upper case", "car.DbC", dbc, "other/DEFAULT.MDB", 63313},
        {"the default database in lower case", "car.dbc", dbc, "other/default.mdb", 63313},
        {"the template, in other case", "car.dbc", dbc, "Embid.mdb", 63286},
        {"target not MDB", "car.dbc", dbc, "car.txt", 63308},
        {"target without an extension", "car.dbc", dbc, "car", 63308},
        {"an empty source, target in mixed case", "car.dbc", QByteArray(), "car.MdB", 63314},
    };
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("other"))));
    TheApp().m_strLastDatabasePath = Path(QStringLiteral("Default.mdb"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Messages().Clear();
        m_files.ClearRequests();
        m_files.ClearAnswers();
        TheApp().m_strPresentPath = QStringLiteral("/kept");
        const QString name = QString::fromLatin1(c.sourceName);
        m_files.Answer(name.isEmpty() ? QString() : Write(name, c.content));
        if (c.targetName != nullptr)
            m_files.Answer(*c.targetName == 0 ? QString() : Path(QString::fromLatin1(c.targetName)));
        TheApp().OnImportDbcFile();
        EXPECT_EQ(m_files.Asked(), c.targetName == nullptr ? 1 : 2);
        EXPECT_EQ(m_files.AnswersLeft(), 0);
        if (c.message == 0) {
            EXPECT_EQ(Messages().Count(), 0) << qPrintable(Messages().Texts().join(" | "));
        } else {
            EXPECT_EQ(Messages().Ids(), (QList<unsigned>{c.message})) << qPrintable(Messages().Texts().join(" | "));
            EXPECT_EQ(TheApp().m_strImportSource, Path(name));
            EXPECT_EQ(TheApp().m_strImportTarget, Path(QString::fromLatin1(c.targetName)));
            // Emptied from the format check on.
            EXPECT_EQ(TheApp().m_strPresentPath.isEmpty(), c.message != 63309);
        }
        EXPECT_EQ(m_dialogs.m_nPasses, 0);
        EXPECT_TRUE(Databases().isEmpty()) << qPrintable(Databases().join(' '));
    }
    EXPECT_TRUE(QDir(Path(QStringLiteral("other"))).isEmpty());
}

TEST_F(DbcImportCommandTest, ATargetThatRefusesWritingIsRefusedFirstByItsFullPath)
{
    // A file of another user that this one may not write; as the super-user the command runs as "nobody". The
    // source has the wrong extension: the write check comes before that refusal.
    const QString dir = Path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString target = dir + QStringLiteral("/car.mdb");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // The process's current folder holds no file of that name: a check of the bare name would pass.
    ASSERT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("car.mdb"))));
    const bool root = geteuid() == 0;
    m_files.Answer(Write(QStringLiteral("locked/car.txt"), Motohawk()));
    m_files.Answer(root ? target : QStringLiteral("/etc/passwd"));
    const QString refused = root ? QStringLiteral("car.mdb") : QStringLiteral("passwd");
    if (root) {
        // The folders stay open to the other user; the file keeps its owner's write permission only.
        const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ExeOther | QFileDevice::ReadOther;
        ASSERT_TRUE(QFile::setPermissions(m_dir.path(), open));
        ASSERT_TRUE(QFile::setPermissions(dir, open));
        ASSERT_EQ(seteuid(65534), 0);
    }
    TheApp().OnImportDbcFile();
    if (root) {
        ASSERT_EQ(seteuid(0), 0);
    }
    EXPECT_EQ(Messages().Texts(),
              (QStringList{QStringLiteral("File ") + refused +
                           QStringLiteral(" authentication failed. Please check user privileges. ")}));
    EXPECT_EQ(m_dialogs.m_nPasses, 0);
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

TEST_F(DbcImportCommandTest, ATargetRefusedForAnotherReasonThanAccessIsLeftToTheConversion)
{
    // A running program's file cannot be opened for writing ("text file busy"): no right of the user is missing.
    const QString dir = Path(QStringLiteral("busy"));
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString target = dir + QStringLiteral("/car.mdb");
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), target));
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner));
    QProcess running;
    running.start(target, {QStringLiteral("600")});
    ASSERT_TRUE(running.waitForStarted());
    m_files.Answer(Write(QStringLiteral("busy/car.dbc"), Motohawk()));
    m_files.Answer(target);
    TheApp().OnImportDbcFile();
    running.kill();
    running.waitForFinished();
    EXPECT_FALSE(Messages().Texts().join(QLatin1Char(' ')).contains(QLatin1String("authentication failed")))
        << qPrintable(Messages().Texts().join(" | "));
    EXPECT_GE(m_dialogs.m_nPasses, 1);
}

TEST_F(DbcImportCommandTest, ATargetWithoutWritePermissionKeepsItsModeWhetherRefusedOrImported)
{
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadUser;
    struct Case {
        const char *what;
        const char *sourceName;
        QByteArray content;
        unsigned message; // 0: imported
        bool ofAnotherUser = false; // the target belongs to "nobody" (the super-user may change it all the same)
    };
    const Case cases[] = {
        {"refused for the source's format", "ro1/car.txt", Motohawk(), 63309},
        {"refused for an empty source", "ro2/car.dbc", QByteArray(), 63314},
        {"imported", "ro3/car.dbc", Motohawk(), 0},
        {"imported by the super-user over another user's file", "ro4/car.dbc", Motohawk(), 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Messages().Clear();
        m_dialogs.m_nPasses = 0;
        const QString source = QString::fromLatin1(c.sourceName);
        ASSERT_TRUE(QDir().mkpath(Path(source.section(QLatin1Char('/'), 0, 0))));
        const QString target = Target(source.section(QLatin1Char('/'), 0, 0) + QStringLiteral("/car.mdb"), readOnly);
        if (c.ofAnotherUser) {
            if (geteuid() != 0)
                continue;
            ASSERT_EQ(::chown(QFile::encodeName(target).constData(), 65534, 65534), 0);
        }
        m_files.Answer(Write(source, c.content));
        m_files.Answer(target);
        Messages().QueueAnswer(platform::AnswerOk);
        TheApp().OnImportDbcFile();
        // No permission is ever added to let the import through: the super-user, whom the system lets write
        // any file, replaces it with the mode it had; an ordinary user is refused (the rights tests).
        EXPECT_EQ(QFileInfo(target).permissions() & QFileDevice::Permissions(0x7077), QFileDevice::ReadOwner); // the file's own bits
        if (c.message != 0) {
            EXPECT_EQ(Messages().Ids(), (QList<unsigned>{c.message}));
            EXPECT_EQ(m_dialogs.m_nPasses, 0);
        } else {
            EXPECT_EQ(m_dialogs.m_nPasses, 2);
            EXPECT_EQ(QueryRows(target, "SELECT count(*) FROM CommandId"), (Rows{{"1"}}));
        }
    }
}

TEST_F(DbcImportCommandTest, NoWritesTheParsedFileAndSaysWhere)
{
    COzmGlobalsMgr::GetInstance()->m_bVectorImportIsDbc = 0; // left by a text report import
    m_dialogs.m_options = Options::No;
    const QString target = RunWithFile(QStringLiteral("no"));
    EXPECT_EQ(m_dialogs.m_nPasses, 2);
    EXPECT_EQ(m_dialogs.m_nOptions, 1);
    EXPECT_EQ(m_dialogs.m_nWizards, 0);
    EXPECT_EQ(m_dialogs.m_bImportIsDbcSeen, 1u);
    EXPECT_EQ(m_dialogs.m_nModelFramesSeen, 1);
    EXPECT_TRUE(m_dialogs.m_bModelIsTheParse);
    EXPECT_EQ(TheApp().m_strImportSource, Path(QStringLiteral("no/motohawk.dbc")));
    EXPECT_EQ(TheApp().m_strImportTarget, target);
    EXPECT_EQ(Messages().Texts(), (QStringList{QStringLiteral("Tavorlin Database Files ") + target +
                                               QStringLiteral("\n generated successfully")}));
    ASSERT_TRUE(QFile::exists(target));
    EXPECT_EQ(QueryRows(target, "SELECT MsgId, ProtocolId, DataCount FROM CommandId"), (Rows{{"496", "1", "8"}}));
    EXPECT_EQ(QueryRows(target, "SELECT ParameterName, LengthInBits FROM Parameters ORDER BY LengthInBits"),
              (Rows{{"Enable_1F0_03", "1"}, {"AverageRadius_1F0_02", "6"}, {"Temperature_1F0_01", "12"}}));
    EXPECT_EQ(QueryRows(target, "SELECT Description FROM DataTypes WHERE DataTypeId = 10"), (Rows{{"Motorola"}}));
    // Nothing of the parse is kept.
    EXPECT_EQ(TheApp().DbcImporter().pFrameHead, nullptr);
    EXPECT_EQ(TheApp().VectorTxtImporter().pFrameHead, nullptr);

    // The association accepts the new database.
    CDbMgr *db = CDbMgr::GetInstance();
    if (db->m_astrDsnNames.isEmpty())
        db->InitSlotNames(12);
    CDataSourceRegistry::Instance().Register(db->m_astrDsnNames[2], target);
    Messages().Clear();
    EXPECT_TRUE(ValidateSlotDatabase(2));
    EXPECT_EQ(Messages().Count(), 0) << qPrintable(Messages().Texts().join(" | "));
}

// A file of mixed byte orders with the error log off: the last message says how many signals the database lacks,
// after Import Options' No and after the wizard's Finish alike; a file whose every signal is taken says nothing of
// it.
TEST_F(DbcImportCommandTest, TheLastMessageCountsTheSignalsLeftOut)
{
    const QByteArray mixed = "BO_ 100 Engine: 8 ECU\n"
                             " SG_ Rpm : 0|16@1+ (1,0) [0|8000] \"rpm\" X\n"
                             " SG_ EngineSpeed : 23|8@0+ (1,0) [0|255] \"km/h\" X\n"
                             " SG_ Load : 24|8@1+ (1,0) [0|100] \"%\" X\n";
    m_dialogs.m_strChosenOrder = QStringLiteral("Intel");
    ImportLeftOutSignals one;
    one.nByteOrder = 1;
    one.Name(QStringLiteral("0x64 Engine_064.EngineSpeed (its byte order is not the database's)"));
    const QString count = QStringLiteral("\n\n") + LeftOutSignalsText(one, false);
    ASSERT_TRUE(count.contains(QStringLiteral("0x64 Engine_064.EngineSpeed")));
    ASSERT_TRUE(count.contains(QStringLiteral("1 signals were not imported")));
    ASSERT_FALSE(count.contains(QStringLiteral("log"))) << "the log is off: the message points to none";

    m_dialogs.m_options = Options::No;
    const QString written = RunWithFile(QStringLiteral("mixed-no"), mixed);
    EXPECT_EQ(Messages().Texts(), (QStringList{QStringLiteral("Tavorlin Database Files ") + written +
                                               QStringLiteral("\n generated successfully") + count}));
    EXPECT_EQ(QueryRows(written, "SELECT ParameterAcronym FROM Parameters ORDER BY ParamId"),
              (Rows{{"Rpm"}, {"Load"}}));

    Messages().Clear();
    m_dialogs.m_options = Options::Yes;
    m_dialogs.m_bWizardFinishes = true;
    const QString finished = RunWithFile(QStringLiteral("mixed-finish"), mixed);
    EXPECT_EQ(Messages().Texts(), (QStringList{QStringLiteral("Tavorlin Database Files ") + finished +
                                               QStringLiteral(" generated successfully.\n") + count}));

    Messages().Clear();
    m_dialogs.m_options = Options::No;
    m_dialogs.m_strChosenOrder = QStringLiteral("Motorola"); // motohawk.dbc's only order
    const QString clean = RunWithFile(QStringLiteral("clean"));
    EXPECT_EQ(Messages().Texts(), (QStringList{QStringLiteral("Tavorlin Database Files ") + clean +
                                               QStringLiteral("\n generated successfully")}));
}

TEST_F(DbcImportCommandTest, TheSignalSelectionListsTheImportedFrameAndItsSignals)
{
    const QString target = RunWithFile(QStringLiteral("listed"));
    ASSERT_TRUE(QFile::exists(target));
    // The database on channel 1, the only channel with one.
    CDbMgr *db = CDbMgr::GetInstance();
    db->InitSlotNames(12);
    db->m_astrDbFileNames.clear();
    for (int c = 0; c < 12; ++c)
        db->m_astrDbFileNames << (c == 0 ? target : QString());
    const QString dsn = QString::fromLatin1(CDbMgr::kSlotDsnNames[0]);
    CDataSourceRegistry::Instance().Register(dsn, target);
    for (int c = 0; c < 12; ++c) {
        g_astrChannelNames[c] = QStringLiteral("CH%1").arg(c + 1);
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[c] = c == 0 ? 1 : 0;
    }
    TheApp().m_nChannelMask = 1;
    TheApp().m_astrCardTypeName[0] = QStringLiteral("VX-CAN-SJA1000");
    g_bOffline = 1;
    Messages().Clear();
    auto view = std::make_unique<CSignalView>();
    {
        CSignalDatabase dlg;
        ASSERT_TRUE(dlg.OnInitDialog()) << qPrintable(Messages().Texts().join(" | "));
        QStringList frames, signalNames;
        for (int i = 0; i < dlg.m_pFrameCombo->count(); ++i)
            frames << dlg.m_pFrameCombo->itemText(i);
        for (int i = 0; i < dlg.m_pSignalList->count(); ++i)
            signalNames << dlg.m_pSignalList->item(i)->text();
        EXPECT_EQ(frames, QStringList{QStringLiteral("1F0")});
        EXPECT_EQ(signalNames, (QStringList{"AverageRadius<>ExampleMessage_1F0", "Enable<>ExampleMessage_1F0",
                                            "Temperature<>ExampleMessage_1F0"}));
    }
    FreeSelWorkLists();
    view.reset();
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 0;
    CDataSourceRegistry::Instance().Remove(dsn);
}

TEST_F(DbcImportCommandTest, YesRunsTheWizardWhoseEndDecides)
{
    m_dialogs.m_options = Options::Yes;
    m_dialogs.m_bWizardFinishes = true;
    const QString written = RunWithFile(QStringLiteral("finish"));
    EXPECT_EQ(m_dialogs.m_nWizards, 1);
    EXPECT_TRUE(m_dialogs.m_bWizardOwnerSeen);
    EXPECT_EQ(m_dialogs.m_wizardFrames, (QStringList{"ExampleMessage"}));
    EXPECT_EQ(m_dialogs.m_nPasses, 2);
    EXPECT_EQ(Messages().Texts(), (QStringList{QStringLiteral("Tavorlin Database Files ") + written +
                                               QStringLiteral(" generated successfully.\n")}));
    EXPECT_EQ(QueryRows(written, "SELECT MsgId, RepetationRate FROM CommandId"), (Rows{{"496", "250"}}));

    Messages().Clear();
    m_dialogs.m_nPasses = 0;
    m_dialogs.m_bWizardFinishes = false;
    const QString terminated = RunWithFile(QStringLiteral("terminate"));
    EXPECT_EQ(m_dialogs.m_nWizards, 2);
    EXPECT_EQ(m_dialogs.m_nPasses, 1);
    // The import the user ended says that nothing was imported.
    EXPECT_EQ(Messages().Texts(),
              QStringList{QStringLiteral("The import was ended: nothing was imported, and ") + terminated +
                           QStringLiteral(" is as it was.")});
    EXPECT_FALSE(QFile::exists(terminated));
    EXPECT_EQ(TheApp().DbcImporter().pFrameHead, nullptr);

    // Every frame of a file of two goes through the wizard into the database.
    Messages().Clear();
    m_dialogs.m_bWizardFinishes = true;
    const QString two = RunWithFile(QStringLiteral("two"), TestDbc("big_numbers.dbc"));
    EXPECT_EQ(m_dialogs.m_wizardFrames, (QStringList{"TheMessage", "TheOtherMessage"}));
    EXPECT_EQ(QueryRows(two, "SELECT count(*) FROM CommandId"), (Rows{{"2"}}));
}

// A user who types Return three times fast: the first answers Import Options' question "Do you wish to view Frames
// / Signals information?" (Yes), the two others, made before the wizard opened, are handed over by the window
// system once it is up. Without the key gate the first of them takes the wizard's Cancel and the second the Yes of
// "Do you want to terminate?", ending the import. Each window's keys are typed when it opens, stamped with the
// moment typed; the gate reads the test's clock.
int64_t g_chainNow = 0;
int64_t ChainClock()
{
    return g_chainNow;
}

class FastTypist : public QObject {
public:
    static constexpr unsigned long kBase = 70000; // the window system's time when the test's clock reads 0
    QStringList shown;                            // the windows and boxes, in the order they opened
    QStringList shownWhenTheWizardHadItsKeys;

    static void Press(QWindow *window, int64_t typedAt)
    {
        const unsigned long stamp = kBase + static_cast<unsigned long>(typedAt);
        EXPECT_TRUE(testing_support::QueueStampedKey(window, QEvent::KeyPress, stamp, Qt::Key_Return,
                                                     QStringLiteral("\r")));
        EXPECT_TRUE(testing_support::QueueStampedKey(window, QEvent::KeyRelease, stamp, Qt::Key_Return,
                                                     QStringLiteral("\r")));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F13 &&
            m_wizard != nullptr && watched == m_wizard->windowHandle()) {
            // Every key typed before the wizard opened has come: the user now sees it and presses Return.
            shownWhenTheWizardHadItsKeys = shown;
            Press(m_wizard->windowHandle(), g_chainNow);
            m_wizard = nullptr;
            return false;
        }
        if (event->type() != QEvent::Show || event->spontaneous())
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget == nullptr || !widget->isWindow())
            return false;
        if (auto *box = qobject_cast<QMessageBox *>(widget)) {
            shown << box->text();
            Press(box->windowHandle(), g_chainNow);
        } else if (qobject_cast<COpenDbDlg *>(widget) != nullptr) {
            shown << QStringLiteral("Import Options");
            Press(widget->windowHandle(), g_chainNow);
        } else if (qobject_cast<CVectorDbDlg *>(widget) != nullptr) {
            shown << QStringLiteral("wizard");
            // Typed 10 and 20 ms after the first Return; the program opens the wizard 200 ms after it.
            const int64_t firstReturn = g_chainNow;
            g_chainNow += 200;
            Press(widget->windowHandle(), firstReturn + 10);
            Press(widget->windowHandle(), firstReturn + 20);
            EXPECT_TRUE(testing_support::QueueStampedKey(widget->windowHandle(), QEvent::KeyPress,
                                                         kBase + static_cast<unsigned long>(g_chainNow), Qt::Key_F13,
                                                         QString()));
            m_wizard = widget;
        }
        return false;
    }

private:
    QPointer<QWidget> m_wizard;
};

TEST_F(DbcImportCommandTest, ReturnsTypedBeforeTheWizardOpenedEndNothing)
{
    platform::InstallDialogKeyGate();
    platform::SetDialogKeyGateClock(ChainClock);
    // What the window system has told of its clock: a key taken at once.
    QWidget other;
    other.show();
    g_chainNow = 0;
    ASSERT_TRUE(testing_support::QueueStampedKey(other.windowHandle(), QEvent::KeyPress, FastTypist::kBase, Qt::Key_X,
                                                 QStringLiteral("x")));
    QCoreApplication::processEvents();
    other.hide();
    g_chainNow = 1000;

    platform::InstallMessageBoxes();
    platform::MessageResponder *scripted = platform::MessageService::Responder();
    platform::MessageService::SetResponder(nullptr);
    FastTypist user;
    qApp->installEventFilter(&user);
    m_dialogs.m_bRealWindows = true;
    const QString target = RunWithFile(QStringLiteral("typed"));
    qApp->removeEventFilter(&user);
    platform::MessageService::SetResponder(scripted);
    platform::SetDialogKeyGateClock(nullptr);

    EXPECT_EQ(user.shownWhenTheWizardHadItsKeys, (QStringList{"Import Options", "wizard"}))
        << "a key typed before the wizard opened answered it";
    EXPECT_EQ(user.shown, (QStringList{"Import Options", "wizard", ResString(63778),
                                       QStringLiteral("The import was ended: nothing was imported, and ") + target +
                                           QStringLiteral(" is as it was.")}));
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(DbcImportCommandTest, ClosedImportOptionsWriteNothingAndKeepNothing)
{
    m_dialogs.m_options = Options::Close;
    const QString target = RunWithFile(QStringLiteral("closed"));
    EXPECT_EQ(m_dialogs.m_nOptions, 1);
    EXPECT_EQ(m_dialogs.m_nPasses, 1);
    EXPECT_EQ(m_dialogs.m_nWizards, 0);
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(TheApp().DbcImporter().pFrameHead, nullptr);
    EXPECT_EQ(TheApp().VectorTxtImporter().pFrameHead, nullptr);
}

TEST_F(DbcImportCommandTest, AFailedPassEndsWithoutASuccessTextOrALogOffer)
{
    struct Case {
        const char *what;
        bool sourceThere;
        const char *target; // in the test's folder
        int passes;
        unsigned parserMessage; // 0: the writer's own words, whatever they are
    };
    const Case cases[] = {
        {"a source that cannot be opened: the parser says so", false, "car.mdb", 1, 63844},
        // The name the system cannot reach is told with its reason before anything is parsed.
        {"a target folder that does not exist: refused with the system's reason", true, "no/such/folder/car.mdb", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Messages().Clear();
        m_dialogs.m_nPasses = 0;
        m_dialogs.m_nOptions = 0;
        m_dialogs.m_options = Options::No;
        m_dialogs.m_bLog = true;
        m_dialogs.m_strLogPath = Path(QStringLiteral("import.txt"));
        const QString source =
            c.sourceThere ? Write(QStringLiteral("car.dbc"), Motohawk()) : Path(QStringLiteral("missing.dbc"));
        m_files.Answer(source);
        m_files.Answer(Path(QString::fromLatin1(c.target)));
        TheApp().OnImportDbcFile();
        EXPECT_EQ(m_dialogs.m_nPasses, c.passes);
        EXPECT_EQ(m_dialogs.m_nOptions, std::max(c.passes - 1, 0));
        if (c.parserMessage != 0) {
            EXPECT_EQ(Messages().Ids(), (QList<unsigned>{c.parserMessage}));
        }
        if (c.passes == 0) {
            const QString told = QStringLiteral("The file %1 could not be opened. No such file or directory")
                                     .arg(Path(QString::fromLatin1(c.target)));
            EXPECT_EQ(Messages().Texts(), QStringList{told});
        }
        for (const QString &text : Messages().Texts()) {
            EXPECT_FALSE(text.contains(QStringLiteral("generated successfully"))) << qPrintable(text);
            EXPECT_NE(text, QStringLiteral("Do you wish to see the error log?"));
        }
        EXPECT_TRUE(m_dialogs.m_opened.isEmpty());
        EXPECT_FALSE(QFile::exists(Path(QString::fromLatin1(c.target))));
        EXPECT_EQ(TheApp().DbcImporter().pFrameHead, nullptr);
    }
}

TEST_F(DbcImportCommandTest, TheTerminationQuestionDuringTheParse)
{
    struct Case {
        const char *what;
        int answer;
        bool goesOn;
    };
    const Case cases[] = {
        {"Yes ends the command silently", platform::AnswerYes, false},
        {"No lets the parse go on", platform::AnswerNo, true},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Messages().Clear();
        m_dialogs.m_nPasses = 0;
        m_dialogs.m_nOptions = 0;
        m_dialogs.m_bCancelParse = true;
        m_dialogs.m_options = Options::No;
        Messages().QueueAnswer(c.answer);
        const QString target = RunWithFile(QStringLiteral("stop") + QString::number(++n));
        ASSERT_GE(Messages().Count(), 1);
        EXPECT_EQ(Messages().Ids().first(), 63778u);
        EXPECT_EQ(Messages().Texts().first(), QStringLiteral("Do you want to terminate?"));
        EXPECT_EQ(Messages().Count(), c.goesOn ? 2 : 1) << qPrintable(Messages().Texts().join(" | "));
        EXPECT_EQ(m_dialogs.m_nOptions, c.goesOn ? 1 : 0);
        EXPECT_EQ(m_dialogs.m_nPasses, c.goesOn ? 2 : 1);
        EXPECT_EQ(QFile::exists(target), c.goesOn);
        EXPECT_EQ(TheApp().DbcImporter().pFrameHead, nullptr);
    }
}

TEST_F(DbcImportCommandTest, TheErrorLogIsOfferedOnlyWithTheBoxCheckedAndAPath)
{
    struct Case {
        const char *what;
        Options options;
        bool log;
        bool path;
        int answer; // 0: not asked
    };
    const Case cases[] = {
        {"No, then Yes opens the log", Options::No, true, true, platform::AnswerYes},
        {"wizard, then No leaves it", Options::Yes, true, true, platform::AnswerNo},
        {"enabled without a path: not offered", Options::No, true, false, 0},
        {"a path without the box: not offered", Options::No, false, true, 0},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Messages().Clear();
        m_dialogs.m_opened.clear();
        m_dialogs.m_options = c.options;
        m_dialogs.m_bLog = c.log;
        const QString folder = QStringLiteral("log") + QString::number(++n);
        m_dialogs.m_strLogPath = c.path ? Path(folder + QStringLiteral("/import.txt")) : QString();
        Messages().QueueAnswer(platform::AnswerOk);
        if (c.answer != 0)
            Messages().QueueAnswer(c.answer);
        const QByteArray mixed = "BO_ 100 Engine: 8 ECU\n"
                                 " SG_ Rpm : 0|16@1+ (1,0) [0|8000] \"rpm\" X\n"
                                 " SG_ EngineSpeed : 23|8@0+ (1,0) [0|255] \"km/h\" X\n";
        m_dialogs.m_strChosenOrder = QStringLiteral("Intel");
        m_dialogs.m_bWizardFinishes = true;
        RunWithFile(folder, mixed);
        ASSERT_EQ(Messages().Count(), c.answer != 0 ? 2 : 1) << qPrintable(Messages().Texts().join(" | "));
        // The last message points to the log exactly when one was written.
        EXPECT_EQ(Messages().Texts().first().endsWith(
                      QStringLiteral("(its byte order is not the database's) The import error log names them.")),
                  c.answer != 0)
            << qPrintable(Messages().Texts().first());
        if (c.answer != 0) {
            EXPECT_EQ(Messages().Texts().last(), QStringLiteral("Do you wish to see the error log?"));
        }
        const bool opened = c.answer == platform::AnswerYes;
        EXPECT_EQ(m_dialogs.m_opened, opened ? QStringList{m_dialogs.m_strLogPath} : QStringList());
    }
}

} // namespace

namespace {

// A text file that is no DBC (no frame, signal or value line) is refused by the parse with its message: nothing is
// written, an existing target keeps its bytes, and no success is claimed.
TEST_F(DbcImportCommandTest, AFileThatIsNoDbcIsRefusedAndNothingIsWritten)
{
    const QByteArray texts[] = {
        "Dear reader,\nthis is a letter, not a signal description.\n",
        "CM_ \"BO_ 100 Ghost: 8 X\";\nBA_DEF_ BO_ \"GenMsgCycleTime\" INT 0 100;\n",
    };
    int n = 0;
    for (const QByteArray &text : texts) {
        const QString folder = QStringLiteral("letter%1").arg(n++);
        ASSERT_TRUE(QDir().mkpath(Path(folder)));
        const QString existing = Write(folder + QStringLiteral("/motohawk.mdb"), "old");
        Messages().Clear();
        m_dialogs.m_nPasses = 0;
        m_dialogs.m_nOptions = 0;
        m_dialogs.m_options = Options::No;
        const QString target = RunWithFile(folder, text);
        ASSERT_EQ(target, existing);
        EXPECT_EQ(m_dialogs.m_nPasses, 1); // the parse only
        EXPECT_EQ(m_dialogs.m_nOptions, 0);
        EXPECT_EQ(Messages().Ids(), (QList<unsigned>{63236}));
        for (const QString &t : Messages().Texts())
            EXPECT_FALSE(t.contains(QStringLiteral("generated successfully"))) << qPrintable(t);
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("old"));
        EXPECT_EQ(TheApp().DbcImporter().pFrameHead, nullptr);
    }
}

} // namespace
