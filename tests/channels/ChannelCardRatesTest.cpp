// The card table and the bus-rate rules: names of every code, the CAN rate of a register pair, the LIN rate of
// its two device bytes, the snapping of LIN rates and the rules that leave a rate as it stands.
#include "channels/ChannelCardRates.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"

#include "TestMain.h"

#include <gtest/gtest.h>

namespace {

// Hands out the configuration held by the global singleton, not a copy, so what a test writes here
// is what the rate and name functions read.
ChannelHwConfig &Hw()
{
    return COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
}

// Adds the channel's bit to the mask and leaves the other bits alone. A test that needs a channel
// absent therefore has to clear the mask itself.
void Present(uint32_t channel, uint8_t card)
{
    Hw().nChannelPresentMask |= 1u << channel;
    Hw().abCardType[channel] = card;
}

// The two VN-BDLC codes are settings rather than constants, so a test that relies on them sets
// them first.
void SetBdlcCodes(uint32_t a, uint32_t b)
{
    BdlcCardCodes &bdlc = COzmGlobalsMgr::GetInstance()->m_BdlcCardCodes;
    bdlc.nCardCode1 = a;
    bdlc.nCardCode2 = b;
}

} // namespace

TEST(ChannelCardRatesTest, EveryCodeGivesItsCardName)
{
    // With these settings 0x33 and 0x35 both resolve to VN-BDLC in the table below.
    SetBdlcCodes(0x33, 0x35);
    const std::pair<uint8_t, const char *> table[] = {
        {0x21, "VX-CAN-82527"},
        {0x23, "VX-CAN-82527SW"},
        {0x22, "VX-CAN-SJA1000"},
        {0x2D, "VX-CAN-SJA1000SW"},
        {0x2F, "VX-CAN-SJA1000FT"},
        {0x25, "Dual Wire CAN"},
        {0x28, "CAN-FD"},
        {0x26, "Single Wire CAN"},
        {0x27, "Fault Tolerant CAN"},
        {0x31, "VX-HBCC"},
        {0x32, "VX-DLC"},
        {0x34, "VX-DCX"},
        {0x33, "VN-BDLC"},
        {0x35, "VN-BDLC"},
        {0xB1, "VX-LIN-08"},
        {0xB2, "VX-LIN-02"},
        {0xB3, "LIN"},
        {0x73, "VX_IO_DIG-PIC"},
    };
    for (const auto &[code, name] : table) {
        // The marker is renewed for each row. Without it the 0x35 row would pass on the VN-BDLC
        // name left by the 0x33 row.
        TheApp().m_astrCardTypeName[4] = QStringLiteral("before");
        Present(4, code);
        SetCardTypeName(4);
        EXPECT_EQ(TheApp().m_astrCardTypeName[4], QLatin1String(name)) << int(code);
    }
}

TEST(ChannelCardRatesTest, NoNameKeepsTheNameAndTheRate)
{
    SetBdlcCodes(0x33, 0x35);
    // None of these codes is in the card table; 0x20 lies just below its lowest fixed code, 0x21.
    for (uint8_t code : {uint8_t(0x00), uint8_t(0x20), uint8_t(0x99)}) {
        TheApp().m_astrCardTypeName[2] = QStringLiteral("VX-DLC");
        Hw().adBitRate[2] = 7.5;
        Present(2, code);
        SetCardTypeName(2);
        EXPECT_EQ(TheApp().m_astrCardTypeName[2], QStringLiteral("VX-DLC")) << int(code);
        EXPECT_EQ(ApplyBusRateRule(2, true), BusRateRule::None);
        EXPECT_DOUBLE_EQ(Hw().adBitRate[2], 7.5);
    }
    // An absent channel keeps both whatever its code.
    Hw().nChannelPresentMask = 0;
    // 0x21 has a name and a rate rule, so the cleared presence bit is what has to stop both calls
    // here.
    Hw().abCardType[2] = 0x21;
    SetCardTypeName(2);
    EXPECT_EQ(TheApp().m_astrCardTypeName[2], QStringLiteral("VX-DLC"));
    EXPECT_EQ(ApplyBusRateRule(2, true), BusRateRule::None);
    EXPECT_DOUBLE_EQ(Hw().adBitRate[2], 7.5);
}

