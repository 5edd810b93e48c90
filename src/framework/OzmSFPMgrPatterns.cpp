// The trigger pattern matchers: identifier nibbles and data nibbles or bytes against a frame condition.
#include "framework/OzmSFPMgr.h"

#include "framework/TriggerRecord.h"

namespace {

// The data is the left operand: operator 2 with data 3 and pattern 5 holds.
bool Relation(uint8_t op, uint32_t data, uint32_t pattern)
{
    switch (op) {
    case 0: return data == pattern;
    case 1: return data != pattern;
    case 2: return data < pattern;
    case 3: return data > pattern;
    case 4: return data <= pattern;
    case 5: return data >= pattern;
    default: return true; // no test
    }
}

} // namespace

int COzmSFPMgr::MatchIdPattern(uint32_t id, const FrameTriggerCondition &c) const
{
    for (int k = 0; k < 8; ++k) {
        // Entry 0 is the lowest nibble, so for 0x123 it is compared with 3. A mask of 0 makes both
        // sides 0, and that nibble fits any identifier.
        const uint32_t n = (id >> (4 * k)) & 0xF;
        if ((n & c.FrameNibblesMask[k]) != (uint32_t(c.FrameNibbles[k]) & c.FrameNibblesMask[k]))
            return 0;
    }
    return 1;
}

int COzmSFPMgr::MatchDataPattern(const uint8_t *data, const FrameTriggerCondition &c) const
{
    if (data == nullptr)
        return 0;
    for (int b = 0; b < 10; ++b) {
        // All ten bytes are read unless a mismatch ends the loop early, so the caller's buffer
        // must hold ten even for a shorter frame.
        const uint32_t nibbles[2] = {uint32_t(data[b] >> 4), uint32_t(data[b] & 0xF)};
        switch (c.TriggerValueType) {
        case 0:
        case 1:
            for (int h = 0; h < 2; ++h) {
                // The high nibble comes first: the low nibble of byte 3 is entry 7.
                const int e = 2 * b + h;
                const uint32_t mask = c.DataNibblesMask[e];
                // An untested nibble must be skipped before the comparison, because operator 1
                // would see 0 against 0 and reject the frame.
                if (mask == 0)
                    continue;
                const uint32_t d = nibbles[h] & mask;
                const uint32_t p = c.DataNibbles[e] & mask;
                const bool ok = c.TriggerValueType == 0 ? d == p : Relation(c.NibbleOperator[e], d, p);
                if (!ok)
                    return 0;
            }
            break;
        case 2: {
            // Joins two nibble entries into one byte, 0xA and 0x5 giving 0xA5; the mask is joined
            // the same way.
            const uint32_t pattern = ((uint32_t(c.DataNibbles[2 * b]) << 4) + c.DataNibbles[2 * b + 1]) & 0xFF;
            const uint32_t mask = ((uint32_t(c.DataNibblesMask[2 * b]) << 4) + c.DataNibblesMask[2 * b + 1]) & 0xFF;
            if (mask == 0)
                continue;
            if (!Relation(c.ByteOperator[b], data[b] & mask, pattern & mask))
                return 0;
            break;
        }
        // Any other value type tests nothing, so the result is a match.
        default: break;
        }
    }
    return 1;
}
