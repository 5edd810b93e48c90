#include "framework/ui/controls/NamedItems.h"

#include <QComboBox>
#include <QVariant>

#include <algorithm>

namespace framework {

namespace {

// The role the name is kept in: a role of its own, so that a list using the user role keeps what it held.
constexpr int kNameRole = Qt::UserRole + 0x4E4D;

} // namespace

void AddNamedItem(QComboBox *combo, const QString &name, const QString &shown)
{
    InsertNamedItem(combo, combo->count(), name, shown);
}

void InsertNamedItem(QComboBox *combo, int index, const QString &name, const QString &shown)
{
    combo->insertItem(index, shown);
    // insertItem puts an index past the end at the end.
    combo->setItemData(index < 0 ? 0 : std::min(index, combo->count() - 1), name, kNameRole);
}

QString NameOfItem(const QComboBox *combo, int index)
{
    if (index < 0 || index >= combo->count())
        return QString();
    const QVariant name = combo->itemData(index, kNameRole);
    return name.isValid() ? name.toString() : combo->itemText(index);
}

QString CurrentName(const QComboBox *combo)
{
    return NameOfItem(combo, combo->currentIndex());
}

int FindName(const QComboBox *combo, const QString &name)
{
    for (int i = 0; i < combo->count(); ++i)
        if (NameOfItem(combo, i) == name)
            return i;
    return -1;
}

} // namespace framework
