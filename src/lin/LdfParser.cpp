/*
 * Keeps one parser and one node emulation list for each of twelve channels and answers lookups on
 * what a parse has stored. The channel accessors send an index past the last slot to the last one,
 * so they return a valid reference for any index. Physical ranges are stored as records: Append
 * notes where the values of each range begin, the index operator searches these starts, and At
 * makes the text on request. The name lookups return the first match or null; their pointers lead
 * into the vectors and end with the next Clear or parse.
 */
#include "lin/LdfParser.h"
#include "lin/LinProtectedId.h"

#include "lin/LinNodeEmulation.h"
#include "platform/CLocaleNumbers.h"
#include "platform/HexDigits.h"
#include "platform/ProgramGlobals.h"

#include <algorithm>
#include <cmath>

namespace {

LDFParser *Parsers()
{
    // Built on the first call, so code that runs during static initialization can use it too.
    static LDFParser s_parsers[12];
    return s_parsers;
}

QVector<LinNodeEmulation> *NodeLists()
{
    static QVector<LinNodeEmulation> s_lists[12];
    return s_lists;
}

void ResetLinData()
{
    for (int i = 0; i < 12; ++i) {
        Parsers()[i].Clear();
        NodeLists()[i].clear();
    }
}
// The variable is there for its initializer, which registers the reset at program start.
const bool s_reg = platform::RegisterGlobalsReset(&ResetLinData);

} // namespace

qsizetype LdfPhysicalRange::Count() const
{
    const uint32_t last = std::min<uint32_t>(rawMax, 65535);
    // The comparison comes first because the unsigned subtraction would wrap. 10 to 12 gives 3
    // values, 0 to 70000 is cut to 65536, and a range starting at 65536 has none.
    return rawMin > last ? 0 : qsizetype(last - rawMin) + 1;
}

LdfLogicalValue LdfPhysicalRange::At(qsizetype i) const
{
    const uint32_t raw = rawMin + uint32_t(i);
    // With scale 0.5, offset -40 and unit "V", raw 100 gives "10 V" and raw 101 gives "10.5000 V";
    // the blank before the unit comes from the format.
    const double p = double(raw) * scale + offset;
    // Whole values are printed as integers; a 64-bit one holds every whole value PhysicalValuesFit lets through.
    const QString number =
        p == std::floor(p) ? QString::asprintf("%lld ", static_cast<long long>(p)) : platform::CFormat("%0.4f ", p);
    return LdfLogicalValue{uint16_t(raw), number + unit};
}

bool LdfPhysicalRange::PhysicalValuesFit() const
{
    // The physical value is monotonic in the raw value, so the two ends bound every value of the range.
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    for (const uint32_t raw : {rawMin, std::min<uint32_t>(rawMax, 65535)}) {
        const double p = double(raw) * scale + offset;
        // The limits differ because -2^63 fits a signed 64-bit integer and 2^63 does not.
        if (!std::isfinite(p) || p >= kLimit || p < -kLimit)
            return false;
    }
    return true;
}

LdfLogicalValue LdfLogicalValues::operator[](qsizetype i) const
{
    if (i < 0 || i >= size())
        return LdfLogicalValue();
    if (i < m_listed.size())
        return m_listed[i];
    const qsizetype k = i - m_listed.size();
    // The last range that starts at or before k.
    const auto after = std::upper_bound(m_rangeFirst.cbegin(), m_rangeFirst.cend(), k);
    // With 2 listed values and ranges of 10 and 5 values the starts are 0 and 10: i = 13 gives k =
    // 11, range 1 and its value 1.
    const qsizetype r = qsizetype(after - m_rangeFirst.cbegin()) - 1;
    return m_ranges[r].At(k - m_rangeFirst[r]);
}

bool LdfLogicalValues::TextOfRaw(uint16_t raw, QString *text) const
{
    // Listed values are searched first, so a listed text wins over a range that covers the same
    // raw value.
    for (const LdfLogicalValue &v : m_listed) {
        if (v.value == raw) {
            *text = v.text;
            return true;
        }
    }
    for (const LdfPhysicalRange &r : m_ranges) {
        // The lower bound is tested first, which keeps the subtraction from going below zero.
        if (raw >= r.rawMin && qsizetype(raw - r.rawMin) < r.Count()) {
            *text = r.At(raw - r.rawMin).text;
            return true;
        }
    }
    return false;
}

void LdfLogicalValues::Append(const LdfPhysicalRange &range)
{
    const qsizetype count = range.Count();
    // Empty ranges are not stored, so the starts strictly increase and the range found by the
    // index operator holds the value.
    if (count == 0)
        return;
    m_ranges << range;
    m_rangeFirst << m_rangeValues;
    m_rangeValues += count;
}

void LDFParser::ClearFrameFlags()
{
    for (LdfFrame &f : frames)
        f.uploaded = 0;
    for (LdfDiagnosticFrame &d : diagnosticFrames)
        d.sent = 0;
}

void LDFParser::Clear()
{
    *this = LDFParser();
}

LdfFrame *LDFParser::FrameByName(const QString &name)
{
    for (LdfFrame &f : frames)
        if (f.name == name)
            return &f;
    return nullptr;
}

const LdfEventTriggeredFrame *LDFParser::EventTriggeredByName(const QString &name) const
{
    for (const LdfEventTriggeredFrame &f : eventTriggeredFrames)
        if (f.name == name)
            return &f;
    return nullptr;
}

const LdfSporadicFrame *LDFParser::SporadicByName(const QString &name) const
{
    for (const LdfSporadicFrame &f : sporadicFrames)
        if (f.name == name)
            return &f;
    return nullptr;
}

LdfDiagnosticFrame *LDFParser::DiagnosticByName(const QString &name)
{
    for (LdfDiagnosticFrame &f : diagnosticFrames)
        if (f.name == name)
            return &f;
    return nullptr;
}

const LdfScheduleTable *LDFParser::ScheduleTableByName(const QString &name) const
{
    for (const LdfScheduleTable &t : scheduleTables)
        if (t.name == name)
            return &t;
    return nullptr;
}

LDFParser &LdfParserOfChannel(uint32_t index)
{
    return Parsers()[index < 12 ? index : 11];
}

QVector<LinNodeEmulation> &LinNodeEmulationList(uint32_t index)
{
    return NodeLists()[index < 12 ? index : 11];
}

QString LinNodeEmulation::BareName() const
{
    // "Door (Slave)" gives "Door"; a name that starts with a blank or "(" gives an empty text.
    int end = 0;
    while (end < NodeName.size() && NodeName[end] != u' ' && NodeName[end] != u'(')
        ++end;
    return NodeName.left(end);
}

uint32_t HexTextToValue(const char *text)
{
    uint32_t v = 0;
    for (; text != nullptr && *text != '\0'; ++text) {
        const int d = platform::HexDigitValue(*text);
        // A prefix is refused as well, since the "x" of "0x10" is no digit.
        if (d < 0)
            return 0xFFFFFFFFu;
        // "123456789" gives 0x23456789.
        v = (v << 4) | uint32_t(d); // the digits shifted out are those before the last eight
    }
    return v;
}

uint8_t ComputeLinProtectedId(uint8_t identifier)
{
    return uint8_t(lin::ProtectedIdentifier(identifier));
}
