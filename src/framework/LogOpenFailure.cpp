#include "framework/LogOpenFailure.h"

#include "platform/MessageService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
constexpr unsigned kMsgCannotOpenLog = 17; // "Could not open the selected log file. The file may be in use."

bool NoOneMayWrite(const QFileInfo &info)
{
    return (info.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther)) == 0;
}
} // namespace

QString LogReadOnlyText(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo file(path);
    const QString name = QDir::toNativeSeparators(file.absoluteFilePath());
    if (file.exists()) {
        if (file.isFile() && NoOneMayWrite(file))
            return QCoreApplication::translate("LogOpenFailure",
                                               "Could not open the selected log file %1: the file is read-only.")
                .arg(name);
        return QString();
    }
    const QFileInfo folder(file.absolutePath());
    if (folder.isDir() && NoOneMayWrite(folder))
        return QCoreApplication::translate("LogOpenFailure",
                                           "Could not open the selected log file %1: its folder %2 is read-only.")
            .arg(name, QDir::toNativeSeparators(folder.absoluteFilePath()));
    return QString();
}

void ShowLogOpenFailure(const QString &path, unsigned flags)
{
    const QString readOnly = LogReadOnlyText(path);
    if (readOnly.isEmpty())
        platform::MessageService::ShowId(kMsgCannotOpenLog, flags);
    else
        platform::MessageService::Show(readOnly, flags);
}
