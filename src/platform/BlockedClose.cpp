#include "platform/BlockedClose.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <algorithm>

// Qt's window-system event hook. Its declarations are not installed with Qt's public headers; the library exports
// them, and these are their shapes as Qt 6 declares them. The event's window is used only once it is found among
// the program's own top-level windows, so an event of another shape is left to Qt.
class QWindowSystemInterfacePrivate {
public:
    enum EventType { UserInputEvent = 0x100, Close = UserInputEvent | 0x01 };
    class WindowSystemEvent {
    public:
        virtual ~WindowSystemEvent();
        EventType type;
        int flags;
        bool eventAccepted;
    };
    class CloseEvent : public WindowSystemEvent {
    public:
        QPointer<QWindow> window;
    };
    static void installWindowSystemEventHandler(class QWindowSystemEventHandler *handler);
};

class QWindowSystemEventHandler {
public:
    virtual ~QWindowSystemEventHandler();
    virtual bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent *event);
};

namespace platform {
namespace {

class CloseKeeper : public QWindowSystemEventHandler {
public:
    std::function<bool(QWindow *)> keep;
    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent *event) override
    {
        if (event->type == QWindowSystemInterfacePrivate::Close && keep) {
            QWindow *closed = BlockedWindow(static_cast<QWindowSystemInterfacePrivate::CloseEvent *>(event));
            if (closed != nullptr && keep(closed)) {
                event->eventAccepted = false; // the window stays open for now
                return true;
            }
        }
        return QWindowSystemEventHandler::sendEvent(event);
    }

private:
    static QWindow *BlockedWindow(QWindowSystemInterfacePrivate::CloseEvent *event)
    {
        const QWindow *modal = QGuiApplication::modalWindow();
        if (modal == nullptr)
            return nullptr;
        const QWindowList windows = QGuiApplication::topLevelWindows();
        const auto found = std::find_if(windows.cbegin(), windows.cend(), [event](const QWindow *w) {
            return static_cast<const QObject *>(w) == event->window.data();
        });
        if (found == windows.cend() || *found == modal || !(*found)->isVisible())
            return nullptr;
        // A window opened over the modal one is not blocked by it; a window-modal one blocks its own parents only.
        for (const QWindow *w = (*found)->transientParent(); w != nullptr; w = w->transientParent())
            if (w == modal)
                return nullptr;
        if (modal->modality() == Qt::WindowModal) {
            for (const QWindow *w = modal->transientParent(); w != nullptr; w = w->transientParent())
                if (w == *found)
                    return *found;
            return nullptr;
        }
        return *found;
    }
};

CloseKeeper *g_keeper = nullptr;

} // namespace

void KeepBlockedCloses(std::function<bool(QWindow *)> keep)
{
    if (g_keeper == nullptr) {
        g_keeper = new CloseKeeper; // lives as long as the program: Qt keeps its address
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(g_keeper);
    }
    g_keeper->keep = std::move(keep);
}

} // namespace platform
