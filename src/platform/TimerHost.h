#pragma once
// Numbered timers of a window. SetTimer with a running id restarts it; a timer fires every interval until
// KillTimer; killing an unknown id does nothing. A timer fires through its own procedure when it was given one,
// otherwise through OnTimer. Tests call OnTimer (or Fire) directly instead of waiting.
#include <QHash>
#include <QObject>

#include <cstdint>

#include <functional>

namespace platform {

using TimerProc = std::function<void(unsigned id)>;

class TimerHost : public QObject {
    Q_OBJECT
public:
    explicit TimerHost(QObject *parent = nullptr);
    ~TimerHost() override;

    // Starts or restarts timer id with interval ms (0 fires on every event loop pass, as a zero timer does).
    void SetTimer(unsigned id, int ms, TimerProc proc = nullptr);
    // Stops timer id; returns false when it was not running.
    bool KillTimer(unsigned id);
    void KillAllTimers();

    bool IsTimerActive(unsigned id) const { return m_timers.contains(id); }
    int TimerInterval(unsigned id) const;
    QList<unsigned> ActiveTimers() const;

    // Whether timer id runs and its interval has passed on the program's clock (Clock::Current()) since it was set
    // or last delivered: it is due, though the event loop may not have delivered it yet (a handler that runs
    // longer than the interval holds it back until the loop runs again).
    bool HasRunOut(unsigned id) const;

    // Delivers timer id as if it had elapsed: to its procedure, else to OnTimer.
    void Fire(unsigned id);

    // Called for timers without a procedure; the default emits timeout(id).
    virtual void OnTimer(unsigned id);

    // The program-wide host of the main window's timers. It exists before the main window does, so the framework
    // and the device link can run their timers headless.
    static TimerHost &Main();

signals:
    void timeout(unsigned id);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    struct Entry {
        int qtId = 0;
        int ms = 0;
        uint32_t setAtMs = 0; // the program's clock when it was set or last delivered
        TimerProc proc;
    };
    QHash<unsigned, Entry> m_timers;
    QHash<int, unsigned> m_byQtId;
};

} // namespace platform
