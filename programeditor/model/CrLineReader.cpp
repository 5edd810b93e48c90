/*
 * Splits the text at each CR by moving one position forward, which AtEnd compares with the text's
 * length.
 */
#include "CrLineReader.h"

CrLineReader::CrLineReader(const QString &text)
    : m_text(text)
{
}

bool CrLineReader::AtEnd() const
{
    return m_pos >= m_text.size();
}

QString CrLineReader::ReadLine()
{
    const qsizetype cr = m_text.indexOf(QLatin1Char('\r'), m_pos);
    if (cr < 0) {
        const QString line = m_text.mid(m_pos);
        m_pos = m_text.size();
        return line;
    }
    const QString line = m_text.mid(m_pos, cr - m_pos);
    m_pos = cr + 1;
    // For "a\r\nb" the position goes from 0 to 2, then past the LF to 3.
    if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('\n')) {
        ++m_pos;
    }
    return line;
}
