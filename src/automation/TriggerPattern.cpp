/*
 * Turns typed identifier and data texts into three-state bit values, the states back into texts,
 * and the states into the value and mask nibbles of a trigger record. The states are all a pattern
 * keeps; texts and nibbles are worked out from them anew on each call. A typed identifier goes
 * through ReadTypedId first, and its HandOn text is what SetIdBitsFromText expects. Identifier
 * formats and limits come from the COzmSFPMgr singleton, with bit widths capped to the state
 * arrays.
 */
#include "automation/TriggerPattern.h"

#include "framework/TriggerRecord.h"
#include "framework/OzmSFPMgr.h"
#include "platform/CLocaleNumbers.h"
#include "platform/HexDigits.h"

#include <algorithm>

namespace trigger_pattern {

namespace {

bool IsMark(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    return u == u'X' || u == u'Y' || u == u'Z';
}

bool IsWholeMark(const QString &text)
{
    return text.size() == 1 && IsMark(text[0]);
}

bool HasMark(const QString &text)
{
    return std::any_of(text.begin(), text.end(), IsMark);
}

// 'X' for a group whose states are all don't care, 'Y' for a mixed one, else its value as a hexadecimal digit;
// bitOf(i) gives the value bit of state i.
template <typename BitOf>
QChar GroupChar(const uint8_t *states, int count, BitOf bitOf)
{
    // Count is at most 4, so value stays within 0 to 15 and can index the digit string. Identifier
    // states 2, 1, 1, 2 with bitOf(i) = i give 1 + 8, shown as "9".
    int dontCare = 0;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        if (states[i] == 0)
            ++dontCare;
        else if (states[i] == 2)
            value |= 1 << bitOf(i);
    }
    if (dontCare == count)
        return QLatin1Char('X');
    if (dontCare != 0)
        return QLatin1Char('Y');
    return QLatin1Char("0123456789ABCDEF"[value]);
}

// The digits at the start of text in the base; no digit gives 0. Large values saturate above every identifier.
uint64_t LeadingValue(const QString &text, bool hex)
{
    uint64_t v = 0;
    for (const QChar c : text) {
        const int d = hex ? platform::HexDigitValue(c) : (c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1);
        if (d < 0)
            break;
        // The cap is applied at each digit, so the product cannot overflow 64 bits however long
        // the text is, and a too long identifier still compares as larger than a 32-bit one.
        v = std::min<uint64_t>(v * (hex ? 16 : 10) + uint64_t(d), uint64_t(1) << 40);
    }
    return v;
}

QString Padded(uint64_t v, int digits, bool hex)
{
    return QString::number(v, hex ? 16 : 10).toUpper().rightJustified(digits, QLatin1Char('0'));
}

uint8_t LoadedState(uint8_t s)
{
    return s <= 2 ? s : 0; // a state a file cannot mean is taken as don't care
}

} // namespace

int IdBits(const QString &protocol)
{
    uint32_t n = 0;
    COzmSFPMgr::GetInstance()->GetIdFormatByName(protocol, true, &n, nullptr, nullptr, nullptr);
    // Callers use the result as a loop bound over the state arrays, so it must not exceed their
    // size.
    return int(std::min<uint32_t>(n, kIdStates));
}

int IdDigits(const QString &protocol, bool hex)
{
    uint32_t d = 0;
    COzmSFPMgr::GetInstance()->GetIdFormatByName(protocol, hex, nullptr, nullptr, &d, nullptr);
    return int(d);
}

int DataBits(const QString &protocol)
{
    uint32_t n = 64;
    COzmSFPMgr::GetInstance()->GetIdFormatByName(protocol, true, nullptr, &n, nullptr, nullptr);
    return int(std::min<uint32_t>(n, kDataStates));
}

