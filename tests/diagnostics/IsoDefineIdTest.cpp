// DynamicallyDefineDataIdentifier's request bytes: the definition type by its low seven bits, the identifier
// zero-filled, the rows of the two lists, and its answers.
#include "IsoPageSupport.h"
#include "IsoResponseSupport.h"

#include "TestMain.h"

#include <gtest/gtest.h>

namespace {
using Bytes = std::vector<uint8_t>;
class IsoDefineIdTest : public diag_test::IsoPageTest {};
class IsoDefineIdAnswersTest : public diag_test::IsoFrameTest {};
} // namespace

TEST_F(IsoDefineIdTest, RequestBytesByTheDefinitionType)
{
    CISODiagSID2C *s = d->m_pISODiagSID2C;
    struct Case {
        const char *cfg;
        Bytes sent;
    };
    const Case cases[] = {
        {"DefineByIdentifier=3\nDynamicallyDefinedDataId=F300\n", {0x2C, 0x03, 0xF3, 0x00}},
        {"DefineByIdentifier=1\nDynamicallyDefinedDataId=F300\n", {0x2C, 0x01, 0xF3, 0x00}},
        {"DefineByIdentifier=2\nDynamicallyDefinedDataId=F300\nSUB02_MemoryAddressLength=4\n"
         "SUB02_MemorySizeLength=2\n",
         {0x2C, 0x02, 0xF3, 0x00, 0x24}},
        {"DefineByIdentifier=1\nDynamicallyDefinedDataId=F300\nCountSubFunction01=1\nSUB01_SourceData0=F190\n"
         "SUB01_Position0=1\nSUB01_MemorySize0=4\n",
         {0x2C, 0x01, 0xF3, 0x00, 0xF1, 0x90, 0x01, 0x04}},
        {"DefineByIdentifier=2\nDynamicallyDefinedDataId=F300\nSUB02_MemoryAddressLength=4\n"
         "SUB02_MemorySizeLength=2\nCountSubFunction02=1\nSUB02_MemoryAddress0=12 34\nSUB02_MemorySize0=10\n",
         {0x2C, 0x02, 0xF3, 0x00, 0x24, 0x00, 0x00, 0x12, 0x34, 0x00, 0x10}},
        // 81 goes as 0x81 with the rows of list 1.
        {"DefineByIdentifier=81\nDynamicallyDefinedDataId=F300\nCountSubFunction01=1\nSUB01_SourceData0=F190\n"
         "SUB01_Position0=1\nSUB01_MemorySize0=4\n",
         {0x2C, 0x81, 0xF3, 0x00, 0xF1, 0x90, 0x01, 0x04}},
        // Counted rows without their keys are default rows; a count 0 reads none of the keys left over.
        {"DefineByIdentifier=1\nDynamicallyDefinedDataId=F300\nCountSubFunction01=2\n",
         {0x2C, 0x01, 0xF3, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"DefineByIdentifier=1\nDynamicallyDefinedDataId=F300\nCountSubFunction01=0\nSUB01_SourceData0=F190\n",
         {0x2C, 0x01, 0xF3, 0x00}},
        // An identifier of fewer than four digits is zero-filled on the left.
        {"DefineByIdentifier=3\nDynamicallyDefinedDataId=1\n", {0x2C, 0x03, 0x00, 0x01}},
        {"DefineByIdentifier=3\nDynamicallyDefinedDataId=A12\n", {0x2C, 0x03, 0x0A, 0x12}},
    };
    for (const Case &c : cases) {
        s->LoadConfig(Cfg(QByteArray("[ISODynamicallyDefineDataIdentifier]\n") + c.cfg));
        EXPECT_EQ(s->m_abPhysReqBytes, c.sent) << c.cfg;
        EXPECT_EQ(s->m_FunctionalRequest.nLength, c.sent.size() + 1) << c.cfg;
    }
}

TEST_F(IsoDefineIdAnswersTest, TheDefinitionTypeIsComparedWithoutBitSeven)
{
    CISODiagSID2C *s = d->m_pISODiagSID2C;
    struct Case {
        uint8_t type;
        Bytes answer;
        bool taken;
    };
    for (const Case &c : {Case{0x81, {0x04, 0x6C, 0x01, 0xF3, 0x00}, true}, Case{0x81, {0x04, 0x6C, 0x81, 0xF3, 0x00}, true},
                          Case{0x01, {0x04, 0x6C, 0x01, 0xF3, 0x00}, true}, Case{0x01, {0x04, 0x6C, 0x02, 0xF3, 0x00}, false}}) {
        s->m_abPhysReqBytes = {0x2C, c.type, 0xF3, 0x00};
        DiagRequestNode *n = Request(0x2C);
        Echo(0x7E0, {0x04, 0x2C, c.type, 0xF3, 0x00});
        Rx(0x7E8, c.answer);
        EXPECT_EQ(n->pResponseFrames != nullptr, c.taken) << int(c.type) << " " << int(c.answer[2]);
    }
}
