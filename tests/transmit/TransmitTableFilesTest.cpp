// Open, Save and the silent save of the transmit frame table, with the view open and closed.
#include "TransmitTestSupport.h"

#include "ScriptedFileChooser.h"

#include "app/TavorlinApp.h"
#include "mainframe/MainFrameState.h"
#include "app/MonitoringFlags.h"
#include "platform/ResString.h"
#include "transmit/TftFile.h"
#include "transmit/TransmitTableFiles.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/TransmitView.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QFileInfo>
#include <gtest/gtest.h>

#include <memory>

using namespace transmit_test;

namespace {

// Rows as a Refresh without databases leaves them (acronym = identifier).
const tft::RowTexts kRow =
    Row({"1", "7FF", "", "CAN - STD", "7FF", "11 22", "CH#G", "Ctrl F2", "Periodic", "100", "0", "2", "0", "0"});
// Differs from kRow in identifier, data, channel and type, so a comparison tells which of the two
// rows a view or a file holds.
const tft::RowTexts kOther =
    Row({"1", "100", "", "CAN - STD", "100", "", "All Active", "", "One Shot", "0", "0", "0", "0", "0"});
// kOther as the Refresh after Open leaves it: an "All Active" row stays one while a channel carries its protocol.
const tft::RowTexts kOtherRefreshed =
    Row({"1", "100", "", "CAN - STD", "100", "", "All Active", "", "One Shot", "0", "0", "0", "0", "0"});

// Gives each test a temporary folder, twelve named CAN channels, stopped monitoring and a file
// chooser that answers from a script. The tests put the program-wide marks and names they depend
// on into TheApp() and TheAppTransmit() themselves, then drive a view or the tft functions and
// look at the file, the marks and the messages.
class TransmitTableFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetUpChannelsAndAssociations();
        // The twelve low bits stand for the twelve channels named just before, so rows on any of
        // them find their channel present.
        TheApp().m_nChannelMask = 0xFFF;
        g_bOffline = 1;
    }
    // Runs after the test body, when the views local to it are gone, so no view is left over the
    // lists being freed.
    void TearDown() override { Release(); }

    QString Path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // A file that cannot be opened reads as empty, the same as an empty file; comparing with the
    // bytes of a written table therefore also proves that the file exists.
    static QByteArray ReadAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A failed ASSERT_TRUE leaves this helper only, not the calling test. The file is closed when
    // f goes out of scope, so its bytes can be read by the view as soon as the helper returns.
    static void WriteAll(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir m_dir;
    // The next file dialog's answer, in place of any left over; an empty text cancels.
    void AnswerNext(const QString &path)
    {
        m_chooser.ClearAnswers();
        m_chooser.Answer(path);
    }

    testing_support::ScriptedFileChooser m_chooser;
};

} // namespace

// All the marks are set beforehand so that the ones a successful save clears can be told from the
// ones it keeps. The dialog's request is checked too, as the user sees its title, filter and
// suggested name.
TEST_F(TransmitTableFilesTest, SaveWritesTheViewAndClearsTheMarks)
{
    CTransmitView view;
    view.SetViewRows({kRow});
    TheApp().m_bTftEdited = 1;
    TheApp().m_wChangeMask = 0x15;
    g_bTftChanged = 1;
    AnswerNext(Path("Table1.tft"));
    view.OnSave();

    ASSERT_EQ(m_chooser.Asked(), 1);
    EXPECT_FALSE(m_chooser.Requests()[0].bOpen);
    EXPECT_EQ(m_chooser.Requests()[0].strFileName, QString());
    EXPECT_EQ(m_chooser.Requests()[0].strTitle, platform::ResString(63750));
    EXPECT_EQ(m_chooser.Requests()[0].strFilter, QStringLiteral("Text Files (*.tft)|*.tft||"));
    EXPECT_EQ(m_chooser.Requests()[0].nFlags, 0x1104u);
    EXPECT_EQ(view.m_bSaveCancelled, 0u);
    // The title is the file name without folder and extension, in capitals, while m_strTftFileName
    // below keeps the full path as it was chosen.
    EXPECT_EQ(TheAppTransmit().m_strTftTitle, QStringLiteral("TABLE1"));
    EXPECT_EQ(TheApp().m_strTftFileName, Path("Table1.tft"));
    EXPECT_EQ(TheApp().m_strLastFolder, m_dir.path());
    EXPECT_EQ(TheApp().m_bTftEdited, 0u);
    // 0x15 is 0x10 + 0x04 + 0x01. The save takes out 0x04 and leaves the other two bits, which
    // must survive because they do not belong to the table.
    EXPECT_EQ(TheApp().m_wChangeMask, 0x11);
    EXPECT_EQ(g_bTftChanged, 0u);
    // Saving makes the table part of the configuration: the associated frames go with it.
    EXPECT_EQ(ReadAll(Path("Table1.tft")), tft::WriteTableFile({tft::ToStoredForm(kRow)}, true));

    AnswerNext(Path("Other.tft"));
    view.OnSave();
    // The next Save offers the file the table was last saved to.
    EXPECT_EQ(m_chooser.Requests()[1].strFileName, Path("Table1.tft"));
}

