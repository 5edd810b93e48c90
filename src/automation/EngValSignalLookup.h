#pragma once
// The signal side of the engineering value dialog, read from a channel's signal database through the slot's
// record sets (the slot is the channel index 0..11): the frames of a protocol, a frame's embedded identifiers and
// the signals of a frame with their scaling, unit or interpretations. Every filter value is bound, never spliced
// into the filter text. A record set that cannot be opened or read makes the call return false with the
// database layer's text in Error(); nothing is thrown to the caller.
#include <QString>

#include <cstdint>
#include <vector>

// One signal of a frame as the dialog shows it.
struct EngValSignalInfo {
    QString Name;
    QString Acronym;
    uint8_t StartByte = 0;
    uint8_t StartBit = 0;
    uint8_t Length = 0;   // bits
    uint8_t DataType = 0; // 2 ASC, 3 SNM, 4 SFP, 5 BMP, 6 ENM, 7 BCD, 8 UNM, 9 BLN
    float Resolution = 0.0f;
    float Offset = 0.0f;
    float LowerLimit = 0.0f;
    float UpperLimit = 0.0f;
    float ProposedValue = 0.0f;
    QString Unit;
};

// A named raw value of a state-encoded signal.
struct EngValInterpretation {
    uint32_t nValue = 0; // the database value truncated towards zero (a negative value keeps its bits)
    QString strText;
};

// A signal with its interpretations, in the order the database returned them.
struct EngValSignalEntry {
    EngValSignalInfo info;
    std::vector<EngValInterpretation> interpretations;
};

struct EngValDbFrame {
    uint32_t id = 0;
    QString acronym;
};

class EngValSignalLookup {
public:
    explicit EngValSignalLookup(int slot) : m_nSlot(slot) {}

    // The frames of the protocol (CommandId rows of the protocol code).
    bool Frames(int protocolCode, std::vector<EngValDbFrame> *out);
    // The embedded identifiers of a frame.
    bool EmbeddedIds(uint32_t frameId, int protocolCode, std::vector<uint32_t> *out);
    // The signals of a frame, or of one of its embedded identifiers when embeddedUsed. *frameFound is false when
    // the frame (or that embedded identifier) has no row. Signals whose type row is missing and bit-mapped signals
    // are left out.
    bool FrameSignals(uint32_t frameId, int protocolCode, bool embeddedUsed, uint32_t embeddedId, bool *frameFound,
                      std::vector<EngValSignalEntry> *out);
    // Whether the frame's parameter map places any signal: its own map, or that of its first embedded identifier
    // when the frame is flagged as having embedded identifiers.
    bool FrameHasSignals(uint32_t frameId, int protocolCode, bool *hasSignals);

    QString Error() const { return m_strError; }

    // The value the dialog proposes for a scaled signal: resolution x 2^(length-1) + offset, with the power
    // negated for a signed signal whose database default is negative.
    static float ProposedValue(int dataType, int length, float resolution, float offset, double defaultValue);

private:
    bool Fail(const QString &error);

    int m_nSlot = 0;
    QString m_strError;
};
