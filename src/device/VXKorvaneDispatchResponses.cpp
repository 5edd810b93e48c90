// CVXKorvane: the receive dispatcher's frame and its response branch. A response records its status, releases a
// waiting command and, for a dozen commands, turns the answer into state, follow-up commands and Information
// lines. Every result field is read only when the response holds it.
#include "device/VXKorvane.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/ProgramBlocksState.h"
#include "device/KorPacketBuffer.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/TstrPrst.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "app/MonitoringFlags.h"
#include "platform/Clock.h"
#include "platform/ProgramGlobals.h"
#include "transmit/RefusedSchedulerRows.h"

uint32_t g_bBtrRequestActive = 1;

namespace {
void ResetDispatcherGlobals()
{
    g_bBtrRequestActive = 1; // start-up sets it
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetDispatcherGlobals);

constexpr uint8_t kCtxFtCanReadBack = 0xF6;
constexpr uint8_t kCtxDigitalIo = 0x82;
constexpr uint8_t kCtxLinScheduleCount = 0xF8;
constexpr uint8_t kCtxLinScheduleNames = 0xF9;
constexpr uint8_t kCtxUsdtRegister = 0x22;
constexpr uint8_t kCtxUsdtUnregister = 0xF7;
constexpr uint32_t kLinScheduleNameSize = 32;
// Names the transmit area can carry in one query (IOCTL code and 32 bytes per name after the command header).
constexpr uint32_t kMaxLinScheduleNames = (kor::kMaxBody - kor::kCommandHeaderSize - 4) / kLinScheduleNameSize;

void Info(const QString &text)
{
    COzmSFPMgr::GetInstance()->AppendStatusMessage(text);
}
} // namespace

bool CVXKorvane::LogicalIndexOfDeviceChannel(uint32_t deviceChannel, uint32_t *logicalIndex)
{
    const ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    if (deviceChannel == 0 || deviceChannel >= sizeof hw.abDeviceToLogical)
        return false;
    const uint32_t index = hw.abDeviceToLogical[deviceChannel];
    // The two maps must agree: a device channel no logical channel uses is not on any logical channel, whatever
    // its (default zero) entry of the reverse map says.
    if (index >= kor::kMaxChannels || hw.abChannelMap[index] != deviceChannel)
        return false;
    if (logicalIndex)
        *logicalIndex = index;
    return true;
}

uint32_t CVXKorvane::DispatchReceivedMessage(CKorPacketBuffer *packet)
{
    if (!packet || packet->IsEmpty())
        return 0;
    const uint8_t *message = packet->Data();
    const uint32_t length = packet->StoredLength();
    // A nested dispatch (a wait inside a handler) restores the outer message when it returns.
    const uint8_t *outerMessage = m_pDispatchMessage;
    const uint32_t outerLength = m_nDispatchLength;
    m_pDispatchMessage = message;
    m_nDispatchLength = length;
    uint32_t result = 0;
    switch (packet->Header().nFrameType) {
    case kor::FrameResponse: result = DispatchResponse(message, length); break;
    case kor::FrameData: result = DispatchDataFrame(message, length); break;
    case kor::FrameEvent: result = DispatchEvent(message, length); break;
    case kor::FrameCommand:
    case kor::FrameText: result = 1; break;
    default: result = 0; break;
    }
    m_pDispatchMessage = outerMessage;
    m_nDispatchLength = outerLength;
    return result;
}

