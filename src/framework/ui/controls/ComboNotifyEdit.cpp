/*
 * Limits what can get into an editable combo box's text field by filtering the field's events and
 * checking pasted text as a whole. The combo box installs itself as event filter on its own line
 * edit, so keys and mouse buttons are judged before the edit sees them. The hexadecimal or decimal
 * mode is read anew for each key and paste, so a change of mode applies at once, but text already
 * entered is not checked again.
 */
#include "framework/ui/controls/ComboNotifyEdit.h"

#include "framework/controls/EditRules.h"
#include "framework/controls/KeyChars.h"
#include "framework/controls/ProgramFlags.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMouseEvent>

void CComboNotifyLineEdit::paste()
{
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty() || !framework::PastedTextVerdict(text, &framework::ComboNotifyEditCharVerdict,
                                                         framework::HexIdEntryMode())
                               .pass)
        return;
    // insert() replaces the selection, if there is one, as an ordinary paste does.
    insert(text);
}

CComboNotifyEdit::CComboNotifyEdit(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setLineEdit(new CComboNotifyLineEdit(this));
    // Must follow setLineEdit: the filter goes on whatever lineEdit() returns now, and the edit
    // made by setEditable has just been replaced.
    AttachEditFilter();
}

void CComboNotifyEdit::AttachEditFilter()
{
    if (QLineEdit *edit = lineEdit()) {
        edit->installEventFilter(this);
        edit->setAcceptDrops(false);
        edit->setContextMenuPolicy(Qt::PreventContextMenu);
    }
}

bool CComboNotifyEdit::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == lineEdit()) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            auto *me = static_cast<QMouseEvent *>(e);
            // The middle button is swallowed too, because on X11 it pastes the selection without
            // passing through paste().
            if (me->button() == Qt::RightButton || me->button() == Qt::MiddleButton)
                return true;
            break;
        }
        case QEvent::ContextMenu: return true;
        case QEvent::KeyPress: {
            auto *ke = static_cast<QKeyEvent *>(e);
            const int ch = framework::TypedCharOf(ke);
            // A negative ch skips the digit test, so such keys go on to the edit.
            if (ch >= 0 && !framework::ComboNotifyEditCharPasses(ch, framework::HexIdEntryMode()))
                return true;
            break;
        }
        default: break;
        }
    }
    return QComboBox::eventFilter(watched, e);
}

void CComboNotifyEdit::contextMenuEvent(QContextMenuEvent *e)
{
    // Accepting the event without a menu keeps it from travelling on to the parent widget.
    e->accept();
}

void CComboNotifyEdit::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::RightButton) {
        e->accept();
        return;
    }
    QComboBox::mousePressEvent(e);
}
