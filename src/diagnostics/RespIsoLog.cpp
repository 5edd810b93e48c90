/*
 * Writes the log record of one stored ISO 14229 request as text. Record puts the header, the
 * request frames and the response frames in sequence, using the resplog pieces and the service's
 * Member, and closes with the rule whose length the dispatch rules give. While it walks the
 * responses it also collects TableRow lines for the byte table that follows them. The member's
 * form plays no part here, so the log does not vary with it as the display does.
 */
#include "diagnostics/RespIsoLog.h"

#include "diagnostics/DiagAnswerOrder.h"
#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/DiagResponseWait.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/RespDispatch.h"
#include "diagnostics/RespIsoDisplay.h"
#include "diagnostics/RespIsoMembers.h"
#include "diagnostics/RespIsoText.h"
#include "diagnostics/RespLogRecord.h"
#include "diagnostics/RespServiceText.h"

#include <algorithm>

namespace respiso {

QString TableRow(const DiagFrameRecord &record, unsigned start)
{
    const int length = int(std::min<uint32_t>(record.nLength, DiagFrameRecord::kDataSize));
    // The count has to be signed. With start 4 and 8 stored bytes, n is 4 and 8 fill groups
    // follow, making 36 hex and 48 decimal columns. With start 5 and 3 stored bytes, n is -2 and
    // 14 groups follow; an unsigned count would wrap and give none.
    const int n = length - int(start);
    QString hex, dec;
    for (int i = int(start); i < length; ++i) {
        hex += QString::asprintf("%02X ", record.abData[i]);
        dec += QString::asprintf("%03d ", record.abData[i]);
    }
    for (int i = n; i < 12; ++i) {
        hex += QStringLiteral("   ");
        dec += QStringLiteral("    ");
    }
    return hex + dec + FormatAsciiBytes(int(start), length, record) + QStringLiteral("\r\n\r\n");
}

QString Record(const DiagRequestNode &node)
{
    const Member *m = FindMember(node.nSid);
    if (m == nullptr)
        return QString();
    const respdispatch::Target writer{respdispatch::Family::Iso, node.nSid};
    const respdispatch::Rules rules = respdispatch::LogRules(writer);
    const QString name = respdispatch::ServiceName(writer);
    QString text = resplog::HeaderBlock(name, node) + resplog::RequestHead(rules.nRequestDashes);
    bool first = true;
    for (const DiagFrameRecord *r = node.pRequestFrames; r != nullptr; r = r->pNext) {
        if (r->bUnfilled)
            continue;
        QString line = resplog::FrameLine(*r);
        if (first) {
            line += QLatin1Char(' ') + name;
            // A request the ECU refused or kept waiting: the device's transmitter error that follows says nothing
            // more.
            if (const QString fault = answerseq::RequestFaultText(node); !fault.isEmpty())
                line += fault;
            else if (m->usdtOnRequestLine)
                line += UsdtText(*r);
            first = false;
        }
        text += line + QStringLiteral("\r\n");
    }
    text += resplog::ResponseHead(rules.nResponseDashes);
    // A missing answer counts as success only if the request asked for a positive answer to be
    // suppressed, so this test must precede the plain no-response case. Neither case writes a byte
    // table.
    if (node.pResponseFrames == nullptr && respwait::PositiveSuppressed(node)) {
        text += name + QStringLiteral(" Successful") + respwait::SuppressedText() + QStringLiteral("\r\n");
    } else if (node.pResponseFrames == nullptr) {
        text += QLatin1String(resplog::kNoResponse);
    } else {
        // Rows are gathered apart because the table stands below all frame lines. If no record
        // qualifies, its head is still written, with nothing under it.
        QString table;
        answerseq::DataGate gate(node);
        for (const DiagFrameRecord *r : answerorder::ByEcu(node.pResponseFrames)) {
            if (r->bUnfilled)
                continue;
            QString line = resplog::FrameLine(*r);
            const bool shown = gate.Shows(*r);
            if (r->bNegative) {
                line += QLatin1Char(' ') + NegativeTextOf(*m, *r);
            } else {
                if (r->bMessageStart) {
                    const QString fault = answerseq::FaultText(answerseq::StateOf(node, *r));
                    line += QLatin1Char(' ') + name +
                            (fault.isEmpty() ? QStringLiteral(" Successful") + UsdtText(*r) : fault);
                }
                // The escape form of a first frame carries a 32-bit length after 10 00.
                const unsigned firstFrameFrom = m->k + 1u + (r->IsEscapeFirstFrame() ? 4u : 0u);
                // For 0x22 (k 4) the row starts at 4 for a single frame, 5 for a first frame, 9
                // for an escape first frame and 1 for a consecutive frame. Flow-control records
                // add no row, also for services whose display shows them.
                if (!r->bFlowControl && shown)
                    table += TableRow(*r, r->bSingleFrame ? m->k : r->bMessageStart ? firstFrameFrom : 1u);
            }
            text += line + QStringLiteral("\r\n");
        }
        text += resplog::DumpHeadFull(m->upperRule, m->lowerRule) + table;
    }
    return text + resplog::ClosingRule(rules.nClosingEquals);
}

} // namespace respiso
