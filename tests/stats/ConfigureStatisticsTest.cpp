// Configure Log File: its checks and messages, what OK stores (and closes), Cancel, "..." and the Log File
// command of the view around it.
#include "ScriptedFileChooser.h"
#include "TestMain.h"

#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "stats/ConfigureStatisticsRules.h"
#include "stats/ui/ConfigureStatistics.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

using testing_support::Messages;
using testing_support::ScriptedFileChooser;

namespace {

// One row of ChecksOfOk: the state of the box and the path as the user left them, and what
// ApplyConfigureLog must answer and show.
struct Case {
    const char *name;
    bool ticked;
    const char *path;
    ConfigureLogOutcome outcome;
    const char *message; // nullptr: none
};

} // namespace

TEST(ConfigureStatisticsRules, ChecksOfOk)
{
    // An empty path is an error only while the box is ticked, but a wildcard is refused in either
    // state. The path is trimmed, and so is the extension, whose case does not matter: ". Csv"
    // passes. The extension is what follows the last dot; without a dot the whole path stands for
    // it, so "/logs/txt" fails.
    const Case cases[] = {
        {"ticked and empty", true, "  ", ConfigureLogOutcome::StayWithError, "Select Log File."},
        {"wildcard stays silently", true, "/logs/*.txt", ConfigureLogOutcome::StaySilently, nullptr},
        {"wildcard, box clear", false, "*.txt", ConfigureLogOutcome::StaySilently, nullptr},
        {"other extension", true, "/logs/run.dat", ConfigureLogOutcome::StayWithError,
         "The file selected is not valid."},
        {"no dot: the whole path is the extension", true, "/logs/txt", ConfigureLogOutcome::StayWithError,
         "The file selected is not valid."},
        {"txt", true, " /logs/run.txt ", ConfigureLogOutcome::Accepted, nullptr},
        {"csv in lower case", true, "/logs/run.csv", ConfigureLogOutcome::Accepted, nullptr},
        {"extension with blanks", true, "/logs/run. Csv", ConfigureLogOutcome::Accepted, nullptr},
        {"a name that is only its extension", true, ".csv", ConfigureLogOutcome::Accepted, nullptr},
        {"box clear and empty", false, "", ConfigureLogOutcome::Accepted, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
        // Starts from settings that no row stores, so a setting left alone can be told from one
        // written with the same value.
        store->m_strStatisticsFile = QStringLiteral("/before.txt");
        store->m_bLoggingStatistics = 0;
        store->m_ConfigModified.Clear();
        EXPECT_EQ(ApplyConfigureLog(c.ticked, QString::fromUtf8(c.path)), c.outcome);
        EXPECT_EQ(Messages().Texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        const bool accepted = c.outcome == ConfigureLogOutcome::Accepted;
        // The modified mark is set by each accepted OK, even one that stores no path, and by no
        // refused one.
        EXPECT_EQ(store->m_ConfigModified.bStatisticsLog, accepted ? 1u : 0u);
        // An empty path with the box clear is accepted but leaves the stored path as it was.
        // Logging is turned on only when a path was stored and the box is ticked.
        const bool stored = accepted && !QString::fromUtf8(c.path).trimmed().isEmpty();
        EXPECT_EQ(store->m_strStatisticsFile,
                  stored ? QString::fromUtf8(c.path).trimmed() : QStringLiteral("/before.txt"));
        EXPECT_EQ(store->m_bLoggingStatistics, stored && c.ticked ? 1u : 0u);
    }
    EXPECT_EQ(Messages().Ids().isEmpty(), true); // the last case showed nothing
    // The list was cleared at the start of the last row, which showed nothing, so the one number
    // expected below comes from this call alone.
    ApplyConfigureLog(true, QString());
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{62189u});
}

TEST(ConfigureStatisticsRules, ClearedBoxClosesTheOpenLog)
{
    QTemporaryDir dir;
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // The name is set while the file is closed, as QFile does not take a new name once it is open.
    store->m_StatisticsLogFile.setFileName(dir.filePath(QStringLiteral("open.txt")));
    ASSERT_TRUE(store->m_StatisticsLogFile.open(QIODevice::WriteOnly));
    // No logging has run here, so the state of an open log is put in by hand to show that OK
    // resets it together with the file.
    store->m_nStatisticsLogState = 1;
    store->m_bLoggingStatistics = 1;
    EXPECT_EQ(ApplyConfigureLog(false, dir.filePath(QStringLiteral("open.txt"))), ConfigureLogOutcome::Accepted);
    EXPECT_FALSE(store->m_StatisticsLogFile.isOpen());
    EXPECT_EQ(store->m_nStatisticsLogState, 0u);
    EXPECT_EQ(store->m_bLoggingStatistics, 0u);
    EXPECT_EQ(store->m_strStatisticsFile, dir.filePath(QStringLiteral("open.txt"))); // the path is kept
}

TEST(ConfigureStatisticsDialog, ShowsTheSettingsAndOkAndCancel)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->m_strStatisticsFile = QStringLiteral("/logs/a.txt");
    store->m_bLoggingStatistics = 1;
    {
        // The dialog takes its fields from the store when it is built, so the store has to be
        // filled first. Each block builds a new dialog, as a closed one would keep its earlier
        // result.
        CConfigureStatistics dlg;
        EXPECT_EQ(dlg.PathEdit()->text(), QStringLiteral("/logs/a.txt"));
        EXPECT_TRUE(dlg.PathEdit()->isReadOnly());
        EXPECT_TRUE(dlg.SelectBox()->isChecked());
        dlg.SelectBox()->setChecked(false);
        dlg.CancelButton()->click();
        EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
        EXPECT_EQ(store->m_bLoggingStatistics, 1u); // Cancel changes nothing
        EXPECT_EQ(store->m_ConfigModified.bStatisticsLog, 0u);
    }
    {
        CConfigureStatistics dlg;
        // Read-only keeps the user from typing but not setText, which lets the test put in a path
        // that the chooser would otherwise deliver.
        dlg.PathEdit()->setText(QStringLiteral("/logs/b.dat"));
        dlg.OkButton()->click();
        EXPECT_EQ(Messages().LastText(), QStringLiteral("The file selected is not valid."));
        EXPECT_EQ(dlg.result(), 0); // still open
        EXPECT_EQ(dlg.PathEdit()->text(), QStringLiteral("/logs/b.dat"));
        // The same dialog is used again: after a refusal the path can be corrected and OK pressed
        // once more.
        dlg.PathEdit()->setText(QStringLiteral("/logs/b.csv"));
        dlg.OkButton()->click();
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
        EXPECT_EQ(store->m_strStatisticsFile, QStringLiteral("/logs/b.csv"));
        EXPECT_EQ(store->m_ConfigModified.bStatisticsLog, 1u);
    }
}

