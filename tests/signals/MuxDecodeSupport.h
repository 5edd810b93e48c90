#pragma once
// A DBC file imported into a signal database on channel 1 and decoded on the signal monitor: the signals of one
// frame are selected (one monitor row each, in batches of the monitor's 50 rows) and every frame given is decoded
// by the program's decoder into raw values by signal name. Also a writer of DBC bit fields, to set a multiplexor.
#include "app/SignalMonitorRows.h"
#include "database/import/ImportModel.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace mux_test {

// The monitor's rows: decoded values are taken from the decoder, the cells only hold the keys.
struct Rows : ISignalMonitorRows {
    std::vector<std::vector<QString>> cells;
    void AddRow(const QString &signal, const QString &protocol)
    {
        cells.push_back({signal, QStringLiteral("CH#A"), protocol, QString(), QString(), QStringLiteral("2:1"),
                         QString(), QString()});
    }
    int RowCount() const override { return int(cells.size()); }
    QString Cell(int row, int column) const override { return cells[row][column]; }
    void SetCell(int row, int column, const QString &text) override { cells[row][column] = text; }
    void ResetStaleness(int) override {}
    void FormatHex(int, const QString &, int) override {}
    void FormatDecimal(int, const QString &, int, const SignalDefNode &, uint64_t) override {}
    void FormatEngineering(int, int, const SignalDefNode &, uint64_t) override {}
    void FormatBinary(int, const QString &, int, const SignalDefNode &, uint64_t, uint32_t) override {}
    void FormatBits(int, const QString &, int) override {}
    void FormatScaled(int, uint64_t, int, const ManualSignalRecord &, int) override {}
    void FormatFloat(int, uint64_t, int, const ManualSignalRecord &, int) override {}
    void FormatFlag(int, uint64_t, int, const ManualSignalRecord &, int) override {}
    void FormatAddedHex(int, const QString &, int, const ManualSignalRecord &, int) override {}
    void FormatAddedBits(int, const QString &, int, const ManualSignalRecord &, int) override {}
};

struct Param {
    uint32_t nParamId = 0;
    QString strName;
    QString strKey; // the monitor row's Signal text
    uint32_t nLength = 0;
    QString strAcronym;
    int64_t nPage = -1; // the EmbeddedId value of the page that holds it; -1: none
};

class ChannelOneDatabase {
public:
    ChannelOneDatabase();
    ~ChannelOneDatabase();
    // Imports the DBC file; 1 when the database was written (leftOut: what the import named as left out).
    int Import(const QString &dbcPath, QString *error, ImportLeftOutSignals *leftOut = nullptr);
    // The frame whose stored name begins with prefix: its MsgId and protocol (protocol 0: none, or more than one).
    std::pair<uint32_t, uint32_t> FrameByName(const QString &prefix) const;
    // The database's signals of frame msgId (its MsgId as stored), pages and all.
    std::vector<Param> ParamsOf(uint32_t msgId) const;
    // Decodes each frame with every signal of params selected: per frame, raw value by signal name (a name
    // decoded twice fails the test).
    std::vector<std::map<QString, uint64_t>> Decode(const std::vector<Param> &params, uint32_t frameId,
                                                    uint32_t protocol, const std::vector<std::vector<uint8_t>> &frames);
    const QString &Path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Writes value into the DBC field start|length@order (Intel: start is the least significant bit; Motorola: the
// most significant, counted down within a byte and on to bit 7 of the next byte).
void WriteDbcField(std::vector<uint8_t> &data, uint32_t start, uint32_t length, bool motorola, uint64_t value);
uint64_t ReadDbcField(const std::vector<uint8_t> &data, uint32_t start, uint32_t length, bool motorola);

} // namespace mux_test
