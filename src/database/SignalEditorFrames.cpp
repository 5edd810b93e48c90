#include "database/SignalEditorFrames.h"

#include "database/Recordset.h"

namespace {

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool ScanHexDigits(const QString &text, int width, uint32_t *value)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    uint32_t v = 0;
    int digits = 0;
    for (; i < text.size() && digits < width; ++i, ++digits) {
        const int d = HexDigit(text[i]);
        if (d < 0)
            break;
        v = (v << 4) | uint32_t(d);
    }
    if (digits == 0)
        return false;
    *value = v;
    return true;
}

const char *const kTypeTail = " AND (IFNULL([RTR_bit], 0) <> 0) = ? AND (IFNULL([DiagFlag], 0) <> 0) = ?";

void AppendType(FrameFilter &f, bool remote, bool diag)
{
    f.text += QLatin1String(kTypeTail);
    f.params << QVariant(remote) << QVariant(remote ? false : diag);
}

} // namespace

int ProtocolCodeOfPosition(int position)
{
    if (position < 0 || position > 7)
        return 0;
    return position == 6 ? 8 : position == 7 ? 7 : position + 1;
}

int ProtocolPositionOfCode(int code)
{
    if (code < 1 || code > 8)
        return -1;
    return code == 8 ? 6 : code == 7 ? 7 : code - 1;
}

int FrameIdWidth(int code)
{
    switch (code) {
    case 1: return 3;
    case 2:
    case 6: return 8;
    case 3:
    case 7:
    case 8: return 2;
    case 4:
    case 5: return 6;
    default: return 0;
    }
}

QString FormatFrameIdText(uint32_t id, int code)
{
    const int width = FrameIdWidth(code);
    QString text = QString::number(id, 16).toUpper();
    return width > 0 ? text.rightJustified(width, QLatin1Char('0')) : text;
}

bool ScanFrameIdText(const QString &text, int code, uint32_t *id)
{
    const int width = FrameIdWidth(code);
    return ScanHexDigits(text, width > 0 ? width : 8, id);
}

bool ScanHexText(const QString &text, uint32_t *id)
{
    return ScanHexDigits(text, 8, id);
}

FrameFilter FramesOfProtocol(int code, bool remote, bool diag)
{
    FrameFilter f{QStringLiteral("[ProtocolId] = ?"), {code}};
    AppendType(f, remote, diag);
    return f;
}

FrameFilter FrameOfId(uint32_t msgId, int code, bool remote, bool diag)
{
    FrameFilter f{QStringLiteral("[MsgId] = ? AND [ProtocolId] = ?"), {qlonglong(msgId), code}};
    AppendType(f, remote, diag);
    return f;
}

FrameFilter FrameOfName(const QString &name, int code, bool remote, bool diag)
{
    FrameFilter f{QStringLiteral("[MsgName] = ? AND [ProtocolId] = ?"), {name, code}};
    AppendType(f, remote, diag);
    return f;
}

void SetFrameFilter(CRecordset &set, const FrameFilter &filter)
{
    set.m_strFilter = filter.text;
    set.m_filterParams = filter.params;
}

void RequerySet(CRecordset &set)
{
    if (set.IsOpen())
        set.Close();
    set.Open();
}

QString EmbeddedIdItemText(int32_t embeddedId, const QString &description)
{
    QString text = QString::number(uint32_t(embeddedId), 16).toUpper().rightJustified(2, QLatin1Char('0'));
    const QString d = description.trimmed();
    if (!d.isEmpty())
        text += QStringLiteral(" - ") + d;
    return text;
}

bool EmbeddedIdOfItem(const QString &text, uint32_t *embeddedId)
{
    if (text.isEmpty()) {
        *embeddedId = 0;
        return true;
    }
    const qsizetype dash = text.indexOf(QStringLiteral(" - "));
    const QString digits = dash < 0 ? text : text.left(dash);
    bool ok = false;
    const uint32_t v = digits.trimmed().toUInt(&ok, 16);
    if (!ok)
        return false;
    *embeddedId = v;
    return true;
}

QString SignalEditorTitlePath(const QString &path)
{
    if (path.size() <= 45)
        return path;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype backslash = path.lastIndexOf(QLatin1Char('\\'));
    const qsizetype cut = std::max(slash, backslash);
    const QString middle = backslash >= slash ? QStringLiteral("..\\...\\") : QStringLiteral("../.../");
    return path.left(3) + middle + (cut < 0 ? QString() : path.mid(cut + 1));
}
