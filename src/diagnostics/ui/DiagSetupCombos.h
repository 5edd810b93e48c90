#pragma once
// The list rules the setup dialog's identifier and extended-address lists share: the prefix search (case
// ignored, over the whole list), the selection by prefix and the sorted insert of the identifier lists.
// An item stands for its entry ("243 - DefaultID"), which the lists search, sort and hand on; the item shows the
// entry with the name "DefaultID" in the running language.
#include "framework/ui/controls/NamedItems.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QString>

// The entry as its item shows it: "DefaultID" after the identifier translated, any other entry as it is.
inline QString DiagShownIdText(const QString &entry)
{
    static const QString name = QStringLiteral(" - DefaultID");
    if (!entry.endsWith(name))
        return entry;
    return entry.left(entry.size() - name.size()) + QStringLiteral(" - ") +
           QCoreApplication::translate("CDiagSetupDlg", "DefaultID");
}

// Adds (inserts before index) the item of an entry.
inline void DiagComboInsertItem(QComboBox *combo, int index, const QString &entry)
{
    framework::InsertNamedItem(combo, index, entry, DiagShownIdText(entry));
}
inline void DiagComboAddItem(QComboBox *combo, const QString &entry)
{
    DiagComboInsertItem(combo, combo->count(), entry);
}

// Shows every item's entry in the running language again (after a language change).
inline void DiagComboRetranslate(QComboBox *combo)
{
    for (int i = 0; i < combo->count(); ++i)
        combo->setItemText(i, DiagShownIdText(framework::NameOfItem(combo, i)));
}

// The first item that begins with the text, case ignored; -1 for none (and for an empty text).
inline int DiagComboFindPrefix(const QComboBox *combo, const QString &text)
{
    if (text.isEmpty())
        return -1;
    for (int i = 0; i < combo->count(); ++i) {
        if (framework::NameOfItem(combo, i).startsWith(text, Qt::CaseInsensitive))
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
    while (at < combo->count() && QString::compare(framework::NameOfItem(combo, at), text, Qt::CaseInsensitive) <= 0)
        ++at;
    DiagComboInsertItem(combo, at, text);
    if (combo->count() == 1)
        combo->setCurrentIndex(-1);
}

// Adds the text unless an item already begins with it.
inline void DiagComboAddUnlessListed(QComboBox *combo, const QString &text)
{
    if (DiagComboFindPrefix(combo, text) < 0)
        DiagComboAddSorted(combo, text);
}