// Opened on stored settings away from their defaults (a file named, logging on), the dialog shows them and OK
// without a change stores them as they were.
TEST(ConfigureStatisticsDialog, OkUnchangedStoresTheShownSettingsAsTheyWere)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    for (const bool logging : {true, false}) {
        SCOPED_TRACE(logging);
        // A blank in the name and a capital extension have to come back exactly, although the
        // check of the extension ignores case.
        store->m_strStatisticsFile = QStringLiteral("/logs/bus load.CSV");
        store->m_bLoggingStatistics = logging ? 1 : 0;
        CConfigureStatistics dlg;
        EXPECT_EQ(dlg.PathEdit()->text(), QStringLiteral("/logs/bus load.CSV"));
        EXPECT_EQ(dlg.SelectBox()->isChecked(), logging);
        dlg.OkButton()->click();
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
        EXPECT_EQ(store->m_strStatisticsFile, QStringLiteral("/logs/bus load.CSV"));
        EXPECT_EQ(store->m_bLoggingStatistics, logging ? 1u : 0u);
    }
    // The store outlives the test, so the path, the logging switch and the modified mark are put
    // back to empty.
    store->m_strStatisticsFile.clear();
    store->m_bLoggingStatistics = 0;
    store->m_ConfigModified.bStatisticsLog = 0;
}

