#pragma once
#include <cstdint>

// The start-up load of the configuration named in the settings file: XML first; a file that cannot be used is
// reported and the built-in template is loaded instead, so the program always ends up with a valid
// configuration. False when not even the template could be loaded.
bool LoadStartupConfigurationFile();
// The loaded buffer settings take effect as the Buffer Configuration dialog's OK would make them, without the
// configuration counting as changed.
void ApplyLoadedBufferSettings();

// The graph frames a loaded file left minimized: bits 8 to 11 of the minimized-views mask stand for the frames of
// signal graphs 0 to 3, bit 12 for the statistics graph's; a frame that is not open is passed over. (After an XML
// load the mask is already 0.)
void MinimizeGraphFramesOfMask(uint32_t mask);
