#pragma once
// What the data type editors read and write, without windows: the signal's Parameters row, its TypeScaled row and
// the units at opening; and one Save of a scaled signal as one transaction on the slot's database (Parameters,
// TypeScaled, a unit typed anew, the position row), every set opened inside it. A failure rolls all of it back and
// hands over the database's text.
#include "database/TypeEditorRules.h"

#include <QString>
#include <QStringList>

#include <cstdint>

struct TypeEditorCommon {
    bool bFound = false; // the signal has its Parameters row
    QString strName;
    QString strAcronym;
    QString strComment;
    int nLength = 0;
    int nStartByte = 0;
    int nStartBit = 0;
};

// The signal's Parameters row; bFound false when it has none. Raises CDBException.
TypeEditorCommon LoadTypeEditorSignal(int slot, int32_t paramId);

struct ScaledData {
    bool bFound = false; // the signal has a TypeScaled row (the last of several wins)
    double dResolution = 0;
    double dOffset = 0;
    double dLowerLimit = 0;
    double dUpperLimit = 0;
    double dDefaultValue = 0;
    int32_t nUnitId = 0;
};

// The signal's TypeScaled row. Raises CDBException.
ScaledData LoadScaledData(int slot, int32_t paramId);

// The unit box at opening: the units of unitId first (*ownCount of them), then the others sorted (letter case
// ignored).
QStringList UnitBoxEntries(int slot, int32_t unitId, int *ownCount);

// True when a unit has exactly this description (letter case counts).
bool UnitExists(int slot, const QString &unit);

struct ScaledSave {
    TypeEditorCommon common;
    double dResolution = 0;
    double dOffset = 0;
    double dLowerLimit = 0;
    double dUpperLimit = 0;
    double dDefaultValue = 0;
    QString strUnit;       // the unit box's text, trimmed
    bool bAddUnit = false; // typed into the box: added to Units when no unit has this exact text
    int nOrigStartByte = 0;
    int nOrigStartBit = 0;
};

struct TypeEditorWrite {
    bool bFailed = false;
    QString strError;
    bool bParametersWritten = false; // false: the signal has no Parameters row and nothing was written
    bool bPositionWritten = false;   // false: no map row at the original position, the position stays
};

// One Save of a UNM or SNM signal: Parameters (name, acronym, comment, length), every TypeScaled row of the signal
// with the unit of strUnit, the unit when new, and the map row at the original position moved to the new one.
TypeEditorWrite WriteScaledSignal(const TypeEditorSignal &signal, const ScaledSave &save);

// The unit of the signal's TypeSFP row (the first); false when it has none. Raises CDBException.
bool LoadSfpUnitId(int slot, int32_t paramId, int32_t *unitId);

// One Save of a signal without type data (ASC, BCD) or of an SFP signal (withSfpUnit): Parameters, for SFP every
// TypeSFP row of the signal with the unit whose description is unit exactly (added first when addUnit and no unit
// has it), and the signal's own map row at the original position moved to the new one.
TypeEditorWrite WritePlainSignal(const TypeEditorSignal &signal, const TypeEditorCommon &fields, int origStartByte,
                                 int origStartBit, bool withSfpUnit = false, const QString &unit = QString(),
                                 bool addUnit = false);
