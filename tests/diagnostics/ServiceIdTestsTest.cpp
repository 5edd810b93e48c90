// The identifier tests of the service base, by protocol and protocol mode.
#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"

#include <gtest/gtest.h>

namespace {

// The values these tests put into m_nProtocolMode: 0 selects the GMLAN rules and 1 the ISO 14229
// rules.
constexpr uint8_t kGmlan = 0, kIso = 1;

// Saves the data part of the shared diagnostic globals before each test and puts it back
// afterwards, so the protocol, mode and addresses that one test writes don't reach the next. A
// test may therefore change fields of CDiagGlobalsData freely, but state kept elsewhere is not
// restored.
class ServiceIdTests : public ::testing::Test {
protected:
    void SetUp() override { saved = *static_cast<CDiagGlobalsData *>(d); }
    void TearDown() override { static_cast<CDiagGlobalsData &>(*d) = saved; }
    // Sets the two globals that choose the identifier rules. The checks take no protocol argument,
    // so this has to run before them; addresses that a rule also depends on are set by the test
    // itself.
    void Use(const char *protocol, uint8_t mode)
    {
        d->m_strDiagProtocol = QString::fromLatin1(protocol);
        d->m_nProtocolMode = mode;
    }
    // Builds a request record that is never put in the request list. Only the identifier and the
    // addressing flag are filled in; a test that needs another field must set it.
    static DiagRequestNode Node(uint32_t requestId, bool physical)
    {
        DiagRequestNode n;
        n.nRequestId = requestId;
        n.bPhysical = physical ? 1 : 0;
        return n;
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CDiagGlobalsData saved;
};

} // namespace

TEST_F(ServiceIdTests, RequestIdsByProtocolAndMode)
{
    struct Case {
        const char *protocol;
        uint8_t mode;
        uint32_t id;
        bool request;
    };
    // The one identifier outside the fixed ranges that the table expects as a request on 11 bits
    // in ISO mode. In GMLAN mode the same 6F1 is refused.
    d->m_nObdPhysicalReqId = 0x6F1;
    // Rows sit on both sides of the range ends. 7DF, 7E0 and 7E7 are requests while 7DE and 7E8
    // are not; 240 and 25F count in GMLAN mode only, with 23F and 260 just outside. On 29 bits the
    // upper half decides: 18DA, 18DB, 18CE and 18CD pass, 18DC fails, and the 11-bit 7DF fails
    // too. The J1850 rows are refused.
    const Case cases[] = {
        {"CAN - STD", kGmlan, 0x7DF, true},
        {"CAN - STD", kIso, 0x7DF, true},
        {"CAN - STD", kGmlan, 0x7E0, true},
        {"CAN - STD", kIso, 0x7E7, true},
        {"CAN - STD", kIso, 0x7E8, false},
        {"CAN - STD", kGmlan, 0x7E8, false},
        {"CAN - STD", kGmlan, 0x7DE, false},
        {"CAN - STD", kGmlan, 0x240, true},
        {"CAN - STD", kGmlan, 0x25F, true},
        {"CAN - STD", kGmlan, 0x23F, false},
        {"CAN - STD", kGmlan, 0x260, false},
        {"CAN - STD", kIso, 0x240, false},
        {"CAN - STD", kIso, 0x25F, false},
        {"CAN - STD", kIso, 0x6F1, true},
        {"CAN - STD", kGmlan, 0x6F1, false},
        {"CAN - EXT", kIso, 0x18DA10F1, true},
        {"CAN - EXT", kGmlan, 0x18DB33F1, true},
        {"CAN - EXT", kIso, 0x18CE10F1, true},
        {"CAN - EXT", kIso, 0x18CD10F1, true},
        {"CAN - EXT", kIso, 0x18DC10F1, false},
        {"CAN - EXT", kIso, 0x7DF, false},
        {"J1850 - 3H (PWM)", kIso, 0x7DF, false},
        {"J1850 - 3H (VPWM)", kGmlan, 0x686AF1, false},
    };
    for (const Case &c : cases) {
        Use(c.protocol, c.mode);
        EXPECT_EQ(CCanDiagServs::IsDiagRequestId(c.id), c.request)
            << c.protocol << " mode " << int(c.mode) << " " << std::hex << c.id;
    }
}

// Checks which identifiers count as an answer to a given request. The request record supplies the
// identifier and addressing, the globals supply the protocol and mode.
TEST_F(ServiceIdTests, ResponseIdsOfARequest)
{
    struct Case {
        const char *protocol;
        uint8_t mode;
        uint32_t requestId;
        bool physical;
        uint32_t id;
        bool answer;
    };
    // Deliberately not 7E0 + 8, so the ISO rows can tell the configured identifier from a computed
    // one: for request 7E0, 7EC is accepted and 7E8 refused.
    d->m_nUsdtRespId = 0x7EC;
    // GMLAN examples: 7E3 + 8 = 7EB and 245 + 400 = 645. 7DF lies just below the +8 range, so it
    // gets 7DF + 400 = BDF, although that no longer fits in 11 bits. For the functional request
    // 101 only 7E8 to 7EF pass here; 640 is refused, though IsGmUsdtResponseId accepts it in the
    // next test.
    const Case cases[] = {
        // ISO physical on 11 bits: only the configured USDT response identifier, whatever the request.
        {"CAN - STD", kIso, 0x7E4, true, 0x7EC, true},
        {"CAN - STD", kIso, 0x7E0, true, 0x7EC, true},
        {"CAN - STD", kIso, 0x7E0, true, 0x7E8, false},
        {"CAN - STD", kIso, 0x3BB, true, 0x7BB, false},
        // GMLAN physical: +8 for 7E0..7E7, +0x400 otherwise.
        {"CAN - STD", kGmlan, 0x7E3, true, 0x7EB, true},
        {"CAN - STD", kGmlan, 0x7E3, true, 0xBE3, false},
        {"CAN - STD", kGmlan, 0x7E7, true, 0x7EF, true},
        {"CAN - STD", kGmlan, 0x7DF, true, 0xBDF, true},
        {"CAN - STD", kGmlan, 0x245, true, 0x645, true},
        {"CAN - STD", kGmlan, 0x245, true, 0x24D, false},
        // Functional.
        {"CAN - STD", kGmlan, 0x101, false, 0x7E8, true},
        {"CAN - STD", kGmlan, 0x101, false, 0x7EF, true},
        {"CAN - STD", kGmlan, 0x101, false, 0x7E7, false},
        {"CAN - STD", kGmlan, 0x101, false, 0x7F0, false},
        {"CAN - STD", kGmlan, 0x101, false, 0x640, false},
        {"CAN - STD", kIso, 0x7DF, false, 0x67F, false},
        {"CAN - STD", kIso, 0x7DF, false, 0x680, true},
        {"CAN - STD", kIso, 0x7DF, false, 0x7F7, true},
        {"CAN - STD", kIso, 0x7DF, false, 0x7F8, false},
        {"CAN - EXT", kIso, 0x18DB33F1, false, 0x18DAF110, true},
        {"CAN - EXT", kIso, 0x18DB33F1, false, 0x18CDF110, true},
        {"CAN - EXT", kIso, 0x18DB33F1, false, 0x18DCF110, false},
        {"J1850 - 3H (PWM)", kIso, 0x686AF1, false, 0x486B10, false},
        {"J1850 - 3H (PWM)", kIso, 0x686AF1, true, 0x486B10, false},
    };
    CCanDiagServs service;
    for (const Case &c : cases) {
        Use(c.protocol, c.mode);
        const DiagRequestNode n = Node(c.requestId, c.physical);
        EXPECT_EQ(service.IsResponseIdForRequest(&n, c.id, 0), c.answer)
            << c.protocol << " mode " << int(c.mode) << std::hex << " req " << c.requestId << " id " << c.id;
        // The last argument must make no difference to the result in any row.
        EXPECT_EQ(service.IsResponseIdForRequest(&n, c.id, 1), c.answer);
    }
    // A missing request has no answers, even for the configured response identifier.
    EXPECT_FALSE(service.IsResponseIdForRequest(nullptr, 0x7EC, 0));
}

TEST_F(ServiceIdTests, GmlanUsdtAndUudtResponseIds)
{
    struct Case {
        uint32_t requestId;
        bool physical;
        uint32_t id;
        bool usdt, uudt;
    };
    // Physical UUDT answers follow the request as the USDT ones do: 7E3 gives 7EB and 5EB, 245
    // gives 645 and 545. Functional USDT answers fill 640 to 65F and 7E8 to 7EF, UUDT answers 540
    // to 55F and 5E8 to 5EF, with the neighbours of each range refused. No identifier is both
    // kinds for one request.
    const Case cases[] = {
        {0x7E3, true, 0x7EB, true, false},   {0x7E3, true, 0x5EB, false, true},   {0x7E0, true, 0x5E8, false, true},
        {0x7E7, true, 0x5EF, false, true},   {0x7E7, true, 0x7EF, true, false},   {0x7E7, true, 0xBE7, false, false},
        {0x245, true, 0x645, true, false},   {0x245, true, 0x545, false, true},   {0x245, true, 0x646, false, false},
        {0x101, false, 0x640, true, false},  {0x101, false, 0x65F, true, false},  {0x101, false, 0x63F, false, false},
        {0x101, false, 0x660, false, false}, {0x101, false, 0x7E8, true, false},  {0x101, false, 0x7EF, true, false},
        {0x101, false, 0x7F0, false, false}, {0x101, false, 0x540, false, true},  {0x101, false, 0x55F, false, true},
        {0x101, false, 0x560, false, false}, {0x101, false, 0x53F, false, false}, {0x101, false, 0x5E8, false, true},
        {0x101, false, 0x5EF, false, true},  {0x101, false, 0x5F0, false, false}, {0x101, false, 0x5E7, false, false},
    };
    for (const Case &c : cases) {
        const DiagRequestNode n = Node(c.requestId, c.physical);
        EXPECT_EQ(CCanDiagServs::IsGmUsdtResponseId(&n, c.id), c.usdt) << std::hex << c.requestId << " " << c.id;
        EXPECT_EQ(CCanDiagServs::IsGmUudtResponseId(&n, c.id), c.uudt) << std::hex << c.requestId << " " << c.id;
    }
    EXPECT_FALSE(CCanDiagServs::IsGmUsdtResponseId(nullptr, 0x7E8));
    EXPECT_FALSE(CCanDiagServs::IsGmUudtResponseId(nullptr, 0x5E8));
}

TEST_F(ServiceIdTests, TwentyNineBitResponsesSwapTargetAndSource)
{
    Use("CAN - EXT", kIso);
    // The addresses are hexadecimal text, and the two differ in letter case on purpose: both
    // spellings must be read.
    d->m_strExtTargetAddr = QStringLiteral("18DA10F1");
    d->m_strExtSourceAddr = QStringLiteral("18db33f1");
    CCanDiagServs service;
    struct Case {
        bool physical;
        uint32_t id;
        bool answer;
    };
    // For the physical target 18DA10F1 the last two bytes change places, which gives 18DAF110 and
    // nothing else in the table. For the functional 18db33f1 the answering ECU is not known
    // beforehand, so the last byte may be 10 or FF, but the byte before it must be F1.
    const Case cases[] = {
        {true, 0x18DAF110, true},  {true, 0x18DA10F1, false}, {true, 0x18DAF111, false},  {true, 0x18DAF010, false},
        {false, 0x18DAF110, true}, {false, 0x18DAF1FF, true}, {false, 0x18DAF210, false},
    };
    for (const Case &c : cases) {
        // The two identifier checks below receive only the identifier, so the addressing comes
        // from the service object.
        service.m_bPhysicalAddressing = c.physical ? 1 : 0;
        EXPECT_EQ(service.IsExtResponseIdWord(c.id), c.answer) << c.physical << std::hex << " " << c.id;
        EXPECT_EQ(service.IsExtResponseIdByte(c.id), c.answer);
        // The record is always physical, so its result can be compared with the physical rows
        // only.
        const DiagRequestNode n = Node(0x18DA10F1, true);
        if (c.physical) {
            EXPECT_EQ(service.IsResponseIdForRequest(&n, c.id, 0), c.answer);
        }
    }

    struct Swap {
        uint32_t request, response;
    };
    // The low 11 bits change places with the 11 bits above them, and bits 22 to 28 stay. For
    // 18DA10F1 the halves are 0F1 and 342: 18C00000 + (0F1 shifted left by 11 = 78800) + 342 =
    // 18C78B42. Bit 22 alone, 400000, therefore comes back unchanged.
    for (const Swap &s : {Swap{0x18DA10F1, 0x18C78B42}, Swap{0x1FFFFFFF, 0x1FFFFFFF}, Swap{0x00000001, 0x00000800},
                          Swap{0x00000800, 0x00000001}, Swap{0x00400000, 0x00400000}, Swap{0x7FF, 0x3FF800}}) {
        // The result is left in m_nExpectedRespId29 of the globals, so it must be read before the
        // next call overwrites it.
        CCanDiagServs::Compute29BitResponseId(s.request);
        EXPECT_EQ(d->m_nExpectedRespId29, s.response) << std::hex << s.request;
    }
}

TEST_F(ServiceIdTests, J1850ObdHeaders)
{
    struct Case {
        uint32_t header;
        bool request;
    };
    // A request header needs 68 or 61, then 6A, then a last byte from F1 up: F1, F2 and FF pass,
    // F0 fails.
    for (const Case &c : {Case{0x686AF1, true}, Case{0x616AF2, true}, Case{0x686AFF, true}, Case{0x686AF0, false},
                          Case{0x686BF1, false}, Case{0x696AF1, false}, Case{0x486AF1, false}}) {
        EXPECT_EQ(CCanDiagServs::IsJ1850ObdRequestHeader(c.header), c.request) << std::hex << c.header;
    }
    struct Response {
        uint32_t functional, header;
        bool response;
    };
    // The first byte of the answer is the request's less 20 and the second is 6B: 686A is answered
    // by 486B, 616A by 416B. An answer of the other pair is refused, as is one to 696A.
    for (const Response &c : {Response{0x686AF1, 0x486B10, true}, Response{0x616AF1, 0x486B10, false},
                              Response{0x616AF1, 0x416B10, true}, Response{0x686AF1, 0x416B10, false},
                              Response{0x686AF1, 0x486A10, false}, Response{0x696AF1, 0x486B10, false}}) {
        // The response check compares with the functional address in the globals, so each row sets
        // it first.
        d->m_nFunctAddr = c.functional;
        EXPECT_EQ(CCanDiagServs::IsJ1850ObdResponseHeader(c.header), c.response)
            << std::hex << c.functional << " " << c.header;
    }
}
