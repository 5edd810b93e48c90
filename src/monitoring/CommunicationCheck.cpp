#include "monitoring/CommunicationCheck.h"

#include "app/AppCoreGlobals.h"
#include "device/KorProtocol.h"
#include "device/KorSock.h"
#include "framework/DeviceAddressRules.h"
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
    // A check can start while another one waits in its loop (Monitoring Start or Check Communication chosen while
    // the start-up's connection is being checked): each has its own result and its own time-out timer, so that
    // every one of them ends, and the outer one is not left waiting for a notification the inner one consumed.
    static unsigned s_nDepth = 0;
    const unsigned timerId = kTimerConnectTimeout + s_nDepth;
    ++s_nDepth;
    s_nCheckResult = 2;
    uint32_t result = 2;
    QString failure;
    QTcpSocket socket;
    // Every ending goes through here once: the result is final, the timer and the socket are done with, and
    // the socket is closed by its owner only (no second close from a notification).
    auto finish = [&](uint32_t r, const QString &why) {
        if (result != 2)
            return;
        result = r;
        failure = why;
        platform::TimerHost::Main().KillTimer(timerId);
    };
    QObject::connect(&socket, &QTcpSocket::connected, &socket, [&] { finish(1, QString()); });
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &socket, [&](QAbstractSocket::SocketError error) {
        finish(0, CKorSock::ConnectErrorText(int(error), socket.errorString(), kWaitMs));
    });
    platform::TimerHost::Main().SetTimer(timerId, kWaitMs, [&](unsigned) {
        finish(0, CKorSock::ConnectErrorText(int(QAbstractSocket::SocketTimeoutError), QString(), kWaitMs));
    });
    socket.connectToHost(host, port);
    // The check's own timer ends the wait; the pump keeps the user's input back meanwhile.
    if (result == 2)
        platform::PumpUntil([&] { return result != 2; }, std::numeric_limits<uint32_t>::max());
    platform::TimerHost::Main().KillTimer(timerId);
    socket.abort();
    --s_nDepth;
    s_nCheckResult = result;
    s_strFailure = failure;
    return result;
}

uint32_t CCommunicationCheck::CheckBeforeLogin()
{
    if (!IsValidDeviceAddress(COzmGlobalsMgr::GetInstance()->m_DeviceAddress))
        return OnCheckCommunication();
    const uint32_t result = CheckHost(DeviceAddressText(), kor::DeviceServicePort());
    if (result != 1)
        ReportLogin(false);
    return result == 1 ? 1 : 0;
}

void CCommunicationCheck::ReportLogin(bool answered)
{
    if (g_bQuietConnect == 0)
        COzmSFPMgr::GetInstance()->AppendStatusMessage(answered ? QStringLiteral("Communication Successful")
                                                                : QStringLiteral("Communication Failed"));
}

uint32_t CCommunicationCheck::OnCheckCommunication()
{
    // An address that is not four numbers from 0 to 255 is not tried: formatted, it would name this machine or a
    // host to look up.
    if (!IsValidDeviceAddress(COzmGlobalsMgr::GetInstance()->m_DeviceAddress)) {
        s_nCheckResult = 0;
        s_strFailure = QStringLiteral("the device address is not valid");
        if (g_bQuietConnect == 0)
            COzmSFPMgr::GetInstance()->AppendStatusMessage(QStringLiteral("Communication Failed"));
        return 0;
    }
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
