// Any bytes from the device: fed into the receive ring of a Korvane client in the splits the input chooses, either
// from a fresh connection (login and configuration stages first) or on a configured link, with monitoring online or
// not, into a small or a roomy store, in Clear or Append fill mode. The client must never fault, never spin, and keep
// the frames already stored.
//
// First byte (mode): bit 0 configured link, bit 1 a store of 16 records (else 256), bit 2 monitoring online,
// bit 3 Append fill mode with the stored records kept. Second byte: the split pattern. The rest: the device's bytes.
#include "FuzzSupport.h"
#include "StoreFuzzSupport.h"

#include "app/TavorlinApp.h"
#include "device/KorReceiveRing.h"
#include "device/NetworkFrameIdList.h"
#include "device/VXKorvane.h"
#include "app/MonitoringFlags.h"
#include "platform/ProgramGlobals.h"
#include "platform/TimerHost.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// The cards of a twelve-channel device, one logical channel per device channel, so that every card kind's frames
// and events reach their handlers and the store.
void MapTwelveChannels()
{
    static const uint8_t kCards[12] = {0x25, 0x25, 0x22, 0x22, 0x23, 0x23, 0x26, 0x32, 0x32, 0xB2, 0xB2, 0x73};
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    hw.nChannelPresentMask = 0xFFF;
    for (int k = 0; k < 12; ++k) {
        hw.abCardType[k] = kCards[k];
        hw.abChannelMap[k] = uint8_t(k + 1);
        hw.abDeviceToLogical[k + 1] = uint8_t(k);
    }
    TheApp().m_nChannelMask = 0xFFF;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::Start(argc, argv);
    // An answer the client pauses after (250 ms behind a program start) costs no real time.
    fuzz_support::InstallInstantClock();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const uint8_t mode = data[0];
    const uint8_t split = data[1];
    data += 2;
    size -= 2;

    ResetProgramGlobalsForTest();
    MapTwelveChannels();
    // The store is made here with few records: the configuration stage of a fresh connection makes its own of the
    // same capacity, so no input pays for a full-size store (65,000 records, twice).
    fuzz_support::FillStore((mode & 2) ? 16 : 256);
    const bool configured = (mode & 1) != 0;
    const bool append = (mode & 8) != 0;
    if (mode & 4) {
        g_bOffline = 0;
        g_bMonitoringRunning = 1;
    }
    if (append) {
        TheApp().m_bBufferFillClear = 0;
        g_nKeptRecordCount = 3;
    } else {
        TheApp().m_bBufferFillClear = 1;
    }
    // A fresh connection in Clear mode renews the store at its configuration; otherwise the store stays.
    const bool storeStays = configured || append;
    const std::vector<fuzz_support::HeldRecord> before = fuzz_support::HeldRecords();

    auto dev = std::make_unique<CVXKorvane>();
    if (configured)
        dev->SetLinkFlags();
    else
        dev->m_bConnected = 1; // the socket is up; the login answer comes first
    CKorReceiveRing ring;
    // Chunk sizes from 1 to 256 bytes, cycling through the split byte's bits, so headers and bodies are cut anywhere.
    size_t off = 0;
    unsigned turn = 0;
    while (off < size) {
        size_t n = size_t((split >> (turn % 8)) & 0x1F) * 8 + 1 + (turn % 7);
        if (n > size - off)
            n = size - off;
        if (ring.Put(data + off, uint32_t(n)) != 1) {
            // A full ring: the client has to make room first.
            dev->OnReceiveData(&ring);
            if (ring.Put(data + off, uint32_t(n)) != 1)
                break;
        }
        dev->OnReceiveData(&ring);
        off += n;
        ++turn;
    }
    dev->OnReceiveData(&ring);

    // The frames stored before the input are still there, unchanged, unless a wrapping store went round.
    const FrameBufferSettings &s = COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings;
    if (storeStays && s.bBufferWrapped == 0 && fuzz_support::HeldRecords(uint32_t(before.size())) != before)
        std::abort();

    dev.reset();
    platform::TimerHost::Main().KillAllTimers();
    // What the program frees at the next Monitoring Start: the identifier lists the frames filled, and the store.
    FreeNetworkFrameIdLists();
    fuzz_support::FreeStores();
    // Deliver what the input posted (deferred deletes, queued calls) without polling the system for events.
    QCoreApplication::sendPostedEvents();
    return 0;
}
