#pragma once
// What the program holds of the LIN description file of each channel: the master node, the frames with their
// current data, the event-triggered, sporadic and diagnostic frames, the node attributes and the schedule tables,
// in file order. One instance per logical channel (instance n-1 for channel n). The device link's LIN emulation
// upload reads them; reading the file itself belongs to the LIN subsystem.
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

struct LdfFrame {
    QString name;
    uint16_t id = 0;
    QString publisher;                     // node name
    uint16_t length = 0;                   // bytes
    uint8_t data[8] = {};                  // current data
    uint8_t uploaded = 0;                  // loaded into the card in this run
    QMap<QString, uint16_t> signalOffsets; // bit offset of each signal the frame carries
    QByteArray initialData;                // length bytes built from the signals' initial values
};

struct LdfHeader {
    QString protocolVersion; // as written, without quotes ("2.1", "J2602_1_1.0")
    QString languageVersion;
    double speed = 0.0; // kbit/s
};

struct LdfNodeRecord {
    QString name;
    uint16_t index = 0; // order in the Nodes section, from 1
    QString linProtocol;
    uint32_t configuredNad = 0;
    uint32_t supplierId = 0;
    uint32_t functionId = 0;
    uint32_t variant = 0;
    QString responseErrorSignal;
    double p2MinMs = 0.0;
    double stMinMs = 0.0;
    QMap<QString, uint32_t> configurableFrames; // frame name to message identifier
};

struct LdfSignalRecord {
    QString name;
    uint16_t length = 0;             // bits
    QVector<uint16_t> initialValues; // one for a scalar, one per byte for a byte array
    bool byteArray = false;          // the initial values stand in braces, one per byte
    uint32_t publisher = 0;          // node index
    QVector<uint32_t> subscribers;   // node indexes
};

struct LdfDiagSignal {
    QString name;
    uint16_t length = 0;
    QVector<uint16_t> initialValues;
};

struct LdfLogicalValue {
    uint16_t value = 0;
    QString text;
};

// A "physical_value" line: each raw value v from rawMin to rawMax stands for v x scale + offset in the unit.
struct LdfPhysicalRange {
    uint32_t rawMin = 0, rawMax = 0; // as the file gives them
    double scale = 0.0, offset = 0.0;
    QString unit;

    // The logical values the range stands for: none when rawMax < rawMin; raw values are 16-bit, so it ends at
    // 65535 at the latest.
    qsizetype Count() const;
    // The value of raw value rawMin + i (0 <= i < Count()): "%d unit" when the physical value is whole (printed
    // in 64 bits), else "%0.4f unit".
    LdfLogicalValue At(qsizetype i) const;
    // The physical values of both ends are finite and whole ones fit 64 bits, so every text can be made.
    bool PhysicalValuesFit() const;
};

// The logical values of an encoding type: those the file lists, in file order, then the raw values of every
// physical range, range by range. A range is held as one record and its texts are made when one is asked for: a
// range 0 to 65535 stands for 65,536 values, and a file may hold hundreds of such ranges.
class LdfLogicalValues {
public:
    qsizetype size() const { return m_listed.size() + m_rangeValues; }
    bool isEmpty() const { return size() == 0; }
    // Value i of the sequence; an empty value out of range.
    LdfLogicalValue operator[](qsizetype i) const;
    // The text of the first value with raw value raw; false when none has it.
    bool TextOfRaw(uint16_t raw, QString *text) const;

    void Append(const LdfLogicalValue &value) { m_listed << value; }
    void Append(const LdfPhysicalRange &range);
    const QVector<LdfLogicalValue> &Listed() const { return m_listed; }
    const QVector<LdfPhysicalRange> &Ranges() const { return m_ranges; }

private:
    QVector<LdfLogicalValue> m_listed;
    QVector<LdfPhysicalRange> m_ranges;
    QVector<qsizetype> m_rangeFirst; // index of each range's first value among the range values
    qsizetype m_rangeValues = 0;
};

// An encoding type; its physical ranges come as logical values behind the listed ones ("%d unit" or "%0.4f unit").
struct LdfEncodingType {
    QString name;
    LdfLogicalValues logicalValues;
    int physicalRangeCount = 0; // how many physical ranges the file gave
    int logicalValueCount = 0;  // how many logical values the file gave
    QStringList bcdTexts;
    QStringList asciiTexts;
};

struct LdfRepresentation {
    QString encodingName;
    QStringList signalNames;
};

struct LdfEventTriggeredFrame {
    QString name;
    uint16_t id = 0;
    QStringList frames; // names of its frames, in list order
};