// The marks start at 1, so a cancel that reset them on its way out would show. The empty folder at
// the end proves that no file was created before the dialog was answered.
TEST_F(TransmitTableFilesTest, CancelledSaveWritesNothingAndLeavesTheConfiguration)
{
    CTransmitView view;
    view.SetViewRows({kRow});
    TheApp().m_bTftDataSaveStatus = 1;
    TheApp().m_bTftEdited = 1;
    AnswerNext(QString());
    view.OnSave();
    EXPECT_EQ(view.m_bSaveCancelled, 1u);
    // Cancel changes nothing: the configuration still names the table's file.
    EXPECT_EQ(TheApp().m_bTftDataSaveStatus, 1u);
    EXPECT_EQ(TheApp().m_bTftEdited, 1u);
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
}

// The path leads into a folder that does not exist, so the file cannot be created. The change mask
// holds just the bit a successful save clears, and it has to stay 4, or the edits would count as
// saved.
TEST_F(TransmitTableFilesTest, FailedWriteIsReportedAndTheTableStaysUnsaved)
{
    CTransmitView view;
    view.SetViewRows({kRow});
    TheApp().m_bTftEdited = 1;
    TheApp().m_wChangeMask = 4;
    AnswerNext(Path("no-such-dir/t.tft"));
    view.OnSave();
    EXPECT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_TRUE(testing_support::Messages().LastText().contains(QStringLiteral("no-such-dir/t.tft")));
    EXPECT_EQ(TheApp().m_bTftEdited, 1u);
    EXPECT_EQ(TheApp().m_wChangeMask, 4);
    // The table takes no title from a file that was not written, nor its name.
    EXPECT_TRUE(TheAppTransmit().m_strTftTitle.isEmpty());
    EXPECT_TRUE(TheApp().m_strTftFileName.trimmed().isEmpty());
    // A folder under the name is no file either: the same, and the folder stays.
    ASSERT_TRUE(QDir().mkpath(Path("folder.tft")));
    // The first failure's message is dropped so that the count below belongs to the second attempt
    // alone.
    testing_support::Messages().Clear();
    AnswerNext(Path("folder.tft"));
    view.OnSave();
    EXPECT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_TRUE(TheAppTransmit().m_strTftTitle.isEmpty());
    EXPECT_TRUE(QFileInfo(Path("folder.tft")).isDir());
}

// By a user the system lets write it (the super-user here; an ordinary user is refused), the file is replaced and
// keeps its mode: nothing makes it writable.
TEST_F(TransmitTableFilesTest, ReadOnlyFileIsOverwrittenAndKeepsItsMode)
{
    const QString path = Path("ro.tft");
    WriteAll(path, "old");
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    CTransmitView view;
    view.SetViewRows({kRow});
    AnswerNext(path);
    view.OnSave();
    // The mask keeps the owner, group and other bits and drops 0x0700, the rights of the current
    // user, which depend on who runs the test.
    EXPECT_EQ(QFile::permissions(path) & QFileDevice::Permissions(0x7077), QFileDevice::ReadOwner);
    EXPECT_EQ(ReadAll(path), tft::WriteTableFile({tft::ToStoredForm(kRow)}, true));
}

