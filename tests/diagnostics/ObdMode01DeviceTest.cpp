// Mode 01 requests as the device receives them, and their answers from the simulator's ECUs through the device
// link's receive road into the request's records, the id groups and the answered flags.
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/obd/ObdServices.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/TimerHost.h"

#include "TestMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

using Bytes = std::vector<uint8_t>;

// A plain data frame the device was asked to send: device channel, identifier, data.
struct Plain {
    uint8_t channel;
    uint32_t id;
    Bytes data;
    bool operator==(const Plain &o) const { return channel == o.channel && id == o.id && data == o.data; }
};

void PrintTo(const Plain &p, std::ostream *os)
{
    *os << "ch" << int(p.channel) << " " << std::hex << p.id << ":";
    for (uint8_t b : p.data)
        *os << " " << int(b);
}

class ObdMode01Device : public diag_test::DiagDeviceTest {
protected:
    void SetUp() override
    {
        m_bWithEcus = WithEcus();
        DiagDeviceTest::SetUp();
        for (uint32_t ch : {1u, 3u, 8u, 9u})
            ASSERT_EQ(dev->SetChannelFilterMode(ch, 1), uint32_t(VX_OK));
        Settle();
        sim->clearReceived();
        d->m_nProtocolMode = 1;
        UseChannel(1, QStringLiteral("CAN - STD"));
        d->m_nUsdtRespId = 0x7E8;
        std::memset(d->m_abObdModeAnswered, 0, sizeof d->m_abObdModeAnswered);
        s = d->m_pISODiagSID1;
        s->m_bTesterPresent = 0;
    }
    void TearDown() override
    {
        platform::TimerHost::Main().KillAllTimers();
        d->m_nProtocolMode = 0;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        std::memset(d->m_abObdModeAnswered, 0, sizeof d->m_abObdModeAnswered);
        std::memset(d->m_abTesterPresentOn, 0, sizeof d->m_abTesterPresentOn);
        DiagDeviceTest::TearDown();
    }
    virtual bool WithEcus() const { return false; }
    void UseChannel(uint8_t channel, const QString &protocol)
    {
        d->m_nDiagChannel = channel;
        d->m_nActiveDiagChannel = channel;
        d->m_strDiagProtocol = protocol;
    }
    // The request of the step on the addressing and identifier, sent; the registered request or null.
    DiagRequestNode *Send(bool physical, uint32_t id, uint8_t step, Bytes bytes, uint32_t expect = 1)
    {
        DiagRequestRecord &r = physical ? s->m_PhysicalRequest : s->m_FunctionalRequest;
        r.nChannel = d->m_nDiagChannel;
        r.nId = id;
        s->m_bPhysicalAddressing = physical ? 1 : 0;
        s->m_nRequestKind = step;
        (step == 0 ? s->m_abSupReq : s->m_abPidReq) = bytes;
        d->m_pRequestList->RemoveAll();
        EXPECT_EQ(s->SendRequest(), expect);
        return d->m_pRequestList->GetLast();
    }
    // The plain data frames the device was asked to send (not USDT).
    std::vector<Plain> PlainData()
    {
        Settle();
        std::vector<Plain> out;
        for (const ksim::ReceivedMessage &m : sim->received())
            if (m.header.type == ksim::kTypeData && m.header.dst != 0x22 && m.frame)
                out.push_back({m.header.dstCh, m.frame->id, Bytes(m.frame->data.begin(), m.frame->data.end())});
        return out;
    }
    std::vector<uint8_t> UsdtIdBits()
    {
        Settle();
        std::vector<uint8_t> out;
        for (const ksim::ReceivedMessage &m : sim->received())
            if (m.header.type == ksim::kTypeData && m.header.dst == 0x22 && m.frame)
                out.push_back(m.frame->idBits);
        return out;
    }
    bool RunUntil(const std::function<bool()> &done)
    {
        for (int step = 0; step < 400 && !done(); ++step) {
            sim->advance(10);
            Settle();
        }
        return done();
    }
    ObdEcuRecord *Ecu(uint32_t id, uint8_t channel)
    {
        CObdIdGroupList *g = s->IdGroups();
        return g->FindEcuInGroup(g->FindGroup(channel), id);
    }
    static size_t Count(const DiagFrameRecord *r)
    {
        size_t n = 0;
        for (; r != nullptr; r = r->pNext)
            ++n;
        return n;
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CISODiagSID1 *s = nullptr;
};

class ObdMode01EndToEnd : public ObdMode01Device {
protected:
    bool WithEcus() const override { return true; }
};

} // namespace

