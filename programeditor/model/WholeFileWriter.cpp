#include "WholeFileWriter.h"
#include "platform/SafeSave.h"
#include "platform/WriteTarget.h"

#include <QFileInfo>

bool WriteWholeFile(const QString &FileName, const QByteArray &Bytes)
{
    // Only a regular file carries the read-only mark (a link to a file not there yet names no file that has one).
    const QFileInfo existing(FileName);
    if (platform::ExamineWriteTarget(FileName) == platform::WriteTargetKind::Regular &&
        !(existing.permissions() & QFileDevice::WriteOwner)) {
        return false;
    }
    return platform::SaveFileBytes(FileName, Bytes);
}
