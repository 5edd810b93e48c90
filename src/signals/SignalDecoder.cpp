// Decoding of one received frame into the value cells of the signal monitor's rows.
#include "signals/SignalDecoder.h"

#include "app/AppCoreGlobals.h"
#include "app/OwnedLists.h"
#include "signals/SignalDefinitions.h"
#include "app/TavorlinApp.h"
#include "device/sinks/SignalGraphFrames.h"
#include "platform/ProgramGlobals.h"
#include "framework/SignalBits.h"
#include "signals/SignalDatabaseCaches.h"
#include "app/SignalMonitorRows.h"

SignalDefNode *g_apSignalDefHead[12] = {};
SignalDefNode *g_apSignalDefCursor[12] = {};
SignalDefNode *g_apSignalDefSpare[12] = {};

void FreeSignalDefinitions(int c)
{
    SignalDefNode *n = g_apSignalDefHead[c];
    while (n != nullptr) {
        SignalDefNode *next = n->pNext;
        delete n;
        n = next;
    }
    g_apSignalDefHead[c] = g_apSignalDefCursor[c] = g_apSignalDefSpare[c] = nullptr;
}

namespace {
// Frees the signal definitions of the twelve channels.
void ResetSignalDefinitions()
{
    for (int c = 0; c < 12; ++c)
        FreeSignalDefinitions(c);
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetSignalDefinitions);
// The application object frees the definitions with its own lists.
const bool s_ownedReg = RegisterOwnedListRelease(&ResetSignalDefinitions);

signal_decode::CSignalDecodeIndex s_index;
void ResetIndex()
{
    s_index.Clear();
}
const bool s_indexReg = platform::RegisterGlobalsReset(&ResetIndex);

constexpr uint32_t kMaxData = 72;
} // namespace

QString DataToBitStringMsbFirst(const uint8_t *data, uint32_t length)
{
    QString s;
    length = std::min(length, kMaxData);
    s.reserve(int(length) * 8);
    for (uint32_t i = 0; i < length; ++i) {
        for (int bit = 7; bit >= 0; --bit)
            s.append((data[i] >> bit) & 1 ? QLatin1Char('1') : QLatin1Char('0'));
    }
    return s;
}

QString DataToBitStringLsbFirst(const uint8_t *data, uint32_t length)
{
    QString s;
    length = std::min(length, kMaxData);
    s.reserve(int(length) * 8);
    for (uint32_t i = 0; i < length; ++i) {
        for (int bit = 0; bit < 8; ++bit)
            s.append((data[i] >> bit) & 1 ? QLatin1Char('1') : QLatin1Char('0'));
    }
    return s;
}

uint32_t ByteOrderClass(uint32_t protocolCode, uint32_t dbByteOrder)
{
    switch (protocolCode) {
    case 1:
    case 2: return dbByteOrder >= 1 && dbByteOrder <= 3 ? dbByteOrder : 0;
    case 3:
    case 4:
    case 5: return 1;
    case 6:
    case 7:
    case 8: return 2;
    default: return 0;
    }
}

uint32_t SignalStartPosition(uint32_t cls, uint32_t startByte, uint32_t startBit)
{
    return cls == 1 ? (8 - startBit) + 8 * startByte : startBit + 8 * startByte;
}

bool SignalWindowAt(const uint8_t *data, uint32_t length, uint32_t cls, uint32_t s, uint32_t bitLength, QString *window,
                    uint64_t *value)
{
    length = std::min(length, kMaxData);
    if (!signal_bits::IsByteOrder(cls) || (cls == 1 && s == 0))
        return false;
    // The window's first character: s - 1 in class 1 (it counts from 1), s otherwise. Its last character must
    // lie inside the data.
    const int64_t first = cls == 1 ? int64_t(s) - 1 : int64_t(s);
    if (!signal_bits::Fits(first, bitLength, length))
        return false;
    if (window != nullptr)
        *window = signal_bits::BitText(data, length, cls, first, bitLength);
    if (value != nullptr)
        *value = signal_bits::Raw(data, length, cls, first, bitLength);
    return true;
}

