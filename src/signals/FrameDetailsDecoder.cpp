/*
 * Turns the listed texts of one frame into names and readable values by querying the signal
 * database of the frame's channel. DecodeFrameDetails picks the slot, protocol and byte order,
 * finds the frame's row, and for a multiplexed frame replaces its parameter map by that of the
 * page the data selects. It then collects the map's parameters with their type names and lets a
 * Decoder turn each into text. The Decoder looks up position, length, type rows and unit through
 * Db, one query per look-up, and takes the bits through signal_bits. A failure ends in strMessage.
 */
#include "signals/FrameDetailsDecoder.h"
#include "database/PagePattern.h"

#include "database/MultiplexorPlaces.h"
#include "database/StandInPages.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/ColumnValues.h"
#include "database/DbMgr.h"
#include "database/TableQuery.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "platform/HexDigits.h"
#include "framework/SignalBits.h"
#include "signals/SignalDatabaseCaches.h"
#include "signals/SignalStore.h"

#include <algorithm>
#include <cmath>

namespace frame_details_bits {

FrameData DataBytes(const QString &data, bool *hasData)
{
    QString text = data;
    text.remove(QLatin1Char(' '));
    // Tested after the blanks are gone, so a text of blanks alone counts as no data.
    if (hasData != nullptr)
        *hasData = !text.isEmpty();
    FrameData out;
    const qsizetype digits = std::min<qsizetype>(text.size(), qsizetype(2 * out.bytes.size()));
    // Even positions fill the high half of a byte, odd ones the low half: "A5 3" becomes the bytes
    // A5 and 30, and the count below rounds up to 2.
    for (qsizetype i = 0; i < digits; ++i)
        out.bytes[size_t(i / 2)] |= uint8_t(platform::HexDigitOrLowBits(text.at(i)) << (i % 2 == 0 ? 4 : 0));
    out.nCount = uint32_t((digits + 1) / 2);
    return out;
}

uint32_t BitLayout(int byteOrder)
{
    // A channel without a known byte order reads its fields most significant bit first from the start bit.
    return byteOrder == 1 || byteOrder == 2 ? uint32_t(byteOrder) : uint32_t(signal_bits::kMotorolaBackward);
}

} // namespace frame_details_bits

