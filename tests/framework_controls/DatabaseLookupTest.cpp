/*
 * Checks the path from the texts of a frame row to its acronym: PrepareAcronymQuery parses the
 * texts, and LookupFrameAcronym searches the channel's database, falling back to the identifier
 * text. A CCmdIdGen record set finds its file by a data source name, so a test registers that name
 * in CDataSourceRegistry before opening. The registry and CDbMgr are shared by the whole process,
 * so tests register a fresh file and initialise the slots themselves.
 */
#include "TestMain.h"

#include "SignalDatabaseBuilder.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/CmdIdGen.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "transmit/AcronymLookup.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// A channel database with the frame table and a few frames.
QString MakeFrameDatabase(const QTemporaryDir &dir)
{
    const QString path = dir.filePath("chan1.db");
    testing_support::SignalDatabaseBuilder db(path);
    // Three rows share identifier 256, so only identifier, protocol and remote flag together pick
    // one: ENG1 is a data frame, ENGR a remote one, OTH another protocol.
    db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym RTR_bit RepetationRate PrmMapID DataCount",
            {{256, 1, "Engine", "ENG1", 0, 100, 3, 8},
             {256, 1, "Engine request", "ENGR", -1, 0, 0, 0},
             {256, 2, "Other", "OTH", 0, 0, 0, 8},
             {1, 1, "Quote", "Q'1", 0, 0, 0, 8}});
    return path;
}
} // namespace

TEST(CmdIdGen, FilterValuesAreBoundNotSpliced)
{
    QTemporaryDir dir;
    CDataSourceRegistry::Instance().Register("DatabaseOnChanOne", MakeFrameDatabase(dir));
    CCmdIdGen set;
    set.m_strDSN = "databaseonchanone"; // names are matched without case
    set.SetFrameFilter(256, 1, false);
    EXPECT_FALSE(set.m_strFilter.contains("256"));
    set.Open();
    ASSERT_FALSE(set.IsEOF());
    EXPECT_EQ(set.m_Acronym, "ENG1");
    EXPECT_EQ(set.m_DataCount, 8);
    EXPECT_FALSE(set.m_RTR_bit);
    set.MoveNext();
    EXPECT_TRUE(set.IsEOF());
    set.Close();
    set.SetFrameFilter(256, 1, true); // a remote frame stored as any non-zero value
    set.Open();
    EXPECT_EQ(set.m_Acronym, "ENGR");
    EXPECT_TRUE(set.m_RTR_bit);
    EXPECT_EQ(set.GetRecordCount(), 1);
}

TEST(CmdIdGen, OutsideTextInTheFilterValuesCannotChangeTheQuery)
{
    QTemporaryDir dir;
    CDataSourceRegistry::Instance().Register("DatabaseOnChanOne", MakeFrameDatabase(dir));
    CCmdIdGen set;
    set.m_strDSN = "DatabaseOnChanOne";
    set.m_strFilter = "[Acronym] = ?";
    // Spliced into the text, this value would end its own quote and add a condition that is true
    // for all four rows; bound, it is one literal that no acronym equals.
    set.m_filterParams = {QString("x' OR '1'='1")};
    set.Open();
    EXPECT_TRUE(set.IsEOF());
    EXPECT_EQ(set.GetRecordCount(), 0);
}

TEST(CmdIdGen, FailuresRaiseDatabaseExceptions)
{
    CCmdIdGen set;
    set.m_strDSN = "Unregistered";
    EXPECT_THROW(set.Open(), CDBException);
    QTemporaryDir dir;
    // The name is known this time, but the directory in its path does not exist, so the failure
    // comes from opening the file.
    CDataSourceRegistry::Instance().Register("Bad", dir.filePath("missing/none.db"));
    set.m_strDSN = "Bad";
    EXPECT_THROW(set.Open(), CDBException);
    EXPECT_FALSE(set.IsOpen());
}

