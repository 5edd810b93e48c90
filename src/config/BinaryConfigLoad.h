#pragma once
// Loading an older binary configuration file (".tvl") into the running program: the trailer, the whole file
// read into an image, and only then the working configuration replaced and the views of its sections opened.
#include <QString>

enum class BinaryLoadResult {
    Loaded,      // the configuration is in force and its views are open
    NotOpened,   // the file does not open (nothing reported, nothing changed)
    NotBinary,   // the file does not begin with a version text: it is no configuration of either form (nothing
                 // reported, nothing changed)
    Refused,     // an unknown version or a damaged file: reported, nothing of the configuration changed
    ViewMissing, // loaded, but a section names a view without a template: reported, the loading stopped there
};

// Messages 63299 (unknown version) and 63296 (damaged file; the settings file then names no configuration and
// the load-failed flag is set) are shown here. A load that ends loaded leaves the program offline.
BinaryLoadResult LoadBinaryConfiguration(const QString &path);
