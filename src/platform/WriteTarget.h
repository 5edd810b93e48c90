#pragma once
// What a file the program writes may be. Only a regular file, or a name that is not there yet, is written: a FIFO
// would hang the open (or take the bytes away to whoever reads it), a device node would be written into (or, for a
// save that renames its new file into place, be replaced by it), a folder cannot take the bytes. The name is
// followed through its symbolic links as every write follows them: a link to a regular file names that file, a link
// to a missing file names the file the write creates where the link points.
//
// No check here waits: the type is read with stat (which never opens), and a log opened for writing is opened
// without waiting and its type read again on the handle, so that a name changed between the check and the open is
// still refused.
//
// This file and WriteTarget.cpp use nothing of the program but Qt Core, so that the program editor shares them.
#include <QFile>
#include <QString>
#include <QStringList>

namespace platform {

// Names are carried as the system's bytes: a byte that is no UTF-8 (a name made under another code page, "lat\xE9")
// is held in the QString as the character U+DC00 + the byte, so that the name opened is the name the system gave,
// never the replacement character's bytes (which may name another file). Every open, stat or link walk of a name
// the program holds goes through NativePath; every name read from the system (a folder entry, a link's target,
// a real path) through PathFromNative. A name in a message goes through PrintablePath.
QByteArray NativePath(const QString &path);
QString PathFromNative(const QByteArray &bytes);
// The name as a user reads it: each byte that is no UTF-8 shown as "\xE9".
QString PrintablePath(const QString &path);

// Whether two names are one file: the files the system's open of each reaches (every link followed, "." and ".."
// as the system takes them) compared by device and inode; two names of a file not there yet are one where both
// writes would create the same name in the same folder. A name the system's open cannot reach is no file. Every
// question whether two names are one file (a database in use, a merge's target among its sources, a conversion's
// targets, an import's target) is asked here, never of the names' text.
bool SameFile(const QString &a, const QString &b);

// Why this user may not replace the file path reaches, in the system's words: an open of it for writing would be
// refused ("Permission denied" for a 0444 file, "Read-only file system"), or it is another user's file, which a
// replacement could not leave that user's ("Operation not permitted"). Empty when it may be replaced or there is
// none. Asked before a save or a database writer replaces a file, which itself needs only the folder's permission.
QString ReplaceRefusal(const QString &path);
// Gives the new file open on handle the owner and group of the file replaced (the file the system's open of
// replaced reaches); 0, or the system's error when that file is another user's and this process may not give
// the new file to that user. A group this user may not give keeps the user's own.
int KeepOwner(int handle, const QString &replaced);

// Whether the name is taken by a folder entry (a file, a link also when it leads nowhere), and the removal of the
// entry, both by the system's bytes of the name.
bool EntryExists(const QString &path);
bool RemoveFile(const QString &path);

enum class WriteTargetKind {
    Missing, // nothing there yet (also a link that leads to a missing file): the write creates it
    Regular, // a regular file (itself or at the end of its links)
    Refused, // a folder, a FIFO, a device node, a socket, or a name the system's open cannot reach: a loop of
             // links, a folder on the way that is not there (also through a link), a file named as a folder
};

// The kind of file path names once its links are followed; no open, so a FIFO does not hang the question. For a
// refusal *why (when given) tells the reason, in the system's words where it is the system's ("No such file or
// directory", "Not a directory").
WriteTargetKind ExamineWriteTarget(const QString &path, QString *why = nullptr);
// Whether path may be written: a regular file or a name not there yet.
inline bool MayWriteTarget(const QString &path)
{
    return !path.isEmpty() && ExamineWriteTarget(path) != WriteTargetKind::Refused;
}

// The absolute path a write to path reaches, as the system's own open reaches it: its links followed one by one
// (also one that leads to a missing file), each link's target taken from the real folder the link sits in, and
// the folder's links and "." and ".." resolved by the system. Two names that reach the same file get the same
// path, so that targets and sources are compared as the writes will meet them; the checks, a save's temporary
// file and its rename all use this path. The path is never cleaned as text: where the system cannot reach a file
// of that name (a loop of links, a folder not there, a file named as a folder) it is given back made absolute and
// otherwise as it stands, so that every open of it fails as the system's own does.
QString WrittenFilePath(const QString &path);

// The file the system's open of path reaches, as WrittenFilePath gives it (absolute, every link followed, no "."
// or ".." left), or empty, with the system's reason in *why when given, where the system reaches none. This is the
// name a database is opened by: the database library reads a name that begins with "file:" as a URI of another
// file, and takes a ".." after a folder that is not there as text, where the system's open fails.
QString ReachedFilePath(const QString &path, QString *why = nullptr);
// Whether a reason of ReachedFilePath or ExamineWriteTarget is the system refusing access (a folder on the way
// that this user may not search), rather than a name that reaches no file.
bool IsAccessRefusal(const QString &why);

enum class WriteOpen {
    Emptied,  // what the file held goes (a log that starts afresh)
    Appended, // the file keeps what it holds and the bytes go behind it
};

// Opens path for writing into file (unbuffered when asked): a regular file or a new one only. The open does not
// wait and the opened handle's type is checked before anything of the file is emptied; false (file closed, the
// named file as it was) for anything else or when the system refuses. The file is opened on its handle, so
// file.fileName() is empty while it is open: the caller keeps the name.
bool OpenWriteTarget(QFile &file, const QString &path, WriteOpen mode, bool unbuffered = false,
                     QString *error = nullptr);

// A save's temporary file beside the file it replaces is named by SaveTemporaryPrefix(the file's name) and this
// many letters or digits: ".cfg.xml.tavorlin-save-Ab3dE9". A hidden name with the program's own mark, which no
// copy a user keeps ("cfg.xml.backup", "cfg.xml.241230") has. A name too long for the folder is cut so that the
// temporary name fits.
constexpr int kSaveTemporaryLetters = 6;
QString SaveTemporaryPrefix(const QString &fileName);

// Removes the leftovers of earlier saves of target that were ended before they finished (a kill, a crash): files
// beside the file the save replaces whose names are a save's temporary names of that file, that are regular files
// and that were last changed before this process started. Nothing else is ever removed: a file of the user's that
// looks like an older program's temporary file ("cfg.xml.Ab3dE9") stays. The folder is read once, name by name;
// nothing is kept of the names it holds. Returns how many went.
int RemoveSaveLeftovers(const QString &target);

// A new name for the program's own temporary database of kind beside the file target's write reaches:
// ".<base name>.<8 hex digits>.<kind>.mdb".
QString DatabaseTemporaryPath(const QString &target, const QString &kind);
// Removes such temporary databases of target and kind that runs ended part way left (regular files changed
// before this process started), and the temporary file of a save that was writing one of them when the run was
// ended (".." + its name + the save's mark). Returns how many went.
int RemoveDatabaseLeftovers(const QString &target, const QString &kind);

} // namespace platform
