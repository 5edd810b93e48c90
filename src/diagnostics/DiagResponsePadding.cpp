#include "diagnostics/DiagResponsePadding.h"

#include "app/AppSettings.h"

#include <QFile>

#include <sys/stat.h>

#include <ctime>

namespace {

// What tells a changed settings file: its identity, size and times.
struct FileStamp {
    bool exists = false;
    ino_t inode = 0;
    off_t size = 0;
    timespec mtime{}, ctime{};
    bool operator==(const FileStamp &o) const
    {
        return exists == o.exists && inode == o.inode && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

FileStamp StampOf(const QByteArray &encodedPath)
{
    FileStamp s;
    struct stat st;
    if (::stat(encodedPath.constData(), &st) != 0)
        return s;
    s.exists = true;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.mtime = st.st_mtim;
    s.ctime = st.st_ctim;
    return s;
}

// A file written within the last two seconds may be written again within the same tick of the file system's
// clock without its stamp moving: it is read again at every frame until it has settled. (A write moves the
// modification time; a replacement also changes the inode.)
bool Settled(const FileStamp &s)
{
    return std::time(nullptr) - s.mtime.tv_sec >= 2;
}

} // namespace

bool ResponsePaddingOn()
{
    // The value is held with the file's stamp and read again when the file changed: one stat per frame.
    static QString s_path;
    static QByteArray s_encoded;
    static FileStamp s_stamp;
    static bool s_valid = false;
    static bool s_value = true;
    const QString path = AppIniFilePath();
    if (path != s_path) {
        s_path = path;
        s_encoded = QFile::encodeName(path);
        s_valid = false;
    }
    const FileStamp stamp = StampOf(s_encoded);
    if (!s_valid || !(stamp == s_stamp) || (stamp.exists && !Settled(stamp))) {
        s_value = ReadResponsePadding(AppIni());
        s_stamp = stamp;
        s_valid = true;
    }
    return s_value;
}
