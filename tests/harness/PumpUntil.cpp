/*
 * Waits for a condition under a bound of real time: by repeated passes over pending Qt events, by
 * a blocking event loop that a timer wakes, or by a watch that a fake clock polls. PumpUntil and
 * StuckWaitWatch fail the running test themselves; IdleLoopUntil only returns false, so its caller
 * must check the result.
 */
#include "PumpUntil.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QThread>

#include <gtest/gtest.h>

namespace testing_support {

bool PumpUntil(const std::function<bool()> &pred, const char *what, std::source_location where)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Asked before the bound is looked at, so a condition met during a slow last pass still
        // counts.
        if (pred())
            return true;
        if (t.elapsed() > kSafetyBoundMs) {
            ADD_FAILURE_AT(where.file_name(), int(where.line()))
                << "gave up after " << kSafetyBoundMs << " ms of real time waiting for " << what
                << ": the test never brought it about";
            return false;
        }
        // The simulator and the kernel run on other threads: let them.
        QThread::usleep(100);
    }
}

bool IdleLoopUntil(const std::function<bool()> &done)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(1);
    bool bounded = false;
    // With loop as its context the shot is dropped when the function returns, so it cannot touch
    // dead locals.
    QTimer::singleShot(kSafetyBoundMs, &loop, [&] {
        bounded = true;
        loop.quit();
    });
    loop.exec();
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    return !bounded;
}

StuckWaitWatch::StuckWaitWatch(const char *clockName, int boundMs) : m_clockName(clockName), m_boundMs(boundMs) {}

bool StuckWaitWatch::Poll()
{
    if (m_bExpired)
        return true;
    // The stretch is timed from the first Poll after Progress, so time between waits does not
    // count.
    if (!m_bRunning) {
        m_bRunning = true;
        m_stretch.start();
    }
    if (m_stretch.elapsed() > m_boundMs) {
        m_bExpired = true;
        ADD_FAILURE() << m_clockName << ": the program waited " << m_boundMs
                      << " ms of real time for something that never came, so time was moved by force. The test "
                         "must bring about what the wait needs (an answer, an event), or open the clock's gate "
                         "when the wait is meant to run out.";
        return true;
    }
    QThread::usleep(100);
    return false;
}

} // namespace testing_support
