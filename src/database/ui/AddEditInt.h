#pragma once
// "Add/Edit Interpretations": the value-to-text interpretations of one list (g_nIntpListId, g_strIntpListId) of a
// signal of g_nIntpSignalLength bits, in the database of m_nDbSlot. Browsing and editing the values are not part of
// this build: the dialog shows its caption and ends.
#include <QDialog>

#include <functional>

class CAddEditInt : public QDialog {
    Q_OBJECT
public:
    explicit CAddEditInt(QWidget *parent = nullptr);

    // The modal run (the installed runner while there is one); the result is not used.
    int DoModal();

    int m_nDbSlot = 0;
    int m_nProtocolId = 0; // a J1850 protocol code (3, 4 or 5) from the boolean editor
    QString m_strSignalName;
};

// Runs the interpretations dialog instead of showing it while installed (tests).
void SetAddEditIntRunner(std::function<int(CAddEditInt &)> runner);
