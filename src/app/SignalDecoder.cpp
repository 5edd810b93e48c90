// Decoding of one received frame into the value cells of the signal monitor's rows.
#include "app/SignalDecoder.h"

#include "app/AppCoreGlobals.h"
#include "app/SignalDefinitions.h"
#include "app/TavorlinApp.h"
#include "platform/ProgramGlobals.h"
#include "signals/SignalBits.h"
#include "signals/SignalDatabaseCaches.h"
#include "signals/SignalMonitorRows.h"

// One list per channel, index 0 for channel 1. The decoder reads a node only while it has a
// successor, so the last node of a list is not decoded.
SignalDefNode *g_apSignalDefHead[12] = {};
SignalDefNode *g_apSignalDefCursor[12] = {};
SignalDefNode *g_apSignalDefSpare[12] = {};

// The index must be 0..11; it is not checked here. An empty list is allowed.
void FreeSignalDefinitions(int c)
{
    SignalDefNode *n = g_apSignalDefHead[c];
    while (n != nullptr) {
        SignalDefNode *next = n->pNext;
        delete n;
        n = next;
    }
    // Only nodes reachable from the head are deleted; the cursor and the spare are cleared with it
    // so that neither keeps pointing at a freed node.
    g_apSignalDefHead[c] = g_apSignalDefCursor[c] = g_apSignalDefSpare[c] = nullptr;
}

namespace {
void ResetSignalDefinitions()
{
    for (int c = 0; c < 12; ++c)
        FreeSignalDefinitions(c);
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetSignalDefinitions);

// Upper limit in bytes for the data that is looked at; longer lengths are cut to it, so a bit text
// has at most 576 characters.
constexpr uint32_t kMaxData = 72;
} // namespace

// Writes each byte with bit 7 first, so 0x05 becomes 00000101.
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

// Writes each byte with bit 0 first, so 0x05 becomes 10100000; the bytes themselves stay in data
// order.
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

// Only protocol codes 1 and 2 follow the database's byte order; codes 3 to 5 are fixed to class 1
// and codes 6 to 8 to class 2. The result 0 means that the signal cannot be placed, and the
// decoder skips it.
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

// Class 1 counts from 1 at bit 7 of byte 0, the other classes from 0 at bit 0. Byte 1, bit 7 is
// therefore position (8 - 7) + 8 = 9 in class 1 and 7 + 8 = 15 otherwise. The start bit must be
// 0..7, which callers check first, because the class 1 subtraction is unsigned.
uint32_t SignalStartPosition(uint32_t cls, uint32_t startByte, uint32_t startBit)
{
    return cls == 1 ? (8 - startBit) + 8 * startByte : startBit + 8 * startByte;
}

