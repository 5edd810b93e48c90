// ReadFailureRecordData ($12): the failure record identifiers (sub-function 1) or the failure record of the DTC
// named in the request, collected across the frames of the answer; the display groups the answers by ECU.
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/RespDispatch.h"
#include "diagnostics/RespGmSkeleton.h"
#include "diagnostics/RespLogRecord.h"

#include <array>
#include <vector>

namespace respgm {

namespace {

// Upper limit for the bytes gathered over all answers to one request; Collect drops further bytes
// without a sign.
constexpr unsigned kPayloadSize = 5000;

// The request's own sub-function, DTC and failure type (p = 1 for a functional request: its extended address
// comes first).
struct FailRecRequest {
    bool bIdentifiers = false; // sub-function 1
    bool bHasDtc = false;      // the first request record holds the DTC and its failure type
    unsigned nDtc = 0;
    uint8_t nFailureType = 0;
};

// Takes the values from the stored request rather than from the answers, so they are known before
// any response frame is looked at.
FailRecRequest ReadRequest(const DiagRequestNode &node)
{
    // The extended address shifts every byte by one. In the physical request 06 12 02 01 04 20 11
    // the DTC is at index 4 and 5 (0x04 * 256 + 0x20 = 1056) and the failure type 0x11 at index 6;
    // a functional request has them at 5, 6 and 7.
    const unsigned p = node.bPhysical ? 0 : 1;
    FailRecRequest req;
    req.bIdentifiers = StoredSubFunction(node).value_or(0) == 1;
    const auto hi = RequestByte(node, p + 4), lo = RequestByte(node, p + 5), type = RequestByte(node, p + 6);
    // All three bytes must be present; a shorter request keeps bHasDtc false, and RequestText then
    // has no DTC to name.
    if (hi && lo && type) {
        req.bHasDtc = true;
        req.nDtc = unsigned(*hi) * 256 + *lo;
        req.nFailureType = *type;
    }
    return req;
}

QString DtcText(unsigned code, uint8_t failureType)
{
    return DtcName(code) + QStringLiteral(", ") + SymptomText(failureType);
}

// With sub-function 1 the service name belongs to the first row; otherwise the DTC text is used on
// every row, or nothing if the request holds no DTC.
QString RequestText(const FailRecRequest &req, const QString &name, bool firstRow)
{
    if (firstRow && req.bIdentifiers)
        return name;
    return req.bHasDtc ? DtcText(req.nDtc, req.nFailureType) : QString();
}

// The payload of the answer, collected over all frames in the order they are walked.
class Payload {
public:
    explicit Payload(bool identifiers) : m_bIdentifiers(identifiers) {}
    void Collect(const DiagFrameRecord &r)
    {
        // The tester's flow control carries no answer bytes and would shift the groups of four; a
        // frame also flagged as single is still taken as data.
        if (r.bFlowControl && !r.bSingleFrame)
            return;
        // A consecutive frame has just its control byte in front. The other starts differ by one
        // because a first frame uses two bytes for the length and a single frame one, and by one
        // more because an identifier answer has an additional byte before its groups.
        unsigned from = 1;
        if (r.bSingleFrame)
            from = m_bIdentifiers ? 4 : 3;
        else if (r.bMessageStart)
            from = m_bIdentifiers ? 5 : 4;
        for (unsigned i = from; i < Length(r) && m_bytes.size() < kPayloadSize; ++i)
            m_bytes.push_back(r.abData[i]);
    }
    unsigned Count() const { return unsigned(m_bytes.size()); }
    // Group j / 4: bytes j to j+3, 0xFF past the count; n = min(4, count - j).
    std::array<uint8_t, 4> Group(unsigned j, unsigned *n) const
    {
        // The 0xFF filler marks a cut group: with 6 bytes collected, j = 4 gives the last two
        // bytes, then FF FF, and n = 2. The users take an 0xFF in the last place as no failure
        // type.
        std::array<uint8_t, 4> g{0xFF, 0xFF, 0xFF, 0xFF};
        for (unsigned k = 0; k < 4 && j + k < Count(); ++k)
            g[k] = m_bytes[j + k];
        *n = Count() - j < 4 ? Count() - j : 4;
        return g;
    }

private:
    bool m_bIdentifiers;
    std::vector<uint8_t> m_bytes;
};

// Starts at 1, so the first byte of the group is not printed: a full group gives three values and
// a group with n = 1 an empty string.
QString GroupHex(const std::array<uint8_t, 4> &g, unsigned n)
{
    QString text;
    for (unsigned k = 1; k < n; ++k)
        text += QString::asprintf("%02X ", g[k]);
    return text;
}

QString GroupDec(const std::array<uint8_t, 4> &g, unsigned n)
{
    QString text;
    for (unsigned k = 1; k < n; ++k)
        text += QString::asprintf("%03d ", g[k]);
    return text;
}

QString GroupName(const std::array<uint8_t, 4> &g)
{
    // Names the DTC from bytes 1 and 2 of the group; an 0xFF in either, as filler or as received,
    // gives an empty name.
    return g[1] != 0xFF && g[2] != 0xFF ? DtcName(unsigned(g[1]) * 256 + g[2]) : QString();
}

bool IsFlowControl(const DiagFrameRecord &r) { return r.bFlowControl && !r.bSingleFrame; }

// The answers grouped by ECU: for each USDT response identifier of the two default blocks, its frames in arrival
// order, the tester's flow-control frame right after the first frame it followed; then every other frame
// (other identifiers, flow-control frames that followed no first frame) in arrival order.
std::vector<const DiagFrameRecord *> Regroup(const DiagRequestNode &node)
{
    // Unfilled records are dropped here, so the display loop need not test for them and an empty
    // result means that no usable answer came.
    std::vector<const DiagFrameRecord *> all;
    for (const DiagFrameRecord *r = node.pResponseFrames; r != nullptr; r = r->pNext)
        if (!r->bUnfilled)
            all.push_back(r);
    // Marks the frames already placed, so that each one appears exactly once although the list is
    // walked once per identifier.
    std::vector<bool> taken(all.size(), false);
    std::vector<const DiagFrameRecord *> out;
    auto walk = [&](uint32_t id) {
        for (size_t i = 0; i < all.size(); ++i) {
            if (taken[i] || IsFlowControl(*all[i]) || all[i]->nIdentifier != id)
                continue;
            out.push_back(all[i]);
            taken[i] = true;
            // Only the first frame of a longer message is followed by a flow control; single and
            // consecutive frames must not pull one in.
            if (!all[i]->bMessageStart || all[i]->bSingleFrame)
                continue;
            // Takes the nearest later flow-control frame not yet placed. Arrivals 7E8 first, 7E0
            // flow control, 7E9 single, 7E8 consecutive come out as 7E8 first, 7E0 flow control,
            // 7E8 consecutive, 7E9 single.
            for (size_t k = i + 1; k < all.size(); ++k)
                if (!taken[k] && IsFlowControl(*all[k])) {
                    out.push_back(all[k]);
                    taken[k] = true;
                    break;
                }
        }
    };
    // The order of these two loops is the order of the ECUs in the display, ascending by
    // identifier.
    for (uint32_t id = 0x640; id <= 0x65F; ++id)
        walk(id);
    for (uint32_t id = 0x7E8; id <= 0x7EF; ++id)
        walk(id);
    for (size_t i = 0; i < all.size(); ++i)
        if (!taken[i])
            out.push_back(all[i]);
    return out;
}

} // namespace

RespDisplay DisplayReadFailureRecordData(const DiagRequestNode &node)
{
    const QString name = Name(node.nSid);
    const FailRecRequest req = ReadRequest(node);
    RespDisplay d = Fields(node, name);
    for (const DiagFrameRecord *r = node.pRequestFrames; r != nullptr; r = r->pNext)
        if (!r->bUnfilled) {
            const bool first = d.aRows.isEmpty();
            const QString text = RequestText(req, name, first);
            // Only the first row goes through FirstRequestText; later rows take the plain text.
            d.aRows.append({QString::asprintf("%03X", r->nIdentifier), respdisplay::HexLine(*r, 0),
                            first ? FirstRequestText(node, name, text) : text});
        }
    // Regrouping comes before the payload is collected, so that interleaved answers of several
    // ECUs do not mix within the groups of four.
    const std::vector<const DiagFrameRecord *> frames = Regroup(node);
    if (frames.empty()) {
        d.aRows.append({QString(), QString(), QStringLiteral("No response received")});
        return d;
    }
    Payload payload(req.bIdentifiers);
    for (const DiagFrameRecord *r : frames) {
        RespRow row{QString::asprintf("%03X", r->nIdentifier), respdisplay::HexLine(*r, 0), QString()};
        // Must run before the description is chosen: a frame's own bytes decide whether the first
        // answer counts as successful or as no record found.
        payload.Collect(*r);
        if (r->bNegative)
            row.strDescription = Negative(node.nSid, r->abData[3]);
        else if (r->bMessageStart && payload.Count() > 0)
            row.strDescription =
                req.bIdentifiers
                    ? name + ResultSuffix(node, *r)
                    : QStringLiteral("Read Failure Record By Parameter Is Successful For The Above DTC Code") +
                          UsdtErrorText(*r);
        else if (r->bMessageStart)
            row.strDescription = req.bIdentifiers
                                     ? QStringLiteral("No Data Failure Record Is Found")
                                     : QStringLiteral("No Data Failure Record Is Found For the Above DTC Code");
        d.aRows.append(row);
    }
    // Only the identifier list is made of groups of four; the failure record of a single DTC is
    // shown by its frame rows, and the raw lists stay empty.
    if (req.bIdentifiers)
        for (unsigned j = 0; j < payload.Count(); j += 4) {
            unsigned n = 0;
            const std::array<uint8_t, 4> g = payload.Group(j, &n);
            d.astrHex.append(GroupHex(g, n));
            d.astrDec.append(GroupDec(g, n));
            // A cut group or one without a failure type gets no ASCII line, so this list can be
            // shorter than the other two.
            if (g[3] != 0xFF)
                d.astrAscii.append(GroupName(g) + QStringLiteral(", ") + SymptomText(g[3]));
        }
    return d;
}

// Writes the answers in arrival order, without the regrouping of the display, and collects the
// payload in that same order.
QString SaveReadFailureRecordData(const DiagRequestNode &node)
{
    const QString name = Name(node.nSid);
    const FailRecRequest req = ReadRequest(node);
    QString text = resplog::HeaderBlock(name, node) + resplog::RequestHead(89);
    // Passing false skips the first-row rule of RequestText, because in the log the service name
    // of an identifier request stands on every request line.
    const QString requestText = req.bIdentifiers ? name : RequestText(req, name, false);
    bool first = true;
    for (const DiagFrameRecord *r = node.pRequestFrames; r != nullptr; r = r->pNext)
        if (!r->bUnfilled) {
            text += resplog::FrameLine(*r) + (first ? FirstRequestText(node, name, requestText) : requestText) +
                    QStringLiteral("\r\n");
            first = false;
        }
    text += resplog::ResponseHead(89);
    if (node.pResponseFrames == nullptr)
        return text + QLatin1String(resplog::kNoResponse) + resplog::ClosingRule(114);
    Payload payload(req.bIdentifiers);
    for (const DiagFrameRecord *r = node.pResponseFrames; r != nullptr; r = r->pNext) {
        if (r->bUnfilled)
            continue;
        QString line = resplog::FrameLine(*r);
        // Collected before the texts below for the same reason as in the display: they depend on
        // the byte count including this frame.
        payload.Collect(*r);
        if (r->bNegative)
            line += QLatin1Char(' ') + Negative(node.nSid, r->abData[3]);
        else if (r->bMessageStart && payload.Count() > 0)
            line += QLatin1Char(' ') +
                    (req.bIdentifiers
                         ? name + ResultSuffix(node, *r)
                         : QStringLiteral("Read Failure Record By Parameter Is Successful For The Above DTC Code") +
                               UsdtErrorText(*r));
        else if (payload.Count() == 0)
            line += req.bIdentifiers ? (node.bPhysical ? QStringLiteral(" No Data Failure Record Is Found")
                                                       : QStringLiteral(" No Data Failure Record Is Found\r\n"))
                                     : QStringLiteral(" No Data Failure Record Is Found For the Above DTC Code");
        text += line + QStringLiteral("\r\n");
    }
    text += resplog::DumpHeadFull(114, 114);
    if (req.bIdentifiers)
        for (unsigned j = 0; j < payload.Count(); j += 4) {
            unsigned n = 0;
            const std::array<uint8_t, 4> g = payload.Group(j, &n);
            QString row = GroupHex(g, n) + Repeat(QStringLiteral("   "), 5) + GroupDec(g, n) +
                          Repeat(QStringLiteral("   "), 5) + GroupName(g);
            if (g[3] != 0xFF)
                row += QStringLiteral(", ") + SymptomText(g[3]) + QStringLiteral("\r\n");
            text += row;
        }
    return text + resplog::ClosingRule(114);
}

} // namespace respgm
