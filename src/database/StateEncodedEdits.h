#pragma once
// What the state-encoded, boolean and bit-mapped editors read and write, without windows: a signal's interpretation
// list and the test of its values against a shorter length (exact up to 80 bits); the Saves of a frame's ENM or BLN
// signal; the bit signals of a bit-mapped signal: their occupancy inside the parent, the uniqueness of their names
// among the parent's bit signals, their insertion and edit; and the bit-mapped signal's Save with its pending
// deletions. Each write is one transaction whose sets are opened inside it; a failure rolls all of it back and hands
// over the database's text.
#include "database/TypeEditorRules.h"
#include "database/TypeEditorWrites.h"

#include <QString>

#include <cstdint>
#include <vector>

// The InterpListId of the signal's TypeStateEncoded row; false when it has none. Raises CDBException.
bool StateEncodedListOf(int slot, int32_t paramId, int32_t *listId);

// True when the signal's list holds a value above 2^length - 1. Raises CDBException.
bool InterpretationsExceedLength(int slot, int32_t paramId, int length);

// 2^length - 1 as upper-case hexadecimal digits, exact for every length up to 80.
QString LargestValueHex(int length);

struct StateEncodedWrite {
    bool bFailed = false;
    QString strError;
    bool bPositionWritten = false;  // the signal's own map row at its original place was moved
    bool bParametersWritten = false;
    bool bListFound = false;        // the signal has a TypeStateEncoded row (nListId)
    bool bDescriptionWritten = false;
    int32_t nListId = 0;

    // Every row of the Save existed: the layout list is refreshed.
    bool Complete() const { return bPositionWritten && bParametersWritten && bListFound && bDescriptionWritten; }
};

// The Save of a frame's ENM or BLN signal: its map row (found by map, ParamId and the original place), then its
// Parameters row, then the Description of its interpretation list; a missing row ends the writes there.
StateEncodedWrite WriteStateEncodedSignal(const TypeEditorSignal &signal, const TypeEditorCommon &fields,
                                          int origStartByte, int origStartBit);

// ---- bit signals

// The offsets the parent's bit signals take (the one of excludeParamId left out). Raises CDBException.
OccupancyMap BitSignalOccupancy(int slot, int32_t parentParamId, int32_t excludeParamId);

// True when another bit signal of the parent has this name (acronym false: acronym), compared exactly.
bool BitSignalNameTaken(int slot, const QString &text, bool name, int32_t parentParamId, int32_t ownParamId);

struct BitSignalWrite {
    bool bFailed = false;
    QString strError;
    int32_t nParamId = 0; // Insert: the new bit signal
    int32_t nListId = 0;
    bool bBitRowWritten = false;
    bool bParametersWritten = false;
    bool bListFound = false;
    bool bDescriptionWritten = false;
};

// A new bit signal of the parent at offset: its Parameters row (data type 6), TypeBitMapped, InterpList named after
// it and TypeStateEncoded, each key the one its insert got.
BitSignalWrite InsertBitSignal(int slot, int32_t parentParamId, int offset, const TypeEditorCommon &fields);

// An existing bit signal: its TypeBitMapped row at origOffset moved to offset, its Parameters row, its list's
// Description; a missing row ends the writes there.
BitSignalWrite EditBitSignal(int slot, int32_t parentParamId, int32_t bitParamId, int origOffset, int offset,
                             const TypeEditorCommon &fields);

struct BitSignalRow {
    int32_t nParamIdStateEncoded = 0;
    int nOffset = 0;
    int nLength = 0;       // 0 without a Parameters row
    bool bListed = false;  // has its Parameters row: shown in the list
    QString strName;
    QString strAcronym;
};

// Every TypeBitMapped row of the parent, in the table's order. Raises CDBException.
std::vector<BitSignalRow> LoadBitSignals(int slot, int32_t parentParamId);

// The ParamIdStateEncoded of the parent's bit signal at offset, 0 for none. Raises CDBException.
int32_t BitSignalAt(int slot, int32_t parentParamId, int offset);

struct BitMappedSave {
    bool bWriteSignal = false;       // the signal's fields were changed
    TypeEditorCommon fields;
    int nOrigStartByte = 0;
    int nOrigStartBit = 0;
    std::vector<int> anDeleteOffsets; // bit signals removed from the list, waiting for this Save
};

struct BitMappedWrite {
    bool bFailed = false;
    QString strError;
    bool bParametersWritten = false;
    bool bPositionWritten = false;
    int nDeleted = 0; // bit signals whose rows were removed
};

// The bit-mapped signal's Save: its Parameters and map rows, or the pending deletions, each bit signal's rows in
// the order Interpretations, InterpList, TypeStateEncoded, Parameters, TypeBitMapped.
BitMappedWrite WriteBitMappedSignal(const TypeEditorSignal &signal, const BitMappedSave &save);
