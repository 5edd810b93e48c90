#pragma once
// The file dialog that the application's commands ask for a file name. By default it runs the program's file
// dialog modally; tests install a chooser that answers at once.
#include <QString>

#include <functional>

struct FileRequest {
    bool bOpen = true;
    QString strDefaultExtension;
    QString strFileName;   // proposed name
    unsigned nFlags = 0;   // FolderDialogFlags
    QString strFilter;     // "Text (*.x)|*.x||"
    QString strTitle;
    QString strStartFolder;
};

struct FileAnswer {
    QString strPathName; // the chosen full path
    QString strFileName; // its file name
};

using FileChooser = std::function<bool(const FileRequest &, FileAnswer *)>;

// Installs a chooser (nullptr restores the program's file dialog).
void SetFileChooser(FileChooser chooser);
// Asks for a file; true with the answer after OK.
bool ChooseFile(const FileRequest &request, FileAnswer *answer);
