// The ISO 14229 displays of the response view: the rows, texts and raw lines each form draws from the stored
// records of a request.
#include "DiagTestSupport.h"
#include "RespIsoTestSupport.h"

#include "app/DeviceAndChannelState.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/RespDisplayModel.h"
#include "diagnostics/RespIsoDisplay.h"
#include "diagnostics/RespIsoText.h"
#include "diagnostics/iso/IsoServices.h"
#include "diagnostics/ui/RespView.h"
#include "framework/OzmSFPMgr.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include <QLabel>
#include <QTreeWidget>

#include <string>

using respiso_test::Add;
using respiso_test::Kind;
using respiso_test::Name;
using respiso_test::Named;
using respiso_test::Rec;

namespace {

// The kind is passed by the test and need not match the first data byte: the last test stores the
// same eleven bytes as a single, a first and a consecutive frame.
constexpr Kind Rq = Kind::Request, Sf = Kind::Single, Ff = Kind::First, Cf = Kind::Consecutive,
               Fc = Kind::FlowControl, Ng = Kind::Negative, Un = Kind::Unfilled;

// A and 0A both name the code 0x0A, and the one-digit key has to win. The last two sections differ
// in case and in a final S; an answer to service 85 must take its text from the second of them.
const char kErrorsIni[] = "[ISOReadMemoryByAddress]\r\n"
                          "31=Request Out Of Range (23)\r\n"
                          "A=Short Key (23)\r\n"
                          "0A=Long Key (23)\r\n"
                          "[ISOReadDataByIdentifier]\r\n"
                          "78=Response Pending (22)\r\n"
                          "[ISOTESTERPRESENT]\r\n"
                          "12=Sub Function Not Supported (3E)\r\n"
                          "[ISOCONTROLDTCSETTINGS]\r\n"
                          "22=Conditions Not Correct (85)\r\n"
                          "[ISOControlDTCSetting]\r\n"
                          "22=The setup section (85)\r\n";
// The type text is what follows the last colon, with any leading space kept: 01 of service 27
// gives " Level One" and 03 gives "Level Two", which is why the expected rows have two blanks in
// one case and one in the other. A value without a colon, such as 03 of service 28, gives no text.
const char kConfigIni[] = "[SID27-SecurityAccessType]\r\n"
                          "01=01: Request Seed: Level One\r\n"
                          "03=03:Request Seed:Level Two\r\n"
                          "06=:Level Six\r\n"
                          "[SID28-ControlType]\r\n"
                          "01=01:Enable Rx And Disable Tx\r\n"
                          "03=03 Disable Rx And Tx\r\n";

class RespIsoDisplay : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        WriteFile(QStringLiteral("VXISODiagErrors.ini"), kErrorsIni);
        WriteFile(QStringLiteral("VXISODiagConfig.ini"), kConfigIni);
        // Texts read by an earlier test may still be cached, so this has to follow both writes.
        platform::PrivateProfile::ClearCache();
        d->m_nProtocolMode = 1;
        // The setup's current types differ from those of every stored request below.
        d->m_pISODiagSID27->m_bySubFunction = 0x03;
        d->m_pISODiagSID28->m_bySubFunction = 0x03;
        list = d->m_pRequestList;
    }
    void TearDown() override
    {
        // The manager is a singleton and keeps its values after the fixture is gone, so the mode
        // is put back for the tests that follow.
        d->m_nProtocolMode = 0;
        DiagTest::TearDown();
    }
    static QStringList Descriptions(const RespDisplay &display)
    {
        QStringList out;
        for (const RespRow &row : display.aRows)
            out << row.strDescription;
        return out;
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CDiagRequestList *list = nullptr;
};

} // namespace

