#pragma once
// "Add Interpretations": the value/text pairs of a state-encoded or boolean signal added by hand. It shows the
// application's scratch list when it opens and replaces it on OK; Save appends a pair after checking that the
// value is new and fits the signal's length; the Delete key removes the selected rows.
#include <QDialog>

#include <cstdint>

class QLineEdit;
class QPushButton;
class QTreeWidget;

class CAddInterpretations : public QDialog {
    Q_OBJECT
public:
    explicit CAddInterpretations(QWidget *parent = nullptr);

    uint32_t m_nLength = 0;   // the signal's length in bits: every value stays below 2 to this power
    uint32_t m_nDataType = 0; // the signal's data type (not read)

    // The opening, then the modal run: IDOK or IDCANCEL.
    int Run();
    void OnInitDialog();
    void FillList();
    void OnSave();
    void DeleteSelectedRows();
    void OnOK();
    // Empties the application's scratch interpretation list.
    static void ClearInterpretationList();

    QTreeWidget *m_pList = nullptr; // 2064
    QLineEdit *m_pValue = nullptr;  // 2065
    QLineEdit *m_pText = nullptr;   // 2066
    QPushButton *m_pSave = nullptr; // 1251

    void accept() override { OnOK(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *e) override;
};
