// The merge dialog: its file list with the blank entry row and the "..." button, the choice of sources and target
// with every refusal, the Delete key, a merge run from the dialog on its worker thread (awaited through the
// dialog's end), and the duplicate report with its clipboard text.
#include "database/convert/DbMergeEngine.h"
#include "database/convert/DuplicateReport.h"
#include "database/convert/ui/MergListCtrl.h"
#include "database/convert/ui/MergeDbDlg.h"
#include "database/convert/ui/MergeErrorInfo.h"
#include "framework/ui/controls/SimpleLists.h"
#include "mainframe/MainFrameState.h"
#include "platform/DesktopServices.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/FolderDialog.h"

#include "../import/ImportDbReader.h"
#include "MergeSources.h"
#include "ScriptedFileChooser.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QListView>
#include <QTimer>
#include <QEventLoop>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QThread>
#include <QUrl>

namespace {

using merge_test::Source;

class MergeDbDlgTest : public ::testing::Test {
protected:
    void SetUp() override { TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder(); }
    void TearDown() override { CMergeDbDlg::SetReportRunner(nullptr); }
    QString Path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QString Db(const char *name, const char *order = "DU-Vavezar")
    {
        auto db = Source(Path(name), order);
        // Eleven data types: the format is the tag of type 10.
        for (int id = 0; id < 10; ++id)
            db->Rows("DataTypes", "DataTypeId Description", {{id, "x"}});
        return Path(name);
    }
    static QPoint CellCentre(CMergListCtrl *list, int row, int column)
    {
        return list->visualRect(list->model()->index(row, column)).center();
    }
    // Runs the dialog's merge and waits for the dialog to end itself.
    static int RunMerge(CMergeDbDlg &dlg)
    {
        QEventLoop loop;
        QObject::connect(&dlg, &QDialog::finished, &loop, &QEventLoop::quit);
        dlg.open();
        dlg.OnMergeDatabase();
        loop.exec();
        dlg.Worker()->wait();
        return dlg.result();
    }
    // Waits for the dialog's worker through its finished signal (its messages need this thread's events).
    static void WaitForWorker(CMergeDbDlg &dlg)
    {
        QThread *worker = dlg.Worker();
        QEventLoop loop;
        QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
        if (!worker->isFinished())
            loop.exec();
        worker->wait();
        QCoreApplication::processEvents();
    }
    QTemporaryDir m_dir;
    testing_support::ScriptedFileChooser m_chooser;
};

TEST_F(MergeDbDlgTest, OpeningShowsTheBlankEntryRowAndNothingElse)
{
    CTavorlinApp &app = TheApp();
    g_bMergeRunning = 1;
    app.m_bMergeFormatSet = 1;
    app.m_strMergeFormat = QStringLiteral("Intel");
    g_strMergeTargetPath = QStringLiteral("x.mdb");
    CMergeDbDlg dlg;
    CMergListCtrl *list = dlg.FileList();
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->m_nFileRows, 0);
    EXPECT_EQ(list->item(0, 0)->text(), QStringLiteral("     "));
    EXPECT_EQ(list->item(0, 1)->text(), QString(128, QLatin1Char(' ')));
    EXPECT_EQ(list->item(0, 2)->text(), QStringLiteral("0"));
    EXPECT_EQ(list->columnWidth(0), 20);
    EXPECT_EQ(list->columnWidth(1), 397);
    EXPECT_TRUE(list->isColumnHidden(2));
    EXPECT_TRUE(dlg.TargetEdit()->text().isEmpty());
    EXPECT_TRUE(dlg.StatusEdit()->text().isEmpty());
    EXPECT_EQ(dlg.ProgressBar()->value(), 0);
    EXPECT_EQ(g_bMergeRunning.load(), 0u);
    EXPECT_EQ(app.m_bMergeFormatSet, 0u);
    EXPECT_TRUE(app.m_strMergeFormat.isEmpty());
    EXPECT_TRUE(g_strMergeTargetPath.isEmpty());
}