// Unlike OnSave in the test before, the silent save respects the read-only mode even for a user
// whom the system would let write. It returns false, names the file in one message and keeps the
// change mark.
TEST_F(TransmitTableFilesTest, TheSilentSaveLeavesAReadOnlyFileAndSaysSo)
{
    const QString path = Path("ro.tft");
    const QByteArray before = tft::WriteTableFile({tft::ToStoredForm(kOther)}, false);
    WriteAll(path, before);
    CTransmitView view;
    AnswerNext(path);
    // Opening the file makes it the target of the silent save.
    view.OnOpen();
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    // The view now differs from the file, so a write would show in the comparison of the bytes
    // below.
    view.SetViewRows({kRow, kOther});
    TheApp().m_wChangeMask = 4;
    testing_support::Messages().Clear();
    EXPECT_FALSE(tft::SaveTableToCurrentFile());
    EXPECT_FALSE(QFile::permissions(path) & QFileDevice::WriteOwner);
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_TRUE(testing_support::Messages().LastText().contains(path));
    EXPECT_EQ(TheApp().m_wChangeMask, 4); // not saved
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Here the save status starts at 0 and a file name is already known: a cancel must neither raise
// the status nor clear the name. The path is never opened, so it need not exist.
TEST_F(TransmitTableFilesTest, ACancelledSaveKeepsTheTablesFileName)
{
    TheApp().m_strTftFileName = QStringLiteral("/some/folder/table.tft");
    CTransmitView view;
    view.SetViewRows({kRow});
    AnswerNext(QString());
    view.OnSave();
    EXPECT_EQ(view.m_bSaveCancelled, 1u);
    EXPECT_EQ(TheApp().m_bTftDataSaveStatus, 0u);
    EXPECT_EQ(TheApp().m_strTftFileName, QStringLiteral("/some/folder/table.tft"));
}

// Follows the target of the silent save through an open, a Save under another name and a silent
// save. The target is m_strTftOpenedPath, which OnOpen sets and OnSave leaves alone, so the last
// write goes to first.tft and not to second.tft.
TEST_F(TransmitTableFilesTest, SilentSaveGoesToTheFileLastOpened)
{
    EXPECT_TRUE(tft::SaveTableToCurrentFile()); // nothing opened yet: nothing written
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());

    const QString first = Path("first.tft");
    WriteAll(first, tft::WriteTableFile({tft::ToStoredForm(kOther)}, false));
    CTransmitView view;
    AnswerNext(first);
    view.OnOpen();
    EXPECT_EQ(view.ViewRows(), (std::vector<tft::RowTexts>{kOtherRefreshed}));
    EXPECT_EQ(TheAppTransmit().m_strTftOpenedPath, first);
    EXPECT_EQ(TheApp().m_bTftDataSaveStatus, 1u);
    EXPECT_EQ(tft::ListRowCount(), 1);

    view.SetViewRows({kRow});
    AnswerNext(Path("second.tft"));
    view.OnSave();
    TheApp().m_wChangeMask = 4;
    TheApp().m_bTftEdited = 1;
    view.SaveToCurrentFile();
    // The rows are the view's current ones, not those read from the file. The associated frames
    // are included because the Save to second.tft made the table part of the configuration.
    EXPECT_EQ(ReadAll(first), tft::WriteTableFile({tft::ToStoredForm(kRow)}, true));
    EXPECT_EQ(TheApp().m_wChangeMask, 0);
    EXPECT_EQ(TheApp().m_bTftEdited, 1u); // the silent save leaves the edit mark alone
}

// A view leaves its rows behind when it is destroyed, and the silent save writes those when no
// view is open, in the same order. No Save came before, so the file is written without the
// associated frames.
TEST_F(TransmitTableFilesTest, ClosedViewSavesTheImage)
{
    {
        CTransmitView view;
        view.SetViewRows({kRow, kOther});
    }
    // Set by hand, since no file was opened here and an empty path would make the silent save
    // write nothing.
    TheAppTransmit().m_strTftOpenedPath = Path("closed.tft");
    EXPECT_TRUE(tft::SaveTableToCurrentFile());
    EXPECT_EQ(ReadAll(Path("closed.tft")),
              tft::WriteTableFile({tft::ToStoredForm(kRow), tft::ToStoredForm(kOther)}, false));
}

