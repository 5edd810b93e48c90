// The program source file (".psf") of StvSrcObj: SaveFile and LoadFile.

#include "CrLineReader.h"
#include "ResultCodes.h"
#include "StvSrcObj.h"
#include "WholeFileWriter.h"
#include "Windows1252.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString Header(const char *name)
{
    return QLatin1Char('[') + QLatin1String(name) + QLatin1Char(']');
}

bool HasKey(const QString &line, const char *key)
{
    return line.contains(QLatin1String(key), Qt::CaseInsensitive);
}

// The count after "NumFuncs=": blanks, an optional sign and decimal digits within the 32-bit signed range.
std::optional<int> ParseCount(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' ')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - '0');
        if (value > qint64(std::numeric_limits<int>::max()) + 1) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// The lines of one block of text (the global references, a prototype, a code text). The block's text is its lines
// joined by CR LF: the writer put the CR LF after the text's last line, so the text that was saved comes back as it
// was, however often it is saved and loaded.
class Block
{
public:
    void Start(const QString &firstLine) { m_lines = QStringList{firstLine}; }
    void Clear() { m_lines.clear(); }
    void Append(const QString &line) { m_lines.append(line); }
    QString Text() const { return m_lines.join(kCrLf); }

private:
    QStringList m_lines;
};

// The names line gives the names of the functions 0 to N-1; when it holds fewer than N, its last name stands for
// the rest. Only the names the line holds are kept, never a table of N entries.
class NameTable
{
public:
    void Reset() { m_names.clear(); }
    void Assign(const QString &list, int count)
    {
        if (count <= 0) {
            return;
        }
        m_names = list.split(QLatin1Char(','));
        if (m_names.size() > count) {
            m_names.resize(count);
        }
    }
    QString Name(int k) const
    {
        if (m_names.isEmpty()) {
            return {};
        }
        return m_names.at(std::min<qsizetype>(k, m_names.size() - 1));
    }

private:
    QStringList m_names;
};

// The lines the reader will see in a text written after a key (or alone, for the global references): a lone CR
// ends a line as CR LF does.
QStringList ReadBackLines(const QString &text)
{
    QStringList lines;
    CrLineReader reader(text);
    while (!reader.AtEnd()) {
        lines.append(reader.ReadLine());
    }
    return lines;
}

// The text with each lone CR written as CR LF.
QString WithCrLf(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        out.append(text.at(i));
        if (text.at(i) == QLatin1Char('\r') && (i + 1 == text.size() || text.at(i + 1) != QLatin1Char('\n'))) {
            out.append(QLatin1Char('\n'));
        }
    }
    return out;
}

// True when the text comes back from the file within its own block: from its line `from` on, no line ends it.
bool ReadsBack(const QString &text, qsizetype from, const QStringList &terminators)
{
    const QStringList lines = ReadBackLines(text);
    for (qsizetype i = from; i < lines.size(); ++i) {
        if (terminators.contains(lines.at(i))) {
            return false;
        }
    }
    return true;
}

// A name the names line and the header lines hold: no comma (the names' separator) and no CR (a line end).
bool NameFits(const QString &name)
{
    return !name.contains(QLatin1Char(',')) && !name.contains(QLatin1Char('\r'));
}

} // namespace

