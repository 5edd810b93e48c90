// The ISO 14229 log records of the response view: header, request and response blocks, the data table and the
// rules of each writer, byte for byte.
#include "DiagTestSupport.h"
#include "RespIsoTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/RespIsoLog.h"
#include "diagnostics/RespLogRecord.h"
#include "diagnostics/RespLogSave.h"
#include "platform/PrivateProfile.h"

using respiso_test::Add;
using respiso_test::Kind;
using respiso_test::Name;
using respiso_test::Rec;

namespace {

// The kind is what Store turns into the record's flags. Rq sets none, so the ECU's flow control
// among the request records is stored as Rq too; Un adds a record but leaves it unfilled.
constexpr Kind Rq = Kind::Request, Sf = Kind::Single, Ff = Kind::First, Cf = Kind::Consecutive,
               Fc = Kind::FlowControl, Ng = Kind::Negative, Un = Kind::Unfilled;

// Padding for absent bytes: 3 columns each in a frame line and in the hex part of a row, 4 each in
// the decimal part. A frame line fills up to 8 bytes and a row to 12 groups, so a row of 3 bytes
// needs Blanks(27) and Blanks(36).
QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }
QString Rule(char c, int n) { return QString(n, QLatin1Char(c)); }
QString RequestHead(int n) { return QStringLiteral("\r\nRequest Information\t:") + Rule('-', n) + "\r\n"; }
QString ResponseHead(int n) { return QStringLiteral("\r\nResponse Information\t:") + Rule('-', n) + "\r\n"; }
// The gaps set the titles over the columns of the rows: "Hex" with 33 blanks spans 36 columns, 12
// groups of 3, and "Decimal" with 41 blanks spans 48, 12 groups of 4. The two rules take separate
// lengths because service 0x10 draws 111 dashes above and 112 below.
QString TableHead(int upper, int lower)
{
    return "\r\n" + Rule('-', upper) + "\r\nHex" + Blanks(33) + "Decimal" + Blanks(41) + "Ascii\r\n" +
           Rule('-', lower) + "\r\n";
}
// The length is fixed: the record of 0x10 closes with 114 signs as well, although its table rules
// are shorter.
QString Closing() { return "\r\n" + Rule('=', 114) + "\r\n\r\n"; }

class RespIsoLog : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        // The keys are chosen so that a wrong lookup shows. Code 0x0A has to find "A", not "0A";
        // an answer without a code byte must not end up at "0"; and 31 stands in a second section
        // with another text, which an answer of service 0x22 must not pick.
        WriteFile(QStringLiteral("VXISODiagErrors.ini"), "[ISOReadDataByIdentifier]\r\n"
                                                         "31=Request Out Of Range\r\n"
                                                         "78=Response Pending\r\n"
                                                         "A=Short Key\r\n"
                                                         "0A=Long Key\r\n"
                                                         "0=Zero Key\r\n"
                                                         "[ISOLINKCONTROL]\r\n"
                                                         "31=Baud Rate Out Of Range\r\n");
        // Comes after the write, so that the lookups read the new file and not a profile cached
        // earlier.
        platform::PrivateProfile::ClearCache();
        d->m_nProtocolMode = 1;
        list = d->m_pRequestList;
    }
    // The manager is a singleton, so a mode left at 1 would carry over into tests that run later
    // in the same process.
    void TearDown() override
    {
        d->m_nProtocolMode = 0;
        DiagTest::TearDown();
    }
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CDiagRequestList *list = nullptr;
};

} // namespace

