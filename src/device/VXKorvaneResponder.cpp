// CVXKorvane: the frame responder stage of the receive road. Every responder line of the frame's channel and
// protocol is tested against the frame (identifier bit states, then data bit states); each line that agrees answers
// with the transmit-table rows it names, at once or through a delayed- transmission slot.
#include "device/VXKorvane.h"

#include "automation/FrRespLine.h"
#include "device/sinks/MainFrameDeviceEvents.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "app/MonitoringFlags.h"
#include "platform/TimerHost.h"
#include "transmit/TftFrameNode.h"

#include <QCoreApplication>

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

bool IdentifierAgrees(const FrRespLine &line, uint32_t identifier)
{
    const uint32_t width = IdentifierWidth(line.strProtocol);
    for (uint32_t j = 0; j < width; ++j) {
        const uint32_t p = line.anIdBitState[28 - j];
        if (p != 2 && p != ((identifier >> j) & 1u))
            return false;
    }
    return true;
}

// bits: the frame's 64 data bits as '0'/'1', byte 0 first, each byte most significant bit first.
bool DataAgrees(const FrRespLine &line, const char *bits)
{
    for (int k = 63; k >= 0; --k) {
        const uint32_t p = line.anDataBitState[k];
        if (p != 2 && p != uint32_t(bits[k] == '1'))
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
    char bits[64];
    bool bitsMade = false; // the data bits are made once, for the first line of the frame's channel and protocol
    for (g_pFrRespLineCursor = g_pFrRespLineHead; g_pFrRespLineCursor && g_pFrRespLineCursor->pNext;
         g_pFrRespLineCursor = g_pFrRespLineCursor->pNext) {
        const FrRespLine &line = *g_pFrRespLineCursor;
        if (line.nChannel != logicalIndex || line.strProtocol != protocol)
            continue;
        if (!IdentifierAgrees(line, identifier) || !tx.pTftHead)
            continue;
        if (!bitsMade) {
            CVXKorvane::HexTextToBitText(compactText, bits);
            bitsMade = true;
        }
        if (!DataAgrees(line, bits))
            continue;
        const bool byLine = line.strLinkKind == QLatin1String("Line#");
        const int32_t lineNumber = byLine ? LeadingNumber(line.strLinkValue) : 0;
        for (tx.pTftCurrent = tx.pTftHead; tx.pTftCurrent && tx.pTftCurrent->pNext;
             tx.pTftCurrent = tx.pTftCurrent->pNext) {
            TftFrameNode *e = tx.pTftCurrent;
            const bool selected = byLine ? e->nLineNo == lineNumber : e->strHotKey == line.strLinkValue;
            if (!selected || !g_bMonitoringRunning)
                continue;
            if (line.nDelayMs != 0) {
                const int s = m_DelayedTxTimers.Claim(e);
                if (s < 0) {
                    // Every delayed answer slot is pending: this answer is dropped, and the user learns it once.
                    if (m_DelayedTxTimers.bDropReported == 0) {
                        m_DelayedTxTimers.bDropReported = 1;
                        COzmSFPMgr::GetInstance()->AppendStatusMessage(
                            QCoreApplication::translate("CVXKorvane",
                                                        "Frame Responder: %1 delayed answers are pending; further "
                                                        "answers are dropped until one is sent.")
                                .arg(DelayedTxTimerTable::kSlots));
                    }
                } else {
                    platform::TimerHost::Main().SetTimer(m_DelayedTxTimers.anTimerId[uint32_t(s)],
                                                         int(line.nDelayMs),
                                                         [this](unsigned id) { OnDelayedTxTimer(id); });
                }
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
