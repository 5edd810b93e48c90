#include "framework/DeviceAddressRules.h"

#include "platform/PrivateProfile.h"

#include <QStringList>

uint32_t AddressPartFromText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 3)
        return kInvalidAddressPart;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return kInvalidAddressPart;
    const uint32_t v = t.toUInt();
    return v <= 255 ? v : kInvalidAddressPart;
}

uint32_t AddressPartFromNumber(int64_t value)
{
    return value >= 0 && value <= 255 ? uint32_t(value) : kInvalidAddressPart;
}

uint32_t ReadAddressPart(const platform::PrivateProfile &ini, const QString &section, const QString &key,
                         uint32_t defaultPart)
{
    const QString text = ini.GetString(section, key, QString());
    if (text.trimmed().isEmpty())
        return defaultPart;
    return AddressPartFromText(text);
}

bool ParseDeviceAddressText(const QString &text, uint32_t parts[4])
{
    const QStringList fields = text.split(QLatin1Char('.'));
    bool valid = fields.size() == 4;
    for (int i = 0; i < 4; ++i) {
        parts[i] = i < fields.size() ? AddressPartFromText(fields[i]) : kInvalidAddressPart;
        valid = valid && IsValidAddressPart(parts[i]);
    }
    // The fourth part of a longer text is no part: "1.5" is not a number.
    if (fields.size() > 4)
        parts[3] = kInvalidAddressPart;
    return valid;
}

bool IsValidAddressPart(uint32_t part)
{
    return part <= 255;
}

bool IsValidDeviceAddress(const uint32_t parts[4])
{
    for (int i = 0; i < 4; ++i)
        if (!IsValidAddressPart(parts[i]))
            return false;
    return true;
}

bool IsValidDeviceAddress(const DeviceAddress &a)
{
    const uint32_t parts[4] = {a.nIp1, a.nIp2, a.nIp3, a.nIp4};
    return IsValidDeviceAddress(parts);
}

QString AddressPartsText(const uint32_t parts[4])
{
    QStringList out;
    for (int i = 0; i < 4; ++i)
        out << (parts[i] == kInvalidAddressPart ? QStringLiteral("?") : QString::number(parts[i]));
    return out.join(QLatin1Char('.'));
}

QString AddressPartsText(const DeviceAddress &a)
{
    const uint32_t parts[4] = {a.nIp1, a.nIp2, a.nIp3, a.nIp4};
    return AddressPartsText(parts);
}

namespace {
QString InvalidAddressSentence(const QString &shown)
{
    return QStringLiteral("The device address %1 is not valid: each of its four parts must be a number from 0 to 255.")
        .arg(shown);
}
} // namespace

QString InvalidAddressText(const uint32_t parts[4])
{
    return InvalidAddressSentence(AddressPartsText(parts));
}

QString InvalidAddressText(const QStringList &typedParts)
{
    return InvalidAddressSentence(typedParts.join(QLatin1Char('.')));
}
