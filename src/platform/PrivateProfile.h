#pragma once
// INI files with the semantics of the Windows private-profile functions, which the program's settings files and
// the diagnostic text files rely on (QSettings reads and writes them differently).
//
// Reading
// - Section and key names compare case-insensitively; blanks around names and values are ignored, in the file and
//   in the names asked for. The first section of a name and, in it, the first key of a name win.
// - A value wrapped in a pair of equal quotes ('...' or "...") is returned without them.
// - A line whose first non-blank character is ';' is a comment; a line that is neither a section header nor holds
//   '=' is ignored. Lines before the first section belong to no section.
// - GetString returns at most bufferLength - 1 characters, as the Windows call fills a buffer of that length
//   (bufferLength <= 1 gives an empty string). A missing file, section or key returns the default exactly as given
//   (" " stays " "), cut the same way.
// - GetInt reads the leading decimal digits after blanks and an optional sign ("32abc" is 32, "-5" is -5) modulo
//   2^32, as the Windows conversion does; a present value without leading digits ("abc", "-") reads as 0, an empty
//   value and a missing key give the default.
//
// Writing
// - WriteString replaces the value of the first key of that name in place (the line becomes name=value, with the
//   file's spelling of the name), adds a new key after the last key of its section and a new section at the end of
//   the file. DeleteKey removes every line of that key in the section, DeleteSection every section of that name with
//   all its lines, so that the name reads as missing afterwards. Comments, blank lines, order, the bytes of the lines
//   not touched and each line's own line ending stay. New lines take the file's line ending (the first one in the
//   file; CR LF for a new file or one without line breaks).
// - Names or values that would turn into other lines (a line break anywhere, '=' in a key, ']' in a section name, a
//   key starting with ';' or '[') are refused: the write returns false and changes nothing.
// - Every write replaces the file atomically (platform::SafeSave); a failed write leaves the file as it was and
//   returns false, and the user is told once per file (the platform's write-failure message), again only after
//   the file could be written in between.
//   Deleting from a missing file or a missing section writes nothing and succeeds.
// - While a ProfileWriteBatch of the file is open, writes change the file's document in memory only (reads see
//   them) and the batch's end replaces the file once, with the bytes the same writes one by one would have left.
//
// Text encoding
// - A file that is valid UTF-8 (with or without a byte-order mark, which is kept) is read as UTF-8; any other file
//   as Windows-1252, the code page of the files the program inherited.
// - Writes keep the file's encoding: a UTF-8 file (a plain ASCII file counts as UTF-8) and a new file get UTF-8; a
//   Windows-1252 file stays Windows-1252, and a character that code page cannot hold is written as '?', as the
//   Windows ANSI call writes it.
//
// Cache
// - Parsed files are kept per absolute path and re-read when the file on disk changes (size, modification and
//   status-change times, inode). A file changed in the last two seconds is compared byte for byte on each read,
//   so a rewrite within one file-system time tick is not missed. Safe to use from several threads.
#include <QList>
#include <QString>
#include <QStringList>

#include <climits>
#include <optional>

namespace platform {

struct ProfileEntry {
    QString key;
    QString value; // blanks around it removed, quotes kept (as the Windows section read returns it)
};

class PrivateProfile {
public:
    static constexpr int kUnlimited = INT_MAX;

    explicit PrivateProfile(const QString &path);

    const QString &path() const { return m_path; }

    QString GetString(const QString &section, const QString &key, const QString &defaultValue = QString(),
                      int bufferLength = kUnlimited) const;
    int GetInt(const QString &section, const QString &key, int defaultValue) const;

    // Section names in file order, each name once (the spelling of its first header).
    QStringList GetSectionNames() const;
    // Key names of the first section of that name, in file order, every key line (duplicates too).
    QStringList GetSectionKeys(const QString &section) const;
    // key=value pairs of the first section of that name, in file order, every key line.
    QList<ProfileEntry> GetSection(const QString &section) const;

    bool WriteString(const QString &section, const QString &key, const QString &value) const;
    bool DeleteKey(const QString &section, const QString &key) const;
    bool DeleteSection(const QString &section) const;

    // Forgets every parsed file (the next read goes to disk).
    static void ClearCache();
    // Files changed within this many seconds are re-read on every access (default 2: a change within the same
    // time stamp tick must not go unnoticed). 0 trusts every time stamp; for drivers that rewrite one file in a loop.
    static void SetRecentWindowForTest(int seconds);
    // How many times a file was replaced since the program started.
    static int ReplacementsForTest();

private:
    QString m_path;
};

// The writes of one save to one file, gathered: from construction to Commit (or destruction) every write to the
// path goes to memory, and Commit writes the file once, atomically. Batches of the same path nest; the outermost
// one writes. Commit is false when the file could not be read or written (each refused write says so itself).
class ProfileWriteBatch {
public:
    explicit ProfileWriteBatch(const QString &path);
    // A save of the whole file from start (a base file's bytes) with the batch's writes on top, in place of what
    // the file holds: the file is replaced once, by all of it, or not at all. Asked for by the user, its failure
    // is told every time (not only the first, as a settings file's).
    ProfileWriteBatch(const QString &path, const QByteArray &start);
    ~ProfileWriteBatch();
    ProfileWriteBatch(const ProfileWriteBatch &) = delete;
    ProfileWriteBatch &operator=(const ProfileWriteBatch &) = delete;

    bool Commit();

private:
    QString m_path;
    bool m_bOpen = true;
    bool m_bResult = false;
    bool m_bWholeFile = false;
};

// The Windows-named forms. A missing key (std::nullopt) deletes the section, a missing value deletes the key.
QString GetPrivateProfileString(const QString &section, const QString &key, const QString &defaultValue,
                                int bufferLength, const QString &path);
int GetPrivateProfileInt(const QString &section, const QString &key, int defaultValue, const QString &path);
bool WritePrivateProfileString(const QString &section, const std::optional<QString> &key,
                               const std::optional<QString> &value, const QString &path);
QStringList GetPrivateProfileSectionNames(const QString &path);
QList<ProfileEntry> GetPrivateProfileSection(const QString &section, const QString &path);

} // namespace platform
