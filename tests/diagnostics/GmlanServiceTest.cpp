// The GMLAN service objects: their settings from the service INI and the configuration file, and the frames of a
// request filed through the request list's dispatch (echo, positive and negative answers).
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// No simulator is involved here: the tests look at the service objects directly or feed frames to
// the request list by hand, so each outcome depends only on the fields set below and the bytes
// given.
class GmlanServiceTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        d->m_nProtocolMode = 0;
        d->m_nDiagChannel = 1;
        d->m_nPhyslAddr = 0x243;
        d->m_nFunctAddr = 0x101;
        d->m_nExtAddr = 0xFE;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        // Cleared both before and after each test, because the dispatch test raises it and the
        // singleton would carry it into the next one.
        COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 0;
    }
    void TearDown() override
    {
        COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 0;
        DiagTest::TearDown();
    }
    // A service INI in the settings folder; the objects made after it read it.
    void WriteIni(const QByteArray &text)
    {
        WriteFile(QStringLiteral("VXDiagConfig.ini"), text);
        // Profile reads are cached, so without this a file written in mid-test could go unnoticed.
        // The service objects in the globals already exist by then, which is why tests using an
        // INI create their own.
        platform::PrivateProfile::ClearCache();
    }
    static Bytes Of(const DiagRequestRecord &r) { return Bytes(r.abData, r.abData + r.nLength); }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};

// Pins the built-in defaults. The sub-function byte 2 does not come from the entry list, which
// holds only "0" texts, but from the default setting "02:DisableAllDTCs".
TEST_F(GmlanServiceTest, WithoutAnIniTheFirstServiceOffersThreeEntriesAndSubFunctionTwo)
{
    CInitDiagOprn *s = d->m_pInitDiagOprn;
    EXPECT_EQ(s->m_astrSubFunctions, QStringList({"0", "0", "0"}));
    EXPECT_EQ(s->m_abPhysicalBytes, Bytes({0x10, 0x02}));
    // The functional form is the physical one with the extended address in front, hence one byte
    // longer: 3 against 2.
    EXPECT_EQ(s->m_abFunctionalBytes, Bytes({0xFE, 0x10, 0x02}));
    EXPECT_EQ(s->m_PhysicalRequest.nLength, 2u);
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 3u);
    EXPECT_EQ(s->m_PhysicalRequest.nId, 0x243u);
    EXPECT_EQ(s->m_FunctionalRequest.nId, 0x101u);
    EXPECT_EQ(s->m_bTesterPresent, 0u);
    EXPECT_EQ(s->m_strServiceName, QStringLiteral("Initiate Diagnostic Operation"));
    // The other services' built-in entry counts.
    EXPECT_EQ(d->m_pSecurityAccess->m_astrSubFunctions, QStringList({"0", "0", "0", "0"}));
    EXPECT_EQ(d->m_pPrgmingMode->m_astrSubFunctions, QStringList({"0", "0", "0"}));
    EXPECT_EQ(d->m_pTransDt->m_astrSubFunctions, QStringList({"0", "0"}));
    // The clear service has no sub-function, so its list is empty rather than filled with "0"
    // entries.
    EXPECT_TRUE(d->m_pClearDiagInfo->m_astrSubFunctions.isEmpty());
}

