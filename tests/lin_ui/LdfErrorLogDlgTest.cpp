// "LDF Error Log": the browse button follows the check box, a chosen path is shown and stored, OK needs a path and
// Cancel marks the log as not wanted; the import's worker reaches the dialog through the database dialogs.
#include "lin/ui/LdfErrorLogDlg.h"

#include "../harness/ScriptedFileChooser.h"
#include "../harness/ScriptedImportDialogs.h"
#include "../harness/TestMain.h"
#include "database/ui/DatabaseWindowsUi.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/FolderDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

using testing_support::Messages;

TEST(LdfErrorLogDlg, BrowseFollowsTheCheckBoxAndAChosenPathIsShownAndStored)
{
    testing_support::ScriptedFileChooser chooser;
    // The answer has to be queued before the click that asks for it.
    chooser.Answer(QStringLiteral("/logs/import.log"));
    LDFErrorLog dlg;
    EXPECT_FALSE(dlg.m_pBrowse->isEnabled());
    EXPECT_FALSE(dlg.m_pPath->isEnabled());
    EXPECT_TRUE(dlg.m_pPath->text().isEmpty());
    dlg.m_pEnable->click();
    EXPECT_TRUE(dlg.m_pBrowse->isEnabled());
    dlg.m_pEnable->click();
    EXPECT_FALSE(dlg.m_pBrowse->isEnabled());
    dlg.m_pEnable->click();
    dlg.m_pBrowse->click();
    ASSERT_EQ(chooser.Asked(), 1);
    const FileRequest r = chooser.LastRequest();
    // Browse asks for a file to save to, not one to open.
    EXPECT_FALSE(r.bOpen);
    EXPECT_EQ(r.strTitle, "LIN Definition File Name");
    EXPECT_EQ(r.strFileName, "*.log");
    EXPECT_EQ(r.strDefaultExtension, "LOG");
    EXPECT_EQ(r.strFilter, "Error Log File (*.Log,*.LOG)|*.log;*.Log;*.LOG||");
    EXPECT_EQ(dlg.m_pPath->text(), "/logs/import.log");
    // The path reaches the shared settings as soon as it is chosen, before OK is pressed.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_strErrorLogPath, "/logs/import.log");
    // A cancelled browse keeps what was chosen.
    chooser.Cancel();
    dlg.m_pBrowse->click();
    EXPECT_EQ(dlg.m_pPath->text(), "/logs/import.log");
}

TEST(LdfErrorLogDlg, OkNeedsAPathAndSetsTheFlagCancelClearsIt)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    {
        LDFErrorLog dlg;
        dlg.show();
        // Set to 1 beforehand, so that a refused OK which cleared the flag would show in the check
        // further down.
        store->m_bLdfErrorLogEnabled = 1;
        dlg.accept();
        EXPECT_EQ(Messages().Texts(), QStringList{"LDF Error Log Path is not selected"});
        EXPECT_TRUE(dlg.isVisible());
        // 0 is also the result a new QDialog starts with, so the visibility check above is what
        // proves that the dialog stayed open.
        EXPECT_EQ(dlg.result(), 0);
        EXPECT_EQ(store->m_bLdfErrorLogEnabled, 1u); // unchanged
        // accept() goes by the text of the path field. The check box has not been clicked in this
        // test, and OK still succeeds.
        dlg.m_pPath->setText(QStringLiteral("/logs/a.log"));
        store->m_bLdfErrorLogEnabled = 0;
        dlg.accept();
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
        EXPECT_EQ(store->m_bLdfErrorLogEnabled, 1u);
    }
    LDFErrorLog dlg;
    dlg.show();
    dlg.m_pPath->setText(QStringLiteral("/logs/a.log"));
    // The flag is still 1 from the block above and a path is filled in, so the 0 checked below can
    // only come from reject().
    dlg.reject();
    EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
    EXPECT_EQ(store->m_bLdfErrorLogEnabled, 0u);
    // Still the one message of the refused OK: neither the accepted one nor Cancel adds another.
    EXPECT_EQ(Messages().Count(), 1);
}

TEST(LdfErrorLogDlg, TheWorkerWaitsForTheDialogRunOnTheUserInterfaceThread)
{
    InstallDatabaseWindows();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // Neither OK nor Cancel stores 9, so the 1 at the end shows that accept() wrote it.
    store->m_bLdfErrorLogEnabled = 9;
    // The dialog, once up, is answered with OK and a path on the user interface's thread.
    QThread *uiThread = QThread::currentThread();
    QThread *dialogThread = nullptr;
    // The timer lives on this thread and fires inside the dialog's own event loop. Ticks that come
    // before the dialog is up find no LDFErrorLog as the active modal widget and do nothing.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dlg = qobject_cast<LDFErrorLog *>(QApplication::activeModalWidget());
        if (dlg == nullptr)
            return;
        // A widget belongs to the thread that created it, so this tells where the worker's call
        // built the dialog.
        dialogThread = dlg->thread();
        dlg->m_pPath->setText(QStringLiteral("/logs/w.log"));
        dlg->accept();
    });
    poll.start(1);
    bool accepted = false;
    QThread *worker =
        QThread::create([&accepted] { accepted = CTavorlinAppDatabase::DatabaseDialogs()->RunLdfErrorLog(); });
    // This thread has to go on handling events while the worker waits for its answer. Calling
    // wait() straight away would block the timer and the dialog, and neither thread would get
    // further.
    QEventLoop loop;
    // Connected before start(), so that a worker that ends quickly cannot emit finished() unheard
    // and leave the loop running.
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    // finished() is emitted just before the thread really ends. Destroying a QThread that still
    // runs aborts the program, so wait() comes before delete, and it also makes the worker's write
    // to accepted visible here.
    worker->wait();
    delete worker;
    EXPECT_TRUE(accepted);
    EXPECT_EQ(dialogThread, uiThread);
    EXPECT_EQ(store->m_bLdfErrorLogEnabled, 1u);
    // The dialogs are process-wide state; resetting them keeps later tests from using the windows
    // installed above.
    CTavorlinAppDatabase::SetDatabaseDialogs(nullptr);
}

