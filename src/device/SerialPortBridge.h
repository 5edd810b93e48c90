#pragma once
// The serial port bridge: one PC serial line connected with a program block on the device. Every byte that
// arrives at the port is announced one by one (serialRxChar, the main window sends it to the device as client
// event 0xF5); bytes that the device program sends for the line are queued with QueueWrite and written in order.
// The port lives on the user-interface thread (QSerialPort notifies there), so no lock is needed; error messages
// are always shown on that thread.
#include "device/SerialSettings.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>

class QSerialPort;

class CSerialPort : public QObject {
    Q_OBJECT
public:
    // Event mask bits of OpenPort: received character and CTS; the bridge reads only when both are watched.
    static constexpr uint32_t kEventRxChar = 0x1;
    static constexpr uint32_t kEventCts = 0x8;

    CSerialPort();
    ~CSerialPort() override;
    CSerialPort(const CSerialPort &) = delete;
    CSerialPort &operator=(const CSerialPort &) = delete;

    // Ends any reading, closes the port and opens "COM<port>" with the settings: 1 when the port could be opened,
    // 0 when not (nothing is shown then). A line setting the port refuses is reported with string 63423, and the
    // port stays open as far as it got (still 1).
    uint32_t OpenPort(const SerialSettings &settings, uint32_t eventMask, uint32_t writeBufferSize);
    // Starts announcing received bytes: 1 when the port is open, else 0.
    uint32_t StartReader();
    // Ends announcing received bytes (the port stays open).
    void StopReader();
    // Queues bytes for the line. The port is handed at most one write buffer (the size given at open) at a time;
    // longer output waits here and follows, buffer by buffer, as the line takes it. Bytes are written in the order
    // queued; nothing already queued is dropped and nothing received is purged by a write. Zero bytes write nothing.
    void QueueWrite(const char *data, uint16_t length);
    void Close();

    bool IsOpen() const;
    bool IsReaderAlive() const { return m_bReaderAlive != 0; }
    uint32_t PortNumber() const { return m_nPortNumber; }
    // Bytes queued but not yet written to the line.
    qint64 PendingWriteBytes() const;
    // Of those, the bytes handed to the port: never more than the write buffer size.
    qint64 PortWriteBytes() const;
    uint32_t WriteBufferSize() const { return m_nWriteBufferSize; }

    // The line description of the settings, e.g. "baud=9600 parity=N data=8 stop=1"; empty for stop bits other
    // than 1, 1.5 and 2.
    static QString LineDescription(const SerialSettings &settings);
    // The device of "COM<n>": /dev/ttyS<n-1> unless another one was set (tests use a pseudo-terminal).
    static QString DeviceNameOfPort(uint32_t port);
    static void SetDeviceNameOfPort(uint32_t port, const QString &deviceName); // empty: back to the default

    // Shows string 63423 for a failing port call (on the user-interface thread).
    void ReportError(const char *callName);

signals:
    // One received byte and the port number 1 to 4.
    void serialRxChar(uint8_t byte, uint32_t port);

private:
    void ReceiveChars();
    void OnPortError();
    // Hands the next write buffer's worth of waiting bytes to the port once it has written what it held.
    void WriteNextBuffer();

    QSerialPort *m_pPort = nullptr;
    uint32_t m_bReaderAlive = 0;
    uint32_t m_nPortNumber = 1;
    uint32_t m_nEventMask = 0;
    uint32_t m_nWriteBufferSize = 0;
    QByteArray m_WaitingWrite; // queued bytes beyond the one write buffer the port holds
};

// The program's one serial port, alive for the whole run.
CSerialPort &TheSerialPort();
