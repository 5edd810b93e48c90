// Modes 08 and 09 against the simulator's ECUs: requests as the device receives them, answers filed and decoded.
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/obd/ObdDtcRespList.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "diagnostics/obd/ObdServices.h"
#include "framework/ViewMgr.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include "ScopedLanguage.h"
#include "TestMain.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using Bytes = std::vector<uint8_t>;

// One raw data frame as the simulator received it. Equality covers channel, identifier and
// payload, so comparing a vector of these also checks the number and order of the frames.
struct Plain {
    uint8_t channel;
    uint32_t id;
    Bytes data;
    bool operator==(const Plain &o) const { return channel == o.channel && id == o.id && data == o.data; }
};

// GoogleTest finds this overload through the argument's namespace and uses it in failure messages.
// std::hex stays in force after the identifier, so the payload comes out in hex too: channel 8,
// 0x686AF1, {0x08, 0x9A} prints as "ch8 686af1: 8 9a".
void PrintTo(const Plain &p, std::ostream *os)
{
    *os << "ch" << int(p.channel) << " " << std::hex << p.id << ":";
    // Without the cast a uint8_t would be written as a character, not a number.
    for (uint8_t b : p.data)
        *os << " " << int(b);
}

// Drives the mode 08 and 09 services on the shared CDiagGlobalsMgr instance. Because that object
// outlives each test, SetUp puts its fields into a known state and TearDown undoes what would leak
// into the next test. A test picks a channel, calls Send, then looks at the outgoing frames or at
// the answers hanging off the returned node.
class ObdControlDevice : public diag_test::DiagDeviceTest {
protected:
    void SetUp() override
    {
        // Both flags are in place before the base SetUp runs. Asking the virtual WithEcus here,
        // not in a constructor, lets a derived fixture's override take effect.
        m_bWithEcus = WithEcus();
        m_bFc29Swap11 = false;
        DiagDeviceTest::SetUp();
        // These lengths are what the tests later count on: 17 bytes for InfoType 02, and 16 for
        // each item of InfoType 04. The cache is cleared after the write so that values read
        // earlier cannot hide the new file.
        WriteFile(QStringLiteral("VXISODiagInput.ini"), "[ITID02]\nNumOfBytes=17\n[ITID04]\nNumOfBytes=16\n");
        platform::PrivateProfile::ClearCache();
        // Channels 1, 3 and 8 are the ones the tests select through UseChannel.
        for (uint32_t ch : {1u, 3u, 8u})
            ASSERT_EQ(dev->SetChannelFilterMode(ch, 1), uint32_t(VX_OK));
        // Let pending work finish first, then forget the traffic, so that a test sees its own
        // frames and none from the setup.
        Settle();
        sim->clearReceived();
        d->m_nProtocolMode = 1;
        UseChannel(1, QStringLiteral("CAN - STD"));
        d->m_nUsdtRespId = 0x7E8;
        d->m_nFunctAddr = 0x686AF1;
        m8 = d->m_pISODiagSID8;
        m9 = d->m_pISODiagSID9;
        // The casts give the braced list one common element type. Tester present starts off; a
        // test that wants it switches it on itself.
        for (CObdDiagService *x : {static_cast<CObdDiagService *>(m8), static_cast<CObdDiagService *>(m9)}) {
            x->m_bTesterPresent = 0;
            x->m_PhysicalRequest.Reset(1, 0x7E0, 1);
            x->m_FunctionalRequest.Reset(1, 0x7DF, 1);
        }
        // The view manager is a singleton, but these lists are members of the fixture, so TearDown
        // must reset both pointers before the lists are destroyed.
        CViewMgr::GetInstance()->m_pObdEcuList = &ecus;
        CViewMgr::GetInstance()->m_pObdDtcList = &dtcs;
    }
    void TearDown() override
    {
        CViewMgr::GetInstance()->m_pObdEcuList = nullptr;
        CViewMgr::GetInstance()->m_pObdDtcList = nullptr;
        platform::TimerHost::Main().KillAllTimers();
        d->m_nProtocolMode = 0;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        std::memset(d->m_abTesterPresentOn, 0, sizeof d->m_abTesterPresentOn);
        DiagDeviceTest::TearDown();
    }
    virtual bool WithEcus() const { return false; }
    // Call this before Send, which copies m_nDiagChannel into the request record. The identifiers
    // are left alone, so a change of protocol also needs the request's nId set by hand.
    void UseChannel(uint8_t channel, const QString &protocol)
    {
        d->m_nDiagChannel = channel;
        d->m_nActiveDiagChannel = channel;
        d->m_strDiagProtocol = protocol;
    }
    // Fills in the request for the given step (0 goes to m_abSupReq, others to m_abPidReq) and
    // sends it. The list is emptied first, so GetLast returns this request's node, or null if it
    // was refused. Treat a node from an earlier Send as stale.
    DiagRequestNode *Send(CObdDiagService *x, bool physical, uint8_t step, Bytes bytes, uint32_t expect = 1)
    {
        DiagRequestRecord &r = physical ? x->m_PhysicalRequest : x->m_FunctionalRequest;
        r.nChannel = d->m_nDiagChannel;
        x->m_bPhysicalAddressing = physical ? 1 : 0;
        x->m_nRequestKind = step;
        (step == 0 ? x->m_abSupReq : x->m_abPidReq) = bytes;
        d->m_pRequestList->RemoveAll();
        EXPECT_EQ(x->SendRequest(), expect);
        return d->m_pRequestList->GetLast();
    }
    // Collects raw data frames, leaving out destination 0x22. The frame pointer is tested before
    // it is dereferenced, since a message may carry none.
    std::vector<Plain> PlainData()
    {
        Settle();
        std::vector<Plain> out;
        for (const ksim::ReceivedMessage &m : sim->received())
            if (m.header.type == ksim::kTypeData && m.header.dst != 0x22 && m.frame)
                out.push_back({m.header.dstCh, m.frame->id, Bytes(m.frame->data.begin(), m.frame->data.end())});
        return out;
    }
    // Advances simulated time by 10 per step, 400 steps or 4000 in total at most. The condition is
    // evaluated once more for the return value, so it must give the same result when called twice
    // in a row.
    bool RunUntil(const std::function<bool()> &done)
    {
        for (int step = 0; step < 400 && !done(); ++step) {
            sim->advance(10);
            Settle();
        }
        return done();
    }
    // A null chain counts as 0, so this can be polled before an answer has arrived.
    static size_t Count(const DiagFrameRecord *r)
    {
        size_t n = 0;
        for (; r != nullptr; r = r->pNext)
            ++n;
        return n;
    }
    // Feeds the node's frames to the decoder in arrival order, skipping negative answers and flow
    // control. The frame type is rebuilt from the flags: 0x00 single, 0x10 first, 0x20
    // consecutive. Each call starts again at the head of the chain, so earlier frames are decoded
    // again.
    void DecodeAll(CObdControlService *x, const DiagRequestNode *n)
    {
        for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext)
            if (r->bNegative == 0 && r->bFlowControl == 0)
                x->DecodeCanResponse(r->abData, r->nIdentifier, r->bSingleFrame ? 0x00 : r->bMessageStart ? 0x10 : 0x20,
                                     r->nLength, 0);
    }
    static Bytes Value(const ObdDtcRecord *t) { return Bytes(t->m_abData, t->m_abData + t->m_nBytesStored); }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CISODiagSID8 *m8 = nullptr;
    CISODiagSID9 *m9 = nullptr;
    CObdEcuRespList ecus;
    CObdDtcRespList dtcs;
};

