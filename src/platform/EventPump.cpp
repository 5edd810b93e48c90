#include "platform/EventPump.h"

#include "platform/Clock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

namespace platform {
namespace {
int g_depth = 0;

struct DepthGuard {
    DepthGuard() { ++g_depth; }
    ~DepthGuard() { --g_depth; }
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
    DepthGuard guard;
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
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (predicate())
            return PumpResult::Satisfied;
        // Give up the processor briefly: the real clock sleeps a millisecond, a fake clock moves on by one.
        clock.sleepMs(1);
    }
}

} // namespace platform
