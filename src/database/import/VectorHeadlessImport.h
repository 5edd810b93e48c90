#pragma once
// The import of a DBC file, a Vector text report, a UEF file or a LIN description file without any window: the parse,
// the default data types, the byte order Import Options would preset, the conversion and the generation of the database
// (one per subnet for a UEF file), one after the other on the calling thread. Messages go through the message service
// as in the program.
#include "database/import/ImportModel.h"

#include <QString>

// The format Import Options presets from what the parse that just ran recorded (the byte order of its first
// signal, whether later ones differed, the import kind and the Motorola variant the source named).
QString PresetImportByteOrder();

// What RunHeadlessImport gives when every frame of the source was left out: nothing was written.
inline constexpr int kImportedNothing = 2;

// Imports source (".dbc", ".txt", ".uef", ".ldf") into the new database target (a UEF file:
// "<target base>_<SUBNET>.mdb" per subnet). 1 when the database was written; 0 when the source could not be read or the
// generation failed
// (*error says which step); kImportedNothing when every frame the source holds was left out: the decision comes
// before any write, so a database already at the target stays byte for byte as it was, *error says why and leftOut
// names what was left out. A database written without some signals of the source is written all the same; leftOut
// (when given) receives how many were left out, by cause (all zero for a LIN description file, which names what it
// does not take in its problem list).
int RunHeadlessImport(const QString &source, const QString &target, QString *error,
                      ImportLeftOutSignals *leftOut = nullptr);
