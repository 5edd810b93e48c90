#include "automation/UcsScript.h"

#include "framework/OzmGlobalsMgr.h"
#include "platform/Archive.h"
#include "platform/ProgramGlobals.h"
#include "platform/Windows1252.h"
#include "transmit/TftFrameNode.h"

#include <QCoreApplication>

#include <climits>

ucs::Script g_UcsScriptImage;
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

// The field ranges the command dialogs allow.
constexpr int kMaxCount = 32767;
constexpr int kMaxMs = 30000;

QString Prefix(const ucs::ScriptLine &line)
{
    return line.labelled ? QLatin1Char('[') + line.label + QStringLiteral("] ") : QString();
}

// The command text after the label prefix, in the file's form.
QString StoredCommand(const ucs::ScriptLine &line)
{
    switch (line.kind) {
    case ucs::LineKind::Output:
        return QStringLiteral("output frame%1 r%2 x%3").arg(line.tableLine).arg(line.count).arg(line.interval);
    case ucs::LineKind::Wait: return QStringLiteral("wait x%1").arg(line.interval);
    case ucs::LineKind::Jump: return QStringLiteral("Jump to [") + line.target + QLatin1Char(']');
    case ucs::LineKind::End: return QStringLiteral("end");
    case ucs::LineKind::Comment: return QLatin1Char(';') + line.comment;
    case ucs::LineKind::Unknown: break;
    }
    return QString();
}

// "output frame<line> r<count> x<interval>" into the line's fields; false when it is not exactly that.
bool ReadOutput(QStringView rest, ucs::ScriptLine *line)
{
    if (!rest.startsWith(u"output frame"))
        return false;
    rest = rest.mid(12);
    const qsizetype r = rest.indexOf(u" r");
    const qsizetype x = r < 0 ? -1 : rest.indexOf(u" x", r + 2);
    if (x < 0)
        return false;
    return ucs::ReadScriptNumber(rest.left(r), 1, INT_MAX, &line->tableLine) &&
           ucs::ReadScriptNumber(rest.mid(r + 2, x - r - 2), 1, kMaxCount, &line->count) &&
           ucs::ReadScriptNumber(rest.mid(x + 2), 1, kMaxMs, &line->interval);
}

// The command of a file line after its label into the line's fields; false when it is no command of the file.
bool ReadCommand(QStringView rest, ucs::ScriptLine *line)
{
    if (rest.startsWith(u';')) {
        line->kind = ucs::LineKind::Comment;
        line->comment = rest.mid(1).toString();
        return true;
    }
    if (ReadOutput(rest, line)) {
        line->kind = ucs::LineKind::Output;
        return true;
    }
    if (rest.startsWith(u"wait x") && ucs::ReadScriptNumber(rest.mid(6), 1, kMaxMs, &line->interval)) {
        line->kind = ucs::LineKind::Wait;
        return true;
    }
    if (rest.startsWith(u"Jump to [") && rest.endsWith(u']') && rest.size() >= 10) {
        line->kind = ucs::LineKind::Jump;
        line->target = rest.mid(9, rest.size() - 10).toString();
        return true;
    }
    if (rest == u"end") {
        line->kind = ucs::LineKind::End;
        return true;
    }
    return false;
}

} // namespace

