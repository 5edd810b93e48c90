// Device discovery: the query's bytes, the response parser on byte fixtures, a loopback exchange, and the TCP/IP
// configuration dialog's device list.
#include "DeviceAddressCases.h"
#include "SelectionKeys.h"
#include "TestMain.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "device/DeviceDiscovery.h"
#include "framework/StatusViewSink.h"
#include "device/ui/TcpIpConfigDialog.h"
#include "framework/DeviceAddressRules.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/Clock.h"
#include "platform/DesktopServices.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QUdpSocket>
#include <QUrl>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void Name(Bytes &b, std::initializer_list<const char *> labels, int pointer = -1)
{
    for (const char *l : labels) {
        b.push_back(uint8_t(std::strlen(l)));
        b.insert(b.end(), l, l + std::strlen(l));
    }
    if (pointer >= 0) {
        b.push_back(uint8_t(0xC0 | (pointer >> 8)));
        b.push_back(uint8_t(pointer));
    } else {
        b.push_back(0);
    }
}

void U16(Bytes &b, uint16_t v)
{
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
}

Bytes Header(uint16_t flags, uint16_t qd, uint16_t an, uint16_t ar = 0)
{
    Bytes b;
    U16(b, 0);
    U16(b, flags);
    U16(b, qd);
    U16(b, an);
    U16(b, 0);
    U16(b, ar);
    return b;
}

void RecordHead(Bytes &b, uint16_t type, uint16_t rdLength)
{
    U16(b, type);
    U16(b, 1);
    b.insert(b.end(), {0, 0, 0, 120});
    U16(b, rdLength);
}

// A typical answer: the PTR of the service (its owner written out at offset 12), the target "<instance>" plus a
// pointer back to the service name, then an A record.
Bytes Answer(const char *instance, std::array<uint8_t, 4> ip, const char *service = "_korvane")
{
    Bytes b = Header(0x8400, 0, 1, 1);
    const int owner = int(b.size());
    Name(b, {service, "_tcp", "local"});
    const size_t len = std::strlen(instance);
    RecordHead(b, 12, uint16_t(1 + len + 2));
    Name(b, {instance}, owner);
    Name(b, {"host", "local"});
    RecordHead(b, 1, 4);
    b.insert(b.end(), ip.begin(), ip.end());
    return b;
}

discovery::ResponseInfo Parse(const Bytes &b)
{
    return discovery::ParseResponse(b.data(), int(b.size()), QStringLiteral("korvane"));
}

uint32_t Ip(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    uint32_t v;
    const uint8_t bytes[4] = {a, b, c, d};
    std::memcpy(&v, bytes, 4);
    return v;
}

TEST(Discovery, QueryBytes)
{
    const QByteArray q = discovery::BuildQuery(QStringLiteral("korvane"));
    const QByteArray golden = QByteArray::fromHex("123400000001000000000000"
                                                  "085f6b6f7276616e65045f746370056c6f63616c00"
                                                  "000c0001");
    EXPECT_EQ(q.toHex(), golden.toHex());
}

TEST(Discovery, PtrWithAddress)
{
    const auto info = Parse(Answer("Korvane-7", {10, 0, 0, 5}));
    EXPECT_TRUE(info.bResponse);
    EXPECT_EQ(info.strInstance, QStringLiteral("Korvane-7"));
    ASSERT_TRUE(info.bHasAddress);
    EXPECT_EQ(info.nAddress, Ip(10, 0, 0, 5));
    // The response bit decides, not the authoritative bit beside it.
    struct Case {
        uint8_t flagsHigh;
        bool response;
    } cases[] = {{0x80, true}, {0x04, false}, {0x00, false}};
    for (const Case &c : cases) {
        Bytes b = Answer("Korvane-8", {10, 0, 0, 6});
        b[2] = c.flagsHigh;
        const auto other = Parse(b);
        EXPECT_EQ(other.bResponse, c.response) << int(c.flagsHigh);
        EXPECT_EQ(other.strInstance, c.response ? QStringLiteral("Korvane-8") : QString()) << int(c.flagsHigh);
    }
}

