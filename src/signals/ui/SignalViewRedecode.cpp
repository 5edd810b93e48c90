// The signal monitor after a database edit: the frames held in the frame store are decoded once more into the
// rows, so that the cells follow the edited definitions.
#include "signals/ui/SignalView.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "app/VXDevice.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/FrameRowText.h"
#include "monitor/SignalDetails.h"

uint32_t CSignalView::GetExtendedCanProtocolCode(int channel)
{
    if (channel < 1 || channel > 12)
        return 0;
    return frame_row::IsJ1939Channel(uint32_t(channel)) ? 6u : 2u;
}

void CSignalView::RedecodeBufferedFrames()
{
    if (g_pVXDevice != nullptr)
        g_pVXDevice->SetLinkFlags(); // stored frames can be read while offline
    COzmGlobalsMgr *globals = COzmGlobalsMgr::GetInstance();
    CFrameStoreNode *node = globals->m_FrameStoreList.GetHead();
    if (node == nullptr)
        return;
    CFrameRingBuffer &store = node->m_BufferA;
    if (!store.IsAllocated())
        return;
    const uint32_t savedRead = store.GetReadIndex();
    const uint32_t savedWrite = store.GetWriteIndex();
    const FrameBufferSettings &fb = globals->m_FrameBufferSettings;
    // A wrapped store holds records up to its whole capacity.
    if (g_nBufferWraps > 0 || fb.bBufferWrapped != 0 || fb.bBufferEndReached != 0)
        store.SetWriteIndex(store.GetCapacity());
    const uint32_t count = store.GetWriteIndex();
    signal_details::DecodeNewestStoredFrames(store, 0, count, RowCount(), true);
    store.SetWriteIndex(savedWrite);
    store.SetReadIndex(savedRead);
}