TEST(DbMgr, SlotsAreNamedAndRecreated)
{
    CDbMgr *db = CDbMgr::GetInstance();
    db->InitSlotNames(12);
    // Slots count from 0 while the names count from One, so slot 4 is Five.
    EXPECT_EQ(db->m_apCmdIdGen[4]->m_strDSN, "DatabaseOnChanFive");
    db->DeleteRecordsets(4);
    EXPECT_EQ(db->m_apCmdIdGen[4], nullptr);
    db->DeleteRecordsets(4); // nothing left: nothing happens
    db->CreateRecordsets(4);
    db->DeleteRecordsets(4);
    db->CreateRecordsets(4);
    ASSERT_NE(db->m_apCmdIdGen[4], nullptr);
    EXPECT_FALSE(db->m_apCmdIdGen[4]->IsOpen());
    EXPECT_EQ(db->m_apCmdIdGen[4]->m_strDSN, "DatabaseOnChanFive");
    EXPECT_EQ(db->m_astrDbFileNames.size(), 12);
}

TEST(AcronymLookup, RowTextsBecomeTheQuery)
{
    const QStringList names = {"CH#A", "CH#B", "CH#C"};
    const framework::AcronymQuery q = framework::PrepareAcronymQuery("100", "CAN - STD", "CH#B", "64", names);
    EXPECT_EQ(q.msgId, 256);
    EXPECT_EQ(q.protocolCode, 1);
    EXPECT_EQ(q.channelIndex, 1);
    EXPECT_TRUE(q.remoteFrame);
    // Parsing takes the leading hex digits and stops at the first other character: "1fZ" gives
    // 0x1F, or 31. An unknown protocol becomes -1, and an unknown channel falls back to index 0.
    const framework::AcronymQuery none = framework::PrepareAcronymQuery("1fZ", "Bogus", "CH#Q", "63", names);
    EXPECT_EQ(none.msgId, 0x1F);
    EXPECT_EQ(none.protocolCode, -1);
    EXPECT_EQ(none.channelIndex, 0);
    EXPECT_FALSE(none.remoteFrame);
    // A row whose flags cell is empty or blank is a data frame; the channel and identifier still count.
    for (const QString &flags : {QString(), QString("  ")}) {
        const framework::AcronymQuery blank = framework::PrepareAcronymQuery("2A", "CAN - STD", "CH#C", flags, names);
        EXPECT_EQ(blank.msgId, 0x2A);
        EXPECT_EQ(blank.channelIndex, 2);
        EXPECT_FALSE(blank.remoteFrame);
    }
}

TEST(AcronymLookup, OnlyTheChannelsTheCardHasAreLookedUpByName)
{
    for (int i = 0; i < 12; ++i)
        g_astrChannelNames[i] = QString("Bus%1").arg(i + 7);
    // Twelve names are set but only the first m_nChannelCount are returned: a count of 3 gives
    // Bus7 to Bus9, a count of 0 an empty list.
    TheApp().m_nChannelCount = 3;
    EXPECT_EQ(framework::LogicalChannelNames(), QStringList({"Bus7", "Bus8", "Bus9"}));
    TheApp().m_nChannelCount = 0;
    EXPECT_EQ(framework::LogicalChannelNames(), QStringList());
}

TEST(AcronymLookup, FoundFrameGivesItsAcronymElseTheIdentifierText)
{
    QTemporaryDir dir;
    CDataSourceRegistry::Instance().Register("DatabaseOnChanOne", MakeFrameDatabase(dir));
    CDbMgr *db = CDbMgr::GetInstance();
    db->InitSlotNames(12);
    // remoteFrame keeps its default, a data frame, which is why 256 finds ENG1 and not ENGR.
    framework::AcronymQuery q;
    q.channelIndex = 0;
    q.protocolCode = 1;
    q.msgId = 256;
    EXPECT_EQ(framework::LookupFrameAcronym(q, true, "100"), "ENG1");
    EXPECT_EQ(framework::LookupFrameAcronym(q, false, "100"), "100");
    q.msgId = 257;
    EXPECT_EQ(framework::LookupFrameAcronym(q, true, "101"), "101");
    q.protocolCode = -1;
    EXPECT_EQ(framework::LookupFrameAcronym(q, true, "101"), "101");
    q.channelIndex = 1; // slot 2 has no registered database: the identifier is shown
    q.protocolCode = 1;
    q.msgId = 256;
    EXPECT_EQ(framework::LookupFrameAcronym(q, true, "100"), "100");
}
