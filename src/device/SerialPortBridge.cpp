#include "device/SerialPortBridge.h"

#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"

#include <QCoreApplication>
#include <QHash>
#include <QSerialPort>
#include <QThread>

namespace {

constexpr unsigned kIdsSerialNotSupported = 63423;

QHash<uint32_t, QString> &DeviceNames()
{
    static QHash<uint32_t, QString> s_names;
    return s_names;
}

void ResetSerialBridge()
{
    DeviceNames().clear();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetSerialBridge);

} // namespace

CSerialPort::CSerialPort() = default;

CSerialPort::~CSerialPort()
{
    Close();
}

QString CSerialPort::DeviceNameOfPort(uint32_t port)
{
    const QString set = DeviceNames().value(port);
    if (!set.isEmpty())
        return set;
    return QStringLiteral("/dev/ttyS%1").arg(port == 0 ? 0 : port - 1);
}

void CSerialPort::SetDeviceNameOfPort(uint32_t port, const QString &deviceName)
{
    if (deviceName.isEmpty())
        DeviceNames().remove(port);
    else
        DeviceNames().insert(port, deviceName);
}

QString CSerialPort::LineDescription(const SerialSettings &s)
{
    const char *stop = nullptr;
    if (s.fStopBits == 1.0f)
        stop = "1";
    else if (s.fStopBits == 1.5f)
        stop = "1.5";
    else if (s.fStopBits == 2.0f)
        stop = "2";
    if (!stop)
        return QString();
    return QString::asprintf("baud=%d parity=%c data=%d stop=%s", int(s.nBaudRate), s.cParity, int(s.nDataBits), stop);
}

void CSerialPort::ReportError(const char *)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(
            app, [] { platform::MessageService::ShowId(kIdsSerialNotSupported); }, Qt::QueuedConnection);
        return;
    }
    platform::MessageService::ShowId(kIdsSerialNotSupported);
}

bool CSerialPort::IsOpen() const
{
    return m_pPort && m_pPort->isOpen();
}

qint64 CSerialPort::PendingWriteBytes() const
{
    return PortWriteBytes() + m_WaitingWrite.size();
}

qint64 CSerialPort::PortWriteBytes() const
{
    return m_pPort ? m_pPort->bytesToWrite() : 0;
}

void CSerialPort::Close()
{
    StopReader();
    m_WaitingWrite.clear();
    if (m_pPort) {
        m_pPort->disconnect(this);
        if (m_pPort->isOpen())
            m_pPort->close();
        delete m_pPort;
        m_pPort = nullptr;
    }
}

uint32_t CSerialPort::OpenPort(const SerialSettings &settings, uint32_t eventMask, uint32_t writeBufferSize)
{
    StopReader();
    m_nWriteBufferSize = writeBufferSize;
    m_nPortNumber = settings.nPort;
    m_nEventMask = eventMask;
    Close();

    m_pPort = new QSerialPort;
    m_pPort->setPortName(DeviceNameOfPort(settings.nPort));
    if (!m_pPort->open(QIODevice::ReadWrite)) {
        delete m_pPort;
        m_pPort = nullptr;
        return 0;
    }
    // The line settings in the order the port takes them; the first one it refuses is reported.
    bool ok = !LineDescription(settings).isEmpty();
    if (ok)
        ok = m_pPort->setBaudRate(qint32(settings.nBaudRate));
    if (ok) {
        if (settings.nDataBits >= 5 && settings.nDataBits <= 8)
            ok = m_pPort->setDataBits(QSerialPort::DataBits(settings.nDataBits));
        else
            ok = false;
    }
    if (ok) {
        QSerialPort::Parity parity = QSerialPort::NoParity;
        switch (settings.cParity) {
        case 'E': parity = QSerialPort::EvenParity; break;
        case 'O': parity = QSerialPort::OddParity; break;
        case 'N': parity = QSerialPort::NoParity; break;
        case 'M': parity = QSerialPort::MarkParity; break;
        case 'S': parity = QSerialPort::SpaceParity; break;
        default: ok = false; break;
        }
        if (ok)
            ok = m_pPort->setParity(parity);
    }
    if (ok) {
        const QSerialPort::StopBits stop = settings.fStopBits == 1.0f   ? QSerialPort::OneStop
                                           : settings.fStopBits == 1.5f ? QSerialPort::OneAndHalfStop
                                                                        : QSerialPort::TwoStop;
        ok = m_pPort->setStopBits(stop);
    }
    if (ok) {
        // The flow-control choice is kept and shown but not applied: the line runs with RTS on.
        ok = m_pPort->setFlowControl(QSerialPort::NoFlowControl);
        if (ok && !m_pPort->setRequestToSend(true)) {
            // A line without modem control (a pseudo-terminal) has no RTS to set; that is not a failure.
            ok = m_pPort->error() == QSerialPort::UnsupportedOperationError;
            m_pPort->clearError();
        }
    }
    if (!ok)
        ReportError("SetCommState");
    m_pPort->clearError();
    m_pPort->clear(QSerialPort::AllDirections);
    // From here on, a failing port call is reported as it happens.
    connect(m_pPort, &QSerialPort::errorOccurred, this, &CSerialPort::OnPortError);
    connect(m_pPort, &QSerialPort::bytesWritten, this, &CSerialPort::WriteNextBuffer);
    return 1;
}

uint32_t CSerialPort::StartReader()
{
    if (!IsOpen())
        return 0;
    StopReader();
    m_pPort->clear(QSerialPort::Input);
    connect(m_pPort, &QSerialPort::readyRead, this, &CSerialPort::ReceiveChars);
    m_bReaderAlive = 1;
    return 1;
}

void CSerialPort::StopReader()
{
    if (m_pPort)
        disconnect(m_pPort, &QSerialPort::readyRead, this, &CSerialPort::ReceiveChars);
    m_bReaderAlive = 0;
}

void CSerialPort::ReceiveChars()
{
    if (!m_pPort || (m_nEventMask & (kEventRxChar | kEventCts)) != (kEventRxChar | kEventCts))
        return;
    const QByteArray bytes = m_pPort->readAll();
    for (char c : bytes) {
        emit serialRxChar(uint8_t(c), m_nPortNumber);
        if (!m_pPort)
            return; // a receiver closed the port
    }
}

void CSerialPort::QueueWrite(const char *data, uint16_t length)
{
    if (length == 0 || !data || !IsOpen())
        return;
    // The bytes join the queue behind what is still waiting; the port gets them one write buffer at a time.
    m_WaitingWrite.append(data, length);
    WriteNextBuffer();
}

void CSerialPort::WriteNextBuffer()
{
    if (!IsOpen() || m_WaitingWrite.isEmpty() || m_pPort->bytesToWrite() != 0)
        return;
    const qsizetype n = qMin(m_WaitingWrite.size(), qsizetype(m_nWriteBufferSize));
    if (n == 0)
        return; // a port opened without a write buffer writes nothing
    const qint64 written = m_pPort->write(m_WaitingWrite.constData(), n);
    if (written != n) {
        m_WaitingWrite.clear();
        ReportError("WriteFile");
        return;
    }
    m_WaitingWrite.remove(0, n);
}

void CSerialPort::OnPortError()
{
    if (!m_pPort)
        return;
    const QSerialPort::SerialPortError e = m_pPort->error();
    if (e == QSerialPort::NoError || e == QSerialPort::TimeoutError)
        return;
    m_pPort->clearError();
    ReportError("port");
}

CSerialPort &TheSerialPort()
{
    static CSerialPort s_port;
    return s_port;
}
