/*
 * Writes the rows for monitor test results, J1850 oxygen-sensor tests and info type answers. The
 * first and last take a stored record, cap its length to the data array and read labels, scalings
 * and field layouts from the diagnostic input INI. The J1850 test works on a line of hex text
 * instead and needs no INI. Monitor and info type rows follow the sink's log mode, while the J1850
 * rows go to the ASCII list in either mode.
 */
#include "diagnostics/RespObdTestResults.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/obd/ObdDtcRespList.h"
#include "diagnostics/obd/ObdInfoTypeSection.h"
#include "platform/PrivateProfile.h"

#include <algorithm>

namespace respobd {

namespace {

// TypeOf casts the index of the matching name to this type, so the two orders must stay the same.
enum Type { Invalid, Hex, Bool, Decimal, Compute, Enum, Ascii };

Type TypeOf(const QString &name)
{
    static const char *const kNames[] = {"INVALID", "HEX", "BOOL", "DECIMAL", "COMPUTE", "ENUM", "ASCII"};
    for (int i = 0; i < 7; ++i)
        if (name.trimmed().compare(QLatin1String(kNames[i]), Qt::CaseInsensitive) == 0)
            return Type(i);
    return Invalid;
}

enum Sign { NoSign, Signed, Unsigned };

Sign SignOf(const QStringList &parts, int at)
{
    // A missing or unknown sign word gives NoSign, which the callers treat as unsigned.
    if (parts.size() <= at)
        return NoSign;
    const QString t = parts[at].trimmed();
    if (t.compare(QLatin1String("SIGNED"), Qt::CaseInsensitive) == 0)
        return Signed;
    if (t.compare(QLatin1String("UNSIGNED"), Qt::CaseInsensitive) == 0)
        return Unsigned;
    return NoSign;
}

// The scaling of one unit and scaling id.
struct Scaling {
    // Cleared by the first unreadable number in Format; the caller then shows no value rows for
    // the result.
    bool bValid = true;
    double scale = 0, offset = 0;
    QString unit;
    Type type = Invalid;
    Sign sign = NoSign;
    QString trueText, falseText;
};

// Format: number 1, number 2, scale, unit, offset (further fields are read as the offset again).
void ParseUsidFormat(Scaling *s, const QString &value)
{
    const QStringList parts = Fields(value);
    // Numbers 1 and 2 are not stored, yet they must be readable or the scaling is invalid.
    // "0,100,0.5,V,10" gives scale 0.5, unit "V" and offset 10.
    for (int i = 0; i < parts.size(); ++i) {
        if (i == 3) {
            s->unit = parts[i];
            continue;
        }
        double v = 0;
        if (!ReadScaled(parts[i], &v)) {
            s->bValid = false;
            return;
        }
        if (i == 2)
            s->scale = v;
        else if (i >= 4)
            s->offset = v;
    }
}

void ParseUsidDataType(Scaling *s, const QString &value)
{
    const QStringList parts = Fields(value);
    if (parts.isEmpty())
        return;
    s->type = TypeOf(parts[0]);
    if (s->type == Bool) {
        if (parts.size() > 1)
            s->trueText = BoolWord(parts[1]);
        if (parts.size() > 2) {
            QString text = parts[2];
            while (!text.isEmpty() && QStringLiteral(" ,\t\n").contains(text.back()))
                text.chop(1);
            s->falseText = BoolWord(text);
        }
    } else if (s->type == Decimal || s->type == Compute) {
        // Unlike in the PID fields, Decimal and Compute share one rule here: only the word SIGNED
        // makes the value signed.
        s->sign = SignOf(parts, 1);
    }
}

QString ValueLine(const Scaling &s, const QString &label, uint8_t hi, uint8_t lo)
{
    // The value is 16 bits, high byte first. 0xFF 0xFE is 65534, or -2 when signed; a computed
    // value with scale 0.5 and offset 10 then shows 9.00000000. A Bool looks at the raw number, so
    // its sign word would not matter.
    const unsigned raw = unsigned(hi) * 256 + lo;
    const double value = s.sign == Signed ? double(int16_t(uint16_t(raw))) : double(raw);
    switch (s.type) {
    case Bool:
        return label + QStringLiteral(" : ") + (raw != 0 ? s.trueText : s.falseText);
    case Decimal:
        return label + QStringLiteral(" : ") + QString::asprintf("%.0f", value) + s.unit;
    case Compute:
        return label + QStringLiteral(" : ") + QString::asprintf("%.8f", s.scale * value + s.offset) + s.unit;
    default:
        return QString();
    }
}

// True for 0x00, 0x20, 0x40 and so on, the multiples of 32.
bool IsGroupBase(uint8_t obdmid) { return (obdmid & 0x1F) == 0; }

} // namespace

void ShowObdmidTestResults(const ObdDtcRecord *record, RowSink &sink)
{
    sink.ClearOutsideLog();
    if (record == nullptr)
        return;
    // Each result takes nine bytes: monitor id, test id, unit and scaling id, then test value,
    // minimum and maximum of two bytes each. The division drops an incomplete tail, so 20 stored
    // bytes give two results.
    const uint32_t bytes = std::min<uint32_t>(record->m_nBytesStored, ObdDtcRecord::kDataSize);
    const uint32_t count = bytes / 9;
    // This has to come before the error row: an empty record not marked invalid shows nothing,
    // while 1 to 8 bytes, or the invalid mark, show the error.
    if (bytes == 0 && !record->m_bInvalid)
        return;
    if (count == 0 || record->m_bInvalid) {
        sink.Row(QStringLiteral("Invalid Response Data"));
        return;
    }
    const QString desc = QStringLiteral("OBDMID Resp View Desc");
    const QString obdmidLabel = InputText(desc, QStringLiteral("OBDMID"), "OBDMID");
    const QString stidLabel = InputText(desc, QStringLiteral("STID"), "S/MDTID");
    const QString usidLabel = InputText(desc, QStringLiteral("USID"), "UASID");
    // Used only to ask whether a section exists; the values themselves are read through InputText.
    const platform::PrivateProfile input(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strIsoDiagInputIni));
    for (uint32_t k = 0; k < count; ++k) {
        const uint8_t *t = record->m_abData + 9 * k;
        // The dashes separate results in the ASCII list only and are kept out of the log text.
        if (!sink.LogMode())
            sink.ListRow(QString(68, QLatin1Char('-')));
        if (!IsGroupBase(t[0])) {
            sink.Row(obdmidLabel + QStringLiteral(" : ") + QString::asprintf("%02X", t[0]));
            sink.Row(stidLabel + QStringLiteral(" : ") + QString::asprintf("%02X", t[1]));
            sink.Row(usidLabel + QStringLiteral(" : ") + QString::asprintf("%02X", t[2]));
        }
        // A unit and scaling id the input file has no section for shows no value lines: there is nothing to
        // read them by.
        const QString section = QString::asprintf("USID %02X", t[2]);
        if (input.GetSectionKeys(section).isEmpty())
            continue;
        // A fresh scaling for each result keeps the unit or scale of the previous one from
        // carrying over.
        Scaling s;
        ParseUsidFormat(&s, InputText(section, QStringLiteral("Format")));
        if (!s.bValid)
            continue;
        ParseUsidDataType(&s, InputText(section, QStringLiteral("Format-Data")));
        // All three rows use the same scaling and differ only in label and byte pair, so the
        // limits can be compared directly with the test value.
        sink.Row(ValueLine(s, InputText(desc, QStringLiteral("TEST_VAL"), "Test Value"), t[3], t[4]));
        sink.Row(ValueLine(s, InputText(desc, QStringLiteral("MIN_LIMIT"), "Minimum Test Value"), t[5], t[6]));
        sink.Row(ValueLine(s, InputText(desc, QStringLiteral("MAX_LIMIT"), "Maximum Test Value"), t[7], t[8]));
    }
}

