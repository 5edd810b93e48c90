// OBD answers received over J1850 in the response view: "%06X" rows, raw lines after the service byte, the answers
// decoded by their modes, trouble codes and vehicle information from each answer's own HEX line, and the
// oxygen-sensor test texts of mode $05.
#include "DiagTestSupport.h"
#include "GmStoredRequests.h"

#include "app/MonitoringFlags.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/RespObdIdRows.h"
#include "diagnostics/RespObdJ1850.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "diagnostics/ui/JointListBox.h"
#include "diagnostics/ui/RespView.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QTreeWidget>

using namespace gm_test;

namespace {

// Checks how OBD answers over J1850 are turned into rows, without a device or simulator. Requests
// and answers are stored straight into the manager's list, and a CRespView built afterwards draws
// them; other checks call the respobd functions directly with a RowSink that collects lines. The
// settings files written by the fixture decide the texts, and the manager's m_bShowSelectedRecord
// decides whether rows go to the list or to m_strRespViewText. That state and the mode hooks
// outlive a test, so TearDown resets them.
QByteArray Fixture(const char *name)
{
    QFile f(QStringLiteral(TAVORLIN_TESTDATA_DIR "/obd/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns the rows from top to bottom, so that a comparison checks their number and order along
// with the text.
QStringList Lines(const CJointListBox *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

QStringList Items(const QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Reads the top-level rows only; row 0 is the request and the answers follow it.
QStringList Column(const QTreeWidget *t, int column)
{
    QStringList out;
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        out << t->topLevelItem(i)->text(column);
    return out;
}

// The calls a mode's J1850 decoder got: (header, not-first, index).
struct Call {
    uint32_t header;
    // False for the first answer handed to the decoder and true for later ones.
    bool notFirst;
    // Counts the answers handed to the decoder, not the rows in the frame list.
    int index;
    bool operator==(const Call &) const = default;
};

class RespObdJ1850 : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        // The added sections cover edge cases of the vehicle information: 04 has one ASCII entry,
        // 01 has two entries of different kinds and start positions, and 07 has a byte count that
        // is no number.
        WriteFile(QStringLiteral("VXISODiagInput.ini"),
                  Fixture("VXISODiagInput.ini") +
                      "\r\n[ITID04]\r\nNumOfBytes=1\r\nFormat0=1,0,Calibration:\r\nFormat0-Data=ASCII\r\n"
                      "[ITID01]\r\nNumOfBytes=2\r\nFormat0=1,0,Count \r\nFormat0-Data=Decimal\r\n"
                      "Format1=3,0,Hex \r\nFormat1-Data=Hex\r\n"
                      "[ITID07]\r\nNumOfBytes=abc\r\nFormat0=1,0,Cap\r\nFormat0-Data=ASCII\r\n");
        WriteFile(QStringLiteral("VXISODiagConfig.ini"), Fixture("VXISODiagConfig.ini"));
        // Some entries are decoys. BIT12 must lose to BITC for sensor 0x0C, and BIT15 under TestID
        // 01 must not be used for test id 0x15, whose name stands under TestID 00.
        WriteFile(QStringLiteral("VXISO1850DiagConfig.ini"),
                  "[O2Sensor - If PID$13Supported]\r\nBIT1=Bank 1 Sensor 1\r\nBIT16=Bank 4 Sensor 4\r\n"
                  "BIT10=Bank 2 Sensor 2\r\nBIT11=Bank 2 Sensor 3\r\nBITC=Bank 3 Sensor 1\r\nBIT12=wrong key\r\n"
                  "[O2Sensor - If PID$1DSupported]\r\nBIT1=Bank 1 Sensor 1 (4 banks)\r\n"
                  "[TestID 00]\r\nBIT05=TID05Rich to lean sensor threshold voltage\r\n"
                  "BIT06=TID06Lean to rich sensor switch time\r\nBIT15=TID15Sensor period\r\n"
                  "[TestID 01]\r\nBIT15=TID15wrong section\r\n");
        // Three formats: a scaled one with a single value, a scaled one with limits, and one that
        // is too short to hold a factor and a unit.
        WriteFile(QStringLiteral("VXISO1850DiagInput.ini"),
                  "[Test ID05]\r\nFormat=0,0,0.005, V\r\nFormat-Data=Constant\r\n"
                  "[Test ID06]\r\nFormat=0,0,0.004, s\r\nFormat-Data=Calculated\r\n"
                  "[Test ID07]\r\nFormat=0,0\r\nFormat-Data=Constant\r\n");
        WriteFile(QStringLiteral("VXISODiagErrors.ini"),
                  "[Response code parameter defination]\r\n12=Sub Function Not Supported\r\n");
        // Comes after the last file is written, so that no lookup is served from values cached
        // earlier.
        platform::PrivateProfile::ClearCache();
        CDiagGlobalsMgr::GetInstance()->m_nProtocolMode = 1;
        CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
        list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
        g_bOffline = 1;
    }
    void TearDown() override
    {
        // The decoders installed by Record hold a pointer to this fixture object, so they must be
        // gone before it is destroyed.
        for (uint8_t mode : {0x03, 0x05, 0x08, 0x09})
            respobd::SetModeHooks(mode, {});
        CDiagGlobalsMgr::GetInstance()->m_nProtocolMode = 0;
        // Left on, the log mode would send the rows of later tests to the text and leave their
        // lists empty.
        CDiagGlobalsMgr::GetInstance()->m_bShowSelectedRecord = 0;
        CDiagGlobalsMgr::GetInstance()->m_strRespViewText.clear();
        DiagTest::TearDown();
    }
    DiagRequestNode *J1850(uint8_t mode, uint8_t step, std::vector<Rec> responses)
    {
        // The request bytes are the mode and 00 whatever the test is about; the answers and the
        // step set below make the difference. The step is set after storing, so the view has to be
        // created after this call.
        DiagRequestNode *node = Store(*list, {mode, {Req(0x686AF1, {mode, 0x00})}, std::move(responses), true, 4});
        node->nObdStep = step;
        return node;
    }
    // A recording decoder for a mode.
    void Record(uint8_t mode)
    {
        respobd::ModeHooks h;
        // Notes the call and adds no rows, so a test sees which answers reached the decoder and
        // with what place. Only the J1850 decoder is set; the other hooks of the mode stay empty.
        h.decodeJ1850 = [this](DiagRequestNode *, const DiagFrameRecord &r, bool notFirst, int index) {
            calls.push_back({r.nIdentifier, notFirst, index});
        };
        respobd::SetModeHooks(mode, h);
    }
    CDiagRequestList *list = nullptr;
    std::vector<Call> calls;
};

} // namespace

TEST_F(RespObdJ1850, ModeOneStepOneOfTwoEcus)
{
    J1850(0x01, 0, {Sf(0x486B18, {0x41, 0x00, 0x80, 0x00, 0x00, 0x00}), Sf(0x486B10, {0x41, 0x00, 0x98, 0x18, 0x00, 0x01})});
    CRespView view;
    EXPECT_EQ(Column(view.m_lstFrames, 0), (QStringList{"686AF1", "486B18", "486B10"}));
    EXPECT_EQ(Column(view.m_lstFrames, 2).mid(1), (QStringList{"Request current powertrain diagnostic data Successful",
                                                               "Request current powertrain diagnostic data Successful"}));
    // The service byte 41 is dropped while the PID stays in the line, and the order is that of
    // reception.
    EXPECT_EQ(Lines(view.m_pHexList), (QStringList{"00 80 00 00 00 ", "00 98 18 00 01 "}));
    EXPECT_EQ(Lines(view.m_pDecList).last(), QStringLiteral("000 152 024 000 001 "));
    // Both decoded into the ECU store; the combo sorted, its first entry chosen.
    EXPECT_EQ(Items(view.m_cbEcu), (QStringList{"486B10", "486B18"}));
    EXPECT_EQ(view.m_nSelectedEcuId, 0x486B10u);
    EXPECT_EQ(Items(view.m_cbId), QStringList{"00"});
    // The rows come from the bitmap 98 18 00 01 of 486B10, counted from the highest bit as 1. 98
    // sets bits 1, 4 and 5; 18 in the second byte sets 12 and 13, which are 0C and 0D; the final
    // 01 sets bit 32, which is 20.
    EXPECT_EQ(Lines(view.m_pAsciiList), (QStringList{"01 - Monitor status since DTCs cleared", "04 - Calculated engine load",
                                                     "05 - Engine coolant temperature", "0C - Engine speed",
                                                     "0D - Vehicle speed", "20 - PIDs supported [21 - 40]"}));
    EXPECT_TRUE(view.m_cbId->isVisibleTo(&view));
}

TEST_F(RespObdJ1850, EachAnswerDecodedWithItsPlaceAndModeEightStepTwoAsText)
{
    Record(0x09);
    for (uint8_t step : {0, 1}) {
        calls.clear();
        list->RemoveAll();
        J1850(0x09, step,
              {Sf(0x486B10, {0x49, 0x02, 0x01, 0x31, 0x47, 0x31, 0x4A}), Neg(0x486B18, 0x09, 0x12),
               WithUsdt(Sf(0x486B18, {0x49, 0x02, 0x01, 0x31}), 0x02), Sf(0x486B18, {0x49, 0x02, 0x02, 0x43})});
        CRespView view;
        // Four answers are stored but two are decoded. The negative answer and the one with status
        // 02 are passed over and take no index, so the fourth answer gets index 1.
        EXPECT_EQ(calls, (std::vector<Call>{{0x486B10, false, 0}, {0x486B18, true, 1}})) << int(step);
        // The answer with status 02 still has its raw line; the negative one has none.
        EXPECT_EQ(Lines(view.m_pHexList).size(), 3);
        // Row 0 is the request, so row 2 is the negative answer; its code 12 is looked up in the
        // errors file.
        EXPECT_EQ(Column(view.m_lstFrames, 2).at(2), QStringLiteral("Sub Function Not Supported"));
    }
    Record(0x08);
    calls.clear();
    list->RemoveAll();
    J1850(0x08, 1, {Sf(0x486B10, {0x48, 0x01, 0x41, 0x42})});
    CRespView view;
    // In step 2 of this mode the view writes the text itself and leaves the installed decoder
    // alone.
    EXPECT_TRUE(calls.empty());
    // The byte 01 after the service byte is in the HEX line but not in the text: 41 42 gives "A B
    // ".
    EXPECT_EQ(Lines(view.m_pAsciiList), QStringList{"A B "});
    EXPECT_EQ(Lines(view.m_pHexList), QStringList{"01 41 42 "});
    // Each answer's text goes under the texts of the answers before it.
    list->RemoveAll();
    J1850(0x08, 1, {Sf(0x486B10, {0x48, 0x01, 0x41, 0x42}), Sf(0x486B18, {0x48, 0x01, 0x43, 0x44, 0x45})});
    CRespView two;
    EXPECT_EQ(Lines(two.m_pAsciiList), (QStringList{"A B ", "C D E "}));
}

TEST_F(RespObdJ1850, TroubleCodesFromEachAnswersOwnLine)
{
    J1850(0x03, 0, {Neg(0x486B10, 0x03, 0x12), Sf(0x486B18, {0x43, 0x01, 0x43, 0x00, 0x00, 0x00, 0x00})});
    CRespView view;
    // An ECU that answered negatively is offered as well, so the user can see that it has no
    // codes.
    EXPECT_EQ(Items(view.m_cbEcu), (QStringList{"486B10", "486B18"}));
    EXPECT_TRUE(view.m_cbEcu->isEnabled());
    EXPECT_FALSE(view.m_cbId->isVisibleTo(&view));
    EXPECT_TRUE(Lines(view.m_pAsciiList).isEmpty()); // the first ECU answered negatively
    view.m_cbEcu->setCurrentIndex(1);
    view.OnSelChangeEcuCombo();
    // Pairs of zero bytes are not filtered out on this path: 01 43 00 00 00 00 gives one real code
    // and two P0000.
    EXPECT_EQ(Lines(view.m_pAsciiList), (QStringList{"P0143", "P0000", "P0000"}));
    // Back to the ECU that answered negatively: the other ECU's codes go.
    view.m_cbEcu->setCurrentIndex(0);
    view.OnSelChangeEcuCombo();
    EXPECT_TRUE(Lines(view.m_pAsciiList).isEmpty());

    const QList<respobd::HexLineOfRow> lines{{"01 43 00 00 00 00 ", "486B18"}, {"C1 56 43 ", "486B18"},
                                             {"01 01 ", "486B10"}};
    // C1 56 splits into bits 11 for U, 00 for 0, then the digits 1, 5 and 6, giving U0156. The 43
    // left without a partner is dropped, the codes of both matching lines are joined, and the line
    // of 486B10 is left out.
    EXPECT_EQ(respobd::J1850TroubleCodes(lines, QStringLiteral("486B18")), (QStringList{"P0143", "P0000", "P0000", "U0156"}));
    // An empty ECU text matches no line.
    EXPECT_TRUE(respobd::J1850TroubleCodes(lines, QString()).isEmpty());
    // Nothing in the log mode.
    CDiagGlobalsMgr::GetInstance()->m_bShowSelectedRecord = 1;
    QStringList ascii{"kept"};
    respobd::RowSink sink(&ascii);
    // The row already in the list must survive: in this mode the function neither adds to the list
    // nor clears it.
    respobd::ShowJ1850TroubleCodes(lines, QStringLiteral("486B18"), sink);
    EXPECT_EQ(ascii, QStringList{"kept"});
}

TEST_F(RespObdJ1850, VehicleInformation)
{
    J1850(0x09, 1,
          {Sf(0x486B10, {0x49, 0x02, 0x01, 0x31, 0x47, 0x31, 0x4A}), Neg(0x486B18, 0x09, 0x12),
           Sf(0x486B10, {0x49, 0x0A, 0x01, 0x31}), Sf(0x486B10, {0x49, 0x00, 0x01, 0x31}),
           Sf(0x486B10, {0x49, 0x02, 0x02, 0x43, 0x35})});
    CRespView view;
    EXPECT_EQ(Lines(view.m_pHexList).first(), QStringLiteral("02 01 31 47 31 4A "));
    EXPECT_EQ(view.m_cbEcu->currentText(), QStringLiteral("486B10"));
    // INFOTYPE 2 through the fixture's section: the caption of its last Format entry (none) and the characters.
    EXPECT_EQ(Lines(view.m_pAsciiList), QStringList{"1G1JC5"});
    EXPECT_FALSE(view.m_cbId->isVisibleTo(&view));

    struct Case {
        unsigned infoType;
        const char *digits, *text;
    };
    // The caption is that of the last Format entry; odd steps past a start position other than 1 read one digit
    // further on.
    const Case cases[] = {{4, "3147", "Calibration:1G"}, {4, "314700", "Calibration:1G"}, {1, "0A0B0C", "Hex101112B0C"},
                          {3, "31", ""}, {7, "31", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(respobd::ConvertInfoTypeDigits(c.infoType, QLatin1String(c.digits)), QLatin1String(c.text))
            << c.digits;
    // The log mode: lines run on.
    CDiagGlobalsMgr::GetInstance()->m_bShowSelectedRecord = 1;
    QStringList ascii;
    respobd::RowSink sink(&ascii);
    respobd::ShowJ1850VehicleInfo({{"01 0A ", "486B10"}, {"02 01 31 47 ", "486B10"}}, QStringLiteral("486B10"), sink);
    // The first line gives Hex10, its single byte being too short for the Hex entry; the second
    // adds 1G without a line break.
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_strRespViewText, QStringLiteral("Hex101G"));
    EXPECT_TRUE(ascii.isEmpty());
}

TEST_F(RespObdJ1850, OxygenSensorTexts)
{
    ObdEcuEntry group;
    group.nId = 0x00;
    group.nIndex = 1;
    // The highest bit of the first byte is test 1 and the lowest bit of the last byte is test 32.
    const uint8_t bitmap[] = {0x80, 0x00, 0x00, 0x01};
    std::copy(std::begin(bitmap), std::end(bitmap), group.abData);
    // Stands in for the lookup of test names, so the rows show the number that was worked out:
    // base plus position.
    const auto names = [](unsigned p, unsigned base) { return QStringLiteral("test %1").arg(base + p); };
    struct Case {
        bool pid13, log;
        QStringList lines;
        const char *text;
    };
    // The flag for PID 13 picks the section for the sensor's place and also decides whether a rule
    // is drawn under it. In the log every row is followed by an empty line.
    const Case cases[] = {
        {true, false, {"Bank 1 Sensor 1", QString(27, QLatin1Char('-')), "test 1", "test 32"}, ""},
        {false, false, {"Bank 1 Sensor 1 (4 banks)", "test 1", "test 32"}, ""},
        {true, true, {}, "Bank 1 Sensor 1\r\n\r\n---------------------\r\n\r\ntest 1\r\n\r\ntest 32\r\n\r\n"},
        {false, true, {}, "Bank 1 Sensor 1 (4 banks)\r\n\r\ntest 1\r\n\r\ntest 32\r\n\r\n"},
    };
    for (const Case &c : cases) {
        CDiagGlobalsMgr::GetInstance()->m_bShowSelectedRecord = c.log ? 1 : 0;
        // Log text is appended to, so it has to be emptied before each case.
        CDiagGlobalsMgr::GetInstance()->m_strRespViewText.clear();
        QStringList ascii;
        respobd::RowSink sink(&ascii);
        respobd::ShowO2SupportedTestIds(group, c.pid13, names, sink);
        EXPECT_EQ(ascii, c.lines);
        EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_strRespViewText, QLatin1String(c.text));
    }
    CDiagGlobalsMgr::GetInstance()->m_bShowSelectedRecord = 0;
    {
        // Step 1 keys the sensor in decimal: sensor 0x10 is BIT16.
        ObdEcuEntry sixteen = group;
        sixteen.nIndex = 0x10;
        QStringList ascii;
        respobd::RowSink sink(&ascii);
        // The section for PID 1D has no BIT16, so the place is shown as a single space; the next
        // call finds it in the section for PID 13.
        respobd::ShowO2SupportedTestIds(sixteen, false, names, sink);
        respobd::ShowO2SupportedTestIds(sixteen, true, names, sink);
        EXPECT_EQ(ascii, (QStringList{" ", "test 1", "test 32", "Bank 4 Sensor 4", QString(27, QLatin1Char('-')),
                                      "test 1", "test 32"}));
    }

    struct Result {
        uint8_t testId, sensor;
        std::vector<uint8_t> bytes;
        QStringList lines;
    };
    const QString rule(48, QLatin1Char('-'));
    // The value is the raw byte times the factor of the format: 0x64 is 100, and 100 * 0.005 = 0.5
    // V. For test 06 the three bytes 25, 10 and 50 times 0.004 give 0.1, 0.04 and 0.2 s as value,
    // minimum and maximum. The TID prefix of a name is cut off before it is shown.
    const Result results[] = {
        // The sensor key of a result is hexadecimal: BIT10 for sensor 0x10.
        {0x05, 0x10, {0x64}, {"Rich to lean sensor threshold voltage", rule, "O2 Sensor Number = Bank 2 Sensor 2",
                              "Test Limit = 0.500000 V"}},
        // BITC is there and wins over the decimal BIT12.
        {0x05, 0x0C, {0x64}, {"Rich to lean sensor threshold voltage", rule, "O2 Sensor Number = Bank 3 Sensor 1",
                              "Test Limit = 0.500000 V"}},
        // Without BITB the decimal BIT11 of an older file is read.
        {0x05, 0x0B, {0x64}, {"Rich to lean sensor threshold voltage", rule, "O2 Sensor Number = Bank 2 Sensor 3",
                              "Test Limit = 0.500000 V"}},
        // Test ids 0x00 to 0x1F are named from section TestID 00.
        {0x15, 0x01, {0x10}, {"Sensor period", rule, "O2 Sensor Number = Bank 1 Sensor 1", "Test Limit = 16.000000"}},
        {0x06, 0x01, {0x19, 0x0A, 0x32}, {"Lean to rich sensor switch time", rule, "O2 Sensor Number = Bank 1 Sensor 1",
                                          "Test Limit = 0.100000 s", "Minimum Limit = 0.040000 s",
                                          "Maximum Limit = 0.200000 s"}},
        // No texts in the files: lines of " " and the default format.
        {0x25, 0x03, {0x10}, {"", rule, "O2 Sensor Number =  ", "Test Limit = 16.000000"}},
        // A Format of two fields: the raw byte.
        {0x07, 0x01, {0x64}, {"", rule, "O2 Sensor Number = Bank 1 Sensor 1", "Test Limit = 100.000000"}},
    };
    for (const Result &r : results) {
        ObdEcuEntry e;
        e.nId = r.testId;
        e.nIndex = r.sensor;
        std::copy(r.bytes.begin(), r.bytes.end(), e.abData);
        QStringList ascii;
        respobd::RowSink sink(&ascii);
        // True selects the section for PID 13, so sensor 1 reads without the "(4 banks)" of the
        // other section.
        respobd::AppendO2TestResult(e, true, sink);
        EXPECT_EQ(ascii, r.lines) << int(r.testId);
    }
    // The same sensor number leads to two keys: 0x10 is BIT16 in decimal and BIT10 in hexadecimal,
    // so the caller must say which kind it needs.
    EXPECT_EQ(respobd::O2SensorLocation(0x10, true, respobd::O2SensorKey::Decimal), QStringLiteral("Bank 4 Sensor 4"));
    EXPECT_EQ(respobd::O2SensorLocation(0x10, true, respobd::O2SensorKey::Hex), QStringLiteral("Bank 2 Sensor 2"));
    // The result is the number of values a test carries: 3 for Calculated, 1 for Constant, and 1
    // as well when the files have no format for the id.
    EXPECT_EQ(respobd::GetO2TestFormat(0x06), 3);
    EXPECT_EQ(respobd::GetO2TestFormat(0x05), 1);
    EXPECT_EQ(respobd::GetO2TestFormat(0x25), 1);
}

TEST_F(RespObdJ1850, NoResponseAndASequenceError)
{
    // With no answers the frame list still gets a row after the request that says so, and there is
    // no ECU to choose from.
    J1850(0x01, 0, {});
    CRespView view;
    EXPECT_EQ(Column(view.m_lstFrames, 2).last(), QStringLiteral("No response received"));
    EXPECT_FALSE(view.m_cbEcu->isVisibleTo(&view));
    Record(0x03);
    J1850(0x03, 0, {WithUsdt(Sf(0x486B10, {0x43, 0x01, 0x43}), 0x02)});
    // The view already exists, so the newly stored request is drawn only when the refresh timer
    // fires.
    view.m_pTimers->Fire(CRespView::kTimerRefresh);
    // The answer with the error status keeps its raw line for the user, but its incomplete data
    // must not reach the decoder.
    EXPECT_EQ(Lines(view.m_pHexList), QStringList{"01 43 "});
    EXPECT_TRUE(calls.empty());
}
