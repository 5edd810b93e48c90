#include "mainframe/ConfigFilePath.h"

#include "platform/ProgramGlobals.h"

#include <QFile>

#include <algorithm>

QString g_pszConfigFilePath;

namespace {
void ResetConfigFilePath()
{
    g_pszConfigFilePath.clear();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetConfigFilePath);
} // namespace

QString RelocateFile(const QString &config, const QString &file)
{
    QFile f(file);
    if (file.trimmed().isEmpty() || config.isEmpty() || f.open(QIODevice::ReadOnly))
        return file;
    // Either separator: configurations written on Windows hold '\' paths. A reference without a folder gives the
    // file name after a lone separator.
    const int folderCut = int(std::max(config.lastIndexOf(QLatin1Char('/')), config.lastIndexOf(QLatin1Char('\\'))));
    const int nameCut = int(std::max(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\'))));
    return (folderCut < 0 ? QString() : config.left(folderCut)) + QLatin1Char('/') + file.mid(nameCut + 1);
}
