#pragma once
// The user interface's answers to what the logic asks of the windows: the file dialog, the windows of monitoring
// control, the response view of the diagnostic steps and the windows of loading a configuration. The program
// installs them once at start-up, before its instance starts; the tests' main does the same.
void InstallProgramWindows();