TEST_F(RespIsoLog, ASegmentedRequestAndItsAnswerByteForByte)
{
    // The answer announces 0x0A = 10 bytes: 6 in the first frame and 4 in the consecutive one,
    // whose last three bytes are padding. The table does not cut at that length, so its second row
    // still lists the three AA bytes.
    DiagRequestNode *n = Add(*list, 0x22,
                             {{0x7E0, {0x10, 0x0B, 0x22, 0xF1, 0x90, 0xF1, 0x91, 0xF1}, Rq, 3},
                              {0x7E8, {0x30, 0x00, 0x00}, Rq}, // the ECU's flow control
                              {0x7E0, {0x21, 0x92, 0xF1, 0x93}, Rq, 3}},
                             {{0x7E8, {0x03, 0x7F, 0x22, 0x78, 0xAA, 0xAA, 0xAA, 0xAA}, Ng},
                              {0x7E8, {0x10, 0x0A, 0x62, 0xF1, 0x90, 0x41, 0x42, 0x43}, Ff},
                              {0x7E0, {0x30, 0x00, 0x00}, Fc}, // the tester's flow control
                              {0, {}, Un},
                              {0x7E8, {0x21, 0x44, 0x45, 0x00, 0x46, 0xAA, 0xAA, 0xAA}, Cf}});
    const QString name = Name(0x22);
    // The service name and the USDT texts stand on the first request line alone, although the
    // third request record carries the same error bits. The negative answer, the flow control and
    // the unfilled record add no table row. In the second row the characters stop at the zero
    // byte, so 0x46 appears in hex and decimal but not as F.
    const QString expected =
        resplog::HeaderBlock(name, *n) + RequestHead(89) + "7E0 10 0B 22 F1 90 F1 91 F1  " + name +
        " With USDT Timeout Error With USDT Sequence Error\r\n" + "7E8 30 00 00 " + Blanks(15) + "\r\n" +
        "7E0 21 92 F1 93 " + Blanks(12) + "\r\n" + ResponseHead(89) +
        "7E8 03 7F 22 78 AA AA AA AA  Response Pending\r\n" + "7E8 10 0A 62 F1 90 41 42 43  " + name +
        " Successful\r\n" + "7E0 30 00 00 " + Blanks(15) + "\r\n" + "7E8 21 44 45 00 46 AA AA AA \r\n" +
        TableHead(114, 114) + "41 42 43 " + Blanks(27) + "065 066 067 " + Blanks(36) + "A B C \r\n\r\n" +
        "44 45 00 46 AA AA AA " + Blanks(15) + "068 069 000 070 170 170 170 " + Blanks(20) + "D E \r\n\r\n" +
        Closing();
    EXPECT_EQ(respiso::Record(*n), expected);
    EXPECT_EQ(resplog::Record(*n, 1), expected); // the Save command's dispatch
    // The expected text above is itself built with HeaderBlock, so an error there would cancel
    // out; this line checks the start of the block against literal text.
    EXPECT_TRUE(resplog::HeaderBlock(name, *n).startsWith("Service Name\t\t: " + name + "\r\nService Id\t\t: 22\r\n"));
}

