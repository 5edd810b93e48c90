// The frame definition dialog's OK after the signal editor saved a monitored signal: the signal monitor reloads its
// definitions and decodes its stored frames anew, which clears the flag; without the flag nothing is reloaded.
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "database/FrameEditorGlobals.h"
#include "database/ui/FrameDefinitionDialog.h"
#include "device/FrameStoreNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "signals/SignalStore.h"
#include "signals/ui/SignalView.h"

#include <gtest/gtest.h>

namespace {

// Builds a monitor with one signal row and two stored frames, then presses OK with the edited flag
// off and on. The row's counter tells whether the frames were decoded again.
TEST(FrameDialogMonitorReload, OkReloadsTheMonitorOnlyAfterAMonitoredSignalWasEdited)
{
    g_astrChannelNames[0] = QStringLiteral("CH#A");
    g_bOffline = 1;
    COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity = 8;
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited);
        auto view = std::make_unique<CSignalView>();
        DbSignalRecord r;
        r.nFrameId = 0x100;
        r.nProtocol = 1;
        r.strFrameSignalAcronym = QStringLiteral("a<>F");
        r.nRowNo = 0;
        AppendDbSignal(0, r);
        QStringList cells(8);
        cells[CSignalView::Signal] = r.strFrameSignalAcronym;
        // The row's channel, protocol and acronym texts have to agree with the appended signal and
        // the channel name, so that RebuildRowTables can match the row to its signal.
        cells[CSignalView::Channel] = g_astrChannelNames[0];
        cells[CSignalView::Protocol] = SignalProtocolName(1);
        view->InsertRow(0, cells);
        view->RebuildRowTables();
        auto node = std::make_unique<CFrameStoreNode>();
        // The list gets a plain pointer and node stays the owner, so the list is cleared before
        // node goes out of scope at the end of the round.
        COzmGlobalsMgr::GetInstance()->m_FrameStoreList.SetHead(node.get());
        const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        node->m_BufferA.Write(1, 0x100, data, 8, 0, 0, 1);
        node->m_BufferA.Write(2, 0x100, data, 8, 0, 0, 1);
        // Two frames are stored, so decoding them anew gives 2. A 7 that survives proves that
        // nothing was reloaded.
        TheApp().m_aSignalRowMatch[0].nCounter = 7;
        g_pSignalView = view.get();
        g_bSignalViewOpen = 1;
        CinsMsg dlg;
        g_bMonitoredSignalEdited = edited ? 1 : 0;
        dlg.OnOk();
        EXPECT_EQ(TheApp().m_aSignalRowMatch[0].nCounter, edited ? 2u : 7u);
        EXPECT_EQ(g_bMonitoredSignalEdited, 0u);
        // The global pointer is cleared before the view is destroyed, so it never refers to a
        // deleted view.
        g_pSignalView = nullptr;
        g_bSignalViewOpen = 0;
        view.reset();
        COzmGlobalsMgr::GetInstance()->m_FrameStoreList.Clear();
        FreeDbSignalLists();
    }
}

} // namespace
