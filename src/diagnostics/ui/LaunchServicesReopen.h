#pragma once
// The launch services view shown anew, so that its rows follow a changed diagnostic setup or protocol mode: its
// frame closed and a new document of its template opened. The main window's side installs the step at start-up;
// with none installed nothing happens.
#include <functional>

void SetLaunchServicesReopen(std::function<void()> reopen);
void ReopenLaunchServicesView();
