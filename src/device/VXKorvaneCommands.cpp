// CVXKorvane: the send routine, the command sender and the response wait.
#include "device/VXKorvane.h"

#include "device/KorSock.h"
#include "app/MonitoringFlags.h"
#include "platform/EventPump.h"

uint32_t CVXKorvane::SendBytes(const uint8_t *bytes, uint32_t length)
{
    if (!bytes)
        return VX_NULL_POINTER;
    if (!m_pSocket)
        return VX_NOT_CONNECTED;
    uint32_t sent = 0;
    uint32_t remaining = length;
    while (remaining > 0) {
        const int64_t n = m_pSocket->Write(bytes + sent, remaining);
        if (n <= 0)
            return VX_SOCKET_ERROR;
        if (uint64_t(n) >= remaining)
            return VX_OK;
        // Each further write starts after all the bytes written so far.
        sent += uint32_t(n);
        remaining -= uint32_t(n);
    }
    return VX_OK;
}

uint32_t CVXKorvane::SendCommand(const uint8_t *message, uint32_t length, uint32_t *responseFlag)
{
    if (m_bCommandWaiting)
        return VX_COMMAND_WAITING;
    m_bCommandWaiting = 1;
    if (SendBytes(message, length) != VX_OK) {
        m_bCommandWaiting = 0;
        g_bOffline = 1;
        return VX_SOCKET_ERROR;
    }
    const uint32_t ms = responseFlag == &m_bConfigured ? m_nConfigTimeoutMs : m_nCommandTimeoutMs;
    const uint32_t answered = WaitForFlag(responseFlag, ms);
    m_bCommandWaiting = 0;
    if (!answered) {
        g_bOffline = 1;
        return VX_TIMEOUT;
    }
    return VX_OK;
}

uint32_t CVXKorvane::WaitForFlag(uint32_t *flag, uint32_t milliseconds)
{
    m_bLastWaitTimedOut = false;
    if (!flag || milliseconds == 0)
        return 0;
    if (*flag)
        return 1;
    platform::PumpOptions options;
    // Qt does not announce new bytes to a readyRead slot that is still running (a wait started from the receive
    // road), so the wait reads the socket itself.
    options.poll = [this] {
        if (m_pSocket)
            m_pSocket->PollInput();
    };
    // The user's close of a window or Escape in a dialog ends the wait as a time-out would (and every wait after
    // it until the program is idle again): the close is answered at once, not after the command's time-out, and a
    // sequence of commands ends at its next wait. The close itself reaches its window after the command.
    options.endOnUserClose = true;
    // A connection that is gone (the link shut-down, or the device closed it) can bring no answer: the wait
    // ends at once, as a time-out, instead of running out its full time (up to 2,000 s for the configuration).
    // Bytes that arrived before the close are read first.
    const platform::PumpResult r = platform::PumpUntil(
        [this, flag] {
            if (*flag != 0)
                return true;
            if (m_pSocket && m_pSocket->IsClosed()) {
                m_pSocket->PollInput();
                return true;
            }
            return false;
        },
        milliseconds, options);
    m_bLastWaitTimedOut = r == platform::PumpResult::TimedOut;
    return r == platform::PumpResult::Satisfied && *flag != 0 ? 1 : 0;
}

bool CVXKorvane::CheckDeviceAnswers()
{
    if (!m_pSocket || !m_bConfigured || m_bCommandWaiting)
        return true;
    // The configuration request on a made link is the one exchange that changes nothing: its answer goes to the
    // dispatcher, which only records it. Any answer of the device ends the wait.
    const uint32_t n = kor::BuildConfigRequest(m_abTransmit, ClientId());
    m_bResponseFlag = 0;
    if (SendCommand(m_abTransmit, n, &m_bResponseFlag) != VX_TIMEOUT || !m_bLastWaitTimedOut)
        return true;
    OnSocketError();
    return false;
}

void CVXKorvane::PumpMessages()
{
    platform::PumpPending();
    if (m_pSocket)
        m_pSocket->PollInput();
}

uint32_t CVXKorvane::SendCommand04(uint8_t deviceChannel)
{
    const uint32_t n = kor::BuildCommand04(m_abTransmit, ClientId(), deviceChannel);
    return SendCommandNoWait(m_abTransmit, n);
}

uint32_t CVXKorvane::SendCommandNoWait(const uint8_t *message, uint32_t length)
{
    // A command refused because another one waits must not touch the flag that the other one waits for.
    if (m_bCommandWaiting)
        return VX_COMMAND_WAITING;
    m_bResponseFlag = 1;
    return SendCommand(message, length, &m_bResponseFlag);
}
