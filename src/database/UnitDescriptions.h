#pragma once
// The unit descriptions of a channel's database without windows: the list, the exact duplicate test (the table's
// text filter ignores case, the test does not), the in-use test over the whole of TypeSFP and TypeScaled, and the
// add, rename and delete, each one transaction with bound values. Reads raise CDBException; the writes hand the
// database's text over.
#include <QString>
#include <QStringList>

#include <cstdint>

QStringList UnitDescriptions(int slot);

// True when a unit other than excludeUnitId (0: none) has exactly this description.
bool UnitDescriptionTaken(int slot, const QString &text, int32_t excludeUnitId = 0);

// The UnitID of the first unit with exactly this description, 0 for none.
int32_t UnitIdOfDescription(int slot, const QString &text);

// True when a TypeSFP or TypeScaled row uses a unit with exactly this description, whatever filter other code left
// on the slot's sets.
bool UnitDescriptionInUse(int slot, const QString &text);

bool AddUnitDescription(int slot, const QString &text, QString *error);
bool RenameUnit(int slot, int32_t unitId, const QString &text, QString *error);
// Deletes every unit with exactly this description.
bool DeleteUnitDescription(int slot, const QString &text, QString *error);
