#include "monitoring/CommunicationCheck.h"

#include "app/AppCoreGlobals.h"
#include "device/KorProtocol.h"
#include "device/KorSock.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "platform/EventPump.h"
#include "platform/ProgramGlobals.h"
#include "platform/TimerHost.h"

#include <QPointer>
#include <QTcpSocket>

#include <limits>

uint32_t CCommunicationCheck::s_nCheckResult = 0;
QString CCommunicationCheck::s_strFailure;

namespace {
void ResetCheckState()
{
    CCommunicationCheck::s_nCheckResult = 0;
    CCommunicationCheck::s_strFailure.clear();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetCheckState);
} // namespace

QString CCommunicationCheck::DeviceAddressText()
{
    const DeviceAddress &a = COzmGlobalsMgr::GetInstance()->m_DeviceAddress;
    return QString::asprintf("%u.%u.%u.%u", a.nIp1, a.nIp2, a.nIp3, a.nIp4);
}

uint32_t CCommunicationCheck::CheckHost(const QString &host, uint16_t port)
{
    s_nCheckResult = 2;
    s_strFailure.clear();
    QTcpSocket socket;
    // Every ending goes through here once: the result is final, the timer and the socket are done with, and
    // the socket is closed by its owner only (no second close from a notification).
    auto finish = [&](uint32_t result, const QString &failure) {
        if (s_nCheckResult != 2)
            return;
        s_nCheckResult = result;
        s_strFailure = failure;
        platform::TimerHost::Main().KillTimer(kTimerConnectTimeout);
    };
    QObject::connect(&socket, &QTcpSocket::connected, &socket, [&] { finish(1, QString()); });
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &socket, [&](QAbstractSocket::SocketError error) {
        finish(0, CKorSock::ConnectErrorText(int(error), socket.errorString(), kWaitMs));
    });
    platform::TimerHost::Main().SetTimer(kTimerConnectTimeout, kWaitMs, [&](unsigned) {
        finish(0, CKorSock::ConnectErrorText(int(QAbstractSocket::SocketTimeoutError), QString(), kWaitMs));
    });
    socket.connectToHost(host, port);
    // The check's own timer ends the wait; the pump keeps the user's input back meanwhile.
    if (s_nCheckResult == 2)
        platform::PumpUntil([] { return s_nCheckResult != 2; }, std::numeric_limits<uint32_t>::max());
    platform::TimerHost::Main().KillTimer(kTimerConnectTimeout);
    socket.abort();
    return s_nCheckResult;
}

uint32_t CCommunicationCheck::OnCheckCommunication()
{
    return CheckAndReport(DeviceAddressText(), kor::DeviceServicePort());
}

uint32_t CCommunicationCheck::CheckAndReport(const QString &host, uint16_t port)
{
    const uint32_t result = CheckHost(host, port);
    if (g_bQuietConnect == 0)
        COzmSFPMgr::GetInstance()->AppendStatusMessage(result == 1 ? QStringLiteral("Communication Successful")
                                                                   : QStringLiteral("Communication Failed"));
    return result == 1 ? 1 : 0;
}
