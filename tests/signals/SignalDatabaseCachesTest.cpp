// The signal database caches built from the channel databases by LoadDatabaseCaches: what each builder copies,
// the spare node that closes every list, the slots without a database, and the frame-id cache rebuilt on its
// own on the user-interface thread.
#include "signals/SignalDatabaseCaches.h"
#include "PumpUntil.h"
#include "SignalDatabaseBuilder.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "signals/SignalStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

template <typename T>
std::vector<const T *> Nodes(const T *head)
{
    std::vector<const T *> out;
    for (const T *n = head; signal_cache::Filled(n); n = n->pNext)
        out.push_back(n);
    return out;
}

// The spare node closes the list: the last node, empty, without successor.
template <typename T>
bool EndsInSpare(const T *head)
{
    if (head == nullptr)
        return false;
    while (head->pNext != nullptr)
        head = head->pNext;
    return true;
}

class SignalDatabaseCachesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Channel 3's database: a scaled parameter with two scaled rows, an SFP parameter, a state-encoded one
        // with real interpretation values, two bit-mapped parameters whose bits are described by 31, 32 and 33
        // (33 has no Parameters row), an ASCII one with a delimiter, a BCD one without, a parameter that no signal
        // uses, and a state-encoded one whose values lie at and beyond the ends of 64 bits.
        const QString path = dir.filePath(QStringLiteral("ch3.db"));
        testing_support::SignalDatabaseBuilder db(path);
        db.Rows("Parameters", "ParamId ParameterName LengthInBits DataTypeId",
                {{10, "Speed", 16, 3},
                 {11, "Volt", 32, 4},
                 {12, "Gear", 4, 6},
                 {20, "Doors", 8, 5},
                 {21, "Lamps", 8, 5},
                 {31, "Door1", 1, 6},
                 {32, "Lamp1", 2, 6},
                 {40, "Text", 16, 2},
                 {41, "Code", 8, 7},
                 {13, "Mode", 64, 6},
                 {50, "Unused", 8, 8}});
        db.Rows("TypeScaled",
                "ParamId Resolution Offset LowerLimit UpperLimit UserLowerLimit UserUpperLimit "
                "SignedFlag UnitId",
                {{10, 0.5, 10.0, -5.0, 100.0, -1.0, 50.0, 1, 7},
                 {10, 2.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0, 8},
                 {50, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0, 0}});
        db.Rows("TypeSFP", "ParamId UnitId", {{11, 8}});
        db.Rows("Units", "UnitID UnitDescript", {{7, "km/h"}, {8, "V"}});
        // Speed keeps a state row of an earlier type: only state-encoded parameters read theirs.
        db.Rows("TypeStateEncoded", "ParamID InterpListId", {{12, 40}, {31, 41}, {32, 42}, {13, 44}, {10, 45}});
        db.Rows("Interpretations", "InterpListId Value Interpretation",
                {{40, 2.9, "Second"},
                 {40, -2.9, "Reverse"},
                 {41, 1.0, "Open"},
                 {42, 3.0, "Full"},
                 {43, 1.0, "X"},
                 {44, 9223372036854775807.0, "Top"}, // 2^63 as a real
                 {44, 1e30, "Far"},
                 {44, -9223372036854775808.0, "Bottom"},
                 {44, -1e30, "Below"},
                 {45, 1.0, "Stale"}});
        db.Rows("TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded", {{21, 2, 32}, {20, 0, 31}, {20, 1, 33}});
        db.Rows("TypeAsciiDelimited", "ParamID Delimeter", {{40, ";"}});
        db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym RTR_bit PrmMapID",
                {{256, 1, "Engine", "ENG", 0, 1}, {512, 2, "Body", "BDY", 1, 2}});
        CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanThree"), path);
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[2] = 1;
        TheApp().m_nChannelCount = 12;
    }
    void TearDown() override
    {
        CDataSourceRegistry::Instance().Remove(QStringLiteral("DatabaseOnChanThree"));
        TheApp().FreeDatabaseCaches();
    }
    static void Select(int slot, std::initializer_list<uint32_t> ids)
    {
        for (uint32_t id : ids) {
            DbSignalRecord r;
            r.nParamId = id;
            AppendDbSignal(slot, r);
        }
    }
    QTemporaryDir dir;
};

