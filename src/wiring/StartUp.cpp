// The application object's start-up configuration load and its orderly end: the top of the program, which
// reaches every subsystem.
#include "app/AppCoreGlobals.h"
#include "app/SingleInstance.h"
#include "app/TavorlinApp.h"
#include "config/ConfigLoad.h"
#include "database/DbMgr.h"
#include "device/FrameStoreNode.h"
#include "app/VXDevice.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "monitor/ScrollingMonitorRefresh.h"
#include "app/MonitoringFlags.h"

bool (*CTavorlinAppCore::s_pfnLoadStartupConfiguration)() = nullptr;

bool CTavorlinAppCore::LoadStartupConfiguration()
{
    return LoadStartupConfigurationFile();
}

int CTavorlinAppCore::ExitInstance()
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    if (m_pInstanceGuard)
        m_pInstanceGuard->Release();
    if (CFrameStoreNode *node = store->m_FrameStoreList.GetHead()) {
        store->m_FrameStoreList.Clear();
        // The scrolling monitor's refresh keeps its own pointer to the node: it must not outlive it.
        if (g_pMonitorStoreNode == node)
            g_pMonitorStoreNode = nullptr;
        delete node;
    }
    COzmSFPMgr::GetInstance()->EndDdeConversation();
    if (g_bOffline != 0 && g_pVXDevice != nullptr)
        g_pVXDevice->Disconnect();
    for (int slot = 0; slot < TheApp().m_nChannelCount && slot < CDbMgr::kSlotCount; ++slot)
        CDbMgr::GetInstance()->DeleteRecordsets(slot);
    return 0;
}
