// The GMLAN members that label each record by its own transport errors, interpret one byte of the answer or add
// dump blocks: memory reads, dynamic messages, PIDs by address, packet identifiers, security access, download,
// programmed state, programming mode, transfer, write and device control. Each is one row of the table below on
// the common skeleton.
#include "diagnostics/DiagAnswerOrder.h"
#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/RespDispatch.h"
#include "diagnostics/RespGmSkeleton.h"
#include "diagnostics/RespLogRecord.h"
#include "diagnostics/gmlan/GmlanServices.h"

#include <array>

namespace respgm {

namespace {

using Text = QString (*)(const DiagRequestNode &node, const QString &name, const DiagFrameRecord &r);
using Lines = void (*)(const DiagRequestNode &node, const DiagFrameRecord &r, RespDisplay *d);
using Block = QString (*)(const DiagRequestNode &node, const DiagFrameRecord &r);

struct Member {
    uint8_t sid;
    Text request;     // display: first request row; log: after " " on every request line (then "\r\n")
    Text positive;    // display text of a positive record
    Text positiveLog; // log suffix of a positive record, line end included
    Text negative;    // display text of a negative record
    Text negativeLog; // log suffix of a negative record, line end included
    const char *otherEnd; // log end of any other record
    Lines lists;          // raw lines of a non-negative record (null: none)
    Block afterLine;      // log text after the line of a non-negative record (null: none)
    bool timeoutRow;      // the time-out row and text of a wait ended by time
    bool memoryTable;     // the memory-read data table after the response lines
};

QString Negative(const DiagRequestNode &node, const DiagFrameRecord &r) { return respgm::Negative(node.nSid, r.abData[3]); }

// Texts of every member.
QString NameUsdt(const DiagRequestNode &, const QString &name, const DiagFrameRecord &r)
{
    return name + UsdtErrorText(r);
}
QString NameOnly(const DiagRequestNode &, const QString &name, const DiagFrameRecord &) { return name; }
QString NameSuccessfulUsdt(const DiagRequestNode &, const QString &name, const DiagFrameRecord &r)
{
    return name + QStringLiteral(" Successful") + UsdtErrorText(r);
}
QString NameSuccessful(const DiagRequestNode &, const QString &name, const DiagFrameRecord &)
{
    return name + QStringLiteral(" Successful");
}
QString LogNameSuccessfulUsdt(const DiagRequestNode &, const QString &name, const DiagFrameRecord &r)
{
    return QLatin1Char(' ') + name + QStringLiteral(" Successful") + UsdtErrorText(r) + QStringLiteral("\r\n");
}
QString LogNameSuccessful(const DiagRequestNode &, const QString &name, const DiagFrameRecord &)
{
    return QLatin1Char(' ') + name + QStringLiteral(" Successful\r\n");
}
QString NegativeText(const DiagRequestNode &node, const QString &, const DiagFrameRecord &r) { return Negative(node, r); }
QString NegativeUsdt(const DiagRequestNode &node, const QString &, const DiagFrameRecord &r)
{
    return Negative(node, r) + UsdtErrorText(r);
}
QString LogNegative(const DiagRequestNode &node, const QString &, const DiagFrameRecord &r)
{
    return QLatin1Char(' ') + Negative(node, r) + QStringLiteral("\r\n");
}
QString LogNegativeUsdt(const DiagRequestNode &node, const QString &, const DiagFrameRecord &r)
{
    return QLatin1Char(' ') + Negative(node, r) + UsdtErrorText(r) + QStringLiteral("\r\n");
}

// $23: the memory bytes after the echoed address of the configured size.
unsigned MemoryStart(const DiagFrameRecord &r)
{
    // The configured size when the request is drawn or saved.
    CReadMemByAddr *service = CDiagGlobalsMgr::GetInstance()->m_pReadMemByAddr;
    const unsigned size = service != nullptr ? service->Settings().Value("MemAddrSize") : 0;
    if (r.bSingleFrame)
        return 2 + size;
    return r.bMessageStart ? 3 + size : 1;
}
QString AsciiFrom(const DiagFrameRecord &r, unsigned from)
{
    QString text;
    for (unsigned i = from; i < Length(r) && r.abData[i] != 0; ++i)
        text += QChar(QLatin1Char(char(r.abData[i]))) + QLatin1Char(' ');
    return text;
}
void MemoryLines(const DiagRequestNode &, const DiagFrameRecord &r, RespDisplay *d)
{
    if (r.bFlowControl && !r.bSingleFrame)
        return;
    const unsigned s = MemoryStart(r);
    // A line that would be empty is not added.
    for (const auto &[list, line] : {std::pair{&d->astrHex, HexBytes(r, s, Length(r))},
                                     std::pair{&d->astrDec, DecBytes(r, s, Length(r))},
                                     std::pair{&d->astrAscii, AsciiFrom(r, s)}})
        if (!line.isEmpty())
            list->append(line);
}
QString LogNegativeNoBlank(const DiagRequestNode &node, const QString &, const DiagFrameRecord &r)
{
    return Negative(node, r) + QStringLiteral("\r\n");
}

// $2C writes its success before the transport errors, on a line of their own.
QString LogDynDefineSuccessful(const DiagRequestNode &, const QString &name, const DiagFrameRecord &r)
{
    return QLatin1Char(' ') + name + QStringLiteral(" Successful\r\n") + UsdtErrorText(r) + QStringLiteral("\r\n");
}
QString DefinePidSuccessful(const DiagRequestNode &, const QString &, const DiagFrameRecord &)
{
    return QStringLiteral("DefinePIDByAddress Successful");
}

// $AA: the configured scheduling and the configured DPIDs without a record.
QString SchedulingText()
{
    CReadDtByPktId *service = CDiagGlobalsMgr::GetInstance()->m_pReadDtByPktId;
    const DiagSetting *s = service != nullptr ? service->Settings().Find("DefaSubFunc") : nullptr;
    const QString text = s != nullptr ? s->text : QString();
    return text.mid(3) + QStringLiteral(" For Scheduled DPID(s)");
}
uint8_t ConfiguredPacketSubFunction()
{
    CReadDtByPktId *service = CDiagGlobalsMgr::GetInstance()->m_pReadDtByPktId;
    return service != nullptr ? service->SubFunction() : 0;
}
QString MissingDpids(const DiagRequestNode &node)
{
    CReadDtByPktId *service = CDiagGlobalsMgr::GetInstance()->m_pReadDtByPktId;
    const DiagSetting *s = service != nullptr ? service->Settings().Find("DPIDList") : nullptr;
    QString text;
    for (uint8_t dpid : diagtext::ParseHexByteText(s != nullptr ? s->text : QString())) {
        bool held = false;
        for (const DiagFrameRecord *r = node.pResponseFrames; r != nullptr && !held; r = r->pNext)
            held = r->abData[0] == dpid;
        if (!held)
            text += QString::asprintf("%02X ", dpid);
    }
    return text;
}
QString PacketRequest(const DiagRequestNode &, const QString &name, const DiagFrameRecord &r)
{
    return name + QLatin1Char(' ') + SchedulingText() + UsdtErrorText(r);
}
QString PacketPositive(const DiagRequestNode &node, const QString &name, const DiagFrameRecord &r)
{
    QString text = name + QLatin1Char(' ') + SchedulingText() + QStringLiteral(" Successful") + UsdtErrorText(r);
    const QString missing = MissingDpids(node);
    if (ConfiguredPacketSubFunction() != 0 && !missing.isEmpty())
        text += QStringLiteral(" Except DPID(s) ") + missing;
    return text;
}
QString LogPacketPositive(const DiagRequestNode &node, const QString &name, const DiagFrameRecord &r)
{
    QString text = QLatin1Char(' ') + name + QLatin1Char(' ') + SchedulingText() + QStringLiteral(" Successful") +
                   UsdtErrorText(r);
    // The log names the missing DPIDs whatever the sub-function.
    const QString missing = MissingDpids(node);
    if (!missing.isEmpty())
        text += QStringLiteral(" Except Dpids ") + missing;
    return text + QStringLiteral("\r\n");
}

// $27: the text of the security level.
QString SecurityPositive(const DiagRequestNode &, const QString &, const DiagFrameRecord &r)
{
    // The sub-function follows the response service id: in a single frame after its length byte, in a first
    // frame after its two.
    switch (r.abData[r.bSingleFrame != 0 ? 2 : 3]) {
    case 1:
        return QStringLiteral("Security Access SPSrequestSeed Is Confirmed");
    case 2:
        return QStringLiteral("Security Access SPSsendKey Is Confirmed");
    case 3:
        return QStringLiteral("Security Access DevCtrlrequestSeed Is Confirmed");
    case 4:
        return QStringLiteral("Security Access DevCtrlsendKey Is Confirmed");
    default:
        return QString();
    }
}
QString LogSecurityPositive(const DiagRequestNode &node, const QString &name, const DiagFrameRecord &r)
{
    return SecurityPositive(node, name, r) + QStringLiteral("\r\n");
}

// $34 and $A5: the lines of the skeleton and one dump block per record.
void SkeletonLines(const DiagRequestNode &, const DiagFrameRecord &r, RespDisplay *d)
{
    d->astrHex.append(respdisplay::HexLine(r, 2));
    d->astrDec.append(respdisplay::DecLine(r, 2));
    d->astrAscii.append(respdisplay::AsciiLine(r, 2));
}
QString DownloadBlock(const DiagRequestNode &, const DiagFrameRecord &r)
{
    return resplog::DumpHeadFull(114, 114) + resplog::DumpRow(r, 2);
}
QString ProgrammingBlock(const DiagRequestNode &node, const DiagFrameRecord &r)
{
    return DownloadBlock(node, r) + QStringLiteral("\r\n");
}

// $A2: the programmed state text of byte 2.
QString StatePositive(const DiagRequestNode &, const QString &, const DiagFrameRecord &r)
{
    const platform::PrivateProfile ini(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strDiagConfigIni));
    return QStringLiteral("Programming State : ") +
           diagtext::ReadText(ini, QStringLiteral("ReportPrgmmingStateGM"), QString::asprintf("State%02X", r.abData[2]),
                              "Unknown State");
}
QString LogStatePositive(const DiagRequestNode &node, const QString &name, const DiagFrameRecord &r)
{
    return QLatin1Char(' ') + StatePositive(node, name, r) + QStringLiteral("\r\n");
}

// $A5 is labelled by the sub-function it was sent with.
QString ProgrammingText(const DiagRequestNode &node)
{
    switch (StoredSubFunction(node).value_or(0)) {
    case 1:
        return QStringLiteral("Request Programming Mode");
    case 2:
        return QStringLiteral("Request Programming Mode At High Speed");
    case 3:
        return QStringLiteral("Enable Programming Mode");
    default:
        return QString();
    }
}
QString ProgrammingRequest(const DiagRequestNode &node, const QString &, const DiagFrameRecord &)
{
    return ProgrammingText(node);
}
QString ProgrammingPositive(const DiagRequestNode &node, const QString &, const DiagFrameRecord &)
{
    const QString text = ProgrammingText(node);
    return text.isEmpty() ? text : text + QStringLiteral(" Successful");
}
QString LogProgrammingPositive(const DiagRequestNode &node, const QString &name, const DiagFrameRecord &r)
{
    const QString text = ProgrammingPositive(node, name, r);
    return text.isEmpty() ? text : QLatin1Char(' ') + text + QStringLiteral("\r\n");
}
QString ProgrammingNegative(const DiagRequestNode &node, const QString &, const DiagFrameRecord &r)
{
    // Enabling the programming mode answers "pending" by design.
    if (StoredSubFunction(node).value_or(0) == 3 && r.abData[3] == 0x78)
        return QStringLiteral("Error Code Not supported");
    return Negative(node, r);
}

// $3B.
QString WritePositive(const DiagRequestNode &, const QString &, const DiagFrameRecord &r)
{
    return QStringLiteral("Data Is written By Identifier Successfully") + UsdtErrorText(r);
}
QString LogWritePositive(const DiagRequestNode &node, const QString &name, const DiagFrameRecord &r)
{
    return QLatin1Char(' ') + WritePositive(node, name, r) + QStringLiteral("\r\n");
}

constexpr const char *kEnd = "\r\n";
constexpr const char *kRunOn = "";

constexpr std::array kMembers = {
    Member{0x23, NameUsdt, NameSuccessfulUsdt, LogNameSuccessfulUsdt, NegativeText, LogNegativeNoBlank, kEnd,
           MemoryLines, nullptr, false, true},
    Member{0x2C, NameUsdt, NameSuccessfulUsdt, LogDynDefineSuccessful, NegativeText, LogNegative, kRunOn, nullptr,
           nullptr, false, false},
    Member{0x2D, NameUsdt, DefinePidSuccessful, LogNameSuccessful, NegativeText, LogNegative, kEnd, nullptr, nullptr,
           false, false},
    Member{0xAA, PacketRequest, PacketPositive, LogPacketPositive, NegativeText, LogNegative, kEnd, nullptr, nullptr,
           false, false},
    Member{0x27, NameOnly, SecurityPositive, LogSecurityPositive, NegativeText, LogNegative, kEnd, nullptr, nullptr,
           false, false},
    Member{0x34, NameOnly, NameSuccessful, LogNameSuccessful, NegativeText, LogNegative, kRunOn, SkeletonLines,
           DownloadBlock, false, false},
    Member{0xA2, NameOnly, StatePositive, LogStatePositive, NegativeText, LogNegative, kRunOn, nullptr, nullptr, false,
           false},
    Member{0xA5, ProgrammingRequest, ProgrammingPositive, LogProgrammingPositive, ProgrammingNegative, LogNegative,
           kRunOn, SkeletonLines, ProgrammingBlock, false, false},
    Member{0x36, NameUsdt, NameSuccessfulUsdt, LogNameSuccessfulUsdt, NegativeUsdt, LogNegativeUsdt, kRunOn, nullptr,
           nullptr, false, false},
    Member{0x3B, NameUsdt, WritePositive, LogWritePositive, NegativeUsdt, LogNegativeUsdt, kRunOn, nullptr, nullptr,
           true, false},
    Member{0xAE, NameUsdt, NameSuccessful, LogNameSuccessful, NegativeText, LogNegative, kRunOn, nullptr, nullptr,
           false, false},
};

const Member *Find(uint8_t sid)
{
    for (const Member &m : kMembers)
        if (m.sid == sid)
            return &m;
    return nullptr;
}

QString Id(const DiagFrameRecord &r) { return QString::asprintf("%03X", r.nIdentifier); }

} // namespace

