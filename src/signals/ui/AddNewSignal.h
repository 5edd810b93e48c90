#pragma once
// "Add New Signal" / "Edit Signal": a signal defined by hand, without a signal database, for the signal monitor:
// the frame that carries it (identifier, acronym, channel, protocol) and the signal (acronym, data type, byte
// order, position, length, scaling, limits, unit and, for ENM and BLN, interpretations). The fields follow the
// protocol and the data type; OK checks every entry (AddNewSignalChecks.h) and leaves the values in the result
// members, from which the view builds or updates the record. Interpretations travel in the application's scratch
// list.
#include "signals/AddNewSignalMembers.h"

#include <QDialog>

class CFloatEdit;
class QComboBox;
class QLineEdit;
class QPushButton;
struct ManualSignalRecord;

namespace add_signal {
struct Entry;
struct Failure;
} // namespace add_signal

class CAddNewSignal : public QDialog {
    Q_OBJECT
public:
    explicit CAddNewSignal(QWidget *parent = nullptr);

    // Set before Run (edit mode: m_bEditMode, m_nChannel, m_nProtocol and the two acronyms); the results after OK.
    AddNewSignalMembers m;
    ManualSignalRecord *m_pEditedSignal = nullptr;

    // The opening, then the modal run: IDOK after a passed OK, IDCANCEL after Cancel, 0 without a usable channel.
    int Run();
    // False when no channel is usable (after its message).
    bool OnInitDialog();
    void OnSelChangeChannel();
    void OnSelChangeProtocol();
    void OnSelChangeDataType();
    void OnChangeFrameId();
    void OnChangeLength();
    void OnChangeStartBit();
    void OnChangeStartByte();
    void OnAdvanced();
    void OnAddInterpretations();
    void OnOK();
    void LoadSignalForEdit();

    QLineEdit *m_pFrameId = nullptr;              // 2045
    QPushButton *m_pAdvanced = nullptr;           // 2046
    QLineEdit *m_pFrameAcronym = nullptr;         // 2047
    QLineEdit *m_pSignalAcronym = nullptr;        // 2040
    QComboBox *m_pChannel = nullptr;              // 2041
    QComboBox *m_pProtocol = nullptr;             // 1986
    QComboBox *m_pDataType = nullptr;             // 2042
    QLineEdit *m_pLength = nullptr;               // 2051
    QLineEdit *m_pStartByte = nullptr;            // 2048
    QLineEdit *m_pStartBit = nullptr;             // 2044
    CFloatEdit *m_pResolution = nullptr;          // 2054
    CFloatEdit *m_pOffset = nullptr;              // 2053
    CFloatEdit *m_pUpperLimit = nullptr;          // 2055
    CFloatEdit *m_pLowerLimit = nullptr;          // 2056
    QLineEdit *m_pUnit = nullptr;                 // 2052
    QComboBox *m_pByteOrder = nullptr;            // 2043
    QPushButton *m_pAddInterpretations = nullptr; // 2063

    void accept() override { OnOK(); }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    add_signal::Entry ReadEntry() const;
    void ShowFailure(const add_signal::Failure &f);
    // A digit field's filter: above the bound, the message and the bound's text.
    void LimitDigits(QLineEdit *edit, uint32_t bound, const QString &message);
    bool m_bFiltering = false;
    bool m_bInterpretationsTaken = false; // the Length field and the Data Type list stay disabled
};
