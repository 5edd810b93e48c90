/*
 * Turns the answers to one diagnostic request into rows of display text. DecodeRequest derives the
 * database slot and byte order from the request's channel and hands each usable frame to
 * DecodeResponseFrame, which goes from the embedded id to a parameter map, from there to the
 * parameters, and on to the tables of each data type. Extract cuts out the bits and refuses a
 * field that runs past the frame; its row then carries only the acronym and type code. Nothing is
 * kept between calls, so every frame queries the database afresh, and a CDBException passes
 * through DecodeResponseFrame to its caller.
 */
#include "signals/SignalFormDecoder.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/TableQuery.h"
#include "diagnostics/DiagAnswerOrder.h"
#include "diagnostics/DiagRequestList.h"
#include "framework/SignalBits.h"

#include <cmath>

namespace signal_form {

namespace {

QString S(const char *t)
{
    return QString::fromLatin1(t);
}

// Filtered look-ups on one slot's tables; every query binds its values.
class Db {
public:
    // The slot indexes the name table unchecked; DecodeRequest passes only 0 to 11.
    explicit Db(int slot) : m_strSource(QString::fromLatin1(CDbMgr::kSlotDsnNames[slot])) {}
    // The filter needs one question mark per entry of values, in the same order.
    std::vector<QVariantList> Rows(const char *table, const QStringList &columns, const char *filter,
                                   const QVariantList &values) const
    {
        CTableQuery q(m_strSource, S(table), columns);
        q.m_strFilter = S(filter);
        q.m_filterParams = values;
        q.ReadAll();
        // The query object is local, so its rows are moved out instead of copied.
        return std::move(q.m_aRows);
    }
    // An empty list means that no row matched; callers must test for it before they index a
    // column.
    QVariantList First(const char *table, const QStringList &columns, const char *filter,
                       const QVariantList &values) const
    {
        auto rows = Rows(table, columns, filter, values);
        return rows.empty() ? QVariantList() : rows.front();
    }

private:
    QString m_strSource;
};

// The range from 'A' to '}' takes in the signs between and after the letters, such as '[' and '_';
// a space, '-' or '~' falls outside.
bool Shown(uint32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= '}');
}

// One field of the frame: its bits, raw value and the texts every format shares.
struct Field {
    // While this is false the other members are just empty or 0, so a raw value of 0 means
    // something only when it is true.
    bool bFits = false;
    QString strBits;
    uint64_t nRaw = 0;
    // No leading zeros are kept: raw 10 gives "A", whatever the field's length.
    QString Hex() const { return QString::number(qulonglong(nRaw), 16).toUpper(); }
    QString Decimal() const { return QString::number(qulonglong(nRaw)); }
};

Field Extract(const uint8_t *data, uint32_t length, uint32_t order, int64_t first, uint32_t bits)
{
    Field f;
    // More than 64 bits would not go into nRaw. The tests come before BitText and Raw, which are
    // thus called only for a known byte order and a field inside the data.
    if (!signal_bits::IsByteOrder(order) || bits > 64 || !signal_bits::Fits(first, bits, length))
        return f; // no bit is read past the frame's data
    f.bFits = true;
    f.strBits = signal_bits::BitText(data, length, order, first, bits);
    f.nRaw = signal_bits::Raw(data, length, order, first, bits);
    return f;
}

QString Fixed8(double v)
{
    return QString::asprintf("%.8f", v);
}

} // namespace

