#pragma once
// The diagnostic service keys: while the launch services view is open and monitoring runs, a letter or digit
// pressed without Ctrl, Shift or a Windows key registers the functional identifiers for USDT on the device and
// sends the service that the key names for the current protocol mode and protocol.
#include <QString>

#include <cstdint>

// The last step of a hot-key press, after the transmit rows. Before the request the identifiers are registered
// for USDT (RegisterUsdtIds, without a wait): a digit and "a"/"A" in the OBD form, the other letters with the
// whole list.
void SendDiagServiceForHotKey(const QString &keyText, uint32_t keyCode);

// The modifier keys held during a key press (tests replace it); true when Ctrl, Shift or a Windows key is down.
using ModifierProbe = bool (*)();
void SetHotKeyModifierProbe(ModifierProbe probe);
