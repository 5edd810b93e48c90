// The checks the Import Database commands share before they run a pass: an empty source, and the target that
// must not be written (the database in use, a template database, a name without ".mdb").
#pragma once

#include <QString>

// A source that opens and holds nothing; one that cannot be opened is left to the parser to report.
bool IsEmptyImportSource(const QString &path);

// True when the file name is one of the embedded identifier template databases.
bool IsTemplateDatabaseName(const QString &fileName);

// True when the target names the database in use: the same text in any case, or a name the write would reach the
// same file by (a link to it, a path through "..").
bool IsDatabaseInUse(const QString &targetPath, const QString &databaseInUse);

// Shows the first refusal that applies to the chosen target and returns true, or returns false when none does:
// the database in use (63657), a template database (63286), a name whose suffix is not MDB (63308).
bool RefuseImportTarget(const QString &targetPath, const QString &databaseInUse);
