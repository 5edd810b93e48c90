#pragma once
// What the views below the main window ask of it, installed once at start-up: the opener and activator of the
// view registry, the launch services view shown anew, and the transmit frame table command of the in-place
// monitor.
void InstallViewHooks();
