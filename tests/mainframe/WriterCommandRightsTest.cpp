// Every command that writes a file, given as a user gives it: the command chosen, the program's own file dialog
// with the name typed into it and Return pressed, the overwrite question answered Yes. Run by an ordinary user in
// a folder everyone may write, over the user's own 0444 file and over another user's 0644 file, each command
// refuses, tells why and leaves the file as it was (bytes, mode, owner, nothing beside it). The commands of the
// table: Save Configuration, the close's configuration save, the close's transmit frame table save, Save Diagnostic
// Configuration, the buffer's save of Clear Buffer, and the DBC import; the filter table's Save, the scheduler
// script's Save (asking a name, and over the file it was opened from), the transmit frame table view's Save, the
// scrolling monitor's and the offline buffer view's Save, the diagnostic response log's Save, the close's saves of
// the scheduler script, the buffer, the filter table and (unasked, to its own file) the transmit frame table, and the
// problem log the LIN advanced configuration writes beside a chosen LIN description file; at its start, the database
// commands (Create New Database, the TXT, UEF and LDF imports with their error logs, Merge's Save As, Convert) and the
// signal and statistics log files. Where a row names them,
// the file dialogs its command shows are checked too. Each command runs in a process of its own that drops to
// another user's ids; skipped with the reason where the machine gives none.
#include "MainFrameTestSupport.h"

#include "OtherUser.h"
#include "PathShapes.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "TypedFileDialogs.h"
#include "WriterCommandWindows.h"

#include "app/AppCoreGlobals.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/convert/ui/ConvertDatabaseName.h"
#include "database/convert/ui/MergeDbDlg.h"
#include "database/import/VectorHeadlessImport.h"
#include "database/ui/ProgressDbDlg.h"
#include "diagnostics/DiagConfigCommands.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/ui/RespView.h"
#include "filters/FilterRowTexts.h"
#include "filters/FilterTableImage.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/ConfigFilePath.h"
#include "mainframe/MainFrameState.h"
#include "monitor/ui/BuffComment.h"
#include "monitor/ui/Scrollist.h"
#include "monitor/ui/TavorlinView.h"
#include "platform/EventPump.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "platform/SafeSave.h"
#include "platform/WriteTarget.h"
#include "signals/ui/SignalView.h"
#include "stats/ui/StatisticsViewForm.h"
#include "lin/ui/LinAdvCfg.h"
#include "app/DeviceAndChannelState.h"
#include "transmit/AssocFrameList.h"
#include "transmit/TftFile.h"
#include "transmit/TftRows.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/TransmitView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

constexpr char kOverwrite[] = "File with this name already exists. Do you want to overwrite existing file?";

struct WriterCommand {
    const char *name;
    const char *file;   // the target's name in the shared folder
    // A file the command reads first (its own dialog's name), or nullptr: a bare name is one of the DBC files of
    // the test data, a name with a folder a file of the test data; where the data holds no such file, prepare
    // makes it (its name in the run's folder is the last part).
    const char *source;
    std::function<void(CMainFrame *)> prepare;
    std::function<void(CMainFrame *)> give;
    // Every text the command shows, in its order, for a target path the system refuses for why.
    std::function<QStringList(const QString &path, const QString &why)> told;
};

// The run's folder (the shared folder, the settings and the sources lie in it), for a row's prepare.
QString RunRoot()
{
    return QString::fromLocal8Bit(qgetenv("TAVORLIN_RIGHTS_ROOT"));
}

// The answers of a row to the modal dialogs of its command other than the file dialogs (see TypedFileDialogs).
std::function<bool(QDialog *)> &OtherDialogs()
{
    static std::function<bool(QDialog *)> others;
    return others;
}

// Names a row's command is given in its file dialogs between its source and its target.
QStringList &NamesBeforeTarget()
{
    static QStringList names;
    return names;
}

// A name typed in place of the target's (in the shared folder), for a command that writes the target under a name
// of its own making.
QString &TypedTarget()
{
    static QString name;
    return name;
}

// The import's progress window runs by itself: no answer is given to it.
bool IsProgressWindow(QDialog *dialog)
{
    return qobject_cast<CProgressDbDlg *>(dialog) != nullptr;
}

// Runs act once, as a posted event of the dialog's own loop (the user's next click), the first time it waits.
void ActOnce(QDialog *dialog, const std::function<void()> &act)
{
    static QPointer<QDialog> acted;
    if (acted == dialog)
        return;
    acted = dialog;
    QMetaObject::invokeMethod(dialog, act, Qt::QueuedConnection);
}

QPushButton *ButtonOf(QWidget *dialog, const QString &text)
{
    for (QPushButton *b : dialog->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    ADD_FAILURE() << "no button " << text.toStdString() << " in " << dialog->windowTitle().toStdString();
    return nullptr;
}

// The Merge Database dialog as its user fills it: a click into the blank row's path cell shows its "..." button,
// which chooses the source.
void ChooseMergeSource(CMergeDbDlg *merge)
{
    auto *list = merge->findChild<QTableWidget *>();
    const QRect cell = list->visualRect(list->model()->index(0, 1));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(cell.right() - 30, cell.center().y()),
                      list->viewport()->mapToGlobal(QPointF(cell.right() - 30, cell.center().y())), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &press);
    if (auto *browse = list->viewport()->findChild<QPushButton *>(QStringLiteral("browse4545")))
        browse->click();
    else
        ADD_FAILURE() << "no browse button in the merge list";
}

// The Merge Database dialog: the user's steps, once it waits; once no merge runs after them (one refused
// before it began, or its target refused), the user closes it with Cancel (a merge that ended closes it itself).
bool AnswerMerge(QDialog *dialog, const std::function<void(CMergeDbDlg *)> &steps)
{
    auto *merge = qobject_cast<CMergeDbDlg *>(dialog);
    if (merge == nullptr)
        return false;
    static int stage = 0; // 0: not acted on, 1: the steps run, 2: they are done
    if (stage == 2 && !merge->MergeRuns()) {
        ActOnce(merge, [merge] { ButtonOf(merge, QStringLiteral("Cancel"))->click(); });
        return true;
    }
    if (stage != 0)
        return true;
    stage = 1;
    QMetaObject::invokeMethod(
        merge,
        [merge, steps] {
            steps(merge);
            stage = 2;
        },
        Qt::QueuedConnection);
    return true;
}

