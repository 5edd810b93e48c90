#pragma once
// What the diagnostic steps ask of the response view: its document template at start-up, its preparation at
// Monitoring Start and its "&Display" button at Monitoring Stop. The user interface installs it at start-up; the
// view steps do nothing while the view is not open.
class IDiagResponseWindow {
public:
    virtual ~IDiagResponseWindow() = default;
    // The document templates of the response view and of the launch services view.
    virtual void RegisterView() = 0;
    // "Response : 0 / 0", pickers emptied and disabled (when the view is open).
    virtual void PrepareForMonitoringStart() = 0;
    // The "&Display" button enabled (when the view is open).
    virtual void EnableDisplayButton() = 0;
};

void SetDiagResponseWindow(IDiagResponseWindow *window);
IDiagResponseWindow *GetDiagResponseWindow();
