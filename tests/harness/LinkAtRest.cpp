#include "LinkAtRest.h"

#include "PumpUntil.h"
#include "device/KorSock.h"
#include "device/VXKorvane.h"

#include "korvane_sim/Simulator.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

#include <linux/sockios.h>
#include <sys/ioctl.h>

namespace testing_support {
namespace {

QTcpSocket *OpenSocketOf(CVXKorvane *dev)
{
    if (!dev || !dev->Socket())
        return nullptr;
    QTcpSocket *tcp = dev->Socket()->findChild<QTcpSocket *>();
    if (!tcp || tcp->state() != QAbstractSocket::ConnectedState || tcp->socketDescriptor() < 0)
        return nullptr;
    return tcp;
}

// Everything the program wrote has left its buffer and been acknowledged by the simulator's side of the system.
bool SentAll(QTcpSocket *tcp)
{
    if (!tcp)
        return true;
    int queued = 0;
    return tcp->bytesToWrite() == 0 && ::ioctl(int(tcp->socketDescriptor()), SIOCOUTQ, &queued) == 0 && queued == 0;
}

// Nothing for the program waits in the system or in the socket's buffer.
bool ReadAll(QTcpSocket *tcp)
{
    if (!tcp)
        return true;
    int waiting = 0;
    return ::ioctl(int(tcp->socketDescriptor()), FIONREAD, &waiting) == 0 && waiting == 0 && tcp->bytesAvailable() == 0;
}

} // namespace

bool LinkAtRest(CVXKorvane *dev, ksim::Simulator &sim)
{
    // A program block transfer under way has blocks still to send after its pauses.
    if (dev != nullptr && dev->ProgramTransferRunning())
        return false;
    // In this order: what the program sent is with the simulator before the simulator is asked whether it has
    // read and answered everything, and the answers are with the program before it is asked whether it read them.
    QTcpSocket *tcp = OpenSocketOf(dev);
    if (!SentAll(tcp))
        return false;
    for (const ksim::ConnectionInfo &c : sim.connections())
        if (c.open && (c.unreadInput != 0 || c.unsentOutput != 0))
            return false;
    tcp = OpenSocketOf(dev);
    // Handling what it read may make the program send again.
    return ReadAll(tcp) && SentAll(tcp);
}

bool WaitForDeviceToReadAllSent(CVXKorvane *dev, ksim::Simulator &sim)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        QTcpSocket *tcp = OpenSocketOf(dev);
        if (tcp)
            tcp->flush(); // what Qt still holds goes to the system without the event loop
        bool read = SentAll(tcp);
        if (read)
            for (const ksim::ConnectionInfo &c : sim.connections())
                read = read && (!c.open || c.unreadInput == 0);
        if (read)
            return true;
        if (t.elapsed() > kSafetyBoundMs) {
            ADD_FAILURE() << "gave up after " << kSafetyBoundMs
                          << " ms of real time waiting for the device to read what the program sent";
            return false;
        }
        QThread::usleep(100);
    }
}

bool WaitForLinkAtRest(CVXKorvane *dev, ksim::Simulator &sim)
{
    return PumpUntil([&] { return LinkAtRest(dev, sim); },
                     "the device link to come to rest (each side has read all the other sent)");
}

} // namespace testing_support
