#pragma once
// Items of a list box that show a word in the running language while the program reads back, compares and stores
// the English name they stand for (a row's frame type, a default identifier): the name is the item's data. An item
// added as plain text stands for its text, so lists of names or numbers need nothing of this.
#include <QString>

class QComboBox;

namespace framework {

// Adds (or inserts before index) an item that shows `shown` and stands for `name`.
void AddNamedItem(QComboBox *combo, const QString &name, const QString &shown);
void InsertNamedItem(QComboBox *combo, int index, const QString &name, const QString &shown);

// The name an item stands for: its name when it has one, its text else; empty for an index outside the list.
QString NameOfItem(const QComboBox *combo, int index);

// The name of the chosen item; empty when none is chosen.
QString CurrentName(const QComboBox *combo);

// The first item that stands for the name (compared exactly); -1 when none does.
int FindName(const QComboBox *combo, const QString &name);

} // namespace framework
