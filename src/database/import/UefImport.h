#pragma once
// The UEF import: a UEF file (key = value lines) read into the records of UefRecords.h, then handed to the UEF
// conversion, which makes one signal database per subnet. The parse and the conversion run one after the other
// on the import worker; the records live from the parse to the end of the conversion (or to the next parse).
#include "database/import/ImportModel.h"
#include "database/import/UefRecords.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

class IImportProgress;

class CUefImport {
public:
    // The program's one UEF importer.
    static CUefImport &Instance();

    CUefImport() = default;
    CUefImport(const CUefImport &) = delete;
    CUefImport &operator=(const CUefImport &) = delete;

    // Reads the file into the records (discarding what an earlier parse left). 1 when the whole file was read;
    // 0 when it could not be opened, was refused or the user cancelled (a message says which, but for a cancel),
    // and then no record is held. The database path is not used by the parse.
    int ParseFile(const QString &uefPath, const QString &databasePath = QString());
    // Converts the records into "<target without extension>_<SUBNET>.mdb" databases and frees them; ends the
    // progress with the result, which it returns (nonzero: succeeded).
    int RunImport(const QString &targetPath);
    // The signals the last run left out, by cause.
    ImportLeftOutSignals m_leftOut;
    void FreeRecords();
    static std::vector<SignalPosInfo> CopySignalPosList(const std::vector<SignalPosInfo> &source);

    // ---- Readers of values and keys
    // A decimal number read as the C library reads one (leading blanks, digits up to the first that does not fit;
    // 0 when there is none), after the comment is cut.
    static float ReadFloatValue(QStringView value);
    // The same number as a whole number, truncated toward zero: every integer field is read this way, exactly.
    // A decimal whole number of 32 bits, all of the value's text (its comment and white space aside); 0 and
    // *whole false for anything else (letters after the digits, an exponent, a sign, a number beyond 32 bits).
    static uint32_t ReadIntValue(QStringView value, bool *whole = nullptr);
    static QString ReadTextValue(QStringView value);
    static int ReadYesNoValue(QStringView value);
    // The value of the hexadecimal digits after the last '$' of the value (comment cut) when all of the text after
    // it is a number of 32 bits, else 0; *whole (when given) tells which.
    static uint32_t ReadHexValue(QStringView value, bool *whole = nullptr);
    // The same for the digits after the first "$" (the whole value without one).
    static uint32_t ReadHexAfterFirstDollar(QStringView value, bool *whole = nullptr);
    // Key readers. Each number is taken only when all of its text (blanks around it aside) is a whole number of
    // its field; else the reader gives 0 and *whole (when given) false, never the first digits or a wrapped value.
    // The hexadecimal digits after the last "$" before the first ")" of the key, 32 bits.
    static uint32_t ReadHexInParens(QStringView key, bool *whole = nullptr);
    // A state's value: the text after the last "$" before the first ")" of the key, taken only when all of it is
    // hexadecimal digits (blanks, a "0x" and a sign before them aside) whose value the Value column holds; no
    // number without "$" or ")". *value is set only when it is taken.
    static ValueRead ReadStateValue(QStringView key, int64_t *value);
    // The text of a state's value as the key writes it (inside its parentheses), for the message that names it.
    static QString StateValueText(QStringView key);
    // A start bit position: a decimal number of a frame's bits (0 to 511), the text after the last "(" before
    // the first ")" of the key.
    static int32_t ReadIntInParens(QStringView key, bool *whole = nullptr);
    // The same key read a second way: from its first "(" to its end, every "(" and ")" removed.
    static int32_t ReadIntAfterParen(QStringView key, bool *whole = nullptr);
    // The largest start bit position a key may give: the last bit of the largest frame (64 bytes).
    static constexpr int32_t kLastFrameBit = 64 * 8 - 1;

    // The frame name: quotes removed, words joined by one blank, at most 35 characters, then "_" and the
    // identifier as "%03X" (below 0x800) or "%08X".
    static QString MakeFrameName(const QString &name, uint32_t canId);
    // The 1-based index of the subnet name (upper-cased, compared without regard to case); a new name is added.
    uint32_t GetSubnetIndex(const QString &subnet);
    static bool IsDiagnosticId(uint32_t canId);
    // The (message, source) pair, added (not yet copied) when new.
    MsgSourceInfo &AddMsgSource(uint32_t messageId, uint32_t sourceId);
    static bool FindMsgSource(const std::vector<MsgSourceInfo> &list, uint32_t messageId, uint32_t sourceId);
    // Appends a copy of the message for the device source, with the source in the identifier's low byte.
    void CopyMessageForDevice(size_t message, uint32_t sourceId);

    std::vector<SignalsInfo> m_aSignals;
    std::vector<MessagesInfo> m_aMessages; // the file's messages, then the copies made for devices
    std::vector<VirtDevsInfo> m_aVirtDevs;
    std::vector<MsgSourceInfo> m_aMsgSources;
    // The position keys met before any message (each with its key and value as written in szUnread): they place
    // a signal in no frame, and the import names each.
    std::vector<SignalPosInfo> m_aPositionsOfNoMessage;
    int32_t m_nStepCount = 1;
    int32_t m_bByteOrderSeen = 0;
    int32_t m_bTxSignals = 0;
    bool m_bUtf8 = true; // the file was read as UTF-8 (else as Windows-1252)
    IImportProgress *m_pProgress = nullptr;

private:
    struct Parse;
    friend struct Parse;

    // Look-ups that keep the parse linear: the first signal of each number, the messages of each number.
    QHash<uint32_t, size_t> m_signalIndex;
    QHash<uint32_t, std::vector<size_t>> m_messageIndex;
};
