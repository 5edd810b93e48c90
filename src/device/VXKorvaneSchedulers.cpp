// CVXKorvane: the device-side schedulers. Schedulers are built in memory, uploaded with command 0x70 and stopped
// with 0x71; neither command waits for its answer. The running state comes from the start response and the
// scheduler-ended event, which the receive dispatcher records in the table.
#include "device/VXKorvane.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/StatusViewSink.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "app/MonitoringFlags.h"

#include <cstring>
#include <memory>

namespace {

// True when the card of a 0-based logical channel index is a LIN card.
bool IsLinCardIndex(uint32_t index)
{
    if (index >= kor::kMaxChannels)
        return false;
    return (COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[index] & 0xF0) == 0xB0;
}

// True when the logical channel that the channel map gives a device channel carries a LIN card.
bool DeviceChannelIsLin(uint32_t deviceChannel)
{
    const ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    if (deviceChannel == 0 || deviceChannel >= sizeof hw.abDeviceToLogical)
        return false;
    const uint32_t index = hw.abDeviceToLogical[deviceChannel];
    // The reverse map holds 0 both for logical index 0 and for "none": only trust it when the forward map agrees.
    if (index >= kor::kMaxChannels || hw.abChannelMap[index] != deviceChannel)
        return false;
    return IsLinCardIndex(index);
}

} // namespace

uint32_t CVXKorvane::NewSched(uint32_t deviceChannel, int32_t repeatCount, uint32_t startDelayMs,
                              uint32_t creationFlags, uint32_t periodic, uint32_t *schedulerId)
{
    if (repeatCount == 0)
        return VX_BAD_ARGUMENT;
    if (!schedulerId)
        return VX_NULL_POINTER;
    const int slot = m_SchedulerTable.FirstFree();
    if (slot < 0)
        return VX_GENERAL_FAILURE;
    auto *s = new CDeviceScheduler;
    s->nDeviceChannel = deviceChannel;
    s->nStartDelay = startDelayMs;
    s->nFlagBit0 = creationFlags & 0x1;
    s->bPeriodic = periodic;
    s->header.nRepeatCount = uint32_t(repeatCount); // -1 is 0xFFFFFFFF: endlessly
    s->header.nCritical = (creationFlags & 0x2) ? 1 : 0;
    m_SchedulerTable.apSlots[slot] = s;
    *schedulerId = uint32_t(slot);
    return VX_OK;
}

uint32_t CVXKorvane::NewScheduler(uint32_t logicalChannel, int32_t repeatCount, uint32_t startDelayMs,
                                  uint32_t creationFlags, uint32_t *schedulerId)
{
    return NewSched(DeviceChannelOfLogical(logicalChannel), repeatCount, startDelayMs, creationFlags, 0, schedulerId);
}

uint32_t CVXKorvane::NewPeriodicScheduler(uint32_t logicalChannel, int32_t repeatCount, uint32_t startDelayMs,
                                          uint32_t creationFlags, uint32_t *schedulerId)
{
    if (logicalChannel >= 1 && logicalChannel <= kor::kMaxChannels) {
        const uint32_t index = logicalChannel - 1;
        CTavorlinApp &app = TheApp();
        if (IsLinCardIndex(index) && app.m_aLinEmulation[index].EmulationConfigured) {
            if (g_bPlaybackActive == 0 && app.m_bUcsEnabled == 0) {
                CViewMgr *views = CViewMgr::GetInstance();
                if (views->m_bStatusViewOpen && views->m_pStatusView)
                    views->m_pStatusView->AppendInfoLine(QStringLiteral("Emulation is configured on ") +
                                                         g_astrChannelNames[index] +
                                                         QStringLiteral(", periodic transmission is blocked "
                                                                        "from TFT"));
            }
            return VX_OK;
        }
    }
    return NewSched(DeviceChannelOfLogical(logicalChannel), repeatCount, startDelayMs, creationFlags, 1, schedulerId);
}

