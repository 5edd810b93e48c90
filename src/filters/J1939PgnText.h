#pragma once
// The parameter group number (PGN) texts of the J1939 frame-identifier composer. A PDU1 group (PDU format below
// 240, whose PDU specific byte is the destination address) is written DDPP00, a PDU2 group DDPPSS: DD the data-page
// byte (its two low bits are the reserved and data-page bits 25 and 24), PP the PDU format, SS the group extension.
// Four digits DDPP mean DDPP00. Every step of the composer that reads a PGN text reads it with ReadPgnText.
#include <QString>

#include <cstdint>

namespace filters {

struct PgnText {
    QString text;          // the text read, after the decimal conversion
    uint32_t dataPage = 0; // the second character as a hexadecimal digit, AND 3
    QString cut;           // DDPP when the text is DDPP00, else the text
    uint32_t rest = 0;     // the cut text without its first two characters, read as a number
    bool pdu1 = true;      // rest below 240
    uint32_t value = 0;    // the database value: DDPP for PDU1, DDPPSS for PDU2
};

// Reads a PGN text. decimal: the text is decimal and is first written as "%04x" (destinationEnabled, the PDU1
// state) or "%06x". restHex: the rest is read as hexadecimal, else as decimal; after a decimal conversion it is
// always hexadecimal. Texts that hold no number count as 0.
PgnText ReadPgnText(const QString &text, bool decimal, bool destinationEnabled, bool restHex);

// The field text of a PGN: PDU1 "%04X" of DDPP then "00" or "%04d" of DDPP; PDU2 "%06X" or "%06d" of DDPPSS.
QString PgnFieldText(uint32_t value, bool pdu1, bool hex);

} // namespace filters
