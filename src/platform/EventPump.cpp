#include "platform/EventPump.h"

#include "platform/BlockedClose.h"
#include "platform/Clock.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

#include <limits>
#include <memory>
#include <optional>
#include <algorithm>
#include <vector>

namespace platform {
namespace {
int g_depth = 0;

// The objects whose deferred delete a pump held back; deleted with this object.
class HeldDeletes : public QObject {
public:
    explicit HeldDeletes(std::vector<QPointer<QObject>> objects) : m_objects(std::move(objects)) {}
    ~HeldDeletes() override
    {
        for (const QPointer<QObject> &o : m_objects)
            delete o.data(); // one that went meanwhile (with its parent) is null
    }

private:
    std::vector<QPointer<QObject>> m_objects;
};

// Installed on the application for the time of the outermost pump: every deferred delete delivered meanwhile is
// kept instead of carried out.
class DeleteHold : public QObject {
public:
    DeleteHold() { QCoreApplication::instance()->installEventFilter(this); }
    ~DeleteHold() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        if (m_held.empty())
            return;
        // Posted from the level of the pump's caller: Qt delivers it once that caller's handler has returned.
        (new HeldDeletes(std::move(m_held)))->deleteLater();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::DeferredDelete || watched == this)
            return false;
        m_held.emplace_back(watched);
        return true;
    }

private:
    std::vector<QPointer<QObject>> m_held;
};

// User input that the pumps held back, taken out of the window system's queue when a holding pump ends, and
// handed to the windows it was queued for when the last holding pump has ended. A window system may pick the
// receiver of a key only when it takes the key from its queue (X11 gives it to the window that has the focus
// then): left queued, a key pressed during a command would go to a message box its caller opens after the pump.
struct HeldEvent {
    QPointer<QObject> window;
    std::unique_ptr<QEvent> event;
};
int g_holdingPumps = 0;
bool g_inputMayBeHeld = false; // a holding pump has run the queue since the last take
std::vector<HeldEvent> g_heldInput;

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

QWindow *TopLevelOf(QObject *watched)
{
    QWindow *w = qobject_cast<QWindow *>(watched);
    while (w != nullptr && w->parent() != nullptr)
        w = w->parent();
    return w;
}

int g_takes = 0; // takes running: one that a window opened by an event of another take's pass makes

// Installed for the pass that takes the held input out of the queue: each input event that reaches a window that
// was shown when the take began is kept instead of delivered, and no key starts a shortcut in such a window
// meanwhile (its override is taken). A window shown since (by an event of the pass: a posted call, a timer, a
// socket) receives its input as usual: it may be a modal window that waits for it.
class InputTake : public QObject {
public:
    InputTake()
    {
        for (QWindow *w : QGuiApplication::topLevelWindows())
            if (w->isVisible())
                m_shown.emplace_back(w);
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputTake() override { QCoreApplication::instance()->removeEventFilter(this); }
    int taken = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            if (!WasShown(QGuiApplication::focusWindow()))
                return false;
            event->accept();
            return true;
        }
        if (!watched->isWindowType() || !IsUserInput(event->type()) || !WasShown(TopLevelOf(watched)))
            return false;
        g_heldInput.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
        ++taken;
        return true;
    }

private:
    bool WasShown(const QWindow *w) const
    {
        return w != nullptr && std::any_of(m_shown.begin(), m_shown.end(),
                                           [w](const QPointer<QWindow> &s) { return s.data() == w; });
    }
    std::vector<QPointer<QWindow>> m_shown;
};

void PostHeldInput()
{
    std::vector<HeldEvent> held;
    held.swap(g_heldInput);
    for (HeldEvent &h : held)
        if (!h.window.isNull())
            QCoreApplication::postEvent(h.window.data(), h.event.release());
}

// A user's close or Escape ended a wait: later waits that the user may end end at once, until an event loop with
// no pump running waits for events again.
bool g_userClose = false;
// That close (or Escape) and every input held after it, in order: handed on once no pump runs and no modal
// window blocks the close's window. Handed on earlier, the close sequence would run inside the command (a posted
// event is delivered by the next pass of any loop) or over a box the command shows after its wait.
std::vector<HeldEvent> g_afterClose;