TEST_F(RespIsoDisplay, FieldsAndTheRowsOfRequestFrames)
{
    // Channel numbers in a request count from 1 and the name array from 0: the request stored
    // below on channel 3 shows the name at index 2.
    g_astrChannelNames[2] = QStringLiteral("Powertrain");
    DiagRequestNode *n = Add(*list, 0x10, {{0x7E0, {0x02, 0x10, 0x03}, Rq}}, {}, 3);
    n->nRequestTime = 123456;
    n->nResponseTime = 223456;
    // Goes through the general Build with the form named by hand; the later checks call
    // respiso::Display directly.
    const RespDisplay shown = respdisplay::Build(*n, {respdispatch::Family::Iso, 0x10});
    EXPECT_EQ(shown.strServiceName, Name(0x10));
    EXPECT_FALSE(Name(0x10).isEmpty());
    EXPECT_EQ(shown.strServiceNumber, QStringLiteral("10"));
    EXPECT_EQ(shown.strRequestTime, COzmSFPMgr::GetInstance()->FormatElapsedTime(123456));
    EXPECT_EQ(shown.strResponseTime, COzmSFPMgr::GetInstance()->FormatElapsedTime(223456));
    EXPECT_EQ(shown.strChannel, QStringLiteral("Powertrain"));
    ASSERT_EQ(shown.aRows.size(), 2);
    // Each byte in the data cell is followed by a space, the last one too, so the trailing blank
    // belongs to the expected text.
    EXPECT_EQ(shown.aRows[0], (RespRow{QStringLiteral("7E0"), QStringLiteral("02 10 03 "), Name(0x10)}));
    // This row stands for a request that has no response records at all. The table in the next
    // test expects no such row from respiso::Display when a record exists but was never filled.
    EXPECT_EQ(shown.aRows[1], (RespRow{QString(), QString(), QStringLiteral("No response received")}));

    // A 29-bit identifier with all its digits; further request rows (consecutive frames, the ECU's flow
    // control) without a description.
    DiagRequestNode *m = Add(*list, 0x22,
                             {{0x18DA10F1, {0x10, 0x09, 0x22, 0xF1, 0x90, 0xF1, 0x91, 0xF1}, Rq},
                              {0x18DAF110, {0x30, 0x00, 0x00}, Rq},
                              {0x18DA10F1, {0x21, 0x92, 0xF1, 0x93}, Rq}},
                             {{0x18DAF110, {0x03, 0x62, 0xF1, 0x90}, Sf}});
    // Four rows for three request records and one answer: request rows come first, in stored
    // order, and then the responses.
    const RespDisplay seg = respiso::Display(*m);
    ASSERT_EQ(seg.aRows.size(), 4);
    EXPECT_EQ(seg.aRows[0].strId, QStringLiteral("18DA10F1"));
    EXPECT_EQ(seg.aRows[1], (RespRow{QStringLiteral("18DAF110"), QStringLiteral("30 00 00 "), QString()}));
    EXPECT_EQ(seg.aRows[2].strDescription, QString());
    EXPECT_EQ(seg.aRows[3].strData, QStringLiteral("03 62 F1 90 "));
}