TEST_F(MergeDbDlgTest, TheBrowseButtonAppearsOnlyInThePathCellOfTheBlankRow)
{
    m_chooser.Answer(Db("a.mdb"));
    CMergeDbDlg dlg;
    dlg.show();
    dlg.OnSelectFiles();
    CMergListCtrl *list = dlg.FileList();
    ASSERT_EQ(list->rowCount(), 2);
    // Column 0 of the blank row: its row becomes current, no button.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCentre(list, 1, 0));
    EXPECT_EQ(list->m_nCurrentRow, 1);
    EXPECT_EQ(list->BrowseButton(), nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCentre(list, 1, 1));
    ASSERT_NE(list->BrowseButton(), nullptr);
    const QRect cell = list->visualRect(list->model()->index(1, 1));
    EXPECT_EQ(list->BrowseButton()->geometry(), QRect(cell.right() - 50, cell.top(), 35, cell.height()));
    EXPECT_EQ(list->BrowseButton()->text(), QStringLiteral("..."));
    // A click on a source row removes it and keeps the current row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCentre(list, 0, 1));
    EXPECT_EQ(list->BrowseButton(), nullptr);
    EXPECT_EQ(list->m_nCurrentRow, 1);
    // A click beside the rows removes it (a scroll does too: MergListCtrl's own test).
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCentre(list, 1, 1));
    ASSERT_NE(list->BrowseButton(), nullptr);
    list->ClickAt(QPoint(-5, -5));
    EXPECT_EQ(list->BrowseButton(), nullptr);
    // The button adds sources.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCentre(list, 1, 1));
    m_chooser.Answer(Db("b.mdb"));
    QTest::mouseClick(list->BrowseButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.Sources(), (QStringList{Path("a.mdb"), Path("b.mdb")}));
    EXPECT_EQ(list->BrowseButton(), nullptr);
    // Clicks are dropped while merging.
    g_bMergeRunning = 1;
    list->clearSelection();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCentre(list, 2, 1));
    EXPECT_EQ(list->BrowseButton(), nullptr);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    g_bMergeRunning = 0;
}

TEST(MergListCtrl, AVerticalScrollRemovesTheBrowseButtonAndTheDividersStayPut)
{
    CMergListCtrl list;
    list.resize(200, 120); // narrower than its columns and lower than its rows: both scroll bars
    list.setRowCount(40);  // blank rows
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.ClickAt(list.visualRect(list.model()->index(0, 1)).center());
    ASSERT_NE(list.BrowseButton(), nullptr);
    ASSERT_GT(list.horizontalScrollBar()->maximum(), 0);
    list.horizontalScrollBar()->setValue(10); // across: the button stays
    EXPECT_NE(list.BrowseButton(), nullptr);
    ASSERT_GT(list.verticalScrollBar()->maximum(), 0);
    list.verticalScrollBar()->setValue(1);
    EXPECT_EQ(list.BrowseButton(), nullptr);
    // A click on a blank row makes a new one.
    list.ClickAt(list.visualRect(list.model()->index(2, 1)).center());
    EXPECT_NE(list.BrowseButton(), nullptr);

    // A drag on a divider changes no width.
    QHeaderView *header = list.horizontalHeader();
    list.horizontalScrollBar()->setValue(0);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(header->sectionResizeMode(c), QHeaderView::Fixed) << c;
    const int divider = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(divider, y));
    QMouseEvent move(QEvent::MouseMove, QPointF(divider + 40, y), header->viewport()->mapToGlobal(QPointF(divider + 40, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &move);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(divider + 40, y));
    EXPECT_EQ(list.columnWidth(0), 20);
    EXPECT_EQ(list.columnWidth(1), 397);
}

TEST_F(MergeDbDlgTest, DeselectNeedsASourceRowUnderTheContextMenu)
{
    m_chooser.Answer(Db("a.mdb"));
    CMergeDbDlg dlg;
    dlg.show();
    dlg.OnSelectFiles();
    CMergListCtrl *list = dlg.FileList();
    list->ContextAt(CellCentre(list, 0, 1));
    EXPECT_TRUE(dlg.CanDeselectFiles());
    list->ContextAt(CellCentre(list, 1, 1));
    EXPECT_FALSE(dlg.CanDeselectFiles());
    list->ContextAt(QPoint(5, list->viewport()->height() - 2));
    EXPECT_EQ(list->m_nCurrentRow, -1);
    EXPECT_FALSE(dlg.CanDeselectFiles());
}

