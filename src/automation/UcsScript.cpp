#include "automation/UcsScript.h"

#include "framework/OzmGlobalsMgr.h"
#include "platform/Archive.h"
#include "platform/ProgramGlobals.h"
#include "transmit/TftFrameNode.h"

#include <cstdio>
#include <cstring>

QStringList g_UcsScriptImage;
QString g_strUcsComments;
uint32_t g_bUcsAccepted = 0;
uint32_t g_bUcsLoaded = 0;

namespace {
void ResetUcsScriptGlobals()
{
    g_UcsScriptImage.clear();
    g_strUcsComments.clear();
    g_bUcsAccepted = 0;
    g_bUcsLoaded = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetUcsScriptGlobals);

const QString kVersion = QStringLiteral("ver2.1.1");

// The text between the first occurrence of from and the last occurrence of to after it (to empty: the end).
QString Between(const QString &s, const QString &from, qsizetype end)
{
    const qsizetype a = s.indexOf(from);
    if (a < 0)
        return QString();
    const qsizetype start = a + from.size();
    return end > start ? s.mid(start, end - start) : QString();
}

int LeadingInt(const QString &text)
{
    const QByteArray b = text.toLatin1();
    int v = 0;
    return std::sscanf(b.constData(), "%d", &v) == 1 ? v : 0;
}

// Where the command word starts: after the "[xy]" label when the line has one, past any blanks.
qsizetype CommandStart(const QString &line, qsizetype labelOpen)
{
    qsizetype i = 0;
    if (labelOpen >= 0 && labelOpen + 3 < line.size() && line[labelOpen + 3] == u']')
        i = labelOpen + 4;
    while (i < line.size() && line[i] == u' ')
        ++i;
    return i;
}

bool WordAt(const QString &line, qsizetype at, const char *word)
{
    return QStringView(line).mid(at).startsWith(QLatin1String(word));
}

ucs::LineKind KindAt(const QString &line, qsizetype at, bool stored)
{
    if (WordAt(line, at, ";"))
        return ucs::LineKind::Comment;
    if (WordAt(line, at, stored ? "output frame" : "Output Frame"))
        return ucs::LineKind::Output;
    if (WordAt(line, at, stored ? "wait x" : "Wait "))
        return ucs::LineKind::Wait;
    if (WordAt(line, at, "Jump to ["))
        return ucs::LineKind::Jump;
    if (WordAt(line, at, stored ? "end" : "End"))
        return ucs::LineKind::End;
    return ucs::LineKind::Unknown;
}

struct CommandWord {
    ucs::LineKind kind = ucs::LineKind::Unknown;
    qsizetype at = 0; // where the command word starts
};

// The command word after the two-character label; a line written otherwise (a label of another length) gets the
// word after its leading number and bracketed texts.
CommandWord CommandAfterLabel(const QString &line, qsizetype labelOpen, bool stored)
{
    const qsizetype start = CommandStart(line, labelOpen);
    const ucs::LineKind kind = KindAt(line, start, stored);
    if (kind != ucs::LineKind::Unknown)
        return {kind, start};
    qsizetype i = 0;
    while (i < line.size() && (line[i].isDigit() || line[i] == u' '))
        ++i;
    while (i < line.size() && line[i] == u'[') {
        const qsizetype close = line.indexOf(QLatin1Char(']'), i);
        if (close < 0)
            return {ucs::LineKind::Unknown, 0};
        i = close + 1;
        while (i < line.size() && line[i] == u' ')
            ++i;
    }
    return {KindAt(line, i, stored), i};
}

ucs::LineKind KindAfterLabel(const QString &line, qsizetype labelOpen, bool stored)
{
    return CommandAfterLabel(line, labelOpen, stored).kind;
}

CommandWord StoredCommandOf(const QString &line)
{
    return CommandAfterLabel(line, line.startsWith(QLatin1Char('[')) ? 0 : -1, true);
}

// The table line, count and interval of an Output line, in either of the two forms ToDisplayForm gives it: with
// its row ("Output Frame  ACR(0x100), 5 times @1000ms interval [TFT #3]") or without one ("Output Frame  3 5 times
// @1000ms interval [***Does not exist in the TFT window***]"), where the table line and count follow the command
// word. A line keeps what it was given whatever became of its row.
struct OutputFields {
    QString table;
    int count = 0;
    int interval = 0;
};

OutputFields OutputFieldsOf(const QString &line)
{
    OutputFields f;
    const qsizetype at = line.indexOf(QLatin1Char('@'));
    const qsizetype lastM = line.lastIndexOf(QLatin1Char('m'));
    f.interval = (at >= 0 && lastM > at) ? LeadingInt(line.mid(at + 1, lastM - at - 1)) : 0;
    if (line.contains(QLatin1String(ucs::kNotInTable))) {
        const qsizetype blank = line.indexOf(QLatin1String(" ["));
        const qsizetype word =
            CommandAfterLabel(line, line.startsWith(QLatin1Char('[')) ? 0 : (blank < 0 ? -1 : blank + 1), false).at;
        const QString rest = line.mid(word + qsizetype(std::strlen("Output Frame  ")));
        const qsizetype gap = rest.indexOf(QLatin1Char(' '));
        f.table = gap < 0 ? rest : rest.left(gap);
        const qsizetype times = rest.indexOf(QLatin1String(" times"));
        f.count = (gap >= 0 && times > gap) ? LeadingInt(rest.mid(gap + 1, times - gap - 1)) : 0;
        return f;
    }
    f.table = Between(line, QStringLiteral("[TFT #"), line.size() - 1);
    const qsizetype comma = line.indexOf(QLatin1String(", "));
    const qsizetype times = line.indexOf(QLatin1String(" times"), comma < 0 ? 0 : comma);
    f.count = (comma >= 0 && times > comma) ? LeadingInt(line.mid(comma + 2, times - comma - 2)) : 0;
    return f;
}

} // namespace

