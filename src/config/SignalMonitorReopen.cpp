/*
 * Holds the signal rows a configuration load has read until the monitor view is reopened, then
 * hands them over in the two layouts the view side takes. The hand-over empties the holding list,
 * so a second call without a new load replaces the view's rows with none.
 */
#include "config/SignalMonitorReopen.h"

#include "app/TavorlinApp.h"
#include "platform/ProgramGlobals.h"
#include "signals/SignalStore.h"

#include <algorithm>

QStringList g_astrReopenSignalRows;
int32_t g_nReopenSignalCount = 0;
uint32_t g_bSignalsConfiguredWithSigMonClosed = 0;

namespace {

void ResetReopenRows()
{
    g_astrReopenSignalRows.clear();
    g_nReopenSignalCount = 0;
    g_bSignalsConfiguredWithSigMonClosed = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetReopenRows);

} // namespace

void HandReopenRowsToSignalView()
{
    CTavorlinApp &app = TheApp();
    QStringList rows;
    // Only complete groups of five count: 12 texts give 2 rows, and the last 2 texts are passed
    // over.
    const int n = int(g_astrReopenSignalRows.size()) / 5;
    for (int r = 0; r < n && r < int(CTavorlinAppSignals::kMaxSignalRows); ++r) {
        const QStringList c = g_astrReopenSignalRows.mid(r * 5, 5);
        rows << c[0] << c[1] << c[2] << QString() << QString() << c[3] << QString() << c[4];
        app.m_anSignalValid[r] = 0;
    }
    app.m_astrSignalViewTexts = rows;
    // The monitor that the loader opens next builds its rows from these five cells a row, whichever way it
    // was opened.
    g_nSignalMonitorRows = std::min<int>(n, int(CTavorlinAppSignals::kMaxSignalRows));
    // Copied before the list is cleared, and cut to the same row limit as the texts above.
    g_astrSignalMonitorCells = g_astrReopenSignalRows.mid(0, 5 * g_nSignalMonitorRows);
    g_astrReopenSignalRows.clear();
    g_nReopenSignalCount = 0;
}