// A Create New Database command: the template of its byte order is copied onto the name typed.
WriterCommand CreateDatabaseRow(const char *name, uint32_t id)
{
    return {name, "new.mdb", nullptr,
            [](CMainFrame *) { TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder(); },
            [id](CMainFrame *frame) { frame->Action(id)->trigger(); },
            [](const QString &, const QString &) {
                return QStringList{QString::fromLatin1(kOverwrite), QStringLiteral("Error in Creating file.")};
            }};
}

QString DatabaseWriteFailureText(const QString &path, const QString &why)
{
    return QStringLiteral("Error in Creating file.\\n%1: %2").arg(path, why);
}

std::vector<WriterCommand> WriterCommands()
{
    return {
        // The database commands, the imports and the logs.
        CreateDatabaseRow("CreateDatabaseMotorolaForward", 33016),
        CreateDatabaseRow("CreateDatabaseIntel", 33017),
        CreateDatabaseRow("CreateDatabaseMotorolaBackward", 33018),
        {"ImportVectorTxt", "aa.mdb", "fixtures/vector-report.txt", [](CMainFrame *) {},
         [](CMainFrame *frame) { frame->Action(33094)->trigger(); },
         [](const QString &, const QString &) {
             return QStringList{QString::fromLatin1(kOverwrite),
                                QStringLiteral("File aa.mdb authentication failed. Please check user privileges. ")};
         }},
        {"ImportVectorTxtErrorLog", "errors.txt", "fixtures/vector-report.txt",
         [](CMainFrame *) {
             TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
             // The database goes to the user's own folder; the error log chosen in Import Options is the target.
             NamesBeforeTarget() = {RunRoot() + QStringLiteral("/settings/car.mdb")};
             OtherDialogs() = [](QDialog *dialog) {
                 if (IsProgressWindow(dialog))
                     return true;
                 if (dialog->windowTitle() != QLatin1String("Import Options"))
                     return false;
                 ActOnce(dialog, [dialog] {
                     for (QCheckBox *box : dialog->findChildren<QCheckBox *>())
                         if (box->text() == QLatin1String("&Enable error log "))
                             box->click();
                     ButtonOf(dialog, QStringLiteral("..."))->click();
                     ButtonOf(dialog, QStringLiteral("&No"))->click(); // imports without the wizard
                 });
                 return true;
             };
         },
         [](CMainFrame *frame) { frame->Action(33094)->trigger(); },
         [](const QString &path, const QString &) {
             return QStringList{QString::fromLatin1(kOverwrite),
                                QStringLiteral("Tavorlin Database Files %1/settings/car.mdb\\n generated successfully")
                                    .arg(QFileInfo(QFileInfo(path).path()).path()),
                                QStringLiteral("The error log could not be written to %1.").arg(path)};
         }},
        // One database per subnet, named after the name typed: the first subnet's ("HS") is there.
        {"ImportUef", "car_HS.mdb", "fixtures/two-subnets.uef",
         [](CMainFrame *) {
             TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
             TypedTarget() = QStringLiteral("car.mdb");
             OtherDialogs() = [](QDialog *dialog) {
                 if (IsProgressWindow(dialog))
                     return true;
                 if (dialog->windowTitle() != QLatin1String("Import Options"))
                     return false;
                 ActOnce(dialog, [dialog] { ButtonOf(dialog, QStringLiteral("&OK"))->click(); });
                 return true;
             };
         },
         [](CMainFrame *frame) { frame->Action(33093)->trigger(); },
         [](const QString &path, const QString &why) { return QStringList{DatabaseWriteFailureText(path, why)}; }},
        {"ImportLdfErrorLog", "errors.log", "ldf/ldfparser__lin21.ldf",
         [](CMainFrame *) {
             TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
             // The database goes to the user's own folder; the log chosen in LDF Error Log is the target.
             NamesBeforeTarget() = {RunRoot() + QStringLiteral("/settings/lin.mdb")};
             OtherDialogs() = [](QDialog *dialog) {
                 if (IsProgressWindow(dialog))
                     return true;
                 if (dialog->windowTitle() != QLatin1String("LDF Error Log"))
                     return false;
                 ActOnce(dialog, [dialog] {
                     dialog->findChild<QCheckBox *>()->click();
                     ButtonOf(dialog, QStringLiteral("...."))->click();
                     dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
                 });
                 return true;
             };
         },
         [](CMainFrame *frame) { frame->Action(33162)->trigger(); },
         [](const QString &path, const QString &) {
             return QStringList{QString::fromLatin1(kOverwrite),
                                QStringLiteral("The error log could not be written to %1.").arg(path),
                                QStringLiteral("Tavorlin database file generated successfully.\\n")};
         }},
        {"ImportLdf", "lin.mdb", "ldf/ldfparser__lin21.ldf",
         [](CMainFrame *) {
             TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
             OtherDialogs() = [](QDialog *dialog) {
                 if (IsProgressWindow(dialog))
                     return true;
                 if (dialog->windowTitle() != QLatin1String("LDF Error Log"))
                     return false;
                 // No error log: its dialog's Cancel.
                 ActOnce(dialog, [dialog] {
                     dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
                 });
                 return true;
             };
         },
         [](CMainFrame *frame) { frame->Action(33162)->trigger(); },
         [](const QString &path, const QString &why) {
             return QStringList{QString::fromLatin1(kOverwrite), DatabaseWriteFailureText(path, why)};
         }},
        {"MergeSaveAsButton", "merged.mdb", "src.mdb",
         [](CMainFrame *) {
             ASSERT_TRUE(QFile::copy(testing_support::BuiltTemplateFolder() + QStringLiteral("/VXembid_Int.mdb"),
                                     RunRoot() + QStringLiteral("/src.mdb")));
             OtherDialogs() = [](QDialog *dialog) {
                 return AnswerMerge(dialog, [](CMergeDbDlg *merge) {
                     ChooseMergeSource(merge);
                     ButtonOf(merge, QStringLiteral("Merge and &Save As..."))->click();
                     // A target taken is merged into; a refused one leaves nothing to merge into.
                     if (!merge->findChild<QLineEdit *>(QStringLiteral("control1534"))->text().isEmpty())
                         ButtonOf(merge, QStringLiteral("&Merge Database"))->click();
                 });
             };
         },
         [](CMainFrame *frame) { frame->Action(33092)->trigger(); },
         [](const QString &, const QString &) {
             return QStringList{QString::fromLatin1(kOverwrite),
                                QStringLiteral("File merged.mdb authentication failed. Please check user privileges. ")};
         }},
        {"MergeSaveAsOfTheListsMenu", "merged.mdb", "src.mdb",
         [](CMainFrame *) {
             ASSERT_TRUE(QFile::copy(testing_support::BuiltTemplateFolder() + QStringLiteral("/VXembid_Int.mdb"),
                                     RunRoot() + QStringLiteral("/src.mdb")));
             OtherDialogs() = [](QDialog *dialog) {
                 return AnswerMerge(dialog, [](CMergeDbDlg *merge) {
                     ChooseMergeSource(merge);
                     // The list's context menu, its "Merge & Save As" chosen by its keys.
                     auto *list = merge->findChild<QTableWidget *>();
                     QMetaObject::invokeMethod(
                         list,
                         [] {
                             auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                             ASSERT_NE(menu, nullptr);
                             for (QAction *a : menu->actions())
                                 if (a->text() == QLatin1String("Merge && &Save As"))
                                     menu->setActiveAction(a);
                             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                             QApplication::sendEvent(menu, &enter);
                         },
                         Qt::QueuedConnection);
                     const QPoint at = list->viewport()->rect().center();
                     QContextMenuEvent context(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
                     QApplication::sendEvent(list->viewport(), &context);
                     ButtonOf(merge, QStringLiteral("&Merge Database"))->click();
                 });
             };
         },
         [](CMainFrame *frame) { frame->Action(33092)->trigger(); },
         [](const QString &path, const QString &why) {
             return QStringList{QString::fromLatin1(kOverwrite), DatabaseWriteFailureText(path, why)};
         }},
        {"SignalLogFile", "signals.txt", nullptr,
         [](CMainFrame *) {
             // Channel 1 (an SJA1000 card) has a database of the program's DBC import.
             TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
             const QString db = RunRoot() + QStringLiteral("/settings/moto.mdb");
             QString error;
             ASSERT_EQ(RunHeadlessImport(QStringLiteral(TAVORLIN_TESTDATA_DIR "/dbc/others/motohawk.dbc"), db, &error), 1)
                 << error.toStdString();
             g_astrChannelNames[0] = QStringLiteral("CH#A");
             CDbMgr::GetInstance()->m_astrDbFileNames = QStringList{db};
             CDataSourceRegistry::Instance().Register(QString::fromLatin1(CDbMgr::kSlotDsnNames[0]), db);
             TheApp().m_nChannelMask = 0x1;
             TheApp().m_nChannelCount = 1;
             COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
             TheApp().m_astrCardTypeName[0] = QStringLiteral("VX-CAN-SJA1000");
             OtherDialogs() = [](QDialog *dialog) {
                 if (!dialog->windowTitle().startsWith(QLatin1String("Signal Database")))
                     return false;
                 // Logging to a file ticked, its file chosen with "...", OK.
                 ActOnce(dialog, [dialog] {
                     dialog->findChild<QCheckBox *>(QStringLiteral("logCheck"))->click();
                     dialog->findChild<QPushButton *>(QStringLiteral("browse"))->click();
                     dialog->findChild<QPushButton *>(QStringLiteral("ok"))->click();
                 });
                 return true;
             };
         },
         [](CMainFrame *frame) {
             RegisterSignalView();
             frame->Action(32787)->trigger();
             ASSERT_NE(g_pSignalView, nullptr);
             // The Signal Monitor menu's Select Signal.
             QMenu menu;
             g_pSignalView->FillCommandMenu(&menu);
             for (QAction *a : menu.actions())
                 if (a->text() == QLatin1String("Select Signal"))
                     a->trigger();
             // The log the dialog named is opened as monitoring starts (the step of Monitoring Start that opens
             // it: the start itself needs the device).
             TheApp().OpenSignalLogFile();
         },
         [](const QString &path, const QString &) {
             // The user's own file of mode 0444 is named read-only; another user's file (0644) is not.
             struct stat target {};
             const bool readOnly = ::stat(platform::NativePath(path).constData(), &target) == 0 &&
                                   (target.st_mode & 0777) == 0444;
             // A file no one may write is refused at once; another user's is asked about once (it holds no log).
             if (readOnly)
                 return QStringList{
                     QString::fromLatin1(kOverwrite),
                     QStringLiteral("Could not open the selected log file %1: the file is read-only.").arg(path)};
             return QStringList{
                 QString::fromLatin1(kOverwrite),
                 QStringLiteral("The file %1 is not a signal log. Do you wish to overwrite it?").arg(path),
                 QStringLiteral("Could not open the selected log file. The file may be in use.")};
         }},
        {"StatisticsLogFile", "stats.txt", nullptr,
         [](CMainFrame *) {
             OtherDialogs() = [](QDialog *dialog) {
                 if (dialog->objectName() != QLatin1String("CConfigureStatistics"))
                     return false;
                 // The log ticked, its file chosen with "...", OK.
                 ActOnce(dialog, [dialog] {
                     dialog->findChild<QCheckBox *>()->setChecked(true);
                     ButtonOf(dialog, QStringLiteral("..."))->click();
                     ButtonOf(dialog, QStringLiteral("OK"))->click();
                 });
                 return true;
             };
         },
         [](CMainFrame *frame) {
             // Monitoring runs on channels 1 and 3: the view is open to it, and the log the dialog names is
             // opened at its OK.
             RegisterStatisticsView();
             g_bOffline = 0;
             TheApp().m_nChannelMask = 0x5;
             frame->Action(32791)->trigger();
             auto *form = dynamic_cast<CStatisticsViewForm *>(g_pStatisticsView);
             ASSERT_NE(form, nullptr);
             ASSERT_NE(form->ContextMenu(), nullptr);
             for (QAction *a : form->ContextMenu()->actions())
                 if (a->text() == QLatin1String("Log File"))
                     a->trigger();
             g_bOffline = 1;
         },
         [](const QString &path, const QString &) {
             // The user's own file of mode 0444 is named read-only; another user's file (0644) is not.
             struct stat target {};
             const bool readOnly = ::stat(platform::NativePath(path).constData(), &target) == 0 &&
                                   (target.st_mode & 0777) == 0444;
             return QStringList{
                 QString::fromLatin1(kOverwrite),
                 QStringLiteral("The file %1 is not a statistics log. Do you wish to overwrite it?").arg(path),
                 readOnly ? QStringLiteral("Could not open the selected log file %1: the file is read-only.").arg(path)
                          : QStringLiteral("Could not open the selected log file. The file may be in use.")};
         }},
        {"ConvertDatabase", "ch2.mdb", "old.mdb",
         [](CMainFrame *) {
             TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
             {
                 testing_support::SignalDatabaseBuilder db(RunRoot() + QStringLiteral("/old.mdb"), {},
                                                           testing_support::DatabaseSchema::AllChannel);
                 db.Rows("DataTypes", "DataTypeID Description", {{10, "Intel"}})
                     .Rows("CommandId", "MsgId ChannelNo ECANFLAG MsgName Acronym PrmMapId DataCount EmbeddedIdFlag "
                                        "DiagFlag RTR_bit",
                           {{0x120, 2, 0, "Cabin", "", 1, 8, 0, 0, 0}})
                     .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 0, 0, 7}})
                     .Rows("Parameters", "ParamId ParameterName LengthInBits DataTypeId", {{7, "Fan", 8, 2}});
             }
             OtherDialogs() = [](QDialog *dialog) {
                 if (IsProgressWindow(dialog))
                     return true;
                 auto *convert = qobject_cast<CConvertDatabaseName *>(dialog);
                 if (convert == nullptr)
                     return false;
                 // Channel 2's "..." (the only channel with frames), then Convert.
                 ActOnce(convert, [convert] {
                     const QList<QPushButton *> browse = convert->findChildren<QPushButton *>(QString());
                     QList<QPushButton *> enabled;
                     for (QPushButton *b : browse)
                         if (b->text() == QLatin1String("...") && b->isEnabled())
                             enabled << b;
                     ASSERT_EQ(enabled.size(), 1);
                     enabled[0]->click();
                     ButtonOf(convert, QStringLiteral("&Convert"))->click();
                 });
                 return true;
             };
         },
         [](CMainFrame *frame) { frame->Action(33132)->trigger(); },
         [](const QString &path, const QString &why) {
             return QStringList{QString::fromLatin1(kOverwrite), DatabaseWriteFailureText(path, why)};
         }},
        {"SaveConfiguration", "cfg.xml", nullptr, [](CMainFrame *) {},
         [](CMainFrame *frame) { frame->Action(32798)->trigger(); },
         [](const QString &path, const QString &) {
             return QStringList{QString::fromLatin1(kOverwrite),
                                QStringLiteral("The configuration could not be saved to %1.").arg(path)};
         }},
        {"CloseSavesConfiguration", "cfg.xml", nullptr,
         [](CMainFrame *) {
             TheApp().m_bConfigSaved = 0;
             TheApp().m_wChangeMask = 0x01;
             g_bConfigModified = 1;
             testing_support::Messages().QueueAnswer(platform::AnswerYes); // save before the close
         },
         [](CMainFrame *frame) { frame->OnCloseRequest(); },
         [](const QString &path, const QString &) {
             return QStringList{QStringLiteral("Do you want to save these changes to configuration file?"),
                                QString::fromLatin1(kOverwrite),
                                QStringLiteral("The configuration could not be saved to %1.").arg(path)};
         }},
        {"CloseSavesTransmitTable", "table.tft", nullptr,
         [](CMainFrame *) {
             TheApp().m_bConfigSaved = 0;
             TheApp().m_wChangeMask = 0x04;
             TheApp().m_bTftEdited = 1;
             TheApp().m_bTftDataSaveStatus = 1;
             testing_support::Messages().QueueAnswer(platform::AnswerYes); // save before the close
         },
         [](CMainFrame *frame) { frame->OnCloseRequest(); },
         [](const QString &path, const QString &why) {
             return QStringList{QStringLiteral("Do you want to save these changes to configuration file?"),
                                QString::fromLatin1(kOverwrite),
                                QStringLiteral("The transmit frame table could not be written to %1: %2").arg(path, why)};
         }},
        {"SaveDiagnosticConfiguration", "diag.cfg", nullptr,
         [](CMainFrame *) {
             // The base file the program keeps beside its settings, which every diagnostic configuration starts from.
             QFile base(DiagConfigBaseFilePath());
             ASSERT_TRUE(base.open(QIODevice::WriteOnly));
             base.write("[DIAG]\r\nBase=1\r\n");
         },
         [](CMainFrame *) { TheApp().OnSaveDiagnosticConfiguration(); },
         [](const QString &path, const QString &) {
             return QStringList{QString::fromLatin1(kOverwrite),
                                QStringLiteral("The file %1 could not be written.").arg(path)};
         }},
        {"ClearBufferSavesTheBuffer", "buffer.txt", nullptr,
         [](CMainFrame *) {
             g_bBufferUnsaved = 1;
             g_bConfigModified = 1;
             testing_support::Messages().QueueAnswer(platform::AnswerYes); // save the buffer before clearing
             SetBufferCommentAsker([](QString *comment) {
                 *comment = QStringLiteral("a comment");
                 return true;
             });
         },
         [](CMainFrame *frame) { frame->Action(32967)->trigger(); },
         [](const QString &path, const QString &) {
             return QStringList{QStringLiteral("Buffer is not saved. Do you want to save it?"),
                                QString::fromLatin1(kOverwrite), QStringLiteral("The file %1 could not be written.").arg(path)};
         }},
        {"ImportDbc", "aa.mdb", "aa.dbc", [](CMainFrame *) {},
         [](CMainFrame *frame) { frame->Action(33095)->trigger(); },
         [](const QString &, const QString &) {
             return QStringList{QString::fromLatin1(kOverwrite),
                                QStringLiteral("File aa.mdb authentication failed. Please check user privileges. ")};
         }},
        {"FilterTableSave", "table.rft", nullptr,
         [](CMainFrame *) {
             writer_windows::RegisterWindows();
             TheApp().m_nChannelMask = 1;
             // One frame filter of channel 1 in the table: its Save is offered.
             filters::FrameFilterTexts texts;
             texts.name = QStringLiteral("f1");
             texts.protocol = QStringLiteral("CAN - STD");
             texts.frameId = QStringLiteral("7F");
             texts.selLevel = QStringLiteral("0");
             texts.bitNib = QStringLiteral("2");
             texts.hexDec = QStringLiteral("1");
             texts.dataBitStates = QString(81, u'0');
             texts.idBitStates = QString(32, u'1');
             const QStringList row = filters::NewFrameFilterRow(1, texts);
             for (int col = 0; col < int(row.size()) && col < filters::kFilterColumns; ++col)
                 TheApp().m_arrFilterColumns[0][col] << row[col];
             g_nFirstFilterChannel = 1;
             writer_windows::ClickInDialog<CRxFrmFltTable>(QStringLiteral("&Save"));
             writer_windows::ExpectedTitles() = QStringList{platform::ResString(63676)};
         },
         [](CMainFrame *frame) { writer_windows::MenuCommand(frame, 32801); },
         [](const QString &path, const QString &) {
             return QStringList{QString::fromLatin1(kOverwrite),
                                QStringLiteral("The filter table file \"%1\" could not be written.").arg(path)};
         }},
        {"SchedulerScriptSave", "script.ucs", nullptr,
         [](CMainFrame *) {
             writer_windows::RegisterWindows();
             g_bConfigModified = 1;
             TheApp().m_wChangeMask |= 1u; // the script changed: its Save asks for a name, as it has none
             writer_windows::ClickInDialog<CUcsMain>(QStringLiteral("&Save"));
             writer_windows::ExpectedTitles() = QStringList{platform::ResString(63772)};
         },
         [](CMainFrame *frame) { writer_windows::MenuCommand(frame, 32916); },
         [](const QString &path, const QString &) {
             return QStringList{QString::fromLatin1(kOverwrite),
                                QStringLiteral("The scheduler script \"%1\" could not be written.").arg(path)};
         }},
        {"TransmitTableSave", "table.tft", nullptr,
         [](CMainFrame *) {
             writer_windows::RegisterWindows();
             TheApp().m_nChannelMask = 1;
             for (int c = 0; c < 12; ++c) {
                 g_astrChannelNames[c] = QStringLiteral("CH#") + QChar(u'A' + c);
                 TheApp().m_astrCardTypeName[c] = QStringLiteral("VX-CAN-SJA1000");
             }
             AssocFrameList::BuildAll();
             // One row in the table the view shows once opened.
             const char *cells[] = {"1", "7FF", "", "CAN - STD", "7FF", "11 22", "CH#G",
                                    "",  "Periodic", "100", "0", "2", "0", "0"};
             tft::RowTexts row;
             for (size_t i = 0; i < std::size(cells); ++i)
                 row[i + 1] = QString::fromLatin1(cells[i]); // after the marks column
             TheAppTransmit().m_astrTftImage = tft::ToImage({tft::ToStoredForm(row)});
             TheAppTransmit().m_nTftImageRows = 1;
             writer_windows::ExpectedTitles() = QStringList{platform::ResString(63750)};
         },
         [](CMainFrame *frame) {
             if (auto *view = writer_windows::Opened<CTransmitView>(frame, 32816)) {
                 std::unique_ptr<QMenu> menu(view->BuildContextMenu(view));
                 writer_windows::Choose(menu.get(), platform::ResString(64915));
             }
         },
         [](const QString &path, const QString &why) {
             return QStringList{QString::fromLatin1(kOverwrite),
                                QStringLiteral("The transmit frame table could not be written to %1: %2").arg(path, why)};
         }},
        {"ScrollingMonitorSave", "scroll.txt", nullptr,
         [](CMainFrame *) {
             writer_windows::RegisterWindows();
             SetBufferCommentAsker([](QString *comment) {
                 *comment = QStringLiteral("a comment");
                 return true;
             });
             writer_windows::ExpectedTitles() = QStringList{platform::ResString(149)};
         },
         [](CMainFrame *frame) {
             if (auto *view = writer_windows::Opened<CScrollist>(frame, 32993)) {
                 std::unique_ptr<QMenu> menu(view->BuildContextMenu(view));
                 writer_windows::Choose(menu.get(), QStringLiteral("Save"));
             }
         },
         [](const QString &path, const QString &) {
             return QStringList{QString::fromLatin1(kOverwrite), QStringLiteral("The file %1 could not be written.").arg(path)};
         }},
        {"OfflineBufferViewSave", "offline.txt", nullptr,
         [](CMainFrame *) {
             writer_windows::RegisterWindows();
             // The view shows a buffer read from a file of its own, which a refused save leaves named.
             TheApp().m_strBufferFilePath = QString::fromLocal8Bit(qgetenv("TAVORLIN_RIGHTS_ROOT")) +
                                            QStringLiteral("/read/earlier.txt");
             TheApp().m_strDataFilePath = TheApp().m_strBufferFilePath;
             writer_windows::ExpectedTitles() = QStringList{platform::ResString(149)};
         },
         [](CMainFrame *frame) {
             if (auto *view = writer_windows::Opened<CTavorlinView>(frame, 32786))
                 if (QAbstractButton *save = writer_windows::ButtonOf(view, QStringLiteral("&Save")))
                     save->click();
         },
         [](const QString &path, const QString &) {
             return QStringList{QString::fromLatin1(kOverwrite), QStringLiteral("The file %1 could not be written.").arg(path)};
         }},
        {"DiagnosticResponseLogSave", "resp.txt", nullptr,
         [](CMainFrame *) {
             writer_windows::RegisterWindows();
             // One request sent, to be logged.
             static CDiagRequestList requests;
             CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
             if (diag->m_pRequestList == nullptr)
                 diag->m_pRequestList = &requests;
             diag->m_pRequestList->AddRequest(0x10, 0);
             DiagFrameRecord *sent = diag->m_pRequestList->AddFrameRecord(0x10, 1);
             ASSERT_NE(sent, nullptr);
             sent->nIdentifier = 0x7E0;
             sent->nLength = 3;
             sent->abData[0] = 0x02;
             sent->abData[1] = 0x10;
             sent->abData[2] = 0x03;
             sent->bUnfilled = 0;
             writer_windows::ExpectedTitles() = QStringList{QStringLiteral("Save As")}; // the dialog's own title
         },
         [](CMainFrame *frame) {
             if (auto *view = writer_windows::Opened<CRespView>(frame, 32882))
                 if (QAbstractButton *save = writer_windows::ButtonOf(view, QStringLiteral("&Save")))
                     save->click();
         },
         [](const QString &path, const QString &) {
             return QStringList{QString::fromLatin1(kOverwrite),
                                QStringLiteral("The diagnostic log could not be written to %1.").arg(path)};
         }},
        {"SchedulerScriptSaveOverItsFile", "script.ucs", nullptr,
         [](CMainFrame *) {
             writer_windows::RegisterWindows();
             g_bConfigModified = 1;
             // The script was opened from the file, and changed since: Save writes it back there, unasked.
             TheApp().m_strUcsFilePath = writer_windows::SharedPath("script.ucs");
             TheApp().m_bUcsFileSet = 1;
             g_bUcsLoaded = 1;
             TheApp().m_wChangeMask |= 1u;
             writer_windows::ClickInDialog<CUcsMain>(QStringLiteral("&Save"));
             writer_windows::TypedNames() = QStringList{};
             writer_windows::ExpectedTitles() = QStringList{};
         },
         [](CMainFrame *frame) { writer_windows::MenuCommand(frame, 32916); },
         [](const QString &path, const QString &) {
             return QStringList{QStringLiteral("The scheduler script \"%1\" could not be written.").arg(path)};
         }},
        {"CloseSavesSchedulerScript", "script.ucs", nullptr,
         [](CMainFrame *) {
             // The script the configuration names was changed: the close's save writes it back to its file.
             TheApp().m_strUcsFilePath = writer_windows::SharedPath("script.ucs");
             TheApp().m_bUcsFileSet = 1;
             TheApp().m_bConfigSaved = 0;
             TheApp().m_wChangeMask = 0x01;
             g_bConfigModified = 1;
             testing_support::Messages().QueueAnswer(platform::AnswerYes); // save before the close
             writer_windows::TypedNames() = QStringList{};
             writer_windows::ExpectedTitles() = QStringList{};
         },
         [](CMainFrame *frame) { writer_windows::CloseIsStopped(frame); },
         [](const QString &path, const QString &) {
             return QStringList{QStringLiteral("Do you want to save these changes to configuration file?"),
                                QStringLiteral("The scheduler script \"%1\" could not be written.").arg(path)};
         }},
        {"CloseSavesDiagnosticConfiguration", "diag.cfg", nullptr,
         [](CMainFrame *) {
             QFile base(DiagConfigBaseFilePath());
             ASSERT_TRUE(base.open(QIODevice::WriteOnly));
             base.write("[DIAG]\r\nBase=1\r\n");
             base.close();
             // The diagnostic setup, loaded from a file of its own, changed: the close asks for its file first, and
             // a refused save leaves the setup named by its earlier file.
             TheApp().m_strDiagConfigPath =
                 QString::fromLocal8Bit(qgetenv("TAVORLIN_RIGHTS_ROOT")) + QStringLiteral("/read/earlier.cfg");
             TheApp().m_bConfigSaved = 0;
             TheApp().m_wChangeMask = 0;
             TheApp().m_bDiagConfigChanged = 1;
             g_bConfigModified = 1;
             testing_support::Messages().QueueAnswer(platform::AnswerYes); // save before the close
             writer_windows::ExpectedTitles() = QStringList{platform::ResString(63813)};
         },
         [](CMainFrame *frame) { writer_windows::CloseIsStopped(frame); },
         [](const QString &path, const QString &) {
             return QStringList{QStringLiteral("Do you want to save these changes to configuration file?"),
                                QString::fromLatin1(kOverwrite),
                                QStringLiteral("The file %1 could not be written.").arg(path)};
         }},
        {"CloseSavesFilterTable", "table.rft", nullptr,
         [](CMainFrame *) {
             // The filter table is in use and changed: the close asks for its file.
             TheApp().m_bConfigSaved = 0;
             TheApp().m_wChangeMask = 0x02;
             TheApp().m_nFilterDataSaveStatus = 1;
             g_bConfigModified = 1;
             testing_support::Messages().QueueAnswer(platform::AnswerYes); // save before the close
             writer_windows::ExpectedTitles() = QStringList{platform::ResString(63676)};
         },
         [](CMainFrame *frame) { writer_windows::CloseIsStopped(frame); },
         [](const QString &path, const QString &) {
             return QStringList{QStringLiteral("Do you want to save these changes to configuration file?"),
                                QString::fromLatin1(kOverwrite),
                                QStringLiteral("The filter table file \"%1\" could not be written.").arg(path)};
         }},
        {"CloseSavesTransmitTableToItsFile", "table.tft", nullptr,
         [](CMainFrame *) {
             // The table was opened from the file and not edited by hand since: the close writes it back there,
             // unasked.
             TheAppTransmit().m_strTftOpenedPath = writer_windows::SharedPath("table.tft");
             TheApp().m_bConfigSaved = 0;
             TheApp().m_wChangeMask = 0x04;
             TheApp().m_bTftEdited = 0;
             TheApp().m_bGlobalOptionsChanged = 1; // the mark the close asks for
             g_bConfigModified = 1;
             testing_support::Messages().QueueAnswer(platform::AnswerYes); // save before the close
             writer_windows::TypedNames() = QStringList{};
             writer_windows::ExpectedTitles() = QStringList{};
         },
         [](CMainFrame *frame) { writer_windows::CloseIsStopped(frame); },
         [](const QString &path, const QString &why) {
             // Unasked, a file without its write bit is left as read-only; another's file is refused by the system.
             struct stat st {};
             const bool readOnly = ::stat(platform::NativePath(path).constData(), &st) == 0 && (st.st_mode & 0222) == 0;
             return QStringList{
                 QStringLiteral("Do you want to save these changes to configuration file?"),
                 readOnly ? QStringLiteral("The transmit frame table file %1 is read-only; it was not saved.").arg(path)
                          : QStringLiteral("The transmit frame table could not be written to %1: %2").arg(path, why)};
         }},
        {"LinLdfErrorLog", "cluster.Log", nullptr,
         [](CMainFrame *) {
             // The LIN description file the user chooses, beside the log of its problems (a frame id out of range
             // is a warning: the file loads, and its log is written beside it under the file's name).
             QFile ldf(writer_windows::SharedPath("cluster.ldf"));
             ASSERT_TRUE(ldf.open(QIODevice::WriteOnly));
             ldf.write("LIN_description_file;\nLIN_protocol_version = \"2.1\";\nLIN_language_version = \"2.1\";\n"
                       "LIN_speed = 19.2 kbps;\nNodes {\n  Master: M1, 5 ms, 0.1 ms;\n  Slaves: A;\n}\n"
                       "Signals {\n  S8: 8, 0, M1, A;\n}\nFrames {\n  F1: 63, M1, 1 {\n    S8, 0;\n  }\n}\n");
             ldf.close();
             writer_windows::TypedNames() = QStringList{writer_windows::SharedPath("cluster.ldf")};
             writer_windows::ExpectedTitles() = QStringList{platform::ResString(64141)};
         },
         [](CMainFrame *frame) {
             // The LIN channel's Advanced Configuration, as its Advanced button in the channel configuration builds
             // it: Emulation, then the LDF's browse button.
             CLinAdvCfg dlg(0, frame);
             dlg.OnInitDialog();
             dlg.show();
             if (QAbstractButton *emulation = writer_windows::ButtonOf(&dlg, QStringLiteral("&Emulation")))
                 emulation->click();
             if (QAbstractButton *browse = writer_windows::ButtonOf(&dlg, QStringLiteral("....")))
                 browse->click();
             // The chosen file goes again, so that the shared folder holds what it held before the command.
             EXPECT_TRUE(QFile::remove(writer_windows::SharedPath("cluster.ldf")));
         },
         [](const QString &path, const QString &) { return QStringList{platform::SaveFailureMessage(path)}; }},
        {"CloseSavesTheBuffer", "buffer.txt", nullptr,
         [](CMainFrame *) {
             TheApp().m_bConfigSaved = 0;
             TheApp().m_wChangeMask = 0;
             g_bBufferUnsaved = 1;
             g_bConfigModified = 1;
             testing_support::Messages().QueueAnswer(platform::AnswerYes); // save before the close
             SetBufferCommentAsker([](QString *comment) {
                 *comment = QStringLiteral("a comment");
                 return true;
             });
             writer_windows::ExpectedTitles() = QStringList{platform::ResString(149)};
         },
         [](CMainFrame *frame) { writer_windows::CloseIsStopped(frame); },
         [](const QString &path, const QString &) {
             return QStringList{QStringLiteral("Do you want to save these changes to configuration file?"),
                                QString::fromLatin1(kOverwrite), QStringLiteral("The file %1 could not be written.").arg(path)};
         }},
    };
}

