// The receive dispatcher's data road: frames on linked channels end to end, and each stage of the road with
// messages handed to the dispatcher, on a device whose channel map is not the identity.
#include "DispatchTestSupport.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/ProgramBlocksState.h"
#include "device/FrameStoreNode.h"
#include "device/NetworkFrameIdList.h"
#include "device/sinks/InPlaceRxRows.h"
#include "device/sinks/NetworkIdListSink.h"
#include "device/sinks/SignalGraphFrames.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "app/CaptureTimeBase.h"
#include "app/MonitoringFlags.h"
#include "platform/TimerHost.h"
#include "transmit/TftFrameNode.h"

using namespace device_test;

namespace {

struct StoredFrame {
    uint32_t channel = 0, timeStamp = 0, id = 0, flags = 0, length = 0;
    Bytes data;
};

std::vector<StoredFrame> ReadAll(CVXDevice *dev)
{
    std::vector<StoredFrame> out;
    for (;;) {
        StoredFrame f;
        uint8_t data[80] = {};
        if (dev->ReadMessage(&f.channel, &f.timeStamp, &f.id, data, sizeof data, &f.flags, &f.length) != VX_OK)
            break;
        f.data.assign(data, data + std::min<uint32_t>(f.length, 72));
        out.push_back(f);
    }
    return out;
}

class RecordingRequestList : public CDiagRequestList {
public:
    void OnDiagFrame(uint8_t channel, uint32_t, uint32_t id, uint8_t, uint8_t *, uint32_t) override
    {
        frames.emplace_back(channel, id);
    }
    DiagRequestNode *GetLast() override { return last; }
    std::vector<std::pair<int, uint32_t>> frames;
    DiagRequestNode *last = nullptr;
};

class RecordingIdList : public INetworkIdListSink {
public:
    void AppendNetworkFrameId(const QString &text) override { texts << text; }
    QStringList texts;
};

} // namespace

TEST_F(DispatchTest, FramesOnLinkedChannelsArriveOnTheirLogicalChannels)
{
    SetUpLink();
    // Logical 1 and 2 are device channels 2 and 3, which share one bus.
    ASSERT_EQ(dev->SetChannelFilterMode(2, 1), VX_OK);
    ASSERT_EQ(dev->SetChannelFilterMode(3, 1), VX_OK);
    WaitCommands(0x45, 2);
    uint8_t data[3] = {0x11, 0x22, 0x33};
    ASSERT_EQ(dev->TransmitMessage(1, 0x123, data, 3, 0), VX_OK);
    ASSERT_TRUE(PumpUntil([&] { return StoredCount() >= 2; }));
    sim->sendFrame(3, 0x18FEF100, {1, 2, 3, 4}, 0, 0, true);
    ASSERT_TRUE(PumpUntil([&] { return StoredCount() >= 4; }));
    g_bOffline = 1; // the store is read offline
    const auto frames = ReadAll(dev.get());
    ASSERT_EQ(frames.size(), 4u);
    int echoes = 0;
    for (const StoredFrame &f : frames) {
        if (f.id == 0x123) {
            EXPECT_EQ(f.data, (Bytes{0x11, 0x22, 0x33}));
            if (f.flags & 0x2) {
                ++echoes;
                EXPECT_EQ(f.channel, 1u); // the echo on the sending channel
            } else {
                EXPECT_EQ(f.channel, 2u);
            }
        } else {
            EXPECT_EQ(f.id, 0x18FEF100u);
            EXPECT_EQ(f.flags & 0x3, 0x1u);
        }
    }
    EXPECT_EQ(echoes, 1);
    // Both channels list the identifier they saw.
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    ASSERT_NE(g->m_apNetworkIdHead[0], nullptr);
    ASSERT_NE(g->m_apNetworkIdHead[1], nullptr);
    EXPECT_EQ(g->m_apNetworkIdHead[0]->nFrameId, 0x123u);
}

TEST_F(DispatchTest, MalformedAndUnmappedDataMessagesAreDropped)
{
    SetUpLink();
    const Bytes bad[] = {
        DataMessage(2, 0, 11, 0x123, {1}),           // no identifier byte
        DataMessage(2, 5, 11, 0x123, {1}),           // five identifier bytes
        Message(1, 2, kor::FrameData, Bytes(10, 0)), // shorter than its data header
        DataMessage(1, 2, 11, 0x123, {1}),           // device channel 1 maps to no logical channel
        DataMessage(13, 2, 11, 0x123, {1}),          // beyond the map
        DataMessage(200, 2, 11, 0x123, {1}),
    };
    for (const Bytes &m : bad)
        EXPECT_EQ(Dispatch(m), 0u);
    // A data length that claims more than the body holds.
    Bytes claim = DataMessage(2, 2, 11, 0x123, {1, 2});
    claim[8 + 3] = 40;
    EXPECT_EQ(Dispatch(claim), 0u);
    Bytes extra = DataMessage(2, 2, 11, 0x123, {1, 2});
    extra[8 + 4] = 9;
    EXPECT_EQ(Dispatch(extra), 0u);
    EXPECT_EQ(StoredCount(), 0u);
    for (NetworkFrameIdNode *head : COzmGlobalsMgr::GetInstance()->m_apNetworkIdHead)
        EXPECT_EQ(head, nullptr);
}

