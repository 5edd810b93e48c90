#pragma once
// Installs the response view's side of the diagnostic steps (see diagnostics/DiagResponseWindow.h).
void InstallDiagResponseWindow();
