/*
 * Turns the data bytes of one PID or data identifier entry into display rows. Ids 0x02 and 0x32
 * are handled in code; for other ids the section name leads to numbered Format and Format-DATA
 * values, which are parsed into a PidField. The field's letters pick the bytes that are joined
 * into a 32-bit number, its bit range cuts the value out, and its type decides the text sent to
 * the RowSink. A field that cannot be parsed is dropped on its own, and the fields after it are
 * still shown.
 */
#include "diagnostics/RespObdPidValues.h"

#include "diagnostics/obd/ObdEcuRecord.h"

#include <cmath>

namespace respobd {

namespace {

// The order must match kNames in TypeOf, which casts the index of the matching name to this type.
enum Type { Invalid, Hex, Bool, Decimal, Compute, Enum, Ascii };

// One field of a PID section, from its Format and -DATA values.
struct PidField {
    // Either parser can clear this and neither sets it again, so one bad part drops the whole
    // field.
    bool bValid = true;
    QString section;
    QString letters;
    int nFirstBit = 0, nLastBit = 0;
    QString label, separator, line, unit;
    Type type = Invalid;
    QString trueText, falseText;
    bool bSigned = false;
    double scale = 0, offset = 0;
};

// Format: letters, first bit, last bit, label, separator, line text, unit.
void ParseFormat(PidField *f, const QString &value, int maxLetters)
{
    // Missing trailing parts keep their defaults, but a number that is present and unreadable
    // clears bValid. "A,0,3,Mode" gives letter A, bits 0 to 3 and the label "Mode". Blanks in the
    // four texts are kept, as they are part of the shown line.
    const QStringList parts = Fields(value);
    if (parts.size() > 0) {
        const QString letters = parts[0].trimmed();
        if (letters.size() > maxLetters)
            f->bValid = false;
        else
            f->letters = letters;
    }
    if (parts.size() > 1 && !ReadInt(parts[1], &f->nFirstBit))
        f->bValid = false;
    if (parts.size() > 2 && !ReadInt(parts[2], &f->nLastBit))
        f->bValid = false;
    // Stored as bytes.
    f->nFirstBit &= 0xFF;
    // Numbers beyond a byte wrap: -1 becomes 255, which FormatField rejects, while 256 becomes 0.
    f->nLastBit &= 0xFF;
    QString *texts[] = {&f->label, &f->separator, &f->line, &f->unit};
    for (int i = 0; i < 4 && 3 + i < parts.size(); ++i)
        *texts[i] = parts[3 + i];
}

Type TypeOf(const QString &name)
{
    static const char *const kNames[] = {"INVALID", "HEX", "BOOL", "DECIMAL", "COMPUTE", "ENUM", "ASCII"};
    for (int i = 0; i < 7; ++i)
        if (name.trimmed().compare(QLatin1String(kNames[i]), Qt::CaseInsensitive) == 0)
            return Type(i);
    return Invalid;
}

void ParseDataType(PidField *f, const QString &value)
{
    QStringList parts = Fields(value);
    if (parts.isEmpty())
        return;
    f->type = TypeOf(parts[0]);
    if (f->type == Bool) {
        if (parts.size() > 1)
            f->trueText = BoolWord(parts[1]);
        if (parts.size() > 2) {
            QString text = parts[2];
            while (!text.isEmpty() && QStringLiteral(" ,\t\n").contains(text.back()))
                text.chop(1);
            f->falseText = BoolWord(text);
        }
    } else if (f->type == Decimal) {
        f->bSigned = parts.size() > 1 && parts[1].trimmed().compare(QLatin1String("SIGNED"), Qt::CaseInsensitive) == 0;
    } else if (f->type == Compute) {
        // Any second part other than UNSIGNED makes a computed value signed, whereas Decimal needs
        // the word SIGNED. Without a second part both are unsigned.
        f->bSigned =
            parts.size() > 1 && parts[1].trimmed().compare(QLatin1String("UNSIGNED"), Qt::CaseInsensitive) != 0;
        // Up to five numbers follow the sign word. The third is the scale and the fourth the
        // offset; the others only have to be readable. "COMPUTE,UNSIGNED,0,100,0.25,5" gives scale
        // 0.25 and offset 5.
        double numbers[5] = {};
        for (int i = 0; i < 5 && 2 + i < parts.size(); ++i)
            if (!ReadScaled(parts[2 + i], &numbers[i]))
                f->bValid = false;
        f->scale = numbers[2];
        f->offset = numbers[3];
    }
}

// The raw value of the letters, most significant first, from the entry's data bytes.
uint32_t ExtractBytes(const PidField &f, const ObdEcuEntry &entry, char lastLetter)
{
    // Letter A is data byte 0. Letters "AB" over 0x1A 0xF8 give 0x1AF8, or 6904. Reading stops at
    // the first character outside the range, so "AE" with last letter D uses byte A alone; no
    // letters give 0.
    uint32_t raw = 0;
    for (const QChar c : f.letters) {
        const char l = char(c.toUpper().toLatin1());
        if (l < 'A' || l > lastLetter)
            break;
        const int index = l - 'A';
        if (index >= int(sizeof(entry.abData)))
            break;
        raw = raw * 256 + entry.abData[index];
    }
    return raw;
}

void FormatField(const PidField &f, uint32_t raw, RowSink &sink)
{
    // A bit range outside the 32-bit value, or turned round, is an empty field.
    if (f.nFirstBit > 31 || f.nLastBit > 31 || f.nLastBit < f.nFirstBit)
        return;
    // This is one less than the number of bits. Bits 4 to 7 of 0xA5 give width 3, mask 0xF and
    // value 0xA. The full 32-bit range gets its mask directly, because shifting a 32-bit number by
    // 32 is undefined.
    const int width = f.nLastBit - f.nFirstBit;
    const uint32_t mask = width >= 31 ? 0xFFFFFFFFu : ((1u << (width + 1)) - 1);
    const uint32_t value = (raw >> f.nFirstBit) & mask;
    // A signed field is two's complement over its own width.
    double number = double(value);
    // The top bit of the field is its sign: value 0xA in four bits becomes 10 - 16 = -6.
    if (f.bSigned && width < 31 && (value >> width) & 1u)
        number = double(int64_t(value) - (int64_t(1) << (width + 1)));
    else if (f.bSigned && width >= 31)
        number = double(int32_t(value));
    // The line text from the INI only survives for Invalid and Ascii; the other types overwrite
    // it.
    QString line = f.line;
    switch (f.type) {
    case Hex: {
        // Zero padding follows the field's size: bits 0 to 7 have width 7, and (7 + 3) / 4 gives
        // two digits.
        const int digits = (width + 3) / 4;
        line = f.label + QLatin1Char(' ') + f.separator + QLatin1Char(' ') + QString::asprintf("%0*X", digits, value) +
               QLatin1Char(' ') + f.unit;
        break;
    }
    case Bool:
        line = f.label + f.separator + (value != 0 ? f.trueText : f.falseText) + f.unit;
        break;
    case Decimal:
        line = f.label + f.separator + QString::asprintf("%.0f", number) + f.unit;
        break;
    case Compute:
        // A raw 6904 with scale 0.25 and offset 0 is shown as 1726.00000000.
        line = f.label + f.separator + QString::asprintf("%.8f", f.scale * number + f.offset) + f.unit;
        break;
    // The value picks a key in the field's own section: 3 reads "ENUM3". The unsigned bits are
    // used, so the key never has a minus sign.
    case Enum:
        line = f.label + f.separator +
               InputText(f.section, QString::asprintf("ENUM%u", value), "0") + f.unit;
        break;
    case Invalid:
    case Ascii:
        break;
    }
    if (!line.isEmpty())
        sink.Row(line);
}

void ShowFields(const QString &section, const ObdEcuEntry &entry, int maxLetters, RowSink &sink)
{
    // Stays 0 when the count cannot be read, and then no row is written. Formats are numbered from
    // 0.
    int count = 0;
    ReadInt(InputText(section, QStringLiteral("NumOfFormats"), "0"), &count);
    for (int n = 0; n < count; ++n) {
        PidField f;
        ParseFormat(&f, InputText(section, QStringLiteral("Format%1").arg(n)), maxLetters);
        ParseDataType(&f, InputText(section, QStringLiteral("Format%1-DATA").arg(n)));
        f.section = section.left(40);
        if (f.bValid)
            FormatField(f, ExtractBytes(f, entry, maxLetters == 4 ? 'D' : 'G'), sink);
    }
}

bool IsO2Pid(unsigned pid)
{
    return (pid >= 0x14 && pid <= 0x1B) || (pid >= 0x24 && pid <= 0x2B) || (pid >= 0x34 && pid <= 0x3B);
}

// The fixed rules of PIDs 0x02 and 0x32; false for any other id.
bool FixedRule(unsigned id, const ObdEcuEntry &entry, RowSink &sink)
{
    if (id == 0x02) {
        sink.Row(QStringLiteral("DTCFRZF: ") + DtcText(entry.abData[0], entry.abData[1]));
        return true;
    }
    if (id == 0x32) {
        // The two bytes form a signed 16-bit number, high byte first: 0xFF 0xFC is -4, shown as
        // -1.00000000 Pa.
        const int raw = int16_t(uint16_t(entry.abData[0] * 256 + entry.abData[1]));
        sink.Row(QStringLiteral("EBAP_VP: ") + QString::asprintf("%.8f", raw * 0.25) + QStringLiteral(" Pa"));
        return true;
    }
    return false;
}

} // namespace

QString PidSection(unsigned pid, uint8_t o2Variant)
{
    // PID 0x14 gives "PID14-PID13" for variant 0x13, "PID14-PID1D" for 0x1D and plain "PID14" for
    // any other variant.
    QString section = QString::asprintf("PID%02X", pid);
    if (IsO2Pid(pid) && o2Variant == 0x13)
        section += QStringLiteral("-PID13");
    else if (IsO2Pid(pid) && o2Variant == 0x1D)
        section += QStringLiteral("-PID1D");
    return section;
}

QString DidSection(uint32_t did, uint8_t o2Variant)
{
    return did >= 0x100 ? QString::asprintf("PID%04X", did) : PidSection(did, o2Variant);
}

void ShowObdPidValues(const ObdEcuEntry &entry, uint8_t o2Variant, RowSink &sink)
{
    // The fixed rules come first, so for their two ids the INI section is not consulted. The limit
    // of 4 letters also restricts them to A to D; data identifiers allow 7, A to G.
    if (!FixedRule(entry.nId, entry, sink))
        ShowFields(PidSection(entry.nId, o2Variant), entry, 4, sink);
}

void ShowDidValues(const ObdEcuEntry &entry, uint8_t o2Variant, RowSink &sink)
{
    if (!FixedRule(entry.nKey, entry, sink))
        ShowFields(DidSection(entry.nKey, o2Variant), entry, 7, sink);
}

} // namespace respobd
