#pragma once
// The signal monitor's rows for the tests: cells in memory, the rows whose staleness was reset, and the refresh
// timer periods the view was asked to start.
#include "signals/SignalDefinitions.h"
#include "monitor/SignalCellWriter.h"

#include <QList>
#include <QStringList>

namespace mviews_test {

class SignalRows : public CSignalCellWriter {
public:
    int RowCount() const override { return int(cells.size()); }
    QString Cell(int row, int column) const override { return cells.at(row).at(column); }
    void SetCell(int row, int column, const QString &text) override { cells[row][column] = text; }
    void ResetStaleness(int row) override { refreshed.append(row); }
    void StartRefreshTimer(int ms) override { timerPeriods.append(ms); }
    void KillRefreshTimer() override { ++timerKills; }
    void FormatScaled(int, uint64_t, int, const ManualSignalRecord &, int) override {}
    void FormatFloat(int, uint64_t, int, const ManualSignalRecord &, int) override {}
    void FormatFlag(int, uint64_t, int, const ManualSignalRecord &, int) override {}

    void AddRow(const QString &signal, const QString &channel, const QString &df)
    {
        QStringList row(8);
        row[Signal] = signal;
        row[Channel] = channel;
        row[Protocol] = QStringLiteral("CAN - STD");
        row[DF] = df;
        cells.append(row);
    }
    QList<QStringList> cells;
    QList<int> refreshed;
    QList<int> timerPeriods;
    int timerKills = 0;
};

// One BCD signal (eight bits from byte 0) of a CAN - STD frame on channel index ch (0 to 11), the Signal column text
// key, followed by the list's spare node; FreeSignalDefinitions(ch) frees it.
inline void DefineBcdSignal(int ch, uint32_t frameId, const QString &key)
{
    auto *def = new SignalDefNode;
    def->nFrameId = frameId;
    def->nProtocol = 1;
    def->nDataType = 7;
    def->nLength = 8;
    def->strKey = key;
    def->pNext = new SignalDefNode;
    g_apSignalDefHead[ch] = g_apSignalDefCursor[ch] = def;
    g_apSignalDefSpare[ch] = def->pNext;
}

} // namespace mviews_test
