/*
 * Builds raw messages byte by byte, feeds them to the device object's dispatcher and reads back
 * what followed, either as info lines or as commands the simulator received. The builders stack:
 * responses, data messages and events each assemble a body, and one shared function puts the frame
 * header before it. SetUpLink has to run first, because it starts the simulator, connects the
 * device, fills the channel map and then discards what the connection itself left behind. The info
 * line mark is shared by the functions that read and clear those lines.
 */
#include "DispatchTestSupport.h"

#include "app/TavorlinApp.h"
#include "app/StringListNode.h"
#include "device/FrameStoreNode.h"
#include "device/KorPacketBuffer.h"
#include "device/NetworkFrameIdList.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"

#include <QTemporaryFile>

namespace device_test {

// The buffer is padded with zeros to a multiple of four after the 8-byte header, but nLength keeps
// the unpadded size: a 5-byte body gives 16 bytes with a length of 5.
Bytes Message(uint8_t source, uint8_t sourceChannel, uint8_t frameType, const Bytes &body)
{
    Bytes m(8 + ((body.size() + 3) & ~size_t(3)), 0);
    kor::KorFrameHeader h;
    h.nSource = source;
    h.nSourceChannel = sourceChannel;
    h.nDestination = kor::AddrClient;
    h.nLength = uint16_t(body.size());
    h.nFrameType = frameType;
    h.Encode(m.data());
    std::copy(body.begin(), body.end(), m.begin() + 8);
    return m;
}

// The status is written high byte first in body bytes 4 to 7, so the result starts at body byte 8.
Bytes Response(uint8_t sourceChannel, uint8_t code, uint8_t context, uint32_t status, const Bytes &result,
               uint8_t source)
{
    Bytes body = {code,           context, 0, 0, uint8_t(status >> 24), uint8_t(status >> 16), uint8_t(status >> 8),
                  uint8_t(status)};
    body.insert(body.end(), result.begin(), result.end());
    return Message(source, sourceChannel, kor::FrameResponse, body);
}

Bytes DataMessage(uint8_t sourceChannel, uint8_t idLength, uint8_t idBits, uint32_t id, const Bytes &data, uint8_t mode,
                  uint8_t status, const Bytes &extra, uint32_t timeStamp)
{
    Bytes body(16, 0);
    body[0] = idLength;
    body[1] = idBits;
    body[2] = uint8_t(data.size() >> 8);
    body[3] = uint8_t(data.size());
    body[4] = uint8_t(extra.size());
    body[5] = mode;
    body[7] = status;
    kor::PutU32(body.data() + 8, timeStamp);
    // The id goes out high byte first: 0x7E0 with idLength 4 becomes 00 00 07 E0. Widening to 64
    // bits keeps the shift defined for lengths 5 to 8, which get leading zeros.
    for (int i = idLength - 1; i >= 0; --i)
        body.push_back(uint8_t(uint64_t(id) >> (8 * i)));
    body.insert(body.end(), data.begin(), data.end());
    body.insert(body.end(), extra.begin(), extra.end());
    return Message(1, sourceChannel, kor::FrameData, body);
}

Bytes Event(uint8_t source, uint8_t sourceChannel, uint8_t code, const Bytes &data)
{
    Bytes body(8, 0);
    body[0] = code;
    body.insert(body.end(), data.begin(), data.end());
    return Message(source, sourceChannel, kor::FrameEvent, body);
}

namespace {
uint32_t s_nInfoMark = 0;
}

// For an IOCTL the first four parameter bytes are dropped; a shorter one comes back whole.
ksim::Bytes Params(const ksim::ReceivedMessage &m)
{
    if (m.isIoctl && m.params.size() >= 4)
        return ksim::Bytes(m.params.begin() + 4, m.params.end());
    return m.params;
}

QStringList InfoLines()
{
    QStringList out;
    const CTavorlinApp &app = TheApp();
    uint32_t k = 0;
    // The walk starts behind the head node, whose own text is never reported.
    for (const StringListNode *n = app.m_pInfoLineHead ? app.m_pInfoLineHead->pNext : nullptr; n; n = n->pNext)
        if (k++ >= s_nInfoMark)
            out << n->strText;
    return out;
}

void ClearInfoLines()
{
    // Nothing is deleted: lines counted so far are merely skipped by later reads.
    s_nInfoMark = TheApp().m_nInfoLineCount;
}

void MapShifted()
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    ChannelHwConfig &hw = g->m_ChannelHwConfig;
    const uint8_t cards[11] = {0x25, 0x25, 0x28, 0x22, 0x21, 0x26, 0x27, 0x32, 0x31, 0xB2, 0xB1};
    const char *names[11] = {"Dual Wire CAN",   "Dual Wire CAN",      "CAN-FD", "VX-CAN-SJA1000", "VX-CAN-82527",
                             "Single Wire CAN", "Fault Tolerant CAN", "VX-DLC", "VX-HBCC",        "VX-LIN-02",
                             "VX-LIN-08"};
    // All twelve entries are cleared because the loop below fills only eleven; logical index 11
    // stays on device channel 0.
    for (uint32_t i = 0; i < 12; ++i) {
        hw.abChannelMap[i] = 0;
        hw.abCardType[i] = 0;
    }
    for (uint8_t &d : hw.abDeviceToLogical)
        d = 0;
    for (uint32_t l = 0; l < 11; ++l) {
        hw.abChannelMap[l] = uint8_t(l + 2);
        hw.abDeviceToLogical[l + 2] = uint8_t(l);
        hw.abCardType[l] = cards[l];
        TheApp().m_astrCardTypeName[l] = QString::fromLatin1(names[l]);
    }
    // Device channel 1 maps to nothing: its reverse entry stays 0, which names logical index 0, whose channel
    // is device channel 2.
}

