#pragma once
// The receive filter table outside its dialog: the flat list of text lines (the table image) that ".rft" files
// carry, the file bytes themselves, and the reading of an image back into the per-channel column arrays.
//
// Image: per channel 1 to 12 its rows (38 lines each, columns 0 to 37), then "Pass" and/or "Block" (the
// channel's unfiltered-frames action), then the section line "Elemnts of CAN CH<n>".
// File: the version "ver3.0" as an archive string, a signed 32-bit line count, the lines as archive strings.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace filters {

inline constexpr int kFilterChannels = 12;
inline constexpr int kFilterColumns = 38;

// Per channel 0..11 one text list per column; row r of a channel is element r of each of its lists.
using FilterBank = QStringList[kFilterChannels][kFilterColumns];

// The column titles in list order.
const char *FilterColumnTitle(int column);
// The column widths of the list (0: hidden).
int FilterColumnWidth(int column);

// "Elemnts of CAN CH" + n.
QString FilterSectionLine(int channel);

// The image of all twelve channels. A channel whose two flags are both 0 is taken as "Pass" and leaves with its
// Pass flag set (as showing it in the dialog does). Column 0 of every row becomes its position counted from 1,
// except channel 1's rows when keepChannel1Numbers is set (channel 1 was the channel shown).
QStringList BuildFilterTableImage(const FilterBank &bank, uint32_t block[kFilterChannels],
                                  uint32_t pass[kFilterChannels], bool keepChannel1Numbers);

// The bytes of an ".rft" file of an image.
QByteArray EncodeFilterTableFile(const QStringList &image);

enum class FilterFileStatus {
    Ok,
    VersionRejected, // neither "ver3.0" nor "ver2.1.1": message 63299
    Damaged,         // ends early or holds an impossible length: nothing is taken
};

struct FilterFileContent {
    QString version;
    QStringList lines; // as the file holds them (the loading renames old LIN protocol cells)
};

// Reads an ".rft" file. Only an Ok read fills *content; *detail explains a damaged file.
FilterFileStatus DecodeFilterTableFile(const QByteArray &bytes, FilterFileContent *content, QString *detail);

// The loading of a read image into the channels.
struct FilterImageLoad {
    // [channel 1..12][protocol code 1..8]: 1 where the channel's section names the protocol.
    uint8_t channelProtocols[20][20] = {};
    QStringList sections[kFilterChannels]; // the lines of each channel's section, appended to
    int lowestLoadedChannel = 0;           // 1..12, 0 when none was loaded
    // The radio states as the dialog shows them: in before the load, out after it.
    uint32_t radioBlock = 0;
    uint32_t radioPass = 0;
    // The rows shown after the load (those of the lowest loaded channel), with their column texts.
    QVector<QStringList> shownRows;
};

// Splits the image by its section lines and loads every enabled channel (bit n-1 of enabledMask) whose section
// is not empty, from channel 12 down to 1, into bank and the Block/Pass flags. "ver2.1.1" rows (11 fields) are
// converted to the 38 columns. An unknown version loads nothing (only the protocol grid is reset).
void LoadFilterTableImage(const QString &version, const QStringList &image, uint32_t enabledMask, FilterBank &bank,
                          uint32_t block[kFilterChannels], uint32_t pass[kFilterChannels], FilterImageLoad *load);

} // namespace filters