bool SignalWindowAt(const uint8_t *data, uint32_t length, uint32_t cls, uint32_t s, uint32_t bitLength, QString *window,
                    uint64_t *value)
{
    length = std::min(length, kMaxData);
    // Position 0 does not exist in class 1 and would put the first character at -1.
    if (!signal_bits::IsByteOrder(cls) || (cls == 1 && s == 0))
        return false;
    // The window's first character: s - 1 in class 1 (it counts from 1), s otherwise. Its last character must
    // lie inside the data.
    const int64_t first = cls == 1 ? int64_t(s) - 1 : int64_t(s);
    if (!signal_bits::Fits(first, bitLength, length))
        return false;
    // Either output may be null when the caller needs only the other; on failure neither is
    // written.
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

// The code is the name's place in the table plus one, so the order of the entries matters. An
// unknown name gives 0, which matches no definition that gets as far as the row comparison, since
// those have codes 1 to 8.
uint32_t ProtocolCodeOfName(const QString &name)
{
    static const char *const kNames[] = {
        "CAN - STD", "CAN - EXT", "J1850 - 1H (VPWM)", "J1850 - 3H (VPWM)", "J1850 - 3H (PWM)", "J1939",
        "LIN_1x",    "LIN_2x"};
    for (uint32_t i = 0; i < 8; ++i) {
        if (name == QLatin1String(kNames[i]))
            return i + 1;
    }
    return 0;
}

// Takes the number before the first colon: "2:10" gives 2. Text that is no number gives 0.
int FormatCode(const QString &df)
{
    // A display format without ':' names no format: nothing is written for it.
    if (!df.contains(QLatin1Char(':')))
        return 0;
    return df.section(QLatin1Char(':'), 0, 0).trimmed().toInt();
}

// Takes the number between the first and second colon: "2:10" gives 10, and a missing or
// non-numeric part gives 0.
int FormatNumber(const QString &df)
{
    return df.section(QLatin1Char(':'), 1, 1).trimmed().toInt();
}

// The living sign after a value was written: by the count's parity for stored frames, else turned from the
// sign the cell shows, so that every live update of the row is seen.
QString LivingMark(const QString &current, uint32_t counter)
{
    // Odd counts give the slash and even counts the backslash, so a stored frame shows the same
    // sign each time it is decoded.
    if (counter != 0)
        return counter % 2 != 0 ? QStringLiteral("/") : QStringLiteral("\\");
    // A count of 0 turns the sign instead: an empty cell becomes a backslash, then a slash, then a
    // backslash again.
    if (current == QLatin1String("/") || current == QLatin1String(" ") || current.isEmpty())
        return QStringLiteral("\\");
    return QStringLiteral("/");
}

bool EmbeddedMatches(uint32_t embeddedId, uint32_t protocol, uint8_t firstByte)
{
    // An identifier of 0 means that the frame has no embedded one, so any first byte will do.
    if (embeddedId == 0)
        return true;
    // Protocol codes 4 and 5 compare only the low six bits: a first byte of 0xC5 matches the
    // embedded identifier 0x05.
    const uint32_t key = (protocol == 4 || protocol == 5) ? (firstByte & 0x3Fu) : firstByte;
    return embeddedId == key;
}

// A bit-mapped row: the bits of the parameter that a shown signal refers to (selectedIds: the ParamIds of their
// describing parameters), from the bit-parameter, bit-mapped state-encoding and interpretation caches.
void WriteBitMapped(ISignalMonitorRows &rows, int row, int format, const SignalDefNode &def, uint32_t channel,
                    const uint8_t *data, uint32_t length, uint32_t cls, uint32_t s, const QString &window,
                    uint64_t value, uint32_t counter, const QStringList &selectedIds)
{
    const int slot = int(channel) - 1;
    // Emptied first because format 5 builds its text by appending to this cell; otherwise the
    // texts of the previous frame would stay in front.
    rows.SetCell(row, ISignalMonitorRows::Data, QString());
    bool foundAny = false;
    for (const BitParamNode *bit = g_apBitParamHead[slot]; signal_cache::Filled(bit); bit = bit->pNext) {
        if (bit->nParamId != def.nParamId)
            continue;
        rows.SetCell(row, ISignalMonitorRows::Valid, QStringLiteral("0"));
        for (const QString &sel : selectedIds) {
            if (sel.trimmed().toUInt() != bit->nParamIdStateEncoded)
                continue;
            // These formats show the signal as a whole, not its parts, so the first selected bit
            // parameter settles the row and the function returns. The low word FFFFFFFF reads as
            // FFFFFFFF in format 1 and as -1 in format 2.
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
            // The part's start counts from the signal's own position s, in the same class. A part
            // that runs past the data is left out, and the others are still shown.
            if (!SignalWindowAt(data, length, cls, s + bit->nStartBitNumber, bit->nLengthInBits, nullptr, &v))
                continue;
            uint32_t listId = 0;
            bool haveList = false;
            // Runs to the end of the cache without stopping, so the last entry for the parameter
            // decides the list.
            for (const StateEncodedTypeNode *e = g_apBitMappedStateEncodingHead[slot]; signal_cache::Filled(e);
                 e = e->pNext) {
                if (e->nParamId == bit->nParamIdStateEncoded) {
                    listId = e->nInterpListId;
                    haveList = true;
                }
            }
            const InterpretationNode *hit = nullptr;
            // Without haveList, a parameter that has no encoding entry would search list 0. Here
            // the first match wins. The cast keeps a negative nValue at 32 bits: -1 is compared as
            // FFFFFFFF, not as a sign-extended 64-bit number.
            for (const InterpretationNode *i = g_apBitMappedInterpretationHead[slot];
                 haveList && signal_cache::Filled(i); i = i->pNext) {
                if (i->nInterpListId == listId && uint64_t(uint32_t(i->nValue)) == v) {
                    hit = i;
                    break;
                }
            }
            if (hit != nullptr) {
                // Each hit adds the parameter's name, its text and a separator, so several
                // selected parts share one cell.
                rows.SetCell(row, ISignalMonitorRows::Data,
                             rows.Cell(row, ISignalMonitorRows::Data) + bit->strParameterName + QLatin1Char(' ') +
                                 hit->strInterpretation + QStringLiteral(",  "));
                rows.SetCell(row, ISignalMonitorRows::Valid, QStringLiteral("1"));
                // Once set, a later part without a text can no longer blank the cell or mark the
                // row invalid.
                foundAny = true;
            } else if (!foundAny) {
                rows.SetCell(row, ISignalMonitorRows::Data, QStringLiteral(" "));
                rows.SetCell(row, ISignalMonitorRows::Valid, QStringLiteral("0"));
            }
        }
    }
    // Done once after all parts, not for each hit, so the row counts as updated even when no part
    // had a text; turning the sign at each hit would cancel out after two.
    if (format == 5) {
        rows.SetCell(row, ISignalMonitorRows::LivingSign,
                     LivingMark(rows.Cell(row, ISignalMonitorRows::LivingSign), counter));
        rows.ResetStaleness(row);
    }
}

} // namespace