TEST_F(MergeDbDlgTest, SourcesAreRefusedWithTheirExactMessages)
{
    const QString good = Db("good.mdb");
    QFile(Path("notes.txt")).open(QIODevice::WriteOnly);
    const QString templ = Db("VXEMBID_gm.mdb");
    // A path that cannot be read whoever runs the test: a folder of that name.
    const QString locked = Path("locked.mdb");
    ASSERT_TRUE(QDir().mkpath(locked));
    CMergeDbDlg dlg;
    g_strMergeTargetPath = Path("target.mdb");
    const struct {
        QString path;
        QStringList messages;
    } cases[] = {
        {Path("notes.txt"), {QStringLiteral("The selected file ") + Path("notes.txt") + "is not valid Access database."}},
        {templ, {QStringLiteral("The selected file ") + templ + "is reserved file name and will not be merged."}},
        {Path("target.mdb"), {QStringLiteral("The file") + Path("target.mdb") + "The database file is already selected."}},
        {locked, {QStringLiteral("File locked.mdb authentication failed. Please check user privileges. ")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        testing_support::Messages().Clear();
        m_chooser.Answer(c.path);
        dlg.OnSelectFiles();
        EXPECT_EQ(testing_support::Messages().Texts(), c.messages);
        EXPECT_EQ(dlg.FileList()->m_nFileRows, 0);
    }
    // Listed once only.
    testing_support::Messages().Clear();
    m_chooser.Answer(good);
    dlg.OnSelectFiles();
    m_chooser.Answer(good);
    dlg.OnSelectFiles();
    EXPECT_EQ(testing_support::Messages().Texts(),
              QStringList{QStringLiteral("The file") + good + "The database file is already selected."});
    EXPECT_EQ(dlg.Sources(), QStringList{good});
    // A read-only source is taken as it is: its mark stays.
    const QString readOnly = Db("readonly.mdb");
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner));
    m_chooser.Answer(readOnly);
    dlg.OnSelectFiles();
    EXPECT_EQ(dlg.Sources(), (QStringList{good, readOnly}));
    EXPECT_FALSE(QFile::permissions(readOnly) & QFileDevice::WriteOwner);
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(MergeDbDlgTest, AnUnreadableTemplateNameGivesTwoMessagesAndNoValidation)
{
    const QString templ = Path("vxembid_int.mdb");
    ASSERT_TRUE(QDir().mkpath(templ));
    CMergeDbDlg dlg;
    m_chooser.Answer(templ);
    dlg.OnSelectFiles();
    EXPECT_EQ(testing_support::Messages().Texts(),
              (QStringList{QStringLiteral("File vxembid_int.mdb authentication failed. Please check user privileges. "),
                           QStringLiteral("The selected file ") + templ + "is reserved file name and will not be merged."}));
    EXPECT_EQ(TheApp().m_bMergeFormatSet, 0u); // no validation ran
    EXPECT_EQ(dlg.FileList()->m_nFileRows, 0);
}

TEST_F(MergeDbDlgTest, FilesChosenTogetherAppearReversed)
{
    const QStringList chosen{Db("one.mdb"), Db("two.mdb"), Db("three.mdb")};
    CMergeDbDlg dlg;
    m_chooser.AnswerMany(chosen);
    dlg.OnSelectFiles();
    EXPECT_EQ(dlg.Sources(), (QStringList{chosen[2], chosen[1], chosen[0]}));
    EXPECT_TRUE(m_chooser.LastRequest().nFlags & OFN_ALLOWMULTISELECT);
    EXPECT_EQ(m_chooser.LastRequest().strTitle, QStringLiteral("Select Database File."));
    // The present folder is the chosen files' folder.
    EXPECT_EQ(TheApp().m_strPresentPath, m_dir.path());
}

// At the dialog's own size the path column and the "..." button are in view: no sideways scroll is needed to reach
// the button, and the chosen files' paths are readable in their rows afterwards.
TEST_F(MergeDbDlgTest, ChosenPathsAndTheBrowseButtonAreInViewAtTheDialogsSize)
{
    CMergeDbDlg dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    CMergListCtrl *list = dlg.FileList();
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << "the columns fit the list";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCentre(list, 0, 1));
    ASSERT_NE(list->BrowseButton(), nullptr);
    EXPECT_TRUE(list->viewport()->rect().contains(list->BrowseButton()->geometry()));
    const QStringList chosen{Db("one.mdb"), Db("two.mdb")};
    m_chooser.AnswerMany(chosen);
    QTest::mouseClick(list->BrowseButton(), Qt::LeftButton);
    ASSERT_EQ(list->m_nFileRows, 2);
    const QFontMetrics metrics(list->font());
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        const QString path = chosen[1 - r];
        EXPECT_EQ(list->item(r, 1)->text(), path);
        const QRect cell = list->visualRect(list->model()->index(r, 1));
        const QRect text(cell.topLeft(), QSize(std::min(cell.width(), metrics.horizontalAdvance(path)), cell.height()));
        EXPECT_TRUE(list->viewport()->rect().contains(text)) << cell.x() << " " << list->viewport()->width();
    }
}

