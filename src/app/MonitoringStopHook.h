#pragma once
// The way code below monitoring control reaches it: the monitoring control registers itself here at start-up
// (InstallMonitoringControl), the frame store ends a full or triggered capture through it, and the device link
// tells it that the link is gone.
class IMonitoringControl {
public:
    virtual ~IMonitoringControl() = default;
    // Ends monitoring; afterwards the program is offline.
    virtual void OnMonitoringStop() = 0;
    // The device link has ended: a run that is still on goes offline with the stop's steps. Nothing by default.
    virtual void OnLinkLost() {}
};

// Installs the monitoring control (not owned); nullptr removes it.
void SetMonitoringControl(IMonitoringControl *control);
IMonitoringControl *GetMonitoringControl();
// Runs Monitoring Stop when a monitoring control is installed.
void RunMonitoringStop();
