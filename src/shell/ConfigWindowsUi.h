#pragma once
// Installs the windows' side of loading a configuration (see config/ConfigWindows.h).
void InstallConfigWindows();