TEST_F(MergeDbDlgTest, TheTargetIsRefusedWhereItMustNotBe)
{
    const QString source = Db("src.mdb");
    CMergeDbDlg dlg;
    m_chooser.Answer(source);
    dlg.OnSelectFiles();
    const struct {
        bool variantB;
        QString path;
        QString message; // empty: taken
        QString field;
    } cases[] = {
        {false, Path("t.txt"), QStringLiteral("Error in Saving file."), QString()},
        {false, Path("VXembid_Mot.MDB"),
         QStringLiteral("This file is a template for creating Database. Create a Database and try again."), QString()},
        {false, source, QStringLiteral("The database file is already selected."), QString()},
        {true, Path("OPEN.mdb"), QStringLiteral("The file name selected is already open. Select a different file name."),
         QString()},
        {false, Path("open.mdb"), QString(), Path("open.mdb")}, // variant A does not look at the open database
        {true, Path("new.mdb"), QString(), Path("new.mdb")},
    };
    TheApp().m_strLastDatabasePath = Path("open.mdb");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        testing_support::Messages().Clear();
        dlg.TargetEdit()->setText(QStringLiteral("before"));
        m_chooser.Answer(c.path);
        if (c.variantB)
            dlg.OnMergeSaveAs();
        else
            dlg.OnSaveAsButton();
        EXPECT_EQ(testing_support::Messages().Texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (c.path == source)
            EXPECT_TRUE(dlg.TargetEdit()->text().isEmpty()); // a listed source empties the field
        else
            EXPECT_EQ(dlg.TargetEdit()->text(), c.field.isEmpty() ? QStringLiteral("before") : c.field);
    }
    EXPECT_FALSE(m_chooser.LastRequest().bOpen);
    EXPECT_EQ(m_chooser.LastRequest().strTitle, QStringLiteral("Enter Database Name"));
    // The target taken last may not join the sources.
    testing_support::Messages().Clear();
    m_chooser.Answer(Path("new.mdb"));
    dlg.OnSelectFiles();
    EXPECT_EQ(testing_support::Messages().Texts(),
              QStringList{QStringLiteral("The file") + Path("new.mdb") + "The database file is already selected."});
    EXPECT_EQ(dlg.Sources(), QStringList{source});
}

// Two names of one file are one file to the merge: a link (also one to a file not there yet) or a ".." step is
// followed as the merge's read and write follow it. A FIFO is no target: it is refused unopened.
TEST_F(MergeDbDlgTest, TheTargetAndTheSourcesAreComparedAsTheMergeMeetsThem)
{
    const QString source = Db("src.mdb");
    ASSERT_TRUE(QFile::link(QStringLiteral("src.mdb"), Path("src-link.mdb")));
    ASSERT_TRUE(QDir().mkpath(Path("sub")));
    ASSERT_TRUE(QFile::link(QStringLiteral("open.mdb"), Path("open-link.mdb"))); // open.mdb is not there
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.mdb")).constData(), 0666), 0);
    CMergeDbDlg dlg;
    m_chooser.Answer(source);
    dlg.OnSelectFiles();
    const QString already = QStringLiteral("The database file is already selected.");
    const struct {
        bool variantB;
        QString path;
        QString message;
        bool kept; // the field keeps "before"
    } cases[] = {
        {false, Path("src-link.mdb"), already, false},
        {false, Path("sub/../src.mdb"), already, false},
        {true, Path("open-link.mdb"),
         QStringLiteral("The file name selected is already open. Select a different file name."), true},
        {false, Path("pipe.mdb"), QStringLiteral("File pipe.mdb authentication failed. Please check user privileges. "),
         true},
    };
    TheApp().m_strLastDatabasePath = Path("open.mdb");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        testing_support::Messages().Clear();
        dlg.TargetEdit()->setText(QStringLiteral("before"));
        m_chooser.Answer(c.path);
        if (c.variantB)
            dlg.OnMergeSaveAs();
        else
            dlg.OnSaveAsButton();
        EXPECT_EQ(testing_support::Messages().Texts(), QStringList{c.message});
        EXPECT_EQ(dlg.TargetEdit()->text(), c.kept ? QStringLiteral("before") : QString());
    }
    // A source under another name of the target is refused as well.
    CMergeDbDlg second;
    g_strMergeTargetPath = Path("tgt.mdb");
    ASSERT_TRUE(QFile::link(QStringLiteral("tgt.mdb"), Path("tgt-link.mdb")));
    Db("tgt.mdb");
    testing_support::Messages().Clear();
    m_chooser.Answer(Path("tgt-link.mdb"));
    second.OnSelectFiles();
    EXPECT_EQ(testing_support::Messages().Texts(),
              QStringList{QStringLiteral("The file") + Path("tgt-link.mdb") + "The database file is already selected."});
    EXPECT_EQ(second.FileList()->m_nFileRows, 0);
    g_strMergeTargetPath.clear();
}

