#pragma once
// The writes of the Add Signal dialog, without windows: a new signal with every row of its data type in one
// transaction (a failure rolls all of it back and hands over the database's error text), the copy of another
// signal's interpretations into a new list, and the removal of one bit-mapped entry. Every key is the one the
// database gives the row it inserts. Also the number reading and the raw range of the scaled fields.
#include <QString>

#include <cstdint>

// The DataTypeId of a type text ("ASC" 2, "SNM" 3, "SFP" 4, "BMP" 5, "ENM" 6, "BCD" 7, "UNM" 8, "BLN" 9), 0 for any
// other text.
int DataTypeIdOfText(const QString &type);

struct NewSignal {
    int nSlot = 0;
    int32_t nPrmMapId = 0;
    QString strName;
    QString strAcronym;
    QString strComment;
    int nStartByte = 0;
    int nStartBit = 0;
    int nLength = 0;
    int nDataTypeId = 0;
    // SFP, SNM and UNM: the unit (added to Units when no row has this exact text).
    QString strUnit;
    // SNM and UNM: the TypeScaled values.
    double dResolution = 1;
    double dOffset = 0;
    double dLowerLimit = 0;
    double dUpperLimit = 0;
    double dDefaultValue = 0;
    bool bSigned = false;
};

struct SavedSignal {
    int32_t nParamId = 0;
    int32_t nInterpListId = 0; // ENM and BLN
};

enum class SaveFailure { None, Database, StateEncodedRow };

// Writes Parameters and ParameterMapDetails, and by type: Units (when new) with TypeSFP or TypeScaled; InterpList
// named after the signal with TypeStateEncoded (ENM, BLN) and for BLN the interpretations 0 "False" and 1 "True".
// On failure nothing of it stays; *error is the database's text and the result tells which write failed.
SaveFailure SaveNewSignal(const NewSignal &signal, SavedSignal *saved, QString *error);

// Copies every interpretation of the lists of sourceParamId into targetListId, in their order, in one transaction.
// Returns false with *error on a database failure (nothing written); *copied is 0 when the source has none.
bool CopyInterpretations(int slot, int32_t sourceParamId, int32_t targetListId, int *copied, QString *error);

// Removes the bit-mapped entry at startBitNumber of paramId: its TypeBitMapped row, the TypeStateEncoded row of the
// entry's signal and that row's InterpList row (its Interpretations rows stay). One transaction; false with *error.
bool DeleteBitMappedEntry(int slot, int32_t paramId, int startBitNumber, QString *error);

// A field's text as one number: blanks around it are allowed, anything else after the number is not ("1-2").
bool ReadWholeNumber(const QString &text, double *value);

// The raw range of a scaled signal of length bits: highest 2^n - 1 unsigned or 2^(n-1) - 1 signed, lowest
// -2^(n-1) signed or 0; computed in floating point for every length up to 80.
void ScaledRawRange(int length, bool isSigned, double *lowest, double *highest);
