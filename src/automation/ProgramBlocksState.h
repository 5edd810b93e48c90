#pragma once
// The program blocks dialog's flags that the receive road reads and writes, and the result of a download that
// the device link posts to the dialog while it is open.
#include <cstdint>

extern uint32_t g_bPgmBlockDownloadDone;       // set from the download result; enables the dialog's run control
extern uint32_t g_bPgmBlockDownloadInProgress; // 1 from Download to Select/OK/close: no received frame is stored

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
