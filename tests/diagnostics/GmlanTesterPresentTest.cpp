// GMLAN tester present: the one device-side scheduler with a message per channel, rebuilt at every start and stop
// of a channel, its message by the padding setting, the scheduler the device refuses, and the scheduler on the
// device simulator.
#include "DiagTestSupport.h"

#include "RecordingDevice.h"
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/gmlan/TstrPrst.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "mainframe/MainFrameSink.h"
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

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

// A recording device that refuses one of the scheduler steps.
class RefusingDevice : public RecordingDevice {
public:
    enum class Step { None, New, Add, Begin } refuse = Step::None;
    uint32_t NewScheduler(uint32_t channel, int32_t repeat, uint32_t startDelay, uint32_t flags, uint32_t *id) override
    {
        if (refuse == Step::New) {
            calls << QStringLiteral("new refused");
            return VX_GENERAL_FAILURE;
        }
        return RecordingDevice::NewScheduler(channel, repeat, startDelay, flags, id);
    }
    uint32_t AddSchedulerMessagesEx(uint32_t scheduler, uint32_t count, uint32_t delays[], uint32_t frameIds[],
                                    uint32_t lengths[], uint8_t *data[], uint32_t flags[], uint8_t deviceChannels[],
                                    uint32_t repeats[], uint32_t intervals[]) override
    {
        const uint32_t r = RecordingDevice::AddSchedulerMessagesEx(scheduler, count, delays, frameIds, lengths, data,
                                                                  flags, deviceChannels, repeats, intervals);
        return refuse == Step::Add ? VX_BAD_ARGUMENT : r;
    }
    uint32_t BeginScheduler(uint32_t id) override
    {
        RecordingDevice::BeginScheduler(id);
        return refuse == Step::Begin ? VX_GENERAL_FAILURE : VX_OK;
    }
};

class GmlanTesterPresentTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        SetMainFrameSink(&pane);
        device = std::make_unique<RefusingDevice>();
        device->nextId = 7;
        g_pVXDevice = device.get();
        d->m_nProtocolMode = 0;
        d->m_nTstrPrstTime = 2000;
        d->m_nTstrPrstPadding = 4;
        d->m_nTstrPrstAddr = 0x1A5;
        d->m_nExtAddr = 0xFD;
        g_bSchedulerCriticalUcs = 0;
        // Device channels differ from the logical ones, so that the map is seen to be used.
        for (int i = 0; i < 12; ++i)
            COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[i] = uint8_t(12 - i);
        COzmGlobalsMgr::GetInstance()->m_nSchedulersInUse = 0;
        tp()->LoadConfig(QString()); // the requests on the tester-present identifier of the globals
    }
    void TearDown() override
    {
        U()->StopTesterPresent(0);
        g_pVXDevice = nullptr;
        g_bSchedulerCriticalUcs = 0;
        d->m_nTstrPrstPadding = 4;
        SetMainFrameSink(nullptr);
        DiagTest::TearDown();
    }
    CTstrPrst *tp() const { return d->m_pTstrPrst; }
    static COzmSFPMgr *U() { return COzmSFPMgr::GetInstance(); }
    static uint32_t inUse() { return COzmGlobalsMgr::GetInstance()->m_nSchedulersInUse; }
    std::vector<uint32_t> On() const { return std::vector<uint32_t>(d->m_abTesterPresentOn, d->m_abTesterPresentOn + 12); }
    void ExpectAllOff()
    {
        EXPECT_EQ(On(), std::vector<uint32_t>(12, 0));
        EXPECT_EQ(d->m_pTesterPresentList, nullptr);
        EXPECT_EQ(d->m_bTpSchedulerOn, 0u);
        EXPECT_EQ(inUse(), 0u);
        EXPECT_FALSE(pane.popOut);
        EXPECT_EQ(pane.text, QStringLiteral("    "));
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    PaneRecorder pane;
    std::unique_ptr<RefusingDevice> device;
};

