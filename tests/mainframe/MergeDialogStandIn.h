#pragma once
// A stand-in with the merge dialog's class name and operations, for the forwarded-command tests.
#include <QDialog>

class CMergeDbDlg : public QDialog {
    Q_OBJECT
public:
    int selects = 0, cancels = 0;
    Q_INVOKABLE void OnSelectFiles() { ++selects; }
    Q_INVOKABLE void OnCancelMerge() { ++cancels; }
};
