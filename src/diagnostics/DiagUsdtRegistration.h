#pragma once
// The registration of the functional diagnostic identifiers with the device's USDT layer, sent before a service
// of the launch list or of a service key goes out. One set of rules for both: in GMLAN mode a registration goes
// out once per monitoring run and setup, and again only when the form changes between the OBD form (0x7DF left
// out) and the full list; in ISO 14229 / OBD mode on every call, with the identifier block on "CAN - STD".
#include <cstdint>

// The wait after a GMLAN registration of the OBD form before the OBD request may follow.
constexpr int kUsdtObdFormWaitMs = 200;

// Registers the identifiers for a service. obdRow: the service is one of the OBD modes 01 to 09, whose
// registration leaves 0x7DF out. Does nothing while offline. Returns true when wantWait is set and a GMLAN
// registration of the OBD form went out to the device: the request must then wait kUsdtObdFormWaitMs.
bool RegisterUsdtIds(bool obdRow, bool wantWait);

// Removes each functional identifier that equals an earlier one (the first stays, order kept) and lowers the
// count accordingly.
void DeduplicateFunctionalIds();

// The two low bytes of an identifier exchanged, higher bits dropped.
constexpr uint32_t SwapLowIdBytes(uint32_t id)
{
    return ((id & 0xFFu) << 8) | ((id >> 8) & 0xFFu);
}
