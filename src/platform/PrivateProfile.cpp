#include "platform/PrivateProfile.h"

#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/SafeSave.h"
#include "platform/WriteTarget.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <memory>

namespace platform {
namespace {

// Settings files are small; anything larger is not one of them and is left alone.
constexpr qint64 kMaxProfileBytes = qint64(32) * 1024 * 1024;
// Cached files; beyond this the cache starts over (the program uses a handful of INI files).
constexpr int kMaxCachedFiles = 64;
// A file changed this recently may change again within the same file-system time tick.
constexpr time_t kRacySeconds = 2;
// What IsRecent uses; only the fuzz driver narrows it, to measure the parser rather than the file system.
std::atomic<time_t> g_recentSeconds{kRacySeconds};
// Files replaced so far, for the tests that check a save replaces its file once.
std::atomic<int> g_replacements{0};

bool IsBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\r' || u == '\n' || u == '\v' || u == '\f' || u == 0x1A;
}

QStringView Trim(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

QString Fold(QStringView s)
{
    return Trim(s).toString().toCaseFolded();
}

struct Line {
    enum Kind { Other, Section, Key };
    Kind kind = Other;
    QByteArray raw; // the bytes in the file, with the line's own line ending
    QString name;   // section or key name, trimmed
    QString value;  // key value, trimmed, quotes kept
};

struct SectionInfo {
    int header = -1;
    int end = -1; // one past the section's last line
    QHash<QString, int> firstKey;
    QList<int> keyLines;
};

struct Doc {
    QByteArray bom;
    bool utf8 = true;
    QByteArray eol = "\r\n";
    QList<Line> lines;
    QList<SectionInfo> sections;      // every header, in file order
    QHash<QString, int> firstSection; // folded name -> index into sections
    QByteArray bytes;                 // the file as read or written
};

void Classify(Line &line, QStringView text)
{
    const QStringView t = Trim(text);
    line.kind = Line::Other;
    line.name.clear();
    line.value.clear();
    if (t.startsWith(u';'))
        return;
    if (t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        if (close > 0) {
            line.kind = Line::Section;
            line.name = Trim(t.mid(1, close - 1)).toString();
            return;
        }
    }
    const qsizetype eq = t.indexOf(u'=');
    if (eq >= 0) {
        line.kind = Line::Key;
        line.name = Trim(t.left(eq)).toString();
        line.value = Trim(t.mid(eq + 1)).toString();
    }
}

QString Decode(const Doc &doc, QByteArrayView bytes)
{
    return doc.utf8 ? QString::fromUtf8(bytes) : FromWindows1252(bytes);
}

QByteArray Encode(const Doc &doc, QStringView text)
{
    return doc.utf8 ? text.toUtf8() : ToWindows1252(text);
}

QByteArrayView ContentOf(QByteArrayView raw)
{
    if (raw.endsWith('\n'))
        raw.chop(1);
    if (raw.endsWith('\r'))
        raw.chop(1);
    return raw;
}

QByteArray EndingOf(const QByteArray &raw)
{
    if (raw.endsWith("\r\n"))
        return QByteArrayLiteral("\r\n");
    if (raw.endsWith('\n'))
        return QByteArrayLiteral("\n");
    return QByteArray();
}

void Reindex(Doc &doc)
{
    doc.sections.clear();
    doc.firstSection.clear();
    for (int i = 0; i < doc.lines.size(); ++i) {
        const Line &line = doc.lines[i];
        if (line.kind == Line::Section) {
            if (!doc.sections.isEmpty())
                doc.sections.last().end = i;
            SectionInfo info;
            info.header = i;
            doc.sections.append(info);
            const QString folded = line.name.toCaseFolded();
            if (!doc.firstSection.contains(folded))
                doc.firstSection.insert(folded, int(doc.sections.size() - 1));
        } else if (line.kind == Line::Key && !doc.sections.isEmpty()) {
            SectionInfo &s = doc.sections.last();
            s.keyLines.append(i);
            const QString folded = line.name.toCaseFolded();
            if (!s.firstKey.contains(folded))
                s.firstKey.insert(folded, i);
        }
    }
    if (!doc.sections.isEmpty())
        doc.sections.last().end = int(doc.lines.size());
}

Doc Parse(const QByteArray &bytes)
{
    Doc doc;
    doc.bytes = bytes;
    QByteArrayView body(bytes);
    if (body.startsWith("\xEF\xBB\xBF")) {
        doc.bom = body.first(3).toByteArray();
        body = body.sliced(3);
    }
    {
        // Stateless: a sequence cut off at the end of the file is an error too, not bytes awaiting more input.
        QStringDecoder check(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = check.decode(body);
        doc.utf8 = !check.hasError();
    }
    const qsizetype firstBreak = body.indexOf('\n');
    doc.eol = (firstBreak > 0 && body[firstBreak - 1] == '\r') || firstBreak < 0 ? QByteArrayLiteral("\r\n")
                                                                                 : QByteArrayLiteral("\n");
    qsizetype pos = 0;
    while (pos < body.size()) {
        const qsizetype nl = body.indexOf('\n', pos);
        const qsizetype end = nl < 0 ? body.size() : nl + 1;
        Line line;
        line.raw = body.sliced(pos, end - pos).toByteArray();
        Classify(line, Decode(doc, ContentOf(line.raw)));
        doc.lines.append(std::move(line));
        pos = end;
    }
    Reindex(doc);
    return doc;
}

QByteArray Serialize(const Doc &doc)
{
    QByteArray out = doc.bom;
    for (const Line &line : doc.lines)
        out.append(line.raw);
    return out;
}

Line MakeLine(const Doc &doc, const QString &text, const QByteArray &ending)
{
    Line line;
    line.raw = Encode(doc, text) + ending;
    Classify(line, text);
    return line;
}

void EnsureTerminated(Doc &doc, int index)
{
    if (index >= 0 && index < doc.lines.size() && !doc.lines[index].raw.endsWith('\n'))
        doc.lines[index].raw.append(doc.eol);
}

const SectionInfo *FindSection(const Doc &doc, const QString &section)
{
    auto it = doc.firstSection.constFind(Fold(section));
    return it == doc.firstSection.constEnd() ? nullptr : &doc.sections[it.value()];
}

const Line *FindKey(const Doc &doc, const QString &section, const QString &key)
{
    const SectionInfo *s = FindSection(doc, section);
    if (!s)
        return nullptr;
    auto it = s->firstKey.constFind(Fold(key));
    return it == s->firstKey.constEnd() ? nullptr : &doc.lines[it.value()];
}

QString StripQuotes(const QString &value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

QString CutToBuffer(const QString &text, int bufferLength)
{
    if (bufferLength <= 1)
        return QString();
    if (text.size() <= qsizetype(bufferLength) - 1)
        return text;
    QString cut = text.left(qsizetype(bufferLength) - 1);
    if (!cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1); // never leave half a character
    return cut;
}

// ---------------------------------------------------------------------------------------------------------------
// The cache of parsed files

struct Stamp {
    bool exists = false;
    qint64 size = 0;
    timespec mtime{};
    timespec ctime{};
    ino_t inode = 0;
    dev_t device = 0;

    bool operator==(const Stamp &o) const
    {
        return exists == o.exists && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec &&
               inode == o.inode && device == o.device;
    }
};

Stamp StatFile(const QString &path)
{
    Stamp stamp;
    struct stat st;
    if (::stat(NativePath(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return stamp;
    stamp.exists = true;
    stamp.size = qint64(st.st_size);
    stamp.mtime = st.st_mtim;
    stamp.ctime = st.st_ctim;
    stamp.inode = st.st_ino;
    stamp.device = st.st_dev;
    return stamp;
}

bool IsRecent(const Stamp &stamp)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const time_t latest = qMax(stamp.mtime.tv_sec, stamp.ctime.tv_sec);
    return now.tv_sec - latest < g_recentSeconds.load(std::memory_order_relaxed);
}

enum class FileState { Missing, Loaded, Unreadable };

struct Loaded {
    FileState state = FileState::Missing;
    std::shared_ptr<const Doc> doc;
};

struct CacheEntry {
    Stamp stamp;
    std::shared_ptr<const Doc> doc;
    bool racy = false;
};

// The writes of one batch: applied to this document, written once when the batch ends.
struct PendingWrite {
    int depth = 0;
    bool isNew = false;      // the file did not exist when the batch began
    bool unreadable = false; // the file could not be read: every write of the batch is refused
    std::shared_ptr<const Doc> original;
    std::shared_ptr<const Doc> doc;
};

struct Cache {
    QMutex mutex;
    QHash<QString, CacheEntry> entries;
    QHash<QString, PendingWrite> pending;
};

Cache &TheCache()
{
    static Cache cache;
    return cache;
}

const std::shared_ptr<const Doc> &EmptyDoc()
{
    static const std::shared_ptr<const Doc> empty = std::make_shared<const Doc>();
    return empty;
}

void Remember(Cache &cache, const QString &path, const Stamp &stamp, std::shared_ptr<const Doc> doc)
{
    if (!cache.entries.contains(path) && cache.entries.size() >= kMaxCachedFiles)
        cache.entries.clear();
    cache.entries.insert(path, CacheEntry{stamp, std::move(doc), IsRecent(stamp)});
}

// Call with the cache locked.
Loaded Load(Cache &cache, const QString &path)
{
    const Stamp stamp = StatFile(path);
    if (!stamp.exists) {
        cache.entries.remove(path);
        // A path that exists but is no regular file (a folder) is not ours to replace.
        struct stat st;
        return {::stat(NativePath(path).constData(), &st) == 0 ? FileState::Unreadable : FileState::Missing, EmptyDoc()};
    }
    auto it = cache.entries.find(path);
    if (it != cache.entries.end() && it->stamp == stamp && !it->racy)
        return {FileState::Loaded, it->doc};
    if (stamp.size > kMaxProfileBytes) {
        cache.entries.remove(path);
        return {FileState::Unreadable, EmptyDoc()};
    }
    // Opened by the system's bytes of its name: a name that is no UTF-8 is read where it is, not where a lossy
    // reading of it points.
    QFile file;
    const int handle = ::open(NativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0 || !file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (handle >= 0)
            ::close(handle);
        cache.entries.remove(path);
        return {FileState::Unreadable, EmptyDoc()};
    }
    // The stamp taken before reading: a change during the read shows as a new stamp on the next read.
    // A file that grows while it is read shows as changed on the next read; a little slack keeps the common
    // case in one read without sizing the buffer by the bound.
    const QByteArray bytes = file.read(stamp.size + 4096);
    if (bytes.size() > kMaxProfileBytes || file.error() != QFileDevice::NoError) {
        cache.entries.remove(path);
        return {FileState::Unreadable, EmptyDoc()};
    }
    if (it != cache.entries.end() && it->doc->bytes == bytes) {
        it->stamp = stamp;
        it->racy = IsRecent(stamp);
        return {FileState::Loaded, it->doc};
    }
    auto doc = std::make_shared<const Doc>(Parse(bytes));
    Remember(cache, path, stamp, doc);
    return {FileState::Loaded, doc};
}

// The file the system's open of path reaches (a ".." after a linked folder as the system takes it): the one read,
// kept and written, so that two names of one file share what was read of it.
QString AbsolutePath(const QString &path)
{
    return WrittenFilePath(path);
}

std::shared_ptr<const Doc> Read(const QString &path)
{
    Cache &cache = TheCache();
    QMutexLocker lock(&cache.mutex);
    const QString abs = AbsolutePath(path);
    // Inside a batch the file reads as its writes so far have made it.
    auto pending = cache.pending.constFind(abs);
    if (pending != cache.pending.constEnd())
        return pending->doc;
    return Load(cache, abs).doc;
}

enum class Edit { Refused, Unchanged, Changed };
// What a write did on the disk: nothing (refused, unchanged, or kept in a batch), the file replaced, or a failed
// save.
enum class Saved { Nothing, Written, Failed };

// Replaces the file by the document in one atomic step (a sibling file renamed over it), unless its bytes are
// those of the file already; *saved tells what reached the disk (a failed save apart from a refused edit). Call
// with the cache locked.
bool WriteDoc(Cache &cache, const QString &abs, const Doc &doc, bool isNew, const Doc *original, Saved *saved)
{
    const QByteArray bytes = Serialize(doc);
    if (!isNew && original != nullptr && bytes == original->bytes)
        return true;
    if (!SaveFileBytes(abs, bytes)) {
        *saved = Saved::Failed;
        return false;
    }
    *saved = Saved::Written;
    g_replacements.fetch_add(1, std::memory_order_relaxed);
    const Stamp stamp = StatFile(abs);
    if (stamp.exists)
        Remember(cache, abs, stamp, std::make_shared<const Doc>(Parse(bytes)));
    else
        cache.entries.remove(abs);
    return true;
}

// The files whose last save failed and was reported: the user hears of a settings file that cannot be written
// once, not at every value, and again after it could be written once more.
struct FailedSaves {
    QMutex mutex;
    QSet<QString> paths;
};

FailedSaves &TheFailedSaves()
{
    static FailedSaves failed;
    return failed;
}

// Called with the cache unlocked: the message box runs the event loop, and what runs there may read the file.
void ReportSave(const QString &abs, Saved saved)
{
    if (abs.isEmpty() || saved == Saved::Nothing)
        return;
    FailedSaves &failed = TheFailedSaves();
    {
        QMutexLocker lock(&failed.mutex);
        if (saved == Saved::Written) {
            failed.paths.remove(abs);
            return;
        }
        if (failed.paths.contains(abs))
            return;
        failed.paths.insert(abs);
    }
    MessageService::Show(SaveFailureMessage(abs), MsgOk | MsgIconError);
}

template <typename Fn>
bool ModifyLocked(const QString &abs, Fn &&edit, Saved *saved)
{
    Cache &cache = TheCache();
    QMutexLocker lock(&cache.mutex);
    auto pending = cache.pending.find(abs);
    if (pending != cache.pending.end()) {
        if (pending->unreadable)
            return false;
        Doc doc = *pending->doc;
        switch (edit(doc)) {
        case Edit::Refused: return false;
        case Edit::Unchanged: return true;
        case Edit::Changed: break;
        }
        pending->doc = std::make_shared<const Doc>(std::move(doc));
        return true;
    }
    const Loaded current = Load(cache, abs);
    if (current.state == FileState::Unreadable)
        return false; // never replace a file whose content we could not read
    Doc doc = current.state == FileState::Loaded ? *current.doc : Doc();
    const bool isNew = current.state == FileState::Missing;
    switch (edit(doc)) {
    case Edit::Refused: return false;
    case Edit::Unchanged: return true;
    case Edit::Changed: break;
    }
    return WriteDoc(cache, abs, doc, isNew, current.doc.get(), saved);
}

template <typename Fn>
bool Modify(const QString &path, Fn &&edit)
{
    const QString abs = AbsolutePath(path);
    Saved saved = Saved::Nothing;
    const bool done = ModifyLocked(abs, std::forward<Fn>(edit), &saved);
    ReportSave(abs, saved);
    return done;
}

void BeginBatch(const QString &abs, const QByteArray *start = nullptr)
{
    Cache &cache = TheCache();
    QMutexLocker lock(&cache.mutex);
    auto pending = cache.pending.find(abs);
    if (pending != cache.pending.end()) {
        ++pending->depth;
        return;
    }
    const Loaded current = Load(cache, abs);
    PendingWrite batch;
    batch.depth = 1;
    batch.isNew = current.state == FileState::Missing;
    // A batch from given bytes does not read the file: only its replacement can fail.
    batch.unreadable = start == nullptr && current.state == FileState::Unreadable;
    batch.original = current.doc;
    batch.doc = start != nullptr ? std::make_shared<const Doc>(Parse(*start)) : current.doc;
    cache.pending.insert(abs, batch);
}

bool EndBatchLocked(const QString &abs, Saved *saved)
{
    Cache &cache = TheCache();
    QMutexLocker lock(&cache.mutex);
    auto pending = cache.pending.find(abs);
    if (pending == cache.pending.end())
        return false;
    if (--pending->depth > 0)
        return !pending->unreadable;
    const PendingWrite batch = *pending;
    cache.pending.erase(pending);
    if (batch.unreadable)
        return false;
    // A batch that changed nothing writes nothing (and creates no file).
    if (batch.doc == batch.original)
        return true;
    return WriteDoc(cache, abs, *batch.doc, batch.isNew, batch.original.get(), saved);
}

bool EndBatch(const QString &abs)
{
    Saved saved = Saved::Nothing;
    const bool done = EndBatchLocked(abs, &saved);
    ReportSave(abs, saved);
    return done;
}

bool HasAny(QStringView text, QStringView chars)
{
    for (QChar c : chars) {
        if (text.contains(c))
            return true;
    }
    return false;
}

bool SectionNameWritable(const QString &section)
{
    return !HasAny(section, u"\r\n]") && !section.contains(QChar(0));
}

bool KeyNameWritable(const QString &key)
{
    const QStringView t = Trim(key);
    return !HasAny(key, u"\r\n=") && !key.contains(QChar(0)) && !t.startsWith(u';') && !t.startsWith(u'[');
}

bool ValueWritable(const QString &value)
{
    return !HasAny(value, u"\r\n") && !value.contains(QChar(0));
}

void ResetProfileCache()
{
    PrivateProfile::ClearCache();
    FailedSaves &failed = TheFailedSaves();
    QMutexLocker lock(&failed.mutex);
    failed.paths.clear();
}

[[maybe_unused]] const bool s_registered = RegisterGlobalsReset(&ResetProfileCache);

} // namespace

// -------------------------------------------------------------------------------------------------------------------

PrivateProfile::PrivateProfile(const QString &path) : m_path(path) {}

QString PrivateProfile::GetString(const QString &section, const QString &key, const QString &defaultValue,
                                  int bufferLength) const
{
    const std::shared_ptr<const Doc> doc = Read(m_path);
    const Line *line = FindKey(*doc, section, key);
    return CutToBuffer(line ? StripQuotes(line->value) : defaultValue, bufferLength);
}

int PrivateProfile::GetInt(const QString &section, const QString &key, int defaultValue) const
{
    const std::shared_ptr<const Doc> doc = Read(m_path);
    const Line *line = FindKey(*doc, section, key);
    if (!line)
        return defaultValue;
    const QString text = StripQuotes(line->value);
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    uint32_t value = 0;
    bool anyDigit = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10u + uint32_t(text[i].unicode() - u'0');
        anyDigit = true;
    }
    // A present value that is no number reads as 0, as the Windows conversion gives; only an empty one (like a
    // missing key) gives the default.
    if (!anyDigit)
        return text.trimmed().isEmpty() ? defaultValue : 0;
    return int(negative ? uint32_t(0u - value) : value);
}

QStringList PrivateProfile::GetSectionNames() const
{
    const std::shared_ptr<const Doc> doc = Read(m_path);
    QStringList names;
    for (const SectionInfo &s : doc->sections) {
        const QString &name = doc->lines[s.header].name;
        if (doc->firstSection.value(name.toCaseFolded()) == &s - doc->sections.constData())
            names.append(name);
    }
    return names;
}

QStringList PrivateProfile::GetSectionKeys(const QString &section) const
{
    const std::shared_ptr<const Doc> doc = Read(m_path);
    QStringList keys;
    if (const SectionInfo *s = FindSection(*doc, section)) {
        for (int i : s->keyLines)
            keys.append(doc->lines[i].name);
    }
    return keys;
}

QList<ProfileEntry> PrivateProfile::GetSection(const QString &section) const
{
    const std::shared_ptr<const Doc> doc = Read(m_path);
    QList<ProfileEntry> entries;
    if (const SectionInfo *s = FindSection(*doc, section)) {
        for (int i : s->keyLines)
            entries.append(ProfileEntry{doc->lines[i].name, doc->lines[i].value});
    }
    return entries;
}

bool PrivateProfile::WriteString(const QString &section, const QString &key, const QString &value) const
{
    if (!SectionNameWritable(section) || !KeyNameWritable(key) || !ValueWritable(value))
        return false;
    return Modify(m_path, [&](Doc &doc) {
        const QString sectionName = Trim(section).toString();
        const QString keyName = Trim(key).toString();
        auto si = doc.firstSection.constFind(Fold(sectionName));
        if (si == doc.firstSection.constEnd()) {
            EnsureTerminated(doc, int(doc.lines.size()) - 1);
            doc.lines.append(MakeLine(doc, u'[' + sectionName + u']', doc.eol));
            doc.lines.append(MakeLine(doc, keyName + u'=' + value, doc.eol));
        } else {
            const SectionInfo &s = doc.sections[si.value()];
            auto ki = s.firstKey.constFind(Fold(keyName));
            if (ki != s.firstKey.constEnd()) {
                Line &line = doc.lines[ki.value()];
                line = MakeLine(doc, line.name + u'=' + value, EndingOf(line.raw));
            } else {
                const int at = s.keyLines.isEmpty() ? s.header + 1 : s.keyLines.last() + 1;
                EnsureTerminated(doc, at - 1);
                doc.lines.insert(at, MakeLine(doc, keyName + u'=' + value, doc.eol));
            }
        }
        Reindex(doc);
        return Edit::Changed;
    });
}

bool PrivateProfile::DeleteKey(const QString &section, const QString &key) const
{
    return Modify(m_path, [&](Doc &doc) {
        const SectionInfo *s = FindSection(doc, section);
        if (!s)
            return Edit::Unchanged;
        const QString folded = Fold(key);
        QList<int> doomed;
        for (int i : s->keyLines) {
            if (doc.lines[i].name.toCaseFolded() == folded)
                doomed.prepend(i);
        }
        if (doomed.isEmpty())
            return Edit::Unchanged;
        for (int i : doomed)
            doc.lines.removeAt(i);
        Reindex(doc);
        return Edit::Changed;
    });
}

bool PrivateProfile::DeleteSection(const QString &section) const
{
    return Modify(m_path, [&](Doc &doc) {
        const QString folded = Fold(section);
        QList<std::pair<int, int>> doomed;
        for (const SectionInfo &s : doc.sections) {
            if (doc.lines[s.header].name.toCaseFolded() == folded)
                doomed.prepend({s.header, s.end});
        }
        if (doomed.isEmpty())
            return Edit::Unchanged;
        for (const auto &[first, end] : doomed)
            doc.lines.remove(first, end - first);
        Reindex(doc);
        return Edit::Changed;
    });
}

ProfileWriteBatch::ProfileWriteBatch(const QString &path) : m_path(AbsolutePath(path))
{
    BeginBatch(m_path);
}

ProfileWriteBatch::ProfileWriteBatch(const QString &path, const QByteArray &start)
    : m_path(AbsolutePath(path)), m_bWholeFile(true)
{
    BeginBatch(m_path, &start);
}

ProfileWriteBatch::~ProfileWriteBatch()
{
    Commit();
}

bool ProfileWriteBatch::Commit()
{
    if (!m_bOpen)
        return m_bResult;
    m_bOpen = false;
    if (m_bWholeFile) {
        FailedSaves &failed = TheFailedSaves();
        QMutexLocker lock(&failed.mutex);
        failed.paths.remove(m_path);
    }
    m_bResult = EndBatch(m_path);
    return m_bResult;
}

int PrivateProfile::ReplacementsForTest()
{
    return g_replacements.load(std::memory_order_relaxed);
}

void PrivateProfile::SetRecentWindowForTest(int seconds)
{
    g_recentSeconds.store(time_t(qMax(0, seconds)), std::memory_order_relaxed);
}

void PrivateProfile::ClearCache()
{
    Cache &cache = TheCache();
    QMutexLocker lock(&cache.mutex);
    cache.entries.clear();
    // A batch still open keeps its document: its writes are not lost by a cache reset.
}

// -------------------------------------------------------------------------------------------------------------------

QString GetPrivateProfileString(const QString &section, const QString &key, const QString &defaultValue,
                                int bufferLength, const QString &path)
{
    return PrivateProfile(path).GetString(section, key, defaultValue, bufferLength);
}

int GetPrivateProfileInt(const QString &section, const QString &key, int defaultValue, const QString &path)
{
    return PrivateProfile(path).GetInt(section, key, defaultValue);
}

bool WritePrivateProfileString(const QString &section, const std::optional<QString> &key,
                               const std::optional<QString> &value, const QString &path)
{
    const PrivateProfile profile(path);
    if (!key)
        return profile.DeleteSection(section);
    if (!value)
        return profile.DeleteKey(section, *key);
    return profile.WriteString(section, *key, *value);
}

QStringList GetPrivateProfileSectionNames(const QString &path)
{
    return PrivateProfile(path).GetSectionNames();
}

QList<ProfileEntry> GetPrivateProfileSection(const QString &section, const QString &path)
{
    return PrivateProfile(path).GetSection(section);
}

} // namespace platform
