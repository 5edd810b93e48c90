#include "diagnostics/RespGmSkeleton.h"

#include "diagnostics/DiagAnswerOrder.h"
#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/GmDtcNames.h"
#include "diagnostics/RespLogRecord.h"
#include "diagnostics/RespServiceText.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"

#include <array>

namespace respgm {

namespace {

using TextFn = QString (*)(const DiagRequestNode &node, const QString &name);

// How a member differs from the skeleton.
struct Member {
    uint8_t sid;
    TextFn requestText;   // display row 0; log: after " " on every request line
    TextFn positiveText;  // on the record that carries the response service id
    bool listsFilled;     // HEX, DEC and ASCII lines from byte 2 of every non-negative record
    bool idsByProtocol;   // display identifiers "%03X", "%08X" or "%06X" by the protocol code
    bool otherRecordEnds; // log: a record without the response service id ends its line
    bool logNegativeByExtAddr; // log: the OBD errors section while "Use Ext. Add." is off
};

QString NameText(const DiagRequestNode &, const QString &name) { return name; }
QString NameSuccessful(const DiagRequestNode &, const QString &name) { return name + QStringLiteral(" Successful"); }

// $10 is labelled by the sub-function it was sent with.
QString InitRequestText(const DiagRequestNode &node, const QString &)
{
    switch (StoredSubFunction(node).value_or(0)) {
    case 2:
        return QStringLiteral("Disable All DTCs");
    case 3:
        return QStringLiteral("Enable All DTCs During Device Control");
    case 4:
        return QStringLiteral("WakeUp Links");
    default:
        return QString();
    }
}

QString InitPositiveText(const DiagRequestNode &node, const QString &name)
{
    const QString text = InitRequestText(node, name);
    return text.isEmpty() ? text : text + QStringLiteral(" Is Confirmed");
}

QString DisableCommText(const DiagRequestNode &, const QString &)
{
    return QStringLiteral("Normal Communication Is Being Disabled");
}

constexpr std::array kMembers = {
    Member{0x04, NameText, NameSuccessful, true, false, false, true},
    Member{0x10, InitRequestText, InitPositiveText, true, true, true, false},
    Member{0x20, NameText, NameSuccessful, false, false, false, false},
    Member{0x28, NameText, DisableCommText, false, false, false, false},
};

const Member *FindMember(uint8_t sid)
{
    for (const Member &m : kMembers)
        if (m.sid == sid)
            return &m;
    return nullptr;
}

QString DisplayId(const Member &m, const DiagRequestNode &node, const DiagFrameRecord &r)
{
    if (m.idsByProtocol) {
        if (node.nProtocolCode == 2)
            return QString::asprintf("%08X", r.nIdentifier);
        if (node.nProtocolCode == 4 || node.nProtocolCode == 5)
            return QString::asprintf("%06X", r.nIdentifier);
    }
    return QString::asprintf("%03X", r.nIdentifier);
}

RespDisplay SkeletonDisplay(const Member &m, const DiagRequestNode &node)
{
    const QString name = Name(node.nSid);
    RespDisplay d = Fields(node, name);
    const QString refusal = answerseq::RequestFaultText(node);
    for (const DiagFrameRecord *r = node.pRequestFrames; r != nullptr; r = r->pNext)
        if (!r->bUnfilled)
            d.aRows.append({DisplayId(m, node, *r), respdisplay::HexLine(*r, 0),
                            d.aRows.isEmpty() ? answerseq::WithRequestFault(m.requestText(node, name), refusal)
                                              : QString()});
    if (node.pResponseFrames == nullptr) {
        d.aRows.append({QString(), QString(), QStringLiteral("No response received")});
        return d;
    }
    for (const DiagFrameRecord *r : answerorder::ByEcu(node.pResponseFrames)) {
        if (r->bUnfilled)
            continue;
        RespRow row{DisplayId(m, node, *r), respdisplay::HexLine(*r, 0), QString()};
        if (r->bNegative) {
            row.strDescription = Negative(node.nSid, r->abData[3]);
        } else {
            if (r->bMessageStart)
                row.strDescription = answerseq::IsWhole(node, *r) ? m.positiveText(node, name)
                                                                  : name + answerseq::ResultText(node, *r);
            if (m.listsFilled) {
                d.astrHex.append(respdisplay::HexLine(*r, 2));
                d.astrDec.append(respdisplay::DecLine(*r, 2));
                d.astrAscii.append(respdisplay::AsciiLine(*r, 2));
            }
        }
        d.aRows.append(row);
    }
    return d;
}

// " " and the text; nothing for no text (a $10 sub-function without a name).
QString Blank(const QString &text) { return text.isEmpty() ? text : QLatin1Char(' ') + text; }

QString LogNegative(const Member &m, const DiagRequestNode &node, uint8_t code)
{
    // $04 without extended addressing is the OBD mode's clear: its log takes the OBD texts.
    if (m.logNegativeByExtAddr && COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag == 0)
        return respdispatch::NegativeText({respdispatch::Family::Obd, 0x04}, code);
    return Negative(node.nSid, code);
}

QString SkeletonLog(const Member &m, const DiagRequestNode &node)
{
    const respdispatch::Rules rules = respdispatch::LogRules({respdispatch::Family::Gm, node.nSid});
    const QString name = Name(node.nSid);
    QString text = resplog::HeaderBlock(name, node) + resplog::RequestHead(rules.nRequestDashes);
    const QString requestText = Blank(m.requestText(node, name));
    QString refusal = answerseq::RequestFaultText(node);
    for (const DiagFrameRecord *r = node.pRequestFrames; r != nullptr; r = r->pNext)
        if (!r->bUnfilled) {
            text += resplog::FrameLine(*r) + answerseq::WithRequestFault(requestText, refusal) + QStringLiteral("\r\n");
            refusal.clear(); // on the first request line only
        }
    text += resplog::ResponseHead(rules.nResponseDashes);
    if (node.pResponseFrames == nullptr)
        text += QLatin1String(resplog::kNoResponse);
    for (const DiagFrameRecord *r : answerorder::ByEcu(node.pResponseFrames)) {
        if (r->bUnfilled)
            continue;
        text += resplog::FrameLine(*r);
        if (r->bNegative)
            text += QLatin1Char(' ') + LogNegative(m, node, r->abData[3]) + QStringLiteral("\r\n");
        else if (r->bMessageStart)
            text += Blank(answerseq::IsWhole(node, *r) ? m.positiveText(node, name)
                                                       : name + answerseq::ResultText(node, *r)) +
                    QStringLiteral("\r\n");
        else if (m.otherRecordEnds)
            text += QStringLiteral("\r\n");
    }
    return text + resplog::ClosingRule(rules.nClosingEquals);
}

} // namespace

std::optional<RespDisplay> Display(const DiagRequestNode &node)
{
    switch (node.nSid) {
    case 0x12:
        return DisplayReadFailureRecordData(node);
    case 0x1A:
        return DisplayReadDataByIdentifier(node);
    case 0xA9:
        return DisplayReadDiagInfo(node);
    default:
        break;
    }
    if (const Member *m = FindMember(node.nSid))
        return SkeletonDisplay(*m, node);
    return DisplayServiceMember(node);
}

std::optional<QString> Log(const DiagRequestNode &node)
{
    switch (node.nSid) {
    case 0x12:
        return SaveReadFailureRecordData(node);
    case 0x1A:
        return SaveReadDataByIdentifier(node);
    case 0x22:
        return SaveReadDataByParameterIdentifier(node);
    case 0xA9:
        return SaveReadDiagInfo(node);
    default:
        break;
    }
    if (const Member *m = FindMember(node.nSid))
        return SkeletonLog(*m, node);
    return SaveServiceMember(node);
}

RespDisplay Fields(const DiagRequestNode &node, const QString &name)
{
    const COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    RespDisplay d;
    d.strServiceName = name;
    d.strServiceNumber = QString::asprintf("%02X", node.nSid);
    d.strRequestTime = sfp->FormatElapsedTime(node.nRequestTime);
    d.strResponseTime = resplog::ResponseTimeText(node);
    d.strChannel = resplog::ChannelName(node.nChannel);
    return d;
}

QString Name(uint8_t sid) { return respdispatch::ServiceName({respdispatch::Family::Gm, sid}); }

QString Negative(uint8_t sid, uint8_t code) { return respdispatch::NegativeText({respdispatch::Family::Gm, sid}, code); }

QString FirstRequestText(const DiagRequestNode &node, const QString &name, const QString &text)
{
    const QString fault = answerseq::RequestFaultText(node);
    if (fault.isEmpty())
        return text;
    return name + fault + (text.isEmpty() || text == name ? QString() : QStringLiteral(", ") + text);
}

std::optional<uint8_t> RequestByte(const DiagRequestNode &node, unsigned i)
{
    const DiagFrameRecord *first = node.pRequestFrames;
    while (first != nullptr && first->bUnfilled)
        first = first->pNext;
    if (first == nullptr || i >= Length(*first))
        return std::nullopt;
    return first->abData[i];
}

std::optional<uint8_t> StoredSubFunction(const DiagRequestNode &node)
{
    // Physical: control byte, service id, sub-function; functional: the extended address before them.
    return RequestByte(node, node.bPhysical ? 2 : 3);
}

QString UsdtErrorText(const DiagFrameRecord &record)
{
    QString text;
    if (record.nUsdtErrorBits & 0x01)
        text += QStringLiteral(" With USDT Timeout Error");
    if (record.nUsdtErrorBits & 0x02)
        text += QStringLiteral(" With USDT Sequence Error");
    return text;
}

QString ResultSuffix(const DiagRequestNode &node, const DiagFrameRecord &record)
{
    return answerseq::ResultText(node, record, UsdtErrorText(record));
}

QString SymptomText(uint8_t failureType)
{
    const platform::PrivateProfile ini(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strDiagInputIni));
    return diagtext::ReadText(ini, QStringLiteral("Symptoms"), QString::asprintf("%02X", failureType), "Unknown");
}

QString DtcName(unsigned code) { return gmdtc::GetGmDtcName(QString::asprintf("%04X", code)); }

unsigned Length(const DiagFrameRecord &record)
{
    return record.nLength < DiagFrameRecord::kDataSize ? record.nLength : DiagFrameRecord::kDataSize;
}

QString HexBytes(const DiagFrameRecord &record, unsigned from, unsigned to)
{
    QString text;
    for (unsigned i = from; i < to && i < DiagFrameRecord::kDataSize; ++i)
        text += QString::asprintf("%02X ", record.abData[i]);
    return text;
}

QString DecBytes(const DiagFrameRecord &record, unsigned from, unsigned to)
{
    QString text;
    for (unsigned i = from; i < to && i < DiagFrameRecord::kDataSize; ++i)
        text += QString::asprintf("%03d ", record.abData[i]);
    return text;
}

QString Repeat(const QString &text, int n) { return n > 0 ? text.repeated(n) : QString(); }

} // namespace respgm