TEST_F(SignalDatabaseCachesTest, EachBuilderCopiesTheRowsItsParametersNeed)
{
    Select(2, {10, 11, 12, 20, 21, 40, 41});
    TheApp().LoadDatabaseCaches();

    // The scaled row the filtered look-up makes current, once; 50 is used by no signal.
    const auto scaled = Nodes(g_apScaledTypeHead[2]);
    ASSERT_EQ(scaled.size(), 1u);
    EXPECT_EQ(scaled[0]->nParamId, 10u);
    EXPECT_EQ(scaled[0]->dResolution, 0.5);
    EXPECT_EQ(scaled[0]->dOffset, 10.0);
    EXPECT_EQ(scaled[0]->dLowerLimit, -5.0);
    EXPECT_EQ(scaled[0]->dUpperLimit, 100.0);
    EXPECT_EQ(scaled[0]->dUserLowerLimit, -1.0);
    EXPECT_EQ(scaled[0]->dUserUpperLimit, 50.0);
    EXPECT_EQ(scaled[0]->bSigned, 1u);
    EXPECT_EQ(scaled[0]->nUnitId, 7u);
    EXPECT_TRUE(EndsInSpare(g_apScaledTypeHead[2]));

    const auto sfp = Nodes(g_apSfpTypeHead[2]);
    ASSERT_EQ(sfp.size(), 1u);
    EXPECT_EQ(sfp[0]->nUnitId, 8u);
    const auto units = Nodes(g_apUnitHead[2]);
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[1]->lValue, 8);
    EXPECT_EQ(units[1]->strText, QStringLiteral("V"));

    // Interpretation values cut toward zero: 2.9 is 2, -2.9 is -2.
    const auto interps = Nodes(g_apInterpretationHead[2]);
    ASSERT_EQ(interps.size(), 2u);
    EXPECT_EQ(interps[0]->nValue, 2);
    EXPECT_EQ(interps[1]->nValue, -2);
    EXPECT_EQ(interps[1]->strInterpretation, QStringLiteral("Reverse"));
    const auto states = Nodes(g_apStateEncodedTypeHead[2]);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]->nInterpListId, 40u);

    // The BCD parameter has no delimiter row and gets no node.
    const auto delimiters = Nodes(g_apAsciiDelimiterHead[2]);
    ASSERT_EQ(delimiters.size(), 1u);
    EXPECT_EQ(delimiters[0]->lValue, 40);
    EXPECT_EQ(delimiters[0]->strText, QStringLiteral(";"));

    // Bit-mapped: parameter order (20 before 21, as the parameter list holds them), then bit order.
    const auto bitTypes = Nodes(g_apBitMappedTypeHead[2]);
    ASSERT_EQ(bitTypes.size(), 3u);
    EXPECT_EQ(bitTypes[0]->nParamIdStateEncoded, 31u);
    EXPECT_EQ(bitTypes[1]->nParamIdStateEncoded, 33u);
    EXPECT_EQ(bitTypes[2]->nParamIdStateEncoded, 32u);
    const auto bitStates = Nodes(g_apBitMappedStateEncodingHead[2]);
    ASSERT_EQ(bitStates.size(), 2u);
    EXPECT_EQ(bitStates[0]->nInterpListId, 41u);
    EXPECT_EQ(bitStates[1]->nInterpListId, 42u);
    const auto bitInterps = Nodes(g_apBitMappedInterpretationHead[2]);
    ASSERT_EQ(bitInterps.size(), 2u);
    EXPECT_EQ(bitInterps[0]->strInterpretation, QStringLiteral("Open"));
    EXPECT_EQ(bitInterps[1]->strInterpretation, QStringLiteral("Full"));
    // The bit of 33, which has no Parameters row, gets no bit-parameter node.
    const auto bitParams = Nodes(g_apBitParamHead[2]);
    ASSERT_EQ(bitParams.size(), 2u);
    EXPECT_EQ(bitParams[0]->nParamId, 20u);
    EXPECT_EQ(bitParams[0]->strParameterName, QStringLiteral("Door1"));
    EXPECT_EQ(bitParams[0]->nLengthInBits, 1u);
    EXPECT_EQ(bitParams[0]->nStartBitNumber, 0u);
    EXPECT_EQ(bitParams[1]->nParamId, 21u);
    EXPECT_EQ(bitParams[1]->nParamIdStateEncoded, 32u);
    EXPECT_EQ(bitParams[1]->nLengthInBits, 2u);
    EXPECT_EQ(bitParams[1]->nStartBitNumber, 2u);

    // Every frame of slot 2 carries channel 3.
    const auto frames = Nodes(g_apFrameIdHead[2]);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1]->nMsgId, 512u);
    EXPECT_EQ(frames[1]->strMsgName, QStringLiteral("Body"));
    EXPECT_EQ(frames[1]->nProtocolId, 2u);
    EXPECT_EQ(frames[1]->strAcronym, QStringLiteral("BDY"));
    EXPECT_EQ(frames[1]->bRtrBit, 1u);
    for (const FrameIdNode *f : frames)
        EXPECT_EQ(f->nChannel, 3u);

    // Channel 4 has no database: its heads stay null after the full rebuild.
    EXPECT_EQ(g_apScaledTypeHead[3], nullptr);
    EXPECT_EQ(g_apFrameIdHead[3], nullptr);
    EXPECT_EQ(g_apUnitHead[3], nullptr);
}