// The INI is read on construction and the service number taken from it lasts only until LoadConfig
// runs, even if the configuration file does not exist. The entry list and the display name are not
// touched by that load.
TEST_F(GmlanServiceTest, TheIniServiceNumberHoldsUntilAConfigurationFileIsLoaded)
{
    WriteIni("[InitiateDiagnosticOperationGM]\nServiceNo=11\nNoOfSubFunc=2\nSubFunc1=02:a\nSubFunc2=04:b\n"
             "ServiceName=Start\n");
    CInitDiagOprn s;
    // ServiceNo is read as hexadecimal, so "11" gives 0x11. The sub-function 0x02 is still the
    // default setting, which here happens to match the first INI entry.
    EXPECT_EQ(s.m_abPhysicalBytes, Bytes({0x11, 0x02}));
    EXPECT_EQ(s.m_astrSubFunctions, QStringList({"02:a", "04:b"}));
    EXPECT_EQ(s.m_strServiceName, QStringLiteral("Start"));
    // This file was never written; loading it puts the service's own identifier 0x10 back.
    s.LoadConfig(FilePath(QStringLiteral("empty.cfg")));
    EXPECT_EQ(s.m_abPhysicalBytes, Bytes({0x10, 0x02}));
    EXPECT_EQ(s.m_abFunctionalBytes, Bytes({0xFE, 0x10, 0x02}));
    // The name and the list keep what the INI gave.
    EXPECT_EQ(s.m_astrSubFunctions, QStringList({"02:a", "04:b"}));
    EXPECT_EQ(s.m_strServiceName, QStringLiteral("Start"));
}

// Saves one state, changes everything, loads, and expects the saved state again in the settings as
// well as in the rebuilt request bytes.
TEST_F(GmlanServiceTest, SaveAndLoadRestoreSubFunctionAndFlag)
{
    const QString path = FilePath(QStringLiteral("round.cfg"));
    CInitDiagOprn *s = d->m_pInitDiagOprn;
    s->SetSubFunctionEntry(QStringLiteral("03:EnableDTCs"));
    s->m_bTesterPresent = 1;
    s->SaveConfig(path);
    // Both saved values are overwritten first, so the checks after the load cannot pass on values
    // simply left in the object.
    s->SetSubFunctionEntry(QStringLiteral("04:x"));
    s->m_bTesterPresent = 0;
    // The extended address is not part of what is restored: after the load the functional bytes
    // start with the current 0xFD, while the sub-function 03 comes from the file.
    d->m_nExtAddr = 0xFD;
    s->LoadConfig(path);
    EXPECT_EQ(s->Settings().Find("DefaSubFunc")->text, QStringLiteral("03:EnableDTCs"));
    EXPECT_EQ(s->m_abPhysicalBytes, Bytes({0x10, 0x03}));
    EXPECT_EQ(s->m_abFunctionalBytes, Bytes({0xFD, 0x10, 0x03}));
    EXPECT_EQ(s->m_bTesterPresent, 1u);
    // A file without the section gives the defaults.
    s->LoadConfig(FilePath(QStringLiteral("none.cfg")));
    EXPECT_EQ(s->Settings().Find("DefaSubFunc")->text, QStringLiteral("02:DisableAllDTCs"));
    EXPECT_EQ(s->m_bTesterPresent, 0u);
}

// These services send nothing but their identifier, so the physical request is one byte and the
// functional one two. Each is built with 0x55 from the INI and must be back at its own identifier
// after a load.
TEST_F(GmlanServiceTest, TheServicesWithoutParametersResetToTheirOwnIdentifier)
{
    WriteIni("[ClearDiagnosticInformationGM]\nServiceNo=55\n[ReturnToNormalModeGM]\nServiceNo=55\n"
             "[DisableNormalCommunicationGM]\nServiceNo=55\n[ReportPrgmmingStateGM]\nServiceNo=55\n");
    // The vector is filled inside a lambda because unique_ptr cannot be copied out of an
    // initializer list. The objects are made after WriteIni, which is what lets them pick up the
    // 55.
    const std::vector<std::pair<std::unique_ptr<CGmlanDiagService>, uint8_t>> cases = [] {
        std::vector<std::pair<std::unique_ptr<CGmlanDiagService>, uint8_t>> v;
        v.emplace_back(std::make_unique<CClearDiagInfo>(), 0x04);
        v.emplace_back(std::make_unique<CRetNormMode>(), 0x20);
        v.emplace_back(std::make_unique<CDisNormComm>(), 0x28);
        v.emplace_back(std::make_unique<CRprtPgmSt>(), 0xA2);
        return v;
    }();
    // All four services share this file. Each row saves before it loads, so it reads its own
    // section as just written.
    const QString path = FilePath(QStringLiteral("flags.cfg"));
    for (const auto &[s, sid] : cases) {
        SCOPED_TRACE(int(sid));
        EXPECT_EQ(s->m_abPhysicalBytes, Bytes({0x55}));
        s->m_bTesterPresent = 1;
        s->SaveConfig(path);
        // Cleared between save and load, so the 1 expected below can only come from the file.
        s->m_bTesterPresent = 0;
        s->LoadConfig(path);
        EXPECT_EQ(s->m_abPhysicalBytes, Bytes({sid}));
        EXPECT_EQ(s->m_abFunctionalBytes, Bytes({0xFE, sid}));
        EXPECT_EQ(s->m_PhysicalRequest.nLength, 1u);
        EXPECT_EQ(s->m_FunctionalRequest.nLength, 2u);
        EXPECT_EQ(s->m_bTesterPresent, 1u);
    }
}

