// The services of dynamic packets ($AA read by packet identifier, $2C dynamically define message, $2D define PID
// by address): their requests to the device simulator, the frames of their requests and answers filed through the
// request list's dispatch, and their configuration files.
#include "DiagTestSupport.h"

#include "TestMain.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "framework/OzmSFPMgr.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using diag_test::DiagDeviceTest;
using Usdt = DiagDeviceTest::Usdt;
using Bytes = std::vector<uint8_t>;

const QString kTextA = QStringLiteral("Diagnostic service request could not be sent due to communication problem.");
const QString kNoFunctional = QStringLiteral("This service does not support functional addressing");
constexpr uint32_t kEcho = 2;

class GmlanPacketTest : public DiagDeviceTest {
protected:
    void SetUp() override
    {
        DiagDeviceTest::SetUp();
        d->m_nProtocolMode = 0;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        d->m_nDiagChannel = 1;
        d->m_nExtAddr = 0xFE;
        d->m_nPhyslAddr = 0x243;
        d->m_nFunctAddr = 0x101;
        d->m_bEchoSeqWrapped = 0;
        d->m_bDpidMonitorActive = 0;
        for (CGmlanDiagService *s : std::initializer_list<CGmlanDiagService *>{
                 d->m_pReadDtByPktId, d->m_pDynDefineMsg, d->m_pDefinePIDByAddress})
            s->RebuildRequest();
        testing_support::Messages().Clear();
    }
    void TearDown() override
    {
        COzmSFPMgr::GetInstance()->StopTesterPresent(0);
        platform::TimerHost::Main().KillAllTimers();
        d->m_bDpidMonitorActive = 0;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        DiagDeviceTest::TearDown();
    }
    static Bytes Of(const std::vector<uint8_t> &v, uint32_t length) { return Bytes(v.begin(), v.begin() + length); }
    static Bytes Physical(const CGmlanDiagService *s) { return Of(s->m_abPhysicalBytes, s->m_PhysicalRequest.nLength); }
    // A waiting request of the service as a send registers it.
    DiagRequestNode *Node(uint8_t sid, bool physical, uint32_t id = 0x243)
    {
        d->m_pRequestList->RemoveAll();
        DiagRequestNode *n = d->m_pRequestList->AddRequest(sid, 1);
        n->nChannel = 1;
        n->nRequestId = id;
        n->bPhysical = physical ? 1 : 0;
        return n;
    }
    void Feed(uint32_t flags, uint32_t id, Bytes data)
    {
        d->m_pRequestList->OnDiagFrame(1, ++m_nTime, id, uint8_t(data.size()), data.data(), flags);
    }
    static std::vector<const DiagFrameRecord *> List(const DiagFrameRecord *r)
    {
        std::vector<const DiagFrameRecord *> out;
        for (; r != nullptr; r = r->pNext)
            out.push_back(r);
        return out;
    }
    static Bytes Data(const DiagFrameRecord *r) { return Bytes(r->abData, r->abData + r->nLength); }
    // The extended-identifier flag of every USDT data message the simulator read.
    std::vector<bool> UsdtExtended()
    {
        Settle();
        std::vector<bool> out;
        for (const ksim::ReceivedMessage &m : sim->received()) {
            if (m.header.type == ksim::kTypeData && m.header.dst == 0x22 && m.frame)
                out.push_back(m.frame->idLen == 4);
        }
        return out;
    }
    QString ReadText(const QString &name)
    {
        QFile f(FilePath(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    uint32_t m_nTime = 0;
};

Bytes Ids(int count, uint8_t first)
{
    Bytes out;
    for (int i = 0; i < count; ++i)
        out.push_back(uint8_t(first - i));
    return out;
}

} // namespace

// ---- $AA

TEST_F(GmlanPacketTest, APacketReadGoesOutPhysicallyWithItsPacketIdentifiers)
{
    CReadDtByPktId *s = d->m_pReadDtByPktId;
    const struct {
        Bytes ids;
        Bytes sent;
    } cases[] = {
        {{}, {0xAA, 0x03}},
        {{0xFE}, {0xAA, 0x03, 0xFE}},
        {Ids(6, 0xFE), {0xAA, 0x03, 0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0xF9}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ids.size());
        sim->clearReceived();
        d->m_bDpidMonitorActive = 0;
        s->SetSubFunctionText(QStringLiteral("03:fast"));
        s->SetPacketIds(c.ids);
        s->m_bPhysicalAddressing = 1;
        ASSERT_EQ(s->SendRequest(), 1u);
        EXPECT_EQ(UsdtData(), (std::vector<Usdt>{Usdt{1, 0x243, c.sent}}));
        EXPECT_EQ(UsdtExtended(), std::vector<bool>{false});
        const DiagRequestNode *n = d->m_pRequestList->GetLast();
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->nSid, 0xAA);
        EXPECT_EQ(n->nRequestId, 0x243u);
        EXPECT_EQ(n->bPhysical, 1u);
        EXPECT_EQ(n->nProtocolCode, 1u);
        EXPECT_EQ(s->m_PhysicalRequest.nLength, c.sent.size());
        EXPECT_EQ(d->m_bDpidMonitorActive, 1u);
        EXPECT_TRUE(testing_support::Messages().Texts().isEmpty());
    }
}

TEST_F(GmlanPacketTest, APacketReadIsRefusedFunctionallyAndWhenTheDeviceRefusesIt)
{
    CReadDtByPktId *s = d->m_pReadDtByPktId;
    s->SetPacketIds({0xFE});
    const struct {
        bool physical;
        bool linkUp;
        uint32_t flagBefore;
        QString text;
    } cases[] = {
        {false, true, 0, kNoFunctional},
        {false, true, 1, kNoFunctional},
        {true, false, 0, kTextA},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + std::to_string(c.flagBefore));
        sim->clearReceived();
        testing_support::Messages().Clear();
        d->m_pRequestList->RemoveAll();
        d->m_bDpidMonitorActive = c.flagBefore;
        if (!c.linkUp)
            dev->ClearLinkFlags();
        s->m_bPhysicalAddressing = c.physical ? 1 : 0;
        s->m_bTesterPresent = 1;
        EXPECT_EQ(s->SendRequest(), 0u);
        EXPECT_EQ(testing_support::Messages().Texts(), QStringList{c.text});
        EXPECT_TRUE(UsdtData().empty());
        EXPECT_EQ(d->m_pRequestList->GetLast(), nullptr);
        EXPECT_EQ(d->m_bDpidMonitorActive, c.flagBefore);
        EXPECT_EQ(d->m_abTesterPresentOn[0], 0u);
        s->m_bTesterPresent = 0;
        dev->SetLinkFlags();
    }
}

