#pragma once
// How the device link hands a transmit-table entry with associated frames to the main window, which sends the
// entry and its associated frames as the entry's hot key does. The main frame installs the hook; without it the
// entry is not sent.
#include <functional>

class TftFrameNode;

using SendHotKeyFramesFn = std::function<void(TftFrameNode *entry)>;

// Installs the main window's sender (an empty function removes it).
void SetSendHotKeyFramesHook(SendHotKeyFramesFn hook);
// Sends the entry through the installed hook; false when none is installed.
bool SendHotKeyFrames(TftFrameNode *entry);
