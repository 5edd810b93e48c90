// The header of a LIN description file: the lines the header definition file lists, in its order, with the
// protocol version, language version and speed they give.
#include "lin/LdfParser.h"
#include "lin/LdfReadRules.h"

#include "app/AppSettings.h"
#include "platform/CLocaleNumbers.h"
#include "platform/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char *const kShippedDefinition = ":/lin/ldf_definition.def";

// The header keywords in the order a LIN description file writes them, for a definition file that cannot be read.
QStringList HeaderKeywords()
{
    return {QStringLiteral("LIN_description_file"), QStringLiteral("LIN_protocol_version"),
            QStringLiteral("LIN_language_version"), QStringLiteral("LIN_speed")};
}

// The shipped definition written to path (whole or not at all).
void PutShippedDefinition(const QString &path)
{
    QFile shipped(QString::fromLatin1(kShippedDefinition));
    if (!shipped.open(QIODevice::ReadOnly))
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    platform::SaveFileBytes(path, shipped.readAll());
}

// The definition lines, one per line of the file (line ends and trailing blanks dropped). A file that cannot be
// read adds one warning naming it, and the header keywords stand in for it.
QStringList DefinitionLines()
{
    const QString path = LdfHeaderDefinitionPath();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ldf::Warn(QStringLiteral("LDF header definition file \"%1\" could not be read, the LIN header keywords are "
                                 "used")
                      .arg(QDir::toNativeSeparators(path)));
        return HeaderKeywords();
    }
    // Lines end in CR LF, LF or a lone CR.
    QString text = QString::fromLatin1(f.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty()) // split gives one text at least
        lines.removeLast();     // the end of the last line
    for (QString &l : lines) {
        while (!l.isEmpty() && l.back().isSpace())
            l.chop(1);
    }
    return lines;
}

// The significant lines of a text without comments, one after the other: trimmed, blank ones passed over.
class LineReader {
public:
    LineReader(const QString &text, qsizetype from) : m_text(text), m_pos(from) {}
    bool Next(QString *line)
    {
        while (m_pos < m_text.size()) {
            qsizetype end = m_text.indexOf(QLatin1Char('\n'), m_pos);
            if (end < 0)
                end = m_text.size();
            const QString l = m_text.mid(m_pos, end - m_pos).trimmed();
            m_pos = end < m_text.size() ? end + 1 : end;
            if (!l.isEmpty()) {
                *line = l;
                return true;
            }
        }
        return false;
    }
    qsizetype Pos() const { return m_pos; }

private:
    const QString &m_text;
    qsizetype m_pos;
};

// The value of a header line: the text after the first "=", cut at the first of "k", ";" and a blank.
QString HeaderValue(const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return {};
    const QString v = line.mid(eq + 1).trimmed();
    qsizetype cut = 0;
    while (cut < v.size() && v[cut] != u'k' && v[cut] != u';' && v[cut] != u' ' && v[cut] != u'\t')
        ++cut;
    return v.left(cut).trimmed();
}

// A version as written: the text inside its quotes, else the value itself.
QString VersionText(const QString &value)
{
    if (!value.contains(QLatin1Char('"')))
        return value;
    const qsizetype close = value.indexOf(QLatin1Char('"'), 1);
    return value.mid(1, close < 0 ? -1 : close - 1);
}

bool VersionInRange(const QString &version)
{
    const double v = platform::AtoF(version);
    return v >= 0.01 && v <= 99.99;
}

} // namespace

QString LdfHeaderDefinitionPath()
{
    const QString path = QFileInfo(AppIniFilePath()).dir().filePath(QStringLiteral("ldf_definition.def"));
    if (!QFileInfo::exists(path))
        PutShippedDefinition(path);
    return path;
}

int CheckLdfFile(LdfHeader &header, const QString &text, qsizetype *end)
{
    const QStringList definition = DefinitionLines();
    LineReader reader(text, 0);
    QString line;
    const QString first = definition.value(0);
    do {
        if (!reader.Next(&line))
            return -1;
    } while (!line.contains(first));
    *end = reader.Pos();
    for (int k = 2; k <= definition.size(); ++k) {
        const QString &want = definition[k - 1];
        if (want.isEmpty())
            return 0; // an empty definition line ends the header
        if (!reader.Next(&line) || !line.contains(want))
            return -1;
        *end = reader.Pos();
        const QString value = HeaderValue(line);
        if (k == 2) {
            header.protocolVersion = VersionText(value);
            if (header.protocolVersion.contains(QLatin1String("J2602"))) {
                g_bLdfJ2602 = 1;
            } else {
                g_fLdfProtocolVersion = float(platform::AtoF(header.protocolVersion));
                if (!VersionInRange(header.protocolVersion))
                    ldf::Warn(QStringLiteral("\"LIN_protocol_version\" out of range"));
            }
        } else if (k == 3) {
            header.languageVersion = VersionText(value);
            const bool j2602 = header.languageVersion.startsWith(QLatin1String("J2602"));
            if (j2602 != (g_bLdfJ2602 != 0))
                ldf::Warn(QStringLiteral("\"LIN_protocol_version\" and \"LIN_language_version\" are not matching"));
            if (!j2602 && !VersionInRange(header.languageVersion))
                ldf::Warn(QStringLiteral("\"LIN_language_version\" is out of range"));
        } else if (k == 4) {
            header.speed = ldf::Number(value.toLower());
            if (!(header.speed >= 1.0 && header.speed <= 20.0))
                return -4;
        }
    }
    return 0;
}

int CheckLdfFile(LdfHeader &header, QIODevice &stream)
{
    const qint64 start = stream.pos();
    // LIN description files are plain 8-bit text: a character of the text is a byte of the file.
    bool utf8 = false;
    const QString text = LdfTextWithoutComments(LdfFileText(stream.readAll(), &utf8));
    qsizetype end = 0;
    const int code = CheckLdfFile(header, text, &end);
    stream.seek(start + end);
    return code;
}
