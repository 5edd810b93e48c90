// The OBD records of the diagnostic response log: request and response sections, the payload table and the
// decoded section with one block per answering ECU, written in the OBD log mode.
#include "DiagTestSupport.h"
#include "GmStoredRequests.h"
#include "RespGmTestSupport.h"

#include "diagnostics/RespObdIdRows.h"
#include "diagnostics/obd/ObdDtcRespList.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "diagnostics/ui/RespView.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace gm_test;

namespace {

// Reads a whole file from the obd test data. A file that cannot be opened gives an empty array and
// no failure here, so a missing fixture shows up only later, as names missing from the records.
QByteArray Fixture(const char *name)
{
    QFile f(QStringLiteral(TAVORLIN_TESTDATA_DIR "/obd/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The counts passed in the tests are what is left of a column. The frame bytes with a three-digit
// identifier fill 28 characters (4 + 8 * 3), the hex payload 36 (12 * 3) and the decimal payload
// 48 (12 * 4). A row of five payload bytes therefore has 36 - 15 = 21 blanks after its hex part
// and 48 - 20 = 28 after its decimals.
QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }
QString Dashes(int n) { return QString(n, QLatin1Char('-')); }
// Gives the table head as a QString, so that its size() counts in the same units as the positions
// indexOf() finds in a record.
QString DumpHeadShortText() { return resplog::DumpHeadShort(); }

// Gives each test its own profile files and an open view. Blocks that depend on stored values take
// them from this view's ECU and trouble-code lists, which the tests fill by hand or through a
// decoder hook.
class RespObdLog : public RespGmTest {
protected:
    // The order matters: the files are written first, then the cache is cleared and the protocol
    // mode set, and the view is created last, when all it may look up is in place.
    void SetUp() override
    {
        RespGmTest::SetUp();
        WriteFile(QStringLiteral("VXISODiagInput.ini"), Fixture("VXISODiagInput.ini"));
        WriteFile(QStringLiteral("VXISODiagConfig.ini"), Fixture("VXISODiagConfig.ini"));
        // The keys show how a response code is looked up: in hex without a leading zero. Code 0x31
        // finds the key 31 and code 0x0A finds the key A, not 0A.
        WriteFile(QStringLiteral("VXISODiagErrors.ini"),
                  "[Response code parameter defination]\r\n31=Request Out Of Range\r\nA=Code Ten\r\n");
        WriteFile(QStringLiteral("VXISO1850DiagConfig.ini"), "[O2Sensor - If PID$13Supported]\r\nBIT1=Bank 1 Sensor 1\r\n");
        // The same file names are rewritten for every test, so entries cached from earlier
        // contents must go before anything is looked up.
        platform::PrivateProfile::ClearCache();
        CDiagGlobalsMgr::GetInstance()->m_nProtocolMode = 1;
        view = std::make_unique<CRespView>();
    }
    void TearDown() override
    {
        // Two tests install a mode $09 hook that captures the fixture and writes into its view.
        // The hook table outlives the test, so the hook is taken out before the view is destroyed.
        respobd::SetModeHooks(0x09, {});
        view.reset();
        CDiagGlobalsMgr::GetInstance()->m_nProtocolMode = 0;
        CDiagGlobalsMgr::GetInstance()->m_pSelectedRequest = nullptr;
        RespGmTest::TearDown();
    }
    // Stores a request with its answers and sets the step, which counts from zero: 0 is step 1,
    // the question which identifiers are supported, and 1 is step 2, the reading of values. The
    // tests pass protocol 4 together with six-digit J1850 identifiers and keep the default 1 for
    // CAN.
    DiagRequestNode *Obd(uint8_t mode, uint8_t step, std::vector<Rec> requests, std::vector<Rec> responses,
                         uint32_t protocol = 1)
    {
        DiagRequestNode *node = Store({mode, std::move(requests), std::move(responses), false, protocol});
        node->nObdStep = step;
        return node;
    }
    static QString Record(const DiagRequestNode *node) { return resplog::Record(*node, 1); }
    std::unique_ptr<CRespView> view;
    const QString mode01 = QStringLiteral("Request current powertrain diagnostic data");
};

} // namespace

// With no answer stored the record ends in the "No response received" line, and writing it must
// not touch the selected request. A record with an answer does change the selection, as the next
// test shows.
TEST_F(RespObdLog, NoResponseLeavesTheLogModeAlone)
{
    DiagRequestNode *other = Obd(0x01, 0, {Req(0x7DF, {0x02, 0x01, 0x00})}, {});
    CDiagGlobalsMgr::GetInstance()->m_pSelectedRequest = other;
    // The second request line begins with 0x21, as a consecutive frame does, so it gets no service
    // name. Its 10 characters and 18 blanks reach the same column 28 as the 13 and 15 of the first
    // line.
    DiagRequestNode *node = Obd(0x01, 0, {WithUsdt(Req(0x7DF, {0x02, 0x01, 0x00}), 1), Req(0x7DF, {0x21, 0x00})}, {});
    const QString record = Record(node);
    EXPECT_TRUE(record.endsWith(QStringLiteral("\r\nRequest Information\t:") + Dashes(89) + "\r\n7DF 02 01 00 " +
                                Blanks(15) + " " + mode01 + " With USDT Timeout Error\r\n7DF 21 00 " + Blanks(18) +
                                "\r\n\r\nResponse Information\t:" + Dashes(89) + "\r\nNo response received\r\n" +
                                resplog::ClosingRule(114)));
    // The selection still points at the other node, not at the one just written.
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_pSelectedRequest, other);
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_bShowSelectedRecord, 0u);
}

