#pragma once
// The removal of one signal of a parameter map with everything that belongs to it alone: its type rows (by its
// DataTypeId: TypeAsciiDelimited, TypeScaled, TypeSFP, the bit-mapped entries with their state-encoded signals and
// lists, TypeStateEncoded with its interpretation list), its ParameterMapDetails row in this map, its Parameters row
// and its VirtualDevSig rows. One transaction: a failure leaves the database as it was.
#include <QString>

#include <cstdint>

enum class SignalDeleteResult {
    Deleted,
    NotFound, // no map row at the place, or its signal is not the one of that acronym: nothing is deleted
    Failed,   // the database refused: nothing is deleted, *error holds its text
};

// *deletedParamId (when given) takes the ParamId of the deleted signal.
SignalDeleteResult DeleteSignalRows(int slot, int32_t prmMapId, int startByte, int startBit, const QString &acronym,
                                    QString *error, int32_t *deletedParamId = nullptr);
