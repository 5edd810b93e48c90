#include "platform/SafeSave.h"

#include "platform/WriteTarget.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

SyncCall g_sync = nullptr;

// The mode a new file of this process gets (0666 less the umask), read once at start, before any thread of the
// program could be making a file while the mask is changed for the question.
const mode_t s_newFileMode = [] {
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return mode_t(0666 & ~mask);
}();

QString SystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Syncs a handle to the disk. A file system that has no sync for it (EINVAL) is no failure: there is nothing
// more the program could do.
int SyncHandle(int handle)
{
    for (;;) {
        const int r = g_sync != nullptr ? g_sync(handle) : ::fsync(handle);
        if (r == 0)
            return 0;
        if (errno == EINTR)
            continue;
        if (errno == EINVAL || errno == ENOTSUP)
            return 0;
        return errno;
    }
}

// The folder entry of a renamed file reaches the disk too; a failure there changes nothing the user could act
// on, as the file is in place already.
void SyncFolderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QByteArray folder = NativePath(slash <= 0 ? QStringLiteral("/") : path.left(slash));
    const int handle = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    (void)SyncHandle(handle);
    ::close(handle);
}

// Makes the save's new file beside final under a name of the program's own mark, created here and now (never a
// file that was there). It is readable by this user only while the bytes go in (the file it replaces may be
// nobody else's to read); Commit gives it the replaced file's mode, or a new file's, just before it takes the
// file's place.
int CreateTemporaryBeside(const QString &final, QString *temporary, int *error)
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // final is as the walk reached it: its folder is the text before its last slash (nothing cleaned).
    const qsizetype slash = final.lastIndexOf(QLatin1Char('/'));
    const QString prefix = final.left(slash + 1) + SaveTemporaryPrefix(final.mid(slash + 1));
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = prefix;
        for (int i = 0; i < kSaveTemporaryLetters; ++i)
            name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
        int handle;
        do
            handle = ::open(NativePath(name).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
        while (handle < 0 && errno == EINTR);
        if (handle >= 0) {
            *temporary = name;
            return handle;
        }
        if (errno != EEXIST) {
            *error = errno;
            return -1;
        }
    }
    *error = EEXIST;
    return -1;
}

} // namespace

SafeSave::SafeSave(const QString &path) : m_strPath(path), m_strFinal(WrittenFilePath(path)) {}

SafeSave::~SafeSave()
{
    if (m_bOpen && !m_bDone)
        Cancel();
}

bool SafeSave::Fail(const QString &why)
{
    if (!m_bFailed) {
        m_bFailed = true;
        m_strError = why.isEmpty() ? m_file.errorString() : why;
    }
    if (m_bOpen && !m_bDone)
        Cancel();
    return false;
}

bool SafeSave::Open()
{
    if (m_bOpen || m_bFailed || m_strPath.isEmpty())
        return Fail(QStringLiteral("no file name"));
    // The new file would take the place of a FIFO, a device node or a folder, or the system cannot reach the name
    // (a folder on the way not there, a file named as a folder): only a regular file or a new name is written.
    if (QString why; ExamineWriteTarget(m_strFinal, &why) == WriteTargetKind::Refused)
        return Fail(why);
    // The rename needs only the folder's permission: a file this user may not open for writing (its mode, a
    // read-only mount) or another user's file is not replaced, as the system's own open for writing refuses it.
    if (const QString why = ReplaceRefusal(m_strFinal); !why.isEmpty())
        return Fail(why);
    // What earlier saves of this file left when they were ended part way goes first (only the program's own).
    RemoveSaveLeftovers(m_strFinal);
    int error = 0;
    const int handle = CreateTemporaryBeside(m_strFinal, &m_strTemporary, &error);
    if (handle < 0)
        return Fail(SystemError(error));
    if (!m_file.open(handle, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        ::unlink(NativePath(m_strTemporary).constData());
        return Fail(m_file.errorString());
    }
    m_bOpen = true;
    return true;
}

bool SafeSave::Write(const char *data, qint64 size)
{
    if (!m_bOpen || m_bFailed || m_bDone)
        return Fail(QStringLiteral("the file is not open"));
    if (size == 0)
        return true;
    if (m_file.write(data, size) != size || m_file.error() != QFileDevice::NoError)
        return Fail(m_file.errorString());
    return true;
}

bool SafeSave::Commit()
{
    if (!m_bOpen || m_bFailed || m_bDone)
        return Fail(QStringLiteral("the file is not open"));
    // The bytes still buffered go out now, where a failure is seen.
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError)
        return Fail(m_file.errorString());
    if (const int error = SyncHandle(m_file.handle()); error != 0)
        return Fail(SystemError(error));
    // The name may have been given to something else while the file was written.
    if (QString why; ExamineWriteTarget(m_strFinal, &why) == WriteTargetKind::Refused)
        return Fail(why);
    if (const QString why = ReplaceRefusal(m_strFinal); !why.isEmpty())
        return Fail(why);
    // The new file takes the owner and then the mode of the one it replaces (a change of owner clears the set-id
    // bits), or a new file's.
    if (const int error = KeepOwner(m_file.handle(), m_strFinal); error != 0)
        return Fail(SystemError(error));
    struct stat old;
    const mode_t mode =
        ::stat(NativePath(m_strFinal).constData(), &old) == 0 ? mode_t(old.st_mode & 07777) : s_newFileMode;
    if (::fchmod(m_file.handle(), mode) != 0)
        return Fail(SystemError(errno));
    m_file.close();
    if (::rename(NativePath(m_strTemporary).constData(), NativePath(m_strFinal).constData()) != 0) {
        const int error = errno;
        return Fail(SystemError(error));
    }
    m_bDone = true;
    SyncFolderOf(m_strFinal);
    return true;
}