// The extension decides before the content does: table.txt holds a valid table and is still
// refused, with the rows and the opened path untouched. Case does not matter, so TABLE.TFT loads.
TEST_F(TransmitTableFilesTest, OpenRefusesOtherExtensionsAndAcceptsUpperCase)
{
    const QString txt = Path("table.txt");
    WriteAll(txt, tft::WriteTableFile({tft::ToStoredForm(kOther)}, false));
    CTransmitView view;
    view.SetViewRows({kRow});
    AnswerNext(txt);
    view.OnOpen();
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63749});
    EXPECT_EQ(view.ViewRows(), (std::vector<tft::RowTexts>{kRow}));
    EXPECT_TRUE(TheAppTransmit().m_strTftOpenedPath.isEmpty());

    const QString upper = Path("TABLE.TFT");
    WriteAll(upper, tft::WriteTableFile({tft::ToStoredForm(kOther)}, false));
    AnswerNext(upper);
    view.OnOpen();
    EXPECT_EQ(view.ViewRows(), (std::vector<tft::RowTexts>{kOtherRefreshed}));
}

// Each bad file must leave the view, the program-wide list, the opened path and the file itself as
// they were. Were the path taken from a refused file, the next silent save would overwrite that
// file with the old rows.
TEST_F(TransmitTableFilesTest, RefusedFileKeepsTheTableAndIsNeverTheSilentSaveTarget)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *message;
    };
    QByteArray cut = tft::WriteTableFile({tft::ToStoredForm(kOther)}, false);
    // Two bytes short of a complete table, so the reading runs out of data inside an otherwise
    // valid file.
    cut.chop(2);
    // The first case states 401 rows, one above the limit, but holds none. Its message is about
    // the limit and not about the missing data, so the count is checked before any row is read.
    const Case cases[] = {
        {"many.tft", Text("ver3.01") + U32(401), "more than 400 frames"},
        {"corrupt.tft", Text("ver3.01") + U32(1) + Text("") + Text(""), "TFT file is corrupted."},
        {"cut.tft", cut, "ends too early"},
    };
    CTransmitView view;
    view.SetViewRows({kRow});
    // Puts the view's row into the program-wide list, so that ListRowCount() is 1 before the first
    // file is tried and a change by a refused file would show.
    view.RebuildRowList();
    for (const Case &c : cases) {
        testing_support::Messages().Clear();
        const QString path = Path(c.name);
        WriteAll(path, c.bytes);
        AnswerNext(path);
        view.OnOpen();
        EXPECT_EQ(testing_support::Messages().Count(), 1) << c.name;
        EXPECT_TRUE(testing_support::Messages().LastText().contains(QString::fromLatin1(c.message))) << c.name;
        EXPECT_EQ(view.ViewRows(), (std::vector<tft::RowTexts>{kRow})) << c.name;
        EXPECT_EQ(tft::ListRowCount(), 1) << c.name;
        EXPECT_TRUE(TheAppTransmit().m_strTftOpenedPath.isEmpty()) << c.name;
        EXPECT_EQ(ReadAll(path), c.bytes) << c.name;
    }
}

// An edit mark alone raises no question while the list is empty, as no row can be lost. The first
// open leaves a row in it, so the second one asks.
TEST_F(TransmitTableFilesTest, OpenAsksBeforeReplacingUnsavedRows)
{
    const QString path = Path("in.tft");
    WriteAll(path, tft::WriteTableFile({tft::ToStoredForm(kOther)}, false));
    CTransmitView view;
    TheApp().m_bTftEdited = 1;
    AnswerNext(path);
    view.OnOpen(); // empty list: no question
    EXPECT_EQ(testing_support::Messages().Count(), 0);

    g_bTftChanged = 1;
    // The answer has to be queued before OnOpen, which asks during the call.
    testing_support::Messages().QueueAnswer(platform::AnswerNo);
    AnswerNext(path);
    view.OnOpen();
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63437});
    EXPECT_EQ(m_chooser.LastRequest().strTitle, platform::ResString(63783));
    EXPECT_EQ(m_chooser.LastRequest().strFileName, QStringLiteral("*.tft"));
}

