// The frame responder's table as the filter configuration dialog reaches it: through the provider the responder
// installs at start-up, and not at all without one.
#include "FliterConfigFixture.h"

#include "../harness/TestMain.h"
#include "automation/ui/FrResp.h"
#include "filters/ui/ResponderLineTable.h"
#include "framework/ui/controls/NotifyEdit.h"

#include <QPushButton>

using namespace fltcfg_test;

namespace {

class ResponderLineTableTest : public FliterConfigTest {
protected:
    void TearDown() override
    {
        InstallResponderLineTable(); // the program's wiring, as the test main left it
        FliterConfigTest::TearDown();
    }
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int r = 0; r < responder->m_pList->rowCount(); ++r)
            texts << responder->m_pList->item(r, column)->text();
        return texts;
    }
};

} // namespace

TEST_F(ResponderLineTableTest, TheInstalledProviderGivesTheOpenResponderDialogsTable)
{
    InstallResponderLineTable();
    g_pFrameResponderDlg = nullptr;
    EXPECT_EQ(ResponderLineTable(), nullptr);
    g_pFrameResponderDlg = responder.get();
    EXPECT_EQ(ResponderLineTable(), responder->m_pList);
}

TEST_F(ResponderLineTableTest, WithoutAProviderTheDialogLeavesTheResponderLinesAlone)
{
    SetResponderLineTableProvider(nullptr);
    ResponderMode(false, 1);
    EXPECT_EQ(ResponderLineTable(), nullptr);
    {
        CFliterConfig d;
        d.m_nChannel = 0;
        ASSERT_TRUE(d.OnInitDialog());
        EXPECT_EQ(d.m_edtFilterNo->text(), QString()); // no line number read
        SelectProtocol(d, "CAN - STD");
        d.m_edtId->setText(QStringLiteral("7E8"));
        d.m_btnOK->click();
        ASSERT_EQ(d.Result(), CFliterConfig::IDOK);
    }
    EXPECT_EQ(Column(9), QStringList({"c9", "c9", "c9"})); // no pattern written
    {
        CFliterConfig d;
        d.m_nChannel = 0;
        ASSERT_TRUE(d.OnInitDialog());
        d.OnCancel(); // a cancelled new line is not taken out
    }
    EXPECT_EQ(Column(0), QStringList({"1", "2", "3"}));
}

TEST_F(ResponderLineTableTest, WithTheProviderACancelledNewLineIsTakenOut)
{
    ResponderMode(false, 1);
    {
        CFliterConfig d;
        d.m_nChannel = 0;
        ASSERT_TRUE(d.OnInitDialog());
        EXPECT_EQ(d.m_edtFilterNo->text(), QStringLiteral("2"));
        d.OnCancel();
    }
    EXPECT_EQ(Column(0), QStringList({"1", "3"}));
    ResponderMode(false, 0);
    {
        CFliterConfig d;
        d.m_nChannel = 0;
        ASSERT_TRUE(d.OnInitDialog());
        d.OnCancel();
    }
    EXPECT_EQ(Column(0), QStringList({"2", "3"}));
    // An edited line stays when its edit is cancelled.
    ResponderMode(true, 0);
    {
        CFliterConfig d;
        d.m_nChannel = 0;
        ASSERT_TRUE(d.OnInitDialog());
        d.OnCancel();
    }
    EXPECT_EQ(Column(0), QStringList({"1", "2", "3"}));
}

TEST_F(ResponderLineTableTest, AnOkForALineOutsideTheTableWritesNoLine)
{
    for (const int row : {-1, 3}) {
        SCOPED_TRACE(row);
        ResponderMode(true, row);
        g_strResponderNibbleStates = QStringLiteral("before");
        CFliterConfig d;
        d.m_nChannel = 0;
        d.m_strProtocol = QStringLiteral("CAN - STD");
        d.m_strFrameId = QStringLiteral("7E8");
        g_nFrRespEditLevel = 0; // nibble level
        ASSERT_TRUE(d.OnInitDialog());
        d.m_btnOK->click();
        ASSERT_EQ(d.Result(), CFliterConfig::IDOK);
        EXPECT_EQ(g_strResponderNibbleStates, QStringLiteral("before"));
        EXPECT_EQ(Column(11), QStringList({"c11", "c11", "c11"}));
    }
}
