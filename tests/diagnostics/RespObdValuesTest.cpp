// The decoded rows of OBD answers without the view: PID and data identifier values from the PID sections,
// on-board monitoring test results, the J1850 test result and vehicle information, by the output rule.
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/RespObdIdRows.h"
#include "diagnostics/RespObdPidValues.h"
#include "diagnostics/RespObdTestResults.h"
#include "diagnostics/obd/ObdDtcRespList.h"
#include "diagnostics/obd/ObdEcuRecord.h"
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>

#include <QFile>

#include <vector>

namespace {

QByteArray Fixture(const char *name)
{
    QFile f(QStringLiteral(TAVORLIN_TESTDATA_DIR "/obd/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class RespObdValues : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        ASSERT_FALSE(Fixture("VXISODiagInput.ini").isEmpty());
        Input("");
    }
    void TearDown() override
    {
        CDiagGlobalsMgr::GetInstance()->m_bShowSelectedRecord = 0;
        CDiagGlobalsMgr::GetInstance()->m_strRespViewText.clear();
        DiagTest::TearDown();
    }
    // The fixture's input file with further sections.
    void Input(const QByteArray &extra)
    {
        WriteFile(QStringLiteral("VXISODiagInput.ini"), Fixture("VXISODiagInput.ini") + "\r\n" + extra);
        platform::PrivateProfile::ClearCache();
    }
    static ObdEcuEntry Entry(uint8_t id, std::vector<uint8_t> data, uint32_t key = 0)
    {
        ObdEcuEntry e;
        e.nId = id;
        e.nKey = key;
        for (size_t i = 0; i < data.size() && i < sizeof(e.abData); ++i)
            e.abData[i] = data[i];
        return e;
    }
};

} // namespace

TEST_F(RespObdValues, PidFieldsByType)
{
    struct Case {
        const char *section; // the section body of PID 61
        std::vector<uint8_t> data;
        QStringList lines;
    };
    const Case cases[] = {
        {"Format0=AB,0,15,Speed,:,x, rpm\nFormat0-DATA=COMPUTE,UNSIGNED,0,0,0.25,0,0\n", {0x1A, 0xF8},
         {"Speed:1726.00000000 rpm"}},
        {"Format0=AB,0,15,Speed,:,x, rpm\nFormat0-DATA=HEX\n", {0x1A, 0xF8}, {"Speed : 1AF8  rpm"}},
        {"Format0=ab,4,11,Mid,=,x,\nFormat0-DATA=hex\n", {0x1A, 0xF8}, {"Mid = AF "}},
        {"Format0=A,0,0,MIL,=,x,\nFormat0-DATA=BOOL,ON,OFF\n", {0x00}, {"MIL=OFF"}},
        {"Format0=A,0,0,MIL,=,x,\nFormat0-DATA=BOOL,ON,OFF\n", {0x01}, {"MIL=ON"}},
        // Any field value but 0 is true; five bits (width 4) take one hexadecimal digit.
        {"Format0=A,1,2,Lamp,=,x,\nFormat0-DATA=BOOL,ON,OFF\n", {0x04}, {"Lamp=ON"}},
        {"Format0=A,0,4,W,=,x,\nFormat0-DATA=HEX\n", {0x25}, {"W = 5 "}},
        {"Format0=A,0,0,MIL,=,x,\nFormat0-DATA=BOOL,Lamp On,Lamp Off , \n", {0x01}, {"MIL=Lamp"}},
        {"Format0=A,0,0,MIL,=,x,\nFormat0-DATA=BOOL,Lamp On, Off\t\n", {0x00}, {"MIL=Off"}},
        {"Format0=AB,0,11,T,=,x,\nFormat0-DATA=DECIMAL,SIGNED\n", {0x08, 0x00}, {"T=-2048"}},
        {"Format0=AB,0,11,T,=,x,\nFormat0-DATA=DECIMAL,UNSIGNED\n", {0x08, 0x00}, {"T=2048"}},
        {"Format0=AB,0,11,T,=,x,\nFormat0-DATA=DECIMAL\n", {0x0F, 0xFF}, {"T=4095"}},
        {"Format0=AB,0,7,T,=,x,\nFormat0-DATA=COMPUTE,SIGNED,0,0,0.5,--1,0\n", {0x00, 0xFE}, {"T=-2.00000000"}},
        {"Format0=AB,0,7,T,=,x,\nFormat0-DATA=COMPUTE,SIGNED,0,0,0.5,z,0\n", {0x00, 0xFE}, {}},
        {"Format0=AB,0,7,T,=,x,\nFormat0-DATA=COMPUTE,SIGNED,q,0,0.5,0,0\n", {0x00, 0xFE}, {}},
        {"Format0=A,0,0,MIL,=,x,\nFormat0-DATA=BOOL\n", {0x01}, {"MIL="}},
        {"Format0=A,0,7,St,: ,x,\nFormat0-DATA=ENUM\nENUM3=Closed loop\n", {0x03}, {"St: Closed loop"}},
        {"Format0=A,0,7,St,: ,x,\nFormat0-DATA=ENUM\nENUM3=Closed loop\n", {0x04}, {"St: 0"}},
        {"Format0=A,0,7,St,: ,as is,\nFormat0-DATA=ASCII\n", {0x41}, {"as is"}},
        {"Format0=A,0,7,St,: ,as is,\nFormat0-DATA=NOSUCH\n", {0x41}, {"as is"}},
        {"Format0=A,0,7,St,: ,,\nFormat0-DATA=INVALID\n", {0x41}, {}},
        // Five letters make the field invalid; the next field is still shown.
        {"Format0=ABCDA,0,7,X,=,x,\nFormat0-DATA=HEX\nFormat1=B,0,7,Y,=,x,\nFormat1-DATA=HEX\n", {1, 2},
         {"Y = 02 "}},
        {"Format0=A,q,7,X,=,x,\nFormat0-DATA=HEX\n", {1}, {}},
        // A bit range outside the value or turned round is an empty field.
        {"Format0=AB,40,47,X,=,x,\nFormat0-DATA=HEX\n", {1, 2}, {}},
        {"Format0=AB,7,3,X,=,x,\nFormat0-DATA=HEX\n", {1, 2}, {}},
        {"Format0=ABCD,0,31,X,=,x,\nFormat0-DATA=HEX\n", {0xFF, 0xEE, 0xDD, 0xCC}, {"X = FFEEDDCC "}},
        // Letters beyond D end the letters of a PID.
        {"Format0=AE,0,15,X,=,x,\nFormat0-DATA=HEX\n", {0x12, 0x34, 0, 0, 0x56}, {"X = 0012 "}},
    };
    // A count that does not read shows nothing.
    Input("[PID61]\nNumOfFormats=many\nFormat0=A,0,7,X,=,x,\nFormat0-DATA=HEX\n");
    QStringList none;
    respobd::RowSink noneSink(&none);
    respobd::ShowObdPidValues(Entry(0x61, {1}), 0, noneSink);
    EXPECT_TRUE(none.isEmpty());
    for (const Case &c : cases) {
        const int formats = QByteArray(c.section).count("-DATA=");
        Input("[PID61]\nNumOfFormats=" + QByteArray::number(formats) + "\n" + c.section);
        QStringList lines;
        respobd::RowSink sink(&lines);
        respobd::ShowObdPidValues(Entry(0x61, c.data), 0, sink);
        EXPECT_EQ(lines, c.lines) << c.section;
    }
}

TEST_F(RespObdValues, FixedRulesSectionsAndTheLogMode)
{
    struct Case {
        uint8_t id;
        uint32_t key;
        bool did;
        uint8_t o2;
        std::vector<uint8_t> data;
        QStringList lines;
    };
    const Case cases[] = {
        {0x32, 0, false, 0, {0xFF, 0xF6}, {"EBAP_VP: -2.50000000 Pa"}},
        {0x02, 0, false, 0, {0x01, 0x33}, {"DTCFRZF: P0133"}},
        {0x02, 0, false, 0, {0xC1, 0x56}, {"DTCFRZF: U0156"}},
        {0x15, 0, false, 0x1D, {0x64}, {"O2S12 voltage (4 banks): 0.50000000 V"}},
        {0x15, 0, false, 0x13, {0x64}, {}}, // no section PID15-PID13 with formats
        {0x14, 0, false, 0x13, {0x64, 0x80}, {"O2S11 voltage: 0.50000000 V", "SHRTFT11: 0.00000000 %"}},
        {0x0D, 0, false, 0x1D, {50}, {"Vehicle speed: 50 km/h"}},
        {0x0C, 0, false, 0, {0x1A, 0xF8}, {"Engine speed: 1726.00000000 rpm"}},
        {0x1C, 0, false, 0, {6}, {"OBD_STAT: EOBD (Europe)"}},
        {0, 0x1234, true, 0, {0x12, 0x34, 0x56, 0x78}, {"DID 1234 =  12345678 "}},
        {0, 0x0042, true, 0, {0x12, 0x34, 0x56, 0x78, 0x9A}, {"G = 9A "}},
        {0, 0x0032, true, 0, {0xFF, 0xF6}, {"EBAP_VP: -2.50000000 Pa"}},
    };
    Input("[PID42]\nNumOfFormats=1\nFormat0=EFG,16,23,G,=,x,\nFormat0-DATA=HEX\n"
          "[PID15-PID13]\nNumOfFormats=0\n");
    for (const Case &c : cases) {
        QStringList lines;
        respobd::RowSink sink(&lines);
        const ObdEcuEntry e = Entry(c.id, c.data, c.key);
        if (c.did)
            respobd::ShowDidValues(e, c.o2, sink);
        else
            respobd::ShowObdPidValues(e, c.o2, sink);
        EXPECT_EQ(lines, c.lines) << int(c.id) << "/" << c.key;
    }
    struct SectionCase {
        unsigned pid;
        uint8_t o2;
        const char *section;
    };
    const SectionCase sections[] = {{0x13, 0x13, "PID13"},       {0x14, 0x13, "PID14-PID13"}, {0x1B, 0x13, "PID1B-PID13"},
                                    {0x1C, 0x13, "PID1C"},       {0x23, 0x1D, "PID23"},       {0x24, 0x1D, "PID24-PID1D"},
                                    {0x2B, 0x1D, "PID2B-PID1D"}, {0x2C, 0x1D, "PID2C"},       {0x33, 0x13, "PID33"},
                                    {0x34, 0x13, "PID34-PID13"}, {0x3B, 0x1D, "PID3B-PID1D"}, {0x3C, 0x13, "PID3C"},
                                    {0x14, 0x00, "PID14"}};
    for (const SectionCase &c : sections)
        EXPECT_EQ(respobd::PidSection(c.pid, c.o2), QLatin1String(c.section));
    EXPECT_EQ(respobd::PidSection(0x15, 0x1D), QStringLiteral("PID15-PID1D"));
    EXPECT_EQ(respobd::PidSection(0x3B, 0x13), QStringLiteral("PID3B-PID13"));
    EXPECT_EQ(respobd::PidSection(0x0D, 0x1D), QStringLiteral("PID0D"));
    EXPECT_EQ(respobd::DidSection(0x1234, 0), QStringLiteral("PID1234"));
    EXPECT_EQ(respobd::DidSection(0x0100, 0), QStringLiteral("PID0100"));
    EXPECT_EQ(respobd::DidSection(0x00FF, 0), QStringLiteral("PIDFF"));

    // The log mode: the text and two line breaks per row, the list left alone.
    CDiagGlobalsMgr::GetInstance()->m_bShowSelectedRecord = 1;
    QStringList lines{"kept"};
    respobd::RowSink sink(&lines);
    respobd::ShowObdPidValues(Entry(0x14, {0x64, 0x80}), 0x13, sink);
    EXPECT_EQ(lines, QStringList{"kept"});
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_strRespViewText,
              QStringLiteral("O2S11 voltage: 0.50000000 V\r\n\r\nSHRTFT11: 0.00000000 %\r\n\r\n"));
}

