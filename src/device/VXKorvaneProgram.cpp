// CVXKorvane: program block download, run and stop, and client events to a running program block.
#include "device/VXKorvane.h"

#include "automation/ProgramBlocksState.h"
#include "device/sinks/ProgramBlocksSink.h"
#include "app/MonitoringFlags.h"
#include "platform/Clock.h"
#include "platform/RegularFile.h"
#include "platform/TimerHost.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <iterator>

namespace {
// Download blocks a program file can take: block numbers are 16 bits.
constexpr uint32_t kMaxDownloadBlocks = 0x10000;
} // namespace

uint32_t CVXKorvane::DownloadProgram(const QString &filePath, uint32_t fileSize)
{
    // The path is kept whole; the device only ever sees its own file name "current.out".
    m_strProgramFilePath = filePath;
    m_nDownloadSize = fileSize;
    EndProgramTransfer();
    m_nProgramBlocksAwaited = 0;
    m_bDownloadFailureTold = false;
    // The file is read once, here: the bytes announced are the bytes sent, whatever becomes of the file. One that
    // cannot be read, is empty, holds more than 16-bit block numbers count or no longer has the size the dialog
    // saw (it changed since) is refused, and nothing goes to the device.
    m_abProgramFile.clear();
    QByteArray bytes;
    const qint64 limit = qint64(kMaxDownloadBlocks) * kor::kMaxDownloadBlock;
    if (platform::ReadRegularFile(filePath, &bytes, limit) != platform::RegularFileStatus::Ok || bytes.isEmpty() ||
        quint64(bytes.size()) != fileSize)
        return VX_BAD_ARGUMENT;
    m_abProgramFile = bytes;
    const uint32_t n = kor::BuildDownloadStart(m_abTransmit, ClientId(), fileSize, kProgramDescription);
    // Does not wait: the blocks go out when the answer arrives.
    return SendCommandNoWait(m_abTransmit, n);
}

int32_t CVXKorvane::SendProgramFile(uint8_t handle)
{
    EndProgramTransfer();
    m_nProgramBlocksAwaited = 0;
    // Block numbers are 16 bits: a larger file would wrap them and overwrite its own first blocks on the device.
    if (m_abProgramFile.isEmpty() || m_abProgramFile.size() > qint64(kMaxDownloadBlocks) * kor::kMaxDownloadBlock)
        return -1;
    std::fill(std::begin(m_abTransmit), std::end(m_abTransmit), uint8_t(0));
    m_nTransferHandle = handle;
    m_nTransferOffset = 0;
    m_nTransferBlock = 0;
    m_bTransferRunning = true;
    if (!SendNextProgramBlock())
        return -1;
    return int32_t(m_abProgramFile.size());
}

bool CVXKorvane::SendNextProgramBlock()
{
    const QByteArray &file = m_abProgramFile;
    const qsizetype at = m_nTransferOffset;
    const qsizetype n = std::min<qsizetype>(kor::kMaxDownloadBlock, file.size() - at);
    if (IProgramBlocksSink *sink = GetProgramBlocksSink())
        sink->AdvanceDownloadBlock();
    const uint32_t length =
        kor::BuildDownloadBlock(m_abTransmit, ClientId(), uint16_t(m_nTransferBlock), m_nTransferHandle,
                                reinterpret_cast<const uint8_t *>(file.constData() + at), uint32_t(n));
    if (SendBytes(m_abTransmit, length) != VX_OK) {
        EndProgramTransfer();
        m_nProgramBlocksAwaited = 0;
        return false;
    }
    ++m_nProgramBlocksAwaited;
    m_nTransferOffset += n;
    ++m_nTransferBlock;
    // The loader takes one block at a time: the next goes out after a pause, and the user's input is answered
    // meanwhile (the close of the program blocks dialog among it).
    const std::weak_ptr<int> alive = m_pAliveToken;
    platform::TimerHost::Main().SetTimer(TIMER_PROGRAM_BLOCK, m_nProgramBlockPauseMs, [this, alive](unsigned) {
        if (alive.lock())
            OnProgramBlockPause();
    });
    return true;
}

void CVXKorvane::AbandonDownload()
{
    // The answers still to come find nothing awaited.
    EndProgramTransfer();
    m_nProgramBlocksAwaited = 0;
}