namespace ucs {

bool ReadScriptNumber(QStringView token, int low, int high, int *value)
{
    if (token.isEmpty() || token.size() > 10 || (token.size() > 1 && token[0] == u'0'))
        return false;
    qint64 v = 0;
    for (const QChar c : token) {
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c.unicode() - u'0');
    }
    if (v < low || v > high)
        return false;
    *value = int(v);
    return true;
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

void Resolve(ScriptLine &line)
{
    if (line.kind != LineKind::Output)
        return;
    for (const TftFrameNode *n = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
         n != nullptr && n->pNext != nullptr; n = n->pNext) {
        if (n->nLineNo == line.tableLine) {
            line.frame = n->strAcronym + QStringLiteral("(0x") + n->strFrameId + QLatin1Char(')');
            line.rowMissing = false;
            return;
        }
    }
    line.frame.clear();
    line.rowMissing = true;
}

ScriptLine OutputCommand(const QString &label, int tableLine, int count, int interval)
{
    ScriptLine l;
    l.kind = LineKind::Output;
    l.label = label;
    l.tableLine = tableLine;
    l.count = count;
    l.interval = interval;
    Resolve(l);
    return l;
}

ScriptLine WaitCommand(const QString &label, int ms)
{
    ScriptLine l;
    l.kind = LineKind::Wait;
    l.label = label;
    l.interval = ms;
    return l;
}

ScriptLine JumpCommand(const QString &label, const QString &target)
{
    ScriptLine l;
    l.kind = LineKind::Jump;
    l.label = label;
    l.target = target;
    return l;
}

ScriptLine EndCommand(const QString &label)
{
    ScriptLine l;
    l.kind = LineKind::End;
    l.label = label;
    return l;
}

ScriptLine CommentCommand(const QString &text)
{
    ScriptLine l;
    l.kind = LineKind::Comment;
    l.label = QStringLiteral("__"); // a comment line never has a label of its own
    l.comment = QLatin1Char(' ') + text;
    return l;
}

QString DisplayText(const ScriptLine &line, int n)
{
    const QString head = QString::number(n) + QLatin1Char(' ');
    if (line.kind == LineKind::Unknown)
        return head + line.text;
    QString command;
    switch (line.kind) {
    case LineKind::Output:
        if (line.rowMissing)
            command = QStringLiteral("Output Frame  %1 %2 times @%3ms interval [")
                          .arg(line.tableLine)
                          .arg(line.count)
                          .arg(line.interval) +
                      QLatin1String(kNotInTable) + QLatin1Char(']');
        else
            command = QStringLiteral("Output Frame  ") + line.frame +
                      QStringLiteral(", %1 times @%2ms interval [TFT #%3]")
                          .arg(line.count)
                          .arg(line.interval)
                          .arg(line.tableLine);
        break;
    case LineKind::Wait: command = QStringLiteral("Wait %1ms").arg(line.interval); break;
    case LineKind::End: command = QStringLiteral("End"); break;
    case LineKind::Jump:
    case LineKind::Comment: command = StoredCommand(line); break; // shown as stored
    case LineKind::Unknown: break;
    }
    return head + Prefix(line) + command;
}

QStringList DisplayTexts(const Script &lines)
{
    QStringList out;
    out.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        out << DisplayText(lines[i], int(i + 1));
    return out;
}

QString LabelOf(const ScriptLine &line)
{
    return line.labelled ? line.label : QString();
}

bool IsCommandLine(const ScriptLine &line)
{
    return line.kind != LineKind::Comment;
}

QString ToStoredForm(const ScriptLine &line)
{
    switch (line.kind) {
    case LineKind::Jump: return QString(); // a jump's stored form is its node number, which only the compiler knows
    case LineKind::Comment: return StoredCommand(line);
    case LineKind::Unknown: {
        // What follows a leading "[...]": the compiler reads it as its words say, and refuses what it cannot read.
        const qsizetype close = line.text.startsWith(QLatin1Char('[')) ? line.text.indexOf(QLatin1Char(']')) : -1;
        return close < 0 ? line.text : line.text.mid(close + 1);
    }
    default: return StoredCommand(line);
    }
}

QString ToFileLine(const ScriptLine &line)
{
    return line.kind == LineKind::Unknown ? line.text : Prefix(line) + StoredCommand(line);
}

namespace {

// The line read with its label ending at the "]" at close; false when that leaves no command the file form gives
// back exactly.
bool ReadLabelledLine(const QString &fileLine, qsizetype close, ScriptLine *line)
{
    const QStringView view(fileLine);
    if (!view.mid(close + 1).startsWith(u' '))
        return false;
    ScriptLine read;
    read.label = view.mid(1, close - 1).toString();
    if (!ReadCommand(view.mid(close + 2), &read) || ToFileLine(read) != fileLine)
        return false;
    *line = std::move(read);
    return true;
}

} // namespace

QString LabelRefusal(const QString &label)
{
    for (qsizetype i = 0; i < label.size(); ++i) {
        const QChar c = label[i];
        if (c == u'\n' || c == u'\r')
            return QCoreApplication::translate("CUcsCommandDialog",
                                               "The label cannot hold a line end: the saved script could not read it "
                                               "back.");
        // The file keeps its texts in the Western code page: another character would come back as "?".
        const qsizetype n = c.isHighSurrogate() && i + 1 < label.size() ? 2 : 1;
        if (c == u']' || !platform::FitsWindows1252(QStringView(label).mid(i, n)))
            return QCoreApplication::translate("CUcsCommandDialog",
                                               "The label \"%1\" cannot hold \"%2\": the saved script could not read "
                                               "it back.")
                .arg(label, label.mid(i, n));
    }
    return QString();
}

QString CommentRefusal(const QString &comment)
{
    for (qsizetype i = 0; i < comment.size(); ++i) {
        const qsizetype n = comment[i].isHighSurrogate() && i + 1 < comment.size() ? 2 : 1;
        if (!platform::FitsWindows1252(QStringView(comment).mid(i, n)))
            return QCoreApplication::translate("CUcsCommandDialog",
                                               "The comment cannot hold \"%1\": the saved script could not read it "
                                               "back.")
                .arg(comment.mid(i, n));
    }
    return QString();
}

ScriptLine FromFileLine(const QString &fileLine)
{
    ScriptLine line;
    bool read = false;
    if (fileLine.startsWith(QLatin1Char('['))) {
        // The first "]" ends every label the editor makes now; an older label that holds "]" itself ends at a
        // later one, the first that leaves a valid command (never at a "] " inside a comment or a jump's
        // target, which the first reading takes whole).
        for (qsizetype close = fileLine.indexOf(QLatin1Char(']')); close > 0 && !read;
             close = fileLine.indexOf(QLatin1Char(']'), close + 1))
            read = ReadLabelledLine(fileLine, close, &line);
    } else {
        line.labelled = false;
        read = ReadCommand(fileLine, &line) && ToFileLine(line) == fileLine;
    }
    // Only a line that the file form gives back exactly is taken into fields: any other is kept as it was read.
    if (!read) {
        ScriptLine kept;
        kept.text = fileLine;
        return kept;
    }
    Resolve(line);
    return line;
}

QByteArray EncodeScriptFile(const QString &comments, const Script &lines)
{
    platform::ArchiveWriter ar;
    ar.WriteString(kVersion);
    ar.WriteString(comments);
    ar.WriteU32(uint32_t(lines.size()));
    for (const ScriptLine &line : lines)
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
            read.lines << FromFileLine(ar.ReadString());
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
