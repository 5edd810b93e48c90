#include "platform/ui/DialogKeyGate.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QWidget>

namespace {

bool IsAnsweringKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

class DialogKeyGate : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (!key->isAutoRepeat() || !IsAnsweringKey(key->key()))
            return false;
        const auto *widget = qobject_cast<const QWidget *>(watched);
        // A held key goes on to every other window as it did: only a box's or a dialog's answer is refused.
        return widget != nullptr && qobject_cast<const QDialog *>(widget->window()) != nullptr;
    }
};

} // namespace

namespace platform {

void InstallDialogKeyGate()
{
    static DialogKeyGate *gate = nullptr;
    if (gate != nullptr || qApp == nullptr)
        return;
    gate = new DialogKeyGate(qApp);
    qApp->installEventFilter(gate);
}

} // namespace platform
