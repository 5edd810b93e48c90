#include "platform/WriteTarget.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <functional>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <dirent.h>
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

// The number of bytes of the UTF-8 sequence at p (of n bytes), or 0 where the bytes are no UTF-8 (a byte of
// another code page, a sequence cut short, a long form, a surrogate, beyond U+10FFFF).
int Utf8SequenceLength(const uchar *p, qsizetype n)
{
    const uchar b = p[0];
    if (b < 0x80)
        return 1;
    const auto cont = [&](qsizetype i, uchar low = 0x80, uchar high = 0xBF) {
        return i < n && p[i] >= low && p[i] <= high;
    };
    if (b >= 0xC2 && b <= 0xDF)
        return cont(1) ? 2 : 0;
    if (b == 0xE0)
        return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF)
        return cont(1) && cont(2) ? 3 : 0;
    if (b == 0xED)
        return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    if (b == 0xF0)
        return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (b >= 0xF1 && b <= 0xF3)
        return cont(1) && cont(2) && cont(3) ? 4 : 0;
    if (b == 0xF4)
        return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
}

// Whether the character at i of path stands for a byte that is no UTF-8 (a low surrogate U+DC80 to U+DCFF that
// is no second half of a pair).
bool IsEscapedByte(QStringView path, qsizetype i)
{
    const char16_t c = path[i].unicode();
    return c >= 0xDC80 && c <= 0xDCFF && (i == 0 || !QChar::isHighSurrogate(path[i - 1].unicode()));
}

// The absolute form of path as the system takes it: relative to the working folder (as the system names it, its
// bytes as they are), nothing cleaned (a ".." after a linked folder leaves the folder the link leads to, not the
// one its name sits in).
QByteArray Absolute(const QByteArray &path)
{
    if (path.startsWith('/'))
        return path;
    char *here = ::getcwd(nullptr, 0);
    if (here == nullptr)
        return path; // no working folder the system could name: every open of the name fails as the system's does
    QByteArray absolute(here);
    std::free(here);
    return absolute + '/' + path;
}

// The folder's real path as the system resolves it (its links and "." and ".." taken hop by hop); empty, with the
// system's reason in *error, when the system cannot reach it as a folder: a part that is not there, a file named
// as a folder, a loop of links, a folder that may not be searched. The system's own open decides that; the name
// is then read from what it reached, as the system's bytes.
QByteArray RealFolder(const QByteArray &folder, int *error)
{
    const QByteArray native = folder.isEmpty() ? QByteArrayLiteral("/") : folder;
    const int handle = ::open(native.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) {
        *error = errno;
        return QByteArray();
    }
    ::close(handle);
    char *real = ::realpath(native.constData(), nullptr);
    if (real == nullptr) {
        *error = errno;
        return QByteArray();
    }
    QByteArray resolved(real);
    std::free(real);
    return resolved;
}