// The text up to the first colon is the hexadecimal value: "1F:x" gives 0x1F and "3:a:b" gives
// 0x03. Text that is not a number, or nothing before the colon as in ":05", gives 0.
TEST_F(GmlanServiceTest, SubFunctionTextsReadAsHexadecimal)
{
    const struct {
        const char *text;
        uint8_t sub;
    } cases[] = {{"02:DisableAllDTCs", 0x02}, {"1F:x", 0x1F}, {"02", 0x02}, {"A5", 0xA5},
                 {"zz", 0x00},                {":05", 0x00}, {"", 0x00},   {"3:a:b", 0x03}};
    CInitDiagOprn *s = d->m_pInitDiagOprn;
    for (const auto &c : cases) {
        s->SetSubFunctionEntry(QString::fromLatin1(c.text));
        EXPECT_EQ(s->SubFunction(), c.sub) << c.text;
        // The same byte sits at index 1 of the physical request and at index 2 of the functional
        // one, where the extended address shifts it by one. Setting the entry rebuilds both
        // without a further call.
        EXPECT_EQ(s->m_abPhysicalBytes[1], c.sub) << c.text;
        EXPECT_EQ(s->m_abFunctionalBytes[2], c.sub) << c.text;
    }
}

// ---- Frames through the dispatch

struct Frame {
    uint32_t flags; // 2: the device's echo
    uint32_t id;
    Bytes data;
    // Rows leave this out for the request's own channel and give 2 to show that frames of another
    // channel are ignored.
    uint8_t channel = 1;
};

// The part of a stored frame record that the table compares.
struct Filed {
    uint32_t id;
    // For a physical frame this is the service byte after the length byte: 02 50 02 gives 0x50. In
    // a functional echo the extended address comes first, so FE 02 10 02 gives the length 0x02
    // instead.
    uint8_t first; // data byte 1
    // Answers that open a message have start 1, negative ones too; echoes of the request are filed
    // with start 0.
    uint32_t start, negative;
    bool operator==(const Filed &o) const
    {
        return id == o.id && first == o.first && start == o.start && negative == o.negative;
    }
};

// GoogleTest finds this by argument-dependent lookup and prints readable records when a comparison
// fails, so it has to stay in the same namespace as Filed.
void PrintTo(const Filed &f, std::ostream *os)
{
    *os << std::hex << f.id << ":" << int(f.first) << " start " << f.start << " neg " << f.negative;
}

// Flattens a linked record list in its order of filing; a null head gives an empty vector, which
// is what rows expecting no frames compare with. Along the way it checks that no record was left
// unfilled.
std::vector<Filed> Records(const DiagFrameRecord *r)
{
    std::vector<Filed> out;
    for (; r != nullptr; r = r->pNext) {
        EXPECT_EQ(r->bUnfilled, 0u);
        out.push_back({r->nIdentifier, r->abData[1], r->bMessageStart, r->bNegative});
    }
    return out;
}

