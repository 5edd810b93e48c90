// A new data count for a stored frame: every signal's end counts, in the frame's bit numbering (the forward rule
// without one), over the frame's own map or the maps of its embedded identifiers; zero refused for a frame with
// embedded identifiers.
#include "SignalDatabaseBuilder.h"
#include "database/DataCountCheck.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/SignalBitNumbering.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::SignalDatabaseBuilder;
using namespace frameedit;

constexpr int kSlot = 7;

TEST(SignalBitNumbering, EndBytesInEachOrder)
{
    const struct {
        int order, byte, bit, length, end;
    } cases[] = {
        {0, 0, 7, 8, 1},  {0, 1, 3, 12, 3}, {0, 0, 0, 1, 1}, {0, 0, 7, 32, 4}, {0, 0, 7, 2, 1},
        {2, 0, 7, 2, 2},  {2, 0, 0, 8, 1},  {2, 1, 4, 12, 3}, {1, 0, 7, 8, 1}, {1, 0, 0, 9, 2},
        {3, 0, 0, 8, 1},  {3, 0, 7, 2, 2},  {3, 2, 4, 4, 3},
    };
    for (const auto &c : cases) {
        const int end = c.order == 0 ? ForwardEndByte(c.byte, c.bit, c.length)
                                     : SignalBitNumbering{uint32_t(c.order)}.EndByte(c.byte, c.bit, c.length);
        EXPECT_EQ(end, c.end) << c.order << " " << c.byte << "/" << c.bit << " " << c.length;
    }
    EXPECT_EQ(NumberingOfFrame(1, 3).byteOrder, 3u);
    EXPECT_FALSE(NumberingOfFrame(1, 0).IsKnown());
    EXPECT_EQ(NumberingOfFrame(6, 3).byteOrder, 2u); // J1939 is Intel whatever the database says
    EXPECT_EQ(NumberingOfFrame(8, 1).byteOrder, 2u);
    EXPECT_EQ(NumberingOfFrame(5, 2).byteOrder, 1u);
}

class DataCountCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDbMgr::GetInstance()->InitSlotNames(12);
        path = dir.filePath(QStringLiteral("d.db"));
        builder = std::make_unique<SignalDatabaseBuilder>(path);
        builder->Rows("CommandId", "MsgId ProtocolId MsgName EmbeddedIDFlag DiagFlag RTR_bit PrmMapID DataCount",
                      {{0x100, 1, "AB", 0, 0, 0, 1, 8},
                       {0x101, 1, "Short", 0, 0, 0, 2, 8},
                       {0x102, 1, "Empty", 0, 0, 0, 3, 8},
                       {0x200, 1, "Emb", 1, 0, 0, 0, 8},
                       {0x18FEF100, 6, "J", 0, 0, 0, 1, 8},
                       {0x30, 8, "L", 0, 0, 0, 1, 8},
                       {0x7E0, 1, "Diag", 0, 1, 0, 2, 8},
                       {0x7E1, 1, "Diag2", 0, 2, 0, 2, 8}})
            .Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId", {{0x200, 1, 1, 4}, {0x200, 1, 2, 5}})
            .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                  {{1, 0, 7, 1}, {1, 2, 7, 2}, {2, 1, 3, 3}, {4, 1, 7, 2}, {5, 5, 7, 2}})
            .Rows("Parameters", "ParamId LengthInBits", {{1, 32}, {2, 8}, {3, 12}});
        CDataSourceRegistry::Instance().Register(QString::fromLatin1(CDbMgr::kSlotDsnNames[kSlot]), path);
    }
    unsigned Check(uint32_t id, int code, int count, int byteOrder = 0, bool embedded = false)
    {
        DataCountRequest r;
        r.msgId = id;
        r.code = code;
        r.newDataCount = count;
        r.byteOrder = byteOrder;
        r.usesEmbedded = embedded;
        return CheckDataCountAgainstSignals(kSlot, r);
    }
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<SignalDatabaseBuilder> builder;
};

TEST_F(DataCountCheckTest, EverySignalsEndCounts)
{
    // A (0/7, 32 bits) ends at 4, B (2/7, 8 bits) at 3: 3 is refused now.
    EXPECT_EQ(Check(0x100, 1, 3), 63327u);
    EXPECT_EQ(Check(0x100, 1, 4), 0u);
    EXPECT_EQ(Check(0x100, 1, 0), 63327u);
    EXPECT_EQ(Check(0x101, 1, 2), 63327u);
    EXPECT_EQ(Check(0x101, 1, 3), 0u);
    for (const int n : {0, 1, 8})
        EXPECT_EQ(Check(0x102, 1, n), 0u) << n;
    EXPECT_EQ(Check(0x999, 1, 0), 0u); // not stored
}