// Same setup with simulated ECUs present, so requests get real answers.
class ObdControlEndToEnd : public ObdControlDevice {
protected:
    bool WithEcus() const override { return true; }
};

} // namespace

TEST_F(ObdControlDevice, RequestsRefusalsAndTesterPresent)
{
    m8->m_bTesterPresent = 1;
    DiagRequestNode *n = Send(m8, false, 0, {0x08, 0x00});
    EXPECT_EQ(UsdtData(), (std::vector<Usdt>{{1, 0x7DF, {0x08, 0x00}}}));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->nObdStep, 0u);
    // The array is indexed by channel minus one: channel 1 is entry 0, and channel 8 below is
    // entry 7.
    EXPECT_EQ(d->m_abTesterPresentOn[0], 1u);
    // J1850: the seven bytes as stored, no tester present.
    UseChannel(8, QStringLiteral("J1850 - 3H (VPWM)"));
    m8->m_FunctionalRequest.nId = 0x686AF1;
    sim->clearReceived();
    ASSERT_NE(Send(m8, false, 1, {0x08, 0x01, 0x12, 0x34, 0x56, 0x78, 0x9A}), nullptr);
    EXPECT_EQ(PlainData(), (std::vector<Plain>{{8, 0x686AF1, {0x08, 0x01, 0x12, 0x34, 0x56, 0x78, 0x9A}}}));
    // m_bTesterPresent is still 1 here, so the zero is due to the J1850 path and not to the option
    // being off.
    EXPECT_EQ(d->m_abTesterPresentOn[7], 0u);
    // Mode 09 refused over CAN with the full stop, over J1850 without.
    sim->clearReceived();
    UseChannel(1, QStringLiteral("CAN - STD"));
    // The flags stay cleared for the rest of the test, so the J1850 request further down is
    // refused as well.
    dev->ClearLinkFlags();
    EXPECT_EQ(Send(m9, false, 1, {0x09, 0x02}, 0), nullptr);
    EXPECT_EQ(testing_support::Messages().LastText(),
              QStringLiteral("Diagnostic service request could not be sent due to communication problem."));
    UseChannel(8, QStringLiteral("J1850 - 3H (VPWM)"));
    m9->m_FunctionalRequest.nId = 0x686AF1;
    EXPECT_EQ(Send(m9, false, 1, {0x09, 0x02}, 0), nullptr);
    EXPECT_EQ(testing_support::Messages().LastText(),
              QStringLiteral("Diagnostic service request could not be sent due to communication problem"));
}