TEST(ChannelCardRatesTest, BdlcCodeEqualToAFixedCodeTakesTheFixedCard)
{
    struct Case {
        uint8_t code;
        const char *name;
        double rate; // from the fixed card's own index, never the DLC one (index 0: 10.4)
    };
    const Case cases[] = {
        {0x31, "VX-HBCC", 83.2},
        {0x34, "VX-DCX", 41.6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.code));
        // The first VN-BDLC code now equals a fixed code, which makes the card match two entries;
        // the fixed one must win.
        SetBdlcCodes(c.code, 0x35);
        TheApp().m_astrCardTypeName[0] = QStringLiteral("before");
        Present(0, c.code);
        SetCardTypeName(0);
        EXPECT_EQ(TheApp().m_astrCardTypeName[0], QLatin1String(c.name));
        // The three indexes lead to different rates: HBCC index 3 gives 83.2, DCX index 1 gives
        // 41.6 and DLC index 0 gives 10.4. The resulting rate therefore tells which table was
        // used.
        Hw().abHbccBusRateIndex[0] = 3;
        Hw().abDcxBusRateIndex[0] = 1;
        Hw().abDlcBusRateIndex[0] = 0;
        Hw().adDlcBusRate[0] = 0.0;
        EXPECT_EQ(ApplyBusRateRule(0, true), BusRateRule::J1850);
        EXPECT_DOUBLE_EQ(Hw().adBitRate[0], c.rate);
        // The DLC rate field still holds its 0.0, so the DLC branch did not run alongside the
        // fixed card's branch.
        EXPECT_DOUBLE_EQ(Hw().adDlcBusRate[0], 0.0);
    }
}

TEST(ChannelCardRatesTest, CanRateOfARegisterPair)
{
    struct Case {
        uint32_t btr0, btr1;
        const char *rate;
    };
    // The rates fit 16000 / (2 * (BRP + 1) * (TSEG1 + TSEG2 + 3)). For 0x4F/0x1B, BRP is 15, TSEG1
    // 11 and TSEG2 1, so the divisor is 2 * 16 * 15 = 480 and the rate 33.333.
    const Case cases[] = {
        {0x80, 0x2B, "500.000"}, {0x4F, 0x1B, "33.333"},
        {0x03, 0x1C, "125.000"}, {0x3F, 0x7F, "5.000"}, // BRP 63, TSEG1 15, TSEG2 7: divisor 3200
        {0xFF, 0xFF, "5.000"},                          // SJW and the sampling bit do not enter
    };
    // Compared as text with three decimals, because a rate such as 33.333 has no exact value to
    // write in the table.
    for (const Case &c : cases)
        EXPECT_EQ(QString::asprintf("%.3f", CalcCanBitRateKbps(c.btr0, c.btr1)), QLatin1String(c.rate))
            << c.btr0 << "/" << c.btr1;
}

