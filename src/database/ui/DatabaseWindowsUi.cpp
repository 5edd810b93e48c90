/*
 * Connects the application's database code to its windows through the IDatabaseDialogs interface.
 * Most calls run a modal dialog and reduce its result to true for Accepted and false for anything
 * else. Conversions run on a worker thread while this side keeps the event loop going, and the LDF
 * error log may be asked for from a worker and is then moved to the user interface's thread.
 * InstallDatabaseWindows must run before that code asks for a window.
 */
#include "database/ui/DatabaseWindowsUi.h"

#include "app/TavorlinApp.h"
#include "database/convert/ui/ConvertDatabaseName.h"
#include "database/convert/ui/MergeDbDlg.h"
#include "database/ui/OpenDbDlg.h"
#include "database/ui/ProgressDbDlg.h"
#include "database/ui/SignalWindowHooks.h"
#include "database/ui/VectorDbDlg.h"
#include "lin/ui/LdfErrorLogDlg.h"
#include "platform/DesktopServices.h"
#include "platform/EventPump.h"
#include "platform/MessageService.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>

#include <limits>

namespace {

class DatabaseWindows : public IDatabaseDialogs {
public:
    bool RunConvertDialog() override
    {
        CConvertDatabaseName dlg;
        return dlg.exec() == QDialog::Accepted;
    }

    void RunProgress(QThread *worker) override
    {
        // A minimum and maximum of 0 make the bar a busy indicator, as the conversion reports no
        // percentage here.
        QProgressDialog wait(QCoreApplication::translate("CTavorlinApp", "Converting the database..."), QString(), 0,
                             0);
        wait.setWindowModality(Qt::ApplicationModal);
        // No Cancel button: the dialog waits, without the user's input, until the worker has finished.
        worker->start();
        // show() returns at once, unlike exec(), so the wait below controls how long the dialog
        // stays.
        wait.show();
        // Events are pumped while waiting so the dialog keeps painting. The largest 32-bit value
        // serves as the time limit, which leaves the end to the worker. The thread object is not
        // deleted here.
        platform::PumpUntil([worker] { return worker->isFinished(); }, std::numeric_limits<uint32_t>::max());
        wait.hide();
    }

    bool RunMergeDialog() override
    {
        CMergeDbDlg dlg;
        return dlg.exec() == QDialog::Accepted;
    }

    void RunVirtualDevice(uint32_t slot) override
    {
        ::RunVirtualDevice(slot);
    }

    bool RunImportPass(const std::function<void(IImportProgress *)> &work) override
    {
        CProgressDbDlg &progress = ProgressDbDialog();
        // The dialog itself is handed to the work as its IImportProgress.
        return progress.RunPass([&work, &progress] { work(&progress); }) == QDialog::Accepted;
    }

    bool RunImportOptions() override
    {
        COpenDbDlg dlg;
        return dlg.exec() == QDialog::Accepted;
    }

    bool RunVectorWizard(CVectorTxtImporter &model) override
    {
        CVectorDbDlg dlg(model);
        return dlg.DoModal() == QDialog::Accepted;
    }

    bool RunDbcWizard(CVectorTxtImporter &model, CDbcImporter &owner) override
    {
        // Same wizard as for the text import; the owner passed along is the difference.
        CVectorDbDlg dlg(model, &owner);
        return dlg.DoModal() == QDialog::Accepted;
    }

    bool RunLdfErrorLog() override
    {
        // Captured by reference, which holds because both ways of running the lambda finish before
        // this function returns.
        bool accepted = false;
        const auto run = [&accepted] {
            LDFErrorLog dlg(QApplication::activeWindow());
            accepted = dlg.exec() == QDialog::Accepted;
        };
        // A worker waits while the dialog runs on the user interface's thread.
        if (QThread::currentThread() == qApp->thread())
            run();
        else
            QMetaObject::invokeMethod(qApp, run, Qt::BlockingQueuedConnection);
        return accepted;
    }

    // The desktop's viewer, never a shell: the path is handed over as a file address.
    void OpenErrorLog(const QString &path) override
    {
        // A desktop without a viewer for the file opens nothing: the user is told where the log is instead.
        if (platform::Shell::openFile(path))
            return;
        // The path is made absolute, since a relative one wouldn't tell the user where to look.
        platform::MessageService::Show(
            QCoreApplication::translate("CTavorlinApp", "The error log could not be opened. It is kept in:") +
                QLatin1Char('\n') + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
            platform::MsgOk | platform::MsgIconInformation);
    }
};

} // namespace

void InstallDatabaseWindows()
{
    // Static, because the application keeps using the pointer after this function has returned.
    static DatabaseWindows windows;
    CTavorlinAppDatabase::SetDatabaseDialogs(&windows);
}
