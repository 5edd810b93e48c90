// Security access, programming mode, request download and transfer data against the device simulator: the
// requests as the device gets them, the file of a transfer and its refusals, and the ECM's answers filed.
#include "DiagTestSupport.h"

#include "TestMain.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "platform/Clock.h"
#include "platform/TimerHost.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

using diag_test::DiagDeviceTest;
using Usdt = DiagDeviceTest::Usdt;
using Bytes = std::vector<uint8_t>;

class GmlanDownloadDeviceTest : public DiagDeviceTest {
protected:
    void SetUp() override
    {
        m_bWithEcus = true;
        DiagDeviceTest::SetUp();
        ASSERT_EQ(dev->SetChannelFilterMode(1, 1), uint32_t(VX_OK));
        Settle();
        platform::Clock::Install(&clock);
        d->m_nProtocolMode = 0;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        d->m_nDiagChannel = 1;
        d->m_nActiveDiagChannel = 1;
        d->m_nPhyslAddr = 0x243;
        d->m_nFunctAddr = 0x101;
        d->m_nExtAddr = 0xFE;
        d->m_bEchoSeqWrapped = 0;
        testing_support::Messages().Clear();
        sim->clearReceived();
    }
    void TearDown() override
    {
        platform::Clock::Install(nullptr);
        platform::TimerHost::Main().KillAllTimers();
        d->m_bEchoSeqWrapped = 0;
        DiagDeviceTest::TearDown();
    }
    QString WriteBin(const char *name, int bytes) const
    {
        const QString path = FilePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray data(bytes, 0);
        for (int i = 0; i < bytes; ++i)
            data[i] = char(i * 7 + 0x30); // every byte value, 0x36 among them
        f.write(data);
        return path;
    }
    void SetTransfer(uint8_t sub, const QString &file)
    {
        CTransDt *s = d->m_pTransDt;
        s->Settings().Find("DefaSubFunc")->text = QString::asprintf("%02X:x", sub);
        s->Settings().SetValue("MemAddrSize", 2);
        s->Settings().SetValue("MemAddr1", 0x10);
        s->Settings().SetValue("MemAddr2", 0x00);
        s->Settings().Find("BinFileName")->text = file;
        s->RebuildRequest();
    }
    bool RunUntil(const std::function<bool()> &done)
    {
        for (int step = 0; step < 400 && !done(); ++step) {
            sim->advance(10);
            Settle();
        }
        return done();
    }
    static int Count(const DiagFrameRecord *r)
    {
        int n = 0;
        for (; r != nullptr; r = r->pNext)
            ++n;
        return n;
    }
    static Bytes Answer(const DiagRequestNode *n)
    {
        const DiagFrameRecord *r = n->pResponseFramesTail;
        return r == nullptr ? Bytes() : Bytes(r->abData + 1, r->abData + 1 + std::min<uint32_t>(r->abData[0], 7));
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    platform::FakeClock clock{1000};
};

TEST_F(GmlanDownloadDeviceTest, TransferDataSendsItsFileAndRefusesWhatCannotBeSent)
{
    const QString ten = WriteBin("ten.bin", 10);
    const QString max = WriteBin("max.bin", 4000);
    const struct {
        const char *name;
        uint8_t sub;
        QString file;
        const char *refusal; // null: sent
        uint32_t length;
    } cases[] = {
        {"ten bytes", 0x00, ten, nullptr, 14},
        {"no file, another sub-function", 0x80, QString(), nullptr, 4},
        {"4000 bytes", 0x00, max, nullptr, 4004},
        {"4001 bytes", 0x00, WriteBin("big.bin", 4001), "Binary file is too large", 0},
        {"missing", 0x00, FilePath(QStringLiteral("none.bin")), "Specified binary file does not exists", 0},
        {"empty", 0x00, WriteBin("empty.bin", 0), "Binary file is empty", 0},
        {"empty, another sub-function", 0x80, FilePath(QStringLiteral("empty.bin")), nullptr, 4},
        {"no file", 0x00, QString(), "Please select a binary file to transfer", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        d->m_pRequestList->RemoveAll();
        sim->clearReceived();
        testing_support::Messages().Clear();
        SetTransfer(c.sub, c.file);
        d->m_pTransDt->m_bPhysicalAddressing = 1;
        const uint32_t sent = d->m_pTransDt->SendRequest();
        const std::vector<Usdt> usdt = UsdtData();
        if (c.refusal != nullptr) {
            EXPECT_EQ(sent, 0u);
            EXPECT_EQ(testing_support::Messages().Texts(), QStringList{QString::fromLatin1(c.refusal)});
            EXPECT_EQ(d->m_pRequestList->GetLast(), nullptr);
            EXPECT_TRUE(usdt.empty());
            continue;
        }
        EXPECT_EQ(sent, 1u);
        EXPECT_EQ(testing_support::Messages().Count(), 0);
        ASSERT_EQ(usdt.size(), 1u);
        ASSERT_EQ(usdt[0].data.size(), c.length);
        EXPECT_EQ(Bytes(usdt[0].data.begin(), usdt[0].data.begin() + 4), Bytes({0x36, c.sub, 0x10, 0x00}));
        if (c.length > 4) {
            QFile f(c.file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray file = f.readAll();
            EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(usdt[0].data.data()) + 4, int(c.length) - 4), file);
        }
        ASSERT_NE(d->m_pRequestList->GetLast(), nullptr);
        EXPECT_EQ(d->m_pRequestList->GetLast()->nSid, 0x36);
    }
}

TEST_F(GmlanDownloadDeviceTest, SeedKeyAndAWrongKeyWithTheEcm)
{
    CSecurityAccess *s = d->m_pSecurityAccess;
    s->m_bPhysicalAddressing = 1;
    const struct {
        uint8_t sub;
        uint16_t key;
        Bytes answer;
    } steps[] = {
        {0x01, 0, {0x67, 0x01, 0x12, 0x34}},
        {0x02, 0xEDCB, {0x67, 0x02}},
        {0x01, 0, {0x67, 0x01, 0x00, 0x00}}, // unlocked: a zero seed
    };
    for (const auto &st : steps) {
        SCOPED_TRACE(int(st.sub));
        s->SetKey(st.key);
        s->SetSubFunction(st.sub, QString::asprintf("%02X:x", st.sub), (st.sub & 1) == 0);
        ASSERT_EQ(s->SendRequest(), 1u);
        const DiagRequestNode *n = d->m_pRequestList->GetLast();
        ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
        EXPECT_EQ(Answer(n), st.answer);
        EXPECT_EQ(Count(n->pRequestFrames), 1);
    }
    // Another ECU, a wrong key.
    d->m_nPhyslAddr = 0x244;
    s->RebuildRequest();
    s->SetSubFunction(0x01, QStringLiteral("01:x"), false);
    ASSERT_EQ(s->SendRequest(), 1u);
    const DiagRequestNode *seed = d->m_pRequestList->GetLast();
    ASSERT_TRUE(RunUntil([&] { return seed->bAwaitResponse == 0; }));
    s->SetKey(0x1111);
    s->SetSubFunction(0x02, QStringLiteral("02:x"), true);
    ASSERT_EQ(s->SendRequest(), 1u);
    const DiagRequestNode *wrong = d->m_pRequestList->GetLast();
    ASSERT_TRUE(RunUntil([&] { return wrong->bAwaitResponse == 0; }));
    EXPECT_EQ(Answer(wrong), Bytes({0x7F, 0x27, 0x35}));
    EXPECT_EQ(wrong->pResponseFrames->bNegative, 1u);
}

// A request longer than one device message is refused before the device is asked, with the limit named; the
// longest one goes out whole.
TEST_F(GmlanDownloadDeviceTest, ARequestBeyondOneDeviceMessageIsRefusedWithItsLimitAndTheLongestGoesOut)
{
    CWrtDtById *s = d->m_pWrtDtById;
    s->m_bPhysicalAddressing = 1;
    for (const size_t length : {size_t(4079), size_t(4095)}) {
        SCOPED_TRACE(length);
        testing_support::Messages().Clear();
        s->m_abPhysicalBytes.assign(length, 0x5A);
        s->m_abPhysicalBytes[0] = 0x3B;
        EXPECT_EQ(s->SendRequest(), 0u);
        Settle();
        EXPECT_TRUE(UsdtData().empty());
        EXPECT_EQ(testing_support::Messages().Texts(),
                  QStringList{QStringLiteral("The diagnostic request is %1 bytes long, but the device sends at most "
                                             "4078 bytes in one message. Nothing was sent.")
                                  .arg(length)});
    }
    testing_support::Messages().Clear();
    s->m_abPhysicalBytes.assign(4078, 0x5A);
    s->m_abPhysicalBytes[0] = 0x3B;
    ASSERT_EQ(s->SendRequest(), 1u);
    Settle();
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    EXPECT_EQ(UsdtData(), std::vector<Usdt>({{1, 0x243, s->m_abPhysicalBytes}}));
}

TEST_F(GmlanDownloadDeviceTest, ProgrammingModeWaitsAfterItsSendAndSubFunctionThreeStaysUnanswered)
{
    CPrgmingMode *s = d->m_pPrgmingMode;
    s->m_bPhysicalAddressing = 1;
    s->SetSubFunctionEntry(QStringLiteral("03:enableProgrammingMode"));
    const uint32_t before = clock.tickMs();
    ASSERT_EQ(s->SendRequest(), 1u);
    EXPECT_EQ(clock.tickMs() - before, 50u);
    EXPECT_EQ(UsdtData(), std::vector<Usdt>({{1, 0x243, {0xA5, 0x03}}}));
    const DiagRequestNode *n = d->m_pRequestList->GetLast();
    sim->advance(500);
    Settle();
    EXPECT_EQ(Count(n->pRequestFrames), 1);
    EXPECT_EQ(n->pResponseFrames, nullptr);
    EXPECT_EQ(n->bAwaitResponse, 1u);
    // A refused send does not wait.
    dev->ClearLinkFlags();
    const uint32_t refused = clock.tickMs();
    EXPECT_EQ(s->SendRequest(), 0u);
    EXPECT_EQ(clock.tickMs(), refused);
    dev->SetLinkFlags();
    // 01 is answered.
    s->SetSubFunctionEntry(QStringLiteral("01:requestProgrammingMode"));
    ASSERT_EQ(s->SendRequest(), 1u);
    const DiagRequestNode *one = d->m_pRequestList->GetLast();
    ASSERT_TRUE(RunUntil([&] { return one->bAwaitResponse == 0; }));
    EXPECT_EQ(Answer(one), Bytes({0xE5}));
}

TEST_F(GmlanDownloadDeviceTest, ADownloadOfFourThousandBytes)
{
    CRqstDownLd *dl = d->m_pRqstDownLd;
    dl->Settings().SetValue("MemAddrSize", 3);
    dl->Settings().SetValue("MemAddr1", 1);
    dl->Settings().SetValue("MemAddr2", 2);
    dl->Settings().SetValue("MemAddr3", 3);
    dl->RebuildRequest();
    dl->m_bPhysicalAddressing = 1;
    ASSERT_EQ(dl->SendRequest(), 1u);
    const DiagRequestNode *request = d->m_pRequestList->GetLast();
    ASSERT_TRUE(RunUntil([&] { return request->bAwaitResponse == 0; }));
    EXPECT_EQ(Answer(request)[0], 0x74);

    SetTransfer(0x00, WriteBin("max.bin", 4000));
    d->m_pTransDt->m_bPhysicalAddressing = 1;
    ASSERT_EQ(d->m_pTransDt->SendRequest(), 1u);
    const DiagRequestNode *n = d->m_pRequestList->GetLast();
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    EXPECT_EQ(n->nExpectedFrames, 573u);
    EXPECT_EQ(n->nFrameCount, 573u);
    int flowControls = 0;
    for (const DiagFrameRecord *r = n->pRequestFrames; r != nullptr; r = r->pNext) {
        if (r->bFlowControl != 0) {
            ++flowControls;
            EXPECT_EQ(r->nIdentifier, 0x643u);
        }
    }
    EXPECT_GE(flowControls, 1);
    EXPECT_EQ(Count(n->pRequestFrames), 573 + flowControls);
    EXPECT_EQ(Answer(n), Bytes({0x76, 0x00}));
}

} // namespace
