/*
 * Holds the current graph view and the callback that opens one, so callers need to know neither.
 * Both start empty, and the reset registered at static initialisation empties them again.
 */
#include "stats/StatisticsGraph.h"

#include "platform/ProgramGlobals.h"

namespace {
IStatisticsGraph *s_graph = nullptr;
std::function<void()> s_opener;

void ResetStatisticsGraph()
{
    s_graph = nullptr;
    s_opener = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetStatisticsGraph);
} // namespace

void SetStatisticsGraph(IStatisticsGraph *graph)
{
    s_graph = graph;
}

IStatisticsGraph *GetStatisticsGraph()
{
    return s_graph;
}

void SetStatisticsGraphOpener(std::function<void()> opener)
{
    s_opener = std::move(opener);
}

const std::function<void()> &StatisticsGraphOpener()
{
    return s_opener;
}
