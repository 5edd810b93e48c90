#pragma once
// The 38 column texts of the filter table's rows as the two row editors hand them over: a frame filter from the
// filter configuration dialog's texts, an engineering-value filter from the exchange record of the engineering
// value dialog, and the record filled back from a row for an edit. No windows.
#include "framework/EngValFilterExchange.h"

#include <QString>
#include <QStringList>

namespace filters {

inline constexpr int kMaxFilterRows = 50;
inline constexpr const char *kAnyData = "XX XX XX XX XX XX XX XX";
inline constexpr const char *kNoData = "00 00 00 00 00 00 00 00";

// The texts the filter configuration dialog returns for a frame filter.
struct FrameFilterTexts {
    QString name, frameId, data, selLevel, protocol, frameData, msgMask, dataStr, dataMask, bitNib, hexDec,
        dataBitStates, idBitStates;
};

// The number of a new row: 1 for an empty list, else the leading decimal digits of the last row's "No" plus 1
// (0 + 1 when it has none).
int NextFilterNumber(const QStringList &numbers);
// True when a new row may not be added: its number is above 50, or the list already holds 50 rows (rows read
// from a file keep their numbers, which may restart).
bool FilterRowLimitReached(int number, int rows);
// True when name equals a channel section line of the filter table file: reading the file back would take it for
// the start of the next channel's section.
bool IsFilterSectionName(const QString &name);

// The identifier text padded on the left with "0" to the protocol's digits (unchanged for another protocol or a
// text already as long).
QString PadFrameIdText(const QString &id, const QString &protocol);
// The dialog's identifier and data pattern texts in upper case; an empty data pattern becomes "any data".
void NormaliseFrameFilterTexts(FrameFilterTexts &t);
// A new frame filter row (number, "Pass", "Active", "1" in column 14, columns 17 to 37 empty).
QStringList NewFrameFilterRow(int number, FrameFilterTexts t);
// An edited frame row: columns 0, 1, 3, 4, 6 to 16 from the dialog (number as the dialog returned it), 17 to 37
// emptied; "Type" and "State" kept.
void WriteFrameFilterRow(QStringList &row, const QString &number, FrameFilterTexts t);
// The dialog's texts from a frame row (the inputs of an edit).
FrameFilterTexts FrameFilterTextsOfRow(const QStringList &row);

// Frame identifier text and identifier mask of an engineering-value row by protocol (both empty for an unknown
// protocol).
QString EngValFrameIdText(uint32_t id, const QString &protocol);
QString EngValIdMask(const QString &protocol);
// The byte order the pattern texts are built with: 2 for J1939 and LIN, 1 for J1850, else the record's.
uint8_t PatternByteOrder(const EngValFilterExchange &x);
// Writes the engineering-value columns of row from the record: 1, 3, 6 to 9, 12 to 37 and, unless the data type
// has no pattern ("BMP" or unknown), the pattern texts of 4, 10 and 11. Columns 0, 2 and 5 are the caller's.
void WriteEngValFilterRow(QStringList &row, const EngValFilterExchange &x);
// A new engineering-value row (number, "Pass", "Active", empty pattern texts where the data type has none).
QStringList NewEngValFilterRow(int number, const EngValFilterExchange &x);
// Fills the record from a row for an edit; a numeric column that is not a number leaves its field as it was.
void FillEngValRecordFromRow(const QStringList &row, EngValFilterExchange &x);

} // namespace filters
