#pragma once
// The signal windows that the database editors reach through their hooks: the open signal monitor view's reload
// and the "Virtual Device" dialog.
void InstallSignalWindowHooks();
