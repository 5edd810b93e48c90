#pragma once
// The statistics graph view "Statistics Graph for Average Bus Load %": the average bus load of every enabled
// channel plotted against time in a graph control, with the buttons of its bottom row. While monitoring runs,
// timer 5678 asks the device for the bus-load reports once per update interval and adds the stored loads as a
// point per curve (and a sample to the history); the time axis moves on with the samples. After Monitoring Stop
// the curves stay, and a graph opened offline replays the history. The view installs itself as the application's
// statistics graph and as the graph-settings store of the configuration writer while it exists.
#include "stats/GraphConfigRecords.h"
#include "stats/StatisticsGraph.h"
#include "stats/StatisticsGraphSampling.h"

#include <QWidget>

#include <cstdint>
#include <vector>

class CGraphWnd;
class QCheckBox;
class QPushButton;
namespace platform {
class TimerHost;
}

class CStatistics_Graph : public QWidget, public IStatisticsGraph, public IGraphSettingsStore {
    Q_OBJECT
public:
    static constexpr unsigned kTimerStatGraph = 5678;
    static constexpr int kGraphControlId = 11000;
    static constexpr int kViewKind = 13;
    static constexpr const char *kHelpTopic = "18";
    enum Button { kLeft, kRight, kUp, kDown, kZoomIn, kZoomOut, kBack, kButtonCount };

    explicit CStatistics_Graph(QWidget *parent = nullptr);
    ~CStatistics_Graph() override;

    // IStatisticsGraph and IGraphSettingsStore
    void StoreGraphSettings() override;
    void ResetGraphs() override;
    void ResetCounters() override;
    void CreateChannelGraphs() override;
    void StartUpdateTimer(int periodMs) override;
    void ActivateFrame() override;

    void OnTimer(unsigned id);
    void AddBusLoadPoints(unsigned seconds);
    void ReplayHistory();

    // The buttons, arrow keys and wheel.
    void OnLeft();
    void OnRight();
    void OnUp();
    void OnDown();
    void OnZoomIn();
    void OnZoomOut();
    void OnBack();
    void OnMouseWheel(int delta);

    CGraphWnd *Graph() const { return m_pGraph; }
    QPushButton *ButtonOf(Button b) const { return m_apButtons[b]; }
    QCheckBox *AutoScaleBox() const { return m_pAutoScale; }
    platform::TimerHost &Timers() const { return *m_pTimers; }
    int CurveCount() const { return m_nCurveCount; }
    // The logical channel of curve k (1..12), 0 for none.
    int ChannelOfCurve(int k) const;
    unsigned ElapsedSeconds() const { return m_nElapsed; }
    uint32_t PointCounter() const { return m_nPointCounter; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void OnInitialUpdate();
    // The axes' titles and units in the running language.
    void SetAxisTitles();
    void OnDestroy();
    void LayOut();
    void Apply(stats_graph::RangeCommand command);
    bool HandleKey(int key);

    int m_nLastCurve = -1;
    int m_nCurveCount = 0;
    unsigned m_nElapsed = 0;
    uint32_t m_nPointCounter = 0;
    std::vector<stats_graph::CurveChannel> m_aCurves;
    QCheckBox *m_pAutoScale = nullptr;
    QPushButton *m_apButtons[kButtonCount] = {};
    CGraphWnd *m_pGraph = nullptr;
    platform::TimerHost *m_pTimers = nullptr;
    bool m_bDestroyed = false;
};

// Installs the view factory of the "StatisticsGraph" document and the opener of Display > Statistics Graph.
void RegisterStatisticsGraphView();
