#pragma once
// The DBC import: reads a DBC file into the Vector import model (frames, signals, value tables, mode groups of
// multiplexed frames, frames refused for their identifier), takes what it needs from the attribute lines (cycle
// times, priorities, send types, further transmitters, source addresses, signal long names and types), adds the
// node-status frames, composes the extended identifiers, assigns the default data types and finally converts the
// model into a new signal database. The application holds one instance for the whole run.
//
// The accepted subset is the one the DBC command always read: one statement per line, keywords as written with
// single blanks between the tokens (a tab is no separator), attribute lines only with their exact spacing, and a
// comment that spans several lines keeps its first line. The source is read once into memory; the three passes
// walk that buffer line by line.
#include "database/import/VectorImportModel.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class IImportProgress;

class CDbcImporter {
public:
    CDbcImporter();
    ~CDbcImporter();
    CDbcImporter(const CDbcImporter &) = delete;
    CDbcImporter &operator=(const CDbcImporter &) = delete;

    // Reads the file: 1 parsed, 0 not opened (message 63844) or cancelled. dbPath is not read.
    int ParseFile(const QString &dbcPath, const QString &dbPath);
    // The same over bytes already in memory (path is what the data store records as the import path).
    int ParseBytes(const QByteArray &bytes, const QString &path);
    // The default data type of every signal that has none yet.
    void AssignDefaultDataTypes();
    // Converts the model into a new database at dbPath and frees it; the outcome ends the progress dialog and
    // is returned (1 written, 0 failed or cancelled).
    int RunImport(const QString &dbPath);
    // The source was read as UTF-8 (else as Windows-1252).
    bool SourceIsUtf8() const { return m_utf8; }
    // The progress dialog of the import steps (none: no progress shown).
    IImportProgress *m_pProgress = nullptr;
    // Frees the frame list, the skipped-signal list and the invalid-frame list.
    void FreeFrames();

    // ---- The parsed model
    VectorFrameNode *pFrameHead = nullptr;
    VectorFrameNode *pFrameTail = nullptr;
    VectorSignalNode *pCurSignal = nullptr;
    VectorModeGroup *pCurModeGroup = nullptr;
    VectorFrameNode *pModeFrameHead = nullptr; // never filled by this reader: always empty
    VectorFrameNode *pModeFrameCursor = nullptr;
    VectorFrameNode *pInvalidFrameHead = nullptr;
    VectorFrameNode *pInvalidFrameTail = nullptr;
    int bByteOrderSeen = 0;

    // ---- Attribute defaults (cleared at the start of every parse; the manufacturer is upper case)
    long lNodeStatusMsgId = 0;
    QString strMessageSubnet;
    QString strManufacturer;

    int iFrameCount = 0;
    int iStepCount = 1;
    int bFrameAccepted = 0;
    bool m_bFrameRepeated = false; // the last frame line was left out for an identifier an earlier frame has
    QString strFilePath;

    // ---- Attribute look-ups (valid while a parse runs; every one gives the latest line of the file)
    long GetCycleTime(uint32_t frameId) const;
    int GetPriority(uint32_t frameId) const;
    QStringList GetTransmitterList(uint32_t frameId) const;
    int GetSourceIdOfNode(const QString &node) const;
    int GetSourceIdOfFrame(uint32_t frameId) const;
    uint32_t GetSendTypeFlag(uint32_t frameId) const;
    QString GetSignalLongName(uint32_t frameId, const QString &signal) const;
    static int DataTypeFromName(const QString &name);
    // -1 for a source address or priority means none.
    static uint32_t ComposeExtendedId(uint32_t id, int source, int priority, bool partial);
    // The key of an attribute or keyword line ("BO_TX_BU_", "BA_ \"Prio\" BO_", ...; empty for none).
    static QByteArrayView ClassifyLine(QByteArrayView line);
    static void AssignDefaultDataType(VectorSignalNode *signal, const QString &manufacturer);
    // How many signals at the end of each mode group of a multiplexed frame are copies of the frame's plain
    // signals (0 for any other frame).
    int PlainSignalCopies(const VectorFrameNode *frame) const { return m_plainCopies.value(frame, 0); }

