#pragma once
// The fields of a diagnostic identifier as the identifier viewer shows them: a 29-bit CAN identifier in the
// legislated or the enhanced layout, or a three-byte J1850 header.
#include <cstdint>

enum class DiagIdLayout { Legislated, Enhanced, J1850 };

struct DiagIdFields {
    uint32_t priority = 0;
    uint32_t second = 0; // legislated and J1850: the destination address; enhanced: the source address
    uint32_t third = 0;  // legislated and J1850: the source address; enhanced: the destination address
};

// The bits the fields do not show, kept from the identifier as opened.
constexpr uint32_t kLegislatedKeepMask = 0x3FF0000;
constexpr uint32_t kEnhancedKeepMask = 0x3C00000;

DiagIdFields SplitDiagId(uint32_t id, DiagIdLayout layout);
uint32_t ComposeDiagId(const DiagIdFields &fields, DiagIdLayout layout, uint32_t legislatedKeep, uint32_t enhancedKeep);
