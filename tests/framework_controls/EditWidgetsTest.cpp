#include "TestMain.h"

#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/ComboNotifyEdit.h"
#include "framework/ui/controls/FloatEdit.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/Serv3BEdit.h"
#include "framework/ui/controls/ValidateEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {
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
    EXPECT_EQ(testing_support::Messages().Count(), 1);
}

TEST(NotifyEdit, HexModeUpperCasesOnlyWhenAsked)
{
    g_bHexEntryMode = 1;
    CNotifyEdit edit;
    QTest::keyClicks(&edit, "af");
    EXPECT_EQ(edit.text(), "af");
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
    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(edit.text(), "");
}

TEST(FilterEdit, HexModeTakesXRefusesYAndG)
{
    TheApp().m_bFilterHexEntry = 1;
    CFilterEdit edit;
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
    QTest::keyClick(&edit, Qt::Key_Exclam, Qt::ShiftModifier); // Shift+1 types "!"
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_1, Qt::KeypadModifier);
    EXPECT_EQ(edit.text(), "1");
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
    EXPECT_EQ(ascii.toPlainText(), "A B");
}

TEST(Serv3BEdit, BackspaceResetsTheCountersToTheCaret)
{
    CServ3BEdit edit;
    edit.m_nMode = 1;
    QTest::keyClicks(&edit, "1A2");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.toPlainText(), "1A ");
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
    EXPECT_EQ(edit.toPlainText(), "01 0a FF");
    QApplication::clipboard()->setText("01-02");
    edit.OnPaste();
    EXPECT_EQ(edit.toPlainText(), "01 0a FF");
    EXPECT_EQ(testing_support::Messages().LastText(), "String is not a hexadecimal value");

    // Never copied: pastes only in hex mode.
    CServ3BEdit bcd;
    bcd.m_nMode = 2;
    QApplication::clipboard()->setText("12");
    bcd.OnPaste();
    EXPECT_EQ(bcd.toPlainText(), "");
}

TEST(Serv3BEdit, CopiedModeBelongsToThePastingControl)
{
    CServ3BEdit edit;
    edit.m_nMode = 0;
    QTest::keyClicks(&edit, "12");
    edit.selectAll();
    edit.OnCopy();
    edit.m_nMode = 2;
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
    EXPECT_EQ(hex.toPlainText(), "1212");
}

TEST(Serv3BEdit, ContextMenuOffersCopyAndPasteAndMainFramePasteFollowsIt)
{
    auto *edit = new CServ3BEdit;
    edit->m_nMode = 1;
    std::unique_ptr<QMenu> menu(edit->CreateContextMenu());
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[0]->text(), "Copy");
    EXPECT_TRUE(menu->actions()[1]->isSeparator());
    EXPECT_EQ(menu->actions()[2]->text(), "Paste");
    menu.reset();

    PasteIntoContextMenuEdit(); // no field named yet: nothing happens
    g_pContextMenuEdit = edit;
    QApplication::clipboard()->setText("AB");
    PasteIntoContextMenuEdit();
    EXPECT_EQ(edit->toPlainText(), "AB");
    delete edit;
    EXPECT_TRUE(g_pContextMenuEdit.isNull());
    PasteIntoContextMenuEdit();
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
    edit.setEnabled(false);
    edit.setEnabled(true);
    QTest::keyClicks(&edit, "a");
    EXPECT_EQ(edit.text(), "A");
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    QTest::keyClicks(&edit, "bc");
    EXPECT_EQ(edit.text(), "AB");

    CValidateEdit paste;
    QApplication::clipboard()->setText("1G2H");
    paste.paste();
    EXPECT_EQ(paste.text(), "1");
    EXPECT_EQ(testing_support::Messages().Count(), 1);
}

TEST(ComboNotifyEdit, DropsNonDigitsSilentlyByTheStoreMode)
{
    CComboNotifyEdit combo;
    QTest::keyClicks(combo.lineEdit(), "1x2f");
    EXPECT_EQ(combo.currentText(), "12");
    COzmGlobalsMgr::GetInstance()->m_bHexIdEntry = 1;
    QTest::keyClicks(combo.lineEdit(), "fg");
    EXPECT_EQ(combo.currentText(), "12f");
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}
