// Every edit with a hexadecimal or decimal character rule lets the keys that change no text through: Ctrl+A,
// Ctrl+C, Shift with the arrows, Home and End select, copy and move without a message, in either base, and the
// digit typed next goes into the edit.
#include "SelectionKeys.h"

#include "app/TavorlinApp.h"
#include "channels/ui/HexRegisterEdit.h"
#include "diagnostics/ui/FuncExtIDEdit.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/ComboNotifyEdit.h"
#include "framework/ui/controls/FloatEdit.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/Serv3BEdit.h"
#include "framework/ui/controls/ValidateEdit.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace {

struct EditCase {
    const char *name;
    bool hex; // the base every entry flag is set to
    std::function<QLineEdit *(QWidget *parent)> make;
};

TEST(SelectionKeys, EveryCheckedLineEditSelectsAndCopiesWithoutAMessage)
{
    const EditCase cases[] = {
        {"CNotifyEdit", true, [](QWidget *p) { return new CNotifyEdit(p); }},
        {"CNotifyEdit", false, [](QWidget *p) { return new CNotifyEdit(p); }},
        {"CFilterEdit", true, [](QWidget *p) { return new CFilterEdit(p); }},
        {"CFilterEdit", false, [](QWidget *p) { return new CFilterEdit(p); }},
        {"CHexRegisterEdit", true, [](QWidget *p) { return new CHexRegisterEdit(p); }},
        {"CFloatEdit", false, [](QWidget *p) { return new CFloatEdit(p); }},
        {"CFloatEdit integer", false,
         [](QWidget *p) {
             auto *e = new CFloatEdit(p);
             e->SetInputOptions(true, true, false);
             return e;
         }},
        {"CFuncExtIDEdit", true, [](QWidget *p) { return new CFuncExtIDEdit(p); }},
        {"CValidateEdit", true, [](QWidget *p) { return new CValidateEdit(p); }},
        {"CComboNotifyEdit", true, [](QWidget *p) { return (new CComboNotifyEdit(p))->lineEdit(); }},
        {"CComboNotifyEdit", false, [](QWidget *p) { return (new CComboNotifyEdit(p))->lineEdit(); }},
    };
    for (const EditCase &c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.hex ? " hexadecimal" : " decimal"));
        g_bHexEntryMode = c.hex ? 1 : 0;
        TheApp().m_bFilterHexEntry = c.hex ? 1 : 0;
        COzmGlobalsMgr::GetInstance()->m_bHexIdEntry = c.hex ? 1 : 0;
        QWidget window;
        QLineEdit *edit = c.make(&window);
        edit->setText(QStringLiteral("12"));
        window.show();
        edit->setFocus();
        testing_support::ExpectSelectionKeysChangeNothing(edit);
    }
    g_bHexEntryMode = 0;
    TheApp().m_bFilterHexEntry = 0;
    COzmGlobalsMgr::GetInstance()->m_bHexIdEntry = 0;
}

// The grouped byte field of the diagnostic services: Ctrl+C copies as its context menu's Copy does (a paste then
// knows the copied mode).
TEST(SelectionKeys, TheGroupedByteFieldSelectsAndCopiesInItsMode)
{
    QWidget window;
    auto *edit = new CServ3BEdit(&window);
    edit->m_nMode = 1;
    edit->setPlainText(QStringLiteral("1A 2B"));
    window.show();
    edit->setFocus();
    testing_support::ExpectSelectionKeysChangeNothing(edit);
    EXPECT_EQ(edit->CopiedMode(), 1);
}

} // namespace

namespace {

// The keys the dialog handles (Tab, Enter, Escape) reach no character rule; a blank is a typed character and is
// refused as one.
TEST(SelectionKeys, DialogKeysPassAndABlankIsRefused)
{
    g_bHexEntryMode = 1;
    QWidget window;
    auto *edit = new CNotifyEdit(&window);
    edit->setText(QStringLiteral("12"));
    window.show();
    edit->setFocus();
    testing_support::Messages().Clear();
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Escape})
        QTest::keyClick(edit, key);
    EXPECT_EQ(testing_support::Messages().Count(), 0) << testing_support::Messages().LastText().toStdString();
    // Delete removes the character after the caret, as Backspace does the one before it.
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), QStringLiteral("2"));
    EXPECT_EQ(testing_support::Messages().Count(), 0) << testing_support::Messages().LastText().toStdString();
    QTest::keyClick(edit, Qt::Key_Space);
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{QStringLiteral("Not a valid hexadecimal digit.")});
    EXPECT_EQ(edit->text(), QStringLiteral("2"));
    g_bHexEntryMode = 0;
}

} // namespace
