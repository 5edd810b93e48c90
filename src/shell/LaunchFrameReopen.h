#pragma once
// The main window's side of showing the launch services view anew (diagnostics/ui/LaunchServicesReopen.h): its
// frame (kind 12) closed and a new document of the "LaunchServicesView" template opened, visible.
void InstallLaunchFrameReopen();