TEST_F(DispatchTest, SixtyFourBytesAreStoredSixtyFiveAreNot)
{
    SetUpLink();
    EXPECT_EQ(Dispatch(DataMessage(4, 2, 11, 0x100, Bytes(65, 0xAB))), 1u); // logical 3, CAN-FD
    EXPECT_EQ(StoredCount(), 0u);
    EXPECT_EQ(Dispatch(DataMessage(4, 2, 11, 0x100, Bytes(64, 0xAB))), 1u);
    EXPECT_EQ(StoredCount(), 1u);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_apNetworkIdHead[2]->nFrameId, 0x100u);
}

TEST_F(DispatchTest, OfflineFramesSkipOnlyTheStore)
{
    SetUpLink();
    g_bOffline = 1;
    g_bInPlaceRxRowsActive = 1;
    g_aInPlaceRxRows[3].nIdentifier = 0x7E8;
    g_aInPlaceRxRows[3].nChannel = 1;
    g_aInPlaceRxRows[3].nProtocol = 1;
    g_aInPlaceRxRows[3].nLastTimeStamp = 400;
    RecordingRequestList list;
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    diag->m_pRequestList = &list;
    diag->m_nActiveDiagChannel = 1;
    EXPECT_EQ(Dispatch(DataMessage(2, 2, 11, 0x7E8, {0x02, 0x50}, 0x80, 0, {}, 1000)), 1u);
    EXPECT_EQ(StoredCount(), 0u);
    const InPlaceRxRow &row = g_aInPlaceRxRows[3];
    EXPECT_EQ(row.bUpdated, 1u);
    EXPECT_EQ(row.nDelta, 600u);
    EXPECT_EQ(row.nFlags, 0x2u); // a transmitted frame keeps its flags unmasked
    EXPECT_EQ(row.nLength, 2u);
    // A received frame keeps only the flags 0x1, 0x4 and 0x8: a J1850 PWM frame's class and card bits go.
    g_aInPlaceRxRows[5].nIdentifier = 0x686AF1;
    g_aInPlaceRxRows[5].nChannel = 9; // "VX-HBCC", device channel 10
    g_aInPlaceRxRows[5].nProtocol = 5;
    EXPECT_EQ(Dispatch(DataMessage(10, 3, 24, 0x686AF1, {0x01})), 1u);
    EXPECT_EQ(g_aInPlaceRxRows[5].bUpdated, 1u);
    EXPECT_EQ(g_aInPlaceRxRows[5].nFlags, 0u);
    // A received 29-bit wake-up frame on single-wire CAN (logical 6, device 7) keeps its 0x1 and 0x4.
    g_aInPlaceRxRows[6].nIdentifier = 0x18DA10F1;
    g_aInPlaceRxRows[6].nChannel = 6;
    g_aInPlaceRxRows[6].nProtocol = 2;
    EXPECT_EQ(Dispatch(DataMessage(7, 4, 29, 0x18DA10F1, {0x07}, 0x00, 4)), 1u);
    EXPECT_EQ(g_aInPlaceRxRows[6].bUpdated, 1u);
    EXPECT_EQ(g_aInPlaceRxRows[6].nFlags, 0x5u);
    ASSERT_EQ(list.frames.size(), 1u);
    EXPECT_EQ(list.frames[0], std::make_pair(1, 0x7E8u));
    // In GMLAN mode only diagnostic identifiers of CAN frames go on; frames of another channel never do.
    Dispatch(DataMessage(2, 2, 11, 0x123, {0}));
    Dispatch(DataMessage(3, 2, 11, 0x7E0, {0}));
    diag->m_anFunctionalIds[1] = 0x101;
    Dispatch(DataMessage(2, 2, 11, 0x101, {0}));
    ASSERT_EQ(list.frames.size(), 2u);
    EXPECT_EQ(list.frames[1].second, 0x101u);
    diag->m_nProtocolMode = 1;
    Dispatch(DataMessage(2, 2, 11, 0x123, {0}));
    EXPECT_EQ(list.frames.size(), 3u);
    diag->m_pRequestList = nullptr;
}

TEST_F(DispatchTest, DiagnosticIdentifierRanges)
{
    struct Case {
        uint32_t id;
        bool diag;
    } cases[] = {{0x7E0, true},  {0x7EF, true}, {0x7F0, false}, {0x240, true}, {0x25F, true}, {0x260, false},
                 {0x640, true},  {0x65F, true}, {0x540, true},  {0x55F, true}, {0x5E8, true}, {0x5EF, true},
                 {0x5E7, false}, {0x7DF, true}, {0x7DE, false}, {0x000, true}};
    // 0 is the (empty) first functional identifier.
    for (const Case &c : cases)
        EXPECT_EQ(CVXKorvane::IsDiagnosticId(c.id), c.diag) << std::hex << c.id;
}

