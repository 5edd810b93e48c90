/*
 * Drives the edit controls with simulated keys, clicks and pastes, and checks the text, the caret
 * and the messages that follow. The entry mode of the notify, filter and combo fields lies in
 * shared state outside the field: a global, the application object and the globals manager.
 * CServ3BEdit instead has its mode in its own member. Messages are gathered in one recorder, so a
 * count covers everything reported since it was last cleared. The clipboard is shared as well, so
 * its content must be set before a paste.
 */
#include "TestMain.h"

#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/ComboNotifyEdit.h"
#include "framework/ui/controls/FloatEdit.h"
#include "framework/ui/controls/LinInPlaceEditors.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/Serv3BEdit.h"
#include "framework/ui/controls/ValidateEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {
// Gives the message numbers recorded so far in the order they came, so a comparison checks both
// which messages appeared and their sequence.
QList<unsigned> Ids()
{
    return testing_support::Messages().Ids();
}
} // namespace

TEST(NotifyEdit, DecimalModeRefusesLetterWithMessageOnlyWhenErrorsShown)
{
    g_bHexEntryMode = 0;
    CNotifyEdit edit;
    QTest::keyClicks(&edit, "1a2");
    EXPECT_EQ(edit.text(), "12");
    EXPECT_EQ(Ids(), QList<unsigned>{63247});
    edit.SetShowErrors(false);
    QTest::keyClicks(&edit, "b");
    EXPECT_EQ(edit.text(), "12");
    // The count covers the whole test: the 1 is the message for the "a", and the refused "b" added
    // none.
    EXPECT_EQ(testing_support::Messages().Count(), 1);
}

TEST(NotifyEdit, HexModeUpperCasesOnlyWhenAsked)
{
    g_bHexEntryMode = 1;
    CNotifyEdit edit;
    QTest::keyClicks(&edit, "af");
    EXPECT_EQ(edit.text(), "af");
    // The flag acts on characters typed from now on; the "af" already in the field keeps its case.
    edit.m_bUpperCase = true;
    QTest::keyClicks(&edit, "b");
    EXPECT_EQ(edit.text(), "afB");
    QTest::keyClicks(&edit, "g");
    EXPECT_EQ(edit.text(), "afB");
    EXPECT_EQ(Ids(), QList<unsigned>{63222});
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "af");
}

TEST(NotifyEdit, PasteShortcutIsRefusedLikeItsControlCharacter)
{
    g_bHexEntryMode = 1;
    QApplication::clipboard()->setText("zz");
    CNotifyEdit edit;
    edit.SetShowErrors(false);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    // Shift+Insert is the second standard paste key and types no character, so the character rule
    // alone would not stop it.
    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(edit.text(), "");
}

TEST(FilterEdit, HexModeTakesXRefusesYAndG)
{
    TheApp().m_bFilterHexEntry = 1;
    CFilterEdit edit;
    // The letter is upper-cased before the rule sees it: x enters as X and a as A, while y is
    // judged as Y and gives 63248. The G then gives 63222, and typing goes on after each refusal.
    QTest::keyClicks(&edit, "1xyGa");
    EXPECT_EQ(edit.text(), "1XA");
    EXPECT_EQ(Ids(), (QList<unsigned>{63248, 63222}));
}

TEST(FilterEdit, DecimalModeRefusesLetters)
{
    CFilterEdit edit; // the application starts in decimal filter entry
    QTest::keyClicks(&edit, "7x");
    EXPECT_EQ(edit.text(), "7");
    EXPECT_EQ(Ids(), QList<unsigned>{63247});
}

TEST(FloatEdit, DefaultTakesOnePointAndDropsMinusSilently)
{
    // The second point is a repeat and is reported with 63255. The minus is not allowed by the
    // default options at all, so it is dropped without a message.
    CFloatEdit edit;
    QTest::keyClicks(&edit, "12.5");
    QTest::keyClick(&edit, Qt::Key_Period);
    QTest::keyClick(&edit, Qt::Key_Minus);
    EXPECT_EQ(edit.text(), "12.5");
    EXPECT_EQ(Ids(), QList<unsigned>{63255});
}

