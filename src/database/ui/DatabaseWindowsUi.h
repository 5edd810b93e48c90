#pragma once
// Installs the dialogs of the database commands (convert, merge, virtual devices, the wait while a conversion runs).
void InstallDatabaseWindows();
