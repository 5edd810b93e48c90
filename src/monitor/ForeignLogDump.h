#pragma once
// A check of the foreign log readers against other tools: a file read as the offline buffer view reads a log of
// another tool (the measurement log reader first, then the trace log reader), written back one line per stored
// frame.
#include <QString>

#include <cstdint>

class QIODevice;

namespace foreign_log {

// Reads path into frame store A of a new frame store node of capacity records (the data store's node is
// replaced) and writes to out, per stored frame, one line of blank-separated fields:
//     channel identifier(hex) extended(0/1) direction(Rx/Tx) length data(hex, "-" when none) time(10 us ticks)
// When the readers do not load the file, one line "refused: " and the message the program shows (or "refused"
// alone when it shows none). The node is freed afterwards. Returns true when the file's frames were read.
bool DumpForeignLog(const QString &path, uint32_t capacity, QIODevice &out);

} // namespace foreign_log