TEST(FloatEdit, IntegerNegativeTakesMainMinusOnceNeverKeypadMinusOrPoint)
{
    CFloatEdit edit;
    edit.SetInputOptions(true, true, false);
    // The keypad minus is dropped silently because integers take only the main one. The next minus
    // goes in, the point is dropped silently, and the last minus is a repeat, which accounts for
    // the single 63254.
    QTest::keyClick(&edit, Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(&edit, Qt::Key_Minus);
    QTest::keyClicks(&edit, "42");
    QTest::keyClick(&edit, Qt::Key_Period);
    QTest::keyClick(&edit, Qt::Key_Minus);
    EXPECT_EQ(edit.text(), "-42");
    EXPECT_EQ(Ids(), QList<unsigned>{63254});
}

TEST(FloatEdit, ShiftedDigitSymbolAndPasteDoNotPass)
{
    QApplication::clipboard()->setText("99");
    CFloatEdit edit;
    // The rule goes by the key and not by the physical position, so "!" is no digit although it
    // shares a key with 1. A 1 from the keypad does count as a digit.
    QTest::keyClick(&edit, Qt::Key_Exclam, Qt::ShiftModifier); // Shift+1 types "!"
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_1, Qt::KeypadModifier);
    EXPECT_EQ(edit.text(), "1");
    // The caret must move before the 1, or Delete would have nothing to remove. Both keys pass the
    // filter as navigation.
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

TEST(FloatEdit, UnfilteredTakesEverything)
{
    CFloatEdit edit;
    edit.SetInputOptions(false, false, true);
    QTest::keyClicks(&edit, "a-1.2.");
    EXPECT_EQ(edit.text(), "a-1.2.");
}

TEST(Serv3BEdit, HexGroupsAndHandClosedGroups)
{
    CServ3BEdit edit;
    // Mode 1 is hex; the other tests use 0 for ASCII, 2 for BCD and 3 for bits.
    edit.m_nMode = 1;
    QTest::keyClicks(&edit, "1a2b3c");
    EXPECT_EQ(edit.toPlainText(), "1A 2B 3C");
    edit.clear();
    CServ3BEdit second;
    second.m_nMode = 1;
    QTest::keyClicks(&second, "1 2");
    EXPECT_EQ(second.toPlainText(), "1 2");
}

TEST(Serv3BEdit, BitsAndAsciiModes)
{
    CServ3BEdit bits;
    bits.m_nMode = 3;
    QTest::keyClicks(&bits, "101101");
    EXPECT_EQ(bits.toPlainText(), "1011 01");
    CServ3BEdit ascii;
    ascii.m_nMode = 0;
    QTest::keyClicks(&ascii, "ab");
    // The upper-casing comes from the control. The grouping rule by itself leaves the case alone
    // and turns "ab" into "a b".
    EXPECT_EQ(ascii.toPlainText(), "A B");
}

TEST(Serv3BEdit, BackspaceResetsTheCountersToTheCaret)
{
    CServ3BEdit edit;
    edit.m_nMode = 1;
    QTest::keyClicks(&edit, "1A2");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.toPlainText(), "1A ");
    // The text "1A 2" loses its last digit and the caret stands at 3, which is the start of a
    // group. With a stale column of 1 the next group would be closed after one digit.
    EXPECT_EQ(edit.Column(), 0);
    EXPECT_EQ(edit.CaretCount(), 3);
    QTest::keyClicks(&edit, "2");
    EXPECT_EQ(edit.toPlainText(), "1A 2");
}

