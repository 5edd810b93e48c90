// Any bytes as a source database of a merge into an existing signal database, as `db-import --merge` runs it (the
// duplicate report answered with Continue Merge, every question with its first answer). The first byte picks the
// sources (taken modulo 4): 0 the fuzzed file alone, 1 the fuzzed file then a good source, 2 a good source then the
// fuzzed file, 3 the rest split in two fuzzed files at the second byte's share of it. What must hold: a merge that
// does not end as merged leaves the target byte for byte; one that ends as merged leaves a target that opens with
// its frame table, holds the frames of the good source when that was the first source to open, and is merged only
// when some source opens as a database with a frame table; no temporary file stays; no source is written.
#include "FuzzSupport.h"

#include "app/TavorlinApp.h"
#include "database/convert/MergeWorker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>

namespace {

using fuzz_support::ReadBytes;
using fuzz_support::Require;

QString Folder()
{
    static const QString folder = fuzz_support::ScratchFolder(QStringLiteral("db-merge"));
    return folder;
}

void Write(const QString &path, const QByteArray &bytes)
{
    Require(fuzz_support::WriteBytes(path, bytes));
}

// The rows of the frame table, or -1 when the file does not open as a database with one.
int FrameRows(const QString &path)
{
    sqlite3 *db = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM CommandId", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            rows = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

// A database made from the Intel template with the rows of sql.
QByteArray MadeDatabase(const char *name, const char *sql)
{
    const QString path = QDir(Folder()).filePath(QString::fromLatin1(name));
    QFile::remove(path);
    Require(QFile::copy(QStringLiteral(TAVORLIN_FUZZ_TEMPLATE_FOLDER "/VXembid_Int.mdb"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3 *db = nullptr;
    Require(sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK);
    Require(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK);
    sqlite3_close(db);
    const QByteArray bytes = ReadBytes(path);
    QFile::remove(path);
    return bytes;
}

QByteArray g_target; // the existing database merged into
QByteArray g_good;   // a source that merges
int g_nGoodFrames = 0;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::Start(argc, argv);
    fuzz_support::Answers(); // every question answered with its first button; forgotten per input
    TheApp().m_strTemplateFolder = QStringLiteral(TAVORLIN_FUZZ_TEMPLATE_FOLDER);
    g_target = MadeDatabase("target.mdb", "INSERT INTO CommandId (MsgId, ProtocolId, MsgName, Acronym, PrmMapID, "
                                          "DataCount) VALUES (1929, 1, 'Existing', 'EX', 0, 8)");
    g_good = MadeDatabase("good.mdb", "INSERT INTO CommandId (MsgId, ProtocolId, MsgName, Acronym, PrmMapID, DataCount) "
                                      "VALUES (256, 1, 'Good', 'GD', 0, 8), (4660, 2, 'Ext', 'XT', 0, 8)");
    g_nGoodFrames = 2;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    fuzz_support::Answers().Clear();
    const int mode = data[0] % 4;
    const QByteArray rest = fuzz_support::Bytes(data + 2, size - 2);
    QDir folder(Folder());
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden))
        folder.remove(name);
    const QString target = folder.filePath(QStringLiteral("target.mdb"));
    const QString good = folder.filePath(QStringLiteral("good.mdb"));
    const QString fuzzed = folder.filePath(QStringLiteral("fuzzed.mdb"));
    const QString second = folder.filePath(QStringLiteral("second.mdb"));
    Write(target, g_target);
    QStringList sources;
    QList<QPair<QString, QByteArray>> written;
    if (mode == 3) {
        const qsizetype cut = rest.size() * data[1] / 256;
        written = {{fuzzed, rest.left(cut)}, {second, rest.mid(cut)}};
    } else {
        written = {{fuzzed, rest}};
        if (mode != 0)
            written.append({good, g_good});
    }
    for (const auto &[path, bytes] : written)
        Write(path, bytes);
    if (mode == 3)
        sources = QStringList{fuzzed, second};
    else if (mode == 0)
        sources = QStringList{fuzzed};
    else
        sources = mode == 1 ? QStringList{fuzzed, good} : QStringList{good, fuzzed};
    bool anyOpens = mode == 1 || mode == 2;
    for (const auto &[path, bytes] : written)
        anyOpens = anyOpens || FrameRows(path) >= 0;

    const MergeOutcome outcome = MergeDatabaseThreadProc(sources, target, nullptr);

    for (const auto &[path, bytes] : written)
        Require(ReadBytes(path) == bytes); // the sources are read, never written
    if (outcome == MergeOutcome::Merged) {
        Require(anyOpens);
        const int rows = FrameRows(target);
        Require(rows >= 0);
        // The good source is taken whole when it comes first, or when the fuzzed file before it does not open.
        if (mode == 2 || (mode == 1 && FrameRows(fuzzed) < 0))
            Require(rows >= g_nGoodFrames);
    } else {
        Require(ReadBytes(target) == g_target);
    }
    Require(folder.entryList({QStringLiteral("*merging*")}, QDir::Files | QDir::Hidden).isEmpty());
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden))
        folder.remove(name);
    TheApp().m_strTemplateFolder = QStringLiteral(TAVORLIN_FUZZ_TEMPLATE_FOLDER);
    TheApp().m_bCancelRequested = 0;
    QCoreApplication::sendPostedEvents();
    return 0;
}
