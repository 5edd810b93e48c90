// The Advanced Configuration button of a J1850, LIN or IO row: the card's own dialog opens (no name check, no data
// exchange with the name boxes) and the bus-rate boxes show what the path stored.
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "channels/ChannelConfigApply.h"
#include "channels/ChannelConfigState.h"
#include "channels/ui/CanConfig.h"
#include "channels/ui/IOAdvConfig.h"
#include "channels/ui/J1850AdvCfgDcx.h"
#include "channels/ui/J1850AdvCfgDlc.h"
#include "channels/ui/J1850AdvCfgHbcc.h"
#include "channels/ui/NonCanAdvancedPaths.h"
#include "device/KorProtocol.h"
#include "framework/OzmGlobalsMgr.h"
#include "lin/ui/LinAdvCfg.h"
#include "lin/ui/LinNormalAdv.h"
#include "monitoring/HardwareConfiguration.h"

#include "RecordingDevice.h"
#include "TestMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Clicks the Advanced button of the second table row in a CCANConfig built on the program's global
// state and records which dialog comes up. Cards fills that state, so it runs before the
// CCANConfig is made. The function given to SetNonCanDialogRunner then takes the place of a user
// and ends each dialog itself. The checks read the recorded dialog, the messages and the row's
// boxes after the click.
ChannelHwConfig &Hw()
{
    return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
}

class NonCanAdvancedButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_pVXDevice = &m_dev;
        // Positions count from 1 here, while the channel arrays count from 0: position 12 is index
        // 11.
        m_dev.messageChannel = [](uint32_t position) { return position >= 1 && position <= 12; };
        for (int i = 0; i < 12; ++i)
            g_astrChannelNames[i] = DefaultChannelName(i);
    }
    void TearDown() override
    {
        // The runners capture locals of the test body by reference, so none may stay installed
        // once the body has ended.
        SetNonCanDialogRunner(nullptr);
        g_pVXDevice = nullptr;
    }
    // The device's channel table: channel 1 a CAN card, channel 2 the card under test; both present and enabled.
    static void Cards(uint8_t bus, uint8_t card)
    {
        COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
        const uint8_t buses[2] = {2, bus};
        const uint8_t cards[2] = {0x22, card};
        for (int n = 0; n < 2; ++n) {
            store->m_aChannelTable[n].abRaw[KorChannelDescriptor::kBusTypeOffset] = buses[n];
            Hw().abCardType[n] = cards[n];
            // Bits are only added: the two turns give 1 and 2, so the mask holds at least 3
            // afterwards.
            Hw().nChannelPresentMask |= 1u << n;
            Hw().abChannelMap[n] = uint8_t(n + 1);
            // This writes into g_CanConfigWork, so a reset of that object has to come before
            // Cards; after it, both channels would lose the flag.
            g_CanConfigWork.m_ChannelWork[n].bEnabled = 1;
        }
        store->m_ConfigHeader[48] = 2;
        store->m_LoginState.bConfigured = 1;
        store->m_LoginState.bChannelTableValid = 1;
    }
    testing_support::RecordingDevice m_dev;
};

TEST_F(NonCanAdvancedButtonTest, EachCardOpensItsOwnDialogWithoutANameCheck)
{
    struct Case {
        const char *what;
        uint8_t bus, card;
        const char *dialog;
    };
    const Case cases[] = {
        {"VX-HBCC", 3, 0x31, "CJ1850AdvCfgHbcc"}, {"VX-DLC", 3, 0x32, "CJ1850AdvCfgDlc"},
        {"VX-DCX", 3, 0x34, "CJ1850AdvCfgDcx"},   {"VN-BDLC", 3, 0x35, "CJ1850AdvCfgDlc"},
        {"VX-LIN-08", 11, 0xB1, "ClinNormalAdv"}, {"VX-LIN-02", 11, 0xB2, "CLinAdvCfg"},
        {"LIN", 11, 0xB3, "CLinAdvCfg"},          {"VX_IO_DIG-PIC", 7, 0x73, "CIOAdvConfig"},
    };
    BdlcCardCodes &bdlc = COzmGlobalsMgr::GetInstance()->m_BdlcCardCodes;
    // The VN-BDLC case uses card code 0x35, the same value as nCardCode2, and expects the dialog
    // of the DLC card.
    bdlc.nCardCode1 = 0x33;
    bdlc.nCardCode2 = 0x35;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        g_CanConfigWork = CanConfigWork();
        Cards(c.bus, c.card);
        CCANConfig config(g_CanConfigWork);
        ASSERT_TRUE(config.AdvancedButton(1)->isEnabled());
        // Names the check would refuse: these rows do not check them, nor read or write the boxes.
        config.NameBox(0)->setText(QStringLiteral("Dup"));
        config.NameBox(1)->setText(QStringLiteral(" dup"));
        QStringList ran;
        // Rejecting at once ends the dialog as Cancel, so a case stores nothing by OK that the
        // next one could pick up.
        SetNonCanDialogRunner([&](QDialog &d) {
            ran << QString::fromLatin1(d.metaObject()->className());
            d.reject();
            return d.result();
        });
        // Cleared right before the click, so the count below covers the button alone and not the
        // building of the window.
        testing_support::Messages().Clear();
        config.AdvancedButton(1)->click();
        // Comparing the whole list also fails when no dialog ran or when a second one followed.
        EXPECT_EQ(ran, QStringList{QString::fromLatin1(c.dialog)});
        EXPECT_EQ(testing_support::Messages().Count(), 0);
        EXPECT_EQ(config.NameBox(1)->text(), QStringLiteral(" dup"));
        EXPECT_EQ(g_nAdvancedChannel, 1u);
    }
}

TEST_F(NonCanAdvancedButtonTest, RateBoxShowsTheRateThePathStored)
{
    g_CanConfigWork = CanConfigWork();
    Cards(3, 0x31);
    // Index 3 differs from the radio clicked below, so the index 1 found afterwards can only come
    // from OK.
    Hw().abHbccBusRateIndex[1] = 3;
    CCANConfig config(g_CanConfigWork);
    SetNonCanDialogRunner([](QDialog &d) {
        // The cast is unchecked and relies on card 0x31 opening the HBCC dialog, as the test above
        // establishes.
        auto &hbcc = static_cast<CJ1850AdvCfgHbcc &>(d);
        hbcc.m_apRate[1]->click();
        hbcc.accept();
        return hbcc.result();
    });
    config.AdvancedButton(1)->click();
    EXPECT_EQ(Hw().abHbccBusRateIndex[1], 1u);
    // The box shows three decimals: index 1 is 20.8 kbit/s and reads 20.800.
    EXPECT_EQ(config.RateBox(1)->text(), QStringLiteral("20.800"));

    // Cancel: the rate of the stored index, written before the dialog, is shown.
    Hw().abHbccBusRateIndex[1] = 3;
    SetNonCanDialogRunner([](QDialog &d) {
        d.reject();
        return d.result();
    });
    config.AdvancedButton(1)->click();
    EXPECT_EQ(config.RateBox(1)->text(), QStringLiteral("83.200"));
}

} // namespace
