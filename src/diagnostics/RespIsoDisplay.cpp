/*
 * Turns one stored request and its frames into the rows and byte lines the response view shows for
 * an ISO 14229 service. Display looks up the service's Member, whose form steers the row texts
 * and, through FirstShownByte, the index from which a response record adds its HEX, DEC and ASCII
 * lines. Request records are walked first in list order, then the response records in the order
 * answerorder::ByEcu gives, with one DataGate deciding about their byte lines. No state is kept
 * here between calls; settings and time formatting come from the global managers.
 */
#include "diagnostics/RespIsoDisplay.h"

#include "diagnostics/DiagAnswerOrder.h"
#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagResponseWait.h"
#include "diagnostics/RespIsoMembers.h"
#include "diagnostics/RespIsoText.h"
#include "diagnostics/RespLogRecord.h"
#include "diagnostics/RespServiceText.h"
#include "diagnostics/iso/IsoServices.h"
#include "framework/OzmSFPMgr.h"

#include <algorithm>

namespace respiso {

namespace {
int Stored(const DiagFrameRecord &record)
{
    return int(std::min<uint32_t>(record.nLength, DiagFrameRecord::kDataSize));
}

// The first shown byte of a positive, non-negative record, or -1 when the record adds no list lines.
int FirstShownByte(const Member &m, const DiagFrameRecord &r)
{
    switch (m.form) {
    case Form::FixedStart:
    case Form::CommunicationControl:
        return m.s; // every record, flow-control frames included
    case Form::Periodic: {
        if (r.bFlowControl)
            return -1;
        const CISODiagSID2A *service = CDiagGlobalsMgr::GetInstance()->m_pISODiagSID2A;
        const uint8_t type = service != nullptr ? service->m_byResponseType : 1;
        // Without a service object the response type counts as 1. A type other than 1 and 2 gives
        // no data start, so the record is shown whole from byte 0.
        if (type != 1 && type != 2)
            return 0;
        // Type 2 data starts one byte earlier than type 1 data: 2 against 3 in a single frame, 3
        // against 4 in a first frame. The member's own s and f are not read for this form, so
        // changing them in the table does not move these lines.
        if (r.bSingleFrame)
            return type == 1 ? 3 : 2;
        return r.bMessageStart ? (type == 1 ? 4 : 3) : 1;
    }
    case Form::Common:
    case Form::PlainRequest:
    case Form::SecurityAccess: // the seed (or the key's answer) after the access type, every byte of it
        break;
    }
    // Flow control has to be ruled out first, because a record that is neither a single frame nor
    // a message start is taken below as a consecutive frame and shown from byte 1. For 0x22 (s 4,
    // f 5) the single frame 05 62 F1 90 41 42 is shown from 41, the first frame 10 14 62 F1 90 41
    // from index 5, and an escape first frame from index 9.
    if (r.bFlowControl)
        return -1;
    if (r.bSingleFrame)
        return m.s;
    if (!r.bMessageStart)
        return 1;
    // The escape form of a first frame carries a 32-bit length after 10 00.
    return r.IsEscapeFirstFrame() ? m.f + 4 : m.f;
}

// The service's name and, when the configuration names it, the control type after a blank: a type the
// configuration does not name leaves the name alone, never an empty row.
QString WithType(const QString &name, const QString &typeText)
{
    return typeText.isEmpty() ? name : name + QLatin1Char(' ') + typeText;
}

QString FirstRequestText(const Member &m, const DiagFrameRecord &r, const QString &name, const QString &typeText)
{
    switch (m.form) {
    case Form::PlainRequest:
    case Form::FixedStart:
        return name;
    case Form::CommunicationControl:
        return WithType(name, typeText);
    case Form::Common:
    case Form::SecurityAccess:
    case Form::Periodic:
        break;
    }
    return name + UsdtText(r);
}

QString PositiveText(const Member &m, const DiagFrameRecord &r, const QString &name, const QString &typeText)
{
    switch (m.form) {
    case Form::FixedStart:
        return name + QStringLiteral(" Successful");
    case Form::CommunicationControl:
        return WithType(name, typeText) + QStringLiteral(" Successful");
    case Form::SecurityAccess:
        // The access type is named only when no USDT error bit is set; otherwise the text falls
        // back to the plain name, " Successful" and the error texts.
        if (r.nUsdtErrorBits == 0)
            return WithType(name, typeText) + QStringLiteral(" Successful");
        break;
    case Form::Common:
    case Form::PlainRequest:
    case Form::Periodic:
        break;
    }
    return name + QStringLiteral(" Successful") + UsdtText(r);
}

QString TypeTextOf(const Member &m, const DiagRequestNode &node)
{
    if (m.form == Form::SecurityAccess)
        return TypeText("SID27-SecurityAccessType", node);
    if (m.form == Form::CommunicationControl)
        return TypeText("SID28-ControlType", node);
    return QString();
}
} // namespace

QString FormatAsciiBytes(int first, int end, const DiagFrameRecord &record)
{
    QString text;
    // The zero test comes after the bound test, so no byte past the stored ones is read. The bytes
    // 41 42 00 43 give "A B ": what follows the zero is dropped here, though the HEX and DEC lines
    // may still hold it.
    for (int i = std::max(first, 0); i < std::min(end, Stored(record)) && record.abData[i] != 0; ++i)
        text += QChar(QLatin1Char(char(record.abData[i]))) + QLatin1Char(' ');
    return text;
}

RespDisplay Display(const DiagRequestNode &node)
{
    const COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    const QString name = respdispatch::ServiceName({respdispatch::Family::Iso, node.nSid});
    RespDisplay d;
    d.strServiceName = name;
    d.strServiceNumber = QString::asprintf("%02X", node.nSid);
    d.strRequestTime = sfp->FormatElapsedTime(node.nRequestTime);
    d.strResponseTime = resplog::ResponseTimeText(node);
    d.strChannel = resplog::ChannelName(node.nChannel);
    const Member *m = FindMember(node.nSid);
    // An id without a member still gets its five header fields, but no rows and no byte lines.
    if (m == nullptr)
        return d;
    const QString typeText = TypeTextOf(*m, node);
    // A request the ECU refused or kept waiting: the device's transmitter error that follows says nothing more.
    const QString requestFault = answerseq::RequestFaultText(node);
    for (const DiagFrameRecord *r = node.pRequestFrames; r != nullptr; r = r->pNext) {
        if (r->bUnfilled)
            continue;
        QString text;
        // Unfilled records were skipped above without adding a row, so an empty list means this is
        // the first filled request record, the one that carries the text.
        if (d.aRows.isEmpty())
            text = !requestFault.isEmpty() ? name + requestFault : FirstRequestText(*m, *r, name, typeText);
        d.aRows.append({QString::asprintf("%03X", r->nIdentifier), respdisplay::HexLine(*r, 0), text});
    }
    if (node.pResponseFrames == nullptr) {
        // Asked not to answer a success, the ECU said nothing within P2: the request succeeded.
        d.aRows.append({QString(), QString(),
                        respwait::PositiveSuppressed(node)
                            ? PositiveText(*m, DiagFrameRecord{}, name, typeText) + respwait::SuppressedText()
                            : QStringLiteral("No response received")});
        return d;
    }
    answerseq::DataGate gate(node);
    for (const DiagFrameRecord *r : answerorder::ByEcu(node.pResponseFrames)) {
        if (r->bUnfilled)
            continue;
        RespRow row{QString::asprintf("%03X", r->nIdentifier), respdisplay::HexLine(*r, 0), QString()};
        // The gate is asked about each filled record in row order, negative and flow-control ones
        // included. Moving the call into the positive branch would keep some records from it.
        const bool shown = gate.Shows(*r);
        if (r->bNegative) {
            row.strDescription = NegativeTextOf(*m, *r);
        } else {
            // A consecutive frame keeps an empty description; the outcome stands on the row that
            // starts its message.
            if (r->bMessageStart) {
                const QString fault = answerseq::FaultText(answerseq::StateOf(node, *r));
                row.strDescription = fault.isEmpty() ? PositiveText(*m, *r, name, typeText) : name + fault;
            }
            // The test for k >= 0 must stay ahead of the unsigned casts, which would turn -1 into
            // a huge start index. The three lists grow together, even by an empty ASCII text, so
            // equal indices belong to the same record.
            if (const int k = FirstShownByte(*m, *r); k >= 0 && shown) {
                d.astrHex.append(respdisplay::HexLine(*r, unsigned(k)));
                d.astrDec.append(respdisplay::DecLine(*r, unsigned(k)));
                d.astrAscii.append(FormatAsciiBytes(k, int(r->nLength), *r));
            }
        }
        d.aRows.append(row);
    }
    return d;
}

} // namespace respiso