TEST_F(DataCountCheckTest, TheSameSignalsInTheOtherNumberings)
{
    // Intel: A at 0/7 of 32 bits runs from bit 7 on: 5 bytes. Backward Motorola the same; forward Motorola 4.
    EXPECT_EQ(Check(0x100, 1, 4, 2), 63327u);
    EXPECT_EQ(Check(0x100, 1, 5, 2), 0u);
    EXPECT_EQ(Check(0x100, 1, 4, 3), 63327u);
    EXPECT_EQ(Check(0x100, 1, 5, 3), 0u);
    EXPECT_EQ(Check(0x100, 1, 4, 1), 0u);
    // J1939 and LIN frames are Intel whatever the database's order.
    EXPECT_EQ(Check(0x18FEF100, 6, 4, 1), 63327u);
    EXPECT_EQ(Check(0x18FEF100, 6, 5, 1), 0u);
    EXPECT_EQ(Check(0x30, 8, 4, 1), 63327u);
}

// The diagnostic box decides which frames are looked at: a diagnostic frame (any flag but 0) only with it, a normal
// frame only without it.
TEST_F(DataCountCheckTest, TheDiagnosticFlagPicksTheFrame)
{
    const struct {
        uint32_t id;
        bool diagnostic;
        unsigned refusal; // for a data count of 2 (the signal of map 2 ends at byte 3)
    } cases[] = {
        {0x7E0, true, 63327}, {0x7E0, false, 0}, {0x7E1, true, 63327},
        {0x7E1, false, 0},    {0x101, false, 63327}, {0x101, true, 0},
    };
    for (const auto &c : cases) {
        DataCountRequest r;
        r.msgId = c.id;
        r.code = 1;
        r.diagnostic = c.diagnostic;
        r.newDataCount = 2;
        EXPECT_EQ(CheckDataCountAgainstSignals(kSlot, r), c.refusal) << std::hex << c.id << " " << c.diagnostic;
    }
}

TEST_F(DataCountCheckTest, EmbeddedMapsAndZero)
{
    EXPECT_EQ(Check(0x200, 1, 0, 0, true), 63326u);
    EXPECT_EQ(Check(0x200, 1, 5, 0, true), 63327u);
    EXPECT_EQ(Check(0x200, 1, 6, 0, true), 0u);
    EXPECT_EQ(Check(0x200, 1, 6, 0, false), 0u);
    // The boxes decide the filter: a remote frame asked for finds no row and accepts.
    DataCountRequest r;
    r.msgId = 0x200;
    r.code = 1;
    r.usesEmbedded = true;
    r.remote = true;
    EXPECT_EQ(CheckDataCountAgainstSignals(kSlot, r), 0u);
}

// A place whose signal row is missing ends nowhere: the signals that are stored decide.
TEST_F(DataCountCheckTest, APlaceWithoutItsSignalIsNotCounted)
{
    builder->Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{3, 6, 7, 99}, {3, 0, 7, 2}});
    EXPECT_EQ(Check(0x102, 1, 1), 0u);
    EXPECT_EQ(Check(0x102, 1, 0), 63327u);
}

// Only the twelve slots are looked at, the first and the last included; the check leaves none of the slot's sets
// open, also when a read fails.
TEST_F(DataCountCheckTest, TheTwelveSlotsAndTheSetsLeftClosed)
{
    CDbMgr *mgr = CDbMgr::GetInstance();
    const auto anyOpen = [mgr](int slot) {
        for (CSlotRecordset *set : mgr->SlotRecordsets(slot))
            if (set != nullptr && set->IsOpen())
                return true;
        return false;
    };
    DataCountRequest r;
    r.msgId = 0x100;
    r.code = 1;
    r.newDataCount = 3;
    for (const int slot : {-1, 12})
        EXPECT_EQ(CheckDataCountAgainstSignals(slot, r), 0u) << slot;
    for (const int slot : {0, 11}) {
        CDataSourceRegistry::Instance().Register(QString::fromLatin1(CDbMgr::kSlotDsnNames[slot]), path);
        EXPECT_EQ(CheckDataCountAgainstSignals(slot, r), 63327u) << slot;
        EXPECT_FALSE(anyOpen(slot)) << slot;
        CDataSourceRegistry::Instance().Remove(QString::fromLatin1(CDbMgr::kSlotDsnNames[slot]));
    }
    EXPECT_EQ(CheckDataCountAgainstSignals(kSlot, r), 63327u);
    EXPECT_FALSE(anyOpen(kSlot));
    builder->Exec("DROP TABLE Parameters");
    EXPECT_ANY_THROW(CheckDataCountAgainstSignals(kSlot, r));
    EXPECT_FALSE(anyOpen(kSlot));
}

} // namespace
