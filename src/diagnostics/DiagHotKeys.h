#pragma once
// The diagnostic service keys: while the launch services view is open and monitoring runs, a letter or digit
// pressed without Ctrl, Shift or a Windows key registers the functional identifiers for USDT on the device and
// sends the service that the key names for the current protocol mode and protocol.
#include <QString>

#include <cstdint>

// The last step of a hot-key press, after the transmit rows.
void SendDiagServiceForHotKey(const QString &keyText, uint32_t keyCode);
// The USDT registration before a service key's request (kind 1 for "1", "2", "3", "5"-"9" and "a"/"A", 8 for
// the other letters, else 0). Does nothing while offline.
void RegisterUsdtForHotKey(int kind);
// Removes each functional identifier that equals an earlier one (the first stays, order kept) and lowers the
// count accordingly.
void DeduplicateFunctionalIds();

// The modifier keys held during a key press (tests replace it); true when Ctrl, Shift or a Windows key is down.
using ModifierProbe = bool (*)();
void SetHotKeyModifierProbe(ModifierProbe probe);
