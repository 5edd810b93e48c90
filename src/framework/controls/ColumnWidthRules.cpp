#include "framework/controls/ColumnWidthRules.h"

namespace framework {

int ScaleGivenWidth(int given, int baseUnitX)
{
    if (given <= 0 || baseUnitX <= 0)
        return given;
    return given * baseUnitX / kGivenBaseUnitX;
}

QString ExpandSample(const QString &pattern, QChar widestDecimalDigit, QChar widestHexDigit)
{
    QString text = pattern;
    for (QChar &c : text) {
        if (c == QLatin1Char(kAnyDecimalDigit))
            c = widestDecimalDigit;
        else if (c == QLatin1Char(kAnyHexDigit))
            c = widestHexDigit;
    }
    return text;
}

QString EightDataBytesSample()
{
    return QStringLiteral("$$ $$ $$ $$ $$ $$ $$ $$ ");
}

QString TickTimeSample()
{
    return QStringLiteral("##:##:##:###:###");
}

QString LongestProtocolName()
{
    return QStringLiteral("J1850 - 1H (VPWM)");
}

} // namespace framework
