#pragma once
// Monitoring > Check Communication, also the reachability test of the device connection and of Monitoring
// Start: a TCP connection of its own to the device address on the device's service port (7000), on the
// user-interface thread. The device counts as reachable when the connection is accepted within 2 seconds; a
// refused or reset connection, a socket error and the time-out count as unreachable. The wait is a nested event
// loop (window messages, timers and socket notifications go on being handled); nothing is polled and no thread
// is started.
#include <QString>

#include <cstdint>

class CCommunicationCheck {
public:
    // On the main window's timer host; a check started while another one waits takes the next id.
    static constexpr unsigned kTimerConnectTimeout = 420;
    static constexpr int kWaitMs = 2000;

    // 2 while a check runs, 1 reachable, 0 not (the last result is kept between checks).
    static uint32_t s_nCheckResult;
    // Why the last check found the device unreachable, in words that follow "could not be reached: " (empty
    // after a check that reached it).
    static QString s_strFailure;

    // Runs one check against the data store's device address and writes "Communication Successful" or
    // "Communication Failed" as an Information line (neither while the connection is quiet at start-up).
    // Returns 1 when the device was reachable, else 0.
    static uint32_t OnCheckCommunication();
    // The check of a connection that logs in next: as OnCheckCommunication, but a reachable device gets no line
    // yet. Its line comes with the login (ReportLogin), so it never says "Communication Successful" beside a
    // message that the device did not answer.
    static uint32_t CheckBeforeLogin();
    // "Communication Successful" when the device answered the login, else "Communication Failed" (neither while
    // the connection is quiet at start-up).
    static void ReportLogin(bool answered);
    // The same check and line against host:port (the device connection checks the configured port).
    static uint32_t CheckAndReport(const QString &host, uint16_t port);
    // The check itself against host:port, without the Information line.
    static uint32_t CheckHost(const QString &host, uint16_t port);
    // The device address as dotted decimal text.
    static QString DeviceAddressText();
};