TEST_F(RespIsoLog, LinesAndRowsOfSingleFrames)
{
    const QString name = Name(0x22);
    struct Case {
        const char *what;
        std::vector<Rec> response;
        QString lines, table;
    };
    // For service 0x22 a row starts at byte 4 of a single frame and byte 5 of a first frame, and
    // is padded by 12 - n groups, where n is the frame size less that start. n may be negative: 2
    // stored bytes give n = -2, hence 14 groups, Blanks(42) and Blanks(56). Eleven stored bytes
    // give n = 7 and 5 groups, Blanks(15) and Blanks(20).
    const std::vector<Case> cases = {
        {"request and answer of the reference", {{0x7E8, {0x05, 0x62, 0xF1, 0x90, 0x41, 0x42}, Sf}},
         "7E8 05 62 F1 90 41 42 " + Blanks(6) + " " + name + " Successful\r\n",
         "41 42 " + Blanks(30) + "065 066 " + Blanks(40) + "A B \r\n\r\n"},
        {"negative: the key of the code, no row", {{0x7E8, {0x03, 0x7F, 0x22, 0x31, 0x00, 0x00, 0x00, 0x00}, Ng}},
         "7E8 03 7F 22 31 00 00 00 00  Request Out Of Range\r\n", ""},
        {"negative: one digit below 0x10", {{0x7E8, {0x03, 0x7F, 0x22, 0x0A}, Ng}},
         "7E8 03 7F 22 0A " + Blanks(12) + " Short Key\r\n", ""},
        {"negative without a code byte", {{0x7E8, {0x02, 0x7F, 0x22}, Ng}},
         "7E8 02 7F 22 " + Blanks(15) + " Unknown Error Has Occurred\r\n", ""},
        {"USDT bits of the answer", {{0x7E8, {0x04, 0x62, 0xF1, 0x90, 0x00}, Sf, 3}},
         "7E8 04 62 F1 90 00 " + Blanks(9) + " " + name +
             " Successful With USDT Timeout Error With USDT Sequence Error\r\n",
         "00 " + Blanks(33) + "000 " + Blanks(44) + "\r\n\r\n"},
        {"a frame shorter than its start byte: empty parts, 12 - n groups", {{0x7E8, {0x02, 0x62}, Sf}},
         "7E8 02 62 " + Blanks(18) + " " + name + " Successful\r\n", Blanks(42) + Blanks(56) + "\r\n\r\n"},
        {"a frame of exactly its start byte", {{0x7E8, {0x03, 0x62, 0xF1, 0x90}, Sf}},
         "7E8 03 62 F1 90 " + Blanks(12) + " " + name + " Successful\r\n", Blanks(36) + Blanks(48) + "\r\n\r\n"},
        {"a first frame without bytes behind its start", {{0x7E8, {0x10, 0x14, 0x62}, Ff}},
         "7E8 10 14 62 " + Blanks(15) + " " + name + " Successful\r\n", Blanks(42) + Blanks(56) + "\r\n\r\n"},
        {"eleven stored bytes", {{0x7E8, {0x0A, 0x62, 0xF1, 0x90, 1, 2, 3, 4, 5, 6, 7}, Sf}},
         "7E8 0A 62 F1 90 01 02 03 04 05 06 07  " + name + " Successful\r\n",
         "01 02 03 04 05 06 07 " + Blanks(15) + "001 002 003 004 005 006 007 " + Blanks(20) +
             "\x01 \x02 \x03 \x04 \x05 \x06 \a \r\n\r\n"},
        {"all records unfilled: the table head alone", {{0, {}, Un}, {0, {}, Un}}, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DiagRequestNode *n = Add(*list, 0x22, {{0x7E0, {0x03, 0x22, 0xF1, 0x90}, Rq}}, c.response);
        // The case supplies just its response lines and its rows. The table head is expected even
        // when both are empty, because unfilled records still count as an answer; it is left out
        // when there are no response records at all.
        const QString expected = resplog::HeaderBlock(name, *n) + RequestHead(89) + "7E0 03 22 F1 90 " + Blanks(12) +
                                 " " + name + "\r\n" + ResponseHead(89) + c.lines + TableHead(114, 114) + c.table +
                                 Closing();
        EXPECT_EQ(respiso::Record(*n), expected);
    }
}

TEST_F(RespIsoLog, RequestsWithoutFramesOrAnswers)
{
    const QString name = Name(0x22);
    // An answer is written in full even if no request frame was stored; the two heads then follow
    // each other directly.
    DiagRequestNode *none = Add(*list, 0x22, {}, {{0x7E8, {0x04, 0x62, 0xF1, 0x90, 0x41}, Sf}});
    EXPECT_EQ(respiso::Record(*none), resplog::HeaderBlock(name, *none) + RequestHead(89) + ResponseHead(89) +
                                          "7E8 04 62 F1 90 41 " + Blanks(9) + " " + name + " Successful\r\n" +
                                          TableHead(114, 114) + "41 " + Blanks(33) + "065 " + Blanks(44) +
                                          "A \r\n\r\n" + Closing());
    // The unfilled record comes first on purpose: the name and the USDT text have to go to the
    // first filled frame, not to the first record.
    DiagRequestNode *unanswered = Add(*list, 0x22, {{0, {}, Un}, {0x7E0, {0x03, 0x22, 0xF1, 0x90}, Rq, 1}}, {});
    EXPECT_EQ(respiso::Record(*unanswered), resplog::HeaderBlock(name, *unanswered) + RequestHead(89) +
                                                "7E0 03 22 F1 90 " + Blanks(12) + " " + name +
                                                " With USDT Timeout Error\r\n" + ResponseHead(89) +
                                                "No response received\r\n" + Closing());
}

TEST_F(RespIsoLog, EachWritersRulesAndRequestLine)
{
    struct Case {
        uint8_t sid;
        int requestHead, responseHead, upper, lower;
        bool usdtOnRequest;
    };
    // Three services depart from the common lengths or texts: 0x10 has shorter rules throughout,
    // 0x87 a request rule of 54, and 0x19 and 0x2F leave the USDT errors off the request line,
    // though not off the response line.
    const Case cases[] = {
        {0x10, 86, 86, 111, 112, true},  {0x11, 89, 89, 114, 114, true},  {0x14, 89, 89, 114, 114, true},
        {0x19, 89, 89, 114, 114, false}, {0x22, 89, 89, 114, 114, true},  {0x23, 89, 89, 114, 114, true},
        {0x24, 89, 89, 114, 114, true},  {0x27, 89, 89, 114, 114, true},  {0x28, 89, 89, 114, 114, true},
        {0x2A, 89, 89, 114, 114, true},  {0x2C, 89, 89, 114, 114, true},  {0x2E, 89, 89, 114, 114, true},
        {0x2F, 89, 89, 114, 114, false}, {0x31, 89, 89, 114, 114, true},  {0x34, 89, 89, 114, 114, true},
        {0x35, 89, 89, 114, 114, true},  {0x36, 89, 89, 114, 114, true},  {0x37, 89, 89, 114, 114, true},
        {0x3D, 89, 89, 114, 114, true},  {0x3E, 89, 89, 114, 114, true},  {0x83, 89, 89, 114, 114, true},
        {0x84, 89, 89, 114, 114, true},  {0x85, 89, 89, 114, 114, true},  {0x86, 89, 89, 114, 114, true},
        {0x87, 54, 89, 114, 114, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.sid));
        const QString name = Name(c.sid);
        // An empty name would be missing from the expected text and from the record alike, and the
        // comparison could pass without checking it.
        ASSERT_FALSE(name.isEmpty());
        DiagRequestNode *n =
            Add(*list, c.sid, {{0x7E0, {0x02, c.sid, 0x01}, Rq, 3}, {0x7E0, {0x21, 0x01}, Rq, 3}},
                {{0x7E8, {0x02, uint8_t(c.sid + 0x40), 0x01}, Sf, 2}});
        const QString usdt = c.usdtOnRequest ? QStringLiteral(" With USDT Timeout Error With USDT Sequence Error")
                                             : QString();
        const QString expected = resplog::HeaderBlock(name, *n) + RequestHead(c.requestHead) + "7E0 02 " +
                                 QString::asprintf("%02X", c.sid) + " 01 " + Blanks(15) + " " + name + usdt +
                                 "\r\n" + "7E0 21 01 " + Blanks(18) + "\r\n" + ResponseHead(c.responseHead) +
                                 "7E8 02 " + QString::asprintf("%02X", c.sid + 0x40) + " 01 " + Blanks(15) + " " +
                                 name + " Successful With USDT Sequence Error\r\n" + TableHead(c.upper, c.lower);
        const QString record = respiso::Record(*n);
        // Compared up to the table head, since the row after it depends on the start index of the
        // writer, which TableStartIndexOfEachWriter covers.
        EXPECT_TRUE(record.startsWith(expected)) << record.toStdString();
        EXPECT_TRUE(record.endsWith("\r\n\r\n" + Closing()));
    }
    // A service without a writer gives an empty record, without even the header block.
    EXPECT_EQ(respiso::Record(*Add(*list, 0x55, {}, {})), QString());
}

