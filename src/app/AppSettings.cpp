/*
 * Finds the settings file and turns its texts into checked numbers and switches. AppIni makes a
 * profile on the current path; the Read functions take a profile from their caller and open none
 * themselves. Several of them share IniWholeOr, which replaces an unusable text with a fallback
 * they choose.
 */
#include "app/AppSettings.h"

#include "platform/CLocaleNumbers.h"
#include "platform/ProgramGlobals.h"
#include "platform/WholeNumber.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <cstdlib>

QString g_strAppIniFile = QStringLiteral("VXTavorlin.ini");

namespace {
QString s_iniPathOverride;

// Restores the file name only; a path set with SetAppIniFilePath outlasts the reset until another
// call replaces it or an empty path clears it.
void ResetAppSettingsGlobals()
{
    g_strAppIniFile = QStringLiteral("VXTavorlin.ini");
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetAppSettingsGlobals);
} // namespace

QString AppIniFilePath()
{
    // The path is worked out on each call, so a changed name or override counts from the next call
    // on.
    if (!s_iniPathOverride.isEmpty())
        return s_iniPathOverride;
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("VX/") + g_strAppIniFile);
}

void SetAppIniFilePath(const QString &path)
{
    s_iniPathOverride = path;
}

platform::PrivateProfile AppIni()
{
    return platform::PrivateProfile(AppIniFilePath());
}

uint32_t ReadIniHex(const platform::PrivateProfile &ini, const QString &section, const QString &key,
                    const QString &defaultText)
{
    uint32_t value = 0;
    platform::ScanHexX(ini.GetString(section, key, defaultText, 255), &value); // no number: 0
    return value;
}

int DecimalPrefix(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    const long v = std::strtol(bytes.constData(), nullptr, 10);
    // Where long has 64 bits, "3000000000" is read in full and limited here to 2147483647; a bare
    // cast would make it negative.
    return int(std::clamp<long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The fallback is returned without a range check, so a caller may pass a value outside the range
// as a mark of failure.
int64_t IniWholeOr(const QString &text, int64_t minimum, int64_t maximum, int64_t otherwise)
{
    int64_t v = 0;
    return platform::ReadWholeNumber(QStringView(text), minimum, maximum, false, &v) == platform::WholeRead::Taken
               ? v
               : otherwise;
}

uint32_t ReadMaxSchedulers(const platform::PrivateProfile &ini, QString *text)
{
    const QString value =
        ini.GetString(QStringLiteral("NOOFSCHEDULERS"), QStringLiteral("MAX_SCHEDULERS"), QStringLiteral("32"), 5);
    // The caller gets the text as it was read, even when it is no number and the count becomes 0.
    if (text != nullptr)
        *text = value;
    // A negative count is none; the text holds four characters at most, so every whole one fits.
    return uint32_t(std::max<int64_t>(IniWholeOr(value, INT32_MIN, INT32_MAX, 0), 0));
}

bool ReadSignalGraphPoints(const platform::PrivateProfile &ini, uint32_t *points)
{
    const QByteArray text =
        ini.GetString(QStringLiteral("SIGNAL_GRAPH"), QStringLiteral("SignalGraphPoints"), QStringLiteral("5000"), 255)
            .toLatin1();
    // A count that is no whole number from 0 to 2^31 - 1 is not read (a negative one was a huge count).
    const int64_t value = IniWholeOr(QString::fromLatin1(text), 0, INT32_MAX, -1);
    // Accepted values start at 0, so -1 can only be the fallback.
    if (value < 0)
        return false;
    *points = uint32_t(value);
    return true;
}

uint8_t ReadDiagProtocolMode(const platform::PrivateProfile &ini)
{
    const QString text = ini.GetString(QStringLiteral("DIAGNOSTICS"), QStringLiteral("GMLAN"), QStringLiteral("0"));
    return uint8_t(IniWholeOr(text, 0, 1, 0));
}

bool ReadBitTimingWarning(const platform::PrivateProfile &ini)
{
    const QString text = ini.GetString(QStringLiteral("WARNING BTR"), QStringLiteral("WARNING"), QStringLiteral("1"));
    // "-1" and "2" both show the warning, "0" hides it, and "abc" falls back to 1 and shows it.
    return IniWholeOr(text, INT32_MIN, INT32_MAX, 1) != 0;
}

bool ReadIncludeBitmapSignals(const platform::PrivateProfile &ini)
{
    return ini.GetInt(QStringLiteral("INCLUDEBITMAPSIGNAL"), QStringLiteral("BITMAPFLAG"), 0) != 0;
}

bool ReadResponsePadding(const platform::PrivateProfile &ini)
{
    return ini.GetInt(QStringLiteral("PAD_RESP"), QStringLiteral("ResponsePadding"), 1) != 0;
}
