#include "platform/ui/PopupMenu.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPointer>

namespace platform {
namespace {

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: return true;
    default: return false;
    }
}

// Watches the menu and its sub-menus; a child of the top menu, so it goes with it.
class MenuKeeper : public QObject {
public:
    explicit MenuKeeper(QMenu *top) : QObject(top), m_pTop(top)
    {
        Watch(top);
        connect(top, &QMenu::aboutToHide, this, &MenuKeeper::OnAboutToHide);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!IsInput(event->type()))
            return false;
        // The menu's own handling runs here, inside this frame: an action it triggers has returned when the
        // call does. Calling event() directly keeps the delivery as it was (the application's filters have
        // already seen the event; the menu has no other filter of its own).
        ++m_nInput;
        const QPointer<QObject> alive(watched);
        watched->event(event);
        --m_nInput;
        if (alive && m_nInput == 0)
            DeleteIfClosed();
        return true;
    }

private:
    void Watch(QMenu *menu)
    {
        menu->setAttribute(Qt::WA_DeleteOnClose, false);
        menu->installEventFilter(this);
        for (QAction *a : menu->actions()) {
            if (QMenu *sub = a->menu())
                Watch(sub);
        }
    }

    void DeleteIfClosed()
    {
        // A second call posts nothing: Qt keeps one deferred delete per object.
        if (!m_pTop->isVisible())
            m_pTop->deleteLater();
    }

    void OnAboutToHide()
    {
        // Closed by the menu's own input: decided when that input's handling has returned.
        if (m_nInput > 0)
            return;
        // Closed from outside (another popup, close()): no action of the menu runs, it goes from the event loop.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_nInput == 0)
                    DeleteIfClosed();
            },
            Qt::QueuedConnection);
    }

    QMenu *m_pTop;
    int m_nInput = 0;
};

} // namespace

void PopupMenu(QMenu *menu, const QPoint &globalPos)
{
    new MenuKeeper(menu);
    menu->popup(globalPos);
}

} // namespace platform