// A request that names no identifier (the mode byte alone: no InfoType, PID or OBDMID selected) is refused with
// the mode's own message and nothing goes out, over CAN and over J1850, in either step; the modes whose request is
// the mode byte alone still send it.
TEST_F(ObdControlDevice, ARequestWithoutAnIdentifierIsRefusedAndNothingGoesOut)
{
    CDiagGlobalsMgr *g = d;
    // A null qmFile stands for English. Messages are UTF-8 and are compared in full.
    const struct {
        CObdDiagService *service;
        uint8_t mode;
        const char *qmFile;
        const char *message;
    } cases[] = {
        {g->m_pISODiagSID9, 0x09, nullptr,
         "No InfoType is selected. Select InfoTypes in Setup Diagnostic Configuration."},
        {g->m_pISODiagSID1, 0x01, nullptr, "No PID is selected. Select PIDs in Setup Diagnostic Configuration."},
        {g->m_pISODiagSID6, 0x06, nullptr,
         "No OBDMID or Test ID is selected. Select them in Setup Diagnostic Configuration."},
        {g->m_pISODiagSID9, 0x09, ":/translations/tavorlin_de.qm",
         "Kein InfoType ausgewählt. Wählen Sie InfoTypes unter Diagnosekonfiguration einrichten aus."},
        {g->m_pISODiagSID1, 0x01, ":/translations/tavorlin_de.qm",
         "Keine PID ausgewählt. Wählen Sie PIDs unter Diagnosekonfiguration einrichten aus."},
        {g->m_pISODiagSID6, 0x06, ":/translations/tavorlin_de.qm",
         "Keine OBDMID oder Test-ID ausgewählt. Wählen Sie sie unter Diagnosekonfiguration einrichten aus."},
        {g->m_pISODiagSID9, 0x09, ":/translations/tavorlin_ja.qm",
         "InfoTypeが選択されていません。診断構成のセットアップでInfoTypeを選択してください。"},
    };
    for (const auto &c : cases) {
        // Lives for one row, so the language covers all four protocol and step combinations.
        const testing_support::ScopedLanguage language(c.qmFile);
        ASSERT_TRUE(language.Loaded()) << c.qmFile;
        for (bool j1850 : {false, true}) {
            for (uint8_t step : {uint8_t(0), uint8_t(1)}) {
                SCOPED_TRACE(testing::Message() << int(c.mode) << " " << (c.qmFile ? c.qmFile : "English")
                                                << " j1850 " << j1850 << " step " << int(step));
                UseChannel(j1850 ? 8 : 1, QString::fromLatin1(j1850 ? "J1850 - 3H (VPWM)" : "CAN - STD"));
                // SetUp prepared modes 08 and 09 alone; modes 01 and 06 get their request records
                // here.
                c.service->m_bTesterPresent = 0;
                c.service->m_FunctionalRequest.Reset(d->m_nDiagChannel, j1850 ? 0x686AF1 : 0x7DF, 1);
                c.service->m_PhysicalRequest.Reset(d->m_nDiagChannel, 0x7E0, 1);
                testing_support::Messages().Clear();
                sim->clearReceived();
                EXPECT_EQ(Send(c.service, false, step, {c.mode}, 0), nullptr);
                // Comparing the whole list also proves that the message appeared exactly once.
                EXPECT_EQ(testing_support::Messages().Texts(), QStringList{QString::fromUtf8(c.message)});
                EXPECT_TRUE(PlainData().empty() && UsdtData().empty());
                // With one identifier the request goes out.
                testing_support::Messages().Clear();
                EXPECT_NE(Send(c.service, false, step, {c.mode, 0x00}), nullptr);
                EXPECT_EQ(testing_support::Messages().Count(), 0);
                // CAN requests show up in UsdtData and J1850 ones in PlainData, so traffic in
                // either is enough.
                EXPECT_FALSE(PlainData().empty() && UsdtData().empty());
            }
        }
    }
    // Mode 03 asks with its mode byte alone.
    UseChannel(1, QStringLiteral("CAN - STD"));
    CObdDiagService *m3 = d->m_pISODiagSID3;
    m3->m_bTesterPresent = 0;
    m3->m_FunctionalRequest.Reset(1, 0x7DF, 1);
    testing_support::Messages().Clear();
    sim->clearReceived();
    EXPECT_NE(Send(m3, false, 0, {0x03}), nullptr);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

TEST_F(ObdControlEndToEnd, TwoVinsOverElevenBitIdentifiers)
{
    DiagRequestNode *n = Send(m9, false, 1, {0x09, 0x02});
    ASSERT_NE(n, nullptr);
    // Two ECUs answer one functional request, so the test polls the decoded records instead of the
    // node's await flag. Every poll decodes from the first frame again; the stored length must
    // remain 17 and not grow.
    ASSERT_TRUE(RunUntil([&] {
        DecodeAll(m9, n);
        const ObdDtcRecord *a = dtcs.FindEcu(0x7E8), *b = dtcs.FindEcu(0x7E9);
        return a != nullptr && b != nullptr && a->m_nBytesStored == 17 && b->m_nBytesStored == 17;
    }));
    EXPECT_EQ(dtcs.FindEcu(0x7E8)->m_nInfoType, 0x02u);
    EXPECT_EQ(dtcs.FindEcu(0x7E8)->m_nItemCount, 1u);
}

TEST_F(ObdControlEndToEnd, AVinOverTwentyNineBitIdentifiers)
{
    UseChannel(3, QStringLiteral("CAN - EXT"));
    d->m_strExtSourceAddr = QStringLiteral("F1");
    d->m_strExtTargetAddr = QStringLiteral("10F1");
    m9->m_PhysicalRequest.nId = 0x18DA10F1;
    DiagRequestNode *n = Send(m9, true, 1, {0x09, 0x02});
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    DecodeAll(m9, n);
    // The answer carries the request's last two identifier bytes swapped: 0x18DA10F1 is answered
    // by 0x18DAF110.
    const ObdDtcRecord *t = dtcs.FindEcu(0x18DAF110);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_nBytesStored, 17u);
}

