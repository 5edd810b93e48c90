// What Monitoring Start and Stop ask of the device beside the channel set-up: the LIN emulation of the channels
// configured for it, and the withdrawal of the diagnostic (USDT) registrations of the enabled channels.
#include "monitor/MonitoringOperations.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "app/VXDevice.h"
#include "device/VXKorvane.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "lin/LinNodeEmulation.h"
#include "platform/Clock.h"
#include "platform/ProgramGlobals.h"

#include <algorithm>

QString g_strLinRunningSchedule;

namespace {

void ResetLinRunningSchedule()
{
    g_strLinRunningSchedule.clear();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetLinRunningSchedule);

constexpr uint32_t kLinStartSettleMs = 200; // the device sets up every started emulation before a schedule runs

// The device channel that carries logical channel n (1 to 12); 0 for any other number.
uint8_t DeviceChannelOf(uint32_t logicalChannel)
{
    if (logicalChannel < 1 || logicalChannel > 12)
        return 0;
    return uint8_t(COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[logicalChannel - 1]);
}

bool EmulatesLin(int channel)
{
    return TheApp().m_aLinEmulation[channel].EmulationConfigured != 0;
}

bool AnyNodeOnDevice(int channel)
{
    const QVector<LinNodeEmulation> &nodes = LinNodeEmulationList(uint32_t(channel));
    return std::any_of(nodes.begin(), nodes.end(), [](const LinNodeEmulation &n) { return n.EmulateOnKorvane == 1; });
}

} // namespace

void StartLinEmulation()
{
    if (g_pVXDevice == nullptr)
        return;
    bool started = false;
    for (int c = 0; c < 12; ++c) {
        if (!EmulatesLin(c))
            continue;
        g_pVXDevice->StartLinEmulationOnDevice(uint32_t(c));
        started = true;
    }
    if (!started)
        return;
    // One wait for all channels, so that no schedule starts while another channel is still being set up.
    platform::Clock::Current().sleepMs(kLinStartSettleMs);
    auto *korvane = dynamic_cast<CVXKorvane *>(g_pVXDevice);
    for (int c = 0; c < 12; ++c) {
        if (!EmulatesLin(c) || !AnyNodeOnDevice(c))
            continue;
        const LinEmulationEntry &entry = TheApp().m_aLinEmulation[c];
        if (korvane != nullptr) {
            const QByteArray schedule = entry.SelectedSchedule.toLatin1();
            korvane->SendLinScheduleCommand(schedule.constData(), DeviceChannelOf(entry.MasterChannel), uint32_t(c));
        }
        g_strLinRunningSchedule = entry.SelectedSchedule;
    }
}

void StopLinEmulation()
{
    if (g_pVXDevice == nullptr)
        return;
    for (int c = 0; c < 12; ++c)
        if (EmulatesLin(c))
            g_pVXDevice->StopLinEmulationOnDevice(TheApp().m_aLinEmulation[c].MasterChannel, 0);
}

void StopDiagChannelsOnDevice()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    if (g_pVXDevice != nullptr) {
        // The whole identifier list goes with each withdrawal, as the registrations carried it.
        const uint32_t idCount = std::min<uint32_t>(diag->m_nFunctionalIdCount, CDiagGlobalsMgr::kMaxFunctionalIds);
        const ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
        const uint32_t enabled = TheApp().m_nChannelMask;
        for (uint32_t k = 0; k < 12; ++k) {
            if ((enabled & (1u << k)) == 0)
                continue;
            // The withdrawal form of the command: the device answers it as an unregistration.
            diag->m_bUnregistering = 1;
            g_pVXDevice->UsdtRegister(0, diag->m_nTransmitOptions, 2, uint8_t(idCount), diag->m_anFunctionalIds,
                                      hw.abChannelMap[k]);
            diag->m_bUnregistering = 0;
        }
    }
    diag->m_bHotKeyUsdtRegSent = 0;
    for (uint32_t &registered : diag->m_abUsdtRegistered)
        registered = 0;
}