TEST(Discovery, MalformedAndForeignDatagrams)
{
    struct Case {
        const char *what;
        Bytes bytes;
        bool instance;
        bool address;
    };
    std::vector<Case> cases;
    {
        Bytes q = Answer("K", {1, 2, 3, 4});
        q[2] = 0; // a query, not a response
        cases.push_back({"no response bit", q, false, false});
    }
    cases.push_back({"another service's PTR", Answer("Printer", {1, 2, 3, 4}, "_ipp"), false, true});
    {
        Bytes full = Answer("Korvane-7", {10, 0, 0, 5});
        for (size_t cut : {size_t(5), size_t(13), size_t(40), full.size() - 2}) {
            Bytes t(full.begin(), full.begin() + long(cut));
            cases.push_back({"truncated", t, cut > 40, false});
        }
    }
    {
        // The PTR's owner name is a pointer to itself.
        Bytes b = Header(0x8400, 0, 1);
        const int at = int(b.size());
        b.push_back(uint8_t(0xC0));
        b.push_back(uint8_t(at));
        RecordHead(b, 12, 2);
        b.push_back(0xC0);
        b.push_back(uint8_t(at));
        cases.push_back({"pointer loop", b, false, false});
    }
    {
        // Two pointers that point at each other.
        Bytes b = Header(0x8400, 0, 1);
        const int owner = int(b.size());
        Name(b, {"_korvane", "_tcp", "local"});
        RecordHead(b, 12, 4);
        const int t = int(b.size());
        b.push_back(0xC0);
        b.push_back(uint8_t(t + 2));
        b.push_back(0xC0);
        b.push_back(uint8_t(t));
        (void)owner;
        cases.push_back({"forward pointer", b, false, false});
    }
    {
        Bytes b = Header(0x8400, 0, 1);
        Name(b, {"_korvane", "_tcp", "local"});
        RecordHead(b, 12, 200); // claims more data than the datagram holds
        Name(b, {"X"});
        cases.push_back({"record longer than the datagram", b, false, false});
    }
    {
        Bytes b = Header(0x8400, 0, 1);
        Name(b, {"host"});
        RecordHead(b, 1, 3); // an A record of 3 bytes
        b.insert(b.end(), {1, 2, 3});
        cases.push_back({"short A record", b, false, false});
    }
    {
        // A question first (skipped), compressed owner, an instance label of 63 characters.
        Bytes b = Header(0x8400, 1, 1, 1);
        const int q = int(b.size());
        Name(b, {"_korvane", "_tcp", "local"});
        U16(b, 12);
        U16(b, 1);
        b.push_back(0xC0);
        b.push_back(uint8_t(q));
        const std::string longLabel(63, 'n');
        RecordHead(b, 12, uint16_t(1 + 63 + 2));
        Name(b, {longLabel.c_str()}, q);
        Name(b, {"h"});
        RecordHead(b, 1, 4);
        b.insert(b.end(), {192, 168, 1, 9});
        cases.push_back({"question and compressed owner", b, true, true});
    }
    for (const Case &c : cases) {
        const auto info = Parse(c.bytes);
        EXPECT_EQ(!info.strInstance.isEmpty(), c.instance) << c.what;
        EXPECT_EQ(info.bHasAddress, c.address) << c.what;
    }
}

