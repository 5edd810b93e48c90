#pragma once
// An entry of the setup dialog's identifier lists: the identifier, optionally followed by " - " and its name.
#include <QString>

#include <cstdint>

// Splits the trimmed entry at its first " - ": the trimmed identifier before it and the trimmed description after
// it, hyphens inside the description kept ("7E0 - Engine-Main" gives "7E0" and "Engine-Main"). An entry without
// " - " is all identifier.
void SplitIdEntry(const QString &entry, QString *id, QString *description);
// The identifier of a hexadecimal text ("%X": leading blanks, digits up to the first other character), 0 when the
// text starts with no digit.
uint32_t HexIdOf(const QString &text);
