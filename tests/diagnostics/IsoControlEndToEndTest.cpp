// The write, routine, security, communication, timing, secured data and link control services against the
// simulator's engine and transmission ECUs: each request sent, echoed and answered, its frames stored.
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/iso/IsoServices.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Bytes = std::vector<uint8_t>;

class IsoControlEndToEnd : public diag_test::DiagDeviceTest {
protected:
    void SetUp() override
    {
        m_bWithEcus = true;
        DiagDeviceTest::SetUp();
        ASSERT_EQ(dev->SetChannelFilterMode(1, 1), uint32_t(VX_OK));
        Settle();
        d->m_nProtocolMode = 1;
        d->m_nDiagChannel = 1;
        d->m_nActiveDiagChannel = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        d->m_nUsdtRespId = 0x7E8;
        d->m_nRespIdRangeFirst = 0x7E8 - 0x7F;
        d->m_nRespIdRangeLast = 0x7E8 + 0x7F;
        d->m_nPhysRangeFirst = 0x7E0 - 0x7F;
        d->m_nPhysRangeLast = 0x7E0 + 0x7F;
        d->m_bResponseSeen = 0;
        d->m_bFinalResponseSeen = 0;
    }
    void TearDown() override
    {
        platform::TimerHost::Main().KillAllTimers();
        d->m_nProtocolMode = 0;
        DiagDeviceTest::TearDown();
    }
    // The service's request sent physically to 0x7E0 (or functionally to 0x7DF).
    DiagRequestNode *Send(CIsoDiagService *s, bool physical = true)
    {
        s->m_bRecordsInRequest = true;
        s->RebuildRequest();
        DiagRequestRecord &r = physical ? s->m_PhysicalRequest : s->m_FunctionalRequest;
        r.nChannel = 1;
        r.nId = physical ? 0x7E0 : 0x7DF;
        s->m_bPhysicalAddressing = physical ? 1 : 0;
        EXPECT_EQ(s->SendRequest(), 1u);
        return d->m_pRequestList->GetLast();
    }
    // Sent and run until a physical request is complete, or a functional one has its answers.
    DiagRequestNode *Run(CIsoDiagService *s, bool physical = true, size_t answers = 1)
    {
        DiagRequestNode *n = Send(s, physical);
        if (n == nullptr)
            return nullptr;
        EXPECT_TRUE(RunUntil([&] {
            return physical ? n->bAwaitResponse == 0 && n->bWaitingForEcho == 0 : Count(n->pResponseFrames) >= answers;
        }));
        return n;
    }
    bool RunUntil(const std::function<bool()> &done)
    {
        for (int step = 0; step < 400 && !done(); ++step) {
            sim->advance(10);
            Settle();
        }
        return done();
    }
    static size_t Count(const DiagFrameRecord *r)
    {
        size_t n = 0;
        for (; r != nullptr; r = r->pNext)
            ++n;
        return n;
    }
    // The payload of the last response record from its service byte on (single frames).
    static Bytes Answer(const DiagRequestNode *n)
    {
        const DiagFrameRecord *r = n->pResponseFramesTail;
        if (r == nullptr)
            return {};
        const uint8_t length = uint8_t(r->abData[0] & 0x0F);
        return Bytes(r->abData + 1, r->abData + 1 + std::min<uint32_t>(length, r->nLength - 1));
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};

} // namespace

TEST_F(IsoControlEndToEnd, SecurityAccessSeedAndTheKeyTypedAsItsRecord)
{
    CISODiagSID27 *s = d->m_pISODiagSID27;
    s->m_bySubFunction = 0x01;
    DiagRequestNode *seed = Run(s);
    ASSERT_NE(seed, nullptr);
    EXPECT_EQ(Answer(seed), (Bytes{0x67, 0x01, 0x12, 0x34}));
    // A wrong key is refused ...
    s->m_bySubFunction = 0x02;
    s->Settings().Find("SecurityAccessData")->text = QStringLiteral("12 34");
    DiagRequestNode *wrong = Send(s);
    ASSERT_NE(wrong, nullptr);
    ASSERT_TRUE(RunUntil([&] { return wrong->pResponseFrames != nullptr; }));
    EXPECT_EQ(wrong->bAwaitResponse, 0u); // a final negative answer ends the request
    EXPECT_EQ(Answer(wrong), (Bytes{0x7F, 0x27, 0x35}));
    EXPECT_EQ(wrong->pResponseFrames->bNegative, 1u);
    // ... the seed asked again, the key typed as the data record (the seed with every bit turned) is taken.
    s->m_bySubFunction = 0x01;
    s->Settings().Find("SecurityAccessData")->text.clear();
    ASSERT_NE(Run(s), nullptr);
    s->m_bySubFunction = 0x02;
    s->Settings().Find("SecurityAccessData")->text = QStringLiteral("ED CB");
    DiagRequestNode *key = Run(s);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->pRequestFrames->abData[1], 0x27);
    EXPECT_EQ(Bytes(key->pRequestFrames->abData + 2, key->pRequestFrames->abData + 5), (Bytes{0x02, 0xED, 0xCB}));
    EXPECT_EQ(Answer(key), (Bytes{0x67, 0x02}));
}