TEST(Serv3BEdit, PasteChecksTextAndCopiedMode)
{
    CServ3BEdit edit;
    edit.m_nMode = 1;
    QApplication::clipboard()->setText("01 0a FF");
    edit.OnPaste();
    // A paste goes in as it stands: it is neither upper-cased nor regrouped, unlike typed text.
    EXPECT_EQ(edit.toPlainText(), "01 0a FF");
    QApplication::clipboard()->setText("01-02");
    edit.OnPaste();
    EXPECT_EQ(edit.toPlainText(), "01 0a FF");
    EXPECT_EQ(testing_support::Messages().LastText(), "String is not a hexadecimal value");
    // A clipboard that holds no text (here only other data) pastes nothing: the selected bytes stay.
    auto *other = new QMimeData;
    other->setData(QStringLiteral("application/octet-stream"), QByteArray("\x01\x02", 2));
    // The clipboard takes ownership of the data object, so the test must not delete it.
    QApplication::clipboard()->setMimeData(other);
    // With everything selected, a paste that inserted an empty string would wipe the field, so the
    // check below would notice it.
    edit.selectAll();
    edit.OnPaste();
    EXPECT_EQ(edit.toPlainText(), "01 0a FF");

    // Never copied: pastes only in hex mode.
    CServ3BEdit bcd;
    bcd.m_nMode = 2;
    QApplication::clipboard()->setText("12");
    bcd.OnPaste();
    EXPECT_EQ(bcd.toPlainText(), "");
}

TEST(Serv3BEdit, CopiedModeBelongsToThePastingControl)
{
    // OnCopy remembers the mode the field had at that moment. Text copied in ASCII mode may not go
    // into BCD, so the paste after the switch changes nothing.
    CServ3BEdit edit;
    edit.m_nMode = 0;
    QTest::keyClicks(&edit, "12");
    edit.selectAll();
    edit.OnCopy();
    edit.m_nMode = 2;
    // Moving the caret drops the selection left by selectAll; otherwise a paste would replace the
    // text and not add to it.
    edit.moveCursor(QTextCursor::End);
    edit.OnPaste();
    EXPECT_EQ(edit.toPlainText(), "1 2");

    CServ3BEdit hex;
    hex.m_nMode = 1;
    QTest::keyClicks(&hex, "12");
    hex.selectAll();
    hex.OnCopy();
    hex.m_nMode = 2;
    hex.moveCursor(QTextCursor::End);
    hex.OnPaste();
    // A copy made in hex mode is allowed in BCD. The pasted "12" follows the first one without a
    // blank, since pasting does not group.
    EXPECT_EQ(hex.toPlainText(), "1212");
}

TEST(Serv3BEdit, ContextMenuOffersCopyAndPasteAndMainFramePasteFollowsIt)
{
    // The field is created on the heap so that the test can delete it while the global pointer
    // still names it.
    auto *edit = new CServ3BEdit;
    edit->m_nMode = 1;
    std::unique_ptr<QMenu> menu(edit->CreateContextMenu());
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[0]->text(), "Copy");
    EXPECT_TRUE(menu->actions()[1]->isSeparator());
    EXPECT_EQ(menu->actions()[2]->text(), "Paste");
    // The menu came from CreateContextMenu to be owned by the caller. It goes before the field,
    // because a menu that was a child of the field would otherwise be deleted twice.
    menu.reset();

    PasteIntoContextMenuEdit(); // no field named yet: nothing happens
    g_pContextMenuEdit = edit;
    QApplication::clipboard()->setText("AB");
    PasteIntoContextMenuEdit();
    EXPECT_EQ(edit->toPlainText(), "AB");
    delete edit;
    // The pointer clears itself when the field dies, so the last call finds no field and does
    // nothing.
    EXPECT_TRUE(g_pContextMenuEdit.isNull());
    PasteIntoContextMenuEdit();
}

TEST(Serv3BEdit, TheMenusActionsCopyAndPasteAndDropsAreRefused)
{
    CServ3BEdit edit;
    edit.m_nMode = 1;
    EXPECT_FALSE(edit.acceptDrops()); // dropped text would pass by the grouping and the paste check
    QTest::keyClicks(&edit, "1a2b");
    edit.selectAll();
    // An empty clipboard makes sure that the text found there afterwards comes from the Copy
    // action.
    QApplication::clipboard()->clear();
    std::unique_ptr<QMenu> menu(edit.CreateContextMenu());
    ASSERT_EQ(menu->actions().size(), 3);
    menu->actions()[0]->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1A 2B"));
    edit.moveCursor(QTextCursor::End);
    // The clipboard text brings its own leading blank, because the paste would not add one between
    // the groups.
    QApplication::clipboard()->setText(QStringLiteral(" 3C"));
    menu->actions()[2]->trigger();
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("1A 2B 3C"));
}

