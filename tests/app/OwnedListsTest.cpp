// The lists that the application object frees with itself and with each reset, kept by the folders above it:
// each folder's release frees its own list (the program links every release: layers.hooks_installed_in_program).
#include "TestMain.h"

#include "app/LegacyFrameNode.h"
#include "app/OwnedLists.h"
#include "app/TavorlinApp.h"
#include "database/import/DbcImporter.h"
#include "database/import/ImporterHolder.h"
#include "database/import/VectorTxtImporter.h"
#include "filters/RxFilterNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/ProgramGlobals.h"
#include "transmit/AssocFrameList.h"
#include "transmit/TftFrameNode.h"

#include <gtest/gtest.h>

namespace {

TEST(OwnedListsOfTheFolders, TheApplicationFreesTheTransmitFramesAndTheirAssociatedFrames)
{
    TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    ts.pTftHead = new TftFrameNode;
    ts.pTftHead->pNext = new TftFrameNode;
    ts.pTftCurrent = ts.pTftHead->pNext;
    for (int c : {0, 11}) {
        ts.apAssocFrameHead[c] = new AssocFrameHeader;
        ts.apAssocFrameHead[c]->m_pFirst = new AssocFrameNode;
        ts.apAssocFrameCursor[c] = ts.apAssocFrameHead[c];
    }
    TheApp().FreeOwnedLists();
    EXPECT_EQ(ts.pTftHead, nullptr);
    EXPECT_EQ(ts.pTftCurrent, nullptr);
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(ts.apAssocFrameHead[c], nullptr) << c;
        EXPECT_EQ(ts.apAssocFrameCursor[c], nullptr) << c;
    }
}

TEST(OwnedListsOfTheFolders, TheStoreResetFreesTheTransmitFramesHangingOnIt)
{
    // The store is built anew by the reset: a list it still held would be reported by the leak check at the end
    // of this test's process.
    TransmitState &ts = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    ts.pTftHead = new TftFrameNode;
    ts.pTftHead->pNext = new TftFrameNode;
    ResetProgramGlobalsForTest();
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead, nullptr);
}

TEST(OwnedListsOfTheFolders, TheApplicationFreesTheSoftwareReceiveFilterList)
{
    StartRxFilterList();
    AppendRxFilterSpare();
    ASSERT_NE(g_pRxFilterHead, nullptr);
    TheApp().FreeOwnedLists();
    EXPECT_EQ(g_pRxFilterHead, nullptr);
    EXPECT_EQ(g_pRxFilterTail, nullptr);
    EXPECT_EQ(g_pRxFilterCur, nullptr);
}

TEST(OwnedListsOfTheFolders, TheApplicationFreesItsDatabasePart)
{
    CTavorlinApp &app = TheApp();
    app.CreateFixedRecordsets(false);
    app.CreateConversionRecordsets();
    app.m_apLegacyFrames[3] = new LegacyFrameNode;
    app.m_apLegacyFrames[3]->pNext = new LegacyFrameNode;
    app.m_pLegacyFrameCursor = app.m_apLegacyFrames[3];
    app.m_nLegacyFrameCount = 2;
    app.m_pStatisticsSamples = new StatisticsSampleNode;
    app.m_pStatisticsSamples->pNext = new StatisticsSampleNode;
    app.m_pStatisticsCursor = app.m_pStatisticsSamples;
    app.FreeOwnedLists();
    EXPECT_EQ(app.m_pCmdID, nullptr);
    EXPECT_EQ(app.m_pDatType, nullptr);
    EXPECT_EQ(app.m_pConvCmdIdGen, nullptr);
    EXPECT_EQ(app.m_pConvVirtualDevSigGen, nullptr);
    EXPECT_EQ(app.m_apLegacyFrames[3], nullptr);
    EXPECT_EQ(app.m_pLegacyFrameCursor, nullptr);
    EXPECT_EQ(app.m_nLegacyFrameCount, 0);
    EXPECT_EQ(app.m_pStatisticsSamples, nullptr);
    EXPECT_EQ(app.m_pStatisticsCursor, nullptr);
}

TEST(OwnedListsOfTheFolders, TheApplicationFreesTheImportParsersTheDbcOneFirst)
{
    // The DBC parser lent its frames to the text importer's model: its end takes them back from that model
    // before the text importer goes, so neither frees them twice.
    CVectorTxtImporter &txt = TheApp().VectorTxtImporter();
    CDbcImporter &dbc = TheApp().DbcImporter();
    EXPECT_EQ(&txt, &HeldVectorTxtImporter());
    EXPECT_EQ(&dbc, &HeldDbcImporter());
    dbc.pFrameHead = new VectorFrameNode;
    dbc.pFrameTail = dbc.pFrameHead;
    txt.pFrameHead = dbc.pFrameHead;
    txt.pFrameTail = dbc.pFrameTail;
    TheApp().FreeOwnedLists();
    EXPECT_EQ(ExistingVectorTxtImporter(), nullptr);
    // Made anew on the next use, empty.
    EXPECT_EQ(TheApp().VectorTxtImporter().pFrameHead, nullptr);
    EXPECT_EQ(TheApp().DbcImporter().pFrameHead, nullptr);
}

} // namespace
