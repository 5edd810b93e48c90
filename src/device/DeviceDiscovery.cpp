#include "device/DeviceDiscovery.h"

#include "platform/Clock.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>
#include <QVariant>

#include <algorithm>
#include <cstring>

QString KorDiscoveredDevice::AddressText() const
{
    const uint8_t *b = reinterpret_cast<const uint8_t *>(&nAddress);
    return QStringLiteral("%1.%2.%3.%4").arg(b[0]).arg(b[1]).arg(b[2]).arg(b[3]);
}

namespace discovery {

namespace {

constexpr int kHeaderSize = 12;
constexpr int kMaxDatagram = 2048;
constexpr uint16_t kTypeA = 1;
constexpr uint16_t kTypePtr = 12;
constexpr int kMaxNameLength = 255;
// The longest wait a caller can ask for (a day), so the deadline stays within the clock's 32-bit range.
constexpr uint64_t kMaxWaitMs = 24ull * 3600 * 1000;
// The longest single wait for an answer before the deadline is looked at again.
constexpr uint32_t kWaitSliceMs = 100;

class Reader {
public:
    Reader(const uint8_t *data, int size) : m_data(data), m_size(size) {}
    bool U16(int at, uint16_t *v) const
    {
        if (at < 0 || at + 2 > m_size)
            return false;
        *v = uint16_t((m_data[at] << 8) | m_data[at + 1]);
        return true;
    }
    // Decodes the name at *pos into labels and moves *pos past it in the record (not past pointer targets).
    // False for a name that leaves the datagram, loops, uses a reserved label kind or is too long.
    bool Name(int *pos, QStringList *labels) const
    {
        int at = *pos;
        bool jumped = false;
        int jumps = 0;
        int length = 0;
        for (;;) {
            if (at < 0 || at >= m_size)
                return false;
            const uint8_t len = m_data[at];
            if ((len & 0xC0) == 0xC0) {
                if (at + 1 >= m_size)
                    return false;
                const int target = ((len & 0x3F) << 8) | m_data[at + 1];
                // A pointer must lead backwards; a bounded number of them rules out loops.
                if (target >= at || ++jumps > 32)
                    return false;
                if (!jumped)
                    *pos = at + 2;
                jumped = true;
                at = target;
                continue;
            }
            if (len & 0xC0)
                return false;
            if (len == 0) {
                if (!jumped)
                    *pos = at + 1;
                return true;
            }
            if (at + 1 + len > m_size)
                return false;
            length += len + 1;
            if (length > kMaxNameLength)
                return false;
            if (labels)
                labels->append(QString::fromLatin1(reinterpret_cast<const char *>(m_data + at + 1), len));
            at += 1 + len;
        }
    }
    int Size() const { return m_size; }
    const uint8_t *Data() const { return m_data; }

private:
    const uint8_t *m_data;
    int m_size;
};

bool SameName(const QStringList &labels, const QStringList &expected)
{
    if (labels.size() != expected.size())
        return false;
    for (int i = 0; i < labels.size(); ++i)
        if (labels[i].compare(expected[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

QStringList ServiceLabels(const QString &serviceName)
{
    return {QStringLiteral("_") + serviceName, QStringLiteral("_tcp"), QStringLiteral("local")};
}

} // namespace

QByteArray BuildQuery(const QString &serviceName)
{
    QByteArray q;
    const char header[kHeaderSize] = {0x12, 0x34, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
    q.append(header, kHeaderSize);
    for (const QString &label : ServiceLabels(serviceName)) {
        const QByteArray l = label.toLatin1().left(63);
        q.append(char(l.size()));
        q.append(l);
    }
    q.append('\0');
    const char tail[4] = {0, char(kTypePtr), 0, 1};
    q.append(tail, 4);
    return q;
}

ResponseInfo ParseResponse(const uint8_t *data, int size, const QString &serviceName)
{
    ResponseInfo info;
    if (!data || size < kHeaderSize)
        return info;
    Reader r(data, size);
    uint16_t flags = 0, qd = 0, an = 0, ns = 0, ar = 0;
    r.U16(2, &flags);
    r.U16(4, &qd);
    r.U16(6, &an);
    r.U16(8, &ns);
    r.U16(10, &ar);
    info.bResponse = (flags & 0x8000) != 0;
    if (!info.bResponse)
        return info;
    const QStringList service = ServiceLabels(serviceName);
    int pos = kHeaderSize;
    for (int i = 0; i < qd; ++i) {
        if (!r.Name(&pos, nullptr) || pos + 4 > size)
            return info;
        pos += 4;
    }
    const int records = int(an) + int(ns) + int(ar);
    for (int i = 0; i < records; ++i) {
        QStringList owner;
        if (!r.Name(&pos, &owner))
            return info;
        uint16_t type = 0, rdLength = 0;
        if (!r.U16(pos, &type) || !r.U16(pos + 8, &rdLength))
            return info;
        const int rdata = pos + 10;
        if (rdata + rdLength > size)
            return info;
        if (type == kTypePtr && info.strInstance.isEmpty() && SameName(owner, service)) {
            QStringList target;
            int at = rdata;
            if (r.Name(&at, &target) && at <= rdata + rdLength && !target.isEmpty())
                info.strInstance = target.first();
        } else if (type == kTypeA && !info.bHasAddress && rdLength == 4) {
            std::memcpy(&info.nAddress, data + rdata, 4);
            info.bHasAddress = true;
        }
        pos = rdata + rdLength;
    }
    return info;
}

DeviceCollector::DeviceCollector(uint32_t maxListed) : m_nMaxListed(maxListed) {}

DeviceCollector::~DeviceCollector()
{
    FreeList(m_pHead);
}

KorDiscoveredDevice *DeviceCollector::Add(const ResponseInfo &info)
{
    if (info.strInstance.isEmpty() || !info.bHasAddress)
        return nullptr;
    const QByteArray name = info.strInstance.toLatin1().left(kMaxNameLength);
    // The name and the four address bytes: the same device answering again has the same key.
    std::string key(name.constData(), size_t(name.size()));
    key.push_back('\0');
    key.append(reinterpret_cast<const char *>(&info.nAddress), sizeof info.nAddress);
    if (m_listed.count(key) != 0)
        return nullptr; // the same device answered again
    if (m_nListed >= m_nMaxListed) {
        m_leftOut.insert(uint64_t(std::hash<std::string>()(key)));
        return nullptr;
    }
    m_listed.insert(key);
    auto *entry = new KorDiscoveredDevice;
    entry->nAddress = info.nAddress;
    std::memcpy(entry->szName, name.constData(), size_t(name.size()));
    entry->pPrev = m_pTail;
    if (m_pTail)
        m_pTail->pNext = entry;
    else
        m_pHead = entry;
    m_pTail = entry;
    ++m_nListed;
    return entry;
}

KorDiscoveredDevice *DeviceCollector::Take()
{
    KorDiscoveredDevice *head = m_pHead;
    m_pHead = m_pTail = nullptr;
    return head;
}

void FreeList(KorDiscoveredDevice *head)
{
    while (head) {
        KorDiscoveredDevice *next = head->pNext;
        delete head;
        head = next;
    }
}

KorDiscoveredDevice *DiscoverDevices(const char *serviceName, uint32_t waitSeconds, const Options &options,
                                     uint32_t *leftOut)
{
    if (leftOut)
        *leftOut = 0;
    const QString service = QString::fromLatin1(serviceName ? serviceName : "");
    QUdpSocket socket;
    if (!socket.bind(options.bindAddress, options.bindPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        return nullptr;
    const QByteArray query = BuildQuery(service);
    if (options.bMulticast) {
        socket.setSocketOption(QAbstractSocket::MulticastLoopbackOption, QVariant(0));
        socket.setSocketOption(QAbstractSocket::MulticastTtlOption, QVariant(1));
        for (const QNetworkInterface &iface : QNetworkInterface::allInterfaces()) {
            const auto f = iface.flags();
            if (!(f & QNetworkInterface::CanMulticast) || !(f & QNetworkInterface::IsUp))
                continue;
            // Failed joins and sends are ignored: a device that does not answer is simply not listed.
            socket.joinMulticastGroup(options.target, iface);
            socket.setMulticastInterface(iface);
            socket.writeDatagram(query, options.target, options.targetPort);
        }
    } else {
        socket.writeDatagram(query, options.target, options.targetPort);
    }
    DeviceCollector found(kMaxListedDevices);
    // One deadline for the whole discovery, looked at before every answer is read: a stream of answers (or of
    // errors) cannot keep it waiting. The wait for an answer is cut into slices so that the deadline is looked at
    // again while nothing comes.
    platform::Clock &clock = platform::Clock::Current();
    const uint32_t start = clock.tickMs();
    const uint32_t waitMs = uint32_t(std::min<uint64_t>(uint64_t(waitSeconds) * 1000u, kMaxWaitMs));
    for (;;) {
        const uint32_t elapsed = clock.tickMs() - start;
        if (elapsed >= waitMs)
            break;
        if (!socket.hasPendingDatagrams()) {
            // A socket that fails ends the discovery at once; a slice without an answer looks at the deadline again.
            if (!socket.waitForReadyRead(int(std::min<uint32_t>(waitMs - elapsed, kWaitSliceMs))) &&
                socket.error() != QAbstractSocket::SocketTimeoutError)
                break;
            if (!socket.hasPendingDatagrams())
                continue;
        }
        const QNetworkDatagram d = socket.receiveDatagram(kMaxDatagram);
        const QByteArray bytes = d.data();
        const ResponseInfo info =
            ParseResponse(reinterpret_cast<const uint8_t *>(bytes.constData()), int(bytes.size()), service);
        if (info.bResponse)
            found.Add(info);
    }
    if (leftOut)
        *leftOut = found.LeftOut();
    return found.Take();
}

} // namespace discovery