TEST_F(RespObdValues, MonitoringTestRecords)
{
    Input("[USID 8A]\nFormat=0,0,0.001, V,0\nFormat-Data=COMPUTE,SIGNED\n"
          "[USID 01]\nFormat=0,0,1,,0\nFormat-Data=HEX\n"
          "[USID 02]\nFormat=0,0,1, s,5\nFormat-Data=DECIMAL,UNSIGNED\n"
          "[USID 03]\nFormat=0,0,1,x,0\nFormat-Data=BOOL,PASS,FAIL\n"
          "[USID 04]\nFormat=a,0,1,x,0\nFormat-Data=BOOL,PASS,FAIL\n"
          "[USID 05]\nFormat=0,0,1,x,0\nFormat-Data=BOOL\n"
          "[USID 06]\nFormat=0,0,1, kPa,0\nFormat-Data=DECIMAL,SIGNED\n"
          "[USID 07]\nFormat=0,0,0.5, A,-40\nFormat-Data=COMPUTE,UNSIGNED\n"
          "[USID 08]\nFormat=0,0,2,%,7,-3\nFormat-Data=COMPUTE\n"
          "[USID 09]\nFormat=1,2\nFormat-Data=COMPUTE,UNSIGNED\n"
          "[USID 7D]\nFormat=0,0,1,u,0\nFormat-Data=NOSUCH\n"
          "[OBDMID Resp View Desc]\nOBDMID=Monitor\n");
    struct Case {
        std::vector<uint8_t> bytes;
        bool invalid;
        QStringList lines;
    };
    const QString dashes(68, QLatin1Char('-'));
    const Case cases[] = {
        {{0x01, 0x0B, 0x8A, 0xFF, 0x9C, 0x00, 0x64, 0x7F, 0xFF},
         false,
         {dashes, "Monitor : 01", "S/MDTID : 0B", "UASID : 8A", "Test Value : -0.10000000 V",
          "Minimum Test Value : 0.10000000 V", "Maximum Test Value : 32.76700000 V"}},
        // 20 bytes: two records, the tail ignored; OBDMID 0x20 has no identification lines.
        {{0x01, 0x0B, 0x02, 0x00, 0x10, 0x00, 0x01, 0x00, 0x20, 0x20, 0x0C, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00,
          0x00, 0xAA, 0xBB},
         false,
         {dashes, "Monitor : 01", "S/MDTID : 0B", "UASID : 02", "Test Value : 16 s", "Minimum Test Value : 1 s",
          "Maximum Test Value : 32 s", dashes, "Test Value : FAIL", "Minimum Test Value : PASS",
          "Maximum Test Value : FAIL"}},
        // A HEX scaling: three empty rows; an unreadable scaling: no value lines.
        {{0x05, 0x01, 0x01, 0, 0, 0, 0, 0, 0}, false, {dashes, "Monitor : 05", "S/MDTID : 01", "UASID : 01", "", "", ""}},
        {{0x05, 0x01, 0x04, 0, 0, 0, 0, 0, 0}, false, {dashes, "Monitor : 05", "S/MDTID : 01", "UASID : 04"}},
        {{0x05, 0x01, 0x05, 0, 1, 0, 0, 0, 0}, false,
         {dashes, "Monitor : 05", "S/MDTID : 01", "UASID : 05", "Test Value : ", "Minimum Test Value : ",
          "Maximum Test Value : "}},
        // OBDMIDs 10 and 30 are no group bases: their identification lines are shown. The sign is that of the
        // high byte (01 80 is 384, FF 38 is -200).
        {{0x10, 0x02, 0x06, 0x01, 0x80, 0xFF, 0x38, 0x7F, 0x01, 0x30, 0x04, 0x06, 0x80, 0x00, 0x00, 0x7F, 0x00, 0xFF},
         false,
         {dashes, "Monitor : 10", "S/MDTID : 02", "UASID : 06", "Test Value : 384 kPa", "Minimum Test Value : -200 kPa",
          "Maximum Test Value : 32513 kPa", dashes, "Monitor : 30", "S/MDTID : 04", "UASID : 06",
          "Test Value : -32768 kPa", "Minimum Test Value : 127 kPa", "Maximum Test Value : 255 kPa"}},
        // The offset is the fifth field; a further field is read as the offset again, the last one counting.
        {{0x41, 0x05, 0x07, 0x00, 0x64, 0x00, 0x00, 0x01, 0x2C},
         false,
         {dashes, "Monitor : 41", "S/MDTID : 05", "UASID : 07", "Test Value : 10.00000000 A",
          "Minimum Test Value : -40.00000000 A", "Maximum Test Value : 110.00000000 A"}},
        {{0x42, 0x06, 0x08, 0x00, 0x05, 0x00, 0x00, 0x00, 0x0A},
         false,
         {dashes, "Monitor : 42", "S/MDTID : 06", "UASID : 08", "Test Value : 7.00000000%",
          "Minimum Test Value : -3.00000000%", "Maximum Test Value : 17.00000000%"}},
        // A format without a scale scales by 0; a type the rules do not name gives empty rows.
        {{0x43, 0x07, 0x09, 0x12, 0x34, 0x00, 0x01, 0x00, 0x02},
         false,
         {dashes, "Monitor : 43", "S/MDTID : 07", "UASID : 09", "Test Value : 0.00000000",
          "Minimum Test Value : 0.00000000", "Maximum Test Value : 0.00000000"}},
        {{0x44, 0x08, 0x7D, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}, false,
         {dashes, "Monitor : 44", "S/MDTID : 08", "UASID : 7D", "", "", ""}},
        // No section for the unit and scaling id: the identification lines only.
        {{0x50, 0x03, 0x7E, 0x12, 0x34, 0, 0, 0, 0}, false, {dashes, "Monitor : 50", "S/MDTID : 03", "UASID : 7E"}},
        {{0x01, 0x0B, 0x8A, 0xFF, 0x9C}, false, {"Invalid Response Data"}},
        {{0x01, 0x0B, 0x8A, 0xFF, 0x9C, 0x00, 0x64, 0x7F, 0xFF}, true, {"Invalid Response Data"}},
        {{}, false, {}},
    };
    for (const Case &c : cases) {
        ObdDtcRecord record;
        std::copy(c.bytes.begin(), c.bytes.end(), record.m_abData);
        record.m_nBytesStored = uint32_t(c.bytes.size());
        record.m_bInvalid = c.invalid ? 1 : 0;
        QStringList lines{"old"};
        respobd::RowSink sink(&lines);
        respobd::ShowObdmidTestResults(&record, sink);
        EXPECT_EQ(lines, c.lines) << c.bytes.size();
    }
    QStringList lines{"old"};
    respobd::RowSink sink(&lines);
    respobd::ShowObdmidTestResults(nullptr, sink);
    EXPECT_TRUE(lines.isEmpty());

    // Each line takes its own label from the input file.
    Input("[USID 02]\nFormat=0,0,1, s,5\nFormat-Data=DECIMAL,UNSIGNED\n"
          "[OBDMID Resp View Desc]\nOBDMID=Mid\nSTID=Tid\nUSID=Sid\nTEST_VAL=Measured\nMIN_LIMIT=Low\n"
          "MAX_LIMIT=High\n");
    ObdDtcRecord record;
    const uint8_t one[] = {0x01, 0x0B, 0x02, 0x00, 0x10, 0x00, 0x01, 0x00, 0x20};
    std::copy(std::begin(one), std::end(one), record.m_abData);
    record.m_nBytesStored = 9;
    respobd::ShowObdmidTestResults(&record, sink);
    EXPECT_EQ(lines, (QStringList{dashes, "Mid : 01", "Tid : 0B", "Sid : 02", "Measured : 16 s", "Low : 1 s",
                                  "High : 32 s"}));
}

