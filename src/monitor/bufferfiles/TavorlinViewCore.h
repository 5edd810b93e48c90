#pragma once
// The window-free part of the offline buffer view: the buffer file writers and readers (text, CSV and binary),
// the foreign log readers, and the per-channel frame name lists. The main frame's buffer export and the
// scrolling monitor's Save use an object of this class on its own; the offline buffer view derives from it and
// overrides the view hooks, which do nothing on a headless object.
//
// All operations work on frame store A of the first frame store node of the data store and run on the
// user-interface thread. A load that fails leaves the store, the capture texts and the view as they were.
#include <QString>

#include <cstdint>

struct CFrameNameNode;
namespace platform {
class SafeSave;
}
namespace buffer_file {
struct RecordRange;
struct StoreTarget;
} // namespace buffer_file

class CTavorlinViewCore {
public:
    // What a foreign log reader made of a file.
    enum class LogRead {
        Read,    // the file was the reader's format and its frames are in the store
        NotMine, // not the reader's format; nothing was changed
        Refused, // the reader's format, but it could not be loaded (reported); nothing was changed
    };

    static constexpr uint32_t kTextHeaderLines = 10;
    static constexpr uint32_t kBinaryHeaderSize = 304;
    static constexpr uint32_t kBinaryRecordSize = 88;

    CTavorlinViewCore();
    virtual ~CTavorlinViewCore();
    CTavorlinViewCore(const CTavorlinViewCore &) = delete;
    CTavorlinViewCore &operator=(const CTavorlinViewCore &) = delete;

    // ---- Frame name lists (one per channel with an associated signal database)
    void BuildFrameNameLists();
    void FreeFrameNameLists();

    // ---- Buffer files. The writers take the path and the extension the file dialog reported; "txt" in any
    // case gives the text flavour ('.' between fields), any other extension the CSV flavour (','). With
    // commentGiven 0 the comment comes from the view's comment box. They return false (after a message) when
    // the file could not be written; an existing file is then left as it was.
    bool WriteTextBufferFile(const QString &path, const QString &extension, const QString &comment, int commentGiven);
    bool WriteBinaryBufferFile(const QString &path, const QString &extension, const QString &comment, int commentGiven);
    // The readers return true when the file's frames are in store A; a refusal or a damaged file is reported in a
    // message box and changes nothing. The text reader hands files of other tools to the foreign log readers
    // after asking the user.
    bool ReadTextBufferFile(const QString &path);
    bool ReadBinaryBufferFile(const QString &path);
    // The Save and Open choice between the two formats by the file's extension: "bin" in any case is the binary
    // file. On reading, a file whose extension is "bin" in another spelling than "bin" or "BIN" and that does not
    // start with a binary banner is read as a text file, as such files were written before.
    static bool IsBinaryExtension(const QString &extension);
    bool WriteBufferFile(const QString &path, const QString &extension, const QString &comment, int commentGiven);
    bool ReadBufferFile(const QString &path);
    // Foreign logs: the comma-separated measurement log and the blank-separated trace log. The trace log reader
    // passes over lines with a direction that are no frames of its layout and counts them (m_nSkippedLogLines);
    // a file without one frame line it can read is not a trace log. The measurement log reader passes over and
    // counts there the frame lines whose identifier or length is no whole number of its field. Times beyond the store's 32-bit count of 10 us
    // ticks (42949.67295 s) are stored less whole multiples of that span; the frames that had one are counted
    // (m_nLogTimesBeyond).
    LogRead ReadMeasurementLog(const QString &path);
    LogRead ReadTraceLog(const QString &path);

    // ---- Text conversions of the file formats
    // HH:MM:SS:mmm:uuu to 10 us ticks (missing fields count 0, further fields are ignored).
    static uint32_t ParseTimeText(QStringView text);
    // A ctime-form date ("Thu Dec 17 18:20:05 2026") as local time to seconds since 1970; 0xFFFFFFFF when it
    // cannot be converted.
    static uint32_t ParseDateText(const QString &text);
    // ctime form without the newline of a calendar time, as local time; empty for 0xFFFFFFFF or a time the
    // library cannot convert.
    static QString CTimeText(int64_t t);
    // "month/day/year hour:minute:second" and "day.month.year,hour:minute:second" to ctime form (local time,
    // daylight saving off); empty when the text is not such a date.
    static QString ParseMonthDayYear(const QString &text);
    static QString ParseDayMonthYear(const QString &text);
    // Seconds with a decimal fraction ("12.3456") to 10 us ticks; digits beyond the fifth decimal are dropped.
    static uint32_t ParseSecondsText(const QString &text);