namespace {
using namespace frame_details_bits;
QString S(const char *t)
{
    return QString::fromLatin1(t);
}

// Nothing is kept between calls. Callers index a row by a column's place in the columns list, so
// reordering a list means changing the indexes beside it.
class Db {
public:
    explicit Db(const QString &source) : m_strSource(source) {}
    std::vector<QVariantList> Rows(const char *table, const QStringList &columns, const char *filter,
                                   const QVariantList &values) const
    {
        CTableQuery q(m_strSource, S(table), columns);
        q.m_strFilter = S(filter);
        q.m_filterParams = values;
        q.ReadAll();
        return q.m_aRows;
    }
    // The first row's column values, or none.
    QVariantList First(const char *table, const QStringList &columns, const char *filter,
                       const QVariantList &values) const
    {
        // An empty list stands for no row, so callers must test it before they index into it.
        const auto rows = Rows(table, columns, filter, values);
        return rows.empty() ? QVariantList() : rows.front();
    }

private:
    QString m_strSource;
};

struct Param {
    qlonglong id = 0;
    QString strName;
    qlonglong type = 0;
    QString strType;
};

class Decoder {
public:
    Decoder(const Db &db, const FrameData &data, int order, bool hasData)
        : m_db(db), m_data(data), m_nOrder(order), m_nLayout(BitLayout(order)), m_bHasData(hasData)
    {
    }
    // Chooses the reading by the type's description, which may be a short code or a long name. An
    // unknown or missing description gives an empty text.
    QString Decode(const Param &p) const
    {
        const QString &t = p.strType;
        // A field whose last bit lies past the frame's data has no value; a frame without data decodes as zeros.
        if (m_bHasData && !signal_bits::Fits(First(p.id), Length(p.id), m_data.nCount))
            return QString();
        if (t == S("ENM") || t == S("BLN") || t == S("Enumerated"))
            return StateEncoded(p.id);
        if (t == S("SNM") || t == S("UNM") || t == S("Scaled"))
            return Scaled(p.id);
        if (t == S("SFP"))
            return Sfp(p.id);
        if (t == S("BMP"))
            return BitMapped(p.id);
        if (t == S("ASC") || t == S("Fixed Length ASCII"))
            return Ascii(p.id);
        if (t == S("BCD"))
            return Bcd(p.id);
        return QString();
    }

private:
    // Clamped to 0 to 64 because raw values are held in 64 bits: a stored -3 counts as 0 and 80 as
    // 64. A parameter without a row has length 0.
    uint32_t Length(qlonglong id) const
    {
        const QVariantList r = m_db.First("Parameters", {S("LengthInBits")}, "[ParamId] = ?", {id});
        return r.isEmpty() ? 0 : uint32_t(std::min<qlonglong>(std::max<qlonglong>(r[0].toLongLong(), 0), 64));
    }
    // The field's start bit as signal_bits counts it. The forward layout numbers each byte from
    // its most significant bit, so byte 2, bit 7 is 8 * 2 + 7 - 7 = 16 there, while the other
    // layouts give 16 + 7 = 23. The mask keeps the start bit within its byte.
    uint32_t First(qlonglong id) const
    {
        const QVariantList r =
            m_db.First("ParameterMapDetails", {S("StartByte"), S("StartBit")}, "[ParamId] = ?", {id});
        const uint32_t startByte = r.isEmpty() ? 0 : uint32_t(r[0].toLongLong());
        const uint32_t startBit = r.isEmpty() ? 0 : uint32_t(r[1].toLongLong()) & 7;
        return m_nLayout == signal_bits::kMotorolaForward ? 8 * startByte + 7 - startBit : 8 * startByte + startBit;
    }
    uint64_t Raw(uint32_t p, uint32_t l) const
    {
        return signal_bits::Raw(m_data.bytes.data(), m_data.nCount, m_nLayout, p, l);
    }
    // Bit k counted from the field's most significant end, as Sfp needs it to build its digits.
    uint32_t Bit(uint32_t p, uint32_t l, uint32_t k) const
    {
        return signal_bits::TakenBit(m_data.bytes.data(), m_data.nCount, m_nLayout, p, l, k);
    }
    // found tells a missing unit row from a unit whose text is empty; Sfp depends on the
    // difference, Scaled does not.
    QString Unit(qlonglong unitId, bool *found) const
    {
        const QVariantList r = m_db.First("Units", {S("UnitDescript")}, "[UnitID] = ?", {unitId});
        *found = !r.isEmpty();
        return r.isEmpty() ? QString() : r[0].toString();
    }
    // The parameter leads to an interpretation list, and the list to the texts. For an 8-bit field
    // with raw value 255, both the entry 255 and the entry -1 match; an entry such as 1.5 is
    // passed over because it is no whole number.
    QString StateEncoded(qlonglong id) const
    {
        const QVariantList se = m_db.First("TypeStateEncoded", {S("InterpListId")}, "[ParamID] = ?", {id});
        const qlonglong list = se.isEmpty() ? 0 : se[0].toLongLong();
        const uint32_t l = Length(id);
        const uint64_t raw = Raw(First(id), l);
        QString text;
        int64_t value = 0;
        for (const QVariantList &r :
             m_db.Rows("Interpretations", {S("Value"), S("Interpretation")}, "[InterpListId] = ?", {list}))
            if (WholeInterpretationValue(r[0].toDouble(), &value) && InterpretationNamesRaw(value, raw, l))
                text = r[1].toString(); // the last match wins
        // A value without a text of its own shows its number.
        return text.isEmpty() ? QString::number(raw) : text;
    }
    // Without a TypeScaled row there is no value. A missing unit still leaves the number, with
    // eight decimals and a trailing blank.
    QString Scaled(qlonglong id) const
    {
        const QVariantList t = m_db.First("TypeScaled", {S("SignedFlag"), S("UnitId"), S("Resolution"), S("Offset")},
                                          "[ParamId] = ?", {id});
        if (t.isEmpty())
            return QString();
        const uint32_t l = Length(id);
        const uint32_t p = First(id);
        const double e =
            signal_bits::ScaledValue(Raw(p, l), l, t[0].toLongLong() != 0, t[2].toDouble(), t[3].toDouble());
        bool found = false;
        const QString unit = Unit(t[1].toLongLong(), &found);
        return QString::asprintf("%.8f", e) + QLatin1Char(' ') + unit;
    }
    QString Sfp(qlonglong id) const
    {
        const QVariantList t = m_db.First("TypeSFP", {S("UnitId")}, "[ParamId] = ?", {id});
        if (t.isEmpty())
            return QString();
        const uint32_t l = Length(id);
        const uint32_t p = First(id);
        // The field's bits from its most significant end, four to a digit; a short last group is dropped.
        QString hex;
        for (uint32_t g = 0; g + 4 <= l; g += 4) {
            int digit = 0;
            // Each bit is shifted in from the right: 1, 0, 1, 0 makes 1, 2, 5, 10, written as "A".
            for (uint32_t k = 0; k < 4; ++k)
                digit = (digit << 1) | int(Bit(p, l, g + k));
            hex += QString::asprintf("%X", digit);
        }
        bool found = false;
        const QString unit = Unit(t[0].toLongLong(), &found);
        // Unlike a scaled value, this one is not shown at all without its unit row.
        if (!found)
            return QString();
        return COzmSFPMgr::GetInstance()->IeeeBitsToText(hex) + QLatin1Char(' ') + unit;
    }
    // Builds a comma-separated list with one entry for each described bit group: the describing
    // parameter's name, then its state. With data that is the matching text, as in "Lamp On";
    // without data it is every possible text, as in "Lamp,Off On".
    QString BitMapped(qlonglong id) const
    {
        const uint32_t p0 = First(id);
        QString text;
        for (const QVariantList &bm :
             m_db.Rows("TypeBitMapped", {S("StartBitNumber"), S("ParamIdStateEncoded")}, "[ParamId] = ?", {id})) {
            const qlonglong sub = bm[1].toLongLong();
            for (const QVariantList &se : m_db.Rows("TypeStateEncoded", {S("InterpListId")}, "[ParamID] = ?", {sub})) {
                if (!text.isEmpty())
                    text += S(", ");
                const QVariantList name = m_db.First("Parameters", {S("ParameterName")}, "[ParamId] = ?", {sub});
                text += name.isEmpty() ? QString() : name[0].toString();
                const uint32_t ls = Length(sub);
                const auto interps = m_db.Rows("Interpretations", {S("Value"), S("Interpretation")},
                                               "[InterpListId] = ?", {se[0].toLongLong()});
                if (m_bHasData) {
                    // StartBitNumber is an offset from the start of the whole field and is added
                    // in the layout's own bit count.
                    const uint32_t at = p0 + uint32_t(bm[0].toLongLong());
                    // The name is already in the text by now, so it stays in the list without a
                    // state.
                    if (!signal_bits::Fits(at, ls, m_data.nCount))
                        continue; // a bit past the frame's data shows no state
                    const uint64_t v = Raw(at, ls);
                    int64_t value = 0;
                    // Every matching text is appended, where StateEncoded keeps just the last. A
                    // value without a match leaves the bare name, with no number in its place.
                    for (const QVariantList &r : interps)
                        if (WholeInterpretationValue(r[0].toDouble(), &value) && InterpretationNamesRaw(value, v, ls))
                            text += QLatin1Char(' ') + r[1].toString();
                } else {
                    for (size_t i = 0; i < interps.size(); ++i)
                        text += (i == 0 ? QLatin1Char(',') : QLatin1Char(' ')) + interps[i][1].toString();
                }
            }
        }
        return text;
    }
    QString Ascii(qlonglong id) const
    {
        if (!m_bHasData)
            return QString();
        const uint32_t l = Length(id);
        const uint64_t raw = Raw(First(id), l);
        QString lsbFirst;
        // Takes whole bytes from the low end of the raw value; bits left over at the top are
        // dropped.
        for (uint32_t g = 0; g + 8 <= l; g += 8) {
            const uint32_t c = uint32_t((raw >> g) & 0xFF);
            // Blank, digits and the codes 0x41 to 0x7D are shown as they are; anything else
            // becomes '#', a hyphen (0x2D) included.
            const bool shown = c == 0x20 || (c >= 0x30 && c <= 0x39) || (c >= 0x41 && c <= 0x7D);
            lsbFirst += shown ? QChar(char16_t(c)) : QLatin1Char('#');
        }
        // The raw value 0x4142 gives "BA" here, lowest byte first. Byte order 2 shows it so, any
        // other order shows the reverse, "AB". The test uses the order as passed in, not the
        // layout derived from it.
        if (m_nOrder == 2)
            return lsbFirst;
        QString msbFirst;
        for (qsizetype i = lsbFirst.size(); i > 0; --i)
            msbFirst += lsbFirst.at(i - 1);
        return msbFirst;
    }
    QString Bcd(qlonglong id) const
    {
        if (!m_bHasData)
            return S("0");
        const uint32_t l = Length(id);
        const uint64_t raw = Raw(First(id), l);
        QString text;
        // Goes from the highest whole group of four bits down: 0x1A in 8 bits gives "1#", since A
        // is no decimal digit, and a 10-bit field loses its top two bits. g is unsigned, so the
        // loop must stop at 4 and not test for a value below zero.
        for (uint32_t g = (l / 4) * 4; g >= 4; g -= 4) {
            const uint32_t d = uint32_t((raw >> (g - 4)) & 0xF);
            text += d <= 9 ? QString::asprintf("%d", int(d)) : S("#");
        }
        return text;
    }

