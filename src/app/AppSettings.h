#pragma once
// The application settings file "VXTavorlin.ini": where it lives and how its keys are read. The file is read and
// written one key at a time through the private-profile layer; a missing file, section or key gives the default.
#include "platform/PrivateProfile.h"

#include <QString>

#include <cstdint>

// The settings file's name, without a folder.
extern QString g_strAppIniFile;

// Full path of the settings file: the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config) + "/VX/"
// + g_strAppIniFile, unless a test set another path.
QString AppIniFilePath();
// Replaces the path (tests); an empty path goes back to the user's configuration folder.
void SetAppIniFilePath(const QString &path);

// The settings file as a private profile.
platform::PrivateProfile AppIni();

// A key read as text through a buffer of 255 characters and scanned as hexadecimal: "128" gives 0x128; a text
// that does not scan gives 0.
uint32_t ReadIniHex(const platform::PrivateProfile &ini, const QString &section, const QString &key,
                    const QString &defaultText);
// The leading decimal number of a text the way the C library's conversion reads it ("12abc" 12, "abc" 0, "-3" -3);
// a number beyond an int is the nearest int, never its low bits.
int DecimalPrefix(const QString &text);
// A settings-file value of a number field: all of the text (blanks around it aside) a decimal number within
// [minimum, maximum], else otherwise (no first digits of "12abc", no wrapped or cut value).
int64_t IniWholeOr(const QString &text, int64_t minimum, int64_t maximum, int64_t otherwise);
// [NOOFSCHEDULERS] MAX_SCHEDULERS, default "32", read through a buffer of 5 (at most four characters); the most
// device schedulers periodic hot-key frames may hold. A negative number or a text that is no whole number gives 0.
uint32_t ReadMaxSchedulers(const platform::PrivateProfile &ini, QString *text = nullptr);
// [SIGNAL_GRAPH] SignalGraphPoints, default "5000", read through a buffer of 255: the number of points a signal
// graph keeps. A text that is no whole number from 0 to 2^31 - 1 leaves *points as it was (false).
bool ReadSignalGraphPoints(const platform::PrivateProfile &ini, uint32_t *points);
// [DIAGNOSTICS] GMLAN, default "0": the diagnostic protocol family, 0 GMLAN or 1 ISO 14229 and OBD. Any other
// value, or a text that is no whole number, gives the default family 0.
uint8_t ReadDiagProtocolMode(const platform::PrivateProfile &ini);
// [WARNING BTR] WARNING, default "1": a nonzero whole number shows the bit-timing warning after a configuration is
// loaded. A text that is no whole number of an int gives the default (shown).
bool ReadBitTimingWarning(const platform::PrivateProfile &ini);
// [INCLUDEBITMAPSIGNAL] BITMAPFLAG, default 0: the add-signal dialog offers bit-mapped signals.
bool ReadIncludeBitmapSignals(const platform::PrivateProfile &ini);
// [PAD_RESP] ResponsePadding, default 1: the diagnostic frame dispatch shortens padded response frames to their
// real length.
bool ReadResponsePadding(const platform::PrivateProfile &ini);
