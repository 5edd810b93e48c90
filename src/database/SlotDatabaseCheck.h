#pragma once
// Whether the database bound to a slot is a signal database of this program's current form: it has the Units and
// Parameters tables and a TvlVersion of "1.0". A file of another kind is reported with its message ("not in
// Tavorlin format", or the old-format message) and its record sets are released.
bool ValidateSlotDatabase(int slot);
