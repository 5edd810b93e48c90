#pragma once
// "Edit: ENM" (CSED) and "Edit: BLN" (CBOOLEAN): the editors of signals whose values are named by an interpretation
// list. The ENM editor works in three modes (g_strStateEditorMode): "Main" for a frame's signal, "Insert" and
// "Edit" for a bit signal of a bit-mapped signal (Start Bit is then its offset inside the parent). Both keep the
// list's Description equal to the signal's name and open "Add/Edit Interpretations" on the signal's own list; a
// signal without a list has the button disabled.
#include "database/StateEncodedEdits.h"
#include "database/ui/TypeEditorFrame.h"

#include <functional>

class QPushButton;

// What an editor class keeps between its openings (reset for tests): the changed flags ("True"/"False", empty until
// the first change) and the values recorded when the last signal was loaded.
struct StateEncodedClassState {
    QString strNameChanged;
    QString strAcronymChanged;
    QString strStartByteChanged;
    QString strStartBitChanged;
    QString strLengthChanged;
    int32_t nOpenParamId = 0;
    int nOpenLength = 0;
    int nOpenStartBit = 0;
};
StateEncodedClassState &EnmEditorState();
StateEncodedClassState &BlnEditorState();

// The editors of the state-encoded family share their change handlers and uniqueness rules.
class CStateEncodedEditor : public CTypeEditorFrame {
    Q_OBJECT
public:
    QPushButton *m_btnInterpretations = nullptr;
    bool m_bHasList = false; // the signal has its TypeStateEncoded row: the button edits that list

    void OnChangeName() override;
    void OnChangeAcronym() override;
    void OnChangeStartByte() override;
    void OnChangeStartBit() override;
    void OnChangeLength() override;
    void OnChangeField() override;
    void OnKillfocusStartBit() override;
    virtual void OnAddEditInterpretations() = 0;

protected:
    CStateEncodedEditor(const QString &className, const QString &caption, QWidget *parent);
    virtual StateEncodedClassState &State() = 0;
    // Whether a change disables the interpretations button (ENM: until the next Save).
    virtual bool ChangeDisablesInterpretations() const = 0;
    TypeEditorClassState &ClassState() override { return m_unusedFrameState; }
    void AddInterpretationsButton(int id);
    // A uniqueness rule with the changed flag and the untrimmed text: a taken text is refused (63863), the field
    // cleared and focused; the flag is "False" afterwards.
    void CheckFlaggedUnique(bool name, const std::function<bool(const QString &)> &taken);
    // The frame's uniqueness rule with the changed flag, the untrimmed text and the recorded ParamId.
    void CheckChangedNameUnique(bool name);
    // The signal has its own list: the interpretations button reaches it.
    void TakeList(int32_t listId);
    // With a changed position and a numbering: the start byte, an overlap of any of its positions and the data
    // count refused with their messages.
    bool PositionChangeRefused(const TypeEditorSignal &signal);
    // What a Save's write leaves: its failure shown (false), the position as the original one, the length and the
    // saved flag (and the recorded length with recordsOpenLength), the list, the layout refreshed.
    bool TakeWrite(const StateEncodedWrite &w, bool recordsOpenLength);
    // OK while Save is enabled asks first: true when the answer keeps the dialog open.
    static bool OkCancelled(bool unsaved);
    // OK's end: 1 after a Save with nothing unsaved, else 0; the mode is cleared.
    void EndOk(bool unsaved);
    // Reads the signal's Parameters and TypeStateEncoded rows and records them; false without a Parameters row.
    bool LoadSignal();
    // The start-byte rule of both editors (embedded: empty, below 1 and above 7 give "1"; else the ranges give "0").
    void StartByteRule();
    bool AnyPositionChanged();
    void EnableInterpretations(bool enable);

private:
    TypeEditorClassState m_unusedFrameState;
};

class CSED : public CStateEncodedEditor {
    Q_OBJECT
public:
    explicit CSED(QWidget *parent = nullptr);
    ~CSED() override;

    void OnInitDialog() override;
    void OnSave() override;
    void OnOk() override;
    void OnKillfocusName() override;
    void OnKillfocusAcronym() override;
    void OnKillfocusStartByte() override;
    void OnKillfocusStartBit() override;
    void OnKillfocusLength() override {}
    void OnAddEditInterpretations() override;

    // The bit modes: the row of the bit signal in the host list, the offset it was saved at.
    int m_nHostRow = 0;
    int32_t m_nOrigOffset = 0;
    QString m_strMode; // the mode this run works in

protected:
    StateEncodedClassState &State() override { return EnmEditorState(); }
    bool ChangeDisablesInterpretations() const override { return true; }

private:
    bool BitMode() const;
    bool SaveMain();
    bool SaveInsert();
    bool SaveEdit();
    bool RefuseShorterLength(int32_t paramId);
    // The bit signal's offset and length within the parent and against its other bit signals (exclude: its own).
    bool BitPositionRefused(int32_t exclude, bool insert);
    void CheckBitNameUnique(bool name);
    void RecoverBitPosition(bool insert);
    void UpdateHostListRow();
    void EnableFields();
};

class CBOOLEAN : public CStateEncodedEditor {
    Q_OBJECT
public:
    explicit CBOOLEAN(QWidget *parent = nullptr);

    void OnInitDialog() override;
    void OnSave() override;
    void OnOk() override;
    void OnKillfocusName() override;
    void OnKillfocusAcronym() override;
    void OnKillfocusStartByte() override;
    void OnKillfocusLength() override;
    void OnAddEditInterpretations() override;

    // The J1850 protocol code (3, 4 or 5), set only for a J1850 frame.
    int m_nJ1850Protocol = 0;
    uint32_t m_nSavedHexEntryMode = 0;

protected:
    StateEncodedClassState &State() override { return BlnEditorState(); }
    bool ChangeDisablesInterpretations() const override { return false; }
};
