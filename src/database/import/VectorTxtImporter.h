#pragma once
// The reader of a Vector database printed to a text report: a line state machine that builds the Vector import
// model (frames, standard signals with their scaling and value tables, and the names of the mode signals it
// leaves out). One instance lives in the application object for the whole run; the signal wizard and the DBC
// import use its list heads too.
#include "database/import/DbcText.h"
#include "database/import/VectorImportModel.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class IImportProgress;

class CVectorTxtImporter {
public:
    CVectorTxtImporter();
    ~CVectorTxtImporter();
    CVectorTxtImporter(const CVectorTxtImporter &) = delete;
    CVectorTxtImporter &operator=(const CVectorTxtImporter &) = delete;

    // Reads the report: 1 read (also when it ends early once its " Messages" line was seen), 0 when it cannot be
    // opened (63847), holds no " Messages" line (63236) or the user cancelled. dbPath is not used.
    int ParseFile(const QString &reportPath, const QString &dbPath);
    // The same over bytes already in memory.
    int ParseBytes(const QByteArray &bytes, const QString &reportPath);
    // Frees the whole model; both heads become null. Freeing an empty model does nothing.
    void FreeLists();
    // Converts the model into a new database at dbPath and frees it; the outcome ends the progress dialog and
    // is returned (1 written, 0 failed or cancelled).
    int RunImport(const QString &dbPath);
    // The signals the last run left out, by cause.
    ImportLeftOutSignals m_leftOut;
    // What the last parse itself left out, as the import starts its count with it.
    ImportLeftOutSignals ParseLeftOut() const;
    // "frame.signal value" of the value descriptions the last read left out (beyond what the database holds).
    QStringList m_valuesLeftOut;
    // "identifier name (why)" of each frame and value description the parse left out; frames counted apart.
    QStringList m_namedLeftOut;
    int m_nFramesLeftOut = 0;
    // "identifier name (why)" of the frames the last read left out for a number that does not read.
    QStringList m_framesLeftOut;
    bool SourceIsUtf8() const { return m_utf8; }
    // The progress dialog of the import steps (none: no progress shown).
    IImportProgress *m_pProgress = nullptr;

    // A line without '=' in a value table is a value of its own (-1) unless the lines after it, up to the next
    // frame's identifier line, are that frame's name and comments: at most this many lines that are not blank.
    static constexpr int kFrameNameLookAhead = 64;

    // The readers of one line (exposed for their tests).
    static int ReadIntAfterKey(const QString &key, const QString &line, const QString &stopKey);
    static float ReadFloatAfterKey(const QString &key, const QString &line, const QString &stopKey);
    static QString ReadTokenAfterKey(const QString &key, const QString &line, const QString &stopKey);
    static int IsSignedText(const QString &line);
    // The value of a value line as written (-1 without '=') in *value when it reads, its text, and the value's
    // own text for a message.
    static ValueRead ParseValueLine(const QString &line, QString *text, int64_t *value, QString *written = nullptr);
    static void AssignDataType(VectorSignalNode *signal, int sign, int length);
    // Why a signal's start bit or bit count lies outside its frame of byteCount bytes (-1: not read); empty when
    // they fit.
    static QString FieldsOutsideTheFrame(const VectorSignalNode &signal, int byteCount);

    VectorFrameNode *pFrameHead = nullptr;
    VectorFrameNode *pFrameTail = nullptr;
    VectorSignalNode *pCurSignal = nullptr;
    VectorFrameNode *pModeFrameHead = nullptr;
    VectorFrameNode *pModeFrameCursor = nullptr;
    int iAcronymCounter = 1;
    int iFrameIndex = 1;
    int iState = 0;
    int bDone = 0;
    int iFrameCount = 0;
    int bFrameAccepted = 0;
    QStringList astrComment;
    QString strFrameName;
    int bSignalOpen = 0;
    int bByteOrderSeen = 0;

private:
    enum class LineResult { Line, End, Cancelled };
    LineResult ReadLine(QString *line);
    int Parse(QByteArrayView text);
    // again: the same line once more, in the state it moved to (what it names is named already).
    void ProcessFrameLine(const QString &line, bool again = false);
    int ParseSignals(const QString &line);
    int AcceptFrameId(const QString &line);
    // Takes the last frame off the list, named with why, and skips its lines up to the next frame.
    void LeaveOutLastFrame(const QString &why);
    void RecordSkippedSignal(uint32_t frameId, const QString &signalName, const QString &frameName);
    QString TakeComment();
    // Names the " Messages" count when the report holds another number of frames.
    void NameCountThatDisagrees();
    // Whether the lines after the one just read lead to a frame's identifier line before any line of a signal.
    bool NextFrameFollows() const;
    // Whether the next line that is not empty begins a signal block.
    bool SignalFollows() const;
    QString m_countLine;     // the " Messages" line of the section read
    int m_nCountHint = -1;   // its count (-1: none to check)
    int m_nFrameLines = 0;   // the frames' identifier lines the section holds
    int m_anParseItems[kItemKinds] = {}; // the items the parse left out, by kind (named, or with their frame)
    // Where the lines of a signal block outside any frame's signal list stand: they are read but make nothing.
    enum class StrayBlock { None, Comment, Layout, Factors, Fields, Values };
    StrayBlock m_strayBlock = StrayBlock::None;
    QString m_lastFrameLine; // the last line between a frame's identifier and its signal count

    dbctext::LineReader m_reader{QByteArrayView(), 500};
    bool m_utf8 = true;
    // Set when the frame being read was refused: its lines are skipped up to the next frame.
    bool m_skipFrame = false;
    // How the signal section of a frame ended early: at the end of the file, or by a confirmed cancel.
    bool m_endOfFile = false;
    bool m_cancelled = false;
    uint32_t m_frameId = 0; // the identifier AcceptFrameId read
    QSet<uint32_t> m_frameIds; // the identifiers of the frames taken: a later frame with one is left out
    void LeaveOutFrame(const QString &line, const QString &why);
    // The skipped-signal list's entries by identifier, its last entry and the last signal of each entry, so that
    // an append takes constant time (emptied with the lists).
    struct SkippedEntry {
        VectorFrameNode *frame = nullptr;
        VectorSignalNode *lastSignal = nullptr;
    };
    QHash<uint32_t, SkippedEntry> m_skippedById;
    VectorFrameNode *m_lastSkipped = nullptr;
};
