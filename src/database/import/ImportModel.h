#pragma once
// The intermediate model every database import fills before the database is written: frames, their signals
// (grouped under embedded identifiers where a frame has them), the members of a bit-mapped signal and the value
// texts of a signal. Each level owns the next one by value, so a frame list is copied and freed as a whole.
// Appending to a vector moves its elements: hold an index, not a reference, across an append.
#include "app/MultiplexorPlace.h"
#include "database/FrameKeyedTables.h"
#include "platform/WholeNumber.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

// Data-type codes of the parameters, as the parameter editors know them.
enum ImportDataType : int {
    kTypeAsc = 2, // ASCII
    kTypeSnm = 3, // signed numeric
    kTypeSfp = 4, // single-precision float
    kTypeBmp = 5, // bit-mapped
    kTypeEnm = 6, // enumerated (state-encoded)
    kTypeBcd = 7,
    kTypeUnm = 8, // unsigned numeric
    kTypeBln = 9, // boolean
    kTypePkt = 10 // packet; never written
};

// Whether the generated database writes a signal of this data type (text to boolean). The merge counts a source's
// rows by the same rule, so what it counts and what the writer keeps cannot drift apart.
constexpr bool IsWrittenDataType(int dataType) { return dataType >= kTypeAsc && dataType <= kTypeBln; }

struct ImportValueNode {
    double dValue = 0.0; // raw value
    QString strText;
};

struct BitFieldNode;

struct ImportSignalNode {
    QString strName;
    QString strAcronym;
    int nDataType = 0;
    int nStartByte = 0;
    int nStartBit = 0;
    int nLengthInBits = 0;
    double dResolution = 0.0;
    double dOffset = 0.0;
    double dLowerLimit = 0.0;
    double dUpperLimit = 0.0;
    // The converters set the user limits equal to the limits; generation writes the limits into both columns.
    double dUserLowerLimit = 0.0;
    double dUserUpperLimit = 0.0;
    double dDefaultValue = 0.0;
    int bSigned = 0;
    QString strUnit; // empty: written as "None"
    QString strComment;
    std::vector<BitFieldNode> aBitFields; // members of a bit-mapped signal
    std::vector<ImportValueNode> aValues; // value texts of an enumerated or boolean signal, or of a member
    // The delimiter rows (TypeAsciiDelimited) of a text or BCD signal, in row order: no reader's format has them,
    // but a merge or conversion carries those of its source to the signal's new key.
    QStringList aDelimiters;
};

struct BitFieldNode {
    int nStartBitNumber = 0; // the member's start bit inside the bit-mapped signal
    ImportSignalNode signal; // the member, written as a state-encoded parameter of its own
};

struct EmbeddedIdNode {
    // Every value has its row, 0 too: in a multiplexed DBC frame 0 is a page like any other (often the first).
    uint32_t lEmbeddedId = 0;
    std::vector<ImportSignalNode> aSignals;
    QString strDescription; // EmbeddedDesc of the row (a merged database keeps its source's)

    EmbeddedIdNode() = default;
    EmbeddedIdNode(uint32_t id, std::vector<ImportSignalNode> signalList, QString description = QString())
        : lEmbeddedId(id), aSignals(std::move(signalList)), strDescription(std::move(description))
    {
    }
};

struct ImportFrameNode {
    uint32_t lMsgId = 0;
    QString strMsgName; // empty after trimming blanks: the frame is not written
    QString strAcronym;
    int bDiagFrame = 0;
    int nSubnet = 0; // 1-based subnet of a UEF file
    int32_t lProtocolId = 0;
    int bEmbeddedIds = 0; // signals under aEmbeddedIds, else under aSignals
    // Where the embedded identifiers are carried: the first data byte, or the place of a DBC multiplexor (a row
    // of the table Multiplexor).
    MuxPlace muxPlace;
    // A merged frame's rows of the frame-keyed tables without maps, taken from its source, written beside its row.
    FrameKeyedRows carried;
    int bRtr = 0;
    int bExtendedId = 0; // carried with the frame, not written
    int32_t lDataCount = 0;
    int32_t lRepetitionRate = 0;
    QString strComment;
    std::vector<EmbeddedIdNode> aEmbeddedIds;
    std::vector<ImportSignalNode> aSignals;
};

