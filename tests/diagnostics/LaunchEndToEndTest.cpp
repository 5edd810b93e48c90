// A service set up in the setup dialog, applied, and launched from the launch services view to the simulator's
// engine ECU: one registration, then the request on the ECU's physical identifier, registered in the request list.
#include "DiagTestSupport.h"

#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/iso/IsoServices.h"
#include "diagnostics/iso/ui/IsoReadPages.h"
#include "diagnostics/iso/ui/IsoSetupPages.h"
#include "diagnostics/ui/DiagSetupDlg.h"
#include "diagnostics/ui/DiagSetupPage.h"
#include "diagnostics/ui/LaunchServicesView.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/DontResize.h"
#include "framework/ui/controls/Serv3BEdit.h"
#include "platform/TimerHost.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Fixture for the whole path from the setup dialog to the simulated ECU: the dialog writes the
// services' settings into the diagnostic globals, the view launches from them, and the tests
// compare what the simulator received with the request list.
class LaunchEndToEnd : public diag_test::DiagDeviceTest {
protected:
    void SetUp() override
    {
        // Set before the base class's SetUp, so that the value is already in place while that
        // runs.
        m_bWithEcus = true;
        DiagDeviceTest::SetUp();
        // A failed fatal assertion in SetUp keeps the test body from running, so no test works on
        // a device whose filter mode was refused.
        ASSERT_EQ(dev->SetChannelFilterMode(1, 1), uint32_t(VX_OK));
        Settle();
        for (int i = 0; i < 12; ++i)
            g_astrChannelNames[i] = QStringLiteral("Channel %1").arg(i + 1);
        TheApp().m_dwChannelMask = 0x1;
        TheApp().m_astrCardTypeName[0] = QStringLiteral("VX-CAN-SJA1000");
        COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[0] = 0x22;
        // Still offline while the dialog is used. The tests go online just before they open the
        // view, after the setup has been applied.
        g_bOffline = 1;
        d->m_nProtocolMode = 1;
        d->m_nDiagChannel = 1;
        d->m_nActiveDiagChannel = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        RegisterIsoSetupPages();
        RegisterLaunchServicesView();
    }
    void TearDown() override
    {
        // The timers are stopped first, so that none fires while the page makers and then the
        // device are being taken down.
        platform::TimerHost::Main().KillAllTimers();
        ClearDiagSetupPageMakers();
        d->m_nProtocolMode = 0;
        g_bOffline = 1;
        DiagDeviceTest::TearDown();
    }
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};

} // namespace

TEST_F(LaunchEndToEnd, ReadByIdentifierLaunchedFromItsRow)
{
    {
        // The dialog has a scope of its own and is gone before the view opens, so the launch
        // depends on what was applied to the globals and not on a living page.
        CDiagSetupDlg dlg;
        dlg.OnInitDialog();
        dlg.show();
        CISODiagSID22DLG *page = nullptr;
        // The service is found by its text, not by a fixed row. The page array is read with the
        // list's row number, and the search ends at the first row whose page has the wanted type.
        for (int row = 0; row < dlg.m_lbServices->count() && page == nullptr; ++row)
            if (dlg.m_lbServices->item(row)->text().startsWith(QLatin1String("22 - ")))
                page = dynamic_cast<CISODiagSID22DLG *>(dlg.m_apIsoPages[row]);
        ASSERT_NE(page, nullptr);
        // These two bytes come back at the end of the test, behind the service byte: 22 F1 90.
        page->m_edRecordData->setPlainText(QStringLiteral("F1 90"));
        dlg.OnServiceDlgOK();
    }
    // The engine ECU's identifiers, as the setup's identifier lists give them.
    ASSERT_EQ(d->m_nActiveDiagChannel, 1u);
    d->m_nUsdtRespId = 0x7E8;
    // The range spans 0x7F on either side of the response identifier: 0x7E8 gives 0x769 to 0x867.
    d->m_nRespIdRangeFirst = 0x7E8 - 0x7F;
    d->m_nRespIdRangeLast = 0x7E8 + 0x7F;
    g_bOffline = 0;
    // Empties the simulator's record, so that the counts of one registration and one message below
    // belong to the launch.
    sim->clearReceived();

    CLaunchServicesView view;
    view.show();
    ASSERT_EQ(view.m_lcServices->rowCount(), 34);
    // Row 13 of the 34-row ISO list is service 22. The row count checked above guards against
    // another list having been filled in.
    view.m_lcServices->selectRow(13);
    view.OnLaunchService();

    const auto regs = Registrations();
    ASSERT_EQ(regs.size(), 1u);
    EXPECT_EQ(regs[0].action, 1);
    EXPECT_EQ(regs[0].deviceChannel, 1);
    const auto sent = UsdtData();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].deviceChannel, 1);
    EXPECT_EQ(sent[0].id, 0x7E0u);
    EXPECT_EQ(sent[0].data, (std::vector<uint8_t>{0x22, 0xF1, 0x90}));
    DiagRequestNode *n = d->m_pRequestList->GetLast();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->nSid, 0x22);
    EXPECT_EQ(n->nChannel, 1);
    EXPECT_EQ(n->nRequestId, 0x7E0u);
    EXPECT_EQ(n->bPhysical, 1u);
    EXPECT_EQ(d->m_bPhysicalRequest, 1u);
}

// Services whose pages hold no more than a choice list go to the identifier the setup shows, as every other
// service does: the setup's apply stores their addressing too.
TEST_F(LaunchEndToEnd, SessionResetAndTesterPresentGoToTheSetupsPhysicalIdentifier)
{
    // The identifier the service objects were made with differs from the setup's.
    ASSERT_EQ(d->m_pISODiagSID10->m_PhysicalRequest.nId, 0x243u);
    {
        CDiagSetupDlg dlg;
        dlg.OnInitDialog();
        dlg.show();
        // The text is read as hexadecimal and must arrive as 0x7E0 in the globals before it can
        // reach the services.
        dlg.m_cbPhysicalId->setEditText(QStringLiteral("7E0"));
        dlg.OnServiceDlgOK();
    }
    ASSERT_EQ(d->m_nPhyslAddr, 0x7E0u);
    d->m_nUsdtRespId = 0x7E8;
    d->m_nRespIdRangeFirst = 0x7E8 - 0x7F;
    d->m_nRespIdRangeLast = 0x7E8 + 0x7F;
    g_bOffline = 0;

    CLaunchServicesView view;
    view.show();
    struct Case {
        const char *id;
        std::vector<uint8_t> data;
    };
    const Case cases[] = {{"10", {0x10, 0x01}}, {"11", {0x11, 0x01}}, {"3E", {0x3E, 0x00}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        int row = -1;
        // Column 1 holds the service identifier. The loop stops at the first match, and row stays
        // -1 if there is none, which the assertion below catches before a row is selected.
        for (int r = 0; r < view.m_lcServices->rowCount() && row < 0; ++r)
            if (view.m_lcServices->item(r, 1)->text() == QLatin1String(c.id))
                row = r;
        ASSERT_GE(row, 0);
        // Cleared for each service, since exactly one sent message is expected per launch.
        sim->clearReceived();
        view.m_lcServices->selectRow(row);
        view.OnLaunchService();
        const auto sent = UsdtData();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id, 0x7E0u);
        EXPECT_EQ(sent[0].data, c.data);
        DiagRequestNode *n = d->m_pRequestList->GetLast();
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->nRequestId, 0x7E0u);
    }
}
