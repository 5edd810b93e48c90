// Bus load measurement: the commands, the report handling by display position, the zero points and the graph
// value, and a report cycle end to end with the simulator.
#include "DispatchTestSupport.h"

#include "app/TavorlinApp.h"
#include "device/BlmBaseline.h"
#include "device/sinks/StatisticsView.h"
#include "framework/OzmGlobalsMgr.h"

#include <map>

using namespace device_test;

namespace {

// Records the text written to each cell under its row and column, so a test can ask afterwards
// what a report displayed. A later write to the same cell replaces the earlier one, which is why
// some tests clear the map between two reports.
class Cells : public CStatisticsView {
public:
    bool WindowExists() const override { return true; }
    void SetCellText(StatisticsRow row, int column, const QString &text) override { cells[{row, column}] = text; }
    // Returns "<unset>" for a cell that was not written, which keeps "no text came" apart from a
    // written "0". The lookup uses find, not operator[], because an inserted entry would spoil the
    // checks on the map's size and emptiness.
    QString At(StatisticsRow row, int column) const
    {
        auto it = cells.find({row, column});
        return it == cells.end() ? QStringLiteral("<unset>") : it->second;
    }
    std::map<std::pair<int, int>, QString> cells;
};

// Builds the 36-byte body of a report: the two loads as 16-bit values at offsets 4 and 8, then six
// 32-bit counters from offset 12 to the end. The loads are in hundredths, so 2550 is displayed as
// "25.50". Bytes that are not set here stay zero.
Bytes Report(uint16_t average, uint16_t peak, uint32_t rx, uint32_t tx = 0, uint32_t rxLost = 0, uint32_t txLost = 0,
             uint32_t rxErr = 0, uint32_t txErr = 0)
{
    Bytes r(36, 0);
    kor::PutU16(r.data() + 4, average);
    kor::PutU16(r.data() + 8, peak);
    kor::PutU32(r.data() + 12, rx);
    kor::PutU32(r.data() + 16, tx);
    kor::PutU32(r.data() + 20, rxLost);
    kor::PutU32(r.data() + 24, txLost);
    kor::PutU32(r.data() + 28, rxErr);
    kor::PutU32(r.data() + 32, txErr);
    return r;
}

class BusLoadTest : public DispatchTest {
protected:
    void SetUp() override
    {
        SetUpLink("default12");
        g_pStatisticsView = &cells;
        // Bits 0 and 2 are set, so logical channel 1 takes position 1 and logical channel 3 takes
        // position 2. Most expectations on column 2 rest on this mask.
        TheApp().m_dwChannelMask = 0x5; // logical 1 and 3
    }
    void TearDown() override
    {
        // The view is a member of this fixture, so the global pointer to it must be gone before
        // the fixture is destroyed. It is cleared ahead of the base class's teardown.
        g_pStatisticsView = nullptr;
        DispatchTest::TearDown();
    }
    Cells cells;
};

} // namespace

TEST(BusLoadPositions, EnabledChannelsSideBySide)
{
    // The position is the number of enabled channels up to and including the one asked for. With
    // 0x5, channel 3 has channels 1 and 3 enabled up to it, hence 2.
    EXPECT_EQ(BlmDisplayPosition(0x5, 1), 1u);
    EXPECT_EQ(BlmDisplayPosition(0x5, 3), 2u);
    // Zero means no position: here the channel's bit is clear, and below channel 13 lies outside
    // the twelve bits of the mask.
    EXPECT_EQ(BlmDisplayPosition(0x5, 2), 0u);
    EXPECT_EQ(BlmDisplayPosition(0xFFF, 12), 12u);
    EXPECT_EQ(BlmDisplayPosition(0xFFF, 13), 0u);
}

TEST_F(BusLoadTest, LoadFiguresAndCounters)
{
    // The zero points are indexed by report position less one, not by channel number. Channel 3
    // has position 2 here, so its entry is [1], and 1000 received frames are displayed as 1000 -
    // 400 = 600.
    g_aBlmBaseline[1].nRxFrames = 400;
    Dispatch(Response(3, 0xA3, 0, 0, Report(2550, 10000, 1000, 5), 0x23));
    EXPECT_EQ(cells.At(StatRowAverageLoad, 2), "25.50");
    EXPECT_EQ(cells.At(StatRowPeakLoad, 2), "100.00");
    EXPECT_EQ(cells.At(StatRowRxFrames, 2), "600");
    EXPECT_EQ(cells.At(StatRowTxFrames, 2), "5");
    // The graph value is indexed by the position itself, so position 2 uses [2] here but [1] in
    // the zero points.
    EXPECT_FLOAT_EQ(COzmGlobalsMgr::GetInstance()->m_afBusLoad[2], 25.5f);
    // The counter 100 is below the zero point 400. The cell has to show 0, not the huge number an
    // unsigned subtraction would wrap to. The load of 5 also checks the padding to "0.05".
    Dispatch(Response(3, 0xA3, 0, 0, Report(5, 5, 100), 0x23));
    EXPECT_EQ(cells.At(StatRowAverageLoad, 2), "0.05");
    EXPECT_EQ(cells.At(StatRowRxFrames, 2), "0"); // below its zero point
    EXPECT_EQ(cells.At(StatRowRxLost, 2), "0");
}

