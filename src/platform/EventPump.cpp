#include "platform/EventPump.h"

#include "platform/Clock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>

#include <limits>
#include <memory>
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

PumpResult PumpUntil(const std::function<bool()> &predicate, uint32_t timeoutMs, const PumpOptions &options)
{
    if (!options.allowNested && g_depth > 0)
        return PumpResult::Busy;
    // The hold is made before the depth counts this pump and goes after it: only the outermost pump holds.
    std::unique_ptr<DeleteHold> hold;
    if (g_depth == 0 && QCoreApplication::instance())
        hold = std::make_unique<DeleteHold>();
    DepthGuard guard;
    InputWake wake;
    QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents;
    if (!options.modalWindowShown) {
        flags |= QEventLoop::ExcludeUserInputEvents;
        wake.held = true;
    }
    Clock &clock = Clock::Current();
    const uint32_t start = clock.tickMs();
    for (;;) {
        if (options.poll)
            options.poll();
        if (predicate())
            return PumpResult::Satisfied;
        if (uint32_t(clock.tickMs() - start) >= timeoutMs)
            return PumpResult::TimedOut;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(flags);
        if (predicate())
            return PumpResult::Satisfied;
        // Give up the processor briefly: the real clock sleeps a millisecond, a fake clock moves on by one.
        clock.sleepMs(1);
    }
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
