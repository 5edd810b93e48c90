#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QThread>

namespace platform {
namespace {
Clock *g_installed = nullptr;
}

Clock &Clock::Current()
{
    static RealClock real;
    return g_installed ? *g_installed : real;
}

void Clock::Install(Clock *clock)
{
    g_installed = clock;
}

uint32_t RealClock::tickMs()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return uint32_t(timer.elapsed());
}

void RealClock::sleepMs(uint32_t ms)
{
    QThread::msleep(ms);
}

} // namespace platform
