// The clear, DTC and read-by-identifier services set up on their pages, applied, sent to the simulator's engine
// ECU and their answers filed through the device link's receive road.
#include "DiagTestSupport.h"

#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/iso/IsoServices.h"
#include "diagnostics/iso/ui/IsoDtcPages.h"
#include "diagnostics/iso/ui/IsoReadPages.h"
#include "diagnostics/iso/ui/IsoSetupPages.h"
#include "diagnostics/ui/DiagSetupDlg.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/Serv3BEdit.h"
#include "platform/TimerHost.h"

#include <QComboBox>
#include <QListWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {
using Bytes = std::vector<uint8_t>;

// Runs service objects against simulated ECUs and checks the frames filed under each request.
// SetUp puts the shared CDiagGlobalsMgr singleton into ISO mode on channel 1 and registers the
// setup pages. A test then fills in the services, through their pages or their settings, calls
// Address() for the CAN identifiers and Send() for a request node. RunUntil() advances simulated
// time until the answer has been filed, and Frames() copies the stored records for comparison.
class IsoReadEndToEnd : public diag_test::DiagDeviceTest {
protected:
    void SetUp() override
    {
        // Set ahead of the base SetUp so that it already holds when the device and simulator are
        // prepared.
        m_bWithEcus = true;
        DiagDeviceTest::SetUp();
        ASSERT_EQ(dev->SetChannelFilterMode(1, 1), uint32_t(VX_OK));
        Settle();
        for (int i = 0; i < 12; ++i)
            g_astrChannelNames[i] = QStringLiteral("Channel %1").arg(i + 1);
        TheApp().m_dwChannelMask = 0x1;
        TheApp().m_astrCardTypeName[0] = QStringLiteral("VX-CAN-SJA1000");
        g_bOffline = 1;
        d->m_nProtocolMode = 1;
        d->m_nDiagChannel = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        RegisterIsoSetupPages();
    }
    void TearDown() override
    {
        // The timers, the page makers and the protocol mode live outside the fixture object, so
        // they are reset here or they would carry over into the next test.
        platform::TimerHost::Main().KillAllTimers();
        ClearDiagSetupPageMakers();
        d->m_nProtocolMode = 0;
        DiagDeviceTest::TearDown();
    }
    // The list row is also the index into m_apIsoPages. The result is null when no label starts
    // with the prefix or the page is of another type, and the callers use it unchecked.
    template <class Page> Page *PageOf(CDiagSetupDlg &dlg, const char *prefix)
    {
        for (int row = 0; row < dlg.m_lbServices->count(); ++row)
            if (dlg.m_lbServices->item(row)->text().startsWith(QLatin1String(prefix)))
                return dynamic_cast<Page *>(dlg.m_apIsoPages[row]);
        return nullptr;
    }
    // The addressing the setup's apply leaves: the engine ECU's identifiers on channel 1.
    void Address()
    {
        d->m_nDiagChannel = 1;
        d->m_nActiveDiagChannel = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        d->m_nPhyslAddr = 0x7E0;
        d->m_nFunctAddr = 0x7DF;
        d->m_nUsdtRespId = 0x7E8;
        // A window of 0x7F either side: responses 0x769 to 0x867, and 0x761 to 0x85F for the
        // physical range below. The two overlap.
        d->m_nRespIdRangeFirst = 0x7E8 - 0x7F;
        d->m_nRespIdRangeLast = 0x7E8 + 0x7F;
        d->m_nPhysRangeFirst = 0x7E0 - 0x7F;
        d->m_nPhysRangeLast = 0x7E0 + 0x7F;
        d->m_bResponseSeen = 0;
        d->m_bFinalResponseSeen = 0;
    }
    // Both identifiers are copied from the globals on each call, so a test can change m_nFunctAddr
    // and the next Send() uses it. The request just sent is the last node of the list.
    DiagRequestNode *Send(CIsoDiagService *s, bool physical)
    {
        s->m_bPhysicalAddressing = physical ? 1 : 0;
        s->m_PhysicalRequest.nId = d->m_nPhyslAddr;
        s->m_FunctionalRequest.nId = d->m_nFunctAddr;
        s->m_PhysicalRequest.nChannel = s->m_FunctionalRequest.nChannel = 1;
        EXPECT_EQ(s->SendRequest(), 1u);
        return d->m_pRequestList->GetLast();
    }
    // At most 400 steps of 10 ms, 4 seconds of simulated time. A condition that already holds
    // costs no step, and the final call lets one met in the last step still count.
    bool RunUntil(const std::function<bool()> &done)
    {
        for (int step = 0; step < 400 && !done(); ++step) {
            sim->advance(10);
            Settle();
        }
        return done();
    }
    static std::vector<Bytes> Frames(const DiagFrameRecord *r)
    {
        std::vector<Bytes> out;
        for (; r != nullptr; r = r->pNext)
            out.emplace_back(r->abData, r->abData + r->nLength);
        return out;
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};
} // namespace

