// List box items that show one text and stand for another: where an item goes, the name each item stands for
// (its text when it has none), the chosen one's name and the search by name.
#include "framework/ui/controls/NamedItems.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

QStringList Texts(const QComboBox &box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.itemText(i);
    return out;
}

QStringList Names(const QComboBox &box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << framework::NameOfItem(&box, i);
    return out;
}

} // namespace

TEST(NamedItems, AnInsertedItemKeepsItsNameWhereverItGoes)
{
    const struct {
        const char *name;
        int index;
        QStringList texts, names;
    } cases[] = {
        {"at the end", 2, {"Eins", "Zwei", "Neu"}, {"One", "Two", "New"}},
        {"past the end", 7, {"Eins", "Zwei", "Neu"}, {"One", "Two", "New"}},
        {"first", 0, {"Neu", "Eins", "Zwei"}, {"New", "One", "Two"}},
        {"before the first", -3, {"Neu", "Eins", "Zwei"}, {"New", "One", "Two"}},
        {"between", 1, {"Eins", "Neu", "Zwei"}, {"One", "New", "Two"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QComboBox box;
        framework::AddNamedItem(&box, QStringLiteral("One"), QStringLiteral("Eins"));
        framework::AddNamedItem(&box, QStringLiteral("Two"), QStringLiteral("Zwei"));
        framework::InsertNamedItem(&box, c.index, QStringLiteral("New"), QStringLiteral("Neu"));
        EXPECT_EQ(Texts(box), c.texts);
        EXPECT_EQ(Names(box), c.names);
    }
}

TEST(NamedItems, AnItemWithoutANameStandsForItsText)
{
    QComboBox box;
    box.addItem(QStringLiteral("7DF"), 42); // data of the list's own role stays its own
    framework::AddNamedItem(&box, QStringLiteral("None"), QStringLiteral("Keine"));
    box.addItem(QStringLiteral("None"));
    EXPECT_EQ(Names(box), (QStringList{"7DF", "None", "None"}));
    EXPECT_EQ(box.itemData(0).toInt(), 42);
    EXPECT_EQ(framework::NameOfItem(&box, -1), QString());
    EXPECT_EQ(framework::NameOfItem(&box, 3), QString());
    // The first item of the name is found, also when another shows the name as its text.
    EXPECT_EQ(framework::FindName(&box, QStringLiteral("None")), 1);
    EXPECT_EQ(framework::FindName(&box, QStringLiteral("7DF")), 0);
    EXPECT_EQ(framework::FindName(&box, QStringLiteral("Keine")), -1);
    EXPECT_EQ(framework::FindName(&box, QString()), -1);
}

TEST(NamedItems, TheChosenItemsName)
{
    QComboBox box;
    EXPECT_EQ(framework::CurrentName(&box), QString());
    framework::AddNamedItem(&box, QStringLiteral("Normal"), QStringLiteral("通常"));
    framework::AddNamedItem(&box, QStringLiteral("WakeUp"), QStringLiteral("ウェイクアップ"));
    box.setCurrentIndex(1);
    EXPECT_EQ(framework::CurrentName(&box), QStringLiteral("WakeUp"));
    box.setCurrentIndex(0);
    EXPECT_EQ(framework::CurrentName(&box), QStringLiteral("Normal"));
    box.setCurrentIndex(-1);
    EXPECT_EQ(framework::CurrentName(&box), QString());
    // A name's item is found after the texts change with the language.
    box.setItemText(1, QStringLiteral("Aufwecken"));
    EXPECT_EQ(framework::FindName(&box, QStringLiteral("WakeUp")), 1);
}