void ShowJ1850TestResult(const QString &hexLine, RowSink &sink)
{
    // After the blanks and the service byte are gone, the digits are two for the component, four
    // for the value and four for the limit. With a first byte of 45, "45 81 00 10 00 20" gives
    // component 0x81, value 16 and limit 32.
    QString digits = hexLine;
    digits.remove(QLatin1Char(' '));
    digits.remove(0, 2); // the service byte
    // With no digits beyond the component the function returns before ClearList, so the rows
    // already in the list stay.
    if (digits.size() <= 2)
        return;
    sink.ClearList();
    bool ok = false;
    const unsigned component = digits.left(2).toUInt(&ok, 16);
    // Bit 7 of the component tells which kind of limit follows: set for a minimum, clear for a
    // maximum. Component 0x81 with value 16 and limit 32 therefore fails, as 16 is below the
    // minimum.
    const bool minimum = (component & 0x80) != 0;
    sink.ListRow(QStringLiteral("Component ID :") + digits.left(2));
    digits.remove(0, 2);
    // A line too short for a value or a limit shows what it holds digits for, and no verdict.
    if (digits.size() < 4)
        return;
    const unsigned value = digits.left(4).toUInt(&ok, 16);
    sink.ListRow(QStringLiteral("Test Value :") + QString::asprintf("%d", int(value)));
    digits.remove(0, 4);
    if (digits.size() < 4)
        return;
    const unsigned limit = digits.left(4).toUInt(&ok, 16);
    sink.ListRow(QStringLiteral("Test Limit :") + QString::asprintf("%d", int(limit)));
    // A value equal to the limit passes in both directions, and a pass adds no row.
    if (!minimum && value > limit)
        sink.ListRow(QStringLiteral("Test fails, test value is greater than maximum test limit"));
    if (minimum && value < limit)
        sink.ListRow(QStringLiteral("Test fails, test value is lesser than minimum test limit"));
}

