#pragma once
// The named values of identifier header fields that a channel database keeps in its table HeaderDetails: one
// record per value of one field (protocol code, start bit, length in bits, value, description). The frame-identifier
// composers list a field's values with their descriptions and store the descriptions the user types; descriptions
// are only added or changed, never removed. Every operation raises CDBException when the database refuses it.
#include <QString>
#include <QVector>

#include <cstdint>
#include <optional>

class CHeaderDetGen;

namespace filters {

// One header field as HeaderDetails names it.
struct HeaderField {
    int32_t protocolId = 0;
    int32_t startBit = 0;
    int32_t lengthInBits = 0;
};

struct HeaderValue {
    int32_t value = 0;
    QString description;
};

// The field's records in the order the database returns them. The set is left open on the field's records.
QVector<HeaderValue> ReadHeaderValues(CHeaderDetGen &set, const HeaderField &field);

// The description stored for one value of the field; none when the value has no record.
std::optional<QString> StoredDescription(CHeaderDetGen &set, const HeaderField &field, int32_t value);

enum class DescriptionWrite { None, Changed, Added };

// Stores the description of one value: an empty text or one equal to the stored text (case counts) writes
// nothing, a different one changes the record, a value without a record gets one. After a write the set is closed
// and opened again on the same record.
DescriptionWrite StoreDescription(CHeaderDetGen &set, const HeaderField &field, int32_t value,
                                  const QString &description);

} // namespace filters
