#include "WholeFileWriter.h"

#include <QFileInfo>
#include <QSaveFile>

bool WriteWholeFile(const QString &FileName, const QByteArray &Bytes)
{
    const QFileInfo existing(FileName);
    if (existing.exists() && !(existing.permissions() & QFileDevice::WriteOwner)) {
        return false;
    }
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (file.write(Bytes) != Bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