// Without a monitored signal the lists built from the parameter list are the spare alone, while the bit
// parameters, units and frames still hold what their tables give.
TEST_F(SignalDatabaseCachesTest, AnEmptyParameterListLeavesOnlyTheTableScans)
{
    TheApp().LoadDatabaseCaches();
    ASSERT_NE(g_apParamListHead[2], nullptr);
    EXPECT_EQ(g_apParamListHead[2]->pNext, nullptr);
    for (const void *spareOnly :
         {static_cast<const void *>(g_apScaledTypeHead[2]), static_cast<const void *>(g_apSfpTypeHead[2]),
          static_cast<const void *>(g_apInterpretationHead[2]), static_cast<const void *>(g_apStateEncodedTypeHead[2]),
          static_cast<const void *>(g_apAsciiDelimiterHead[2]), static_cast<const void *>(g_apBitMappedTypeHead[2]),
          static_cast<const void *>(g_apBitMappedStateEncodingHead[2]),
          static_cast<const void *>(g_apBitMappedInterpretationHead[2])})
        EXPECT_NE(spareOnly, nullptr);
    EXPECT_TRUE(Nodes(g_apScaledTypeHead[2]).empty());
    EXPECT_TRUE(Nodes(g_apBitMappedStateEncodingHead[2]).empty());
    EXPECT_TRUE(Nodes(g_apBitMappedInterpretationHead[2]).empty());
    EXPECT_EQ(Nodes(g_apBitParamHead[2]).size(), 2u);
    EXPECT_EQ(Nodes(g_apUnitHead[2]).size(), 2u);
    EXPECT_EQ(Nodes(g_apFrameIdHead[2]).size(), 2u);
    // The readers' look-ups find nothing and read no spare.
    EXPECT_EQ(FindScaledType(3, 0), nullptr);
    EXPECT_EQ(FindUnit(3, 0), nullptr);
    EXPECT_NE(FindUnit(3, 7), nullptr);
}

// The frame-id cache rebuilt on its own replaces the list (the old nodes are released: the leak checker of the
// test build catches a list left behind), and a request from another thread is served on the UI thread.
TEST_F(SignalDatabaseCachesTest, FrameIdsRebuiltOnTheirOwnOnTheUserInterfaceThread)
{
    TheApp().LoadDatabaseCaches();
    const FrameIdNode *before = g_apFrameIdHead[2];
    ASSERT_EQ(Nodes(before).size(), 2u);
    ASSERT_NE(CTavorlinAppDatabase::s_pfnCacheFrameIds, nullptr);
    CTavorlinAppDatabase::s_pfnCacheFrameIds();
    EXPECT_EQ(Nodes(g_apFrameIdHead[2]).size(), 2u);
    EXPECT_EQ(g_apScaledTypeHead[3], nullptr);

    // Asked from a worker: nothing changes there; the rebuild comes on this thread.
    TheApp().FreeDatabaseCaches();
    std::thread worker([] { CTavorlinAppDatabase::s_pfnCacheFrameIds(); });
    worker.join();
    EXPECT_EQ(g_apFrameIdHead[2], nullptr);
    ASSERT_TRUE(testing_support::PumpUntil([] { return g_apFrameIdHead[2] != nullptr; }));
    EXPECT_EQ(Nodes(g_apFrameIdHead[2]).size(), 2u);
}

// A selected bit's own parameter brings the bit-mapped parameter it belongs to into the parameter list.
TEST_F(SignalDatabaseCachesTest, ASelectedBitBringsItsBitMappedParameter)
{
    Select(2, {31});
    TheApp().LoadDatabaseCaches();
    std::vector<uint32_t> ids;
    for (const ParamListNode *p : Nodes(g_apParamListHead[2]))
        ids.push_back(p->nParamId);
    EXPECT_EQ(ids, (std::vector<uint32_t>{20, 31})) << "in the order of the Parameters table";
    ASSERT_EQ(Nodes(g_apBitMappedTypeHead[2]).size(), 2u);
    EXPECT_EQ(Nodes(g_apBitMappedTypeHead[2])[0]->nParamId, 20u);
}