TypedId ReadTypedId(const QString &text, const QString &protocol, bool hex)
{
    const int d = IdDigits(protocol, hex);
    // Marks are handled before the value is read, because LeadingValue would stop at the mark and
    // give a number that was not typed. A decimal digit does not map to fixed bits, so a mark is
    // of use in hexadecimal only.
    if (HasMark(text)) {
        if (!hex)
            return {TypedId::Keep, text};
        return {TypedId::HandOn, text.rightJustified(d, QLatin1Char('0'))};
    }
    const uint64_t value = LeadingValue(text, hex);
    // The maximum itself is accepted. With a maximum of 7FF, hexadecimal "800" comes back as "80".
    if (value > COzmSFPMgr::GetInstance()->GetMaxFrameId(protocol))
        return {TypedId::Shorten, text.left(text.size() - 1)};
    // Padding matters because SetIdBitsFromText leaves the groups its text does not reach as they
    // were: "1A" at three digits becomes "01A", so the top group is cleared too.
    if (text.size() < d)
        return {TypedId::HandOn, Padded(value, d, hex)};
    return {TypedId::HandOn, text};
}

QString TriggerPattern::IdTextHex(int n) const
{
    n = std::clamp(n, 0, kIdStates);
    QString text;
    // With n = 11 the groups are bits 0 to 3, 4 to 7 and 8 to 10; the last has three states, and
    // eleven states of 2 read "7FF".
    for (int j = 0; 4 * j < n; ++j)
        text.prepend(GroupChar(&id[size_t(4 * j)], std::min(4, n - 4 * j), [](int i) { return i; }));
    return text;
}

QString TriggerPattern::IdTextDec(int n, const QString &protocol) const
{
    n = std::clamp(n, 0, kIdStates);
    // One unknown bit leaves the whole decimal number undetermined, so there is no mixed form as
    // in hexadecimal.
    if (AnyIdDontCare(n))
        return QStringLiteral("Z");
    uint32_t v = 0;
    for (int k = 0; k < n; ++k)
        if (id[size_t(k)] == 2)
            v |= 1u << k;
    return COzmSFPMgr::GetInstance()->FormatFrameIdByName(v, protocol, false, nullptr);
}

QString TriggerPattern::NibbleText(int nibble) const
{
    nibble = std::clamp(nibble, 0, kDataNibbles - 1);
    // Data states run from the high bit down, the reverse of identifier states, hence 3 - i.
    return GroupChar(&data[size_t(4 * nibble)], 4, [](int i) { return 3 - i; });
}

QString TriggerPattern::ByteTextDec(int byte) const
{
    byte = std::clamp(byte, 0, kDataBytes - 1);
    int value = 0;
    for (int i = 0; i < 8; ++i) {
        const uint8_t s = data[size_t(8 * byte + i)];
        if (s == 0)
            return QStringLiteral("Z");
        if (s == 2)
            value |= 1 << (7 - i);
    }
    return QString::number(value);
}

QString TriggerPattern::ByteTextHex(int byte) const
{
    byte = std::clamp(byte, 0, kDataBytes - 1);
    return NibbleText(2 * byte) + NibbleText(2 * byte + 1);
}

// Writes definite states only, never don't care: 5 (binary 0101) becomes 1, 2, 1, 2. The index is
// not checked here; callers check it first.
void TriggerPattern::SetNibbleStates(int nibble, int value)
{
    for (int i = 0; i < 4; ++i)
        data[size_t(4 * nibble + i)] = (value >> (3 - i)) & 1 ? 2 : 1;
}

void TriggerPattern::SetNibbleFromChar(int nibble, QChar c)
{
    if (nibble < 0 || nibble >= kDataNibbles)
        return;
    const char16_t u = c.toUpper().unicode();
    if (u == u'X') {
        for (int i = 0; i < 4; ++i)
            data[size_t(4 * nibble + i)] = 0;
        return;
    }
    if (u == u'Y' || u == u'Z')
        return;
    // A character that is no hexadecimal digit has a negative value, which is raised to 0.
    SetNibbleStates(nibble, std::max(0, platform::HexDigitValue(c)));
}

void TriggerPattern::SetNibbleFromEdit(int nibble, const QString &text)
{
    SetNibbleFromChar(nibble, text.isEmpty() ? QLatin1Char('0') : text[0]);
}