TEST(Serv3BEdit, ANewLineStartsAGroupAndOtherKeysReachTheField)
{
    CServ3BEdit edit;
    edit.m_nMode = 1;
    edit.show();
    QTest::keyClicks(&edit, "1a");
    QTest::keyClick(&edit, Qt::Key_Return);
    // Return has to reset the column. After "1A" the group is full, and without the reset the 2
    // would get a blank at the start of the new line.
    EXPECT_EQ(edit.Column(), 0);
    QTest::keyClicks(&edit, "2b");
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("1A\n2B"));
    // A key that types nothing goes to the field itself: Home moves the caret to the line's start.
    QTest::keyClick(&edit, Qt::Key_Home);
    // The line break takes one position of its own, so the second line of "1A\n2B" starts at 3.
    EXPECT_EQ(edit.textCursor().position(), 3);
}

TEST(ValidateEdit, CutsAtFirstInvalidCharacter)
{
    CValidateEdit edit;
    QTest::keyClicks(&edit, "1G");
    EXPECT_EQ(edit.text(), "1");
    EXPECT_EQ(Ids(), QList<unsigned>{63222});
}

TEST(ValidateEdit, UpperCaseStylePasteAndLimitAfterEnable)
{
    CValidateEdit edit;
    edit.SetUpperCaseStyle(true);
    // Disabling and enabling the field must not lose the upper-case style. The typed "a" becomes a
    // valid "A", which is why no message appears.
    edit.setEnabled(false);
    edit.setEnabled(true);
    QTest::keyClicks(&edit, "a");
    EXPECT_EQ(edit.text(), "A");
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    // After the enabling, the field holds two characters at most: b goes in as B and c finds no
    // room.
    QTest::keyClicks(&edit, "bc");
    EXPECT_EQ(edit.text(), "AB");

    CValidateEdit paste;
    QApplication::clipboard()->setText("1G2H");
    paste.paste();
    // The text is cut at the G, so the valid 2 behind it is lost as well, and the two bad letters
    // cause one message and not two.
    EXPECT_EQ(paste.text(), "1");
    EXPECT_EQ(testing_support::Messages().Count(), 1);
}

// A new font reaches the field's text as in a plain line edit: a click finds the same place in the text.
TEST(ValidateEdit, ANewFontReachesTheTextLikeAPlainEdit)
{
    CValidateEdit edit;
    QLineEdit plain;
    for (QLineEdit *e : {static_cast<QLineEdit *>(&edit), &plain}) {
        e->resize(400, 40);
        e->setText(QStringLiteral("ABCDEF"));
        QFont big = e->font();
        // At three times the size the letters lie far apart, so a field that still measured with
        // the old font would give other positions than the plain edit.
        big.setPointSizeF(big.pointSizeF() * 3);
        e->setFont(big);
    }
    // If the plain edit returned 0 everywhere, the comparison below would prove nothing.
    ASSERT_GT(plain.cursorPositionAt(QPoint(120, 20)), 0);
    for (int x = 20; x < 400; x += 25)
        EXPECT_EQ(edit.cursorPositionAt(QPoint(x, 20)), plain.cursorPositionAt(QPoint(x, 20))) << x;
}

