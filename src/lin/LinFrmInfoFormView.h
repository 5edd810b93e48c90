#pragma once
// What monitoring control needs of the LIN emulation view: while the view is open it registers itself, and
// Monitoring Start and Stop ask it to set its "&Update" and "&Send ID" buttons by the monitoring state and its
// selected item; OK of the hardware configuration has it rebuild itself from the new channel configuration
// and closes it when no channel emulates LIN any more. With no view open the calls go nowhere.
#include <cstdint>

class ILinFrmInfoFormView {
public:
    virtual ~ILinFrmInfoFormView() = default;
    // Enables or disables "&Update" and "&Send ID" by the monitoring state and the selected item.
    virtual void UpdateSendButtons() = 0;
    // Rebuilds the view from the current channel configuration (names, LIN channels, emulation).
    virtual void Reload() {}
    // Closes the view; it deregisters itself as it closes.
    virtual void OnClose() {}
};

// The open LIN emulation view (not owned), or null.
void SetLinFrmInfoFormView(ILinFrmInfoFormView *view);
ILinFrmInfoFormView *GetLinFrmInfoFormView();

namespace lin {
// Monitoring Start: the uploaded mark of every frame of each channel that emulates LIN nodes is cleared.
void ClearFrameFlagsOfEmulatedChannels();
// Monitoring Start and Stop: the open view's send buttons follow the new monitoring state.
void UpdateSendButtonsOfOpenView();
} // namespace lin