TEST_F(GmlanPacketTest, TheEchoOfALongPacketReadCompletesAfterTheEcusFlowControl)
{
    DiagRequestNode *n = Node(0xAA, true);
    Feed(kEcho, 0x243, {0x10, 0x08, 0xAA, 0x03, 0xFE, 0xFD, 0xFC, 0xFB});
    EXPECT_EQ(n->nExpectedFrames, 2u);
    EXPECT_EQ(n->nFrameCount, 1u);
    EXPECT_EQ(n->nRequestTime, m_nTime);
    // The tester's own frame 30 is no flow control of the ECU.
    Feed(kEcho, 0x643, {0x30, 0x00, 0x00});
    EXPECT_EQ(List(n->pRequestFrames).size(), 1u);
    Feed(0, 0x643, {0x30, 0x00, 0x00});
    const auto request = List(n->pRequestFrames);
    ASSERT_EQ(request.size(), 2u);
    EXPECT_EQ(request[1]->bFlowControl, 1u);
    EXPECT_EQ(request[1]->bMessageStart, 0u);
    EXPECT_EQ(n->bActive, 0u);
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    Feed(kEcho, 0x243, {0x21, 0xFA, 0xF9});
    EXPECT_EQ(List(n->pRequestFrames).size(), 3u);
    EXPECT_EQ(n->nFrameCount, 2u);
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    EXPECT_EQ(n->bAwaitResponse, 1u);
}

TEST_F(GmlanPacketTest, WithoutTheFlowControlTheEchoStaysOpen)
{
    DiagRequestNode *n = Node(0xAA, true);
    Feed(kEcho, 0x243, {0x10, 0x08, 0xAA, 0x03, 0xFE, 0xFD, 0xFC, 0xFB});
    Feed(kEcho, 0x243, {0x21, 0xFA, 0xF9});
    EXPECT_EQ(n->nFrameCount, 2u);
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    // A single-frame request is complete with its echo.
    n = Node(0xAA, true);
    Feed(kEcho, 0x243, {0x03, 0xAA, 0x03, 0xFE});
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    EXPECT_EQ(List(n->pRequestFrames).size(), 1u);
}

