// The keys that only select, copy or move the caret in an edit with a character rule: Ctrl+A, Ctrl+C, Shift with
// the arrows, Home and End. They change no text, so they pass without a message; the digit typed next goes into
// the edit, replacing what Ctrl+A selected.
#pragma once

#include "TestMain.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace testing_support {

// edit holds a text of the rule's digits when called (its own starting text is kept until Ctrl+A and the digit).
inline void ExpectSelectionKeysChangeNothing(QLineEdit *edit, const char *digit = "7")
{
    ASSERT_NE(edit, nullptr);
    const QString start = edit->text();
    ASSERT_FALSE(start.isEmpty()) << edit->objectName().toStdString();
    Messages().Clear();
    QApplication::clipboard()->clear();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } moves[] = {{Qt::Key_Home, Qt::NoModifier},    {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_End, Qt::NoModifier},
                 {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Home, Qt::ShiftModifier},  {Qt::Key_Home, Qt::NoModifier},
                 {Qt::Key_End, Qt::ShiftModifier}};
    for (const auto &m : moves) {
        QTest::keyClick(edit, m.key, m.modifiers);
        EXPECT_EQ(edit->text(), start) << int(m.key);
    }
    EXPECT_EQ(edit->selectedText(), start) << "Home, then Shift+End selects the whole text";
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), start) << "Ctrl+A selects the whole text";
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), start) << "Ctrl+C copies the selection";
    EXPECT_EQ(edit->text(), start);
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    QTest::keyClicks(edit, QString::fromLatin1(digit));
    EXPECT_EQ(edit->text(), QString::fromLatin1(digit)) << "the digit replaces the selection";
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
}

inline void ExpectSelectionKeysChangeNothing(QPlainTextEdit *edit, const char *digit = "7")
{
    ASSERT_NE(edit, nullptr);
    const QString start = edit->toPlainText();
    ASSERT_FALSE(start.isEmpty());
    Messages().Clear();
    QApplication::clipboard()->clear();
    for (Qt::Key key : {Qt::Key_Home, Qt::Key_End})
        QTest::keyClick(edit, key);
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(edit->toPlainText(), start);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->textCursor().selectedText(), start) << "Ctrl+A selects the whole text";
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), start) << "Ctrl+C copies the selection";
    EXPECT_EQ(edit->toPlainText(), start);
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    QTest::keyClicks(edit, QString::fromLatin1(digit));
    EXPECT_EQ(edit->toPlainText(), QString::fromLatin1(digit)) << "the digit replaces the selection";
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
}

} // namespace testing_support
