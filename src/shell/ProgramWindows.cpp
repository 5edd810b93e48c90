/*
 * Answers file requests with a modal dialog and wires the user interface into the program.
 * InstallProgramWindows hands over RunFolderDialog as the file dialog, then calls the other
 * modules' install functions. After that a FileRequest goes in and, once the user accepts, a
 * FileAnswer comes back filled.
 */
#include "shell/ProgramWindows.h"

#include "app/FileChooser.h"

#include <QFileInfo>
#include "app/TavorlinApp.h"
#include "automation/ui/FrResp.h"
#include "database/ui/DatabaseWindowsUi.h"
#include "diagnostics/ui/DiagResponseWindowUi.h"
#include "framework/ui/controls/FolderDialog.h"
#include "platform/ui/DialogKeyGate.h"
#include "shell/ConfigWindowsUi.h"
#include "shell/MonitoringWindowsUi.h"
#include "shell/ViewHooks.h"
#include "signals/ui/SignalWindowHooksUi.h"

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
    // With both folders blank the dialog keeps its own starting directory.
    if (!start.isEmpty())
        dlg.setDirectory(start);
    // Only an open request can choose several files; a save request with the flag still yields
    // one.
    const bool several = request.bOpen && (request.nFlags & OFN_ALLOWMULTISELECT) != 0;
    if (several)
        dlg.setFileMode(QFileDialog::ExistingFiles);
    // Cancelling returns before the answer is touched, so the caller's values stay.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    answer->astrPathNames = several ? dlg.GetPathNames() : QStringList();
    answer->strPathName = several && !answer->astrPathNames.isEmpty() ? answer->astrPathNames.first() : dlg.GetPathName();
    answer->strFileName = several ? QFileInfo(answer->strPathName).fileName() : dlg.GetFileName();
    // A single choice leaves the list empty up to here; adding its path lets readers of the list
    // treat one file and several alike.
    if (answer->astrPathNames.isEmpty())
        answer->astrPathNames << answer->strPathName;
    return true;
}

} // namespace

void InstallProgramWindows()
{
    SetFileDialog(&RunFolderDialog);
    platform::InstallDialogKeyGate();
    InstallViewHooks();
    InstallMonitoringWindows();
    InstallDiagResponseWindow();
    InstallConfigWindows();
    InstallDatabaseWindows();
    InstallResponderLineTable();
    InstallSignalWindowHooks();
}
