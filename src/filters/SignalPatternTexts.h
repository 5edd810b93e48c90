#pragma once
// The three pattern texts of an engineering-value filter row ("Data", "DataStr", "DataMsk") from the place of a
// signal in the data bytes and a value. The signal's bits are placed exactly where the engineering-value
// evaluation of the device link reads them (signals/SignalBits.h), so a frame that matches the texts is one on
// which the row's "=" condition holds, and the playback check (which matches the texts) and the receive road
// (which evaluates the condition) pass the same frames.
//
// Every routine takes the start byte, the start bit (0..7), the length in bits, its value, the protocol name and
// the byte-order code (1 Motorola forward, 2 Intel, 3 Motorola backward). A code outside 1..3 leaves the three
// outputs as they were passed. A protocol outside the eight names gives three empty texts. Signal bits beyond the
// tenth data byte, or past the protocol's last data byte, appear in no text.
#include <QString>

#include <cstdint>

namespace filters {

// Data bits the texts cover: 80 for "J1850 - 1H (VPWM)", 64 for the seven other protocols, 0 for any other text.
int SignalPatternDataBits(const QString &protocol);

// "ASC": the characters of the text (Latin-1) in the order the evaluation collects them; characters past the end
// of the text count as zero bytes.
void MakeAscPatternTexts(uint8_t startByte, uint8_t startBit, uint8_t length, const QString &value,
                         const QString &protocol, uint8_t order, QString &data, QString &dataStr, QString &dataMsk);
// "SNM", "UNM": raw = (value - offset) / resolution rounded to the nearest integer, in two's complement over the
// signal's length (0 for resolution 0); bits past the 64th are 0.
void MakeScaledPatternTexts(uint8_t startByte, uint8_t startBit, uint8_t length, float value, float resolution,
                            float offset, const QString &protocol, uint8_t order, QString &data, QString &dataStr,
                            QString &dataMsk);
// "BLN", "ENM": the value's integer part kept to 32 bits (0 when it is not a number or out of range).
void MakeEnumPatternTexts(uint8_t startByte, uint8_t startBit, uint8_t length, float value, const QString &protocol,
                          uint8_t order, QString &data, QString &dataStr, QString &dataMsk);
// "BCD": the text read as a hexadecimal number ("25.000000" gives 0x25), 32 bits: one nibble per decimal digit.
void MakeBcdPatternTexts(uint8_t startByte, uint8_t startBit, uint8_t length, const QString &value,
                         const QString &protocol, uint8_t order, QString &data, QString &dataStr, QString &dataMsk);
// "SFP": the single-precision bit pattern of the value written with "%f" (so a magnitude below 0.0000005 is
// zero); bits past the 32nd are 0.
void MakeSfpPatternTexts(uint8_t startByte, uint8_t startBit, uint8_t length, float value, const QString &protocol,
                         uint8_t order, QString &data, QString &dataStr, QString &dataMsk);

} // namespace filters
