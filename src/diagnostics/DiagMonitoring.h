#pragma once
// The diagnostic steps of Monitoring Start and Monitoring Stop, for monitoring control to call.

// Start: the run-time diagnostic state reset (0x7DF flag recomputed, data-packet capture, USDT registration
// flags, response rows), the open response view prepared ("Response : 0 / 0", pickers emptied and disabled),
// the request list emptied and the OBD identifier groups of the diagnostic channel freed.
void DiagOnMonitoringStart();
// Stop: the data-packet capture closed, the "&Display" button of the open response view enabled when the
// current request is a read by packet identifier (0xAA), and the diagnostic channel set to the active one.
void DiagOnMonitoringStop();
// Empties the identifier groups of the OBD modes 01, 02, 06, 08 and 09 whose list holds a group keyed by the
// diagnostic channel (the whole list of such a mode is emptied).
void ClearObdIdGroups();