namespace ucs {

LineKind KindOf(const QString &line)
{
    const qsizetype blank = line.indexOf(QLatin1String(" ["));
    return KindAfterLabel(line, line.startsWith(QLatin1Char('[')) ? 0 : (blank < 0 ? -1 : blank + 1), false);
}

LineKind StoredKindOf(const QString &line)
{
    return StoredCommandOf(line).kind;
}

bool IsCommandLine(const QString &line)
{
    return KindOf(line) != LineKind::Comment;
}

TftFrameNode *TableRow(int line)
{
    int position = 0;
    for (TftFrameNode *n = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead; n != nullptr && n->pNext != nullptr;
         n = n->pNext) {
        if (++position == line)
            return n;
    }
    return nullptr;
}

QString LabelOf(const QString &displayLine)
{
    const qsizetype a = displayLine.indexOf(QLatin1String(" ["));
    return a < 0 ? QString() : displayLine.mid(a + 2, 2);
}

QString ToStoredForm(const QString &line)
{
    switch (KindOf(line)) {
    case LineKind::Comment: return line.mid(line.indexOf(QLatin1Char(';')));
    case LineKind::Output: {
        const OutputFields f = OutputFieldsOf(line);
        return QStringLiteral("output frame") + f.table + QStringLiteral(" r%1 x%2").arg(f.count).arg(f.interval);
    }
    case LineKind::Wait: return QStringLiteral("wait x") + Between(line, QStringLiteral("Wait "), line.size() - 2);
    case LineKind::Jump: return QString(); // a jump's stored form is its node number, which only the compiler knows
    case LineKind::End: return QStringLiteral("end");
    case LineKind::Unknown: break;
    }
    return QString();
}

QString ToDisplayForm(const QString &stored)
{
    // The label prefix is everything before the command word, whatever letters the label holds.
    const CommandWord word = StoredCommandOf(stored);
    const LineKind kind = word.kind;
    const QString prefix = stored.left(word.at);
    if (kind == LineKind::Comment)
        return QStringLiteral("1 ") + stored;
    if (kind == LineKind::Output) {
        const qsizetype out = word.at;
        const qsizetype r = stored.indexOf(QLatin1String(" r"), out < 0 ? 0 : out);
        const qsizetype x = stored.indexOf(QLatin1String(" x"), r < 0 ? 0 : r);
        const QString k = (out >= 0 && r > out) ? stored.mid(out + 12, r - out - 12) : QString();
        const QString count = (r >= 0 && x > r) ? stored.mid(r + 2, x - r - 2) : QString();
        const QString interval = x >= 0 ? stored.mid(x + 2) : QString();
        for (TftFrameNode *n = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
             n != nullptr && n->pNext != nullptr; n = n->pNext) {
            if (QString::number(n->nLineNo) == k) {
                return QStringLiteral("1 ") + prefix + QStringLiteral("Output Frame  ") + n->strAcronym +
                       QStringLiteral("(0x") + n->strFrameId + QStringLiteral("), ") + count +
                       QStringLiteral(" times @") + interval + QStringLiteral("ms interval [TFT #") + k +
                       QStringLiteral("]");
            }
        }
        return QStringLiteral("1 ") + prefix + QStringLiteral("Output Frame  ") + k + QStringLiteral(" ") + count +
               QStringLiteral(" times @") + interval + QStringLiteral("ms interval [") + QLatin1String(kNotInTable) +
               QStringLiteral("]");
    }
    if (kind == LineKind::Jump)
        return QStringLiteral("1 ") + stored;
    if (kind == LineKind::Wait)
        return QStringLiteral("1 ") + prefix + QStringLiteral("Wait ") + stored.mid(word.at + 6) + QStringLiteral("ms");
    if (kind == LineKind::End)
        return QStringLiteral("1 ") + prefix + QStringLiteral("End");
    return QStringLiteral("1 ") + stored;
}

QString ToFileLine(const QString &line)
{
    if (KindOf(line) == LineKind::Jump) {
        const qsizetype b = line.indexOf(QLatin1Char('['));
        return b < 0 ? line : line.mid(b);
    }
    return QStringLiteral("[") + LabelOf(line) + QStringLiteral("] ") + ToStoredForm(line);
}

QString FromFileLine(const QString &fileLine)
{
    if (StoredKindOf(fileLine) == LineKind::Jump)
        return QStringLiteral("1 ") + fileLine;
    return ToDisplayForm(fileLine);
}

QStringList Renumber(const QStringList &lines)
{
    QStringList out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype a = lines[i].indexOf(QLatin1String(" ["));
        out << QString::number(i + 1) + (a < 0 ? QStringLiteral(" ") + lines[i] : lines[i].mid(a));
    }
    return out;
}

