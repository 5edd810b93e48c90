// The cell formatters of the signals added by hand: the value in the row's display format, the Valid state and
// the living sign of one signal monitor row, once a new frame for the row has been decoded.
#include "app/TavorlinAppSignals.h"

#include "app/AppCoreGlobals.h"
#include "device/sinks/SignalGraphFrames.h"
#include "framework/OzmSFPMgr.h"
#include "monitor/SignalCellFormat.h"
#include "framework/SignalBits.h"

#include <algorithm>
#include <cmath>

namespace {

using Col = ISignalMonitorRows::Column;

// The living sign after one more value: "\" after "/", a single blank or nothing, else "/".
QString TurnedSign(const QString &previous)
{
    return previous == QLatin1String("/") || previous == QLatin1String(" ") || previous.isEmpty() ? QStringLiteral("\\")
                                                                                                  : QStringLiteral("/");
}

void ClearPending(int row)
{
    if (row >= 0 && row < int(kSignalRowFrames))
        g_aSignalRowFrames[row].bUpdated = 0;
}

// The cells sit at column c + offset; the signal monitor passes c = 1 (Data 3, Living Sign 4, Valid 6).
int At(int c, int offset)
{
    return c + offset;
}

// The Valid cell is written only when it changes, so that the row is repainted in its new colour once.
void SetValid(ISignalMonitorRows &list, int row, int c, const QString &text)
{
    if (list.Cell(row, At(c, 5)) != text)
        list.SetCell(row, At(c, 5), text);
}

} // namespace

void CTavorlinAppSignals::FormatSignalCellFloat(int format, ISignalMonitorRows &list, int row, int c,
                                                const ManualSignalRecord &signal, uint64_t raw, int d)
{
    ClearPending(row);
    if (g_bSignalViewOpen == 0)
        return;
    list.SetCell(row, At(c, 5), QStringLiteral("1"));
    const uint32_t low = uint32_t(raw);
    if (format == 1) {
        list.SetCell(row, At(c, 2), QString::asprintf("%X", low));
    } else if (format == 2) {
        const QString text = COzmSFPMgr::GetInstance()->IeeeBitsToText(QString::asprintf("%08X", low));
        list.SetCell(row, At(c, 2),
                     signal_cell::FixedText(static_cast<long double>(text.toDouble()), d) + QStringLiteral("  ") +
                         signal.strUnit);
    }
    const QString previous = format == 1 || format == 2 ? list.Cell(row, At(c, 3)) : QString();
    list.SetCell(row, At(c, 3), TurnedSign(previous));
}

void CTavorlinAppSignals::FormatSignalCellScaled(int format, const QString &bits, ISignalMonitorRows &list, int row,
                                                 int c, const ManualSignalRecord &signal, uint64_t raw, int d)
{
    ClearPending(row);
    if (g_bSignalViewOpen == 0)
        return;
    const double e = signal_bits::ScaledValue(raw, uint32_t(bits.size()), signal.nDataType == 3,
                                              double(signal.fResolution), double(signal.fOffset));
    const bool inRange = !std::isnan(e) && e <= double(signal.fUpperLimit) && e >= double(signal.fLowerLimit);
    SetValid(list, row, c, inRange ? QStringLiteral("1") : QStringLiteral("2"));
    switch (format) {
    case 1: list.SetCell(row, At(c, 2), QString::asprintf("%llX", static_cast<unsigned long long>(raw))); break;
    case 2: list.SetCell(row, At(c, 2), QString::asprintf("%d", int32_t(uint32_t(raw)))); break;
    case 3: list.SetCell(row, At(c, 2), bits); break;
    case 4:
        list.SetCell(row, At(c, 2),
                     signal_cell::FixedText(static_cast<long double>(e), d) + QStringLiteral("  ") + signal.strUnit);
        break;
    default: return;
    }
    list.SetCell(row, At(c, 3), TurnedSign(list.Cell(row, At(c, 3))));
}

void CTavorlinAppSignals::FormatSignalCellFlag(int format, const QString &bits, ISignalMonitorRows &list, int row,
                                               int c, const ManualSignalRecord &signal, uint64_t raw, int dataType)
{
    ClearPending(row);
    if (g_bSignalViewOpen == 0)
        return;
    if (dataType == 9)
        SetValid(list, row, c, QStringLiteral("1"));
    else if (dataType == 6)
        SetValid(list, row, c, QStringLiteral("0"));
    if (format == 3) {
        list.SetCell(row, At(c, 2), bits);
        list.SetCell(row, At(c, 5), bits.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
    } else if (format == 5 && signal.aInterpretations.empty()) {
        // Without any interpretation every value would be a blank: the raw value is shown instead.
        list.SetCell(row, At(c, 2), signal_cell::UnsignedText(raw));
        list.SetCell(row, At(c, 5), QStringLiteral("1"));
    } else if (format == 5) {
        // An interpretation's value is a 32-bit number of the field, compared unsigned with the raw value.
        const auto hit = std::find_if(signal.aInterpretations.begin(), signal.aInterpretations.end(),
                                      [raw](const auto &p) { return uint64_t(uint32_t(int64_t(p.first))) == raw; });
        const bool found = hit != signal.aInterpretations.end();
        list.SetCell(row, At(c, 2), found ? hit->second : QStringLiteral(" "));
        list.SetCell(row, At(c, 5), found ? QStringLiteral("1") : QStringLiteral("0"));
    } else {
        return;
    }
    list.SetCell(row, At(c, 3), TurnedSign(list.Cell(row, At(c, 3)).trimmed()));
}
