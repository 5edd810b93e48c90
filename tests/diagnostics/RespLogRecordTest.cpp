/*
 * Checks the text pieces that make up a log record, each against its exact characters: the header
 * block, the heads and rules, the frame lines with their suffixes, the dump table and the text of
 * a negative answer. The frames come from a local helper that fills in the id and bytes; a test
 * then sets the flags that choose a suffix. The header block also reads two globals, the time
 * reference and the channel names, which its test sets before the call.
 */
#include "app/DeviceAndChannelState.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/RespLogRecord.h"
#include "framework/OzmSFPMgr.h"
#include "framework/OzmGlobalsMgr.h"

#include <gtest/gtest.h>

#include <vector>


namespace {

// Sets no flags itself: a test that needs a negative frame or a message start sets bNegative or
// bMessageStart on the returned record.
DiagFrameRecord Record(uint32_t id, std::vector<uint8_t> bytes)
{
    DiagFrameRecord r;
    r.Fill(id, uint32_t(bytes.size()), bytes.data());
    return r;
}

QString Rule(char c, int n) { return QString(n, QLatin1Char(c)); }

} // namespace

TEST(RespLogRecord, HeaderBlockNamesTheChannelItselfAndTheElapsedTimes)
{
    // Times are logged relative to this reference, in units of 10 microseconds: 100000 units are
    // one second, so 3723 * 100000 is 1 h 2 min 3 s, 45600 is 456 ms and 78 is 780 us.
    g_dwTimeReference = 1000;
    // Channel numbers count from 1 and the names from 0, so channel 12 reads entry 11 and channel
    // 1 reads entry 0.
    g_astrChannelNames[11] = QStringLiteral("Body CAN");
    g_astrChannelNames[0] = QStringLiteral("Powertrain");
    DiagRequestNode node;
    node.nSid = 0x04;
    node.nRequestTime = 1000 + 3723 * 100000 + 45600 + 78; // 01:02:03, 456 ms, 780 us
    node.nResponseTime = 1000 + 100000;
    node.nChannel = 12;
    EXPECT_EQ(resplog::HeaderBlock(QStringLiteral("ClearDiagnosticInformation"), node),
              QStringLiteral("Service Name\t\t: ClearDiagnosticInformation\r\n"
                             "Service Id\t\t: 04\r\n"
                             "Request Time\t\t: 01:02:03:456:780\r\n"
                             "Response Time\t\t: 00:00:01:000:000\r\n"
                             "Channel Name\t\t: Body CAN\r\n"));
    node.nChannel = 1;
    EXPECT_TRUE(resplog::HeaderBlock(QString(), node).endsWith(QStringLiteral(": Powertrain\r\n")));
    // The numbers just outside 1 to 12 must leave the name blank while the line itself stays.
    for (uint8_t outside : {uint8_t(0), uint8_t(13)}) {
        node.nChannel = outside;
        EXPECT_TRUE(resplog::HeaderBlock(QString(), node).endsWith(QStringLiteral("Channel Name\t\t: \r\n")));
    }
    // The reference is a global and would shift the logged times of later tests.
    g_dwTimeReference = 0;
}

TEST(RespLogRecord, HeadsAndClosingRules)
{
    EXPECT_EQ(resplog::RequestHead(86), QStringLiteral("\r\nRequest Information\t:") + Rule('-', 86) + "\r\n");
    EXPECT_EQ(resplog::ResponseHead(89), QStringLiteral("\r\nResponse Information\t:") + Rule('-', 89) + "\r\n");
    for (int n : {111, 114, 79})
        EXPECT_EQ(resplog::ClosingRule(n), QStringLiteral("\r\n") + Rule('=', n) + "\r\n\r\n") << n;
}

TEST(RespLogRecord, FrameLinesFillUpToEightBytes)
{
    // Three bytes leave five places of 3 columns, hence 15 blanks; eight bytes leave none, and one
    // byte leaves 21. The id has three hex digits unless another format is passed, as for the
    // 29-bit id below.
    EXPECT_EQ(resplog::FrameLine(Record(0x7E0, {0x02, 0x04, 0x00})),
              QStringLiteral("7E0 02 04 00 ") + Rule(' ', 15));
    EXPECT_EQ(resplog::FrameLine(Record(0x5E8, {0x10, 0x14, 0x5A, 0x01, 0x02, 0x03, 0x04, 0x05})),
              QStringLiteral("5E8 10 14 5A 01 02 03 04 05 "));
    EXPECT_EQ(resplog::FrameLine(Record(0x18DA10F1, {0x01}), "%08X"), QStringLiteral("18DA10F1 01 ") + Rule(' ', 21));
}

