#include "diagnostics/DiagResponseWindow.h"

namespace {
// Installed once by the user interface; it outlives the tests' resets, as the view's code does.
IDiagResponseWindow *s_window = nullptr;
} // namespace

void SetDiagResponseWindow(IDiagResponseWindow *window)
{
    s_window = window;
}

IDiagResponseWindow *GetDiagResponseWindow()
{
    return s_window;
}