TEST_F(RespObdLog, TheExampleRecordOfModeOne)
{
    DiagRequestNode *node = Obd(0x01, 0, {Req(0x7DF, {0x02, 0x01, 0x00})},
                                {Sf(0x7E8, {0x06, 0x41, 0x00, 0xBE, 0x1F, 0xA8, 0x13, 0x00})});
    // Fixed times keep the record the same from run to run, which the comparison with the golden
    // file at the end relies on.
    node->nRequestTime = 1000;
    node->nResponseTime = 2500;
    const QString record = Record(node);
    // The eight bytes fill the 28 characters completely, so only the separating blank is left
    // before the name.
    EXPECT_TRUE(record.contains(QStringLiteral("7E8 06 41 00 BE 1F A8 13 00  ") + mode01 + " Successful\r\n"));
    // The payload row starts after the length byte 06 and the service byte 41. The last 00 lies
    // outside the length of six but is shown all the same, because the row takes the bytes of the
    // frame: six of them, 18 characters of hex and 24 of decimals.
    EXPECT_TRUE(record.contains(QStringLiteral("00 BE 1F A8 13 00 ") + Blanks(18) + "000 190 031 168 019 000 " +
                                Blanks(24) + "\r\n\r\n"));
    EXPECT_TRUE(record.contains(QStringLiteral("For ECU 7E8\r\n") + Dashes(19) + "\r\nFor Id 00\r\n" + Dashes(19)));
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_bShowSelectedRecord, 0u);
    // Writing a record that has an answer leaves its node as the selected request.
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_pSelectedRequest, node);
    ExpectGolden(record, "obd-mode01-record.txt");
}

