// The per-channel frame name lists built from the channels' signal databases.
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/FrameNameNode.h"
#include "monitor/bufferfiles/TavorlinViewCore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString MakeFrameDatabase(const QTemporaryDir &dir)
{
    const QString path = dir.filePath("chan2.db");
    testing_support::SignalDatabaseBuilder db(path);
    db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym RTR_bit RepetationRate PrmMapID DataCount",
            {{256, 1, "Engine", "ENG1", 0, 100, 3, 8},
             {256, 1, "Engine request", "ENGR", -1, 0, 0, 0},
             {419361024, 6, "EEC1", "EEC1", 0, 0, 0, 8}});
    return path;
}

TEST(FrameNameLists, ChannelsWithADatabaseGetAListEndingInASpareNode)
{
    QTemporaryDir dir;
    CDbMgr *db = CDbMgr::GetInstance();
    db->InitSlotNames(12);
    CDataSourceRegistry::Instance().Register(db->m_apCmdIdGen[1]->m_strDSN, MakeFrameDatabase(dir));
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[1] = 1;
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[4] = 1; // associated, but its database cannot open

    CTavorlinViewCore view;
    view.BuildFrameNameLists();
    view.BuildFrameNameLists(); // built again: the earlier lists are freed, not kept twice
    for (int ch : {1, 3, 4})
        EXPECT_EQ(view.m_apNameHead[ch], nullptr) << ch;
    ASSERT_NE(view.m_apNameHead[5], nullptr);
    EXPECT_EQ(view.m_apNameHead[5]->pNext, nullptr); // the spare node alone

    std::vector<const CFrameNameNode *> nodes;
    for (const CFrameNameNode *n = view.m_apNameHead[2]; n != nullptr; n = n->pNext)
        nodes.push_back(n);
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[0]->m_dwMsgId, 256u);
    EXPECT_EQ(nodes[0]->m_strMsgName, QStringLiteral("Engine"));
    EXPECT_EQ(nodes[0]->m_strAcronym, QStringLiteral("ENG1"));
    EXPECT_EQ(nodes[0]->m_nChannel, 1u);
    EXPECT_EQ(nodes[0]->m_dwProtocolId, 1u);
    EXPECT_EQ(nodes[0]->m_bRtr, 0u);
    EXPECT_EQ(nodes[1]->m_bRtr, 1u);
    EXPECT_EQ(nodes[2]->m_dwMsgId, 419361024u);
    EXPECT_EQ(nodes[3]->pNext, nullptr);
    EXPECT_TRUE(nodes[3]->m_strAcronym.isEmpty());
    EXPECT_EQ(view.m_apNameTail[2], nodes[3]);
    db->Reset();
}

} // namespace
