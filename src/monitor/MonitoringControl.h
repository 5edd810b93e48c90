#pragma once
// How code without windows reaches Monitoring Stop: the monitoring control registers itself here, and the frame
// store ends a full or triggered capture through it.
class IMonitoringControl {
public:
    virtual ~IMonitoringControl() = default;
    // Ends monitoring; afterwards the program is offline.
    virtual void OnMonitoringStop() = 0;
};

// Installs the monitoring control (not owned); nullptr removes it.
void SetMonitoringControl(IMonitoringControl *control);
IMonitoringControl *GetMonitoringControl();
// Runs Monitoring Stop when a monitoring control is installed.
void RunMonitoringStop();
