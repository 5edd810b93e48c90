/*
 * Calls that would drive the device append a short text to calls, keep their details in separate
 * members and, where they return a status, answer VX_OK, so the caller carries on. New schedulers
 * get their id from NewId and are appended to created; the add calls then look them up through
 * Find to attach messages. DestroyScheduler frees the id in m_live but leaves the entry in
 * created, so a test can still inspect it. The store queries use a test's answer where one is set
 * and otherwise fall back to CVXKorvane.
 */
#include "RecordingDevice.h"

#include "device/FrameStoreNode.h"
#include "framework/OzmGlobalsMgr.h"

#include <algorithm>

namespace testing_support {

namespace {

QByteArray Bytes(const uint8_t *data, uint32_t length)
{
    // The bytes are copied, since the caller may reuse its buffer after the call. A null pointer
    // gives an empty array whatever the length says.
    return data != nullptr ? QByteArray(reinterpret_cast<const char *>(data), int(length)) : QByteArray();
}

} // namespace

void RecordingDevice::CountStoreA()
{
    // The node is looked up on each call rather than captured, so the count follows a store that
    // is filled, read or created after this setup.
    messageCount = [] {
        CFrameStoreNode *node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
        return node != nullptr ? node->m_BufferA.GetCount() : VX_NO_COUNT;
    };
    storedMessageCount = messageCount;
}

void RecordingDevice::ListMessageChannels(std::vector<uint32_t> positions)
{
    // An empty list still sets the answer, so every position is then denied instead of being
    // passed on to the real client.
    messageChannel = [positions = std::move(positions)](uint32_t position) {
        return std::find(positions.begin(), positions.end(), position) != positions.end();
    };
}

RecordingDevice::Scheduler *RecordingDevice::Find(uint32_t id)
{
    // Searched from the newest end because a reused id occurs more than once: after 0 and 1 are
    // created, 0 destroyed and 0 handed out again, created holds 0, 1, 0 and the last one is
    // meant. The pointer goes into created, so the next new scheduler can invalidate it.
    for (auto it = created.rbegin(); it != created.rend(); ++it)
        if (it->nId == id)
            return &*it;
    return nullptr;
}

uint32_t RecordingDevice::NewId()
{
    if (!reuseFreedIds)
        return nextId++;
    // The lowest id missing from m_live: with 0 and 2 live the result is 1. The caller must add it
    // to m_live before asking again, or the same id comes back.
    uint32_t id = 0;
    while (std::find(m_live.begin(), m_live.end(), id) != m_live.end())
        ++id;
    return id;
}

uint32_t RecordingDevice::TransmitMessage(uint32_t channel, uint32_t id, uint8_t *data, uint32_t length, uint32_t flags)
{
    calls << QStringLiteral("transmit 0x") + QString::number(id, 16).toUpper();
    sent.push_back({channel, id, length, flags, Bytes(data, length)});
    return VX_OK;
}

uint32_t RecordingDevice::NewScheduler(uint32_t channel, int32_t repeat, uint32_t startDelay, uint32_t flags,
                                       uint32_t *id)
{
    *id = NewId();
    // Listed as live in counting mode too, so a later switch to reuseFreedIds does not hand out an
    // id still in use.
    m_live.push_back(*id);
    calls << QStringLiteral("new %1 repeat %2").arg(*id).arg(repeat);
    Scheduler s;
    s.nId = *id;
    s.nChannel = channel;
    s.nRepeat = repeat;
    s.nStartDelay = startDelay;
    s.nFlags = flags;
    created.push_back(s);
    return VX_OK;
}

uint32_t RecordingDevice::NewPeriodicScheduler(uint32_t channel, int32_t repeat, uint32_t startDelay, uint32_t flags,
                                               uint32_t *id)
{
    *id = NewId();
    m_live.push_back(*id);
    calls << QStringLiteral("periodic %1").arg(*id);
    Scheduler s;
    s.nId = *id;
    s.nChannel = channel;
    s.nRepeat = repeat;
    s.nStartDelay = startDelay;
    s.nFlags = flags;
    s.bPeriodic = true;
    created.push_back(s);
    return VX_OK;
}

uint32_t RecordingDevice::AddSchedulerMessage(uint32_t scheduler, uint32_t id, uint8_t *data, uint32_t length,
                                              uint32_t flags, uint32_t channel)
{
    calls << QStringLiteral("add %1 x1").arg(scheduler);
    // An unknown scheduler still gets its call logged and VX_OK, but the message is stored
    // nowhere.
    if (Scheduler *s = Find(scheduler)) {
        s->ids.push_back(id);
        // Zeros stand in for what this call does not carry, which keeps the lists equally long, so
        // one index describes one message.
        s->delays.push_back(0);
        s->lengths.push_back(length);
        s->flags.push_back(flags);
        s->channels.push_back(channel);
        s->intervals.push_back(0);
        s->repeats.push_back(0);
        s->data.push_back(Bytes(data, length));
    }
    return VX_OK;
}

uint32_t RecordingDevice::AddSchedulerMessages(uint32_t scheduler, uint32_t count, uint32_t delays[],
                                               uint32_t frameIds[], uint32_t lengths[], uint8_t *data[],
                                               uint32_t flags[], uint8_t deviceChannels[])
{
    calls << QStringLiteral("add %1 x%2").arg(scheduler).arg(count);
    if (Scheduler *s = Find(scheduler))
        for (uint32_t i = 0; i < count; ++i) {
            s->ids.push_back(frameIds[i]);
            s->delays.push_back(delays[i]);
            s->lengths.push_back(lengths[i]);
            s->flags.push_back(flags[i]);
            s->channels.push_back(deviceChannels != nullptr ? deviceChannels[i] : 0);
            s->intervals.push_back(0);
            s->repeats.push_back(0);
            s->data.push_back(Bytes(data != nullptr ? data[i] : nullptr, lengths[i]));
        }
    return VX_OK;
}

uint32_t RecordingDevice::AddSchedulerMessagesEx(uint32_t scheduler, uint32_t count, uint32_t delays[],
                                                 uint32_t frameIds[], uint32_t lengths[], uint8_t *data[],
                                                 uint32_t flags[], uint8_t deviceChannels[], uint32_t repeats[],
                                                 uint32_t intervals[])
{
    // The text matches that of AddSchedulerMessages; the repeats and intervals show only in the
    // scheduler's lists.
    calls << QStringLiteral("add %1 x%2").arg(scheduler).arg(count);
    if (Scheduler *s = Find(scheduler))
        for (uint32_t i = 0; i < count; ++i) {
            s->ids.push_back(frameIds[i]);
            s->delays.push_back(delays[i]);
            s->lengths.push_back(lengths[i]);
            s->flags.push_back(flags[i]);
            s->channels.push_back(deviceChannels[i]);
            s->intervals.push_back(intervals[i]);
            s->repeats.push_back(repeats[i]);
            s->data.push_back(Bytes(data[i], lengths[i]));
        }
    return VX_OK;
}

uint32_t RecordingDevice::BeginScheduler(uint32_t id)
{
    calls << QStringLiteral("begin %1").arg(id);
    begun.push_back(id);
    return VX_OK;
}

uint32_t RecordingDevice::EndScheduler(uint32_t id)
{
    calls << QStringLiteral("end %1").arg(id);
    ended.push_back(id);
    return VX_OK;
}

uint32_t RecordingDevice::DestroyScheduler(uint32_t id)
{
    calls << QStringLiteral("destroy %1").arg(id);
    destroyed.push_back(id);
    // Only destruction frees an id; EndScheduler leaves it live.
    m_live.erase(std::remove(m_live.begin(), m_live.end(), id), m_live.end());
    return VX_OK;
}

uint32_t RecordingDevice::RequestBlmReport(int32_t channel)
{
    calls << QStringLiteral("blm %1").arg(channel);
    blmRequests.push_back(channel);
    return VX_OK;
}

uint32_t RecordingDevice::SendClientEvent(uint32_t, uint8_t value)
{
    calls << QStringLiteral("event %1").arg(value);
    clientEvents.push_back(value);
    return VX_OK;
}

uint32_t RecordingDevice::CardIoctl11400002(uint8_t deviceChannel)
{
    calls << QStringLiteral("ioctl 11400002 %1").arg(deviceChannel);
    ioctlChannels.push_back(deviceChannel);
    return VX_OK;
}

void RecordingDevice::ReportTriggerOccurred(const QString &triggerName, bool stopAtOnce, bool keyTrigger)
{
    calls << QStringLiteral("trigger ") + triggerName;
    triggerReports << triggerName;
    // Kept in step with triggerReports: the same index gives a report's name and its flags.
    triggerReportFlags.emplace_back(stopAtOnce, keyTrigger);
}

uint32_t RecordingDevice::Disconnect()
{
    calls << QStringLiteral("disconnect");
    ++disconnects;
    return VX_OK;
}

uint32_t RecordingDevice::GetMessageCount(uint32_t a, uint32_t b)
{
    // The qualified call reaches the base version; an unqualified one would come back here
    // endlessly.
    return messageCount ? messageCount() : CVXKorvane::GetMessageCount(a, b);
}

uint32_t RecordingDevice::GetStoredMessageCount(uint32_t a, uint32_t b)
{
    return storedMessageCount ? storedMessageCount() : CVXKorvane::GetStoredMessageCount(a, b);
}

bool RecordingDevice::IsMessageChannel(uint32_t position)
{
    return messageChannel ? messageChannel(position) : CVXKorvane::IsMessageChannel(position);
}

uint32_t RecordingDevice::ReadMessage(uint32_t *channel, uint32_t *timeStamp, uint32_t *identifier, uint8_t *data,
                                      uint32_t dataSize, uint32_t *frameFlags, uint32_t *dataLength)
{
    if (!servesRecords)
        return CVXKorvane::ReadMessage(channel, timeStamp, identifier, data, dataSize, frameFlags, dataLength);
    if (records.empty())
        return VX_STORE_EMPTY;
    // Copied before pop_front, which destroys the queue's own element.
    const Record r = records.front();
    records.pop_front();
    *channel = r.channel;
    *timeStamp = r.timeStamp;
    *identifier = r.id;
    *frameFlags = r.flags;
    *dataLength = r.length;
    for (uint32_t i = 0; i < r.length && i < 72; ++i)
        data[i] = uint8_t(i);
    return VX_OK;
}

} // namespace testing_support
