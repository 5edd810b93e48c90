// The hardware configuration command: what it loads into the dialog's working values per card family, what
// OK writes back, what Cancel leaves, and the derived J1850 bus rates.
#include "monitoring/HardwareConfiguration.h"
#include "TestMain.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"

#include <gtest/gtest.h>

namespace {

// Drives the hardware configuration command with a callback standing in for its dialog and checks
// what moves between the global store and the dialog's working values. A test fills the channel
// store and the application's fields, installs the callback with SetCanConfigRunner, calls
// OnHardwareConfiguration and then reads the store again. Inside the callback the test sees what
// was loaded and edits it; setting m_bCancelled to 0 there lets the edits go back. The store and
// the application object are shared by the tests, so a test that depends on a clean start assigns
// a fresh ChannelHwConfig first.
ChannelHwConfig &Hw()
{
    return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
}

TEST(HardwareConfiguration, OtherDeviceKindOpensNothing)
{
    // Raised only inside the callback, so it tells whether the command got as far as the dialog.
    bool ran = false;
    SetCanConfigRunner([&](CanConfigWork &) { ran = true; });
    TheApp().m_nDeviceKind = 1;
    OnHardwareConfiguration();
    EXPECT_FALSE(ran);
}

TEST(HardwareConfiguration, FaultTolerantLoadsItsPairAndOkWritesBothPairs)
{
    ChannelHwConfig &hw = Hw();
    hw.nChannelPresentMask = 0x1;
    hw.abCardType[0] = 0x27;
    hw.abBtr0_NewFt[0] = 0x0F;
    hw.abBtr1_NewFt[0] = 0x18;
    // Differs from the 0x0F of the other pair, so the load check below shows which of the two
    // pairs reached the dialog.
    hw.abBtr0_SjaFt[0] = 0x03;
    hw.adBitRateFt[0] = 125.0;
    TheApp().m_aBitTimingFields[2].BRP = 7; // channel index 0 stands in the third record
    SetCanConfigRunner([](CanConfigWork &w) {
        EXPECT_EQ(w.m_ChannelWork[0].nBtr0, 0x0Fu);
        EXPECT_EQ(w.m_ChannelWork[0].nBtr1, 0x18u);
        // The advanced values run SEG1, SEG2, BRP, SJW, SAMP, so index 2 is the BRP of 7 set
        // above.
        EXPECT_EQ(w.m_ChannelWork[0].anAdvBitTiming[2], 7u);
        EXPECT_DOUBLE_EQ(w.m_ChannelWork[0].dLoadedBitRate, 125.0);
        EXPECT_DOUBLE_EQ(w.m_ChannelWork[0].dCurrentBitRate, 125.0);
        w.m_ChannelWork[0].nBtr0 = 0x41;
        w.m_ChannelWork[0].nBtr1 = 0x42;
        w.m_ChannelWork[0].anAdvBitTiming[2] = 9;
        // Must differ from the loaded 125.0, or the last check could not tell a rate left alone
        // from one written back.
        w.m_ChannelWork[0].dCurrentBitRate = 83.333;
        w.m_bCancelled = 0;
    });
    OnHardwareConfiguration();
    EXPECT_EQ(hw.abBtr0_NewFt[0], 0x41u);
    EXPECT_EQ(hw.abBtr1_NewFt[0], 0x42u);
    EXPECT_EQ(hw.abBtr0_SjaFt[0], 0x41u);
    EXPECT_EQ(hw.abBtr1_SjaFt[0], 0x42u);
    EXPECT_EQ(TheApp().m_aBitTimingFields[2].BRP, 9u);
    EXPECT_DOUBLE_EQ(hw.adBitRateFt[0], 125.0); // this card's rate is not stored by the command
}

TEST(HardwareConfiguration, RateStoredBackOnlyWhereTheFamilyHasOne)
{
    // Runs in parallel with the flags below: cards[k] is expected to store its rate exactly when
    // stored[k] is true. Add to both lists together.
    const uint8_t cards[] = {0x21, 0x23, 0x22, 0x2D, 0x25, 0x28, 0x26, 0x2F};
    const bool stored[] = {true, true, true, true, false, false, false, true};
    // sizeof gives the number of cards only because an element is one byte; with a wider type the
    // loop would run past both arrays.
    for (size_t k = 0; k < sizeof cards; ++k) {
        SCOPED_TRACE(int(cards[k]));
        ChannelHwConfig &hw = Hw();
        hw = ChannelHwConfig();
        COzmGlobalsMgr::GetInstance()->ResetChannelDefaults();
        hw.nChannelPresentMask = 0x1;
        hw.abCardType[0] = cards[k];
        // Taken after the defaults are set, so any later difference in a rate comes from the
        // command.
        const ChannelHwConfig before = hw;
        SetCanConfigRunner([](CanConfigWork &w) {
            // Has to differ from the default rate of the card's family, since a store of an equal
            // value would look like no store.
            w.m_ChannelWork[0].dCurrentBitRate = 250.0;
            w.m_bCancelled = 0;
        });
        OnHardwareConfiguration();
        // Looks at all four rate arrays, so it shows that some rate was stored but not in which
        // array; the row test further down checks that.
        const bool changed = hw.adBitRateDw[0] != before.adBitRateDw[0] ||
                             hw.adBitRateNewDw[0] != before.adBitRateNewDw[0] ||
                             hw.adBitRateSw[0] != before.adBitRateSw[0] || hw.adBitRateFt[0] != before.adBitRateFt[0];
        EXPECT_EQ(changed, stored[k]);
    }
}

TEST(HardwareConfiguration, AbsentChannelsKeepTheirValuesButTheEnableFlagsGoBothWays)
{
    ChannelHwConfig &hw = Hw();
    // No channel counts as present, yet channel index 3 still has a card type and a register value
    // that could be overwritten by mistake.
    hw.nChannelPresentMask = 0;
    hw.abCardType[3] = 0x21;
    hw.abBtr0_82527[3] = 0x80;
    TheApp().m_anChannelConfig[3] = 1;
    SetCanConfigRunner([](CanConfigWork &w) {
        EXPECT_EQ(w.m_ChannelWork[3].bEnabled, 1u);
        // This edit must be dropped because the channel is absent, while the enable flag edited
        // next to it must be stored.
        w.m_ChannelWork[3].nBtr0 = 0x11;
        w.m_ChannelWork[3].bEnabled = 0;
        w.m_ChannelWork[5].bEnabled = 1;
        w.m_bCancelled = 0;
    });
    OnHardwareConfiguration();
    EXPECT_EQ(hw.abBtr0_82527[3], 0x80u);
    EXPECT_EQ(TheApp().m_anChannelConfig[3], 0u);
    EXPECT_EQ(TheApp().m_anChannelConfig[5], 1u);
}

TEST(HardwareConfiguration, J1850BusRatesFromTheirIndexes)
{
    struct Case {
        uint8_t card;
        uint32_t index;
        double before;
        double after;
    };
    // For card 0x31 the rate doubles from 10.4 with each index up to 3, and index 4 gives 0.0. The
    // other cards keep the earlier rate for an index they don't know: 0x32 with index 2 stays at
    // 1.0. As 1.0 is not a derived rate, an untouched value is easy to tell from a computed one.
    const Case cases[] = {
        {0x31, 0, 1.0, 10.4}, {0x31, 1, 1.0, 20.8}, {0x31, 2, 1.0, 41.6}, {0x31, 3, 1.0, 83.2},
        {0x31, 4, 1.0, 0.0},  {0x32, 1, 1.0, 41.6},
        {0x32, 2, 1.0, 1.0},  {0x34, 0, 1.0, 10.4}, {0x34, 5, 1.0, 1.0}, {0x33, 1, 1.0, 41.6},
    };
    // Card 0x33 in the table is recognised through these codes, so they must be set before the
    // command runs.
    COzmGlobalsMgr::GetInstance()->m_BdlcCardCodes.nCardCode1 = 0x33;
    COzmGlobalsMgr::GetInstance()->m_BdlcCardCodes.nCardCode2 = 0x35;
    for (const Case &c : cases) {
        // Packs card and index into one decimal number: card 0x31 (49) with index 3 shows as 4903.
        SCOPED_TRACE(int(c.card) * 100 + int(c.index));
        ChannelHwConfig &hw = Hw();
        hw.nChannelPresentMask = 0x1;
        hw.abCardType[0] = c.card;
        // All three families get the same index and starting rate, so only the card type decides
        // which array is recomputed.
        hw.abHbccBusRateIndex[0] = hw.abDlcBusRateIndex[0] = hw.abDcxBusRateIndex[0] = c.index;
        hw.adHbccBusRate[0] = hw.adDlcBusRate[0] = hw.adDcxBusRate[0] = c.before;
        SetCanConfigRunner(nullptr); // no dialog: cancelled, the rates are still recomputed
        OnHardwareConfiguration();
        const double got = c.card == 0x31   ? hw.adHbccBusRate[0]
                           : c.card == 0x34 ? hw.adDcxBusRate[0]
                                            : hw.adDlcBusRate[0];
        EXPECT_DOUBLE_EQ(got, c.after);
    }
}

TEST(HardwareConfiguration, CancelLeavesTheStoreAsItWas)
{
    ChannelHwConfig &hw = Hw();
    hw.nChannelPresentMask = 0x1;
    hw.abCardType[0] = 0x22;
    hw.abBtr0_Sja[0] = 0x80;
    TheApp().m_anChannelConfig[0] = 1;
    SetCanConfigRunner([](CanConfigWork &w) {
        w.m_ChannelWork[0].nBtr0 = 0x01;
        w.m_ChannelWork[0].bEnabled = 0;
        // The edits above are made in full and then cancelled, so finding the old values
        // afterwards shows that they were held back.
        w.m_bCancelled = 1;
    });
    OnHardwareConfiguration();
    EXPECT_EQ(hw.abBtr0_Sja[0], 0x80u);
    EXPECT_EQ(TheApp().m_anChannelConfig[0], 1u);
}

} // namespace

