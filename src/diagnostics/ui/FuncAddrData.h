#pragma once
// "Functional Address Data": the functional diagnostic identifiers of a channel's signal database. The browsing,
// adding, editing and deleting of its rows are not part of this build.
#include <QDialog>

class CFuncAddrData : public QDialog {
    Q_OBJECT
public:
    explicit CFuncAddrData(QWidget *parent = nullptr);
};

// Installs the dialog as the application's functional address data editor.
void RegisterFuncAddrDataDialog();
