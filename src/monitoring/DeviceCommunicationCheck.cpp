/*
 * Asks the device link for a socket on the configured port and reduces its status to 1 or 0, with
 * a status line for the outcomes that have one.
 */
#include "monitoring/DeviceCommunicationCheck.h"

#include "app/AppCoreGlobals.h"
#include "app/VXDevice.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"

namespace {
constexpr uint32_t kCheckKind = 601;
} // namespace

uint32_t CheckDeviceCommunication()
{
    if (g_pVXDevice == nullptr)
        return 0;
    const uint16_t port = uint16_t(COzmGlobalsMgr::GetInstance()->m_DeviceAddress.nPort);
    const uint32_t status = g_pVXDevice->CreateSocket(port, kCheckKind);
    switch (status) {
    case 0:
        if (g_bQuietConnect == 0)
            COzmSFPMgr::GetInstance()->AppendStatusMessage(QStringLiteral("Communication Successful"));
        return 1;
    // These statuses differ from the default only in the status line; both return 0, so a caller
    // can't tell them apart.
    case 1:
    case 19:
    case 32:
    case 33:
    case 41:
    case 51:
        if (g_bQuietConnect == 0)
            COzmSFPMgr::GetInstance()->AppendStatusMessage(QStringLiteral("Communication Failed"));
        return 0;
    default: return 0;
    }
}
