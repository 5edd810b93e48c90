#pragma once
// Finding Korvane devices on the local network: a multicast DNS query for the PTR records of the device's service
// ("_korvane._tcp.local"), and the answers read into a list of instance names with their IPv4 addresses. The query
// builder and the response parser are separate so they can be checked byte by byte.
#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <cstdint>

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

// Adds the device of a response to the list when it names an instance and an address of its own and is not
// already listed (same name and address). Returns the new entry or nullptr.
KorDiscoveredDevice *AddResponse(KorDiscoveredDevice **head, const ResponseInfo &info);

void FreeList(KorDiscoveredDevice *head);

// Where the query goes and how long the answers are awaited (tests use the loopback interface).
struct Options {
    QHostAddress bindAddress = QHostAddress::AnyIPv4;
    quint16 bindPort = 5353;
    QHostAddress target = QHostAddress(QStringLiteral("224.0.0.251"));
    quint16 targetPort = 5353;
    bool bMulticast = true; // join the group and send on every multicast interface
};

// Sends the query and collects the answers until one overall deadline of waitSeconds has passed; the list
// (caller frees it with FreeList) or nullptr.
KorDiscoveredDevice *DiscoverDevices(const char *serviceName, uint32_t waitSeconds, const Options &options = {});

} // namespace discovery
