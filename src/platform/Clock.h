#pragma once
// The program's millisecond clock. Waits and time-outs read it through Clock::Current(), so tests can install a
// fake clock and step time by hand.
#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start, wrapping like a 32-bit tick count.
    virtual uint32_t tickMs() = 0;
    // Blocks (real clock) or advances time (fake clock) by ms.
    virtual void sleepMs(uint32_t ms) = 0;

    static Clock &Current();
    // Installs a clock (not owned); nullptr restores the real one.
    static void Install(Clock *clock);
};

class RealClock : public Clock {
public:
    uint32_t tickMs() override;
    void sleepMs(uint32_t ms) override;
};

// Time stands still until the test advances it; sleepMs advances it at once.
class FakeClock : public Clock {
public:
    explicit FakeClock(uint32_t start = 0) : m_now(start) {}
    uint32_t tickMs() override { return m_now; }
    void sleepMs(uint32_t ms) override { m_now += ms; }
    void advance(uint32_t ms) { m_now += ms; }
    void set(uint32_t now) { m_now = now; }

private:
    uint32_t m_now;
};

} // namespace platform
