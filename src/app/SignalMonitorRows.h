#pragma once
// What the frame decoder of the application core needs of the signal monitor: its rows (at most 50) with their
// cells, the rows' staleness counters, the cell writers of each data type and the per-channel lists of signals
// added without the database (the decoders' caches: SignalDatabaseCaches.h). The signal view implements the row
// interface and installs itself while it is open.
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

struct SignalDefNode;

// A signal added without the database.
struct ManualSignalRecord {
    QString strSignalAcronym, strFrameAcronym; // joined by "<>" they form the Signal column text
    uint32_t nFrameId = 0;
    uint32_t nProtocol = 0;
    uint32_t nDataType = 0;
    uint32_t nByteOrder = 0; // 1 Motorola forward, 2 Intel, 3 Motorola backward
    uint32_t nStartByte = 0;
    uint32_t nStartBit = 0;
    uint32_t nLength = 0;
    uint32_t nEmbeddedId = 0;
    float fResolution = 1.0f; // engineering value = raw x resolution + offset (scaled types 3 and 8)
    float fOffset = 0.0f;
    float fUpperLimit = 0.0f; // the scaled value's valid range
    float fLowerLimit = 0.0f;
    QString strUnit;
    QString strFractDisplay = QStringLiteral("6"); // display format of the signal's row: code and digits
    uint32_t nDataFormat = 0;
    int32_t nRowNo = -1;                                       // list row that shows the signal
    std::vector<std::pair<int64_t, QString>> aInterpretations; // value and text, in the order they were added
    ManualSignalRecord *pNext = nullptr;
};

class ISignalMonitorRows {
public:
    enum Column { Signal = 0, Channel = 1, Protocol = 2, Data = 3, LivingSign = 4, DF = 5, Valid = 6, Manual = 7 };
    virtual ~ISignalMonitorRows() = default;

    virtual int RowCount() const = 0; // at most 50
    virtual QString Cell(int row, int column) const = 0;
    virtual void SetCell(int row, int column, const QString &text) = 0;
    virtual void ResetStaleness(int row) = 0;
    // A number that changes whenever the rows' count or a key text (Signal, Channel, Protocol, DF, Manual Added)
    // changes, unique among every rows object; the decoder keeps its index of the rows while it stays. 0: the
    // rows keep no such number, and the decoder reads their texts for every frame.
    virtual uint64_t KeyVersion() const { return 0; }
    // Called once per decoded frame before its cells are written, with the decoder's count (0 for a received
    // frame, the running count when stored frames are decoded): the living signs follow it.
    virtual void BeginFrame(uint32_t counter) { (void)counter; }
    // Starts the view's own refresh timer (5001) with the period ms (the in-place monitor feeds the cells while
    // it is open, and hands the feed back when it closes).
    virtual void StartRefreshTimer(int ms) { (void)ms; }
    virtual void KillRefreshTimer() {}

    // The cell writers by data type (database signals).
    virtual void FormatHex(int format, const QString &window, int row) = 0;
    virtual void FormatDecimal(int format, const QString &window, int row, const SignalDefNode &def,
                               uint64_t value) = 0;
    virtual void FormatEngineering(int format, int row, const SignalDefNode &def, uint64_t value) = 0;
    virtual void FormatBinary(int format, const QString &window, int row, const SignalDefNode &def, uint64_t value,
                              uint32_t counter) = 0;
    virtual void FormatBits(int format, const QString &window, int row) = 0;
    // The cell writers of signals added without the database (number = the DF cell's number after ':').
    virtual void FormatScaled(int format, uint64_t value, int row, const ManualSignalRecord &e, int number) = 0;
    virtual void FormatFloat(int format, uint64_t value, int row, const ManualSignalRecord &e, int number) = 0;
    virtual void FormatFlag(int format, uint64_t value, int row, const ManualSignalRecord &e, int number) = 0;
    virtual void FormatAddedHex(int format, const QString &window, int row, const ManualSignalRecord &e,
                                int number) = 0;
    virtual void FormatAddedBits(int format, const QString &window, int row, const ManualSignalRecord &e,
                                 int number) = 0;
};

// The open signal monitor (not owned), or null.
void SetSignalMonitorRows(ISignalMonitorRows *rows);
ISignalMonitorRows *GetSignalMonitorRows();
