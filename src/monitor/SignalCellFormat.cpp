/*
 * Turns a signal's bit text and raw value into the texts of its monitor cells, one formatter for
 * each family of data types. The formatters touch no list: they return a Cells value whose flags
 * tell the caller which cells to write, and a cell without its flag keeps its old text. An
 * unsupported format code therefore leaves Data and Living Sign alone, though Valid may already
 * have been decided. The code and digits they take come from the DF cell by way of CodeOf and
 * DigitsOf.
 */
#include "monitor/SignalCellFormat.h"

#include "framework/OzmSFPMgr.h"
#include "framework/SignalBits.h"
#include "signals/SignalDatabaseCaches.h"
#include "app/SignalMonitorRows.h"

#include <QList>

#include <algorithm>

namespace signal_cell {

namespace {

// Codes 33 to 47, 58 to 64 and everything above 125 count as unprintable, so a '-' or '.' is shown
// as '#' in the string format.
bool Printable(uint32_t v)
{
    return v == 32 || (v >= 48 && v <= 57) || (v >= 65 && v <= 125);
}

// Groups of n bits of a bit text, most significant first; a short last group counts its missing low bits as 0.
QList<uint32_t> Groups(const QString &bits, int n)
{
    // With n = 4, "1011011" gives 11 from "1011" and 6 from "011", which is read as 0110.
    QList<uint32_t> values;
    for (int i = 0; i < bits.size(); i += n) {
        uint32_t v = 0;
        for (int k = 0; k < n; ++k) {
            v <<= 1;
            if (i + k < bits.size() && bits.at(i + k) == QLatin1Char('1'))
                v |= 1;
        }
        values.append(v);
    }
    return values;
}

} // namespace

// "4:3" gives 4. Text before the colon that is no number gives 0 as well, which matches no display
// code.
int CodeOf(const QString &df)
{
    const int colon = int(df.indexOf(QLatin1Char(':')));
    if (colon < 0)
        return 0;
    return df.left(colon).trimmed().toInt();
}

int DigitsOf(const QString &df)
{
    const int colon = int(df.lastIndexOf(QLatin1Char(':')));
    if (colon < 0)
        return 6;
    // "4:3" gives 3 and "4:20" is read as "02", giving 2; "4:21" becomes 12, which is out of range
    // and falls back to 6.
    QString tail = df.mid(colon + 1);
    std::reverse(tail.begin(), tail.end());
    bool ok = false;
    const int d = tail.trimmed().toInt(&ok);
    return ok && d >= 1 && d <= 8 ? d : 6;
}

QString NextLivingSign(const QString &current, uint32_t count)
{
    // A non-zero count fixes the sign by itself, whatever the cell shows: 7 gives "/" and 8 gives
    // "\".
    if (count != 0)
        return count % 2 != 0 ? QStringLiteral("/") : QStringLiteral("\\");
    if (current == QLatin1String("/") || current == QLatin1String(" ") || current.isEmpty())
        return QStringLiteral("\\");
    return QStringLiteral("/");
}

QString GroupedHex(uint64_t value, uint32_t lengthBits)
{
    QString digits = QString::number(value, 16).toUpper();
    // Bits are rounded up to hex digits: 12 bits make n = 3 and width 4, so 0xABC becomes "0ABC"
    // and then "0A BC". Lengths up to 4 bits or above 32 keep width 0 and get no padding.
    const uint32_t n = (lengthBits + 3) / 4;
    int width = 0;
    if (n == 2)
        width = 2;
    else if (n == 3 || n == 4)
        width = 4;
    else if (n == 5 || n == 6)
        width = 6;
    else if (n == 7 || n == 8)
        width = 8;
    if (digits.size() < width)
        digits = QString(width - int(digits.size()), QLatin1Char('0')) + digits;
    QString text;
    for (int i = 0; i < digits.size(); i += 2) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += digits.mid(i, 2);
    }
    return text;
}

QString UnsignedText(uint64_t raw)
{
    return QString::number(raw);
}