uint32_t CVXKorvane::DispatchResponse(const uint8_t *message, uint32_t length)
{
    kor::KorResponseView r;
    if (!kor::ParseResponse(message, length, &r)) {
        // Too short to carry a status: it still answers the command that waits.
        m_bResponseFlag = 1;
        return 0;
    }
    uint32_t result = 1;
    const kor::KorFrameHeader h = kor::KorFrameHeader::Decode(message);
    const uint8_t sourceChannel = h.nSourceChannel;
    const uint32_t status = r.nStatus;
    const uint8_t *res = r.pResult;
    const uint32_t resLength = r.nResultLength;

    // 1, 2: status and release of the waiting command.
    m_nLastResponseStatus = status;
    m_nLastResponseCommand = r.nCommand;
    m_nLastResponseContext = r.nContext;
    if (h.nSource == kor::AddrCard && r.nCommand == kor::CMD_CARD_IOCTL && r.nContext == 0) {
        ++m_anCardIoctlAnswers[sourceChannel];
        m_anCardIoctlStatus[sourceChannel] = status;
    }
    if (status != 0)
        result = 0;
    m_bResponseFlag = 1;

    // An answer from a device channel that no logical channel maps still does every step that needs only the
    // device channel (the read-back, the LIN schedule tables, the registration flag); the steps that name or
    // index a logical channel (bit timing, the registration lines, the bus load reports) leave it out.
    uint32_t logicalIndex = 0;
    const bool mapped = LogicalIndexOfDeviceChannel(sourceChannel, &logicalIndex);
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();

    switch (r.nCommand) {
    case kor::CMD_DOWNLOAD_START: // 3
        // Every answer leads to the end of the transfer: once the file is sent (or refused) received frames are
        // stored again, and the dialog always gets a result: a failure now, or the device's answer to the last
        // block. The blocks go out one by one between the user's input.
        if (status == 0 && resLength >= 2) {
            m_bDownloadFailureTold = false;
            if (SendProgramFile(res[1]) <= 0)
                FailProgramTransfer();
        } else {
            EndProgramTransfer();
            g_bProgramBlockDownloading = 0;
            g_bProgramBlockLoaded = 0;
            PostProgramBlockResult(0);
        }
        break;
    case kor::CMD_DOWNLOAD_BLOCK: HandleDownloadBlockAnswer(status); break;
    case kor::CMD_CARD_06: // 5
        if (status == 0) {
            // An answer without its time reference keeps the last one; the channels open all the same.
            if (resLength >= 8)
                m_dwTimeReferenceWord = kor::GetU32(res + 4);
            for (uint32_t c = 1; c <= kor::kMaxChannels; ++c) {
                const uint32_t m = app.m_dwChannelMask >> (c - 1);
                if ((m & 1u) && g_bPlaybackActive == 0 && app.m_bStartForDownload == 0)
                    SetChannelFilterMode(g->m_ChannelHwConfig.abChannelMap[c - 1], 1);
            }
        }
        break;
    case kor::CMD_CARD_IOCTL: {
        // 6: the second half of the fault-tolerant CAN read-back, whatever the status.
        if (r.nContext == kCtxFtCanReadBack && resLength >= 1)
            CardIoctl11220002(sourceChannel, uint8_t(res[0] & 0xFE));
        // 7: context 0x82 needs nothing more.
        // 8: LIN schedule tables.
        if (status == 0 && r.nContext == kCtxLinScheduleCount && resLength >= 2) {
            m_nLinScheduleCount = int16_t(res[0] | (res[1] << 8));
            uint32_t count = m_nLinScheduleCount < 0 ? 0 : uint32_t(m_nLinScheduleCount);
            if (count > kMaxLinScheduleNames)
                count = kMaxLinScheduleNames;
            QueryLinScheduleNames(sourceChannel, uint16_t(count));
        } else if (status == 0 && r.nContext == kCtxLinScheduleNames) {
            const int32_t count = m_nLinScheduleCount;
            char name[kLinScheduleNameSize + 1];
            for (int32_t i = 0; i < count && (uint32_t(i) + 1) * kLinScheduleNameSize <= resLength; ++i) {
                for (uint32_t k = 0; k < kLinScheduleNameSize; ++k)
                    name[k] = char(res[uint32_t(i) * kLinScheduleNameSize + k]);
                name[kLinScheduleNameSize] = 0;
                RemoveLinSchedule(name, sourceChannel);
            }
        }
        (void)kCtxDigitalIo;
        // 9: bit-timing answers.
        if (g_bBtrRequestActive) {
            if (status == 0 && mapped)
                OnBtrResponse(logicalIndex);
        }
        break;
    }
    case kor::CMD_USDT_REGISTER: { // 10
        CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
        // The registration operations read the flag at the device channel they were given: the answer writes it
        // at the device channel that answered.
        const bool slot = sourceChannel < CDiagGlobalsMgr::kUsdtChannelSlots;
        if (r.nContext == kCtxUsdtRegister) {
            if (status == 0) {
                if (slot)
                    diag->m_abUsdtRegistered[sourceChannel] = 1;
                if (mapped)
                    Info(QStringLiteral("Register USDT on ") + g_astrChannelNames[logicalIndex] +
                         QStringLiteral(" channel."));
            } else {
                if (slot)
                    diag->m_abUsdtRegistered[sourceChannel] = 0;
                // The failure names the channel that the diagnostic channel number stands for in the
                // device-to-logical map (no name when that entry is on no logical channel).
                uint32_t diagIndex = 0;
                const bool diagMapped = LogicalIndexOfDeviceChannel(diag->m_nDiagChannel, &diagIndex);
                Info(QStringLiteral("Register Failed USDT on ") +
                     (diagMapped ? g_astrChannelNames[diagIndex] : QString()) + QStringLiteral(" channel."));
            }
        } else if (r.nContext == kCtxUsdtUnregister && status == 0 && mapped) {
            Info(QStringLiteral("Unregister USDT on ") + g_astrChannelNames[logicalIndex] +
                 QStringLiteral(" channel."));
        }
        break;
    }
    case kor::CMD_RUN_PROGRAM: // 11
        if (resLength >= 1)
            m_nProgramChannel = res[0];
        if (status == 0) {
            Info(QStringLiteral("Program block execution successful!"));
            platform::Clock::Current().sleepMs(250);
            if (g_pVXDevice)
                g_pVXDevice->SendClientEvent(4, 0);
        } else {
            Info(QStringLiteral("Program block execution failed."));
        }
        break;
    case kor::CMD_STOP_PROGRAM: // 12
        Info(QStringLiteral("Program block stopped successfully!"));
        break;
    case kor::CMD_BLM_REPORT: // 13
        if (status == 0 && mapped)
            OnBlmReport(logicalIndex + 1);
        break;
    case 0xA2: // 14
        if (status == 0 && mapped)
            OnBlmLoadReport(logicalIndex + 1);
        break;
    case kor::CMD_SCHEDULER_START: // 15
        // A start that failed on the device leaves the scheduler idle (only its pending start ends).
        if (status == 0 && resLength >= 4) {
            m_SchedulerTable.MarkRunning(r.nContext, kor::GetU32(res), 1);
        } else {
            m_SchedulerTable.MarkRunning(r.nContext, 0, 0);
            // Transmit rows started on it would otherwise show as running: they are stopped and the idle
            // scheduler they made is freed, so that its slot is not left to a row that no longer holds it.
            if (status != 0 && tft::StopRowsOfRefusedScheduler(r.nContext, status) > 0)
                m_SchedulerTable.Remove(r.nContext);
            // Tester present's scheduler refused: it runs on no channel.
            if (status != 0)
                CTstrPrst::OnSchedulerRefused(r.nContext);
        }
        break;
    default: break;
    }
    return result;
}
