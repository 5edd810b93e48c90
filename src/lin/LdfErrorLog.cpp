// The LDF error log: the problems of the last parse as a CR LF text file.
#include "lin/LdfParser.h"

#include "platform/SafeSave.h"
#include "platform/Windows1252.h"

#include <QFileInfo>

bool LDFParser::WriteErrorLog(const QString &path)
{
    // The descriptions name what the file wrote: they go back in the file's encoding, as the same bytes.
    auto encoded = [](const QString &text) { return g_bLdfUtf8 != 0 ? text.toUtf8() : platform::ToWindows1252(text); };
    QByteArray log =
        "LDF import error log\r\n\r\nFile Name\t" + g_strLdfPath.toLocal8Bit() + "\r\n" + QByteArray(76, '=') + "\r\n";
    const bool entries = !g_LdfErrorDescriptions.isEmpty();
    if (entries) {
        log += "Slno\tError Type\tDescription\r\n******\t**********\t***********\r\n";
        for (qsizetype i = 0; i < g_LdfErrorDescriptions.size(); ++i)
            log += QByteArray::number(i + 1) + ".\t" + g_LdfErrorTypes.value(i).toLatin1() + "\t\t" +
                   encoded(g_LdfErrorDescriptions[i]) + "\r\n";
    } else {
        log += "\r\nLDF parsing completed Successfully, without any errors/warnings";
    }
    if (!platform::SaveFileBytes(path, log))
        return false;
    if (entries) {
        g_LdfErrorDescriptions.clear();
        g_LdfErrorTypes.clear();
    }
    return true;
}

QString LdfErrorLogPath(const QString &ldfPath)
{
    const QFileInfo info(ldfPath);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype nameStart = ldfPath.size() - name.size();
    return (dot < 0 ? ldfPath : ldfPath.left(nameStart + dot)) + QStringLiteral(".Log");
}