// Bit 0 is the sign, 1 to 23 the mantissa, 24 the exponent's sign and 25 to 31 the exponent.
// Mantissa 125 with exponent 2 has three digits: 0.125 x 100 gives "12.50000000", or "0.00125000"
// when bit 24 is set.
QString DecimalFloatText(const QString &bits)
{
    const auto bit = [&bits](int i) { return i < bits.size() && bits.at(i) == QLatin1Char('1') ? 1u : 0u; };
    uint32_t mantissa = 0;
    for (int i = 1; i <= 23; ++i)
        mantissa = mantissa * 2 + bit(i);
    uint32_t exponent = 0;
    for (int i = 25; i <= 31; ++i)
        exponent = exponent * 2 + bit(i);
    const int digits = mantissa == 0 ? 1 : int(QString::number(mantissa).size());
    double v = double(mantissa) / std::pow(10.0, digits);
    v = bit(24) == 0 ? v * std::pow(10.0, exponent) : v / std::pow(10.0, exponent);
    // The sign is put on as text, so a zero mantissa with bit 0 set reads "-0.00000000".
    return (bit(0) != 0 ? S("-") : QString()) + Fixed8(v);
}

QString StringsText(uint64_t raw, uint32_t lengthBits)
{
    // Bits beyond the last whole byte are dropped: a length of 12 gives one character, a length
    // under 8 an empty text.
    const uint32_t bytes = std::min<uint32_t>(lengthBits / 8, 8);
    QString text;
    // Runs from the highest byte down: raw 0x414220 with 24 bits gives 'A', 'B' and, for the
    // space, '#', so "AB#".
    for (uint32_t k = bytes; k > 0; --k) {
        const uint32_t c = uint32_t((raw >> (8 * (k - 1))) & 0xFF);
        text += Shown(c) ? QChar(char16_t(c)) : QLatin1Char('#');
    }
    return text;
}

// Takes the text of a row's column 2 and compares it exactly. Each format returned here is one
// that FormatAllowed permits for the same type; a change to either function should keep that.
int DefaultFormat(const QString &typeCode)
{
    if (typeCode == S("1") || typeCode == S("2") || typeCode == S("7"))
        return kStrings;
    if (typeCode == S("3") || typeCode == S("4") || typeCode == S("8"))
        return kHex;
    if (typeCode == S("5") || typeCode == S("6") || typeCode == S("9"))
        return kInterpretation;
    return 0;
}

// For every pair allowed here DecodeResponseFrame has a column to fill. The reverse does not hold:
// types 6 and 9 get hex and decimal texts as well, which are not offered.
bool FormatAllowed(int format, int type)
{
    const auto in = [type](std::initializer_list<int> types) {
        for (int t : types) {
            if (t == type)
                return true;
        }
        return false;
    };
    switch (format) {
    case kHex: return in({1, 2, 3, 4, 5, 7, 8});
    case kBinary: return in({3, 5, 6, 8, 9});
    case kDecimal: return in({3, 4, 5, 8});
    case kEngineering: return in({3, 8});
    case kInterpretation: return in({5, 6, 9});
    case kStrings: return in({1, 2, 7});
    default: return false;
    }
}

