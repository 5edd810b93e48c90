// The one LIN protected identifier rule, and every part of the program that shows or sends one following it.
#include "lin/LinProtectedId.h"
#include "filters/FilterPattern.h"
#include "lin/LdfParser.h"
#include "transmit/RawEditRules.h"

#include <gtest/gtest.h>

namespace {

// The parity bits computed bit by bit from the parity formulas of the LIN protected identifier.
uint32_t Expected(uint32_t id)
{
    const auto b = [id](int n) { return (id >> n) & 1u; };
    const uint32_t p0 = b(0) ^ b(1) ^ b(2) ^ b(4);
    const uint32_t p1 = 1u - (b(1) ^ b(3) ^ b(4) ^ b(5));
    return id | p0 << 6 | p1 << 7;
}

TEST(LinProtectedId, EveryIdentifierGetsItsParityAndNothingAboveTheRangeDoes)
{
    for (uint32_t id = 0; id <= 0x3F; ++id)
        EXPECT_EQ(lin::ProtectedIdentifier(id), Expected(id)) << id;
    EXPECT_EQ(lin::ProtectedIdentifier(0x00), 0x80u);
    EXPECT_EQ(lin::ProtectedIdentifier(0x01), 0xC1u);
    EXPECT_EQ(lin::ProtectedIdentifier(0x3C), 0x3Cu);
    EXPECT_EQ(lin::ProtectedIdentifier(0x3F), 0xBFu); // the highest identifier: P0 0, P1 1
    EXPECT_EQ(lin::ProtectedIdentifier(0x40), 0u);
    EXPECT_EQ(lin::ProtectedIdentifier(0x7F), 0u);
    EXPECT_EQ(lin::ProtectedIdentifier(0xFFFFFFFF), 0u);
}

TEST(LinProtectedId, TheDescriptionFilesTheFilterAndEditManuallyAgree)
{
    for (uint32_t id : {0x00u, 0x01u, 0x22u, 0x3Cu, 0x3Fu, 0x40u, 0x41u, 0x7Fu, 0xC1u, 0xFFu}) {
        EXPECT_EQ(uint32_t(ComputeLinProtectedId(uint8_t(id))), lin::ProtectedIdentifier(id)) << id;
        EXPECT_EQ(filters::LinProtectedId(id), lin::ProtectedIdentifier(id)) << id;
        EXPECT_EQ(rawedit::ComputeProtectedId(id), lin::ProtectedIdentifier(id)) << id;
    }
}

} // namespace
