#pragma once
// Binding a channel's database slot to a database file: the slot's data source is registered for the file, its
// record sets are made anew and its byte order is read. The Associate Database(s) dialog and the configuration
// loads share it; they differ only in what a file that may not be written meets.
#include <QString>

#include <functional>

enum class ReadOnlyDatabase {
    MakeWritable, // the user chose the file: a read-only mark is cleared first
    Refuse,       // a configuration names it: the file is taken as it is, and refused when it may not be written
};

// True when the file may be written, or is absent (which the callers test on their own). With MakeWritable a
// read-only mark of an existing file is cleared first; with Refuse the permissions are never touched.
bool DatabaseFileMayBeWritten(const QString &path, ReadOnlyDatabase readOnly);

// The system's answer whether this process may write an existing file. A process of the administrator may write
// every file, so a refusal is seen only where the answer is replaced; an empty function puts the system's back.
using WritableFileCheck = std::function<bool(const QString &path)>;
void SetWritableFileCheck(WritableFileCheck check);

// "File " + name + " authentication failed. Please check user privileges. "
QString DatabaseAuthenticationText(const QString &name);

// False, after the authentication message, when the file may not be written (the slot stays as it was); else
// binds the slot. A database error of the byte-order read is passed on.
bool AttachDatabaseFileToSlot(int slot, const QString &path, ReadOnlyDatabase readOnly);
