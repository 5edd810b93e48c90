#include "diagnostics/RespObdLog.h"

#include "diagnostics/DiagAnswerOrder.h"
#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/RespDispatch.h"
#include "diagnostics/RespLogRecord.h"
#include "diagnostics/RespObdIdRows.h"
#include "diagnostics/RespObdPidValues.h"
#include "diagnostics/RespObdRows.h"
#include "diagnostics/RespObdTestResults.h"
#include "diagnostics/RespObdJ1850.h"
#include "diagnostics/RespServiceText.h"
#include "diagnostics/obd/ObdDtcRespList.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "diagnostics/obd/ObdDiagService.h"
#include "framework/ViewMgr.h"

#include <algorithm>

namespace respobd {

namespace {

unsigned Length(const DiagFrameRecord &r) { return std::min<unsigned>(r.nLength, DiagFrameRecord::kDataSize); }

bool IsCan(const DiagRequestNode &node) { return node.nProtocolCode == 1 || node.nProtocolCode == 2; }

bool IsGroupBase(uint8_t id) { return (id & 0x1F) == 0; }

QString Usdt(const DiagFrameRecord &r)
{
    QString text;
    if (r.nUsdtErrorBits & 0x01)
        text += QStringLiteral(" With USDT Timeout Error");
    if (r.nUsdtErrorBits & 0x02)
        text += QStringLiteral(" With USDT Sequence Error");
    return text;
}

unsigned PayloadStart(const DiagRequestNode &node, const DiagFrameRecord &r)
{
    if (!IsCan(node))
        return 1;
    if (r.bSingleFrame)
        return 2;
    return r.bMessageStart ? 3 : 1;
}

QString Rule(char c, int n) { return QString(n, QLatin1Char(c)); }

// The log text the row fillers append to in the OBD log mode: taken and emptied.
QString TakeLogText()
{
    QString &text = CDiagGlobalsMgr::GetInstance()->m_strRespViewText;
    QString taken = text;
    text.clear();
    return taken;
}

CObdEcuRespList *EcuStore() { return CViewMgr::GetInstance()->m_pObdEcuList; }
CObdDtcRespList *DtcStore() { return CViewMgr::GetInstance()->m_pObdDtcList; }

// The decoders of a mode for one stored record, in the OBD log mode.
void Decode(DiagRequestNode &node, const DiagFrameRecord &r, bool *notFirst, int *index)
{
    if (IsCan(node)) {
        if (const ModeHooks &h = Hooks(node.nSid); h.decodeCan && !(node.nSid == 0x08 && node.nObdStep != 0))
            h.decodeCan(&node, r);
        return;
    }
    if (const ModeHooks &h = Hooks(node.nSid); h.decodeJ1850 && !(node.nSid == 0x08 && node.nObdStep != 0)) {
        h.decodeJ1850(&node, r, *notFirst, *index);
        *notFirst = true;
        ++*index;
    }
}

RowSink LogSink() { return RowSink(nullptr); }

// Mode $01 and $02: a block per supported group (step 1) or per value id (step 2).
QString PidBlocks(const DiagRequestNode &node, ObdEcuRecord *record, bool freezeFrame)
{
    QString text;
    RowSink sink = LogSink();
    TakeLogText();
    const bool step1 = node.nObdStep == 0;
    for (uint32_t i = 0; i < record->m_nEntryCount && i < ObdEcuRecord::kMaxEntries; ++i) {
        const ObdEcuEntry *entry = CObdEcuRespList::FindIdEntry(record, record->m_aEntries[i].nId);
        if (entry == nullptr || IsGroupBase(entry->nId) != step1)
            continue;
        text += freezeFrame ? QString::asprintf("Loading Data For Frame ID %02X  ..........\r\n", entry->nIndex) +
                                  Rule('-', 44) + QStringLiteral("\r\n")
                            : QString::asprintf("For Id %02X\r\n", entry->nId) + Rule('-', 19) + QStringLiteral("\r\n");
        if (step1)
            ShowSupportedIds(0x01, *entry, record->m_nO2SensorPid, sink);
        else
            ShowObdPidValues(*entry, record->m_nO2SensorPid, sink);
        text += TakeLogText();
    }
    return text;
}

// J1850 trouble codes of one answer's own bytes.
QString J1850TroubleCodes(const DiagFrameRecord &r)
{
    const unsigned k = (Length(r) > 0 ? Length(r) - 1 : 0) / 2;
    if (k == 0)
        return QString();
    QString text;
    for (unsigned i = 0; i < k; ++i)
        text += DtcText(r.abData[1 + 2 * i], r.abData[2 + 2 * i]) + QStringLiteral("\r\n");
    return text + QStringLiteral("\r\n");
}

QString J1850MonitorResult(const DiagFrameRecord &r)
{
    QString text = QString::asprintf("Component ID :%02X\r\n", r.abData[2]);
    if (Length(r) > 5) {
        const unsigned v = unsigned(r.abData[3]) * 256 + r.abData[4];
        const unsigned l = unsigned(r.abData[5]) * 256 + r.abData[6];
        text += QString::asprintf("Test Value :%d\r\nTest Limit :%d\r\n", int(v), int(l));
        if (!(r.abData[2] & 0x80) && v > l)
            text += QStringLiteral("Test fails, test value is greater than maximum test limit\r\n");
        if ((r.abData[2] & 0x80) && v < l)
            text += QStringLiteral("Test fails, test value is lesser than minimum test limit\r\n");
    }
    return text + QStringLiteral("\r\n");
}

// The supported-id blocks of modes $06, $08 and $09 in step 1.
QString SupportedBlocks(uint8_t mode, const DiagRequestNode &node, ObdEcuRecord *record, int dashes)
{
    QString text;
    RowSink sink = LogSink();
    TakeLogText();
    const uint32_t n = mode == 0x06 && !IsCan(node) ? std::min<uint32_t>(1, record->m_nEntryCount) : record->m_nEntryCount;
    for (uint32_t i = 0; i < n && i < ObdEcuRecord::kMaxEntries; ++i) {
        const uint8_t id = record->m_aEntries[i].nId;
        if (mode != 0x08 && !IsGroupBase(id))
            continue;
        text += QString::asprintf("For ID %02X\r\n", id) + Rule('-', dashes) + QStringLiteral("\r\n");
        // Mode $08 heads every entry in both steps; its names are those of step 1.
        if (const ObdEcuEntry *entry = CObdEcuRespList::FindIdEntry(record, id); entry && (mode != 0x08 || node.nObdStep == 0))
            ShowSupportedIds(mode, *entry, record->m_nO2SensorPid, sink);
        if (mode != 0x08)
            CDiagGlobalsMgr::GetInstance()->m_strRespViewText += QStringLiteral("\r\n");
        text += TakeLogText();
    }
    return text;
}

struct Member {
    uint8_t mode;
    int dashes;      // under "For ECU"
    bool lowerCase;  // the ECU id of the head
    bool selects;    // the decoders take the step from the request written
};

constexpr Member kMembers[] = {{0x01, 19, false, true}, {0x02, 19, true, true},   {0x03, 21, false, false},
                               {0x04, 0, false, false}, {0x06, 7, false, true},   {0x07, 21, false, false},
                               {0x08, 19, false, true}, {0x09, 7, false, true},   {0x0A, 21, false, false}};

const Member *Find(uint8_t mode)
{
    for (const Member &m : kMembers)
        if (m.mode == mode)
            return &m;
    return nullptr;
}

QString EcuHead(const Member &m, uint32_t id)
{
    return QStringLiteral("For ECU ") + QString::asprintf(m.lowerCase ? "%x" : "%X", id) + QStringLiteral("\r\n") +
           Rule('-', m.dashes) + QStringLiteral("\r\n");
}

QString DecodedSection(const Member &m, DiagRequestNode &node)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const bool step1 = node.nObdStep == 0;
    QString text = node.nSid == 0x09 ? QStringLiteral("\r\n") : QString();
    text += Rule('-', 114) + QStringLiteral("\r\nAscii\r\n") + Rule('-', 114) + QStringLiteral("\r\n");
    diag->m_bShowSelectedRecord = 1;
    if (m.selects)
        diag->m_pSelectedRequest = &node;
    // Every record is decoded again, mode $09 too, so that its blocks hold this request's answers. A cut answer's
    // bytes are decoded nowhere: its ECU gets no block of values.
    bool notFirst = false;
    int index = 0;
    answerseq::DataGate decodes(node);
    for (const DiagFrameRecord *r = node.pResponseFrames; r != nullptr; r = r->pNext)
        if (r->bUnfilled || decodes.Shows(*r))
            Decode(node, *r, &notFirst, &index);
    RowSink sink = LogSink();
    const bool dtcMode = node.nSid == 0x03 || node.nSid == 0x07 || node.nSid == 0x0A;
    answerseq::DataGate shows(node);
    for (const DiagFrameRecord *r = node.pResponseFrames; r != nullptr; r = r->pNext) {
        if (!r->bUnfilled && !shows.Shows(*r))
            continue;
        const bool leads = (r->bMessageStart || r->bSingleFrame) && !r->bNegative;
        if (dtcMode && !IsCan(node)) {
            // Over J1850 every answer gets its block, from its own bytes.
            text += EcuHead(m, r->nIdentifier);
            TakeLogText();
            // A negative answer holds no codes: its block is the head alone.
            if (!r->bNegative)
                text += J1850TroubleCodes(*r);
            continue;
        }
        if (!leads)
            continue;
        ObdEcuRecord *ecu = EcuStore() != nullptr ? EcuStore()->FindEcu(r->nIdentifier) : nullptr;
        ObdDtcRecord *dtc = DtcStore() != nullptr ? DtcStore()->FindEcu(r->nIdentifier) : nullptr;
        switch (node.nSid) {
        case 0x01:
        case 0x02:
            text += EcuHead(m, r->nIdentifier);
            if (ecu != nullptr)
                text += PidBlocks(node, ecu, node.nSid == 0x02);
            break;
        case 0x03:
        case 0x07:
        case 0x0A:
            text += EcuHead(m, r->nIdentifier);
            TakeLogText();
            ShowObdDtcRows(dtc, sink);
            text += TakeLogText();
            break;
        case 0x06:
            text += EcuHead(m, r->nIdentifier);
            if (ecu == nullptr)
                break;
            if (step1) {
                text += SupportedBlocks(0x06, node, ecu, 24);
            } else {
                TakeLogText();
                if (IsCan(node))
                    ShowObdmidTestResults(dtc, sink);
                else
                    diag->m_strRespViewText += J1850MonitorResult(*r);
                text += TakeLogText() + QStringLiteral("\r\n");
            }
            break;
        case 0x08:
            text += EcuHead(m, r->nIdentifier);
            if (ecu != nullptr)
                text += SupportedBlocks(0x08, node, ecu, 20);
            break;
        case 0x09:
            if (step1) {
                if (ecu != nullptr)
                    text += EcuHead(m, r->nIdentifier) + SupportedBlocks(0x09, node, ecu, 24);
            } else if (dtc != nullptr && IsCan(node)) {
                // The requested INFOTYPE is byte 2 of the first request record.
                const DiagFrameRecord *req = node.pRequestFrames;
                const uint8_t infoType = req != nullptr ? req->abData[2] : 0;
                TakeLogText();
                if (!IsGroupBase(infoType)) {
                    text += QString::asprintf("For ID %02X\r\n", infoType) + Rule('-', 24) + QStringLiteral("\r\n");
                    ShowObdInfoTypeValues(dtc, sink);
                }
                text += TakeLogText() + QStringLiteral("\r\n");
            } else if (dtc != nullptr) {
                // Over J1850 the values are read back from what the view shows of its answers.
                TakeLogText();
                if (const IObdShownLines *shown = ObdShownLines())
                    ShowJ1850VehicleInfo(shown->ShownHexLines(), shown->ChosenEcuText(), sink);
                text += TakeLogText() + QStringLiteral("\r\n");
            }
            break;
        default:
            break;
        }
    }
    diag->m_bShowSelectedRecord = 0;
    return text;
}

} // namespace

