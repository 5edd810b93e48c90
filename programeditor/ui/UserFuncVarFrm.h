#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class StvMessageBoxes;

// The name dialog of the add-function command: a prompt, the name box and OK and Cancel. Its buttons set the
// verdict ("1" OK, "0" Cancel) and hide it, so that the caller can still read it; a close by the title bar leaves
// no verdict. OK first checks the name: only ASCII letters and digits, not a digit first, not a C keyword.
class UserFuncVarFrm : public QDialog
{
    Q_OBJECT

public:
    UserFuncVarFrm(StvMessageBoxes &boxes, QWidget *parent = nullptr);

    void OKButton_Click();
    void Cancel_Click();
    // The verdict as a number: 1 after OK, 0 after Cancel or without one.
    int Verdict() const { return Tag == QLatin1String("1") ? 1 : 0; }

    // The caller fills these from the window's prompts of the same names.
    QString userFuncVarFrmPrmpt1;
    QString userFuncVarFrmPrmpt2;
    QString userFuncVarFrmPrmpt3;
    QString userFuncVarFrmPrmpt4;
    QString Tag;

    QLabel *NameLabel = nullptr;
    QLineEdit *FuncVarName = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *Cancel = nullptr;

    // The prompt wraps within the label's width; the label, and below it the rest of the dialog, grow to show it
    // whole. Called when the dialog shows (the caller sets the prompt after construction).
    void FitPrompt();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override; // Escape is the Cancel button
    // The title bar's close gives no verdict: an OK pressed before on a refused name does not count.
    void closeEvent(QCloseEvent *event) override;

private:
    void NameError(const QString &text);

    StvMessageBoxes &m_boxes;
};
