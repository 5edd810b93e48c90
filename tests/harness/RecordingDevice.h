#pragma once
// The device of the tests: the real client, except that what would go to the device (frames, schedulers and
// their messages, bus load requests, client events, card commands, trigger reports, disconnects) is recorded
// instead of sent, and that the store answers a test needs can be scripted. Nothing it records ever reaches a
// socket, so a test can check the exact calls, arguments and order without a device.
#include "device/VXKorvane.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace testing_support {

class RecordingDevice : public CVXKorvane {
public:
    struct Sent {
        uint32_t channel, id, length, flags;
        QByteArray data;
        bool operator==(const Sent &o) const
        {
            return channel == o.channel && id == o.id && length == o.length && flags == o.flags && data == o.data;
        }
    };
    // A scheduler as created, with its messages in the order they were added (one entry per message in each
    // list; a list the adding call does not give stays at 0 or empty for that message).
    struct Scheduler {
        uint32_t nId = 0;
        uint32_t nChannel = 0;
        int32_t nRepeat = 0;
        uint32_t nStartDelay = 0; // the period of a periodic scheduler
        uint32_t nFlags = 0;
        bool bPeriodic = false;
        std::vector<uint32_t> ids, delays, lengths, flags, channels, intervals, repeats;
        std::vector<QByteArray> data;
    };
    // A record that ReadMessage hands out; its data bytes are 0, 1, 2, ...
    struct Record {
        uint32_t channel, timeStamp, id, flags, length;
    };

    // Every recorded call in order: "new 7 repeat -1", "periodic 7", "add 7 x2", "begin 7", "end 7",
    // "destroy 7", "transmit 0x7FF", "blm 2", "event 65", "ioctl 11400002 3", "trigger T1", "disconnect".
    QStringList calls;
    std::vector<Sent> sent;
    std::vector<Scheduler> created;
    std::vector<uint32_t> begun, ended, destroyed;
    std::vector<int32_t> blmRequests;
    std::vector<uint8_t> clientEvents;
    std::vector<uint8_t> ioctlChannels; // CardIoctl11400002
    QStringList triggerReports;
    std::vector<std::pair<bool, bool>> triggerReportFlags; // stop at once, key trigger, per report
    int disconnects = 0;

    // Scheduler ids count up from nextId; with reuseFreedIds each new scheduler takes the lowest id not in use,
    // as the device hands them out.
    uint32_t nextId = 0;
    bool reuseFreedIds = false;

    // Store answers, each the real client's until a test sets it.
    std::function<uint32_t()> messageCount;                // GetMessageCount
    std::function<uint32_t()> storedMessageCount;          // GetStoredMessageCount
    std::function<bool(uint32_t position)> messageChannel; // IsMessageChannel
    // With servesRecords, ReadMessage hands out these records oldest first, then VX_STORE_EMPTY.
    bool servesRecords = false;
    std::deque<Record> records;

    // Answers for a test that fills the frame store itself: both message counts are the unread records of
    // store A of the first store node (VX_NO_COUNT without a node).
    void CountStoreA();
    // IsMessageChannel is true only for these positions.
    void ListMessageChannels(std::vector<uint32_t> positions);

    // The newest scheduler of that id (nullptr when none was created).
    Scheduler *Find(uint32_t id);

    uint32_t TransmitMessage(uint32_t channel, uint32_t id, uint8_t *data, uint32_t length, uint32_t flags) override;
    uint32_t NewScheduler(uint32_t channel, int32_t repeat, uint32_t startDelay, uint32_t flags, uint32_t *id) override;
    uint32_t NewPeriodicScheduler(uint32_t channel, int32_t repeat, uint32_t startDelay, uint32_t flags,
                                  uint32_t *id) override;
    uint32_t AddSchedulerMessage(uint32_t scheduler, uint32_t id, uint8_t *data, uint32_t length, uint32_t flags,
                                 uint32_t channel) override;
    uint32_t AddSchedulerMessages(uint32_t scheduler, uint32_t count, uint32_t delays[], uint32_t frameIds[],
                                  uint32_t lengths[], uint8_t *data[], uint32_t flags[],
                                  uint8_t deviceChannels[]) override;
    uint32_t AddSchedulerMessagesEx(uint32_t scheduler, uint32_t count, uint32_t delays[], uint32_t frameIds[],
                                    uint32_t lengths[], uint8_t *data[], uint32_t flags[], uint8_t deviceChannels[],
                                    uint32_t repeats[], uint32_t intervals[]) override;
    uint32_t BeginScheduler(uint32_t id) override;
    uint32_t EndScheduler(uint32_t id) override;
    uint32_t DestroyScheduler(uint32_t id) override;
    uint32_t RequestBlmReport(int32_t channel) override;
    uint32_t SendClientEvent(uint32_t kind, uint8_t value) override;
    uint32_t CardIoctl11400002(uint8_t deviceChannel) override;
    void ReportTriggerOccurred(const QString &triggerName, bool stopAtOnce, bool keyTrigger) override;
    uint32_t Disconnect() override;
    // The link flags stay down: a recording device is never online, so no real send can reach a socket.
    void SetLinkFlags() override {}

    uint32_t GetMessageCount(uint32_t a, uint32_t b) override;
    uint32_t GetStoredMessageCount(uint32_t a, uint32_t b) override;
    bool IsMessageChannel(uint32_t position) override;
    uint32_t ReadMessage(uint32_t *channel, uint32_t *timeStamp, uint32_t *identifier, uint8_t *data, uint32_t dataSize,
                         uint32_t *frameFlags, uint32_t *dataLength) override;

private:
    uint32_t NewId();
    std::vector<uint32_t> m_live;
};

} // namespace testing_support