void TriggerPattern::SetByteFromText(int byte, QString text, bool decimal)
{
    if (byte < 0 || byte >= kDataBytes)
        return;
    // The conversion gives at least two digits, so 12 becomes "0C" and sets both nibbles, while
    // 300 becomes "12C" and falls to the default case. The empty and one-character cases are thus
    // reached in decimal only by "X" and "Z".
    if (decimal && text != QLatin1String("X") && text != QLatin1String("Z"))
        text = QString::asprintf("%02X", unsigned(platform::AtoI(text)));
    switch (text.size()) {
    case 0:
        SetNibbleFromChar(2 * byte, QLatin1Char('X'));
        SetNibbleFromChar(2 * byte + 1, QLatin1Char('X'));
        break;
    // The high nibble keeps its states.
    case 1: SetNibbleFromChar(2 * byte + 1, text[0]); break;
    case 2:
        SetNibbleFromChar(2 * byte, text[0]);
        SetNibbleFromChar(2 * byte + 1, text[1]);
        break;
    default: break; // more than a byte: nothing changes
    }
}

void TriggerPattern::SetByteFromDecText(int byte, const QString &text)
{
    if (byte < 0 || byte >= kDataBytes || text == QLatin1String("Z"))
        return;
    if (text == QLatin1String("X")) {
        SetNibbleFromChar(2 * byte, QLatin1Char('X'));
        SetNibbleFromChar(2 * byte + 1, QLatin1Char('X'));
        return;
    }
    const int v = platform::AtoI(text);
    if (v < 0 || v > 255)
        return;
    // 200 is hexadecimal C8: the high nibble gets 12, the low one 8.
    SetNibbleStates(2 * byte, v >> 4);
    SetNibbleStates(2 * byte + 1, v & 0xF);
}

void TriggerPattern::SetIdBitsFromText(QString text, int n, bool decimal, const QString &protocol)
{
    n = std::clamp(n, 0, kIdStates);
    // Done before the text is read, so bits beyond the protocol's width hold no state left from a
    // wider protocol.
    for (int k = n; k < kIdStates; ++k)
        id[size_t(k)] = 0;
    // A lone mark skips the conversion and is handled as a character below, so it affects the
    // lowest group only.
    if (decimal && !IsWholeMark(text))
        text = COzmSFPMgr::GetInstance()->FormatFrameIdByName(uint32_t(platform::AtoI(text)), protocol, true, nullptr);
    // Character j counted from the end covers bits 4j to 4j + 3. With n = 11 and "7FF", the "7"
    // sets bits 8 to 10 and the inner bound drops its fourth bit.
    for (int j = 0; j < text.size() && 4 * j < n; ++j) {
        const QChar c = text[text.size() - 1 - j];
        const char16_t u = c.toUpper().unicode();
        if (u == u'Y' || u == u'Z')
            continue;
        const int digit = std::max(0, platform::HexDigitValue(c));
        for (int i = 0; i < 4 && 4 * j + i < n; ++i)
            id[size_t(4 * j + i)] = u == u'X' ? 0 : ((digit >> i) & 1 ? 2 : 1);
    }
}

void TriggerPattern::Clear()
{
    id.fill(0);
    data.fill(0);
}

bool TriggerPattern::AnyIdDontCare(int n) const
{
    n = std::clamp(n, 0, kIdStates);
    // With n = 0 the range is empty and the answer is false.
    return std::any_of(id.begin(), id.begin() + n, [](uint8_t s) { return s == 0; });
}

// Only the bit arrays are read; the record's nibble values and masks are derived data that
// PackInto rebuilds.
void TriggerPattern::LoadFrom(const FrameTriggerCondition &c)
{
    for (int k = 0; k < kIdStates; ++k)
        id[size_t(k)] = LoadedState(c.FrameBits[k]);
    for (int k = 0; k < kDataStates; ++k)
        data[size_t(k)] = LoadedState(c.DataBits[k]);
}

