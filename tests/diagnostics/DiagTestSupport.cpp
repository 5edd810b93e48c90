/*
 * Builds the surroundings of a diagnostics test in layers and takes them down in reverse. The base
 * fixture sets the wait clock, the settings path and the service objects; the device fixture adds
 * a simulator and a client connected to it, and publishes that client through g_pVXDevice.
 * UsdtData and Registrations first let the link come to rest, then turn the simulator's received
 * messages into plain values for comparison.
 */
#include "DiagTestSupport.h"

#include "LinkAtRest.h"

#include "app/AppSettings.h"
#include "app/DeviceAndChannelState.h"
#include "device/FrameStoreNode.h"
#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/DiagServiceTable.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/PrivateProfile.h"

#include <QFile>

#include <ostream>

namespace diag_test {

void DiagTest::SetUp()
{
    // The waits for answers run on a clock that only a test moves: no request ends by the real time a loaded
    // machine takes between two frames.
    answerseq::UseClock(&m_waitClock);
    SetAppIniFilePath(m_dir.filePath(QStringLiteral("VXTavorlin.ini")));
    // The path has just changed to this test's own folder, so nothing cached from an earlier one
    // may answer for it.
    platform::PrivateProfile::ClearCache();
    CreateDiagServiceObjects();
}

void DiagTest::TearDown()
{
    DeleteDiagServiceObjects();
    answerseq::UseClock(nullptr);
}

void DiagTest::WriteFile(const QString &name, const QByteArray &text) const
{
    QFile f(m_dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

void DiagDeviceTest::SetUp()
{
    DiagTest::SetUp();
    ksim::SimConfig cfg;
    cfg.profile = "default12";
    // The fixture's switches are read here once, so a derived SetUp has to set them before it
    // calls this one.
    cfg.ecus = m_bWithEcus;
    cfg.fc29Swap11 = m_bFc29Swap11;
    cfg.ecuPadding = m_nEcuPadding;
    sim = std::make_unique<ksim::Simulator>(cfg);
    std::string error;
    ASSERT_TRUE(sim->start(&error)) << error;
    dev = std::make_unique<CVXKorvane>();
    ASSERT_EQ(dev->CreateSocket(0, 0), uint32_t(VX_OK));
    uint32_t address[5] = {127, 0, 0, 1, sim->port()};
    ASSERT_EQ(dev->Connect(address, 5), uint32_t(VX_OK));
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    // Device channels count from 1 and the table index from 0: index 0 maps to device channel 1,
    // and device channel 1 back to 0.
    for (uint32_t i = 0; i < 12; ++i) {
        g->m_ChannelHwConfig.abChannelMap[i] = uint8_t(i + 1);
        g->m_ChannelHwConfig.abDeviceToLogical[i + 1] = uint8_t(i);
    }
    g_pVXDevice = dev.get();
    // Connecting may already have produced messages; dropping them leaves a test only its own
    // traffic.
    sim->clearReceived();
}

void DiagDeviceTest::TearDown()
{
    // Cleared before dev is destroyed, so the global never points to a freed client.
    g_pVXDevice = nullptr;
    if (sim)
        sim->stop();
    dev.reset();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    CFrameStoreNode *node = g->m_FrameStoreList.GetHead();
    g->m_FrameStoreList.Clear();
    delete node;
    sim.reset();
    DiagTest::TearDown();
}

void DiagDeviceTest::Settle()
{
    EXPECT_TRUE(testing_support::WaitForLinkAtRest(dev.get(), *sim));
}

std::vector<DiagDeviceTest::Usdt> DiagDeviceTest::UsdtData()
{
    Settle();
    std::vector<Usdt> out;
    for (const ksim::ReceivedMessage &m : sim->received()) {
        if (m.header.type == ksim::kTypeData && m.header.dst == 0x22 && m.frame)
            out.push_back(
                {m.header.dstCh, m.frame->id, std::vector<uint8_t>(m.frame->data.begin(), m.frame->data.end())});
    }
    return out;
}

std::vector<DiagDeviceTest::Registration> DiagDeviceTest::Registrations()
{
    Settle();
    std::vector<Registration> out;
    for (const ksim::ReceivedMessage &m : sim->received()) {
        if (m.header.type != ksim::kTypeCommand || m.header.dst != 0x22 || m.params.size() < 4)
            continue;
        Registration r{m.params[0], m.header.dstCh, {}};
        const size_t count = m.params[3];
        // The count comes from the message, so the length bounds it too: with count 2 and 11
        // parameter bytes, the first identifier takes bytes 4 to 7 and the second, which would
        // need byte 11, is left out.
        for (size_t i = 0; i < count && 4 + 4 * i + 3 < m.params.size(); ++i) {
            const size_t at = 4 + 4 * i;
            // High byte first: 00 00 07 E8 gives 0x7E8.
            r.ids.push_back(uint32_t(m.params[at]) << 24 | uint32_t(m.params[at + 1]) << 16 |
                            uint32_t(m.params[at + 2]) << 8 | m.params[at + 3]);
        }
        out.push_back(r);
    }
    return out;
}

} // namespace diag_test

void PrintTo(const diag_test::DiagDeviceTest::Usdt &u, std::ostream *os)
{
    *os << "ch" << int(u.deviceChannel) << " id " << std::hex << u.id << " data";
    // std::hex still holds here, and the cast prints a number where a uint8_t would print as a
    // character.
    for (uint8_t b : u.data)
        *os << ' ' << int(b);
}
