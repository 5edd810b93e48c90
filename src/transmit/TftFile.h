#pragma once
// The transmit frame table file (".tft"): an archive stream (platform/Archive.h) of the version text "ver3.01",
// the u32 row count, fifteen texts per row (the channel column as its number) and, when the table takes part in the
// configuration, the associated-frame block: per channel 1 to 12 the u32 channel number of its list head and its
// eight entries of nine fields each. The reader also takes "ver3.0.0" (no block), "ver2.1.1" and the version-less
// oldest form (eleven texts per row). Nothing here needs a window.
#include "transmit/TftRows.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace tft {

constexpr int kAssocEntriesPerChannel = 8;

// One entry of a channel's associated-frame list as the file carries it.
struct AssocEntryData {
    uint32_t nChannel = 0; // channel of the association, 0 while the entry is not configured
    QString strData;
    uint32_t nDataCount = 0;
    QString strReserved; // carried unchanged
    QString strFrameId;
    QString strFrameName;
    uint32_t nReserved = 0; // carried unchanged
    QString strProtocol;
    uint32_t nDelayMs = 0;
};

struct AssocChannelData {
    uint32_t nHeadChannel = 0;
    std::array<AssocEntryData, kAssocEntriesPerChannel> aEntries;
};

enum class FileForm { VersionLess, Ver211, Ver300, Ver301 };

enum class LoadStatus {
    Ok,
    NoRows,      // a "ver2.1.1" file without rows ("TFT file is corrupted.")
    TooManyRows, // more than 400 rows
    Corrupted,   // a row without a line number
    Truncated,   // the file ends inside the rows
};

struct FileLoad {
    FileForm form = FileForm::VersionLess;
    LoadStatus status = LoadStatus::Ok;
    int32_t nRowCount = 0;      // the count the file gives
    std::vector<RowTexts> rows; // view form (channel names), in file order
    // ver3.01: the channels of the associated-frame block read completely, in channel order.
    std::vector<AssocChannelData> assoc;
    bool bAssocComplete = false; // all twelve channels were read
    qint64 nFailOffset = -1;     // where a truncated or corrupted file failed
};

// The bytes of a file holding storedRows (channel column as number); the associated-frame block from the data
// store's lists when withAssociations is set.
QByteArray WriteTableFile(const std::vector<RowTexts> &storedRows, bool withAssociations);

// Reads a whole file. Only status Ok means the rows are to replace the table.
FileLoad ReadTableFile(const QByteArray &bytes);

// The message of a refused load ("TFT file is corrupted." ...); empty for Ok.
QString LoadMessage(const FileLoad &load, const QString &path);

// The associations of a loaded file into the data store's lists: for ver3.01 the channels read are written into
// the existing entries and, when the block is incomplete, every entry's channel number becomes 0; the other forms
// set every entry's channel number to 0 (the version-less form only for the channels below the channel count).
void ApplyAssociations(const FileLoad &load);
// Every entry's channel number of the first channelCount lists becomes 0.
void ClearAssociationChannels(int channelCount);

} // namespace tft
