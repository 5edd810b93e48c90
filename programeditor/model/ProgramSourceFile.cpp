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

} // namespace

int StvSrcObj::SaveFile(const QString &FileName) const
{
    try {
        QString text;
        auto line = [&text](const QString &content) { text += content + kCrLf; };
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

        // Event phase.
        int t = 0;
        Block eventCode;
        for (int e = 0; e < EventCount && !reader.AtEnd(); ++e) {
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
        return endFlag ? SrcResult::Ok : SrcResult::LoadFailed;
    } catch (...) {
        return SrcResult::LoadFailed;
    }
}
