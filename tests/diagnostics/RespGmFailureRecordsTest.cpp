// ReadFailureRecordData in the response view: payload collection, failure record identifiers, the answers grouped
// by ECU, and the log record.
#include "RespGmTestSupport.h"

#include <gtest/gtest.h>

using namespace gm_test;

namespace {

class RespGmFailureRecords : public RespGmTest {
protected:
    // A physical request reading the failure record identifiers.
    static Rec Identifiers() { return Req(0x241, {0x02, 0x12, 0x01}); }
    const QString name = QStringLiteral("ReadFailureRecordData");
};

QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }

} // namespace

TEST_F(RespGmFailureRecords, ASingleFrameWithAndWithoutPayload)
{
    DiagRequestNode *empty = Store({0x12, {Identifiers()}, {Sf(0x641, {0x03, 0x52, 0x01, 0x00})}});
    RespDisplay d = Draw(empty);
    EXPECT_EQ(Descriptions(d), (QStringList{name, "No Data Failure Record Is Found"}));
    EXPECT_TRUE(d.astrHex.isEmpty());
    EXPECT_TRUE(d.astrAscii.isEmpty());

    DiagRequestNode *filled =
        Store({0x12, {Identifiers()}, {Sf(0x641, {0x03, 0x52, 0x01, 0x00, 0x07, 0x01, 0x23, 0x05})}});
    d = Draw(filled);
    EXPECT_EQ(Descriptions(d), (QStringList{name, name + " Successful"}));
    EXPECT_EQ(d.astrHex, QStringList{"01 23 05 "});
    EXPECT_EQ(d.astrDec, QStringList{"001 035 005 "});
    EXPECT_EQ(d.astrAscii, QStringList{"Throttle Sensor Circuit, Circuit Open"});
}

TEST_F(RespGmFailureRecords, FirstAndConsecutiveFramesCarryKIdentifiers)
{
    // 52 01 xx and three identifiers: the first frame carries 3 payload bytes, the CFs 7 and 2 (no fill).
    DiagRequestNode *node = Store({0x12,
                                   {Identifiers()},
                                   {Ff(0x641, {0x10, 0x0F, 0x52, 0x01, 0x00, 0x01, 0x01, 0x23}),
                                    Fc(0x241),
                                    Cf(0x641, {0x21, 0x05, 0x02, 0x04, 0x56, 0x1A, 0x03, 0x20}),
                                    Cf(0x641, {0x22, 0x04, 0x99})}});
    const RespDisplay d = Draw(node);
    EXPECT_EQ(Descriptions(d), (QStringList{name, name + " Successful", "", "", ""}));
    EXPECT_EQ(d.astrHex, (QStringList{"01 23 05 ", "04 56 1A ", "20 04 99 "}));
    EXPECT_EQ(d.astrAscii, (QStringList{"Throttle Sensor Circuit, Circuit Open", "Knock Sensor Circuit, Signal Low",
                                        "Oxygen Sensor Heater, Unknown"}));
    const QString log = Log(node);
    EXPECT_EQ(log.count(QStringLiteral("\r\n01 23 05 ") + Blanks(15) + "001 035 005 " + Blanks(15) +
                        "Throttle Sensor Circuit, Circuit Open\r\n"),
              1);
    EXPECT_TRUE(log.contains(QStringLiteral("20 04 99 ") + Blanks(15) + "032 004 153 " + Blanks(15) +
                             "Oxygen Sensor Heater, Unknown\r\n\r\n====="));
    EXPECT_TRUE(log.contains(QStringLiteral("641 10 0F 52 01 00 01 01 23  ") + name + " Successful\r\n"));
    EXPECT_TRUE(log.contains(QStringLiteral("641 22 04 99 ") + Blanks(15) + "\r\n"));
}

TEST_F(RespGmFailureRecords, AnIncompleteGroupIsPaddedWithFF)
{
    struct Case {
        std::vector<uint8_t> bytes;
        QStringList hex, dec, ascii;
        QString dumpRows; // the rows after the dump head, up to the closing rule
    };
    const QString gap = Blanks(15);
    const Case cases[] = {
        // Three payload bytes: bytes 1 and 2 shown, byte 3 is padding: no ASCII line, a row without a break.
        {{0x06, 0x52, 0x01, 0x00, 0x07, 0x01, 0x23}, {"01 23 "}, {"001 035 "}, {},
         "01 23 " + gap + "001 035 " + gap + "Throttle Sensor Circuit"},
        // One payload byte: empty lines, a row of blanks.
        {{0x04, 0x52, 0x01, 0x00, 0x07}, {""}, {""}, {}, gap + gap},
        // A DTC byte of FF: no name, the symptom only.
        {{0x07, 0x52, 0x01, 0x00, 0x07, 0xFF, 0x23, 0x05}, {"FF 23 05 "}, {"255 035 005 "}, {", Circuit Open"},
         "FF 23 05 " + gap + "255 035 005 " + gap + ", Circuit Open\r\n"},
    };
    for (const Case &c : cases) {
        DiagRequestNode *node = Store({0x12, {Identifiers()}, {Sf(0x641, c.bytes)}});
        const RespDisplay d = Draw(node);
        EXPECT_EQ(d.astrHex, c.hex);
        EXPECT_EQ(d.astrDec, c.dec);
        EXPECT_EQ(d.astrAscii, c.ascii);
        EXPECT_TRUE(Log(node).endsWith(resplog::DumpHeadFull(114, 114) + c.dumpRows + resplog::ClosingRule(114)))
            << Log(node).toStdString();
    }
}

