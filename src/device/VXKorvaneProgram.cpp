// CVXKorvane: program block download, run and stop, and client events to a running program block.
#include "device/VXKorvane.h"

#include "device/sinks/ProgramBlocksSink.h"
#include "platform/Clock.h"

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
    const uint32_t n = kor::BuildDownloadStart(m_abTransmit, ClientId(), fileSize, kProgramDescription);
    // Does not wait: the blocks go out when the answer arrives.
    return SendCommandNoWait(m_abTransmit, n);
}

int32_t CVXKorvane::SendProgramFile(uint8_t handle)
{
    QFile file(m_strProgramFilePath);
    if (m_strProgramFilePath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return -1;
    // Block numbers are 16 bits: a larger file would wrap them and overwrite its own first blocks on the device.
    if (file.size() > qint64(kMaxDownloadBlocks) * kor::kMaxDownloadBlock) {
        file.close();
        return -1;
    }
    std::fill(std::begin(m_abTransmit), std::end(m_abTransmit), uint8_t(0));
    uint8_t block[kor::kMaxDownloadBlock];
    uint32_t blockNumber = 0;
    int32_t total = 0;
    for (;;) {
        const qint64 n = file.read(reinterpret_cast<char *>(block), kor::kMaxDownloadBlock);
        if (n < 0 || (n > 0 && blockNumber >= kMaxDownloadBlocks)) {
            // A read error must not pass for the end of the file: the device would run a cut program.
            file.close();
            return -1;
        }
        if (n == 0)
            break;
        if (IProgramBlocksSink *sink = GetProgramBlocksSink())
            sink->AdvanceDownloadBlock();
        const uint32_t length =
            kor::BuildDownloadBlock(m_abTransmit, ClientId(), uint16_t(blockNumber), handle, block, uint32_t(n));
        if (SendBytes(m_abTransmit, length) != VX_OK) {
            file.close();
            return -1;
        }
        total += int32_t(n);
        // The loader takes one block at a time.
        platform::Clock::Current().sleepMs(1000);
        ++blockNumber;
    }
    file.close();
    return total;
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