TEST_F(TransmitTableFilesTest, OpenWithTheResponderEnabledGivesTheNotice)
{
    const QString path = Path("in.tft");
    WriteAll(path, tft::WriteTableFile({tft::ToStoredForm(kOther)}, false));
    struct Case {
        uint32_t responder, ucs;
        bool notice;
    };
    // Either flag is enough for the notice, and both off gives none.
    const Case cases[] = {{1, 1, true}, {1, 0, true}, {0, 1, true}, {0, 0, false}};
    for (const Case &c : cases) {
        testing_support::Messages().Clear();
        TheApp().m_bResponderEnabled = c.responder;
        TheApp().m_bUcsEnabled = c.ucs;
        TheApp().m_bResponderAvailable = 1;
        CTransmitView view;
        AnswerNext(path);
        view.OnOpen();
        EXPECT_EQ(testing_support::Messages().Ids(), c.notice ? QList<unsigned>{63441} : QList<unsigned>{})
            << c.responder << c.ucs;
        EXPECT_EQ(TheApp().m_bResponderEnabled, 0u);
        EXPECT_EQ(TheApp().m_bUcsEnabled, 0u);
        // The responder stays available only in the case without a notice, whereas the two enabled
        // flags above end at 0 in every case.
        EXPECT_EQ(TheApp().m_bResponderAvailable, c.notice ? 0u : 1u) << c.responder << c.ucs;
    }
}

// The first Save names the table after its file, without the table file's extension only.
TEST_F(TransmitTableFilesTest, TheFirstSaveNamesTheTable)
{
    const struct {
        // "plan.Tft" loses its extension whatever the case of its letters. "bus.tft.bak" keeps
        // everything, because ".tft" is not at its end.
        const char *file, *title;
    } cases[] = {{"Table1.tft", "TABLE1"}, {"plan.Tft", "PLAN"}, {"bus.tft.bak", "BUS.TFT.BAK"}};
    for (const auto &c : cases) {
        // Without a title each round counts as a first Save; the title of the round before would
        // otherwise still be there.
        TheAppTransmit().m_strTftTitle.clear();
        CTransmitView view;
        view.SetViewRows({kRow});
        AnswerNext(Path(c.file));
        view.OnSave();
        EXPECT_EQ(TheAppTransmit().m_strTftTitle, QString::fromLatin1(c.title)) << c.file;
    }
}

TEST_F(TransmitTableFilesTest, VersionLessFileReplacesTheRowsAndClearsAssociations)
{
    // Given a channel first, so that the 0 expected after the open shows that the load cleared it.
    AssocEntry(1, QStringLiteral("CAN - STD"))->m_nChannel = 1;
    const QString path = Path("old.tft");
    // The bytes begin with the row count, where the newer form has its version text. The channel
    // is stored as "MS CAN", which the load turns into channel CH#B with protocol CAN - STD.
    WriteAll(path, U32(1) + Text("9") + Text("123") + Text("A") + Text("01") + Text("MS CAN") + Text("") +
                       Text("One Shot") + Text("0") + Text("0") + Text("1") + Text("0"));
    CTransmitView view;
    AnswerNext(path);
    view.OnOpen();
    ASSERT_EQ(view.RowCount(), 1);
    EXPECT_EQ(view.ViewRows()[0][tft::kColChannel], QStringLiteral("CH#B"));
    EXPECT_EQ(view.ViewRows()[0][tft::kColProtocol], QStringLiteral("CAN - STD"));
    EXPECT_EQ(AssocEntry(1, QStringLiteral("CAN - STD"))->m_nChannel, 0);
    // Refresh after the load numbers the row from 1.
    EXPECT_EQ(ListLines(), (std::vector<QString>{QStringLiteral("1|123|CAN - STD|01|2||One Shot|0|0")}));
}

