#pragma once
// The character a key press types, as a character message would carry it: Backspace 8, Ctrl+letter its control
// code (Ctrl+V 22, Ctrl+X 24), otherwise the first character of the key's text. -1 when the key types no
// character (navigation, function keys, Tab, Enter and Escape, which the dialog handles) and for the chords that
// only select or copy (Ctrl+A, Ctrl+C): they change no text, so no character rule has anything to refuse.
#include <QKeyEvent>

namespace framework {

inline int TypedCharOf(const QKeyEvent *e)
{
    const int key = e->key();
    // The clipboard shortcuts arrive as the control characters of Ctrl+C, Ctrl+V and Ctrl+X, whichever keys
    // the platform binds them to (Shift+Insert ...), so a field's filter sees every way of pasting.
    if (e->matches(QKeySequence::Paste))
        return 22;
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::SelectAll) || e->matches(QKeySequence::Deselect))
        return -1;
    if (e->matches(QKeySequence::Cut))
        return 24;
    if (key == Qt::Key_Backspace)
        return 8;
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter ||
        key == Qt::Key_Escape)
        return -1;
    if ((e->modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return -1;
    const QString text = e->text();
    if (text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7F)
        return -1;
    return text.at(0).unicode();
}

} // namespace framework
