#pragma once
// Names of the shapes users' shells and dialogs produce, each laid out in a folder of its own, and the system's own
// open of the same name as the oracle: a writer or a database opener must reach exactly the file that open reaches,
// or, where that open fails, fail itself with nothing changed in the tree.
//
// Each layout sits under root/base, so that a walk that cleaned a ".." as text stays inside root; decoys (the files
// the name's text or a URI reading of it would name) stand where such a walk would write or read.
#include "WriteTargetKinds.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <dirent.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace path_shapes {

enum class Shape {
    RelativeUpInLinkedFolder,      // linkdir/f -> ../tgt from the linked folder sub/deeper: sub/tgt
    ChainOfTwo,                    // two links, each in a linked folder
    AbsoluteTarget,                // a link to an absolute name
    MissingInLinkedFolder,         // a link in a linked folder to a file not there yet: created there
    UpThroughLinkedFolder,         // linkdir/../x/tgt with sub/x there: sub/x/tgt
    UpThroughLinkedFolderNoFolder, // linkdir/../x/tgt without sub/x: the open fails (base/x/tgt stands)
    LinkThroughMissingFolder,      // a link -> ../nonexistent/../tgt: the open fails
    FileAsFolderSlash,             // "tgt/" of a regular file: the open fails
    FileAsFolderDot,               // "tgt/." of a regular file: the open fails
    UriName,                       // "file:tgt" in the working folder, that file there beside tgt
    UriNameNew,                    // "file:tgt" beside tgt, not there yet
    UriQuery,                      // "file:tgt?part=.mdb" beside tgt (ending as the writer's files end)
    UriPercent,                    // "file:%74gt" beside tgt (the URI reading of it names tgt)
    UriFragment,                   // "file:tgt#.mdb" beside tgt
    MarksInAbsoluteName,           // an absolute name holding "?", "#", "%" and ":"
    UpAndBack,                     // base/sub/../tgt: base/tgt (sub/tgt a decoy)
    RelativeUpAndBack,             // "sub/../tgt" in the working folder base
    LinkIntoLatin1Folder,          // f -> "lat\xE9/tgt": the folder whose name is byte 0xE9, no UTF-8
    LinkIntoLatin1FolderBesideDecoy, // the same beside "lat\xEF\xBF\xBD" (U+FFFD's bytes) holding tgt
    Latin1WorkingFolder,           // "tgt" in the working folder "w\xE9"
    Latin1WorkingFolderBesideDecoy, // the same beside "w\xEF\xBF\xBD" holding tgt
    Latin1NameBesideDecoy,         // base/"lat\xE9.tgt" itself, beside "lat\xEF\xBF\xBD.tgt"
};

// The characters of the names above as the program holds them (a byte that is no UTF-8 as U+DC00 + the byte),
// and the replacement character's bytes a lossy reading of 0xE9 gives.
inline QString Latin1(const char *before, const QString &after)
{
    return QLatin1String(before) + QChar(char16_t(0xDCE9)) + after;
}
inline QString Replaced(const char *before, const QString &after)
{
    return QLatin1String(before) + QChar(char16_t(0xFFFD)) + after;
}