// The handler runs once for a cancelled dialog and not at all for t.txt, so the count stays at 1:
// the refusal returns before the followers are told.
TEST_F(TransmitTableFilesTest, OpenTellsTheTablesFollowersExceptForARefusedExtension)
{
    int calls = 0;
    SetTransmitTableChangedHandler([&calls] { ++calls; });
    CTransmitView view;
    AnswerNext(QString());
    view.OnOpen(); // cancelled: still told
    EXPECT_EQ(calls, 1);
    const QString txt = Path("t.txt");
    WriteAll(txt, "x");
    AnswerNext(txt);
    view.OnOpen();
    EXPECT_EQ(calls, 1);
}

// An unedited table goes silently to the opened file. An edited one goes through the Save dialog,
// which clears the edit mark, so the last call, with the view closed, is silent again.
TEST_F(TransmitTableFilesTest, ConfigurationSaveAsksOnlyForAnEditedTable)
{
    const QString opened = Path("opened.tft");
    TheAppTransmit().m_strTftOpenedPath = opened;
    {
        CTransmitView view;
        view.SetViewRows({kRow});
        TheApp().m_bTftEdited = 0;
        EXPECT_TRUE(tft::SaveTableForConfiguration());
        EXPECT_EQ(m_chooser.Asked(), 0);
        EXPECT_EQ(ReadAll(opened), tft::WriteTableFile({tft::ToStoredForm(kRow)}, false));

        TheApp().m_bTftEdited = 1;
        uint32_t flagDuringSave = 0;
        // The saving flag is up only during the call, so it is read from inside the dialog
        // request; after the call it is back at 0.
        m_chooser.onRequest = [&](const FileRequest &) {
            flagDuringSave = COzmGlobalsMgr::GetInstance()->m_bMainFrameSaving;
        };
        m_chooser.AnswerAlways(Path("asked.tft"));
        EXPECT_TRUE(tft::SaveTableForConfiguration());
        EXPECT_EQ(flagDuringSave, 1u);
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bMainFrameSaving, 0u);
        EXPECT_EQ(TheApp().m_bTftEdited, 0u);
        // The callback refers to flagDuringSave, which ends with this block, so it is taken out
        // first.
        m_chooser.onRequest = nullptr;
    }
    // With the view closed the image is stored; nothing of a view is touched.
    EXPECT_TRUE(tft::SaveTableForConfiguration());
    // The silent save still writes to opened.tft, not to asked.tft, and now includes the
    // associated frames because of the Save in between.
    EXPECT_EQ(ReadAll(opened), tft::WriteTableFile({tft::ToStoredForm(kRow)}, true));
}

// The Save dialog offers the table's file: the one last saved to, else the one it was opened from, else (a table
// with no file yet) its title as a file name.
TEST_F(TransmitTableFilesTest, SaveOffersTheTablesFileElseItsTitle)
{
    CTransmitView view;
    view.SetViewRows({kRow});
    TheAppTransmit().m_strTftTitle = QStringLiteral("ENGINE");
    TheApp().m_strTftFileName.clear();
    TheAppTransmit().m_strTftOpenedPath.clear();
    TheApp().m_strLastFolder = m_dir.path();
    // Every Save here is cancelled, so none of them sets a file name and each step sees just the
    // names given by the test. They are added from the weakest to the strongest: title, opened
    // file, saved file.
    AnswerNext(QString());
    view.OnSave();
    ASSERT_EQ(m_chooser.Asked(), 1);
    EXPECT_EQ(m_chooser.LastRequest().strFileName, QStringLiteral("ENGINE.tft"));
    TheAppTransmit().m_strTftOpenedPath = Path("opened.tft");
    AnswerNext(QString());
    view.OnSave();
    EXPECT_EQ(m_chooser.LastRequest().strFileName, Path("opened.tft"));
    TheApp().m_strTftFileName = Path("saved.tft");
    AnswerNext(QString());
    view.OnSave();
    EXPECT_EQ(m_chooser.LastRequest().strFileName, Path("saved.tft"));
    // These names are program-wide and outlive the view, so they are emptied again.
    TheAppTransmit().m_strTftOpenedPath.clear();
    TheApp().m_strTftFileName.clear();
    TheAppTransmit().m_strTftTitle.clear();
}
