#include "platform/WriteTarget.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Links followed at most, as many as the system follows in one name: a loop of links ends here instead of
// running on.
constexpr int kMaxLinkHops = 40;

// When this process began, as near as the program sees it: the files it may take for leftovers were last
// changed before it. A save that runs beside it in this process is younger and stays.
const qint64 s_processStartMs = QDateTime::currentMSecsSinceEpoch();

QString SystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The absolute form of path as the system takes it: relative to the working folder, nothing cleaned (a ".." after
// a linked folder leaves the folder the link leads to, not the one its name sits in).
QString Absolute(const QString &path)
{
    return path.startsWith(QLatin1Char('/')) ? path : QDir::currentPath() + QLatin1Char('/') + path;
}

// The folder's real path as the system resolves it (its links and "." and ".." taken hop by hop); empty when it is
// not there.
QString RealFolder(const QString &folder)
{
    char *real = ::realpath(QFile::encodeName(folder.isEmpty() ? QStringLiteral("/") : folder).constData(), nullptr);
    if (real == nullptr)
        return QString();
    const QString resolved = QFile::decodeName(real);
    std::free(real);
    return resolved;
}

QString Joined(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The file an open of path reaches, its links followed one by one as the system follows them: each link's target
// is taken from the real folder the link sits in, the last link's target kept also when it is missing. Empty for a
// loop (or a chain too long to follow). A folder that is not there leaves the path as it stands, cleaned: the open
// fails there as well.
QString FollowLinks(const QString &path)
{
    QString current = Absolute(path);
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        const qsizetype slash = current.lastIndexOf(QLatin1Char('/'));
        const QString name = current.mid(slash + 1);
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
            // A name that is a folder's own: the whole path is one.
            const QString real = RealFolder(current);
            return real.isEmpty() ? QDir::cleanPath(current) : real;
        }
        const QString folder = RealFolder(current.left(slash));
        if (folder.isEmpty())
            return QDir::cleanPath(current);
        const QString here = Joined(folder, name);
        const QByteArray native = QFile::encodeName(here);
        struct stat st;
        if (::lstat(native.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return here;
        // A link's target is shorter than PATH_MAX; one that fills the buffer is no link the system follows.
        QByteArray target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(native.constData(), target.data(), size_t(target.size()));
        if (n <= 0 || n >= ssize_t(target.size()))
            return here;
        target.resize(qsizetype(n));
        const QString next = QFile::decodeName(target);
        current = next.startsWith(QLatin1Char('/')) ? next : Joined(folder, next);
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
    const QString followed = FollowLinks(path);
    return followed.isEmpty() ? QDir::cleanPath(Absolute(path)) : followed;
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

QString SaveTemporaryPrefix(const QString &fileName)
{
    // A name longer than a folder takes is cut (from its end) until the temporary file's name fits.
    constexpr qsizetype kMaxNameBytes = NAME_MAX;
    const QString mark = QStringLiteral(".tavorlin-save-");
    QString name = fileName;
    while (!name.isEmpty() && QFile::encodeName(QLatin1Char('.') + name + mark).size() + kSaveTemporaryLetters >
                                  kMaxNameBytes)
        name.chop(1);
    return QLatin1Char('.') + name + mark;
}

int RemoveSaveLeftovers(const QString &target)
{
    if (target.isEmpty())
        return 0;
    const QFileInfo info(WrittenFilePath(target));
    const QRegularExpression pattern(QStringLiteral("^%1[A-Za-z0-9]{%2}$")
                                         .arg(QRegularExpression::escape(SaveTemporaryPrefix(info.fileName())),
                                              QString::number(kSaveTemporaryLetters)));
    return RemoveMatching(info.absolutePath(), pattern);
}

QString DatabaseTemporaryPath(const QString &target, const QString &kind)
{
    const QFileInfo info(WrittenFilePath(target));
    QString path;
    do {
        const QString digits = QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        path = QDir(info.absolutePath())
                   .filePath(QLatin1Char('.') + info.completeBaseName() + QLatin1Char('.') + digits + QLatin1Char('.') +
                             kind + QStringLiteral(".mdb"));
    } while (QFileInfo(path).exists() || QFileInfo(path).isSymLink());
    return path;
}

int RemoveDatabaseLeftovers(const QString &target, const QString &kind)
{
    if (target.isEmpty())
        return 0;
    const QFileInfo info(WrittenFilePath(target));
    const QRegularExpression pattern(QStringLiteral("^\\.%1\\.[0-9a-f]{8}\\.%2\\.mdb$")
                                         .arg(QRegularExpression::escape(info.completeBaseName()),
                                              QRegularExpression::escape(kind)));
    return RemoveMatching(info.absolutePath(), pattern);
}

} // namespace platform
