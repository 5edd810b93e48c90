#include "diagnostics/DiagIdFields.h"

DiagIdFields SplitDiagId(uint32_t id, DiagIdLayout layout)
{
    switch (layout) {
    case DiagIdLayout::Legislated: return {(id >> 26) & 0x7, (id >> 8) & 0xFF, id & 0xFF};
    case DiagIdLayout::Enhanced: return {(id >> 26) & 0x7, (id >> 11) & 0x7FF, id & 0x7FF};
    case DiagIdLayout::J1850: return {(id >> 21) & 0x7, (id >> 8) & 0xFF, id & 0xFF};
    }
    return {};
}

uint32_t ComposeDiagId(const DiagIdFields &f, DiagIdLayout layout, uint32_t legislatedKeep, uint32_t enhancedKeep)
{
    switch (layout) {
    case DiagIdLayout::Legislated: return (f.priority << 26) | (f.second << 8) | f.third | legislatedKeep;
    case DiagIdLayout::Enhanced: return (f.priority << 26) | (f.second << 11) | f.third | enhancedKeep;
    case DiagIdLayout::J1850: return (f.priority << 21) | (f.second << 8) | f.third | legislatedKeep;
    }
    return 0;
}