TEST_F(ObdMode01Device, CanRequestsGoOutOnTheirIdentifierWidth)
{
    DiagRequestNode *n = Send(false, 0x7DF, 0, {0x01, 0x00});
    EXPECT_EQ(UsdtData(), (std::vector<Usdt>{{1, 0x7DF, {0x01, 0x00}}}));
    EXPECT_EQ(UsdtIdBits(), (std::vector<uint8_t>{11}));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->nObdStep, 0u);
    EXPECT_EQ(n->bPhysical, 0u);
    EXPECT_EQ(n->nProtocolCode, 1u);
    sim->clearReceived();
    UseChannel(1, QStringLiteral("CAN - EXT"));
    n = Send(false, 0x18DB33F1, 0, {0x01, 0x00});
    EXPECT_EQ(UsdtIdBits(), (std::vector<uint8_t>{29}));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->nProtocolCode, 2u);
    // An identifier the tests refuse is sent and not registered.
    sim->clearReceived();
    UseChannel(1, QStringLiteral("CAN - STD"));
    EXPECT_EQ(Send(false, 0x123, 0, {0x01, 0x00}), nullptr);
    EXPECT_EQ(UsdtData(), (std::vector<Usdt>{{1, 0x123, {0x01, 0x00}}}));
}

TEST_F(ObdMode01Device, J1850RequestsGoOutWithTheHeaderReversed)
{
    UseChannel(8, QStringLiteral("J1850 - 3H (VPWM)"));
    DiagRequestNode *n = Send(false, 0x686AF1, 1, {0x01, 0x0D});
    // Handed over with the priority byte lowest, the header reaches the bus priority first: 68 6A F1.
    EXPECT_EQ(PlainData(), (std::vector<Plain>{{8, 0x686AF1, {0x01, 0x0D}}}));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->nObdStep, 1u);
    EXPECT_EQ(n->nProtocolCode, 4u);
    EXPECT_EQ(n->bPhysical, 0u);
    // Physical addressing over J1850: the message, nothing sent or registered.
    sim->clearReceived();
    const int before = testing_support::Messages().Count();
    EXPECT_EQ(Send(true, 0x686AF1, 1, {0x01, 0x0D}, 0), nullptr);
    EXPECT_EQ(testing_support::Messages().Count(), before + 1);
    EXPECT_EQ(testing_support::Messages().LastText(),
              QStringLiteral("This service does not support physical addressing."));
    EXPECT_TRUE(PlainData().empty());
    // Another protocol text sends nothing.
    UseChannel(8, QStringLiteral("LIN"));
    EXPECT_EQ(Send(false, 0x686AF1, 1, {0x01, 0x0D}, 0), nullptr);
    EXPECT_TRUE(PlainData().empty());
}

TEST_F(ObdMode01Device, TesterPresentStartsOnlyAfterARequestThatWentOut)
{
    s->m_bTesterPresent = 1;
    UseChannel(8, QStringLiteral("J1850 - 3H (VPWM)"));
    Send(true, 0x686AF1, 0, {0x01, 0x00}, 0);
    EXPECT_EQ(d->m_abTesterPresentOn[7], 0u);
    dev->ClearLinkFlags();
    UseChannel(1, QStringLiteral("CAN - STD"));
    const int before = testing_support::Messages().Count();
    EXPECT_EQ(Send(false, 0x7DF, 0, {0x01, 0x00}, 0), nullptr);
    EXPECT_EQ(testing_support::Messages().Count(), before + 1);
    EXPECT_EQ(testing_support::Messages().LastText(),
              QStringLiteral("Diagnostic service request could not be sent due to communication problem"));
    EXPECT_EQ(d->m_abTesterPresentOn[0], 0u);
}

TEST_F(ObdMode01Device, ASentRequestStartsTesterPresent)
{
    s->m_bTesterPresent = 1;
    // A request kind without a buffer sends nothing.
    EXPECT_EQ(Send(false, 0x7DF, 2, {0x01, 0x00}, 0), nullptr);
    EXPECT_TRUE(UsdtData().empty());
    EXPECT_EQ(d->m_abTesterPresentOn[0], 0u);
    ASSERT_NE(Send(false, 0x7DF, 0, {0x01, 0x00}), nullptr);
    EXPECT_EQ(d->m_abTesterPresentOn[0], 1u);
}

