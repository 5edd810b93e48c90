/*
 * Opens a path once, judges the open handle and reads from that same handle, so the type check and
 * the bytes concern one file. The size from fstat is only a first guess; the loop counts what
 * really arrives. The caller's buffer is filled at the end, on success alone.
 */
#include "platform/RegularFile.h"

#include "platform/ResString.h"
#include "platform/WriteTarget.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

RegularFileStatus ReadRegularFile(const QString &path, QByteArray *bytes, qint64 maxBytes)
{
    if (path.isEmpty())
        return RegularFileStatus::Missing;
    const int fd = ::open(NativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return RegularFileStatus::Missing;
    struct stat st;
    RegularFileStatus status = RegularFileStatus::Ok;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        status = RegularFileStatus::NotRegular;
    else if (qint64(st.st_size) > maxBytes)
        status = RegularFileStatus::TooLarge;
    QByteArray read;
    if (status == RegularFileStatus::Ok) {
        // The size may change while reading: never more than the limit is taken.
        read.resize(qsizetype(st.st_size));
        qint64 have = 0;
        for (;;) {
            // A full buffer grows before the next read, since a request for zero bytes would
            // return 0 and look like the end of the file.
            if (have == read.size()) {
                if (have > maxBytes)
                    break;
                // One byte past the limit is allowed so that growth shows: with maxBytes 10 and a
                // file grown from 10 to 12 bytes, reading stops at 11 and the status becomes
                // TooLarge.
                read.resize(qsizetype(std::min<qint64>(maxBytes + 1, have + 65536)));
            }
            const ssize_t n = ::read(fd, read.data() + have, size_t(read.size() - have));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                // A read error is no end of the file: nothing of it is taken.
                status = RegularFileStatus::Missing;
                break;
            }
            if (n == 0)
                break;
            have += n;
        }
        read.resize(qsizetype(have));
        if (status == RegularFileStatus::Ok && have > maxBytes)
            status = RegularFileStatus::TooLarge;
    }
    ::close(fd);
    if (status == RegularFileStatus::Ok)
        *bytes = std::move(read);
    return status;
}

bool IsReadableRegularFile(const QString &path)
{
    struct stat st;
    const QByteArray name = NativePath(path);
    return !path.isEmpty() && ::stat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(name.constData(), R_OK) == 0;
}

QString RefusedFileMessage(const QString &path, qint64 maxBytes)
{
    return ResString(64802).arg(path).arg(maxBytes);
}

} // namespace platform
