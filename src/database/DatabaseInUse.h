#pragma once
// Whether another process holds a database file locked so that it cannot be read: asked once, waiting at most
// g_nDatabaseInUseWaitMs for the lock to go, before the file is attached. A database in use is intact; the caller
// keeps its path (as for a missing file) and says so, instead of taking it for a file of another format.
#include <QString>

// How long the question waits for the other process's lock (milliseconds).
extern int g_nDatabaseInUseWaitMs;

bool DatabaseFileInUse(const QString &path);
// Whether another connection holds the database file in a write (an open write transaction or more), waiting
// at most g_nDatabaseInUseWaitMs: such a file must not be replaced, or that writer's commit would land in the
// file replaced. A file that is not there, not writable or not a database is not in use.
bool DatabaseFileWriteLocked(const QString &path);
// The message that names a database in use (string 64803).
QString DatabaseInUseMessage(const QString &path);
// The message that names a database another program holds locked while it is to be read, with what the user can
// do (string 64841).
QString DatabaseLockedMessage(const QString &path);

// The first of the database's "-journal", "-wal" and "-shm" siblings (beside path and beside the file its links
// lead to) that is there but no regular file: a FIFO, a folder, a device node, a link to one. The database
// library opens these itself when it opens the database, and the open of a FIFO waits for a writer for ever, so
// such a database is not opened at all. Empty when there is none.
QString RefusedDatabaseSibling(const QString &path);
// The message that refuses to open the database path for such a sibling, naming the sibling (string 64962); empty
// when the database may be opened.
QString DatabaseOpenRefusal(const QString &path);