    // What the copies of multiplexed frames (plain signals in every group) and of frames with further
    // transmitters may grow to, in records (a frame, a signal, a value description each): one frame with all its
    // copies, and the whole file. A frame that would pass either is left out, named in a message (64800, 64801),
    // before anything of it is copied; the rest of the file imports.
    static constexpr qsizetype kMaxFrameRecords = 65536;
    static constexpr qsizetype kMaxFileRecords = 1000000;
    qsizetype m_maxFrameRecords = kMaxFrameRecords;
    qsizetype m_maxFileRecords = kMaxFileRecords;
    // The records of a frame: itself, its signals and their value descriptions, those of its groups included.
    static qsizetype RecordsOf(const VectorFrameNode *frame);

    // The lines of the last parse that were not read as written, in file order; the import's error log lists
    // them. A frame line without a decimal identifier or without a name before its ':' makes no frame; a double
    // quote without its closing one outside a comment or attribute text ends at the line's end. A line that begins
    // with ';' is turned off: nothing of it is read, and the signal lines after a frame line turned off belong to
    // no frame.
    enum class LineProblem { FrameNotRead, UnbalancedQuote, TurnedOff };
    const std::vector<ImportLineProblem> &LineProblems() const { return m_lineProblems; }
    // A signal whose length is written but not 1 to 64 bits, whose start bit is written but not 0 to 511, whose
    // factor or offset is not a finite number or whose limit is no number is left out: a message names it at the
    // end of the parse and its line is a problem of the list above. The signals the last import left out, by
    // cause (those of the parse included); kept until the next parse.
    const ImportLeftOutSignals &LeftOut() const { return m_leftOut; }
    // What the last parse itself left out, as the import starts its count with it.
    ImportLeftOutSignals ParseLeftOut() const;
    // Whether a frame line has what a frame needs: a decimal identifier after "BO_ " and a name before a ':'.
    // With both, an identifier beyond 32 bits or a DLC that is no whole number of 0 to 64 also fails, and
    // *numberProblem (when given) says which.
    static bool FrameLineReads(QByteArrayView line, QString *numberProblem = nullptr);

private:
    struct LongNameKey {
        uint32_t frameId;
        QString name;
        bool operator==(const LongNameKey &o) const { return frameId == o.frameId && name == o.name; }
    };
    friend size_t qHash(const LongNameKey &key, size_t seed) { return qHashMulti(seed, key.frameId, key.name); }

    void ResetForParse();
    void RecordLineProblem(int line, QByteArrayView text, LineProblem problem);
    void RecordLineProblem(int line, QByteArrayView text, const QString &error);
    int Parse(QByteArrayView text);
    bool CancelRequested(bool *stop);
    QString Decode(QByteArrayView bytes) const;
    // A short text that many lines repeat (a unit, a transmitter), decoded once per parse and shared by every
    // line that writes the same bytes.
    const QString &DecodeShared(QByteArrayView bytes);

    // Pass 1 and 3 line operations.
    void ParseVersionLine(QByteArrayView line);
    // Takes a frame line whose identifier the database holds (standard up to 0x7FF, extended up to 29 bits) and
    // that no earlier frame has; any other is named in m_framesLeftOut. A refused identifier's line and its
    // signals go to the error log's list of invalid frame identifiers as well.
    void AcceptFrameLine(QByteArrayView line);
    void ParseFrameLine(QByteArrayView line);
    void RecordInvalidFrameLine(QByteArrayView line, int kind, int lineNumber);
    // The signal line tests and readers take the line's name part (between "SG_ " and the first ':', trimmed)
    // and the place of that ':' in the line (-1 for none).
    static bool IsPlainSignalPart(QByteArrayView part);
    static bool IsMultiplexedSignalPart(QByteArrayView part);
    // The multiplexor's line: the indicator is M alone.
    static bool IsMultiplexorPart(QByteArrayView part);
    // The page value of a multiplexed signal's indicator ("m3"; "m3M", the switch of an extended multiplexor,
    // sets *extended); false when it is no whole number from 0 to 4294967295.
    static bool GetMultiplexValue(QByteArrayView part, uint32_t *value, bool *extended);
    // Fills the signal; null when it can be stored, else what is wrong with its fields (the signal then records
    // nothing in the data store and is for the caller to leave out).
    const char *ParseSignalLine(QByteArrayView line, qsizetype colon, VectorSignalNode *signal, QByteArrayView name);
    // Which of the integer fields were written as numbers (the others keep their start values).
    struct FieldsRead {
        bool startBit = false;
        bool length = false;
        const char *numberProblem = nullptr; // a start bit or length written but not a whole number in range
    };
    FieldsRead ReadSignalFields(QByteArrayView line, qsizetype colon, VectorSignalNode *signal);
    // Appends the signal to the group of value of the last frame, made when it is new, unless it is left out.
    void ParseMultiplexedSignalLine(QByteArrayView line, qsizetype colon, QByteArrayView part, uint32_t value,
                                    int lineNumber);
    // The multiplexor is a plain signal of its frame that also gives the frame its page place.
    void ParseMultiplexorLine(QByteArrayView line, qsizetype colon, QByteArrayView part, int lineNumber);
    // A multiplexed signal whose page value does not read is left out, named.
    void LeaveOutPage(QByteArrayView line, QByteArrayView part, int lineNumber);
    // After pass 3: a multiplexed frame whose multiplexor cannot be kept (none, a second one, an extended one,
    // one longer than 32 bits or without its byte order) loses its pages, and a page whose value does not fit the
    // multiplexor's length is left out; each signal of them is named. The frame keeps its plain signals.
    void CheckMultiplexors();
    void LeaveOutGroup(const VectorFrameNode *frame, const VectorModeGroup *group, const QString &why);
    // Frees a signal whose fields cannot be stored, naming it for the message and its line for the error log.
    void LeaveOutSignal(VectorSignalNode *signal, int lineNumber, QByteArrayView line, const char *problem);
    void ReportFieldsLeftOut();
    // Names a frame line left out whole: its identifier as written, its name and why.
    void LeaveOutFrame(QByteArrayView line, const QString &why);
    void ParseFrameComment(QByteArrayView line);
    void ParseSignalComment(QByteArrayView line);
    void ParseValueDescriptions(QByteArrayView line, int lineNumber);
    void ReadSignalTypeAttribute(QByteArrayView line);