TEST_F(BusLoadTest, ResetMakesTheReportTheZeroPoint)
{
    // While this flag is set, a report's counters become the new zero point before they are
    // displayed, so the difference is 0.
    TheApp().m_bResetBusStatistics = 1;
    Dispatch(Response(1, 0xA3, 0, 0, Report(100, 200, 10, 20, 30, 40, 50, 60), 0x23));
    const BlmBaseline &z = g_aBlmBaseline[0];
    EXPECT_EQ(z.nRxFrames, 10u);
    EXPECT_EQ(z.nTxFrames, 20u);
    EXPECT_EQ(z.nRxLost, 30u);
    EXPECT_EQ(z.nTxLost, 40u);
    EXPECT_EQ(z.nRxErrors, 50u);
    EXPECT_EQ(z.nTxErrors, 60u);
    EXPECT_EQ(cells.At(StatRowRxFrames, 1), "0");
    EXPECT_EQ(cells.At(StatRowAverageLoad, 1), "0.00");
    // The reset blanks the load in the cell but not in the graph value, which still receives 100 /
    // 100 = 1.0.
    EXPECT_FLOAT_EQ(COzmGlobalsMgr::GetInstance()->m_afBusLoad[1], 1.0f);
    // With the flag still set, the next report would move the zero point again and its counters
    // would show 0.
    TheApp().m_bResetBusStatistics = 0;
    // Each counter less its own zero point.
    Dispatch(Response(1, 0xA3, 0, 0, Report(100, 200, 15, 27, 39, 41, 52, 63), 0x23));
    // The six differences are 5, 7, 9, 1, 2 and 3, all distinct, so a counter reduced by another
    // counter's zero point would be noticed.
    EXPECT_EQ(cells.At(StatRowRxFrames, 1), "5");
    EXPECT_EQ(cells.At(StatRowTxFrames, 1), "7");
    EXPECT_EQ(cells.At(StatRowRxLost, 1), "9");
    EXPECT_EQ(cells.At(StatRowTxLost, 1), "1");
    EXPECT_EQ(cells.At(StatRowRxErrors, 1), "2");
    EXPECT_EQ(cells.At(StatRowTxErrors, 1), "3");
}

TEST_F(BusLoadTest, ZeroOnlyCardsAndIgnoredReports)
{
    TheApp().m_astrCardTypeName[2] = "VX-DCX";
    // A marker value: if it is still 7.0 after the report, the graph value was not written for
    // this card.
    COzmGlobalsMgr::GetInstance()->m_afBusLoad[2] = 7.0f;
    Dispatch(Response(3, 0xA3, 0, 0, Report(2550, 3000, 900), 0x23));
    EXPECT_EQ(cells.At(StatRowRxFrames, 2), "0");
    EXPECT_EQ(cells.At(StatRowPeakLoad, 2), "0.00");
    // The zero point follows the report although no reset was requested, so the frame count
    // displayed is 900 - 900 = 0.
    EXPECT_EQ(g_aBlmBaseline[1].nRxFrames, 900u);
    EXPECT_FLOAT_EQ(COzmGlobalsMgr::GetInstance()->m_afBusLoad[2], 7.0f);
    // Logical 2 is not enabled: its report has no column.
    cells.cells.clear();
    Dispatch(Response(2, 0xA3, 0, 0, Report(2550, 3000, 900), 0x23));
    // A failed report, and a report too short for its fields, change nothing.
    Dispatch(Response(1, 0xA3, 0, 1, Report(2550, 3000, 900), 0x23));
    // Twenty bytes end after the second counter, short of the 36 that the fields need.
    Dispatch(Response(1, 0xA3, 0, 0, Bytes(20, 0), 0x23));
    EXPECT_TRUE(cells.cells.empty());
}