// An echoed frame 0x20 belongs to the request only once its sequence wrapped past 0x2F.
TEST_F(GmlanPacketTest, ALongPacketReadIsFollowedAcrossItsSequenceWrap)
{
    const struct {
        const char *name;
        uint8_t total; // message bytes
        int frames;    // first frame and consecutive frames
    } cases[] = {{"8 bytes", 8, 2}, {"130 bytes", 130, 19}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        d->m_bEchoSeqWrapped = 0;
        DiagRequestNode *n = Node(0xAA, true);
        Feed(kEcho, 0x243, {0x10, c.total, 0xAA, 0x03, 0xFE, 0xFD, 0xFC, 0xFB});
        EXPECT_EQ(n->nExpectedFrames, uint32_t(c.frames));
        Feed(kEcho, 0x243, {0x20, 0xAA, 0xF9});
        EXPECT_EQ(n->nFrameCount, 1u);
        Feed(0, 0x643, {0x30, 0x00, 0x00});
        for (int k = 1; k < c.frames; ++k) {
            EXPECT_EQ(n->bWaitingForEcho, 1u) << k;
            Feed(kEcho, 0x243, {uint8_t(0x20 | (k & 0x0F)), 0xAA, 0xF8, 0xF7, 0xF6, 0xF5, 0xF4, 0xF3});
        }
        EXPECT_EQ(n->nFrameCount, uint32_t(c.frames));
        EXPECT_EQ(n->bWaitingForEcho, 0u);
        EXPECT_EQ(List(n->pRequestFrames).size(), size_t(c.frames + 1)); // with the flow control
        EXPECT_EQ(d->m_bEchoSeqWrapped, c.frames > 16 ? 1u : 0u);
    }
}

TEST_F(GmlanPacketTest, EachPacketIdentifierKeepsOneRecordOfItsNewestPacket)
{
    const struct {
        uint32_t request, packets;
    } ids[] = {{0x243, 0x543}, {0x7E0, 0x5E8}};
    for (const auto &i : ids) {
        SCOPED_TRACE(i.request);
        DiagRequestNode *n = Node(0xAA, true, i.request);
        n->bWaitingForEcho = 0;
        Feed(0, i.packets, {0xFE, 0x01, 0x02});
        const uint32_t first = m_nTime;
        EXPECT_EQ(n->bDone, 1u);
        Feed(0, i.packets, {0xFD, 0x03});
        Feed(0, i.packets, {0xFE, 0x11, 0x12, 0x13});
        // A packet of its identifier alone is a packet too, and is overwritten like any other.
        Feed(0, i.packets, {0xFC});
        Feed(0, i.packets, {0xFC, 0x21});
        // Another identifier's packet, the echo of one and an empty frame are no packets of this request.
        Feed(0, i.packets + 1, {0xFC, 0x01});
        Feed(kEcho, i.packets, {0xFB, 0x01});
        Feed(0, i.packets, {});
        const auto r = List(n->pResponseFrames);
        ASSERT_EQ(r.size(), 3u);
        EXPECT_EQ(Data(r[2]), Bytes({0xFC, 0x21}));
        EXPECT_EQ(Data(r[0]), Bytes({0xFE, 0x11, 0x12, 0x13}));
        EXPECT_EQ(r[0]->nIdentifier, i.packets);
        EXPECT_EQ(r[0]->bMessageStart, 1u);
        EXPECT_EQ(Data(r[1]), Bytes({0xFD, 0x03}));
        EXPECT_EQ(r[1]->bMessageStart, 0u);
        EXPECT_EQ(n->nResponseTime, first);
        EXPECT_EQ(n->bAwaitResponse, 1u);
        EXPECT_EQ(n->bDone, 1u);
    }
}