TEST(ChannelCardRatesTest, ControllerCardsComputeTheirPairAndRateEntryCardsTakeTheirField)
{
    ChannelHwConfig &hw = Hw();
    hw.nChannelPresentMask = 0;
    // Each controller card reads its own pair (every other pair gives 5.000) and writes its own rate field.
    struct Controller {
        uint8_t card;
        uint32_t *pair0, *pair1;
        uint32_t btr0, btr1;
        double *field;
        double rate;
    };
    // By the same formula 0x07/0x1C has the divisor 2 * 8 * 16 = 256, which gives 62.5. The five
    // rates differ, so a mixed-up pair shows in the result.
    const Controller controllers[] = {
        {0x21, hw.abBtr0_82527, hw.abBtr1_82527, 0x03, 0x1C, hw.adBitRateDw, 125.0},
        {0x23, hw.abBtr0_82527Sw, hw.abBtr1_82527Sw, 0x01, 0x1C, hw.adBitRateDw, 250.0},
        {0x22, hw.abBtr0_Sja, hw.abBtr1_Sja, 0x00, 0x1C, hw.adBitRateNewDw, 500.0},
        {0x2D, hw.abBtr0_SjaSw, hw.abBtr1_SjaSw, 0x4F, 0x1B, hw.adBitRateNewDw, 1000.0 / 30.0},
        {0x2F, hw.abBtr0_SjaFt, hw.abBtr1_SjaFt, 0x07, 0x1C, hw.adBitRateFt, 62.5},
    };
    double *const fields[] = {hw.adBitRateDw, hw.adBitRateNewDw, hw.adBitRateSw, hw.adBitRateFt};
    uint32_t b0 = 0, b1 = 0;
    for (const Controller &c : controllers) {
        SCOPED_TRACE(int(c.card));
        // This loop also overwrites the pair of the card under test, so that card's own values
        // must be written after it.
        for (const Controller &other : controllers) {
            other.pair0[0] = 0x3F;
            other.pair1[0] = 0x7F;
        }
        for (double *f : fields)
            f[0] = 1.0;
        Present(0, c.card);
        c.pair0[0] = c.btr0;
        c.pair1[0] = c.btr1;
        EXPECT_EQ(ApplyBusRateRule(0, true, &b0, &b1), BusRateRule::Controller);
        // The card's own rate field changes and the other three keep the marker 1.0.
        for (double *f : fields)
            EXPECT_DOUBLE_EQ(f[0], f == c.field ? c.rate : 1.0);
        EXPECT_DOUBLE_EQ(hw.adBitRate[0], c.rate);
        EXPECT_EQ(b0, c.btr0);
        EXPECT_EQ(b1, c.btr1);
    }

    struct Entry {
        uint8_t card;
        double *field;
        uint32_t *pair0, *pair1;
    };
    // The dual wire and CAN-FD cards share one rate field and one register pair.
    const Entry entries[] = {
        {0x25, hw.adBitRateNewDw, hw.abBtr0_NewDw, hw.abBtr1_NewDw},
        {0x28, hw.adBitRateNewDw, hw.abBtr0_NewDw, hw.abBtr1_NewDw},
        {0x26, hw.adBitRateSw, hw.abBtr0_NewSw, hw.abBtr1_NewSw},
        {0x27, hw.adBitRateFt, hw.abBtr0_NewFt, hw.abBtr1_NewFt},
    };
    for (const Entry &e : entries) {
        Present(1, e.card);
        // The pair 0x11/0x2F would compute to about 22.222, so 83.25 can only come from the rate
        // field. The pair is still handed back to the caller.
        e.field[1] = 83.25;
        e.pair0[1] = 0x11;
        e.pair1[1] = 0x2F;
        EXPECT_EQ(ApplyBusRateRule(1, true, &b0, &b1), BusRateRule::RateEntry) << int(e.card);
        EXPECT_DOUBLE_EQ(hw.adBitRate[1], 83.25);
        EXPECT_EQ(b0, 0x11u);
        EXPECT_EQ(b1, 0x2Fu);
    }
}