TEST_F(DispatchTest, J1939ChannelsAndProtocolCodes)
{
    SetUpLink();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_nJ1939ChannelMask = 0x4; // logical channel 3
    EXPECT_EQ(dev->GetExtendedCanProtocolCode(3), 6u);
    EXPECT_EQ(dev->GetExtendedCanProtocolCode(4), 2u);
    TheApp().m_nSignalRows = 2;
    g_aSignalRowFrames[0].nIdentifier = 0x18FEF100;
    g_aSignalRowFrames[0].nChannel = 3;
    g_aSignalRowFrames[0].nProtocol = 6;
    g_aSignalRowFrames[1] = g_aSignalRowFrames[0];
    g_aSignalRowFrames[1].nProtocol = 2; // the same frame as plain 29-bit CAN: not this channel's code
    Dispatch(DataMessage(4, 4, 29, 0x18FEF100, {1, 2, 3, 4}));
    EXPECT_EQ(g_aSignalRowFrames[0].bUpdated, 1u);
    EXPECT_EQ(g_aSignalRowFrames[0].nLength, 4u);
    EXPECT_EQ(g_aSignalRowFrames[0].abData[3], 4);
    EXPECT_EQ(g_aSignalRowFrames[1].bUpdated, 0u);
    EXPECT_EQ(g->m_SignalGraphSettings.m_abGraphRowPending[2][0], 1u);
    // A longer frame (this is a CAN-FD card) reaches the graph frame whole.
    Dispatch(DataMessage(4, 4, 29, 0x18FEF100, {0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C}));
    EXPECT_EQ(g_aSignalRowFrames[0].nLength, 12u);
    EXPECT_EQ(g_aSignalRowFrames[0].abData[8], 0x39);
    EXPECT_EQ(g_aSignalRowFrames[0].abData[11], 0x3C);
}

// A graph frame with a first-byte test takes only frames whose first byte agrees: on the three-byte J1850 headers
// (codes 4 and 5) its low six bits, on every other protocol the whole byte.
TEST_F(DispatchTest, SignalGraphFirstByteTest)
{
    SetUpLink();
    TheApp().m_nSignalRows = 1;
    struct Case {
        uint8_t deviceChannel, idLength, idBits;
        uint32_t id, channel, protocol, firstByte;
        uint8_t d0;
        bool updated;
    } cases[] = {
        {9, 3, 24, 0x6CF110, 8, 4, 0x01, 0x81, true}, // the DLC card (logical 8): 0x81 & 0x3F = 0x01
        {9, 3, 24, 0x6CF110, 8, 4, 0x01, 0x02, false},
        {10, 3, 24, 0x686AF1, 9, 5, 0x01, 0x81, true}, // J1850 PWM on the HBCC card (logical 9)
        {10, 3, 24, 0x686AF1, 9, 5, 0x01, 0x02, false},
        {9, 1, 8, 0x12, 8, 3, 0x41, 0x41, true}, // a one-byte J1850 header: the whole byte
        {9, 1, 8, 0x12, 8, 3, 0x01, 0x41, false},
        {2, 2, 11, 0x123, 1, 1, 0x41, 0x41, true}, // CAN: the whole byte
        {2, 2, 11, 0x123, 1, 1, 0x01, 0x41, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.protocol << " first byte " << int(c.d0));
        SignalRowFrame &f = g_aSignalRowFrames[0];
        f = SignalRowFrame();
        f.nIdentifier = c.id;
        f.nChannel = c.channel;
        f.nProtocol = c.protocol;
        f.bFirstByteTest = 1;
        f.nFirstByteValue = c.firstByte;
        Dispatch(DataMessage(c.deviceChannel, c.idLength, c.idBits, c.id, {c.d0, 0x02}));
        EXPECT_EQ(f.bUpdated, c.updated ? 1u : 0u);
    }
    TheApp().m_nSignalRows = 0;
}

// The graph frame table is kept for logical channels 1 to 12: an update for any other channel changes no entry,
// even one whose fields would agree.
TEST_F(DispatchTest, SignalGraphFramesOfAChannelOutsideTheTableAreLeftAlone)
{
    SetUpLink();
    TheApp().m_nSignalRows = 2;
    uint8_t data[72] = {0x55};
    for (uint32_t channel : {0u, 13u}) {
        SCOPED_TRACE(channel);
        for (SignalRowFrame &f : g_aSignalRowFrames)
            f = SignalRowFrame();
        g_aSignalRowFrames[0].nIdentifier = 0x123;
        g_aSignalRowFrames[0].nChannel = channel;
        g_aSignalRowFrames[0].nProtocol = 1;
        dev->UpdateSignalGraphFrames(channel, data, 0x123, 1, 0);
        EXPECT_EQ(g_aSignalRowFrames[0].bUpdated, 0u);
        EXPECT_EQ(g_aSignalRowFrames[0].abData[0], 0);
    }
    // Channel 12 is still in the table.
    g_aSignalRowFrames[0].nChannel = 12;
    dev->UpdateSignalGraphFrames(12, data, 0x123, 1, 0);
    EXPECT_EQ(g_aSignalRowFrames[0].bUpdated, 1u);
    TheApp().m_nSignalRows = 0;
}