TEST_F(GmlanPacketTest, APendingAnswerWaitsAndAnyOtherNegativeAnswerEnds)
{
    const struct {
        uint8_t code;
        uint32_t waiting;
    } cases[] = {{0x78, 1}, {0x31, 0}, {0x12, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.code));
        DiagRequestNode *n = Node(0xAA, true);
        n->bWaitingForEcho = 0;
        Feed(0, 0x643, {0x03, 0x7F, 0xAA, c.code});
        EXPECT_EQ(n->bAwaitResponse, c.waiting);
        const auto r = List(n->pResponseFrames);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0]->bNegative, 1u);
        EXPECT_EQ(r[0]->bMessageStart, 1u);
        // A negative answer of another service is not this request's.
        Feed(0, 0x643, {0x03, 0x7F, 0x2C, 0x31});
        EXPECT_EQ(List(n->pResponseFrames).size(), 1u);
    }
    // After a pending answer the first packet opens the response; the next does not.
    DiagRequestNode *n = Node(0xAA, true);
    n->bWaitingForEcho = 0;
    Feed(0, 0x643, {0x03, 0x7F, 0xAA, 0x78});
    Feed(0, 0x543, {0x03, 0x01});
    const uint32_t opened = m_nTime;
    Feed(0, 0x543, {0xFD, 0x01});
    const auto r = List(n->pResponseFrames);
    ASSERT_EQ(r.size(), 3u);
    // A packet whose identifier is the negative answer's first byte is a packet of its own.
    EXPECT_EQ(Data(r[0]), Bytes({0x03, 0x7F, 0xAA, 0x78}));
    EXPECT_EQ(r[1]->bMessageStart, 1u);
    EXPECT_EQ(r[2]->bMessageStart, 0u);
    EXPECT_EQ(n->nResponseTime, opened);
}

TEST_F(GmlanPacketTest, ThePacketListOfAConfigurationFile)
{
    CReadDtByPktId *s = d->m_pReadDtByPktId;
    QByteArray many = "[ReadDataByPacketIdentifierGM]\nDPIDList=";
    for (int i = 0; i < 300; ++i)
        many += QString::asprintf("%02X ", i % 256).toLatin1();
    const struct {
        const char *name;
        QByteArray text;
        Bytes ids;
        uint8_t sub;
        QString entry;
        uint32_t testerPresent;
    } cases[] = {
        {"three", "[ReadDataByPacketIdentifierGM]\nTstrPrst=1\nDefaSubFunc=03:fast\nDPIDList=FE FD FC \n",
         {0xFE, 0xFD, 0xFC}, 0x03, "03:fast", 1},
        {"no blank at the end", "[ReadDataByPacketIdentifierGM]\nDPIDList=FE FD F\n", {0xFE, 0xFD, 0x0F}, 0x01,
         "01:stopSending", 0},
        {"no number", "[ReadDataByPacketIdentifierGM]\nDefaSubFunc=stop\nDPIDList=\n", {}, 0x00, "stop", 0},
        {"no flag", "[ReadDataByPacketIdentifierGM]\nTstrPrst=x\nDPIDList=01\n", {0x01}, 0x01, "01:stopSending", 0},
        {"300", many, Bytes(), 0x01, "01:stopSending", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(QStringLiteral("in.cfg"), c.text);
        platform::PrivateProfile::ClearCache();
        s->SetPacketIds({0x11});
        s->m_bTesterPresent = 1 - c.testerPresent;
        s->LoadConfig(FilePath(QStringLiteral("in.cfg")));
        EXPECT_EQ(s->SubFunction(), c.sub);
        EXPECT_EQ(s->Settings().Find("DefaSubFunc")->text, c.entry);
        EXPECT_EQ(s->m_bTesterPresent, c.testerPresent);
        Bytes expected = c.ids;
        if (std::string(c.name) == "300") {
            for (int i = 0; i < 260; ++i)
                expected.push_back(uint8_t(i));
        }
        EXPECT_EQ(s->PacketIds(), expected);
        Bytes request{0xAA, c.sub};
        request.insert(request.end(), expected.begin(), expected.end());
        EXPECT_EQ(Physical(s), request);
    }
    // Written back: three characters a DPID, the trailing blank included.
    WriteFile(QStringLiteral("in.cfg"), cases[0].text);
    platform::PrivateProfile::ClearCache();
    s->LoadConfig(FilePath(QStringLiteral("in.cfg")));
    s->SaveConfig(FilePath(QStringLiteral("out.cfg")));
    const QString saved = ReadText(QStringLiteral("out.cfg"));
    EXPECT_TRUE(saved.contains(QLatin1String("DPIDList=FE FD FC \r\n"))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QLatin1String("DefaSubFunc=03:fast"))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QLatin1String("TstrPrst=1"))) << saved.toStdString();
    s->SetPacketIds({});
    s->SaveConfig(FilePath(QStringLiteral("empty.cfg")));
    EXPECT_TRUE(ReadText(QStringLiteral("empty.cfg")).contains(QLatin1String("DPIDList=\r\n")));
}

