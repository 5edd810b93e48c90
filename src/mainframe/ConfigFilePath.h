#pragma once
// The path of the current configuration file ("" when there is none): set by the configuration load and save,
// shown in the main window's and the views' titles.
#include <QString>

extern QString g_pszConfigFilePath;

// At most this many characters are kept, as the path buffer holds 255 bytes.
constexpr int kConfigFilePathMax = 254;

// A file that a configuration names, found again: the name itself when it opens (or is empty, or there is no
// configuration), else the same file name in the configuration's folder.
QString RelocateFile(const QString &configPath, const QString &file);
