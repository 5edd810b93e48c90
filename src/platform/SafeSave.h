#pragma once
// Saving a file the user keeps. The new bytes go to a file beside the target, which takes the target's place only
// once every byte was written, flushed and synced to the disk; any failure on the way leaves the target as it was,
// byte for byte, and removes what was written (the space it took is free again). The target keeps its mode and
// its owner, and a target that is a symbolic link has the file it points to replaced. Only a file that this user's
// open for writing would reach is replaced (the rename itself needs only the folder's permission): a 0444 file, a
// file on a read-only mount or another user's file is refused with the system's reason and stays as it was.
//
// QSaveFile does not hold: a small block is buffered, so its write "succeeds"; the flush at commit fails (a full
// disk, a file-size limit), commit still returns true and the short file replaces the target. And its temporary
// file is named like a user's copy ("cfg.xml.Ab3dE9"), so that no clean-up could tell its leftovers from the
// user's files. Every save goes through SafeSave, which writes a temporary file of the program's own mark
// (SaveTemporaryPrefix), flushes and checks each step before it lets the file take the target's place.
//
// This file and SafeSave.cpp use nothing of the program but Qt Core, so that the program editor shares them.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace platform {

class SafeSave {
public:
    explicit SafeSave(const QString &path);
    // A save that was not committed is cancelled: the target stays as it was.
    ~SafeSave();
    SafeSave(const SafeSave &) = delete;
    SafeSave &operator=(const SafeSave &) = delete;

    // Starts the file beside the target (false when the folder cannot take it).
    bool Open();
    // Writes all of data; false, with the save failed for good, when any byte was not taken.
    bool Write(const char *data, qint64 size);
    bool Write(const QByteArray &bytes) { return Write(bytes.constData(), bytes.size()); }
    // Flushes, checks for an error of any earlier write, syncs the file to the disk and only then puts it in the
    // target's place. False after any failure, with the target as it was and the new file gone.
    bool Commit();
    // Gives the save up: the target stays as it was and the new file goes.
    void Cancel();

    bool Failed() const { return m_bFailed; }
    // Why the save failed (the system's words), empty while nothing failed.
    QString ErrorString() const { return m_strError; }
    const QString &Path() const { return m_strPath; }

private:
    bool Fail(const QString &why);

    QString m_strPath;
    QString m_strFinal;     // the file the system's open of the path reaches: the one replaced
    QString m_strTemporary; // the new file beside it while the save runs
    QFile m_file;
    bool m_bOpen = false;
    bool m_bFailed = false;
    bool m_bDone = false;
    QString m_strError;
};

// The whole file in one save; false (the target as it was) when anything failed, with the reason in *error.
bool SaveFileBytes(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Puts the finished file newFile in target's place: the file target's links lead to is the one replaced, and the
// new file takes the owner and mode of the one it replaces, and a file this user may not open for writing or
// another user's file is refused as a save refuses it. On another file system than newFile the bytes are copied by a
// SafeSave beside the target. False (target as it was, newFile still there) when it could not be done.
bool ReplaceFileWith(const QString &newFile, const QString &target, QString *error = nullptr);

// The message that tells the user a file could not be written (string table; not in the program editor).
QString SaveFailureMessage(const QString &path);

// Tests: the call that syncs a file's handle to the disk (fsync), so that a failed sync can be shown; nullptr
// puts fsync back.
using SyncCall = int (*)(int handle);
void SetSyncCallForTest(SyncCall call);

} // namespace platform
