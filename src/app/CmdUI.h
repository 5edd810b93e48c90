#pragma once
// The state an update handler gives a menu item and the toolbar button of the same command. A handler that
// leaves a state alone does not touch it, so the item keeps what it had.
#include <optional>

struct CCmdUI {
    std::optional<bool> enabled;
    std::optional<bool> checked;

    void Enable(bool on = true) { enabled = on; }
    void SetCheck(bool on = true) { checked = on; }
};
