#pragma once
// The signal rows of the LIN frame panel, without widgets: one row per signal of a frame with its type (by its
// encoding, its representation, else by its length), limits and value entries; the Data text of a row decoded
// from the frame data, and a typed Data text encoded back into it. Bit fields are numbered least significant bit
// first across the frame's 8 data bytes; nothing is read or written past them.
#include <QString>
#include <QVector>

#include <cstdint>

class LDFParser;

struct LinSignalValueEntry {
    uint32_t raw = 0;
    QString text;
};

struct LinSignalRow {
    QString name;
    QString type = QStringLiteral("UNM"); // "UNM", "SNM", "ENM", "ASC" or "BCD"
    int32_t startBit = 0;
    int32_t length = 0; // bits; 0 for a signal the signal map lacks
    uint32_t rawValue = 0;
    int32_t offset = 0;
    float scale = 1.0f;
    float lowerLimit = 0.0f;
    float upperLimit = 0.0f;
    QString unit;
    QVector<LinSignalValueEntry> values;
};

namespace lin_signals {

constexpr int kFrameBytes = 8;

// The rows of the named frame of the parser, by ascending signal name; none for a frame it lacks.
QVector<LinSignalRow> BuildSignalRows(const LDFParser &ldf, const QString &frame);

// Bits start .. start+length-1 of the frame data, bit b being bit (b mod 8) of byte b/8; the field's bits 0 to
// 31 (a longer field keeps those), bits outside the 8 bytes reading as 0.
uint32_t ExtractBits(const uint8_t *data, int32_t start, int32_t length);
// Writes the field: each bit cleared, then set from the value (bits 32 and up of the field become 0); bits
// outside the 8 bytes are not written.
void InsertBits(uint8_t *data, int32_t start, int32_t length, uint32_t value);
void ClearBit(uint8_t *data, int32_t bit);

// The Data text of a row from the frame data (its raw value stored in the row). An "ENM" raw value that no entry
// has shows an empty text.
QString DataText(LinSignalRow &row, const uint8_t *data);
// The texts of columns 3, 4 and 5 ("UNM"/"SNM" only; empty otherwise).
QString LowerLimitText(const LinSignalRow &row);
QString UpperLimitText(const LinSignalRow &row);
QString ResolutionText(const LinSignalRow &row);

// A Data text the user typed, encoded into the frame data by the row's type. *shown is the text the cell shows
// afterwards ("%f" of a number, the upper limit for one above it, a text cut to the field's characters);
// *editorToo is set when the editor must show it as well (the limit taken, the text cut). False when nothing was
// encoded (an "ENM" text no entry has).
bool EncodeDataText(const LinSignalRow &row, const QString &typed, uint8_t *data, QString *shown, bool *editorToo);

} // namespace lin_signals
