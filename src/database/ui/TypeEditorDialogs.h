#pragma once
// The eight data type editors as the signal editor and the Add Signal dialog open them: each is a modal dialog
// with its caption and the opening members its openers set before the run. Editing a signal's type data is not
// part of this build: an editor shows its caption and ends with 0 (nothing saved).
#include <QDialog>

#include <cstdint>
#include <functional>
#include <vector>

class CTypeEditorBase : public QDialog {
    Q_OBJECT
public:
    CTypeEditorBase(const QString &className, const QString &caption, QWidget *parent);

    // The modal run: the installed runner when there is one (tests), else the dialog itself. 1 (IDOK) when a signal
    // was saved while it was open, 0 otherwise.
    int DoModal();

    // ---- opening members
    int32_t m_nParamId = 0;
    int32_t m_nOrigStartByte = 0;
    int32_t m_nOrigStartBit = 0;
    int32_t m_nPrmMapId = 0;
    int32_t m_nDataCount = 0;
    int m_bEmbeddedId = 0;
    // The parameter maps of the frame's embedded identifier (set only with m_bEmbeddedId).
    std::vector<int32_t> m_anEmbPrmMapIds;
    int m_nSlot = 0;
    int m_nProtocolId = 0;
    // The acronym shown (read by the opener after a save).
    QString m_strAcronym;
};

// Runs every type editor instead of its dialog while installed (nullptr puts the dialogs back).
using TypeEditorRunner = std::function<int(CTypeEditorBase &)>;
void SetTypeEditorRunner(TypeEditorRunner runner);

class CASCII : public CTypeEditorBase {
    Q_OBJECT
public:
    explicit CASCII(QWidget *parent = nullptr);
};

class CBCD : public CTypeEditorBase {
    Q_OBJECT
public:
    explicit CBCD(QWidget *parent = nullptr);
};

class CScaleDlg : public CTypeEditorBase {
    Q_OBJECT
public:
    explicit CScaleDlg(QWidget *parent = nullptr);
};

class CUnmDlg : public CTypeEditorBase {
    Q_OBJECT
public:
    explicit CUnmDlg(QWidget *parent = nullptr);
};

class CSinglePec : public CTypeEditorBase {
    Q_OBJECT
public:
    explicit CSinglePec(QWidget *parent = nullptr);
};

class CSEDBit : public CTypeEditorBase {
    Q_OBJECT
public:
    explicit CSEDBit(QWidget *parent = nullptr);
};

// The state-encoded editor; opened by the Add Signal dialog's "&Insert" it also takes the entry's place.
class CSED : public CTypeEditorBase {
    Q_OBJECT
public:
    explicit CSED(QWidget *parent = nullptr);

    // "&Insert": the row of the Add Signal dialog's entry list the new entry takes, and the bit-mapped signal's
    // start byte.
    int m_nHostRow = 0;
    int32_t m_nStartByte = 0;
    int32_t m_nStartBit = 0;
};

class CBOOLEAN : public CTypeEditorBase {
    Q_OBJECT
public:
    explicit CBOOLEAN(QWidget *parent = nullptr);

    // The J1850 protocol code (3, 4 or 5), set only for a J1850 frame.
    int m_nJ1850Protocol = 0;
};
