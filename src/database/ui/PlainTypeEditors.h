#pragma once
// "Edit: SFP" (CSinglePec), "Edit: ASC" (CASCII) and "Edit: BCD" (CBCD) on the frame of the data type editors. The
// SFP editor's type data is its unit (TypeSFP) and its length is read-only; ASC and BCD have no type data, take
// whole bytes (ASC) or 8 to 32 bits in steps of 4 (BCD), and force decimal entry while they are open, putting the
// earlier mode back however they close.
#include "database/ui/TypeEditorFrame.h"

class QComboBox;

class CSinglePec : public CTypeEditorFrame {
    Q_OBJECT
public:
    explicit CSinglePec(QWidget *parent = nullptr);

    void OnInitDialog() override;
    void OnKillfocusStartByte() override;
    void OnKillfocusStartBit() override;
    void OnKillfocusLength() override;
    void OnSave() override;

    QComboBox *m_cmbUnit = nullptr; // 1007
    QString m_strUnit;

protected:
    TypeEditorClassState &ClassState() override;
    bool SwallowsEnter() const override { return false; }
};

// ASC and BCD: decimal entry while open, the earlier mode back on OK, the close box and Escape.
class CDecimalTypeEditor : public CTypeEditorFrame {
    Q_OBJECT
public:
    void OnInitDialog() override;
    void OnChangeStartByte() override { OnChangeField(); }
    void OnChangeStartBit() override { OnChangeField(); }
    void OnOk() override;
    void reject() override;

    uint32_t m_nSavedHexEntryMode = 0;

protected:
    CDecimalTypeEditor(const QString &className, const QString &caption, const QString &typeCode, QWidget *parent);
    TypeEditorClassState &ClassState() override { return m_unused; }
    virtual unsigned UnsavedQuestion() const = 0;
    // The Save's fields exchanged, the focus to OK, and the position checked with the two messages; false when
    // the Save stops there.
    bool ExchangedAndPlaced(unsigned overlaps, unsigned exceeds);
    // The write of the Save and what follows it; false when the database refused it (message shown).
    bool WriteAndFollow();

private:
    TypeEditorClassState m_unused;
};

class CASCII : public CDecimalTypeEditor {
    Q_OBJECT
public:
    explicit CASCII(QWidget *parent = nullptr);

    void OnKillfocusStartByte() override;
    void OnKillfocusStartBit() override;
    void OnKillfocusLength() override;
    void OnSave() override;

protected:
    unsigned UnsavedQuestion() const override { return 63125; }
    bool TrimsUniqueText() const override { return false; }
};

class CBCD : public CDecimalTypeEditor {
    Q_OBJECT
public:
    explicit CBCD(QWidget *parent = nullptr);

    void OnKillfocusAcronym() override;
    void OnKillfocusStartByte() override;
    void OnKillfocusStartBit() override;
    void OnKillfocusLength() override {}
    void OnSave() override;

protected:
    unsigned UnsavedQuestion() const override { return 63644; }
};

TypeEditorClassState &SfpEditorState();