inline std::string ShapeName(Shape shape)
{
    switch (shape) {
    case Shape::RelativeUpInLinkedFolder: return "RelativeUpInLinkedFolder";
    case Shape::ChainOfTwo: return "ChainOfTwo";
    case Shape::AbsoluteTarget: return "AbsoluteTarget";
    case Shape::MissingInLinkedFolder: return "MissingInLinkedFolder";
    case Shape::UpThroughLinkedFolder: return "UpThroughLinkedFolder";
    case Shape::UpThroughLinkedFolderNoFolder: return "UpThroughLinkedFolderNoFolder";
    case Shape::LinkThroughMissingFolder: return "LinkThroughMissingFolder";
    case Shape::FileAsFolderSlash: return "FileAsFolderSlash";
    case Shape::FileAsFolderDot: return "FileAsFolderDot";
    case Shape::UriName: return "UriName";
    case Shape::UriNameNew: return "UriNameNew";
    case Shape::UriQuery: return "UriQuery";
    case Shape::UriPercent: return "UriPercent";
    case Shape::UriFragment: return "UriFragment";
    case Shape::MarksInAbsoluteName: return "MarksInAbsoluteName";
    case Shape::UpAndBack: return "UpAndBack";
    case Shape::RelativeUpAndBack: return "RelativeUpAndBack";
    case Shape::LinkIntoLatin1Folder: return "LinkIntoLatin1Folder";
    case Shape::LinkIntoLatin1FolderBesideDecoy: return "LinkIntoLatin1FolderBesideDecoy";
    case Shape::Latin1WorkingFolder: return "Latin1WorkingFolder";
    case Shape::Latin1WorkingFolderBesideDecoy: return "Latin1WorkingFolderBesideDecoy";
    case Shape::Latin1NameBesideDecoy: return "Latin1NameBesideDecoy";
    }
    return "?";
}

constexpr Shape kLinkShapes[] = {Shape::RelativeUpInLinkedFolder, Shape::ChainOfTwo, Shape::AbsoluteTarget,
                                 Shape::MissingInLinkedFolder};

constexpr Shape kAllShapes[] = {Shape::RelativeUpInLinkedFolder,
                                Shape::ChainOfTwo,
                                Shape::AbsoluteTarget,
                                Shape::MissingInLinkedFolder,
                                Shape::UpThroughLinkedFolder,
                                Shape::UpThroughLinkedFolderNoFolder,
                                Shape::LinkThroughMissingFolder,
                                Shape::FileAsFolderSlash,
                                Shape::FileAsFolderDot,
                                Shape::UriName,
                                Shape::UriNameNew,
                                Shape::UriQuery,
                                Shape::UriPercent,
                                Shape::UriFragment,
                                Shape::MarksInAbsoluteName,
                                Shape::UpAndBack,
                                Shape::RelativeUpAndBack,
                                Shape::LinkIntoLatin1Folder,
                                Shape::LinkIntoLatin1FolderBesideDecoy,
                                Shape::Latin1WorkingFolder,
                                Shape::Latin1WorkingFolderBesideDecoy,
                                Shape::Latin1NameBesideDecoy};

struct PreparedShape {
    QString path;    // the name the writer is given (relative to cwd when cwd is set)
    QString cwd;     // the working folder the name is given in; empty: the name is absolute
    QString written; // the file the system's open of it reaches; empty where that open fails
    QString base;    // root/base
    bool hasEarlier = false;
};

inline bool Link(const QString &target, const QString &link)
{
    return ::symlink(platform::NativePath(target).constData(), platform::NativePath(link).constData()) == 0;
}

inline bool MakeFolder(const QString &path)
{
    return ::mkdir(platform::NativePath(path).constData(), 0777) == 0;
}

