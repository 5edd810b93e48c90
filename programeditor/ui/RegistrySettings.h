#pragma once

#include <QString>

// TavoComp's settings: five values under the key "SOFTWARE\VX\VXCompiler" of the machine's settings. Here the key
// names the settings of organisation "VX", application "VXCompiler" (QSettings): the installation's file in the
// system scope (where FCompBat, FCompFileName, FHelp and FProgBlkIcon are put) behind the user's own file, which
// takes what the editor writes (Language).
enum class RegistryRoot { LocalMachine };

inline const QString kSettingsKey = QStringLiteral("SOFTWARE\\VX\\VXCompiler");

// The value as text: a number as decimal digits with a leading blank when it is 0 or more, a text as it is; the
// empty text when the key or the value is missing or cannot be read. Shows no message.
QString GetRegistryValue(RegistryRoot Root, const QString &SubKey, const QString &ValueName);

// Kind "String" stores Data as text, "Number" its leading decimal number rounded to a whole 32-bit number; another
// kind stores nothing. 0 on success or when nothing had to be written, -1 for empty data, a key that cannot be
// opened or a failed write. Shows no message.
int SetRegistryValue(RegistryRoot Root, const QString &SubKey, const QString &Kind, const QString &ValueName,
                     const QString &Data);
