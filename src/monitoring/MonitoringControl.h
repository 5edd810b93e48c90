#pragma once
// Monitoring control: Monitoring Start takes the program online (reachability check, connection, channel
// initialisation, run-time resets, per-channel start commands, monitoring timers), Monitoring Stop takes it
// offline again (channels blocked, card commands, schedulers, device program, timers, buffer positions).
//
// Code without windows reaches Monitoring Stop through IMonitoringControl (app/MonitoringStopHook.h), where the
// monitoring control registers itself.
#include "app/MonitoringStopHook.h"

#include <QString>

#include <cstdint>
#include <functional>

// What the channel initialisation of one start leaves behind.
struct ChannelInitOutcome {
    uint32_t nFailures = 0;     // channels whose initialisation returned a non-zero status
    uint32_t nLastStatus = 0;   // status of the last initialisation (the value given on entry when none ran)
    QString strFailures;        // failed channel names joined by ",", or the unlisted-card message
    bool bUnlistedCard = false; // a card the initialisation does not know ended the loop
};

class CMonitoringControl : public IMonitoringControl {
public:
    // Timers of a monitoring run (on the main window's timer host); the start guard (250), buffer level (5500),
    // bus load request (6666) and scheduler start (9215) timers are the application core's (MonitoringTimers.h).
    static constexpr unsigned kTimerMonitorRefresh = 337;
    static constexpr unsigned kTimerDiagMultiResponse = 2121;
    static constexpr int kStartGuardMs = 500;

    // Monitoring > Start; the outcome is read from g_bOffline (0: the start went online).
    void OnMonitoringStart();
    // Monitoring > Stop; afterwards g_bOffline is 1.
    void OnMonitoringStop() override;
    // The device link has ended: while a run is on (m_bRunNotStopped), the program goes offline and the run ends
    // with the stop's steps, which keep the frames it stored; inside Monitoring Start the start runs the stop once
    // it returns.
    void OnLinkLost() override;

    // The channel loop of a start: every present and selected channel initialised with its protocol kind and
    // parameters, its bus-load measurement started and, on single-wire cards, its load resistance switched on.
    // lastStatus is the status the start had before the loop; onFailure runs at every failed channel and after
    // the message of an unlisted card (the start closes its connect window there).
    static ChannelInitOutcome InitialiseChannels(uint32_t lastStatus, const std::function<void()> &onFailure = nullptr);
    // The protocol kind of a card-type code; -1 for a card the initialisation does not know.
    static int ProtocolKindOfCard(uint8_t cardType);
    // The channels the user selected (bit n-1 = channel n).
    static uint32_t SelectedChannelMask();

    // One object for the program; InstallMonitoringControl puts it in charge of Monitoring Start and Stop.
    static CMonitoringControl &Instance();

    // 1 while the User Configured Scheduler runs for this monitoring run.
    uint32_t m_bUcsRunActive = 0;
    // 1 from the moment a start took the program online until Monitoring Stop. A failed device command (the link
    // gone, an answer that never came) takes the program offline without the stop: while this is still 1 then,
    // the stop's steps have not run.
    uint32_t m_bRunNotStopped = 0;
    // Where store A's writer stood when a playback took the program online: a stop that finds it moved knows
    // that the playback run added frames to the buffer.
    uint32_t m_nPlaybackStartWriteIndex = 0;

    // Procedure of the fill-level timer of a run: the fill level, and the stop of a run whose link failed.
    static void OnBufferLevelTick(unsigned id);
    // Runs Monitoring Stop for a run that went offline through a failed device command, so that its buffer
    // positions are kept (an Append start then goes on behind its frames) and its timers, transmissions and
    // views end as after a stop. Does nothing while a start runs or when the run was stopped.
    void StopRunLeftOffline();

private:
    uint32_t m_nStartDepth = 0; // Monitoring Start is on the stack
    void StartSteps();
    // The phases of a start before the channel loop; false where the start ends.
    bool StartChecksAndResets(bool clearMode, uint32_t &savedWrapped);
    bool StartConnection(bool clearMode, uint32_t &status);
    // With no channel enabled: the connection once more when the device's channels are unknown, then true when
    // channels are enabled; else the start ends with the reason told.
    bool ChannelsAfterReconnect();
    void StartGuard();
    void GoOnline(const ChannelInitOutcome &init, bool clearMode, uint32_t savedWrapped);
    // The stages of going online, in their order.
    void ReportChannelFailures(const ChannelInitOutcome &init);
    void ArmRunTriggers();
    void ShowRunOnline(bool clearMode, uint32_t last);
    void StartRunRefreshes(bool clearMode);
    void StartDeviceRun();
    void StartRunTimers(bool clearMode, uint32_t last);
    void StartChannels(bool clearMode, uint32_t savedWrapped);
    void KeepBufferPositions();
    void StopPeriodicTransmissions();
};

// Makes the monitoring control the handler of Monitoring > Start and Stop (the main window, the playback start
// and the program blocks dialog then reach it).
void InstallMonitoringControl();
