/*
 * Holds the channel configuration items shared across the program, and a reset function that puts
 * them back to their start values. The reset is registered during static initialisation, so a new
 * global needs a line in it as well. IsChannelNameViewOpen reads the open flags of the views and
 * changes nothing.
 */
#include "channels/ChannelConfigState.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "framework/ViewMgr.h"
#include "platform/ProgramGlobals.h"

uint32_t g_dwCheckedChannelMask = 0;
uint32_t g_dwChannelMaskAtOpen = 0;
QString g_astrLinViewChannelNames[12];
uint32_t g_bLinViewReload = 0;
uint8_t g_abLinChannelChecked[12] = {};
uint8_t g_abLinLdfChanged[12] = {};
QString g_astrAdvancedChannelNames[12];
uint32_t g_bLinSetupChanged = 0;
uint32_t g_nAdvancedChannel = 0;
float g_fLinBaudRate = 0.0f;
QString g_astrBusRateText[12];
QStringList g_astrLinChannelNumbers;
QString g_strLinEmulationText;
QString g_astrTxFramePickSelection[2];

namespace {
void ResetChannelConfigState()
{
    g_dwCheckedChannelMask = 0;
    g_dwChannelMaskAtOpen = 0;
    g_bLinViewReload = 0;
    g_bLinSetupChanged = 0;
    g_nAdvancedChannel = 0;
    g_fLinBaudRate = 0.0f;
    for (int i = 0; i < 12; ++i) {
        g_astrLinViewChannelNames[i].clear();
        g_abLinChannelChecked[i] = 0;
        g_abLinLdfChanged[i] = 0;
        g_astrAdvancedChannelNames[i].clear();
        g_astrBusRateText[i].clear();
    }
    g_astrLinChannelNumbers.clear();
    g_strLinEmulationText.clear();
    for (int k = 0; k < 2; ++k) {
        g_astrSignalDlgSelection[k].clear();
        g_astrTxFramePickSelection[k].clear();
    }
}
// Initialising this constant makes the registration call. It stands below the globals, so their
// strings are constructed before the function that clears them is registered.
const bool s_reg = platform::RegisterGlobalsReset(&ResetChannelConfigState);
} // namespace

bool IsChannelNameViewOpen(bool withGraphs)
{
    const CViewMgr *views = CViewMgr::GetInstance();
    // The statistics flag works the other way round from its neighbours: zero means that the view
    // is open.
    if (g_bScrollingViewOpen != 0 || g_bInPlaceViewOpen != 0 || g_bSignalViewOpen != 0 ||
        views->m_bOfflineViewOpen != 0 || views->m_bStatusViewOpen != 0 || views->m_bRespViewOpen != 0 ||
        g_bStatisticsViewClosed == 0 || views->m_bTransmitViewOpen != 0)
        return true;
    if (!withGraphs)
        return false;
    // One open signal graph is enough; the statistics graph counts as open while its frame pointer
    // is set.
    for (uint32_t open : TheApp().m_abSignalGraphOpen)
        if (open != 0)
            return true;
    return g_pStatGraphFrame != nullptr;
}
