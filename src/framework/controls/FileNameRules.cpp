#include "framework/controls/FileNameRules.h"

namespace framework {

QString FileTypeExtension(const QString &displayText)
{
    // Up to three characters after the last ".", ending at the first one that cannot be part of an extension:
    // "(*.CSV)" gives "csv", an all-files entry "(*.*)" gives nothing.
    const qsizetype dot = displayText.lastIndexOf(QLatin1Char('.'));
    QString ext;
    for (QChar c : displayText.mid(dot + 1, 3)) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            break;
        ext += c;
    }
    return ext.toLower();
}

static QString LastElement(const QString &name)
{
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return name.mid(cut + 1);
}

QString ReportedExtension(const QString &name)
{
    const QString last = LastElement(name);
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : last.mid(dot + 1);
}

QString AppendFileTypeExtension(const QString &typed, const QString &fileTypeDisplayText)
{
    const QString ext = FileTypeExtension(fileTypeDisplayText);
    return ext.isEmpty() ? typed : typed + QLatin1Char('.') + ext;
}

QString LowerCaseExtensionPart(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return name;
    return name.left(dot) + name.mid(dot, 4).toLower();
}

QString CompleteSaveName(const QString &typed, const QString &fileTypeDisplayText)
{
    const qsizetype dot = typed.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return AppendFileTypeExtension(typed, fileTypeDisplayText);
    const QString extPart = typed.mid(dot, 4).toLower();
    const QString name = typed.left(dot) + extPart;
    const QString ext = FileTypeExtension(fileTypeDisplayText);
    if (ext.isEmpty())
        return name;
    const QString typeExt = QLatin1Char('.') + ext;
    return extPart != typeExt ? name + typeExt : name;
}

bool IsRefusedFileName(const QString &name)
{
    static const QString refused = QStringLiteral("/\\*:\"?<>[]|");
    for (QChar c : LastElement(name)) {
        if (refused.contains(c))
            return true;
    }
    return false;
}

bool IsOnlyExtension(const QString &field, const QString &extension, const QString &defaultExtension)
{
    const QString f = field.toUpper();
    return f == QLatin1Char('.') + extension.toUpper() || f == QLatin1Char('.') + defaultExtension.toUpper();
}

QList<FileTypeEntry> ParseFileTypeFilter(const QString &filter)
{
    QList<FileTypeEntry> entries;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty())
            break;
        entries.append({parts[i], parts[i + 1]});
    }
    return entries;
}

} // namespace framework
