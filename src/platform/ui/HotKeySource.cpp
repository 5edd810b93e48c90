#include "platform/ui/HotKeySource.h"

#include "platform/ProgramGlobals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {
QPointer<HotKeySource> s_source;

// Esc in a dialog (message boxes included) or in an open menu belongs to that window, which it closes; only in
// the program's own windows is it the key that stops monitoring.
bool EscOwnedByItsWindow(QObject *watched)
{
    if (!watched->isWidgetType())
        return false;
    const QWidget *window = static_cast<QWidget *>(watched)->window();
    return qobject_cast<const QDialog *>(window) != nullptr || window->windowType() == Qt::Popup;
}
void ResetHotKeySource()
{
    RemoveHotKeys();
}
const bool s_reg = RegisterGlobalsReset(&ResetHotKeySource);
} // namespace

HotKeySource::HotKeySource(HotKeyCallback callback, QObject *parent) : QObject(parent), m_callback(callback) {}

bool HotKeySource::Describe(int key, Qt::KeyboardModifiers modifiers, const QString &text, QByteArray *keyText,
                            uint32_t *keyCode)
{
    const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
    if (key == Qt::Key_Escape) {
        *keyText = "Esc";
        *keyCode = 0x1B;
        return true;
    }
    if (ctrl && key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        const int n = key - Qt::Key_F1 + 1;
        *keyText = "Ctrl F" + QByteArray::number(n);
        *keyCode = uint32_t(0x70 + n - 1); // the virtual-key codes of F1..F12
        return true;
    }
    if (ctrl && key >= Qt::Key_A && key <= Qt::Key_Z) {
        *keyText = "Ctrl " + QByteArray(1, char(key));
        *keyCode = uint32_t(key); // Qt's codes of letters are their upper-case characters
        return true;
    }
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
        QChar c = text.size() == 1 ? text[0] : QChar(key);
        if (ctrl || !c.isLetterOrNumber() || c.unicode() > 0x7F)
            c = QChar(key); // no typed character: the key's own
        if (key == Qt::Key_P)
            c = QLatin1Char('P'); // the pause key is reported as "P" whatever the case
        *keyText = QByteArray(1, char(c.unicode()));
        *keyCode = uint32_t(key); // Qt's codes of letters and digits are their upper-case characters
        return true;
    }
    return false;
}

bool HotKeySource::eventFilter(QObject *watched, QEvent *event)
{
    // Esc belongs to the hot keys (it stops monitoring through them, after the device program got the key): the
    // press is delivered as a key press, not taken by the menu's Esc shortcut first.
    if (event->type() == QEvent::ShortcutOverride && m_callback != nullptr) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            !EscOwnedByItsWindow(watched))
            event->accept();
    }
    if (event->type() == QEvent::KeyRelease)
        m_pReportedPress = nullptr;
    if (event->type() == QEvent::KeyPress && m_callback != nullptr && !m_bInCallback) {
        auto *key = static_cast<QKeyEvent *>(event);
        QByteArray text;
        uint32_t code = 0;
        // One report per press: an ignored key event passes the filter again for each parent on its way up, so
        // only its first receiver counts (the focus widget, or the window when nothing has the focus). The focus
        // may have gone meanwhile (a message box of the report came and went): a parent of the widget the press
        // was reported at is the same press still.
        QWidget *focus = QApplication::focusWidget();
        auto *widget = watched->isWidgetType() ? static_cast<QWidget *>(watched) : nullptr;
        const bool reported =
            event == m_pReportedPress && widget != nullptr && widget->isAncestorOf(m_pReportedAt.data());
        const bool first = widget != nullptr && !reported && (focus != nullptr ? widget == focus : widget->isWindow());
        const bool ownEsc = key->key() == Qt::Key_Escape && EscOwnedByItsWindow(watched);
        if (first && !ownEsc && !key->isAutoRepeat() && Describe(key->key(), key->modifiers(), key->text(), &text, &code)) {
            m_pReportedPress = event;
            m_pReportedAt = widget;
            m_bInCallback = true;
            m_callback(text.constData(), code);
            m_bInCallback = false;
        }
    }
    return QObject::eventFilter(watched, event);
}

uint32_t InitiateHotKey(HotKeyCallback callback)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app == nullptr || callback == nullptr)
        return 0;
    RemoveHotKeys();
    s_source = new HotKeySource(callback, app);
    app->installEventFilter(s_source);
    return 1;
}

void RemoveHotKeys()
{
    if (s_source) {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(s_source);
        delete s_source;
    }
    s_source = nullptr;
}

} // namespace platform
