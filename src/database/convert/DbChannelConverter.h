#pragma once
// The conversion of an older all-channel signal database into one database per channel: the read pass sorts
// every frame of the older database, with its embedded-identifier groups, signals, bit fields, value texts and
// delimiter rows, into the list of its channel; the write pass copies the template of the older database's byte
// order beside each channel's target and writes that channel's list into it.
//
// Checkpoints poll the application's cancel request and ask "Do you want to terminate?"; Yes frees every list at
// once and the pass returns false, No clears the request and the work goes on.
#include "database/convert/ParameterSource.h"
#include "database/import/ImportModel.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>

#include <cstdint>
#include <vector>

class CUnitsGen;
class IImportProgress;

// Whether no file is named twice among the conversion targets (empty entries are no target): two names are the
// same file when their paths agree, ignoring case, once resolved as the write resolves them (".." and "." steps,
// links, also a link to a file not there yet, a relative path). A target that is the source (when given) is one
// named twice too.
bool ConversionTargetsDistinct(const QStringList &targets, const QString &source = QString());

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

    // The read pass over the older database on the data source "Tavorlin": its byte order into the data store and
    // every frame into the list of its channel. False after a confirmed cancel, or when a table cannot be read
    // (its message shown). progress may be null.
    // A source another program holds locked is named as such; one without a column the pass reads gets the
    // not-in-format message; a frame whose identifier is not a number is left out and named.
    bool Convert(IImportProgress *progress = nullptr);
    // The tables and columns the read pass takes of the source, checked from its schema before any row is read.
    static const TableColumns &SourceColumns();
    // The write pass: each channel with frames and a target is written into a copy of the template beside its
    // target; the copies replace the targets only when every channel was written, and "Database file conversion
    // successful." follows. False (every target as it was, no copy left) after a cancel, a failed template copy or
    // a database error (its message shown).
    bool WriteChannelDatabases(IImportProgress *progress = nullptr);
    // Whether the read pass left out every frame of the source (each named) and so gave no channel a frame: the write
    // pass then writes nothing, and every target stays as it was.
    bool EveryFrameLeftOut() const;

    // One CommandId row into the list of its channel (1 to 12; others are counted and skipped); false when
    // stopped. A frame whose copy would pass the copy limits is left out before anything of it is copied and
    // named when the read pass ends.
    bool AddFrame(const ConvFrameNode &row, int32_t prmMapId);
    // The working list: a deep copy of a channel's list as it is written (a group's signals default to the
    // midpoint of their limits; only state-encoded and boolean signals keep value texts). False when stopped.
    bool CopyChannelFrames(const std::vector<ConvFrameNode> &frames);
    // The checkpoint: a pending cancel request asked about; true when the user chose to stop.
    bool Checkpoint();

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
    // The older database's Fun_extended_data rows (one table for all channels), each address and extended
    // identifier once; every channel's database gets them.
    std::vector<MergedFunctionalId> m_aFunctionalIds;
    // The records the read pass took against the limits, and the frames over them.
    CRecordBudget m_budget;
    // What the channel databases are without, each entry named to the user when it was met: frames (an identifier
    // or another number that does not read, a channel outside 1 to 12, over the copy limits, a channel without a
    // target), rows of the other tables that do not read, a functional pair of an earlier row. The exit status of
    // a conversion comes from this one list; m_nFramesLeftOut counts the frames among them.
    QStringList m_astrLeftOut;
    int m_nFramesLeftOut = 0;
    // What the conversion left out, by kind: each frame left out, with the signals and value texts it holds (of
    // its map, or of its groups' maps) left out with it; each map row and value text that does not read, named on
    // its own. A frame whose identifier or map does not read counts as a frame alone: no map can be told for it.
    int m_anItemsLeftOut[kItemKinds] = {};
    int ItemsLeftOut() const { return int(m_astrLeftOut.size()); }


    // The older database's EmbeddedId rows by (MsgId, ChannelNo): (ECANFLAG, EmbeddedID, PrmMapID) in row order.
    QHash<std::pair<uint32_t, int32_t>, std::vector<std::array<int32_t, 3>>> m_embeddedRows;

private:
    // Counts a frame left out before its copy, with the signals and value texts of its map (of its groups' maps),
    // those no copy takes as well; without keysRead (the keys that find them do not read) the frame alone.
    void CountLeftOut(const ConvFrameNode &row, int32_t prmMapId, bool keysRead = true);
    // The maps whose signals a copy of the row takes: its groups' for a frame of embedded identifiers (of its
    // identifier, channel and identifier kind), else prmMapId.
    std::vector<int32_t> MapsOf(const ConvFrameNode &row, int32_t prmMapId) const;
    QStringList m_channelsLeftOut; // frames of a channel outside 1 to 12, as "name (channel n)"
};
