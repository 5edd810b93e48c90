/*
 * Empties the signal store; the destructor and the full reset both release the hand-added records
 * through FreeManualSignalLists.
 */
#include "app/TavorlinAppSignals.h"

#include "app/DeviceAndChannelState.h"

CTavorlinAppSignals::~CTavorlinAppSignals()
{
    FreeManualSignalLists();
}

void CTavorlinAppSignals::FreeManualSignalLists()
{
    for (int c = 0; c < 12; ++c) {
        ManualSignalRecord *r = m_apManualSignalHead[c];
        while (r != nullptr) {
            // The link is read before the delete, since it goes with the record.
            ManualSignalRecord *next = r->pNext;
            delete r;
            r = next;
        }
        // With both pointers null, a second call, such as the destructor's after a reset, finds
        // nothing to free.
        m_apManualSignalHead[c] = m_apManualSignalCursor[c] = nullptr;
    }
}

void CTavorlinAppSignals::ResetSignalStoreState()
{
    FreeManualSignalLists();
    m_nSignalRows = 0;
    for (SignalGraphRow &r : m_aSignalGraphRows)
        r = SignalGraphRow();
    for (SignalNameRow &r : m_aSignalNameRows)
        r = SignalNameRow();
    // A fresh entry has nRowNo -1, which zero-filling would lose.
    for (SignalRowMatch &r : m_aSignalRowMatch)
        r = SignalRowMatch();
    m_astrSignalViewTexts.clear();
    for (int &v : m_anSignalValid)
        v = 0;
    m_bSignalColumnsSaved = 0;
    m_astrBitMappedParamIds.clear();
    m_bSignalListChanged = 0;
    // Held outside this object, so its destruction would not clear them.
    g_astrSignalDlgSelection[0].clear();
    g_astrSignalDlgSelection[1].clear();
    m_nManualSignalCount = 0;
    m_aScratchInterpretations.clear();
}
