#include "DiagTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagHotKeys.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/obd/ObdServices.h"
#include "diagnostics/ui/DiagSetupDlg.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "monitoring/HotKeys.h"
#include "app/MonitoringFlags.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using diag_test::DiagDeviceTest;
using Ids = std::vector<uint32_t>;
using Registration = DiagDeviceTest::Registration;

bool s_modifiers = false;
bool Modifiers()
{
    return s_modifiers;
}

// Online, the launch services view open, active diagnostic channel 2 enabled on a CAN card.
class HotKeyServiceTest : public DiagDeviceTest {
protected:
    void SetUp() override
    {
        DiagDeviceTest::SetUp();
        g_bOffline = 0;
        TheApp().m_nChannelMask = 0x2;
        COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[1] = 0x21;
        CViewMgr::GetInstance()->m_bLaunchServicesViewOpen = 1;
        d->m_nActiveDiagChannel = 2;
        d->m_nDiagChannel = 2;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        s_modifiers = false;
        SetHotKeyModifierProbe(&Modifiers);
    }
    void TearDown() override
    {
        g_bOffline = 1;
        platform::TimerHost::Main().KillAllTimers();
        DiagDeviceTest::TearDown();
    }
    void Press(const char *text)
    {
        const QChar c = QChar::fromLatin1(text[0]).toUpper();
        OnHotKey(text, text[1] == 0 ? c.unicode() : 0);
    }
    void SetFunctionalIds(const Ids &ids)
    {
        for (size_t i = 0; i < ids.size(); ++i)
            d->m_anFunctionalIds[i] = ids[i];
        d->m_nFunctionalIdCount = uint32_t(ids.size());
        ResetHotKeyUsdtRegistration();
    }
    // The service ids of the requests registered so far.
    std::vector<int> Sent() const
    {
        std::vector<int> out;
        for (DiagRequestNode *n = d->m_pRequestList->m_pHead; n != nullptr; n = n->pNext)
            out.push_back(n->nSid);
        return out;
    }
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};

} // namespace

TEST_F(HotKeyServiceTest, GmlanRegistrationFollowsTheKeyFamily)
{
    d->m_nProtocolMode = 0;
    SetFunctionalIds({0x101, 0x7DF, 0x101});
    Press("1");
    EXPECT_EQ(d->m_nFunctionalIdCount, 2u);
    Press("B");
    Press("C");
    const auto regs = Registrations();
    ASSERT_EQ(regs.size(), 2u);
    EXPECT_EQ(regs[0].action, 1);
    EXPECT_EQ(regs[0].deviceChannel, 2);
    EXPECT_EQ(regs[0].ids, (Ids{0x101}));
    EXPECT_EQ(regs[1].ids, (Ids{0x101, 0x7DF}));
    EXPECT_EQ(Sent(), (std::vector<int>{0x01, 0x10, 0x12}));
}

TEST_F(HotKeyServiceTest, WithoutTheFunctionalTesterIdOneRegistrationPerRun)
{
    d->m_nProtocolMode = 0;
    SetFunctionalIds({0x7E0, 0x7E0, 0x7E0});
    Press("1");
    Press("B");
    const auto regs = Registrations();
    ASSERT_EQ(regs.size(), 1u);
    EXPECT_EQ(regs[0].ids, (Ids{0x7E0}));
    EXPECT_EQ(d->m_nFunctionalIdCount, 1u);
}