TEST_F(RespObdLog, NegativeAndSegmentedAnswersAndTwoEcus)
{
    // The segmented answer of 7E9 has the length 0x0B: six bytes in the first frame (41 00 98 18
    // 00 01) and five in the consecutive one (20 80 00 00 00). It carries two groups, identifier
    // 00 and identifier 20, and the group boundary falls on the frame boundary. The two negative
    // answers and the flow control frame stand around it to prove that they add lines but no
    // decoded data.
    DiagRequestNode *node =
        Obd(0x01, 0, {Req(0x7DF, {0x02, 0x01, 0x00})},
            {Neg(0x7EA, 0x01, 0x31), Neg(0x7EB, 0x01, 0x0A), Ff(0x7E9, {0x10, 0x0B, 0x41, 0x00, 0x98, 0x18, 0x00, 0x01}),
             Fc(0x7E1), Cf(0x7E9, {0x21, 0x20, 0x80, 0x00, 0x00, 0x00}), Sf(0x7E8, {0x06, 0x41, 0x00, 0x80, 0x00, 0x00, 0x01})});
    const QString record = Record(node);
    EXPECT_TRUE(record.contains(QStringLiteral("7EA 03 7F 01 31 ") + Blanks(12) + " Request Out Of Range\r\n"));
    EXPECT_TRUE(record.contains(QStringLiteral("7EB 03 7F 01 0A ") + Blanks(12) + " Code Ten\r\n"));
    // The result text stands on the first frame of a segmented answer. The flow control and
    // consecutive frames have blanks only.
    EXPECT_TRUE(record.contains(QStringLiteral("7E9 10 0B 41 00 98 18 00 01  ") + mode01 + " Successful\r\n"));
    EXPECT_TRUE(record.contains(QStringLiteral("7E1 30 00 00 ") + Blanks(15) + "\r\n"));
    EXPECT_TRUE(record.contains(QStringLiteral("7E9 21 20 80 00 00 00 ") + Blanks(6) + "\r\n"));
    const QString table = DumpHeadShortText();
    const int at = record.indexOf(table);
    ASSERT_GE(at, 0);
    // Everything after the table head, so that startsWith() also proves that no row comes before
    // the first expected one.
    const QString rows = record.mid(at + table.size());
    // A first frame loses its two length bytes and the service byte, a consecutive frame only its
    // sequence byte 21. The answers of 7EA and 7EB come earlier in the list but give no row, nor
    // does the flow control frame.
    EXPECT_TRUE(rows.startsWith(QStringLiteral("00 98 18 00 01 ") + Blanks(21) + "000 152 024 000 001 " + Blanks(28) +
                                "\r\n\r\n20 80 00 00 00 " + Blanks(21) + "032 128 000 000 000 " + Blanks(28) +
                                "\r\n\r\n00 80 00 00 01 "));
    // An ECU that answered only negatively gets no block.
    EXPECT_FALSE(record.contains(QStringLiteral("For ECU 7EA")));
    EXPECT_FALSE(record.contains(QStringLiteral("For ECU 7EB")));
    EXPECT_EQ(record.count(QStringLiteral("For ECU 7E9")), 1);
    // The blocks follow the order of the answers and not the identifiers: 7E9 answered before 7E8.
    EXPECT_LT(record.indexOf(QStringLiteral("For ECU 7E9")), record.indexOf(QStringLiteral("For ECU 7E8")));
    // The bits of a group count from the top bit of its first byte. In group 20 the data 80 00 00
    // 00 sets the first bit, which is identifier 20 + 1 = 21.
    EXPECT_TRUE(record.contains(QStringLiteral("For Id 20\r\n") + Dashes(19) +
                                "\r\n21 - Distance traveled with malfunction indicator lamp on\r\n\r\n"));
}

TEST_F(RespObdLog, PidBlocksByStep)
{
    // The ECU store as the decoders leave it: groups 00, 20 and C0 and a value.
    ObdEcuRecord *ecu = view->m_pObdEcuList->AddEcu(0x7E8);
    // The first three identifiers are group identifiers, whose data are bit masks. 0D is a plain
    // value, and its first byte 0x80 is read below as the speed 128.
    for (uint8_t id : {0x00, 0x20, 0xC0, 0x0D}) {
        ObdEcuEntry *e = CObdEcuRespList::FindEntryByIdAndIndex(ecu, id, 0);
        e->abData[0] = 0x80;
        e->abData[3] = 0x01;
    }
    // The entries were filled directly, so the count that tells how many of them are valid has to
    // be set by hand.
    ecu->m_nEntryCount = 4;
    // Answers the decoder refuses leave the store as it is.
    DiagRequestNode *step1 = Obd(0x01, 0, {Req(0x7DF, {0x02, 0x01, 0x00})}, {WithUsdt(Sf(0x7E8, {0x02, 0x41, 0x00}), 0)});
    const QString one = Record(step1);
    for (const char *head : {"For Id 00\r\n", "For Id 20\r\n", "For Id C0\r\n"})
        EXPECT_TRUE(one.contains(QLatin1String(head))) << head;
    // Step 1 lists groups only. The value stored under 0D belongs to step 2 and is left out.
    EXPECT_FALSE(one.contains(QStringLiteral("For Id 0D")));
    DiagRequestNode *step2 = Obd(0x01, 1, {Req(0x7DF, {0x02, 0x01, 0x0D})}, {Sf(0x7E8, {0x03, 0x41, 0x0D, 0x80})});
    const QString two = Record(step2);
    // In step 2 it is the other way round: the stored groups are passed over and the value is
    // shown.
    EXPECT_FALSE(two.contains(QStringLiteral("For Id 00")));
    EXPECT_TRUE(two.contains(QStringLiteral("For Id 0D\r\n") + Dashes(19) + "\r\nVehicle speed: 128 km/h\r\n\r\n"));
}

