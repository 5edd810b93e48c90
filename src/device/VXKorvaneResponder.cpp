// CVXKorvane: the frame responder stage of the receive road. Every responder line of the frame's channel and
// protocol is tested against the frame (identifier pattern, then the data pattern in bit mode or the data text in
// text mode); each line that agrees answers with the transmit-table rows it names, at once or through a delayed-
// transmission slot.
#include "device/VXKorvane.h"

#include "automation/FrRespLine.h"
#include "device/sinks/MainFrameDeviceEvents.h"
#include "framework/OzmGlobalsMgr.h"
#include "monitoring/MonitoringFlags.h"
#include "platform/TimerHost.h"
#include "transmit/TftFrameNode.h"

namespace {

// Identifier bits compared per line protocol; a protocol outside the table compares 29 bits.
uint32_t IdentifierWidth(const QString &protocol)
{
    if (protocol == QLatin1String("CAN - STD"))
        return 11;
    if (protocol == QLatin1String("CAN - EXT") || protocol == QLatin1String("J1939"))
        return 29;
    if (protocol == QLatin1String("J1850 - 3H (VPWM)") || protocol == QLatin1String("J1850 - 3H (PWM)"))
        return 24;
    if (protocol == QLatin1String("J1850 - 1H (VPWM)") || protocol == QLatin1String("VX_IO_DIG-PIC"))
        return 8;
    if (protocol == QLatin1String("LIN_1x") || protocol == QLatin1String("LIN_2x"))
        return 6;
    return 29;
}

// The leading decimal digits of a text (0 without any).
int32_t LeadingNumber(const QString &text)
{
    int64_t v = 0;
    for (QChar c : text) {
        if (c.unicode() < '0' || c.unicode() > '9')
            break;
        v = v * 10 + (c.unicode() - '0');
        if (v > INT32_MAX)
            return INT32_MAX;
    }
    return int32_t(v);
}

bool LineAgrees(const FrRespLine &line, uint32_t identifier, const char *compact)
{
    const uint32_t width = IdentifierWidth(line.strProtocol);
    for (uint32_t j = 0; j < width; ++j) {
        const uint32_t p = line.anIdPattern[28 - j];
        if (p != 2 && p != ((identifier >> j) & 1u))
            return false;
    }
    if (line.bBitMode) {
        char bits[64];
        CVXKorvane::HexTextToBitText(compact, bits);
        for (int k = 63; k >= 0; --k) {
            const uint32_t p = line.anDataPattern[k];
            if (p != 2 && p != uint32_t(bits[k] == '1'))
                return false;
        }
        return true;
    }
    const QString &text = line.strDataText;
    if (text == QLatin1String("XXXXXXXXXXXXXXXX"))
        return true;
    for (int k = 0; k < 16; ++k) {
        char16_t c = k < text.size() ? text.at(k).unicode() : 0;
        if (c >= 'a' && c <= 'z')
            c = char16_t(c - 'a' + 'A');
        if (c != 'X' && c != char16_t(compact[k]))
            return false;
    }
    return true;
}

} // namespace

void CVXKorvane::RunResponderStage(uint32_t logicalIndex, const QString &protocol, uint32_t identifier,
                                   const char *idBitText, const char *compactText)
{
    (void)idBitText; // the identifier is compared bit by bit from its value; the text is the same bits
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    TransmitState &tx = g->m_TransmitState;
    for (g_pFrRespCursor = g_pFrRespHead; g_pFrRespCursor && g_pFrRespCursor->pNext;
         g_pFrRespCursor = g_pFrRespCursor->pNext) {
        const FrRespLine &line = *g_pFrRespCursor;
        if (line.nChannelIndex != logicalIndex || line.strProtocol != protocol)
            continue;
        if (!LineAgrees(line, identifier, compactText) || !tx.pTftHead)
            continue;
        const bool byLine = line.strRefKind == QLatin1String("Line#");
        const int32_t lineNumber = byLine ? LeadingNumber(line.strReference) : 0;
        for (tx.pTftCurrent = tx.pTftHead; tx.pTftCurrent && tx.pTftCurrent->pNext;
             tx.pTftCurrent = tx.pTftCurrent->pNext) {
            TftFrameNode *e = tx.pTftCurrent;
            const bool selected = byLine ? e->nLineNo == lineNumber : e->strHotKey == line.strReference;
            if (!selected || !g_bMonitoringRunning)
                continue;
            if (line.nDelay != 0) {
                const uint32_t s = m_DelayedTxTimers.Claim(e);
                platform::TimerHost::Main().SetTimer(DelayedTxTimerTable::kFirstTimerId + s, int(line.nDelay),
                                                     [this](unsigned id) { OnDelayedTxTimer(id); });
            } else if (e->strType == QLatin1String("One Shot")) {
                if (e->nAssociate) {
                    if (IMainFrameDeviceEvents *mf = GetMainFrameDeviceEvents())
                        mf->SendHotKeyFrames(e);
                } else {
                    TransmitCurrentEntry();
                }
            } else if (e->strType == QLatin1String("Periodic") && e->nSchedulerId == -1) {
                if (e->nAssociate) {
                    if (IMainFrameDeviceEvents *mf = GetMainFrameDeviceEvents())
                        mf->SendHotKeyFrames(e);
                } else if (e->nIntervalMs == 0) {
                    TransmitCurrentEntry();
                } else {
                    StartPeriodicByHotKey();
                }
            }
            // The transmission may have moved the cursor: the walk goes on from the entry it answered.
            tx.pTftCurrent = e;
        }
    }
}
