/*
 * Carries decoded signals into the rows of the signal monitor and logs them. UpdateSignalCells
 * hands a received frame to the application's decoder, and the Format methods turn each signal's
 * bits into cell texts through signal_cell and write them with Apply. Only after that decoding is
 * the log line built, because SignalLogLine reads the Data cells back from the rows.
 * FrameCarriesSignal decides separately whether the frame deserves a line. Rows name their channel
 * and protocol as text, so several formatters first translate those cells back into numbers.
 */
#include "monitor/SignalCellWriter.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "signals/SignalDecoder.h"
#include "signals/SignalDefinitions.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "signals/SignalDatabaseCaches.h"

#include <QFileInfo>

#include <algorithm>

namespace {

uint32_t ProtocolCodeOfName(const QString &name)
{
    const int code = COzmSFPMgr::GetInstance()->GetProtocolCode(name);
    // Codes outside 1 to 8 become 0, so an unknown name gives ByteOrderClass a defined value.
    return code >= 1 && code <= 8 ? uint32_t(code) : 0;
}

// present: as in the decoder (a database signal under an EmbeddedId row, 0 too; one added by hand other than 0),
// carried at the place of the frame's multiplexor or in its first byte.
bool EmbeddedMatches(bool present, uint32_t embeddedId, uint32_t protocol, uint8_t firstByte, bool mask)
{
    // A signal without an embedded id is carried by every frame of its identifier and protocol.
    if (!present)
        return true;
    // With mask set, protocols 4 and 5 compare the low six bits: 0xC5 & 0x3F is 5.
    // FrameCarriesSignal passes false, so its manual signals compare the whole byte.
    const uint32_t key = mask && (protocol == 4 || protocol == 5) ? (firstByte & 0x3Fu) : firstByte;
    return embeddedId == key;
}

} // namespace

// The channel indexes both list heads as channel - 1 without a check, so the caller must have
// limited it to 1 to 12.
bool FrameCarriesSignal(uint32_t frameId, uint32_t protocol, uint32_t channel, const uint8_t *data, uint32_t length)
{
    // An empty frame counts as first byte 0, and data is not read.
    const uint8_t firstByte = length > 0 ? data[0] : 0;
    // The walk stops at the node without a successor, so that closing node is never compared. The
    // manual list below has no such node and is walked up to null.
    for (const SignalDefNode *d = g_apSignalDefHead[channel - 1]; d != nullptr && d->pNext != nullptr; d = d->pNext) {
        if (d->nFrameId != frameId || d->nProtocol != protocol)
            continue;
        if (d->bEmbeddedIdPresent == 0)
            return true;
        // The page is read at the place of the frame's multiplexor, else in its first byte; a value no page has
        // shows the stand-in page's multiplexor and plain signals.
        uint32_t value = (protocol == 4 || protocol == 5) ? (firstByte & 0x3Fu) : firstByte;
        // When the multiplexor has its own place, its value replaces the first byte. If it cannot
        // be read from this frame, the signal does not count and the search goes on.
        if (!d->muxPlace.IsFirstByte() && !MuxPlaceValue(d->muxPlace, data, length, &value))
            continue;
        if (PageShows(int(channel) - 1, frameId, protocol, d->nEmbeddedId, value, d->nParamId))
            return true;
    }
    for (const ManualSignalRecord *e = TheApp().m_apManualSignalHead[channel - 1]; e != nullptr; e = e->pNext) {
        if (e->nFrameId == frameId && e->nProtocol == protocol &&
            EmbeddedMatches(e->nEmbeddedId != 0, e->nEmbeddedId, protocol, firstByte, false))
            return true;
    }
    return false;
}

// Callers must test for 0 before subtracting 1 to index a channel table, as FormatHex and
// FormatBinary do.
uint32_t CSignalCellWriter::ChannelOfRow(int row) const
{
    const QString name = Cell(row, Channel);
    uint32_t channel = 0;
    const int count = std::min<int>(TheApp().m_nChannelCount, 12);
    for (int i = 0; i < count; ++i) {
        if (g_astrChannelNames[i] == name)
            channel = uint32_t(i + 1);
    }
    return channel;
}

// The common exit of the formatters in this class. ResetStaleness runs even when no cell is
// flagged, so a frame in an unsupported format still counts as fresh data for the row.
void CSignalCellWriter::Apply(int row, const signal_cell::Cells &c, uint32_t counter)
{
    ResetStaleness(row);
    if (c.bData)
        SetCell(row, Data, c.strData);
    if (c.bValid && Cell(row, Valid) != c.strValid)
        SetCell(row, Valid, c.strValid);
    // The current sign matters only when counter is 0: it then turns with each call, while another
    // counter sets it by being odd or even.
    if (c.bLiving)
        SetCell(row, LivingSign, signal_cell::NextLivingSign(Cell(row, LivingSign), counter));
}

void CSignalCellWriter::FormatHex(int format, const QString &window, int row)
{
    const uint32_t channel = ChannelOfRow(row);
    const uint32_t dbOrder = channel >= 1 ? TheApp().m_anDbByteOrder[channel - 1] : 0;
    // No signal definition is passed in here, so the byte order comes from the row's Protocol cell
    // and the channel's database setting, with 0 standing in when the channel is unknown.
    const uint32_t order = ByteOrderClass(ProtocolCodeOfName(Cell(row, Protocol)), dbOrder);
    Apply(row, signal_cell::Ascii(format, window, order), m_nCounter);
}

