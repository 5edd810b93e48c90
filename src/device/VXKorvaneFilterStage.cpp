// CVXKorvane: the software receive filter stage of the receive road. While the storage mode is "Filtered" the
// filter list decides per logical channel and protocol whether a frame passes: the first entry of the frame's
// channel and protocol whose data and identifier patterns (or engineering-value condition) match decides; a frame
// that no entry matches follows its channel's default. Nothing here allocates or reads texts: the entries' patterns
// were read when the list was built.
#include "device/VXKorvane.h"

#include "app/TavorlinApp.h"
#include "filters/RxFilterNode.h"
#include "app/MonitoringFlags.h"
#include "platform/HexDigits.h"

namespace {

// The frame's data bytes 0..7 from the padded text (byte i in bits 8i..8i+7) and which of them it has.
void FrameBytes(const char *padded, const char *unpadded, uint64_t *data, uint8_t *present)
{
    uint64_t d = 0;
    uint8_t have = 0;
    for (int i = 0; i < 8; ++i) {
        const int hi = platform::HexDigitValue(padded[3 * i]);
        const int lo = platform::HexDigitValue(padded[3 * i + 1]);
        d |= uint64_t(uint32_t((hi << 4) | lo) & 0xFF) << (8 * i);
        if (unpadded[3 * i] != 0)
            have |= uint8_t(1u << i);
    }
    *data = d;
    *present = have;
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
    if (logicalIndex < 12) {
        // Only the nodes of the frame's channel can decide: their chain holds them in list order, each with its
        // pattern texts read when the list was built.
        uint64_t frameData = 0;
        uint8_t present = 0;
        FrameBytes(padded, unpadded, &frameData, &present);
        const int protocolCode = RxFilterProtocolCode(protocol);
        for (g_pRxFilterCur = g_apRxFilterChannelHead[logicalIndex]; g_pRxFilterCur;
             g_pRxFilterCur = g_pRxFilterCur->m_pNextOnChannel) {
            const RxFilterNode &n = *g_pRxFilterCur;
            const bool sameProtocol = (protocolCode != 0 || n.m_Pattern.protocolCode != 0)
                                          ? n.m_Pattern.protocolCode == protocolCode
                                          : n.m_strProtocol == protocol;
            if (!sameProtocol)
                continue;
            const bool matches = n.m_nKind == 0 ? RxFilterPatternMatches(n.m_Pattern, identifier, frameData, present)
                                                : MatchEngValCondition(n.m_EngVal, deviceChannel, idBits, identifier,
                                                                       length, data, protocol) != 0;
            if (matches) {
                match = &n;
                break;
            }
        }
    }
    if (match)
        return match->m_strType == QLatin1String("Pass");
    CTavorlinApp &app = TheApp();
    app.m_bFilterBlockUnmatched = ((g_uRxFilterChannelMask >> logicalIndex) & 1u) ? 0 : 1;
    return app.m_bFilterBlockUnmatched == 0;
}