TEST_F(DispatchTest, J1850HighSpeedWatch)
{
    SetUpLink();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_bJ1850WatchEnabled = 1;
    platform::TimerHost &timers = platform::TimerHost::Main();
    timers.KillTimer(TIMER_DEVICE_IOCTL);
    Dispatch(DataMessage(9, 3, 24, 0x6CF110, {0xA1})); // not armed yet
    EXPECT_FALSE(timers.IsTimerActive(TIMER_DEVICE_IOCTL));
    Dispatch(DataMessage(9, 3, 24, 0x6CF110, {0xA0}));
    EXPECT_EQ(g->m_bJ1850HeaderSeen, 1u);
    Dispatch(DataMessage(9, 3, 24, 0x6CF110, {0xA1}));
    EXPECT_EQ(g->m_bJ1850HeaderSeen, 0u);
    EXPECT_EQ(g->m_bJ1850WatchArmed, 1u);
    EXPECT_EQ(g->m_nJ1850WatchChannel, 9u);
    EXPECT_TRUE(timers.IsTimerActive(TIMER_DEVICE_IOCTL));
    EXPECT_EQ(timers.TimerInterval(TIMER_DEVICE_IOCTL), 5000);
    const auto ioctls = WaitCommands(0x47, 2);
    ASSERT_EQ(ioctls.size(), 2u);
    EXPECT_EQ(ioctls[0].ioctl, 0x11400002u);
    EXPECT_EQ(ioctls[0].header.dstCh, 9);
    EXPECT_EQ(Params(ioctls[0]), (ksim::Bytes{1, 0}));
    EXPECT_EQ(ioctls[1].ioctl, 0x11100001u);
    timers.KillTimer(TIMER_DEVICE_IOCTL);
    Dispatch(DataMessage(9, 3, 24, 0x10FE00, {0x3F}));
    EXPECT_TRUE(timers.IsTimerActive(TIMER_DEVICE_IOCTL));
    timers.KillTimer(TIMER_DEVICE_IOCTL);
    // Another card never watches.
    g->m_bJ1850WatchArmed = 0;
    Dispatch(DataMessage(2, 2, 11, 0x7FE, {0x3F}));
    EXPECT_FALSE(timers.IsTimerActive(TIMER_DEVICE_IOCTL));
}

TEST_F(DispatchTest, WakeUpAndDigitalPinLines)
{
    SetUpLink();
    // Single-wire CAN (logical 6, device 7): a non-zero status byte marks a high-voltage wake-up.
    Dispatch(DataMessage(7, 2, 11, 0x100, {1}, 0x00, 4));
    Dispatch(DataMessage(7, 2, 11, 0x100, {1}, 0x80, 4));
    Dispatch(DataMessage(7, 2, 11, 0x100, {1}, 0x00, 0));
    EXPECT_EQ(InfoLines(),
              (QStringList{"Received high-voltage wakeup frame", "Transmitting high-voltage wakeup frame"}));

    ClearInfoLines();
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[11] = 0x73;
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[11] = 13;
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abDeviceToLogical[13] = 11;
    CTavorlinApp &app = TheApp();
    app.m_bDigPin1Reported = 1;
    app.m_bDigPin2Reported = 1;
    app.m_wLastDigitalPinsRx = 0xFFFF;
    g_bOffline = 1;
    for (uint8_t s : {uint8_t(0x0), uint8_t(0x1), uint8_t(0x3), uint8_t(0x2), uint8_t(0x0)})
        Dispatch(DataMessage(13, 1, 8, 0x01, {s}));
    EXPECT_EQ(InfoLines(), (QStringList{"DigPin#1 low to high", "DigPin#2 low to high", "DigPin#1 high to low",
                                        "DigPin#2 high to low"}));
    EXPECT_EQ(app.m_wLastDigitalPinsRx, 0u);
}

