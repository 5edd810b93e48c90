#pragma once
// The statistics view: one column of eight counter fields per channel row of the application's statistics
// layout (group boxes "CH#1" to "CH#12"), written by the device link's bus-load reports through CStatisticsView.
// While monitoring runs its refresh timer (100) asks the device for a report of every enabled channel.
#include "device/sinks/StatisticsView.h"

#include <QWidget>

#include <cstdint>

class QLineEdit;
namespace platform {
class TimerHost;
}

class CStatisticsViewForm : public QWidget, public CStatisticsView {
    Q_OBJECT
public:
    static constexpr unsigned kTimerStatisticsRefresh = 100;

    explicit CStatisticsViewForm(QWidget *parent = nullptr);
    ~CStatisticsViewForm() override;

    // CStatisticsView
    bool WindowExists() const override { return true; }
    void SetCellText(StatisticsRow row, int column, const QString &text) override;
    // The text of a cell; empty for a column the layout has no row for.
    QString CellText(StatisticsRow row, int column) const;
    int ColumnCount() const { return m_nColumns; }

    // Starts (or restarts) the refresh timer with the period ms.
    void StartRefreshTimer(int ms);
    void KillRefreshTimer();
    // The timers of the view (tests fire the refresh through it).
    platform::TimerHost &Timers() const { return *m_pTimers; }
    // One refresh: a bus-load report is asked for every enabled channel.
    void OnRefreshTimer();

    // [STATISTICSVIEW] UPDATEINTERVAL of the application settings file in milliseconds (seconds x 1000).
    static int RefreshPeriodMs();

protected:
    // The frame takes the form's size and keeps it: it can be moved, not resized.
    void showEvent(QShowEvent *event) override;

private:
    platform::TimerHost *m_pTimers = nullptr;
    QLineEdit *m_apCells[StatRowCount][12] = {};
    int m_nColumns = 0;
};

// Installs the view factory of the "StatisticsView" document.
void RegisterStatisticsView();
