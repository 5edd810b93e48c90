#pragma once
// The rules the data type editors share, without windows: the signal an editor works on (its opening contract),
// the frame's bit numbering and occupancy, the position, uniqueness and same-start checks of a Save, and the leave
// checks of the start byte, start bit and length fields. Each leave check answers with the message to show, the
// text to put back and whether the field takes the focus again; the editor does what it says. Reads go through
// the slot's shared record sets with bound values; the record-set layer's exceptions reach the caller.
#include "database/SignalPlacement.h"

#include <QString>

#include <cstdint>
#include <vector>

struct TypeEditorSignal {
    int32_t nParamId = 0;
    int32_t nPrmMapId = 0;
    int nDataCount = 0;
    bool bEmbeddedId = false;
    std::vector<int32_t> anEmbPrmMapIds; // with bEmbeddedId: the maps of the frame's embedded identifier
    int nSlot = 0;
    int nProtocolId = 0;

    // The numbering of the frame (SignalBitNumbering of the protocol and the slot's byte order); 0 for none.
    int Numbering() const;
    // True under the numbering that counts from a byte's most significant bit.
    bool Descending() const { return Numbering() == 1; }
};

// The messages a leave check shows, in order, the text it puts back and whether the field takes the focus again.
struct LeaveVerdict {
    std::vector<unsigned> anMessages;
    bool bReset = false;
    QString strReset;
    bool bFocus = false;

    bool Passed() const { return anMessages.empty() && !bReset; }
};

// Where an editor's rules depart from the frame's.
enum class LeaveRules {
    Frame, // the frame's rules (UNM)
    Snm,   // "1" after the embedded-id message too, one character only, 63135, resets only with a numbering
};

struct StartByteLeaveInput {
    bool bEmbeddedId = false;
    int nStartByte = 0; // the value at opening or at the last Save
    int nProtocolId = 0;
    int nDataCount = 0;
    bool bDiagFrameMode = false;
    bool bNumbering = true; // the slot's byte order and the protocol select a numbering
    LeaveRules rules = LeaveRules::Frame;
};

LeaveVerdict StartByteLeave(const QString &text, const StartByteLeaveInput &in);

// The start bit: empty 63137; a digit above 7 63135; any other character 64069 (SNM: more than one character
// 63132); the reset is "7" descending, "0" ascending, none without a numbering.
LeaveVerdict StartBitLeave(const QString &text, int numbering, LeaveRules rules);

// The length: empty 63974 with "8"; a non-digit 64069 (not under the SNM rules, which read the leading digits);
// outside 1..80, 1..72 or 1..64 by protocol and data count (63138, 63139, 63140) with "8".
LeaveVerdict LengthLeave(const QString &text, int protocolId, int dataCount, LeaveRules rules);

// The occupancy of the frame's other signals: byte 0 with an embedded identifier, and every map row of the
// frame's map but the signal's own, in the frame's numbering; positions past the map are not marked.
OccupancyMap BuildTypeEditorOccupancy(const TypeEditorSignal &signal);

enum class PositionCheck { Fits, NoNumbering, Overlaps, ExceedsDataCount };
// The overlap check, then the data count check, of a signal at (startByte, startBit) of length bits.
PositionCheck CheckTypeEditorPosition(const TypeEditorSignal &signal, const OccupancyMap &map, int startByte,
                                      int startBit, int length);

// True when another signal of the frame's map (or, with an embedded identifier, of one of its maps) has this name
// (acronym false) or acronym, compared exactly: the database's text filter ignores case, the check does not.
bool TypeEditorNameTaken(const TypeEditorSignal &signal, const QString &text, bool name);

// True when another signal of the frame's map starts in startByte, or, with an embedded identifier, startByte is 0.
bool TypeEditorStartByteTaken(const TypeEditorSignal &signal, int startByte);

// True when the frame's map has a row at (startByte, startBit).
bool TypeEditorStartTaken(const TypeEditorSignal &signal, int startByte, int startBit);
