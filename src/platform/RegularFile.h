#pragma once
// Reading a file that outside data names (a configuration's table, script or LIN description): only a regular
// file, and only up to a size, is read. A device file would be read without end and a FIFO would hang the read,
// so the type is checked on the opened handle, which is opened without waiting for a writer.
#include <QByteArray>
#include <QString>

namespace platform {

// The most a referenced file may hold.
constexpr qint64 kMaxReferencedFileBytes = 64 * 1024 * 1024;

enum class RegularFileStatus {
    Ok,
    Missing,    // no such file, or it cannot be opened
    NotRegular, // a folder, a device file, a FIFO or a socket
    TooLarge,   // more than the limit
};

// Reads the whole of path into *bytes (untouched unless Ok).
RegularFileStatus ReadRegularFile(const QString &path, QByteArray *bytes, qint64 maxBytes = kMaxReferencedFileBytes);
// Whether path names a regular file that may be read (no open: a FIFO does not hang the question).
bool IsReadableRegularFile(const QString &path);
// The message for a file that exists but is refused (NotRegular, TooLarge): it names the file (string 64802).
QString RefusedFileMessage(const QString &path, qint64 maxBytes = kMaxReferencedFileBytes);

} // namespace platform
