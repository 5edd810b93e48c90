#pragma once
// State of the editable lists (transmit frame table, frame responder, receive filter table) that other parts read.
#include <cstdint>

// Control identifier of the editable list clicked last: 1001 the transmit frame table, 1112 the frame responder,
// another value the receive filter table.
extern uint32_t g_nActiveEditListId;

constexpr uint32_t kTransmitListId = 1001;
constexpr uint32_t kResponderListId = 1112;