void CSignalCellWriter::FormatDecimal(int format, const QString &window, int row, const SignalDefNode &def,
                                      uint64_t value)
{
    const uint32_t channel = ChannelOfRow(row);
    const ScaledTypeNode *type = FindScaledType(channel, def.nParamId);
    // Without a scaled type there is neither a value nor limits to judge, so the row stays exactly
    // as it was and its staleness is not reset.
    if (type == nullptr)
        return;
    // A missing unit is passed on as null; it only blocks the engineering format, and the others
    // still show the value.
    const ValueTextNode *unit = FindUnit(channel, type->nUnitId);
    const int digits = signal_cell::DigitsOf(Cell(row, DF));
    Apply(row, signal_cell::Numeric(format, window, value, def.nLength, *type, unit, digits), m_nCounter);
}

void CSignalCellWriter::FormatEngineering(int format, int row, const SignalDefNode &def, uint64_t value)
{
    const uint32_t channel = ChannelOfRow(row);
    // Float signals have their own type table. As in FormatDecimal, a missing entry leaves the row
    // untouched, staleness included.
    const SfpTypeNode *type = FindSfpType(channel, def.nParamId);
    if (type == nullptr)
        return;
    const ValueTextNode *unit = FindUnit(channel, type->nUnitId);
    const int digits = signal_cell::DigitsOf(Cell(row, DF));
    Apply(row, signal_cell::Sfp(format, value, def.nLength, unit, digits), m_nCounter);
}

void CSignalCellWriter::FormatBinary(int format, const QString &window, int row, const SignalDefNode &def,
                                     uint64_t value, uint32_t counter)
{
    const uint32_t channel = ChannelOfRow(row);
    const InterpretationNode *list = channel >= 1 && channel <= 12 ? g_apInterpretationHead[channel - 1] : nullptr;
    // Uses the counter handed in by the caller, whereas the other formatters here use m_nCounter
    // from BeginFrame.
    Apply(row, signal_cell::StateEncoded(format, def.nDataType, window, value, def.nInterpListId, list), counter);
}

void CSignalCellWriter::FormatBits(int format, const QString &window, int row)
{
    Apply(row, signal_cell::Bcd(format, window), m_nCounter);
}

void CSignalCellWriter::FormatAddedHex(int format, const QString &window, int row, const ManualSignalRecord &e, int)
{
    // For protocols 1 and 2 the byte order is a property of the signal entered by hand; for the
    // others it follows from the protocol alone, with 0 as database order.
    const uint32_t order = (e.nProtocol == 1 || e.nProtocol == 2) ? e.nByteOrder : ByteOrderClass(e.nProtocol, 0);
    Apply(row, signal_cell::Ascii(format, window, order), m_nCounter);
}

void CSignalCellWriter::FormatAddedBits(int format, const QString &window, int row, const ManualSignalRecord &, int)
{
    Apply(row, signal_cell::Bcd(format, window), m_nCounter);
}

QString SignalLogLine(const ISignalMonitorRows &rows, const QString &timeText, bool textLayout)
{
    // The widths are minimums: a longer text is not cut and pushes the later columns to the right.
    // In CSV each cell, the last included, is followed by a comma, so time T with cells A and B
    // gives "T,A,B,".
    QString line =
        textLayout ? QString::asprintf("%18s", timeText.toLatin1().constData()) : timeText + QLatin1Char(',');
    const int count = rows.RowCount();
    for (int row = 0; row < count; ++row) {
        const QString data = rows.Cell(row, ISignalMonitorRows::Data);
        if (textLayout)
            line += QString::asprintf("%30s", data.toLatin1().constData());
        else
            line += data + QLatin1Char(',');
    }
    return line + QStringLiteral("\r\n");
}

void UpdateSignalCells(const uint32_t *frameId, const uint8_t *data, const uint32_t *length, const uint32_t *,
                       const uint32_t *channel, const uint32_t *protocol)
{
    if (frameId == nullptr || data == nullptr || length == nullptr || channel == nullptr || protocol == nullptr)
        return;
    ISignalMonitorRows *rows = GetSignalMonitorRows();
    // The channel is checked here because FrameCarriesSignal relies on it for its array index.
    if (g_bSignalViewOpen == 0 || rows == nullptr || *channel < 1 || *channel > 12)
        return;
    CTavorlinApp &app = TheApp();
    app.DecodeFrameSignals(0, data, frameId, length, protocol, 0, *channel);

    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // The cells are already updated at this point, so these conditions decide only about the log.
    // The length is capped at 72, as FrameCarriesSignal expects.
    if (store->m_SignalLog.bEnable == 0 || !FrameCarriesSignal(*frameId, *protocol, *channel, data, std::min(*length, 72u)))
        return;
    // Only the part after the last dot counts: "run.TXT" selects the text layout, "run.txt.csv" or
    // a name without extension selects CSV.
    const bool textLayout =
        QFileInfo(store->m_SignalLog.strFileName).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
    const QString time = COzmSFPMgr::GetInstance()->FormatElapsedTime(store->m_nLastRxTimeStamp);
    // The line holds the Data cell of every row, so rows this frame did not touch repeat their
    // last value.
    app.WriteSignalLogText(SignalLogLine(*rows, time, textLayout));
}
