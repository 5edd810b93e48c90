#include "framework/OzmSFPMgr.h"

#include "RecordingDevice.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "device/VXKorvane.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/TstrPrst.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameSink.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Records the scheduler operations of tester present; everything else stays the real client's.
using testing_support::RecordingDevice;

struct PaneRecorder : IMainFrameSink {
    bool popOut = false;
    QString text = QStringLiteral("unset");
    void SetTriggerRecordIndex(uint32_t) override {}
    void ClearPlaybackWrapMark() override {}
    void SetTesterPresentPane(bool p, const QString &t) override
    {
        popOut = p;
        text = t;
    }
};

struct IsoRecorder : IIsoTesterPresent {
    std::vector<uint32_t> channels;
    void SendTesterPresent(uint32_t ch) override { channels.push_back(ch); }
};

class TesterPresentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMainFrameSink(&pane);
        device = std::make_unique<RecordingDevice>();
        device->nextId = 7;
        g_pVXDevice = device.get();
        diag()->m_pTstrPrst = &tstrPrst;
        diag()->m_pIsoTesterPresent = &iso;
        for (int i = 0; i < 12; ++i)
            COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[i] = uint8_t(i + 1);
    }
    void TearDown() override
    {
        g_pVXDevice = nullptr;
        SetMainFrameSink(nullptr);
    }
    static CDiagGlobalsMgr *diag() { return CDiagGlobalsMgr::GetInstance(); }
    static COzmSFPMgr *U() { return COzmSFPMgr::GetInstance(); }
    static platform::TimerHost &timers() { return platform::TimerHost::Main(); }
    static uint32_t inUse() { return COzmGlobalsMgr::GetInstance()->m_nSchedulersInUse; }

    PaneRecorder pane;
    std::unique_ptr<RecordingDevice> device;
    CTstrPrst tstrPrst;
    IsoRecorder iso;
};

TEST_F(TesterPresentTest, IsoModeUsesOneTimerPerChannel)
{
    diag()->m_nProtocolMode = 1;
    diag()->m_nTstrPrstTime = 2500;
    U()->StartTesterPresent(3);
    U()->StartTesterPresent(3);
    EXPECT_EQ(timers().ActiveTimers(), QList<unsigned>({2124}));
    EXPECT_EQ(timers().TimerInterval(2124), 2500);
    EXPECT_TRUE(pane.popOut);
    EXPECT_EQ(pane.text, QStringLiteral(" TP "));
    timers().Fire(2124);
    EXPECT_EQ(iso.channels, std::vector<uint32_t>({3}));

    U()->StartTesterPresent(5);
    U()->StopTesterPresent(5);
    EXPECT_FALSE(timers().IsTimerActive(2126));
    EXPECT_TRUE(timers().IsTimerActive(2124));
    EXPECT_EQ(pane.text, QStringLiteral(" TP "));
    U()->StartTesterPresent(1); // the first and the last channel's timers go with the rest
    U()->StartTesterPresent(12);
    EXPECT_EQ(timers().ActiveTimers().size(), 3);
    U()->StopTesterPresent(0);
    EXPECT_TRUE(timers().ActiveTimers().isEmpty());
    EXPECT_FALSE(pane.popOut);
    EXPECT_EQ(pane.text, QStringLiteral("    "));
    EXPECT_TRUE(device->calls.isEmpty());
}

TEST_F(TesterPresentTest, ChannelsOutsideTheRangeStartNothing)
{
    diag()->m_nProtocolMode = 1;
    U()->StartTesterPresent(0);
    U()->StartTesterPresent(13);
    EXPECT_TRUE(timers().ActiveTimers().isEmpty());
    EXPECT_EQ(pane.text, QStringLiteral("unset"));
    U()->StartTesterPresent(12);
    U()->StartTesterPresent(13);
    EXPECT_EQ(pane.text, QStringLiteral(" TP "));
    U()->StopTesterPresent(13);
    EXPECT_EQ(pane.text, QStringLiteral(" TP "));
    EXPECT_TRUE(timers().IsTimerActive(2133));
}

TEST_F(TesterPresentTest, TimerProcedureSendsOnlyInIsoMode)
{
    diag()->m_nProtocolMode = 0;
    CTavorlinApp::OnTesterPresentTimer(2122);
    diag()->m_nProtocolMode = 1;
    CTavorlinApp::OnTesterPresentTimer(2121);
    CTavorlinApp::OnTesterPresentTimer(2133);
    EXPECT_EQ(iso.channels, std::vector<uint32_t>({12}));
    CTavorlinApp::OnTesterPresentTimer(2134);
    CTavorlinApp::OnTesterPresentTimer(2122);
    EXPECT_EQ(iso.channels, std::vector<uint32_t>({12, 1}));
    diag()->m_nProtocolMode = 2;
    CTavorlinApp::OnTesterPresentTimer(2125);
    EXPECT_EQ(iso.channels, std::vector<uint32_t>({12, 1}));
}