TEST(Discovery, DuplicatesAndAddressesOnlyFromTheSameDatagram)
{
    discovery::DeviceCollector found(discovery::kMaxListedDevices);
    const auto a = Parse(Answer("Korvane-7", {10, 0, 0, 5}));
    EXPECT_NE(found.Add(a), nullptr);
    EXPECT_EQ(found.Add(a), nullptr); // the same device twice: one entry
    // A name that only starts like a listed one is another device, and so is the same name at another address.
    EXPECT_NE(found.Add(Parse(Answer("Korvane-70", {10, 0, 0, 5}))), nullptr);
    EXPECT_NE(found.Add(Parse(Answer("Korvane-7", {10, 0, 0, 6}))), nullptr);
    // A PTR without an A record does not borrow the previous datagram's address.
    Bytes noA = Header(0x8400, 0, 1);
    const int owner = int(noA.size());
    Name(noA, {"_korvane", "_tcp", "local"});
    RecordHead(noA, 12, 4);
    Name(noA, {"N"}, owner);
    EXPECT_EQ(found.Add(Parse(noA)), nullptr);
    EXPECT_EQ(found.Listed(), 3u);
    EXPECT_EQ(found.LeftOut(), 0u);
    KorDiscoveredDevice *head = found.Take();
    ASSERT_NE(head, nullptr);
    ASSERT_NE(head->pNext, nullptr);
    EXPECT_EQ(head->pPrev, nullptr);
    EXPECT_EQ(head->pNext->pPrev, head);
    EXPECT_STREQ(head->pNext->szName, "Korvane-70");
    ASSERT_NE(head->pNext->pNext, nullptr);
    EXPECT_EQ(head->pNext->pNext->pPrev, head->pNext);
    EXPECT_EQ(head->pNext->pNext->AddressText(), QStringLiteral("10.0.0.6"));
    EXPECT_EQ(head->pNext->pNext->pNext, nullptr);
    EXPECT_EQ(head->AddressText(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(found.Take(), nullptr) << "the list was handed over";
    discovery::FreeList(head);
}

// Once the list is full, further devices are counted, each once, and a listed device answering again is still
// no new one.
TEST(Discovery, AFullListCountsTheDevicesItLeavesOut)
{
    discovery::DeviceCollector found(3);
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 5; ++i) {
            const std::string name = "K-" + std::to_string(i);
            KorDiscoveredDevice *entry = found.Add(Parse(Answer(name.c_str(), {10, 0, 0, uint8_t(i)})));
            EXPECT_EQ(entry != nullptr, round == 0 && i < 3) << name << " round " << round;
        }
    EXPECT_EQ(found.Listed(), 3u);
    EXPECT_EQ(found.LeftOut(), 2u);
    KorDiscoveredDevice *head = found.Take();
    QStringList names;
    for (KorDiscoveredDevice *d = head; d; d = d->pNext)
        names << QString::fromLatin1(d->szName);
    EXPECT_EQ(names, (QStringList{QStringLiteral("K-0"), QStringLiteral("K-1"), QStringLiteral("K-2")}));
    discovery::FreeList(head);
}

TEST(Discovery, LoopbackExchangeEndsAtTheDeadline)
{
    // A responder on the loopback interface answers every query twice with the same device.
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
    timeval tv{3, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    std::atomic<int> queries{0};
    std::thread responder([&] {
        uint8_t buf[512];
        sockaddr_in from{};
        socklen_t fl = sizeof from;
        const ssize_t n = ::recvfrom(fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr *>(&from), &fl);
        if (n <= 0)
            return;
        ++queries;
        const Bytes answer = Answer("Korvane-Loop", {127, 0, 0, 1});
        for (int i = 0; i < 2; ++i)
            ::sendto(fd, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr *>(&from), fl);
    });
    discovery::Options options;
    options.bindAddress = QHostAddress::LocalHost;
    options.bindPort = 0;
    options.target = QHostAddress::LocalHost;
    options.targetPort = ntohs(addr.sin_port);
    options.bMulticast = false;
    KorDiscoveredDevice *found = discovery::DiscoverDevices("korvane", 1, options);
    responder.join();
    ::close(fd);
    EXPECT_EQ(queries.load(), 1);
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->szName, "Korvane-Loop");
    EXPECT_EQ(found->pNext, nullptr);
    discovery::FreeList(found);
}

// A responder socket on the loopback interface: it reads the discovery's query to learn where the discovery
// listens, then sends it answers, each naming a new device.
class FloodResponder {
public:
    FloodResponder()
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &len);
        m_port = ntohs(a.sin_port);
    }
    ~FloodResponder() { ::close(m_fd); }
    discovery::Options Options() const
    {
        discovery::Options o;
        o.bindAddress = QHostAddress::LocalHost;
        o.bindPort = 0;
        o.target = QHostAddress::LocalHost;
        o.targetPort = m_port;
        o.bMulticast = false;
        return o;
    }
    // Takes the query without waiting; true once the discovery's address is known.
    bool TakeQuery()
    {
        if (m_bKnown)
            return true;
        uint8_t buf[512];
        socklen_t fl = sizeof m_to;
        if (::recvfrom(m_fd, buf, sizeof buf, MSG_DONTWAIT, reinterpret_cast<sockaddr *>(&m_to), &fl) > 0)
            m_bKnown = true;
        return m_bKnown;
    }
    // Blocks until the query came (the receive time-out bounds a broken discovery that sends none).
    bool AwaitQuery()
    {
        timeval tv{10, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        uint8_t buf[512];
        socklen_t fl = sizeof m_to;
        m_bKnown = ::recvfrom(m_fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr *>(&m_to), &fl) > 0;
        return m_bKnown;
    }
    // One answer with a name no earlier answer had; counted before it goes out.
    void SendNew()
    {
        const std::string name = "Flood-" + std::to_string(m_sent.load());
        const Bytes answer = Answer(name.c_str(), {10, 1, 2, 3});
        ++m_sent;
        ::sendto(m_fd, answer.data(), answer.size(), 0, reinterpret_cast<const sockaddr *>(&m_to), sizeof m_to);
    }
    uint32_t Sent() const { return m_sent.load(); }

private:
    int m_fd = -1;
    uint16_t m_port = 0;
    sockaddr_in m_to{};
    bool m_bKnown = false;
    std::atomic<uint32_t> m_sent{0};
};

