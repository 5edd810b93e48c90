/*
 * Reads and writes single named values through QSettings, addressed by a registry-style key path.
 * Both functions open the key anew on each call, so nothing is shared between them here, and both
 * ignore the root argument. The reader turns what it finds into text and gives empty text for a
 * failure; the writer converts text by its kind and reports failure as -1. A number of 0 or more
 * can come back with a leading blank, so callers that parse it must trim.
 */
#include "RegistrySettings.h"

#include <QRegularExpression>
#include <QSettings>
#include <QVariant>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// "SOFTWARE\<organisation>\<application>": the settings of that program; any other key cannot be opened.
std::unique_ptr<QSettings> OpenKey(const QString &subKey)
{
    // "SOFTWARE\VX\VXCompiler" splits into three parts and opens; "SOFTWARE\VX" gives two and
    // yields null, which both callers check.
    const QStringList parts = subKey.split(QLatin1Char('\\'));
    if (parts.size() != 3 || parts.at(0).compare(QLatin1String("SOFTWARE"), Qt::CaseInsensitive) != 0 ||
        parts.at(1).isEmpty() || parts.at(2).isEmpty()) {
        return nullptr;
    }
    return std::make_unique<QSettings>(QSettings::UserScope, parts.at(1), parts.at(2));
}

bool IsNumberType(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

QString GetRegistryValue(RegistryRoot, const QString &SubKey, const QString &ValueName)
{
    const std::unique_ptr<QSettings> settings = OpenKey(SubKey);
    if (!settings || settings->status() != QSettings::NoError || ValueName.isEmpty()) {
        return {};
    }
    const QVariant value = settings->value(ValueName);
    if (!value.isValid()) {
        return {};
    }
    // A storage format without types hands a number back as a string; it then takes the text
    // branch below and gets no blank.
    if (IsNumberType(value)) {
        const qint64 number = value.toLongLong();
        return number >= 0 ? QLatin1Char(' ') + QString::number(number) : QString::number(number);
    }
    if (value.typeId() == QMetaType::QString) {
        return value.toString();
    }
    return {};
}

int SetRegistryValue(RegistryRoot, const QString &SubKey, const QString &Kind, const QString &ValueName,
                     const QString &Data)
{
    if (Data.isEmpty()) {
        return -1;
    }
    const std::unique_ptr<QSettings> settings = OpenKey(SubKey);
    if (!settings || ValueName.isEmpty()) {
        return -1;
    }
    if (Kind == QLatin1String("String")) {
        settings->setValue(ValueName, Data);
    } else if (Kind == QLatin1String("Number")) {
        // The leading decimal number of the text ("1.6 x" gives 2), 0 when it has none.
        static const QRegularExpression kLeadingNumber(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
        const QRegularExpressionMatch match = kLeadingNumber.match(Data);
        const double number = match.hasMatch() ? match.captured(1).toDouble() : 0.0;
        // With the default rounding mode a half goes to the even number: "2.5" stores 2, "3.5"
        // stores 4.
        const double rounded = std::nearbyint(number);
        if (!(rounded >= std::numeric_limits<qint32>::min() && rounded <= std::numeric_limits<qint32>::max())) {
            return -1;
        }
        settings->setValue(ValueName, static_cast<qint32>(rounded));
    } else {
        return 0;
    }
    // setValue may only change memory; sync writes it out, so the status tested next covers the
    // write too.
    settings->sync();
    return settings->status() == QSettings::NoError ? 0 : -1;
}
