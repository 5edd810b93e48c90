#pragma once
// One-shot transmission of a transmit frame table row, the associated frame sent ahead of a marked row and the
// delayed send of the row after that frame's delay. Nothing here needs a window: the delays run on a TimerHost
// that the view owns (timer ids 9600 to 9999 taken in turn), so closing the view drops the pending delays.
#include "transmit/TftRows.h"

#include <QString>

#include <cstdint>

class TftFrameNode;
namespace platform {
class TimerHost;
}

namespace tft {

constexpr unsigned TIMER_TFT_DELAY_FIRST = 9600;
constexpr int kDelaySlots = 400;
// Timers of delays whose slot was taken again while its delay was still pending.
constexpr unsigned TIMER_TFT_OWN_DELAY_FIRST = 0x10000;

// The frame of a row as it goes to the device.
struct TxFrame {
    QString strFrameId;
    QString strData;
    QString strProtocol;
    int32_t nLineNo = 0;
    int32_t nAssociate = 0;
    int32_t nChannel = 0; // 0: every enabled channel
    uint32_t nFlags = 0;
    uint32_t nLength = 0;
};

// The frame of a view row (flag word by protocol and card, length limited by the card).
TxFrame FrameOfRow(const RowTexts &viewRow);

// Sends the frame once: on every enabled channel for channel 0, else on its channel when the card carries the
// protocol; only while monitoring runs. An identifier that is not hexadecimal is not sent.
void SendFrame(const TxFrame &frame);

// Transmit of one view row (the selected one): the channel checks and their messages, then the associated path
// or the frame itself. The delays of associated rows are started on timers.
void TransmitRow(const RowTexts &viewRow, platform::TimerHost &timers);

// The delay table: reset at start-up and by Monitoring Start; delays pending then send nothing.
void ResetDelayTable();
// TransmitMessage on one channel; a status other than 0 writes an Information line naming the channel and the
// status. Returns the status.
uint32_t TransmitOnChannel(int channel, uint32_t id, uint8_t *data, uint32_t length, uint32_t flags);
// Timer id of the next delay, and the serial number of the row waiting on a delay slot (0 none).
int NextDelaySlot();
uint32_t DelayedRowSerial(int slot);

} // namespace tft