// The discovery's clock: it stands still until the test lets the deadline pass, then reads far beyond it. Every
// reading is counted, and the readings after the pass.
class DeadlineClock : public platform::Clock {
public:
    explicit DeadlineClock(std::function<bool(uint32_t reading)> pass) : m_pass(std::move(pass)) {}
    uint32_t tickMs() override
    {
        ++m_nReadings;
        if (!m_bPassed && m_pass(m_nReadings)) {
            m_bPassed = true;
            if (onPass)
                onPass();
        }
        if (m_bPassed)
            ++m_nAfterPass;
        return m_bPassed ? 5000000u : 1000u;
    }
    void sleepMs(uint32_t) override {}
    uint32_t Readings() const { return m_nReadings; }
    uint32_t ReadingsAfterPass() const { return m_nAfterPass; }
    std::function<void()> onPass;

private:
    std::function<bool(uint32_t)> m_pass;
    bool m_bPassed = false;
    uint32_t m_nReadings = 0;
    uint32_t m_nAfterPass = 0;
};

struct ClockInstalled {
    explicit ClockInstalled(platform::Clock *c) { platform::Clock::Install(c); }
    ~ClockInstalled() { platform::Clock::Install(nullptr); }
};

// Answers keep coming faster than they are read: at every look at the clock three more are waiting. The deadline
// is looked at before each answer is taken, so the discovery ends at the first reading past it, with no more
// answers taken than readings made, the list at its cap and the rest counted.
TEST(Discovery, AStreamOfAnswersEndsAtTheDeadline)
{
    FloodResponder flood;
    constexpr uint32_t kPassAt = 2 * discovery::kMaxListedDevices;
    DeadlineClock clock([&](uint32_t reading) {
        if (flood.TakeQuery())
            for (int i = 0; i < 3; ++i)
                flood.SendNew();
        return reading >= kPassAt;
    });
    ClockInstalled installed(&clock);
    uint32_t leftOut = 12345;
    KorDiscoveredDevice *found = discovery::DiscoverDevices("korvane", 1, flood.Options(), &leftOut);
    EXPECT_EQ(clock.ReadingsAfterPass(), 1u) << "the discovery went on after its deadline";
    EXPECT_EQ(clock.Readings(), kPassAt);
    uint32_t listed = 0;
    for (KorDiscoveredDevice *d = found; d; d = d->pNext)
        ++listed;
    discovery::FreeList(found);
    EXPECT_EQ(listed, discovery::kMaxListedDevices);
    EXPECT_GT(leftOut, 0u);
    EXPECT_LE(listed + leftOut, clock.Readings()) << "answers were taken without a look at the deadline";
    EXPECT_GT(flood.Sent(), listed + leftOut) << "answers were still waiting when it ended";
}

// The same with a sender of its own that sends new names as fast as it can until the discovery has ended: the
// deadline passes once the discovery has looked at its clock often enough for the list to be full, and nothing
// sent after that is taken.
TEST(Discovery, AFloodFromAnotherThreadEndsAtTheDeadline)
{
    FloodResponder flood;
    std::atomic<bool> done{false};
    std::thread sender([&] {
        if (!flood.AwaitQuery())
            return;
        // The bound only ends a broken discovery that would never stop reading.
        while (!done.load() && flood.Sent() < 20000000u)
            flood.SendNew();
    });
    uint32_t sentAtPass = 0;
    DeadlineClock clock([](uint32_t reading) { return reading >= 3 * discovery::kMaxListedDevices; });
    clock.onPass = [&] { sentAtPass = flood.Sent(); };
    uint32_t leftOut = 0;
    KorDiscoveredDevice *found = nullptr;
    {
        ClockInstalled installed(&clock);
        found = discovery::DiscoverDevices("korvane", 1, flood.Options(), &leftOut);
    }
    done = true;
    sender.join();
    uint32_t listed = 0;
    for (KorDiscoveredDevice *d = found; d; d = d->pNext)
        ++listed;
    discovery::FreeList(found);
    EXPECT_EQ(clock.ReadingsAfterPass(), 1u);
    EXPECT_EQ(listed, discovery::kMaxListedDevices);
    EXPECT_GT(leftOut, 0u);
    EXPECT_LE(listed + leftOut, sentAtPass) << "answers sent after the deadline were taken";
}

