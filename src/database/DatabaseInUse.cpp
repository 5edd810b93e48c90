#include "database/DatabaseInUse.h"

#include "platform/RegularFile.h"
#include "platform/ResString.h"
#include "platform/WriteTarget.h"

#include <QFile>

#include <cerrno>

#include <sys/stat.h>

#include <sqlite3.h>

int g_nDatabaseInUseWaitMs = 5000;

QString RefusedDatabaseSibling(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QString written = platform::WrittenFilePath(path);
    for (const QString &base : {path, written}) {
        for (const char *ending : {"-journal", "-wal", "-shm"}) {
            const QString sibling = base + QLatin1String(ending);
            const QByteArray native = platform::NativePath(sibling);
            struct stat st;
            // Not there (also a link that leads nowhere): the library creates a regular file when it needs one.
            if (::lstat(native.constData(), &st) != 0)
                continue;
            if (::stat(native.constData(), &st) != 0) {
                if (errno == ENOENT)
                    continue;
                return sibling; // a loop of links, or a folder that cannot be searched
            }
            if (!S_ISREG(st.st_mode))
                return sibling;
        }
    }
    return QString();
}

QString DatabaseOpenRefusal(const QString &path)
{
    const QString sibling = RefusedDatabaseSibling(path);
    return sibling.isEmpty() ? QString() : platform::ResString(64962).arg(sibling);
}

bool DatabaseFileInUse(const QString &path)
{
    // Only a regular file is opened, and none with a sibling the library would hang on.
    if (!platform::IsReadableRegularFile(path) || !RefusedDatabaseSibling(path).isEmpty())
        return false;
    const QString reached = platform::ReachedFilePath(path);
    if (reached.isEmpty())
        return false;
    sqlite3 *db = nullptr;
    bool busy = false;
    if (sqlite3_open_v2(platform::NativePath(reached).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, g_nDatabaseInUseWaitMs);
        // Reading the schema takes the shared lock that every later read needs.
        const int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        busy = rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
    }
    sqlite3_close(db);
    return busy;
}

bool DatabaseFileWriteLocked(const QString &path)
{
    // Nothing that is no regular file is opened: a FIFO would hang the first read of the header.
    if (platform::ExamineWriteTarget(path) != platform::WriteTargetKind::Regular || !RefusedDatabaseSibling(path).isEmpty())
        return false;
    // Opened by the name the system's open resolves (never one the library would read as a URI), so that the file
    // asked about is the file the checks above examined.
    const QString reached = platform::ReachedFilePath(path);
    if (reached.isEmpty())
        return false;
    sqlite3 *db = nullptr;
    bool busy = false;
    if (sqlite3_open_v2(platform::NativePath(reached).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, g_nDatabaseInUseWaitMs);
        // The reserved lock that every writer takes first: refused while another connection writes.
        const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        busy = rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
        if (rc == SQLITE_OK)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    return busy;
}

QString DatabaseInUseMessage(const QString &path)
{
    return platform::ResString(64803).arg(path);
}

QString DatabaseLockedMessage(const QString &path)
{
    return platform::ResString(64841).arg(path);
}