// Each row feeds frames to a fresh request. A physical request accepts one answering identifier:
// 0x243 is answered from 0x643 (+0x400), 0x7E3 from 0x7EB (+8) but not from 0xBE3. A functional
// request accepts 0x640 to 0x65F and 0x7E8 to 0x7EF, and the rows test both edges of each range.
// The answer must carry the service identifier + 0x40, or 7F followed by the identifier.
TEST_F(GmlanServiceTest, FramesOfARequestAreFiledByTheFamilysRules)
{
    const struct Case {
        const char *name;
        uint8_t sid;
        bool physical;
        uint32_t requestId;
        std::vector<Frame> frames;
        std::vector<Filed> request, response;
        // The wait states after the last frame. A physical request stops awaiting at its positive
        // or final negative answer, and later answers are dropped; 7F with code 78 keeps it
        // waiting. A functional request goes on awaiting after answers, since further control
        // units may still reply. A positive answer without an echo leaves the echo wait at 1,
        // while a final negative one clears it.
        uint32_t waitingForEcho, awaitingResponse;
    } cases[] = {
        {"physical echo and answer",
         0x10,
         true,
         0x243,
         {{2, 0x243, {0x02, 0x10, 0x02}}, {0, 0x643, {0x02, 0x50, 0x02}}},
         {{0x243, 0x10, 0, 0}},
         {{0x643, 0x50, 1, 0}},
         0,
         0},
        {"functional echo carries the id after the extended address",
         0x10,
         false,
         0x101,
         {{2, 0x101, {0xFE, 0x02, 0x10, 0x02}}},
         {{0x101, 0x02, 0, 0}},
         {},
         0,
         1},
        {"an echo of another service is not taken",
         0x10,
         true,
         0x243,
         {{2, 0x243, {0x02, 0x12, 0x02}}, {2, 0x244, {0x02, 0x10, 0x02}}, {2, 0x243, {0x02, 0x10, 0x02}, 2}},
         {},
         {},
         1,
         1},
        {"a received frame is no echo",
         0x10,
         true,
         0x243,
         {{0, 0x243, {0x02, 0x10, 0x02}}},
         {},
         {},
         1,
         1},
        {"functional answers from both ranges",
         0x10,
         false,
         0x101,
         {{0, 0x640, {0x02, 0x50, 0x02}},
          {0, 0x65F, {0x03, 0x7F, 0x10, 0x12}},
          {0, 0x7E8, {0x02, 0x50, 0x02}},
          {0, 0x7EF, {0x02, 0x50, 0x02}},
          {0, 0x63F, {0x02, 0x50, 0x02}},
          {0, 0x660, {0x02, 0x50, 0x02}},
          {0, 0x7E7, {0x02, 0x50, 0x02}},
          {0, 0x7F0, {0x02, 0x50, 0x02}}},
         {},
         {{0x640, 0x50, 1, 0}, {0x65F, 0x7F, 1, 1}, {0x7E8, 0x50, 1, 0}, {0x7EF, 0x50, 1, 0}},
         1,
         1},
        {"physical 7E3 only from 7EB",
         0x10,
         true,
         0x7E3,
         {{0, 0x643, {0x02, 0x50, 0x02}}, {0, 0x7E8, {0x02, 0x50, 0x02}}, {0, 0xBE3, {0x02, 0x50, 0x02}},
          {0, 0x7EB, {0x02, 0x50, 0x02}}},
         {},
         {{0x7EB, 0x50, 1, 0}},
         1,
         0},
        {"physical 243 only from 643",
         0x10,
         true,
         0x243,
         {{0, 0x7EB, {0x02, 0x50, 0x02}}, {0, 0x644, {0x02, 0x50, 0x02}}, {0, 0x643, {0x02, 0x50, 0x02}}},
         {},
         {{0x643, 0x50, 1, 0}},
         1,
         0},
        {"pending answer keeps waiting, the positive one ends",
         0x10,
         true,
         0x243,
         {{0, 0x643, {0x03, 0x7F, 0x10, 0x78}}, {0, 0x643, {0x02, 0x50, 0x02}}, {0, 0x643, {0x02, 0x50, 0x02}}},
         {},
         {{0x643, 0x7F, 1, 1}, {0x643, 0x50, 1, 0}},
         1,
         0},
        {"a final negative answer ends a physical request, its wait for the echo too",
         0x10,
         true,
         0x243,
         {{0, 0x643, {0x03, 0x7F, 0x10, 0x22}}, {0, 0x643, {0x02, 0x50, 0x02}}},
         {},
         {{0x643, 0x7F, 1, 1}},
         0,
         0},
        {"another service's negative answer and echo flag",
         0x10,
         true,
         0x243,
         {{0, 0x643, {0x03, 0x7F, 0x12, 0x11}}, {2, 0x643, {0x02, 0x50, 0x02}}, {0, 0x643, {0x02, 0x51}},
          {0, 0x643, {0x02, 0x50, 0x02}, 2}},
         {},
         {},
         1,
         1},
        {"short frames are no answers",
         0x10,
         true,
         0x243,
         {{0, 0x643, {0x01}}, {0, 0x643, {0x01, 0x7F}}, {2, 0x243, {0x01}}},
         {},
         {},
         1,
         1},
        {"a clear answer 44 on 643",
         0x04,
         true,
         0x243,
         {{2, 0x243, {0x01, 0x04}}, {0, 0x643, {0x03, 0x7F, 0x04, 0x78}}, {0, 0x643, {0x01, 0x44}}},
         {{0x243, 0x04, 0, 0}},
         {{0x643, 0x7F, 1, 1}, {0x643, 0x44, 1, 0}},
         0,
         0},
        {"disable normal communication functional",
         0x28,
         false,
         0x101,
         {{2, 0x101, {0xFE, 0x01, 0x28}}, {0, 0x7E8, {0x01, 0x68}}, {0, 0x644, {0x01, 0x68}}},
         {{0x101, 0x01, 0, 0}},
         {{0x7E8, 0x68, 1, 0}, {0x644, 0x68, 1, 0}},
         0,
         1},
        {"return to normal mode and report programming state",
         0x20,
         true,
         0x243,
         {{0, 0x643, {0x01, 0xE2}}, {0, 0x643, {0x01, 0x60}}},
         {},
         {{0x643, 0x60, 1, 0}},
         1,
         0},
        {"report programming state",
         0xA2,
         true,
         0x243,
         {{0, 0x643, {0x01, 0x60}}, {0, 0x643, {0x03, 0xE2, 0x00, 0x01}}},
         {},
         {{0x643, 0xE2, 1, 0}},
         1,
         0},
    };
    COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 1; // 04 goes to the GMLAN object
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from an empty list, so frames cannot be matched to the request of an
        // earlier row.
        d->m_pRequestList->RemoveAll();
        DiagRequestNode *node = d->m_pRequestList->AddRequest(c.sid, 1);
        ASSERT_NE(node, nullptr);
        // The sending code normally fills in these fields. The dispatch matches frames against
        // them, so they must be set before the first frame is fed.
        node->nChannel = 1;
        node->nRequestId = c.requestId;
        node->bPhysical = c.physical ? 1 : 0;
        uint32_t time = 100;
        for (const Frame &f : c.frames) {
            // The table is const; the copy gives the call a mutable buffer.
            Bytes data = f.data;
            // Times rise by one per frame from 101, as they would on a bus.
            d->m_pRequestList->OnDiagFrame(f.channel, ++time, f.id, uint8_t(data.size()), data.data(), f.flags);
        }
        EXPECT_EQ(Records(node->pRequestFrames), c.request);
        EXPECT_EQ(Records(node->pResponseFrames), c.response);
        EXPECT_EQ(node->bWaitingForEcho, c.waitingForEcho);
        EXPECT_EQ(node->bAwaitResponse, c.awaitingResponse);
        // One filed frame of either kind is enough to mark the node done and no longer active.
        // That is separate from the waits: after a lone functional echo the node is done and yet
        // still awaits its answer.
        const bool filed = !c.request.empty() || !c.response.empty();
        EXPECT_EQ(node->bDone, filed ? 1u : 0u);
        EXPECT_EQ(node->bActive, filed ? 0u : 1u);
    }
}