TEST(ConfigureStatisticsDialog, BrowseAsksWithTheTitleAndKeepsTheFolder)
{
    ScriptedFileChooser chooser;
    TheApp().m_strLastFolder = QStringLiteral("/start");
    CConfigureStatistics dlg;
    // Each answer is set before the click, since click() runs the button's handler before it
    // returns.
    chooser.Cancel();
    dlg.BrowseButton()->click();
    // Compared with the store, because this test sets no path itself: a cancelled choice leaves
    // the field as the dialog first showed it.
    EXPECT_EQ(dlg.PathEdit()->text(), COzmGlobalsMgr::GetInstance()->m_strStatisticsFile);
    const FileRequest req = chooser.LastRequest();
    EXPECT_EQ(req.strTitle, QStringLiteral("Log File"));
    EXPECT_EQ(req.strStartFolder, QStringLiteral("/start"));
    EXPECT_EQ(req.nFlags, 0x1104u);
    EXPECT_FALSE(req.bOpen);
    EXPECT_EQ(TheApp().m_strLastFolder, QStringLiteral("/start"));
    chooser.Answer(QStringLiteral("/picked/run.csv"));
    dlg.BrowseButton()->click();
    EXPECT_EQ(dlg.PathEdit()->text(), QStringLiteral("/picked/run.csv"));
    // Only a choice that was made moves the last folder, to the folder of the picked file.
    EXPECT_EQ(TheApp().m_strLastFolder, CTavorlinApp::GetFolderOfPath(QStringLiteral("/picked/run.csv")));
}

// Return runs no button, not even the one that has the focus: the chooser does not open, the dialog stays open and
// nothing is stored.
TEST(ConfigureStatisticsDialog, ReturnOnAFocusedButtonRunsNothing)
{
    ScriptedFileChooser chooser;
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // A path that OK would accept: if Return did run OK, the dialog would close and the modified
    // mark would be set, and the checks below would notice.
    store->m_strStatisticsFile = QStringLiteral("/logs/a.csv");
    store->m_ConfigModified.bStatisticsLog = 0;
    CConfigureStatistics dlg;
    dlg.show();
    QCoreApplication::processEvents();
    for (QPushButton *button : {dlg.BrowseButton(), dlg.OkButton(), dlg.CancelButton()}) {
        SCOPED_TRACE(button->text().toStdString());
        button->setFocus(Qt::TabFocusReason);
        // Both press and release are sent, since a button may act on either. sendEvent delivers
        // them straight to the button, so the test does not depend on the window being active.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &release);
        EXPECT_TRUE(chooser.Requests().isEmpty());
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), 0);
    }
    EXPECT_EQ(store->m_ConfigModified.bStatisticsLog, 0u);
    store->m_strStatisticsFile.clear();
}

// Laid out: "Select Log File", the path (the widest) and "..." on one line above OK and Cancel; Escape cancels.
TEST(ConfigureStatisticsDialog, TheRowAndTheButtonsAsShownAndEscapeCancels)
{
    CConfigureStatistics dlg;
    // The positions are only settled once the dialog is shown and its pending layout events have
    // run, so both come before any measuring.
    dlg.show();
    QCoreApplication::processEvents();
    // Maps a widget's corner into the dialog's coordinates, which makes the rectangles comparable
    // even if the widgets have different parents.
    const auto at = [&](QWidget *w) { return QRect(w->mapTo(&dlg, QPoint(0, 0)), w->size()); };
    EXPECT_EQ((QStringList{dlg.windowTitle(), dlg.SelectBox()->text(), dlg.BrowseButton()->text(),
                           dlg.OkButton()->text(), dlg.CancelButton()->text()}),
              (QStringList{QStringLiteral("Configure Log File"), QStringLiteral("Select Log File"),
                           QStringLiteral("..."), QStringLiteral("OK"), QStringLiteral("Cancel")}));
    const QRect box = at(dlg.SelectBox()), path = at(dlg.PathEdit()), browse = at(dlg.BrowseButton());
    EXPECT_GT(path.left(), box.right());
    EXPECT_GT(browse.left(), path.right());
    EXPECT_GT(path.width(), box.width());
    // "On one line" means that the middle of the box and of the button lies within the height of
    // the path field, so their heights may differ.
    for (const QRect &r : {box, browse})
        EXPECT_TRUE(path.top() <= r.center().y() && r.center().y() <= path.bottom());
    const QRect ok = at(dlg.OkButton()), cancel = at(dlg.CancelButton());
    EXPECT_GT(ok.top(), path.bottom());
    EXPECT_GT(cancel.left(), ok.right());
    EXPECT_GT(ok.left(), dlg.width() / 2); // the buttons stand at the right
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to the dialog itself: QDialog turns Escape into a rejection, with the same result as
    // Cancel.
    QCoreApplication::sendEvent(&dlg, &escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
}