TEST(ChannelCardRatesTest, J1850RatesByIndexAndOutsideTheTable)
{
    SetBdlcCodes(0x33, 0x35);
    ChannelHwConfig &hw = Hw();
    struct Case {
        uint8_t card;
        uint32_t index;
        double rate; // 0: the rate stays
    };
    // The same index means different rates on different cards: 1 is 20.8 on HBCC but 41.6 on DLC
    // and DCX.
    const Case cases[] = {{0x31, 0, 10.4}, {0x31, 1, 20.8}, {0x31, 2, 41.6}, {0x31, 3, 83.2}, {0x31, 4, 0},
                          {0x32, 1, 41.6}, {0x32, 5, 0},    {0x33, 0, 10.4}, {0x34, 1, 41.6}, {0x34, 2, 0}};
    for (const Case &c : cases) {
        Present(3, c.card);
        // The three index fields get the same value, so the card code alone decides which table
        // applies.
        hw.abHbccBusRateIndex[3] = hw.abDlcBusRateIndex[3] = hw.abDcxBusRateIndex[3] = c.index;
        // With the flag true the rate comes from the index. If a stored field were used instead,
        // 99.0 would turn up in the result.
        hw.adHbccBusRate[3] = hw.adDlcBusRate[3] = hw.adDcxBusRate[3] = 99.0;
        hw.adBitRate[3] = 55.5;
        // An index past the table still reports J1850; the rule applies although the rate stays at
        // 55.5.
        EXPECT_EQ(ApplyBusRateRule(3, true), BusRateRule::J1850);
        EXPECT_DOUBLE_EQ(hw.adBitRate[3], c.rate == 0 ? 55.5 : c.rate) << int(c.card) << " " << c.index;
    }
    // At the dialog's opening the rate fields are shown as they stand, whatever the index.
    Present(3, 0x34);
    // 41.6 belongs to DCX index 1, so with index 0 the expected 41.6 must come from the stored
    // field.
    hw.abDcxBusRateIndex[3] = 0;
    hw.adDcxBusRate[3] = 41.6;
    EXPECT_EQ(ApplyBusRateRule(3, false), BusRateRule::J1850);
    EXPECT_DOUBLE_EQ(hw.adBitRate[3], 41.6);
}

TEST(ChannelCardRatesTest, LinRateOfTheTwoDeviceBytes)
{
    ChannelHwConfig &hw = Hw();
    Present(5, 0xB2);
    // The second byte is the high one: 0x28 * 256 + 0xB1 = 10240 + 177 = 10417 baud, shown as
    // 10.417.
    hw.abBtr0_Lin[5] = 0xB1;
    hw.abBtr1_Lin[5] = 0x28;
    EXPECT_EQ(ApplyBusRateRule(5, true), BusRateRule::Lin);
    EXPECT_EQ(hw.anLinBaud[5], 10417u);
    EXPECT_EQ(QString::asprintf("%.3f", hw.adBitRate[5]), QStringLiteral("10.417"));
    EXPECT_EQ(CombineLinBaudBytes(0x1F, 0x4B), 19231);
    EXPECT_EQ(CombineLinBaudBytes(0x01, 0x1FF), 0xFF01); // 16 bits
}

TEST(ChannelCardRatesTest, SnapToTheStandardLinRates)
{
    // The nearest standard rate wins, and values beyond either end take the end rate, even a
    // negative one. 3255 is exactly halfway between 2604 and 3906 and goes down.
    const std::pair<int32_t, int32_t> cases[] = {{10420, 10417}, {1000, 1202},  {20000, 19231}, {3255, 2604},
                                                 {2605, 2604},   {3905, 3906},  {1202, 1202},   {19231, 19231},
                                                 {-5, 1202},     {15625, 15625}};
    for (const auto &[in, out] : cases) {
        int32_t v = in;
        // The function returns 1 whether or not it had to change the value.
        EXPECT_EQ(SnapLinBaudRate(&v), 1u);
        EXPECT_EQ(v, out) << in;
    }
}

TEST(ChannelCardRatesTest, StoreLinBaudKeepsTheSnappedBytesOnly)
{
    ChannelHwConfig &hw = Hw();
    hw.anLinBaud[7] = 20000;
    // 20000 snaps to 19231 = 0x4B1F, stored low byte first as 0x1F and 0x4B. The entered 20000
    // stays in anLinBaud.
    StoreLinBaud(20000, 7);
    EXPECT_EQ(hw.abBtr0_Lin[7], 0x1Fu);
    EXPECT_EQ(hw.abBtr1_Lin[7], 0x4Bu);
    EXPECT_EQ(hw.anLinBaud[7], 20000u);
    StoreLinBaud(10420, 7);
    EXPECT_EQ(hw.abBtr0_Lin[7], 0xB1u);
    EXPECT_EQ(hw.abBtr1_Lin[7], 0x28u);
    StoreLinBaud(10420, 12); // no such channel: nothing written anywhere
    EXPECT_EQ(hw.abBtr0_Lin[7], 0xB1u);
}