namespace {

// Every register pair and every bit-rate array of the store, each with a value of its own in every channel, so a
// pair or rate taken from the wrong family shows.
struct StoreArrays {
    // BTR0 arrays stand at even indexes, each followed by its BTR1 array. The row table below
    // refers to these positions, so a change of order must be made there too.
    uint32_t *btr[16];
    double *rate[4];
};

// The result points into hw itself, so values written through it are seen by the command, and the
// command's writes can be read back through it. It is usable only as long as hw exists.
StoreArrays ArraysOf(ChannelHwConfig &hw)
{
    return {{hw.abBtr0_82527, hw.abBtr1_82527, hw.abBtr0_82527Sw, hw.abBtr1_82527Sw, hw.abBtr0_Sja, hw.abBtr1_Sja,
             hw.abBtr0_SjaSw, hw.abBtr1_SjaSw, hw.abBtr0_NewDw, hw.abBtr1_NewDw, hw.abBtr0_NewSw, hw.abBtr1_NewSw,
             hw.abBtr0_SjaFt, hw.abBtr1_SjaFt, hw.abBtr0_NewFt, hw.abBtr1_NewFt},
            {hw.adBitRateDw, hw.adBitRateNewDw, hw.adBitRateSw, hw.adBitRateFt}};
}

uint32_t Seeded(int array, int channel)
{
    // Array 14, channel 8 gives 0xF08. The values stay distinct while the channel is below 0x100.
    return uint32_t(0x100 * (array + 1) + channel);
}

double SeededRate(int array, int channel)
{
    // Rate array 3, channel 8 gives 408.0; channels must stay below 100 to keep the values
    // distinct.
    return 100.0 * (array + 1) + channel;
}

} // namespace