TEST_F(RespObdLog, ModeTwoHeadsInLowerCaseAndModeFourRows)
{
    // Mode $02 writes the ECU identifier of the block head in lower case, 7e8, while its
    // neighbours in mode $01 use 7E8. The texts are compared exactly, so the difference has to be
    // kept.
    DiagRequestNode *two = Obd(0x02, 0, {Req(0x7DF, {0x02, 0x02, 0x00})}, {Sf(0x7E8, {0x03, 0x42, 0x00, 0x00})});
    EXPECT_TRUE(Record(two).contains(QStringLiteral("For ECU 7e8\r\n") + Dashes(19) + "\r\n"));
    // This mode $04 answer is the service byte 44 alone. The table still gets one row, made of the
    // empty hex and decimal columns.
    DiagRequestNode *four = Obd(0x04, 0, {Req(0x7DF, {0x01, 0x04})}, {Sf(0x7E8, {0x01, 0x44})});
    const QString record = Record(four);
    EXPECT_TRUE(record.endsWith(resplog::DumpHeadFull(114, 114) + Blanks(36) + Blanks(48) + "\r\n\r\n" +
                                resplog::ClosingRule(114)));
    EXPECT_FALSE(record.contains(QStringLiteral("For ECU")));
    // An answer without payload gets no empty Ascii section.
    EXPECT_FALSE(record.contains(QStringLiteral("\r\nAscii\r\n") + Dashes(114) + "\r\n\r\n"));
    // With payload bytes the Ascii column follows the decimals: 0x41 is 065 and the letter A.
    DiagRequestNode *fourAscii = Obd(0x04, 0, {Req(0x7DF, {0x01, 0x04})}, {Sf(0x7E8, {0x03, 0x44, 0x41, 0x00})});
    EXPECT_TRUE(Record(fourAscii).contains(QStringLiteral("41 00 ") + Blanks(30) + "065 000 " + Blanks(40) + "A \r\n\r\n"));
}

TEST_F(RespObdLog, TroubleCodeRecordsOverCanAndJ1850)
{
    // This test installs no mode hooks, so the trouble code of 7E8 is put into the store by hand.
    // The bytes 01 43 read as P0143.
    ObdDtcRecord *dtc = view->m_pObdDtcList->AddEcu(0x7E8);
    dtc->m_nItemCount = 1;
    dtc->m_abData[0] = 0x01;
    dtc->m_abData[1] = 0x43;
    for (uint8_t mode : {0x03, 0x07, 0x0A}) {
        // The CAN answers carry a count after the service byte: one code from 7E8, none from 7E9.
        // Nothing is stored for 7E9, so its block is the head alone.
        DiagRequestNode *can = Obd(mode, 0, {Req(0x7DF, {0x01, mode})},
                                   {Sf(0x7E8, {0x04, uint8_t(mode + 0x40), 0x01, 0x01, 0x43}),
                                    Sf(0x7E9, {0x02, uint8_t(mode + 0x40), 0x00})});
        const QString record = Record(can);
        EXPECT_TRUE(record.contains(QStringLiteral("For ECU 7E8\r\n") + Dashes(21) + "\r\nP0143\r\n\r\nFor ECU 7E9\r\n" +
                                    Dashes(21) + "\r\n" + resplog::ClosingRule(114)))
            << int(mode);
        // Writing the record leaves the view without a selected ECU.
        EXPECT_EQ(view->m_nSelectedEcuId, 0u);
    }
    // Over J1850 every trouble-code mode gives each answer its block, a negative one the head alone.
    for (uint8_t mode : {0x03, 0x07, 0x0A}) {
        // J1850 answers have neither a length byte nor a count of codes. The store holds nothing
        // for 486B18 here, so its P0143 comes from the answer's own bytes 01 43.
        DiagRequestNode *j1850 = Obd(mode, 0, {Req(0x686AF1, {mode})},
                                     {Rec{0x486B10, {0x7F, mode, 0x31}, Kind::Negative},
                                      Sf(0x486B18, {uint8_t(mode + 0x40), 0x01, 0x43})},
                                     4);
        const QString record = Record(j1850);
        EXPECT_TRUE(record.contains(QStringLiteral("For ECU 486B10\r\n") + Dashes(21) + "\r\nFor ECU 486B18\r\n" +
                                    Dashes(21) + "\r\nP0143\r\n\r\n"))
            << int(mode) << record.toStdString();
        // J1850 payload rows start after the service byte.
        EXPECT_TRUE(record.contains(resplog::DumpHeadShort() + "01 43 " + Blanks(30) + "001 067 " + Blanks(40) + "\r\n\r\n"))
            << int(mode);
    }
}

