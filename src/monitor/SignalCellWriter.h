#pragma once
// The signal monitor's value cells written from decoded signals. The application core's frame decoder finds the
// signals a frame carries and cuts their bits (one decoder for received and stored frames: the bit image covers
// the whole data and a signal whose last bit lies past the data is not decoded); CSignalCellWriter turns each
// signal's bits into the Data, Valid and Living Sign cells of a row by its data type and the row's display
// format. The signal view derives from it and supplies the rows and the formatters of manually added scaled,
// float and flag signals.
#include "monitor/SignalCellFormat.h"
#include "app/SignalMonitorRows.h"

#include <cstdint>

class CSignalCellWriter : public ISignalMonitorRows {
public:
    void BeginFrame(uint32_t counter) override { m_nCounter = counter; }

    // ASCII (2), numeric (3, 8), float (4), state-encoded (6, 9) and BCD (7) database signals.
    void FormatHex(int format, const QString &window, int row) override;
    void FormatDecimal(int format, const QString &window, int row, const SignalDefNode &def, uint64_t value) override;
    void FormatEngineering(int format, int row, const SignalDefNode &def, uint64_t value) override;
    void FormatBinary(int format, const QString &window, int row, const SignalDefNode &def, uint64_t value,
                      uint32_t counter) override;
    void FormatBits(int format, const QString &window, int row) override;
    // ASCII and BCD signals added by hand.
    void FormatAddedHex(int format, const QString &window, int row, const ManualSignalRecord &e, int number) override;
    void FormatAddedBits(int format, const QString &window, int row, const ManualSignalRecord &e, int number) override;

    // The logical channel (1 to 12) a row's Channel cell names (the last channel of that name), 0 for none.
    uint32_t ChannelOfRow(int row) const;

protected:
    uint32_t m_nCounter = 0;

private:
    void Apply(int row, const signal_cell::Cells &cells, uint32_t counter);
};

// Decodes one received frame of a signal monitor row into the cells of every row that shows one of its signals
// (nothing while the signal monitor is closed) and, when a signal matched and signal logging is enabled, writes
// one signal log line: text layout ("%18s" time, "%30s" per row) for a log file whose extension is "txt" in any
// case, CSV otherwise.
void UpdateSignalCells(const uint32_t *frameId, const uint8_t *data, const uint32_t *length, const uint32_t *flags,
                       const uint32_t *channel, const uint32_t *protocol);
// Whether the frame (channel 1 to 12, length at most 72) carries at least one selected or manually added signal of
// its channel: its identifier and protocol, and the page of a signal under an embedded identifier, read where the
// channel's database keeps the frame's multiplexor, else in the first data byte. The signal log writes a line for
// such a frame only.
bool FrameCarriesSignal(uint32_t frameId, uint32_t protocol, uint32_t channel, const uint8_t *data, uint32_t length);
// The signal log line of the rows' Data cells at time text timeText.
QString SignalLogLine(const ISignalMonitorRows &rows, const QString &timeText, bool textLayout);