void DecodeResponseFrame(int slot, uint32_t requestId, uint8_t embeddedId, const uint8_t *data, uint32_t length,
                         uint32_t byteOrder, std::vector<SignalFormRow> &rows)
{
    const Db db(slot);
    const auto embedded =
        db.Rows("EmbeddedId", {S("PrmMapId")}, "[MsgId] = ? AND [ProtocolId] = 1 AND [EmbeddedId] = ?",
                {qlonglong(requestId), qlonglong(embeddedId)});
    if (embedded.empty())
        return;
    // Should several rows match, the last one names the parameter map.
    const qlonglong map = embedded.back()[0].toLongLong();
    auto mapped =
        db.Rows("ParameterMapDetails", {S("ParamId"), S("StartByte"), S("StartBit")}, "[PrmMapId] = ?", {map});
    if (mapped.empty())
        return;
    // At most 255 parameters are decoded per frame.
    if (mapped.size() > 255)
        mapped.resize(255);
    for (const QVariantList &m : mapped) {
        const qlonglong id = m[0].toLongLong();
        const QVariantList p =
            db.First("Parameters", {S("ParameterAcronym"), S("LengthInBits"), S("DataTypeId")}, "[ParamId] = ?", {id});
        // A missing parameter or a type outside 1 to 9 ends the whole frame, while a missing type
        // row further down skips only its own parameter. Rows already appended stay in both cases.
        if (p.isEmpty())
            return; // the rest of the frame is not decoded
        const int type = int(p[2].toLongLong());
        if (type < 1 || type > 9)
            return;
        // Keeps the length within what a 64-bit raw value holds: a stored 80 is read as 64, a
        // negative length as 0.
        const uint32_t length64 = uint32_t(std::clamp<qlonglong>(p[1].toLongLong(), 0, 64));
        const int64_t first =
            signal_bits::FirstIndex(byteOrder, m[1].toLongLong(), std::clamp<qlonglong>(m[2].toLongLong(), 0, 7));
        const Field f = Extract(data, length, byteOrder, first, length64);
        SignalFormRow row;
        auto &col = row.astrColumns;
        col[0] = p[0].toString();
        // Type 1 is reported as 2, so the two share one code in the finished row.
        col[2] = QString::number(type == 1 ? 2 : type);
        const auto common = [&col, &f] {
            col[3] = f.Hex();
            col[4] = f.Decimal();
            col[5] = f.strBits;
        };
        // Inside this switch a break goes on to push_back and keeps the row, while a continue
        // belongs to the loop over the parameters and drops it.
        switch (type) {
        case 1:
        case 2:
            col[8] = col[1] = f.bFits ? StringsText(f.nRaw, length64) : QString();
            col[3] = f.bFits ? f.Hex() : QString();
            break;
        case 3:
        case 8: {
            const QVariantList t = db.First("TypeScaled", {S("Resolution"), S("Offset"), S("UnitId"), S("SignedFlag")},
                                            "[ParamId] = ?", {id});
            if (t.isEmpty())
                continue;
            const QVariantList u = db.First("Units", {S("UnitDescript")}, "[UnitID] = ?", {t[2].toLongLong()});
            if (u.isEmpty())
                continue;
            // The unit and scaling rows are required even when the field does not fit; only then
            // does the parameter keep a row, with its texts left empty.
            if (f.bFits) {
                common();
                col[1] = col[3];
                col[6] =
                    Fixed8(signal_bits::ScaledValue(f.nRaw, length64, type == 3, t[0].toDouble(), t[1].toDouble())) +
                    QLatin1Char(' ') + u[0].toString();
            }
            break;
        }
        case 4: {
            const QVariantList t = db.First("TypeSFP", {S("UnitId")}, "[ParamId] = ?", {id});
            if (t.isEmpty())
                continue;
            const QVariantList u = db.First("Units", {S("UnitDescript")}, "[UnitID] = ?", {t[0].toLongLong()});
            if (u.isEmpty())
                continue;
            if (f.bFits) {
                // Column 5 stays empty for this type, in line with FormatAllowed, which offers no
                // binary text for it.
                col[1] = col[3] = f.Hex();
                col[4] = DecimalFloatText(f.strBits) + QLatin1Char(' ') + u[0].toString();
            }
            break;
        }
        case 5: {
            const auto bitRows =
                db.Rows("TypeBitMapped", {S("StartBitNumber"), S("ParamIdStateEncoded")}, "[ParamId] = ?", {id});
            if (bitRows.empty())
                continue;
            QString text;
            // Each bit row leads through its own parameter and state encoding to an interpretation
            // list. A missing link leaves out that bit alone, since these continues belong to the
            // inner loop.
            for (const QVariantList &b : bitRows) {
                const QVariantList sub =
                    db.First("Parameters", {S("LengthInBits")}, "[ParamId] = ?", {b[1].toLongLong()});
                if (sub.isEmpty())
                    continue;
                const QVariantList se =
                    db.First("TypeStateEncoded", {S("InterpListId")}, "[ParamID] = ?", {b[1].toLongLong()});
                if (se.isEmpty())
                    continue;
                const QVariantList list =
                    db.First("InterpList", {S("Description")}, "[InterpListId] = ?", {se[0].toLongLong()});
                if (list.isEmpty())
                    continue;
                // The bit's sub-field lies StartBitNumber bits further on in the parameter's own stream.
                const Field v = Extract(data, length, byteOrder, first + b[0].toLongLong(),
                                        uint32_t(std::clamp<qlonglong>(sub[0].toLongLong(), 0, 64)));
                if (!v.bFits)
                    continue;
                for (const QVariantList &i : db.Rows("Interpretations", {S("Value"), S("Interpretation")},
                                                     "[InterpListId] = ?", {se[0].toLongLong()})) {
                    // Every match adds its list's description and text, each followed by a dot:
                    // "Lamp" with "On", then "Door" with "Open", gives "Lamp.On.Door.Open.".
                    if (i[0].toDouble() == QString::number(qulonglong(v.nRaw)).toDouble())
                        text += list[0].toString() + QLatin1Char('.') + i[1].toString() + QLatin1Char('.');
                }
            }
            // Bit texts found so far are dropped when the parameter as a whole does not fit.
            if (f.bFits) {
                common();
                col[1] = col[7] = text;
            }
            break;
        }
        case 6:
        case 9: {
            const QVariantList se = db.First("TypeStateEncoded", {S("InterpListId")}, "[ParamID] = ?", {id});
            if (se.isEmpty())
                continue;
            // The description itself is not used; the look-up only demands that the list exists.
            if (db.First("InterpList", {S("Description")}, "[InterpListId] = ?", {se[0].toLongLong()}).isEmpty())
                continue;
            const auto interps = db.Rows("Interpretations", {S("Value"), S("Interpretation")}, "[InterpListId] = ?",
                                         {se[0].toLongLong()});
            if (interps.empty())
                continue;
            if (f.bFits) {
                common();
                for (const QVariantList &i : interps) {
                    // The first matching value wins. Without a match column 7, and with it the
                    // shown text, stays empty while hex, decimal and binary are still there.
                    if (i[0].toDouble() == double(f.nRaw)) {
                        col[7] = i[1].toString();
                        break;
                    }
                }
                col[1] = col[7];
            }
            break;
        }
        case 7:
            if (f.bFits) {
                QString digits = f.Hex();
                // Hex digits above 9 are no decimal digits: raw 0x1A5 is shown as "1#5", while
                // column 3 keeps "1A5".
                for (QChar &c : digits) {
                    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                        c = QLatin1Char('#');
                }
                col[1] = col[8] = digits;
                col[3] = f.Hex();
            }
            break;
        default: return;
        }
        rows.push_back(std::move(row));
    }
}

