#pragma once
// The template databases and the small path rules of the database commands.
#include "platform/MessageService.h"

#include <QString>

#include <cstdint>

// Flags of the database file dialogs: hidden read-only box, file must exist, no name validation.
constexpr unsigned kDatabaseDialogFlags = 0x1104;

// The template file of a byte-order code: 1 "VXembid_GM.mdb", 2 "VXembid_Int.mdb", 3 "VXembid_Mot.mdb"; empty for
// any other code.
QString TemplateNameOfByteOrder(uint32_t code);
// The part of a path before its last '/' or '\'; empty without either.
QString FolderOfPath(const QString &path);

// "Error in Creating file." (string 63312) for a database file that could not be written or replaced, with the
// file's name and the system's reason on a line of their own when there is one.
platform::MessageRequest DatabaseWriteFailure(const QString &target, const QString &why);

enum class TemplateCopy { Copied, Missing, Failed };
// The message of a missing template with the folder the program looked in for it.
QString WithTemplateFolder(const QString &message, const QString &folder);
// Copies the template of folder onto target (replacing it); the target stays as it was when the copy fails.
TemplateCopy CopyTemplateDatabase(const QString &folder, const QString &templateName, const QString &target);
