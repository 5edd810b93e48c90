#pragma once
// The GMLAN frame-identifier composer ("Advanced Configuration"): splits an extended CAN identifier into the
// fields of the user's GMLAN identifier layout (COzmGlobalsMgr::m_GmlanIdLayout, up to four fields), lets the
// user change them and shows the identifier composed from them under "Computed ID". Field 1 is picked from a list
// of its values; the others are typed (plain mode) or picked from and typed into the values that the channel
// database's HeaderDetails table names, beside their descriptions (database mode; OK stores new and changed
// descriptions). The caller's side is that of every composer (FrameIdComposer.h).
#include "filters/IdLayoutFields.h"
#include "framework/ui/idcomposers/FrameIdComposer.h"

#include <memory>

class CHeaderValueLists;
class QComboBox;
class QLabel;
class QLineEdit;

class AdvancedConfigGMLAN : public CFrameIdComposer {
    Q_OBJECT
public:
    explicit AdvancedConfigGMLAN(QWidget *parent = nullptr);
    ~AdvancedConfigGMLAN() override;

    bool OnInitDialog() override;
    // OK: the range check of the typed fields, the result, the descriptions of database mode.
    void accept() override;

    // Recomposes from the value boxes' texts / from the value lists' selected entries.
    void UpdateComputedId();
    void UpdateComputedIdFromLists();
    // A value picked from the list of field k (1 to 3 for the second to the fourth field).
    void OnSelchangeValue(int k);

    // Digit counts of fields 2 to 4 in the base of the opening (the width of their values' padding).
    uint32_t nDigitsField2 = 0;
    uint32_t nDigitsField3 = 0;
    uint32_t nDigitsField4 = 0;

    // Rows k = 0 to 3 of the fields.
    QLabel *m_alblCaption[4] = {};
    QComboBox *m_cboField1 = nullptr;     // field 1
    QLineEdit *m_aedtValue[4] = {};       // plain mode, k = 1 to 3
    QComboBox *m_acboValue[4] = {};       // database mode, k = 1 to 3
    QLabel *m_alblDescription[4] = {};    // database mode, k = 1 to 3
    QComboBox *m_acboDescription[4] = {}; // database mode, k = 1 to 3

protected:
    void OnHex() override;
    void OnDec() override;
    QString HelpDestination() const override { return QStringLiteral("68"); }

private:
    bool Shows(int k) const { return uint32_t(k) < m_fields.count && m_fields.field[k].usable; }
    // The text of field k's value box (the list's edit in database mode).
    QString ValueText(int k) const;
    void SetValueText(int k, const QString &text);
    QWidget *ValueBox(int k) const;
    void SetValueLimit(int k);
    uint32_t &DigitsOf(int k);
    void FillField1List();
    void Switch(bool hex);
    void ShowComposed(uint32_t id);

    filters::IdLayoutFields m_fields;
    std::unique_ptr<CHeaderValueLists> m_apLists[4];
};