// One channel of each CAN card, channel 1 first: the dialog gets the pair, the rate and the five advanced values of
// that card's own row and channel, and OK writes what the dialog holds into exactly the members of the row.
TEST(HardwareConfiguration, EachCanCardLoadsAndStoresItsOwnRowOfItsOwnChannel)
{
    struct Row {
        uint8_t card;
        int loadPair;    // index of the BTR0 array the pair is loaded from (BTR1 is the next one)
        int alsoPair;    // a second pair written back, or -1
        int loadRate;    // the rate array loaded
        bool storesRate; // the current rate goes back to the same array
    };
    // A row's position is also its channel index, so 0x21 sits on channel 0 and 0x27 on channel 8.
    const Row rows[] = {
        {0x21, 0, -1, 0, true},  {0x23, 2, -1, 0, true},  {0x22, 4, -1, 1, true},
        {0x2D, 6, -1, 1, true},  {0x25, 8, -1, 1, false}, {0x28, 8, -1, 1, false},
        {0x26, 10, -1, 2, false}, {0x2F, 12, -1, 3, true}, {0x27, 14, 12, 3, false},
    };
    constexpr int kRows = int(sizeof rows / sizeof rows[0]);
    ChannelHwConfig &hw = Hw();
    hw = ChannelHwConfig();
    CTavorlinApp &app = TheApp();
    app.m_nDeviceKind = 3;
    // Nine rows give 0x1FF, one present bit for each channel used.
    hw.nChannelPresentMask = (1u << kRows) - 1;
    StoreArrays a = ArraysOf(hw);
    for (int c = 0; c < 12; ++c) {
        for (int k = 0; k < 16; ++k)
            a.btr[k][c] = Seeded(k, c);
        for (int k = 0; k < 4; ++k)
            a.rate[k][c] = SeededRate(k, c);
    }
    for (int c = 0; c < kRows; ++c) {
        hw.abCardType[c] = rows[c].card;
        // The accessor finds the channel's record, whose position is not the channel index.
        BitTimingFields &f = *app.BitTimingFieldsOfChannel(c);
        f.SEG1 = 10 * c + 1;
        f.SEG2 = 10 * c + 2;
        f.BRP = 10 * c + 3;
        f.SJW = 10 * c + 4;
        f.SAMP = 10 * c + 5;
    }
    SetCanConfigRunner([&](CanConfigWork &w) {
        for (int c = 0; c < kRows; ++c) {
            SCOPED_TRACE(int(rows[c].card));
            ChannelWorkSet &s = w.m_ChannelWork[c];
            EXPECT_EQ(s.nBtr0, Seeded(rows[c].loadPair, c));
            EXPECT_EQ(s.nBtr1, Seeded(rows[c].loadPair + 1, c));
            EXPECT_DOUBLE_EQ(s.dLoadedBitRate, SeededRate(rows[c].loadRate, c));
            EXPECT_DOUBLE_EQ(s.dCurrentBitRate, SeededRate(rows[c].loadRate, c));
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(s.anAdvBitTiming[k], uint32_t(10 * c + k + 1)) << k;
            // The new values lie above every seeded one, the highest of which is 0x100B, so a
            // written register can't pass for an untouched one.
            s.nBtr0 = 0x7000 + c;
            s.nBtr1 = 0x8000 + c;
            for (int k = 0; k < 5; ++k)
                s.anAdvBitTiming[k] = uint32_t(500 + 10 * c + k);
            s.dCurrentBitRate = 900.0 + c;
        }
        w.m_bCancelled = 0;
    });
    OnHardwareConfiguration();

    for (int c = 0; c < kRows; ++c) {
        SCOPED_TRACE(int(rows[c].card));
        for (int k = 0; k < 16; ++k) {
            const bool written = k == rows[c].loadPair || (rows[c].alsoPair >= 0 && k == rows[c].alsoPair);
            // The check for alsoPair >= 0 matters here: with -1, alsoPair + 1 would be 0 and array
            // 0 would wrongly count as written. For card 0x27 on channel 8, arrays 14 and 12 must
            // hold 0x7008, arrays 15 and 13 must hold 0x8008, and the other twelve their seeds.
            const bool writtenBtr1 =
                k == rows[c].loadPair + 1 || (rows[c].alsoPair >= 0 && k == rows[c].alsoPair + 1);
            const uint32_t want = written ? 0x7000u + c : writtenBtr1 ? 0x8000u + c : Seeded(k, c);
            EXPECT_EQ(a.btr[k][c], want) << "pair array " << k;
        }
        for (int k = 0; k < 4; ++k) {
            // A card that doesn't store its rate must leave all four arrays at their seeds, even
            // though the dialog changed the current rate.
            const bool written = rows[c].storesRate && k == rows[c].loadRate;
            EXPECT_DOUBLE_EQ(a.rate[k][c], written ? 900.0 + c : SeededRate(k, c)) << "rate array " << k;
        }
        const BitTimingFields &f = *app.BitTimingFieldsOfChannel(c);
        const uint32_t got[5] = {f.SEG1, f.SEG2, f.BRP, f.SJW, f.SAMP};
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(got[k], uint32_t(500 + 10 * c + k)) << k;
    }
}

