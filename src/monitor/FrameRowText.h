#pragma once
// The canonical text of one stored frame: the eleven cells of a frame list row (line number, time, channel,
// identifier, header fields, frame name, protocol, data, direction, colour key, raw time stamp) and the parts
// that the buffer files share with the lists. Channels are logical channels 1 to 12.
#include <QString>

#include <cstdint>

struct CFrameNameNode;

namespace frame_row {

enum Column {
    kColLine = 0,
    kColTime = 1,
    kColChannel = 2,
    kColFrameId = 3,
    kColHeader = 4,
    kColAcronym = 5,
    kColProtocol = 6,
    kColData = 7,
    kColDirection = 8,
    kColColor = 9,
    kColRawTime = 10,
    kColumnCount = 11
};

// A record as the store hands it out: data holds the data bytes, then the trailing-byte count and the trailing
// (J1850 in-frame response) bytes, within 72 bytes.
struct FrameRowRecord {
    uint32_t nChannel = 0;
    uint32_t nTimeStamp = 0;
    uint32_t nIdentifier = 0;
    const uint8_t *pData = nullptr; // 72 bytes
    uint32_t nFlags = 0;
    uint32_t nLength = 0;
};

// HH:MM:SS:mmm:uuu of a time in 10 us ticks.
QString TickTimeText(uint32_t ticks);
// The distance between two time stamps (Absolute times), and the magnitude of their signed 32-bit difference
// (Relative times).
uint32_t Distance(uint32_t a, uint32_t b);
uint32_t SignedDistance(uint32_t a, uint32_t b);

// True when logical channel (1 to 12) carries J1939, so that its 29-bit frames count as J1939.
bool IsJ1939Channel(uint32_t channel);

// Protocol name and identifier text of a record by its bus class; both empty for bus classes 4 to 7.
struct ProtocolAndId {
    QString strProtocol;
    QString strId;
    int nCode = 0; // protocol code 1 to 8, 9 for I/O, 0 for classes 4 to 7
};
ProtocolAndId ProtocolOf(uint32_t flags, uint32_t identifier, uint32_t channel);
// The protocol code of ProtocolOf alone, without making its texts.
int ProtocolCodeOf(uint32_t flags, uint32_t channel);

// The direction and kind word ("Tx TF HVTx" ... "Rx", "Rx TF-KT" whenever bit 0x10 is set).
QString DirectionWord(uint32_t flags);

// The header fields cell of a frame of protocol code `code`: GMLAN fields of an extended CAN identifier in GM
// mode, J1939 and three-byte J1850 fields, the pin change of a digital frame (pinState); else empty.
QString HeaderFieldsText(uint32_t identifier, uint32_t pinState, int code);

// The frame name of a frame-name list that matches identifier, protocol code and remote bit exactly (the remote
// bit is not compared for LIN, codes 7 and 8); with j1939Search, a J1939 frame (code 6) not named exactly takes
// the name of its parameter group with the lowest source address. Empty when nothing matches.
QString LookupFrameName(const CFrameNameNode *head, uint32_t identifier, int code, uint32_t remote, bool j1939Search);
// The same look-up in the application's frame-id cache of a logical channel (1 to 12), which the channels' open
// signal databases fill: the names that the scrolling monitor shows, live and paused.
QString LookupCachedFrameName(uint32_t channel, uint32_t identifier, int code, uint32_t remote);

// The eleven cells of a list row. nameHeads holds the frame-name list heads by channel (index 1 to 12; may be
// null). In Relative mode *previousTime is the time stamp the row is measured from; it becomes the record's.
struct FrameRow {
    QString cells[kColumnCount];
};
// Where a list differs from the buffer view's rows. The paused scrolling monitor names only channels whose device
// channel carries messages (its 29-bit CAN frames of other channels get no protocol, header or frame name beyond
// the identifier text), and labels in-frame response bytes of "J1850 - 1H (VPWM)" frames not at all.
struct FrameRowRules {
    bool bMessageChannelsOnly = false;
    bool bIfrLabelFor1H = true;
    // Times count from the monitoring start (the scrolling monitor), not from the capture's first frame time.
    bool bMonitorTimeBase = false;
    // The Data cell of a remote frame (flags bit 0x40): its data bytes, empty but for a LIN record, or empty.
    enum RemoteData { kRemoteDataShown, kRemoteDataLinOnly, kRemoteDataHidden };
    RemoteData nRemoteData = kRemoteDataShown;
    // The pin change text of an I/O record from the low byte of its identifier instead of its first data byte.
    bool bIoPinsFromId = false;
    // Frame names from the application's frame-id cache (LookupCachedFrameName) instead of the given lists.
    bool bFrameIdCache = false;
};
// The time base of Absolute times and of the first Relative time under rules.
uint32_t TimeBaseOf(const FrameRowRules &rules);
FrameRow BuildFrameRow(const FrameRowRecord &record, bool absoluteTime, uint32_t *previousTime, int lineNumber,
                       CFrameNameNode *const *nameHeads, const FrameRowRules &rules = FrameRowRules());
// True when the device channel that logical channel (1 to 12) maps to carries messages.
bool IsMessageChannel(uint32_t channel);

} // namespace frame_row