std::optional<RespDisplay> DisplayServiceMember(const DiagRequestNode &node)
{
    const Member *m = Find(node.nSid);
    if (m == nullptr)
        return std::nullopt;
    const QString name = Name(node.nSid);
    RespDisplay d = Fields(node, name);
    const QString refusal = answerseq::RequestFaultText(node);
    for (const DiagFrameRecord *r = node.pRequestFrames; r != nullptr; r = r->pNext)
        if (!r->bUnfilled)
            d.aRows.append({Id(*r), respdisplay::HexLine(*r, 0),
                            d.aRows.isEmpty() ? answerseq::WithRequestFault(m->request(node, name, *r), refusal)
                                              : QString()});
    if (node.pResponseFrames == nullptr)
        d.aRows.append({QString(), QString(), QStringLiteral("No response received")});
    for (const DiagFrameRecord *r : answerorder::ByEcu(node.pResponseFrames)) {
        if (r->bUnfilled)
            continue;
        RespRow row{Id(*r), respdisplay::HexLine(*r, 0), QString()};
        if (r->bNegative) {
            row.strDescription = m->negative(node, name, *r);
        } else {
            if (r->bMessageStart)
                row.strDescription = answerseq::IsWhole(node, *r) ? m->positive(node, name, *r)
                                                                   : name + answerseq::ResultText(node, *r);
            if (m->lists != nullptr)
                m->lists(node, *r, &d);
        }
        d.aRows.append(row);
    }
    if (m->timeoutRow && node.bTimedOut)
        d.aRows.append({QString(), QString(), QLatin1String(kServiceTimeout)});
    return d;
}

