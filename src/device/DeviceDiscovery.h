#pragma once
// Finding Korvane devices on the local network: a multicast DNS query for the PTR records of the device's service
// ("_korvane._tcp.local"), and the answers read into a list of instance names with their IPv4 addresses. The query
// builder and the response parser are separate so they can be checked byte by byte.
#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <cstdint>
#include <string>
#include <unordered_set>

// One device found, in a doubly linked list.
struct KorDiscoveredDevice {
    uint32_t nAddress = 0; // IPv4 address in network byte order, as received
    char szName[256] = {}; // instance name, at most 255 characters
    KorDiscoveredDevice *pNext = nullptr;
    KorDiscoveredDevice *pPrev = nullptr;

    // The address in dotted form.
    QString AddressText() const;
};

namespace discovery {

// The DNS query: identifier 0x1234, one question for "_<service>._tcp.local", type 12 (PTR), class 1 (IN).
QByteArray BuildQuery(const QString &serviceName);

// What one response datagram says about the service.
struct ResponseInfo {
    bool bResponse = false; // the response bit is set
    QString strInstance;    // first label of the first PTR record of the service; empty when none
    bool bHasAddress = false;
    uint32_t nAddress = 0; // of the first A record of the datagram, network byte order
};

// Reads a datagram. Every read is bounds-checked and compressed names are followed with a loop guard; a datagram
// that breaks off or is malformed gives what was read before the fault. Only PTR records whose owner is the queried
// service count.
ResponseInfo ParseResponse(const uint8_t *data, int size, const QString &serviceName);

// The devices a discovery found: a list in the order of their first answers, at most maxListed long. A device
// that answers again is found in a set, not by walking the list, so a stream of answers costs the same for each.
// Devices that answer once the list is full are counted, not listed (each once).
class DeviceCollector {
public:
    explicit DeviceCollector(uint32_t maxListed);
    ~DeviceCollector();
    DeviceCollector(const DeviceCollector &) = delete;
    DeviceCollector &operator=(const DeviceCollector &) = delete;

    // Adds the device of a response when it names an instance and an address of its own and is not already known
    // (same name and address). Returns the new entry, or nullptr (no device, a repeat, or left out).
    KorDiscoveredDevice *Add(const ResponseInfo &info);
    // The list (the caller frees it with FreeList); the collector keeps nothing of it.
    KorDiscoveredDevice *Take();
    uint32_t Listed() const { return m_nListed; }
    // Devices that answered after the list was full.
    uint32_t LeftOut() const { return uint32_t(m_leftOut.size()); }

private:
    uint32_t m_nMaxListed;
    uint32_t m_nListed = 0;
    KorDiscoveredDevice *m_pHead = nullptr;
    KorDiscoveredDevice *m_pTail = nullptr;
    std::unordered_set<std::string> m_listed;
    // Of the devices left out only a 64-bit digest of name and address is kept: a stream of new names within the
    // wait costs 8 bytes each, not a copy of each name.
    std::unordered_set<uint64_t> m_leftOut;
};

void FreeList(KorDiscoveredDevice *head);

// The most devices a discovery lists: more could not be chosen from in a list anyway, and a stream of answers with
// new names must not fill memory.
constexpr uint32_t kMaxListedDevices = 256;

// Where the query goes and how long the answers are awaited (tests use the loopback interface).
struct Options {
    QHostAddress bindAddress = QHostAddress::AnyIPv4;
    quint16 bindPort = 5353;
    QHostAddress target = QHostAddress(QStringLiteral("224.0.0.251"));
    quint16 targetPort = 5353;
    bool bMulticast = true; // join the group and send on every multicast interface
};

// Sends the query and collects the answers until one overall deadline of waitSeconds has passed on the program's
// clock (platform::Clock), which is looked at before each answer is read: a stream of answers cannot hold it. The
// list (caller frees it with FreeList) or nullptr; *leftOut (when given) is the number of devices not listed.
KorDiscoveredDevice *DiscoverDevices(const char *serviceName, uint32_t waitSeconds, const Options &options = {},
                                     uint32_t *leftOut = nullptr);

} // namespace discovery
