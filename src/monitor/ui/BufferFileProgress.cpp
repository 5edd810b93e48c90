#include "monitor/ui/BufferFileProgress.h"

#include "platform/EventPump.h"
#include "transmit/ui/Wait.h"

#include <QProgressBar>

#include <algorithm>

void CBufferFileProgress::Report(uint64_t step, uint64_t steps)
{
    if (steps == 0)
        return;
    const int bar = int(std::min<uint64_t>(step, steps) * kBarSteps / steps);
    CWait &wait = WaitDialog();
    if (!m_bShown) {
        // An operation that is through at its first report was short: no dialog flashes up.
        if (step >= steps)
            return;
        m_bShown = true;
        wait.m_bRangeSet = 1;
        wait.Progress()->setRange(0, kBarSteps);
        wait.show();
    }
    if (bar == m_nBar)
        return;
    m_nBar = bar;
    wait.Progress()->setValue(bar);
    // The windows paint; the user's input waits until the operation is over.
    platform::PumpPending();
}

void CBufferFileProgress::End()
{
    if (!m_bShown)
        return;
    m_bShown = false;
    m_nBar = -1;
    CWait &wait = WaitDialog();
    wait.hide();
    wait.m_bRangeSet = 0;
}
