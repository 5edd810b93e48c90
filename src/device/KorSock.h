#pragma once
// The device client's TCP socket. Its receive handler reads up to 8192 bytes at a time into its own buffer and
// appends them to the receive ring, then hands the ring to the client. Bytes that do not fit the ring wait in the
// buffer ("ring full") and are tried again before anything new is read.
//
// Qt does not emit readyRead again while a readyRead slot runs, so the handler keeps reading while the socket has
// bytes, and a wait that runs inside it (a command sent from the receive road) polls the socket through
// PollInput().
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class CVXDevice;
class CKorReceiveRing;
class QTcpSocket;

class CKorSock : public QObject {
    Q_OBJECT
public:
    static constexpr uint32_t kReceiveBufferSize = 8192;

    CKorSock();
    ~CKorSock() override;

    // Fields of the socket (flags are 0 or 1).
    CVXDevice *m_pClient = nullptr;
    uint32_t m_bConnected = 0; // set by the connect handler, cleared by the close handler and by Close()
    uint32_t m_bStopped = 0;   // the ring refused bytes for a reason other than being full
    uint32_t m_bRingFull = 0;  // the ring had no room for the pending bytes
    uint32_t m_nPending = 0;   // bytes read and not yet accepted by the ring

    // Creates the stream socket; false when that fails.
    bool Create();
    // Connects to host and port, blocking up to timeoutMs; false on failure or time-out (LastConnectError()
    // then tells why).
    bool ConnectTo(const QString &host, uint16_t port, int timeoutMs);
    // Why the last ConnectTo failed, in words a user reads after "could not be reached: " (empty after a success).
    const QString &LastConnectError() const { return m_strConnectError; }
    // The words for a failed connection attempt: a refusal, no answer within timeoutMs, or the platform's text.
    static QString ConnectErrorText(int socketError, const QString &platformText, int timeoutMs);
    // A wait in milliseconds as seconds ("2", "0.5").
    static QString SecondsText(uint32_t ms);
    // From now on the platform's read notifications run the receive handler.
    bool EnableReadNotifications();
    bool ReadNotificationsEnabled() const { return m_bNotify; }
    // Closes the connection from this side; the close handler does not report it.
    void Close();
    bool IsOpen() const;
    // True once a connection that was made is gone (closed here or by the peer): no answer can arrive any more.
    bool IsClosed() const;

    // One write: the number of bytes the platform took, 0 or -1 on failure. The bytes are pushed towards the
    // peer before it returns.
    int64_t Write(const uint8_t *bytes, int64_t length);

    // The receive handler.
    void OnReceive(int errorCode = 0);
    // A connection was made (ConnectTo calls it).
    void OnConnect(int errorCode = 0);
    // The connection ended by the peer or by an error: the close handler (or the client's link shut-down) runs. Nothing
    // happens for a connection that was not made or that this side closed.
    void OnClose(int errorCode = 0);

    // Runs the receive handler when the socket holds unread bytes (the poll of a nested wait).
    void PollInput();

    CKorReceiveRing *Ring() const { return m_pRing.get(); }
    // Releases the ring; reading stops. A ring in use by a running receive handler is freed when it returns.
    void ReleaseRing();
    void EnsureRing();
    // True while the receive handler runs (possibly nested).
    bool InReceive() const { return m_nDepth > 0; }

    // What the close handler runs for the end of the connection (the client's link shut-down when none is set).
    std::function<void()> m_closeHandler;

    // Tests shape the writes: the limiter returns how many of the offered bytes one write takes (or 0, -1 to
    // fail); the bytes taken still go to the peer.
    using WriteLimiter = std::function<int64_t(const uint8_t *bytes, int64_t length)>;
    void SetWriteLimiterForTest(WriteLimiter limiter) { m_writeLimiter = std::move(limiter); }

private:
    void ReleaseRetired();

    QTcpSocket *m_pSocket = nullptr;
    QString m_strConnectError;
    bool m_bNotify = false;
    int m_nDepth = 0;
    uint8_t m_abReceive[kReceiveBufferSize];
    std::unique_ptr<CKorReceiveRing> m_pRing;
    std::unique_ptr<CKorReceiveRing> m_pRetiredRing;
    WriteLimiter m_writeLimiter;
};
