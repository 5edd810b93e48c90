#pragma once
// The signal monitor rows that a configuration load hands to the monitor view it reopens, and the mark that the
// monitor's signals were configured while its view was closed (the SignalMonitor element's two forms).
#include <QStringList>

#include <cstdint>

// Five texts per signal: name, channel number text, protocol name, display format, Manual Added text.
extern QStringList g_astrReopenSignalRows;
extern int32_t g_nReopenSignalCount;
// Set by a save that finds signal lists after the monitor view was closed; a load assigns it from the file.
extern uint32_t g_bSignalsConfiguredWithSigMonClosed;

// The reopen rows as the eight-cell rows the monitor view builds its list from (empty run-time and Valid
// cells), replacing the kept rows; the reopen rows are used up.
void HandReopenRowsToSignalView();
