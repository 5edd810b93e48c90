#pragma once
// The LIN protected identifier: the identifier's six bits with its two parity bits. The one rule every part of the
// program uses (description files, device upload, filter configuration, Edit Manually).
#include <cstdint>

namespace lin {

// Bits 0 to 5 the identifier, bit 6 P0 = ID0 ^ ID1 ^ ID2 ^ ID4, bit 7 P1 = !(ID1 ^ ID3 ^ ID4 ^ ID5); an identifier
// above 0x3F is no LIN identifier and gives 0.
uint32_t ProtectedIdentifier(uint32_t id);

} // namespace lin
