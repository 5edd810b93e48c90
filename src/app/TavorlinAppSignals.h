#pragma once
// The signal monitor's part of the application object: the per-channel lists of signals added by hand, the
// per-row tables that are rebuilt from the view's rows (graph rows, name rows, row matches for the decoding of
// stored frames), the texts of the rows kept while the view is closed and the state-encoded parameters that
// shown bit-mapped signals refer to. CTavorlinApp derives from it, so every member is reached as a member of the
// one application object (TheApp()).
#include "app/SignalMonitorRows.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

struct SignalDefNode;

// Entry r of the graph rows: the label of row r, its protocol code (1..8) and channel (1..12), and the latest
// engineering value the graphs sampled.
struct SignalGraphRow {
    QString strName;
    uint32_t nProtocolCode = 0;
    uint32_t nChannel = 0;
    uint32_t nReserved = 0;
    double dLastValue = 0.0;
};

// Entry r of the name rows: the label, protocol code and channel of row r.
struct SignalNameRow {
    QString strName;
    uint32_t nProtocolCode = 0;
    uint32_t nChannel = 0;
};

// Entry r of the row matches: the key of row r's frame (identifier, protocol code, channel and, when the flag is
// set, the embedded id its first data byte must carry), how many stored frames matched it and whether the newest
// of them was decoded, and the RowNo of the record the row shows.
struct SignalRowMatch {
    uint32_t nIdentifier = 0;
    uint32_t nProtocol = 0;
    uint32_t nChannel = 0;
    uint32_t nCounter = 0;
    uint32_t bDone = 0;
    int32_t nRowNo = -1;
    uint32_t bEmbeddedIdPresent = 0;
    uint32_t nEmbeddedId = 0;
    uint32_t nParamId = 0; // the database signal's, by which a value no page has may still show it
};

class CDbcImporter;

class CTavorlinAppSignals {
public:
    static constexpr uint32_t kMaxSignalRows = 50;

    CTavorlinAppSignals() = default;
    virtual ~CTavorlinAppSignals();
    CTavorlinAppSignals(const CTavorlinAppSignals &) = delete;
    CTavorlinAppSignals &operator=(const CTavorlinAppSignals &) = delete;

    // Frees the lists of signals added by hand and puts every member back to its start value.
    void ResetSignalStoreState();
    // Frees the manual list of every channel (heads and cursors null).
    void FreeManualSignalLists();

    // Signals added by hand, per logical channel (index = channel - 1), in the order of their rows; no spare.
    ManualSignalRecord *m_apManualSignalHead[12] = {};
    ManualSignalRecord *m_apManualSignalCursor[12] = {};

    // Per-row tables (entry r for list row r) and the number of rows the receive road scans.
    uint32_t m_nSignalRows = 0;
    SignalGraphRow m_aSignalGraphRows[kMaxSignalRows];
    SignalNameRow m_aSignalNameRows[kMaxSignalRows];
    SignalRowMatch m_aSignalRowMatch[kMaxSignalRows];

    // Kept while the view is closed: eight texts per row (the Channel text as its number "1".."12"), the Valid
    // value of each row and whether the column widths were saved.
    QStringList m_astrSignalViewTexts;
    int m_anSignalValid[kMaxSignalRows] = {};
    uint32_t m_bSignalColumnsSaved = 0;

    // Decimal ParamId of every state-encoded parameter a shown bit-mapped signal refers to, each once.
    QStringList m_astrBitMappedParamIds;

    // Set by every command that changes the signals (the configuration has unsaved signal changes).
    uint32_t m_bSignalListChanged = 0;

    // The channel and protocol last confirmed in the signal selection dialog (preselected at its next run).
    // The number of signals added by hand, counted by the selection dialog when it starts.
    int m_nManualSignalCount = 0;
    // The interpretations (value and text) the add-signal dialogs hand to the Add and Edit commands.
    std::vector<std::pair<int64_t, QString>> m_aScratchInterpretations;

    // Cell formatters of a signal added by hand (SignalCellFormatters.cpp): the Data (column c + 2), Living Sign
    // (c + 3) and Valid (c + 5) cells of a row in display format `format` with d fraction digits, from the
    // field's raw value and bit text (most significant bit first, one character a bit). Each clears the row's
    // pending flag first; nothing is written while the signal monitor is closed.
    void FormatSignalCellFloat(int format, ISignalMonitorRows &list, int row, int c, const ManualSignalRecord &signal,
                               uint64_t raw, int d);
    void FormatSignalCellScaled(int format, const QString &bits, ISignalMonitorRows &list, int row, int c,
                                const ManualSignalRecord &signal, uint64_t raw, int d);
    void FormatSignalCellFlag(int format, const QString &bits, ISignalMonitorRows &list, int row, int c,
                              const ManualSignalRecord &signal, uint64_t raw, int dataType);

    // Database > Import Database > From Vector Database File (DBC) (DbcImportCommand.cpp).
    void OnImportDbcFile();
    // The DBC parser whose frames the wizard shows and the conversion pass writes (made on first use; the
    // importers' holder in database/import owns it).
    CDbcImporter &DbcImporter();

    // Graph values (SignalGraphValues.cpp, over the graph road's functions): a floating signal's value from the
    // low 32 bits of its raw value (the Alt form is the same conversion, kept for its callers), and the
    // engineering value of a scaled database signal (its ParamId looked up in the scaled types of database slot
    // 0..11; 0.0 without one) or of a scaled signal added by hand, the bit text giving the signal's length.
    double SfpRawToGraphValue(uint64_t raw) const;
    double SfpRawToGraphValueAlt(uint64_t raw) const;
    double ScaleGraphSignalValue(const SignalDefNode &def, uint64_t raw, const QString &bits, int slot) const;
    double ScaleGraphSignalValueAlt(const ManualSignalRecord &signal, uint64_t raw, const QString &bits) const;
};