TEST_F(GmlanPacketTest, TheIniGivesTheSubFunctionAndItsEntry)
{
    const struct {
        const char *ini;
        uint8_t sub;
        int entries;
        const char *entry;
    } cases[] = {
        {"", 0x01, 5, "01:stopSending"},
        {"[ReadDataByPacketIdentifierGM]\nDefaSubFunc=04:fast\nNoOfSubFunc=2\nSubFunc1=00:stop\n", 0x04, 2,
         "04:fast"},
        {"[ReadDataByPacketIdentifierGM]\nDefaSubFunc=stop\n", 0x00, 5, "stop"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ini);
        WriteFile(QStringLiteral("VXDiagConfig.ini"), c.ini);
        platform::PrivateProfile::ClearCache();
        CReadDtByPktId s;
        EXPECT_EQ(s.SubFunction(), c.sub);
        EXPECT_EQ(s.Settings().Find("DefaSubFunc")->text, QString::fromLatin1(c.entry));
        EXPECT_EQ(s.m_astrSubFunctions.size(), c.entries);
        // Saved before anything is chosen, it loads back as the same request.
        s.SaveConfig(FilePath(QStringLiteral("fresh.cfg")));
        platform::PrivateProfile::ClearCache();
        s.LoadConfig(FilePath(QStringLiteral("fresh.cfg")));
        EXPECT_EQ(s.SubFunction(), c.sub);
        EXPECT_TRUE(s.PacketIds().empty());
        EXPECT_EQ(Physical(&s), Bytes({0xAA, c.sub}));
        EXPECT_EQ(s.m_FunctionalRequest.nLength, 3u);
    }
    // At most 260 DPIDs are kept, the first ones.
    CReadDtByPktId s;
    s.SetPacketIds(Bytes(300, 0x42));
    EXPECT_EQ(s.PacketIds().size(), 260u);
    EXPECT_EQ(s.m_PhysicalRequest.nLength, 262u);
}

// ---- $2C

TEST_F(GmlanPacketTest, ADynamicMessageTakesTheIdentifierWidthOfTheProtocol)
{
    CDynDefineMsg *s = d->m_pDynDefineMsg;
    s->Settings().SetValue("DPID", 0xFE);
    s->SetDataBytes(2, {0x11, 0x22});
    const struct {
        const char *protocol;
        bool physical;
        bool extended;
        Usdt sent;
    } cases[] = {
        {"CAN - STD", true, false, {1, 0x243, {0x2C, 0xFE, 0x11, 0x22}}},
        {"CAN - EXT", true, true, {1, 0x243, {0x2C, 0xFE, 0x11, 0x22}}},
        {"J1850 - 3H (VPWM)", true, false, {1, 0x243, {0x2C, 0xFE, 0x11, 0x22}}},
        {"CAN - STD", false, false, {1, 0x101, {0xFE, 0x2C, 0xFE, 0x11, 0x22}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.protocol);
        sim->clearReceived();
        d->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        s->m_bPhysicalAddressing = c.physical ? 1 : 0;
        ASSERT_EQ(s->SendRequest(), 1u);
        EXPECT_EQ(UsdtExtended(), std::vector<bool>{c.extended});
        if (!c.extended) {
            EXPECT_EQ(UsdtData(), std::vector<Usdt>{c.sent});
        }
        const DiagRequestNode *n = d->m_pRequestList->GetLast();
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->nSid, 0x2C);
        EXPECT_EQ(n->bPhysical, c.physical ? 1u : 0u);
        EXPECT_EQ(n->nRequestId, c.sent.id);
    }
    dev->ClearLinkFlags();
    testing_support::Messages().Clear();
    d->m_pRequestList->RemoveAll();
    EXPECT_EQ(s->SendRequest(), 0u);
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{kTextA});
    EXPECT_EQ(d->m_pRequestList->GetLast(), nullptr);
    dev->SetLinkFlags();
}