TEST_F(DispatchTest, NetworkIdentifierListPerChannelAndProtocol)
{
    SetUpLink();
    RecordingIdList sink;
    SetNetworkIdListSink(&sink);
    CViewMgr::GetInstance()->m_bStatusViewOpen = 1;
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_nStatusViewChannel = 1; // logical channel 2: device channel 3
    Dispatch(DataMessage(3, 2, 11, 0x123, {1}));
    Dispatch(DataMessage(3, 2, 11, 0x123, {2}));
    Dispatch(DataMessage(3, 4, 29, 0x123, {1}));
    Dispatch(DataMessage(2, 2, 11, 0x456, {1})); // another channel: listed, not shown
    EXPECT_EQ(sink.texts, (QStringList{"123 ", "00000123 "}));
    ASSERT_NE(g->m_apNetworkIdHead[1], nullptr);
    ASSERT_NE(g->m_apNetworkIdHead[1]->pNext, nullptr);
    EXPECT_EQ(g->m_apNetworkIdHead[1]->nProtocolCode, 1u);
    EXPECT_EQ(g->m_apNetworkIdHead[1]->pNext->nProtocolCode, 2u);
    EXPECT_EQ(g->m_apNetworkIdHead[1]->pNext->pNext, nullptr);
    EXPECT_EQ(g->m_apNetworkIdHead[0]->nFrameId, 0x456u);
    // With the view closed a new identifier is listed, not shown.
    CViewMgr::GetInstance()->m_bStatusViewOpen = 0;
    Dispatch(DataMessage(3, 2, 11, 0x789, {3}));
    EXPECT_EQ(sink.texts, (QStringList{"123 ", "00000123 "}));
    ASSERT_NE(g->m_apNetworkIdHead[1]->pNext->pNext, nullptr);
    EXPECT_EQ(g->m_apNetworkIdHead[1]->pNext->pNext->nFrameId, 0x789u);
    // Texts by code, as the status view shows them.
    EXPECT_EQ(NetworkFrameIdText(0x6CF110, 4), "6CF110 ");
    EXPECT_EQ(NetworkFrameIdText(0x3C, 8), "3C ");
    EXPECT_EQ(NetworkFrameIdText(0x18FEF100, 6), "18FEF100 ");
    // A small identifier shows each code's width.
    const struct {
        uint32_t code;
        const char *text;
    } widths[] = {{1, "012 "}, {2, "00000012 "}, {3, "12 "}, {4, "000012 "}, {5, "000012 "},
                  {6, "00000012 "}, {7, "12 "}, {8, "12 "}, {0, "12 "}};
    for (const auto &w : widths)
        EXPECT_EQ(NetworkFrameIdText(0x12, w.code), QString::fromLatin1(w.text)) << w.code;
    FreeNetworkFrameIdLists();
    for (NetworkFrameIdNode *head : g->m_apNetworkIdHead)
        EXPECT_EQ(head, nullptr);
    SetNetworkIdListSink(nullptr);
    CViewMgr::GetInstance()->m_bStatusViewOpen = 0;
}

TEST_F(DispatchTest, CaptureGatesEndTheRoadBeforeTheStore)
{
    SetUpLink();
    g_bTriggerStopDone = 1;
    EXPECT_EQ(Dispatch(DataMessage(2, 2, 11, 0x123, {1})), 1u); // handled, not a failure
    EXPECT_EQ(StoredCount(), 0u);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_apNetworkIdHead[0], nullptr);
    g_bTriggerStopDone = 0;
    COzmGlobalsMgr::GetInstance()->m_nEventTriggerState = 1;
    Dispatch(DataMessage(2, 2, 11, 0x123, {1}));
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nEventTriggerState, 0u);
    g_bOffline = 1;
    const auto frames = ReadAll(dev.get());
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].flags & TRIGGER_FRAME_MARK, TRIGGER_FRAME_MARK);
}

TEST_F(DispatchTest, NoFrameStoreNodeFailsTheFrame)
{
    SetUpLink();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    CFrameStoreNode *node = g->m_FrameStoreList.GetHead();
    g->m_FrameStoreList.Clear();
    EXPECT_EQ(Dispatch(DataMessage(2, 2, 11, 0x123, {1})), 0u);
    EXPECT_EQ(g->m_apNetworkIdHead[0], nullptr);
    g->m_FrameStoreList.SetHead(node);
}

TEST_F(DispatchTest, AssociatedEntriesAnswerRemoteRequestsOfTheirChannel)
{
    SetUpLink();
    g_bMonitoringRunning = 1;
    TftFrameNode copy;
    copy.strFrameId = "123";
    copy.strProtocol = "CAN - STD";
    copy.strData = "AA BB";
    copy.nDataCount = 2;
    copy.nChannel = 1;
    TftFrameNode other = copy;
    other.nChannel = 2; // another channel: not answered
    copy.pNext = &other;
    COzmGlobalsMgr::GetInstance()->m_TransmitState.pStartCopyHead = &copy;
    EXPECT_EQ(Dispatch(DataMessage(2, 2, 11, 0x123, {}, 0x50)), 1u);
    Dispatch(DataMessage(2, 2, 11, 0x124, {}, 0x50)); // another identifier
    Dispatch(DataMessage(2, 2, 11, 0x123, {}, 0x10)); // not a request
    dev->SendCommand04(2);
    WaitCommands(0x04, 1);
    int frames = 0;
    for (const auto &m : Received())
        if (m.frame) {
            ++frames;
            EXPECT_EQ(m.frame->id, 0x123u);
            EXPECT_EQ(m.header.dstCh, 2);
        }
    EXPECT_EQ(frames, 1);
    COzmGlobalsMgr::GetInstance()->m_TransmitState.pStartCopyHead = nullptr;
}

