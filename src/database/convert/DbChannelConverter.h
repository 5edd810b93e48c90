#pragma once
// The conversion of an older all-channel signal database into one database per channel: the read pass sorts
// every frame of the older database, with its embedded-identifier groups, signals, bit fields and value texts,
// into the list of its channel; the write pass copies the template of the older database's byte order beside each
// channel's target and writes that channel's list into it.
//
// Checkpoints poll the application's cancel request and ask "Do you want to terminate?"; Yes frees every list at
// once and the pass returns false, No clears the request and the work goes on.
#include "database/convert/ParameterSource.h"
#include "database/import/ImportModel.h"

#include <QString>

#include <cstdint>
#include <vector>

class CUnitsGen;

// One frame (CommandId row) of the older database.
struct ConvFrameNode {
    uint32_t lMsgId = 0;
    QString strMsgName;
    QString strAcronym;
    int bDiagFlag = 0;
    int32_t nChannelNo = 0;
    int bEmbeddedIdFlag = 0; // signals under aGroups, else under aSignals
    int bEcanFlag = 0;       // 29-bit identifier
    int bRtrBit = 0;
    int32_t lDataCount = 0;
    int32_t lRepetitionRate = 0;
    QString strComment;
    std::vector<EmbeddedIdNode> aGroups; // embedded-identifier groups, keyed by their EmbeddedID
    std::vector<ImportSignalNode> aSignals;
};

class CDbChannelConverter {
public:
    static constexpr int kChannels = 12;

    CDbChannelConverter() = default;
    ~CDbChannelConverter();
    CDbChannelConverter(const CDbChannelConverter &) = delete;
    CDbChannelConverter &operator=(const CDbChannelConverter &) = delete;

    // First pass (pass 1): the byte order of the older database into the data store; false on failure or cancel.
    bool Convert(const QString &path, int pass);
    // Second pass: the channel databases; false when a copy or a write failed or the user cancelled.
    bool WriteChannelDatabases();

    // Frees the twelve channel lists.
    void FreeChannelFrameLists();
    // Drops what was read of the older database's tables.
    void CloseLegacyRecordsets();
    // Frees the working copy of the channel being written.
    void FreeWorkFrameList();
    // "Do you want to terminate?" (no owner): Yes frees every list and returns true; No clears the request.
    bool ConfirmCancel();
    // Adds a Units row for unit ("None" when it is empty) through units; the key the database gave it.
    static int32_t AddUnit(CUnitsGen &units, const QString &unit);

    std::vector<ConvFrameNode> m_aChannelFrames[kChannels]; // index channel - 1
    std::vector<ConvFrameNode> m_aWorkFrames;
    CParameterSource m_source;

    // Rows the target refused, over all channels.
    int m_nRefusedRows = 0;

private:
    bool WriteChannel(int channel);
};
