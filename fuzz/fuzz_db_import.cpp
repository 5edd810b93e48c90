// Any bytes as a source file of the import, run whole into signal databases in a folder of its own, as
// tools/db-import runs it: the first byte picks the reader (0 DBC, 1 Vector text report, 2 UEF, 3 LIN description;
// its two low bits), with bit 2 set places an existing database at the target first, and with bit 3 set writes from
// templates that lack the table of the units (every generation then fails); the rest is the file.
// What must hold: the import ends (the memory and time limits of the run catch a file that expands without end); a
// refused import writes no database and leaves an existing target byte for byte; an accepted one writes at least
// one, and every database it writes opens as SQLite with the frame table; the source is never touched; and of a
// UEF file every message, signal position and value text is in the databases or named (the conservation check:
// what the databases hold, counted by SQL, plus what the run named equals what the grammar counter finds, with the
// copies the parse makes for devices). The databases are removed after each input.
#include "FuzzSupport.h"
#include "SourceCountsUef.h"

#include "app/TavorlinApp.h"
#include "database/import/VectorHeadlessImport.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>

namespace {

using fuzz_support::Require;

QString Folder()
{
    static const QString folder = fuzz_support::ScratchFolder(QStringLiteral("db-import"));
    return folder;
}

// Every database of the run holds the frame table of the template.
bool OpensAsDatabase(const QString &path)
{
    sqlite3 *db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM CommandId", -1, &statement, nullptr) == SQLITE_OK)
            ok = sqlite3_step(statement) == SQLITE_ROW;
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return ok;
}

const char *const kExtensions[] = {"dbc", "txt", "uef", "ldf"};

// Copies of the three templates without their Units table: a run that reaches the database fails.
QString BrokenTemplates()
{
    static const QString folder = [] {
        const QString path = fuzz_support::ScratchFolder(QStringLiteral("db-import-templates"));
        for (const char *name : {"VXembid_GM.mdb", "VXembid_Int.mdb", "VXembid_Mot.mdb"}) {
            const QString copy = QDir(path).filePath(QString::fromLatin1(name));
            QFile::remove(copy);
            Require(QFile::copy(QStringLiteral(TAVORLIN_FUZZ_TEMPLATE_FOLDER "/") + QString::fromLatin1(name), copy));
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
            sqlite3 *db = nullptr;
            Require(sqlite3_open(QFile::encodeName(copy).constData(), &db) == SQLITE_OK);
            Require(sqlite3_exec(db, "DROP TABLE Units", nullptr, nullptr, nullptr) == SQLITE_OK);
            sqlite3_close(db);
        }
        return path;
    }();
    return folder;
}

// The database already at the target: the Intel template with one frame.
QByteArray ExistingTarget()
{
    static const QByteArray bytes = [] {
        const QString path = QDir(Folder()).filePath(QStringLiteral("existing.mdb"));
        QFile::remove(path);
        Require(QFile::copy(QStringLiteral(TAVORLIN_FUZZ_TEMPLATE_FOLDER "/VXembid_Int.mdb"), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        sqlite3 *db = nullptr;
        Require(sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK);
        Require(sqlite3_exec(db,
                             "INSERT INTO CommandId (MsgId, ProtocolId, MsgName, Acronym, PrmMapID, DataCount) "
                             "VALUES (1929, 1, 'Existing', 'EX', 0, 8)",
                             nullptr, nullptr, nullptr) == SQLITE_OK);
        sqlite3_close(db);
        QFile f(path);
        Require(f.open(QIODevice::ReadOnly));
        const QByteArray held = f.readAll();
        f.close();
        QFile::remove(path);
        return held;
    }();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::Start(argc, argv);
    fuzz_support::Answers(); // every question answered with its first button; forgotten per input
    TheApp().m_strTemplateFolder = QStringLiteral(TAVORLIN_FUZZ_TEMPLATE_FOLDER);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    fuzz_support::Answers().Clear();
    const QString extension = QString::fromLatin1(kExtensions[data[0] % 4]);
    const QByteArray bytes = fuzz_support::Bytes(data + 1, size - 1);
    QDir folder(Folder());
    for (const QString &name : folder.entryList(QDir::Files))
        folder.remove(name);
    const QString source = folder.filePath(QStringLiteral("in.") + extension);
    const QString target = folder.filePath(QStringLiteral("out.mdb"));
    const bool existing = (data[0] & 4) != 0;
    if ((data[0] & 8) != 0)
        TheApp().m_strTemplateFolder = BrokenTemplates();
    if (existing) {
        const QByteArray held = ExistingTarget();
        QFile f(target);
        Require(f.open(QIODevice::WriteOnly) && f.write(held) == held.size());
    }
    if (!fuzz_support::WriteBytes(source, bytes))
        return 0;
    QString error;
    ImportLeftOutSignals leftOut;
    int written = RunHeadlessImport(source, target, &error, &leftOut);
    if (extension == QLatin1String("uef") && written != 0) {
        // Every item is kept or named, also when nothing was written. A container signal stands for the signals
        // after it: a file that places one is checked for its frames.
        const source_counts::UefCounted counted = source_counts::CountUef(bytes);
        const source_counts::UefCounted copies = source_counts::UefDeviceCopies(source);
        const source_counts::UefCounted kept =
            written == kImportedNothing ? source_counts::UefCounted{} : source_counts::UefKept(source_counts::UefDatabases(target));
        const source_counts::UefCounted named = source_counts::UefNamed(leftOut);
        Require(kept.frames + named.frames == counted.frames + copies.frames);
        if (!counted.containerPlaced)
            Require(kept.sigs + named.sigs == counted.sigs + copies.sigs &&
                    kept.values + named.values == counted.values + copies.values);
        Require(named.frames + named.sigs + named.values == 0 || leftOut.Any());
    }
    // Every frame left out writes nothing, as a refusal does, and names why.
    if (written == kImportedNothing) {
        Require(leftOut.Any());
        written = 0;
    }
    QFile in(source);
    Require(in.open(QIODevice::ReadOnly) && in.readAll() == bytes); // the source is read, never written
    const QStringList databases = folder.entryList({QStringLiteral("*.mdb")}, QDir::Files);
    if (written == 0) {
        Require(!error.isEmpty());
        // A refused import leaves nothing behind, and the database that was there as it was.
        if (existing) {
            QFile out(target);
            Require(databases == QStringList{QStringLiteral("out.mdb")});
            Require(out.open(QIODevice::ReadOnly) && out.readAll() == ExistingTarget());
        } else {
            Require(databases.isEmpty());
        }
    } else {
        Require(!databases.isEmpty());
        for (const QString &name : databases)
            Require(OpensAsDatabase(folder.filePath(name)));
    }
    // No file that a run writes first stays beside the target.
    Require(folder.entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden).isEmpty());
    for (const QString &name : folder.entryList(QDir::Files))
        folder.remove(name);
    TheApp().m_strTemplateFolder = QStringLiteral(TAVORLIN_FUZZ_TEMPLATE_FOLDER);
    QCoreApplication::sendPostedEvents();
    return 0;
}