namespace {
std::vector<std::vector<uint32_t>> g_storeNotes;
void StoreListener(uint32_t *values, uint32_t)
{
    g_storeNotes.emplace_back(values, values + 7);
}
} // namespace

TEST_F(DispatchTest, FirstStoredFrameIsAnnouncedToTheListeners)
{
    SetUpLink();
    uint32_t context = 0;
    ASSERT_EQ(dev->RegisterListener(&StoreListener, &context, 0, 3, 3), VX_OK);
    ASSERT_EQ(dev->RegisterListener(&StoreListener, &context, 0, 3, 4), VX_OK);
    g_storeNotes.clear();
    Dispatch(DataMessage(3, 4, 29, 0x18FEF100, {1})); // logical 2: the first record of an empty store
    Dispatch(DataMessage(3, 4, 29, 0x18FEF100, {2}));
    ASSERT_EQ(g_storeNotes.size(), 2u);
    EXPECT_EQ(g_storeNotes[0][3], 3u); // destination
    EXPECT_EQ(g_storeNotes[1][3], 4u);
    EXPECT_EQ(g_storeNotes[0][5], 1u); // value: a 29-bit CAN frame
    // An 11-bit frame as the first record is announced with the value 0.
    COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead()->m_BufferA.Reset();
    g_storeNotes.clear();
    Dispatch(DataMessage(3, 2, 11, 0x123, {1}));
    ASSERT_FALSE(g_storeNotes.empty());
    EXPECT_EQ(g_storeNotes[0][3], 3u);
    EXPECT_EQ(g_storeNotes[0][5], 0u);
}

TEST_F(DispatchTest, AStoredFrameSetsTheTimeBasesOfTheMonitorViews)
{
    SetUpLink();
    g_bOffline = 0;
    dev->m_dwTimeReferenceWord = 0x4321;
    EXPECT_EQ(Dispatch(DataMessage(2, 2, 11, 0x123, {0x01}, 0, 0, {}, 0x5000)), 1u);
    ASSERT_EQ(StoredCount(), 1u);
    EXPECT_EQ(g_dwFirstFrameTime, 0x4321u);
    EXPECT_EQ(g_dwMonitorStartTime, 0x4321u);
    // Offline nothing is stored and the bases stay.
    g_bOffline = 1;
    dev->m_dwTimeReferenceWord = 0x9999;
    Dispatch(DataMessage(2, 2, 11, 0x123, {0x01}));
    EXPECT_EQ(g_dwFirstFrameTime, 0x4321u);
    EXPECT_EQ(g_dwMonitorStartTime, 0x4321u);
}

TEST(NetworkIdentifierList, ProtocolCodeOfTheFrameFlags)
{
    struct Case {
        uint32_t flags;
        const char *card;
        uint32_t code;
    };
    const Case cases[] = {
        {0x000, "VX-CAN-SJA1000", 1}, {0x001, "VX-CAN-SJA1000", 2}, {0x100, "VX-DLC", 3}, {0x180, "VX-DLC", 4},
        {0x240, "VX-LIN-08", 7},      {0x240, "VX-LIN-02", 8},      {0x240, "LIN", 8},    {0x300, "VX_IO_DIG-PIC", 9},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NetworkProtocolCodeOfFlags(c.flags, QString::fromLatin1(c.card)), c.code)
            << std::hex << c.flags << " " << c.card;
}

// The protocol code that the in-place rows match, by card kind and header: each frame updates the row of its own
// code only.
TEST_F(DispatchTest, InPlaceRowsMatchTheProtocolCodeOfTheFrame)
{
    SetUpLink();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_nJ1939ChannelMask = 0x4; // logical channel 3 (device channel 4)
    ChannelHwConfig &hw = g->m_ChannelHwConfig;
    hw.abCardType[11] = 0x73; // a digital card on logical channel 12 (device channel 13)
    hw.abChannelMap[11] = 13;
    hw.abDeviceToLogical[13] = 11;
    struct Case {
        uint8_t deviceChannel, idLength, idBits;
        uint32_t id;
        int16_t code;
    } cases[] = {
        {2, 2, 11, 0x123, 1},    {2, 4, 29, 0x123, 2}, {4, 4, 29, 0x123, 6},     {9, 1, 8, 0x12, 3},
        {9, 3, 24, 0x6CF110, 4}, {10, 1, 8, 0x12, 3},  {10, 3, 24, 0x686AF1, 5}, {12, 1, 6, 0x21, 7},
        {11, 1, 6, 0x21, 8},     {13, 1, 8, 0x01, 0},
    };
    g_bInPlaceRxRowsActive = 1;
    for (const Case &c : cases) {
        const uint32_t channel = hw.abDeviceToLogical[c.deviceChannel] + 1u;
        for (InPlaceRxRow &row : g_aInPlaceRxRows)
            row = InPlaceRxRow();
        // Rows for the codes either side, then the frame's own code twice: only the first of those two takes it.
        const int16_t codes[4] = {int16_t(c.code - 1), int16_t(c.code + 1), c.code, c.code};
        for (int i = 0; i < 4; ++i) {
            g_aInPlaceRxRows[i].nIdentifier = c.id;
            g_aInPlaceRxRows[i].nChannel = channel;
            g_aInPlaceRxRows[i].nProtocol = codes[i];
        }
        Dispatch(DataMessage(c.deviceChannel, c.idLength, c.idBits, c.id, {0x42}));
        EXPECT_EQ(g_aInPlaceRxRows[0].bUpdated, 0u) << "code " << c.code;
        EXPECT_EQ(g_aInPlaceRxRows[1].bUpdated, 0u) << "code " << c.code;
        EXPECT_EQ(g_aInPlaceRxRows[2].bUpdated, 1u) << "code " << c.code;
        EXPECT_EQ(g_aInPlaceRxRows[2].abData[0], 0x42) << "code " << c.code;
        EXPECT_EQ(g_aInPlaceRxRows[3].bUpdated, 0u) << "code " << c.code;
    }
    g_bInPlaceRxRowsActive = 0;
}

