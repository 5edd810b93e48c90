#include "config/ConfigWindows.h"

namespace {
// Installed once by the user interface; it outlives the tests' resets, as the windows' code does.
IConfigWindows *s_windows = nullptr;
} // namespace

void SetConfigWindows(IConfigWindows *windows)
{
    s_windows = windows;
}

IConfigWindows *GetConfigWindows()
{
    return s_windows;
}
