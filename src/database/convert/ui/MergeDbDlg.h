#pragma once
// The merge dialog's choice of source databases: every file chosen is checked (a database of this program in the
// data format of the first source) before it joins the list; the recorded format is forgotten when the dialog
// opens and when its list becomes empty.
#include <QDialog>

class QListWidget;

class CMergeDbDlg : public QDialog {
    Q_OBJECT
public:
    explicit CMergeDbDlg(QWidget *parent = nullptr);

    QListWidget *SourceList() const { return m_pSources; }

public slots:
    // Asks for a source database and adds it when it is accepted.
    void OnSelectFiles();
    // Removes the selected sources.
    void OnDeselectFiles();
    // Ends the dialog; only the record flag is cleared.
    void OnCancelMerge();

private:
    void ForgetFormat();
    QListWidget *m_pSources = nullptr;
};