TEST_F(GmlanPacketTest, ALongDynamicMessageIsEchoedInThreeFrames)
{
    DiagRequestNode *n = Node(0x2C, true);
    Feed(kEcho, 0x243, {0x10, 0x10, 0x2C, 0xFE, 0x01, 0x02, 0x03, 0x04});
    EXPECT_EQ(n->nExpectedFrames, 3u);
    Feed(0, 0x643, {0x30, 0x00, 0x00});
    EXPECT_EQ(n->bActive, 0u);
    // A frame 20 is never an echo of this request, not even after an earlier request's sequence wrapped.
    d->m_bEchoSeqWrapped = 1;
    Feed(kEcho, 0x243, {0x20, 0x05});
    Feed(kEcho, 0x243, {0x21, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B});
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    Feed(kEcho, 0x243, {0x22, 0x0C, 0x0D, 0x0E});
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    const auto request = List(n->pRequestFrames);
    ASSERT_EQ(request.size(), 4u);
    EXPECT_EQ(request[1]->bFlowControl, 1u);
    // Pending, then the positive answer.
    Feed(0, 0x643, {0x03, 0x7F, 0x2C, 0x78});
    EXPECT_EQ(n->bAwaitResponse, 1u);
    Feed(0, 0x643, {0x02, 0x6C, 0xFE});
    EXPECT_EQ(n->bAwaitResponse, 0u);
    const auto r = List(n->pResponseFrames);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]->bNegative, 1u);
    EXPECT_EQ(Data(r[1]), Bytes({0x02, 0x6C, 0xFE}));
    EXPECT_EQ(r[1]->bMessageStart, 1u);
}

TEST_F(GmlanPacketTest, AFunctionalDynamicMessageKeepsWaitingForItsEchoAndAnswers)
{
    DiagRequestNode *n = Node(0x2C, false, 0x101);
    Feed(kEcho, 0x101, {0xFE, 0x04, 0x2C, 0xFE, 0x11, 0x22});
    EXPECT_EQ(List(n->pRequestFrames).size(), 1u);
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    Feed(0, 0x643, {0x02, 0x6C, 0xFE});
    Feed(0, 0x644, {0x02, 0x6C, 0xFE});
    EXPECT_EQ(List(n->pResponseFrames).size(), 2u);
    EXPECT_EQ(n->bAwaitResponse, 1u);
}

