#pragma once
// The signal graph view "Signal Graph n" (n = 1..4): up to five signals of the signal monitor plotted against
// time in a graph control, with the buttons of its bottom row. While monitoring runs, timer 1234 (50 ms) samples
// the rows whose frames arrived and adds a point per curve, and timer 5679 (1 s) moves the time axis on with the
// whole seconds; while monitoring is stopped the view shows the samples of the last run and the user pans, zooms
// and chooses the signals ("&Select").
#include "device/sinks/SignalGraphFrames.h"

#include <QWidget>

#include <cstdint>

class CGraphWnd;
class QPushButton;
namespace platform {
class TimerHost;
}

class CSignalGraph : public QWidget, public ISignalGraph {
    Q_OBJECT
public:
    static constexpr unsigned kTimerSample = 1234;
    static constexpr unsigned kTimerSecond = 5679;
    static constexpr int kGraphControlId = 11000;
    enum Button { kZoomOut, kZoomIn, kUp, kRight, kBack, kLeft, kDown, kSelect, kButtonCount };

    explicit CSignalGraph(int graphIndex, QWidget *parent = nullptr);
    ~CSignalGraph() override;

    // ISignalGraph
    void OnFrameReceived(uint32_t entry) override;
    void ResetSamples() override;
    void SetTimeRange(double from, double to) override;
    void ClearCurves() override;
    void StartSamplingTimers() override;
    void StopSamplingTimers() override;
    void StoreGraphSettings() override;
    void ApplyGraphSettings(int count) override;

    void OnTimer(unsigned id);
    void AddCurves();
    void AddPoints();
    void ReplaySamples();

    // The buttons, arrow keys and wheel.
    void OnUp();
    void OnDown();
    void OnRight();
    void OnLeft();
    void OnZoomIn();
    void OnZoomOut();
    void OnBack();
    void OnWheel(int delta);
    void OnSelect();

    int GraphIndex() const { return m_nGraphIndex; }
    CGraphWnd *Graph() const { return m_pGraph; }
    QPushButton *ButtonOf(Button b) const { return m_apButtons[b]; }
    platform::TimerHost &Timers() const { return *m_pTimers; }
    double PointTime() const { return m_dTime; }
    double Seconds() const { return m_dSeconds; }
    uint32_t PointCount() const { return m_nPointCount; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The captions of both axes in the running language, with the precision each shows.
    void SetAxisTitles(int xPrecision, int yPrecision, bool redraw);
    void OnInitialUpdate();
    void OnDestroy();
    void LayOut();
    // Reads the visible range, lets change alter it, sets it redrawn and pushes it on the zoom history.
    template <typename Change>
    void MoveRange(Change change);
    // True for a key the view takes (the arrows).
    bool HandleKey(int key);
    // The graph became the active view: its view kind, and its frame titled anew by its document.
    void TakeActiveView();
    // The signal-monitor row bound to curve j (equal name, channel and protocol), or -1.
    int FirstBoundRow(int curve) const;
    // Widens the value axis so that the values from low to high stand inside it (a twentieth of the new span
    // spare beyond the value that passed an end); the time axis and the zoom history stay as they are.
    void TakeInValues(double low, double high, bool redraw);

    int m_nGraphIndex = 0;
    double m_dTime = 0.0;
    double m_dSeconds = 0.0;
    uint32_t m_nPointCount = 0;
    QPushButton *m_apButtons[kButtonCount] = {};
    CGraphWnd *m_pGraph = nullptr;
    platform::TimerHost *m_pTimers = nullptr;
    bool m_bDestroyed = false;
};

// Installs the view factories of the documents "SignalGraph1" to "SignalGraph4".
void RegisterSignalGraphViews();
