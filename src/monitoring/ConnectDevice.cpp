// The connection to the device: a reachability check of its TCP port, then the device link's socket, login and
// configuration. At start-up a device that does not answer is met quietly and the program runs offline; the
// start-up tells the user why once its own dialogs are done (connection_report).
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "app/VXDevice.h"
#include "device/KorProtocol.h"
#include "device/VXKorvane.h"
#include "framework/DeviceAddressRules.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitoring/CommunicationCheck.h"
#include "monitoring/ConnectionReport.h"
#include "monitoring/DeviceConnection.h"
#include "platform/MessageService.h"

#include <vector>

void CTavorlinAppCore::ConnectDevice()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    m_bConnectRequested = 1;
    // The configuration response of this connection keeps the frame store: the frames of the last run stay.
    TheApp().m_bConnectOutsideMonitoring = 1;
    store->m_LoginState.bConfigured = 0;
    store->m_LoginState.bChannelTableValid = 0;
    connection_report::Clear();
    // A quiet connection (start-up, a configuration load) keeps its report for the caller, which shows it in place
    // of the message about unconfigured channels.
    const bool quietCheck = g_bQuietConnect != 0 || m_bQuietConnect != 0;
    const auto unreachable = [&] {
        if (!quietCheck)
            connection_report::Show();
        m_nChannelMask = 0;
        store->m_ChannelHwConfig.nChannelPresentMask = 0;
    };

    // An address that is not four numbers is not tried: its parts would name this machine or a host to look up.
    const DeviceAddress &stored = store->m_DeviceAddress;
    if (!IsValidDeviceAddress(stored)) {
        const uint32_t parts[4] = {stored.nIp1, stored.nIp2, stored.nIp3, stored.nIp4};
        connection_report::InvalidAddress(parts);
        unreachable();
        return;
    }
    // The reachability check of Check Communication (the device address on its service port). Its Information
    // line (unless start-up is quiet) tells how the whole connection went: it comes after the login.
    if (CCommunicationCheck::CheckBeforeLogin() == 0) {
        connection_report::Unreachable(CCommunicationCheck::DeviceAddressText(), kor::DeviceServicePort(),
                                       CCommunicationCheck::s_strFailure);
        unreachable();
        return;
    }
    if (g_pVXDevice == nullptr)
        return;
    g_pVXDevice->Disconnect();
    if (g_bSettingsChanged == 0) {
        g_anDeviceAddress[0] = store->m_DeviceAddress.nIp1;
        g_anDeviceAddress[1] = store->m_DeviceAddress.nIp2;
        g_anDeviceAddress[2] = store->m_DeviceAddress.nIp3;
        g_anDeviceAddress[3] = store->m_DeviceAddress.nIp4;
        g_nDevicePort = store->m_DeviceAddress.nPort;
    }
    for (int i = 0; i < 4; ++i)
        m_DeviceConnectAddress[i] = g_anDeviceAddress[i];
    m_DeviceConnectAddress[4] = g_nDevicePort;
    uint32_t status = g_pVXDevice->CreateSocket(0, 0);
    // Address kind 4: the four address parts; the device is always reached on its service port (7000).
    if (status == VX_OK)
        status = g_pVXDevice->Connect(m_DeviceConnectAddress, 4);
    m_strDeviceAddress =
        QString::asprintf("%d.%d.%d.%d", int(m_DeviceConnectAddress[0]), int(m_DeviceConnectAddress[1]),
                          int(m_DeviceConnectAddress[2]), int(m_DeviceConnectAddress[3]));
    // A connection that was not made is reported with where and why, after the text of its status; quietly at
    // start-up, where the channel requests then find the link down and leave no channel present.
    if (status != VX_OK) {
        CCommunicationCheck::ReportLogin(false);
        const auto *korvane = dynamic_cast<const CVXKorvane *>(g_pVXDevice);
        connection_report::Unreachable(m_strDeviceAddress, kor::DeviceServicePort(),
                                       korvane != nullptr ? korvane->LinkFailure() : QString(),
                                       ConnectFailureText(status));
        if (g_bQuietConnect == 0) {
            connection_report::Show();
            return;
        }
    }
    // The device's configuration image; a failure is reported (quietly at start-up, where the channel requests
    // then still run and find what the link holds).
    if (status == VX_OK) {
        static std::vector<uint8_t> s_configImage(10000);
        const uint32_t configStatus = g_pVXDevice->GetConfiguration(s_configImage.data(), 10000);
        CCommunicationCheck::ReportLogin(configStatus == VX_OK);
        if (configStatus != VX_OK && g_bQuietConnect == 0) {
            platform::MessageService::Show(ConfigurationFailureText(configStatus), platform::MsgOk);
            return;
        }
    }
    // The channel requests: card queries, then the present mask, card types and channel maps.
    RequestAllChannelBtr();
}

void CTavorlinAppCore::ResetChannelConfigFlags()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    ChannelHwConfig &hw = store->m_ChannelHwConfig;
    m_nChannelMask = 0;
    for (int c = kChannelCount - 1; c >= 0; --c) {
        // A channel the device does not have is never in the mask and keeps its LIN emulation entry.
        if ((hw.nChannelPresentMask & (1u << c)) == 0)
            continue;
        const bool selected = m_anChannelConfig[c] != 0;
        const bool messages = g_pVXDevice != nullptr && g_pVXDevice->IsMessageChannel(hw.abChannelMap[c]);
        if (selected && messages)
            m_nChannelMask |= 1u << c;
        // LIN emulation only stays on LIN cards.
        if (TheApp().m_aLinEmulation[c].EmulationConfigured != 0 && (hw.abCardType[c] >> 4) != 0xB) {
            TheApp().m_aLinEmulation[c].EmulationConfigured = 0;
        }
    }
    g_nChannelMaskCopy = m_nChannelMask;
}
