#pragma once
// The signal decoder's index: for every signal of a channel's definition and hand-made signal lists, the signal
// monitor rows that show it. Finding a frame's rows by comparing cell texts costs far more than cutting its
// signals out of the data, so the index reads the rows' texts once and is rebuilt only when something it was
// made from changes: the rows object or its key texts (Signal, Channel, Protocol, DF) and number, a channel's
// name, or a channel's lists (their nodes, a signal's display key or protocol, a hand-made signal's acronyms).
// Everything else a signal is decoded by (frame id, embedded id, start, length, data type ...) is read from its
// node for every frame, so an edit of it needs no rebuild.
#include <QString>

#include <cstdint>
#include <vector>

class ISignalMonitorRows;
struct ManualSignalRecord;
struct SignalDefNode;

namespace signal_decode {

constexpr int kMaxRows = 50;

// One signal of a channel's lists and the rows that show it, lowest first.
struct SignalRows {
    const SignalDefNode *pDef = nullptr;         // a database signal, or
    const ManualSignalRecord *pManual = nullptr; // a signal added by hand
    // What its rows were found by: the display key and protocol of a database signal, the signal and frame
    // acronyms of a hand-made one.
    QString strKey, strFrame;
    uint32_t nProtocol = 0;
    std::vector<uint8_t> aRows;
};

// A row's display format: the code before the DF cell's first ':' (0 without one) and the number after it.
struct RowFormat {
    int nCode = 0;
    int nNumber = 0;
};

// One signal of a decoded frame: its byte-order class, start position and raw value (the field lies inside
// the frame's data).
struct DecodedSignal {
    const SignalRows *pSignal = nullptr;
    uint32_t nClass = 0;
    uint32_t nStart = 0;
    uint64_t nRaw = 0;
};

class CSignalDecodeIndex {
public:
    // Brings the part of channel index ch (0..11) in line with rows and the channel's lists: rebuilt when stale,
    // else left as it stands. A rows object without a version of its keys (KeyVersion 0) is read afresh each time.
    void Update(const ISignalMonitorRows &rows, int ch);
    const std::vector<SignalRows> &Definitions(int ch) const { return m_aChannels[ch].aDefs; }
    const std::vector<SignalRows> &ManualSignals(int ch) const { return m_aChannels[ch].aManual; }
    // The display format of row r as the index read it.
    const RowFormat &Format(int r) const { return m_aFormats[r]; }
    // How many channel parts were rebuilt so far.
    uint64_t Rebuilds() const { return m_nRebuilds; }
    // The signals of the last decoded frame; room for every signal of a channel's frame is kept, so that a
    // decoded frame allocates nothing.
    std::vector<DecodedSignal> &Decoded() { return m_aDecoded; }
    // Forgets everything (the next Update rebuilds).
    void Clear();

private:
    struct Channel {
        uint64_t nBuiltFor = 0; // m_nRowsStamp the part was built for; 0: never
        QString strName;
        std::vector<SignalRows> aDefs, aManual;
    };
    bool RowsCurrent(const ISignalMonitorRows &rows) const;
    void ReadRows(const ISignalMonitorRows &rows);
    bool ListsCurrent(int ch);
    void BuildChannel(int ch);

    const ISignalMonitorRows *m_pRows = nullptr;
    uint64_t m_nKeyVersion = 0;
    uint64_t m_nRowsStamp = 0; // raised at every read of the rows
    int m_nRowCount = 0;
    QString m_astrSignal[kMaxRows], m_astrChannel[kMaxRows];
    uint32_t m_anProtocol[kMaxRows] = {};
    RowFormat m_aFormats[kMaxRows];
    Channel m_aChannels[12];
    std::vector<DecodedSignal> m_aDecoded;
    uint64_t m_nRebuilds = 0;
};

} // namespace signal_decode
