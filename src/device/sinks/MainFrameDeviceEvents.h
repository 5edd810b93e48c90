#pragma once
// What the device link's receive road asks of the main window: the program block's trigger and the scheduler
// sequence step (posted: they run after the current message), the program block's serial output (sent: the
// bytes are copied before the call returns) and the hot-key transmission of a transmit-table entry with its
// associated frames. The main frame implements it and installs itself; without one the calls go nowhere.
#include <cstdint>

class TftFrameNode;

class IMainFrameDeviceEvents {
public:
    virtual ~IMainFrameDeviceEvents() = default;
    // "Program Blocks Trigger has occurred".
    virtual void OnProgramBlockTrigger() = 0;
    // Ends the current device scheduler of the running sequence and begins the next.
    virtual void OnSchedulerSequenceStep() = 0;
    // Copies length bytes into the serial port's transmit queue before it returns.
    virtual void OnSerialTxData(const uint8_t *bytes, uint32_t length) = 0;
    // Sends the entry together with its associated frames, as its hot key does.
    virtual void SendHotKeyFrames(TftFrameNode *entry) = 0;
};

void SetMainFrameDeviceEvents(IMainFrameDeviceEvents *sink);
IMainFrameDeviceEvents *GetMainFrameDeviceEvents();
// The posted forms: delivered to the sink installed when the queued call runs.
void PostProgramBlockTrigger();
void PostSchedulerSequenceStep();