QString SaveObdRecord(DiagRequestNode &node)
{
    const Member *m = Find(node.nSid);
    if (m == nullptr)
        return QString();
    const QString name = respdispatch::ServiceName({respdispatch::Family::Obd, node.nSid});
    QString text = resplog::HeaderBlock(name, node) + resplog::RequestHead(89);
    // A request that ended unanswered says why on its first line, in place of the transport's error texts.
    const QString fault = answerseq::RequestFaultText(node);
    bool first = true;
    for (const DiagFrameRecord *r = node.pRequestFrames; r != nullptr; r = r->pNext) {
        if (r->bUnfilled)
            continue;
        text += resplog::FrameLine(*r) +
                (first ? QLatin1Char(' ') + name + (fault.isEmpty() ? Usdt(*r) : fault) : QString()) +
                QStringLiteral("\r\n");
        first = false;
    }
    text += resplog::ResponseHead(89);
    const int equals = node.nSid == 0x09 ? 79 : 114;
    if (node.pResponseFrames == nullptr)
        return text + QLatin1String(resplog::kNoResponse) + resplog::ClosingRule(equals);
    QString table;
    answerseq::DataGate gate(node);
    const bool ascii = node.nSid == 0x04;
    const QString rowEnd = node.nSid == 0x08 || node.nSid == 0x09 ? QStringLiteral("\r\n") : QStringLiteral("\r\n\r\n");
    for (const DiagFrameRecord *r : answerorder::ByEcu(node.pResponseFrames)) {
        if (r->bUnfilled)
            continue;
        text += resplog::FrameLine(*r);
        if (r->bNegative) {
            text += QLatin1Char(' ') + respdispatch::NegativeText({respdispatch::Family::Obd, node.nSid}, r->abData[3]);
        } else {
            if (r->bMessageStart)
                text += QLatin1Char(' ') + name + answerseq::ResultText(node, *r, Usdt(*r));
            // A cut answer's bytes are not shown as if they were its data.
            if (gate.Shows(*r) && !r->bFlowControl) {
                const QString row = resplog::DumpRow(*r, PayloadStart(node, *r));
                // The payload row: hexadecimal and decimal columns; the characters in mode $04 only.
                table += (ascii ? row : row.left(36 + 48)) + rowEnd;
            }
        }
        text += QStringLiteral("\r\n");
    }
    if (ascii)
        text += resplog::DumpHeadFull(114, 114);
    else
        text += resplog::DumpHeadShort();
    text += table;
    if (node.nSid != 0x04)
        text += DecodedSection(*m, node);
    return text + resplog::ClosingRule(equals);
}