TEST_F(RespObdValues, J1850TestResult)
{
    struct Case {
        const char *hex;
        QStringList lines;
    };
    const Case cases[] = {
        {"46 81 00 10 00 20 ",
         {"Component ID :81", "Test Value :16", "Test Limit :32",
          "Test fails, test value is lesser than minimum test limit"}},
        {"46 81 00 20 00 20 ", {"Component ID :81", "Test Value :32", "Test Limit :32"}},
        {"46 01 00 21 00 20 ",
         {"Component ID :01", "Test Value :33", "Test Limit :32",
          "Test fails, test value is greater than maximum test limit"}},
        {"46 01 00 20 00 20 ", {"Component ID :01", "Test Value :32", "Test Limit :32"}},
        {"46 81 00 10 00 ", {"Component ID :81", "Test Value :16"}},
        {"46 81 00 10 ", {"Component ID :81", "Test Value :16"}},
        {"46 81 00 ", {"Component ID :81"}},
        {"46 81 ", {"old"}},
    };
    for (const Case &c : cases) {
        QStringList lines{"old"};
        respobd::RowSink sink(&lines);
        respobd::ShowJ1850TestResult(QLatin1String(c.hex), sink);
        EXPECT_EQ(lines, c.lines) << c.hex;
    }
    // Also in the log mode its lines go to the list.
    CDiagGlobalsMgr::GetInstance()->m_bShowSelectedRecord = 1;
    QStringList lines;
    respobd::RowSink sink(&lines);
    respobd::ShowJ1850TestResult(QStringLiteral("46 81 00 10 00 20 "), sink);
    EXPECT_EQ(lines.size(), 4);
    EXPECT_TRUE(CDiagGlobalsMgr::GetInstance()->m_strRespViewText.isEmpty());
}

