// A view section of a binary configuration applied before its view opens: the pending placement and minimised
// views, the language, and what the view keeps (column widths, the signal monitor's rows and lists, the transmit
// frame table's file).
#include "config/BinaryConfigApply.h"
#include "config/BinaryConfigApplySupport.h"
#include "config/SignalMonitorReopen.h"
#include "config/XMLSaveLoad.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "mainframe/MainFrameState.h"
#include "monitor/InPlaceRows.h"
#include "monitor/OfflineViewState.h"
#include "monitor/ScrollingMonitorState.h"
#include "signals/SignalStore.h"

#include <QFileInfo>

namespace binary_config {

namespace {

template <typename T, size_t N>
void StoreWidths(T (&table)[N], const std::vector<int32_t> &widths)
{
    for (size_t i = 0; i < N && i < widths.size(); ++i)
        table[i] = T(widths[i]);
}

// The table's file: when it takes part in the configuration and is not where the file says, the file of its
// name beside the configuration; a file that still does not open leaves no name.
QString TransmitTableFile(const ViewSection &v, const QString &configPath)
{
    QString name = v.strTftFile;
    if (v.bTftSaved != 0)
        name = CXMLSaveLoad::RelocateFile(configPath, name);
    return CanRead(name) && QFileInfo(name).isFile() ? name : QString();
}

void ApplySignalView(const ViewSection &v)
{
    CTavorlinApp &app = TheApp();
    // The rows of this section alone: a second signal monitor section replaces the first one's rows.
    g_astrReopenSignalRows = v.astrRows;
    g_nReopenSignalCount = v.nRowCount;
    ResetDbSignalListsToSpares();
    app.FreeManualSignalLists();
    if (v.bNewestLists) {
        for (int c = 0; c < kChannels; ++c)
            ApplyDbList(c, true, v.lists.aDb[c], v.bRenameOlderNames);
        for (int c = 0; c < kChannels; ++c)
            ApplyManualList(c, v.lists.aManual[c]);
    }
    app.m_astrBitMappedParamIds << v.astrParamIds;
}

} // namespace

void ApplySection(const ViewSection &v, const QString &configPath)
{
    CTavorlinAppFrame &frame = TheAppFrame();
    frame.m_nMinimizedViews = uint32_t(v.nMinimizedMask);
    g_strPendingPlacement = v.strPlacement;
    g_bPendingMinimized = uint32_t(v.bMinimized);
    g_bPendingMaximized = uint32_t(v.bMaximized);
    COzmGlobalsMgr::GetInstance()->m_nLanguage = uint32_t(v.nLanguage);
    switch (v.nKind) {
    case 0:
        if (v.bHasWidths)
            StoreWidths(g_anScrollColumnWidths, v.anWidths);
        g_bScrollingViewClosed = 0;
        break;
    case 1:
        StoreWidths(inplace::g_anInPlaceColWidths, v.anWidths);
        g_bInPlaceViewClosed = 0;
        break;
    case 2:
        StoreWidths(g_anSignalColumnWidths, v.anWidths);
        ApplySignalView(v);
        g_bSignalViewClosed = 0;
        break;
    case 3:
        StoreWidths(g_anOfflineColumnWidths, v.anWidths);
        g_bOfflineViewClosed = 0;
        break;
    case 4: g_bStatusViewClosed = 0; break;
    case 6:
        StoreWidths(CViewMgr::GetInstance()->m_anTftColumnWidths, v.anWidths);
        TheApp().m_bTftDataSaveStatus = uint32_t(v.bTftSaved);
        TheApp().m_strTftFileName = TransmitTableFile(v, configPath);
        g_bTransmitViewClosed = 0;
        break;
    case 7: g_bPlaybackViewClosed = 0; break;
    default: break;
    }
    g_nCurrentViewKind = uint32_t(v.nKind);
}

} // namespace binary_config
