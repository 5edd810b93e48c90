// Security access, programming mode, request download and transfer data: their requests, what they file of the
// answers (frames fed through the request list's dispatch) and their configuration sections.
#include "DiagTestSupport.h"

#include "TestMain.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "platform/Clock.h"
#include "platform/PrivateProfile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

class GmlanDownloadTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        d->m_nProtocolMode = 0;
        d->m_nDiagChannel = 1;
        d->m_nPhyslAddr = 0x243;
        d->m_nFunctAddr = 0x101;
        d->m_nExtAddr = 0xFE;
        d->m_bEchoSeqWrapped = 0;
        for (CGmlanDiagService *s : std::initializer_list<CGmlanDiagService *>{
                 d->m_pSecurityAccess, d->m_pPrgmingMode, d->m_pRqstDownLd, d->m_pTransDt})
            s->RebuildRequest();
    }
    void TearDown() override
    {
        d->m_bEchoSeqWrapped = 0;
        DiagTest::TearDown();
    }
    static Bytes Of(const std::vector<uint8_t> &v, uint32_t length) { return Bytes(v.begin(), v.begin() + length); }
    DiagRequestNode *Node(uint8_t sid, bool physical, uint32_t id)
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
    static int Count(const DiagFrameRecord *r)
    {
        int n = 0;
        for (; r != nullptr; r = r->pNext)
            ++n;
        return n;
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    uint32_t m_nTime = 0;
};

TEST_F(GmlanDownloadTest, SecurityAccessSendsTheKeyWithAnEvenSubFunction)
{
    const struct {
        uint8_t sub;
        const char *entry;
        uint16_t key;
        Bytes physical, functional;
    } cases[] = {
        {0x02, "02:SPSsendKey", 0x12AB, {0x27, 0x02, 0x12, 0xAB}, {0xFE, 0x27, 0x02, 0x12, 0xAB}},
        {0x01, "01:SPSrequestSeed", 0x12AB, {0x27, 0x01}, {0xFE, 0x27, 0x01}},
        {0x02, "02:SPSsendKey", 0x00AB, {0x27, 0x02, 0x00, 0xAB}, {0xFE, 0x27, 0x02, 0x00, 0xAB}},
        {0x0B, "0B:odd", 0x1111, {0x27, 0x0B}, {0xFE, 0x27, 0x0B}},
    };
    CSecurityAccess *s = d->m_pSecurityAccess;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        s->SetKey(c.key);
        s->SetSubFunction(c.sub, QString::fromLatin1(c.entry),
                          (CSecurityAccess::EntryNumber(QString::fromLatin1(c.entry)) & 1) == 0);
        EXPECT_EQ(s->m_PhysicalRequest.nLength, c.physical.size());
        EXPECT_EQ(s->m_FunctionalRequest.nLength, c.functional.size());
        EXPECT_EQ(Of(s->m_abPhysicalBytes, s->m_PhysicalRequest.nLength), c.physical);
        EXPECT_EQ(Of(s->m_abFunctionalBytes, s->m_FunctionalRequest.nLength), c.functional);
    }
}