TEST_F(GmlanTesterPresentTest, TheObjectIsFunctionalOnTheTesterPresentIdentifier)
{
    WriteFile(QStringLiteral("VXDiagConfig.ini"), "[GlobalDiagSettings]\nTstrPrstAddr=1A5\nExtAddr=FD\n[TesterPresentGM]\nServiceName=Keep Alive\nServiceNo=3F\n");
    platform::PrivateProfile::ClearCache();
    CTstrPrst t;
    EXPECT_EQ(t.m_strServiceName, QStringLiteral("Keep Alive"));
    EXPECT_EQ(t.m_abPhysicalBytes[0], 0x3F);
    EXPECT_EQ(t.m_abFunctionalBytes[0], 0xFD);
    EXPECT_EQ(t.m_abFunctionalBytes[1], 0x3F);
    EXPECT_EQ(t.m_PhysicalRequest.nId, 0x1A5u);
    EXPECT_EQ(t.m_FunctionalRequest.nId, 0x1A5u);
    EXPECT_EQ(t.m_PhysicalRequest.nLength, 1u);
    EXPECT_EQ(t.m_FunctionalRequest.nLength, 2u);
    EXPECT_EQ(t.m_bPhysicalAddressing, 0u);
    t.m_bPhysicalAddressing = 1;
    d->m_nTstrPrstAddr = 0x2B0;
    d->m_nDiagChannel = 4;
    t.LoadConfig(FilePath(QStringLiteral("any.cfg")));
    EXPECT_EQ(t.m_abPhysicalBytes[0], 0x3E);
    EXPECT_EQ(t.m_abFunctionalBytes[1], 0x3E);
    EXPECT_EQ(t.m_FunctionalRequest.nId, 0x2B0u);
    EXPECT_EQ(t.m_FunctionalRequest.nChannel, 4u);
    EXPECT_EQ(t.m_bPhysicalAddressing, 0u);
    d->m_nDiagChannel = 1;
    // Without an INI: the built-in name and id.
    EXPECT_EQ(tp()->m_strServiceName, QStringLiteral("Tester Present"));
    EXPECT_EQ(tp()->m_abPhysicalBytes[0], 0x3E);
}

TEST_F(GmlanTesterPresentTest, ALaunchedTesterPresentDoesNothing)
{
    EXPECT_EQ(tp()->SendRequest(), 1u);
    EXPECT_TRUE(device->calls.isEmpty());
    EXPECT_EQ(d->m_pRequestList->GetLast(), nullptr);
    uint8_t data[3] = {0x02, 0x7E, 0x00};
    EXPECT_EQ(tp()->OnResponseFrame(nullptr, 1, 0, 0x643, 3, data, 0), 1u);
}

TEST_F(GmlanTesterPresentTest, OneMessagePerChannelInTheOrderStarted)
{
    d->m_nTstrPrstPadding = 2;
    U()->StartTesterPresent(1);
    ASSERT_EQ(device->created.size(), 1u);
    const RecordingDevice::Scheduler &s = device->created[0];
    EXPECT_EQ(s.nChannel, 1u);
    EXPECT_EQ(s.nRepeat, -1);
    EXPECT_EQ(s.nStartDelay, 0u);
    EXPECT_EQ(s.nFlags, 0u);
    EXPECT_EQ(s.ids, std::vector<uint32_t>({0x1A5}));
    EXPECT_EQ(s.delays, std::vector<uint32_t>({2000}));
    EXPECT_EQ(s.lengths, std::vector<uint32_t>({8}));
    EXPECT_EQ(s.data, std::vector<QByteArray>({QByteArray("\xFE\x01\x3E\xFF\xFF\xFF\xFF\xFF", 8)}));
    EXPECT_EQ(s.channels, std::vector<uint32_t>({12})); // logical 1 on device channel 12
    EXPECT_EQ(s.flags, std::vector<uint32_t>({0}));
    EXPECT_EQ(s.repeats, std::vector<uint32_t>({1}));
    EXPECT_EQ(s.intervals, std::vector<uint32_t>({0}));
    EXPECT_EQ(device->calls, QStringList({"new 7 repeat -1", "add 7 x1", "begin 7"}));
    EXPECT_EQ(inUse(), 1u);
    EXPECT_EQ(d->m_bTpSchedulerOn, 1u);
    EXPECT_EQ(pane.text, QStringLiteral(" TP "));
    EXPECT_EQ(tp()->m_FunctionalRequest.nChannel, 1u);
    EXPECT_EQ(tp()->m_FunctionalRequest.abData[0], 0xFD);
    EXPECT_EQ(tp()->m_FunctionalRequest.abData[1], 0x3E);

    // Channel 3 while 1 runs: the old scheduler goes, the new one holds both, channel 1 first.
    device->calls.clear();
    d->m_nTstrPrstTime = 3000;
    U()->StartTesterPresent(3);
    EXPECT_EQ(device->calls, QStringList({"end 7", "destroy 7", "new 8 repeat -1", "add 8 x2", "begin 8"}));
    ASSERT_EQ(device->created.size(), 2u);
    EXPECT_EQ(device->created[1].channels, std::vector<uint32_t>({12, 10}));
    EXPECT_EQ(device->created[1].delays, std::vector<uint32_t>({2000, 3000}));
    EXPECT_EQ(inUse(), 1u);

    // Stopping 1 keeps channel 3's message only.
    device->calls.clear();
    U()->StopTesterPresent(1);
    EXPECT_EQ(device->calls, QStringList({"end 8", "destroy 8", "new 9 repeat -1", "add 9 x1", "begin 9"}));
    EXPECT_EQ(device->created[2].channels, std::vector<uint32_t>({10}));
    EXPECT_EQ(device->created[2].nChannel, 1u);
    EXPECT_EQ(pane.text, QStringLiteral(" TP "));
    EXPECT_EQ(inUse(), 1u);

    // Stopping 3: no scheduler, the pane blank.
    device->calls.clear();
    U()->StopTesterPresent(3);
    EXPECT_EQ(device->calls, QStringList({"end 9", "destroy 9"}));
    ExpectAllOff();
}

