#pragma once
// Internal parts of the buffer file code shared by its source files (not for other users).
#include "framework/FrameRecord.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

class CFrameRingBuffer;
class CFrameStoreNode;
class QIODevice;

namespace buffer_file {

// Texts of the buffer files.
constexpr unsigned kMsgCorrupted = 63315;       // "Buffer file is corrupted. Could not convert fully"
constexpr unsigned kMsgForeignQuestion = 63316; // "File is of different format. Do you want to convert ..."
constexpr unsigned kMsgBufferTooSmall = 63317;  // "Buffer size is smaller than the File size."
constexpr unsigned kMsgNewerVersion = 63299;
constexpr unsigned kMsgDifferentFormat = 63803; // "File is of different Format"
constexpr unsigned kMsgCannotWrite = 64961;     // "The file %1 could not be written."
constexpr unsigned kMsgCannotOpen = 64962;      // "The file %1 could not be opened."
constexpr unsigned kMsgRecordsLoaded = 64963;   // "%1 of the file's %2 records were loaded."
constexpr unsigned kMsgLinesSkipped = 64964;    // "%1 lines of the file could not be read as frames ..."
constexpr unsigned kMsgTimesBeyond = 64965;     // "%1 frames of the file have times beyond 42949.67295 s ..."

// The lines a text reader takes at most from one line of a file (longer lines are damage).
constexpr int kMaxTextLine = 4096;

// The records a writer saves.
struct RecordRange {
    CFrameRingBuffer *store = nullptr;
    uint32_t start = 0;
    uint32_t count = 0;
    uint32_t capacity = 0;
    bool ring = false;
    // Record k of the range (slot start + k, wrapping at the capacity); nullptr when it cannot be read.
    const CFrameRecord *At(uint32_t k) const;
    uint32_t CountReadable() const;
    // Leaves the store's read index where reading the range one record after the other leaves it.
    void LeaveReadIndex() const;
};

// Store A as a loader fills it.
struct StoreTarget {
    CFrameStoreNode *node = nullptr;
    CFrameRingBuffer *a = nullptr;
    bool newNode = false;
};

// The trailing (in-frame response) bytes of a record that the files keep: count and bytes when the count is 2
// or more, else none.
inline uint32_t KeptTrailingCount(const CFrameRecord &r)
{
    const uint32_t n = r.TrailingCount();
    return n >= 2 ? n : 0;
}

// One line of a text file without its line end (CR LF or LF), 8-bit text as Windows-1252. A line longer than
// kMaxTextLine characters is not taken.
enum class LineStatus { Ok, End, TooLong };
LineStatus ReadTextLine(QIODevice &file, QString *line);

// Opens a file to load; when it cannot be opened, says so in a message box and returns false.
bool OpenForLoad(QFile &file);

// The banners of the INI file's OFFLINEHEADERFORMAT section ("  " when the key is missing).
QString IniBanner(const QString &key, int bufferLength);

} // namespace buffer_file
