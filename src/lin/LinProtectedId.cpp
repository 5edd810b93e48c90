#include "lin/LinProtectedId.h"

namespace lin {

uint32_t ProtectedIdentifier(uint32_t id)
{
    if (id > 0x3F)
        return 0;
    const auto bit = [id](int n) { return (id >> n) & 1u; };
    const uint32_t p0 = bit(0) ^ bit(1) ^ bit(2) ^ bit(4);
    const uint32_t p1 = (bit(1) ^ bit(3) ^ bit(4) ^ bit(5)) ^ 1u;
    return id | (p0 << 6) | (p1 << 7);
}

} // namespace lin
