#pragma once
// The start-up load of the configuration named in the settings file: XML first; a file that cannot be used is
// reported and the built-in template is loaded instead, so the program always ends up with a valid
// configuration. False when not even the template could be loaded.
bool LoadStartupConfigurationFile();
// The loaded buffer settings take effect as the Buffer Configuration dialog's OK would make them, without the
// configuration counting as changed.
void ApplyLoadedBufferSettings();
