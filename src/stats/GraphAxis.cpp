/*
 * Holds an axis title, unit and precision and derives the format texts from them. Set rebuilds
 * those texts, while FormatValue composes its result straight from the properties.
 */
#include "stats/GraphAxis.h"

#include <algorithm>

namespace {

// printf's own limit of useful fraction digits for a double.
constexpr int kMostDigits = 17;

} // namespace

void CGraphAxisProps::Set(const QString &title, const QString &unit, int precision)
{
    m_strTitle = title;
    m_strUnit = unit;
    m_nPrecision = precision;
    // The texts are copies of the properties, so they go stale unless they are rebuilt after each
    // change.
    Rebuild();
}

void CGraphAxisProps::Rebuild()
{
    const QString number = QStringLiteral("%0.") + QString::number(m_nPrecision) + QLatin1Char('f');
    m_astrFormat[0] = number;
    m_astrFormat[1] = number + QLatin1Char(' ') + m_strUnit;
    m_astrFormat[2] = m_strTitle + QStringLiteral(": ") + number + QLatin1Char(' ') + m_strUnit;
}

QString CGraphAxisProps::Format(int number) const
{
    return number >= 0 && number <= 2 ? m_astrFormat[number] : QString();
}

QString CGraphAxisProps::FormatValue(double value, int number) const
{
    if (number < 0 || number > 2)
        return QString();
    // Only the printed number is clamped: a precision of 20 prints 17 digits, although the format
    // text still reads "%0.20f".
    const QString text = QString::number(value, 'f', std::clamp(m_nPrecision, 0, kMostDigits));
    switch (number) {
    case 0: return text;
    case 1: return text + QLatin1Char(' ') + m_strUnit;
    default: return m_strTitle + QStringLiteral(": ") + text + QLatin1Char(' ') + m_strUnit;
    }
}