KorDiscoveredDevice *NoDevices(const char *, uint32_t, uint32_t *)
{
    return nullptr;
}

KorDiscoveredDevice *TwoDevices(const char *, uint32_t, uint32_t *)
{
    discovery::DeviceCollector found(discovery::kMaxListedDevices);
    found.Add(Parse(Answer("Alpha <=> 9.9.9.9", {10, 0, 0, 5})));
    found.Add(Parse(Answer("Beta", {192, 168, 1, 20})));
    return found.Take();
}

TEST(TcpIpConfigDialog, ListSelectionAndEdits)
{
    CHardware dlg(nullptr, &TwoDevices);
    dlg.m_nAddress[0] = 192;
    dlg.m_nAddress[1] = 168;
    dlg.m_nAddress[2] = 1;
    dlg.m_nAddress[3] = 20;
    dlg.m_nPort = 7000;
    dlg.OnInitDialog();
    ASSERT_EQ(dlg.m_pDeviceList->count(), 2);
    EXPECT_EQ(dlg.m_pDeviceList->item(0)->text(), QStringLiteral("Alpha <=> 9.9.9.9 <=> 10.0.0.5"));
    EXPECT_EQ(dlg.m_pDeviceList->currentRow(), 1); // the line of the typed address
    // Choosing a line fills the edits from the address it keeps, whatever its name says.
    dlg.m_pDeviceList->setCurrentRow(0);
    EXPECT_EQ(dlg.m_apAddressEdit[0]->text(), QStringLiteral("10"));
    EXPECT_EQ(dlg.m_apAddressEdit[3]->text(), QStringLiteral("5"));
    EXPECT_EQ(dlg.m_nLastSelection, 0);
    // Changing one digit removes the selection.
    dlg.m_apAddressEdit[3]->setText(QStringLiteral("6"));
    EXPECT_EQ(dlg.m_pDeviceList->selectedItems().size(), 0);
    EXPECT_EQ(g_bConfigModified, 1u);
}

TEST(TcpIpConfigDialog, OkStoresTheAddress)
{
    CHardware dlg(nullptr, &NoDevices);
    dlg.OnInitDialog();
    const char *parts[4] = {"192", "168", "1", "20"};
    for (int i = 0; i < 4; ++i)
        dlg.m_apAddressEdit[i]->setText(QString::fromLatin1(parts[i]));
    dlg.m_pPortEdit->setText(QStringLiteral("7000"));
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(g_anDeviceAddress[0], 192u);
    EXPECT_EQ(g_anDeviceAddress[3], 20u);
    EXPECT_EQ(g_nDevicePort, 7000u);
    EXPECT_EQ(g_bAddressFromDialog, 1u);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_strDeviceAddressText, QStringLiteral("192.168.1.20"));
    EXPECT_TRUE(TheApp().m_wStateBits & 0x10);
}

// A part that is no address part (text in the settings, a number above 255) shows empty for the user to fill,
// never its first three digits as if they were the part.
TEST(TcpIpConfigDialog, APartThatIsNoAddressPartShowsEmpty)
{
    CHardware dlg(nullptr, &NoDevices);
    const uint32_t parts[4] = {kInvalidAddressPart, 255, 0, 1000};
    for (int i = 0; i < 4; ++i)
        dlg.m_nAddress[i] = parts[i];
    dlg.m_nPort = 7000;
    dlg.OnInitDialog();
    const char *shown[4] = {"", "255", "0", ""};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dlg.m_apAddressEdit[i]->text().toStdString(), shown[i]) << i;
}

