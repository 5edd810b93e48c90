#pragma once
// What a view's context menu needs of the main window: its command actions with their states brought up to
// date, and the Copy command's state that a list's selection sets. The main window implements it and installs
// itself while it exists; without a main window there is none.
#include <cstdint>

class QAction;

class IMainWindowCommands {
public:
    virtual ~IMainWindowCommands() = default;
    // Runs every update handler and applies the states it set.
    virtual void UpdateCommandStates() = 0;
    // The action of a command id (null when the main window has none).
    virtual QAction *Action(uint32_t id) const = 0;
    // Copy is enabled while a list has a selection.
    virtual void SetCopyEnabled(bool enabled) = 0;
};

void SetMainWindowCommands(IMainWindowCommands *commands);
IMainWindowCommands *GetMainWindowCommands();