QByteArray Joined(const QByteArray &folder, const QByteArray &name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QString Joined(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The file an open of path reaches, its links followed one by one as the system follows them: each link's target
// is taken from the real folder the link sits in, the last link's target kept also when it is missing. A path
// that names a folder (it ends in "/", "." or "..") gives that folder. Where the system's open fails on the way
// (a folder not there, a link into one, a file named as a folder, a loop of links) the walk fails as well, empty
// with the system's reason in *error: a path is never taken as text, which would name a file the open does not
// reach.
QByteArray FollowLinks(const QByteArray &path, int *error)
{
    QByteArray current = Absolute(path);
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        const qsizetype slash = current.lastIndexOf('/');
        const QByteArray name = current.mid(slash + 1);
        if (name.isEmpty() || name == "." || name == "..")
            return RealFolder(current, error); // the whole path is a folder's name
        const QByteArray folder = RealFolder(current.left(slash), error);
        if (folder.isEmpty())
            return QByteArray();
        const QByteArray here = Joined(folder, name);
        struct stat st;
        if (::lstat(here.constData(), &st) != 0) {
            if (errno == ENOENT)
                return here; // the write creates it
            *error = errno;
            return QByteArray();
        }
        if (!S_ISLNK(st.st_mode))
            return here;
        // A link's target is shorter than PATH_MAX; one that fills the buffer is no link the system follows.
        QByteArray target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(here.constData(), target.data(), size_t(target.size()));
        if (n <= 0 || n >= ssize_t(target.size())) {
            *error = n < 0 ? errno : ENAMETOOLONG;
            return QByteArray();
        }
        target.resize(qsizetype(n));
        current = target.startsWith('/') ? target : Joined(folder, target);
    }
    *error = ELOOP;
    return QByteArray();
}

// FollowLinks of a name the program holds, the result as the program holds names.
QString FollowLinks(const QString &path, int *error)
{
    return PathFromNative(FollowLinks(NativePath(path), error));
}

// Whether name (the bytes of a folder entry) is kind's temporary database of the target whose base name is base:
// "." base "." 8 lowercase hex digits "." kind ".mdb". With cut, also the start of such a name, as a save's
// temporary name holds it when the whole would be too long for the folder.
bool IsDatabaseTemporaryName(QByteArrayView name, const QByteArray &base, const QByteArray &kind, bool cut)
{
    const QByteArray head = '.' + base + '.';
    const QByteArray tail = '.' + kind + ".mdb";
    const qsizetype full = head.size() + 8 + tail.size();
    if (name.size() > full || (name.size() < full && !cut) || name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i < head.size()) {
            if (c != head[i])
                return false;
        } else if (i < head.size() + 8) {
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
                return false;
        } else if (c != tail[i - head.size() - 8]) {
            return false;
        }
    }
    return true;
}