void CVXKorvane::EndProgramTransfer()
{
    if (m_bTransferRunning)
        platform::TimerHost::Main().KillTimer(TIMER_PROGRAM_BLOCK);
    m_bTransferRunning = false;
}

void CVXKorvane::OnProgramBlockPause()
{
    if (!m_bTransferRunning)
        return;
    platform::TimerHost::Main().KillTimer(TIMER_PROGRAM_BLOCK);
    if (m_nTransferOffset >= m_abProgramFile.size()) {
        // Every block is out: received frames are stored again. The result comes with the answer to the last
        // block, or now when every answer came during the pauses.
        EndProgramTransfer();
        g_bProgramBlockDownloading = 0;
        if (g_bOffline != 0) {
            FailProgramTransfer();
            return;
        }
        if (m_nProgramBlocksAwaited == 0) {
            g_bProgramBlockLoaded = 1;
            PostProgramBlockResult(1);
        }
        return;
    }
    // A download that monitoring's stop overtook is not known to reach a running device.
    if (g_bOffline != 0 || !SendNextProgramBlock())
        FailProgramTransfer();
}

void CVXKorvane::FailProgramTransfer()
{
    EndProgramTransfer();
    g_bProgramBlockDownloading = 0;
    m_nProgramBlocksAwaited = 0;
    g_bProgramBlockLoaded = 0;
    // A link that ended during the transfer has told the failure already.
    if (!m_bDownloadFailureTold)
        PostProgramBlockResult(0);
    m_bDownloadFailureTold = false;
}

void CVXKorvane::HandleDownloadBlockAnswer(uint32_t status)
{
    if (m_nProgramBlocksAwaited == 0)
        return;
    if (status != 0) {
        // The loader refused a block: the program on the device is not whole, and no further block goes.
        EndProgramTransfer();
        g_bProgramBlockDownloading = 0;
        m_nProgramBlocksAwaited = 0;
        g_bProgramBlockLoaded = 0;
        PostProgramBlockResult(0);
        return;
    }
    if (--m_nProgramBlocksAwaited != 0 || m_bTransferRunning)
        return;
    // Every block was taken; a download that monitoring's stop overtook is not known to have reached a running
    // device.
    g_bProgramBlockLoaded = g_bOffline == 0 ? 1 : 0;
    PostProgramBlockResult(g_bOffline == 0 ? 1 : 0);
}

uint32_t CVXKorvane::RunProgram(const char *programName, uint32_t)
{
    const uint32_t n = kor::BuildRunProgram(m_abTransmit, ClientId(), programName);
    return SendBytes(m_abTransmit, n) == VX_OK ? VX_OK : VX_SOCKET_ERROR;
}

uint32_t CVXKorvane::StopProgram(uint8_t handle)
{
    platform::Clock::Current().sleepMs(1000);
    SendClientEvent(5, 0);
    const uint32_t n = kor::BuildStopProgram(m_abTransmit, ClientId(), handle);
    return SendBytes(m_abTransmit, n) == VX_OK ? VX_OK : VX_SOCKET_ERROR;
}

uint32_t CVXKorvane::SendClientEvent(uint32_t kind, uint8_t value)
{
    if (m_nProgramChannel == 0)
        return VX_NO_SUCH_CHANNEL;
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        // The transmit area belongs to the user-interface thread: a call from another thread (the hot-key
        // component's) is queued to it, in order.
        const std::weak_ptr<int> alive = m_pAliveToken;
        QMetaObject::invokeMethod(
            app,
            [this, alive, kind, value] {
                if (alive.lock())
                    SendClientEventNow(kind, value);
            },
            Qt::QueuedConnection);
        return VX_OK;
    }
    return SendClientEventNow(kind, value);
}

uint32_t CVXKorvane::SendClientEventNow(uint32_t kind, uint8_t value)
{
    if (m_nProgramChannel == 0)
        return VX_NO_SUCH_CHANNEL;
    const uint32_t n = kor::BuildClientEvent(m_abTransmit, ClientId(), m_nProgramChannel, kind, value);
    return SendBytes(m_abTransmit, n) == VX_OK ? VX_OK : VX_SOCKET_ERROR;
}