void PostAfterClose()
{
    // A holding pump counts in the depth; a take may run outside any pump (a box shown after the command).
    if (g_afterClose.empty() || g_depth > 0 || g_takes > 0)
        return;
    if (QWindow *closed = TopLevelOf(g_afterClose.front().window)) {
        const QWindow *modal = QGuiApplication::modalWindow();
        if (modal != nullptr && modal != closed)
            return; // the next idle loop once that window has gone
    }
    g_userClose = false;
    std::vector<HeldEvent> held;
    held.swap(g_afterClose);
    for (HeldEvent &h : held)
        if (!h.window.isNull())
            QCoreApplication::postEvent(h.window.data(), h.event.release());
}

// Ends the user's close in force and hands the close on when an event loop with no pump running is about to wait.
void WatchIdleLoops()
{
    static QPointer<QObject> watcher;
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    if (!watcher.isNull() || dispatcher == nullptr || QCoreApplication::instance() == nullptr)
        return;
    watcher = new QObject(QCoreApplication::instance());
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, watcher.data(), [] {
        if (g_depth > 0)
            return;
        g_userClose = false;
        PostAfterClose();
    });
}

// The window system's close of a window that a modal window blocks, given while a command waits (a pump runs, or
// the input held during one is taken for a box shown after it): Qt would drop it. It is kept as a wait's close is,
// ends every wait the user may end meanwhile, and reaches its window once no pump runs and nothing blocks it.
void KeepClosesOfBlockedWindows()
{
    static bool kept = false;
    if (kept || QCoreApplication::instance() == nullptr)
        return;
    kept = true;
    WatchIdleLoops();
    KeepBlockedCloses([](QWindow *closed) {
        if (g_depth == 0 && g_takes == 0)
            return false;
        g_userClose = true;
        g_afterClose.push_back({closed, std::make_unique<QCloseEvent>()});
        return true;
    });
}

// The held input once the last holding pump and the last take have ended; the close, if any, from the caller's
// level once it is back in an event loop.
void PostHeldInputAndClose()
{
    PostHeldInput();
    if (!g_afterClose.empty() && QCoreApplication::instance())
        PostCall(QCoreApplication::instance(), [] { PostAfterClose(); });
}

// Counts a pump that holds input back. Input taken out of the queue while pumps held it waits until the last of
// them has ended.
struct InputHold {
    InputHold() { ++g_holdingPumps; }
    ~InputHold()
    {
        if (--g_holdingPumps == 0 && g_takes == 0)
            PostHeldInputAndClose();
    }
};

bool IsDialog(const QWindow *w)
{
    return w != nullptr && (w->type() == Qt::Dialog || w->type() == Qt::Sheet);
}

// Installed for the time of a wait the user may end: every user input that reaches a window shown before the
// wait is kept (no shortcut starts in such a window), as a take keeps it; a close of such a window and Escape in
// such a dialog are kept as well and end the wait. Windows shown during the wait receive their own input.
class WaitInputHold : public QObject {
public:
    WaitInputHold()
    {
        for (QWindow *w : QGuiApplication::topLevelWindows())
            if (w->isVisible())
                m_shown.emplace_back(w);
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~WaitInputHold() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::ShortcutOverride) {
            if (!WasShown(QGuiApplication::focusWindow()))
                return false;
            event->accept();
            return true;
        }
        if (type == QEvent::Close)
            return HoldClose(watched, event);
        if (!watched->isWindowType() || !IsUserInput(type) || !WasShown(TopLevelOf(watched)))
            return false;
        bool ends = false;
        if (type == QEvent::KeyPress) {
            const auto *key = static_cast<const QKeyEvent *>(event);
            ends = key->key() == Qt::Key_Escape && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
                   IsDialog(TopLevelOf(watched));
        }
        Hold(watched, event->clone(), ends);
        return true;
    }

private:
    // The window system's close reaches the window first. A widget's window is told of the program's own close
    // the same way; its widget is told next, spontaneously for the window system's close alone.
    bool HoldClose(QObject *watched, QEvent *event)
    {
        if (watched->isWindowType()) {
            auto *window = static_cast<QWindow *>(watched);
            m_closing = nullptr;
            if (window->parent() != nullptr || !WasShown(window))
                return false;
            if (watched->inherits("QWidgetWindow")) {
                m_closing = window;
                return false;
            }
        } else {
            if (!watched->isWidgetType() || m_closing.isNull())
                return false;
            QWindow *window = m_closing.data();
            m_closing = nullptr;
            if (!event->spontaneous())
                return false;
            watched = window;
        }
        event->ignore(); // the window stays open
        Hold(watched, new QCloseEvent, true);
        return true;
    }
    static void Hold(QObject *window, QEvent *event, bool ends)
    {
        if (ends)
            g_userClose = true;
        std::vector<HeldEvent> &into = ends || !g_afterClose.empty() ? g_afterClose : g_heldInput;
        into.push_back({window, std::unique_ptr<QEvent>(event)});
    }
    bool WasShown(const QWindow *w) const
    {
        return w != nullptr && std::any_of(m_shown.begin(), m_shown.end(),
                                           [w](const QPointer<QWindow> &s) { return s.data() == w; });
    }
    std::vector<QPointer<QWindow>> m_shown;
    QPointer<QWindow> m_closing; // a widget's window told of a close, its widget not yet
};