// While a GMLAN packet-identifier request waits, its answers update the graph frames of the identifiers they stand
// for; an answer 0x5E8 to 0x5EF whose first byte is 0 ends the wait instead.
TEST_F(DispatchTest, SignalGraphFramesOfPacketIdentifierAnswers)
{
    SetUpLink();
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    diag->m_nProtocolMode = 0;
    diag->m_bDpidMonitorActive = 1;
    TheApp().m_nSignalRows = 3;
    const uint32_t ids[3] = {0x240, 0x7E0, 0x541};
    for (int i = 0; i < 3; ++i) {
        g_aSignalRowFrames[i] = SignalRowFrame();
        g_aSignalRowFrames[i].nIdentifier = ids[i];
        g_aSignalRowFrames[i].nProtocol = 1;
        g_aSignalRowFrames[i].nChannel = 1;
    }
    g_aSignalRowFrames[2].nChannel = 2;             // another channel
    Dispatch(DataMessage(2, 2, 11, 0x540, {0x01})); // stands for 0x240
    EXPECT_EQ(g_aSignalRowFrames[0].bUpdated, 1u);
    EXPECT_EQ(g_aSignalRowFrames[1].bUpdated, 0u);
    Dispatch(DataMessage(2, 2, 11, 0x541, {0x01})); // the graph frame 0x541 is of channel 2
    EXPECT_EQ(g_aSignalRowFrames[2].bUpdated, 0u);
    Dispatch(DataMessage(2, 2, 11, 0x5E8, {0x07})); // stands for 0x7E0
    EXPECT_EQ(g_aSignalRowFrames[1].bUpdated, 1u);
    EXPECT_EQ(g_aSignalRowFrames[1].abData[0], 0x07);
    EXPECT_EQ(diag->m_bDpidMonitorActive, 1u);
    g_aSignalRowFrames[1].bUpdated = 0;
    Dispatch(DataMessage(2, 2, 11, 0x5E8, {0x00})); // the end of the answers
    EXPECT_EQ(diag->m_bDpidMonitorActive, 0u);
    EXPECT_EQ(g_aSignalRowFrames[1].bUpdated, 0u);
    g_aSignalRowFrames[0].bUpdated = 0;
    Dispatch(DataMessage(2, 2, 11, 0x540, {0x01})); // no longer kept
    EXPECT_EQ(g_aSignalRowFrames[0].bUpdated, 0u);
    TheApp().m_nSignalRows = 0;
}

// In GMLAN mode the identifier test holds back only CAN frames of the active diagnostic channel.
TEST_F(DispatchTest, NonCanFramesOfTheDiagnosticChannelAlwaysGoOn)
{
    SetUpLink();
    RecordingRequestList list;
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    diag->m_pRequestList = &list;
    diag->m_nProtocolMode = 0;
    diag->m_nActiveDiagChannel = 8; // the DLC card, device channel 9
    Dispatch(DataMessage(9, 3, 24, 0x6CF110, {0x01}));
    ASSERT_EQ(list.frames.size(), 1u);
    EXPECT_EQ(list.frames[0], std::make_pair(8, 0x6CF110u));
    diag->m_pRequestList = nullptr;
}

TEST_F(DispatchTest, FillOnceStopsStoringOnlyAtTheEndOfTheBuffer)
{
    SetUpLink();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    struct Case {
        uint32_t endReached, fillOnce;
        bool stored;
    } cases[] = {{1, 0, true}, {0, 1, true}, {1, 1, false}};
    for (const Case &c : cases) {
        g->m_FrameBufferSettings.bBufferEndReached = c.endReached;
        g_bFillOnce = c.fillOnce;
        const uint32_t before = StoredCount();
        EXPECT_EQ(Dispatch(DataMessage(2, 2, 11, 0x123, {1})), 1u);
        EXPECT_EQ(StoredCount() > before, c.stored) << c.endReached << c.fillOnce;
    }
    g_bFillOnce = 0;
    g->m_FrameBufferSettings.bBufferEndReached = 0;
}