TEST_F(RespGmFailureRecords, TheRecordOfOneDtc)
{
    // Sub-function 2 names DTC 0456 with failure type 1A in the request.
    DiagRequestNode *node = Store({0x12,
                                   {Req(0x241, {0x06, 0x12, 0x02, 0x01, 0x04, 0x56, 0x1A}), Req(0x241, {0x21, 0x00})},
                                   {Sf(0x641, {0x05, 0x52, 0x02, 0x11, 0x22, 0x33})}});
    RespDisplay d = Draw(node);
    const QString dtc = QStringLiteral("Knock Sensor Circuit, Signal Low");
    EXPECT_EQ(Descriptions(d),
              (QStringList{dtc, dtc, "Read Failure Record By Parameter Is Successful For The Above DTC Code"}));
    EXPECT_TRUE(d.astrHex.isEmpty());
    const QString log = Log(node);
    EXPECT_TRUE(log.contains(QStringLiteral("241 06 12 02 01 04 56 1A    ") + dtc + "\r\n"));
    EXPECT_TRUE(log.contains(QStringLiteral("241 21 00 ") + Blanks(18) + dtc + "\r\n"));
    EXPECT_TRUE(log.contains(QStringLiteral(" Read Failure Record By Parameter Is Successful For The Above DTC Code\r\n")));

    // A request record too short for the DTC: no DTC text; an empty answer of a DTC read.
    DiagRequestNode *shortReq =
        Store({0x12, {Req(0x241, {0x03, 0x12, 0x02, 0x01})}, {Sf(0x641, {0x02, 0x52, 0x02})}});
    d = Draw(shortReq);
    EXPECT_EQ(Descriptions(d), (QStringList{"", "No Data Failure Record Is Found For the Above DTC Code"}));
    EXPECT_TRUE(Log(shortReq).contains(QStringLiteral("241 03 12 02 01 ") + Blanks(12) + "\r\n"));
    EXPECT_TRUE(Log(shortReq).contains(QStringLiteral(" No Data Failure Record Is Found For the Above DTC Code\r\n")));
}

TEST_F(RespGmFailureRecords, TheDisplayGroupsTheAnswersByEcuTheLogKeepsArrival)
{
    DiagRequestNode *node = Store({0x12,
                                   {Req(0x101, {0xFE, 0x02, 0x12, 0x01})},
                                   {Sf(0x642, {0x03, 0x52, 0x01, 0x00}), Sf(0x641, {0x03, 0x52, 0x01, 0x00})},
                                   false});
    EXPECT_EQ(Ids(Draw(node)), (QStringList{"101", "641", "642"}));
    const QString log = Log(node);
    EXPECT_LT(log.indexOf(QStringLiteral("642 03 52")), log.indexOf(QStringLiteral("641 03 52")));
}

TEST_F(RespGmFailureRecords, SegmentedAnswersStayTogetherAndOtherIdentifiersFollow)
{
    // Arrival: FF 641, FC, FF 640, FC, UUDT 5E9, CF 640, CF 641, a 29-bit answer, CF 641.
    DiagRequestNode *node = Store({0x12,
                                   {Req(0x101, {0xFE, 0x02, 0x12, 0x01})},
                                   {Ff(0x641, {0x10, 0x0F, 0x52, 0x01, 0x00, 0x01, 0x01, 0x23}),
                                    Fc(0x241, {0x30, 0x01, 0x00}),
                                    Ff(0x640, {0x10, 0x0B, 0x52, 0x01, 0x00, 0x01, 0x04, 0x56}),
                                    Fc(0x240, {0x30, 0x02, 0x00}), Plain(0x5E9, {0x01, 0x02}),
                                    Cf(0x640, {0x21, 0x1A, 0x01, 0x20, 0x04, 0x05}),
                                    Cf(0x641, {0x21, 0x05, 0x02, 0x04, 0x56, 0x1A, 0x03, 0x20}),
                                    Sf(0x18DAF110, {0x03, 0x52, 0x01, 0x00}),
                                    Cf(0x641, {0x22, 0x04, 0x99})},
                                   false});
    const RespDisplay d = Draw(node);
    EXPECT_EQ(Ids(d), (QStringList{"101", "640", "240", "640", "641", "241", "641", "641", "5E9", "18DAF110"}));
    EXPECT_EQ(d.aRows[0].strData, QStringLiteral("FE 02 12 01 ")); // the request row shows every byte it was sent with
    EXPECT_EQ(d.aRows[2].strDescription, QString()); // the flow-control row has no text
    EXPECT_EQ(d.aRows[2].strData, QStringLiteral("30 02 00 "));
    // Every frame is logged in arrival order.
    const QString log = Log(node);
    int last = -1;
    for (const char *line : {"641 10 0F", "241 30 01", "640 10 0B", "240 30 02", "5E9 01 02", "640 21 1A",
                             "641 21 05", "18DAF110 03 52", "641 22 04"}) {
        const int at = log.indexOf(QLatin1String(line));
        EXPECT_GT(at, last) << line;
        last = at;
    }
}

