// The in-place drop-down list of a table cell: its list opens and closes, F5 in the open list cancels, and the
// keys that end the edit are kept from the window's shortcuts while no other key is.
#include "PumpUntil.h"
#include "TestMain.h"

#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/ListCombo.h"
#include "framework/ui/controls/ListNotify.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {
// Parent window of the table and receiver of its notifications: each record that reaches it is
// kept, so a test can tell how often and with what result an edit ended.
class ComboDialog : public QWidget, public IListNotifyReceiver {
public:
    QTableWidget *list = new QTableWidget(4, 4, this);
    QList<NmLvDispInfo> records;
    ComboDialog()
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(list);
        framework::SetControlId(list, 1001);
        resize(400, 200);
        show();
        activateWindow();
        // The focus tests need an active window. EXPECT is used because ASSERT returns from the
        // function, which a constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
        list->setFocus();
    }
    long OnListNotify(int, const NmLvDispInfo &info) override
    {
        records << info;
        return 0;
    }
    QRect Cell(int r, int c) const { return list->visualRect(list->model()->index(r, c)); }
};

// Each combo is given the address of this list, so it has to outlive them; index 1 is "Periodic".
const QStringList kEntries = {"One Shot", "Periodic"};
} // namespace

TEST(ListComboDropDown, ItsListOpensAndClosingItEndsTheEditWithTheShownEntry)
{
    ComboDialog dlg;
    auto *combo = new CListCombo(1, 2, &kEntries, 1);
    ASSERT_TRUE(combo->Create(dlg.Cell(1, 2), dlg.list, 1012));
    combo->showPopup();
    EXPECT_TRUE(combo->view()->isVisible());
    EXPECT_TRUE(dlg.records.isEmpty());
    combo->hidePopup();
    ASSERT_FALSE(combo->view()->isVisible());
    // The record may arrive through the event loop after the list has closed, so the test pumps
    // events instead of looking at once.
    ASSERT_TRUE(testing_support::PumpUntil([&] { return !dlg.records.isEmpty(); }, "the end of the edit"));
    ASSERT_EQ(dlg.records.size(), 1);
    EXPECT_TRUE(dlg.records[0].hasText);
    EXPECT_EQ(dlg.records[0].text, "Periodic");
    delete combo;
}

// Another field taking the focus ends the edit with the shown entry, and the focus stays where the user put it.
TEST(ListComboDropDown, AnotherFieldTakingTheFocusEndsTheEditAndKeepsTheFocus)
{
    ComboDialog dlg;
    auto *other = new QLineEdit(&dlg);
    dlg.layout()->addWidget(other);
    auto *combo = new CListCombo(1, 2, &kEntries, 1);
    ASSERT_TRUE(combo->Create(dlg.Cell(1, 2), dlg.list, 1012));
    combo->setFocus();
    // Without the focus in the combo first, moving it to the line edit would not end the edit.
    ASSERT_EQ(QApplication::focusWidget(), combo);
    other->setFocus();
    ASSERT_TRUE(testing_support::PumpUntil([&] { return !dlg.records.isEmpty(); }, "the end of the edit"));
    QCoreApplication::sendPostedEvents(); // whatever the end of the edit posted has run
    QCoreApplication::processEvents();
    // Looked at after the pending events have run, so a late return of the focus to the table
    // would show here.
    EXPECT_EQ(QApplication::focusWidget(), other);
    ASSERT_EQ(dlg.records.size(), 1);
    EXPECT_TRUE(dlg.records[0].hasText);
    EXPECT_EQ(dlg.records[0].text, "Periodic");
    delete combo;
}

TEST(ListComboDropDown, F5InTheOpenListClosesItAndCancels)
{
    ComboDialog dlg;
    auto *combo = new CListCombo(1, 2, &kEntries, 0);
    ASSERT_TRUE(combo->Create(dlg.Cell(1, 2), dlg.list, 1012));
    combo->showPopup();
    ASSERT_TRUE(combo->view()->isVisible());
    // The key goes to the popup's view, since that is what has the keyboard while the list is
    // open.
    QTest::keyClick(combo->view(), Qt::Key_F5);
    ASSERT_FALSE(combo->view()->isVisible());
    ASSERT_TRUE(testing_support::PumpUntil([&] { return !dlg.records.isEmpty(); }, "the end of the edit"));
    ASSERT_EQ(dlg.records.size(), 1);
    // A record without text is the sign of a cancelled edit; in the tests above the same flag is
    // true and the text is the entry shown.
    EXPECT_FALSE(dlg.records[0].hasText);
    delete combo;
}

TEST(ListComboDropDown, OnlyTheKeysThatEndTheEditAreKeptFromShortcuts)
{
    ComboDialog dlg;
    auto *combo = new CListCombo(1, 2, &kEntries, 0);
    ASSERT_TRUE(combo->Create(dlg.Cell(1, 2), dlg.list, 1012));
    const struct {
        Qt::Key key;
        bool kept;
    } cases[] = {{Qt::Key_Return, true}, {Qt::Key_Enter, true}, {Qt::Key_Escape, true},
                 {Qt::Key_A, false},     {Qt::Key_F5, false}};
    for (const auto &c : cases) {
        // Qt sends this event ahead of shortcut handling; a widget that accepts it gets the key as
        // an ordinary press and the shortcut does not fire.
        QKeyEvent e(QEvent::ShortcutOverride, c.key, Qt::NoModifier);
        // The flag has to start cleared, or a key the combo leaves alone would look like one it
        // kept.
        e.ignore();
        QCoreApplication::sendEvent(combo, &e);
        EXPECT_EQ(e.isAccepted(), c.kept) << "key " << c.key;
    }
    delete combo;
}
