// OK of the hardware and protocol configuration, edge rows as one table: rates into the card's rate field, the
// J1939 mask, the LIN bytes of unused channels, LIN emulation kept on LIN cards only, the ticked-channel mask,
// the LIN view's names, the emptied selections and the LIN frame information view reloaded, then closed.
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "channels/ChannelConfigApply.h"
#include "channels/ChannelConfigState.h"
#include "framework/OzmGlobalsMgr.h"
#include "lin/LinFrmInfoFormView.h"
#include "monitoring/HardwareConfiguration.h"

#include "TestMain.h"

#include <gtest/gtest.h>

namespace {

// The LIN frame information view as OK sees it: it records its calls and deregisters when it closes.
struct FakeLinView : ILinFrmInfoFormView {
    // Keeps the calls in order, so a test can check the sequence as well as the calls themselves.
    QStringList calls;
    void UpdateSendButtons() override { calls << QStringLiteral("buttons"); }
    // Records the reload flag as it stands during the call, which shows whether it was set before
    // the view was told to reload.
    void Reload() override { calls << QStringLiteral("reload:%1").arg(g_bLinViewReload); }
    void OnClose() override
    {
        calls << QStringLiteral("close");
        // The pointer is dropped by the view itself, so closing it through OnClose is enough to
        // leave no view registered.
        SetLinFrmInfoFormView(nullptr);
    }
};

// Fills rows from index 0. A code of 0 leaves a gap without a presence bit; rows past the list
// keep their old code but count as absent.
void Cards(std::initializer_list<uint8_t> cards)
{
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    hw.nChannelPresentMask = 0;
    int i = 0;
    for (uint8_t c : cards) {
        hw.abCardType[i] = c;
        if (c != 0)
            hw.nChannelPresentMask |= 1u << i;
        ++i;
    }
}

} // namespace

