#pragma once
// The program's one file dialog (always Qt's own, not the desktop's), in two modes. File mode: the open and save
// dialog that completes the typed name with the extension of the chosen file type, lower-cases the extension,
// refuses names with characters the program does not allow, refuses a missing file on opening and asks before
// overwriting on saving. Folder mode: a folder chooser; OK ("Select") returns the folder the dialog shows.
#include "app/FileChooser.h"
#include "framework/controls/FileNameRules.h"

#include <QFileDialog>

class QLineEdit;

class CFolderDialog : public QFileDialog {
    Q_OBJECT
public:
    // File mode.
    CFolderDialog(bool open, const QString &defaultExtension, const QString &fileName, unsigned flags,
                  const QString &filter, QWidget *parent = nullptr);
    // Folder mode: on OK the chosen folder goes into *result.
    explicit CFolderDialog(QString *result, QWidget *parent = nullptr);
    ~CFolderDialog() override;

    // The chosen file after OK.
    QString GetPathName() const { return m_strPathName; }
    // Every chosen file after OK, in the order the field names them (several with QFileDialog::ExistingFiles).
    QStringList GetPathNames() const { return m_astrPathNames; }
    QString GetFileName() const { return m_strFileTitle; }

    // OK pressed (the button, Enter in the name field).
    void accept() override;
    // The file-name validation: true keeps the dialog open.
    bool OnFileNameOK();

    // The name field and the display text of the selected file type.
    QLineEdit *FileNameEdit() const;
    QString SelectedFileTypeText() const;
    void SelectFileType(int index);

    int m_nMode = 1;     // 0 folder mode, 1 file mode
    bool m_bOpen = true; // open or save (false in folder mode)
    bool m_bFolderPicked = false;
    unsigned m_nFlags = 0; // FolderDialogFlags of the request

    // The dialog whose initialisation ran last.
    static CFolderDialog *Current();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void InitDone();
    void SelectionCheck();
    // A typed folder is opened (true: the dialog stays open); a typed path of a file moves the dialog to its
    // folder and leaves the file name in *field (false).
    bool OpenTypedFolder(QString *field);
    QString FullPathOf(const QString &name) const;
    // Several names in quotes ("a.mdb" "b.mdb"), each in the folder shown: all must be files; true keeps the
    // dialog open.
    bool SeveralNamesRefused(const QStringList &names);

    QString *m_pResult = nullptr;
    QString m_strTypedPath; // the last path typed into the name field (see InitDone)
    bool m_bWatchingTypedPath = false;
    QString m_strDefExt;
    QList<framework::FileTypeEntry> m_fileTypes;
    QString m_strPathName;
    QString m_strFileTitle;
    QStringList m_astrPathNames;
};