TEST_F(MergeDbDlgTest, DeleteRemovesSelectedSourcesButNeverTheBlankRow)
{
    CMergeDbDlg dlg;
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_Delete);
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{"No file(s) to delete."});
    m_chooser.AnswerMany({Db("a.mdb"), Db("b.mdb")});
    dlg.OnSelectFiles();
    ASSERT_EQ(dlg.FileList()->m_nFileRows, 2);
    EXPECT_EQ(TheApp().m_bMergeFormatSet, 1u);
    testing_support::Messages().Clear();
    dlg.FileList()->clearSelection();
    QTest::keyClick(&dlg, Qt::Key_Delete);
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{"Select file(s) to delete."});
    // The blank row selected with a source: only the source goes.
    dlg.FileList()->selectAll();
    testing_support::Messages().Clear();
    QTest::keyClick(&dlg, Qt::Key_Delete);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    EXPECT_EQ(dlg.FileList()->rowCount(), 1);
    EXPECT_EQ(dlg.FileList()->item(0, 2)->text(), QStringLiteral("0"));
    // The last source deleted frees the format: a source of another one is accepted.
    EXPECT_EQ(TheApp().m_bMergeFormatSet, 0u);
    EXPECT_TRUE(TheApp().m_strMergeFormat.isEmpty());
    m_chooser.Answer(Db("intel.mdb", "Intel"));
    dlg.OnSelectFiles();
    EXPECT_EQ(dlg.FileList()->m_nFileRows, 1);
}

TEST_F(MergeDbDlgTest, CancelWithoutAMergeEndsTheDialogAndClearsTheRequest)
{
    CMergeDbDlg dlg;
    dlg.show();
    TheApp().m_bCancelRequested = 1;
    TheApp().m_bMergeFormatSet = 1;
    QTest::mouseClick(dlg.CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
    EXPECT_EQ(TheApp().m_bCancelRequested, 0u);
    EXPECT_EQ(TheApp().m_bMergeFormatSet, 0u);
    // While a merge runs, Cancel and the close box only raise the request, and the sources stay as they are.
    CMergeDbDlg running;
    running.show();
    m_chooser.Answer(Db("a.mdb"));
    running.OnSelectFiles();
    ASSERT_EQ(running.Sources().size(), 1);
    g_bMergeRunning = 1;
    running.OnCancelMerge();
    running.close();
    EXPECT_TRUE(running.isVisible());
    EXPECT_EQ(TheApp().m_bCancelRequested, 1u);
    testing_support::Messages().Clear();
    running.FileList()->selectRow(0);
    QTest::keyClick(&running, Qt::Key_Delete);
    running.FileList()->selectRow(0);
    running.OnDeselectFiles();
    EXPECT_EQ(running.Sources(), QStringList{Path("a.mdb")});
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    g_bMergeRunning = 0;
    TheApp().m_bCancelRequested = 0;
}

TEST_F(MergeDbDlgTest, AMergeFromTheDialogMarksTheSourcesAndEndsWithOk)
{
    Source(Path("a.mdb"))->Rows("CommandId", "MsgId ProtocolId MsgName", {{0x10, 1, "Engine"}});
    Source(Path("b.mdb"))->Rows("CommandId", "MsgId ProtocolId MsgName", {{0x10, 1, "Again"}, {0x20, 2, "Body"}});
    QFile junk(Path("junk.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no database");
    junk.close();
    CMergeDbDlg dlg;
    m_chooser.AnswerMany({Path("junk.mdb"), Path("b.mdb"), Path("a.mdb")});
    // Checked on entry, the junk file does not join the list; put it there as an older list would hold it.
    dlg.OnSelectFiles();
    ASSERT_EQ(dlg.Sources(), (QStringList{Path("a.mdb"), Path("b.mdb")}));
    m_chooser.Answer(Path("t.mdb"));
    dlg.OnSaveAsButton();
    int reports = 0;
    QString reportText;
    CMergeDbDlg::SetReportRunner([&](CMergeErrorInfo &report) {
        ++reports;
        reportText = report.m_strReportText;
        return int(QDialog::Accepted);
    });
    testing_support::Messages().Clear();
    EXPECT_EQ(RunMerge(dlg), int(QDialog::Accepted));
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(reportText.contains(QStringLiteral("Frame Id 010 of protocol CAN - STD")));
    EXPECT_EQ(dlg.FileList()->item(0, 0)->data(Qt::UserRole).toInt(), 0); // tick
    EXPECT_EQ(dlg.FileList()->item(1, 0)->data(Qt::UserRole).toInt(), 1); // cross
    EXPECT_TRUE(dlg.FileList()->item(0, 0)->text().isEmpty());
    // What the user sees of the marks: an image on the first row that is not the cross, the cross on the second.
    const auto shows = [&](int row, QStyle::StandardPixmap image) {
        return dlg.FileList()->item(row, 0)->icon().pixmap(16).toImage() ==
               dlg.style()->standardIcon(image).pixmap(16).toImage();
    };
    EXPECT_FALSE(dlg.FileList()->item(0, 0)->icon().isNull());
    EXPECT_FALSE(shows(0, QStyle::SP_DialogCancelButton));
    EXPECT_TRUE(shows(1, QStyle::SP_DialogCancelButton));
    EXPECT_FALSE(dlg.MergeButton()->isEnabled());
    EXPECT_FALSE(dlg.SaveAsButton()->isEnabled());
    EXPECT_EQ(dlg.StatusEdit()->text(), QStringLiteral("Building Tavorlin database..."));
    EXPECT_EQ(dlg.ProgressBar()->value(), 2);
    EXPECT_EQ(dlg.ProgressBar()->maximum(), 3);
    EXPECT_EQ(g_bMergeRunning.load(), 0u);
    EXPECT_EQ(import_test::RowCount(Path("t.mdb"), "CommandId"), 2);
}

TEST_F(MergeDbDlgTest, ACancelledReportEndsTheDialogWithCancelAndWritesNothing)
{
    Source(Path("a.mdb"))->Rows("CommandId", "MsgId ProtocolId MsgName", {{0x10, 1, "Engine"}});
    Source(Path("b.mdb"))->Rows("CommandId", "MsgId ProtocolId MsgName", {{0x10, 1, "Again"}});
    CMergeDbDlg dlg;
    m_chooser.AnswerMany({Path("b.mdb"), Path("a.mdb")});
    dlg.OnSelectFiles();
    m_chooser.Answer(Path("t.mdb"));
    dlg.OnSaveAsButton();
    CMergeDbDlg::SetReportRunner([](CMergeErrorInfo &) { return int(QDialog::Rejected); });
    EXPECT_EQ(RunMerge(dlg), int(QDialog::Rejected));
    EXPECT_FALSE(QFile::exists(Path("t.mdb")));
}

TEST_F(MergeDbDlgTest, TheStartChecksOfADialogMergeLeaveItOpen)
{
    CMergeDbDlg dlg;
    dlg.show();
    dlg.OnMergeDatabase();
    WaitForWorker(dlg);
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{"There are no databases to merge."});
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.MergeButton()->isEnabled());
    m_chooser.Answer(Db("a.mdb"));
    dlg.OnSelectFiles();
    testing_support::Messages().Clear();
    dlg.OnMergeDatabase();
    WaitForWorker(dlg);
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{"Select a database to save."});
    EXPECT_TRUE(dlg.isVisible());
}