    // Both references point at objects of the caller, which must outlive the decoder.
    const Db &m_db;
    const FrameData &m_data;
    int m_nOrder;
    uint32_t m_nLayout; // the stream layout and bit order of m_nOrder
    bool m_bHasData;
};

} // namespace

FrameDetailsResult DecodeFrameDetails(const FrameDetailsTexts &t)
{
    FrameDetailsResult out;
    const QString notFound = S("Frame does not exist in the database.");
    int slot = 0;
    // The cap keeps the index within the twelve database slots. A channel name that matches none
    // leaves slot at 0.
    const int channels = std::min<int>(TheApp().m_nChannelCount, 12);
    for (int c = 0; c < channels; ++c)
        if (g_astrChannelNames[c] == t.strChannel) {
            slot = c;
            break;
        }
    const uint32_t protocol = SignalProtocolCode(t.strProtocol);
    // Protocols 1 and 2 follow the byte order set for the channel's database; 3 to 5 are always
    // read with order 1 and the rest with order 2.
    const int order = protocol == 1 || protocol == 2   ? int(TheApp().m_anDbByteOrder[slot])
                      : protocol >= 3 && protocol <= 5 ? 1
                                                       : 2;
    const bool j1850_3h = protocol == 4 || protocol == 5;
    if (j1850_3h)
        out.strEmbeddedLabel = S("Secondary Id");
    if (COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[slot] == 0) {
        out.strMessage = notFound;
        return out;
    }
    try {
        const Db db(QString::fromLatin1(CDbMgr::kSlotDsnNames[slot]));
        bool ok = false;
        // The listed id is read as hexadecimal, so "7DF" looks for MsgId 2015. A text that is no
        // such number gives 0.
        const qlonglong id = qlonglong(t.strFrameId.trimmed().toUInt(&ok, 16));
        const QStringList frameColumns = {S("MsgName"), S("Acronym"), S("EmbeddedIDFlag"), S("RTR_bit"), S("PrmMapID")};
        // A frame stored without the RTR bit is preferred; the second query accepts one with it
        // only when the first finds nothing.
        QVariantList frame = db.First("CommandId", frameColumns, "[MsgId] = ? AND [ProtocolId] = ? AND [RTR_bit] = 0",
                                      {id, qlonglong(protocol)});
        if (frame.isEmpty())
            frame = db.First("CommandId", frameColumns, "[MsgId] = ? AND [ProtocolId] = ? AND [RTR_bit] <> 0",
                             {id, qlonglong(protocol)});
        if (frame.isEmpty()) {
            out.strMessage = notFound;
            return out;
        }
        // A text of blanks alone passes this test and is decoded later with hasData false.
        if (t.strData.isEmpty()) {
            out.strMessage = S("Frame does not contains the data.");
            return out;
        }
        qlonglong map = frame[4].toLongLong();
        std::vector<uint32_t> plainOnly; // with standIn: the only parameters shown
        bool standIn = false;
        if (frame[2].toLongLong() != 0) {
            // The page is read where the database keeps the frame's multiplexor, else from the first byte.
            MuxPlace place;
            for (const MuxPlaceRow &r : ReadMuxPlaceRows(QString::fromLatin1(CDbMgr::kSlotDsnNames[slot]))) {
                // The cast compares the stored id as unsigned 32 bits, so a negative one still
                // matches the listed id. If several rows match, the last one counts.
                if (qlonglong(uint32_t(r.nMsgId)) == id && r.nProtocolId == int32_t(protocol))
                    place = r.place;
            }
            bool okByte = false;
            uint32_t embedded = t.strData.left(2).toUInt(&okByte, 16);
            if (!place.IsFirstByte()) {
                bool hasData = false;
                const frame_details_bits::FrameData bytes = frame_details_bits::DataBytes(t.strData, &hasData);
                if (!MuxPlaceValue(place, bytes.bytes.data(), bytes.nCount, &embedded)) {
                    out.strMessage = notFound;
                    return out;
                }
            } else if (j1850_3h) {
                // Only the low six bits select the page for protocols 4 and 5: a first byte of C5
                // gives 5.
                embedded &= 0x3F;
            }
            QVariantList e =
                db.First("EmbeddedId", {S("PrmMapId")}, kFramePageFilter, {id, qlonglong(protocol), PageBound(embedded)});
            if (e.isEmpty()) {
                // A value no page has: the frame's multiplexor and plain signals, from the stand-in page.
                for (MuxPageSet &set : ReadPageSets(QString::fromLatin1(CDbMgr::kSlotDsnNames[slot]))) {
                    if (qlonglong(set.nFrameId) == id && set.nProtocol == protocol) {
                        e = db.First("EmbeddedId", {S("PrmMapId")}, kFramePageFilter,
                                     {id, qlonglong(protocol), PageBound(set.nStandIn)});
                        plainOnly = std::move(set.aPlainParams);
                        standIn = true;
                    }
                }
            }
            if (e.isEmpty()) {
                out.strMessage = notFound;
                return out;
            }
            // The same value 26 is shown as "26" for protocols 4 and 5 and as "1A" when it comes
            // from another place; a first-byte value is shown just as the data text spells it.
            out.strEmbeddedId = j1850_3h             ? QString::number(embedded)
                                : place.IsFirstByte() ? t.strData.left(2)
                                                      : QString::number(embedded, 16).toUpper();
            map = e[0].toLongLong();
        }
        // From here on no early return is left, so a message can only come from an exception.
        out.strProtocol = t.strProtocol;
        out.strFrameId = t.strFrameId;
        out.strChannel = t.strChannel;
        out.strFrameName = frame[0].toString();
        out.strFrameAcronym = frame[1].toString();
        out.strFrameType = frame[3].toLongLong() != 0 ? S("Remote") : S("Normal");

        std::vector<Param> params;
        // The first 64 rows of the map are the frame's parameters; one of them without its own row is dropped
        // after, so that the rows beyond the 64th never take its place.
        size_t mapRows = 0;
        for (const QVariantList &d : db.Rows("ParameterMapDetails", {S("ParamId")}, "[PrmMapId] = ?", {map})) {
            if (++mapRows > 64)
                break;
            const QVariantList p =
                db.First("Parameters", {S("ParameterName"), S("DataTypeId")}, "[ParamId] = ?", {d[0].toLongLong()});
            if (p.isEmpty())
                continue; // no row of its own: the parameter is dropped
            // A parameter whose identifier is no 32-bit number is none of the stand-in page's plain signals.
            const std::optional<uint32_t> paramId = Whole32(d[0]);
            // The binary search needs plainOnly in ascending order, so ReadPageSets has to deliver
            // it sorted.
            if (standIn && (!paramId || !std::binary_search(plainOnly.begin(), plainOnly.end(), *paramId)))
                continue; // a signal of the stand-in page's own
            Param param;
            param.id = d[0].toLongLong();
            param.strName = p[0].toString();
            param.type = p[1].toLongLong();
            // A parameter without a type row keeps an empty type name; it is still listed, with an
            // empty value.
            const QVariantList type = db.First("DataTypes", {S("Description")}, "[DataTypeId] = ?", {param.type});
            param.strType = type.isEmpty() ? QString() : type[0].toString();
            params.push_back(param);
        }
        bool hasData = false;
        const FrameData bytes = DataBytes(t.strData, &hasData);
        const Decoder decoder(db, bytes, order, hasData);
        // Rows keep the order of the map, and a parameter that cannot be decoded still gets its
        // row.
        for (const Param &p : params)
            out.aRows.emplace_back(p.strName, decoder.Decode(p));
    } catch (const CDBException &e) {
        // Header fields and rows filled before the exception stay in the result, so callers must
        // look at strMessage first.
        out.strMessage = e.m_strError;
    }
    return out;
}