TEST_F(RespIsoDisplay, RowsAndLinesOfEachForm)
{
    struct Case {
        const char *what;
        uint8_t sid;
        // A record is an identifier, its bytes, its kind and, if given, the USDT error bits: 1 is
        // the time-out, 2 the sequence error and 3 both. A request with 2 therefore reads "With
        // USDT Sequence Error", in the forms that show these errors on the request row.
        std::vector<Rec> request, response;
        // The descriptions have one entry for each filled record, request rows first. The hex and
        // decimal lists have one entry for each frame that draws a raw line, so they are shorter
        // wherever a negative answer or a flow-control frame draws none.
        QStringList descriptions, hex, dec;
        // Kept as plain bytes because lines such as "\x02 \xFF " are not valid UTF-8, which is how
        // Qt would decode a char literal put straight into a QStringList.
        std::vector<std::string> ascii; // Latin-1 bytes
        // Placed last so that a case can leave it out and get type 1; the cases that give another
        // value are those of service 2A.
        uint8_t responseType = 1;
    };
    // How the start bytes work out for service 22: the single frame 04 62 F1 90 41 is shown from
    // byte 4 and gives "41 ". A first frame has a second length byte, so 10 14 62 F1 90 41 42 43
    // is shown from byte 5 and gives "41 42 43 ". A consecutive frame has one control byte in
    // front of its data, so 21 44 45 and so on is shown from byte 1. Where a case is named "fixed
    // start", one start byte holds for all kinds of frame, as with tester present, where 21 05 06
    // 07 shows "07 ".
    const std::vector<Case> cases = {
        {"common, a zero byte ends the ASCII line", 0x10, {{0x7E0, {0x02, 0x10, 0x03}, Rq}},
         {{0x7E8, {0x06, 0x50, 0x03, 0x00, 0x32, 0x01, 0xF4}, Sf}}, {"$N", "$N Successful"}, {"00 32 01 F4 "},
         {"000 050 001 244 "}, {""}},
        {"negative: the key of the code, no lines", 0x23, {{0x7E0, {0x04, 0x23, 0x11, 0x20, 0x04}, Rq}},
         {{0x7E8, {0x03, 0x7F, 0x23, 0x31}, Ng}}, {"$N", "Request Out Of Range (23)"}, {}, {}, {}},
        {"negative: a code below 0x10 under one digit", 0x23, {{0x7E0, {0x04, 0x23, 0x11, 0x20, 0x04}, Rq}},
         {{0x7E8, {0x03, 0x7F, 0x23, 0x0A}, Ng}}, {"$N", "Short Key (23)"}, {}, {}, {}},
        {"negative: a code without text", 0x23, {{0x7E0, {0x04, 0x23, 0x11, 0x20, 0x04}, Rq}},
         {{0x7E8, {0x03, 0x7F, 0x23, 0x13}, Ng}}, {"$N", "Unknown Error Has Occurred"}, {}, {}, {}},
        {"negative: the section the errors file has, not a look-alike", 0x85, {{0x7E0, {0x02, 0x85, 0x01}, Rq}},
         {{0x7E8, {0x03, 0x7F, 0x85, 0x22}, Ng}}, {"$N", "The setup section (85)"}, {}, {}, {}},
        {"pending, then the positive answer", 0x22, {{0x7E0, {0x03, 0x22, 0xF1, 0x90}, Rq}},
         {{0x7E8, {0x03, 0x7F, 0x22, 0x78}, Ng}, {0x7E8, {0x04, 0x62, 0xF1, 0x90, 0x41}, Sf}},
         {"$N", "Response Pending (22)", "$N Successful"}, {"41 "}, {"065 "}, {"A "}},
        {"segmented answer: first frame from S + 1, consecutive frames from 1, the tester's flow control without "
         "lines",
         0x22,
         {{0x7E0, {0x03, 0x22, 0xF1, 0x90}, Rq}},
         {{0x7E8, {0x10, 0x14, 0x62, 0xF1, 0x90, 0x41, 0x42, 0x43}, Ff},
          {0x7E0, {0x30, 0x00, 0x00}, Fc},
          {0x7E8, {0x21, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A}, Cf},
          {0x7E8, {0x22, 0x4B, 0x4C}, Cf}},
         {"$N", "$N Successful", "", "", ""},
         {"41 42 43 ", "44 45 46 47 48 49 4A ", "4B 4C "},
         {"065 066 067 ", "068 069 070 071 072 073 074 ", "075 076 "},
         {"A B C ", "D E F G H I J ", "K L "}},
        {"a zero byte inside the ASCII line", 0x22, {{0x7E0, {0x03, 0x22, 0xF1, 0x90}, Rq}},
         {{0x7E8, {0x06, 0x62, 0xF1, 0x90, 0x41, 0x00, 0x42}, Sf}}, {"$N", "$N Successful"}, {"41 00 42 "},
         {"065 000 066 "}, {"A "}},
        {"both USDT bits, time-out first", 0x22, {{0x7E0, {0x03, 0x22, 0xF1, 0x90}, Rq, 3}},
         {{0x7E8, {0x04, 0x62, 0xF1, 0x90, 0x41}, Sf, 3}},
         {"$N With USDT Timeout Error With USDT Sequence Error",
          "$N Successful With USDT Timeout Error With USDT Sequence Error"},
         {"41 "}, {"065 "}, {"A "}},
        {"one USDT bit each", 0x31, {{0x7E0, {0x04, 0x31, 0x01, 0x02, 0x03}, Rq, 2}},
         {{0x7E8, {0x05, 0x71, 0x01, 0x02, 0x03, 0x00}, Sf, 1}},
         {"$N With USDT Sequence Error", "$N Successful With USDT Timeout Error"}, {"00 "}, {"000 "}, {""}},
        {"records never filled take no row", 0x22,
         {{0, {}, Un}, {0x7E0, {0x03, 0x22, 0xF1, 0x90}, Rq}},
         {{0, {}, Un}, {0x7E8, {0x04, 0x62, 0xF1, 0x90, 0x41}, Sf}, {0, {}, Un}},
         {"$N", "$N Successful"}, {"41 "}, {"065 "}, {"A "}},
        {"all response records unfilled", 0x22, {{0x7E0, {0x03, 0x22, 0xF1, 0x90}, Rq}}, {{0, {}, Un}}, {"$N"},
         {}, {}, {}},
        {"plain request row: read DTC information", 0x19, {{0x7E0, {0x03, 0x19, 0x02, 0xFF}, Rq, 3}},
         {{0x7E8, {0x03, 0x59, 0x02, 0xFF}, Sf, 3}},
         {"$N", "$N Successful With USDT Timeout Error With USDT Sequence Error"}, {"02 FF "}, {"002 255 "},
         {"\x02 \xFF "}},
        {"plain request row: read scaling data", 0x24, {{0x7E0, {0x03, 0x24, 0xF1, 0x90}, Rq, 1}},
         {{0x7E8, {0x05, 0x64, 0xF1, 0x90, 0x31}, Sf}}, {"$N", "$N Successful"}, {"31 "}, {"049 "}, {"1 "}},
        {"fixed start: ECU reset", 0x11, {{0x7E0, {0x02, 0x11, 0x01}, Rq, 3}},
         {{0x7E8, {0x03, 0x51, 0x04, 0x0A}, Sf, 3}}, {"$N", "$N Successful"}, {"0A "}, {"010 "}, {"\n "}},
        {"fixed start: clear DTC information, a frame shorter than its start byte", 0x14,
         {{0x7E0, {0x04, 0x14, 0xFF, 0xFF, 0xFF}, Rq, 3}}, {{0x7E8, {0x01, 0x54}, Sf, 3}}, {"$N", "$N Successful"},
         {""}, {""}, {""}},
        {"fixed start: tester present, first and consecutive frames from byte 3", 0x3E,
         {{0x7E0, {0x02, 0x3E, 0x00}, Rq, 3}},
         {{0x7E8, {0x10, 0x09, 0x7E, 0x00, 0x01, 0x02, 0x03, 0x04}, Ff, 3}, {0x7E8, {0x21, 0x05, 0x06, 0x07}, Cf},
          {0x7E8, {0x03, 0x7F, 0x3E, 0x12}, Ng}},
         {"$N", "$N Successful", "", "Sub Function Not Supported (3E)"},
         {"00 01 02 03 04 ", "07 "}, {"000 001 002 003 004 ", "007 "}, {"", "\a "}},
        {"fixed start: link control, flow-control frames included", 0x87, {{0x7E0, {0x03, 0x87, 0x01, 0x01}, Rq, 3}},
         {{0x7E8, {0x03, 0xC7, 0x01, 0x55}, Sf, 3}, {0x7E0, {0x30, 0x00, 0x05, 0x41}, Fc}},
         {"$N", "$N Successful", ""}, {"55 ", "41 "}, {"085 ", "065 "}, {"U ", "A "}},
        {"communication control: the request's type text", 0x28, {{0x7E0, {0x03, 0x28, 0x01, 0x01}, Rq, 3}},
         {{0x7E8, {0x03, 0x68, 0x01, 0x42}, Sf, 3}, {0x7E0, {0x30, 0x00, 0x00, 0x43}, Fc}},
         {"$N Enable Rx And Disable Tx", "$N Enable Rx And Disable Tx Successful", ""}, {"42 ", "43 "},
         {"066 ", "067 "}, {"B ", "C "}},
        {"communication control: bit 7 of the request's type cleared", 0x28, {{0x7E0, {0x03, 0x28, 0x81, 0x01}, Rq}},
         {{0x7E8, {0x02, 0x68, 0x81}, Sf}}, {"$N Enable Rx And Disable Tx", "$N Enable Rx And Disable Tx Successful"},
         {""}, {""}, {""}},
        // A type without a text: both rows still name the service.
        {"communication control: no value", 0x28, {{0x7E0, {0x03, 0x28, 0x02, 0x01}, Rq}},
         {{0x7E8, {0x02, 0x68, 0x02}, Sf}}, {"$N", "$N Successful"}, {""}, {""}, {""}},
        {"communication control: a value without ':'", 0x28, {{0x7E0, {0x03, 0x28, 0x03, 0x01}, Rq}},
         {{0x7E8, {0x02, 0x68, 0x03}, Sf}}, {"$N", "$N Successful"}, {""}, {""}, {""}},
        {"security access: seed answer of type 01", 0x27, {{0x7E0, {0x02, 0x27, 0x01}, Rq}},
         {{0x7E8, {0x04, 0x67, 0x01, 0x12, 0x34}, Sf}}, {"$N", "$N  Level One Successful"}, {"12 34 "},
         {"018 052 "}, {"\x12 4 "}},
        {"security access: type 81 reads key 01", 0x27, {{0x7E0, {0x02, 0x27, 0x81}, Rq}},
         {{0x7E8, {0x04, 0x67, 0x01, 0x12, 0x34}, Sf}}, {"$N", "$N  Level One Successful"}, {"12 34 "},
         {"018 052 "}, {"\x12 4 "}},
        {"security access: a value that begins with its colon", 0x27, {{0x7E0, {0x02, 0x27, 0x06}, Rq}},
         {{0x7E8, {0x02, 0x67, 0x06}, Sf}}, {"$N", "$N Level Six Successful"}, {""}, {""}, {""}},
        {"security access: no value", 0x27, {{0x7E0, {0x02, 0x27, 0x05}, Rq}},
         {{0x7E8, {0x04, 0x67, 0x05, 0x12, 0x34}, Sf}}, {"$N", "$N Successful"}, {"12 34 "}, {"018 052 "},
         {"\x12 4 "}},
        {"security access: USDT errors replace the type text", 0x27, {{0x7E0, {0x02, 0x27, 0x01}, Rq, 1}},
         {{0x7E8, {0x10, 0x08, 0x67, 0x01, 0x12, 0x34, 0x56, 0x78}, Ff, 2}, {0x7E8, {0x21, 0x9A}, Cf}},
         {"$N With USDT Timeout Error", "$N Successful With USDT Sequence Error", ""}, {"12 34 56 78 ", "9A "},
         {"018 052 086 120 ", "154 "}, {"\x12 4 V x ", "\x9A "}},
        {"periodic type 1: S 3, F 4, consecutive frames from 1", 0x2A, {{0x7E0, {0x03, 0x2A, 0x01, 0xF2}, Rq}},
         {{0x7E8, {0x04, 0x6A, 0xF2, 0x11, 0x22}, Sf},
          {0x7E8, {0x10, 0x09, 0x6A, 0xF3, 0x31, 0x32, 0x33, 0x34}, Ff},
          {0x7E0, {0x30, 0x00, 0x00}, Fc},
          {0x7E8, {0x21, 0x35, 0x36}, Cf}},
         {"$N", "$N Successful", "$N Successful", "", ""},
         {"11 22 ", "31 32 33 34 ", "35 36 "}, {"017 034 ", "049 050 051 052 ", "053 054 "},
         {"\x11 \" ", "1 2 3 4 ", "5 6 "}},
        {"periodic type 2: S 2, F 3", 0x2A, {{0x7E0, {0x03, 0x2A, 0x01, 0xF2}, Rq}},
         {{0x7E8, {0x03, 0xF2, 0x11, 0x22}, Sf}, {0x7E8, {0x10, 0x08, 0xF3, 0x31, 0x32, 0x33, 0x34, 0x35}, Ff},
          {0x7E8, {0x21, 0x36}, Cf}},
         {"$N", "$N Successful", "$N Successful", ""},
         {"11 22 ", "31 32 33 34 35 ", "36 "}, {"017 034 ", "049 050 051 052 053 ", "054 "},
         {"\x11 \" ", "1 2 3 4 5 ", "6 "}, 2},
        {"periodic, another type: every frame from byte 0", 0x2A, {{0x7E0, {0x03, 0x2A, 0x01, 0xF2}, Rq}},
         {{0x7E8, {0x03, 0xF2, 0x11, 0x22}, Sf}, {0x7E8, {0x10, 0x07, 0xF3, 0x31}, Ff}, {0x7E0, {0x30}, Fc},
          {0x7E8, {0x21, 0x36}, Cf}},
         {"$N", "$N Successful", "$N Successful", "", ""},
         {"03 F2 11 22 ", "10 07 F3 31 ", "21 36 "}, {"003 242 017 034 ", "016 007 243 049 ", "033 054 "},
         {"\x03 \xF2 \x11 \" ", "\x10 \a \xF3 1 ", "! 6 "}, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The display reads this type from the setup when it draws and not from the stored
        // request, so it has to be set before Display is called.
        d->m_pISODiagSID2A->m_byResponseType = c.responseType;
        // Each case adds one more request to the same list. That does no harm to the later ones,
        // since Display is given the node itself and does not look for the current request.
        DiagRequestNode *n = Add(*list, c.sid, c.request, c.response);
        const RespDisplay shown = respiso::Display(*n);
        QStringList expected;
        // Named puts the service's name in place of $N, so the table holds for whatever name the
        // service carries.
        for (const QString &t : c.descriptions)
            expected << Named(t, c.sid);
        EXPECT_EQ(Descriptions(shown), expected);
        QStringList ascii;
        // Latin-1 turns each byte into exactly one character, so 0x9A or 0xFF stays one character
        // in the expected line. The size is passed along so that the length comes from the string
        // and not from a search for a zero byte.
        for (const std::string &a : c.ascii)
            ascii << QString::fromLatin1(a.data(), qsizetype(a.size()));
        // An empty line is not the same as no line. The frame 01 54 shown from byte 2 has nothing
        // left to show and still adds an empty string to each list, while a negative answer adds
        // nothing to them.
        EXPECT_EQ(shown.astrHex, c.hex);
        EXPECT_EQ(shown.astrDec, c.dec);
        // The ASCII line ends at the first zero byte while the other two go on: 41 00 42 gives "41
        // 00 42 " and "065 000 066 " but only "A ". A line that begins with a zero byte is
        // therefore empty.
        EXPECT_EQ(shown.astrAscii, ascii);
    }
}

TEST_F(RespIsoDisplay, TheTypeTextNamesTheTypeTheRequestWasSentWith)
{
    // The setup now holds type 03 for both services; each stored request keeps the type it went out with.
    struct Case {
        const char *what;
        uint8_t sid;
        std::vector<Rec> request;
        bool found;
        uint8_t type;
    };
    // Where the type is found: in 02 27 01 the service id is byte 1 and the type byte 2. A first
    // frame has one more length byte, so in 10 0A 27 02 the type is byte 3. An extended address
    // byte moves both on by one: byte 3 in 03 FE 27 01, and byte 4 in 10 0A FE 27 02. Bit 7 is
    // cleared, so 81 gives 01. The cases that find nothing have no filled record, are too short to
    // hold a type, or hold another service id.
    const std::vector<Case> cases = {
        {"single frame", 0x27, {{0x7E0, {0x02, 0x27, 0x01}, Rq}}, true, 0x01},
        {"bit 7 cleared", 0x28, {{0x7E0, {0x03, 0x28, 0x81, 0x01}, Rq}}, true, 0x01},
        {"first frame", 0x27, {{0x7E0, {0x10, 0x0A, 0x27, 0x02, 0x11, 0x22, 0x33, 0x44}, Rq}}, true, 0x02},
        {"extended address byte", 0x27, {{0x7DF, {0x03, 0xFE, 0x27, 0x01}, Rq}}, true, 0x01},
        {"extended address byte in a first frame", 0x27,
         {{0x101, {0x10, 0x0A, 0xFE, 0x27, 0x02, 0x11, 0x22, 0x33}, Rq}}, true, 0x02},
        {"the first filled record", 0x28, {{0, {}, Un}, {0x7E0, {0x03, 0x28, 0x01, 0x01}, Rq}}, true, 0x01},
        {"no request record", 0x27, {}, false, 0},
        {"only unfilled records", 0x27, {{0, {}, Un}}, false, 0},
        {"no byte after the service id", 0x27, {{0x7E0, {0x01, 0x27}, Rq}}, false, 0},
        {"stored length below the bytes", 0x27, {{0x7E0, {0x02}, Rq}}, false, 0},
        {"no service id where it belongs", 0x27, {{0x7E0, {0x02, 0x22, 0x01}, Rq}}, false, 0},
        {"empty record", 0x28, {{0x7E0, {}, Rq}}, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DiagRequestNode *n = Add(*list, c.sid, c.request, {});
        // No case has the type EE, so this value shows whether RequestType wrote to its output.
        // When it returns false the value has to be left as it was.
        uint8_t type = 0xEE;
        EXPECT_EQ(respiso::RequestType(*n, &type), c.found);
        EXPECT_EQ(type, c.found ? c.type : 0xEE);
    }
    // Drawn: type 01 of the request, not 03 of the setup; without a request record no type text.
    DiagRequestNode *sent = Add(*list, 0x27, {{0x7E0, {0x02, 0x27, 0x01}, Rq}}, {{0x7E8, {0x02, 0x67, 0x01}, Sf}});
    EXPECT_EQ(respiso::Display(*sent).aRows[1].strDescription, Named("$N  Level One Successful", 0x27));
    // Byte 2 of 02 27 01 is the type. After the change the same node draws the text of type 03, so
    // the text is worked out from the record at each draw and not kept from the first one.
    sent->pRequestFrames->abData[2] = 0x03;
    EXPECT_EQ(respiso::Display(*sent).aRows[1].strDescription, Named("$N Level Two Successful", 0x27));
    // The unfilled request record takes no row, so the answer is row 0 here and not row 1. The
    // next request has no request record at all and must behave alike.
    DiagRequestNode *bare = Add(*list, 0x27, {{0, {}, Un}}, {{0x7E8, {0x02, 0x67, 0x01}, Sf}});
    EXPECT_EQ(respiso::Display(*bare).aRows[0].strDescription, Named("$N Successful", 0x27));
    DiagRequestNode *control = Add(*list, 0x28, {}, {{0x7E8, {0x02, 0x68, 0x01}, Sf}});
    EXPECT_EQ(respiso::Display(*control).aRows[0].strDescription, Named("$N Successful", 0x28));
}

TEST_F(RespIsoDisplay, PeriodicStartBytesFollowTheTypeSetWhenDrawn)
{
    DiagRequestNode *n =
        Add(*list, 0x2A, {{0x7E0, {0x03, 0x2A, 0x01, 0xF2}, Rq}}, {{0x7E8, {0x04, 0x6A, 0xF2, 0x11, 0x22}, Sf}});
    // One stored frame, 04 6A F2 11 22, drawn under changing types: type 1 starts at byte 3, type
    // 2 at byte 2 and other values at byte 0. The list ends with type 1 again to show that an
    // earlier draw leaves nothing behind.
    const struct {
        uint8_t type;
        const char *hex;
    } cases[] = {{1, "11 22 "}, {2, "F2 11 22 "}, {0, "04 6A F2 11 22 "}, {3, "04 6A F2 11 22 "}, {1, "11 22 "}};
    for (const auto &c : cases) {
        d->m_pISODiagSID2A->m_byResponseType = c.type;
        EXPECT_EQ(respiso::Display(*n).astrHex, QStringList{QString::fromLatin1(c.hex)}) << int(c.type);
    }
}

TEST_F(RespIsoDisplay, AsciiBytesStopAtTheEndAtTheStoredBytesAndAtAZero)
{
    DiagFrameRecord r;
    const uint8_t data[] = {0x41, 0x42, 0x43, 0x00, 0x44};
    r.Fill(0x7E8, 5, data);
    // The range takes in the first index and leaves out the end. From 0 to 5 the line stops at the
    // zero in byte 3, but a range that starts behind the zero, at 4, gives D. An end of 9 is cut
    // to the stored length of 5, and a start of -2 counts as 0. A range that is empty, runs
    // backwards or starts on the zero gives an empty text.
    const struct {
        int first, end;
        const char *text;
    } cases[] = {{0, 2, "A B "}, {0, 5, "A B C "}, {1, 3, "B C "}, {4, 5, "D "}, {4, 9, "D "}, {-2, 1, "A "},
                 {5, 5, ""},     {3, 5, ""},       {2, 1, ""}};
    for (const auto &c : cases) {
        EXPECT_EQ(respiso::FormatAsciiBytes(c.first, c.end, r), QString::fromLatin1(c.text)) << c.first << c.end;
        // The view has its own entry point, which takes a pointer, and it has to agree with the
        // function above for every range.
        EXPECT_EQ(CRespView::FormatAsciiBytes(c.first, c.end, &r), QString::fromLatin1(c.text));
    }
    // Bytes behind the stored length are never read.
    r.abData[5] = 0x45;
    EXPECT_EQ(respiso::FormatAsciiBytes(4, 11, r), QStringLiteral("D "));
    r.nLength = 40; // a length beyond the record's bytes
    r.abData[9] = 0x46;
    r.abData[10] = 0x47;
    // Bytes 9 and 10 come out and the line ends there, although the range and the stored length
    // both say 40. The stored length alone is therefore not enough as a limit.
    EXPECT_EQ(respiso::FormatAsciiBytes(9, 40, r), QStringLiteral("F G "));
    // A null record gives an empty text instead of being read.
    EXPECT_EQ(CRespView::FormatAsciiBytes(0, 1, nullptr), QString());
}

TEST_F(RespIsoDisplay, TheViewDrawsAnIsoRequestInItsForm)
{
    Add(*list, 0x22, {{0x7E0, {0x03, 0x22, 0xF1, 0x90}, Rq}},
        {{0x7E8, {0x03, 0x7F, 0x22, 0x78}, Ng}, {0x7E8, {0x04, 0x62, 0xF1, 0x90, 0x41}, Sf}});
    // No refresh is fired before the first checks: the view draws the current request while it is
    // being constructed.
    CRespView view;
    ASSERT_EQ(view.m_lstFrames->topLevelItemCount(), 3);
    EXPECT_EQ(view.m_lstFrames->topLevelItem(1)->text(2), QStringLiteral("Response Pending (22)"));
    EXPECT_EQ(view.m_lstFrames->topLevelItem(2)->text(2), Named("$N Successful", 0x22));
    EXPECT_EQ(view.m_stServiceNumber->text(), QStringLiteral("22"));
    // A request that has been drawn must have this flag at 0.
    EXPECT_EQ(list->GetCurrent()->bDone, 0u);
    // The next request in the list is drawn on the next refresh after it became current.
    Add(*list, 0x27, {{0x7E0, {0x02, 0x27, 0x01}, Rq}}, {{0x7E8, {0x04, 0x67, 0x01, 0x12, 0x34}, Sf}});
    // The refresh timer is fired by hand, so the test does not depend on real time passing.
    view.m_pTimers->Fire(CRespView::kTimerRefresh);
    // Two rows and not five: a refresh replaces the rows of the request drawn before.
    ASSERT_EQ(view.m_lstFrames->topLevelItemCount(), 2);
    EXPECT_EQ(view.m_lstFrames->topLevelItem(1)->text(2), Named("$N  Level One Successful", 0x27));
}

TEST_F(RespIsoDisplay, FirstShownBytesAndNegativeTextSectionOfEachService)
{
    struct Case {
        uint8_t sid;
        const char *section;
        int single, first, consecutive; // first shown byte; -1 no line
    };
    // Services 11, 14, 28, 3E and 87 use one start byte for all three kinds of frame. The others
    // start a first frame one byte later than a single frame, and a consecutive frame at byte 1.
    // The row of 2A is the one for response type 1.
    const Case cases[] = {
        {0x10, "ISODiagnosticSessionControl", 3, 4, 1},
        {0x11, "ISOECUReset", 3, 3, 3},
        {0x14, "ISOClearDiagnosticInformation", 2, 2, 2},
        {0x19, "ISOReadDTCInformation", 2, 3, 1},
        {0x22, "ISOReadDataByIdentifier", 4, 5, 1},
        {0x23, "ISOReadMemoryByAddress", 2, 3, 1},
        {0x24, "ISOReadScalingDataByIdentifier", 4, 5, 1},
        {0x27, "ISOSecurityAccess", 3, 4, 1},
        {0x28, "ISOCommunicationControl", 3, 3, 3},
        {0x2A, "ISOReadDataByPeriodicIdentifier", 3, 4, 1},
        {0x2C, "ISODynamicallyDefineDataIdentifier", 5, 6, 1},
        {0x2E, "ISOWriteDataByIdentifier", 4, 5, 1},
        {0x2F, "ISOInputOutputControlByIdentifier", 4, 5, 1},
        {0x31, "ISORoutineControl", 5, 6, 1},
        {0x34, "ISORequestDownload", 2, 3, 1},
        {0x35, "ISORequestUpload", 2, 3, 1},
        {0x36, "ISOTransferData", 3, 4, 1},
        {0x37, "ISORequestTransferExit", 2, 3, 1},
        {0x3D, "ISOWriteMemoryByAddress", 3, 4, 1},
        {0x3E, "ISOTESTERPRESENT", 3, 3, 3},
        {0x83, "ISOAccessTimingParameter", 3, 4, 1},
        {0x84, "ISOSECUREDDATATRANSMISSION", 2, 3, 1},
        {0x85, "ISOControlDTCSetting", 3, 4, 1},
        {0x86, "ISORESPONCEONEVENT", 4, 5, 1},
        {0x87, "ISOLINKCONTROL", 3, 3, 3},
    };
    QByteArray errors;
    // Each section holds its own name as the text of code 33, so the drawn text tells which
    // section the lookup used.
    for (const Case &c : cases)
        errors += QByteArray("[") + c.section + "]\r\n33=" + c.section + "\r\n";
    WriteFile(QStringLiteral("VXISODiagErrors.ini"), errors);
    // The errors file written by SetUp has just been replaced, so the cache has to be emptied once
    // more.
    platform::PrivateProfile::ClearCache();
    // Byte k holds 0x30 + k, so the first value of a line tells where it began: a line from byte 4
    // starts with 34. There are no zero bytes and no repeated values.
    const std::vector<uint8_t> bytes = {0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A};
    DiagFrameRecord all;
    all.Fill(0, uint32_t(bytes.size()), bytes.data());
    // The expected line is built by the same formatter the display model offers, which leaves the
    // start byte as the thing under test and not the spacing.
    const auto from = [&](int k) { return respdisplay::HexLine(all, unsigned(k)); };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.sid));
        // The three positive frames are stored in the order single, first, consecutive, the same
        // order in which the expected lines are collected below. The negative frame comes last and
        // adds no raw line.
        DiagRequestNode *n = Add(*list, c.sid, {{0x7E0, {0x02, c.sid, 0x01}, Rq}},
                                 {{0x7E8, bytes, Sf}, {0x7E8, bytes, Ff}, {0x7E8, bytes, Cf},
                                  {0x7E8, {0x03, 0x7F, c.sid, 0x33}, Ng}});
        const RespDisplay shown = respiso::Display(*n);
        QStringList lines;
        for (int k : {c.single, c.first, c.consecutive})
            if (k >= 0)
                lines << from(k);
        EXPECT_EQ(shown.astrHex, lines);
        // One request row and four response rows. The size is asserted because the next check
        // reads row 4.
        ASSERT_EQ(shown.aRows.size(), 5);
        EXPECT_EQ(shown.aRows[4].strDescription, QString::fromLatin1(c.section));
    }
}
