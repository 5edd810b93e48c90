#pragma once
// The launch services view shown anew: its frame (kind 12) closed and a new document of the "LaunchServicesView"
// template opened, visible, so that the view rows follow a changed diagnostic setup or protocol mode.
void ReopenLaunchServicesView();
