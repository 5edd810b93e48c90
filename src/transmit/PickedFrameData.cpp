#include "transmit/PickedFrameData.h"

#include "database/ProtocolByteOrder.h"
#include "framework/OzmSFPMgr.h"
#include "platform/CLocaleNumbers.h"
#include "transmit/DbEditBits.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tft {

namespace {

constexpr int kMaxDataCount = 64;
constexpr uint32_t kRemoteFlag = 64;

enum class Pass { Enumerated, Scaled };

bool OfPass(const QString &type, Pass pass)
{
    if (pass == Pass::Enumerated)
        return type == QLatin1String("ENM") || type == QLatin1String("BLN") || type == QLatin1String("Enumerated");
    return type == QLatin1String("SNM") || type == QLatin1String("UNM") || type == QLatin1String("Scaled");
}

uint64_t TwosComplement(int64_t n, int length)
{
    // 2^length + n, held in 64 bits: the field keeps its low length bits of it.
    return n < 0 ? AddBitWeight(uint64_t(n), length) : uint64_t(n);
}

// The value a signal of the map is written with; false when it has none.
bool DefaultOf(const DbEditTables &t, int32_t paramId, int length, Pass pass, uint64_t *value)
{
    if (pass == Pass::Enumerated) {
        const std::optional<int32_t> list = t.InterpListOf(paramId);
        if (!list)
            return false;
        const std::vector<DbEditTables::Interpretation> entries = t.InterpretationsOf(*list);
        if (entries.empty())
            return false;
        // Truncated toward zero (an integral value is its own raw integer, held to the 64-bit range).
        *value = TwosComplement(ToRawInteger(std::trunc(entries.front().dValue)), length);
        return true;
    }
    const DbEditTables::Scaled *s = t.FindScaled(paramId);
    // A resolution of 0 makes no raw value.
    if (s == nullptr || s->dResolution == 0.0 || !std::isfinite(s->dResolution))
        return false;
    *value = ScaledDefaultRaw(s->dDefaultValue, s->dOffset, s->dResolution, length);
    return true;
}

} // namespace

uint64_t ScaledDefaultRaw(double defaultValue, double offset, double resolution, int length)
{
    const double d = platform::AtoF(platform::CFormat("%.8f", defaultValue));
    return TwosComplement(ToRawInteger((d - offset) / resolution), length);
}

PickedFrameData BuildPickedFrameData(const DbEditTables &tables, uint32_t id, const QString &protocol,
                                     int channelByteOrder, uint32_t flags)
{
    PickedFrameData out;
    const int code = COzmSFPMgr::GetInstance()->GetProtocolCode(protocol);
    const DbEditTables::Frame *frame = tables.FindFrame(id, code, (flags & kRemoteFlag) != 0);
    if (frame == nullptr)
        return out;
    out.bFound = true;
    out.nDataCount = std::clamp<int32_t>(frame->nDataCount, 0, kMaxDataCount);
    const int order = ByteOrderOfProtocol(protocol, channelByteOrder);
    DataBits bits(order == kByteOrderNone ? int(kIntel) : order, out.nDataCount);

    bool hasMap = !frame->bEmbedded;
    int32_t map = frame->nPrmMapId;
    bool hasEmbedded = false;
    int32_t embedded = 0;
    if (frame->bEmbedded) {
        for (const DbEditTables::Embedded &e : tables.embedded) {
            if (e.nMsgId == id && e.nProtocolId == code) {
                hasMap = hasEmbedded = true;
                map = e.nPrmMapId;
                embedded = e.nEmbeddedId;
                break;
            }
        }
    }
    if (hasMap && order != kByteOrderNone) {
        // Each signal at its row of this map, the enumerated ones first, then the scaled ones; the bit-mapped and
        // the other types stay 0.
        for (Pass pass : {Pass::Enumerated, Pass::Scaled}) {
            for (const DbEditTables::MapDetail &d : tables.mapDetails) {
                if (d.nPrmMapId != map)
                    continue;
                const DbEditTables::Parameter *p = tables.FindParameter(d.nParamId);
                const QString *type = p != nullptr ? tables.FindDataType(p->nDataTypeId) : nullptr;
                if (type == nullptr || !OfPass(*type, pass) || p->nLengthInBits <= 0)
                    continue;
                uint64_t value = 0;
                if (!DefaultOf(tables, d.nParamId, p->nLengthInBits, pass, &value))
                    continue;
                // A field reaching past the data is not written.
                const int64_t start = FieldStartEntry(order, d.nStartByte, d.nStartBit);
                if (start < 0 || start > INT32_MAX || !bits.Covers(int(start), p->nLengthInBits))
                    continue;
                bits.WriteField(int(start), p->nLengthInBits, value);
            }
        }
    }
    if (hasEmbedded && out.nDataCount > 0)
        bits.SetByte(0, embedded & 0xFF);
    QStringList bytes;
    for (int b = 0; b < out.nDataCount; ++b)
        bytes << QString::asprintf("%02X", unsigned(bits.Byte(b)));
    out.strData = bytes.join(QLatin1Char(' '));
    return out;
}

} // namespace tft