// A frame of an error list (duplicate signals, mode signals, invalid identifiers) with the names of its signals.
// Texts are kept to 259 characters, the width of the parsers' records.
struct ImportErrorFrame {
    uint32_t uiFrameId = 0;
    QString szFrameName;
    QString szAcronym; // the identifier text of a frame with an invalid identifier
    QStringList astrSignalNames;
};

// A line of the source that was not read as written (DBC import; log only): its number (the first line is 1),
// its text (kept to 259 characters) and what was wrong with it.
struct ImportLineProblem {
    int nLine = 0;
    QString strText;
    QString strError;
};

// The signals of an import the database does not hold, by cause: the byte order the database does not take, a
// length, start bit or scaling it cannot store, or a place another signal of the same frame (or group) takes.
// Counted while the run goes, whether or not the error log is written, so that the user is told either way.
// Beside the counts, each frame, signal and value text left out or kept once of two is named, as "identifier name
// (why)", so that the end of the run can say which: a repeated signal name or value keeps the first and names the
// second.
// What a source holds, as its items are counted: the conservation check of every import holds, for each kind,
// the items the reader kept plus those it left out against what the source holds.
enum ImportItem : int { kItemFrame, kItemSignal, kItemValue, kItemKinds };

struct ImportLeftOutSignals {
    int nByteOrder = 0;
    int nFields = 0;
    int nDuplicate = 0;
    int nFrames = 0; // whole frames left out: an identifier the database does not hold, or one an earlier frame has
    QStringList astrNamed;  // every entry left out, in the order met
    QStringList astrForLog; // those the error log names in no section of their own (its "Left Out" section)
    // The items of the source left out, by kind: each named in astrNamed, or left out with the item that holds it
    // (the signals of a frame left out, the value texts of a signal left out), which is named.
    int anItems[kItemKinds] = {};
    int Total() const { return nByteOrder + nFields + nDuplicate; }
    bool Any() const { return Total() > 0 || nFrames > 0 || !astrNamed.isEmpty(); }
    // sectionInLog: the import error log names the entry in a section of its cause already.
    void Name(const QString &entry, bool sectionInLog = false)
    {
        astrNamed.append(entry);
        if (!sectionInLog)
            astrForLog.append(entry);
    }
    // An item left out and named.
    void LeaveOut(ImportItem kind, const QString &entry, bool sectionInLog = false)
    {
        ++anItems[kind];
        Name(entry, sectionInLog);
    }
    // Items left out with the named one that holds them.
    void LeftOutWith(ImportItem kind, int count = 1) { anItems[kind] += count; }
};
// The "identifier name (why)" entry of what was left out: the identifier in hexadecimal ("0x12C").
QString LeftOutEntry(uint32_t identifier, const QString &name, const QString &why);
// What the end of an import says of them (empty when nothing was left out): the counts and the first ten named
// entries; with logWritten, that the import error log names them (only an import that wrote the log may point
// to it).
QString LeftOutSignalsText(const ImportLeftOutSignals &leftOut, bool logWritten);
// The value texts of a signal with each value once: a repeat keeps the first text, and the second is named in
// leftOut (frame, signal and value as "identifier frame.signal value "text" (why)"), counted as a value text of
// the source left out unless counted is false (texts the checks do not count as the source's, such as a boolean's).
void KeepFirstValueTexts(std::vector<ImportValueNode> &values, uint32_t frameId, const QString &signalName,
                         ImportLeftOutSignals &leftOut, bool counted = true);
// Names the frames an import leaves out ("identifier name (why)", at most ten, then "..."); nothing when none.
void ReportFramesLeftOut(const QStringList &entries);

// Whether a Vector signal's fields can be stored: a length of 1 to 64 bits, a start bit inside the largest frame
// (0 to 511), a finite factor and offset, and limits that are numbers (an infinite one is no bound). Null when
// they can; else what is wrong, for the warning that names the signal.
const char *VectorSignalFieldProblem(int32_t length, int32_t startBit, double factor, double offset, double minimum,
                                     double maximum);
// The scaling part of it, which every reader's signals must pass: a finite factor and offset, limits that are
// numbers.
const char *ScalingProblem(double factor, double offset, double minimum, double maximum);

