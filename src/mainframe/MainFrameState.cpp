#include "mainframe/MainFrameState.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "app/StringListNode.h"
#include "platform/ProgramGlobals.h"

uint32_t g_nHotKeySlot = 0;
uint32_t g_anHotKeyTimerId[kHotKeySlots] = {};
uint32_t g_anHotKeySlotRow[kHotKeySlots] = {};
uint32_t g_bMonitoringStarted = 0;
uint32_t g_bBufferEmpty = 1;
uint32_t g_bClearBufferAsking = 0;
uint32_t g_bStopWhenBufferFull = 1;
uint32_t g_bPlaybackRestart = 1;
uint32_t g_nPlaybackReadIndex = 0;
uint32_t g_bPlaybackMorePending = 0;
uint32_t g_nPlaybackStep = 1;
uint32_t g_nPlaybackFramesSent = 0;
uint32_t g_bPlaybackStopRequested = 0;
IPlaybackView *g_pPlaybackView = nullptr;
uint32_t g_bSavingViews = 0;
QString g_strPendingPlacement;
uint32_t g_bPendingMinimized = 0;
uint32_t g_bPendingMaximized = 0;
uint32_t g_bViewLayoutChanged = 0;
uint32_t g_nViewLayoutCount = 0;
uint32_t g_bNonEnglishUi = 0;
std::atomic<uint32_t> g_bMergeRunning{0};

namespace {
CTavorlinAppFrame &Instance()
{
    static CTavorlinAppFrame s;
    return s;
}

void ResetMainFrameState()
{
    Instance() = CTavorlinAppFrame();
    ResetHotKeySlots();
    g_bMonitoringStarted = 0;
    g_bBufferEmpty = 1;
    g_bClearBufferAsking = 0;
    g_bStopWhenBufferFull = 1;
    g_bPlaybackRestart = 1;
    g_nPlaybackReadIndex = 0;
    g_bPlaybackMorePending = 0;
    g_nPlaybackStep = 1;
    g_nPlaybackFramesSent = 0;
    g_bPlaybackStopRequested = 0;
    g_pPlaybackView = nullptr;
    g_bSavingViews = 0;
    g_strPendingPlacement.clear();
    g_bPendingMinimized = g_bPendingMaximized = 0;
    g_bViewLayoutChanged = g_nViewLayoutCount = 0;
    g_bNonEnglishUi = 0;
    g_bMergeRunning = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetMainFrameState);
const bool s_slots = (ResetHotKeySlots(), true);
} // namespace

CTavorlinAppFrame &TheAppFrame()
{
    return Instance();
}

KeptPlacement *KeptPlacementOfKind(uint32_t viewKind)
{
    CTavorlinAppFrame &s = TheAppFrame();
    switch (viewKind) {
    case 1: return &s.m_KeptPlacements[0];
    case 2: return &s.m_KeptPlacements[1];
    case 4: return &s.m_KeptPlacements[2];
    case 3: return &s.m_KeptPlacements[3];
    case 5: return &s.m_KeptPlacements[4];
    case 6: return &s.m_KeptPlacements[5];
    case 7: return &s.m_KeptPlacements[6];
    case 9: return &s.m_KeptPlacements[7];
    case 19: return &s.m_KeptPlacements[8];
    case 15:
    case 16:
    case 17:
    case 18: return &s.m_SignalGraphKept[viewKind - 15];
    case 12: return &s.m_LaunchFrameKept;
    default: return nullptr;
    }
}

void ResetHotKeySlots()
{
    g_nHotKeySlot = 0;
    for (int i = 0; i < kHotKeySlots; ++i) {
        g_anHotKeyTimerId[i] = TIMER_HOTKEY_FIRST + unsigned(i);
        g_anHotKeySlotRow[i] = 0;
    }
}

void AppendMessageListLine(const QString &text)
{
    CTavorlinApp &app = TheApp();
    auto *node = new StringListNode;
    node->strText = text;
    if (app.m_pInfoLineTail == nullptr)
        app.m_pInfoLineHead = app.m_pInfoLineTail = new StringListNode;
    app.m_pInfoLineTail->pNext = node;
    app.m_pInfoLineTail = node;
    ++app.m_nInfoLineCount;
}