TEST(ComboNotifyEdit, DropsNonDigitsSilentlyByTheStoreMode)
{
    CComboNotifyEdit combo;
    QTest::keyClicks(combo.lineEdit(), "1x2f");
    EXPECT_EQ(combo.currentText(), "12");
    // The mode is switched while the combo exists and holds text. It applies to the next key at
    // once, and the f keeps its lower case.
    COzmGlobalsMgr::GetInstance()->m_bHexIdEntry = 1;
    QTest::keyClicks(combo.lineEdit(), "fg");
    EXPECT_EQ(combo.currentText(), "12f");
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

// The combo's edit takes the left button as any edit does (the caret goes where it is clicked); the right and the
// middle button change nothing there.
TEST(ComboNotifyEdit, OnlyTheLeftButtonPlacesTheCaret)
{
    CComboNotifyEdit combo;
    combo.setEditText(QStringLiteral("12345678"));
    combo.resize(200, 30);
    combo.show();
    QLineEdit *edit = combo.lineEdit();
    const QPoint at(edit->fontMetrics().horizontalAdvance(QStringLiteral("12")), edit->height() / 2);
    // The edit itself tells which position belongs to the point, so the test does not depend on
    // margins or font widths.
    const int clicked = edit->cursorPositionAt(at);
    // The position must lie strictly inside the text. At 8 it would equal the caret's starting
    // place, and a button that moves the caret could not be told from one that does not.
    ASSERT_GT(clicked, 0);
    ASSERT_LT(clicked, 8);
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        edit->setCursorPosition(8);
        QTest::mouseClick(edit, button, {}, at);
        EXPECT_EQ(edit->cursorPosition(), 8) << int(button);
    }
    QTest::mouseClick(edit, Qt::LeftButton, {}, at);
    EXPECT_EQ(edit->cursorPosition(), clicked);
    EXPECT_EQ(combo.currentText(), QStringLiteral("12345678"));
}

namespace {
// A paste as the main window's paste key and Edit commands make it: by name, so the field's own paste runs.
void PasteByName(QWidget *w, const QString &clipboard)
{
    QApplication::clipboard()->setText(clipboard);
    // QLineEdit::paste is not virtual, so a call through a base pointer would run the plain paste.
    // The lookup by name starts at the object's actual class and finds a slot declared there; the
    // assertion fails if there is none.
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "paste"));
}
} // namespace

