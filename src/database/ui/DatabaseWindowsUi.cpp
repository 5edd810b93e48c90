#include "database/ui/DatabaseWindowsUi.h"

#include "app/TavorlinApp.h"
#include "database/convert/ui/ConvertDatabaseName.h"
#include "database/convert/ui/MergeDbDlg.h"
#include "signals/ui/VirtualDevice.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QThread>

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
        QProgressDialog wait(QCoreApplication::translate("CTavorlinApp", "Converting the database..."), QString(), 0,
                             0);
        wait.setWindowModality(Qt::ApplicationModal);
        QObject::connect(worker, &QThread::finished, &wait, &QDialog::accept, Qt::QueuedConnection);
        worker->start();
        wait.exec();
    }

    bool RunMergeDialog() override
    {
        CMergeDbDlg dlg;
        return dlg.exec() == QDialog::Accepted;
    }

    void RunVirtualDevice(uint32_t slot) override
    {
        CVirtualDevice dlg;
        dlg.SetSlot(slot);
        dlg.exec();
    }
};

} // namespace

void InstallDatabaseWindows()
{
    static DatabaseWindows windows;
    CTavorlinAppDatabase::SetDatabaseDialogs(&windows);
}