struct LdfSporadicFrame {
    QString name;
    QStringList frames;
};

struct LdfDiagnosticFrame {
    QString name; // "MasterReq", "SlaveResp"
    uint16_t id = 0;
    uint16_t length = 8;
    uint8_t data[8] = {};
    uint8_t sent = 0;
    QMap<QString, uint16_t> signalOffsets;
    uint8_t initialData[8] = {};
    uint8_t nadData[8] = {};
};

struct LdfScheduleEntry {
    QString command; // a frame name or a node-configuration command ("AssignNAD { ... }")
    double delayMs = 0.0;
};

// The longest schedule delay the device takes (tenths of a millisecond in 32 bits).
constexpr double kMaxScheduleDelayMs = 429496729.5;

struct LdfScheduleTable {
    QString name;
    QVector<LdfScheduleEntry> entries;
};

// What a LIN description file holds that the parse can leave out.
// SignalPlace: a signal's place in a frame (the signal itself stays in the signal table).
enum class LdfItem { Frame, Signal, ScheduleEntry, Section, SignalPlace };
// One item left out: what it is and its "name (why)".
struct LdfLeftOut {
    LdfItem kind = LdfItem::Frame;
    QString entry;
    qsizetype at = -1; // a section: where its heading stands in the file (its items are left out with it)
};

class LDFParser {
public:
    // Reads a LIN description file into this object (emptied first), after emptying the problem lists. False when
    // the file cannot be opened ("LDF File Not Found"), a section is missing or malformed (one "Error" entry in the
    // problem lists), the file lists no frame, or the user chose to terminate; warnings alone never fail.
    // While g_bLdfQuiet is 0, progress (may be null) shows it: one step per 1,500 bytes of the file, one after the
    // Nodes and one after the Frames section, the rest 5 ms apart at the end, where a cancel request asks "Do you
    // want to terminate?" (Yes ends the progress as failed, No goes on).
    bool Parse(const QString &path, class IImportProgress *progress = nullptr);
    // Parse without progress, g_bLdfQuiet set for it and put back afterwards (the LIN channel settings).
    bool ParseQuietly(const QString &path);
    // Writes the problem lists as the LDF error log (CR LF lines) to path, whole or not at all; the lists are
    // emptied after a written log that held entries. False (lists kept) when the file cannot be written.
    static bool WriteErrorLog(const QString &path);
    // Current data and frame data from the initial data; the diagnostic frames get the first node's NAD.
    void InitFrameBuffers();
    // Frame data back to the initial data.
    void ResetFrameData();
    // Clears the uploaded mark of every frame (Monitoring Start).
    void ClearFrameFlags();
    // Empties the instance.
    void Clear();
    // Writes the parsed file into one signal database at targetPath (as given), reporting to progress (may be
    // null) and ending it by the result: nonzero when the database was written or the file has no frame (the
    // user is then told that no database is made), 0 when cancelled or the writing failed.
    // leftOut (when given) receives what the database was written without.
    int GenerateDatabase(const QString &targetPath, class IImportProgress *progress,
                         struct ImportLeftOutSignals *leftOut = nullptr);
    // What the parse left out, each entry named and each frame counted, as the import's end tells it.
    struct ImportLeftOutSignals ParseLeftOut() const;

    LdfFrame *FrameByName(const QString &name);
    const LdfEventTriggeredFrame *EventTriggeredByName(const QString &name) const;
    const LdfSporadicFrame *SporadicByName(const QString &name) const;
    LdfDiagnosticFrame *DiagnosticByName(const QString &name);
    const LdfScheduleTable *ScheduleTableByName(const QString &name) const;

    const LdfSignalRecord *SignalByName(const QString &name) const;
    const LdfEncodingType *EncodingByName(const QString &name) const;
    // The representation that lists the signal, or null.
    const LdfRepresentation *RepresentationOfSignal(const QString &signal) const;

    LdfHeader header;
    QMap<QString, uint32_t> nodeIndex;  // node name to its index (from 1)
    QMap<QString, LdfNodeRecord> nodes; // by name
    double timeBaseMs = 0.0;
    double jitterMs = 0.0;
    QMap<QString, LdfSignalRecord> signalTable; // by name; diagnostic signals too
    QMap<QString, LdfDiagSignal> diagnosticSignals;
    QVector<uint16_t> dynamicFrameIds;
    QVector<LdfEncodingType> encodingTypes;     // file order
    QVector<LdfRepresentation> representations; // file order

