/*
 * Runs numbered timers on top of Qt's: m_timers holds each one under the caller's id, and m_byQtId
 * leads from Qt's timer id back to it. A Qt event passes through timerEvent to Fire, which calls
 * the timer's procedure or, without one, OnTimer. SetTimer and KillTimer keep the two tables in
 * step.
 */
#include "platform/TimerHost.h"

#include "platform/Clock.h"

#include <QTimerEvent>

namespace platform {

TimerHost::TimerHost(QObject *parent) : QObject(parent) {}

TimerHost::~TimerHost()
{
    KillAllTimers();
}

void TimerHost::SetTimer(unsigned id, int ms, TimerProc proc)
{
    // Stops the old Qt timer first; otherwise it would run on beside the new one and deliver the
    // same id as well.
    KillTimer(id);
    Entry e;
    e.ms = ms < 0 ? 0 : ms;
    e.proc = std::move(proc);
    e.setAtMs = Clock::Current().tickMs();
    e.qtId = startTimer(e.ms, Qt::PreciseTimer);
    m_timers.insert(id, e);
    if (e.qtId != 0)
        m_byQtId.insert(e.qtId, id);
}

bool TimerHost::KillTimer(unsigned id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return false;
    if (it->qtId != 0) {
        killTimer(it->qtId);
        m_byQtId.remove(it->qtId);
    }
    m_timers.erase(it);
    return true;
}

void TimerHost::KillAllTimers()
{
    // A separate list, since KillTimer erases from m_timers during the loop.
    const QList<unsigned> ids = m_timers.keys();
    for (unsigned id : ids)
        KillTimer(id);
}

int TimerHost::TimerInterval(unsigned id) const
{
    auto it = m_timers.constFind(id);
    return it == m_timers.constEnd() ? -1 : it->ms;
}

QList<unsigned> TimerHost::ActiveTimers() const
{
    return m_timers.keys();
}

bool TimerHost::HasRunOut(unsigned id) const
{
    auto it = m_timers.constFind(id);
    // The unsigned difference stays right when the 32-bit count wraps: set at 0xFFFFFFF0 and read
    // at 0x10 gives 32 ms.
    return it != m_timers.constEnd() && uint32_t(Clock::Current().tickMs() - it->setAtMs) >= uint32_t(it->ms);
}

void TimerHost::Fire(unsigned id)
{
    auto it = m_timers.find(id);
    if (it != m_timers.end())
        it->setAtMs = Clock::Current().tickMs(); // a timer that goes on running counts its interval afresh
    if (it != m_timers.end() && it->proc) {
        // Copy: the procedure may kill or restart its own timer.
        TimerProc proc = it->proc;
        proc(id);
        return;
    }
    // An id that is not running ends up here too.
    OnTimer(id);
}

void TimerHost::OnTimer(unsigned id)
{
    emit timeout(id);
}

void TimerHost::timerEvent(QTimerEvent *event)
{
    auto it = m_byQtId.constFind(event->timerId());
    if (it == m_byQtId.constEnd()) {
        QObject::timerEvent(event);
        return;
    }
    Fire(it.value());
}

TimerHost &TimerHost::Main()
{
    static TimerHost host;
    return host;
}

} // namespace platform
