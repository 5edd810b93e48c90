#include "transmit/FrameDataFromDatabase.h"

#include "framework/OzmSFPMgr.h"
#include "platform/HexDigits.h"
#include "transmit/DbEditBits.h"
#include "transmit/SlotSignalTables.h"

#include <algorithm>
#include <array>

namespace tft {

namespace {

bool IsThreeByteHeader(const QString &p)
{
    return p == QLatin1String("J1850 - 3H (VPWM)") || p == QLatin1String("J1850 - 3H (PWM)");
}

int HexPairValue(const QString &text, bool *ok)
{
    const int hi = text.size() > 0 ? platform::HexDigitValue(text.at(0)) : -1;
    const int lo = text.size() > 1 ? platform::HexDigitValue(text.at(1)) : -1;
    *ok = hi >= 0 && lo >= 0;
    return *ok ? hi * 16 + lo : 0;
}

// Whether a parameter of this type description keeps its bits (the copier of the type takes it).
bool TypeKeepsBits(const QString &description, int32_t paramId, const SlotSignalTables &t)
{
    static const char *const kPlain[] = {"ENM", "BLN", "Enumerated", "Fixed Length ASCII", "ASC", "BCD"};
    for (const char *d : kPlain)
        if (description == QLatin1String(d))
            return true;
    if (description == QLatin1String("Scaled") || description == QLatin1String("SNM") ||
        description == QLatin1String("UNM"))
        return t.scaledParams.contains(paramId);
    if (description == QLatin1String("SFP"))
        return t.sfpParams.contains(paramId);
    // "BMP" and every other description: the bit-mapped members are not placed here, so none of their bits is
    // kept.
    return false;
}

} // namespace

QString ComputeDataFromDatabase(const SlotSignalTables &t, uint32_t msgId, const QString &data, const QString &protocol,
                                int flags, int byteOrder, int *dataCount)
{
    if (dataCount != nullptr)
        *dataCount = 0;
    const int32_t code = COzmSFPMgr::GetInstance()->GetProtocolCode(protocol);
    const SlotSignalTables::Frame *frame = t.FindFrame(msgId, code, (flags & 0x40) != 0);
    if (frame == nullptr)
        return QString();
    const int count = std::clamp<int>(frame->nDataCount, 0, kMaxFrameBytes);
    if (dataCount != nullptr)
        *dataCount = count;

    // The row's data, blanks dropped, filled with zeros up to the byte count.
    QString digits = data;
    digits.remove(QLatin1Char(' '));
    while (digits.size() < 2 * count)
        digits.append(QLatin1Char('0'));

    // The parameter map: the frame's own, or that of the embedded sub-frame its page names: the page in the bits
    // of the frame's multiplexor when it has a place, else in the first data byte.
    const MuxPlace &place = frame->muxPlace;
    bool embedded = false;
    bool hasMap = false;
    int32_t map = 0;
    int embeddedId = 0;
    uint32_t page = 0;
    if (!frame->bEmbedded) {
        hasMap = true;
        map = frame->nPrmMapId;
    } else if (!data.trimmed().isEmpty()) {
        bool ok = false;
        int64_t asked = HexPairValue(data.trimmed(), &ok);
        if (!place.IsFirstByte()) {
            std::array<uint8_t, kMaxFrameBytes> bytes{};
            for (int b = 0; b < count; ++b)
                bytes[size_t(b)] = uint8_t(HexPairValue(digits.mid(2 * b, 2), &ok));
            uint32_t value = 0;
            // A place the frame's data does not reach names no page: the first is taken, as for an unknown one.
            asked = MuxPlaceValue(place, bytes.data(), uint32_t(count), &value) ? int64_t(value) : -1;
        }
        const SlotSignalTables::Embedded *found = nullptr;
        const SlotSignalTables::Embedded *first = nullptr;
        for (const SlotSignalTables::Embedded &e : t.embedded) {
            if (e.nMsgId != msgId || e.nProtocolId != code)
                continue;
            if (first == nullptr)
                first = &e;
            // A page at a place is stored as its 32 bits (one above 2^31 - 1 reads back negative).
            const int64_t value = place.IsFirstByte() ? int64_t(e.nEmbeddedId) : int64_t(uint32_t(e.nEmbeddedId));
            if (value == asked) {
                found = &e;
                break;
            }
        }
        if (found == nullptr)
            found = first;
        if (found != nullptr) {
            embedded = hasMap = true;
            map = found->nPrmMapId;
            embeddedId = found->nEmbeddedId & 0xFF;
            page = uint32_t(found->nEmbeddedId);
        }
    }

    const DataBits source = DataBits::FromDataText(digits, byteOrder, count);
    DataBits result(byteOrder, count);

    // Every parameter of the map keeps its cells, when its type's copier takes it and the field lies inside the
    // frame's data (a field reaching past the data is not copied).
    if (hasMap) {
        for (const SlotSignalTables::MapDetail &d : t.mapDetails) {
            if (d.nPrmMapId != map)
                continue;
            const auto p = t.parameters.constFind(d.nParamId);
            if (p == t.parameters.cend())
                continue;
            const auto type = t.dataTypes.constFind(p->nDataTypeId);
            if (type == t.dataTypes.cend() || !TypeKeepsBits(*type, d.nParamId, t))
                continue;
            const int64_t start = FieldStartEntry(byteOrder, d.nStartByte, d.nStartBit);
            const int64_t length = p->nLengthInBits;
            if (length <= 0 || start < 0 || start + length > int64_t(count) * 8)
                continue;
            for (int64_t c = start; c < start + length; ++c)
                result.SetEntry(int(c), source.Entry(int(c)));
        }
    }
    const bool firstByte = embedded && place.IsFirstByte();
    if (firstByte && count > 0)
        for (int c = 0; c < 8; ++c)
            result.SetEntry(c, source.Entry(c));

    std::array<uint8_t, kMaxFrameBytes> bytes{};
    for (int b = 0; b < count; ++b)
        bytes[size_t(b)] = uint8_t(result.Byte(b));
    // The page chosen, in the multiplexor's bits: the frame sent decodes as that page.
    if (embedded && !place.IsFirstByte())
        SetMuxPlaceValue(place, bytes.data(), uint32_t(count), page);

    QString out;
    out.reserve(count * 3);
    for (int b = 0; b < count; ++b) {
        int value = bytes[size_t(b)];
        if (b == 0 && firstByte) {
            if (IsThreeByteHeader(protocol)) {
                bool ok = false;
                value = (HexPairValue(data.trimmed(), &ok) & 0xC0) | embeddedId;
            } else {
                value = embeddedId;
            }
        }
        out += QStringLiteral("%1 ").arg(value, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

} // namespace tft
