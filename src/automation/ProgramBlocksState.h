#pragma once
// The program blocks dialog's flags that the receive road reads and writes, and the result of a download that
// the device link posts to the dialog while it is open.
#include <cstdint>

extern uint32_t g_bProgramBlockLoaded; // the device accepted the last download; enables the dialog's run control
extern uint32_t
    g_bProgramBlockDownloading; // a download request is out and has no result yet: no received frame is stored
extern uint32_t g_bProgramBlockDownloaded; // the chosen file was sent with Download (saved with the configuration)

// The change bit of TheApp().m_wChangeMask that a download sets (the block is not yet saved with the
// configuration). A bit of its own: bit 4 (0x10) is the channel and hardware configuration's, which the channel
// dialogs' Cancel clears.
constexpr uint16_t kProgramBlockChangeBit = 0x40;

class IProgramBlocksResultSink {
public:
    virtual ~IProgramBlocksResultSink() = default;
    // The download result: 1 "Download is successful!", 0 "Download is not successful."; re-enables the controls.
    virtual void OnProgramBlockResult(uint32_t success) = 0;
};

// The open program blocks dialog (not owned), or null.
void SetProgramBlocksResultSink(IProgramBlocksResultSink *sink);
IProgramBlocksResultSink *GetProgramBlocksResultSink();
// Posts the result to the dialog open when the posted call runs (nothing when none is open then).
void PostProgramBlockResult(uint32_t success);