TEST_F(RespObdValues, VehicleInformationItems)
{
    Input("[ITID04]\nNumOfBytes=4\nNumOfFormats=3\nFormat0=1,2,HexPart,h\nFormat0-Data=HEX\n"
          "Format1=3,4,Number,n,ignored\nFormat1-Data=DECIMAL,SIGNED\nFormat2=x,4,Bad,u\nFormat2-Data=HEX\n"
          "[ITID06]\nNumOfBytes=2\nNumOfFormats=1\nFormat0=1,2,Count,\nFormat0-Data=DECIMAL\n"
          "[ITID08]\nNumOfBytes=2\nNumOfFormats=1\nFormat0=1,2\nFormat0-Data=HEX\n");
    struct Case {
        uint8_t infoType;
        uint32_t items;
        std::vector<uint8_t> bytes;
        QStringList lines;
    };
    const std::vector<uint8_t> vin = {'1', 'G', '1', 'J', 'C', '5', '4', '4', '4', 'R', '7', '2', '5', '2', '3', '6', '7'};
    const Case cases[] = {
        {0x02, 1, vin, {"VIN  1G1JC5444R7252367 "}},
        {0x04, 2, {0xAB, 0xCD, 0xFF, 0xFE, 0x01, 0x02, 0x01, 0x00},
         {"HexPart  ABCD h", "Number  -2 n", "HexPart  0102 h", "Number  256 n"}},
        {0x06, 1, {0xFF, 0xFE}, {"Count  65534 "}},
        // A field reaching past the stored bytes shows the byte inside.
        {0x06, 1, {0xFF}, {"Count  255 "}},
        {0x08, 1, {0xAB, 0xCD}, {"  ABCD "}},
        // Two items announced, one stored: nothing past the stored bytes.
        {0x02, 2, vin, {"VIN  1G1JC5444R7252367 "}},
        // A zero byte ends the text.
        {0x02, 1, {'A', 'B', 0, 'C'}, {"VIN  AB "}},
        {0x02, 0, vin, {}},
        {0x07, 1, vin, {}},
    };
    for (const Case &c : cases) {
        ObdDtcRecord record;
        record.m_nInfoType = c.infoType;
        record.m_nItemCount = c.items;
        std::copy(c.bytes.begin(), c.bytes.end(), record.m_abData);
        record.m_nBytesStored = uint32_t(c.bytes.size());
        QStringList lines{"old"};
        respobd::RowSink sink(&lines);
        respobd::ShowObdInfoTypeValues(&record, sink);
        EXPECT_EQ(lines, c.lines) << int(c.infoType) << " " << c.items;
    }
    // In the log mode the lines run on without a break.
    CDiagGlobalsMgr::GetInstance()->m_bShowSelectedRecord = 1;
    ObdDtcRecord record;
    record.m_nInfoType = 0x04;
    record.m_nItemCount = 2;
    const uint8_t two[] = {0xAB, 0xCD, 0x00, 0x01, 0x01, 0x02, 0x00, 0x02};
    std::copy(std::begin(two), std::end(two), record.m_abData);
    record.m_nBytesStored = 8;
    QStringList lines{"kept"};
    respobd::RowSink sink(&lines);
    respobd::ShowObdInfoTypeValues(&record, sink);
    EXPECT_EQ(lines, QStringList{"kept"});
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_strRespViewText,
              QStringLiteral("HexPart  ABCD hNumber  1 nHexPart  0102 hNumber  2 n"));
}