TEST_F(BusLoadTest, LoadOnlyReportUsesTheChannelsOwnColumn)
{
    // A failed load report fills nothing.
    Dispatch(Response(3, 0xA2, 0, 4, Report(1234, 4321, 0), 0x23));
    EXPECT_TRUE(cells.cells.empty());
    Dispatch(Response(3, 0xA2, 0, 0, Report(1234, 4321, 0), 0x23));
    EXPECT_EQ(cells.At(StatRowAverageLoad, 2), "12.34");
    EXPECT_EQ(cells.At(StatRowPeakLoad, 2), "43.21");
    // Just the average and the peak were written; this kind of report leaves the counter cells
    // alone.
    EXPECT_EQ(cells.cells.size(), 2u);
}

TEST_F(BusLoadTest, AChannelAfterALinChannelShowsInItsOwnColumn)
{
    // LIN on channel 1, CAN on channel 3: channel 3 has report position 2 but the view's first column.
    TheApp().m_astrCardTypeName[0] = QStringLiteral("VX-LIN-08");
    // The zero point still goes by report position 2, although the text appears in column 1.
    g_aBlmBaseline[1].nRxFrames = 400;
    Dispatch(Response(3, 0xA3, 0, 0, Report(2550, 10000, 1000), 0x23));
    EXPECT_EQ(cells.At(StatRowAverageLoad, 1), "25.50");
    EXPECT_EQ(cells.At(StatRowRxFrames, 1), "600");
    EXPECT_EQ(cells.At(StatRowAverageLoad, 2), "<unset>");
    EXPECT_FLOAT_EQ(COzmGlobalsMgr::GetInstance()->m_afBusLoad[2], 25.5f); // the log's position
    // The LIN channel's report keeps its load and zero points and shows nowhere.
    cells.cells.clear();
    // The reset flag makes the LIN report's effect on its zero point visible: entry [0] takes the
    // count 77 while no cell is written.
    TheApp().m_bResetBusStatistics = 1;
    Dispatch(Response(1, 0xA3, 0, 0, Report(300, 400, 77), 0x23));
    Dispatch(Response(1, 0xA2, 0, 0, Report(300, 400, 77), 0x23));
    EXPECT_TRUE(cells.cells.empty());
    EXPECT_FLOAT_EQ(COzmGlobalsMgr::GetInstance()->m_afBusLoad[1], 3.0f);
    EXPECT_EQ(g_aBlmBaseline[0].nRxFrames, 77u);
    TheApp().m_bResetBusStatistics = 0;
}

TEST_F(BusLoadTest, CommandsAndAReportCycleWithTheSimulator)
{
    // Channel numbers run from 1 to 12. Both refused requests stay off the wire, as the count of
    // two messages below confirms.
    EXPECT_EQ(dev->RequestBlmReport(0), VX_NO_SUCH_CHANNEL);
    EXPECT_EQ(dev->RequestBlmReport(13), VX_NO_SUCH_CHANNEL);
    ASSERT_EQ(dev->StartBlm(5), VX_OK);
    ASSERT_EQ(dev->RequestBlmReport(1), VX_OK);
    // Without this wait the simulator's log could be read before both commands have arrived.
    ASSERT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
    const auto m = Received();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].header.dst, 0x23);
    EXPECT_EQ(m[0].header.dstCh, 5);
    EXPECT_EQ(m[0].code, 0xA0);
    // Two 32-bit values, high byte first: 1 and 0xEA60, which is 60000.
    EXPECT_EQ(m[0].params, (ksim::Bytes{0, 0, 0, 1, 0, 0, 0xEA, 0x60}));
    EXPECT_EQ(m[1].code, 0xA3);
    EXPECT_EQ(m[1].raw.size(), 48u);
    // The simulator's answer arrives asynchronously, so received messages are pumped until the
    // report has reached the view.
    ASSERT_TRUE(PumpUntil([&] { return cells.At(StatRowAverageLoad, 1) != "<unset>"; }));
    EXPECT_EQ(cells.At(StatRowRxFrames, 1), "0");
}