TEST_F(DispatchTest, NothingIsStoredWhileAProgramBlockDownloads)
{
    SetUpLink();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g_bProgramBlockDownloading = 1;
    g->m_nEventTriggerState = 1;
    dev->m_dwTimeReferenceWord = 0x4321;
    g_dwFirstFrameTime = 7;
    EXPECT_EQ(Dispatch(DataMessage(2, 2, 11, 0x123, {1})), 1u);
    EXPECT_EQ(StoredCount(), 0u);
    EXPECT_EQ(g->m_nEventTriggerState, 0u); // the mark is spent all the same
    EXPECT_EQ(g_dwFirstFrameTime, 7u);
    ASSERT_NE(g->m_apNetworkIdHead[0], nullptr); // the road goes on
    g_bProgramBlockDownloading = 0;
    Dispatch(DataMessage(2, 2, 11, 0x123, {1}));
    EXPECT_EQ(StoredCount(), 1u);
}

TEST_F(DispatchTest, TheHighSpeedWatchRunsOnBdlcCardsAndRestartsOnlyWhenArmed)
{
    SetUpLink();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_bJ1850WatchEnabled = 1;
    g->m_BdlcCardCodes.nCardCode2 = 0x3A;
    g->m_ChannelHwConfig.abCardType[8] = 0x3A; // logical channel 9, device channel 10
    platform::TimerHost &timers = platform::TimerHost::Main();
    timers.KillTimer(TIMER_DEVICE_IOCTL);
    // Not armed: the restart frame starts nothing.
    Dispatch(DataMessage(10, 3, 24, 0x10FE00, {0x3F}));
    EXPECT_FALSE(timers.IsTimerActive(TIMER_DEVICE_IOCTL));
    Dispatch(DataMessage(10, 3, 24, 0x6CF110, {0xA0}));
    Dispatch(DataMessage(10, 3, 24, 0x6CF110, {0xA1}));
    EXPECT_EQ(g->m_bJ1850WatchArmed, 1u);
    EXPECT_EQ(g->m_nJ1850WatchChannel, 10u);
    EXPECT_TRUE(timers.IsTimerActive(TIMER_DEVICE_IOCTL));
    timers.KillTimer(TIMER_DEVICE_IOCTL);
    // With the watch off nothing is watched.
    g->m_bJ1850WatchEnabled = 0;
    Dispatch(DataMessage(10, 3, 24, 0x10FE00, {0x3F}));
    EXPECT_FALSE(timers.IsTimerActive(TIMER_DEVICE_IOCTL));
}

// Only the CAN cards that report remote requests (mode bits 0x10 and 0x40) answer them with associated entries.
TEST_F(DispatchTest, AssociatedEntriesAnswerOnTheCardsThatReportRemoteRequests)
{
    SetUpLink();
    g_bMonitoringRunning = 1;
    TftFrameNode copy;
    copy.strFrameId = "2A1";
    copy.strProtocol = "CAN - STD";
    copy.strData = "C1";
    copy.nDataCount = 1;
    copy.nChannel = 1;
    COzmGlobalsMgr::GetInstance()->m_TransmitState.pStartCopyHead = &copy;
    const struct Case {
        uint8_t card;
        bool answers;
    } cases[] = {{0x22, true}, {0x2D, true}, {0x2F, true}, {0x25, true},  {0x28, true},
                 {0x26, true}, {0x27, true}, {0x21, false}, {0x23, false}, {0x31, false}};
    for (const Case &c : cases) {
        sim->clearReceived();
        COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[0] = c.card;
        EXPECT_EQ(Dispatch(DataMessage(2, 2, 11, 0x2A1, {}, 0x50)), 1u);
        dev->SendCommand04(2); // a marker: everything before it has been read
        WaitCommands(0x04, 1);
        int frames = 0;
        for (const auto &m : Received())
            frames += m.frame.has_value() ? 1 : 0;
        EXPECT_EQ(frames, c.answers ? 1 : 0) << std::hex << int(c.card);
    }
    COzmGlobalsMgr::GetInstance()->m_TransmitState.pStartCopyHead = nullptr;
}

TEST_F(DispatchTest, AssociatedEntriesAreNotSentWhileMonitoringIsStopped)
{
    SetUpLink();
    g_bMonitoringRunning = 0;
    TftFrameNode copy;
    copy.strFrameId = "123";
    copy.strProtocol = "CAN - STD";
    copy.strData = "AA BB";
    copy.nDataCount = 2;
    copy.nChannel = 1;
    COzmGlobalsMgr::GetInstance()->m_TransmitState.pStartCopyHead = &copy;
    EXPECT_EQ(Dispatch(DataMessage(2, 2, 11, 0x123, {}, 0x50)), 1u);
    ASSERT_TRUE(Settle());
    for (const auto &m : Received())
        EXPECT_FALSE(static_cast<bool>(m.frame));
    COzmGlobalsMgr::GetInstance()->m_TransmitState.pStartCopyHead = nullptr;
}
