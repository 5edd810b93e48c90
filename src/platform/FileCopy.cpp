#include "platform/FileCopy.h"

#include <cerrno>
#include <memory>

#include <unistd.h>

namespace platform {

bool CopyFileData(QFile &from, QFile &to)
{
    // The kernel copies from the handles' offsets: no byte may wait in the QFiles' buffers, and the source's
    // offset is set to the position its caller sees.
    const int in = from.handle();
    const int out = to.handle();
    if (in < 0 || out < 0 || !to.flush() || !from.seek(from.pos()))
        return false;
    bool copied = false;
    for (;;) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
        if (n > 0) {
            copied = true;
            continue;
        }
        if (n == 0)
            break;
        if (errno == EINTR)
            continue;
        // No copy in the kernel between these two files: the buffer does it, unless a part went already.
        if (!copied && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
                        errno == EPERM || errno == EBADF))
            return CopyFileDataThroughBuffer(from, to);
        return false;
    }
    // The handles moved on beneath the QFiles: their positions follow.
    return from.seek(::lseek(in, 0, SEEK_CUR)) && to.seek(::lseek(out, 0, SEEK_CUR));
}

bool CopyFileDataThroughBuffer(QFile &from, QFile &to)
{
    constexpr qint64 kChunk = 64 * 1024;
    const auto buffer = std::make_unique_for_overwrite<char[]>(size_t(kChunk));
    for (;;) {
        const qint64 n = from.read(buffer.get(), kChunk);
        if (n < 0)
            return false;
        if (n == 0)
            return to.flush();
        if (to.write(buffer.get(), n) != n)
            return false;
    }
}

} // namespace platform
