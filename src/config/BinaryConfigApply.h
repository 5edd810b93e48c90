#pragma once
// The second stage of a binary configuration load, run only for an image read in full: the working
// configuration emptied as before an XML load (with the database paths and the transmit frame table kept), then
// the blocks' settings and actions in file order (language, database attach, filter mode, diagnostic settings,
// transmit frame table rows, scheduler script, diagnostic view, LIN description files); the view sections one by
// one, each before its view is opened.
#include "config/BinaryConfigImage.h"

#include <QString>

namespace binary_config {

// configPath: the path of the file being read (files it names are looked for beside it).
void ApplyBody(const Image &image, const QString &configPath);
void ApplySection(const ViewSection &section, const QString &configPath);

} // namespace binary_config
