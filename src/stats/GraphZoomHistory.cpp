/*
 * Keeps shown ranges in a deque, newest at the back and dropped from the front when full.
 */
#include "stats/GraphZoomHistory.h"

void CGraphZoomHistory::Push(const Range &r)
{
    if (int(m_aRanges.size()) >= kCapacity)
        m_aRanges.pop_front();
    m_aRanges.push_back(r);
}

bool CGraphZoomHistory::Pop(Range *r)
{
    if (m_aRanges.size() < 2)
        return false;
    m_aRanges.pop_back();
    *r = m_aRanges.back();
    return true;
}
