/*
 * Files supported-identifier bitmaps per ECU and expands one on request. AnswerIndex and
 * RequestIndex must give one ECU the same slot: on "CAN - STD" 0x7E8 and 0x7E0 both give 0, on
 * "CAN - EXT" 0x18DAF110 and 0x18DA10F1 both give 0x10. StoreGroup and FeedByte fill the entries
 * that SupportedList reads.
 */
#include "diagnostics/obd/ObdEcuSupportState.h"

#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagGlobalsMgr.h"

#include <cstring>

namespace obdsupport {

int AnswerIndex(uint32_t id)
{
    const QString &p = CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol;
    int index = 0;
    if (p == QLatin1String("CAN - STD"))
        index = int(id) - 0x7E8;
    else if (p == QLatin1String("CAN - EXT"))
        index = int(id & 0xFF);
    return index >= 0 && index < kEcuStates ? index : -1;
}

int RequestIndex(uint32_t id)
{
    const QString &p = CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol;
    if (p == QLatin1String("CAN - STD") && id >= 0x7E0 && id <= 0x7E7)
        return int(id - 0x7E0);
    if (p == QLatin1String("CAN - EXT") && id >= 0x18DA00F1 && id <= 0x18DAFFF1) {
        const int index = int((id >> 8) & 0xFF);
        return index < kEcuStates ? index : -1;
    }
    return -1;
}

void StoreGroup(ObdEcuSupportState &state, uint8_t id, const uint8_t bitmap[4])
{
    // Only multiples of 0x20 name a group, so the entry index stays within 0 to 7: 0x40 goes to
    // entry 2.
    if (id % 0x20 != 0) {
        state.bNotSupportedAnswer = 1;
        return;
    }
    ObdEcuEntry &e = state.aEntries[id / 0x20];
    e.nId = id;
    std::memcpy(e.abData, bitmap, 4);
    state.nCurrentGroup = -1;
    state.bNotSupportedAnswer = 0;
}

void FeedByte(ObdEcuSupportState &state, uint8_t b)
{
    // A fresh state has group 0 but position 0, so it too waits for an identifier first.
    if (state.nCurrentGroup < 0 || state.nCurrentGroup > 7 || state.nBitmapBytePos < 1 || state.nBitmapBytePos > 4) {
        if (b % 0x20 == 0) {
            state.nCurrentGroup = b / 0x20;
            state.nBitmapBytePos = 1;
            state.bNotSupportedAnswer = 0;
            state.aEntries[b / 0x20].nId = b;
        } else {
            // The byte is dropped and the next one is tried as an identifier.
            state.bNotSupportedAnswer = 1;
        }
        return;
    }
    state.aEntries[state.nCurrentGroup].abData[state.nBitmapBytePos - 1] = b;
    if (++state.nBitmapBytePos > 4) {
        state.nCurrentGroup = -1;
        state.nBitmapBytePos = 0;
    }
}

void SupportedList(const ObdEcuSupportState *table, uint8_t *out, uint32_t requestId, uint8_t groupId)
{
    if (out == nullptr)
        return;
    // Cleared before the checks, so a refused request leaves an empty list rather than old
    // positions.
    std::memset(out, 0, 32);
    const int index = RequestIndex(requestId);
    if (table == nullptr || index < 0 || groupId % 0x20 != 0)
        return;
    CCanDiagServs::DecodeSupportedIdBitmap(out, table[index].aEntries[groupId / 0x20].abData);
}

} // namespace obdsupport