struct RightsCase {
    const char *name;
    bool theOthers; // the file is the super-user's, not the saving user's
    mode_t mode;
};

const RightsCase kCases[] = {{"OwnReadOnly", false, 0444}, {"OthersReadable", true, 0644}};

constexpr char kReportBegin[] = "--- the command's report ---";
constexpr char kReportEnd[] = "--- end of the report ---";

// The names of the run's files, from the test that prepared them to the run that gives the command.
struct RunFiles {
    QString folder, settings, target, source;
};

RunFiles FilesOf(const QString &root, const WriterCommand &command)
{
    return {root + QStringLiteral("/shared"), root + QStringLiteral("/settings"),
            root + QStringLiteral("/shared/") + QLatin1String(command.file),
            command.source != nullptr
                ? root + QLatin1Char('/') + QFileInfo(QString::fromLatin1(command.source)).fileName()
                : QString()};
}

// The test data's file of a row's source; empty where the data holds none (the row's prepare makes it).
QString SourceData(const char *source)
{
    const QString name = QString::fromLatin1(source);
    const QString path = name.startsWith(QLatin1String("fixtures/"))
                             ? QStringLiteral(TAVORLIN_FIXTURE_DIR "/") + name.mid(9)
                         : name.contains(QLatin1Char('/')) ? QStringLiteral(TAVORLIN_TESTDATA_DIR "/") + name
                                                            : QStringLiteral(TAVORLIN_TESTDATA_DIR "/dbc/others/") + name;
    return QFileInfo::exists(path) ? path : QString();
}

