#include "automation/ui/FrResp.h"
#include "../harness/TestMain.h"
#include "SignalDatabaseBuilder.h"
#include "UcsTestSupport.h"
#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"

#include <QCheckBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList Line(const char *no, const char *id, const char *channel, const char *kind = "Line#", const char *ref = "1",
                 const char *delay = "0")
{
    return {no,
            id,
            "name",
            "XX XX XX XX XX XX XX XX",
            "CAN - STD",
            channel,
            kind,
            ref,
            delay,
            QString(18, QLatin1Char('2')) + "00100000000",
            QString(64, QLatin1Char('2')) + QString(17, QLatin1Char('2')),
            QString(81, QLatin1Char('2')),
            "1",
            "1"};
}

class FrameResponder : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int c = 0; c < 12; ++c)
            g_astrChannelNames[c] = QStringLiteral("CH#") + QChar(u'A' + c);
        MakeTable({{"ONE", "100"}});
        RegisterFrameResponderDialog();
    }
    void TearDown() override
    {
        FreeFrRespLines();
        FreeTable();
    }
};

} // namespace

TEST_F(FrameResponder, SilentApplyBuildsTheLinesFromTheImage)
{
    CTavorlinApp &app = TheApp();
    g_astrFrRespImage = Line("1", "100", "2") + Line("2", "200", "13", "HotKey", "Ctrl F2", "25");
    app.m_bResponderEnabled = 1;
    app.m_bApplyResponderSilently = 1;
    EXPECT_EQ(RunAppDialog(AppDialog::FrameResponder), CFrResp::IDOK);
    EXPECT_EQ(g_bFrameResponderActive, 1u);
    EXPECT_EQ(app.m_wChangeMask & 0x80, 0); // the silent build changes nothing to save
    ASSERT_NE(g_pFrRespLineHead, nullptr);
    const FrRespLine *a = g_pFrRespLineHead;
    EXPECT_EQ(a->nLineNo, 1u);
    EXPECT_EQ(a->nChannel, 1u); // "2" is the second channel
    EXPECT_EQ(a->strLinkKind, "Line#");
    EXPECT_EQ(a->anIdBitState[18], 0u);
    EXPECT_EQ(a->anIdBitState[20], 1u);
    EXPECT_EQ(a->anIdBitState[0], 2u);
    EXPECT_EQ(a->anDataBitState[63], 2u);
    EXPECT_EQ(a->anDataBitState[80], 2u); // the hidden elements too
    const FrRespLine *b = a->pNext;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->nChannel, kNoChannel); // a channel text that names no channel answers no frame
    EXPECT_EQ(b->nDelayMs, 25u);
    EXPECT_EQ(b->strLinkValue, "Ctrl F2");
    ASSERT_NE(b->pNext, nullptr);
    EXPECT_EQ(b->pNext->pNext, nullptr); // the spare line
    // The image keeps the channel as its number.
    EXPECT_EQ(g_astrFrRespImage.value(5), "2");
}

TEST_F(FrameResponder, IncompleteAndRepeatedLinesKeepTheOldList)
{
    CFrResp dlg;
    dlg.OnInitDialog();
    dlg.SetRows({Line("1", "100", "CH#A")});
    dlg.m_pEnable->setChecked(true);
    dlg.OnOK();
    ASSERT_NE(g_pFrRespLineHead, nullptr);
    FrRespLine *old = g_pFrRespLineHead;

    QStringList incomplete = Line("1", "100", "CH#A");
    incomplete[8] = " ";
    dlg.SetRows({incomplete});
    dlg.OnOK();
    EXPECT_EQ(testing_support::Messages().LastText(), "Frame responder configuration is incomplete.");
    EXPECT_EQ(TheApp().m_bResponderEnabled, 0u);
    EXPECT_EQ(g_pFrRespLineHead, old);

    dlg.SetRows({Line("1", "100", "CH#A"), Line("2", "100", "CH#A", "Line#", "3")});
    dlg.OnOK();
    EXPECT_EQ(testing_support::Messages().LastText(), "Frame IDs cannot be repeated.");
    EXPECT_EQ(g_pFrRespLineHead, old);

    dlg.SetRows({Line("1", "100", "CH#A"), Line("2", "100", "CH#B")});
    dlg.OnOK();
    EXPECT_NE(g_pFrRespLineHead, nullptr);
    EXPECT_EQ(g_pFrRespLineHead->pNext->nChannel, 1u);

    // The same identifier text over other bit states (a mixed nibble shows as one text) is another line.
    QStringList otherStates = Line("2", "100", "CH#A");
    otherStates[9][28] = u'2';
    testing_support::Messages().Clear();
    dlg.SetRows({Line("1", "100", "CH#A"), otherStates});
    dlg.OnOK();
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    ASSERT_NE(g_pFrRespLineHead, nullptr);
    ASSERT_NE(g_pFrRespLineHead->pNext, nullptr);
    EXPECT_EQ(g_pFrRespLineHead->pNext->anIdBitState[28], 2u);
    EXPECT_EQ(g_pFrRespLineHead->anIdBitState[28], 0u);
}

