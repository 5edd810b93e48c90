#pragma once
// The byte order of a channel's signal database: the tag of its data type 10 ("DU-Vavezar", "Intel", "Motorola")
// becomes the channel's byte order code (1, 2, 3); a database without a known tag leaves the code as it was.

// Reads the tag of the database bound to slot into the application's byte order of that slot. The record-set
// layer's exceptions reach the caller.
void ReadSlotByteOrder(int slot);
