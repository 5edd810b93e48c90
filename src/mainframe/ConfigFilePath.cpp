#include "mainframe/ConfigFilePath.h"

#include "platform/ProgramGlobals.h"

#include <QFileInfo>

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
    // The file is where it is named when it exists and may be read; asked without opening it, so that a FIFO
    // does not hang the question.
    const QFileInfo named(file);
    if (file.trimmed().isEmpty() || config.isEmpty() || (named.exists() && named.isReadable()))
        return file;
    // Either separator: configurations written on Windows hold '\' paths. A reference without a folder gives the
    // file name after a lone separator.
    const int folderCut = int(std::max(config.lastIndexOf(QLatin1Char('/')), config.lastIndexOf(QLatin1Char('\\'))));
    const int nameCut = int(std::max(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\'))));
    return (folderCut < 0 ? QString() : config.left(folderCut)) + QLatin1Char('/') + file.mid(nameCut + 1);
}
