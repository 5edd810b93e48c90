#include "device/KorSock.h"

#include "device/KorReceiveRing.h"
#include "app/VXDevice.h"

#include <QTcpSocket>

#include <algorithm>

QString CKorSock::ConnectErrorText(int error, const QString &platformText, int timeoutMs)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return QStringLiteral("the connection was refused");
    case QAbstractSocket::SocketTimeoutError:
        return QStringLiteral("no answer within %1 s").arg(SecondsText(uint32_t(std::max(timeoutMs, 0))));
    default: return QStringLiteral("the connection failed (%1)").arg(platformText);
    }
}

QString CKorSock::SecondsText(uint32_t ms)
{
    return QString::number(ms / 1000.0, 'g', 10);
}

CKorSock::CKorSock() : m_pRing(std::make_unique<CKorReceiveRing>()) {}

CKorSock::~CKorSock()
{
    if (m_pSocket) {
        m_pSocket->disconnect(this);
        m_pSocket->abort();
    }
}

bool CKorSock::Create()
{
    if (!m_pSocket) {
        m_pSocket = new QTcpSocket(this);
        // Outgoing messages are small and must leave at once.
        m_pSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // The end of a connection that was made, by the device or by an error, is the end of the link.
        connect(m_pSocket, &QTcpSocket::disconnected, this, [this] { OnClose(0); });
        connect(m_pSocket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
            if (m_pSocket->state() != QAbstractSocket::ConnectedState)
                OnClose(int(error));
        });
    }
    return m_pSocket != nullptr;
}

bool CKorSock::ConnectTo(const QString &host, uint16_t port, int timeoutMs)
{
    if (!m_pSocket)
        return false;
    if (m_pSocket->state() != QAbstractSocket::UnconnectedState)
        m_pSocket->abort();
    m_strConnectError.clear();
    m_pSocket->connectToHost(host, port);
    if (!m_pSocket->waitForConnected(timeoutMs)) {
        m_strConnectError = ConnectErrorText(m_pSocket->error(), m_pSocket->errorString(), timeoutMs);
        m_pSocket->abort();
        return false;
    }
    m_pSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    OnConnect(0);
    return true;
}

bool CKorSock::EnableReadNotifications()
{
    if (!m_pSocket)
        return false;
    if (!m_bNotify) {
        connect(m_pSocket, &QTcpSocket::readyRead, this, [this] { OnReceive(0); });
        m_bNotify = true;
    }
    return true;
}

void CKorSock::Close()
{
    // A close of our own is not a lost link: the close handler must not report it.
    m_bConnected = 0;
    if (m_pSocket)
        m_pSocket->abort();
}

bool CKorSock::IsOpen() const
{
    return m_pSocket && m_pSocket->state() == QAbstractSocket::ConnectedState;
}

bool CKorSock::IsClosed() const
{
    return m_pSocket && m_pSocket->state() == QAbstractSocket::UnconnectedState;
}

int64_t CKorSock::Write(const uint8_t *bytes, int64_t length)
{
    if (!m_pSocket || m_pSocket->state() != QAbstractSocket::ConnectedState)
        return -1;
    int64_t take = length;
    if (m_writeLimiter) {
        take = m_writeLimiter(bytes, length);
        if (take <= 0)
            return take;
        if (take > length)
            take = length;
    }
    const qint64 n = m_pSocket->write(reinterpret_cast<const char *>(bytes), take);
    if (n > 0)
        m_pSocket->flush();
    return n;
}

void CKorSock::OnConnect(int)
{
    m_bConnected = 1;
    EnsureRing();
}

void CKorSock::OnClose(int)
{
    if (!m_bConnected)
        return;
    m_bConnected = 0;
    // What the device sent before it closed has been read: the socket announces it before the close.
    if (m_closeHandler)
        m_closeHandler();
    else if (m_pClient)
        m_pClient->OnSocketError();
}

void CKorSock::EnsureRing()
{
    if (!m_pRing)
        m_pRing = std::make_unique<CKorReceiveRing>();
}

void CKorSock::ReleaseRing()
{
    if (m_nDepth > 0)
        m_pRetiredRing = std::move(m_pRing); // still in use up the stack
    else
        m_pRing.reset();
    m_nPending = 0;
    m_bRingFull = 0;
}

void CKorSock::ReleaseRetired()
{
    if (m_nDepth == 0)
        m_pRetiredRing.reset();
}

void CKorSock::PollInput()
{
    if (m_pSocket && m_pSocket->bytesAvailable() > 0)
        OnReceive(0);
}

void CKorSock::OnReceive(int)
{
    ++m_nDepth;
    for (;;) {
        CKorReceiveRing *ring = m_pRing.get();
        if (!ring || m_bStopped || !m_pSocket)
            break;
        if (m_nPending == 0) {
            if (m_pSocket->bytesAvailable() <= 0)
                break;
            const qint64 n = m_pSocket->read(reinterpret_cast<char *>(m_abReceive), kReceiveBufferSize);
            if (n <= 0)
                break;
            m_nPending = uint32_t(n);
            m_bRingFull = 0;
        }
        const uint32_t r = ring->Put(m_abReceive, m_nPending);
        if (r == 1) {
            m_nPending = 0;
            if (m_pClient)
                m_pClient->OnReceiveData(ring);
            continue; // Qt does not announce bytes that arrived while the client ran
        }
        if (r == 2) {
            // Let the client take whole messages out first; when that frees no room, the bytes wait here.
            const uint32_t before = ring->GetCount();
            if (m_pClient)
                m_pClient->OnReceiveData(ring);
            if (m_pRing.get() == ring && ring->GetCount() < before)
                continue;
            m_bRingFull = 1;
            break;
        }
        m_bStopped = 1;
        if (m_pClient)
            m_pClient->OnSocketError();
        break;
    }
    --m_nDepth;
    ReleaseRetired();
}
