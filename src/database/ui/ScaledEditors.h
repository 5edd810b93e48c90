#pragma once
// "Edit: UNM" (CUnmDlg) and "Edit: SNM" (CScaleDlg): the scaled signals' editors on the frame of the data type
// editors. Their type data is the signal's TypeScaled row (resolution, offset, limits, default value) and its unit;
// the UNM editor's raw range is unsigned, the SNM editor's signed ("Signed Flag" shows "No" or "Yes").
#include "database/ui/TypeEditorFrame.h"

class CSignalDataEdit;
class QComboBox;

class CScaledEditor : public CTypeEditorFrame {
    Q_OBJECT
public:
    // ---- type fields
    double m_dResolution = 0;
    double m_dOffset = 0;
    double m_dLowerLimit = 0;
    double m_dUpperLimit = 0;
    double m_dDefaultValue = 0;
    QString m_strUnit;

    CSignalDataEdit *m_edtResolution = nullptr;
    CSignalDataEdit *m_edtOffset = nullptr;
    CSignalDataEdit *m_edtLowerLimit = nullptr;
    CSignalDataEdit *m_edtUpperLimit = nullptr;
    QLineEdit *m_edtSignedFlag = nullptr;
    CSignalDataEdit *m_edtDefaultValue = nullptr;
    QComboBox *m_cmbUnit = nullptr;

    // ---- type handlers
    void OnEditchangeUnit();
    void OnSelchangeUnit();
    void OnKillfocusResolution();
    void OnKillfocusUpperLimit();
    void OnKillfocusNumber(QLineEdit *field);

protected:
    struct TypeIds {
        int resolution, offset, lowerLimit, upperLimit, signedFlag, defaultValue, unit;
    };
    CScaledEditor(const QString &className, const QString &caption, const QString &typeCode, bool isSigned,
                  QWidget *parent);
    void BuildScaledFields(const CommonIds &common, const TypeIds &ids);

    void PrepareTypeFields() override;
    void LoadTypeData() override;
    bool TypeChecksBeforeName() override;
    bool TypeChecksAfterSameStart() override;
    TypeEditorWrite WriteSignal() override;
    void AfterWrite() override;
    bool ExchangeFromControls() override;

    // The numeric check of a value field on leaving it; false when it refused the text (emptied, focused).
    bool CheckNumericField(QLineEdit *field);

private:
    bool m_bSigned;
};

class CUnmDlg : public CScaledEditor {
    Q_OBJECT
public:
    explicit CUnmDlg(QWidget *parent = nullptr);

protected:
    TypeEditorClassState &ClassState() override;
};

class CScaleDlg : public CScaledEditor {
    Q_OBJECT
public:
    explicit CScaleDlg(QWidget *parent = nullptr);

protected:
    TypeEditorClassState &ClassState() override;
    LeaveRules Rules() const override { return LeaveRules::Snm; }
    bool TrimsName() const override { return false; }
    bool TrimsAcronym() const override { return false; }
    bool SaveStartChecks() override;
};

// The program-wide state of each class (for tests).
TypeEditorClassState &UnmEditorState();
TypeEditorClassState &SnmEditorState();
