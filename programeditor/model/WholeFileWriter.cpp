#include "WholeFileWriter.h"

#include <QFileInfo>
#include "platform/SafeSave.h"

bool WriteWholeFile(const QString &FileName, const QByteArray &Bytes)
{
    const QFileInfo existing(FileName);
    if (existing.exists() && !(existing.permissions() & QFileDevice::WriteOwner)) {
        return false;
    }
    return platform::SaveFileBytes(FileName, Bytes);
}
