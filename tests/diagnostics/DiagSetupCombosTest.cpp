// The list rules of the setup dialog's identifier lists on their own: the prefix search, the selections it makes,
// the sorted insert, and the default entry shown in the language while the list keeps its English entry.
#include "MarkedLanguage.h"

#include "diagnostics/ui/DiagSetupCombos.h"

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

} // namespace

TEST(DiagSetupCombos, ThePrefixSearchAndTheSelectionsItMakes)
{
    const struct {
        const char *name;
        QStringList items;
        const char *text;
        int found;         // DiagComboFindPrefix
        int bySelect;      // the selection after DiagComboSelectByPrefix from 1 (or -1 in an empty list)
        bool selected;     // its result
        int prefixOrFirst; // the selection after DiagComboSelectPrefixOrFirst from none
    } cases[] = {
        {"first item", {"243 - DefaultID", "245 - Body", "7E0"}, "243", 0, 0, true, 0},
        {"case ignored", {"18DA10F1 - DefaultID", "7e0"}, "7E", 1, 1, true, 1},
        {"none begins so", {"243 - DefaultID", "245 - Body"}, "7E0", -1, 1, false, 0},
        {"empty text", {"243 - DefaultID", "245 - Body"}, "", -1, 1, false, 0},
        {"one item, no match", {"243 - DefaultID"}, "7E0", -1, 0, false, 0},
        {"empty list", {}, "243", -1, -1, false, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QComboBox box;
        for (const QString &item : c.items)
            DiagComboAddItem(&box, item);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(DiagComboFindPrefix(&box, text), c.found);
        box.setCurrentIndex(std::min(1, int(box.count()) - 1));
        EXPECT_EQ(DiagComboSelectByPrefix(&box, text), c.selected);
        EXPECT_EQ(box.currentIndex(), c.bySelect);
        box.setCurrentIndex(-1);
        DiagComboSelectPrefixOrFirst(&box, text);
        EXPECT_EQ(box.currentIndex(), c.prefixOrFirst);
    }
}

// The entries stay sorted by their English text in every language, the first one added to an empty list is not
// chosen, and an entry already listed (by its beginning) is not added again.
TEST(DiagSetupCombos, EntriesAreSortedAndShownInTheLanguage)
{
    for (const testing_support::Language &l : testing_support::kLanguages) {
        SCOPED_TRACE(l.name);
        const auto language = l.Install({QStringLiteral("CDiagSetupDlg")});
        const QString shown = l.Shown(QStringLiteral("DefaultID"));
        QComboBox box;
        DiagComboAddUnlessListed(&box, QStringLiteral("7E0"));
        EXPECT_EQ(box.currentIndex(), -1);
        DiagComboAddUnlessListed(&box, QStringLiteral("243 - DefaultID"));
        DiagComboAddUnlessListed(&box, QStringLiteral("24 - Short"));
        DiagComboAddUnlessListed(&box, QStringLiteral("243")); // listed: "243 - DefaultID" begins so
        DiagComboAddSorted(&box, QStringLiteral("7df"));
        EXPECT_EQ(Texts(box), (QStringList{"24 - Short", "243 - " + shown, "7df", "7E0"})); // case ignored
        EXPECT_EQ(framework::NameOfItem(&box, 1), QStringLiteral("243 - DefaultID"));
        // A name that only ends in the word, or holds it elsewhere, is a user's name and stays.
        EXPECT_EQ(DiagShownIdText(QStringLiteral("243 - MyDefaultID")), QStringLiteral("243 - MyDefaultID"));
        EXPECT_EQ(DiagShownIdText(QStringLiteral("243 - DefaultID2")), QStringLiteral("243 - DefaultID2"));
        EXPECT_EQ(DiagShownIdText(QStringLiteral("DefaultID")), QStringLiteral("DefaultID"));
        // Shown again after a change of language: the English entry, the new text.
        box.setItemText(1, QStringLiteral("stale"));
        DiagComboRetranslate(&box);
        EXPECT_EQ(box.itemText(1), QStringLiteral("243 - ") + shown);
        EXPECT_EQ(box.itemText(0), QStringLiteral("24 - Short"));
    }
}
