#pragma once
// The file dialog that the application's commands ask for a file name. By default it runs the program's file
// dialog modally (the user interface installs it at start-up); tests install a chooser that answers at once.
#include <QString>
#include <QStringList>

#include <functional>

// Flags of the callers, as the file dialog takes them (only their meaning for this dialog is kept).
enum FolderDialogFlags : unsigned {
    OFN_OVERWRITEPROMPT = 0x2,
    OFN_HIDEREADONLY = 0x4,
    OFN_NOVALIDATE = 0x100,
    OFN_ALLOWMULTISELECT = 0x200, // several existing files may be chosen together
    OFN_PATHMUSTEXIST = 0x800,
    OFN_FILEMUSTEXIST = 0x1000,
    // Saving: a name typed with an extension of its own is the name chosen (no file type's extension is added).
    OFN_KEEPTYPEDEXTENSION = 0x80000000,
};

struct FileRequest {
    bool bOpen = true;
    QString strDefaultExtension;
    QString strFileName; // proposed name
    unsigned nFlags = 0; // FolderDialogFlags
    QString strFilter;   // "Text (*.x)|*.x||"
    QString strTitle;
    QString strStartFolder;
};

struct FileAnswer {
    QString strPathName; // the chosen full path
    QString strFileName; // its file name
    // Every file chosen, in the dialog's order (with multiple selection; else the one path).
    QStringList astrPathNames;
};

using FileChooser = std::function<bool(const FileRequest &, FileAnswer *)>;

// Installs a chooser (nullptr restores the program's file dialog).
void SetFileChooser(FileChooser chooser);
// The program's file dialog, installed by the user interface; without one no file is chosen.
void SetFileDialog(FileChooser dialog);
// Asks for a file; true with the answer after OK.
bool ChooseFile(const FileRequest &request, FileAnswer *answer);