// The command given by the other user, in a process of its own: a fresh run of this test program, so that no
// thread of the tests before it is copied half-way (as a fork would copy it). It runs the command once the
// process has dropped to the other user's ids and prints what it saw between the report's marks.
class WriterCommandRun : public MainFrameTest {};

TEST_F(WriterCommandRun, GivesOneCommandAsTheOtherUser)
{
    const QByteArray row = qgetenv("TAVORLIN_RIGHTS_ROW");
    if (row.isEmpty())
        GTEST_SKIP() << "run by the rights table only";
    const WriterCommand command = WriterCommands()[size_t(row.toInt())];
    const RunFiles files = FilesOf(QString::fromLocal8Bit(qgetenv("TAVORLIN_RIGHTS_ROOT")), command);
    SetAppIniFilePath(files.settings + QStringLiteral("/VXTavorlin.ini"));
    g_bOffline = 1;
    TheApp().m_strLastFolder = files.folder;
    COzmGlobalsMgr::GetInstance()->m_strDefaultFolder = files.folder;
    const QString title = frame->windowTitle();
    command.prepare(frame);
    testing_support::Messages().QueueAnswer(platform::AnswerYes); // the overwrite question
    const int shown = testing_support::Messages().Count();
    QStringList names;
    if (!files.source.isEmpty())
        names << files.source;
    names << NamesBeforeTarget()
          << (TypedTarget().isEmpty() ? files.target : files.folder + QLatin1Char('/') + TypedTarget());
    QStringList report;
    // This run's own folder is the other user's to clear at its end.
    ::chmod(platform::NativePath(m_dir.path()).constData(), 0777);
    if (!other_user::DropToOtherUser()) {
        report << QStringLiteral("not dropped");
    } else {
        // The system's own words for this user's open of the target for writing.
        const int handle = ::open(platform::NativePath(files.target).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        report << (handle >= 0 ? QStringLiteral("opened") : QString::fromLocal8Bit(std::strerror(errno)));
        if (handle >= 0)
            ::close(handle);
        if (const std::optional<QStringList> &typed = writer_windows::TypedNames())
            names = *typed;
        // The row's own windows first (any modal window), then the dialogs the row answers (a shown dialog).
        testing_support::TypedFileDialogs dialogs(names, [](QWidget *window) {
            if (writer_windows::OwnWindows() && writer_windows::OwnWindows()(window))
                return true;
            auto *dialog = qobject_cast<QDialog *>(window);
            return dialog != nullptr && dialog->isVisible() && OtherDialogs() && OtherDialogs()(dialog);
        });
        const QStringList kept = writer_windows::KeptNames();
        command.give(frame);
        EXPECT_EQ(writer_windows::KeptNames(), kept) << command.name << ": the names the program keeps";
        if (const std::optional<QStringList> &titles = writer_windows::ExpectedTitles()) {
            EXPECT_EQ(dialogs.Titles(), *titles) << command.name << ": the file dialogs shown";
        }
        report << dialogs.Titles().join(QLatin1Char('|')) << QString::number(dialogs.Left())
               << (frame->windowTitle() == title ? QStringLiteral("title kept") : frame->windowTitle());
        // A text of several lines stays one entry of the report.
        for (QString text : testing_support::Messages().Texts().mid(shown))
            report << text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    }
    SetBufferCommentAsker(nullptr);
    std::printf("%s\n%s\n%s\n", kReportBegin, report.join(QLatin1Char('\n')).toUtf8().constData(), kReportEnd);
    std::fflush(stdout);
}

class WriterCommandRights : public MainFrameTest, public testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(WriterCommandRights, TheCommandRefusesTellsAndKeepsTheFile)
{
    const int row = std::get<0>(GetParam());
    const WriterCommand command = WriterCommands()[size_t(row)];
    const RightsCase &c = kCases[std::get<1>(GetParam())];
    if (::geteuid() != 0)
        GTEST_SKIP() << "the test does not run as the super-user: no other user's ids to take";
    const RunFiles files = FilesOf(m_dir.path(), command);
    ASSERT_EQ(::chmod(platform::NativePath(m_dir.path()).constData(), 0755), 0);
    // The shared folder everyone may write; the settings the commands write as they go, the other user's.
    for (const QString &folder : {files.folder, files.settings}) {
        ASSERT_EQ(::mkdir(platform::NativePath(folder).constData(), 0777), 0);
        ASSERT_EQ(::chmod(platform::NativePath(folder).constData(), 0777), 0);
    }
    {
        QFile f(files.target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the earlier file of its owner\r\n");
    }
    if (!c.theOthers) {
        ASSERT_EQ(::chown(platform::NativePath(files.target).constData(), other_user::kUser, other_user::kGroup), 0);
    }
    ASSERT_EQ(::chmod(platform::NativePath(files.target).constData(), c.mode), 0);
    if (const QString data = files.source.isEmpty() ? QString() : SourceData(command.source); !data.isEmpty()) {
        ASSERT_TRUE(QFile::copy(data, files.source));
        ASSERT_EQ(::chmod(platform::NativePath(files.source).constData(), 0644), 0);
    }
    const auto before = path_shapes::TreeUnder(files.folder, true);

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVORLIN_RIGHTS_ROW"), QString::number(row));
    env.insert(QStringLiteral("TAVORLIN_RIGHTS_ROOT"), m_dir.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=WriterCommandRun.GivesOneCommandAsTheOtherUser")});
    ASSERT_TRUE(run.waitForStarted());
    // A run that never ends fails the test (it is ended then); the test never passes by waiting.
    if (!run.waitForFinished(240000)) {
        run.kill();
        run.waitForFinished();
        FAIL() << command.name << ": the command never ended";
    }
    const QString out = QString::fromUtf8(run.readAllStandardOutput());
    const qsizetype begin = out.indexOf(QLatin1String(kReportBegin));
    const qsizetype end = out.indexOf(QLatin1String(kReportEnd));
    ASSERT_TRUE(begin >= 0 && end > begin) << out.toStdString();
    const QStringList report = out.mid(begin + qsizetype(std::strlen(kReportBegin)) + 1,
                                       end - begin - qsizetype(std::strlen(kReportBegin)) - 2)
                                   .split(QLatin1Char('\n'));
    if (report.value(0) == QStringLiteral("not dropped"))
        GTEST_SKIP() << "the machine does not let the test take another user's ids (setresuid)";
    ASSERT_EQ(run.exitCode(), 0) << out.toStdString();
    ASSERT_GE(report.size(), 4) << out.toStdString();
    const QString why = report[0];
    EXPECT_EQ(why, QStringLiteral("Permission denied")) << "the system's own open for writing by that user";
    EXPECT_EQ(report[2], QStringLiteral("0")) << "every dialog had its name typed: " << report[1].toStdString();
    EXPECT_FALSE(report[1].contains(QStringLiteral("unexpected"))) << report[1].toStdString();
    EXPECT_EQ(report[3], QStringLiteral("title kept")) << "the title names no file that was not written";
    EXPECT_EQ(report.mid(4), command.told(files.target, why)) << command.name << " on " << c.name;
    EXPECT_EQ(path_shapes::TreeUnder(files.folder, true), before)
        << command.name << " on " << c.name << path_shapes::Shown(path_shapes::TreeUnder(files.folder, true));
}

INSTANTIATE_TEST_SUITE_P(Commands, WriterCommandRights,
                         testing::Combine(testing::Range(0, int(WriterCommands().size())),
                                          testing::Range(0, int(std::size(kCases)))),
                         [](const testing::TestParamInfo<std::tuple<int, int>> &info) {
                             return std::string(WriterCommands()[size_t(std::get<0>(info.param))].name) + "_" +
                                    kCases[std::get<1>(info.param)].name;
                         });

} // namespace