// Lays shape out under root with file names ending in suffix; files already there hold earlier, decoys "decoy".
// A test of databases makes decoyBytes a database, so that a read of a decoy would work and show.
inline bool PrepareShape(const QString &root, Shape shape, const QString &suffix, const QByteArray &earlier,
                         PreparedShape *t, const QByteArray &decoyBytes = QByteArrayLiteral("decoy"))
{
    const QDir base(QDir(root).filePath(QStringLiteral("base")));
    t->base = base.path();
    const auto in = [&](const QString &name) { return base.filePath(name); };
    const QString tgt = QStringLiteral("tgt.") + suffix;
    const QString f = QStringLiteral("f.") + suffix;
    const auto decoy = [&](const QString &name) { return write_target_test::WriteAll(in(name), decoyBytes); };
    const auto earlierAt = [&](const QString &name) {
        t->written = in(name);
        t->hasEarlier = true;
        return write_target_test::WriteAll(t->written, earlier);
    };
    if (!QDir().mkpath(in(QStringLiteral("sub/deeper"))) || !Link(QStringLiteral("sub/deeper"), in(QStringLiteral("linkdir"))))
        return false;
    t->path = in(QStringLiteral("linkdir/") + f);
    // Each case is one expression: the name given (and its working folder), where the open reaches.
    const auto named = [&](const QString &path, const QString &cwd = QString()) {
        t->path = path;
        t->cwd = cwd;
        return true;
    };
    const auto reaching = [&](const QString &written) {
        t->written = written;
        return true;
    };
    switch (shape) {
    case Shape::RelativeUpInLinkedFolder:
        return Link(QStringLiteral("../") + tgt, in(QStringLiteral("sub/deeper/") + f)) &&
               earlierAt(QStringLiteral("sub/") + tgt) && decoy(tgt);
    case Shape::ChainOfTwo:
        // linkdir/f -> ../../other/g from sub/deeper: base/other/g, in a linked folder again -> ../tgt.
        return QDir().mkpath(in(QStringLiteral("c/d"))) && Link(QStringLiteral("c/d"), in(QStringLiteral("other"))) &&
               Link(QStringLiteral("../../other/g"), in(QStringLiteral("sub/deeper/") + f)) &&
               Link(QStringLiteral("../") + tgt, in(QStringLiteral("c/d/g"))) && earlierAt(QStringLiteral("c/") + tgt) &&
               decoy(tgt) && decoy(QStringLiteral("sub/") + tgt) && QDir().mkpath(root + QStringLiteral("/other")) &&
               write_target_test::WriteAll(root + QLatin1Char('/') + tgt, decoyBytes);
    case Shape::AbsoluteTarget:
        return QDir().mkpath(in(QStringLiteral("real"))) && Link(in(QStringLiteral("real/") + tgt), in(QStringLiteral("sub/deeper/") + f)) &&
               earlierAt(QStringLiteral("real/") + tgt);
    case Shape::MissingInLinkedFolder:
        return reaching(in(QStringLiteral("sub/new.") + suffix)) &&
               Link(QStringLiteral("../new.") + suffix, in(QStringLiteral("sub/deeper/") + f));
    case Shape::UpThroughLinkedFolder:
        return named(in(QStringLiteral("linkdir/../x/") + tgt)) && QDir().mkpath(in(QStringLiteral("sub/x"))) &&
               QDir().mkpath(in(QStringLiteral("x"))) && earlierAt(QStringLiteral("sub/x/") + tgt) &&
               decoy(QStringLiteral("x/") + tgt);
    case Shape::UpThroughLinkedFolderNoFolder:
        return named(in(QStringLiteral("linkdir/../x/") + tgt)) && QDir().mkpath(in(QStringLiteral("x"))) &&
               decoy(QStringLiteral("x/") + tgt);
    case Shape::LinkThroughMissingFolder:
        // From sub/deeper: sub/nonexistent is not there, so the system follows the link nowhere.
        return Link(QStringLiteral("../nonexistent/../") + tgt, in(QStringLiteral("sub/deeper/") + f)) &&
               decoy(QStringLiteral("sub/") + tgt) && decoy(tgt);
    case Shape::FileAsFolderSlash: return named(in(tgt + QLatin1Char('/'))) && decoy(tgt);
    case Shape::FileAsFolderDot: return named(in(tgt + QStringLiteral("/."))) && decoy(tgt);
    case Shape::UriName:
        return named(QStringLiteral("file:") + tgt, base.path()) && earlierAt(t->path) && decoy(tgt);
    case Shape::UriNameNew:
        return named(QStringLiteral("file:") + tgt, base.path()) && reaching(in(t->path)) && decoy(tgt);
    case Shape::UriQuery:
        return named(QStringLiteral("file:") + tgt + QStringLiteral("?part=.") + suffix, base.path()) &&
               reaching(in(t->path)) && decoy(tgt);
    case Shape::UriPercent:
        return named(QStringLiteral("file:%74gt.") + suffix, base.path()) && reaching(in(t->path)) && decoy(tgt);
    case Shape::UriFragment:
        return named(QStringLiteral("file:") + tgt + QStringLiteral("#.") + suffix, base.path()) && reaching(in(t->path)) &&
               decoy(tgt);
    case Shape::MarksInAbsoluteName:
        return named(in(QStringLiteral("a?b#c%41:d.") + suffix)) && earlierAt(QStringLiteral("a?b#c%41:d.") + suffix) &&
               decoy(QStringLiteral("a"));
    case Shape::UpAndBack:
        return named(in(QStringLiteral("sub/../") + tgt)) && earlierAt(tgt) && decoy(QStringLiteral("sub/") + tgt);
    case Shape::RelativeUpAndBack:
        return named(QStringLiteral("sub/../") + tgt, base.path()) && earlierAt(tgt) &&
               decoy(QStringLiteral("sub/") + tgt);
    case Shape::LinkIntoLatin1Folder:
    case Shape::LinkIntoLatin1FolderBesideDecoy:
        return named(in(f)) && MakeFolder(in(Latin1("lat", QString()))) &&
               Link(Latin1("lat", QLatin1Char('/') + tgt), in(f)) && earlierAt(Latin1("lat", QLatin1Char('/') + tgt)) &&
               (shape == Shape::LinkIntoLatin1Folder ||
                (MakeFolder(in(Replaced("lat", QString()))) && decoy(Replaced("lat", QLatin1Char('/') + tgt))));
    case Shape::Latin1WorkingFolder:
    case Shape::Latin1WorkingFolderBesideDecoy:
        return MakeFolder(in(Latin1("w", QString()))) && named(tgt, in(Latin1("w", QString()))) &&
               earlierAt(Latin1("w", QLatin1Char('/') + tgt)) &&
               (shape == Shape::Latin1WorkingFolder ||
                (MakeFolder(in(Replaced("w", QString()))) && decoy(Replaced("w", QLatin1Char('/') + tgt))));
    case Shape::Latin1NameBesideDecoy:
        return named(in(Latin1("lat", QLatin1Char('.') + tgt))) && earlierAt(Latin1("lat", QLatin1Char('.') + tgt)) &&
               decoy(Replaced("lat", QLatin1Char('.') + tgt));
    }
    return false;
}

