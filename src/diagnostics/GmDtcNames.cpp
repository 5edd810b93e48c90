#include "diagnostics/GmDtcNames.h"

#include "diagnostics/DiagRequestList.h"
#include "framework/OzmGlobalsMgr.h"

namespace gmdtc {

namespace {
QString NameOf(unsigned code)
{
    QString name = COzmGlobalsMgr::GetInstance()->DtcName(uint16_t(code));
    while (!name.isEmpty() && (name.back() == QLatin1Char(' ') || name.back() == QLatin1Char('\r') ||
                               name.back() == QLatin1Char('\n') || name.back() == QLatin1Char('\t')))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Unknown") : name;
}
} // namespace

QString GetGmDtcName(const QString &code)
{
    // Read as "%X" does: leading blanks, then the longest run of hexadecimal digits.
    const QString text = code.trimmed();
    int digits = 0;
    while (digits < text.size() && digits < 8 && QStringLiteral("0123456789abcdefABCDEF").contains(text[digits]))
        ++digits;
    if (digits == 0)
        return QStringLiteral("Unknown");
    bool ok = false;
    const qulonglong value = text.left(digits).toULongLong(&ok, 16);
    if (!ok || value > 0xFFFF)
        return QStringLiteral("Unknown");
    return NameOf(unsigned(value));
}

QString GetGmDtcNameFromRecord(const DiagFrameRecord *record)
{
    if (record == nullptr)
        return QString();
    if (record->abData[1] == 0 && record->abData[2] == 0 && record->abData[3] == 0)
        return QString();
    return NameOf(unsigned(record->abData[1]) * 256 + record->abData[2]);
}

} // namespace gmdtc
