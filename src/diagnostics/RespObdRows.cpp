/*
 * Provides the row output and the text parsing shared by the OBD decoders. RowSink checks the log
 * flag of the diagnostic globals at each call, so switching the flag redirects the very next row.
 * The readers return false and leave the output untouched when there is no number, which lets
 * callers preset a default.
 */
#include "diagnostics/RespObdRows.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagValueText.h"

#include <cstdlib>

namespace respobd {

bool RowSink::LogMode() const { return CDiagGlobalsMgr::GetInstance()->m_bShowSelectedRecord == 1; }

void RowSink::Row(const QString &text)
{
    if (LogMode())
        CDiagGlobalsMgr::GetInstance()->m_strRespViewText += text + QStringLiteral("\r\n\r\n");
    else if (m_pAscii != nullptr)
        m_pAscii->append(text);
}

void RowSink::RowRunOn(const QString &text)
{
    if (LogMode())
        CDiagGlobalsMgr::GetInstance()->m_strRespViewText += text;
    else if (m_pAscii != nullptr)
        m_pAscii->append(text);
}

void RowSink::ListRow(const QString &text)
{
    if (m_pAscii != nullptr)
        m_pAscii->append(text);
}

void RowSink::ClearOutsideLog()
{
    if (!LogMode())
        ClearList();
}

void RowSink::ClearList()
{
    if (m_pAscii != nullptr)
        m_pAscii->clear();
}

QString InputText(const QString &section, const QString &key, const char *defaultValue)
{
    // The profile is built anew at each call from the path the globals hold at that moment.
    const platform::PrivateProfile ini(DiagIniPath(CDiagGlobalsMgr::GetInstance()->m_strIsoDiagInputIni));
    return diagtext::ReadText(ini, section, key, defaultValue);
}

// Skipping empty parts moves later fields forward: "A,,7" has two fields, with "7" at index 1. A
// field of blanks still counts.
QStringList Fields(const QString &value) { return value.split(QLatin1Char(','), Qt::SkipEmptyParts); }

bool ReadInt(const QString &text, int *out)
{
    int32_t v = 0;
    if (!diagtext::ScanDec(text, &v))
        return false;
    *out = v;
    return true;
}

bool ReadNumber(const QString &text, double *out)
{
    const QByteArray bytes = text.toLatin1();
    char *end = nullptr;
    const double v = std::strtod(bytes.constData(), &end);
    // No character was consumed, so there is no number. Text after a number is ignored: "0.25x"
    // reads as 0.25.
    if (end == bytes.constData())
        return false;
    *out = v;
    return true;
}

bool ReadScaled(const QString &text, double *out)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        // All leading minus signs go but negate only once, so "--5" gives -5.
        while (t.startsWith(QLatin1Char('-')))
            t.remove(0, 1);
    }
    double v = 0;
    if (!ReadNumber(t, &v))
        return false;
    *out = negative ? -v : v;
    return true;
}

QString BoolWord(const QString &text)
{
    // Read as "%s" reads: leading white space skipped, then up to the next white space.
    const QString t = text.trimmed();
    int end = 0;
    while (end < t.size() && !t[end].isSpace())
        ++end;
    const QString word = t.left(end);
    return word.size() >= 86 ? QString() : word;
}

QString DtcText(uint8_t b0, uint8_t b1)
{
    static const char kLetters[] = {'P', 'C', 'B', 'U'};
    // Bytes 0xC1 0x23 give "U0123".
    return QLatin1Char(kLetters[b0 >> 6]) + QString::asprintf("%02X%02X", b0 & 0x3F, b1);
}

} // namespace respobd