// Runs in two passes over the channel's signals, first those of the database and then those added
// by hand. Each pass filters by frame, cuts the signal's bits out once, and writes them to each
// row that shows the signal. The pointer arguments are read without a null test, so they must be
// valid once a signal view is open. The counter is 0 for live frames.
void CTavorlinAppCore::DecodeFrameSignals(uint32_t, const uint8_t *data, const uint32_t *frameId,
                                          const uint32_t *dataLength, const uint32_t *protocolCode, uint32_t counter,
                                          uint32_t logicalChannel)
{
    ISignalMonitorRows *rows = GetSignalMonitorRows();
    if (g_bSignalViewOpen == 0 || rows == nullptr || logicalChannel < 1 || logicalChannel > 12)
        return;
    const uint32_t length = std::min(*dataLength, kMaxData);
    // A frame without data must not be read; the substitute 0 then matches only signals without an
    // embedded identifier.
    const uint8_t firstByte = length > 0 ? data[0] : 0;
    const uint32_t ch = logicalChannel - 1;
    // Rows from the 51st on are not updated by either pass.
    const int rowCount = std::min(rows->RowCount(), 50);
    // Comes before any cell is written, and also when no signal of the frame turns out to be
    // shown.
    rows->BeginFrame(counter);

    // Database signals.
    for (SignalDefNode *def = g_apSignalDefHead[ch]; def != nullptr && def->pNext != nullptr; def = def->pNext) {
        if (def->nFrameId != *frameId || def->nProtocol != *protocolCode ||
            !EmbeddedMatches(def->nEmbeddedId, def->nProtocol, firstByte))
            continue;
        const uint32_t cls = ByteOrderClass(def->nProtocol, m_anDbByteOrder[ch]);
        // A start bit above 7 would spoil the position computed next, and class 0 has no position
        // at all.
        if (cls == 0 || def->nStartBit > 7)
            continue;
        const uint32_t s = SignalStartPosition(cls, def->nStartByte, def->nStartBit);
        QString window;
        uint64_t value = 0;
        if (!SignalWindowAt(data, length, cls, s, def->nLength, &window, &value))
            continue; // the signal's last bit lies past the frame's data
        // The scan goes on after a match, since the same signal may stand in several rows with
        // different display formats.
        for (int row = 0; row < rowCount; ++row) {
            if (rows->Cell(row, ISignalMonitorRows::Signal) != def->strKey ||
                rows->Cell(row, ISignalMonitorRows::Channel) != g_astrChannelNames[ch] ||
                ProtocolCodeOfName(rows->Cell(row, ISignalMonitorRows::Protocol)) != def->nProtocol)
                continue;
            // Read for each row, because the format belongs to the row while the data type belongs
            // to the signal.
            const int format = FormatCode(rows->Cell(row, ISignalMonitorRows::DF));
            // The signal's data type picks the writer and the row's format code refines it; a type
            // without a case leaves the row as it was.
            switch (def->nDataType) {
            case 2: rows->FormatHex(format, window, row); break;
            case 3:
            case 8: rows->FormatDecimal(format, window, row, *def, value); break;
            case 4: rows->FormatEngineering(format, row, *def, value); break;
            case 5:
                WriteBitMapped(*rows, row, format, *def, logicalChannel, data, length, cls, s, window, value, counter,
                               TheApp().m_astrBitMappedParamIds);
                break;
            case 6:
            case 9: rows->FormatBinary(format, window, row, *def, value, counter); break;
            case 7: rows->FormatBits(format, window, row); break;
            default: break;
            }
        }
    }

    // Signals added without the database.
    for (const ManualSignalRecord *e = TheApp().m_apManualSignalHead[ch]; e != nullptr; e = e->pNext) {
        // Protocol 0 is passed on purpose here: it switches off the six-bit comparison, so an
        // added signal's embedded identifier must equal the whole first byte. With 0xC5 in the
        // data, 0x05 does not match. This list is walked to its very last record, unlike the
        // database list.
        if (e->nFrameId != *frameId || e->nProtocol != *protocolCode || !EmbeddedMatches(e->nEmbeddedId, 0, firstByte))
            continue;
        // An added signal brings its own byte order for codes 1 and 2, in place of the channel
        // database's. An order outside 1..3 gives class 0, which the extraction below refuses.
        const uint32_t cls = (e->nProtocol == 1 || e->nProtocol == 2)
                                 ? (e->nByteOrder >= 1 && e->nByteOrder <= 3 ? e->nByteOrder : 0)
                                 : ByteOrderClass(e->nProtocol, 0);
        QString window;
        uint64_t value = 0;
        if (!ExtractSignal(data, length, cls, e->nStartByte, e->nStartBit, e->nLength, &window, &value))
            continue;
        // The signal column holds both acronyms joined in this form, for example Speed<>Engine, so
        // equal signal names in different frames stay apart.
        const QString key = e->strSignalAcronym + QStringLiteral("<>") + e->strFrameAcronym;
        for (int row = 0; row < rowCount; ++row) {
            // The same name may be added on another channel: only this channel's row takes the value.
            if (rows->Cell(row, ISignalMonitorRows::Signal) != key ||
                rows->Cell(row, ISignalMonitorRows::Channel) != g_astrChannelNames[ch])
                continue;
            const QString df = rows->Cell(row, ISignalMonitorRows::DF);
            const int format = FormatCode(df);
            // The part after the colon goes to the writers of added signals; the database writers
            // above get only the format code.
            const int number = FormatNumber(df);
            // The data types are grouped differently from the database switch: 5 goes with 4 to
            // the float writer here, whereas above it means a bit-mapped row.
            switch (e->nDataType) {
            case 2: rows->FormatAddedHex(format, window, row, *e, number); break;
            case 3:
            case 8: rows->FormatScaled(format, value, row, *e, number); break;
            case 4:
            case 5: rows->FormatFloat(format, value, row, *e, number); break;
            case 6:
            case 9: rows->FormatFlag(format, value, row, *e, number); break;
            case 7: rows->FormatAddedBits(format, window, row, *e, number); break;
            default: break;
            }
        }
    }
}
