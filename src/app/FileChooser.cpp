#include "app/FileChooser.h"

#include "platform/ProgramGlobals.h"

#include <QFileInfo>

namespace {
FileChooser s_chooser;
// The dialog stays across the tests' resets: it is part of the program, not of a test.
FileChooser s_dialog;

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

void SetFileDialog(FileChooser dialog)
{
    s_dialog = std::move(dialog);
}

bool ChooseFile(const FileRequest &request, FileAnswer *answer)
{
    if (s_chooser)
        return s_chooser(request, answer);
    if (s_dialog)
        return s_dialog(request, answer);
    return false;
}