TEST_F(TesterPresentTest, GmlanModeRebuildsOneScheduler)
{
    diag()->m_nProtocolMode = 0;
    diag()->m_nTstrPrstTime = 3000;
    U()->StartTesterPresent(1);
    U()->StartTesterPresent(1);
    EXPECT_EQ(device->calls,
              QStringList({QStringLiteral("new 7 repeat -1"), QStringLiteral("add 7 x1"), QStringLiteral("begin 7")}));
    EXPECT_EQ(inUse(), 1u);
    ASSERT_EQ(device->created.size(), 1u);
    EXPECT_EQ(device->created[0].ids[0], tstrPrst.m_FunctionalRequest.nId);
    EXPECT_EQ(device->created[0].delays[0], 3000u);
    EXPECT_EQ(device->created[0].data[0], QByteArray("\xFE\x01\x3E", 3));

    device->calls.clear();
    U()->StartTesterPresent(2);
    EXPECT_EQ(device->calls,
              QStringList({QStringLiteral("end 7"), QStringLiteral("destroy 7"), QStringLiteral("new 8 repeat -1"),
                           QStringLiteral("add 8 x2"), QStringLiteral("begin 8")}));
    EXPECT_EQ(inUse(), 1u);
    ASSERT_EQ(device->created.size(), 2u);
    EXPECT_EQ(device->created[1].channels[1], 2u);

    device->calls.clear();
    U()->StopTesterPresent(1);
    EXPECT_EQ(device->calls,
              QStringList({QStringLiteral("end 8"), QStringLiteral("destroy 8"), QStringLiteral("new 9 repeat -1"),
                           QStringLiteral("add 9 x1"), QStringLiteral("begin 9")}));
    ASSERT_EQ(device->created.size(), 3u);
    EXPECT_EQ(device->created[2].channels[0], 2u);
    EXPECT_EQ(inUse(), 1u);
    EXPECT_EQ(pane.text, QStringLiteral(" TP "));
    EXPECT_EQ(diag()->m_bTpSchedulerOn, 1u);

    device->calls.clear();
    U()->StopTesterPresent(2);
    EXPECT_EQ(device->calls, QStringList({QStringLiteral("end 9"), QStringLiteral("destroy 9")}));
    EXPECT_EQ(inUse(), 0u);
    EXPECT_EQ(diag()->m_pTesterPresentList, nullptr);
    EXPECT_EQ(pane.text, QStringLiteral("    "));
    EXPECT_EQ(diag()->m_bTpSchedulerOn, 0u);
}

TEST_F(TesterPresentTest, GmlanStopAll)
{
    diag()->m_nProtocolMode = 0;
    U()->StopTesterPresent(0);
    EXPECT_TRUE(device->calls.isEmpty()); // nothing on: nothing sent
    U()->StartTesterPresent(4);
    U()->StartTesterPresent(6);
    device->calls.clear();
    U()->StopTesterPresent(0);
    EXPECT_EQ(device->calls, QStringList({QStringLiteral("end 8"), QStringLiteral("destroy 8")}));
    EXPECT_EQ(diag()->m_pTesterPresentList, nullptr);
    EXPECT_EQ(inUse(), 0u);
    for (uint32_t on : diag()->m_abTesterPresentOn)
        EXPECT_EQ(on, 0u);
}

TEST_F(TesterPresentTest, StopFollowsTheModeAtTheTimeOfTheStop)
{
    diag()->m_nProtocolMode = 1;
    U()->StartTesterPresent(2);
    diag()->m_nProtocolMode = 0;
    U()->StopTesterPresent(2); // GMLAN stop: the scheduler path, the timer stays
    EXPECT_EQ(device->calls, QStringList({QStringLiteral("end 0"), QStringLiteral("destroy 0")}));
    EXPECT_TRUE(timers().IsTimerActive(2123));
    EXPECT_EQ(inUse(), 0u); // never below zero
}

TEST_F(TesterPresentTest, FunctionalRequestTextByPadding)
{
    struct Case {
        uint8_t padding;
        const char *text;
        int length;
    };
    const Case cases[] = {
        {4, "FE 01 3E", 3}, {2, "FE 01 3E FF FF FF FF FF", 8}, {0, "FE 01 3E 00 00 00 00 00", 8}, {7, "unchanged", 99}};
    for (const Case &c : cases) {
        diag()->m_nTstrPrstPadding = c.padding;
        QString text = QStringLiteral("unchanged");
        int length = 99;
        EXPECT_EQ(tstrPrst.GetFunctionalRequestText(text, &length), 1);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        EXPECT_EQ(length, c.length);
    }
}

TEST_F(TesterPresentTest, FreeTesterPresentList)
{
    for (uint32_t ch : {3u, 5u, 3u}) {
        auto *e = new TesterPresentEntry;
        e->nDeviceChannel = ch;
        e->pNext = diag()->m_pTesterPresentList;
        diag()->m_pTesterPresentList = e;
    }
    // The walking position of the scheduler rebuild never keeps a freed entry.
    diag()->m_pTesterPresentCursor = diag()->m_pTesterPresentList;
    EXPECT_EQ(U()->FreeTesterPresentList(3), 1);
    EXPECT_EQ(diag()->m_pTesterPresentCursor, nullptr);
    EXPECT_EQ(U()->FreeTesterPresentList(9), 1);
    EXPECT_EQ(U()->FreeTesterPresentList(5), 1);
    EXPECT_EQ(U()->FreeTesterPresentList(3), 0);
    EXPECT_EQ(diag()->m_pTesterPresentList, nullptr);
}

} // namespace
