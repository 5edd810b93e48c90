#pragma once
// Sampling of decoded signals for the signal graphs: the raw bits of a signal in a frame by byte order, the
// engineering value of the database definitions of a received frame, and the per-signal history of the last 250
// samples (a chain reused cyclically once full, so that sampling allocates no more after that).
#include <QString>

#include <cstdint>

struct ManualSignalRecord;
struct SignalDefNode;

namespace signal_graph {

enum ByteOrder { kOrderDuVavezar = 1, kOrderIntel = 2, kOrderMotorola = 3 };

// The raw value of the signal at start byte, start bit and length (bits) in data of length bytes, most
// significant bit first. False (and 0) when the signal's last bit lies past the frame's data (at most 72 bytes),
// it is longer than 64 bits, or the byte order is unknown.
bool RawSignalValue(const uint8_t *data, uint32_t length, int byteOrder, uint32_t startByte, uint32_t startBit,
                    uint32_t bits, uint64_t *raw);

// The byte order of a frame of protocol code on channel: the channel's database order for CAN, DU-Vavezar for
// J1850, Intel for J1939 and LIN.
int ByteOrderOf(uint32_t protocol, uint32_t channel);

struct SignalSample {
    double dValue = 0.0;
    double dX = 0.0;
    SignalSample *pNext = nullptr;
};

struct SignalSampleHistory {
    QString strName;
    uint32_t nProtocol = 0;
    uint32_t nChannel = 0;
    int32_t nCount = 0;
    SignalSample *pFirst = nullptr;
};

constexpr int kHistoryLength = 250;
constexpr int kHistories = 50;
extern SignalSampleHistory g_aSampleHistories[kHistories];
extern SignalSample *g_apSampleCursor[kHistories];

// Appends (value, x) to history i: a new node until 250 are held, then the oldest node is overwritten.
void AppendSample(int i, double value, double x);
// Frees every history's chain and sets its count to 0.
void FreeNodeListTable();

// The engineering value of a scaled signal (data types 3 and 8) from its raw bits (lengthBits of them): a database
// definition takes resolution, offset and sign from its parameter's scaled type in the channel's cache (0.0 when
// the parameter has none); a signal added by hand its own resolution and offset, signed when its type is 3.
// Both scale by signal_bits::ScaledValue: a signed raw value is read as a two's-complement number of its length.
double ScaleGraphSignalValue(const SignalDefNode &def, uint64_t raw, uint32_t lengthBits, uint32_t channel);
double ScaleGraphSignalValueAlt(const ManualSignalRecord &def, uint64_t raw, uint32_t lengthBits);
// The low 32 bits of raw as an IEEE-754 single-precision number; 0.0 for a pattern that is no finite number.
double SfpRawToGraphValue(uint64_t raw);

// Finds, once, the signal definitions and the signals added by hand that feed each signal monitor row (equal
// label, protocol code and channel), so that a decoded frame looks no row up by name. Run when the graphs are
// configured, when their sampling starts (after the definitions are loaded) and when the rows change.
void KeyGraphRows();

// Decodes the database definitions and then the signals added by hand of the frame's channel that the frame
// carries and, for every row the signal was keyed to, stores the value as its last value and appends it with x to
// its history. Rows never keyed, or rebuilt since they were, are keyed first.
void UpdateSignalGraphValues(const uint32_t *frameId, const uint8_t *data, const uint32_t *length,
                             const uint32_t *protocol, const uint32_t *channel, double x);

} // namespace signal_graph