// The address parts and the port are decimal fields, whatever base the last dialog left the entry in: the keys
// that only select or copy pass without a message, a digit typed after Ctrl+A goes into the field, and a letter
// is refused as no decimal digit.
TEST(TcpIpConfigDialog, SelectionKeysPassAndTheFieldsTakeDecimalDigits)
{
    g_bHexEntryMode = 1; // as a hexadecimal dialog before this one left it
    CHardware dlg(nullptr, &NoDevices);
    dlg.m_nAddress[0] = 10;
    dlg.m_nAddress[1] = 20;
    dlg.m_nAddress[2] = 30;
    dlg.m_nAddress[3] = 40;
    dlg.m_nPort = 7000;
    dlg.show();
    CNotifyEdit *const edits[5] = {dlg.m_apAddressEdit[0], dlg.m_apAddressEdit[1], dlg.m_apAddressEdit[2],
                                   dlg.m_apAddressEdit[3], dlg.m_pPortEdit};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        edits[i]->setFocus();
        testing_support::ExpectSelectionKeysChangeNothing(edits[i], i == 4 ? "8" : "9");
        QTest::keyClicks(edits[i], QStringLiteral("a"));
        EXPECT_EQ(edits[i]->text(), QLatin1String(i == 4 ? "8" : "9"));
        EXPECT_EQ(testing_support::Messages().LastText(), QStringLiteral("Not a valid decimal digit!."));
    }
    g_bHexEntryMode = 0;
}

TEST(TcpIpConfigDialog, CloseBoxRules)
{
    CHardware dlg(nullptr, &NoDevices);
    dlg.OnInitDialog();
    dlg.show();
    dlg.m_apAddressEdit[0]->clear();
    EXPECT_FALSE(dlg.close()); // an empty address part: nothing happens
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    dlg.m_apAddressEdit[0]->setText(QStringLiteral("10"));
    dlg.m_pPortEdit->clear();
    EXPECT_FALSE(dlg.close());
    EXPECT_EQ(testing_support::Messages().LastText(), QStringLiteral("Please enter an integer."));
    dlg.m_pPortEdit->setText(QStringLiteral("7000"));
    g_bAddressFromDialog = 1;
    EXPECT_TRUE(dlg.close());
    EXPECT_EQ(g_bAddressFromDialog, 0u);
    EXPECT_EQ(g_bConfigModified, 0u);
}

struct AddressView : IStatusViewSink {
    void AppendInfoLine(const QString &) override {}
    void SetChannelCounts(const QString &, const QString &) override {}
    void SetDeviceAddressText(const QString &text) override { address = text; }
    QString address;
};

TEST(TcpIpConfigDialog, EditsMarkTheConfigurationAndCancelTakesTheMarksBack)
{
    CHardware dlg(nullptr, &NoDevices);
    dlg.OnInitDialog();
    TheApp().m_wStateBits = 0;
    g_bConfigModified = 0;
    dlg.m_apAddressEdit[3]->setText(QStringLiteral("7")); // the fourth part marks the configuration only
    EXPECT_EQ(g_bConfigModified, 1u);
    EXPECT_FALSE(TheApp().m_wStateBits & 0x10);
    dlg.m_apAddressEdit[2]->setText(QStringLiteral("3"));
    EXPECT_TRUE(TheApp().m_wStateBits & 0x10);
    g_bConfigModified = 0;
    dlg.m_pPortEdit->setText(QStringLiteral("7001"));
    EXPECT_EQ(g_bConfigModified, 1u);
    g_bAddressFromDialog = 1;
    dlg.OnCancel();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(g_bConfigModified, 0u);
    EXPECT_EQ(g_bAddressFromDialog, 0u);
    EXPECT_FALSE(TheApp().m_wStateBits & 0x10);
}

TEST(TcpIpConfigDialog, OkWritesTheAddressIntoTheOpenStatusView)
{
    AddressView view;
    CViewMgr *views = CViewMgr::GetInstance();
    views->m_pStatusView = &view;
    views->m_bStatusViewOpen = 1;
    CHardware dlg(nullptr, &NoDevices);
    dlg.OnInitDialog();
    const char *parts[4] = {"10", "0", "0", "5"};
    for (int i = 0; i < 4; ++i)
        dlg.m_apAddressEdit[i]->setText(QString::fromLatin1(parts[i]));
    dlg.m_pPortEdit->setText(QStringLiteral("7000"));
    dlg.OnOK();
    views->m_bStatusViewOpen = 0;
    views->m_pStatusView = nullptr;
    EXPECT_EQ(view.address, QStringLiteral("10.0.0.5"));
}

