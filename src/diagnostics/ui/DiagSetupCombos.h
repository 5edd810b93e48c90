#pragma once
// The list rules the setup dialog's identifier and extended-address lists share: the prefix search (case
// ignored, over the whole list), the selection by prefix and the sorted insert of the identifier lists.
#include <QComboBox>
#include <QString>

// The first item that begins with the text, case ignored; -1 for none (and for an empty text).
inline int DiagComboFindPrefix(const QComboBox *combo, const QString &text)
{
    if (text.isEmpty())
        return -1;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

// Selects the first item that begins with the text; false (selection unchanged) when none does.
inline bool DiagComboSelectByPrefix(QComboBox *combo, const QString &text)
{
    const int at = DiagComboFindPrefix(combo, text);
    if (at < 0)
        return false;
    combo->setCurrentIndex(at);
    return true;
}

// Selects the first item that begins with the text, else the first item (nothing in an empty list).
inline void DiagComboSelectPrefixOrFirst(QComboBox *combo, const QString &text)
{
    if (!DiagComboSelectByPrefix(combo, text) && combo->count() > 0)
        combo->setCurrentIndex(0);
}

// The identifier lists keep their items sorted; the first item added to an empty list is not selected.
inline void DiagComboAddSorted(QComboBox *combo, const QString &text)
{
    int at = 0;
    while (at < combo->count() && QString::compare(combo->itemText(at), text, Qt::CaseInsensitive) <= 0)
        ++at;
    combo->insertItem(at, text);
    if (combo->count() == 1)
        combo->setCurrentIndex(-1);
}

// Adds the text unless an item already begins with it.
inline void DiagComboAddUnlessListed(QComboBox *combo, const QString &text)
{
    if (DiagComboFindPrefix(combo, text) < 0)
        DiagComboAddSorted(combo, text);
}
