// The statistics graph restarted at Monitoring Start in its order with the configured period, and its Display
// command: the open view is activated, else its opener runs, else nothing happens.
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "stats/StatisticsGraph.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

class Graph : public IStatisticsGraph {
public:
    void StoreGraphSettings() override { calls << QStringLiteral("store"); }
    void ResetGraphs() override { calls << QStringLiteral("graphs"); }
    void ResetCounters() override { calls << QStringLiteral("counters"); }
    void CreateChannelGraphs() override { calls << QStringLiteral("channels"); }
    void StartUpdateTimer(int ms) override { calls << QStringLiteral("timer %1").arg(ms); }
    void ActivateFrame() override { calls << QStringLiteral("activate"); }
    QStringList calls;
};

TEST(StatisticsGraphRestart, RestartsInOrderWithTheIntervalInSeconds)
{
    TheApp().RestartStatisticsGraphTimer(); // no view: nothing to do
    Graph g;
    SetStatisticsGraph(&g);
    TheAppFrame().m_nStatisticsInterval = 3;
    TheApp().RestartStatisticsGraphTimer();
    EXPECT_EQ(g.calls, (QStringList{QStringLiteral("store"), QStringLiteral("graphs"), QStringLiteral("counters"),
                                    QStringLiteral("channels"), QStringLiteral("timer 3000")}));
    SetStatisticsGraph(nullptr);
}

TEST(StatisticsGraphRestart, DisplayActivatesTheOpenViewOrOpensIt)
{
    int opened = 0;
    TheApp().OnDisplayStatisticsGraph(); // neither a view nor an opener
    SetStatisticsGraphOpener([&opened] { ++opened; });
    TheApp().OnDisplayStatisticsGraph();
    EXPECT_EQ(opened, 1);
    Graph g;
    SetStatisticsGraph(&g);
    TheApp().OnDisplayStatisticsGraph();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(g.calls, QStringList{QStringLiteral("activate")});
    SetStatisticsGraph(nullptr);
    SetStatisticsGraphOpener(nullptr);
}

} // namespace