void TriggerPattern::PackInto(FrameTriggerCondition &c) const
{
    for (int k = 0; k < kIdStates; ++k)
        c.FrameBits[k] = id[size_t(k)];
    // A don't care bit is 0 in both value and mask, and a bit that must be 0 is set in the mask
    // alone. Identifier states 2, 1, 0, 2 give value 9 and mask 11.
    for (int j = 0; j < 8; ++j) {
        uint8_t value = 0;
        uint8_t mask = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t s = id[size_t(4 * j + i)];
            value |= uint8_t(s == 2 ? 1 << i : 0);
            mask |= uint8_t(s != 0 ? 1 << i : 0);
        }
        c.FrameNibbles[j] = value;
        c.FrameNibblesMask[j] = mask;
    }
    for (int k = 0; k < kDataStates; ++k)
        c.DataBits[k] = data[size_t(k)];
    // The same rule with the bit order reversed: data states 2, 1, 0, 2 give value 9 but mask 13.
    for (int n = 0; n < kDataNibbles; ++n) {
        uint8_t value = 0;
        uint8_t mask = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t s = data[size_t(4 * n + i)];
            value |= uint8_t(s == 2 ? 1 << (3 - i) : 0);
            mask |= uint8_t(s != 0 ? 1 << (3 - i) : 0);
        }
        c.DataNibbles[n] = value;
        c.DataNibblesMask[n] = mask;
    }
}

// Only the array of the chosen level is read, and it must hold 20 or 10 entries; level 0 copies
// nothing.
void StoreLevelOperators(FrameTriggerCondition &c, int level, const uint8_t *nibbleOps, const uint8_t *byteOps)
{
    if (level == 1)
        std::copy(nibbleOps, nibbleOps + kDataNibbles, c.NibbleOperator);
    else if (level == 2)
        std::copy(byteOps, byteOps + kDataBytes, c.ByteOperator);
}

QString FrameNameEntry(uint32_t frameId, const QString &acronym, int protocolCode, bool hex)
{
    return COzmSFPMgr::GetInstance()->FormatFrameIdByCode(frameId, protocolCode, hex, nullptr) + QStringLiteral(" - ") +
           acronym;
}

QString IdPartOfEntry(const QString &entry)
{
    const qsizetype dash = entry.indexOf(QLatin1Char('-'));
    return (dash < 0 ? entry : entry.left(dash)).trimmed();
}

QString ConvertFrameNameEntry(const QString &entry, const QString &protocol, bool toHex)
{
    const qsizetype dash = entry.indexOf(QLatin1Char('-'));
    const QString part = IdPartOfEntry(entry);
    // The part was written in the other base.
    const uint32_t v = toHex ? uint32_t(platform::AtoI(part)) : uint32_t(LeadingValue(part, true));
    const QString converted = COzmSFPMgr::GetInstance()->FormatFrameIdByName(v, protocol, toHex, nullptr);
    // The trimmed blank before the dash is put back here. Only the first dash splits the entry, so
    // an acronym with a dash of its own stays whole.
    return converted + QLatin1Char(' ') + (dash < 0 ? QString() : entry.mid(dash));
}

int FindIdEntry(const QStringList &entries, const QString &text)
{
    if (text.isEmpty() || entries.isEmpty())
        return -1;
    const int count = int(entries.size());
    // The remainder puts index 0 last: three entries are tried as 1, 2, 0, and a single entry is
    // still tried once.
    for (int step = 1; step <= count; ++step) {
        const int i = step % count;
        if (entries[i].startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

void SortFrameNameEntries(QStringList &entries)
{
    // The order is that of the text, not of the number: "100 - A" comes before "20 - A". Entries
    // that differ only in case keep their relative order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

bool AdvancedAvailable(const QString &protocol, bool gmMode, const TriggerPattern &p)
{
    const bool composer = protocol == QLatin1String("J1850 - 3H (VPWM)") ||
                          protocol == QLatin1String("J1850 - 3H (PWM)") || protocol == QLatin1String("J1939") ||
                          (protocol == QLatin1String("CAN - EXT") && gmMode);
    // Only bits within the protocol's width count, since SetIdBitsFromText makes those above it
    // don't care.
    return composer && !p.AnyIdDontCare(IdBits(protocol));
}

} // namespace trigger_pattern