TEST_F(FrameResponder, DeletingRenumbersAndTheLastDeleteDisablesTheSwitch)
{
    CFrResp dlg;
    dlg.SetRows({Line("1", "100", "CH#A"), Line("2", "200", "CH#A"), Line("3", "300", "CH#A")});
    dlg.m_pEnable->setEnabled(true);
    dlg.m_pEnable->setChecked(true);
    dlg.m_pList->selectRow(0);
    dlg.OnDeleteFrame();
    ASSERT_EQ(dlg.m_pList->rowCount(), 2);
    EXPECT_EQ(dlg.m_pList->item(0, 0)->text(), "1");
    EXPECT_EQ(dlg.m_pList->item(0, 1)->text(), "200");
    dlg.m_pList->selectAll();
    dlg.OnDeleteFrame();
    EXPECT_EQ(dlg.m_pList->rowCount(), 0);
    EXPECT_FALSE(dlg.m_pEnable->isChecked());
    EXPECT_FALSE(dlg.m_pEnable->isEnabled());
    dlg.OnDeleteFrame();
    EXPECT_EQ(testing_support::Messages().LastText(), "There are no frames to delete.");
}

TEST_F(FrameResponder, FrameNameComesFromTheChannelDatabase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("resp.db");
    {
        testing_support::SignalDatabaseBuilder db(path);
        db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym RTR_bit DataCount", {{256, 1, "Engine", "ENG", 0, 8}});
    }
    CDbMgr *dbm = CDbMgr::GetInstance();
    dbm->InitSlotNames(12);
    CDataSourceRegistry::Instance().Register(dbm->m_apCmdIdGen[0]->m_strDSN, path);
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
    g_astrFrRespImage = Line("1", "100", "1") + Line("2", "101", "1") + Line("3", "100", "2");
    CFrResp dlg;
    dlg.OnInitDialog();
    ASSERT_EQ(dlg.m_pList->rowCount(), 3);
    EXPECT_EQ(dlg.m_pList->item(0, 2)->text(), "ENG");
    EXPECT_EQ(dlg.m_pList->item(1, 2)->text(), "101"); // no such frame in the database
    EXPECT_EQ(dlg.m_pList->item(2, 2)->text(), "100"); // a channel without a database
    EXPECT_EQ(dlg.m_pList->item(0, 5)->text(), "CH#A");
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 0;
}

TEST_F(FrameResponder, OnlyALineNumberWithinTheTableMakesTheResponderAvailable)
{
    // The table holds one row: a link to it counts, one past it or a hot key does not.
    struct Case {
        const char *kind;
        const char *ref;
        uint32_t available;
    } cases[] = {{"Line#", "1", 1}, {"Line#", "2", 0}, {"HotKey", "1", 0}};
    for (const Case &c : cases) {
        TheApp().m_bResponderAvailable = 0;
        g_astrFrRespImage = Line("1", "100", "1", c.kind, c.ref);
        CFrResp dlg;
        dlg.OnInitDialog();
        EXPECT_EQ(TheApp().m_bResponderAvailable, c.available) << c.kind << " " << c.ref;
        dlg.OnCancel();
    }
}

TEST_F(FrameResponder, OkMarksTheResponderUnsavedAndCancelTakesOnlyThatMarkBack)
{
    CTavorlinApp &app = TheApp();
    app.m_wChangeMask = 0x41;
    app.m_bConfigSaved = 1;
    {
        CFrResp dlg;
        dlg.OnInitDialog();
        dlg.SetRows({Line("1", "100", "CH#A")});
        dlg.OnOK();
    }
    EXPECT_EQ(app.m_wChangeMask, 0xC1);
    EXPECT_EQ(app.m_bConfigSaved, 0);
    CFrResp dlg;
    dlg.OnInitDialog();
    dlg.OnCancel();
    EXPECT_EQ(app.m_wChangeMask, 0x41);
}