struct DepthGuard {
    DepthGuard() { ++g_depth; }
    ~DepthGuard() { --g_depth; }
};

// Input held back stays queued, but the event dispatcher has been told of it already: without a new wake-up the
// loop that follows would leave it waiting until the next window-system event came.
struct InputWake {
    bool held = false;
    ~InputWake()
    {
        if (held && QCoreApplication::instance())
            if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
                dispatcher->wakeUp();
    }
};
} // namespace

int PumpDepth()
{
    return g_depth;
}

bool UserCloseInForce()
{
    return g_userClose;
}

PumpResult PumpUntil(const std::function<bool()> &predicate, uint32_t timeoutMs, const PumpOptions &options)
{
    if (!options.allowNested && g_depth > 0)
        return PumpResult::Busy;
    // The hold is made before the depth counts this pump and goes after it: only the outermost pump holds.
    std::unique_ptr<DeleteHold> hold;
    if (g_depth == 0 && QCoreApplication::instance())
        hold = std::make_unique<DeleteHold>();
    KeepClosesOfBlockedWindows();
    DepthGuard guard;
    InputWake wake;
    std::optional<InputHold> inputHold;
    std::unique_ptr<WaitInputHold> userHold; // goes before inputHold hands the held input on
    const bool endsOnUserClose = options.endOnUserClose && !options.modalWindowShown;
    QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents;
    if (!options.modalWindowShown) {
        inputHold.emplace();
        if (endsOnUserClose && QCoreApplication::instance()) {
            WatchIdleLoops();
            userHold = std::make_unique<WaitInputHold>();
        } else {
            flags |= QEventLoop::ExcludeUserInputEvents;
            wake.held = true;
        }
    }
    Clock &clock = Clock::Current();
    const uint32_t start = clock.tickMs();
    for (;;) {
        if (options.poll)
            options.poll();
        if (predicate())
            return PumpResult::Satisfied;
        if (endsOnUserClose && g_userClose)
            return PumpResult::Interrupted;
        if (uint32_t(clock.tickMs() - start) >= timeoutMs)
            return PumpResult::TimedOut;
        if (QCoreApplication::instance()) {
            QCoreApplication::processEvents(flags);
            if (inputHold && !userHold)
                g_inputMayBeHeld = true;
        }
        if (predicate())
            return PumpResult::Satisfied;
        if (endsOnUserClose && g_userClose)
            return PumpResult::Interrupted;
        // Give up the processor briefly: the real clock sleeps a millisecond, a fake clock moves on by one.
        clock.sleepMs(1);
    }
}

void TakeHeldInput(QWindow *opened)
{
    // Nothing was held back since the last take: the queue stays as it was, posted calls and all.
    if ((!g_inputMayBeHeld && g_takes == 0) || QCoreApplication::instance() == nullptr)
        return;
    g_inputMayBeHeld = false;
    KeepClosesOfBlockedWindows();
    ++g_takes;
    // A window system may translate its own queue in one pass and hand the events over in the next.
    for (int pass = 0; pass < 8; ++pass) {
        InputTake take;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (take.taken == 0 && pass > 0)
            break;
    }
    --g_takes;
    // What was queued before the window opened was never meant for it.
    if (opened != nullptr)
        g_heldInput.erase(std::remove_if(g_heldInput.begin(), g_heldInput.end(),
                                         [opened](const HeldEvent &h) { return TopLevelOf(h.window) == opened; }),
                          g_heldInput.end());
    // Inside a pump that holds input, or a take under way, the input stays held until the last has ended.
    if (g_holdingPumps == 0 && g_takes == 0)
        PostHeldInputAndClose();
}

void PumpPending(const PumpOptions &options)
{
    bool passed = false;
    // False before the pass, true after it: exactly one pass, and no pause.
    PumpUntil(
        [&passed] {
            const bool done = passed;
            passed = true;
            return done;
        },
        std::numeric_limits<uint32_t>::max(), options);
}

} // namespace platform