// Whether name is a save's temporary name of the file whose name is fileName (SaveTemporaryPrefix and the letters).
bool IsSaveTemporaryOf(QByteArrayView name, QByteArrayView prefix)
{
    if (name.size() != prefix.size() + kSaveTemporaryLetters || !name.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Removes the entries of folder that own takes for the program's leftovers and that are regular files (no link:
// a link is the user's own) last changed before this process started. The folder is read entry by entry and only
// a name that own takes is looked at further: a folder of many other files costs one listing and keeps nothing.
int RemoveMatching(const QString &folder, const std::function<bool(QByteArrayView)> &own)
{
    DIR *dir = ::opendir(NativePath(folder).constData());
    if (dir == nullptr)
        return 0;
    const int handle = ::dirfd(dir);
    int removed = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (!own(QByteArrayView(name, qsizetype(std::strlen(name)))))
            continue;
        struct stat st;
        if (::fstatat(handle, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000 >= s_processStartMs)
            continue;
        if (::unlinkat(handle, name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

// The folder part and the name of a resolved path (no cleaning: the walk gave it as the system reaches it).
QString FolderOf(const QString &resolved)
{
    const qsizetype slash = resolved.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : resolved.left(slash);
}

QString NameOf(const QString &resolved)
{
    return resolved.mid(resolved.lastIndexOf(QLatin1Char('/')) + 1);
}

// The name a completeBaseName gives: all before the last dot of the file's name.
QString BaseOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

} // namespace

WriteTargetKind ExamineWriteTarget(const QString &path, QString *why)
{
    const auto refused = [why](const QString &reason) {
        if (why != nullptr)
            *why = reason;
        return WriteTargetKind::Refused;
    };
    if (path.isEmpty())
        return refused(QStringLiteral("no file name"));
    int error = 0;
    const QString followed = FollowLinks(path, &error);
    if (followed.isEmpty())
        return refused(SystemError(error));
    struct stat st;
    if (::stat(NativePath(followed).constData(), &st) != 0)
        return errno == ENOENT ? WriteTargetKind::Missing : refused(SystemError(errno));
    if (S_ISDIR(st.st_mode))
        return refused(SystemError(EISDIR));
    return S_ISREG(st.st_mode) ? WriteTargetKind::Regular : refused(QStringLiteral("not a regular file"));
}

bool IsAccessRefusal(const QString &why)
{
    return why == SystemError(EACCES) || why == SystemError(EPERM);
}

QString WrittenFilePath(const QString &path)
{
    if (path.isEmpty())
        return path;
    int error = 0;
    const QString followed = FollowLinks(path, &error);
    // Where the walk fails, the name stays as the system takes it (absolute, nothing cleaned): every open of it
    // fails as the walk did.
    return followed.isEmpty() ? PathFromNative(Absolute(NativePath(path))) : followed;
}

QString ReachedFilePath(const QString &path, QString *why)
{
    int error = ENOENT;
    const QString followed = path.isEmpty() ? QString() : FollowLinks(path, &error);
    if (followed.isEmpty() && why != nullptr)
        *why = SystemError(error);
    return followed;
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
    if (QString why; ExamineWriteTarget(path, &why) == WriteTargetKind::Refused)
        return fail(why);
    const QByteArray name = NativePath(path);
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
    while (!name.isEmpty() && NativePath(QLatin1Char('.') + name + mark).size() + kSaveTemporaryLetters >
                                  kMaxNameBytes)
        name.chop(1);
    return QLatin1Char('.') + name + mark;
}

int RemoveSaveLeftovers(const QString &target)
{
    int error = 0;
    const QString final = target.isEmpty() ? QString() : FollowLinks(target, &error);
    if (final.isEmpty())
        return 0; // no file the save could reach: nothing of its saves lies anywhere
    const QByteArray prefix = NativePath(SaveTemporaryPrefix(NameOf(final)));
    return RemoveMatching(FolderOf(final), [&prefix](QByteArrayView name) { return IsSaveTemporaryOf(name, prefix); });
}

QString DatabaseTemporaryPath(const QString &target, const QString &kind)
{
    // Beside the file the write reaches; where the walk fails, beside the name as the system takes it, where the
    // database library's create fails as the walk did.
    const QString final = WrittenFilePath(target);
    const QString folder = FolderOf(final);
    const QString base = BaseOf(NameOf(final));
    QString path;
    struct stat st;
    do {
        const QString digits = QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        path = Joined(folder, QLatin1Char('.') + base + QLatin1Char('.') + digits + QLatin1Char('.') + kind +
                                  QStringLiteral(".mdb"));
    } while (::lstat(NativePath(path).constData(), &st) == 0);
    return path;
}

int RemoveDatabaseLeftovers(const QString &target, const QString &kind)
{
    int error = 0;
    const QString final = target.isEmpty() ? QString() : FollowLinks(target, &error);
    if (final.isEmpty())
        return 0;
    const QByteArray base = NativePath(BaseOf(NameOf(final)));
    const QByteArray kindBytes = NativePath(kind);
    const QByteArray mark = NativePath(SaveTemporaryPrefix(QString()).mid(1)); // ".tavorlin-save-"
    // The temporary database itself, and the temporary file of a save that was writing it (the template copied
    // in): "." + its name (cut when too long) + the save's mark and letters.
    const auto own = [&](QByteArrayView name) {
        if (IsDatabaseTemporaryName(name, base, kindBytes, false))
            return true;
        // The database library's journal of such a database (rollback, or write-ahead log and its index): left
        // with it by a run that ended, and of no use without it.
        for (const std::string_view suffix : {std::string_view("-journal"), std::string_view("-wal"),
                                              std::string_view("-shm")})
            if (name.endsWith(QByteArrayView(suffix.data(), qsizetype(suffix.size()))) &&
                IsDatabaseTemporaryName(name.chopped(qsizetype(suffix.size())), base, kindBytes, false))
                return true;
        const qsizetype inner = name.size() - mark.size() - kSaveTemporaryLetters;
        if (inner <= 1 || name[0] != '.' || !IsSaveTemporaryOf(name.sliced(inner), mark))
            return false;
        // Cut only where the whole would not fit the folder.
        const bool cut = name.size() > NAME_MAX - 4;
        return IsDatabaseTemporaryName(name.sliced(1, inner - 1), base, kindBytes, cut);
    };
    return RemoveMatching(FolderOf(final), own);
}

QByteArray NativePath(const QString &path)
{
    const QStringView view(path);
    QByteArray out;
    out.reserve(path.size());
    qsizetype run = 0;
    for (qsizetype i = 0; i < view.size(); ++i) {
        if (!IsEscapedByte(view, i))
            continue;
        out += view.sliced(run, i - run).toUtf8();
        out += char(view[i].unicode() - 0xDC00);
        run = i + 1;
    }
    out += view.sliced(run).toUtf8();
    return out;
}

QString PathFromNative(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    QString out;
    out.reserve(n);
    qsizetype run = 0;
    for (qsizetype i = 0; i < n;) {
        if (const int length = Utf8SequenceLength(p + i, n - i); length > 0) {
            i += length;
            continue;
        }
        out += QString::fromUtf8(bytes.constData() + run, i - run);
        out += QChar(char16_t(0xDC00 + p[i]));
        run = ++i;
    }
    out += QString::fromUtf8(bytes.constData() + run, n - run);
    return out;
}

QString PrintablePath(const QString &path)
{
    const QStringView view(path);
    QString out;
    out.reserve(path.size());
    for (qsizetype i = 0; i < view.size(); ++i) {
        if (IsEscapedByte(view, i))
            out += QStringLiteral("\\x") +
                   QString::number(view[i].unicode() - 0xDC00, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            out += view[i];
    }
    return out;
}

bool SameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    int error = 0;
    const QByteArray first = FollowLinks(NativePath(a), &error);
    const QByteArray second = FollowLinks(NativePath(b), &error);
    // A name the system's open cannot reach names no file: it is no other name's file either.
    if (first.isEmpty() || second.isEmpty())
        return false;
    struct stat x;
    struct stat y;
    const bool firstThere = ::stat(first.constData(), &x) == 0;
    const bool secondThere = ::stat(second.constData(), &y) == 0;
    if (firstThere != secondThere)
        return false;
    if (firstThere)
        return x.st_dev == y.st_dev && x.st_ino == y.st_ino;
    // Neither is there yet: one file when both writes would create the same name in the same folder.
    const qsizetype i = first.lastIndexOf('/');
    const qsizetype j = second.lastIndexOf('/');
    if (first.mid(i + 1) != second.mid(j + 1))
        return false;
    return ::stat(i <= 0 ? "/" : first.left(i).constData(), &x) == 0 &&
           ::stat(j <= 0 ? "/" : second.left(j).constData(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

QString ReplaceRefusal(const QString &path)
{
    int error = 0;
    const QByteArray final = path.isEmpty() ? QByteArray() : FollowLinks(NativePath(path), &error);
    struct stat st;
    if (final.isEmpty() || ::stat(final.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return QString(); // nothing there to replace (or nothing a write reaches: the write itself refuses)
    // The system's own answer for an open for writing by this user (its effective ids), asked without opening.
    if (::faccessat(AT_FDCWD, final.constData(), W_OK, AT_EACCESS) != 0)
        return SystemError(errno);
    // The new file would belong to this user: a file of another user keeps its owner only where this process
    // may give a file away.
    if (st.st_uid != ::geteuid() && ::geteuid() != 0)
        return SystemError(EPERM);
    return QString();
}

int KeepOwner(int handle, const QString &replaced)
{
    struct stat old;
    struct stat mine;
    if (::stat(NativePath(replaced).constData(), &old) != 0 || ::fstat(handle, &mine) != 0)
        return 0; // nothing replaced: the new file is this user's
    if (old.st_uid == mine.st_uid && old.st_gid == mine.st_gid)
        return 0;
    if (::fchown(handle, old.st_uid, old.st_gid) == 0)
        return 0;
    const int error = errno;
    // The user's own file whose group this user may not give: the file stays the user's, in the user's group.
    return old.st_uid == mine.st_uid ? 0 : error;
}

bool EntryExists(const QString &path)
{
    struct stat st;
    return !path.isEmpty() && ::lstat(NativePath(path).constData(), &st) == 0;
}

bool RemoveFile(const QString &path)
{
    return !path.isEmpty() && ::unlink(NativePath(path).constData()) == 0;
}

} // namespace platform
