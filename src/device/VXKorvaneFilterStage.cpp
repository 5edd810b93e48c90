// CVXKorvane: the software receive filter stage of the receive road. While the storage mode is "Filtered" the
// filter list decides per logical channel and protocol whether a frame passes: the first entry of the frame's
// channel and protocol whose data and identifier patterns (or engineering-value condition) match decides; a frame
// that no entry matches follows its channel's default. Nothing here allocates: the entry texts are read in place.
#include "device/VXKorvane.h"

#include "app/TavorlinApp.h"
#include "filters/RxFilterNode.h"
#include "monitoring/MonitoringFlags.h"
#include "platform/HexDigits.h"

#include <algorithm>

namespace {

// Reads the hexadecimal number at the start of text[from, from + count) (count < 0: to the end), leading blanks
// skipped; false when it holds no hexadecimal digit (the value is then left as it was).
bool ReadHex(const QString &text, int from, int count, uint32_t *value)
{
    const int end = count < 0 ? int(text.size()) : std::min<int>(int(text.size()), from + count);
    int i = from;
    while (i < end && text.at(i).unicode() == ' ')
        ++i;
    uint32_t v = 0;
    bool any = false;
    for (; i < end; ++i) {
        const int d = platform::HexDigitValue(text.at(i));
        if (d < 0)
            break;
        v = (v << 4) | uint32_t(d);
        any = true;
    }
    if (any)
        *value = v;
    return any;
}

// Highest identifier bit tested per protocol; a protocol the table does not know tests the 29-bit width.
int HighestIdBit(const QString &protocol)
{
    if (protocol == QLatin1String("CAN - STD"))
        return 10;
    if (protocol == QLatin1String("CAN - EXT") || protocol == QLatin1String("J1939"))
        return 28;
    if (protocol == QLatin1String("J1850 - 3H (PWM)") || protocol == QLatin1String("J1850 - 3H (VPWM)"))
        return 24;
    if (protocol == QLatin1String("J1850 - 1H (VPWM)") || protocol == QLatin1String("VX_IO_DIG-PIC"))
        return 8;
    if (protocol == QLatin1String("LIN_1x") || protocol == QLatin1String("LIN_2x"))
        return 6;
    return 28;
}

bool BitsAgree(uint32_t pattern, uint32_t mask, uint32_t value, int highestBit)
{
    for (int b = 0; b <= highestBit; ++b) {
        const uint32_t v = 1u << b;
        const uint32_t r = CVXKorvane::ClassifyPatternBit(pattern, mask, v);
        if (r == 1 && (value & v))
            return false;
        if (r == 2 && !(value & v))
            return false;
    }
    return true;
}

bool IsF(const QString &text, int i)
{
    return i < text.size() && (text.at(i).unicode() == 'F' || text.at(i).unicode() == 'f');
}

bool DataTest(const RxFilterNode &n, const char *padded, const char *unpadded)
{
    // A group that cannot be read keeps the value of the byte before it (0 at the start of the entry).
    uint32_t p = 0, m = 0;
    for (int i = 0; i < 8; ++i) {
        ReadHex(n.m_strDataStr, 3 * i, 2, &p);
        ReadHex(n.m_strDataMsk, 3 * i, 2, &m);
        const uint32_t d =
            uint32_t((platform::HexDigitValue(padded[3 * i]) << 4) | platform::HexDigitValue(padded[3 * i + 1]));
        // A byte the frame does not have fails a mask that cares for all of it.
        if (unpadded[3 * i] == 0 && IsF(n.m_strDataMsk, 3 * i) && IsF(n.m_strDataMsk, 3 * i + 1))
            return false;
        if (!BitsAgree(p, m, d, 7))
            return false;
    }
    return true;
}

} // namespace

uint32_t CVXKorvane::ClassifyPatternBit(uint32_t pattern, uint32_t mask, uint32_t bit)
{
    if (!(mask & bit))
        return 0;
    return (pattern & bit) ? 2 : 1;
}

bool CVXKorvane::RunFilterStage(uint32_t logicalIndex, uint8_t deviceChannel, uint8_t idBits, uint32_t identifier,
                                uint8_t length, uint8_t *data, const QString &protocol, const char *padded,
                                const char *unpadded)
{
    if (g_bStoreFilteredOnly == 0)
        return true;
    const RxFilterNode *match = nullptr;
    for (g_pRxFilterCur = g_pRxFilterHead; g_pRxFilterCur && g_pRxFilterCur->m_pNext;
         g_pRxFilterCur = g_pRxFilterCur->m_pNext) {
        const RxFilterNode &n = *g_pRxFilterCur;
        if (uint32_t(n.m_nChannel) != logicalIndex || n.m_strProtocol != protocol)
            continue;
        bool matches;
        if (n.m_nKind == 0) {
            uint32_t p = 0, m = 0;
            ReadHex(n.m_strFrameData, 0, -1, &p);
            ReadHex(n.m_strMsgMsk, 0, -1, &m);
            matches = DataTest(n, padded, unpadded) && BitsAgree(p, m, identifier, HighestIdBit(n.m_strProtocol));
        } else {
            matches = MatchEngValCondition(n.m_EngVal, deviceChannel, idBits, identifier, length, data, protocol) != 0;
        }
        if (matches) {
            match = &n;
            break;
        }
    }
    if (match)
        return match->m_strType == QLatin1String("Pass");
    CTavorlinApp &app = TheApp();
    app.m_bFilterBlockUnmatched = ((g_uRxFilterChannelMask >> logicalIndex) & 1u) ? 0 : 1;
    return app.m_bFilterBlockUnmatched == 0;
}
