#pragma once
// The statistics view's cells as the device link writes them: 12 columns (display positions 1 to 12) and eight
// rows. The view implements it and sets g_pStatisticsView while it exists.
#include <QString>

enum StatisticsRow : int {
    StatRowAverageLoad = 0, // "Average Bus Load %"
    StatRowPeakLoad,        // "Peak Load %"
    StatRowTxFrames,        // "Transmitted Frames"
    StatRowRxFrames,        // "Received Frames"
    StatRowTxLost,          // "Transmitted Frames Lost"
    StatRowRxLost,          // "Received Frames Lost"
    StatRowTxErrors,        // "Transmitted Frames Error Count"
    StatRowRxErrors,        // "Received Frames Error Count"
    StatRowCount
};

class CStatisticsView {
public:
    virtual ~CStatisticsView() = default;
    // True while the view's window exists.
    virtual bool WindowExists() const = 0;
    // Sets the text of the cell in row and column (1 to 12).
    virtual void SetCellText(StatisticsRow row, int column, const QString &text) = 0;
};

// The open statistics view, or null.
extern CStatisticsView *g_pStatisticsView;
