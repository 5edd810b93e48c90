// ReadDiagInfo ($A9: trouble codes with their status) and ReadDataByIdentifier ($1A), whose wait for answers
// ends by time: a request marked timed out gets one more row or log text.
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/GmDtcNames.h"
#include "diagnostics/RespGmSkeleton.h"
#include "diagnostics/RespLogRecord.h"

namespace respgm {

namespace {

// Both texts stay empty for a sub-function without a label, so users of this struct must cope with
// empty strings.
struct DiagInfoTexts {
    QString request, positive;
};

// $A9 is labelled by the sub-function it was sent with.
DiagInfoTexts DiagInfoTextsOf(const DiagRequestNode &node)
{
    // A request without a stored sub-function counts as 0 and so takes the default branch, like an
    // unlisted value.
    switch (StoredSubFunction(node).value_or(0)) {
    case 0x80:
        return {QStringLiteral("Read Status Of DTC By DTC Number"),
                QStringLiteral("Read Status Of DTC By DTC Number Is Successful")};
    case 0x81:
        return {QStringLiteral("Read Status Of DTC By Status Mask"),
                QStringLiteral("Read Status Of DTC By Status Mask Is Successful")};
    case 0x82:
        return {QStringLiteral("Send On Change DTC Count"), QStringLiteral("Send On Change DTC Count Is Confirmed")};
    default:
        return {};
    }
}

// What a fault of the request follows: the sub-function's request text, the service name without one.
QString LabelOf(const DiagRequestNode &node, const DiagInfoTexts &texts)
{
    return texts.request.isEmpty() ? Name(node.nSid) : texts.request;
}

// Looks at the two DTC bytes and the failure type, not at the status: 81 00 00 00 FF counts as
// empty. Such a frame keeps its row or frame line but gets no decoded trouble code.
bool IsEmptyDtcFrame(const DiagFrameRecord &r) { return r.abData[1] == 0 && r.abData[2] == 0 && r.abData[3] == 0; }

QString StatusText(uint8_t status)
{
    // Only bits 0x02 (current) and 0x10 (history) matter: 0x12 gives current and history, 0x10
    // history alone, and 0x01 an empty text, so the line then ends after the symptom.
    if (status & 0x02)
        return (status & 0x10) ? QStringLiteral(", DTC is Current and History") : QStringLiteral(", DTC is Current");
    if (status & 0x10)
        return QStringLiteral(", DTC is History");
    return QString();
}

QString DtcLine(const DiagFrameRecord &r)
{
    // Byte 3 is the failure type and byte 4 the status; the name comes from the record itself.
    // Call it for frames that IsEmptyDtcFrame rejects, as both users do.
    return gmdtc::GetGmDtcNameFromRecord(&r) + QStringLiteral(", ") + SymptomText(r.abData[3]) +
           StatusText(r.abData[4]);
}

// Data start of a $1A frame: after control byte, 0x5A and the identifier (single), after 0x10 and the length too
// (first), after the control byte (any other).
unsigned DataStart(const DiagFrameRecord &r)
{
    // In 06 5A 90 31 32 33 34 the data starts at index 3 (31). In the first frame 10 13 5A 90 31
    // it starts at index 4, because the length takes part of two bytes. The single-frame test must
    // come first, as such a frame can be a message start too.
    if (r.bSingleFrame)
        return 3;
    return r.bMessageStart ? 4 : 1;
}

QString AsciiBytes(const DiagFrameRecord &r, unsigned from)
{
    QString text;
    // The first zero byte ends the text, so zero padding after a short identifier value does not
    // show up as characters.
    for (unsigned i = from; i < Length(r) && r.abData[i] != 0; ++i)
        text += QChar(QLatin1Char(char(r.abData[i]))) + QLatin1Char(' ');
    return text;
}

void RequestRows(RespDisplay *d, const DiagRequestNode &node, const QString &firstText)
{
    // Rows after the first filled one get no description here, whereas the logs repeat the request
    // text on the later lines.
    for (const DiagFrameRecord *r = node.pRequestFrames; r != nullptr; r = r->pNext)
        if (!r->bUnfilled)
            d->aRows.append({QString::asprintf("%03X", r->nIdentifier), respdisplay::HexLine(*r, 0),
                             d->aRows.isEmpty() ? firstText : QString()});
}

// Closing of both logs: the collected lines (or "No response received"), the time-out text, the dump block.
QString LogTail(const DiagRequestNode &node, const QString &responses, const QString &table, int equals)
{
    // The choice rests on the record list, not on the collected text: a list holding only unfilled
    // records gives empty lines instead of the no-response text, and still gets the dump head
    // below.
    QString text = node.pResponseFrames == nullptr ? QString::fromLatin1(resplog::kNoResponse) : responses;
    // Placed before the dump block, and independent of the choice above, so a request without an
    // answer can show both texts.
    if (node.bTimedOut)
        text += QStringLiteral("\r\n") + QLatin1String(kServiceTimeout);
    if (node.pResponseFrames != nullptr)
        text += resplog::DumpHeadFull(114, 114) + table;
    return text + resplog::ClosingRule(equals);
}

} // namespace

// Each filled frame gets a row, but the HEX, DEC and ASCII lists grow together and only for frames
// that name a DTC, so equal indexes in the three lists belong to the same frame.
RespDisplay DisplayReadDiagInfo(const DiagRequestNode &node)
{
    const DiagInfoTexts texts = DiagInfoTextsOf(node);
    RespDisplay d = Fields(node, Name(node.nSid));
    // For an unlisted sub-function the label is the service name while the plain request text
    // stays empty.
    RequestRows(&d, node, FirstRequestText(node, LabelOf(node, texts), texts.request));
    if (node.pResponseFrames == nullptr)
        d.aRows.append({QString(), QString(), QStringLiteral("No response received")});
    for (const DiagFrameRecord *r = node.pResponseFrames; r != nullptr; r = r->pNext) {
        if (r->bUnfilled)
            continue;
        RespRow row{QString::asprintf("%03X", r->nIdentifier), respdisplay::HexLine(*r, 0), QString()};
        if (r->bNegative) {
            row.strDescription = Negative(node.nSid, r->abData[3]);
        } else {
            if (r->bMessageStart)
                row.strDescription = texts.positive;
            if (!IsEmptyDtcFrame(*r)) {
                // Every frame carries its own DTC from byte 1 on, so the raw lines start there for
                // first and later frames alike; byte 0 is left out.
                d.astrDec.append(DecBytes(*r, 1, Length(*r)));
                d.astrHex.append(HexBytes(*r, 1, Length(*r)));
                d.astrAscii.append(DtcLine(*r));
            }
        }
        d.aRows.append(row);
    }
    // Comes after all frames, so a time-out is the last row even when some ECUs did answer.
    if (node.bTimedOut)
        d.aRows.append({QString(), QString(), QLatin1String(kServiceTimeout)});
    return d;
}

// One pass over the answers fills two strings, because the log prints all frame lines before the
// dump table; LogTail joins them in that order.
QString SaveReadDiagInfo(const DiagRequestNode &node)
{
    const DiagInfoTexts texts = DiagInfoTextsOf(node);
    QString text = resplog::HeaderBlock(Name(node.nSid), node) + resplog::RequestHead(89);
    QString requestText = FirstRequestText(node, LabelOf(node, texts), texts.request);
    for (const DiagFrameRecord *r = node.pRequestFrames; r != nullptr; r = r->pNext)
        if (!r->bUnfilled) {
            text += resplog::FrameLine(*r) +
                    (requestText.isEmpty() ? QString() : QLatin1Char(' ') + requestText + QStringLiteral("\r\n"));
            requestText = texts.request; // the fault on the first line only
        }
    text += resplog::ResponseHead(89);
    QString responses, table;
    for (const DiagFrameRecord *r = node.pResponseFrames; r != nullptr; r = r->pNext) {
        if (r->bUnfilled)
            continue;
        responses += resplog::FrameLine(*r);
        if (r->bNegative) {
            responses += QLatin1Char(' ') + Negative(node.nSid, r->abData[3]) + QStringLiteral("\r\n");
            // A negative answer has its text in the frame lines and adds no table row.
            continue;
        }
        if (r->bMessageStart && !texts.positive.isEmpty())
            responses += QLatin1Char(' ') + texts.positive + QStringLiteral("\r\n");
        const bool empty = IsEmptyDtcFrame(*r);
        // The hex and decimal parts leave out byte 0, so a frame of 5 bytes prints 4 values and 7
        // blanks, and one of 8 bytes prints 7 values and 4 blanks: 11 cells either way, which
        // keeps the columns aligned. An empty frame leaves a row of blanks.
        const int pad = 12 - int(Length(*r));
        table += (empty ? QString() : HexBytes(*r, 1, Length(*r))) + Repeat(QStringLiteral("   "), pad);
        table += (empty ? QString() : DecBytes(*r, 1, Length(*r))) + Repeat(QStringLiteral("    "), pad);
        table += empty ? QString() : DtcLine(*r);
        table += QStringLiteral("\r\n");
    }
    return text + LogTail(node, responses, table, 79);
}

// Follows the same steps as DisplayReadDiagInfo, but the answer is one message spread over frames,
// so the start of the data depends on the frame kind and the ASCII line shows characters instead
// of a decoded DTC.
RespDisplay DisplayReadDataByIdentifier(const DiagRequestNode &node)
{
    const QString name = Name(node.nSid);
    RespDisplay d = Fields(node, name);
    RequestRows(&d, node, FirstRequestText(node, name, name));
    if (node.pResponseFrames == nullptr)
        d.aRows.append({QString(), QString(), QStringLiteral("No response received")});
    for (const DiagFrameRecord *r = node.pResponseFrames; r != nullptr; r = r->pNext) {
        if (r->bUnfilled)
            continue;
        RespRow row{QString::asprintf("%03X", r->nIdentifier), respdisplay::HexLine(*r, 0), QString()};
        if (r->bNegative) {
            row.strDescription = Negative(node.nSid, r->abData[3]);
        } else {
            if (r->bMessageStart)
                row.strDescription = name + ResultSuffix(node, *r);
            // A flow-control frame keeps its row in the frame list but holds no identifier data,
            // so it gets no raw lines.
            if (!r->bFlowControl) {
                const unsigned s = DataStart(*r);
                d.astrHex.append(HexBytes(*r, s, Length(*r)));
                d.astrDec.append(DecBytes(*r, s, Length(*r)));
                d.astrAscii.append(AsciiBytes(*r, s));
            }
        }
        d.aRows.append(row);
    }
    if (node.bTimedOut)
        d.aRows.append({QString(), QString(), QLatin1String(kServiceTimeout)});
    return d;
}

// Collects frame lines and table rows separately, as SaveReadDiagInfo does, since LogTail has to
// put the whole table after the last frame line.
QString SaveReadDataByIdentifier(const DiagRequestNode &node)
{
    const QString name = Name(node.nSid);
    QString text = resplog::HeaderBlock(name, node) + resplog::RequestHead(89);
    QString requestText = FirstRequestText(node, name, name);
    for (const DiagFrameRecord *r = node.pRequestFrames; r != nullptr; r = r->pNext)
        if (!r->bUnfilled) {
            text += resplog::FrameLine(*r) + QLatin1Char(' ') + requestText + QStringLiteral("\r\n");
            requestText = name; // the fault on the first line only
        }
    text += resplog::ResponseHead(89);
    QString responses, table;
    for (const DiagFrameRecord *r = node.pResponseFrames; r != nullptr; r = r->pNext) {
        if (r->bUnfilled)
            continue;
        responses += resplog::FrameLine(*r);
        if (r->bNegative) {
            responses += QLatin1Char(' ') + Negative(node.nSid, r->abData[3]) + QStringLiteral("\r\n");
            continue;
        }
        if (r->bMessageStart)
            responses += QLatin1Char(' ') + name + ResultSuffix(node, *r);
        // Ends the frame line whether or not a result text was added, so consecutive frames do not
        // run together. It stands before the flow-control test because that frame's line needs its
        // end as well.
        responses += QStringLiteral("\r\n");
        if (r->bFlowControl)
            continue;
        const unsigned s = DataStart(*r);
        // Fills up to 12 cells by the number of bytes printed: a single frame of 8 bytes prints 5
        // from index 3 and gets 7 blanks, a consecutive frame prints 7 from index 1 and gets 5.
        const int pad = 12 - (int(Length(*r)) - int(s));
        table += HexBytes(*r, s, Length(*r)) + Repeat(QStringLiteral("   "), pad) + DecBytes(*r, s, Length(*r)) +
                 Repeat(QStringLiteral("    "), pad) + AsciiBytes(*r, s) + QStringLiteral("\r\n");
    }
    return text + LogTail(node, responses, table, 114);
}

} // namespace respgm