TEST_F(GmlanDownloadTest, SecurityAccessKeysAndSubFunctionsInTheConfigurationFile)
{
    const QString path = FilePath(QStringLiteral("key.cfg"));
    CSecurityAccess *s = d->m_pSecurityAccess;
    // Without an INI: seed request 01, key 0000, four entries.
    EXPECT_EQ(s->m_abPhysicalBytes, Bytes({0x27, 0x01}));
    EXPECT_EQ(s->Key(), 0x0000);
    EXPECT_EQ(s->m_astrSubFunctions.size(), 4);
    s->SetKey(0x00AB);
    s->SetSubFunction(0x02, QStringLiteral("02:SPSsendKey"), true);
    s->SaveConfig(path);
    EXPECT_EQ(platform::PrivateProfile(path).GetString(QStringLiteral("SecurityAccessGM"), QStringLiteral("KeyValue")),
              QStringLiteral("AB"));
    s->SetKey(0);
    s->SetSubFunction(0x01, QStringLiteral("01:x"), false);
    // Loaded, an even sub-function sends its key at once, without the setup dialog.
    s->LoadConfig(path);
    EXPECT_EQ(s->m_nSubFunction, 2u);
    EXPECT_EQ(s->m_abPhysicalBytes, Bytes({0x27, 0x02, 0x00, 0xAB}));
    EXPECT_EQ(s->m_PhysicalRequest.nLength, 4u);
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 5u);
    // The INI's "DefaSubFunc" of an even entry does so from the start too.
    WriteFile(QStringLiteral("VXDiagConfig.ini"), "[SecurityAccessGM]\nDefaSubFunc=04:key\nKeyValue=BEEF\n");
    platform::PrivateProfile::ClearCache();
    CSecurityAccess fromIni;
    EXPECT_EQ(fromIni.m_abPhysicalBytes, Bytes({0x27, 0x04, 0xBE, 0xEF}));
    // Entry numbers are hexadecimal.
    EXPECT_EQ(CSecurityAccess::EntryNumber(QStringLiteral("0B:x")), 0x0B);
    EXPECT_EQ(CSecurityAccess::EntryNumber(QStringLiteral("1F")), 0x1F);
    EXPECT_EQ(CSecurityAccess::EntryNumber(QStringLiteral("zz")), 0x00);
}

TEST_F(GmlanDownloadTest, ASeedAnswerIsFiledAsItCame)
{
    DiagRequestNode *n = Node(0x27, true, 0x243);
    Feed(2, 0x243, {0x02, 0x27, 0x01});
    Feed(0, 0x643, {0x04, 0x67, 0x01, 0x12, 0x34});
    ASSERT_EQ(Count(n->pResponseFrames), 1);
    EXPECT_EQ(Bytes(n->pResponseFrames->abData, n->pResponseFrames->abData + 5), Bytes({0x04, 0x67, 0x01, 0x12, 0x34}));
    EXPECT_EQ(n->bAwaitResponse, 0u);
    // Nothing is computed: the key stays as it was.
    EXPECT_EQ(d->m_pSecurityAccess->Key(), 0x0000);
}

TEST_F(GmlanDownloadTest, ProgrammingModeFilesNoAnswerToTheUnansweredSubFunction)
{
    const struct {
        const char *entry;
        std::vector<Bytes> answers;
        std::vector<uint8_t> filed; // data byte 1 of each record
        uint32_t waiting;
    } cases[] = {
        {"03:enableProgrammingMode", {{0x01, 0xE5}, {0x03, 0x7F, 0xA5, 0x78}}, {}, 1},
        {"03:enableProgrammingMode", {{0x03, 0x7F, 0xA5, 0x78}, {0x03, 0x7F, 0xA5, 0x22}}, {0x7F}, 0},
        {"01:requestProgrammingMode", {{0x03, 0x7F, 0xA5, 0x78}}, {0x7F}, 1},
        {"01:requestProgrammingMode", {{0x03, 0x7F, 0xA5, 0x78}, {0x01, 0xE5}}, {0x7F, 0xE5}, 0},
    };
    CPrgmingMode *s = d->m_pPrgmingMode;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        s->SetSubFunctionEntry(QString::fromLatin1(c.entry));
        DiagRequestNode *n = Node(0xA5, true, 0x243);
        for (const Bytes &a : c.answers)
            Feed(0, 0x643, a);
        std::vector<uint8_t> filed;
        for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext)
            filed.push_back(r->abData[1]);
        EXPECT_EQ(filed, c.filed);
        EXPECT_EQ(n->bAwaitResponse, c.waiting);
    }
}

TEST_F(GmlanDownloadTest, ProgrammingModeKeepsTheLoadResistanceInTheConfigurationFile)
{
    const QString path = FilePath(QStringLiteral("prog.cfg"));
    CPrgmingMode *s = d->m_pPrgmingMode;
    EXPECT_EQ(s->m_astrSubFunctions.size(), 3);
    for (uint32_t on : {1u, 0u}) {
        d->m_bLoadResistance = on;
        s->SetSubFunctionEntry(QStringLiteral("02:x"));
        s->SaveConfig(path);
        d->m_bLoadResistance = 1 - on;
        s->SetSubFunctionEntry(QStringLiteral("01:y"));
        s->LoadConfig(path);
        EXPECT_EQ(d->m_bLoadResistance, on);
        EXPECT_EQ(s->m_abPhysicalBytes, Bytes({0xA5, 0x02}));
    }
}

