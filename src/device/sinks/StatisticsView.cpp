/*
 * Defines the view pointer, null until a view sets it and again after the registered reset.
 */
#include "device/sinks/StatisticsView.h"

#include "platform/ProgramGlobals.h"

CStatisticsView *g_pStatisticsView = nullptr;

namespace {
void ResetStatisticsView()
{
    g_pStatisticsView = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetStatisticsView);
} // namespace