// True when every name and text of the source reads back from the file as it is, each within its own section: a
// save never writes what a load would read otherwise.
bool StvSrcObj::FitsTheFile() const
{
    QString text;
    GetVarCode(text);
    if (!ReadsBack(text, 0, {QStringLiteral("[GFuncs]")})) {
        return false;
    }
    const int count = GetFunctionCount();
    for (int i = 0; i < count; ++i) {
        QString name;
        QString protoType;
        GetFuncName(i, name);
        GetFunctionByIndex(i, protoType, text);
        if (!NameFits(name)) {
            return false;
        }
        // A prototype ends at the first line holding the body's key, in any case.
        // A prototype ends at the first line after its key's line that holds the body's key, in any case.
        const QStringList protoLines = ReadBackLines(protoType);
        if (std::any_of(protoLines.cbegin() + std::min<qsizetype>(1, protoLines.size()), protoLines.cend(),
                        [](const QString &l) { return HasKey(l, "FuncBody="); })) {
            return false;
        }
        QString next;
        if (i < count - 1) {
            GetFuncName(i + 1, next);
        } else {
            next = name;
        }
        if (!ReadsBack(text, 1,
                       {QLatin1Char('[') + next + QLatin1Char(']'), Header("EventCode"), Header("EndPSF")})) {
            return false;
        }
    }
    for (int e = 0; e < EventCount; ++e) {
        GetEventCodeByIndex(e, text);
        const QString terminator = e < EventCount - 1 ? EventSectionHeader(e + 1) : Header("OnMsg");
        if (!ReadsBack(text, 1, {terminator, Header("EndPSF")})) {
            return false;
        }
    }
    return true;
}

int StvSrcObj::SaveFile(const QString &FileName) const
{
    try {
        // A source the file cannot carry is not written: the earlier file stays, and the caller reports it.
        if (!FitsTheFile()) {
            return SrcResult::OtherFailure;
        }
        QString text;
        // A lone CR ends a line for the reader as CR LF does: it is written as CR LF, so that the file a load
        // gives back saves to the same bytes.
        auto line = [&text](const QString &content) { text += WithCrLf(content) + kCrLf; };
        line(QStringLiteral("[BeginPSF]"));
        line(QStringLiteral("Comment= Do not modify this file! Doing so will produce unpredictable results!!!"));
        line(QStringLiteral("FileName="));
        line(QStringLiteral("[GVars]"));
        QString varCode;
        GetVarCode(varCode);
        line(varCode);
        line(QStringLiteral("[GFuncs]"));
        const int count = GetFunctionCount();
        line(QStringLiteral("NumFuncs= ") + QString::number(count));
        QString names = QStringLiteral("FuncNames=");
        for (int i = 0; i < count; ++i) {
            QString name;
            GetFuncName(i, name);
            names += name;
            if (i < count - 1) {
                names += QLatin1Char(',');
            }
        }
        line(names);
        line(QStringLiteral("[FuncCode]"));
        for (int i = 0; i < count; ++i) {
            QString name;
            GetFuncName(i, name);
            line(QLatin1Char('[') + name + QLatin1Char(']'));
            QString protoType;
            QString code;
            GetFunction(name, protoType, code);
            line(QStringLiteral("ProtoType=") + protoType);
            line(QStringLiteral("FuncBody=") + code);
        }
        line(QStringLiteral("[EventCode]"));
        for (int e = 0; e < EventCount; ++e) {
            line(EventSectionHeader(e));
            QString code;
            GetEventCodeByIndex(e, code);
            line(QStringLiteral("FuncBody=") + code);
        }
        line(QStringLiteral("[EndPSF]"));
        return WriteWholeFile(FileName, Windows1252::Encode(text)) ? SrcResult::Ok : SrcResult::OtherFailure;
    } catch (...) {
        return SrcResult::OtherFailure;
    }
}

