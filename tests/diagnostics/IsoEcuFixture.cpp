#include "IsoEcuFixture.h"

#include "diagnostics/DiagAnswerSequence.h"
#include "platform/TimerHost.h"

namespace diag_test {

void IsoEcuTest::SetUp()
{
    m_bWithEcus = true;
    DiagDeviceTest::SetUp();
    answerseq::UseClock(&m_clock);
    ASSERT_EQ(dev->SetChannelFilterMode(1, 1), uint32_t(VX_OK));
    ASSERT_EQ(dev->SetChannelFilterMode(3, 1), uint32_t(VX_OK));
    Settle();
    d->m_nProtocolMode = 1;
    UseChannel(1, QStringLiteral("CAN - STD"));
    d->m_nUsdtRespId = 0x7E8;
    d->m_nRespIdRangeFirst = 0x7E8 - 0x7F;
    d->m_nRespIdRangeLast = 0x7E8 + 0x7F;
    d->m_nPhysRangeFirst = 0x7E0 - 0x7F;
    d->m_nPhysRangeLast = 0x7E0 + 0x7F;
    d->m_strExtTargetAddr = QStringLiteral("18DA10F1");
    d->m_strExtSourceAddr = QStringLiteral("18DB33F1");
    d->m_nExpectedRespId29 = 0;
    d->m_bResponseSeen = 0;
    d->m_bFinalResponseSeen = 0;
}

void IsoEcuTest::TearDown()
{
    platform::TimerHost::Main().KillAllTimers();
    d->m_nProtocolMode = 0;
    d->m_nNextFrameWaitMs = 0;
    DiagDeviceTest::TearDown();
    answerseq::UseClock(nullptr);
}

void IsoEcuTest::UseChannel(uint8_t channel, const QString &protocol)
{
    d->m_nDiagChannel = channel;
    d->m_nActiveDiagChannel = channel;
    d->m_strDiagProtocol = protocol;
}

DiagRequestNode *IsoEcuTest::Send(CIsoDiagService *s, bool physical, uint32_t id)
{
    s->m_bRecordsInRequest = true;
    s->RebuildRequest();
    DiagRequestRecord &r = physical ? s->m_PhysicalRequest : s->m_FunctionalRequest;
    r.nChannel = d->m_nDiagChannel;
    r.nId = id;
    s->m_bPhysicalAddressing = physical ? 1 : 0;
    EXPECT_EQ(s->SendRequest(), 1u);
    return d->m_pRequestList->GetLast();
}

bool IsoEcuTest::RunUntil(const std::function<bool()> &done)
{
    for (int step = 0; step < 400 && !done(); ++step) {
        sim->advance(10);
        Settle();
    }
    return done();
}

IsoEcuTest::Bytes IsoEcuTest::Pcis(const DiagFrameRecord *r)
{
    Bytes out;
    for (; r != nullptr; r = r->pNext)
        out.push_back(r->abData[0]);
    return out;
}

size_t IsoEcuTest::Count(const DiagFrameRecord *r)
{
    size_t n = 0;
    for (; r != nullptr; r = r->pNext)
        ++n;
    return n;
}

IsoEcuTest::Bytes IsoEcuTest::Message(const DiagFrameRecord *r, size_t firstAt)
{
    Bytes out;
    for (; r != nullptr; r = r->pNext) {
        if (r->bFlowControl)
            continue;
        const size_t from = r->bMessageStart ? firstAt : 1;
        out.insert(out.end(), r->abData + from, r->abData + r->nLength);
    }
    return out;
}

const DiagFrameRecord *IsoEcuTest::FlowControl(const DiagFrameRecord *r)
{
    for (; r != nullptr; r = r->pNext)
        if (r->bFlowControl)
            return r;
    return nullptr;
}

std::string IsoEcuTest::Hex(const Bytes &b)
{
    std::string s;
    for (uint8_t x : b)
        s += (s.empty() ? "" : " ") + QString::asprintf("%02X", x).toStdString();
    return s;
}

} // namespace diag_test