// Gives a name in the working folder a shape asks for, and puts the earlier one back.
class WorkingFolder {
public:
    explicit WorkingFolder(const QString &folder)
    {
        char *here = ::getcwd(nullptr, 0);
        m_earlier = here != nullptr ? QByteArray(here) : QByteArrayLiteral("/");
        std::free(here);
        if (!folder.isEmpty() && ::chdir(platform::NativePath(folder).constData()) != 0)
            std::abort(); // the layout was made a moment ago: a test that cannot enter it is broken
    }
    ~WorkingFolder()
    {
        if (::chdir(m_earlier.constData()) != 0)
            std::abort();
    }
    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;

private:
    QByteArray m_earlier;
};

// Every entry under root by the system's bytes (links not followed): path relative to root (as the program holds
// names) and its lstat; never through a reading of the names that would lose a byte.
inline void ForEachEntry(const QByteArray &root, const QByteArray &relative,
                         const std::function<void(const QByteArray &, const struct stat &)> &each)
{
    DIR *dir = ::opendir((relative.isEmpty() ? root : root + '/' + relative).constData());
    if (dir == nullptr)
        return;
    std::vector<QByteArray> names;
    while (const dirent *e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    for (const QByteArray &name : names) {
        const QByteArray rel = relative.isEmpty() ? name : relative + '/' + name;
        struct stat st {};
        if (::lstat((root + '/' + rel).constData(), &st) != 0)
            continue;
        each(rel, st);
        if (S_ISDIR(st.st_mode))
            ForEachEntry(root, rel, each);
    }
}

// Every entry under root (links not followed), by its path relative to root: its type and mode, and a file's
// bytes or a link's target; with times (every entry as it was) or without (two trees of the same shape).
// Empties root by the system's bytes of its entries when it ends, so that the temporary folder's own clean-up
// (which reads names lossily) finds nothing it cannot remove. Declared after the QTemporaryDir it empties.
class EmptiedAtEnd {
public:
    explicit EmptiedAtEnd(QStringList roots) : m_roots(std::move(roots)) {}
    ~EmptiedAtEnd()
    {
        for (const QString &root : m_roots) {
            const QByteArray top = platform::NativePath(root);
            std::vector<std::pair<QByteArray, bool>> entries;
            ForEachEntry(top, QByteArray(), [&](const QByteArray &rel, const struct stat &st) {
                entries.emplace_back(top + '/' + rel, S_ISDIR(st.st_mode));
            });
            // Deepest first: a folder's entries come after it.
            for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
                if (it->second) {
                    ::chmod(it->first.constData(), 0700);
                    ::rmdir(it->first.constData());
                } else {
                    ::unlink(it->first.constData());
                }
            }
        }
    }
    EmptiedAtEnd(const EmptiedAtEnd &) = delete;
    EmptiedAtEnd &operator=(const EmptiedAtEnd &) = delete;

private:
    QStringList m_roots;
};