TEST_F(IsoControlEndToEnd, AWrittenIdentifierIsReadBack)
{
    CISODiagSID2E *w = d->m_pISODiagSID2E;
    w->Settings().SetValue("RecordDataHighByte", 0xF1);
    w->Settings().SetValue("RecordDataLowByte", 0x90);
    w->Settings().SetValue("DataType", CISODiagSID2E::kAscii);
    w->Settings().Find("Data")->text = QStringLiteral("T E S T V I N 0 1 2 3 4 5 6 7 8 9");
    DiagRequestNode *n = Run(w);
    ASSERT_NE(n, nullptr);
    // The segmented request: its first frame, the ECU's flow control, its consecutive frames.
    EXPECT_EQ(Count(n->pRequestFrames), 4u);
    EXPECT_EQ(n->pRequestFrames->pNext->bFlowControl, 1u);
    EXPECT_EQ(Answer(n), (Bytes{0x6E, 0xF1, 0x90}));

    CISODiagSID22 *r = d->m_pISODiagSID22;
    r->Settings().Find("RecordData")->text = QStringLiteral("F1 90");
    DiagRequestNode *read = Run(r);
    ASSERT_NE(read, nullptr);
    Bytes vin;
    for (const DiagFrameRecord *f = read->pResponseFrames; f != nullptr; f = f->pNext) {
        if (f->bFlowControl)
            continue;
        const uint32_t from = f->bMessageStart ? 5 : 1;
        vin.insert(vin.end(), f->abData + from, f->abData + f->nLength);
    }
    vin.resize(17);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(vin.data()), 17), QByteArray("TESTVIN0123456789"));
}

TEST_F(IsoControlEndToEnd, TheOtherServicesAreAnsweredAndStored)
{
    CISODiagSID28 *control = d->m_pISODiagSID28;
    control->m_bySubFunction = 0x03;
    control->Settings().SetValue("CommunicationType", 0x01);
    DiagRequestNode *n = Run(control);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(Answer(n), (Bytes{0x68, 0x03}));

    ASSERT_TRUE(sim->runScript("on ECM 31 01 XX XX -> pending 1 50ms; 71 01 $2 $3 00\n").empty());
    CISODiagSID31 *routine = d->m_pISODiagSID31;
    routine->m_bySubFunction = 0x01;
    routine->Settings().SetValue("RoutineIdHB", 0x02);
    routine->Settings().SetValue("RoutineIdLB", 0x03);
    n = Run(routine);
    ASSERT_NE(n, nullptr);
    ASSERT_EQ(Count(n->pResponseFrames), 2u);
    EXPECT_EQ(n->pResponseFrames->abData[3], 0x78);
    EXPECT_EQ(Answer(n), (Bytes{0x71, 0x01, 0x02, 0x03, 0x00}));

    CISODiagSID83 *timing = d->m_pISODiagSID83;
    n = Run(timing);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(Answer(n)[0], 0xC3);
    EXPECT_EQ(n->pResponseFramesTail->bMessageStart, 1u);

    CISODiagSID87 *link = d->m_pISODiagSID87;
    n = Run(link);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->pRequestFrames->abData[1], 0x87);
    EXPECT_EQ(Answer(n), (Bytes{0xC7, 0x01}));

    // Functional: the engine and the transmission ECU answer.
    CISODiagSID84 *secured = d->m_pISODiagSID84;
    secured->Settings().Find("SecDataRespRecord")->text = QStringLiteral("01 02");
    secured->m_bRecordInRequest = true;
    n = Run(secured, false, 2);
    ASSERT_NE(n, nullptr);
    std::vector<uint32_t> ids;
    for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext) {
        ids.push_back(r->nIdentifier);
        EXPECT_EQ(r->abData[1], 0xC4);
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<uint32_t>{0x7E8, 0x7E9}));
}