TEST(TcpIpConfigDialog, OkWithATextThatIsNoIntegerWritesNothingAndStaysOpen)
{
    struct Case {
        const char *what;
        const char *parts[4];
        const char *port;
    };
    const Case cases[] = {{"address part", {"192", "16a", "1", "20"}, "7000"},
                          {"empty address part", {"192", "168", "", "20"}, "7000"},
                          {"port", {"192", "168", "1", "20"}, "70x"}};
    for (const Case &c : cases) {
        testing_support::Messages().Clear();
        g_anDeviceAddress[0] = 1;
        g_nDevicePort = 1;
        g_bAddressFromDialog = 0;
        TheApp().m_wStateBits = 0;
        COzmGlobalsMgr::GetInstance()->m_strDeviceAddressText = QStringLiteral("1.2.3.4");
        CHardware dlg(nullptr, &NoDevices);
        dlg.show();
        for (int i = 0; i < 4; ++i)
            dlg.m_apAddressEdit[i]->setText(QString::fromLatin1(c.parts[i]));
        dlg.m_pPortEdit->setText(QString::fromLatin1(c.port));
        TheApp().m_wStateBits = 0; // the edits set the address bit; OK must not set it again
        dlg.OnOK();
        EXPECT_TRUE(dlg.isVisible()) << c.what;
        EXPECT_NE(dlg.result(), QDialog::Accepted) << c.what;
        ASSERT_EQ(testing_support::Messages().Count(), 1) << c.what;
        EXPECT_EQ(testing_support::Messages().LastText(), QStringLiteral("Please enter an integer.")) << c.what;
        EXPECT_EQ(g_anDeviceAddress[0], 1u) << c.what;
        EXPECT_EQ(g_nDevicePort, 1u) << c.what;
        EXPECT_EQ(g_bAddressFromDialog, 0u) << c.what;
        EXPECT_EQ(TheApp().m_wStateBits & 0x10, 0) << c.what;
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_strDeviceAddressText, QStringLiteral("1.2.3.4")) << c.what;
    }
}

// The devices the discovery did not list are counted in a last line, which cannot be chosen and never matches a
// typed address.
TEST(TcpIpConfigDialog, DevicesLeftOutAreCountedInALineThatCannotBeChosen)
{
    CHardware dlg(nullptr, [](const char *s, uint32_t w, uint32_t *leftOut) {
        *leftOut = 27;
        return TwoDevices(s, w, nullptr);
    });
    dlg.m_nAddress[0] = 10;
    dlg.m_nAddress[3] = 5;
    dlg.m_nPort = 7000;
    dlg.OnInitDialog();
    ASSERT_EQ(dlg.m_pDeviceList->count(), 3);
    QListWidgetItem *note = dlg.m_pDeviceList->item(2);
    EXPECT_EQ(note->text(), QStringLiteral("27 more devices answered; only the first 2 are listed."));
    EXPECT_EQ(note->flags(), Qt::NoItemFlags);
    EXPECT_EQ(dlg.m_pDeviceList->currentRow(), 0) << "the typed address is the first line's";
    dlg.m_pDeviceList->setCurrentRow(2);
    EXPECT_EQ(dlg.m_apAddressEdit[0]->text(), QStringLiteral("10"));
    EXPECT_EQ(dlg.m_apAddressEdit[3]->text(), QStringLiteral("5"));
    // Without devices left out there is no such line.
    CHardware plain(nullptr, &TwoDevices);
    plain.OnInitDialog();
    EXPECT_EQ(plain.m_pDeviceList->count(), 2);
}

