/*
 * Converts between a filter table row, a list of text cells addressed by fixed column index, and
 * the two things an editor works on: a FrameFilterTexts or an EngValFilterExchange record. Column
 * 14 tells the row kinds apart, "1" for a frame row and "2" for an engineering-value row, and the
 * meaning of columns 15 and up depends on it. The functions that make a new row start from empty
 * cells, set the ones the Write functions leave alone, then call those for the rest. The opposite
 * direction reads cells with value(), so a row that is too short gives empty texts. No state is
 * kept between calls.
 */
#include "filters/FilterRowTexts.h"

#include "filters/FilterTableImage.h"
#include "filters/SignalPatternTexts.h"
#include "platform/CLocaleNumbers.h"
#include "platform/WholeNumber.h"

#include <cstring>

namespace filters {

namespace {

QString Field(const char *field, size_t size)
{
    // strnlen stops at the first zero byte or at size, so a field filled to its last byte without
    // a terminator is not read past its end.
    return QString::fromUtf8(field, qsizetype(strnlen(field, size)));
}

// N is deduced from the array itself, so the limit follows the field's declared size; a plain
// pointer does not compile here.
template <size_t N>
void SetField(char (&field)[N], const QString &text)
{
    // Cut to the field, never in the middle of a character.
    QByteArray bytes = text.toUtf8();
    QString t = text;
    // Shortens by characters and encodes again, because the limit counts UTF-8 bytes. With N = 4,
    // "aéé" takes 5 bytes; one chop leaves "aé" with 3, which fits beside the terminator.
    while (bytes.size() > qsizetype(N) - 1) {
        t.chop(1);
        bytes = t.toUtf8();
    }
    // Zeroing the whole field first supplies the terminator and removes the tail of a longer
    // earlier text.
    std::memset(field, 0, N);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

// The value bytes as they are (an "ASC" text or packed "BCD" digits): one character per byte, as the compile of
// the rows reads them back, so the bytes the evaluation compares survive the row.
QString ByteField(const char *field, size_t size)
{
    return QString::fromLatin1(field, qsizetype(strnlen(field, size)));
}

// The counterpart of ByteField. Latin-1 gives one byte per character, so cutting at N - 1 bytes
// cannot split one, and no loop as in SetField is needed.
template <size_t N>
void SetByteField(char (&field)[N], const QString &text)
{
    const QByteArray bytes = text.toLatin1().left(qsizetype(N) - 1);
    std::memset(field, 0, N);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

// A row with all kFilterColumns cells present but empty, so that the cells can be assigned by
// index straight away.
QStringList EmptyRow()
{
    QStringList row;
    for (int c = 0; c < kFilterColumns; ++c)
        row << QString();
    return row;
}

// A byte column: a whole number of 0 to 255, all of the text; a larger one is not cut to its low bits (256
// would read as 0), it leaves the field as it was, as a column that is no number does.
void ReadU8(const QString &text, uint8_t &field)
{
    platform::ReadWholeField(QStringView(text), 0, 0xFF, false, &field);
}

void ReadFloat(const QString &text, float &field)
{
    bool ok = false;
    // The text must be a number as a whole: "1.5" is taken, while "1.5 V" or an empty cell clears
    // ok and the field keeps its value.
    const double v = text.trimmed().toDouble(&ok);
    if (ok)
        field = float(v);
}

} // namespace

int NextFilterNumber(const QStringList &numbers)
{
    if (numbers.isEmpty())
        return 1;
    const QString &last = numbers.last();
    int value = 0;
    // Reads leading digits only: "12b" gives 12 and so 13 as the next number, "b12" gives 0 and so
    // 1.
    for (QChar c : last) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            break;
        value = value * 10 + (c.unicode() - u'0');
        // Stopping here also keeps value from overflowing on a long run of digits. The result is
        // still above kMaxFilterRows, so FilterRowLimitReached refuses it.
        if (value > 100000)
            break; // far above the limit already
    }
    return value + 1;
}

bool FilterRowLimitReached(int number, int rows)
{
    // Both tests are needed: three rows ending in number 50 give 51 and fail the first, while 50
    // rows ending in number 7 give 8 and fail only the second.
    return number > kMaxFilterRows || rows >= kMaxFilterRows;
}

bool IsFilterSectionName(const QString &name)
{
    for (int c = 1; c <= kFilterChannels; ++c)
        if (name == FilterSectionLine(c))
            return true;
    return false;
}

QString PadFrameIdText(const QString &id, const QString &protocol)
{
    static const struct {
        const char *name;
        int width;
    } kWidths[] = {{"CAN - STD", 3},        {"CAN - EXT", 8}, {"J1939", 8},  {"J1850 - 3H (VPWM)", 6},
                   {"J1850 - 3H (PWM)", 6}, {"LIN_1x", 2},    {"LIN_2x", 2}, {"J1850 - 1H (VPWM)", 2}};
    for (const auto &w : kWidths)
        if (protocol == QLatin1String(w.name))
            return id.size() >= w.width ? id : QString(w.width - id.size(), u'0') + id;
    return id;
}

void NormaliseFrameFilterTexts(FrameFilterTexts &t)
{
    t.frameId = t.frameId.toUpper();
    t.data = t.data.toUpper();
    // The pattern, value and mask texts must agree. An all-zero mask makes each data bit don't
    // care, so the value and mask are replaced here even if they were filled.
    if (t.data.isEmpty()) {
        t.data = QLatin1String(kAnyData);
        t.dataStr = QLatin1String(kNoData);
        t.dataMask = QLatin1String(kNoData);
    }
}

void WriteFrameFilterRow(QStringList &row, const QString &number, FrameFilterTexts t)
{
    // t is this function's own copy, so the caller's texts stay as they were. It has to run before
    // the cells are written, as it fills in columns 4, 10 and 11 for an empty pattern.
    NormaliseFrameFilterTexts(t);
    // Indexing a list past its end is not allowed, so a short row is grown before the assignments
    // below.
    while (row.size() < kFilterColumns)
        row << QString();
    row[0] = number;
    row[1] = t.name;
    row[3] = PadFrameIdText(t.frameId, t.protocol);
    row[4] = t.data;
    row[6] = t.selLevel;
    row[7] = t.protocol;
    row[8] = t.frameData;
    row[9] = t.msgMask;
    row[10] = t.dataStr;
    row[11] = t.dataMask;
    row[12] = t.bitNib;
    row[13] = t.hexDec;
    // CompileChannelRows takes this mark as the row's kind and leaves out a row with any mark
    // other than "1" or "2".
    row[14] = QStringLiteral("1");
    row[15] = t.dataBitStates;
    row[16] = t.idBitStates;
    // These columns carry engineering values in the other row kind; clearing them leaves no old
    // values behind in a frame row.
    for (int c = 17; c < kFilterColumns; ++c)
        row[c].clear();
}

QStringList NewFrameFilterRow(int number, FrameFilterTexts t)
{
    QStringList row = EmptyRow();
    // Type and state are set here because WriteFrameFilterRow does not touch columns 2 and 5,
    // which lets an edit keep them.
    row[2] = QStringLiteral("Pass");
    row[5] = QStringLiteral("Active");
    WriteFrameFilterRow(row, QString::number(number), std::move(t));
    return row;
}

// Mirrors the column order of WriteFrameFilterRow, so a column moved there must move here too.
// Number, type and state are not part of the result.
FrameFilterTexts FrameFilterTextsOfRow(const QStringList &row)
{
    FrameFilterTexts t;
    t.name = row.value(1);
    t.frameId = row.value(3);
    t.data = row.value(4);
    t.selLevel = row.value(6);
    t.protocol = row.value(7);
    t.frameData = row.value(8);
    t.msgMask = row.value(9);
    t.dataStr = row.value(10);
    t.dataMask = row.value(11);
    t.bitNib = row.value(12);
    t.hexDec = row.value(13);
    t.dataBitStates = row.value(15);
    t.idBitStates = row.value(16);
    return t;
}

QString EngValFrameIdText(uint32_t id, const QString &protocol)
{
    if (protocol == QLatin1String("CAN - STD"))
        return QString::asprintf("%03X", id);
    if (protocol == QLatin1String("CAN - EXT") || protocol == QLatin1String("J1939"))
        return QString::asprintf("%08X", id);
    if (protocol == QLatin1String("J1850 - 3H (PWM)") || protocol == QLatin1String("J1850 - 3H (VPWM)"))
        return QString::asprintf("%06X", id);
    if (protocol == QLatin1String("J1850 - 1H (VPWM)"))
        return QString::asprintf("%02X", id);
    if (protocol == QLatin1String("LIN_1x") || protocol == QLatin1String("LIN_2x"))
        return QString::asprintf("%2X", id);
    return QString();
}

// The mask has one set bit for each identifier bit of the protocol: 07FF covers 11 bits, 1FFFFFFF
// covers 29 and 003F covers the 6 bits of a LIN identifier.
QString EngValIdMask(const QString &protocol)
{
    if (protocol == QLatin1String("CAN - STD"))
        return QStringLiteral("07FF");
    if (protocol == QLatin1String("CAN - EXT") || protocol == QLatin1String("J1939"))
        return QStringLiteral("1FFFFFFF");
    if (protocol == QLatin1String("J1850 - 3H (PWM)") || protocol == QLatin1String("J1850 - 3H (VPWM)"))
        return QStringLiteral("FFFFFF");
    if (protocol == QLatin1String("J1850 - 1H (VPWM)"))
        return QStringLiteral("00FF");
    if (protocol == QLatin1String("LIN_1x") || protocol == QLatin1String("LIN_2x"))
        return QStringLiteral("003F");
    return QString();
}

uint8_t PatternByteOrder(const EngValFilterExchange &x)
{
    const QString p = Field(x.uchProtocol, sizeof x.uchProtocol);
    if (p == QLatin1String("J1939") || p == QLatin1String("LIN_1x") || p == QLatin1String("LIN_2x"))
        return 2;
    if (p == QLatin1String("J1850 - 3H (VPWM)") || p == QLatin1String("J1850 - 3H (PWM)") ||
        p == QLatin1String("J1850 - 1H (VPWM)"))
        return 1;
    return x.uchDataFmt;
}

void WriteEngValFilterRow(QStringList &row, const EngValFilterExchange &x)
{
    while (row.size() < kFilterColumns)
        row << QString();
    const QString protocol = Field(x.uchProtocol, sizeof x.uchProtocol);
    const QString id = EngValFrameIdText(x.ulFrameId, protocol);
    auto f = [](float v) { return platform::FormatF(double(v)); };
    row[1] = Field(x.uchFilterName, sizeof x.uchFilterName);
    row[3] = id;
    row[6] = QStringLiteral("0");
    row[7] = protocol;
    row[8] = id;
    row[9] = EngValIdMask(protocol);
    row[12] = QStringLiteral("0");
    row[13] = QStringLiteral("0");
    row[14] = QStringLiteral("2");
    // In this row kind columns 15 and 16 hold two flags, where a frame row keeps its bit states.
    row[15] = QString::number(x.bFiltOnSingleVal);
    row[16] = QString::number(x.bUseDatabase);
    row[17] = f(x.fOffset);
    row[18] = f(x.fResolution);
    row[19] = f(x.fSigLowLmt);
    row[20] = f(x.fSigUppLmt);
    row[21] = f(x.fRngLowVal);
    row[22] = f(x.fRngUppVal);
    row[23] = f(x.fSigValue);
    row[24] = QString::number(x.uchChnlId);
    row[25] = QString::number(x.uchDataFmt);
    row[26] = QString::number(x.uchDataType);
    row[27] = QString::number(x.uchOperator);
    row[28] = QString::number(x.uchProtoId);
    row[29] = Field(x.uchSigAcr, sizeof x.uchSigAcr);
    row[30] = Field(x.uchSigName, sizeof x.uchSigName);
    row[31] = QString::number(x.uchSigLen);
    // Goes through ByteField rather than Field: as UTF-8, a byte above 7F could be replaced or
    // merged with its neighbours and would not come back through SetByteField.
    row[32] = ByteField(x.uchAsciiDt, sizeof x.uchAsciiDt);
    row[33] = QString::number(x.uchStrtBit);
    row[34] = QString::number(x.uchStrtByte);
    row[35] = Field(x.uchUnitDesc, sizeof x.uchUnitDesc);
    row[36] = Field(x.uchDataTypeString, sizeof x.uchDataTypeString);
    row[37] = Field(x.uchOperatorString, sizeof x.uchOperatorString);

    const QString type = row[36];
    const uint8_t order = PatternByteOrder(x);
    // Starting from the row's present texts means that a data type not handled below writes them
    // back unchanged; in a new row they are empty.
    QString d = row[4], s = row[10], m = row[11];
    // The type selects where the pattern's value comes from: ASC uses the byte text of column 32,
    // BCD the signal value as formatted text, the others the number itself. Only SNM and UNM also
    // pass on resolution and offset.
    if (type == QLatin1String("ASC")) {
        MakeAscPatternTexts(x.uchStrtByte, x.uchStrtBit, x.uchSigLen, row[32], protocol, order, d, s, m);
    } else if (type == QLatin1String("BCD")) {
        MakeBcdPatternTexts(x.uchStrtByte, x.uchStrtBit, x.uchSigLen, f(x.fSigValue), protocol, order, d, s, m);
    } else if (type == QLatin1String("SFP")) {
        MakeSfpPatternTexts(x.uchStrtByte, x.uchStrtBit, x.uchSigLen, x.fSigValue, protocol, order, d, s, m);
    } else if (type == QLatin1String("SNM") || type == QLatin1String("UNM")) {
        MakeScaledPatternTexts(x.uchStrtByte, x.uchStrtBit, x.uchSigLen, x.fSigValue, x.fResolution, x.fOffset,
                               protocol, order, d, s, m);
    } else if (type == QLatin1String("BLN") || type == QLatin1String("ENM")) {
        MakeEnumPatternTexts(x.uchStrtByte, x.uchStrtBit, x.uchSigLen, x.fSigValue, protocol, order, d, s, m);
    }
    row[4] = d;
    row[10] = s;
    row[11] = m;
}

QStringList NewEngValFilterRow(int number, const EngValFilterExchange &x)
{
    QStringList row = EmptyRow();
    row[0] = QString::number(number);
    row[2] = QStringLiteral("Pass");
    row[5] = QStringLiteral("Active");
    WriteEngValFilterRow(row, x);
    return row;
}

void FillEngValRecordFromRow(const QStringList &row, EngValFilterExchange &x)
{
    // Text cells are copied even when empty, which clears the field, whereas an unreadable numeric
    // cell leaves its field alone.
    SetField(x.uchFilterName, row.value(1));
    bool ok = false;
    const uint32_t id = row.value(3).trimmed().toUInt(&ok, 16);
    if (ok)
        x.ulFrameId = id;
    SetField(x.uchProtocol, row.value(7));
    // Only an exact "0" switches a flag off; an empty or absent cell counts as 1.
    x.bFiltOnSingleVal = row.value(15) == QLatin1String("0") ? 0 : 1;
    x.bUseDatabase = row.value(16) == QLatin1String("0") ? 0 : 1;
    ReadFloat(row.value(17), x.fOffset);
    ReadFloat(row.value(18), x.fResolution);
    ReadFloat(row.value(19), x.fSigLowLmt);
    ReadFloat(row.value(20), x.fSigUppLmt);
    ReadFloat(row.value(21), x.fRngLowVal);
    ReadFloat(row.value(22), x.fRngUppVal);
    ReadFloat(row.value(23), x.fSigValue);
    ReadU8(row.value(24), x.uchChnlId);
    const QString fmt = row.value(25);
    // Compared as text, so only these three values are accepted; anything else, even " 1", keeps
    // the record's format.
    if (fmt == QLatin1String("1") || fmt == QLatin1String("2") || fmt == QLatin1String("3"))
        x.uchDataFmt = uint8_t(fmt.toInt());
    ReadU8(row.value(26), x.uchDataType);
    ReadU8(row.value(27), x.uchOperator);
    ReadU8(row.value(28), x.uchProtoId);
    SetField(x.uchSigAcr, row.value(29));
    SetField(x.uchSigName, row.value(30));
    ReadU8(row.value(31), x.uchSigLen);
    SetByteField(x.uchAsciiDt, row.value(32));
    ReadU8(row.value(33), x.uchStrtBit);
    ReadU8(row.value(34), x.uchStrtByte);
    SetField(x.uchUnitDesc, row.value(35));
    SetField(x.uchDataTypeString, row.value(36));
    SetField(x.uchOperatorString, row.value(37));
}

} // namespace filters