    // The value type lines (SIG_VALTYPE_ id name : 1 or 2) and the page range lines (SG_MUL_VAL_ id name
    // multiplexor ranges) are kept while pass 3 reads and applied after it, when every signal and value text is
    // in place. An IEEE float of 32 bits becomes SFP; one of 64 bits, one of another length and a scaled one are
    // left out, named. A signal of a frame with one simple multiplexor goes on every page its ranges name that the
    // multiplexor's bits can hold, up to kMaxRangePages pages; a signal whose ranges name more is left out, named.
    static constexpr uint64_t kMaxRangePages = 256;
    void KeepValueTypeLine(QByteArrayView line, int lineNumber);
    void KeepPageRangeLine(QByteArrayView line, int lineNumber);
    void ApplyValueTypes();
    void ApplyPageRanges();
    // The link to the signal of that name in the frame's plain signals or its groups (its group, when one, in
    // *group); null when the frame has none. Unlink takes the signal out of its chain.
    VectorSignalNode **FindParsedSignal(VectorFrameNode *frame, const QString &acronym, VectorModeGroup **group);
    VectorSignalNode *Unlink(VectorSignalNode **link);
    // Names a detached signal (with its value texts) as left out, its line a problem of the list, and frees it.
    void LeaveOutParsedSignal(VectorFrameNode *frame, VectorSignalNode *signal, const QString &why, int lineNumber,
                              QByteArrayView line);
    struct KeptLine {
        QByteArrayView text;
        int number = 0;
    };
    std::vector<KeptLine> m_valueTypeLines;
    std::vector<KeptLine> m_pageRangeLines;
    VectorFrameNode *FindFrame(uint32_t id) const;
    VectorSignalNode *FindPlainSignal(VectorFrameNode *frame, const QString &acronym);
    // The group of the last frame for a multiplexer value, made (after the others) when it is new.
    VectorModeGroup *ModeGroupOfLastFrame(uint32_t value);
    void ForgetLastFrameGroups();
    void AppendFrame(VectorFrameNode *frame);

    // Pass 2: the attribute lines.
    void ReadAttributeLine(QByteArrayView line);
    void ReadCycleTimeAttribute(QByteArrayView line);
    void ReadPriorityAttribute(QByteArrayView line);
    void ReadSendTypeAttribute(QByteArrayView line);
    void ReadSourceIdAttribute(QByteArrayView line);
    void ReadSignalLongName(QByteArrayView line);
    void ReadTransmitterList(QByteArrayView line);
    void RecordTransmitter(uint32_t frameId, const QString &transmitter);

    // After pass 3.
    void CompleteMultiplexedFrames();
    void AddNodeStatusFrames();
    void ComposeIdentifiers();
    void CopyFrame(const VectorFrameNode *source, VectorFrameNode *target);
    qsizetype CountRecords() const;
    // Whether a frame that will hold frameRecords records, adding added to the file's, fits both limits; when it
    // does, the file's count takes them, else the frame is listed for the message.
    bool FitsExpansion(const VectorFrameNode *frame, qsizetype frameRecords, qsizetype added);
    // Unlinks and frees a frame; returns the one after it.
    VectorFrameNode *DropFrame(VectorFrameNode *frame);
    void ReportOversizedFrames();
    void FreeAttributeLists();

