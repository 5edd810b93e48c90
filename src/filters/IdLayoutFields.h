#pragma once
// The fields of a user identifier layout as the frame-identifier composers use them: field i covers the identifier
// bits from start bit - length up to start bit - 1. A field that does not lie inside 32 bits takes no part, so
// every shift and mask stays defined whatever the settings file holds.
#include <QString>

#include <cstdint>

struct IdFieldLayout;

namespace filters {

struct IdLayoutField {
    bool usable = false; // 1 to 32 bits, inside the 32 bits of an identifier
    uint32_t startBit = 0;
    uint32_t length = 0;
    uint32_t mask = 0; // 2^length - 1
    QString name;

    uint32_t Shift() const { return startBit - length; }
    // (id >> shift) AND mask; 0 for a field that takes no part.
    uint32_t ValueOf(uint32_t id) const { return usable ? (id >> Shift()) & mask : 0; }
    // (value AND mask) << shift; 0 for a field that takes no part.
    uint32_t BitsOf(uint32_t value) const { return usable ? (value & mask) << Shift() : 0; }
    // Digits of the field's values: length / 4 rounded up in hexadecimal, the digits of the mask in decimal.
    int Digits(bool hex) const;
};

// The fields a layout gives the composers: at most four, as many as its field count. maxFirstLength limits the
// first field (a list of 2^length entries); 0 for no limit.
struct IdLayoutFields {
    uint32_t count = 0;
    IdLayoutField field[4];
};
IdLayoutFields FieldsOfLayout(const IdFieldLayout &layout, uint32_t maxFirstLength = 0);

} // namespace filters