TEST(FieldPaste, APasteByNameGoesThroughTheFieldsCharacterRule)
{
    // A paste is taken whole or not at all: "1.2.3" leaves the field empty and does not put in
    // "1.2". One message at most is reported, however many characters are bad, as "zz-1\nqq"
    // shows.
    struct Case {
        const char *name;
        std::function<QLineEdit *()> make;
        const char *clipboard;
        const char *textAfter;
        QList<unsigned> messages;
    };
    // The fields made by the factories live here until the test ends; the rows work with plain
    // pointers to them.
    std::vector<std::unique_ptr<QWidget>> owned;
    auto keep = [&owned](auto *w) {
        owned.emplace_back(w);
        return w;
    };
    auto notify = [&](bool hex, bool upper, bool errors) {
        // The mode is set when the row runs and not when the table is built, or the last row's
        // mode would apply to all. The parameters are captured by value because they no longer
        // exist by then.
        return [&, hex, upper, errors]() -> QLineEdit * {
            g_bHexEntryMode = hex ? 1 : 0;
            auto *e = keep(new CNotifyEdit);
            e->m_bUpperCase = upper;
            e->SetShowErrors(errors);
            return e;
        };
    };
    auto filter = [&](bool hex) {
        return [&, hex]() -> QLineEdit * {
            TheApp().m_bFilterHexEntry = hex ? 1 : 0;
            return keep(new CFilterEdit);
        };
    };
    auto floating = [&](bool integerOnly, bool negative, const char *text) {
        return [&, integerOnly, negative, text]() -> QLineEdit * {
            // The starting text matters to the rule: "5." holds one point, but after "1." it is
            // the second and is refused.
            auto *e = keep(new CFloatEdit);
            e->SetInputOptions(integerOnly, negative, false);
            e->setText(QString::fromLatin1(text));
            return e;
        };
    };
    const Case cases[] = {
        {"hex field, letters and a line break", notify(true, true, true), "zz-1\nqq", "", {63222}},
        {"hex field, digits upper-cased", notify(true, true, true), "1a2b", "1A2B", {}},
        {"hex field keeps lower case without the option", notify(true, false, true), "1a", "1a", {}},
        {"decimal field", notify(false, false, true), "abc-9", "", {63247}},
        {"decimal field, silent", notify(false, false, false), "12x", "", {}},
        {"decimal field, digits", notify(false, false, true), "123", "123", {}},
        {"decimal field, a control character", notify(false, false, true), "1\t2", "", {63247}},
        {"filter, don't-care mark", filter(true), "1x2", "1X2", {}},
        {"filter, Y", filter(true), "1y", "", {63248}},
        {"filter, G", filter(true), "1g", "", {63222}},
        {"filter, decimal", filter(false), "7x", "", {63247}},
        {"number, one point", floating(false, false, ""), "12.5", "12.5", {}},
        {"number, second point", floating(false, false, ""), "1.2.3", "", {63255}},
        {"number, point already there", floating(false, false, "1."), "5.", "1.", {63255}},
        {"number, minus not allowed", floating(false, false, ""), "-1", "", {}},
        {"number, negative integer", floating(true, true, ""), "-42", "-42", {}},
        {"number, second minus", floating(true, true, "-"), "-4", "-", {63254}},
        {"number, integer takes no point", floating(true, true, ""), "4.2", "", {}},
        {"number, letters", floating(false, true, ""), "1e5", "", {}},
        {"number without a filter",
         [&]() -> QLineEdit * {
             auto *e = keep(new CFloatEdit);
             e->SetInputOptions(false, false, true);
             return e;
         },
         "a-1.2.", "a-1.2.", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row compares the full message list, so the messages of the row before must go
        // first.
        testing_support::Messages().Clear();
        QLineEdit *edit = c.make();
        const QString before = edit->text();
        // The caret goes to the end with nothing selected, so the paste adds to the starting text
        // and does not replace it.
        edit->end(false);
        PasteByName(edit, QString::fromLatin1(c.clipboard));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.textAfter)) << before.toStdString();
        EXPECT_EQ(Ids(), c.messages);
    }
    // These settings outlive the test, and later fields would read them.
    g_bHexEntryMode = 0;
    TheApp().m_bFilterHexEntry = 0;
}

