// The response view and its log show the message bytes of a first frame in the escape form (answers longer than
// 4,095 bytes), not its 32-bit length field.
#include "DiagTestSupport.h"
#include "RespIsoTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/RespIsoDisplay.h"
#include "diagnostics/RespIsoLog.h"

#include <gtest/gtest.h>

using respiso_test::Add;
using respiso_test::Kind;

namespace {

class RespIsoEscape : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        d->m_nProtocolMode = 1;
    }
    void TearDown() override
    {
        d->m_nProtocolMode = 0;
        DiagTest::TearDown();
    }
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};

QString Row(const std::vector<uint8_t> &bytes, unsigned from)
{
    DiagFrameRecord r;
    r.Fill(0, uint32_t(bytes.size()), bytes.data());
    return respiso::TableRow(r, from);
}

} // namespace

TEST_F(RespIsoEscape, TheFirstFramesLengthFieldIsNoDataOfTheAnswer)
{
    // ReadDTCInformation: the view and the log show a first frame from its byte 3, after the response service
    // byte; in the escape form 4 bytes later.
    const std::vector<uint8_t> escape{0x10, 0x00, 0x00, 0x00, 0x13, 0x88, 0x59, 0x02};
    const std::vector<uint8_t> plain{0x10, 0x14, 0x59, 0x02, 0xFF, 0x01, 0x03, 0x00};
    const std::vector<uint8_t> next{0x21, 0xFF, 0x01, 0x03, 0x00, 0x2F, 0x04, 0x20};
    DiagRequestNode *n = Add(*d->m_pRequestList, 0x19, {{0x7E0, {0x03, 0x19, 0x02, 0xFF}, Kind::Request}},
                             {{0x7E8, escape, Kind::First}, {0x7E8, next, Kind::Consecutive}});
    const QString log = respiso::Record(*n);
    EXPECT_TRUE(log.contains(Row(escape, 7) + Row(next, 1))) << log.toStdString();
    EXPECT_FALSE(log.contains(Row(escape, 3)));
    const RespDisplay view = respiso::Display(*n);
    ASSERT_EQ(view.astrHex.size(), 2);
    EXPECT_EQ(view.astrHex[0], QStringLiteral("02 ")); // after the response service byte
    EXPECT_EQ(view.astrHex[1], QStringLiteral("FF 01 03 00 2F 04 20 "));
    // The 12-bit form as before.
    DiagRequestNode *m = Add(*d->m_pRequestList, 0x19, {{0x7E0, {0x03, 0x19, 0x02, 0xFF}, Kind::Request}},
                             {{0x7E8, plain, Kind::First}, {0x7E8, next, Kind::Consecutive}});
    EXPECT_TRUE(respiso::Record(*m).contains(Row(plain, 3) + Row(next, 1)));
    EXPECT_EQ(respiso::Display(*m).astrHex[0], QStringLiteral("02 FF 01 03 00 "));
}
