#pragma once
// The properties of one graph axis (title, unit, precision) and its three value formats.
//
// Format 0 is the value with the precision's digits, format 1 the value, a blank and the unit, format 2 the title,
// ": ", the value, a blank and the unit. The format texts ("%0.4f Sec") are kept for showing; a value is formatted
// by composing the number with the texts, so a unit or title is always printed as it is written ("ABL (%)").
#include <QString>

class CGraphAxisProps {
public:
    CGraphAxisProps() { Rebuild(); }

    void Set(const QString &title, const QString &unit, int precision);
    const QString &Title() const { return m_strTitle; }
    const QString &Unit() const { return m_strUnit; }
    int Precision() const { return m_nPrecision; }
    // The format text of number 0 to 2, empty for any other number.
    QString Format(int number) const;
    // The value in format number 0 to 2; any other number gives an empty text.
    QString FormatValue(double value, int number) const;
    // Title, ", " and unit: the rulers' tooltip.
    QString Caption() const { return m_strTitle + QStringLiteral(", ") + m_strUnit; }

private:
    void Rebuild();

    QString m_strTitle;
    QString m_strUnit;
    int m_nPrecision = 3;
    QString m_astrFormat[3];
};