bool ExtractSignal(const uint8_t *data, uint32_t length, uint32_t cls, uint32_t startByte, uint32_t startBit,
                   uint32_t bitLength, QString *window, uint64_t *value)
{
    if (cls < 1 || cls > 3 || startBit > 7)
        return false;
    return SignalWindowAt(data, length, cls, SignalStartPosition(cls, startByte, startBit), bitLength, window, value);
}

namespace {

// The living sign after a value was written: by the count's parity for stored frames, else turned from the
// sign the cell shows, so that every live update of the row is seen.
QString LivingMark(const QString &current, uint32_t counter)
{
    if (counter != 0)
        return counter % 2 != 0 ? QStringLiteral("/") : QStringLiteral("\\");
    if (current == QLatin1String("/") || current == QLatin1String(" ") || current.isEmpty())
        return QStringLiteral("\\");
    return QStringLiteral("/");
}

// The bits of a decoded signal as text, most significant first.
QString WindowText(const uint8_t *data, uint32_t length, const signal_decode::DecodedSignal &v, uint32_t bitLength)
{
    QString window;
    SignalWindowAt(data, length, v.nClass, v.nStart, bitLength, &window, nullptr);
    return window;
}

// present: the signal lies under an embedded identifier (a database signal under an EmbeddedId row, 0 too; a
// signal added by hand names one other than 0). The frame carries it at the place the database keeps for the
// frame's multiplexor, else in its first byte. set: the pages of the signal's frame (a database signal), by which a
// multiplexor or plain signal of the stand-in page (ParamId paramId) is shown for a value no page has.
bool EmbeddedMatches(bool present, uint32_t embeddedId, uint32_t protocol, uint8_t firstByte, const MuxPlace &place,
                     const uint8_t *data, uint32_t length, const MuxPageSet *set = nullptr, uint32_t paramId = 0)
{
    if (!present)
        return true;
    uint32_t value = (protocol == 4 || protocol == 5) ? (firstByte & 0x3Fu) : firstByte;
    if (!place.IsFirstByte() && !MuxPlaceValue(place, data, length, &value))
        return false;
    return SetShowsPage(set, embeddedId, value, paramId);
}

// A bit-mapped row: the bits of the parameter that a shown signal refers to (selectedIds: the ParamIds of their
// describing parameters), from the bit-parameter, bit-mapped state-encoding and interpretation caches.
void WriteBitMapped(ISignalMonitorRows &rows, int row, int format, const SignalDefNode &def, uint32_t channel,
                    const uint8_t *data, uint32_t length, uint32_t cls, uint32_t s, const QString &window,
                    uint64_t value, uint32_t counter, const QStringList &selectedIds)
{
    const int slot = int(channel) - 1;
    rows.SetCell(row, ISignalMonitorRows::Data, QString());
    bool foundAny = false;
    for (const BitParamNode *bit = g_apBitParamHead[slot]; signal_cache::Filled(bit); bit = bit->pNext) {
        if (bit->nParamId != def.nParamId)
            continue;
        rows.SetCell(row, ISignalMonitorRows::Valid, QStringLiteral("0"));
        for (const QString &sel : selectedIds) {
            if (sel.trimmed().toUInt() != bit->nParamIdStateEncoded)
                continue;
            if (format >= 1 && format <= 3) {
                // The value's low 32 bits, in hexadecimal or as a signed decimal.
                const QString text = format == 1   ? QString::number(uint32_t(value), 16).toUpper()
                                     : format == 2 ? QString::number(int32_t(uint32_t(value)))
                                                   : window;
                rows.SetCell(row, ISignalMonitorRows::Data, text);
                rows.SetCell(row, ISignalMonitorRows::LivingSign,
                             LivingMark(rows.Cell(row, ISignalMonitorRows::LivingSign), counter));
                rows.ResetStaleness(row);
                rows.SetCell(row, ISignalMonitorRows::Valid,
                             text.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
                return;
            }
            if (format != 5)
                continue;
            uint64_t v = 0;
            if (!SignalWindowAt(data, length, cls, s + bit->nStartBitNumber, bit->nLengthInBits, nullptr, &v))
                continue;
            uint32_t listId = 0;
            bool haveList = false;
            for (const StateEncodedTypeNode *e = g_apBitMappedStateEncodingHead[slot]; signal_cache::Filled(e);
                 e = e->pNext) {
                if (e->nParamId == bit->nParamIdStateEncoded) {
                    listId = e->nInterpListId;
                    haveList = true;
                }
            }
            const InterpretationNode *hit = nullptr;
            for (const InterpretationNode *i = g_apBitMappedInterpretationHead[slot];
                 haveList && signal_cache::Filled(i); i = i->pNext) {
                if (i->nInterpListId == listId && InterpretationNamesRaw(i->nValue, v, bit->nLengthInBits)) {
                    hit = i;
                    break;
                }
            }
            if (hit != nullptr) {
                rows.SetCell(row, ISignalMonitorRows::Data,
                             rows.Cell(row, ISignalMonitorRows::Data) + bit->strParameterName + QLatin1Char(' ') +
                                 hit->strInterpretation + QStringLiteral(",  "));
                rows.SetCell(row, ISignalMonitorRows::Valid, QStringLiteral("1"));
                foundAny = true;
            } else if (!foundAny) {
                rows.SetCell(row, ISignalMonitorRows::Data, QStringLiteral(" "));
                rows.SetCell(row, ISignalMonitorRows::Valid, QStringLiteral("0"));
            }
        }
    }
    if (format == 5) {
        rows.SetCell(row, ISignalMonitorRows::LivingSign,
                     LivingMark(rows.Cell(row, ISignalMonitorRows::LivingSign), counter));
        rows.ResetStaleness(row);
    }
}

} // namespace

signal_decode::CSignalDecodeIndex &SignalDecodeIndex()
{
    return s_index;
}

const std::vector<signal_decode::DecodedSignal> &DecodeFrameValues(const ISignalMonitorRows &rows, const uint8_t *data,
                                                                   uint32_t length, uint32_t frameId, uint32_t protocol,
                                                                   uint32_t logicalChannel)
{
    std::vector<signal_decode::DecodedSignal> &out = s_index.Decoded();
    out.clear();
    if (logicalChannel < 1 || logicalChannel > 12)
        return out;
    const int ch = int(logicalChannel) - 1;
    s_index.Update(rows, ch);
    length = std::min(length, kMaxData);
    const uint8_t firstByte = length > 0 ? data[0] : 0;
    const uint32_t dbOrder = TheApp().m_anDbByteOrder[ch];
    // Database signals.
    for (const signal_decode::SignalRows &e : s_index.Definitions(ch)) {
        const SignalDefNode &d = *e.pDef;
        if (e.aRows.empty() || d.nFrameId != frameId || d.nProtocol != protocol ||
            !EmbeddedMatches(d.bEmbeddedIdPresent != 0, d.nEmbeddedId, d.nProtocol, firstByte, d.muxPlace, data,
                             length, ChannelPageSet(ch, d.nFrameId, d.nProtocol), d.nParamId))
            continue;
        const uint32_t cls = ByteOrderClass(d.nProtocol, dbOrder);
        if (cls == 0 || d.nStartBit > 7)
            continue;
        const uint32_t s = SignalStartPosition(cls, d.nStartByte, d.nStartBit);
        uint64_t value = 0;
        if (SignalWindowAt(data, length, cls, s, d.nLength, nullptr, &value))
            out.push_back({&e, cls, s, value}); // else its last bit lies past the frame's data
    }
    // Signals added without the database.
    for (const signal_decode::SignalRows &e : s_index.ManualSignals(ch)) {
        const ManualSignalRecord &m = *e.pManual;
        if (e.aRows.empty() || m.nFrameId != frameId || m.nProtocol != protocol ||
            !EmbeddedMatches(m.nEmbeddedId != 0, m.nEmbeddedId, 0, firstByte, MuxPlace(), data, length))
            continue;
        const uint32_t cls = (m.nProtocol == 1 || m.nProtocol == 2)
                                 ? (m.nByteOrder >= 1 && m.nByteOrder <= 3 ? m.nByteOrder : 0)
                                 : ByteOrderClass(m.nProtocol, 0);
        if (cls < 1 || cls > 3 || m.nStartBit > 7)
            continue;
        const uint32_t s = SignalStartPosition(cls, m.nStartByte, m.nStartBit);
        uint64_t value = 0;
        if (SignalWindowAt(data, length, cls, s, m.nLength, nullptr, &value))
            out.push_back({&e, cls, s, value});
    }
    return out;
}

void CTavorlinAppCore::DecodeFrameSignals(uint32_t, const uint8_t *data, const uint32_t *frameId,
                                          const uint32_t *dataLength, const uint32_t *protocolCode, uint32_t counter,
                                          uint32_t logicalChannel)
{
    ISignalMonitorRows *rows = GetSignalMonitorRows();
    if (g_bSignalViewOpen == 0 || rows == nullptr || logicalChannel < 1 || logicalChannel > 12)
        return;
    const uint32_t length = std::min(*dataLength, kMaxData);
    // The values first, without a text; the cells' texts are made from them below.
    const std::vector<signal_decode::DecodedSignal> &decoded =
        DecodeFrameValues(*rows, data, length, *frameId, *protocolCode, logicalChannel);
    rows->BeginFrame(counter);
    const signal_decode::CSignalDecodeIndex &index = s_index;
    for (const signal_decode::DecodedSignal &v : decoded) {
        const signal_decode::SignalRows &e = *v.pSignal;
        if (e.pDef != nullptr) {
            const SignalDefNode &def = *e.pDef;
            // The engineering cells of a floating signal need the value alone.
            const QString window = def.nDataType == 4 ? QString() : WindowText(data, length, v, def.nLength);
            for (const uint8_t row : e.aRows) {
                // Every row of this frame now shows it: a row whose slot holds the same frame is not decoded once
                // more in this tick (its living sign would turn again), as the hand-made signals' formatters do.
                g_aSignalRowFrames[row].bUpdated = 0;
                const int format = index.Format(row).nCode;
                switch (def.nDataType) {
                case 2: rows->FormatHex(format, window, row); break;
                case 3:
                case 8: rows->FormatDecimal(format, window, row, def, v.nRaw); break;
                case 4: rows->FormatEngineering(format, row, def, v.nRaw); break;
                case 5:
                    WriteBitMapped(*rows, row, format, def, logicalChannel, data, length, v.nClass, v.nStart, window,
                                   v.nRaw, counter, TheApp().m_astrBitMappedParamIds);
                    break;
                case 6:
                case 9: rows->FormatBinary(format, window, row, def, v.nRaw, counter); break;
                case 7: rows->FormatBits(format, window, row); break;
                default: break;
                }
            }
            continue;
        }
        const ManualSignalRecord &m = *e.pManual;
        const bool windowed = m.nDataType == 2 || m.nDataType == 7;
        const QString window = windowed ? WindowText(data, length, v, m.nLength) : QString();
        for (const uint8_t row : e.aRows) {
            const int format = index.Format(row).nCode;
            const int number = index.Format(row).nNumber;
            switch (m.nDataType) {
            case 2: rows->FormatAddedHex(format, window, row, m, number); break;
            case 3:
            case 8: rows->FormatScaled(format, v.nRaw, row, m, number); break;
            case 4:
            case 5: rows->FormatFloat(format, v.nRaw, row, m, number); break;
            case 6:
            case 9: rows->FormatFlag(format, v.nRaw, row, m, number); break;
            case 7: rows->FormatAddedBits(format, window, row, m, number); break;
            default: break;
            }
        }
    }
}
