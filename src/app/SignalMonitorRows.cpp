/*
 * Keeps one borrowed pointer to the installed rows object; a globals reset clears the pointer
 * without deleting the object.
 */
#include "app/SignalMonitorRows.h"

#include "platform/ProgramGlobals.h"

namespace {
ISignalMonitorRows *s_rows = nullptr;

void ResetSignalRows()
{
    s_rows = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetSignalRows);
} // namespace

void SetSignalMonitorRows(ISignalMonitorRows *rows)
{
    s_rows = rows;
}

ISignalMonitorRows *GetSignalMonitorRows()
{
    return s_rows;
}