int StvSrcObj::LoadFile(const QString &FileName)
{
    try {
        Init();
        QFile file(FileName);
        if (!file.open(QIODevice::ReadOnly)) {
            return SrcResult::LoadFailed;
        }
        const QByteArray bytes = file.readAll();
        const bool readFailed = file.error() != QFileDevice::NoError;
        file.close();
        if (readFailed) {
            return SrcResult::LoadFailed;
        }
        CrLineReader reader(Windows1252::Decode(bytes));
        bool endFlag = false;

        // Header phase: everything up to "[GVars]" is skipped.
        while (!reader.AtEnd() && reader.ReadLine() != QLatin1String("[GVars]")) {
        }
        m_varCode.clear();

        // Global references phase.
        Block varCode;
        while (!reader.AtEnd()) {
            const QString line = reader.ReadLine();
            if (line == QLatin1String("[GFuncs]")) {
                break;
            }
            varCode.Append(line);
        }
        m_varCode = varCode.Text();

        // Function list phase.
        int count = 0;
        NameTable names;
        while (!reader.AtEnd()) {
            const QString line = reader.ReadLine();
            if (line == QLatin1String("[FuncCode]")) {
                break;
            }
            if (HasKey(line, "NumFuncs=")) {
                const std::optional<int> parsed = ParseCount(line.mid(9));
                if (!parsed) {
                    return SrcResult::LoadFailed;
                }
                count = *parsed;
                if (count > 0) {
                    names.Reset();
                }
            } else if (HasKey(line, "FuncNames=")) {
                names.Assign(line.mid(10), count);
            }
        }

        if (count <= 0) {
            while (!reader.AtEnd() && reader.ReadLine() != QLatin1String("[EventCode]")) {
            }
        } else {
            // Function phase: the state and both texts carry over from one function to the next.
            int s = 0;
            Block protoType;
            Block code;
            for (int k = 0; k < count && !reader.AtEnd(); ++k) {
                const QString header = QLatin1Char('[') + names.Name(k) + QLatin1Char(']');
                const QString terminator =
                    k < count - 1 ? QLatin1Char('[') + names.Name(k + 1) + QLatin1Char(']') : header;
                bool ended = false;
                while (!ended && !reader.AtEnd()) {
                    const QString line = reader.ReadLine();
                    switch (s) {
                    case 0:
                        if (line == header) {
                            s = 1;
                        }
                        break;
                    case 1:
                        if (HasKey(line, "ProtoType=")) {
                            protoType.Start(line.mid(10));
                            s = 2;
                        }
                        break;
                    case 2:
                        if (HasKey(line, "FuncBody=")) {
                            code.Start(line.mid(9));
                            s = 3;
                        } else {
                            protoType.Append(line);
                        }
                        break;
                    default:
                        if (line == terminator) {
                            // A name the list already holds (in any case) is dropped without notice.
                            AddFunction(names.Name(k), protoType.Text(), code.Text());
                            s = 1;
                            ended = true;
                        } else if (line == QLatin1String("[EventCode]")) {
                            AddFunction(names.Name(k), protoType.Text(), code.Text());
                            ended = true;
                        } else if (line == QLatin1String("[EndPSF]")) {
                            ended = true;
                        } else {
                            code.Append(line);
                        }
                        break;
                    }
                }
            }
        }

        // Event phase. "[EndPSF]" ends it: what follows the end marker belongs to no event (taken as the next
        // event's code it would carry the ended event's lines, with their headers, into it, and the next save and
        // load would move them on).
        int t = 0;
        Block eventCode;
        for (int e = 0; e < EventCount && !endFlag && !reader.AtEnd(); ++e) {
            const QString header = EventSectionHeader(e);
            const QString terminator = e < EventCount - 1 ? EventSectionHeader(e + 1) : Header("OnMsg");
            bool ended = false;
            while (!ended && !reader.AtEnd()) {
                const QString line = reader.ReadLine();
                switch (t) {
                case 0:
                    if (line == header) {
                        t = 1;
                    }
                    break;
                case 1:
                    if (HasKey(line, "FuncBody=")) {
                        eventCode.Start(line.mid(9));
                        t = 2;
                    }
                    break;
                default:
                    if (line == terminator) {
                        UpdateEventCodeByIndex(e, eventCode.Text());
                        eventCode.Clear();
                        t = 1;
                        ended = true;
                    } else if (line == QLatin1String("[EndPSF]")) {
                        UpdateEventCodeByIndex(e, eventCode.Text());
                        endFlag = true;
                        ended = true;
                    } else {
                        eventCode.Append(line);
                    }
                    break;
                }
            }
        }
        // A source that the next save could not write as it was read (a function dropped as a second of its name,
        // or not added before an end marker, leaves its neighbour a text holding what now ends it) is refused: a
        // save and load would move its lines into another section.
        return endFlag && FitsTheFile() ? SrcResult::Ok : SrcResult::LoadFailed;
    } catch (...) {
        return SrcResult::LoadFailed;
    }
}
