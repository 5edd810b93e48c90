#pragma once
// The statistics view: for every enabled channel whose card is neither a LIN nor a digital input-output card,
// a column of the eight bus-load counters under the channel's name, written by the device link's reports
// through CStatisticsView. Its timers: 10 (once, the layout and the first requests), 100 (the refresh, every
// update interval while monitoring runs). It starts and feeds the statistics log.
#include "device/sinks/StatisticsView.h"
#include "stats/StatisticsLog.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class CFloatEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QVBoxLayout;
namespace platform {
class TimerHost;
}

class CStatisticsViewForm : public QWidget, public CStatisticsView {
    Q_OBJECT
public:
    static constexpr unsigned kTimerLayout = 10;
    static constexpr unsigned kTimerStatisticsRefresh = 100;

    explicit CStatisticsViewForm(QWidget *parent = nullptr);
    ~CStatisticsViewForm() override;

    // CStatisticsView
    bool WindowExists() const override { return true; }
    void SetCellText(StatisticsRow row, int column, const QString &text) override;

    // The text of a cell; empty for a column the layout has none for.
    QString CellText(StatisticsRow row, int column) const;
    // The head of column 1..12 and whether the layout tick has shown it.
    QString ColumnHead(int column) const;
    bool ColumnShown(int column) const;
    int ColumnCount() const { return m_nColumns; }
    QString LogFileText() const;
    QPushButton *ResetButton() const { return m_pReset; }
    // The "Statistics Menu" popup of the context menu: "Log File" (33127) and "Reset" (33129).
    QMenu *ContextMenu() const { return m_pMenu; }
    CStatisticsLog &Log() { return m_Log; }

    // Starts (or restarts) the refresh timer with the period ms.
    void StartRefreshTimer(int ms);
    void KillRefreshTimer();
    // The timers of the view (tests fire them through it).
    platform::TimerHost &Timers() const { return *m_pTimers; }
    void OnLayoutTimer();
    void OnRefreshTimer();
    void OnReset();
    // Statistics Menu > Log File: Configure Log File, then the log's restart (online) or the path shown.
    void OnLogFile();

    // [STATISTICSVIEW] UPDATEINTERVAL of the application settings file in milliseconds (seconds x 1000): the
    // period of Monitoring Start's restart of the refresh.
    static int RefreshPeriodMs();

protected:
    void showEvent(QShowEvent *event) override;
    void FitFrame();
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    platform::TimerHost *m_pTimers = nullptr;
    QVBoxLayout *m_pLabelColumn = nullptr;
    QLabel *m_apLabels[StatRowCount] = {};
    CFloatEdit *m_apCells[StatRowCount][12] = {};
    QGroupBox *m_apColumns[12] = {};
    QLineEdit *m_pLogFile = nullptr;
    QPushButton *m_pReset = nullptr;
    QMenu *m_pMenu = nullptr;
    int m_nColumns = 0;
    uint32_t m_nChannelFlags = 0; // bit c-1: channel c was enabled at the layout
    CStatisticsLog m_Log;
};

// Installs the view factory of the "StatisticsView" document.
void RegisterStatisticsView();