TEST_F(HotKeyServiceTest, IsoModeRegistersOnEveryKeyWithTheIdentifierBlock)
{
    d->m_nProtocolMode = 1;
    COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 0;
    SetFunctionalIds({0x7DF, 0x101});
    Press("E");
    EXPECT_EQ(d->m_nFunctionalIdCount, 0u);
    auto regs = Registrations();
    ASSERT_EQ(regs.size(), 1u);
    EXPECT_EQ(regs[0].action, 1);
    EXPECT_TRUE(regs[0].ids.empty());
    EXPECT_EQ(d->m_aIdBlock[0][0], 0x178u);
    EXPECT_EQ(d->m_aIdBlock[0][1], 0x680u);
    EXPECT_EQ(d->m_aIdBlock[0][2], 0x688u);
    EXPECT_EQ(d->m_aIdBlock[0][3], 0u);
    // The further words go to a record of their own; the blocks a configuration file saves stay as they were.
    EXPECT_EQ(d->m_anIsoUsdtRegWords[0], 1u);
    EXPECT_EQ(d->m_anIsoUsdtRegWords[1], 0x7E0u);
    EXPECT_EQ(d->m_anIsoUsdtRegWords[2], d->m_nUsdtRespId);
    EXPECT_EQ(d->m_anIsoUsdtRegWords[3], d->m_nUudtRespId);
    const auto fresh = std::make_unique<CDiagGlobalsData>();
    for (int row = 1; row < 6; ++row)
        for (int w = 0; w < 4; ++w)
            EXPECT_EQ(d->m_aIdBlock[row][w], fresh->m_aIdBlock[row][w]) << row << " " << w;
    EXPECT_EQ(Sent(), (std::vector<int>{0x22}));

    // With "Use Ext. Add." on, every key registers again with the identifiers (0x7DF only for letters but "A");
    // on "CAN - EXT" the plain form with first byte 5.
    COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 1;
    SetFunctionalIds({0x7DF, 0x101});
    // A repeated registration of a registered channel is refused by the device link and ignored here; the
    // test forgets the link's registration before each key so that every registration goes out.
    Settle();
    d->m_abUsdtRegistered[2] = 0;
    sim->clearReceived();
    Press("1");
    Settle();
    d->m_abUsdtRegistered[2] = 0;
    d->m_strDiagProtocol = QStringLiteral("CAN - EXT");
    Press("B");
    regs = Registrations();
    ASSERT_EQ(regs.size(), 2u);
    EXPECT_EQ(regs[0].ids, (Ids{0x101}));
    EXPECT_EQ(regs[1].action, 5);
    EXPECT_EQ(regs[1].ids, (Ids{0x7DF, 0x101}));
}

TEST_F(HotKeyServiceTest, TheKeyTablesChooseTheService)
{
    struct Case {
        uint8_t mode;
        const char *protocol;
        uint32_t extAddr;
        const char *key;
        std::vector<int> sids;
    };
    const Case cases[] = {
        {0, "CAN - STD", 0, "4", {}},     {1, "CAN - STD", 0, "4", {0x04}},
        {0, "CAN - STD", 1, "A", {0x04}}, // the GMLAN clear service
        {0, "CAN - STD", 0, "a", {0x04}}, // OBD mode 04
        {1, "CAN - STD", 0, "a", {0x10}}, {0, "CAN - STD", 0, "P", {}},
        {1, "CAN - STD", 0, "z", {0x87}}, {0, "CAN - STD", 0, "N", {0xAA}},
        {0, "CAN - STD", 0, "5", {}},     {1, "J1850 - 3H (PWM)", 0, "B", {}}, // letters send nothing off CAN
        {1, "CAN - STD", 0, "u", {0x3E}},                                      // tester present, registered
        {0, "CAN - STD", 0, "0", {0x0A}},                                      // the lowest digit key: mode 0A
    };
    // The OBD page stores the 11-bit request identifiers into the records on "CAN - STD".
    d->m_pISODiagSID4->m_PhysicalRequest.nId = 0x7E0;
    for (const Case &c : cases) {
        d->m_pRequestList->RemoveAll();
        d->m_nProtocolMode = c.mode;
        d->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = c.extAddr;
        Press(c.key);
        EXPECT_EQ(Sent(), c.sids) << int(c.mode) << " " << c.key << " " << c.extAddr;
    }
}

TEST_F(HotKeyServiceTest, NothingIsSentOutsideTheRightState)
{
    d->m_nProtocolMode = 1;
    struct Case {
        const char *what;
        std::function<void()> arrange;
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"launch view closed", [] { CViewMgr::GetInstance()->m_bLaunchServicesViewOpen = 0; },
         [] { CViewMgr::GetInstance()->m_bLaunchServicesViewOpen = 1; }},
        {"modifier held", [] { s_modifiers = true; }, [] { s_modifiers = false; }},
        {"setup dialog open", [] { g_bDiagSetupOpen = 1; }, [] { g_bDiagSetupOpen = 0; }},
        {"raw edit open", [this] { d->m_bRawEditOpen = 1; }, [this] { d->m_bRawEditOpen = 0; }},
    };
    for (const Case &c : cases) {
        c.arrange();
        Press("B");
        EXPECT_TRUE(Sent().empty()) << c.what;
        c.undo();
    }
    Press("B");
    EXPECT_EQ(Sent(), (std::vector<int>{0x11}));
    // A key whose code is no letter or digit sends nothing.
    d->m_pRequestList->RemoveAll();
    OnHotKey("B", 0x70);
    EXPECT_TRUE(Sent().empty());
}
