// GMLAN mode in the setup dialog: the physical request identifier the user picks is the one the setup keeps,
// shows again and the GMLAN services send to.
#include "DiagSetupDlgFixture.h"

#include "TestMain.h"
#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagStartup.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/gmlan/ui/GmlanSetupPages.h"
#include "diagnostics/ui/DiagSetupDlg.h"
#include "framework/OzmGlobalsMgr.h"

#include <QComboBox>
#include <QListWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class GmlanSetupAddressTest : public diag_test::SetupDlgTest {
protected:
    void SetUp() override
    {
        SetupDlgTest::SetUp();
        d->m_nProtocolMode = 0;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        BuildFunctionalAddressLists();
        ClearDiagSetupPageMakers();
        RegisterGmlanSetupPages();
    }
    // The channel's remembered set back at the default physical identifier.
    void ForgetChoice()
    {
        d->m_nPhyslAddr = 0x243;
        for (DiagChannelIdNode *node : d->m_apChannelIdNodes)
            if (DiagProtocolIdSet *set = d->FindProtocolIdSet(node, QStringLiteral("CAN - STD")))
                set->physicalId = 0x243;
    }
    static void SelectRow(CDiagSetupDlg &dlg, const char *prefix)
    {
        for (int row = 0; row < dlg.m_lbServices->count(); ++row)
            if (dlg.m_lbServices->item(row)->text().startsWith(QLatin1String(prefix)))
                dlg.m_lbServices->setCurrentRow(row);
    }
    // The user's pick of a list entry: its selection, then the list's notification.
    static void Pick(QComboBox *c, const QString &text)
    {
        const int at = c->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        c->setCurrentIndex(at);
        emit c->activated(at);
    }
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};

} // namespace

// Picked on the row of an OBD mode or of 0x22 (the rows that offer 7E0 to 7E7), the identifier survives the move
// to a GMLAN service's row, whose list holds only the channel's address entries: OK keeps it, the 0x1A service
// takes it and the next opening shows it.
TEST_F(GmlanSetupAddressTest, ThePhysicalIdentifierPickedIsKeptShownAgainAndSentTo)
{
    for (const char *pickedOn : {"22 - ", "01 - "}) {
        SCOPED_TRACE(pickedOn);
        ForgetChoice();
        {
            CDiagSetupDlg dlg;
            dlg.OnInitDialog();
            dlg.show();
            SelectRow(dlg, pickedOn);
            Pick(dlg.m_cbPhysicalId, QStringLiteral("7E3"));
            SelectRow(dlg, "1A - ");
            EXPECT_EQ(dlg.m_cbPhysicalId->currentText(), QStringLiteral("7E3"));
            // The default entry of the address entries is still offered.
            EXPECT_GE(dlg.m_cbPhysicalId->findText(QStringLiteral("243 - DefaultID")), 0);
            dlg.OnServiceDlgOK();
            EXPECT_FALSE(dlg.isVisible());
        }
        EXPECT_EQ(d->m_nPhyslAddr, 0x7E3u);
        EXPECT_EQ(d->m_strExtTargetAddr, QStringLiteral("7E3"));
        ASSERT_NE(d->m_pReadDtById, nullptr);
        EXPECT_EQ(d->m_pReadDtById->m_PhysicalRequest.nId, 0x7E3u);
        CDiagSetupDlg again;
        again.OnInitDialog();
        again.show();
        for (const char *row : {"1A - ", "10 - ", "22 - "}) {
            SelectRow(again, row);
            EXPECT_EQ(again.m_cbPhysicalId->currentText(), QStringLiteral("7E3")) << row;
        }
        again.OnServiceDlgOK();
        EXPECT_EQ(d->m_nPhyslAddr, 0x7E3u);
    }
}

// Without a choice of the user the GMLAN services keep the default entry.
TEST_F(GmlanSetupAddressTest, WithoutAChoiceTheDefaultEntryIsSelected)
{
    ForgetChoice();
    CDiagSetupDlg dlg;
    dlg.OnInitDialog();
    dlg.show();
    SelectRow(dlg, "1A - ");
    EXPECT_EQ(dlg.m_cbPhysicalId->currentText(), QStringLiteral("243 - DefaultID"));
    EXPECT_EQ(dlg.m_cbPhysicalId->count(), 1);
    dlg.OnServiceDlgOK();
    EXPECT_EQ(d->m_nPhyslAddr, 0x243u);
}