TEST_F(GmlanPacketTest, TheDataBytesOfAConfigurationFile)
{
    CDynDefineMsg *s = d->m_pDynDefineMsg;
    s->Settings().SetValue("DPID", 0xF0);
    s->SetDataBytes(6, {1, 2, 3, 4, 5, 6, 7, 8});
    s->m_bTesterPresent = 1;
    s->SaveConfig(FilePath(QStringLiteral("six.cfg")));
    const QString saved = ReadText(QStringLiteral("six.cfg"));
    EXPECT_TRUE(saved.contains(QLatin1String("ConfigNoOfBytes=6\r\n")));
    EXPECT_TRUE(saved.contains(QLatin1String("DynData6=6\r\n")));
    EXPECT_FALSE(saved.contains(QLatin1String("DynData7")));
    const Bytes six = {0x2C, 0xF0, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(Physical(s), six);
    s->SetDataBytes(2, {9, 9, 9, 9, 9, 9, 9, 9});
    s->m_bTesterPresent = 0;
    platform::PrivateProfile::ClearCache();
    s->LoadConfig(FilePath(QStringLiteral("six.cfg")));
    EXPECT_EQ(Physical(s), six);
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 9u);
    EXPECT_EQ(s->m_bTesterPresent, 1u);
    // Counts beyond the request's room read no more than 15 bytes; bytes past the count are not sent.
    const struct {
        const char *text;
        uint32_t count;
    } cases[] = {
        {"[DynamicallyDefineMessageGM]\nConfigNoOfBytes=20\nDynData15=AB\nDynData16=CD\n", 15},
        {"[DynamicallyDefineMessageGM]\nConfigNoOfBytes=1\nDynData2=AB\n", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        WriteFile(QStringLiteral("big.cfg"), c.text);
        platform::PrivateProfile::ClearCache();
        s->LoadConfig(FilePath(QStringLiteral("big.cfg")));
        EXPECT_EQ(s->DataByteCount(), c.count);
        EXPECT_EQ(s->m_PhysicalRequest.nLength, c.count + 2);
        EXPECT_EQ(s->m_FunctionalRequest.nLength, c.count + 3);
        EXPECT_EQ(s->m_abPhysicalBytes[1], 0xFE);
        EXPECT_EQ(s->m_abPhysicalBytes.back(), c.count == 15 ? 0xAB : 0x00);
        EXPECT_EQ(s->Settings().Value("DynData2"), 0u);
    }
    // The service INI counts in decimal under its own key.
    WriteFile(QStringLiteral("VXDiagConfig.ini"),
              "[DynamicallyDefineMessageGM]\nNoOfDataBytes=12\nDPID=F1\nDynData12=0C\nDynData13=0D\n");
    platform::PrivateProfile::ClearCache();
    CDynDefineMsg fromIni;
    EXPECT_EQ(fromIni.DataByteCount(), 12u);
    EXPECT_EQ(fromIni.m_PhysicalRequest.nLength, 14u);
    EXPECT_EQ(fromIni.m_abPhysicalBytes[13], 0x0C);
    EXPECT_EQ(fromIni.Settings().Value("DynData13"), 0u);
    WriteFile(QStringLiteral("VXDiagConfig.ini"), "[DynamicallyDefineMessageGM]\nNoOfDataBytes=16\n");
    platform::PrivateProfile::ClearCache();
    CDynDefineMsg bounded;
    EXPECT_EQ(bounded.m_PhysicalRequest.nLength, 17u);
}

// ---- $2D

TEST_F(GmlanPacketTest, APidDefinitionGoesOutPhysicallyOnly)
{
    CDefinePIDByAddress *s = d->m_pDefinePIDByAddress;
    DiagSettings &k = s->Settings();
    k.SetValue("PIDHighByte", 0x12);
    k.SetValue("PIDLowByte", 0x34);
    for (const char *key : {"MemAddr1", "MemAddr2", "MemAddr3", "MemAddr4"})
        k.SetValue(key, 0xA0 + uint32_t(key[7] - '0'));
    k.SetValue("MemSize", 3);
    const struct {
        uint32_t size;
        Bytes sent;
    } cases[] = {
        {2, {0x2D, 0x12, 0x34, 0xA1, 0xA2, 0x03}},
        {3, {0x2D, 0x12, 0x34, 0xA1, 0xA2, 0xA3, 0x03}},
        {4, {0x2D, 0x12, 0x34, 0xA1, 0xA2, 0xA3, 0xA4, 0x03}},
        {9, {0x2D, 0x12, 0x34, 0xA1, 0xA2, 0xA3, 0xA4, 0x03}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        sim->clearReceived();
        k.SetValue("MemAddrSize", c.size);
        s->RebuildRequest();
        s->m_bPhysicalAddressing = 1;
        ASSERT_EQ(s->SendRequest(), 1u);
        EXPECT_EQ(UsdtData(), (std::vector<Usdt>{Usdt{1, 0x243, c.sent}}));
        ASSERT_NE(d->m_pRequestList->GetLast(), nullptr);
        EXPECT_EQ(d->m_pRequestList->GetLast()->nSid, 0x2D);
    }
    const struct {
        bool physical;
        bool linkUp;
        QString text;
    } refusals[] = {{false, true, kNoFunctional}, {true, false, kTextA}};
    for (const auto &c : refusals) {
        SCOPED_TRACE(c.text.toStdString());
        sim->clearReceived();
        testing_support::Messages().Clear();
        d->m_pRequestList->RemoveAll();
        if (!c.linkUp)
            dev->ClearLinkFlags();
        s->m_bPhysicalAddressing = c.physical ? 1 : 0;
        EXPECT_EQ(s->SendRequest(), 0u);
        EXPECT_EQ(testing_support::Messages().Texts(), QStringList{c.text});
        EXPECT_TRUE(UsdtData().empty());
        EXPECT_EQ(d->m_pRequestList->GetLast(), nullptr);
        dev->SetLinkFlags();
    }
}

TEST_F(GmlanPacketTest, APidDefinitionEndsOnlyWithAnAnswerOfItsPid)
{
    CDefinePIDByAddress *s = d->m_pDefinePIDByAddress;
    s->Settings().SetValue("PIDHighByte", 0x12);
    s->Settings().SetValue("PIDLowByte", 0x34);
    s->RebuildRequest();
    DiagRequestNode *n = Node(0x2D, true);
    Feed(kEcho, 0x243, {0x10, 0x08, 0x2D, 0x12, 0x34, 0xA1, 0xA2, 0xA3});
    EXPECT_EQ(n->nExpectedFrames, 2u);
    // This service files the ECU's flow control among the answers.
    Feed(0, 0x643, {0x30, 0x00, 0x00});
    ASSERT_EQ(List(n->pResponseFrames).size(), 1u);
    EXPECT_EQ(n->pResponseFrames->bFlowControl, 1u);
    EXPECT_EQ(n->pResponseFrames->bMessageStart, 0u);
    EXPECT_EQ(List(n->pRequestFrames).size(), 1u);
    // A frame 20 is no echo of this request, whatever an earlier request's sequence did.
    d->m_bEchoSeqWrapped = 1;
    Feed(kEcho, 0x243, {0x20, 0xA4, 0x03});
    EXPECT_EQ(n->bWaitingForEcho, 1u);
    Feed(kEcho, 0x243, {0x21, 0xA4, 0x03});
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    EXPECT_EQ(List(n->pRequestFrames).size(), 2u);
    const struct {
        Bytes answer;
        uint32_t waiting;
        size_t records;
    } steps[] = {
        {{0x03, 0x6D, 0x12, 0x35}, 1, 1},
        {{0x03, 0x6D, 0x13, 0x34}, 1, 1},
        {{0x02, 0x6D, 0x12}, 1, 1},
        {{0x03, 0x7F, 0x2D, 0x78}, 1, 2},
        {{0x03, 0x6D, 0x12, 0x34}, 0, 3},
    };
    int at = 0;
    for (const auto &step : steps) {
        SCOPED_TRACE(at++);
        Feed(0, 0x643, step.answer);
        EXPECT_EQ(n->bAwaitResponse, step.waiting);
        EXPECT_EQ(List(n->pResponseFrames).size(), step.records);
    }
    EXPECT_EQ(n->pResponseFramesTail->bMessageStart, 1u);
    EXPECT_EQ(n->nResponseTime, m_nTime);
    // Any other negative answer ends it.
    n = Node(0x2D, true);
    Feed(0, 0x643, {0x03, 0x7F, 0x2D, 0x31});
    EXPECT_EQ(n->bAwaitResponse, 0u);
}

TEST_F(GmlanPacketTest, TheAddressOfAConfigurationFile)
{
    CDefinePIDByAddress *s = d->m_pDefinePIDByAddress;
    const struct {
        const char *text;
        Bytes request;
    } cases[] = {
        {"[DefinePIDByAddressGM]\nMemAddrSize=3\nPIDHighByte=AB\nPIDLowByte=CD\nMemAddr1=1\nMemAddr2=2\nMemAddr3=3\n"
         "MemAddr4=4\nMemSize=5\n",
         {0x2D, 0xAB, 0xCD, 0x01, 0x02, 0x03, 0x05}},
        {"[DefinePIDByAddressGM]\nMemAddrSize=7\nMemAddr4=4\n", {0x2D, 0x00, 0x01, 0x00, 0x00, 0x00, 0x04, 0x01}},
        {"[DefinePIDByAddressGM]\n", {0x2D, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        WriteFile(QStringLiteral("p.cfg"), c.text);
        platform::PrivateProfile::ClearCache();
        s->LoadConfig(FilePath(QStringLiteral("p.cfg")));
        EXPECT_EQ(Physical(s), c.request);
    }
    s->SaveConfig(FilePath(QStringLiteral("back.cfg")));
    const QString saved = ReadText(QStringLiteral("back.cfg"));
    for (const char *line : {"MemAddrSize=4", "PIDHighByte=0", "PIDLowByte=1", "MemSize=1", "TstrPrst=0"})
        EXPECT_TRUE(saved.contains(QLatin1String(line))) << line;
    EXPECT_EQ(CDefinePIDByAddress().m_strServiceName, QStringLiteral("DefinePIDByAddress"));
}
