#pragma once
// The embedded identifiers of one frame (its EmbeddedId rows, each with a parameter map of its own): the three kinds
// the editor keeps (embedded identifiers, J1850 secondary identifiers, packet identifiers), their texts, checks and
// the database work of adding, editing and deleting one entry. Every operation is one transaction on the slot's
// data source; new keys are those the database assigns.
#include <QString>

#include <cstdint>
#include <vector>

namespace frameedit {

enum class EmbeddedIdMode { Embedded, Secondary, Dpid };

// DPID while the packet identifier page runs the editor; secondary for the J1850 protocols 3 to 5.
EmbeddedIdMode ModeOfEditor(bool dpidEditMode, int code);

struct EmbeddedIdTexts {
    unsigned captionHead, valueLabel, listLabel;
    unsigned blank, invalid, outOfRange, duplicate, editRange;
    uint32_t highest; // values run from 1 to this
};
// invalid is the text for a character that is no hexadecimal digit (63909 for DPIDs of diagnostic frames).
EmbeddedIdTexts TextsOfMode(EmbeddedIdMode mode, bool diagFrameMode);

// "0A" or "0A - Door" (the description trimmed; nothing after a blank one).
QString EntryText(uint32_t value, const QString &description);
// The display name in the caption: beyond 20 characters the first three, "..\" and the part after the last separator.
QString EditorDisplayName(const QString &path);

// The checks of a typed value without the database: blank, hexadecimal digits, range; 0 when it passes. trim: the
// blank test takes the trimmed text.
unsigned CheckEmbeddedIdText(EmbeddedIdMode mode, bool diagFrameMode, const QString &text, bool trim);

struct EmbeddedIdEntry {
    uint32_t value = 0;
    QString description; // as stored
};
std::vector<EmbeddedIdEntry> ListEmbeddedIds(int slot, uint32_t msgId, int code);

// Adds the entry with a new parameter map (and for J1850 - 3H frames its "Q bit" and "C bit" signals); 0 when
// stored, else the duplicate message (nothing written).
unsigned AddEmbeddedId(int slot, uint32_t msgId, int code, EmbeddedIdMode mode, uint32_t value,
                       const QString &description);
// Changes the entry's value and description; 0 when stored, the duplicate message when the new value is taken.
// Raises CFrameGone (nothing written) when the entry is no longer stored.
unsigned EditEmbeddedId(int slot, uint32_t msgId, int code, EmbeddedIdMode mode, uint32_t oldValue, uint32_t newValue,
                        const QString &description);
// Deletes the entry's row and the placements of its map; its map, parameters and their rows stay. False when the
// entry is no longer stored.
bool DeleteEmbeddedId(int slot, uint32_t msgId, int code, uint32_t value);

} // namespace frameedit