TEST_F(RespGmFailureRecords, NoPayloadLinesOfThePhysicalAndTheFunctionalRequest)
{
    for (bool physical : {true, false}) {
        DiagRequestNode *node = Store({0x12,
                                       {physical ? Identifiers() : Req(0x101, {0xFE, 0x02, 0x12, 0x01})},
                                       {Sf(0x641, {0x03, 0x52, 0x01, 0x00})},
                                       physical});
        const QString expected = QStringLiteral("641 03 52 01 00 ") + Blanks(12) + " No Data Failure Record Is Found" +
                                 (physical ? "\r\n" : "\r\n\r\n") + resplog::DumpHeadFull(114, 114) +
                                 resplog::ClosingRule(114);
        EXPECT_TRUE(Log(node).endsWith(expected)) << physical;
    }
}

TEST_F(RespGmFailureRecords, NoResponse)
{
    DiagRequestNode *node = Store({0x12, {Identifiers()}, {}});
    EXPECT_EQ(Descriptions(Draw(node)), (QStringList{name, "No response received"}));
    EXPECT_TRUE(Log(node).endsWith(QStringLiteral("-\r\nNo response received\r\n") + resplog::ClosingRule(114)));
    // Only an answer of another identifier: shown, not lost.
    DiagRequestNode *other = Store({0x12, {Identifiers()}, {Sf(0x5E9, {0x03, 0x52, 0x01, 0x00})}});
    EXPECT_EQ(Ids(Draw(other)), (QStringList{"241", "5E9"}));
}

TEST_F(RespGmFailureRecords, NegativeAnswer)
{
    DiagRequestNode *node = Store({0x12, {Identifiers()}, {Neg(0x641, 0x12, 0x31)}});
    EXPECT_EQ(Descriptions(Draw(node)), (QStringList{name, "Failure Record Out Of Range"}));
    EXPECT_TRUE(Log(node).contains(QStringLiteral("641 03 7F 12 31 ") + Blanks(12) + " Failure Record Out Of Range\r\n"));
}

TEST_F(RespGmFailureRecords, ThePayloadStopsAtItsBuffer)
{
    // 720 consecutive frames of 7 bytes would give 5043 bytes: 5000 are kept, 1250 groups.
    Stored s{0x12, {Identifiers()}, {Ff(0x641, {0x10, 0xFF, 0x52, 0x01, 0x00, 0x01, 0x01, 0x23})}};
    for (int i = 0; i < 720; ++i)
        s.responses.push_back(Cf(0x641, {uint8_t(0x20 | ((i + 1) & 0x0F)), 0x05, 0x02, 0x04, 0x56, 0x1A, 0x03, 0x20}));
    const RespDisplay d = Draw(Store(s));
    EXPECT_EQ(d.astrHex.size(), 1250);
    EXPECT_EQ(d.astrHex.last(), QStringLiteral("56 1A 03 "));
}

TEST_F(RespGmFailureRecords, RecordGolden)
{
    DiagRequestNode *node = Store({0x12,
                                   {Identifiers()},
                                   {Ff(0x641, {0x10, 0x0E, 0x52, 0x01, 0x00, 0x01, 0x01, 0x23}), Fc(0x241),
                                    WithUsdt(Cf(0x641, {0x21, 0x05, 0x02, 0x04, 0x56, 0x1A, 0x03, 0x20}), 0x02),
                                    Cf(0x641, {0x22, 0x04})}});
    node->nRequestTime = 5000;
    node->nResponseTime = 7000;
    ExpectGolden(Log(node), "gm-failure-record.txt");
}

TEST_F(RespGmFailureRecords, WithoutTheRequestsBytesNoIdentifierReadAndNoDtc)
{
    // No request record: the answer is read as the record of a DTC, with no DTC text.
    DiagRequestNode *bare = Store({0x12, {}, {Sf(0x641, {0x03, 0x52, 0x01, 0x00})}});
    EXPECT_EQ(Descriptions(Draw(bare)),
              QStringList{"Read Failure Record By Parameter Is Successful For The Above DTC Code"});
    // A request record that ends before the failure type byte: no DTC text.
    DiagRequestNode *cut = Store({0x12, {Req(0x241, {0x05, 0x12, 0x02, 0x01, 0x04, 0x56})}, {}});
    EXPECT_EQ(Descriptions(Draw(cut)), (QStringList{"", "No response received"}));
}
