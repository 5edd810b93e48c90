#pragma once
// What the diagnostic response view draws, without widgets: the five header fields, one frame-list row per
// stored frame, one HEX, DEC and ASCII line per non-negative response frame; and the counter and button states
// the refresh derives from the request list.
#include "diagnostics/RespDispatch.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

struct DiagFrameRecord;
struct DiagRequestNode;
class CDiagRequestList;

struct RespRow {
    QString strId, strData, strDescription;
    bool operator==(const RespRow &) const = default;
};

struct RespDisplay {
    QString strServiceName, strServiceNumber, strRequestTime, strResponseTime, strChannel;
    QList<RespRow> aRows;
    QStringList astrHex, astrDec, astrAscii;
};

namespace respdisplay {

// The first payload byte of a response frame: 2 for a single frame, 3 for a first frame, 1 for a consecutive one.
unsigned PayloadStart(const DiagFrameRecord &record);
// "%02X " / "%03d " / "%c " of data bytes from start; the character line ends at a zero byte.
QString HexLine(const DiagFrameRecord &record, unsigned start);
QString DecLine(const DiagFrameRecord &record, unsigned start);
QString AsciiLine(const DiagFrameRecord &record, unsigned start);

// The frame skeleton of a display function: fields, request rows (the request text on row 0), response rows
// ("No response received" without any response record; negative text; positive text on a frame that carries the
// response service id) and the raw lines of every non-negative response frame. Unfilled records are skipped.
RespDisplay Build(const DiagRequestNode &node, const respdispatch::Target &target);

// The counter and buttons after a refresh.
struct NavState {
    bool bCounterWritten = false; // the current request's first request frame is filled
    QString strCounter;           // "Response : %d / %d"
    bool bSave = false, bNext = false, bPrevious = false;
};
NavState Navigation(const CDiagRequestList &list, bool monitoringStopped);

} // namespace respdisplay