    bool m_utf8 = true;
    VectorFrameNode *m_pCurInvalidFrame = nullptr;
    // Why a signal line here belongs to no frame (none yet, or a frame line turned off); empty after a frame line,
    // whose signals are taken or left out with their frame.
    QString m_strNoFrameWhy;
    QHash<uint32_t, VectorFrameNode *> m_firstFrameById;
    QHash<uint32_t, VectorFrameNode *> m_invalidById;
    struct PlainSignalIndex {
        QHash<QString, VectorSignalNode *> byName;
        VectorSignalNode *last = nullptr; // the last signal the index holds
    };
    QHash<VectorFrameNode *, PlainSignalIndex> m_plainSignalsByName;
    QHash<uint32_t, uint8_t> m_priorities;
    QHash<uint32_t, QString> m_transmitters;
    QHash<uint32_t, uint32_t> m_sendTypes;
    QHash<uint32_t, QStringList> m_txNodeLists;
    QHash<QString, uint8_t> m_sourceIdByNode;
    QList<QPair<QString, uint8_t>> m_sourceIds; // file order
    QHash<LongNameKey, QString> m_longNames;
    QHash<uint32_t, uint32_t> m_cycleTimes;
    QHash<const VectorFrameNode *, int> m_plainCopies;
    // The multiplexor lines of each frame while pass 3 reads them.
    struct MuxLines {
        int kept = 0;          // lines stored (the first gives the frame its place)
        bool lost = false;     // a line whose fields cannot be stored
        bool extended = false; // a line "mNM"
    };
    QHash<const VectorFrameNode *, MuxLines> m_muxLines;

    // Appends in constant time while pass 3 runs: the groups of the last frame by value (with their last signal
    // and their place in the frame's list), the last group, the last signal of each refused frame's entry, the
    // last value description of each signal, and the first signal of a name in the groups of a frame.
    struct LastFrameGroup {
        VectorModeGroup *group = nullptr;
        VectorSignalNode *lastSignal = nullptr;
        int ordinal = 0;
    };
    QHash<uint32_t, LastFrameGroup> m_lastFrameGroups;
    VectorModeGroup *m_lastGroup = nullptr;
    QHash<const VectorFrameNode *, VectorSignalNode *> m_invalidSignalTails;
    QHash<const VectorSignalNode *, ValueTextNode *> m_valueTails;
    struct ModeSignalKey {
        const VectorFrameNode *frame;
        QString name;
        bool operator==(const ModeSignalKey &o) const { return frame == o.frame && name == o.name; }
    };
    friend size_t qHash(const ModeSignalKey &key, size_t seed) { return qHashMulti(seed, key.frame, key.name); }
    struct ModeSignalEntry {
        VectorSignalNode *signal = nullptr;
        int groupOrdinal = 0;
    };
    QHash<ModeSignalKey, ModeSignalEntry> m_modeSignalsByName;
    // The shared texts decoded so far, by their bytes in the source being parsed (valid while that parse runs).
    QHash<QByteArrayView, QString> m_sharedTexts;

    // The records the parsed model holds with the copies made so far, and the frames left out for the limits.
    qsizetype m_records = 0;
    std::vector<ImportLineProblem> m_lineProblems;
    QStringList m_fieldsLeftOut; // "frame.signal" of the signals whose fields cannot be stored
    QStringList m_framesLeftOut; // "identifier name (why)" of the frames the database does not get
    QStringList m_valuesLeftOut; // "frame.signal value" of the value descriptions the database cannot hold
    QStringList m_namedLeftOut;  // "identifier name (why)" of each signal and value description above
    ImportLeftOutSignals m_leftOut;
    int m_anParseItems[kItemKinds] = {}; // the items the parse left out, by kind (named above or with their frame)
    int m_nFramesNamedApart = 0; // frames left out and named in m_namedLeftOut (their own message told of them)
    // The signals and the identifiers of the frames left out and named: their value texts go with them.
    QSet<QPair<uint32_t, QString>> m_leftOutSignals;
    QSet<uint32_t> m_leftOutFrameIds;
    QStringList m_oversizedFrames;
    QStringList m_overBudgetFrames;
};