void SafeSave::Cancel()
{
    if (!m_bOpen || m_bDone)
        return;
    m_bDone = true;
    if (!m_bFailed) {
        m_bFailed = true;
        m_strError = QStringLiteral("cancelled");
    }
    // The written bytes go at once: a failed save of a large file must not keep its space until later.
    m_file.close();
    ::unlink(NativePath(m_strTemporary).constData());
}

bool SaveFileBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    SafeSave save(path);
    const bool saved = save.Open() && save.Write(bytes) && save.Commit();
    if (!saved && error != nullptr)
        *error = save.ErrorString();
    return saved;
}

bool ReplaceFileWith(const QString &newFile, const QString &target, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error != nullptr)
            *error = why;
        return false;
    };
    const QString final = WrittenFilePath(target);
    if (QString why; ExamineWriteTarget(final, &why) == WriteTargetKind::Refused)
        return fail(why);
    // As a save: only a file this user may open for writing is replaced, and it stays its owner's.
    if (const QString why = ReplaceRefusal(final); !why.isEmpty())
        return fail(why);
    const QByteArray from = NativePath(newFile);
    const QByteArray to = NativePath(final);
    struct stat old;
    if (::stat(to.constData(), &old) == 0) {
        const int handle = ::open(from.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (handle < 0)
            return fail(SystemError(errno));
        const int error = KeepOwner(handle, final);
        const int modeError = error == 0 && ::fchmod(handle, old.st_mode & 07777) != 0 ? errno : 0;
        ::close(handle);
        if (error != 0 || modeError != 0)
            return fail(SystemError(error != 0 ? error : modeError));
    }
    if (::rename(from.constData(), to.constData()) == 0) {
        SyncFolderOf(final);
        return true;
    }
    if (errno != EXDEV)
        return fail(SystemError(errno));
    // The file the link leads to is on another file system: the bytes go there by a save of their own.
    QFile in;
    const int source = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return fail(SystemError(errno));
    if (!in.open(source, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(source);
        return fail(in.errorString());
    }
    SafeSave out(final);
    if (!out.Open())
        return fail(out.ErrorString());
    constexpr qint64 kChunk = 1 << 20;
    const auto buffer = std::make_unique_for_overwrite<char[]>(size_t(kChunk));
    for (;;) {
        const qint64 n = in.read(buffer.get(), kChunk);
        if (n < 0) {
            out.Cancel();
            return fail(in.errorString());
        }
        if (n == 0)
            break;
        if (!out.Write(buffer.get(), n))
            return fail(out.ErrorString());
    }
    if (!out.Commit())
        return fail(out.ErrorString());
    in.close();
    RemoveFile(newFile);
    return true;
}

void SetSyncCallForTest(SyncCall call)
{
    g_sync = call;
}

} // namespace platform
