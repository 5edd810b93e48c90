/*
 * Fills two combo boxes for one header field and keeps their selections in step, numbers as text
 * in one and descriptions in the other. The numbers are held here only as entry texts, which are
 * parsed again for each comparison or database call, so the caller must pass the base the texts
 * stand in.
 */
#include "framework/ui/idcomposers/HeaderValueLists.h"

#include "filters/FrameIdNumbers.h"

#include <QComboBox>
#include <QSignalBlocker>

using filters::IdNumberText;
using filters::ReadIdNumber;

CHeaderValueLists::CHeaderValueLists(QComboBox *values, QComboBox *descriptions, filters::HeaderField field)
    : m_pValues(values), m_pDescriptions(descriptions), m_field(field)
{
}

void CHeaderValueLists::Fill(CHeaderDetGen &set, bool hex, int width)
{
    for (const filters::HeaderValue &v : filters::ReadHeaderValues(set, m_field)) {
        m_pValues->addItem(IdNumberText(uint32_t(v.value), hex, width));
        m_pDescriptions->addItem(v.description);
    }
    // A combo box selects the first entry added to an empty list, so both are put back to no
    // selection.
    m_pValues->setCurrentIndex(-1);
    m_pDescriptions->setCurrentIndex(-1);
}

void CHeaderValueLists::SelectOrAppend(const QString &text, bool hex)
{
    // By value, not by the text's prefix: a decimal 10 would otherwise find an entry 100.
    const uint32_t value = ReadIdNumber(text, hex);
    for (int i = 0; i < m_pValues->count(); ++i) {
        if (ReadIdNumber(m_pValues->itemText(i), hex) == value) {
            m_pValues->setCurrentIndex(i);
            // Appended values have no description entry: after three listed values the next one
            // sits at index 3, and 3 < 3 fails.
            if (i < m_pDescriptions->count())
                m_pDescriptions->setCurrentIndex(i);
            return;
        }
    }
    m_pValues->addItem(text);
    m_pValues->setCurrentIndex(m_pValues->count() - 1);
}

void CHeaderValueLists::SelectStoredDescription(CHeaderDetGen &set, bool hex)
{
    const QString text = SelectedText();
    if (text.isEmpty())
        return;
    const std::optional<QString> stored = filters::StoredDescription(set, m_field, int32_t(ReadIdNumber(text, hex)));
    if (!stored)
        return;
    // The same text first; else the first entry that begins with it, case ignored.
    int found = m_pDescriptions->findText(*stored, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found < 0)
        found = m_pDescriptions->findText(*stored, Qt::MatchStartsWith);
    if (found >= 0)
        m_pDescriptions->setCurrentIndex(found);
}

void CHeaderValueLists::Rewrite(bool hex, int width, const QString &editText)
{
    const int selected = m_pValues->currentIndex();
    // The old texts are in the other base, hence !hex below: decimal 16 becomes hexadecimal 10.
    // Blocked signals keep connected slots from seeing a list half in each base.
    const QSignalBlocker block(m_pValues);
    for (int i = 0; i < m_pValues->count(); ++i)
        m_pValues->setItemText(i, IdNumberText(ReadIdNumber(m_pValues->itemText(i), !hex), hex, width));
    m_pValues->setCurrentIndex(selected);
    // Set last, because rewriting the selected entry also replaces the edit's text.
    m_pValues->setEditText(editText.trimmed().isEmpty() ? QString()
                                                        : IdNumberText(ReadIdNumber(editText, !hex), hex, width));
}

filters::DescriptionWrite CHeaderValueLists::StoreDescription(CHeaderDetGen &set, bool hex) const
{
    const QString description = m_pDescriptions->currentText();
    if (description.isEmpty())
        return filters::DescriptionWrite::None;
    return filters::StoreDescription(set, m_field, int32_t(ReadIdNumber(EditText(), hex)), description);
}

QString CHeaderValueLists::SelectedText() const
{
    // Typing in the edit can leave the current index as it was, so the entry's text and the edit's
    // may differ.
    const int i = m_pValues->currentIndex();
    return i >= 0 ? m_pValues->itemText(i) : m_pValues->currentText();
}

QString CHeaderValueLists::EditText() const
{
    return m_pValues->currentText();
}
