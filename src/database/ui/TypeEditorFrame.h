#pragma once
// The frame of the data type editors: the opening contract the signal editor fills, the seven common fields with
// their leave checks, the dirty flag that "&Save" is, the Save sequence with the position, uniqueness and
// same-start checks, the write, the refresh of the signal editor's layout list, and the close logic (OK and the
// close box ask while Save is enabled; Escape ends with 2 without a question; Enter does nothing). Each type's
// editor derives from it, builds its fields and fills in the type steps.
#include "database/TypeEditorRules.h"
#include "database/TypeEditorWrites.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <vector>

class CNotifyEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// What an editor class keeps between its openings (one copy per class, reset for tests): the changed texts of the
// start byte and start bit ("True", "FALSE", empty until the first change) and whether a unit was typed.
struct TypeEditorClassState {
    QString strStartByteChanged;
    QString strStartBitChanged;
    uint32_t bUnitTyped = 0;
};

class CTypeEditorBase : public QDialog {
    Q_OBJECT
public:
    CTypeEditorBase(const QString &className, const QString &caption, QWidget *parent);

    // Opening, then the modal run: the installed runner when there is one (tests), else the dialog itself. 1 when
    // a Save wrote the signal and OK ended the run with nothing unsaved, 0 after OK otherwise, 2 after Escape.
    int DoModal();
    virtual void OnInitDialog() {}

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

// The frame with the common fields, on which the UNM and SNM editors stand.
class CTypeEditorFrame : public CTypeEditorBase {
    Q_OBJECT
public:
    CTypeEditorFrame(const QString &className, const QString &caption, const QString &typeCode, QWidget *parent);

    void OnInitDialog() override;

    // ---- common fields
    QString m_strName;
    int m_nStartByte = 0;
    int m_nStartBit = 0;
    int m_nLength = 0;
    QString m_strDataType;
    QString m_strComment;

    // ---- state
    int m_bSaved = 0;
    QString m_strOrigName;
    QString m_strOrigAcronym;
    QString m_strParamId;

    // ---- controls
    QLineEdit *m_edtName = nullptr;
    QLineEdit *m_edtAcronym = nullptr;
    CNotifyEdit *m_edtStartByte = nullptr;
    CNotifyEdit *m_edtStartBit = nullptr;
    CNotifyEdit *m_edtLength = nullptr;
    QLineEdit *m_edtDataType = nullptr;
    QLineEdit *m_edtComment = nullptr;
    QPushButton *m_btnSave = nullptr;
    QPushButton *m_btnOk = nullptr;
    QLabel *m_stcStartBit = nullptr;

    // ---- handlers
    virtual void OnChangeName() { OnChangeField(); }
    virtual void OnChangeAcronym() { OnChangeField(); }
    virtual void OnChangeLength() { OnChangeField(); }
    virtual void OnChangeStartByte();
    virtual void OnChangeStartBit();
    virtual void OnChangeField();
    virtual void OnKillfocusName();
    virtual void OnKillfocusAcronym();
    virtual void OnKillfocusStartByte();
    virtual void OnKillfocusStartBit();
    virtual void OnKillfocusLength();
    virtual void OnSave();
    virtual void OnOk();
    bool OnHelpInfo();

    // The signal as the rules see it.
    TypeEditorSignal Signal() const;

    void reject() override;

protected:
    struct CommonIds {
        int name, acronym, startByte, startBit, length, dataType, comment, save, ok;
    };
    // Builds the common fields with their template ids; the type's block goes into TypeLayout().
    void BuildFrame(const CommonIds &ids);
    QVBoxLayout *TypeLayout() const { return m_pTypeLayout; }
    const QString &TypeCode() const { return m_strTypeCode; }
    // A type field: its changes mark the dialog dirty, and its leave check (when given) runs on focus-out.
    void WatchField(QWidget *field, std::function<void()> leave = nullptr);

    // ---- the type's part
    virtual TypeEditorClassState &ClassState() = 0;
    virtual LeaveRules Rules() const { return LeaveRules::Frame; }
    // Opening steps 3, 4 and 7.
    virtual void PrepareTypeFields() {}
    virtual void LoadTypeData() {}
    // Whether Enter is swallowed (it neither saves nor closes).
    virtual bool SwallowsEnter() const { return true; }
    // Before Save reads the fields; false stops.
    virtual bool SaveStartChecks() { return true; }
    // Save step 3 (before the name characters) and step 10 (after the first same-start check); false stops.
    virtual bool TypeChecksBeforeName() { return true; }
    virtual bool TypeChecksAfterSameStart() { return true; }
    // Save step 12.
    virtual TypeEditorWrite WriteSignal() { return TypeEditorWrite(); }
    // Save step 14 for the type's fields.
    virtual void AfterWrite() {}
    // Save steps 2 and 8: whether the name and acronym are read trimmed.
    virtual bool TrimsAcronym() const { return true; }
    virtual bool TrimsName() const { return true; }
    // Whether the uniqueness check on leaving the name or acronym trims the field's text.
    virtual bool TrimsUniqueText() const { return Rules() != LeaveRules::Snm; }

    // Ends the run with result.
    void End(int result);
    // Shows a string-table message (OK button).
    static void Show(unsigned id);
    // A leave check's verdict on a field: its messages, its reset text, its focus.
    void Apply(QLineEdit *field, const LeaveVerdict &verdict);
    // Exchanges the members into the common controls with the change handlers held back.
    void ExchangeToControls();
    // Exchanges the common controls into the members within their limits; false after the first field outside
    // them (its message shown and the focus on it).
    virtual bool ExchangeFromControls();
    // The uniqueness check of the name or acronym field on leaving it.
    void CheckNameUnique(bool name);
    // The signal's loaded Parameters row into the fields: its name and acronym kept as the original ones, the
    // original position shown.
    void TakeLoaded(const TypeEditorCommon &common);
    // The fields a Save writes: name, acronym, comment, length and position.
    TypeEditorCommon FieldsToWrite() const;
    // The position a Save wrote is the original one from then on.
    void TakeWrittenPosition();
    // The name and acronym trimmed; an empty one refused with its message.
    bool EmptyNamesRefused(unsigned nameMessage, unsigned acronymMessage);
    // A name or acronym with characters a name may not hold refused with its message.
    bool InvalidNamesRefused(unsigned nameMessage, unsigned acronymMessage);
    // The position check of a Save: an overlap or a signal beyond the data count refused with its message.
    bool PositionRefused(const TypeEditorSignal &signal, const OccupancyMap &map, unsigned overlaps = 63200,
                         unsigned exceeds = 63202);
    // A first position that another signal uses, that signal starting in the same byte: 63199.
    bool StartByteRefused(const TypeEditorSignal &signal, const OccupancyMap &map, int numbering);
    // Start Bit back to 7 (numbering 1) or 0 (another numbering); kept without a numbering.
    void StartBitByNumbering(int numbering);
    void RefreshBitLayout(int32_t prmMapId);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool SameStartRefused();

    QString m_strTypeCode;
    QVBoxLayout *m_pTypeLayout = nullptr;
    std::vector<std::pair<QWidget *, std::function<void()>>> m_leaveChecks;
    bool m_bInLeaveCheck = false;
    bool m_bEnding = false;
};