inline QMap<QString, QString> TreeUnder(const QString &root, bool withTimes)
{
    QMap<QString, QString> tree;
    const QByteArray top = platform::NativePath(root);
    ForEachEntry(top, QByteArray(), [&](const QByteArray &rel, const struct stat &st) {
        const QByteArray p = top + '/' + rel;
        QString d = QStringLiteral("mode=%1 owner=%2").arg(st.st_mode, 0, 8).arg(st.st_uid);
        if (withTimes)
            d += QStringLiteral(" mtime=%1.%2").arg(qlonglong(st.st_mtim.tv_sec)).arg(qlonglong(st.st_mtim.tv_nsec));
        if (S_ISLNK(st.st_mode)) {
            QByteArray target(4096, '\0');
            const ssize_t n = ::readlink(p.constData(), target.data(), size_t(target.size()));
            // An absolute target inside the tree is told relative to root, so that two trees compare.
            d += QStringLiteral(" -> ") +
                 platform::PathFromNative(target.left(n < 0 ? 0 : n)).replace(root, QStringLiteral("<root>"));
        } else if (S_ISREG(st.st_mode)) {
            d += QStringLiteral(" sha=") +
                 QString::fromLatin1(QCryptographicHash::hash(
                                         write_target_test::ReadAll(platform::PathFromNative(p)), QCryptographicHash::Sha1)
                                         .toHex());
        }
        tree.insert(platform::PathFromNative(rel), d);
    });
    return tree;
}

inline std::string Shown(const QMap<QString, QString> &tree)
{
    std::string out;
    for (auto it = tree.begin(); it != tree.end(); ++it)
        out += "\n  " + platform::PrintablePath(it.key()).toStdString() + ": " + it.value().toStdString();
    return out;
}

// What the system's own open of name (in the shape's working folder) reaches: the path of the file relative to
// root, found by its device and inode; empty where the open fails (*error its reason). flags are the open's; with
// O_CREAT the open creates a file that is not there, so the oracle is asked in a layout of its own.
inline QString SystemOpenReaches(const QString &root, const PreparedShape &t, int flags, int *error,
                                 const QByteArray &write = QByteArray())
{
    const WorkingFolder here(t.cwd);
    const int handle = ::open(platform::NativePath(t.path).constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (handle < 0) {
        *error = errno;
        return QString();
    }
    *error = 0;
    struct stat st {};
    const bool known = ::fstat(handle, &st) == 0;
    if (!write.isEmpty() && ::write(handle, write.constData(), size_t(write.size())) != ssize_t(write.size()))
        *error = errno;
    ::close(handle);
    if (!known)
        return QString();
    QString found = QStringLiteral("<outside the tree>");
    ForEachEntry(platform::NativePath(root), QByteArray(), [&](const QByteArray &rel, const struct stat &entry) {
        if (S_ISREG(entry.st_mode) && entry.st_dev == st.st_dev && entry.st_ino == st.st_ino)
            found = platform::PathFromNative(rel);
    });
    return found;
}

} // namespace path_shapes