QByteArray EncodeScriptFile(const QString &comments, const QStringList &displayLines)
{
    platform::ArchiveWriter ar;
    ar.WriteString(kVersion);
    ar.WriteString(comments);
    ar.WriteU32(uint32_t(displayLines.size()));
    for (const QString &line : displayLines)
        ar.WriteString(ToFileLine(line));
    return ar.Take();
}

ScriptFileStatus DecodeScriptFile(const QByteArray &bytes, ScriptFileContent *content, QString *detail)
{
    platform::ArchiveReader ar(bytes);
    ScriptFileContent read;
    try {
        if (ar.ReadString() != kVersion)
            return ScriptFileStatus::VersionRejected;
        read.comments = ar.ReadString();
        const uint32_t count = ar.ReadU32();
        // Every line takes at least its one length byte.
        if (qint64(count) > qint64(bytes.size()) - ar.Position()) {
            if (detail)
                *detail =
                    QStringLiteral("The file holds %1 lines but ends after %2 bytes.").arg(count).arg(bytes.size());
            return ScriptFileStatus::Damaged;
        }
        for (uint32_t i = 0; i < count; ++i)
            read.displayLines << FromFileLine(ar.ReadString());
    } catch (const platform::ArchiveException &e) {
        if (detail)
            *detail = e.message();
        return ScriptFileStatus::Damaged;
    }
    if (content)
        *content = std::move(read);
    return ScriptFileStatus::Ok;
}

} // namespace ucs