void ShowObdInfoTypeValues(const ObdDtcRecord *record, RowSink &sink)
{
    sink.ClearOutsideLog();
    // The list has already been cleared here, so a missing or empty record leaves it empty outside
    // the log mode.
    if (record == nullptr || record->m_nItemCount == 0)
        return;
    const QString section = obdinfo::InfoTypeSection(
        platform::PrivateProfile(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strIsoDiagInputIni)),
        unsigned(record->m_nInfoType & 0xFF));
    int perItem = 0, formats = 0;
    // An absent key falls back to "0", while a key whose text holds no number ends the function.
    if (!ReadInt(InputText(section, QStringLiteral("NumOfBytes"), "0"), &perItem) ||
        !ReadInt(InputText(section, QStringLiteral("NumOfFormats"), "0"), &formats))
        return;
    // Only the bytes the answer stored are read.
    const uint32_t stored = std::min<uint32_t>(record->m_nBytesStored, ObdDtcRecord::kDataSize);
    for (uint32_t i = 0; i < record->m_nItemCount; ++i) {
        // Items lie one after another, perItem bytes apart. With 4 bytes per item, item 1 starts
        // at offset 4, and a field of bytes 1 to 4 covers offsets 4 to 7. The 64-bit type keeps
        // the product from overflowing for large counts.
        const int64_t itemStart = int64_t(i) * std::max(perItem, 0);
        for (int n = 0; n < formats; ++n) {
            const QStringList format = Fields(InputText(section, QStringLiteral("Format%1").arg(n)));
            int first = 0, last = 0;
            // A format without two readable byte positions is skipped, and the next one is still
            // tried.
            if (format.size() < 2 || !ReadInt(format[0], &first) || !ReadInt(format[1], &last))
                continue;
            const QString name = format.size() > 2 ? format[2] : QString();
            const QString unit = format.size() > 3 ? format[3] : QString(); // later fields are ignored
            const QStringList data = Fields(InputText(section, QStringLiteral("Format%1-Data").arg(n)));
            const Type type = data.isEmpty() ? Invalid : TypeOf(data[0]);
            const bool isSigned = type == Decimal && SignOf(data, 1) == Signed;
            // Bytes first to last (1-based) of the item, inside what was stored; a field that starts past them
            // shows nothing.
            if (itemStart + first - 1 >= int64_t(stored))
                continue;
            std::vector<uint8_t> bytes;
            // A field that runs past the stored data is shortened: offsets 4 to 7 with 6 bytes
            // stored read only 4 and 5. The lower bound drops positions before the first byte,
            // which a first position of 0 would reach.
            for (int64_t b = itemStart + first - 1; b <= itemStart + last - 1; ++b)
                if (b >= 0 && b < int64_t(stored))
                    bytes.push_back(record->m_abData[b]);
            QString value;
            if (type == Hex) {
                for (uint8_t b : bytes)
                    value += QString::asprintf("%02X", b);
            } else if (type == Decimal && !bytes.empty()) {
                // The most significant byte comes first: 0x01 0x02 gives 258. Signed bytes 0xFF
                // 0xFE give 65534 - 65536 = -2. From eight bytes on the number is cast instead,
                // because shifting a 64-bit one by 64 is undefined.
                uint64_t number = 0;
                for (uint8_t b : bytes)
                    number = (number << 8) | b;
                // A signed field is two's complement over its bytes.
                if (isSigned && (bytes.front() & 0x80) && bytes.size() < 8)
                    value = QString::number(int64_t(number) - (int64_t(1) << (8 * bytes.size())));
                else if (isSigned && (bytes.front() & 0x80))
                    value = QString::number(int64_t(number));
                else
                    value = QString::number(number);
            } else if (type == Ascii) {
                for (uint8_t b : bytes) {
                    // A zero byte ends the text, so padding after it is not shown.
                    if (b == 0)
                        break;
                    value += QChar(QLatin1Char(char(b)));
                }
            }
            // In the log mode these texts follow each other with no line break, while outside it
            // each one is a line of its own.
            sink.RowRunOn(name + QStringLiteral("  ") + value + QLatin1Char(' ') + unit);
        }
    }
}

} // namespace respobd