// Monitoring Stop ends tester present on every channel at once: the one scheduler goes and is no longer counted.
TEST_F(GmlanTesterPresentTest, StoppingAllEndsTheOneSchedulerAndFreesEveryEntry)
{
    COzmGlobalsMgr::GetInstance()->m_nSchedulersInUse = 3; // two schedulers of the user's besides
    U()->StartTesterPresent(2);
    U()->StartTesterPresent(5);
    EXPECT_EQ(inUse(), 4u);
    EXPECT_NE(d->m_pTesterPresentList, nullptr);
    device->calls.clear();
    U()->StopTesterPresent(0);
    EXPECT_EQ(device->calls, QStringList({"end 8", "destroy 8"}));
    COzmGlobalsMgr::GetInstance()->m_nSchedulersInUse -= 3;
    ExpectAllOff();
    // With nothing running a further stop touches no scheduler.
    device->calls.clear();
    U()->StopTesterPresent(0);
    EXPECT_TRUE(device->calls.isEmpty());
}

TEST_F(GmlanTesterPresentTest, ThePaddingIsTakenAnewAtEveryStartAndStop)
{
    U()->StartTesterPresent(1);
    EXPECT_EQ(device->created.back().data, std::vector<QByteArray>({QByteArray("\xFE\x01\x3E", 3)}));
    d->m_nTstrPrstPadding = 0;
    EXPECT_EQ(device->created.back().lengths, std::vector<uint32_t>({3})); // nothing changes until then
    U()->StartTesterPresent(2);
    const QByteArray zeros("\xFE\x01\x3E\x00\x00\x00\x00\x00", 8);
    EXPECT_EQ(device->created.back().data, std::vector<QByteArray>({zeros, zeros}));
    d->m_nTstrPrstPadding = 4;
    U()->StopTesterPresent(2);
    EXPECT_EQ(device->created.back().data, std::vector<QByteArray>({QByteArray("\xFE\x01\x3E", 3)}));
}

TEST_F(GmlanTesterPresentTest, ACriticalSchedulerSettingGivesFlagsTwo)
{
    g_bSchedulerCriticalUcs = 1;
    U()->StartTesterPresent(5);
    ASSERT_EQ(device->created.size(), 1u);
    EXPECT_EQ(device->created[0].nFlags, 2u);
}