void DispatchTest::SetUpLink(const std::string &profile)
{
    std::string name = profile;
    if (profile.find("ch=") != std::string::npos) {
        // Profile text goes to a file the simulator reads.
        m_profileFile = std::make_unique<QTemporaryFile>();
        EXPECT_TRUE(m_profileFile->open());
        m_profileFile->write(profile.c_str());
        // Without the flush the simulator could open a file whose text is still buffered here.
        m_profileFile->flush();
        name = m_profileFile->fileName().toStdString();
    }
    StartSim(name);
    // A failed ASSERT leaves only this function; the calling test carries on.
    ASSERT_EQ(ConnectDevice(), VX_OK);
    // A program block download's pause after each block passes at the next turn of the event loop.
    dev->SetProgramBlockPauseMs(0);
    if (profile == "shifted")
        MapShifted();
    else
        MapIdentity();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    if (!g->m_FrameStoreList.GetHead())
        g->m_FrameStoreList.SetHead(new CFrameStoreNode);
    g_bOffline = 0;
    // From here on, tests see only the commands they cause themselves.
    sim->clearReceived();
    ClearInfoLines();
}

void DispatchTest::TearDown()
{
    FreeNetworkFrameIdLists();
    LinkTest::TearDown();
}

// Bypasses the socket, so the handler has finished when this returns.
uint32_t DispatchTest::Dispatch(const Bytes &message)
{
    CKorPacketBuffer packet;
    uint32_t stored = 0;
    EXPECT_EQ(packet.Put(message.data(), uint32_t(message.size()), &stored), 0u);
    return dev->DispatchReceivedMessage(&packet);
}

uint32_t DispatchTest::StoredCount() const
{
    CFrameStoreNode *node = COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead();
    return node ? node->m_BufferA.GetCount() : 0;
}

// Waits for at least n commands but returns every match since the last clear. A timeout records a
// failure and still returns, so check the size before indexing.
std::vector<ksim::ReceivedMessage> DispatchTest::WaitCommands(uint8_t code, size_t n)
{
    const bool read = sim->waitFor(
        [code, n](const std::vector<ksim::ReceivedMessage> &v) {
            size_t k = 0;
            for (const auto &m : v)
                k += m.isCommand(code) ? 1 : 0;
            return k >= n;
        },
        testing_support::kSafetyBoundMs);
    EXPECT_TRUE(read) << "gave up waiting for the simulator to read the commands";
    return Commands(code);
}

} // namespace device_test