// The echo sets the request time and the answer the response time, each from the time passed with
// its frame, so the two can be told apart as 500 and 720.
TEST_F(GmlanServiceTest, EchoAndAnswersCarryTheirTimesAndBytes)
{
    DiagRequestNode *node = d->m_pRequestList->AddRequest(0x10, 1);
    node->nChannel = 1;
    node->nRequestId = 0x243;
    Bytes echo{0x02, 0x10, 0x02, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    d->m_pRequestList->OnDiagFrame(1, 500, 0x243, 8, echo.data(), 2);
    EXPECT_EQ(node->nRequestTime, 500u);
    // The echo alone must not touch the response time, which stays 0 until an answer is filed.
    EXPECT_EQ(node->nResponseTime, 0u);
    Bytes answer{0x02, 0x50, 0x02, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    d->m_pRequestList->OnDiagFrame(1, 720, 0x643, 8, answer.data(), 0);
    EXPECT_EQ(node->nResponseTime, 720u);
    ASSERT_NE(node->pRequestFrames, nullptr);
    // All eight bytes are kept, the AA padding included, although the length byte 02 announces
    // only two.
    EXPECT_EQ(Bytes(node->pRequestFrames->abData, node->pRequestFrames->abData + 8), echo);
    EXPECT_EQ(node->pRequestFrames->nLength, 8u);
    ASSERT_NE(node->pResponseFrames, nullptr);
    EXPECT_EQ(Bytes(node->pResponseFrames->abData, node->pResponseFrames->abData + 8), answer);
    // The high nibble of the first byte 02 is 0, which marks a single frame.
    EXPECT_EQ(node->pResponseFrames->bSingleFrame, 1u);
    EXPECT_EQ(node->pResponseFrames->bFirstNegativeResponse, 0u);
    // Null nodes give 0; a frame of a node gives 1 whether or not it is filed.
    EXPECT_EQ(d->m_pInitDiagOprn->OnResponseFrame(nullptr, 1, 0, 0x643, 8, answer.data(), 0), 0u);
    // 0x999 is no answering identifier of this request. The return value therefore says only that
    // there was a node to work on and must not be read as "filed".
    EXPECT_EQ(d->m_pInitDiagOprn->OnResponseFrame(node, 1, 0, 0x999, 8, answer.data(), 0), 1u);
}

// Code 12 is a final refusal, unlike 78. The record carries a mark of its own for it, which stayed
// 0 for the positive answer in the test above.
TEST_F(GmlanServiceTest, ANegativeAnswerIsMarkedForTheTransportErrors)
{
    DiagRequestNode *node = d->m_pRequestList->AddRequest(0x28, 1);
    node->nChannel = 1;
    node->nRequestId = 0x243;
    Bytes neg{0x03, 0x7F, 0x28, 0x12};
    d->m_pRequestList->OnDiagFrame(1, 9, 0x643, 4, neg.data(), 0);
    ASSERT_NE(node->pResponseFrames, nullptr);
    EXPECT_EQ(node->pResponseFrames->bFirstNegativeResponse, 1u);
    // A negative answer sets the response time just as a positive one does.
    EXPECT_EQ(node->nResponseTime, 9u);
}

} // namespace
