/*
 * Turns a stored diagnostic request and its answer frames into text rows and raw lines, and
 * derives the counter and button states from the request list. Build first gives a GMLAN or ISO
 * target to that family's own display and otherwise fills the common skeleton itself. There the
 * request rows come first, then the response rows in the order answerorder::ByEcu returns, with
 * PayloadStart choosing where the raw lines begin. Navigation does not depend on Build and reads
 * nothing but the list and the monitoring flag.
 */
#include "diagnostics/RespDisplayModel.h"

#include <QCoreApplication>

#include "diagnostics/DiagAnswerSequence.h"

#include "diagnostics/DiagAnswerOrder.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/RespGmSkeleton.h"
#include "diagnostics/RespIsoDisplay.h"
#include "diagnostics/RespLogRecord.h"
#include "diagnostics/RespServiceText.h"
#include "framework/OzmSFPMgr.h"

namespace respdisplay {

namespace {
// Clamps the stored length to the data array, so that the line loops cannot index past abData
// whatever nLength holds.
unsigned Length(const DiagFrameRecord &record)
{
    return record.nLength < DiagFrameRecord::kDataSize ? record.nLength : DiagFrameRecord::kDataSize;
}
} // namespace

unsigned PayloadStart(const DiagFrameRecord &record)
{
    // Tested before bMessageStart because a single frame may carry that flag too; it has one
    // length byte, so 3 would lose a data byte.
    if (record.bSingleFrame)
        return 2;
    return record.bMessageStart ? 3 : 1;
}

QString HexLine(const DiagFrameRecord &record, unsigned start)
{
    QString text;
    for (unsigned i = start; i < Length(record); ++i)
        text += QString::asprintf("%02X ", record.abData[i]);
    return text;
}

QString DecLine(const DiagFrameRecord &record, unsigned start)
{
    QString text;
    for (unsigned i = start; i < Length(record); ++i)
        text += QString::asprintf("%03d ", record.abData[i]);
    return text;
}

QString AsciiLine(const DiagFrameRecord &record, unsigned start)
{
    QString text;
    // The bytes 41 42 00 43 give "A B ": what follows the zero is dropped, even if printable.
    for (unsigned i = start; i < Length(record) && record.abData[i] != 0; ++i)
        text += QChar(QLatin1Char(char(record.abData[i]))) + QLatin1Char(' ');
    return text;
}

RespDisplay Build(const DiagRequestNode &node, const respdispatch::Target &target)
{
    // An empty optional means no own GM display for this request; it then falls through to the
    // common skeleton.
    if (target.family == respdispatch::Family::Gm)
        if (std::optional<RespDisplay> own = respgm::Display(node))
            return *own;
    if (target.family == respdispatch::Family::Iso)
        return respiso::Display(node);
    const COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    const QString name = respdispatch::ServiceName(target);
    RespDisplay d;
    d.strServiceName = name;
    d.strServiceNumber = QString::asprintf("%02X", node.nSid);
    d.strRequestTime = sfp->FormatElapsedTime(node.nRequestTime);
    d.strResponseTime = resplog::ResponseTimeText(node);
    d.strChannel = resplog::ChannelName(node.nChannel);
    // A request that ended unanswered by the ECU's doing says so on its first row.
    const QString fault = answerseq::RequestFaultText(node);
    for (const DiagFrameRecord *r = node.pRequestFrames; r != nullptr; r = r->pNext) {
        if (r->bUnfilled)
            continue;
        // The list is empty until the first filled frame, so the name and fault land on one row
        // even when unfilled records come first.
        d.aRows.append({QString::asprintf("%03X", r->nIdentifier), HexLine(*r, 0),
                        d.aRows.isEmpty() ? name + fault : QString()});
    }
    if (node.pResponseFrames == nullptr) {
        d.aRows.append({QString(), QString(), QStringLiteral("No response received")});
        return d;
    }
    answerseq::DataGate gate(node);
    for (const DiagFrameRecord *r : answerorder::ByEcu(node.pResponseFrames)) {
        if (r->bUnfilled)
            continue;
        RespRow row{QString::asprintf("%03X", r->nIdentifier), HexLine(*r, 0), QString()};
        // Asked for each filled frame, negative ones included, before the branch decides whether
        // raw lines are wanted.
        const bool shown = gate.Shows(*r);
        if (r->bNegative) {
            // In 03 7F 22 31 the response code is byte 3, here 0x31, after the length, 0x7F and
            // the refused service.
            row.strDescription = respdispatch::NegativeText(target, r->abData[3]);
        } else {
            if (r->bMessageStart)
                row.strDescription = name + answerseq::ResultText(node, *r);
            if (shown) {
                const unsigned start = PayloadStart(*r);
                d.astrHex.append(HexLine(*r, start));
                d.astrDec.append(DecLine(*r, start));
                d.astrAscii.append(AsciiLine(*r, start));
            }
        }
        d.aRows.append(row);
    }
    return d;
}

NavState Navigation(const CDiagRequestList &list, bool monitoringStopped)
{
    NavState s;
    const uint32_t count = list.CountShown();
    const DiagRequestNode *current = list.GetCurrent();
    const uint32_t position = current != nullptr ? list.IndexOf(current) : 0;
    if (current != nullptr && current->pRequestFrames != nullptr && !current->pRequestFrames->bUnfilled) {
        s.bCounterWritten = true;
        s.strCounter = QCoreApplication::translate("CRespView", "Response : %1 / %2").arg(position).arg(count);
    }
    s.bSave = monitoringStopped && count >= 1;
    if (count > 1) {
        // Positions count from 1: at 1 of 3 only Next is enabled, at 3 of 3 only Previous. Without
        // a current request the position is 0 and both are enabled.
        s.bNext = position != count;
        s.bPrevious = position != 1;
    }
    return s;
}

} // namespace respdisplay