TEST(RespLogRecord, SuffixesOfRequestNegativePositiveAndRunOnFrames)
{
    const QString name = QStringLiteral("ClearDiagnosticInformation");
    EXPECT_EQ(resplog::RequestSuffix(name), QStringLiteral(" ClearDiagnosticInformation\r\n"));
    DiagFrameRecord negative = Record(0x7E8, {0x03, 0x7F, 0x04, 0x31});
    negative.bNegative = 1;
    negative.bMessageStart = 1;
    EXPECT_EQ(resplog::ResponseSuffix(negative, name, QStringLiteral("Request Out Of Range")),
              QStringLiteral(" Request Out Of Range\r\n"));
    DiagFrameRecord positive = Record(0x7E8, {0x01, 0x44});
    positive.bMessageStart = 1;
    EXPECT_EQ(resplog::ResponseSuffix(positive, name, QString()),
              QStringLiteral(" ClearDiagnosticInformation Successful\r\n"));
    // With neither flag set the suffix is empty, without the line end that the other suffixes
    // bring.
    DiagFrameRecord consecutive = Record(0x7E8, {0x21, 0x01});
    EXPECT_EQ(resplog::ResponseSuffix(consecutive, name, QString()), QString());
}

TEST(RespLogRecord, DumpHeadsAndRows)
{
    EXPECT_EQ(resplog::DumpHeadFull(), QStringLiteral("\r\n") + Rule('-', 114) + "\r\nHex" + Rule(' ', 33) + "Decimal" +
                                           Rule(' ', 41) + "Ascii\r\n" + Rule('-', 114) + "\r\n");
    EXPECT_EQ(resplog::DumpHeadFull(111, 112), QStringLiteral("\r\n") + Rule('-', 111) + "\r\nHex" + Rule(' ', 33) +
                                                   "Decimal" + Rule(' ', 41) + "Ascii\r\n" + Rule('-', 112) + "\r\n");
    // The positions are measured from "Hex", because the head begins with a rule: 3 + 33 = 36 for
    // the decimal column and 36 + 7 + 41 = 84 for the characters. The row below has to meet the
    // same two columns.
    const QString head = resplog::DumpHeadFull();
    const int hexLine = head.indexOf(QStringLiteral("Hex"));
    EXPECT_EQ(head.indexOf(QStringLiteral("Decimal")) - hexLine, 36);
    EXPECT_EQ(head.indexOf(QStringLiteral("Ascii")) - hexLine, 84);
    EXPECT_EQ(resplog::DumpHeadShort(),
              Rule('-', 114) + "\r\nHex" + Rule(' ', 33) + "Decimal\r\n" + Rule('-', 114) + "\r\n");

    // Four bytes leave 8 of the 12 groups empty, so 24 blanks follow the hex part and 32 the
    // decimal part. 0x43 comes after the zero byte and therefore shows as 43 and 067 but not as C.
    const DiagFrameRecord r = Record(0x7E8, {0x06, 0x5A, 0x41, 0x42, 0x00, 0x43});
    // Bytes 2 to 5: four bytes; the zero byte ends the character part.
    EXPECT_EQ(resplog::DumpRow(r, 2), QStringLiteral("41 42 00 43 ") + Rule(' ', 24) + "065 066 000 067 " +
                                          Rule(' ', 32) + "A B ");
    const QString row = resplog::DumpRow(r, 2);
    EXPECT_EQ(row.indexOf(QStringLiteral("065")), 36);
    EXPECT_EQ(row.indexOf(QStringLiteral("A B")), 84);
}

TEST(RespLogRecord, NegativeTextsFromTheErrorsFileWithTheDefault)
{
    // The path leads to no file, so the lookup has to fall back to the default text instead of
    // returning an empty one.
    EXPECT_EQ(resplog::NegativeText(QStringLiteral("/nonexistent/VXDiagErrors.ini"), QStringLiteral("XGM"), 0x31),
              QStringLiteral("Unknown Error Has Occurred"));
}