TEST(FieldPaste, ThePasteOfTheComboEditTheRequestFieldAndTheLinEditorFollowTheirRules)
{
    CComboNotifyEdit combo;
    PasteByName(combo.lineEdit(), QStringLiteral("1f"));
    EXPECT_EQ(combo.currentText(), QString()); // decimal entry: refused silently
    PasteByName(combo.lineEdit(), QStringLiteral("12"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("12"));
    COzmGlobalsMgr::GetInstance()->m_bHexIdEntry = 1;
    PasteByName(combo.lineEdit(), QStringLiteral("fg"));
    // The valid f is not inserted either, whereas typing "fg" would let the f in and drop only the
    // g.
    EXPECT_EQ(combo.currentText(), QStringLiteral("12"));
    PasteByName(combo.lineEdit(), QStringLiteral("fA"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("12fA"));
    COzmGlobalsMgr::GetInstance()->m_bHexIdEntry = 0;
    // Checked at this point because the request field below does report its refusal.
    EXPECT_EQ(testing_support::Messages().Count(), 0);

    CServ3BEdit request;
    request.m_nMode = 1;
    PasteByName(&request, QStringLiteral("zz-1\nqq"));
    EXPECT_EQ(request.toPlainText(), QString());
    EXPECT_EQ(testing_support::Messages().LastText(), "String is not a hexadecimal value");
    PasteByName(&request, QStringLiteral("01 0a"));
    EXPECT_EQ(request.toPlainText(), QStringLiteral("01 0a"));

    CLinInPlaceEdit *lin = CLinInPlaceEdit::GetInstance();
    lin->m_strValidChars = QStringLiteral("0123456789");
    // The editor is a shared instance that may hold earlier text, so it is emptied before the
    // paste.
    lin->setText(QString());
    PasteByName(lin, QStringLiteral("1x"));
    EXPECT_EQ(lin->text(), QString());
    PasteByName(lin, QStringLiteral("17"));
    EXPECT_EQ(lin->text(), QStringLiteral("17"));
    CLinInPlaceEdit::DeleteInstance();
}

TEST(FieldPaste, TheKeyboardPastesOfTheRequestFieldAreDroppedAsTheirCharacter)
{
    CServ3BEdit request;
    request.m_nMode = 1;
    QApplication::clipboard()->setText(QStringLiteral("zz"));
    QTest::keyClick(&request, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&request, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(request.toPlainText(), QString());

    // Ctrl+V of the combo's edit is its control character: dropped.
    CComboNotifyEdit combo;
    // "12" would be a valid paste for this field, so the empty result shows that the key itself
    // was dropped.
    QApplication::clipboard()->setText(QStringLiteral("12"));
    QTest::keyClick(combo.lineEdit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(combo.currentText(), QString());
}

TEST(Serv3BEdit, BitsModeRegroupsFromTheCaretAfterBackspaceAndAClick)
{
    // After Backspace and after a click the column is the caret index modulo five in bits mode (three otherwise).
    CServ3BEdit bits;
    bits.m_nMode = 3;
    bits.show();
    QTest::keyClicks(&bits, "1011");
    QTest::keyClick(&bits, Qt::Key_Backspace);
    // Backspace leaves "101" with the caret at 3. The next 1 fills the group of four and the 0
    // starts another, hence "1011 0".
    EXPECT_EQ(bits.Column(), 3);
    QTest::keyClicks(&bits, "10");
    EXPECT_EQ(bits.toPlainText(), QStringLiteral("1011 0"));

    CServ3BEdit clicked;
    clicked.m_nMode = 3;
    clicked.show();
    QTest::keyClicks(&clicked, "101101");
    ASSERT_EQ(clicked.toPlainText(), QStringLiteral("1011 01"));
    QTextCursor at = clicked.textCursor();
    at.setPosition(4); // the click puts the caret there, from the end of the text
    // The cursor is a copy, so moving it did not move the field's caret; it only tells where
    // position 4 is drawn. The rectangle is in viewport coordinates, so the click must go to the
    // viewport.
    QTest::mouseClick(clicked.viewport(), Qt::LeftButton, {}, clicked.cursorRect(at).center());
    ASSERT_EQ(clicked.CaretCount(), 4);
    EXPECT_EQ(clicked.Column(), 4);
    // A typed digit beyond the group of four starts a new group.
    QTest::keyClicks(&clicked, "1");
    // Column 4 means a full group, so the digit brings a blank with it. The blank that was already
    // behind the caret stays, and the result is "1011 1 01".
    EXPECT_EQ(clicked.toPlainText(), QStringLiteral("1011 1 01"));

    CServ3BEdit hex;
    hex.m_nMode = 1;
    hex.show();
    QTest::keyClicks(&hex, "1A2");
    QTest::keyClick(&hex, Qt::Key_Left); // the caret at 3, after "1A "
    EXPECT_EQ(hex.Column(), 0);
}

TEST(FieldPaste, NavigationKeysPassWithoutAMessageAndNoFieldTakesDrops)
{
    g_bHexEntryMode = 1;
    CNotifyEdit notify;
    CFilterEdit filter;
    for (QLineEdit *e : {static_cast<QLineEdit *>(&notify), static_cast<QLineEdit *>(&filter)}) {
        // Setting the text leaves the caret at its end, position 2, so Left must take it to 1 and
        // Home to 0.
        e->setText(QStringLiteral("12"));
        QTest::keyClick(e, Qt::Key_Left);
        EXPECT_EQ(e->cursorPosition(), 1);
        QTest::keyClick(e, Qt::Key_Home);
        EXPECT_EQ(e->cursorPosition(), 0);
        EXPECT_FALSE(e->acceptDrops()); // dropped text would pass by the character rule
    }
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    g_bHexEntryMode = 0;
}
