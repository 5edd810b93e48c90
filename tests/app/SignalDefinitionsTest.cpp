// The decoder's signal definition lists built from a channel's signal database and the selected signals.
#include "TestMain.h"

#include "SignalDatabaseBuilder.h"
#include "signals/SignalDefinitions.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "framework/OzmGlobalsMgr.h"
#include "signals/SignalStore.h"

#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>

#include <gtest/gtest.h>

namespace {

// Builds a small signal database for channel 0, selects parameters by id, and checks the linked
// list of definitions that LoadDatabaseCaches leaves at g_apSignalDefHead. SetUp writes and
// registers the database. A test then makes its selection or alters the tables before the load,
// because the load turns both into nodes. The list heads, the data source registry and the channel
// flags are globals shared beyond the fixture, whereas the database file lies in a temporary
// folder of each test.
class SignalDefinitionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("ch1.db"));
        // Two signals of frame 0x100, one state-encoded bit of bit-mapped parameter 30, one embedded.
        testing_support::SignalDatabaseBuilder db(path);
        db.Rows("Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId",
                {{10, "Speed", "SPD", 16, 3},
                 {11, "Gear", "GEAR", 4, 8},
                 {30, "Doors", "DRS", 8, 5},
                 {31, "Door1", "DR1", 1, 6},
                 {40, "Temp", "TMP", 8, 4},
                 {50, "Unknown", "UNK", 8, 2}});
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                {{1, 0, 0, 10}, {2, 2, 4, 11}, {3, 3, 0, 31}, {4, 1, 0, 40}});
        // Frame 256 has two rows, one for each parameter map, so Speed and Gear share it. Frame
        // 768 has map 0 here; its parameter is reached through the EmbeddedId row instead.
        db.Rows("CommandId", "MsgId ProtocolId Acronym PrmMapID",
                {{256, 1, "ENG", 1}, {256, 1, "ENG", 2}, {512, 1, "BODY", 3}, {768, 4, "J18", 0}});
        db.Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId", {{768, 4, 5, 4}});
        db.Rows("TypeScaled", "ParamId UnitId", {{10, 7}});
        db.Rows("TypeSFP", "ParamId UnitId", {{40, 9}});
        db.Rows("TypeStateEncoded", "ParamID InterpListId", {{31, 22}});
        // Ties bit 0 of parameter 30 to the state-encoded parameter 31, which has its own map
        // entry and interpretation list.
        db.Rows("TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded", {{30, 0, 31}});
        CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanOne"), path);
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
    }
    // The registered path points into this test's temporary folder, which goes away with the
    // fixture, so the entry must not outlive it.
    void TearDown() override { CDataSourceRegistry::Instance().Remove(QStringLiteral("DatabaseOnChanOne")); }

    void Select(std::initializer_list<uint32_t> ids)
    {
        for (uint32_t id : ids) {
            DbSignalRecord r;
            r.nParamId = id;
            AppendDbSignal(0, r);
        }
    }
    // Collects the nodes that have a successor; the closing node is left out and handed back
    // through last. An empty result alone is ambiguous: last is null if the channel has no list,
    // and non-null if the list holds just its closing node.
    std::vector<const SignalDefNode *> Nodes(int c = 0, const SignalDefNode **last = nullptr)
    {
        std::vector<const SignalDefNode *> out;
        const SignalDefNode *n = g_apSignalDefHead[c];
        while (n != nullptr && n->pNext != nullptr) {
            out.push_back(n);
            n = n->pNext;
        }
        if (last)
            *last = n;
        return out;
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(SignalDefinitionsTest, NoSelectedSignalsGiveOneEmptyNode)
{
    TheApp().LoadDatabaseCaches();
    const SignalDefNode *last = nullptr;
    EXPECT_TRUE(Nodes(0, &last).empty());
    ASSERT_NE(last, nullptr);
    // Head and closing node are the same, so the list is exactly one node long.
    EXPECT_EQ(g_apSignalDefHead[0], last);
    EXPECT_TRUE(last->strKey.isEmpty());
}

TEST_F(SignalDefinitionsTest, DefinitionsOfTheSelectedSignals)
{
    Select({11, 10, 31, 40, 99});
    TheApp().LoadDatabaseCaches();
    const auto nodes = Nodes();
    ASSERT_EQ(nodes.size(), 4u); // 99 is not in the database; table order decides the list order
    const SignalDefNode &speed = *nodes[0];
    EXPECT_EQ(speed.strKey, QStringLiteral("SPD<>ENG"));
    EXPECT_EQ(speed.nFrameId, 256u);
    EXPECT_EQ(speed.nProtocol, 1u);
    EXPECT_EQ(speed.nStartByte, 0u);
    EXPECT_EQ(speed.nLength, 16u);
    EXPECT_EQ(speed.nDataType, 3);
    EXPECT_EQ(speed.nUnitId, 7u);
    EXPECT_EQ(speed.strChannelName, QStringLiteral("CH#A"));
    const SignalDefNode &gear = *nodes[1];
    EXPECT_EQ(gear.nFrameId, 256u);
    EXPECT_EQ(gear.nStartByte, 2u);
    EXPECT_EQ(gear.nStartBit, 4u);
    EXPECT_EQ(gear.nUnitId, 0u); // new nodes start zeroed
    const SignalDefNode &door = *nodes[2];
    // Parameter 31 was selected, yet the node carries 30, while the key and the interpretation
    // list still come from 31.
    EXPECT_EQ(door.nParamId, 30u); // the bit-mapped parameter
    EXPECT_EQ(door.nInterpListId, 22u);
    EXPECT_EQ(door.strKey, QStringLiteral("DR1<>BODY"));
    const SignalDefNode &temp = *nodes[3];
    // Parameter 40 leads to map 4, the EmbeddedId row gives embedded id 5 in frame 768 of protocol
    // 4, and that frame's CommandId row supplies the acronym J18.
    EXPECT_EQ(temp.nEmbeddedId, 5u);
    EXPECT_EQ(temp.nFrameId, 768u);
    EXPECT_EQ(temp.nProtocol, 4u);
    EXPECT_EQ(temp.nUnitId, 9u);
    EXPECT_EQ(temp.strKey, QStringLiteral("TMP<>J18"));
}

TEST_F(SignalDefinitionsTest, ARebuildReplacesTheListsAndDropsThoseOfChannelsWithoutADatabase)
{
    Select({10});
    TheApp().LoadDatabaseCaches();
    EXPECT_EQ(Nodes().size(), 1u);
    // Plants a one-node list on channel 1, whose database flag SetUp does not set; the test keeps
    // no pointer of its own to delete it.
    g_apSignalDefHead[1] = g_apSignalDefCursor[1] = g_apSignalDefSpare[1] = new SignalDefNode;
    TheApp().LoadDatabaseCaches();
    // Still one definition, not two: the second load does not append to the first.
    EXPECT_EQ(Nodes().size(), 1u);
    EXPECT_EQ(g_apSignalDefHead[1], nullptr);
}

TEST_F(SignalDefinitionsTest, AMissingTableIsReportedAndLeavesTheChannelEmpty)
{
    {
        // The inner block closes this connection before the load opens the file.
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
        // Parameter 10 takes its unit from TypeScaled, so even a table the selection does not need
        // empties the channel.
        db.exec("DROP TABLE TypeSFP;");
    }
    Select({10});
    TheApp().LoadDatabaseCaches();
    // No list at all, unlike the single empty node that an empty selection gives.
    EXPECT_EQ(g_apSignalDefHead[0], nullptr);
    EXPECT_EQ(testing_support::Messages().Count(), 1);
}

// A table that the definitions and the caches both read is reported once.
TEST_F(SignalDefinitionsTest, ATableTheCachesReadTooIsReportedOnce)
{
    {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
        db.exec("DROP TABLE TypeScaled;");
    }
    Select({10});
    TheApp().LoadDatabaseCaches();
    EXPECT_EQ(g_apSignalDefHead[0], nullptr);
    EXPECT_EQ(testing_support::Messages().Count(), 1);
}

} // namespace
