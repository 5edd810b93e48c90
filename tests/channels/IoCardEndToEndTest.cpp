// The IO card's settings from its advanced dialog to the device: after OK with an interval and a ticked input,
// Monitoring Start initialises the card with that interval, low byte first (read back from the simulator's log).
#include "MonitoringTestSupport.h"

#include "app/TavorlinApp.h"
#include "channels/ui/IOAdvConfig.h"
#include "channels/ui/NonCanAdvancedPaths.h"
#include "monitoring/MonitoringCommands.h"
#include "app/MonitoringFlags.h"

#include "LinkAtRest.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QLineEdit>

#include <vector>

namespace {

class IoCardEndToEndTest : public monitoring_test::MonitoringTest {
protected:
    void TearDown() override
    {
        SetNonCanDialogRunner(nullptr);
        MonitoringTest::TearDown();
    }

    // The parameter bytes after the IOCTL code of every 0x11900005 the card of device channel ch was sent.
    std::vector<std::vector<uint8_t>> IoSettings(uint8_t ch) const
    {
        std::vector<std::vector<uint8_t>> out;
        for (const ksim::ReceivedMessage &m : sim->received())
            if (m.isIoctl && m.ioctl == 0x11900005 && m.header.dstCh == ch && m.params.size() >= 4)
                out.emplace_back(m.params.begin() + 4, m.params.end());
        return out;
    }
};

TEST_F(IoCardEndToEndTest, IntervalAndInputOfTheDialogReachTheCardAtMonitoringStart)
{
    StartDevice({{"bus=2 sub=2 rate=500 name=A", 0x22}, {"bus=7 sub=3 rate=0 name=IO", 0x73}}, 0x3);
    g_bDig1Checked = 0;
    g_bDig2Checked = 0;
    TheApp().m_strIoCardBytes.clear();
    SetNonCanDialogRunner([](QDialog &d) {
        auto &io = static_cast<CIOAdvConfig &>(d);
        io.m_pInterval->setText(QStringLiteral("300"));
        io.m_apPin[0]->click();
        io.accept();
        return io.result();
    });
    ASSERT_TRUE(RunNonCanAdvancedPath(kRowIo, 1, nullptr));
    ASSERT_EQ(g_bDig1Checked, 1u);

    RunMonitoringStart();
    ASSERT_TRUE(testing_support::WaitForDeviceToReadAllSent(dev.get(), *sim));
    const std::vector<std::vector<uint8_t>> sent = IoSettings(2);
    ASSERT_FALSE(sent.empty()) << "the IO card was not initialised";
    ASSERT_GE(sent[0].size(), 2u);
    EXPECT_EQ(sent[0][0], 0x2C);
    EXPECT_EQ(sent[0][1], 0x01);
    EXPECT_EQ(testing_support::Messages().Count(), 0) << testing_support::Messages().LastText().toStdString();
}

} // namespace