// Without a dialog that confirms, nothing goes back: a Fault Tolerant CAN channel's second pair stays its own.
TEST(HardwareConfiguration, WithoutAConfirmingDialogNothingIsStoredBack)
{
    ChannelHwConfig &hw = Hw();
    hw = ChannelHwConfig();
    TheApp().m_nDeviceKind = 3;
    hw.nChannelPresentMask = 0x1;
    hw.abCardType[0] = 0x27;
    hw.abBtr0_NewFt[0] = 0x0F;
    // Unlike the other pair's 0x0F, so a write-back of the loaded pair would show here.
    hw.abBtr0_SjaFt[0] = 0x03;
    SetCanConfigRunner(nullptr);
    OnHardwareConfiguration();
    EXPECT_EQ(hw.abBtr0_SjaFt[0], 0x03u);
}

// The enable flags of the first and the last channel go both ways too; the second VN-BDLC code is a J1850 card.
TEST(HardwareConfiguration, TheFirstAndLastEnableFlagsAndTheSecondBdlcCode)
{
    ChannelHwConfig &hw = Hw();
    hw = ChannelHwConfig();
    CTavorlinApp &app = TheApp();
    app.m_nDeviceKind = 3;
    BdlcCardCodes &bdlc = COzmGlobalsMgr::GetInstance()->m_BdlcCardCodes;
    bdlc.nCardCode1 = 0x33;
    bdlc.nCardCode2 = 0x35;
    // Bit 1 marks channel index 1 as present, the one given the card below.
    hw.nChannelPresentMask = 0x2;
    hw.abCardType[1] = 0x35;
    hw.abDlcBusRateIndex[1] = 1;
    hw.adDlcBusRate[1] = 0.0;
    for (int c = 0; c < 12; ++c)
        app.m_anChannelConfig[c] = (c == 0 || c == 11) ? 1 : 0;
    SetCanConfigRunner([](CanConfigWork &w) {
        EXPECT_EQ(w.m_ChannelWork[0].bEnabled, 1u);
        EXPECT_EQ(w.m_ChannelWork[11].bEnabled, 1u);
        EXPECT_EQ(w.m_ChannelWork[5].bEnabled, 0u);
        // Each flag is reversed from what was loaded, so both clearing and setting are checked,
        // with both ends of the twelve channels included.
        w.m_ChannelWork[0].bEnabled = 0;
        w.m_ChannelWork[11].bEnabled = 0;
        w.m_ChannelWork[5].bEnabled = 1;
        w.m_bCancelled = 0;
    });
    OnHardwareConfiguration();
    // Index 1 gives 41.6 in place of the 0.0 set before, here after a confirmed dialog.
    EXPECT_DOUBLE_EQ(hw.adDlcBusRate[1], 41.6);
    EXPECT_EQ(app.m_anChannelConfig[0], 0u);
    EXPECT_EQ(app.m_anChannelConfig[11], 0u);
    EXPECT_EQ(app.m_anChannelConfig[5], 1u);
}