QString SaveJ1850O2TestRecord(DiagRequestNode &node)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const QString name = respdispatch::ServiceName({respdispatch::Family::Obd, 0x05});
    QString text = resplog::HeaderBlock(name, node) + resplog::RequestHead(89);
    bool first = true;
    for (const DiagFrameRecord *r = node.pRequestFrames; r != nullptr; r = r->pNext) {
        if (r->bUnfilled)
            continue;
        text += resplog::FrameLine(*r, "%06X") + (first ? QLatin1Char(' ') + name + answerseq::RequestFaultText(node) : QString()) +
                QStringLiteral("\r\n");
        first = false;
    }
    text += resplog::ResponseHead(89);
    if (node.pResponseFrames == nullptr)
        return text + QLatin1String(resplog::kNoResponse) + resplog::ClosingRule(114);
    QString block;
    unsigned shownFrom = 0; // byte 0 until a single frame has been met
    for (const DiagFrameRecord *r = node.pResponseFrames; r != nullptr; r = r->pNext) {
        if (r->bUnfilled)
            continue;
        text += resplog::FrameLine(*r, "%06X");
        if (!r->bNegative) {
            if (r->bMessageStart)
                text += QLatin1Char(' ') + name + answerseq::ResultText(node, *r);
            if (r->bSingleFrame)
                shownFrom = 1;
            block += resplog::DumpRow(*r, shownFrom).left(36 + 48) + QStringLiteral("\r\n");
        }
        text += QStringLiteral("\r\n");
    }
    text += resplog::DumpHeadShort() + block + Rule('-', 114) + QStringLiteral("\r\nAscii\r\n") + Rule('-', 114) +
            QStringLiteral("\r\n");
    diag->m_bShowSelectedRecord = 1;
    diag->m_pSelectedRequest = &node;
    bool notFirst = false;
    int index = 0;
    for (const DiagFrameRecord *r = node.pResponseFrames; r != nullptr; r = r->pNext)
        if (r->nLength > 0)
            Decode(node, *r, &notFirst, &index);
    const ModeHooks &h = Hooks(0x05);
    const bool pid13 = h.pid13Supported ? h.pid13Supported() : true;
    RowSink sink = LogSink();
    for (const DiagFrameRecord *r = node.pResponseFrames; r != nullptr; r = r->pNext) {
        if (!(r->bMessageStart || r->bSingleFrame) || r->bNegative)
            continue;
        text += QStringLiteral("For ECU ") + QString::asprintf("%x", r->nIdentifier) + QStringLiteral("\r\n") +
                Rule('-', 19) + QStringLiteral("\r\n");
        ObdEcuRecord *ecu = EcuStore() != nullptr ? EcuStore()->FindEcu(r->nIdentifier) : nullptr;
        if (ecu == nullptr || ecu->m_nEntryCount == 0)
            continue;
        TakeLogText();
        if (node.nObdStep == 0)
            ShowO2SupportedTestIds(ecu->m_aEntries[0], pid13,
                                   [&h](unsigned p, unsigned base) { return h.idName ? h.idName(p, base, 0) : QString(); },
                                   sink);
        else
            AppendO2TestResult(ecu->m_aEntries[0], pid13, sink);
        text += TakeLogText();
    }
    diag->m_bShowSelectedRecord = 0;
    return text + resplog::ClosingRule(114);
}

} // namespace respobd
