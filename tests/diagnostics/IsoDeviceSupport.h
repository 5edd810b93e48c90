#pragma once
// ISO 14229 services against the simulator's ECUs: the setup dialog with the ISO pages on channel 1 ("CAN - STD",
// engine ECU 7E0 / 7E8) and channel 3 ("CAN - EXT", engine ECU 18DA10F1), requests sent by their service
// objects and their echoes and answers filed through the device link's receive road.
#include "DiagTestSupport.h"

#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/iso/IsoServices.h"
#include "diagnostics/iso/ui/IsoSetupPages.h"
#include "diagnostics/ui/DiagSetupDlg.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/TimerHost.h"

#include <QListWidget>

#include <functional>
#include <vector>

namespace diag_test {

class IsoDeviceTest : public DiagDeviceTest {
protected:
    void SetUp() override
    {
        m_bWithEcus = true;
        m_bFc29Swap11 = true;
        DiagDeviceTest::SetUp();
        ASSERT_EQ(dev->SetChannelFilterMode(1, 1), uint32_t(VX_OK));
        ASSERT_EQ(dev->SetChannelFilterMode(3, 1), uint32_t(VX_OK));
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
        platform::TimerHost::Main().KillAllTimers();
        ClearDiagSetupPageMakers();
        d->m_nProtocolMode = 0;
        DiagDeviceTest::TearDown();
    }
    template <class Page> static Page *PageOf(CDiagSetupDlg &dlg, const char *prefix)
    {
        for (int row = 0; row < dlg.m_lbServices->count(); ++row)
            if (dlg.m_lbServices->item(row)->text().startsWith(QLatin1String(prefix)))
                return dynamic_cast<Page *>(dlg.m_apIsoPages[row]);
        return nullptr;
    }
    // The addressing the setup's apply leaves for the engine ECU: 11-bit on channel 1, 29-bit on channel 3.
    void Address(bool ext29 = false)
    {
        d->m_nDiagChannel = ext29 ? 3 : 1;
        d->m_nActiveDiagChannel = d->m_nDiagChannel;
        d->m_strDiagProtocol = ext29 ? QStringLiteral("CAN - EXT") : QStringLiteral("CAN - STD");
        d->m_nPhyslAddr = ext29 ? 0x18DA10F1 : 0x7E0;
        d->m_nFunctAddr = ext29 ? 0x18DB33F1 : 0x7DF;
        d->m_strExtTargetAddr = QStringLiteral("18DA10F1");
        d->m_strExtSourceAddr = QStringLiteral("18DB33F1");
        d->m_nUsdtRespId = 0x7E8;
        d->m_nRespIdRangeFirst = 0x7E8 - 0x7F;
        d->m_nRespIdRangeLast = 0x7E8 + 0x7F;
        d->m_nPhysRangeFirst = 0x7E0 - 0x7F;
        d->m_nPhysRangeLast = 0x7E0 + 0x7F;
        d->m_bResponseSeen = 0;
        d->m_bFinalResponseSeen = 0;
    }
    DiagRequestNode *Send(CIsoDiagService *s, bool physical = true)
    {
        s->m_bPhysicalAddressing = physical ? 1 : 0;
        s->m_PhysicalRequest.nId = d->m_nPhyslAddr;
        s->m_FunctionalRequest.nId = d->m_nFunctAddr;
        s->m_PhysicalRequest.nChannel = s->m_FunctionalRequest.nChannel = d->m_nDiagChannel;
        EXPECT_EQ(s->SendRequest(), 1u);
        return d->m_pRequestList->GetLast();
    }
    // Lets the simulator's time run in steps while the condition does not hold.
    bool RunUntil(const std::function<bool()> &done)
    {
        for (int step = 0; step < 400 && !done(); ++step) {
            sim->advance(10);
            Settle();
        }
        return done();
    }
    static std::vector<std::vector<uint8_t>> Frames(const DiagFrameRecord *r)
    {
        std::vector<std::vector<uint8_t>> out;
        for (; r != nullptr; r = r->pNext)
            out.emplace_back(r->abData, r->abData + r->nLength);
        return out;
    }
    static std::vector<uint8_t> Pcis(const DiagFrameRecord *r)
    {
        std::vector<uint8_t> out;
        for (; r != nullptr; r = r->pNext)
            out.push_back(r->abData[0]);
        return out;
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};

} // namespace diag_test
