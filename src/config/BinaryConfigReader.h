#pragma once
// The first stage of a binary configuration load: the whole file — version, the main body its version carries
// and the view sections the trailer lists — read into a plain image. Nothing of the program is touched, so a
// damaged file is refused with everything as it was.
#include "config/BinaryConfigFile.h"
#include "config/BinaryConfigImage.h"

#include <QByteArray>
#include <QString>

namespace binary_config {

enum class ReadResult {
    Ok,
    UnknownVersion, // the version string is none of the known ones (the image holds it)
    Damaged,        // the file ends inside a value, a length or count the bytes left cannot hold, a bad section
};

// Reads bytes (the whole file, trailer included; the trailer was read apart) into image. why tells where a
// damaged file failed (for the log, not the user).
ReadResult ReadImage(const QByteArray &bytes, const BinaryConfigTrailer &trailer, Image *image, QString *why = nullptr);

// Version tests: the version is the one named, or one made after it.
bool From(const Image &image, const char *first);
bool Is(const Image &image, const char *version);

} // namespace binary_config
