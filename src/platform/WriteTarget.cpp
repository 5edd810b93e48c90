#include "platform/WriteTarget.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Links followed at most: a loop of links ends here instead of running on.
constexpr int kMaxLinkHops = 40;

// When this process began, as near as the program sees it: the files it may take for leftovers were last
// changed before it. A save that runs beside it in this process is younger and stays.
const qint64 s_processStartMs = QDateTime::currentMSecsSinceEpoch();

QString SystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The path once its links are followed one by one, the last link's target kept also when it is missing. Empty for
// a loop (or a chain too long to follow).
QString FollowLinks(const QString &path)
{
    QString current = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st;
        if (::lstat(QFile::encodeName(current).constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        const QString next = QFileInfo(current).symLinkTarget();
        if (next.isEmpty())
            return current;
        current = QDir::cleanPath(next);
    }
    return QString();
}

bool IsOwnLeftover(const QFileInfo &entry)
{
    struct stat st;
    // Only a regular file (no link: a link is the user's own), last changed before this process started.
    return ::lstat(QFile::encodeName(entry.absoluteFilePath()).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000 < s_processStartMs;
}

int RemoveMatching(const QString &folder, const QRegularExpression &pattern)
{
    int removed = 0;
    const QDir dir(folder);
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        if (!pattern.match(entry.fileName()).hasMatch() || !IsOwnLeftover(entry))
            continue;
        if (QFile::remove(entry.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

} // namespace

WriteTargetKind ExamineWriteTarget(const QString &path)
{
    if (path.isEmpty())
        return WriteTargetKind::Refused;
    const QString followed = FollowLinks(path);
    if (followed.isEmpty())
        return WriteTargetKind::Refused;
    struct stat st;
    if (::stat(QFile::encodeName(followed).constData(), &st) != 0)
        return errno == ENOENT ? WriteTargetKind::Missing : WriteTargetKind::Refused;
    return S_ISREG(st.st_mode) ? WriteTargetKind::Regular : WriteTargetKind::Refused;
}

QString WrittenFilePath(const QString &path)
{
    if (path.isEmpty())
        return path;
    QString followed = FollowLinks(path);
    if (followed.isEmpty())
        followed = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QFileInfo info(followed);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? followed : QDir(folder).filePath(info.fileName());
}

bool OpenWriteTarget(QFile &file, const QString &path, WriteOpen mode, bool unbuffered, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error != nullptr)
            *error = why;
        return false;
    };
    if (file.isOpen())
        file.close();
    file.setFileName(path);
    // Nothing that is no regular file is opened at all: an open may have effects of its own on a device.
    if (ExamineWriteTarget(path) == WriteTargetKind::Refused)
        return fail(QStringLiteral("not a regular file"));
    const QByteArray name = QFile::encodeName(path);
    int handle;
    do
        handle = ::open(name.constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    while (handle < 0 && errno == EINTR);
    if (handle < 0)
        return fail(SystemError(errno));
    // The name may have changed since the check: what was opened decides.
    struct stat st;
    if (::fstat(handle, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(handle);
        return fail(QStringLiteral("not a regular file"));
    }
    const int flags = ::fcntl(handle, F_GETFL);
    if (flags < 0 || ::fcntl(handle, F_SETFL, (flags & ~O_NONBLOCK) | (mode == WriteOpen::Appended ? O_APPEND : 0)) != 0 ||
        (mode == WriteOpen::Emptied && ::ftruncate(handle, 0) != 0)) {
        const int why = errno;
        ::close(handle);
        return fail(SystemError(why));
    }
    QIODevice::OpenMode qtMode = QIODevice::WriteOnly;
    if (mode == WriteOpen::Appended)
        qtMode |= QIODevice::Append;
    if (unbuffered)
        qtMode |= QIODevice::Unbuffered;
    if (!file.open(handle, qtMode, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return fail(file.errorString());
    }
    return true;
}

int RemoveSaveLeftovers(const QString &target)
{
    if (target.isEmpty())
        return 0;
    const QFileInfo info(WrittenFilePath(target));
    const QRegularExpression pattern(QStringLiteral("^%1\\.[A-Za-z0-9]{6}$")
                                         .arg(QRegularExpression::escape(info.fileName())));
    return RemoveMatching(info.absolutePath(), pattern);
}

int RemoveDatabaseLeftovers(const QString &target, const QString &kind)
{
    if (target.isEmpty())
        return 0;
    const QFileInfo info(target);
    const QRegularExpression pattern(QStringLiteral("^\\.%1\\.[0-9a-f]{8}\\.%2\\.mdb$")
                                         .arg(QRegularExpression::escape(info.completeBaseName()),
                                              QRegularExpression::escape(kind)));
    return RemoveMatching(info.absolutePath(), pattern);
}

} // namespace platform
