// ReadDataByParameterIdentifier ($22) in the response log: the frame lines, the dump of the answers and, for every
// positive answer, the decoded values of the ECU's parameter identifiers.
#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/RespGmSkeleton.h"
#include "diagnostics/RespLogRecord.h"
#include "diagnostics/RespObdIdRows.h"
#include "diagnostics/RespObdPidValues.h"
#include "diagnostics/RespServiceText.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "framework/ViewMgr.h"

namespace respgm {

namespace {

// In 05 62 F1 90 31 32 the dump starts at F1: the length and the response service id are skipped,
// but the parameter identifier stays in.
unsigned StartIndex(const DiagFrameRecord &r)
{
    if (r.bSingleFrame)
        return 2;
    return r.bMessageStart ? 3 : 1;
}

// Decides which frames reach the decoder. Consecutive frames pass, because a long answer is
// complete only with them; flow control, negative and unfilled frames and those with error bit
// 0x02 do not.
bool Decoded(const DiagFrameRecord &r)
{
    return !r.bUnfilled && !r.bNegative && !(r.bFlowControl && !r.bSingleFrame) && !(r.nUsdtErrorBits & 0x02);
}

// The view's ECU store replaced by a store of its own while one record is written, so that a record's blocks hold
// the identifiers of its own answers only; the view's store is left as the display had it.
class OwnStore {
public:
    // Swaps only if the view has a store; without one the pointer stays null and Store() returns
    // null, which the caller has to test.
    OwnStore() : m_pSaved(CViewMgr::GetInstance()->m_pObdEcuList)
    {
        if (m_pSaved != nullptr)
            CViewMgr::GetInstance()->m_pObdEcuList = &m_store;
    }
    // Putting the pointer back in the destructor covers every way out of the scope; otherwise the
    // view would keep pointing to a destroyed member.
    ~OwnStore()
    {
        if (m_pSaved != nullptr)
            CViewMgr::GetInstance()->m_pObdEcuList = m_pSaved;
    }
    // A copy would put the saved pointer back a second time, possibly while the original is still
    // in use.
    OwnStore(const OwnStore &) = delete;
    OwnStore &operator=(const OwnStore &) = delete;
    CObdEcuRespList *Store() { return m_pSaved != nullptr ? &m_store : nullptr; }

private:
    CObdEcuRespList *m_pSaved;
    CObdEcuRespList m_store;
};

} // namespace

// Writes the frame lines and raw dump first, then decodes all answers into a temporary store and
// appends the values per ECU and identifier. It uses shared state of the globals and view managers
// meanwhile, so two calls must not overlap.
QString SaveReadDataByParameterIdentifier(const DiagRequestNode &node)
{
    const QString name = Name(node.nSid);
    QString text = resplog::HeaderBlock(name, node) + resplog::RequestHead(89);
    bool first = true;
    for (const DiagFrameRecord *r = node.pRequestFrames; r != nullptr; r = r->pNext) {
        if (r->bUnfilled)
            continue;
        // A request that ended unanswered by the ECU's doing says so on its first line.
        const QString fault = answerseq::RequestFaultText(node);
        // The request fault takes precedence over the frame's own USDT error text; both belong to
        // the first filled line only.
        text += resplog::FrameLine(*r) +
                (first ? QLatin1Char(' ') + name + (fault.isEmpty() ? UsdtErrorText(*r) : fault) : QString()) +
                QStringLiteral("\r\n");
        first = false;
    }
    text += resplog::ResponseHead(89);
    if (node.pResponseFrames == nullptr)
        return text + QLatin1String(resplog::kNoResponse) + resplog::ClosingRule(114);
    QString dump;
    for (const DiagFrameRecord *r = node.pResponseFrames; r != nullptr; r = r->pNext) {
        if (r->bUnfilled)
            continue;
        text += resplog::FrameLine(*r);
        if (r->bNegative) {
            text += QLatin1Char(' ') + respdispatch::NegativeText({respdispatch::Family::Obd, 0x01}, r->abData[3]);
        } else {
            if (r->bMessageStart)
                text += QLatin1Char(' ') + ResultSuffix(node, *r).prepend(name);
            if (!(r->bFlowControl && !r->bSingleFrame)) {
                const unsigned s = StartIndex(*r);
                // A single frame of 8 bytes prints 6 values from index 2 and gets 6 blanks, a
                // consecutive one 7 values and 5 blanks, so the decimal column stays aligned.
                const int pad = 12 - (int(Length(*r)) - int(s));
                dump += HexBytes(*r, s, Length(*r)) + Repeat(QStringLiteral("   "), pad) + DecBytes(*r, s, Length(*r)) +
                        QStringLiteral("\r\n\r\n");
            }
        }
        text += QStringLiteral("\r\n");
    }
    text += resplog::DumpHeadShort() + dump + QString(114, QLatin1Char('-')) + QStringLiteral("\r\nAscii\r\n") +
            QString(114, QLatin1Char('-')) + QStringLiteral("\r\n");

    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    diag->m_bShowSelectedRecord = 1;
    diag->m_pSelectedRequest = const_cast<DiagRequestNode *>(&node);
    // Must exist before the first decodeCan call and outlive the value loop, as both work on the
    // store the view manager points to.
    OwnStore own;
    const respobd::ModeHooks &h = respobd::Hooks(0x22);
    // All frames are decoded before any value is printed, since the blocks below open at the first
    // frame of an answer, when its consecutive frames have not been walked yet. Other protocol
    // codes skip decoding.
    if (h.decodeCan && (node.nProtocolCode == 1 || node.nProtocolCode == 2))
        for (const DiagFrameRecord *r = node.pResponseFrames; r != nullptr; r = r->pNext)
            if (Decoded(*r))
                h.decodeCan(const_cast<DiagRequestNode *>(&node), *r);
    respobd::RowSink sink(nullptr);
    for (const DiagFrameRecord *r = node.pResponseFrames; r != nullptr; r = r->pNext) {
        // Opens one block per positive answer, at its first or single frame; later frames of the
        // message add nothing here.
        if (!(r->bMessageStart || r->bSingleFrame) || r->bNegative || r->bUnfilled)
            continue;
        text += QString::asprintf("For ECU %X\r\n", r->nIdentifier) + QString(19, QLatin1Char('-')) +
                QStringLiteral("\r\n");
        ObdEcuRecord *ecu = own.Store() != nullptr ? own.Store()->FindEcu(r->nIdentifier) : nullptr;
        // The heading is already written, so an ECU without decoded identifiers keeps an empty
        // block.
        if (ecu == nullptr)
            continue;
        // The second bound keeps the index inside m_aEntries even if the count is larger.
        for (uint32_t i = 0; i < ecu->m_nEntryCount && i < ObdEcuRecord::kMaxEntries; ++i) {
            // The text is shared and read back after ShowDidValues, so it is emptied first to hold
            // this identifier's values alone.
            diag->m_strRespViewText.clear();
            const ObdEcuEntry &entry = ecu->m_aEntries[i];
            respobd::ShowDidValues(entry, ecu->m_nO2SensorPid, sink);
            text += QString::asprintf("For Id %04X\r\n", entry.nKey) + QString(19, QLatin1Char('-')) +
                    QStringLiteral("\r\n") + diag->m_strRespViewText;
            diag->m_strRespViewText.clear();
        }
    }
    diag->m_bShowSelectedRecord = 0;
    return text + resplog::ClosingRule(114);
}

} // namespace respgm
