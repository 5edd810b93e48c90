#pragma once
// "Add/Edit Signal": the signal editor of one channel's signal database, for non-diagnostic or diagnostic frames
// (chosen by g_bDiagFrameMode when it is built). Picking a frame and editing its signals are not part of this
// build.
#include <QDialog>

class CEdtParam : public QDialog {
    Q_OBJECT
public:
    explicit CEdtParam(QWidget *parent = nullptr);

    bool IsDiagnostic() const { return m_bDiag; }

private:
    bool m_bDiag = false;
};

// Installs the dialog as the application's signal editor.
void RegisterEdtParamDialog();
