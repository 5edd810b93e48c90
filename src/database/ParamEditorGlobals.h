#pragma once
// The state that the signal editors pass between their dialogs: the Add Signal dialog, the interpretations
// dialog and the data type editors.
#include "database/FrameEditorGlobals.h"

#include <QString>

#include <cstdint>

// Who opened the state-encoded or boolean editor: "Main" (the signal editor's Edit), "Insert" (the Add Signal
// dialog's "&Insert"), "Edit" (the editors themselves).
extern QString g_strStateEditorMode;
// Where the state-encoded editor writes a new bit-mapped entry: "AddPrm" (the Add Signal dialog's entry list),
// "BitMap" (the bit-mapped signal editor's).
extern QString g_strStateEditorSource;
// The bit-mapped signal whose entries are being added: its ParamId and its length in bits.
extern int32_t g_nBitMapParamId;
extern int g_nBitMapLength;
// The same ParamId as decimal text, which the state-encoded editor writes into the entry's TypeBitMapped row.
extern QString g_strBitMapParamId;
// The ParamId of the signal the Add Signal dialog saved last.
extern int32_t g_nSavedParamId;
// The interpretation list being edited: its id (and as decimal text) and its signal's length in bits.
extern int32_t g_nIntpListId;
extern QString g_strIntpListId;
extern int g_nIntpSignalLength;
// "True" while the Add Signal dialog fills its fields at start-up: changes then leave "&Save" as it is.
extern QString g_strInitialFill;
// The in-place monitor's sub-item editing lock that the Add Signal dialog and the state-encoded editor set.
extern QString g_strInPlaceEditLock;
