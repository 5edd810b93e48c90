/*
 * Picks an information type's INI section by comparing names without regard to case or outer
 * blanks.
 */
#include "diagnostics/obd/ObdInfoTypeSection.h"

namespace obdinfo {

namespace {
bool HasSection(const platform::PrivateProfile &ini, const QString &name)
{
    for (const QString &s : ini.GetSectionNames())
        if (s.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

QString InfoTypeSection(const platform::PrivateProfile &ini, unsigned infoType)
{
    const QString hex = QString::asprintf("ITID%02X", infoType & 0xFF);
    if (HasSection(ini, hex))
        return hex;
    const QString dec = QString::asprintf("ITID%02u", infoType & 0xFF);
    // With neither section present the hexadecimal name is returned, so the result is never empty.
    return HasSection(ini, dec) ? dec : hex;
}

} // namespace obdinfo