std::vector<SignalFormRow> DecodeRequest(const DiagRequestNode &request)
{
    std::vector<SignalFormRow> rows;
    if (request.nChannel < 1 || request.nChannel > 12 || request.pRequestFrames == nullptr)
        return rows;
    // Channels count from 1, slots from 0; the range check above keeps the index within the 12
    // entries.
    const int slot = int(request.nChannel) - 1;
    // The fields lie in the byte order of the database they are read from: that of the request's channel.
    const uint32_t order = TheApp().m_anDbByteOrder[slot];
    try {
        // Each answering ECU's frames together, as the response view shows them.
        for (const DiagFrameRecord *r : answerorder::ByEcu(request.pResponseFrames)) {
            if (r->bFlowControl != 0 || r->bUnfilled != 0)
                continue;
            // The recorded length may exceed the stored bytes, so it is capped at the array's size
            // before any field is read.
            const uint32_t length = std::min<uint32_t>(r->nLength, sizeof r->abData);
            // The first data byte serves as the embedded id below, so a frame needs at least one.
            if (length == 0)
                continue;
            // The database is searched with the identifier of the request frame, not with that of
            // the answering frame.
            DecodeResponseFrame(slot, request.pRequestFrames->nIdentifier, r->abData[0], r->abData, length, order,
                                rows);
        }
    } catch (const CDBException &) {
        // A database that cannot be read ends the filling; the rows so far stay.
    }
    return rows;
}

} // namespace signal_form
