/*
 * Builds the one application object on first use and gives it its start-up state. The constructor
 * and the globals reset both go through ResetState, so the two paths run the same assignments. The
 * destructor frees the owned lists before the information lines.
 */
#include "app/TavorlinApp.h"

#include "app/StringListNode.h"
#include "platform/ProgramGlobals.h"

namespace {
void ResetTheApp()
{
    TheApp().ResetState();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetTheApp);
} // namespace

QString DefaultManualAddress()
{
    return QStringLiteral("https://www.tavorlin.example/manual/TavorlinManual.pdf");
}

CTavorlinApp &TheApp()
{
    static CTavorlinApp app;
    return app;
}

CTavorlinApp::CTavorlinApp()
{
    ResetState();
}

CTavorlinApp::~CTavorlinApp()
{
    // The owned lists go first, while every part still stands: some releases read the parts they free.
    FreeOwnedLists();
    FreeInfoLines();
}

void CTavorlinApp::FreeInfoLines()
{
    StringListNode *n = m_pInfoLineHead;
    while (n != nullptr) {
        // The link is read before the delete, which ends the node's life.
        StringListNode *next = n->pNext;
        delete n;
        n = next;
    }
    m_pInfoLineHead = m_pInfoLineTail = nullptr;
    m_nInfoLineCount = 0;
}

void CTavorlinApp::ResetState()
{
    ResetSignalStoreState();
    // The cast confines the assignment to this base part; other members are set below.
    static_cast<CTavorlinAppFrameTrigger &>(*this) = CTavorlinAppFrameTrigger();
    m_bDeviceReachable = 0;
    m_bConnectOutsideMonitoring = 0;
    m_bBufferFillClear = 0;
    m_bStartForDownload = 0;
    m_wStateBits = 0;
    m_nChannelCount = 12;
    m_nChannelMask = 0;
    for (QString &s : m_astrCardTypeName)
        s.clear();
    m_bLin2xCard = 0;
    m_strEditChannelName.clear();
    for (LinEmulationEntry &e : m_aLinEmulation)
        e = LinEmulationEntry();
    for (BitTimingFields &f : m_aBitTimingFields)
        f = BitTimingFields();
    m_bFilterBlockUnmatched = 0;
    m_bFilterHexEntry = 0;
    m_wLastDigitalPinsRx = 0xFFFF;
    m_wLastDigitalPins = 0xFFFF;
    m_bDigPin1Reported = 0;
    m_bDigPin2Reported = 0;
    m_bResetBusStatistics = 0;
    m_strIniPath.clear();
    m_strManualAddress = DefaultManualAddress();
    FreeInfoLines();
    // The list restarts with one empty node that the count of 0 leaves out; the old nodes must be
    // freed first, or they would leak.
    m_pInfoLineHead = m_pInfoLineTail = new StringListNode;
}
