#include "diagnostics/DiagSetting.h"

#include "diagnostics/DiagValueText.h"
#include "platform/CLocaleNumbers.h"
#include "platform/PrivateProfile.h"

#include <cstring>

namespace {
// A number scanned by the read format; a value without digits counts as 0 (it lands in a zeroed number).
uint32_t Scan(const QString &text, DiagKeyFormat read)
{
    if (read == DiagKeyFormat::Dec) {
        int32_t v = 0;
        diagtext::ScanDec(text, &v);
        return uint32_t(v);
    }
    uint32_t v = 0;
    platform::ScanHexX(text, &v);
    return v;
}
// The profile read drops the blanks around a value and one pair of equal quotes wrapped round it: a text that
// starts or ends with a blank, or stands in such quotes itself, is written inside a pair of quotes, so that it
// reads back as it was typed. A profile value holds no line end (the write would refuse the whole value and keep
// the older one): each line end is written as a blank, which the one typed text that may hold them, the list of
// parameter identifiers, reads as the same separator.
QString ProfileText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const bool blanks = !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
    const bool quoted = text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front();
    return blanks || quoted ? QLatin1Char('"') + text + QLatin1Char('"') : text;
}
} // namespace

void DiagSetting::SetDefault()
{
    if (IsText())
        text = QString::fromLatin1(defaultValue);
    else
        value = Scan(QString::fromLatin1(defaultValue), read);
}

void DiagSetting::Load(const platform::PrivateProfile &ini, const QString &section)
{
    const QString raw =
        ini.GetString(section, QString::fromLatin1(key), QString::fromLatin1(defaultValue), bufferLength);
    if (IsText())
        text = raw;
    else
        value = Scan(raw, read);
}

void DiagSetting::Save(const platform::PrivateProfile &ini, const QString &section) const
{
    QString out;
    switch (write) {
    case DiagKeyFormat::Dec: out = QString::asprintf("%d", int(value)); break;
    case DiagKeyFormat::Hex: out = QString::asprintf("%X", value); break;
    case DiagKeyFormat::Hex02: out = QString::asprintf("%02X", value); break;
    case DiagKeyFormat::Text: out = typed ? ProfileText(text) : text; break;
    case DiagKeyFormat::Record:
        out = text;
        out.replace(QLatin1Char('\r'), QLatin1Char(' '));
        out.remove(QLatin1Char('\n'));
        break;
    }
    ini.WriteString(section, QString::fromLatin1(key), out);
}

DiagSettings::DiagSettings(std::vector<DiagSetting> keys) : m_keys(std::move(keys))
{
    SetDefaults();
}

DiagSetting *DiagSettings::Find(const char *key)
{
    for (DiagSetting &s : m_keys) {
        if (std::strcmp(s.key, key) == 0)
            return &s;
    }
    return nullptr;
}

const DiagSetting *DiagSettings::Find(const char *key) const
{
    return const_cast<DiagSettings *>(this)->Find(key);
}

uint32_t DiagSettings::Value(const char *key) const
{
    const DiagSetting *s = Find(key);
    return s != nullptr ? s->value : 0;
}

void DiagSettings::SetValue(const char *key, uint32_t value)
{
    if (DiagSetting *s = Find(key))
        s->value = value;
}

void DiagSettings::SetDefaults()
{
    for (DiagSetting &s : m_keys)
        s.SetDefault();
}

void DiagSettings::Load(const QString &path, const QString &section)
{
    const platform::PrivateProfile ini(path);
    for (DiagSetting &s : m_keys)
        s.Load(ini, section);
}

void DiagSettings::Save(const QString &path, const QString &section) const
{
    const platform::PrivateProfile ini(path);
    for (const DiagSetting &s : m_keys)
        s.Save(ini, section);
}