TEST_F(ObdMode01Device, AValueRequestMarksTheEcuMapByTheKnownLayout)
{
    ObdIdGroup *g = s->IdGroups()->AddGroup(1);
    s->IdGroups()->AddEcuToGroup(g, 0x7E0)->m_nO2SensorPid = 0x13;
    s->IdGroups()->AddEcuToGroup(g, 0x7E1)->m_nO2SensorPid = 0x1D;
    DiagRequestNode *n = Send(true, 0x7E0, 1, {0x01, 0x0C});
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->abEcuMap[0], 0x01);
    n = Send(true, 0x7E1, 1, {0x01, 0x0C});
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->abEcuMap[0], 0x00); // a known 0x1D ECU keeps its bit clear
    s->IdGroups()->AddEcuToGroup(g, 0x7E7)->m_nO2SensorPid = 0x13;
    n = Send(true, 0x7E7, 1, {0x01, 0x0C});
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->abEcuMap[0], 0x80);
    // 29-bit: the target byte's bit.
    UseChannel(1, QStringLiteral("CAN - EXT"));
    s->IdGroups()->AddEcuToGroup(g, 0x18DA10F1)->m_nO2SensorPid = 0x13;
    n = Send(true, 0x18DA10F1, 1, {0x01, 0x0C});
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->abEcuMap[2], 0x01);
    EXPECT_EQ(n->abEcuMap[0], 0x00);
}

TEST_F(ObdMode01EndToEnd, AFunctionalQueryIsAnsweredByBothEcus)
{
    DiagRequestNode *n = Send(false, 0x7DF, 0, {0x01, 0x00});
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Count(n->pResponseFrames) == 2; }));
    EXPECT_EQ(Count(n->pRequestFrames), 1u);
    EXPECT_EQ(n->bAwaitResponse, 1u);
    ASSERT_NE(Ecu(0x7E0, 1), nullptr);
    ASSERT_NE(Ecu(0x7E1, 1), nullptr);
    EXPECT_NE(std::memcmp(Ecu(0x7E0, 1)->m_aEntries[0].abData, "\0\0\0\0", 4), 0);
    EXPECT_EQ(d->m_abObdModeAnswered[0][0][0], 1u);
}

TEST_F(ObdMode01EndToEnd, APhysicalValueRequestOfTwoPids)
{
    DiagRequestNode *n = Send(true, 0x7E0, 1, {0x01, 0x0C, 0x0D});
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    ASSERT_EQ(Count(n->pResponseFrames), 1u);
    const DiagFrameRecord *r = n->pResponseFrames;
    EXPECT_EQ(r->nIdentifier, 0x7E8u);
    EXPECT_EQ(r->abData[1], 0x41);
    EXPECT_EQ(r->abData[2], 0x0C);
    EXPECT_EQ(r->abData[5], 0x0D);
}

TEST_F(ObdMode01EndToEnd, J1850QueriesAnsweredByOneAndByTwoEcus)
{
    UseChannel(8, QStringLiteral("J1850 - 3H (VPWM)"));
    d->m_nFunctAddr = 0x686AF1;
    DiagRequestNode *n = Send(false, 0x686AF1, 0, {0x01, 0x00});
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Count(n->pResponseFrames) == 1; }));
    EXPECT_EQ(n->pResponseFrames->nIdentifier, 0x486B10u);
    ASSERT_NE(Ecu(0x486B08, 8), nullptr);
    EXPECT_EQ(d->m_abObdModeAnswered[2][7][0], 1u);
    // A rule answers negatively; a second ECU on the same header answers after the first.
    sim->runScript("on ECMV 01 0D -> 7F 01 12\necu ECMV2 ch=8 j1850=686AF1,486B18\n");
    n = Send(false, 0x686AF1, 1, {0x01, 0x0D});
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Count(n->pResponseFrames) == 2; }));
    const DiagFrameRecord *first = n->pResponseFrames;
    EXPECT_EQ(first->nIdentifier, 0x486B10u);
    EXPECT_EQ(first->bNegative, 1u);
    EXPECT_EQ(first->pNext->nIdentifier, 0x486B18u);
    EXPECT_EQ(first->pNext->abData[0], 0x41);
    EXPECT_NE(Ecu(0x486B10, 8), nullptr);
}