// Uses the base fixture because it needs the shifted channel map, and therefore installs and
// removes its own view.
TEST_F(DispatchTest, BusLoadRequestsAndReportsFollowTheChannelMap)
{
    SetUpLink(); // logical channel n on device channel n + 1
    Cells cells;
    g_pStatisticsView = &cells;
    TheApp().m_dwChannelMask = 0x6; // logical 2 and 3: columns 1 and 2
    ASSERT_EQ(dev->RequestBlmReport(3), VX_OK);
    const auto requests = WaitCommands(0xA3, 1);
    ASSERT_EQ(requests.size(), 1u);
    // The caller names logical channel 3, and the command goes to device channel 4.
    EXPECT_EQ(requests[0].header.dstCh, 4);
    // The way back: device channel 4 is logical 3, the second bit set in 0x6, hence column 2.
    Dispatch(Response(4, 0xA3, 0, 0, Report(2550, 3000, 7), 0x23));
    EXPECT_EQ(cells.At(StatRowAverageLoad, 2), "25.50");
    EXPECT_EQ(cells.At(StatRowRxFrames, 2), "7");
    EXPECT_FLOAT_EQ(COzmGlobalsMgr::GetInstance()->m_afBusLoad[2], 25.5f);
    EXPECT_EQ(cells.At(StatRowAverageLoad, 1), "<unset>");
    // The load-only report fills the logical channel's own column; device channel 1 is on no logical channel.
    // (logical 2 on device channel 3 fills column 1).
    Dispatch(Response(3, 0xA2, 0, 0, Report(1234, 4321, 0), 0x23));
    EXPECT_EQ(cells.At(StatRowAverageLoad, 1), "12.34");
    EXPECT_EQ(cells.At(StatRowPeakLoad, 1), "43.21");
    // Column 2 keeps the text of the earlier report, so the load-only report touched no column but
    // its own.
    EXPECT_EQ(cells.At(StatRowAverageLoad, 2), "25.50");
    cells.cells.clear();
    Dispatch(Response(1, 0xA3, 0, 0, Report(2550, 3000, 7), 0x23));
    Dispatch(Response(1, 0xA2, 0, 0, Report(2550, 3000, 7), 0x23));
    EXPECT_TRUE(cells.cells.empty());
    // The view is a local object here, so the global pointer must not outlive this function.
    g_pStatisticsView = nullptr;
}

TEST_F(BusLoadTest, EveryCounterCellShowsItsOwnCounter)
{
    // No zero point is set and the six counters differ, so two exchanged cells or offsets would
    // show.
    Dispatch(Response(1, 0xA3, 0, 0, Report(100, 200, 10, 20, 30, 40, 50, 60), 0x23));
    EXPECT_EQ(cells.At(StatRowRxFrames, 1), "10");
    EXPECT_EQ(cells.At(StatRowTxFrames, 1), "20");
    EXPECT_EQ(cells.At(StatRowRxLost, 1), "30");
    EXPECT_EQ(cells.At(StatRowTxLost, 1), "40");
    EXPECT_EQ(cells.At(StatRowRxErrors, 1), "50");
    EXPECT_EQ(cells.At(StatRowTxErrors, 1), "60");
    EXPECT_EQ(cells.At(StatRowAverageLoad, 1), "1.00");
    EXPECT_EQ(cells.At(StatRowPeakLoad, 1), "2.00");
}

TEST_F(BusLoadTest, BothZeroOnlyCardKindsShowZerosAndMoveTheirZeroPoints)
{
    for (const char *card : {"VX-DCX", "VN-BDLC"}) {
        TheApp().m_astrCardTypeName[2] = QString::fromLatin1(card);
        COzmGlobalsMgr::GetInstance()->m_afBusLoad[2] = 7.0f;
        cells.cells.clear();
        Dispatch(Response(3, 0xA3, 0, 0, Report(2550, 3000, 900, 800), 0x23));
        EXPECT_EQ(cells.At(StatRowTxFrames, 2), "0") << card;
        EXPECT_EQ(cells.At(StatRowAverageLoad, 2), "0.00") << card;
        EXPECT_EQ(g_aBlmBaseline[1].nTxFrames, 800u) << card;
        EXPECT_FLOAT_EQ(COzmGlobalsMgr::GetInstance()->m_afBusLoad[2], 7.0f) << card;
        // Puts the zero point back, so that the 800 found for the second card can only come from
        // its own report.
        g_aBlmBaseline[1] = BlmBaseline();
    }
}

TEST_F(BusLoadTest, TheOneEnabledChannelFillsTheFirstColumn)
{
    // Bit 6 is logical channel 7. With no lower channel enabled it has position 1, so the column
    // does not follow the channel number.
    TheApp().m_dwChannelMask = 0x40; // logical 7 alone
    Dispatch(Response(7, 0xA3, 0, 0, Report(4321, 6543, 11, 22, 33, 44, 55, 66), 0x23));
    EXPECT_EQ(cells.At(StatRowAverageLoad, 1), "43.21");
    EXPECT_EQ(cells.At(StatRowPeakLoad, 1), "65.43");
    EXPECT_EQ(cells.At(StatRowTxErrors, 1), "66");
    EXPECT_FLOAT_EQ(COzmGlobalsMgr::GetInstance()->m_afBusLoad[1], 43.21f);
}