    // Sets the active view kind to the offline buffer view and retitles its frame.
    void ResetViewTitle();

    // ---- State (see the offline buffer view)
    uint32_t m_bUseScrollTimeMode = 0; // 1 on the scrolling monitor's object: the application's time mode counts
    uint32_t m_bCarryOver = 0;         // kept for the view; the line-based reader needs no carried-over field
    uint32_t m_nSkippedLogLines = 0;   // lines the last log read passed over as no frame it can read
    uint32_t m_nLogTimesBeyond = 0;    // frames of the last trace log read whose time the store could not hold
    uint8_t m_abChannelProtocols[20][20] = {}; // [channel][protocol code]: 1 when the loaded file holds such frames
    CFrameNameNode *m_apNameCursor[13] = {};   // by channel 1 to 12
    CFrameNameNode *m_apNameTail[13] = {};
    CFrameNameNode *m_apNameHead[13] = {};
    uint32_t m_bAbsoluteTime = 1;
    QString m_strComment; // the comment box of a headless object

protected:
    // ---- View hooks: the offline buffer view shows the loaded capture through these.
    virtual QString CommentText() const { return m_strComment; }
    virtual void SetCommentText(const QString &text) { m_strComment = text; }
    virtual void SetStartTimeText(const QString &) {}
    virtual void SetStopTimeText(const QString &) {}
    // Puts the column header back in place and deletes every row of the frame list.
    virtual void ClearFrameList() {}
    virtual void ShowFirstPage() {}
    virtual int FrameListRowCount() const { return 0; }
    virtual void EnableMapChannels(bool) {}
    virtual void RetitleFrame() {}
    // Progress of a long save or load: step done of steps (a load counts its checking pass and its storing pass).
    // The wait dialog shows it and keeps the window answering.
    virtual void ReportProgress(uint64_t, uint64_t) {}

private:
    // The records a writer saves: the whole ring from its oldest record, or slot 0 up to the write index.
    buffer_file::RecordRange ChooseRecords() const;
    uint32_t TimeModeWord() const;
    QString CommentToWrite(const QString &comment, int commentGiven) const;
    // The loop of a writer: once chunk holds at least limit bytes it is written and done of range's records
    // are reported; false when the write failed (the writer stops there and gives the save up).
    bool FlushSaveChunk(platform::SafeSave &file, QByteArray &chunk, qsizetype limit, uint32_t done,
                        const buffer_file::RecordRange &range);
    // The end of a writer: the last chunk, the whole progress, the store's read index, the commit (reported
    // when it fails); the buffer counts as saved once the file is in place.
    bool FinishBufferSave(platform::SafeSave &file, const QString &path, const QByteArray &chunk,
                          const buffer_file::RecordRange &range);
    // A writer that stopped on a failed write: the partial file goes (its space with it), the earlier file stays,
    // the store's read index is left as a whole save leaves it, and the user is told.
    bool AbandonBufferSave(platform::SafeSave &file, const QString &path, const buffer_file::RecordRange &range);
    bool ReportSaveFailure(platform::SafeSave &file, const QString &path);
    bool ReportLoadFailure(unsigned id) const;
    // Makes store A ready for capacityNeeded records (growing the capacity when needed, and store B too with
    // growBoth) and empties it; false (reported) when the records cannot be had, with the store unchanged.
    bool PrepareStore(uint32_t capacityNeeded, bool growBoth, buffer_file::StoreTarget *target);
    // Links a new node, sets the loaded-store state, and refills the view when viewRefill.
    void FinishLoad(buffer_file::StoreTarget &target, uint32_t written, const QString &path, bool viewRefill);
    void ApplyMapChannelsRule();
    bool ReadForeignFile(const QString &path);
};