    QString masterNode;
    QVector<LdfFrame> frames;                             // ordered by name; the first of two equal names is kept
    QVector<LdfEventTriggeredFrame> eventTriggeredFrames; // ordered by name, as frames
    QVector<LdfSporadicFrame> sporadicFrames;             // ordered by name, as frames
    QVector<LdfDiagnosticFrame> diagnosticFrames;         // file order
    QVector<LdfScheduleTable> scheduleTables;             // file order
    // Every frame, signal, schedule entry and section heading of the file the parse left out, in file order; each
    // is a warning of the problem lists as well, and the database made from the file names them all.
    QVector<LdfLeftOut> leftOut;
    int LeftOutCount(LdfItem kind) const;
    int sectionsRead = 0; // the top-level sections a reader took
    // The parse read every section but took no frame, as every frame it lists was left out (named in leftOut):
    // refused as a file of no frames, though what it says is why nothing can be imported.
    bool everyFrameLeftOut = false;

private:
    // The one way an item is left out: recorded with its kind and warned about.
    void LeaveOut(LdfItem kind, const QString &entry, qsizetype at = -1);
    // Names every heading at the top level of the file that no section reader took (run after them all).
    void NameHeadingsNotRead(const QString &text);
    // The section readers of Parse, in file order; false when the section ends the parse (its error entry added).
    bool ReadNodes(const QString &text, qsizetype &pos);
    bool ReadSignals(const QString &text, qsizetype &pos);
    bool ReadDiagnosticSignals(const QString &text, qsizetype &pos);
    bool ReadFrames(const QString &text, qsizetype &pos);
    void ReadFrameSections(const QString &text, qsizetype afterFrames);
    bool ReadNodeAttributes(const QString &text);
    bool ReadScheduleTables(const QString &text);
    bool ReadEncodingTypes(const QString &text);
    bool ReadRepresentations(const QString &text);
};

// Where a LIN channel's LDF error log goes: the LDF path up to the last "." of its file name, then ".Log" (a name
// without "." gets ".Log" appended).
QString LdfErrorLogPath(const QString &ldfPath);

// The parser instance of a 0-based channel index (0 to 11); index 11 for anything beyond.
LDFParser &LdfParserOfChannel(uint32_t index);

// The value of a text of hexadecimal digits without a prefix, modulo 2^32 (only the last eight digits count); an
// empty text gives 0 and a text with any other character 0xFFFFFFFF.
uint32_t HexTextToValue(const char *text);

// Checks the header of a LIN description file against the header definition file (LdfHeaderDefinitionPath()):
// each definition line, in order, must be contained in the next significant line of the file, the first one in
// any line. Stores the protocol version, language version and speed of the matched lines 2 to 4 in header, adds
// the header warnings and sets g_bLdfJ2602 and g_fLdfProtocolVersion. 0 when the header is complete, -1 when a
// line is missing or out of order, -4 when the speed is outside 1 to 20 kbit/s.
// text is the file without its comments (LdfTextWithoutComments); *end is left after the last header line.
int CheckLdfFile(LdfHeader &header, const QString &text, qsizetype *end);
// The same on an open file positioned at its start; the device is left after the last header line.
int CheckLdfFile(LdfHeader &header, class QIODevice &stream);
// "ldf_definition.def" beside the application settings file; the shipped one is put in place when it is missing.
QString LdfHeaderDefinitionPath();
// The text of a LIN description file's bytes: a file that is valid UTF-8 is read as UTF-8 (a byte-order mark
// dropped), any other as 8-bit text in the Windows code page; *utf8 tells which.
QString LdfFileText(QByteArrayView bytes, bool *utf8);
// A LIN description file's text with its comments ("//" to the line end, "/*" to "*/") blanked out, character for
// character (line ends kept), so that positions in it are positions in the file; quoted texts are kept.
QString LdfTextWithoutComments(const QString &text);
// Sets (never clears) bit start+i of buffer for every bit i of value (mod 32) that is set, i < length.
void SetBitField(uint8_t *buffer, int start, int length, uint32_t value);

// What the last parse found wrong, one entry per problem: its description and "Warning" or "Error".
extern QStringList g_LdfErrorDescriptions;
extern QStringList g_LdfErrorTypes;
extern int g_bLdfWarnings;
extern int g_bLdfErrors;
extern QString g_strLdfPath;
extern uint8_t g_bLdfJ2602;
extern float g_fLdfProtocolVersion; // -1 when not set or J2602
extern uint8_t g_bLdfQuiet;
extern uint8_t g_bLdfUtf8; // 1 when the last parsed file was read as UTF-8, 0 for 8-bit text
// The 6-bit identifier with the LIN parity bits P0 (bit 6) and P1 (bit 7).
uint8_t ComputeLinProtectedId(uint8_t identifier);