// Cancel pressed while the merge's start checks run is this merge's Cancel: the dialog ends with Cancel and the
// check that would refuse shows no box after it (the user sees the Cancel taken, not a refusal of a merge that
// was cancelled).
TEST_F(MergeDbDlgTest, CancelDuringTheStartChecksEndsTheDialogWithoutTheirBox)
{
    const struct {
        const char *what;
        bool source;
    } cases[] = {{"no source", false}, {"no target", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::Messages().Clear();
        CMergeDbDlg dlg;
        if (c.source) {
            m_chooser.Answer(Db("a.mdb"));
            dlg.OnSelectFiles();
        }
        testing_support::Messages().Clear();
        QEventLoop loop;
        QObject::connect(&dlg, &QDialog::finished, &loop, &QEventLoop::quit);
        dlg.open();
        TheApp().m_bCancelRequested = 1; // left by an earlier command: the merge does not take it for its own
        dlg.OnMergeDatabase();
        EXPECT_EQ(TheApp().m_bCancelRequested, 0u);
        // The worker cannot have shown its box yet: that needs this thread's events.
        QTest::mouseClick(dlg.CancelButton(), Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible()) << "the running merge ends the dialog itself";
        if (dlg.isVisible())
            loop.exec();
        WaitForWorker(dlg);
        EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
        EXPECT_EQ(testing_support::Messages().Count(), 0) << testing_support::Messages().Texts().join(" | ").toStdString();
        EXPECT_EQ(TheApp().m_bCancelRequested, 0u);
        EXPECT_EQ(g_bMergeRunning.load(), 0u);
    }
    // Without a Cancel the same checks still show their boxes (and leave the dialog open).
    CMergeDbDlg dlg;
    dlg.show();
    TheApp().m_bCancelRequested = 1;
    dlg.OnMergeDatabase();
    WaitForWorker(dlg);
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{"There are no databases to merge."});
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(MergeDbDlgTest, TheHelpKeyOpensTheManualAndTheDialogStays)
{
    QList<QUrl> opened;
    platform::SetUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    TheApp().m_strManualAddress = QStringLiteral("file:///manual/Tavorlin.pdf");
    CMergeDbDlg dlg;
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_F1);
    platform::SetUrlOpener(nullptr);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(dlg.isVisible());
}

