/*
 * Requests bus-load reports from the device for channels 1 to 12 and starts a reset of the
 * statistics. Without a device object the request functions do nothing.
 */
#include "stats/StatisticsRequests.h"

#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "app/VXDevice.h"
#include "platform/MessageService.h"
#include "device/sinks/StatisticsColumns.h"

namespace {
constexpr unsigned kMsgOffline = 63431; // "Tavorlin is Offline."
}

void RequestColumnReports(uint32_t flaggedChannels)
{
    if (g_pVXDevice == nullptr)
        return;
    CTavorlinApp &app = TheApp();
    // Channel c uses bit c - 1 and card name c - 1: a mask of 0x5 covers channels 1 and 3.
    for (int c = 1; c <= 12; ++c)
        if (((flaggedChannels >> (c - 1)) & 1u) != 0 && !StatisticsCardHasNoColumn(app.m_astrCardTypeName[c - 1]))
            g_pVXDevice->RequestBlmReport(c);
}

void RequestEveryEnabledReport()
{
    if (g_pVXDevice == nullptr)
        return;
    const uint32_t mask = TheApp().m_nChannelMask;
    for (int c = 1; c <= 12; ++c)
        if (((mask >> (c - 1)) & 1u) != 0)
            g_pVXDevice->RequestBlmReport(c);
}

bool ResetStatistics()
{
    if (g_bOffline != 0) {
        platform::MessageService::ShowId(kMsgOffline);
        return false;
    }
    // The flag goes up before the requests, so a report that answers them finds it set.
    TheApp().m_bResetBusStatistics = 1;
    RequestEveryEnabledReport();
    return true;
}