TEST(LdfErrorLogDlg, TheScriptedDialogsAnswerIt)
{
    // Creating the object is enough to make it the one DatabaseDialogs() returns.
    testing_support::ScriptedImportDialogs dialogs;
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    dialogs.m_bLog = true;
    dialogs.m_strLogPath = QStringLiteral("/logs/s.log");
    EXPECT_TRUE(CTavorlinAppDatabase::DatabaseDialogs()->RunLdfErrorLog());
    EXPECT_EQ(store->m_strErrorLogPath, "/logs/s.log");
    EXPECT_EQ(store->m_bLdfErrorLogEnabled, 1u);
    // The same object is asked again with the opposite answer, so the flag has to go from 1 back
    // to 0.
    dialogs.m_bLog = false;
    EXPECT_FALSE(CTavorlinAppDatabase::DatabaseDialogs()->RunLdfErrorLog());
    EXPECT_EQ(store->m_bLdfErrorLogEnabled, 0u);
    EXPECT_EQ(dialogs.m_nLdfErrorLogs, 2);
}

// The program's own file dialog behind Browse: the name typed is the log's path, with its own extension kept; a
// name without one gets the file type's.
TEST(LdfErrorLogDlg, TheTypedNameIsThePathChosen)
{
    QTemporaryDir dir;
    struct Case {
        const char *typed;
        const char *chosen;
    } cases[] = {{"ldf_log.txt", "ldf_log.txt"}, {"ldf_log", "ldf_log.log"}, {"run.Log", "run.log"}};
    // "ldf_log" gains the extension of the file type, "ldf_log.txt" keeps its own, and "run.Log"
    // comes back with its extension in lower case.
    for (const Case &c : cases) {
        LDFErrorLog dlg;
        dlg.show();
        dlg.m_pEnable->click();
        bool typed = false;
        // Queued before the click, because the click on Browse does not return until the file
        // dialog closes. The lambda then runs inside that dialog's event loop.
        QTimer::singleShot(0, [&] {
            auto *files = qobject_cast<CFolderDialog *>(QApplication::activeModalWidget());
            if (files == nullptr)
                return;
            typed = true;
            files->setDirectory(dir.path());
            // The line edit can hold the keyboard focus only in an active window, so typing waits
            // for that.
            EXPECT_TRUE(QTest::qWaitForWindowActive(files));
            QLineEdit *edit = files->FileNameEdit();
            edit->setFocus();
            edit->clear();
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
            QTest::keyClick(edit, Qt::Key_Return);
            // If Return did not close the dialog, it is closed here; otherwise the click on Browse
            // would not return and the test would hang.
            if (files->isVisible())
                files->reject();
        });
        QTest::mouseClick(dlg.m_pBrowse, Qt::LeftButton);
        // Stays false when some other widget, or none, was the active modal one, so the
        // comparisons below do not run on a dialog that was not typed into.
        ASSERT_TRUE(typed) << c.typed;
        const QString expected = dir.filePath(QString::fromLatin1(c.chosen));
        EXPECT_EQ(dlg.m_pPath->text(), expected) << c.typed;
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_strErrorLogPath, expected) << c.typed;
    }
    // The stored path names a file in the temporary directory, which goes away with this test.
    COzmGlobalsMgr::GetInstance()->m_strErrorLogPath.clear();
}

// The path stands under the check box with the browse button right of it in the same row; the path takes the
// row's room.
TEST(LdfErrorLogDlg, ThePathAndItsBrowseButtonShareTheRowUnderTheCheckBox)
{
    LDFErrorLog dlg;
    dlg.resize(400, dlg.sizeHint().height());
    // The layout places its widgets when the dialog is shown, so the geometries are read after
    // this.
    dlg.show();
    const QRect box = dlg.m_pEnable->geometry();
    const QRect path = dlg.m_pPath->geometry();
    const QRect browse = dlg.m_pBrowse->geometry();
    EXPECT_GT(path.top(), box.bottom());
    EXPECT_EQ(path.left(), box.left());
    EXPECT_LT(path.right(), browse.left());
    // Overlapping vertical ranges count as one row, since a line edit and a button may differ in
    // height and top edge.
    EXPECT_TRUE(path.top() < browse.bottom() && browse.top() < path.bottom()) << "not one row";
    EXPECT_GT(path.width(), 2 * browse.width());
}