// Three sources with identifier, name and acronym duplicates: the report's text, byte for byte.
TEST_F(MergeDbDlgTest, TheReportTextIsTheGoldenClipboardText)
{
    const char *cols = "MsgId ProtocolId MsgName Acronym";
    Source(Path("s1.mdb"))->Rows("CommandId", cols, {{7, 1, "A", "X"}, {0x1234, 2, "E", "Y"}, {0x55, 9, "", "Z"}});
    Source(Path("s2.mdb"))->Rows("CommandId", cols, {{7, 1, "B", "Q"}, {0x1234, 2, "F", "Y"}, {0x56, 9, "", "W"}});
    Source(Path("s3.mdb"))->Rows("CommandId", cols, {{8, 1, "A", "X"}});
    CDbMergeEngine engine;
    TheApp().m_nMergeTextWidth = 0;
    ASSERT_EQ(engine.LoadDatabase(Path("s1.mdb"), true), 1);
    ASSERT_EQ(engine.LoadDatabase(Path("s2.mdb"), false), 1);
    ASSERT_EQ(engine.LoadDatabase(Path("s3.mdb"), false), 1);
    const QString s1 = QStringLiteral("        ") + Path("s1.mdb");
    const QString s2 = QStringLiteral("        ") + Path("s2.mdb");
    const QString s3 = QStringLiteral("        ") + Path("s3.mdb");
    const QString tail = QStringLiteral(" is duplicated in the following database(s) \r\n");
    const QString golden =
        "\r\n1.     Frame Id 007 of protocol CAN - STD" + tail + s1 + "\r\n" + s2 +
        "\r\n2.     Frame Id 00001234 of protocol CAN - EXT" + tail + s1 + "\r\n" + s2 +
        "\r\n3.     Frame Name A  of protocol CAN - STD" + tail + s1 + "\r\n" + s3 +
        "\r\n4.     Frame Name   of protocol " + tail + s1 + "\r\n" + s2 +
        "\r\n5.     Frame Acronym X  of protocol CAN - STD" + tail + s1 + "\r\n" + s3 +
        "\r\n6.     Frame Acronym Y  of protocol CAN - EXT" + tail + s1 + "\r\n" + s2;
    CMergeErrorInfo report(engine);
    EXPECT_EQ(report.m_strReportText, golden);
    EXPECT_EQ(TheApp().m_nMergeTextWidth, 0);
    ASSERT_EQ(report.List()->count(), 6);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(report.List()->item(k)->data(CMultiLineListBox::kColourRole).toUInt(),
                  k % 2 == 0 ? platform::Rgb(200, 200, 220) : platform::Rgb(255, 255, 255))
            << k;
    // Opened collapsed; Details shows the list and lets it be copied.
    EXPECT_FALSE(report.IsExpanded());
    EXPECT_FALSE(report.ClipboardButton()->isEnabled());
    report.OnDetails();
    EXPECT_TRUE(report.IsExpanded());
    EXPECT_TRUE(report.ClipboardButton()->isEnabled());
    EXPECT_EQ(report.DetailsButton()->text(), QStringLiteral("&Details <<"));
    report.OnClipboardCopy();
    EXPECT_EQ(QApplication::clipboard()->text(), golden);
    report.OnDetails();
    EXPECT_FALSE(report.IsExpanded());
    EXPECT_FALSE(report.ClipboardButton()->isEnabled());
}

TEST_F(MergeDbDlgTest, TheFirstAcronymEntryOfAReportHasOneBlank)
{
    const char *cols = "MsgId ProtocolId MsgName Acronym";
    Source(Path("s1.mdb"))->Rows("CommandId", cols, {{1, 1, "A", "X"}});
    Source(Path("s2.mdb"))->Rows("CommandId", cols, {{2, 1, "B", "X"}});
    CDbMergeEngine engine;
    ASSERT_EQ(engine.LoadDatabase(Path("s1.mdb"), true), 1);
    ASSERT_EQ(engine.LoadDatabase(Path("s2.mdb"), false), 1);
    const DuplicateReport r = BuildDuplicateReport(engine, 0);
    ASSERT_EQ(r.aEntries.size(), 1);
    EXPECT_TRUE(r.aEntries[0].startsWith(QStringLiteral("1.     Frame Acronym X of protocol CAN - STD is duplicated")));
    EXPECT_EQ(r.nTextWidth, std::max<int>(Path("s1.mdb").size(), r.aEntries[0].indexOf(QLatin1Char('\n')) + 1));
}

TEST_F(MergeDbDlgTest, EnterCancelsTheReportAndHelpKeepsItOpen)
{
    CDbMergeEngine engine;
    QList<QUrl> opened;
    platform::SetUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    TheApp().m_strManualAddress = QStringLiteral("file:///manual/Tavorlin.pdf");
    CMergeErrorInfo report(engine);
    report.show();
    QTest::keyClick(&report, Qt::Key_F1);
    platform::SetUrlOpener(nullptr);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(report.isVisible());
    EXPECT_TRUE(report.CancelButton()->isDefault());
    QTest::keyClick(&report, Qt::Key_Return);
    EXPECT_FALSE(report.isVisible());
    EXPECT_EQ(report.result(), int(QDialog::Rejected));
}

} // namespace

