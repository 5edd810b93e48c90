#pragma once
// The diagnostic configuration file ("*.cfg", INI form): the base file it starts from and the writers and
// readers of the diagnostic services, which the diagnostic subsystems install in the order of the save.
#include <QString>

#include <functional>

// Where the diagnostic base file "VXDiagConfig.ini" lives: next to the application settings file.
QString DiagConfigBaseFilePath();

using DiagConfigWriter = std::function<void(const QString &path)>;
// Appends a writer; the save calls them in the order they were added (global settings first, then the GMLAN,
// OBD and ISO 14229 services).
void AddDiagConfigWriter(DiagConfigWriter writer);
// The reader that makes every service read its sections of a .cfg file.
void SetDiagConfigLoader(DiagConfigWriter loader);