TEST_F(RespIsoLog, TableStartIndexOfEachWriter)
{
    // A single frame of eleven bytes gives its row from k, a first frame from k + 1, a consecutive frame from 1.
    const struct {
        // In a first frame the length takes two bytes instead of one, which moves the same message
        // byte one place on. For 0x22, k = 4 skips the length byte, the response service byte and
        // the two identifier bytes.
        uint8_t sid, k;
    } cases[] = {{0x10, 3}, {0x11, 3}, {0x14, 2}, {0x19, 2}, {0x22, 4}, {0x23, 2}, {0x24, 4}, {0x27, 3}, {0x28, 3},
                 {0x2A, 3}, {0x2C, 5}, {0x2E, 4}, {0x2F, 4}, {0x31, 5}, {0x34, 2}, {0x35, 2}, {0x36, 3}, {0x37, 2},
                 {0x3D, 3}, {0x3E, 3}, {0x83, 3}, {0x84, 2}, {0x85, 3}, {0x86, 4}, {0x87, 4}};
    // Each byte is 0x30 plus its index, so the first group of a row tells where it started, and no
    // zero byte cuts the characters short. The same bytes serve all three kinds: the flags set by
    // Store make the difference, not the first byte.
    const std::vector<uint8_t> bytes = {0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A};
    const auto row = [&](unsigned from) {
        DiagFrameRecord r;
        r.Fill(0, uint32_t(bytes.size()), bytes.data());
        return respiso::TableRow(r, from);
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.sid));
        DiagRequestNode *n = Add(*list, c.sid, {{0x7E0, {0x02, c.sid, 0x01}, Rq}},
                                 {{0x7E8, bytes, Sf}, {0x7E8, bytes, Ff}, {0x7E8, bytes, Cf}});
        const QString record = respiso::Record(*n);
        // Anchored at the end of the record, so the three rows have to follow each other in stored
        // order with nothing between them and the closing rule.
        EXPECT_TRUE(record.endsWith(row(c.k) + row(c.k + 1u) + row(1) + Closing()));
    }
    EXPECT_EQ(row(10), "3A " + Blanks(33) + "058 " + Blanks(44) + ": \r\n\r\n");
    // A start at the end of the 11 bytes leaves 12 empty groups; a start at 13, two past the end,
    // gives 14.
    EXPECT_EQ(row(11), Blanks(36) + Blanks(48) + "\r\n\r\n");
    EXPECT_EQ(row(13), Blanks(42) + Blanks(56) + "\r\n\r\n");
}