namespace {

// The merge dialog with the program's own file dialog behind its file requests, as the user meets it.
class MergeFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
        COzmGlobalsMgr::GetInstance()->m_strDefaultFolder = m_dir.path();
    }
    void TearDown() override { COzmGlobalsMgr::GetInstance()->m_strDefaultFolder.clear(); }
    QString Db(const char *name)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        auto db = Source(path, "DU-Vavezar");
        for (int id = 0; id < 10; ++id)
            db->Rows("DataTypes", "DataTypeId Description", {{id, "x"}});
        return path;
    }
    // Clicks the "..." of the blank row and lets act drive the file dialog that opens; false when none opened.
    static bool Browse(CMergeDbDlg &dlg, const std::function<void(CFolderDialog *)> &act)
    {
        CMergListCtrl *list = dlg.FileList();
        const int blank = list->rowCount() - 1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(blank, 1)).center());
        if (list->BrowseButton() == nullptr)
            return false;
        bool opened = false;
        QTimer::singleShot(0, [&] {
            auto *files = qobject_cast<CFolderDialog *>(QApplication::activeModalWidget());
            if (files == nullptr)
                return;
            opened = true;
            act(files);
            // A dialog the step left open is cancelled, so that the run goes on.
            if (files->isVisible())
                files->reject();
        });
        QTest::mouseClick(list->BrowseButton(), Qt::LeftButton);
        return opened;
    }
    static QPushButton *OpenButton(CFolderDialog *files)
    {
        auto *box = files->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        return box != nullptr ? box->button(QDialogButtonBox::Open) : nullptr;
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(MergeFileDialogTest, TwoFilesSelectedInTheListAreBothAdded)
{
    const QString a = Db("a.mdb");
    const QString b = Db("b.mdb");
    CMergeDbDlg dlg;
    dlg.show();
    testing_support::Messages().Clear();
    ASSERT_TRUE(Browse(dlg, [&](CFolderDialog *files) {
        auto *view = files->findChild<QListView *>(QStringLiteral("listView"));
        ASSERT_NE(view, nullptr);
        auto *model = qobject_cast<QFileSystemModel *>(view->model());
        ASSERT_NE(model, nullptr);
        // The folder's listing comes in from the file system model's own thread.
        QTRY_VERIFY(model->index(b).isValid() && view->visualRect(model->index(b)).isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model->index(a)).center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          view->visualRect(model->index(b)).center());
        EXPECT_EQ(files->FileNameEdit()->text(), QStringLiteral("\"a.mdb\" \"b.mdb\""));
        ASSERT_NE(OpenButton(files), nullptr);
        QTest::mouseClick(OpenButton(files), Qt::LeftButton);
        EXPECT_FALSE(files->isVisible());
    }));
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList());
    // Handled from the last to the first: the dialog's order reversed.
    EXPECT_EQ(dlg.Sources(), (QStringList{b, a}));
}

TEST_F(MergeFileDialogTest, TypedQuotedNamesAreEachJoinedToTheFolder)
{
    const QString a = Db("a.mdb");
    const QString c = Db("c one.mdb");
    CMergeDbDlg dlg;
    dlg.show();
    testing_support::Messages().Clear();
    // A missing one among them keeps the dialog open with the message; the names then typed right are taken.
    ASSERT_TRUE(Browse(dlg, [&](CFolderDialog *files) {
        // The user types into the name field of the dialog in front.
        ASSERT_TRUE(QTest::qWaitForWindowActive(files));
        QLineEdit *edit = files->FileNameEdit();
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("\"a.mdb\" \"missing.mdb\""));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(files->isVisible());
        EXPECT_EQ(testing_support::Messages().LastText(), QStringLiteral("File Could not be found"));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("\"c one.mdb\" \"a.mdb\""));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_FALSE(files->isVisible());
    }));
    EXPECT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_EQ(dlg.Sources(), (QStringList{a, c}));
}

TEST_F(MergeFileDialogTest, OneFileTypedIsAddedAsBefore)
{
    const QString a = Db("a.mdb");
    CMergeDbDlg dlg;
    dlg.show();
    testing_support::Messages().Clear();
    ASSERT_TRUE(Browse(dlg, [&](CFolderDialog *files) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(files));
        QLineEdit *edit = files->FileNameEdit();
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("a.mdb"));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_FALSE(files->isVisible());
    }));
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList());
    EXPECT_EQ(dlg.Sources(), QStringList{a});
}