TEST_F(RespObdValues, TroubleCodesAndSupportedNames)
{
    ObdDtcRecord record;
    const uint8_t codes[] = {0x01, 0x23, 0xC1, 0x56, 0x41, 0x00, 0x80, 0x01};
    std::copy(std::begin(codes), std::end(codes), record.m_abData);
    record.m_nItemCount = 4;
    QStringList lines{"old"};
    respobd::RowSink sink(&lines);
    respobd::ShowObdDtcRows(&record, sink);
    EXPECT_EQ(lines, (QStringList{"P0123", "U0156", "C0100", "B0001"}));
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_strRespViewText, QStringLiteral("P0123\r\nU0156\r\nC0100\r\nB0001\r\n\r\n"));
    record.m_nItemCount = 0;
    respobd::ShowObdDtcRows(&record, sink);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_TRUE(CDiagGlobalsMgr::GetInstance()->m_strRespViewText.isEmpty());

    WriteFile(QStringLiteral("VXISODiagConfig.ini"), Fixture("VXISODiagConfig.ini"));
    platform::PrivateProfile::ClearCache();
    // Group 00 with PIDs 01, 04 and 20: their names from the mode's object; a mode without names shows none.
    const ObdEcuEntry group = Entry(0x00, {0x90, 0x00, 0x00, 0x01});
    respobd::ShowSupportedIds(0x01, group, 0, sink);
    EXPECT_EQ(lines, (QStringList{"01 - Monitor status since DTCs cleared", "04 - Calculated engine load",
                                  "20 - PIDs supported [21 - 40]"}));
    lines.clear();
    respobd::ShowSupportedIds(0x0A, group, 0, sink);
    EXPECT_TRUE(lines.isEmpty());
}
