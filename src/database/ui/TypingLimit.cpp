/*
 * An event filter, owned by the line edit it watches, sees each key press before the edit does and
 * drops those that would overfill it.
 */
#include "database/ui/TypingLimit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>

namespace {

class TypingLimitFilter : public QObject {
public:
    TypingLimitFilter(QLineEdit *edit, int limit) : QObject(edit), m_edit(edit), m_limit(limit) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_edit || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        // Keys without printable text (arrows, Backspace) and Ctrl, Alt or Meta combinations pass,
        // so an overlong text can still be edited.
        if (typed.isEmpty() || !typed.at(0).isPrint() ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        // With limit 20 and 20 characters, 3 of them selected, kept is 17 and a key passes.
        const int kept = int(m_edit->text().size() - m_edit->selectedText().size());
        if (kept + int(typed.size()) <= m_limit)
            return false;
        event->accept();
        return true;
    }

private:
    QLineEdit *m_edit;
    int m_limit;
};

} // namespace

void InstallTypingLimit(QLineEdit *edit, int limit)
{
    edit->installEventFilter(new TypingLimitFilter(edit, limit));
}