TEST_F(GmlanDownloadTest, RequestDownloadTakesItsAddressBytesBySize)
{
    const struct {
        uint32_t size;
        Bytes physical;
    } cases[] = {{3, {0x34, 0x00, 0x01, 0x02, 0x03}},
                 {0, {0x34, 0x00}},
                 {1, {0x34, 0x00, 0x01}},
                 {6, {0x34, 0x00, 0x01, 0x02, 0x03, 0x04}}};
    CRqstDownLd *s = d->m_pRqstDownLd;
    s->Settings().SetValue("DtFmtId", 0);
    for (int i = 1; i <= 4; ++i)
        s->Settings().SetValue(QString::asprintf("MemAddr%d", i).toLatin1().constData(), uint32_t(i));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        s->Settings().SetValue("MemAddrSize", c.size);
        s->RebuildRequest();
        EXPECT_EQ(Of(s->m_abPhysicalBytes, s->m_PhysicalRequest.nLength), c.physical);
        EXPECT_EQ(s->m_FunctionalRequest.nLength, c.physical.size() + 1);
    }
    // A size of 6 from a configuration file sends four address bytes.
    const QString path = FilePath(QStringLiteral("dl.cfg"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[RequestDownloadGM]\nDtFmtId=11\nMemAddrSize=6\nMemAddr1=A\nMemAddr2=B\nMemAddr3=C\nMemAddr4=D\n");
    f.close();
    platform::PrivateProfile::ClearCache();
    s->LoadConfig(path);
    EXPECT_EQ(Of(s->m_abPhysicalBytes, s->m_PhysicalRequest.nLength), Bytes({0x34, 0x11, 0x0A, 0x0B, 0x0C, 0x0D}));
}

// Frames of a segmented transfer: the echoed first frame, the ECU's flow control and the echoed consecutive
// frames, sequence numbers wrapping from 0x2F to 0x20.
TEST_F(GmlanDownloadTest, TransferDataFollowsItsEchoedSegments)
{
    const struct {
        const char *name;
        uint32_t total; // message bytes
        int frames;     // first frame and consecutive frames
    } cases[] = {{"20 bytes", 20, 3}, {"4006 bytes", 4006, 573}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        d->m_bEchoSeqWrapped = 0;
        DiagRequestNode *n = Node(0x36, true, 0x243);
        Feed(2, 0x243, {uint8_t(0x10 | (c.total >> 8)), uint8_t(c.total), 0x36, 0x00, 0x10, 0x00, 0x36, 0x36});
        EXPECT_EQ(n->nExpectedFrames, uint32_t(c.frames));
        EXPECT_EQ(n->nFrameCount, 1u);
        EXPECT_EQ(n->bActive, 1u);
        // A frame 0x20 before the first wrap is no frame of this request.
        Feed(2, 0x243, {0x20, 0x36, 0x36, 0, 0, 0, 0, 0});
        EXPECT_EQ(n->nFrameCount, 1u);
        Feed(0, 0x643, {0x30, 0x00, 0x00});
        EXPECT_EQ(n->bActive, 0u);
        for (int k = 1; k < c.frames; ++k) {
            EXPECT_EQ(n->bWaitingForEcho, 1u) << k;
            // The data of a consecutive frame may hold the service id: it is still a consecutive frame.
            Feed(2, 0x243, {uint8_t(0x20 | (k & 0x0F)), 0x36, 0x36, 0x36, 0, 0, 0, 0});
        }
        EXPECT_EQ(n->nFrameCount, uint32_t(c.frames));
        EXPECT_EQ(n->bWaitingForEcho, 0u);
        EXPECT_EQ(Count(n->pRequestFrames), c.frames + 1); // with the flow control
        EXPECT_EQ(d->m_bEchoSeqWrapped, c.frames > 16 ? 1u : 0u);
        const DiagFrameRecord *fc = n->pRequestFrames->pNext;
        ASSERT_NE(fc, nullptr);
        EXPECT_EQ(fc->bFlowControl, 1u);
        EXPECT_EQ(fc->bSingleFrame, 0u);
        EXPECT_EQ(fc->nIdentifier, 0x643u);
        // The answer ends the wait and leaves the transfer flag alone.
        n->bActive = 1;
        Feed(0, 0x643, {0x02, 0x76, 0x00});
        EXPECT_EQ(n->bAwaitResponse, 0u);
        EXPECT_EQ(n->bActive, 1u);
        EXPECT_EQ(Count(n->pResponseFrames), 1);
    }
}

TEST_F(GmlanDownloadTest, AnEchoIsReadOnlyAsFarAsItsLength)
{
    // The bytes after the frame's length hold the service id: they are not the frame's.
    uint8_t physical[8] = {0x01, 0x99, 0x36, 0x36};
    DiagRequestNode *n = Node(0x36, true, 0x243);
    d->m_pRequestList->OnDiagFrame(1, 5, 0x243, 2, physical, 2);
    EXPECT_EQ(n->pRequestFrames, nullptr);
    uint8_t functional[8] = {0xFE, 0x02, 0x99, 0x36};
    n = Node(0x36, false, 0x101);
    d->m_pRequestList->OnDiagFrame(1, 6, 0x101, 3, functional, 2);
    EXPECT_EQ(n->pRequestFrames, nullptr);
}

TEST_F(GmlanDownloadTest, TransferDataEchoesOfSingleFramesAndWhatIsNoFlowControl)
{
    // A single frame ends the echo at once.
    DiagRequestNode *n = Node(0x36, true, 0x243);
    Feed(0, 0x643, {0x30, 0x00, 0x00}); // before any request record: not the flow control of this request
    EXPECT_EQ(n->pRequestFrames, nullptr);
    Feed(2, 0x243, {0x03, 0x36, 0x80, 0x10});
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    EXPECT_EQ(n->bActive, 0u);
    EXPECT_EQ(n->nExpectedFrames, 1u);
    // Flow control: only from a response identifier, while the echo is awaited, and no negative answer. A wait
    // is filed and leaves the transfer under way.
    n = Node(0x36, true, 0x243);
    Feed(2, 0x243, {0x10, 0x14, 0x36, 0x00, 0x10, 0x00, 0x01, 0x02});
    Feed(0, 0x644, {0x30, 0x00, 0x00});
    EXPECT_EQ(Count(n->pRequestFrames), 1);
    Feed(0, 0x643, {0x31, 0x00, 0x00});
    ASSERT_EQ(Count(n->pRequestFrames), 2);
    EXPECT_EQ(n->pRequestFrames->pNext->bFlowControl, 1u);
    EXPECT_EQ(n->pRequestFrames->pNext->abData[0], 0x31);
    EXPECT_EQ(n->bActive, 1u);
    Feed(2, 0x643, {0x30, 0x00, 0x00});
    Feed(0, 0x643, {0x30, 0x7F, 0x00});
    EXPECT_EQ(Count(n->pRequestFrames), 2);
    EXPECT_EQ(n->bActive, 1u);
    // A functional echo carries the id after the extended address and its length byte.
    n = Node(0x36, false, 0x101);
    Feed(2, 0x101, {0xFE, 0x03, 0x36, 0x80});
    EXPECT_EQ(Count(n->pRequestFrames), 1);
    EXPECT_EQ(n->bWaitingForEcho, 1u); // a functional request is not ended here
    n = Node(0x36, false, 0x101);
    Feed(2, 0x101, {0xFE, 0x10, 0x14, 0x36});
    EXPECT_EQ(Count(n->pRequestFrames), 1);
    // A negative answer, pending or not.
    n = Node(0x36, true, 0x243);
    Feed(0, 0x643, {0x03, 0x7F, 0x36, 0x78});
    EXPECT_EQ(n->bAwaitResponse, 1u);
    Feed(0, 0x643, {0x03, 0x7F, 0x36, 0x71});
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(Count(n->pResponseFrames), 2);
    EXPECT_EQ(n->pResponseFrames->bNegative, 1u);
}

} // namespace