TEST_F(IsoReadEndToEnd, EachPageAppliedAndItsServiceAnswered)
{
    ASSERT_TRUE(sim->runScript("dtc ECM P0301:2F P0420:08\n").empty());
    // These values are in place before the dialog is built. The 00 is later replaced by FF on the
    // page, so the FF expected in the 19 request shows that the page's text reached the service.
    d->m_pISODiagSID19->m_aParamSets[2].nCount = 1;
    d->m_pISODiagSID19->m_aParamSets[2].astrValue[0] = QStringLiteral("00");
    d->m_pISODiagSID19->m_bySubFunction = 0x02;
    d->m_pISODiagSID85->m_bySubFunction = 0x02;
    {
        // The inner scope destroys the dialog before anything is sent, so the requests rely only
        // on what the services have stored.
        CDiagSetupDlg dlg;
        dlg.OnInitDialog();
        dlg.show();
        auto *p14 = PageOf<CISODiagSID14DLG>(dlg, "14 - ");
        p14->m_edHigh->setText(QStringLiteral("FF"));
        p14->m_edMiddle->setText(QStringLiteral("FF"));
        p14->m_edLow->setText(QStringLiteral("FF"));
        auto *p19 = PageOf<CISODiagSID19DLG>(dlg, "19 - ");
        p19->m_aedParameter[0]->setText(QStringLiteral("FF"));
        auto *p22 = PageOf<CISODiagSID22DLG>(dlg, "22 - ");
        p22->m_edRecordData->setPlainText(QStringLiteral("F1 90"));
        auto *p24 = PageOf<CISODiagSID24DLG>(dlg, "24 - ");
        p24->m_edRecordDataId->setText(QStringLiteral("F190"));
        CIsoSetupPage *pages[] = {p22, PageOf<CISODiagSID85DLG>(dlg, "85 - "), p14, p19, p24};
        for (CIsoSetupPage *p : pages)
            ASSERT_TRUE(p->StoreToService());
        dlg.OnServiceDlgOK();
    }
    Address();
    struct Case {
        CIsoDiagService *service;
        Bytes request;      // the echoed single or first frame
        Bytes answerStart;  // the answer's first stored frame
        // Counts stored records, including the tester's flow control. The F190 answer has 0x14 =
        // 20 bytes: 6 in the first frame, 7 in each of two consecutive frames, and with the flow
        // control that makes 4.
        size_t answerFrames;
    };
    const Case cases[] = {
        // 59 02 FF and two DTC records of four bytes: a first frame, the tester's flow control, one more frame.
        {d->m_pISODiagSID19, {0x03, 0x19, 0x02, 0xFF}, {0x10, 0x0B, 0x59, 0x02, 0xFF, 0x03, 0x01, 0x00}, 3},
        // The clear comes after the DTC list it empties.
        {d->m_pISOClearDiagInfo, {0x04, 0x14, 0xFF, 0xFF, 0xFF}, {0x01, 0x54}, 1},
        {d->m_pISODiagSID85, {0x02, 0x85, 0x02}, {0x02, 0xC5, 0x02}, 1},
        {d->m_pISODiagSID22, {0x03, 0x22, 0xF1, 0x90}, {0x10, 0x14, 0x62, 0xF1, 0x90}, 4},
        {d->m_pISODiagSID24, {0x03, 0x24, 0xF1, 0x90}, {0x05, 0x64, 0xF1, 0x90, 0x01, 0x02}, 1},
    };
    for (const Case &c : cases) {
        DiagRequestNode *n = Send(c.service, true);
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; })) << std::hex << int(c.request[1]);
        EXPECT_EQ(n->bWaitingForEcho, 0u);
        const std::vector<Bytes> req = Frames(n->pRequestFrames);
        ASSERT_EQ(req.size(), 1u);
        // Only the bytes listed in the case are compared, so padding after them does not matter.
        // The stored frame must be at least that long.
        EXPECT_EQ(Bytes(req[0].begin(), req[0].begin() + long(c.request.size())), c.request);
        const std::vector<Bytes> ans = Frames(n->pResponseFrames);
        ASSERT_EQ(ans.size(), c.answerFrames) << std::hex << int(c.request[1]);
        // The smaller length keeps the range inside a short answer, which then fails the
        // comparison instead of being read past its end.
        EXPECT_EQ(Bytes(ans[0].begin(), ans[0].begin() + long(std::min(ans[0].size(), c.answerStart.size()))),
                  c.answerStart);
    }
}

TEST_F(IsoReadEndToEnd, ClearSendsTheExtendedAddressByteOnlyWhereItIsKeptAndRegistersItsOwnCode)
{
    Address();
    CISOClearDiagInfo *s = d->m_pISOClearDiagInfo;
    // Three different values, so a swapped byte order would show in the sent data.
    s->Settings().SetValue("GroupOfDTCHighByte", 0x12);
    s->Settings().SetValue("GroupOfDTCMidByte", 0x34);
    s->Settings().SetValue("GroupOfDTCLowByte", 0x56);
    s->RebuildRequest();
    struct Case {
        uint32_t functionalId;
        Bytes sent;
    };
    for (const Case &c : {Case{0x7DF, {0x14, 0x12, 0x34, 0x56}}, Case{0x101, {d->m_nExtAddr, 0x14, 0x12, 0x34, 0x56}}}) {
        // Drops what the previous pass sent, since the check below expects exactly one message.
        sim->clearReceived();
        d->m_nFunctAddr = c.functionalId;
        DiagRequestNode *n = Send(s, false);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->nProtocolCode, 1u);
        const auto sent = UsdtData();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id, c.functionalId);
        EXPECT_EQ(sent[0].data, c.sent);
    }
    // On a J1850 protocol the clear service registers code 0, the others the protocol's code.
    d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
    EXPECT_EQ(Send(s, true)->nProtocolCode, 0u);
    EXPECT_EQ(Send(d->m_pISODiagSID22, true)->nProtocolCode, 4u);
    // Back on CAN the clear service registers a nonzero code again, so the 0 above belongs to
    // J1850.
    d->m_strDiagProtocol = QStringLiteral("CAN - EXT");
    EXPECT_EQ(Send(s, true)->nProtocolCode, 2u);
}
