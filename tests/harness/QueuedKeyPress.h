#pragma once
// A key press queued for a window the way a window system hands one over: into Qt's window-system queue, to be
// delivered by the next pass of an event loop that lets user input through (and held back by one that passes
// QEventLoop::ExcludeUserInputEvents). QTest's own key functions deliver at once, so they cannot show that rule.
// Qt keeps the queue's entry behind a header it does not install; the test reaches the exported function by name.
#include <QEvent>
#include <QPointF>
#include <QString>
#include <QWindow>

#include <dlfcn.h>

namespace testing_support {

inline bool QueueKeyPress(QWindow *window, int key, const QString &text,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false)
{
    using Handler = bool (*)(QWindow *, QEvent::Type, int, Qt::KeyboardModifiers, const QString &, bool, ushort);
    static const auto handler = reinterpret_cast<Handler>(
        dlsym(RTLD_DEFAULT, "_ZN22QWindowSystemInterface14handleKeyEventINS_20AsynchronousDeliveryEEEbP7QWindowN6"
                            "QEvent4TypeEi6QFlagsIN2Qt16KeyboardModifierEERK7QStringbt"));
    if (handler == nullptr)
        return false;
    handler(window, QEvent::KeyPress, key, modifiers, text, autoRepeat, 1);
    return true;
}

// A key press or release queued as QueueKeyPress's is, stamped with the window system's own time of it
// (milliseconds of the window system's clock; 0 is an event the window system gave no time).
inline bool QueueStampedKey(QWindow *window, QEvent::Type type, unsigned long timestamp, int key, const QString &text)
{
    using Handler = bool (*)(QWindow *, unsigned long, QEvent::Type, int, Qt::KeyboardModifiers, const QString &, bool,
                             ushort);
    static const auto handler = reinterpret_cast<Handler>(
        dlsym(RTLD_DEFAULT, "_ZN22QWindowSystemInterface14handleKeyEventINS_20AsynchronousDeliveryEEEbP7QWindowmN6"
                            "QEvent4TypeEi6QFlagsIN2Qt16KeyboardModifierEERK7QStringbt"));
    if (handler == nullptr)
        return false;
    handler(window, timestamp, type, key, Qt::NoModifier, text, false, 1);
    return true;
}

// A left click at a point of a window (window coordinates), queued as a key press is: the press and the release.
inline bool QueueClick(QWindow *window, const QPointF &local)
{
    using Handler = bool (*)(QWindow *, const QPointF &, const QPointF &, Qt::MouseButtons, Qt::MouseButton,
                             QEvent::Type, Qt::KeyboardModifiers, Qt::MouseEventSource);
    static const auto handler = reinterpret_cast<Handler>(
        dlsym(RTLD_DEFAULT, "_ZN22QWindowSystemInterface16handleMouseEventINS_20AsynchronousDeliveryEEEbP7QWindowRK7"
                            "QPointFS6_6QFlagsIN2Qt11MouseButtonEES9_N6QEvent4TypeES7_INS8_16KeyboardModifierEENS8_"
                            "16MouseEventSourceE"));
    if (handler == nullptr || window == nullptr)
        return false;
    const QPointF global = window->mapToGlobal(local);
    handler(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, Qt::NoModifier,
            Qt::MouseEventNotSynthesized);
    handler(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, Qt::NoModifier,
            Qt::MouseEventNotSynthesized);
    return true;
}

// The window system's close request for a window (its title bar's close button), queued as a key press is.
inline bool QueueCloseRequest(QWindow *window)
{
    using Handler = bool (*)(QWindow *);
    static const auto handler = reinterpret_cast<Handler>(
        dlsym(RTLD_DEFAULT, "_ZN22QWindowSystemInterface16handleCloseEventINS_20AsynchronousDeliveryEEEbP7QWindow"));
    if (handler == nullptr)
        return false;
    handler(window);
    return true;
}

// Whether the window system's events (a window's activation when it is shown, among them) are handled the moment
// they are made rather than queued, as Qt's QWindowSystemInterface::setSynchronousWindowSystemEvents. A window
// system whose keys go to the window that has the focus when they are taken from its queue (X11) activates a newly
// shown window before it hands over a key queued earlier; synchronous activation shows that order offscreen.
inline bool SetSynchronousWindowSystemEvents(bool on)
{
    using Setter = void (*)(bool);
    static const auto setter = reinterpret_cast<Setter>(
        dlsym(RTLD_DEFAULT, "_ZN22QWindowSystemInterface32setSynchronousWindowSystemEventsEb"));
    if (setter == nullptr)
        return false;
    setter(on);
    return true;
}

} // namespace testing_support
