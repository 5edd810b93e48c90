/*
 * Rebuilds the in-place monitor as it stood when a chosen stored frame arrived. LandingLine
 * settles how many records to replay, then ShowInPlaceMoment runs them through g_aInPlaceSummary
 * and writes the rows that were seen. The ring buffer's own indexes serve as the replay cursor, so
 * they are saved first and restored last.
 */
#include "monitor/SelectedFrameDetails.h"

#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitor/InPlaceRows.h"
#include "app/MonitoringFlags.h"

#include <algorithm>
#include <cstring>

using namespace inplace;

namespace frame_details {

uint32_t LandingLine(uint32_t line, bool exact, bool up, uint32_t recordCount)
{
    if (exact)
        return line;
    if (up)
        return line > 1 ? line - 1 : line;
    return line < recordCount ? line + 1 : line;
}

void ShowInPlaceMoment(CInPlaceRowList &rows, CFrameRingBuffer &a, uint32_t line, bool exact, bool up, uint32_t start)
{
    const uint32_t savedWrite = a.GetWriteIndex();
    const uint32_t savedRead = a.GetReadIndex();
    const FrameBufferSettings &s = COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings;
    // After a wrap, valid records also lie behind the write index, so it moves to the capacity for
    // the replay; m then bounds the loop by the whole store.
    if (s.bBufferEndReached != 0 || s.bBufferWrapped != 0 || g_nBufferWraps > 0)
        a.SetWriteIndex(a.GetCapacity());
    const uint32_t m = a.GetWriteIndex();
    a.SetReadIndex(start < a.GetCapacity() ? start : 0);

    line = LandingLine(line, exact, up, m);

    // The replay adds counts and shifts times in this shared table, so it must start from a
    // cleared state.
    ClearInPlaceSummary(g_aInPlaceSummary);
    uint8_t data[72];
    for (uint32_t k = 0; k < line && k < m; ++k) {
        // The records before the first listed one follow the last slot.
        if (a.GetReadIndex() >= a.GetCapacity())
            a.SetReadIndex(0);
        if (a.GetCount() < 1)
            break;
        uint32_t time = 0, id = 0, flags = 0, length = 0, channel = 0;
        std::memset(data, 0, sizeof data);
        if (a.ReadNext(&time, &id, data, sizeof data, &flags, &length, &channel) != 1)
            continue;
        // A record without a replay protocol is skipped but still uses up one step towards the
        // line.
        const int protocol = ReplayProtocolOf(flags, channel);
        if (protocol == 0)
            continue;
        length = std::min<uint32_t>(length, 72);
        for (int i = 0; i < kMaxRows; ++i) {
            InPlaceSummaryRow &r = g_aInPlaceSummary[i];
            if (r.m_dwId != id || r.m_wProtocol != protocol || r.m_nChannel != channel)
                continue;
            // The old time moves on before the new one is stored: after frames at 100, 150 and 230
            // the row holds 150 and 230, a period of 80.
            r.m_dwPrevTime = r.m_dwLastTime;
            r.m_dwLastTime = time;
            r.m_bSeen = 1;
            r.m_dwFlags = flags;
            r.m_nPrevLength = r.m_nLength;
            r.m_nLength = length;
            ++r.m_nCount;
            std::memset(r.m_abPrevData, 0, 25);
            std::memcpy(r.m_abPrevData, r.m_abData, std::min<uint32_t>(r.m_nPrevLength, 72));
            std::memcpy(r.m_abData, data, length);
            break;
        }
    }

    for (int i = 0; i < rows.Count(); ++i)
        for (int col : {1, 7, 8, 9})
            rows.SetCell(i, col, QStringLiteral(" "));
    for (int i = 0; i < kMaxRows; ++i) {
        const InPlaceSummaryRow &r = g_aInPlaceSummary[i];
        if (r.m_bSeen == 0)
            continue;
        // A zero previous time means there is no earlier frame to measure from, so the row gets
        // period 0; a row whose two times are both 0 is not written.
        if (r.m_dwPrevTime != 0) {
            if (rows.SetInPlaceRow(r.m_nChannel, r.m_dwLastTime - r.m_dwPrevTime, r.m_dwId, r.m_dwFlags, r.m_nCount))
                g_bInPlaceDetailsShown = 1;
        } else if (r.m_dwLastTime != 0) {
            if (rows.SetInPlaceRow(r.m_nChannel, 0, r.m_dwId, r.m_dwFlags, r.m_nCount))
                g_bInPlaceDetailsShown = 1;
        }
    }
    a.SetWriteIndex(savedWrite);
    a.SetReadIndex(savedRead);
}

} // namespace frame_details