TEST_F(ObdControlEndToEnd, StepOneOfTwoGroupsAndTwoCalibrationIds)
{
    sim->runScript("silent TCM\n");
    // Asks for two support groups at once; 0x00 is filed in aEntries[0] and 0x20 in aEntries[1].
    DiagRequestNode *n = Send(m9, true, 0, {0x09, 0x00, 0x20});
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    // Support bitmaps count from the top bit: 0x50 is 0101 0000, hence InfoTypes 02 and 04, the
    // two used in these tests. In the second group 0x80 marks 0x21.
    EXPECT_EQ(m9->m_aEcuState[0].aEntries[0].abData[0], 0x50);
    EXPECT_EQ(m9->m_aEcuState[0].aEntries[1].abData[0], 0x80);
    n = Send(m9, true, 1, {0x09, 0x04});
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    DecodeAll(m9, n);
    const ObdDtcRecord *t = dtcs.FindEcu(0x7E8);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_nItemCount, 2u);
    // Two items of 16 bytes each, the length set in the profile.
    EXPECT_EQ(t->m_nBytesStored, 32u);
    EXPECT_EQ(Bytes(t->m_abData, t->m_abData + 7), (Bytes{'K', 'S', 'I', 'M', 'C', 'A', 'L'}));
}

TEST_F(ObdControlEndToEnd, ModeEightOverCanAndJ1850)
{
    sim->runScript("silent TCM\n");
    DiagRequestNode *n = Send(m8, true, 0, {0x08, 0x00});
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    EXPECT_EQ(m8->m_aEcuState[0].aEntries[0].abData[0], 0xC0);
    n = Send(m8, true, 1, {0x08, 0x01});
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    // Over CAN the stored frame starts with its length byte, so the answer's mode (0x08 + 0x40) is
    // at index 1. In the J1850 frame checked below it is at index 0.
    EXPECT_EQ(n->pResponseFrames->abData[1], 0x48);
    EXPECT_EQ(m8->m_aEcuState[0].bNotSupportedAnswer, 1u); // a step-2 answer carries no bitmap
    UseChannel(8, QStringLiteral("J1850 - 3H (VPWM)"));
    m8->m_FunctionalRequest.nId = 0x686AF1;
    // J1850 requests are seven bytes long here, with the support request padded with zeros. After
    // the loop n is the second request's node, whose answer echoes the five data bytes.
    for (const Bytes &request : {Bytes{0x08, 0x00, 0, 0, 0, 0, 0}, Bytes{0x08, 0x01, 0x12, 0x34, 0x56, 0x78, 0x9A}}) {
        n = Send(m8, false, request[1] == 0 ? 0 : 1, request);
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(RunUntil([&] { return Count(n->pResponseFrames) == 1; }));
    }
    EXPECT_EQ(Bytes(n->pResponseFrames->abData, n->pResponseFrames->abData + 7),
              (Bytes{0x48, 0x01, 0x12, 0x34, 0x56, 0x78, 0x9A}));
}

TEST_F(ObdControlEndToEnd, ModeNineOverJ1850InFiveFrames)
{
    UseChannel(8, QStringLiteral("J1850 - 3H (VPWM)"));
    m9->m_FunctionalRequest.nId = 0x686AF1;
    DiagRequestNode *n = Send(m9, false, 1, {0x09, 0x02});
    ASSERT_NE(n, nullptr);
    // Each frame carries four data bytes, so 17 VIN bytes take five frames.
    ASSERT_TRUE(RunUntil([&] { return Count(n->pResponseFrames) == 5; }));
    EXPECT_EQ(n->pResponseFrames->bMessageStart, 1u);
    EXPECT_EQ(n->pResponseFrames->pNext->bMessageStart, 0u);
    // Decoding the first frame is enough to create the record and set its InfoType.
    m9->DecodeJ1850Response(n->pResponseFrames->abData, n->pResponseFrames->nIdentifier, 0,
                            n->pResponseFrames->nLength, 0);
    EXPECT_EQ(dtcs.FindEcu(0x486B10)->m_nInfoType, 0x02u);
}
