#include "app/FileChooser.h"

#include "framework/ui/controls/FolderDialog.h"
#include "platform/ProgramGlobals.h"

#include <QFileInfo>

namespace {
FileChooser s_chooser;

void ResetChooser()
{
    s_chooser = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetChooser);
} // namespace

void SetFileChooser(FileChooser chooser)
{
    s_chooser = std::move(chooser);
}

bool ChooseFile(const FileRequest &request, FileAnswer *answer)
{
    if (s_chooser)
        return s_chooser(request, answer);
    CFolderDialog dlg(request.bOpen, request.strDefaultExtension, request.strFileName, request.nFlags,
                      request.strFilter);
    if (!request.strTitle.isEmpty())
        dlg.setWindowTitle(request.strTitle);
    if (!request.strStartFolder.isEmpty())
        dlg.setDirectory(request.strStartFolder);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    answer->strPathName = dlg.GetPathName();
    answer->strFileName = dlg.GetFileName();
    return true;
}
