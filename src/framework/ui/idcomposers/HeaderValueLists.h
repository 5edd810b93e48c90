#pragma once
// One header field of a frame-identifier composer in database mode: a list of the values that the channel's
// HeaderDetails table names (its edit takes other values) beside a parallel list of their descriptions. Entry i of
// the description list describes entry i of the value list. The entries are written in the dialog's base and
// rewritten when the base is switched, so that every value is read in the base it is shown in.
#include "filters/HeaderDetailsValues.h"

#include <QString>

#include <cstdint>

class CHeaderDetGen;
class QComboBox;

class CHeaderValueLists {
public:
    CHeaderValueLists(QComboBox *values, QComboBox *descriptions, filters::HeaderField field);

    // Appends the field's values (written with width digits, 0 for none) and their descriptions.
    void Fill(CHeaderDetGen &set, bool hex, int width);
    // Selects the entry of the value and its description; a value not listed is appended and selected, the
    // description list keeping its selection.
    void SelectOrAppend(const QString &text, bool hex);
    // After a value was picked: selects the description stored for it, when the list holds one.
    void SelectStoredDescription(CHeaderDetGen &set, bool hex);
    // The entries and the edit text (as it was before the switch) read in the other base and written in hex or
    // decimal (width digits, 0 none); the selection stays.
    void Rewrite(bool hex, int width, const QString &editText);
    // Stores the description typed for the value in the edit (nothing for an empty description).
    filters::DescriptionWrite StoreDescription(CHeaderDetGen &set, bool hex) const;

    // The text of the selected entry; with none selected the edit's text.
    QString SelectedText() const;
    QString EditText() const;

    QComboBox *Values() const { return m_pValues; }
    QComboBox *Descriptions() const { return m_pDescriptions; }
    const filters::HeaderField &Field() const { return m_field; }

private:
    QComboBox *m_pValues;
    QComboBox *m_pDescriptions;
    filters::HeaderField m_field;
};
