#include "WholeFileWriter.h"
#include "platform/SafeSave.h"

#include <QFileInfo>

bool WriteWholeFile(const QString &FileName, const QByteArray &Bytes)
{
    const QFileInfo existing(FileName);
    if (existing.exists() && !(existing.permissions() & QFileDevice::WriteOwner)) {
        return false;
    }
    return platform::SaveFileBytes(FileName, Bytes);
}