TEST(ChannelConfigOkTest, EdgeRowsOfOk)
{
    struct Case {
        const char *what;
        uint8_t card;
        bool ticked;
        bool j1939;
        double rate;         // the row's bus-rate box
        double cardRate;     // expected in the card's rate field (-1: not looked at)
        // A function rather than a pointer, so the field is looked up when the row is checked. It
        // is null where cardRate is -1, and the check below then skips it.
        double *(*field)();  // the card's rate field
        bool keepsEmulation; // a configured LIN emulation stays
        bool linBytesReset;  // LIN bytes back to 0xB1/0x28
        bool checked;        // bit in the ticked-channel mask
    };
    // None of these lambdas captures anything, so the unary plus in the table can turn them into
    // plain function pointers.
    auto dw = [] { return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.adBitRateDw; };
    auto sja = [] { return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.adBitRateNewDw; };
    auto sw = [] { return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.adBitRateSw; };
    auto ft = [] { return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.adBitRateFt; };
    // The last row is ticked but has no card: a tick without a present card must count as unused,
    // with its LIN bytes reset and its emulation cleared.
    const Case cases[] = {
        {"82527 ticked, J1939", 0x23, true, true, 250.0, 250.0, +dw, false, false, true},
        {"SJA1000 ticked", 0x22, true, false, 125.0, 125.0, +sja, false, false, true},
        {"CAN-FD ticked", 0x28, true, false, 800.0, 800.0, +sja, false, false, true},
        {"single wire ticked", 0x26, true, true, 41.666, 41.666, +sw, false, false, true},
        {"fault tolerant ticked", 0x27, true, false, 83.333, 83.333, +ft, false, false, true},
        {"CAN unticked", 0x21, false, true, 250.0, -1, nullptr, false, true, false},
        {"LIN 2.x ticked", 0xB2, true, false, 0, -1, nullptr, true, false, true},
        {"LIN 2.x unticked", 0xB2, false, false, 0, -1, nullptr, false, true, false},
        {"absent", 0x00, true, false, 0, -1, nullptr, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CanConfigWork work;
        // Row 1 is under test. Row 0 holds a present but unticked CAN card, which must add no bit
        // to the masks.
        Cards({0x21, c.card});
        COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
        ChannelHwConfig &hw = store->m_ChannelHwConfig;
        store->m_abJ1939Channel[1] = c.j1939 ? 1 : 0;
        // These bytes stand for 19231 baud and the reset bytes 0xB1/0x28 for 10417, so a reset can
        // be told from bytes left alone.
        hw.abBtr0_Lin[1] = 0x1F;
        hw.abBtr1_Lin[1] = 0x4B;
        hw.adBitRate[1] = 1.0;
        CTavorlinApp &app = TheApp();
        app.m_aLinEmulation[1].EmulationConfigured = 1;
        app.m_aLinEmulation[1].LDFFile = QStringLiteral("a.ldf");
        app.m_aLinEmulation[1].SelectedSchedule = QStringLiteral("Fast");
        // Starts with twelve bits set, so the mask must be built anew; merging the ticks into the
        // old value would fail.
        g_dwCheckedChannelMask = 0xFFF;
        ChannelConfigInput in;
        in.abTicked[1] = c.ticked ? 1 : 0;
        in.adBusRate[1] = c.rate;
        ASSERT_TRUE(ApplyChannelConfiguration(in, work));
        EXPECT_EQ(g_dwCheckedChannelMask, c.checked ? 0b10u : 0u);
        // A cardRate of 0 or more marks the ticked CAN rows of the table. The J1939 setting counts
        // on those alone, so the unticked CAN row with the setting on gives 0.
        EXPECT_EQ(store->m_nJ1939ChannelMask, c.ticked && c.j1939 && c.cardRate >= 0 ? 0b10u : 0u);
        if (c.cardRate >= 0) {
            // The entered rate has to reach three places: the card's own field, the channel's
            // common rate and the work record.
            EXPECT_DOUBLE_EQ(c.field()[1], c.cardRate);
            EXPECT_DOUBLE_EQ(hw.adBitRate[1], c.cardRate);
            EXPECT_DOUBLE_EQ(work.m_ChannelWork[1].dCurrentBitRate, c.cardRate);
        }
        // Clearing an emulation takes its file and its schedule along with the flag.
        EXPECT_EQ(app.m_aLinEmulation[1].EmulationConfigured, c.keepsEmulation ? 1u : 0u);
        EXPECT_EQ(app.m_aLinEmulation[1].LDFFile, c.keepsEmulation ? QStringLiteral("a.ldf") : QString());
        EXPECT_EQ(app.m_aLinEmulation[1].SelectedSchedule, c.keepsEmulation ? QStringLiteral("Fast") : QString());
        // Row 1 is the one channel given an emulation here, so the global flag follows that row.
        EXPECT_EQ(g_bLinEmulationConfigured, c.keepsEmulation ? 1u : 0u);
        EXPECT_EQ(hw.abBtr0_Lin[1], c.linBytesReset ? 0xB1u : 0x1Fu);
        EXPECT_EQ(hw.abBtr1_Lin[1], c.linBytesReset ? 0x28u : 0x4Bu);
        // A row without entered text ends up with its default name.
        EXPECT_EQ(g_astrChannelNames[6], QStringLiteral("CH#G"));
    }
}

TEST(ChannelConfigOkTest, LinViewNamesSelectionsAndTheViewReloadedThenClosed)
{
    // LIN, CAN and LIN cards in rows 0 to 2; row 0 stays unticked, so its emulation is lost.
    Cards({0xB2, 0x21, 0xB3});
    CTavorlinApp &app = TheApp();
    app.m_aLinEmulation[0].EmulationConfigured = 1; // the last channel with emulation: unticked below
    g_astrSignalDlgSelection[0] = QStringLiteral("Engine");
    g_astrTxFramePickSelection[1] = QStringLiteral("0x123");
    FakeLinView view;
    SetLinFrmInfoFormView(&view);
    CanConfigWork work;
    ChannelConfigInput in;
    in.abTicked[1] = in.abTicked[2] = 1;
    in.astrNames[0] = QStringLiteral("Door");
    in.astrNames[2] = QStringLiteral("Seat");
    ASSERT_TRUE(ApplyChannelConfiguration(in, work));
    // Row 0 is not ticked, yet its LIN card still puts its name into the LIN view's list.
    EXPECT_EQ(g_astrLinViewChannelNames[0], QStringLiteral("Door"));
    EXPECT_EQ(g_astrLinViewChannelNames[2], QStringLiteral("Seat"));
    EXPECT_TRUE(g_astrLinViewChannelNames[1].isEmpty()); // a CAN card
    EXPECT_TRUE(g_astrSignalDlgSelection[0].isEmpty());
    EXPECT_TRUE(g_astrTxFramePickSelection[1].isEmpty());
    EXPECT_EQ(g_dwCheckedChannelMask, 0b110u);
    // The order matters: the view is reloaded with the flag already 1 and is then closed, because
    // no emulation remains.
    EXPECT_EQ(view.calls, (QStringList{QStringLiteral("reload:1"), QStringLiteral("close")}));
    EXPECT_EQ(GetLinFrmInfoFormView(), nullptr);

    // With an emulation left the view is reloaded and stays open.
    FakeLinView kept;
    SetLinFrmInfoFormView(&kept);
    // Set back to 0 so that the 1 recorded below must come from this second OK.
    g_bLinViewReload = 0;
    // Row 2 is a ticked LIN card, so this emulation survives OK and keeps the view open.
    app.m_aLinEmulation[2].EmulationConfigured = 1;
    ASSERT_TRUE(ApplyChannelConfiguration(in, work));
    EXPECT_EQ(kept.calls, QStringList{QStringLiteral("reload:1")});
    EXPECT_EQ(GetLinFrmInfoFormView(), &kept);
    // The view lives on this test's stack, so it is deregistered before the pointer would dangle.
    SetLinFrmInfoFormView(nullptr);
}

TEST(ChannelConfigOkTest, RefusedNameAppliesTheTicksButNotTheViews)
{
    Cards({0x21, 0x21});
    FakeLinView view;
    SetLinFrmInfoFormView(&view);
    CanConfigWork work;
    ChannelConfigInput in;
    in.abTicked[0] = 1;
    in.astrNames[0] = QStringLiteral("Body");
    // Row 1 is not ticked, but its name still takes part in the duplicate check, which ignores
    // case.
    in.astrNames[1] = QStringLiteral("BODY");
    EXPECT_FALSE(ApplyChannelConfiguration(in, work));
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63215});
    // The ticks take effect even though the call returns false; the view is not touched.
    EXPECT_EQ(g_dwCheckedChannelMask, 1u);
    EXPECT_TRUE(view.calls.isEmpty());
    SetLinFrmInfoFormView(nullptr);
}