std::optional<QString> SaveServiceMember(const DiagRequestNode &node)
{
    const Member *m = Find(node.nSid);
    if (m == nullptr)
        return std::nullopt;
    const respdispatch::Rules rules = respdispatch::LogRules({respdispatch::Family::Gm, node.nSid});
    const QString name = Name(node.nSid);
    QString text = resplog::HeaderBlock(name, node) + resplog::RequestHead(rules.nRequestDashes);
    QString refusal = answerseq::RequestFaultText(node);
    for (const DiagFrameRecord *r = node.pRequestFrames; r != nullptr; r = r->pNext)
        if (!r->bUnfilled) {
            const QString request = answerseq::WithRequestFault(m->request(node, name, *r), refusal);
            refusal.clear(); // on the first request line only
            text += resplog::FrameLine(*r) + (request.isEmpty() ? QString() : QLatin1Char(' ') + request) +
                    QStringLiteral("\r\n");
        }
    text += resplog::ResponseHead(rules.nResponseDashes);
    if (node.pResponseFrames == nullptr)
        text += QLatin1String(resplog::kNoResponse);
    QString table;
    for (const DiagFrameRecord *r : answerorder::ByEcu(node.pResponseFrames)) {
        if (r->bUnfilled)
            continue;
        text += resplog::FrameLine(*r);
        if (r->bNegative) {
            text += m->negativeLog(node, name, *r);
            continue;
        }
        if (r->bMessageStart && !answerseq::IsWhole(node, *r))
            text += QLatin1Char(' ') + name + answerseq::ResultText(node, *r) + QStringLiteral("\r\n");
        else
            text += r->bMessageStart ? m->positiveLog(node, name, *r) : QLatin1String(m->otherEnd);
        if (m->afterLine != nullptr)
            text += m->afterLine(node, *r);
        if (m->memoryTable && !(r->bFlowControl && !r->bSingleFrame)) {
            const unsigned s = MemoryStart(*r);
            if (s < Length(*r)) {
                const int pad = 12 - int(Length(*r) - s);
                table += HexBytes(*r, s, Length(*r)) + Repeat(QStringLiteral("   "), pad) + DecBytes(*r, s, Length(*r)) +
                         Repeat(QStringLiteral("    "), pad) + AsciiFrom(*r, s) + QStringLiteral("\r\n");
            }
        }
    }
    if (m->memoryTable && node.pResponseFrames != nullptr)
        text += resplog::DumpHeadFull(114, 114) + table;
    if (m->timeoutRow && node.bTimedOut)
        text += QStringLiteral("\r\n") + QLatin1String(kServiceTimeout);
    return text + resplog::ClosingRule(rules.nClosingEquals);
}

} // namespace respgm
