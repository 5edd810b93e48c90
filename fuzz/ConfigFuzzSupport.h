#pragma once
// Shared part of the configuration and table file fuzz targets: a private settings file, and the input written to a
// file of the reader's extension (the readers take paths).
#include "FuzzSupport.h"

#include "app/AppSettings.h"
#include "platform/PrivateProfile.h"

namespace fuzz_support {

// A QCoreApplication, and a settings file of the process's own, so that what the readers write there never reaches
// the user's settings.
inline void ConfigInitialize(int *argc, char ***argv)
{
    Start(argc, argv);
    // The inputs rewrite the same files thousands of times a second: every read goes to the file.
    platform::PrivateProfile::SetRecentWindowForTest(0);
    SetAppIniFilePath(ScratchPath(QStringLiteral("VXTavorlin.ini")));
}

} // namespace fuzz_support