// The address table through the dialog's edits: OK takes four parts from 0 to 255 and nothing else; a text that is
// no integer gets the framework's message, an integer that is no part the address message, and both keep the
// dialog open with nothing written.
TEST(TcpIpConfigDialog, OkTakesOnlyFourPartsFromZeroTo255)
{
    for (const testing_support::DeviceAddressCase &c : testing_support::kDeviceAddressCases) {
        if (c.dialog == nullptr)
            continue;
        SCOPED_TRACE(c.text);
        testing_support::Messages().Clear();
        for (uint32_t &p : g_anDeviceAddress)
            p = 9;
        g_bAddressFromDialog = 0;
        CHardware dlg(nullptr, &NoDevices);
        dlg.show();
        const QStringList fields = testing_support::DeviceAddressFields(QString::fromLatin1(c.text));
        for (int i = 0; i < 4; ++i)
            dlg.m_apAddressEdit[i]->setText(fields.value(i));
        dlg.m_pPortEdit->setText(QStringLiteral("7000"));
        dlg.OnOK();
        const std::string outcome = c.dialog;
        EXPECT_EQ(dlg.result() == QDialog::Accepted, outcome == "ok");
        if (outcome == "ok") {
            EXPECT_EQ(testing_support::Messages().Count(), 0);
            EXPECT_EQ(AddressPartsText(g_anDeviceAddress).toStdString(), c.parsed);
            EXPECT_EQ(AddressPartsText(dlg.m_nAddress).toStdString(), c.parsed);
            EXPECT_EQ(g_bAddressFromDialog, 1u);
            continue;
        }
        EXPECT_TRUE(dlg.isVisible());
        ASSERT_EQ(testing_support::Messages().Count(), 1);
        EXPECT_EQ(testing_support::Messages().LastText(),
                  outcome == "integer" ? QStringLiteral("Please enter an integer.")
                                       : QStringLiteral("The device address %1 is not valid: each of its four parts "
                                                        "must be a number from 0 to 255.")
                                             .arg(fields.join(QLatin1Char('.')))); // the parts as typed
        EXPECT_EQ(AddressPartsText(g_anDeviceAddress), QStringLiteral("9.9.9.9")) << "nothing was written";
        EXPECT_EQ(g_bAddressFromDialog, 0u);
    }
}

// A part above 255 is named in the refusal as it was typed, with the other parts as they stand in their edits.
TEST(TcpIpConfigDialog, TheRefusalNamesThePartAsTyped)
{
    const struct {
        const char *parts[4];
        const char *shown;
    } cases[] = {
        {{"127", "0", "0", "300"}, "127.0.0.300"},
        {{"999", "0", " 01", "1"}, "999.0. 01.1"},
        {{"10", "+7", "0", "1"}, "10.+7.0.1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        testing_support::Messages().Clear();
        CHardware dlg(nullptr, &NoDevices);
        dlg.show();
        for (int i = 0; i < 4; ++i)
            dlg.m_apAddressEdit[i]->setText(QLatin1String(c.parts[i]));
        dlg.m_pPortEdit->setText(QStringLiteral("7000"));
        dlg.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(testing_support::Messages().Texts(),
                  QStringList{QStringLiteral("The device address %1 is not valid: each of its four parts must be a "
                                             "number from 0 to 255.")
                                  .arg(QLatin1String(c.shown))});
    }
}

// Refresh asks the network again: the list shows only what the new answer holds, and the line of the typed
// address is chosen among the new lines.
TEST(TcpIpConfigDialog, RefreshListsTheDevicesThatAnswerNow)
{
    int asked = 0;
    CHardware dlg(nullptr, [&asked](const char *s, uint32_t w, uint32_t *leftOut) {
        ++asked;
        if (asked == 1)
            return NoDevices(s, w, leftOut);
        return TwoDevices(s, w, leftOut);
    });
    const uint32_t typed[4] = {192, 168, 1, 20};
    for (int i = 0; i < 4; ++i)
        dlg.m_nAddress[i] = typed[i];
    dlg.m_nPort = 7000;
    dlg.show();
    ASSERT_EQ(asked, 1);
    EXPECT_EQ(dlg.m_pDeviceList->count(), 0);
    dlg.m_pRefresh->click();
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(dlg.m_pDeviceList->count(), 2);
    EXPECT_EQ(dlg.m_pDeviceList->item(0)->text(), QStringLiteral("Alpha <=> 9.9.9.9 <=> 10.0.0.5"));
    EXPECT_EQ(dlg.m_pDeviceList->item(1)->text(), QStringLiteral("Beta <=> 192.168.1.20"));
    EXPECT_EQ(dlg.m_pDeviceList->currentRow(), 1);
    EXPECT_EQ(dlg.m_apAddressEdit[0]->text(), QStringLiteral("192")) << "a refresh leaves the typed address";
    dlg.m_pRefresh->click();
    EXPECT_EQ(dlg.m_pDeviceList->count(), 2) << "the old lines go";
}

TEST(TcpIpConfigDialog, HelpKeyOpensTheManual)
{
    QList<QUrl> opened;
    platform::SetUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    TheApp().m_strManualAddress = QStringLiteral("file:///manuals/Tavorlin.pdf");
    CHardware dlg(nullptr, &NoDevices);
    dlg.show();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(&dlg, &f1);
    platform::SetUrlOpener(nullptr);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("file:///manuals/Tavorlin.pdf"))});
    EXPECT_TRUE(dlg.isVisible()); // help leaves the dialog open
}

} // namespace