// The database's Value column of a value description is a real: it holds every whole number up to 2^53 (either
// sign) exactly, and not every one beyond. A reader keeps the value as the file writes it and leaves out a value
// description whose value lies beyond, naming it ("frame.signal value") in the message below.
inline constexpr uint64_t kExactWholeLimit = uint64_t(1) << 53;
// Compared as whole numbers: 2^53 + 1 would round to 2^53 as a double.
inline bool WholeValueStorable(uint64_t magnitude)
{
    return magnitude <= kExactWholeLimit;
}
inline bool WholeValueStorable(int64_t value)
{
    return WholeValueStorable(value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value));
}
// How the value of a value description reads: a number the Value column holds exactly, no number of the form
// the format writes (left out and named with the next), or one beyond what the column holds exactly.
enum class ValueRead { Taken, NotANumber, NotStorable };
// The one reader of the value of a value description, for every import: the whole token, white space around it
// aside, must be the number. Base 10: an optional sign and decimal digits ("-1", "+7"); base 16: the hexadecimal
// digits after the format's mark, with an optional sign and "0x" before them (a negative one, but -0, holds no
// raw value and counts as not storable). Anything else (an exponent, a fraction, letters after the digits, no
// digit at all) is no number: nothing of it is taken. *value is set only for Taken.
inline char16_t ValueChar(char c)
{
    return char16_t(static_cast<unsigned char>(c));
}
inline char16_t ValueChar(QChar c)
{
    return c.unicode();
}
template <typename View>
ValueRead ReadValueNumber(View token, int base, int64_t *value)
{
    const auto isSpace = [](char16_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    qsizetype i = 0, n = token.size();
    while (i < n && isSpace(ValueChar(token[i])))
        ++i;
    while (n > i && isSpace(ValueChar(token[n - 1])))
        --n;
    bool negative = false;
    if (i < n && (ValueChar(token[i]) == '+' || ValueChar(token[i]) == '-')) {
        negative = ValueChar(token[i]) == '-';
        ++i;
    }
    if (base == 16 && n - i >= 2 && ValueChar(token[i]) == '0' &&
        (ValueChar(token[i + 1]) == 'x' || ValueChar(token[i + 1]) == 'X'))
        i += 2;
    if (i >= n)
        return ValueRead::NotANumber;
    uint64_t magnitude = 0;
    bool beyond = false;
    for (; i < n; ++i) {
        const char16_t c = ValueChar(token[i]);
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return ValueRead::NotANumber;
        // No wrap: once beyond what the column holds, the value stays beyond.
        if (magnitude > kExactWholeLimit)
            beyond = true;
        else
            magnitude = magnitude * uint64_t(base) + uint64_t(digit);
    }
    if (beyond || !WholeValueStorable(magnitude) || (base == 16 && negative && magnitude != 0))
        return ValueRead::NotStorable;
    *value = negative ? -int64_t(magnitude) : int64_t(magnitude);
    return ValueRead::Taken;
}
// The one reader of every other whole number of an import (identifiers, counts, lengths, start bits, raw values)
// is ReadWholeNumber (platform/WholeNumber.h): the whole token, the field's own range, never wrapped or cut.
using platform::ReadWholeField;
using platform::ReadWholeNumber;
using platform::WholeRead;
// Tells the user of the value descriptions left out (at most ten named, then "..."); nothing when there are none.
void ReportValuesLeftOut(const QStringList &entries);

// The byte order of the database being built: "DU-Vavezar", "Intel", "Motorola", or empty between runs.
extern QString g_strDbByteOrder;

// What the merge has collected beside its frames: header details and virtual devices of the sources.
struct MergedHeaderDetail {
    int32_t lProtocolId = 0;
    int32_t lStartBit = 0;
    int32_t lLengthInBits = 0;
    int32_t lValue = 0;
    QString strDescription;
};

// A Fun_extended_data row of a source: a functional address and one of its extended identifiers.
struct MergedFunctionalId {
    int32_t lFunctionalId = 0;
    QString strExtendedId;
    QString strDescription;
};

struct MergedDeviceSignal {
    int32_t lMsgId = 0;
    int32_t lEmbeddedId = 0;
    int bEmbedded = 0; // the signal lies under lEmbeddedId
    QString strParameterName;
    int32_t lProtocolId = 0;
};

struct MergedVirtualDevice {
    QString strName;
    std::vector<MergedDeviceSignal> aSignals;
};
