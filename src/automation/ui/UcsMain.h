#pragma once
// The "User Configured Scheduler" dialog: the script lines, their comments and file, and OK, which compiles the
// script into the lead-in and loop sequences that Monitoring Start turns into device schedulers. One object lives
// for the whole run (UcsMainDialog()); opened while a configuration load is pending it loads the script file,
// compiles and closes by itself. A never-shown object serves the configuration save (SaveToCurrentFile).
#include "automation/UcsScript.h"
#include "automation/ui/UcsCommandDialogs.h"
#include "framework/ui/controls/EndableDialog.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QMenu;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class CUcsMain : public CEndableDialog {
public:
    explicit CUcsMain(QWidget *parent = nullptr);
    ~CUcsMain() override;

    // Initialises and runs the dialog modally (IDOK or IDCANCEL); a pending load compiles and closes at once.
    int RunModal();
    // Prepares the controls; true when the dialog has already closed itself.
    bool OnInitDialog();
    void OnOkButton();
    void OnCancel();
    void reject() override; // Escape cancels; the close box is OK, as the button
    void OnDeleteCommand();
    // Adds a line of the kind selected in the kind list (after the selected line unless it is the last).
    void OnAddCommand();
    // Edits the selected line in the dialog of its kind.
    void OnEditCommand();
    void OnNew();
    void OnOpen();
    void OnSave();
    void OnSaveAs();
    void OnEnableUcs();
    // The comments edit changed: the script counts as changed.
    void OnChangeComments();

    // The button states follow which list holds the focus and what it has selected.
    void OnScriptListFocus(bool gained);
    void OnKindListFocus(bool gained);
    void OnKindSelectionChanged();
    void OnScriptSelectionChanged();
    // The popup of the script list: Add, Delete and Edit, each greyed as its button (the caller owns it).
    QMenu *BuildContextMenu();
    // The help topic of the editor.
    static QString HelpTopic() { return QStringLiteral("49"); }

    // Reads the file the application names (m_strUcsFilePath) into the script image; a file that cannot be
    // opened clears the name and disables the scheduler. False when nothing was taken.
    bool LoadFromFile();
    // Writes the script image to the application's file, asking for a name when it has none.
    bool SaveToCurrentFile();

    // The lines as the list shows them.
    QStringList Lines() const;
    // The lines' fields, in list order: what OK compiles and Save writes.
    const ucs::Script &Script() const { return m_script; }
    void SetLines(const ucs::Script &lines);

    QCheckBox *m_pEnable = nullptr;
    QListWidget *m_pScript = nullptr;
    QPlainTextEdit *m_pComments = nullptr;
    QLineEdit *m_pFileName = nullptr;
    QPushButton *m_pSave = nullptr;
    QPushButton *m_pSaveAs = nullptr;
    QPushButton *m_pDelete = nullptr;
    QListWidget *m_pKinds = nullptr;
    QPushButton *m_pAdd = nullptr;
    QPushButton *m_pEdit = nullptr;
    QPushButton *m_pOk = nullptr;
    // Runs a command dialog modally (tests answer it in place); returns QDialog::Accepted or Rejected.
    std::function<int(CUcsCommandDialog &)> m_runCommand = [](CUcsCommandDialog &d) { return d.RunModal(); };
    std::unique_ptr<CUcsCommandDialog> m_pCommandDlg[5];
    int m_nLastLineNo = 0;
    uint32_t m_bModified = 0;
    uint32_t m_bHasFile = 0;
    uint32_t m_bValidFile = 0;
    uint32_t m_bScriptListFocus = 0;
    uint32_t m_bKindListFocus = 0;
    // Set while the script list has no current line because its first line was deleted: the list's focus then
    // makes no line current.
    bool m_bNoLineAfterDelete = false;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Writes the script file, a read-only one made writable first; a failure is told and false returned.
    bool WriteFile(const QString &path, const QString &comments, const ucs::Script &lines);
    bool ReadFile(const QString &path, QString *comments, ucs::Script *lines);
    // Shows the lines numbered by position; the enable box follows whether there are any.
    void RefreshScriptList();
    // The line the kind's dialog describes after its OK.
    static ucs::ScriptLine LineOfDialog(CUcsCommandDialog::Kind kind, const CUcsCommandDialog &d);
    ucs::Script m_script;
    void UpdateTitle();
    // Save is enabled exactly while bit 0 of the application's unsaved marks is set.
    void SetSaveEnabled(bool enabled);
    bool KindSelected() const;
};

// The program-wide scheduler dialog (made on first use, after the application object: a widget cannot exist
// before it).
CUcsMain &UcsMainDialog();
// Installs the scheduler dialog as the application's Configuration > UCS dialog.
void RegisterUcsMainDialog();