TEST_F(GmlanTesterPresentTest, ARefusedSchedulerTurnsTesterPresentOffEverywhere)
{
    const struct {
        const char *name;
        RefusingDevice::Step step;
        QStringList calls; // of the refused start of channel 3
    } cases[] = {
        {"new", RefusingDevice::Step::New, {"end 7", "destroy 7", "new refused"}},
        {"add", RefusingDevice::Step::Add, {"end 7", "destroy 7", "new 8 repeat -1", "add 8 x2", "destroy 8"}},
        {"begin",
         RefusingDevice::Step::Begin,
         {"end 7", "destroy 7", "new 8 repeat -1", "add 8 x2", "begin 8", "destroy 8"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        device->nextId = 7;
        device->refuse = RefusingDevice::Step::None;
        U()->StartTesterPresent(1);
        ASSERT_EQ(d->m_abTesterPresentOn[0], 1u);
        device->calls.clear();
        device->refuse = c.step;
        U()->StartTesterPresent(3);
        EXPECT_EQ(device->calls, c.calls);
        ExpectAllOff();
        // Nothing runs: a later stop ends nothing.
        device->calls.clear();
        U()->StopTesterPresent(1);
        EXPECT_TRUE(device->calls.isEmpty());
    }
    // Straight on the object: the result says so.
    device->refuse = RefusingDevice::Step::New;
    EXPECT_EQ(tp()->StartPeriodic(2), 0);
    ExpectAllOff();
    device->refuse = RefusingDevice::Step::None;
    EXPECT_EQ(tp()->StartPeriodic(2), 1);
}

TEST_F(GmlanTesterPresentTest, ARefusedRebuildAtAStopTurnsTheOthersOffToo)
{
    U()->StartTesterPresent(1);
    U()->StartTesterPresent(2);
    U()->StartTesterPresent(4);
    device->refuse = RefusingDevice::Step::Begin;
    U()->StopTesterPresent(2);
    ExpectAllOff();
}

TEST_F(GmlanTesterPresentTest, NoSchedulerIsMadeWithoutAnEntry)
{
    EXPECT_EQ(tp()->StopPeriodic(QStringLiteral("FE 01 3E"), 3), 1);
    EXPECT_TRUE(device->calls.isEmpty());
    // Without a device nothing can run.
    g_pVXDevice = nullptr;
    EXPECT_EQ(tp()->StartPeriodic(1), 0);
    EXPECT_EQ(d->m_pTesterPresentList, nullptr);
    g_pVXDevice = device.get();
}

TEST_F(GmlanTesterPresentTest, AStartRefusedByTheDeviceLaterTurnsItOff)
{
    U()->StartTesterPresent(1);
    const uint32_t id = d->m_nTpSchedulerId;
    // Another scheduler's refusal is not tester present's.
    CTstrPrst::OnSchedulerRefused(id + 1);
    EXPECT_EQ(d->m_abTesterPresentOn[0], 1u);
    EXPECT_EQ(inUse(), 1u);
    device->calls.clear();
    CTstrPrst::OnSchedulerRefused(id);
    EXPECT_EQ(device->calls, QStringList({QStringLiteral("destroy %1").arg(id)}));
    ExpectAllOff();
    // Once off, a late refusal does nothing.
    device->calls.clear();
    CTstrPrst::OnSchedulerRefused(id);
    EXPECT_TRUE(device->calls.isEmpty());
}

TEST_F(GmlanTesterPresentTest, HexTextsToMessageBytes)
{
    const struct {
        const char *text;
        std::vector<uint8_t> bytes; // the rest are zero
    } cases[] = {
        {"FE 01 3E", {0xFE, 0x01, 0x3E}},
        {"  FE 01 3E FF FF FF FF FF \t", {0xFE, 0x01, 0x3E, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"FE013E", {0xFE, 0x01, 0x3E}},   // six characters: three bytes
        {"FE013E00AA", {0xFE, 0x01, 0x3E, 0x00}}, // ten characters: four bytes
        {"F", {0x0F}},
        {"FG 12", {0x0F, 0x12}},
        {"zz 12", {0x00, 0x12}},
        {"", {}},
    };
    for (const auto &c : cases) {
        std::unique_ptr<uint8_t[]> out(CTstrPrst::ParseHexText(QString::fromLatin1(c.text)));
        std::vector<uint8_t> want(CTstrPrst::kMessageBufferSize, 0);
        std::copy(c.bytes.begin(), c.bytes.end(), want.begin());
        EXPECT_EQ(std::vector<uint8_t>(out.get(), out.get() + CTstrPrst::kMessageBufferSize), want) << c.text;
    }
    // A text longer than the buffer fills it and stops there.
    QString longText;
    for (int i = 0; i < 150; ++i)
        longText += QStringLiteral("AB ");
    std::unique_ptr<uint8_t[]> out(CTstrPrst::ParseHexText(longText));
    EXPECT_EQ(out[CTstrPrst::kMessageBufferSize - 1], 0xAB);
}

// ---- On the device simulator

class GmlanTesterPresentDeviceTest : public diag_test::DiagDeviceTest {
protected:
    void SetUp() override
    {
        m_bWithEcus = true;
        DiagDeviceTest::SetUp();
        SetMainFrameSink(&pane);
        d->m_nProtocolMode = 0;
        d->m_nTstrPrstTime = 1000;
        d->m_nTstrPrstPadding = 2;
        d->m_nTstrPrstAddr = 0x101;
        d->m_pTstrPrst->LoadConfig(QString());
        COzmGlobalsMgr::GetInstance()->m_nSchedulersInUse = 0;
    }
    void TearDown() override
    {
        COzmSFPMgr::GetInstance()->StopTesterPresent(0);
        d->m_nTstrPrstPadding = 4;
        SetMainFrameSink(nullptr);
        DiagDeviceTest::TearDown();
    }
    // The scheduler uploads (command 0x70) the simulator read: device channel and the frames of its messages.
    struct Upload {
        uint8_t deviceChannel;
        std::vector<std::pair<uint8_t, ksim::DataFrame>> frames; // message's device channel, frame
    };
    std::vector<Upload> Uploads()
    {
        Settle();
        std::vector<Upload> out;
        for (const ksim::ReceivedMessage &m : sim->received()) {
            if (!m.isCommand(0x70))
                continue;
            Upload u{m.header.dstCh, {}};
            size_t off = 8;
            while (off + 16 + ksim::kDataHeaderSize <= m.params.size()) {
                const size_t r = off + 16;
                const size_t exact = ksim::kDataHeaderSize + m.params[r] + ksim::Get16(m.params, r + 2) + m.params[r + 4];
                ksim::DataFrame f;
                EXPECT_TRUE(ksim::DataFrame::Decode(m.params.data() + r, exact, f).empty());
                u.frames.emplace_back(m.params[off + 14], f);
                off = r + ksim::Pad4(exact);
            }
            out.push_back(u);
        }
        return out;
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    PaneRecorder pane;
};

TEST_F(GmlanTesterPresentDeviceTest, TheSchedulerSendsAtTheIntervalAndTheEcusStaySilent)
{
    COzmSFPMgr::GetInstance()->StartTesterPresent(1);
    const std::vector<Upload> up = Uploads();
    ASSERT_EQ(up.size(), 1u);
    ASSERT_EQ(up[0].frames.size(), 1u);
    EXPECT_EQ(up[0].frames[0].first, 1);
    EXPECT_EQ(up[0].frames[0].second.id, 0x101u);
    EXPECT_EQ(up[0].frames[0].second.data, ksim::Bytes({0xFE, 0x01, 0x3E, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    const uint32_t before = sim->channel(1)->txFrames;
    for (uint32_t n = 1; n <= 3; ++n) {
        sim->advance(999);
        Settle();
        EXPECT_EQ(sim->channel(1)->txFrames, before + n - 1) << n;
        sim->advance(1);
        Settle();
        EXPECT_EQ(sim->channel(1)->txFrames, before + n) << n;
    }
    // Nobody answers a tester present: nothing was received on the channel.
    EXPECT_EQ(sim->channel(1)->rxFrames, 0u);
    EXPECT_EQ(d->m_bTpSchedulerOn, 1u);
}

TEST_F(GmlanTesterPresentDeviceTest, AStartTheDeviceRefusesTurnsTesterPresentOff)
{
    ksim::Fault f;
    f.kind = ksim::FaultKind::ResponseStatus;
    f.code = 0x70;
    f.value = 1;
    sim->inject(f);
    COzmSFPMgr::GetInstance()->StartTesterPresent(1);
    Settle();
    EXPECT_EQ(d->m_abTesterPresentOn[0], 0u);
    EXPECT_EQ(d->m_bTpSchedulerOn, 0u);
    EXPECT_EQ(d->m_pTesterPresentList, nullptr);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nSchedulersInUse, 0u);
    EXPECT_EQ(pane.text, QStringLiteral("    "));
    // Nothing is sent.
    const uint32_t before = sim->channel(1)->txFrames;
    sim->advance(3000);
    Settle();
    EXPECT_EQ(sim->channel(1)->txFrames, before);
}

} // namespace