// Interpretation values at and past the ends of 64 bits are held at the nearest end, never wrapped.
TEST_F(SignalDatabaseCachesTest, ValuesBeyondSixtyFourBitsAreHeldAtTheEnds)
{
    Select(2, {13});
    TheApp().LoadDatabaseCaches();
    std::vector<std::pair<QString, int64_t>> got;
    for (const InterpretationNode *n : Nodes(g_apInterpretationHead[2]))
        got.emplace_back(n->strInterpretation, n->nValue);
    const std::vector<std::pair<QString, int64_t>> want = {{QStringLiteral("Top"), INT64_MAX},
                                                           {QStringLiteral("Far"), INT64_MAX},
                                                           {QStringLiteral("Bottom"), INT64_MIN},
                                                           {QStringLiteral("Below"), INT64_MIN}};
    EXPECT_EQ(got, want);
}

// The look-ups take channels 1 to 12 and refuse the others; the units' slot also gets its database's record
// sets.
TEST_F(SignalDatabaseCachesTest, TheLookUpsServeChannelsOneToTwelve)
{
    Select(2, {10, 11});
    TheApp().LoadDatabaseCaches();
    const ScaledTypeNode *scaled = FindScaledType(3, 10);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->dResolution, 0.5);
    const SfpTypeNode *sfp = FindSfpType(3, 11);
    ASSERT_NE(sfp, nullptr);
    EXPECT_EQ(sfp->nUnitId, 8u);
    const ValueTextNode *unit = FindUnit(3, 8);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->strText, QStringLiteral("V"));
    EXPECT_EQ(FindScaledType(4, 10), nullptr);
    EXPECT_EQ(FindSfpType(4, 11), nullptr);
    EXPECT_EQ(FindUnit(4, 8), nullptr);
    for (uint32_t channel : {0u, 13u, 0xFFFFFFFFu}) {
        EXPECT_EQ(FindScaledType(channel, 10), nullptr) << channel;
        EXPECT_EQ(FindSfpType(channel, 11), nullptr) << channel;
        EXPECT_EQ(FindUnit(channel, 8), nullptr) << channel;
    }
    EXPECT_NE(CDbMgr::GetInstance()->m_apUnitsGen[2], nullptr);
}

// The first and the last channel are built as any other.
TEST_F(SignalDatabaseCachesTest, TheFirstAndTheLastChannelAreBuilt)
{
    const QString path = dir.filePath(QStringLiteral("ch3.db"));
    CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanOne"), path);
    CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanTwelve"), path);
    uint32_t *associated = COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated;
    associated[0] = associated[11] = 1;
    for (int slot : {0, 11})
        Select(slot, {10, 11, 12, 20, 40});
    TheApp().LoadDatabaseCaches();
    associated[0] = associated[11] = 0;
    CDataSourceRegistry::Instance().Remove(QStringLiteral("DatabaseOnChanOne"));
    CDataSourceRegistry::Instance().Remove(QStringLiteral("DatabaseOnChanTwelve"));
    for (int slot : {0, 11}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(Nodes(g_apParamListHead[slot]).size(), 5u);
        EXPECT_EQ(Nodes(g_apBitMappedTypeHead[slot]).size(), 2u);
        EXPECT_EQ(Nodes(g_apScaledTypeHead[slot]).size(), 1u);
        EXPECT_EQ(Nodes(g_apInterpretationHead[slot]).size(), 2u);
        EXPECT_EQ(Nodes(g_apUnitHead[slot]).size(), 2u);
        EXPECT_EQ(Nodes(g_apSfpTypeHead[slot]).size(), 1u);
        EXPECT_EQ(Nodes(g_apAsciiDelimiterHead[slot]).size(), 1u);
        EXPECT_EQ(Nodes(g_apStateEncodedTypeHead[slot]).size(), 1u);
        EXPECT_EQ(Nodes(g_apBitMappedStateEncodingHead[slot]).size(), 1u);
        EXPECT_EQ(Nodes(g_apBitMappedInterpretationHead[slot]).size(), 1u);
        EXPECT_EQ(Nodes(g_apBitParamHead[slot]).size(), 2u);
        EXPECT_EQ(Nodes(g_apFrameIdHead[slot]).size(), 2u);
    }
}

// Asked on the user-interface thread, the frame-id rebuild happens there and then, and nothing is left posted to
// run again later.
TEST_F(SignalDatabaseCachesTest, ARebuildAskedOnTheUserInterfaceThreadIsNotPostedAgain)
{
    CTavorlinAppDatabase::s_pfnCacheFrameIds();
    EXPECT_EQ(Nodes(g_apFrameIdHead[2]).size(), 2u);
    TheApp().FreeDatabaseCaches();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(g_apFrameIdHead[2], nullptr);
}

} // namespace