TEST_F(RespObdLog, MonitorResultsOverJ1850)
{
    // The entry is counted but never filled. The numbers in the expected blocks come from the
    // answer bytes, not from the store.
    ObdEcuRecord *ecu = view->m_pObdEcuList->AddEcu(0x486B10);
    ecu->m_nEntryCount = 1;
    struct Case {
        std::vector<uint8_t> bytes;
        const char *block;
    };
    // After the service byte 46 and the test identifier come the component byte, the value and the
    // limit, both with the high byte first. The top bit of the component byte makes the limit a
    // minimum: 81 00 05 00 10 is 5 against a minimum of 16 and fails. Without that bit it is a
    // maximum: 01 01 05 00 10 is 0x0105 = 261 against 16 and fails too. An answer that ends before
    // its limit shows the component only.
    const Case cases[] = {
        {{0x46, 0x01, 0x81, 0x00, 0x05, 0x00, 0x10},
         "Component ID :81\r\nTest Value :5\r\nTest Limit :16\r\n"
         "Test fails, test value is lesser than minimum test limit\r\n\r\n\r\n"},
        {{0x46, 0x01, 0x01, 0x01, 0x05, 0x00, 0x10},
         "Component ID :01\r\nTest Value :261\r\nTest Limit :16\r\n"
         "Test fails, test value is greater than maximum test limit\r\n\r\n\r\n"},
        {{0x46, 0x01, 0x81, 0x00, 0x05}, "Component ID :81\r\n\r\n\r\n"},
        // A value equal to its limit passes either kind of limit.
        {{0x46, 0x01, 0x02, 0x01, 0x23, 0x01, 0x23}, "Component ID :02\r\nTest Value :291\r\nTest Limit :291\r\n\r\n\r\n"},
        {{0x46, 0x01, 0x83, 0x00, 0x45, 0x00, 0x45}, "Component ID :83\r\nTest Value :69\r\nTest Limit :69\r\n\r\n\r\n"},
    };
    for (const Case &c : cases) {
        DiagRequestNode *node = Obd(0x06, 1, {Req(0x686AF1, {0x06, 0x01})}, {Sf(0x486B10, c.bytes)}, 4);
        // The closing rule is part of the comparison, so extra text after the block would fail the
        // test.
        EXPECT_TRUE(Record(node).contains(QStringLiteral("For ECU 486B10\r\n") + Dashes(7) + "\r\n" +
                                          QLatin1String(c.block) + "\r\n" + QString(114, QLatin1Char('='))))
            << Record(node).toStdString();
    }
}

