#include "app/ui/ProgramWindows.h"

#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "config/ui/ConfigWindowsUi.h"
#include "database/ui/DatabaseWindowsUi.h"
#include "diagnostics/ui/DiagResponseWindowUi.h"
#include "framework/ui/controls/FolderDialog.h"
#include "monitoring/ui/MonitoringWindowsUi.h"

namespace {

// The program's file dialog, run modally.
bool RunFolderDialog(const FileRequest &request, FileAnswer *answer)
{
    CFolderDialog dlg(request.bOpen, request.strDefaultExtension, request.strFileName, request.nFlags,
                      request.strFilter);
    if (!request.strTitle.isEmpty())
        dlg.setWindowTitle(request.strTitle);
    // A request without a start folder (a configuration that names no default folder) opens where the last
    // dialog worked.
    const QString start =
        request.strStartFolder.trimmed().isEmpty() ? TheApp().m_strLastFolder.trimmed() : request.strStartFolder;
    if (!start.isEmpty())
        dlg.setDirectory(start);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    answer->strPathName = dlg.GetPathName();
    answer->strFileName = dlg.GetFileName();
    return true;
}

} // namespace

void InstallProgramWindows()
{
    SetFileDialog(&RunFolderDialog);
    InstallMonitoringWindows();
    InstallDiagResponseWindow();
    InstallConfigWindows();
    InstallDatabaseWindows();
}
