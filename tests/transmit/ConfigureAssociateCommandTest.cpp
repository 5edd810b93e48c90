// Configure Associate Frame of the transmit frame table view: its menu state, and what OK and Cancel of the dialog
// leave behind.
#include "TransmitViewTestSupport.h"

#include "app/CmdUI.h"
#include "app/TavorlinApp.h"
#include "framework/ui/controls/ComboNotifyEdit.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/ConfigAssociateFrame.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace transmit_test;

namespace {

class ConfigureAssociateCommandTest : public OfflineTableTest {
protected:
    void SetUp() override
    {
        OfflineTableTest::SetUp();
        TheApp().m_nChannelMask = 0x1;
        TheApp().m_nChannelCount = 12;
        TheApp().m_bTftEdited = 0;
        TheApp().m_bTftDataSaveStatus = 0;
        TheApp().m_wChangeMask = 0;
    }
    void TearDown() override
    {
        SetConfigAssociateFrameRunner(nullptr);
        OfflineTableTest::TearDown();
    }
};

bool Enabled(const CTransmitView &view)
{
    CCmdUI cmd;
    view.OnUpdateConfigureAssociateFrame(&cmd);
    return cmd.enabled.value_or(false);
}

TEST_F(ConfigureAssociateCommandTest, UsableWhileStoppedWithRows)
{
    CTransmitView view;
    EXPECT_FALSE(Enabled(view)); // no rows
    view.SetViewRows(NumberedRows(1));
    EXPECT_TRUE(Enabled(view));
    g_bOffline = 0;
    EXPECT_FALSE(Enabled(view));
    g_bOffline = 1;
}

TEST_F(ConfigureAssociateCommandTest, CancelChangesNothing)
{
    TheApp().m_bUcsEnabled = 1;
    CTransmitView view;
    view.SetViewRows(NumberedRows(2));
    const auto before = view.ViewRows();
    SetConfigAssociateFrameRunner([](CConfigAssociateFrame &d) {
        d.reject();
        return d.result();
    });
    view.OnConfigureAssociateFrame();
    EXPECT_EQ(view.ViewRows(), before);
    EXPECT_EQ(TheApp().m_bTftEdited, 0u);
    EXPECT_EQ(TheApp().m_bTftDataSaveStatus, 0u);
    EXPECT_EQ(TheApp().m_wChangeMask & kTftChangeBit, 0);
    EXPECT_EQ(TheApp().m_bUcsEnabled, 1u);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    EXPECT_EQ(AssocFrameList::Find(1, "CAN - STD"), nullptr);
}

TEST_F(ConfigureAssociateCommandTest, OkMarksTheTableChangedAndSwitchesTheResponderAndSchedulerOff)
{
    TheApp().m_bResponderEnabled = 1;
    TheApp().m_bUcsEnabled = 1;
    CTransmitView view;
    view.SetViewRows(NumberedRows(2));
    const auto before = view.ViewRows();
    SetConfigAssociateFrameRunner([](CConfigAssociateFrame &d) {
        d.m_cbFrameId->setEditText("123");
        d.m_edFrameName->setText("Lead");
        d.OnOK();
        return d.result();
    });
    view.OnConfigureAssociateFrame();
    ASSERT_NE(AssocFrameList::Find(1, "CAN - STD"), nullptr);
    EXPECT_EQ(AssocFrameList::Find(1, "CAN - STD")->m_strFrameId, "123");
    EXPECT_EQ(view.ViewRows(), before);
    EXPECT_EQ(TheApp().m_bTftEdited, 1u);
    EXPECT_EQ(TheApp().m_bTftDataSaveStatus, 1u);
    EXPECT_EQ(TheApp().m_wChangeMask & kTftChangeBit, kTftChangeBit);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63441});
    EXPECT_EQ(TheApp().m_bResponderEnabled, 0u);
    EXPECT_EQ(TheApp().m_bUcsEnabled, 0u);
}

} // namespace