TEST_F(RespObdLog, VehicleInformationIsDecodedBeforeItsBlocks)
{
    // A mode $09 decoder: the answer's INFOTYPE and its characters into the trouble-code store.
    respobd::ModeHooks h;
    // Looks for the ECU before adding it, so that a second answer overwrites the one record
    // instead of creating another.
    h.decodeCan = [this](DiagRequestNode *, const DiagFrameRecord &r) {
        ObdDtcRecord *d = view->m_pObdDtcList->FindEcu(r.nIdentifier);
        if (d == nullptr)
            d = view->m_pObdDtcList->AddEcu(r.nIdentifier);
        // In the single frame 07 49 04 01 41 41 41 the INFOTYPE is byte 2, and the characters
        // start at byte 4: 7 - 4 = 3 of them. The hook therefore needs frames of at least four
        // bytes.
        d->m_nInfoType = r.abData[2];
        d->m_nItemCount = 1;
        d->m_nBytesStored = r.nLength - 4;
        std::copy(r.abData + 4, r.abData + r.nLength, d->m_abData);
    };
    respobd::SetModeHooks(0x09, h);
    // The added section tells how INFOTYPE 04 is written: three ASCII characters behind the label
    // CALID.
    WriteFile(QStringLiteral("VXISODiagInput.ini"),
              Fixture("VXISODiagInput.ini") + "\r\n[ITID04]\r\nNumOfBytes=3\r\nNumOfFormats=1\r\nFormat0=1,3,CALID,\r\n"
                                              "Format0-Data=ASCII\r\n");
    platform::PrivateProfile::ClearCache();
    DiagRequestNode *shown = Obd(0x09, 1, {Req(0x7DF, {0x02, 0x09, 0x04})}, {Sf(0x7E8, {0x07, 0x49, 0x04, 0x01, 'A', 'A', 'A'})});
    // Puts AAA into the store, as if another record were being shown. The record written next has
    // to decode its own answer first, or its block would show AAA instead of BBB.
    h.decodeCan(shown, *shown->pResponseFrames);
    DiagRequestNode *saved = Obd(0x09, 1, {Req(0x7DF, {0x02, 0x09, 0x04})}, {Sf(0x7E8, {0x07, 0x49, 0x04, 0x01, 'B', 'B', 'B'})});
    const QString record = Record(saved);
    EXPECT_TRUE(record.contains(QStringLiteral("For ID 04\r\n") + Dashes(24) + "\r\nCALID  BBB \r\n"));
    EXPECT_FALSE(record.contains(QStringLiteral("For ECU")));
    EXPECT_TRUE(record.contains(QStringLiteral("04 01 42 42 42 ") + Blanks(21) + "004 001 066 066 066 " + Blanks(28) + "\r\n\r\n" +
                                Dashes(114) + "\r\nAscii"));
    // This record closes with a rule of 79 characters, not the 114 of the other modes.
    EXPECT_TRUE(record.endsWith(resplog::ClosingRule(79)));

    // What the view had drawn into the log text before is not written with the values.
    CDiagGlobalsMgr::GetInstance()->m_strRespViewText = QStringLiteral("left over");
    EXPECT_FALSE(Record(saved).contains(QStringLiteral("left over")));
    // Without a request record no INFOTYPE is known: the values get no block.
    DiagRequestNode *bare = Obd(0x09, 1, {}, {Sf(0x7E8, {0x07, 0x49, 0x04, 0x01, 'C', 'C', 'C'})});
    EXPECT_FALSE(Record(bare).contains(QStringLiteral("For ID"))) << Record(bare).toStdString();
}

