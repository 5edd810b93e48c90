#include "app/AppSettings.h"

#include "platform/CLocaleNumbers.h"
#include "platform/ProgramGlobals.h"

#include <QDir>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

QString g_strAppIniFile = QStringLiteral("VXTavorlin.ini");

namespace {
QString s_iniPathOverride;

void ResetAppSettingsGlobals()
{
    g_strAppIniFile = QStringLiteral("VXTavorlin.ini");
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetAppSettingsGlobals);
} // namespace

QString AppIniFilePath()
{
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
    return int(std::strtol(bytes.constData(), nullptr, 10));
}

uint32_t ReadMaxSchedulers(const platform::PrivateProfile &ini, QString *text)
{
    const QString value =
        ini.GetString(QStringLiteral("NOOFSCHEDULERS"), QStringLiteral("MAX_SCHEDULERS"), QStringLiteral("32"), 5);
    if (text != nullptr)
        *text = value;
    const int n = DecimalPrefix(value);
    return n < 0 ? 0u : uint32_t(n);
}

bool ReadSignalGraphPoints(const platform::PrivateProfile &ini, uint32_t *points)
{
    const QByteArray text =
        ini.GetString(QStringLiteral("SIGNAL_GRAPH"), QStringLiteral("SignalGraphPoints"), QStringLiteral("5000"), 255)
            .toLatin1();
    int value = 0;
    if (std::sscanf(text.constData(), "%d", &value) != 1)
        return false;
    *points = uint32_t(value);
    return true;
}

bool ReadIncludeBitmapSignals(const platform::PrivateProfile &ini)
{
    return ini.GetInt(QStringLiteral("INCLUDEBITMAPSIGNAL"), QStringLiteral("BITMAPFLAG"), 0) != 0;
}

bool ReadResponsePadding(const platform::PrivateProfile &ini)
{
    return ini.GetInt(QStringLiteral("PAD_RESP"), QStringLiteral("ResponsePadding"), 1) != 0;
}
