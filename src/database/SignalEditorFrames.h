#pragma once
// The frame side of the signal editor, without windows: the protocol combo's positions, the identifier texts by
// protocol, the frame-type conditions as bound filters of the frame table, the embedded identifier entries and the
// database path of the editor's title.
#include <QString>
#include <QVariantList>

#include <cstdint>

class CRecordset;

// The protocol combo lists "CAN - STD" .. "J1939", "LIN_2x", "LIN_1x": position 6 is code 8 and 7 is code 7, any
// other position p code p + 1. 0 for a position outside 0..7, -1 for a code outside 1..8.
int ProtocolCodeOfPosition(int position);
int ProtocolPositionOfCode(int code);

// Upper-case hexadecimal, zero-padded to the protocol's width: code 1 three digits, 2 and 6 eight, 3, 7 and 8 two,
// 4 and 5 six ("%X" for any other code).
QString FormatFrameIdText(uint32_t id, int code);
// The protocol's width in digits (0 for any other code: no limit).
int FrameIdWidth(int code);
// Reads a text back as the protocol's format does: leading blanks skipped, then at most the width's hexadecimal
// digits (eight for a code without width). False when no digit comes first.
bool ScanFrameIdText(const QString &text, int code, uint32_t *id);
// "%X": leading blanks skipped, then the hexadecimal digits (at most eight); false when none.
bool ScanHexText(const QString &text, uint32_t *id);

// A filter of the frame table: its text with "?" for each value, and the values.
struct FrameFilter {
    QString text;
    QVariantList params;
};
// The frame-type condition: a remote frame has RTR_bit True and DiagFlag False; a normal one RTR_bit False and
// DiagFlag as diag says. A flag left NULL counts as False.
FrameFilter FramesOfProtocol(int code, bool remote, bool diag);
FrameFilter FrameOfId(uint32_t msgId, int code, bool remote, bool diag);
FrameFilter FrameOfName(const QString &name, int code, bool remote, bool diag);
// Sets the filter on a set (its sort stays); the set is queried by the caller.
void SetFrameFilter(CRecordset &set, const FrameFilter &filter);
// Runs the set's query again with its present filter: opened when closed, closed and opened when open.
void RequerySet(CRecordset &set);

// The entry of an embedded identifier: "%02X" of the identifier, then " - " and the description trimmed when that is
// not empty.
QString EmbeddedIdItemText(int32_t embeddedId, const QString &description);
// The identifier of an entry: all its hexadecimal digits before " - " (0 for an empty text); false when the entry
// does not begin with one.
bool EmbeddedIdOfItem(const QString &text, uint32_t *embeddedId);

// The database path of the editor's title: whole up to 45 characters; longer, its first three characters, "..\...\"
// and the part after its last separator ("\" or "/"; the separators shown follow the path's own).
QString SignalEditorTitlePath(const QString &path);