// A vehicle information answer cut before its last frame, or broken off, is decoded nowhere in the log: its
// characters, which the decoder stored while its frames came, get no block; the whole answer gets its block.
TEST_F(RespObdLog, ACutVehicleInformationAnswerIsNotDecoded)
{
    respobd::ModeHooks h;
    // Stores from the first frame only. Its two length bytes move everything up by one against a
    // single frame: the INFOTYPE is byte 3 and the characters are bytes 5 to 7.
    h.decodeCan = [this](DiagRequestNode *, const DiagFrameRecord &r) {
        if (r.abData[0] != 0x10)
            return;
        ObdDtcRecord *d = view->m_pObdDtcList->FindEcu(r.nIdentifier);
        if (d == nullptr)
            d = view->m_pObdDtcList->AddEcu(r.nIdentifier);
        d->m_nInfoType = r.abData[3];
        d->m_nItemCount = 1;
        d->m_nBytesStored = 3;
        std::copy(r.abData + 5, r.abData + 8, d->m_abData);
    };
    respobd::SetModeHooks(0x09, h);
    WriteFile(QStringLiteral("VXISODiagInput.ini"),
              Fixture("VXISODiagInput.ini") + "\r\n[ITID04]\r\nNumOfBytes=3\r\nNumOfFormats=1\r\nFormat0=1,3,CALID,\r\n"
                                              "Format0-Data=ASCII\r\n");
    platform::PrivateProfile::ClearCache();
    // The answer state and the result text it must give. Only state 0 lets the block through.
    const struct Row {
        const char *what;
        uint8_t state;
        const char *result;
    } rows[] = {{"whole", 0, " Successful"},
                {"ended before its last frame", 3, " Incomplete: Answer Ended Before Its Last Frame"},
                {"broken off", 2, " Failed: Answer Broken Off (Wrong Sequence Number)"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // The length 0x0B covers 49 04 01, XYZ and QRSTU. The hook stores just XYZ, so that is
        // what the block of the whole answer shows.
        DiagRequestNode *node = Obd(0x09, 1, {Req(0x7E0, {0x02, 0x09, 0x04})},
                                    {Ff(0x7E8, {0x10, 0x0B, 0x49, 0x04, 0x01, 'X', 'Y', 'Z'}), Fc(0x7E0),
                                     Cf(0x7E8, {0x21, 'Q', 'R', 'S', 'T', 'U'})});
        // The state is kept on the first response frame and has to be set before the record is
        // written.
        node->pResponseFrames->nAnswerState = row.state;
        h.decodeCan(node, *node->pResponseFrames); // as the frames came
        const QString record = Record(node);
        const bool whole = row.state == 0;
        EXPECT_TRUE(record.contains(QStringLiteral("Request vehicle information") + QLatin1String(row.result) + "\r\n"))
            << record.toStdString();
        EXPECT_EQ(record.contains(QStringLiteral("For ID 04\r\n") + Dashes(24) + "\r\nCALID  XYZ \r\n"), whole)
            << record.toStdString();
        // XYZ is in the store in all three rows, so its absence from the record shows that the
        // state was looked at.
        EXPECT_EQ(record.contains(QStringLiteral("For ID")), whole);
        EXPECT_EQ(record.contains(QStringLiteral("XYZ")), whole);
    }
}

TEST_F(RespObdLog, ModeFiveRecord)
{
    g_astrChannelNames[0] = QStringLiteral("J1850 VPWM");
    ObdEcuRecord *ecu = view->m_pObdEcuList->AddEcu(0x486B10);
    // Identifier 00 and index 1 are the two bytes that follow the service byte in the request and
    // in both answers.
    ObdEcuEntry *e = CObdEcuRespList::FindEntryByIdAndIndex(ecu, 0x00, 1);
    e->abData[0] = 0x80;
    ecu->m_nEntryCount = 1;
    // Two answers of one ECU, first a plain frame and then a single frame, to show that the start
    // of a payload row depends on what came before.
    DiagRequestNode *node = Obd(0x05, 0, {Req(0x686AF1, {0x05, 0x00, 0x01})},
                                {Plain(0x486B10, {0x45, 0x00, 0x01, 0x80}), Sf(0x486B10, {0x45, 0x00, 0x01, 0x80, 0x00, 0x00, 0x00})},
                                4);
    const QString record = Record(node);
    EXPECT_TRUE(record.contains(QStringLiteral("Channel Name\t\t: J1850 VPWM\r\n")));
    EXPECT_TRUE(record.contains(QStringLiteral("Request Information\t:") + Dashes(89)));
    // With a six-digit identifier the frame column is 7 + 24 = 31 characters wide: 16 are used and
    // 15 left blank.
    EXPECT_TRUE(record.contains(QStringLiteral("686AF1 05 00 01 ") + Blanks(15) + " "));
    // Byte 0 shown until a single frame was met, then byte 1.
    EXPECT_TRUE(record.contains(resplog::DumpHeadShort() + "45 00 01 80 " + Blanks(24) + "069 000 001 128 " + Blanks(32) +
                                "\r\n00 01 80 00 00 00 "));
    // Both answers come from the same ECU and share one block.
    EXPECT_EQ(record.count(QStringLiteral("For ECU 486b10\r\n") + Dashes(19) + "\r\n"), 1);
    EXPECT_TRUE(record.contains(QStringLiteral("Bank 1 Sensor 1\r\n\r\n---------------------\r\n\r\n")));
    EXPECT_TRUE(record.endsWith(resplog::ClosingRule(114)));
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_bShowSelectedRecord, 0u);
}