uint32_t CVXKorvane::AddSchedulerMessagesEx(uint32_t schedulerId, uint32_t count, uint32_t delays[],
                                            uint32_t frameIds[], uint32_t lengths[], uint8_t *data[], uint32_t flags[],
                                            uint8_t deviceChannels[], uint32_t transmitCounts[],
                                            uint32_t transmitPeriods[])
{
    if (!delays || !frameIds || !lengths || !data)
        return VX_NULL_POINTER;
    if (count == 0 || count > CDeviceScheduler::kMaxMessages)
        return VX_BAD_ARGUMENT;
    if (!flags)
        return VX_GENERAL_FAILURE;
    if (!deviceChannels)
        return VX_NULL_POINTER;

    // Build every message in the staging list first: a failure leaves the scheduler as it was.
    CSchedulerMessage **staging = m_SchedulerTable.apStaging;
    auto clearStaging = [staging, count] {
        for (uint32_t i = 0; i < count; ++i) {
            delete staging[i];
            staging[i] = nullptr;
        }
    };
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length = lengths[i];
        if (DeviceChannelIsLin(deviceChannels[i]))
            length = 0;
        if (length > 0 && !data[i]) {
            clearStaging();
            return VX_NULL_POINTER;
        }
        uint32_t n = 0;
        const uint32_t built = BuildDataMessage(deviceChannels[i], frameIds[i], data[i], length, flags[i], &n);
        if (built != VX_OK) {
            clearStaging();
            return built;
        }
        const uint32_t record = n - kor::kFrameHeaderSize;
        if (record > CSchedulerMessage::kMaxRecord) {
            // A record that does not fit a scheduler message is refused rather than cut.
            clearStaging();
            return VX_BAD_ARGUMENT;
        }
        auto *m = new CSchedulerMessage;
        std::memcpy(m->abRecord, m_abTransmit + kor::kFrameHeaderSize, record);
        m->nImageLength = record + KorSchedulerMessageHeader::kSize;
        m->header.nDelay = delays[i];
        m->header.nTransmitCount = transmitCounts ? transmitCounts[i] : 1;
        m->header.nTransmitPeriod = transmitPeriods ? transmitPeriods[i] : 0;
        // Bit 1 asks the device to echo each frame it sends, as for frames sent directly.
        m->header.wTransmitFlags = uint16_t((flags[i] & 0xFFFF) | 0x2);
        m->header.nDeviceChannel = deviceChannels[i];
        staging[i] = m;
    }
    CDeviceScheduler *s = m_SchedulerTable.At(schedulerId);
    if (!s) {
        clearStaging();
        return VX_GENERAL_FAILURE;
    }
    s->ReplaceMessages(staging, count);
    for (uint32_t i = 0; i < count; ++i)
        staging[i] = nullptr;
    s->apMessages[0]->header.nDelay += s->nStartDelay;
    return VX_OK;
}

uint32_t CVXKorvane::AddSchedulerMessages(uint32_t schedulerId, uint32_t count, uint32_t delays[], uint32_t frameIds[],
                                          uint32_t lengths[], uint8_t *data[], uint32_t flags[],
                                          uint8_t deviceChannels[])
{
    return AddSchedulerMessagesEx(schedulerId, count, delays, frameIds, lengths, data, flags, deviceChannels, nullptr,
                                  nullptr);
}

uint32_t CVXKorvane::AddSchedulerMessage(uint32_t schedulerId, uint32_t identifier, uint8_t *data, uint32_t length,
                                         uint32_t flags, uint32_t logicalChannel)
{
    uint32_t delay = 0;
    uint8_t deviceChannel = uint8_t(DeviceChannelOfLogical(logicalChannel));
    uint8_t *dataList[1] = {data};
    return AddSchedulerMessages(schedulerId, 1, &delay, &identifier, &length, dataList, &flags, &deviceChannel);
}

uint32_t CVXKorvane::StartScheduler(uint32_t schedulerId)
{
    CDeviceScheduler *s = m_SchedulerTable.At(schedulerId);
    if (!m_bConfigured || !s)
        return VX_GENERAL_FAILURE;
    if (s->bRunning)
        return VX_SCHEDULER_STATE;
    // The whole command is sized before anything is marked or copied; an image beyond 4092 bytes is refused.
    uint32_t n = 0;
    if (m_SchedulerTable.BuildStartCommand(schedulerId, ClientId(), m_abTransmit, sizeof m_abTransmit, &n) != 0)
        return VX_GENERAL_FAILURE;
    s->bStartPending = 1;
    return SendCommandNoWait(m_abTransmit, n);
}

uint32_t CVXKorvane::StopScheduler(uint32_t schedulerId)
{
    if (!m_bConfigured)
        return VX_GENERAL_FAILURE;
    CDeviceScheduler *s = m_SchedulerTable.At(schedulerId);
    if (!s || !s->bRunning || s->bStartPending)
        return VX_SCHEDULER_STATE;
    const uint32_t n =
        CSchedulerTable::BuildStopCommand(m_abTransmit, ClientId(), uint8_t(s->nDeviceChannel), s->nDeviceNumber);
    const uint32_t sent = SendCommandNoWait(m_abTransmit, n);
    if (sent != VX_OK)
        return sent;
    // The command sender pumps events: look the slot up again.
    if (CDeviceScheduler *again = m_SchedulerTable.At(schedulerId)) {
        again->bRunning = 0;
        again->bStartPending = 0;
    }
    return VX_OK;
}

uint32_t CVXKorvane::RemoveScheduler(uint32_t schedulerId)
{
    CDeviceScheduler *s = m_SchedulerTable.At(schedulerId);
    if (s && s->bRunning) {
        if (StopScheduler(schedulerId) != VX_OK)
            return VX_GENERAL_FAILURE;
        s = m_SchedulerTable.At(schedulerId);
    }
    if (!s || s->bRunning || s->bStartPending)
        return VX_SCHEDULER_STATE;
    m_SchedulerTable.Remove(schedulerId);
    return VX_OK;
}

uint32_t CVXKorvane::BeginScheduler(uint32_t schedulerId)
{
    return StartScheduler(schedulerId);
}

uint32_t CVXKorvane::EndScheduler(uint32_t schedulerId)
{
    const uint32_t r = StopScheduler(schedulerId);
    return r == VX_SCHEDULER_STATE ? VX_SCHEDULER_STATE_17 : r;
}

uint32_t CVXKorvane::DestroyScheduler(uint32_t schedulerId)
{
    const uint32_t r = RemoveScheduler(schedulerId);
    return r == VX_SCHEDULER_STATE ? VX_SCHEDULER_STATE_17 : r;
}

void CVXKorvane::FreeSchedulerTable()
{
    m_SchedulerTable.FreeAll();
}
