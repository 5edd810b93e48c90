#pragma once
// The in-memory model of a Vector signal description (a database text report or a DBC file) before it becomes a
// signal database: frames in file order, their signals and value tables, the groups of signals of multiplexed
// frames and the list of frames whose mode signals were left out. Both Vector readers fill these records, the
// signal wizard edits them in place, and the Vector conversion reads them. The records are plain structures made
// with new and linked by raw pointers, because the wizard walks and edits the same chains the readers built; new
// and delete of a record take its block from the pool of its type (VectorNodePool.h).
#include "database/import/ImportModel.h"
#include "database/import/VectorNodePool.h"

#include <QString>

#include <cstdint>
#include <utility>

// A text field of the model: it never holds more than 259 characters (the readers' fixed texts held 259
// characters and a terminator); a longer text is cut when it is stored.
class VectorText {
public:
    static constexpr qsizetype kMaxLength = 259;

    VectorText() = default;
    VectorText(const QString &text) { Assign(text); }
    VectorText &operator=(const QString &text)
    {
        Assign(text);
        return *this;
    }
    // A text made for the field (a decoded one) is taken over, not copied.
    VectorText &operator=(QString &&text)
    {
        if (text.size() > kMaxLength)
            text.truncate(kMaxLength);
        m_text = std::move(text);
        return *this;
    }
    operator const QString &() const { return m_text; }
    const QString &Text() const { return m_text; }
    bool IsEmpty() const { return m_text.isEmpty(); }
    bool operator==(const QString &other) const { return m_text == other; }

private:
    void Assign(const QString &text)
    {
        if (text.size() > kMaxLength)
            m_text = text.left(kMaxLength);
        else
            m_text = text;
    }
    QString m_text;
};

// One entry of a value table: the raw value as the file writes it and the text shown for it (the transmitter and
// node lists keep an identifier or address in it). The creator sets the value and the link.
struct ValueTextNode {
    VECTOR_POOLED_RECORD(ValueTextNode)
    ValueTextNode() = default;
    ~ValueTextNode() = default;
    int64_t lValue = 0;
    QString strText;
    ValueTextNode *pNext = nullptr;
};

// The data-type codes (ImportModel.h); 0 means not assigned yet.
constexpr int32_t kTypeNone = 0;

// Protocol codes of a frame of the model.
enum VectorIdType : uint32_t {
    kIdTypeStandard = 1, // "CAN - STD"
    kIdTypeExtended = 2, // "CAN - EXT"
    kIdTypeJ1939 = 6,    // "J1939"
};

struct VectorSignalNode {
    VECTOR_POOLED_RECORD(VectorSignalNode)
    VectorText szSignalName;
    VectorText szAcronym;
    int32_t iLength = -1;
    int32_t iStartBit = -1;
    int32_t iBitInByte = -1;
    int32_t iByteIndex = -1;
    int32_t iDataType = kTypeNone;
    int32_t bSigned = 0;
    int32_t bMultiplexor = 0; // the multiplexor of its frame (a DBC line with the indicator M)
    int32_t bPageCopy = 0;    // a copy of a page's signal on a further page its value ranges name
    VectorText szByteOrder;   // "MOTOROLA" or "INTEL" as read
    VectorText szComment;
    VectorText szUnit;
    double dFactor = -1.0;
    double dOffset = -1.0;
    double dMaximum = -1.0;
    double dMinimum = -1.0;
    double dDefaultValue = -1.0;
    ValueTextNode *pValues = nullptr;
    VectorSignalNode *pNext = nullptr;
};

// The signals of a multiplexed frame that are valid for one multiplexer value.
struct VectorModeGroup {
    VECTOR_POOLED_RECORD(VectorModeGroup)
    uint32_t uiModeValue = 0;
    VectorSignalNode *pSignals = nullptr;
    VectorModeGroup *pNext = nullptr;
};

struct VectorFrameNode {
    VECTOR_POOLED_RECORD(VectorFrameNode)
    uint32_t uiFrameId = 0xFFFFFFFFu;
    VectorText szFrameName;
    VectorText szAcronym;
    VectorText szComment;
    uint32_t uiIdType = 0;
    int32_t iByteCount = -1;
    uint32_t uiRepetitionRate = 5000;
    int32_t bDiagFrame = 0;
    int32_t bStandardId = 0;
    int32_t bMultiplexed = 0;
    // The line of the source the frame was read from (the first is 1); 0 for a frame the import made itself (a
    // node-status frame, a copy for a further transmitter).
    int32_t iSourceLine = 0;
    // Where the multiplexor of a multiplexed frame lies, the bits its page value is read from: the start bit as
    // the file writes it, the length in bits (0: the frame keeps none) and its order (1 Motorola, 0 Intel).
    int32_t iMuxStartBit = 0;
    int32_t iMuxLength = 0;
    int32_t bMuxMotorola = 0;
    VectorSignalNode *pSignals = nullptr;
    VectorModeGroup *pModeGroups = nullptr;
    VectorFrameNode *pNext = nullptr;
    VectorFrameNode *pPrev = nullptr;
};

// Freeing the records: a value chain, a signal chain with its value tables, a group chain with its signals, and a
// frame chain (followed by pNext) with everything it holds. Each takes null.
void FreeValueChain(ValueTextNode *values);
void FreeSignalChain(VectorSignalNode *chain);
void FreeModeGroupChain(VectorModeGroup *groups);
void FreeFrameChain(VectorFrameNode *frames);

// Deep copies: every record after the first is made anew; value tables included. Null gives null.
ValueTextNode *CopyValueChainOf(const ValueTextNode *values);
VectorSignalNode *CopySignalChainOf(const VectorSignalNode *chain);
VectorModeGroup *CopyModeGroupChainOf(const VectorModeGroup *groups);

// A frame of an error list (refused identifiers, skipped mode signals) as the error log takes it.
ImportErrorFrame ToImportErrorFrame(const VectorFrameNode *frame);
