#pragma once
// State of the editable lists (transmit frame table, frame responder, receive filter table) that other parts read.
#include <QString>

#include <cstdint>

// Control identifier of the editable list that last handled a click, an edit or a change: 1001 the transmit frame
// table, 1112 the frame responder, 1037 the receive filter table. The number editor reads it.
extern uint32_t g_nEditListId;
// The plain item hit of the last click on an editable list (any column); -1 when no item was hit.
extern int32_t g_nEditListHitItem;
// Text, column and row of the last clicked editable cell.
extern QString g_strLastCellText;
extern int32_t g_nLastCellColumn;
extern int32_t g_nLastCellRow;
// The receive filter table dialog is initialised (set by its initialisation, cleared when it closes).
extern uint32_t g_bFilterTableActive;

constexpr uint32_t kTransmitListId = 1001;
constexpr uint32_t kResponderListId = 1112;
constexpr uint32_t kFilterListId = 1037;