TEST_F(RespObdLog, ModeEightHeadsEveryEntryAndNamesOnlyInStepOne)
{
    respobd::ModeHooks h;
    // Returns the identifier as a decimal number, so the expected text shows directly which bit
    // position and group base were passed in.
    h.idName = [](unsigned p, unsigned base, uint8_t) { return QStringLiteral("TID %1").arg(base + p); };
    respobd::SetModeHooks(0x08, h);
    ObdEcuRecord *ecu = view->m_pObdEcuList->AddEcu(0x7E8);
    ObdEcuEntry *e = CObdEcuRespList::FindEntryByIdAndIndex(ecu, 0x00, 0);
    // 0x40 is the second bit from the top, so the position is 2 and, with the base 0, the name is
    // TID 2.
    e->abData[0] = 0x40;
    ecu->m_nEntryCount = 1;
    // The stored entry gets its head in both steps. In step 2 the list of names is left out and
    // the closing rule follows at once.
    for (uint8_t step : {0, 1}) {
        DiagRequestNode *node = Obd(0x08, step, {Req(0x7DF, {0x02, 0x08, 0x00})}, {Sf(0x7E8, {0x02, 0x48, 0x00})});
        const QString record = Record(node);
        EXPECT_TRUE(record.contains(QStringLiteral("For ECU 7E8\r\n") + Dashes(19) + "\r\nFor ID 00\r\n" + Dashes(20) +
                                    "\r\n" + (step == 0 ? QStringLiteral("TID 2\r\n\r\n") : QString()) +
                                    resplog::ClosingRule(114)))
            << int(step);
        // The payload rows of mode $08 end with one line break.
        EXPECT_TRUE(record.contains(QStringLiteral("00 ") + Blanks(33) + "000 " + Blanks(44) + "\r\n" + Dashes(114)));
    }
    // The fixture's TearDown removes the mode $09 hooks only, so this mode is cleared here.
    respobd::SetModeHooks(0x08, {});
}

TEST_F(RespObdLog, J1850DecodePassAndBlocksOfEachAnswer)
{
    std::vector<std::pair<uint8_t, uint32_t>> calls; // mode, length
    std::vector<std::pair<bool, int>> order;          // a later answer of the request, its index
    respobd::ModeHooks h;
    // The hook captures the two local vectors by reference. It must be removed from all three
    // modes before the test returns, which happens further down.
    h.decodeJ1850 = [&calls, &order](DiagRequestNode *node, const DiagFrameRecord &r, bool notFirst, int index) {
        calls.emplace_back(node->nSid, r.nLength);
        order.emplace_back(notFirst, index);
    };
    for (uint8_t mode : {0x05, 0x08, 0x09})
        respobd::SetModeHooks(mode, h);
    // Mode $08 over J1850: decoded in step 1 only.
    for (uint8_t step : {0, 1}) {
        calls.clear();
        Record(Obd(0x08, step, {Req(0x686AF1, {0x08, 0x00})}, {Sf(0x486B10, {0x48, 0x00, 0x40})}, 4));
        EXPECT_EQ(calls.size(), step == 0 ? 1u : 0u) << int(step);
    }
    // Mode $05: every record with data bytes; an ECU without a store record gets its head alone.
    calls.clear();
    // The three answers have one, seven and no bytes. The decoder is called for the first two,
    // while the block heads are written for the empty answer as well.
    const QString record =
        Record(Obd(0x05, 0, {Req(0x686AF1, {0x05, 0x00, 0x01})},
                   {Sf(0x486B10, {0x45}), Sf(0x486B18, {0x45, 0x00, 0x01, 0x80, 0, 0, 0}), Sf(0x486B20, {})}, 4));
    EXPECT_EQ(calls, (std::vector<std::pair<uint8_t, uint32_t>>{{0x05, 1}, {0x05, 7}}));
    EXPECT_TRUE(record.contains(QStringLiteral("For ECU 486b18\r\n") + Dashes(19) + "\r\nFor ECU 486b20\r\n"));
    // Mode $09 takes an ECU's later answers as parts of its first: the decoder is told which answer is the
    // request's first and the index of each.
    order.clear();
    Record(Obd(0x09, 0, {Req(0x686AF1, {0x09, 0x00})},
               {Sf(0x486B10, {0x49, 0x00, 0x01, 0x40, 0, 0, 0}), Sf(0x486B18, {0x49, 0x00, 0x01, 0x40, 0, 0, 0})}, 4));
    // The flag is false only for the first answer, and the index counts from zero in the order of
    // the answers.
    EXPECT_EQ(order, (std::vector<std::pair<bool, int>>{{false, 0}, {true, 1}}));
    // From here on the captured vectors are no longer reachable through the hook table.
    for (uint8_t mode : {0x05, 0x08, 0x09})
        respobd::SetModeHooks(mode, {});
    // One block per J1850 trouble-code answer.
    const QString dtcs = Record(Obd(0x03, 0, {Req(0x686AF1, {0x03})}, {Sf(0x486B18, {0x43, 0x01, 0x43})}, 4));
    EXPECT_EQ(dtcs.count(QStringLiteral("For ECU 486B18")), 1);
}