QString FixedText(long double value, int digits)
{
    // The width of 60 is only a minimum, so longer numbers are not cut; the padding it adds on the
    // right is what the loop removes. 12.5 with 2 digits ends as "12.50".
    QString t = QString::asprintf("%-*.*Lf", 60, digits, value);
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

long double PhysicalValue(const ScaledTypeNode &type, const QString &bits, uint64_t raw)
{
    // The bit text supplies the field length that places the sign bit: raw 0xFE over 8 bits is -2
    // when signed, and with resolution 0.5 and offset 10 the result is 9.
    return signal_bits::ScaledValue(raw, uint32_t(bits.size()), type.bSigned != 0, type.dResolution, type.dOffset);
}

Cells Ascii(int code, const QString &bits, uint32_t byteOrder)
{
    Cells c;
    if (code != kHex && code != kString)
        return c;
    const QList<uint32_t> bytes = Groups(bits, 8);
    QStringList parts;
    for (uint32_t v : bytes) {
        const bool printable = Printable(v);
        c.bValid = true;
        // Each byte overwrites the verdict of the one before, so the last one stands. An empty bit
        // text leaves Valid unflagged.
        c.strValid = printable ? QStringLiteral("1") : QStringLiteral("2");
        if (code == kHex)
            parts.append(QString::number(v, 16).toUpper());
        else
            parts.append(printable ? QString(QChar(char16_t(v))) : QStringLiteral("#"));
    }
    QString text;
    // Hex bytes must be reversed as whole items, since reversing characters would turn "41" into
    // "14". In the string format each item is one character, so the text itself can be reversed: "
    // A B" becomes "B A ".
    if (byteOrder == 2 && code == kHex) {
        std::reverse(parts.begin(), parts.end());
        text = parts.join(QLatin1Char(' '));
    } else {
        for (const QString &p : parts)
            text += QLatin1Char(' ') + p;
        if (byteOrder == 2)
            std::reverse(text.begin(), text.end());
    }
    c.bData = true;
    c.strData = text;
    c.bLiving = true;
    return c;
}

Cells Bcd(int code, const QString &bits)
{
    Cells c;
    // Valid is "1" for every format code and every digit, including digits above 9.
    c.bValid = true;
    c.strValid = QStringLiteral("1");
    if (code != kHex && code != kString)
        return c;
    const QList<uint32_t> digits = Groups(bits, 4);
    QString text;
    for (int i = 0; i < digits.size(); ++i) {
        const uint32_t d = digits.at(i);
        // The bits of 0x12 0x3A give "12 3A " in hex and "12 3# " as a string.
        if (code == kHex)
            text += QString::number(d, 16).toUpper();
        else
            text += d <= 9 ? QChar(char16_t('0' + d)) : QLatin1Char('#');
        if (i % 2 == 1)
            text += QLatin1Char(' ');
    }
    c.bData = true;
    c.strData = text;
    c.bLiving = true;
    return c;
}

Cells Numeric(int code, const QString &bits, uint64_t raw, uint32_t lengthBits, const ScaledTypeNode &type,
              const ValueTextNode *unit, int digits)
{
    Cells c;
    const long double value = PhysicalValue(type, bits, raw);
    c.bValid = true;
    // Both limits belong to the valid range. The verdict uses the physical value and is made
    // before the format is looked at, so it also stands when the Data cell is left alone.
    c.strValid = value > type.dUpperLimit || value < type.dLowerLimit ? QStringLiteral("2") : QStringLiteral("1");
    switch (code) {
    case kHex: c.strData = GroupedHex(raw, lengthBits); break;
    // Shows the low 32 bits as a signed number without resolution or offset: raw 0xFFFFFFFE gives
    // -2.
    case kDecimal: c.strData = QString::number(int32_t(uint32_t(raw))); break;
    case kBinary: c.strData = bits; break;
    case kEngineering:
        // Without a unit the function leaves before bData and bLiving are set, so only Valid is
        // updated.
        if (unit == nullptr)
            return c;
        c.strData = FixedText(value, digits).toUpper() + QStringLiteral("  ") + unit->strText;
        break;
    default: return c;
    }
    c.bData = true;
    c.bLiving = true;
    return c;
}

Cells Sfp(int code, uint64_t raw, uint32_t lengthBits, const ValueTextNode *unit, int digits)
{
    Cells c;
    c.bValid = true;
    c.strValid = QStringLiteral("1");
    // Only the low 32 bits are used, in hex as well as in the conversion from the eight-digit bit
    // text.
    const uint32_t low = uint32_t(raw);
    if (code == kHex) {
        c.strData = GroupedHex(low, lengthBits);
    } else if (code == kDecimal) {
        if (unit == nullptr)
            return c;
        const QString number = COzmSFPMgr::GetInstance()->IeeeBitsToText(QString::asprintf("%08X", low));
        c.strData =
            FixedText(static_cast<long double>(number.toDouble()), digits) + QStringLiteral("  ") + unit->strText;
    } else {
        return c;
    }
    c.bData = true;
    c.bLiving = true;
    return c;
}

Cells StateEncoded(int code, int dataType, const QString &bits, uint64_t raw, uint32_t interpListId,
                   const InterpretationNode *interpretations)
{
    Cells c;
    // Type 9 is valid from the start, so it keeps "1" under a format not handled below; another
    // type then leaves the Valid cell untouched.
    if (dataType == 9) {
        c.bValid = true;
        c.strValid = QStringLiteral("1");
    }
    if (code == kBinary) {
        c.bData = true;
        c.strData = bits;
        c.bValid = true;
        c.strValid = bits.isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
        c.bLiving = true;
    } else if (code == kInterpretation) {
        const InterpretationNode *hit = nullptr;
        bool listed = false;
        // The channel's list mixes the entries of many signals, so those with another list id are
        // passed over. The first match ends the walk, and listed records whether the signal has
        // any entry, which separates an unnamed value from a signal without a table.
        for (const InterpretationNode *i = interpretations; signal_cache::Filled(i) && hit == nullptr; i = i->pNext) {
            if (i->nInterpListId != interpListId)
                continue;
            listed = true;
            if (InterpretationNamesRaw(i->nValue, raw, uint32_t(bits.size())))
                hit = i;
        }
        c.bData = true;
        c.bValid = true;
        c.bLiving = true;
        if (!listed) {
            // A signal without any interpretation (an imported counter without a value table) would show a blank
            // for every value: its raw value is shown instead, as an unsigned number is.
            c.strData = UnsignedText(raw);
            c.strValid = QStringLiteral("1");
        } else {
            c.strData = hit != nullptr ? hit->strInterpretation : QStringLiteral(" ");
            c.strValid = hit != nullptr ? QStringLiteral("1") : QStringLiteral("0");
        }
    }
    return c;
}

} // namespace signal_cell
