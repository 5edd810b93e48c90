/*
 * Defines the frame editors' shared values and, during static initialisation, registers a function
 * that sets them back to zero.
 */
#include "database/FrameEditorGlobals.h"

#include "platform/ProgramGlobals.h"

uint32_t g_bMonitoredSignalEdited = 0;
uint32_t g_nEditFrameMsgId = 0;
uint32_t g_bEditFramePreset = 0;

namespace {
void ResetFrameEditorGlobals()
{
    g_bMonitoredSignalEdited = 0;
    g_nEditFrameMsgId = 0;
    g_bEditFramePreset = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetFrameEditorGlobals);
} // namespace
