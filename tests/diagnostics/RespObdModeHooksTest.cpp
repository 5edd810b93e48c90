// The response view decodes the stored answers of every OBD mode, and of the GMLAN parameter identifier read,
// through the service objects' own decoders, as the program installs them when it sets up its diagnostic services.
#include "DiagTestSupport.h"
#include "GmStoredRequests.h"
#include "RespObdHooksSupport.h"
#include "RespGmTestSupport.h"

#include "app/MonitoringFlags.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagStartup.h"
#include "diagnostics/RespObdIdRows.h"
#include "diagnostics/RespObdModeHooks.h"
#include "diagnostics/obd/ObdDtcRespList.h"
#include "diagnostics/obd/ObdServices.h"
#include "diagnostics/ui/JointListBox.h"
#include "diagnostics/ui/RespView.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>


using namespace gm_test;

namespace {

// An unreadable file gives an empty array. The tests would then fail on missing names, not on the
// read.
QByteArray Fixture(const char *name)
{
    QFile f(QStringLiteral(TAVORLIN_TESTDATA_DIR "/obd/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Copies the rows from top to bottom, so that a comparison checks their order and number as well
// as their text.
QStringList Lines(const CJointListBox *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

// Gives an empty list for an empty combo; value(0) on it is then an empty string and not an error.
QStringList Items(const QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

using obd_test::InstalledHooks;

// Kept apart as a QString because it opens the list of group 00 names below.
const QString kNames0 = QStringLiteral("01 - Monitor status since DTCs cleared");

// Runs the view on stored answers with profile files that name one or two identifiers for each
// group, so that every expected row can be traced to one bit.
class RespObdModeHooks : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        WriteFile(QStringLiteral("VXISODiagInput.ini"), Fixture("VXISODiagInput.ini"));
        // BIT01 is the top bit of the first data byte and BIT32 the lowest bit of the fourth. The
        // data 80 00 00 01 therefore names the identifiers 01 and 20, the latter being the one
        // that announces the next group.
        WriteFile(QStringLiteral("VXISODiagConfig.ini"),
                  Fixture("VXISODiagConfig.ini") +
                      "\r\n[OBDMID 00]\r\nBIT01=01 - Oxygen sensor monitor bank 1\r\nBIT32=20 - OBDMIDs supported\r\n"
                      "[TID 00]\r\nBIT01=01 - Evaporative system leak test\r\n"
                      "[INFO TYPE 00]\r\nBIT02=02 - Vehicle identification number\r\nBIT04=04 - Calibration identifications\r\n");
        // The two sensor sections name the same bit differently, so the text of a row tells which
        // section was used.
        WriteFile(QStringLiteral("VXISO1850DiagConfig.ini"),
                  "[O2Sensor - If PID$13Supported]\r\nBIT1=Bank 1 Sensor 1\r\n"
                  "[O2Sensor - If PID$1DSupported]\r\nBIT1=Bank 1 Sensor 1 (4 banks)\r\n"
                  "[TestID 00]\r\nBIT01=01 - Rich to lean threshold\r\nBIT32=20 - Test ids supported\r\n");
        platform::PrivateProfile::ClearCache();
        list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
        CDiagGlobalsMgr::GetInstance()->m_nProtocolMode = 1;
        g_bOffline = 1;
    }
    // The timer is stopped first, while the objects it belongs to still exist. The protocol name
    // and mode are shared by the whole program and are put back for the tests that follow.
    void TearDown() override
    {
        platform::TimerHost::Main().KillTimer(CDiagRequestList::kTimerMultiResponse);
        CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
        d->m_nProtocolMode = 0;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        d->m_bShowSelectedRecord = 0;
        d->m_strRespViewText.clear();
        DiagTest::TearDown();
    }
    CDiagRequestList *list = nullptr;
};

// One stored answer and what the view must show of it. The defaults fit a single ECU that is
// listed in the combo and whose value record is not looked at.
struct Case {
    const char *name;
    uint8_t mode;
    uint8_t step;
    bool j1850;
    std::vector<Rec> responses;
    QStringList ascii;   // the decoded rows of the view's ASCII list
    int dtcItems = -1;   // the item count of the ECU's value record (-1: not looked at)
    bool ecuListed = true; // the answering ECU is entry 0 of the ECU combo
    int ecus = 1;          // entries of the ECU combo
};

} // namespace

// The cases run the whole path: an answer is stored, a view is created, its constructor calls the
// installed decoder, and the rows are read from the list at once.
TEST_F(RespObdModeHooks, EveryModeDecodesItsStoredAnswerIntoTheRows)
{
    // The names of the bits in 98 18 00 01. 0x98 sets bits 1, 4 and 5, the identifiers 01, 04 and
    // 05. 0x18 sets bits 4 and 5 of the second byte, 8 + 4 = 0C and 8 + 5 = 0D. The last bit,
    // number 32, is identifier 20.
    const QStringList groupZero = {kNames0,
                                   "04 - Calculated engine load",
                                   "05 - Engine coolant temperature",
                                   "0C - Engine speed",
                                   "0D - Vehicle speed",
                                   "20 - PIDs supported [21 - 40]"};
    // A mode $02 answer has a frame number after its identifier. The view puts this line and a row
    // of dashes before the names of that frame.
    const QString head = QStringLiteral("Loading Data For Frame ID 00  ..........");
    const QString dashes(68, QLatin1Char('-'));
    const uint32_t ecm = 0x7E8, j = 0x486B10;
    // The top two bits of a trouble code choose its letter: 01 23 is P0123, 81 23 is B0123 and C1
    // 56 is U0156. CAN answers give the number of codes first. J1850 answers do not, so three
    // pairs make three items, and the zero pairs show as P0000. The vehicle number spans three
    // frames: 0x14 = 20 bytes are 49 02 01 and 3 + 7 + 7 = 17 characters. Mode $0A over J1850
    // shows no row and no ECU, yet its three codes still reach the store.
    const Case cases[] = {
        {"01 CAN", 0x01, 0, false, {Sf(ecm, {0x06, 0x41, 0x00, 0x98, 0x18, 0x00, 0x01})}, groupZero},
        {"02 CAN", 0x02, 0, false, {Sf(ecm, {0x07, 0x42, 0x00, 0x00, 0x98, 0x18, 0x00, 0x01})},
         QStringList{head, dashes} + groupZero},
        {"03 CAN", 0x03, 0, false, {Sf(ecm, {0x06, 0x43, 0x02, 0x01, 0x23, 0xC1, 0x56})}, {"P0123", "U0156"}},
        {"07 CAN", 0x07, 0, false, {Sf(ecm, {0x04, 0x47, 0x01, 0x01, 0x43})}, {"P0143"}},
        {"0A CAN", 0x0A, 0, false, {Sf(ecm, {0x06, 0x4A, 0x02, 0xC1, 0x56, 0x81, 0x23})}, {"U0156", "B0123"}},
        {"06 CAN", 0x06, 0, false, {Sf(ecm, {0x06, 0x46, 0x00, 0x80, 0x00, 0x00, 0x01})},
         {"01 - Oxygen sensor monitor bank 1", "20 - OBDMIDs supported"}},
        {"08 CAN", 0x08, 0, false, {Sf(ecm, {0x06, 0x48, 0x00, 0x80, 0x00, 0x00, 0x00})},
         {"01 - Evaporative system leak test"}},
        {"09 CAN step 1", 0x09, 0, false, {Sf(ecm, {0x06, 0x49, 0x00, 0x50, 0x00, 0x00, 0x00})},
         {"02 - Vehicle identification number", "04 - Calibration identifications"}},
        {"09 CAN step 2", 0x09, 1, false,
         {Ff(ecm, {0x10, 0x14, 0x49, 0x02, 0x01, 0x31, 0x4B, 0x53}), Cf(ecm, {0x21, 0x49, 0x4D, 0x30, 0x30, 0x30, 0x30, 0x30}),
          Cf(ecm, {0x22, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x31})},
         {"VIN  1KSIM000000000001 "}, 1},
        {"01 J1850", 0x01, 0, true, {Sf(j, {0x41, 0x00, 0x98, 0x18, 0x00, 0x01})}, groupZero},
        {"02 J1850", 0x02, 0, true, {Sf(j, {0x42, 0x00, 0x00, 0x98, 0x18, 0x00, 0x01})},
         QStringList{head, dashes} + groupZero},
                // Over J1850 the codes shown come from the answer's own line; the decoder fills the ECU's record.
        {"03 J1850", 0x03, 0, true, {Sf(j, {0x43, 0x01, 0x43, 0x00, 0x00, 0x00, 0x00})}, {"P0143", "P0000", "P0000"}, 3},
        {"07 J1850", 0x07, 0, true, {Sf(j, {0x47, 0x01, 0x43, 0x00, 0x00, 0x00, 0x00})}, {"P0143", "P0000", "P0000"}, 3},
        {"0A J1850", 0x0A, 0, true, {Sf(j, {0x4A, 0x01, 0x43, 0x00, 0x00, 0x00, 0x00})}, {}, 3, false, 0},
        {"05 J1850", 0x05, 0, true, {Sf(j, {0x45, 0x00, 0x01, 0x80, 0x00, 0x00, 0x01})},
         {"Bank 1 Sensor 1", QString(27, QLatin1Char('-')), "01 - Rich to lean threshold", "20 - Test ids supported"}},
        {"06 J1850", 0x06, 0, true, {Sf(j, {0x46, 0x00, 0x00, 0x80, 0x00, 0x00, 0x01})},
         {"01 - Rich to lean threshold", "20 - Test ids supported"}},
        {"08 J1850", 0x08, 0, true, {Sf(j, {0x48, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00})},
         {"01 - Evaporative system leak test"}},
        // Every answer of a mode $08 request is decoded, not only the first.
        {"08 J1850 two ECUs", 0x08, 0, true,
         {Sf(j, {0x48, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00}), Sf(0x486B18, {0x48, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00})},
         {"01 - Evaporative system leak test"}, -1, true, 2},
        {"09 J1850", 0x09, 0, true, {Sf(j, {0x49, 0x00, 0x01, 0x50, 0x00, 0x00, 0x00})},
         {"02 - Vehicle identification number", "04 - Calibration identifications"}},
    };
    // The decoders have to be installed before a view is created, and they stay in place for all
    // cases.
    InstalledHooks hooks;
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the answer of the case before, which the next view would otherwise find in the
        // list.
        list->RemoveAll();
        d->m_strDiagProtocol = c.j1850 ? QStringLiteral("J1850 - 3H (VPWM)") : QStringLiteral("CAN - STD");
        const uint8_t step = c.mode == 0x05 ? 0x00 : c.step;
        // A CAN request starts with its length byte and asks for identifier 00 in step 1 or 02,
        // the vehicle number, in step 2. A J1850 request has no length byte.
        DiagRequestNode *node =
            c.j1850 ? Store(*list, {c.mode, {Req(0x686AF1, {c.mode, 0x00})}, c.responses, true, 4})
                    : Store(*list, {c.mode, {Req(0x7DF, {0x02, c.mode, c.step == 0 ? uint8_t(0x00) : uint8_t(0x02)})},
                                    c.responses, false});
        // The step must be set before the view is created, because the same service is decoded
        // differently in each step.
        node->nObdStep = step;
        // A new view for each case starts with empty stores, so an item count cannot come from an
        // earlier answer.
        CRespView view;
        EXPECT_EQ(Lines(view.m_pAsciiList), c.ascii);
        const uint32_t id = c.responses.front().id;
        // CAN identifiers are listed with three digits and J1850 identifiers with six. Where no
        // ECU is expected, the empty combo gives an empty string.
        EXPECT_EQ(Items(view.m_cbEcu).value(0),
                  c.ecuListed ? QString::asprintf(c.j1850 ? "%06X" : "%03X", id) : QString());
        EXPECT_EQ(view.m_cbEcu->count(), c.ecus);
        if (c.dtcItems >= 0) {
            const ObdDtcRecord *r = view.m_pObdDtcList->FindEcu(id);
            // The record is read on the next line, so a missing one ends the test here.
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->m_nItemCount, uint32_t(c.dtcItems));
        }
    }
}

// Mode $05 lays the sensors out as its service object says.
TEST_F(RespObdModeHooks, OxygenSensorLayoutOfTheModeObject)
{
    InstalledHooks hooks;
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
    // With the flag set the sensor name is followed by a row of 27 dashes. Without it the name
    // comes from the other section and the dashes are missing.
    const struct {
        uint32_t pid13;
        QStringList ascii;
    } cases[] = {{1, {"Bank 1 Sensor 1", QString(27, QLatin1Char('-')), "01 - Rich to lean threshold"}},
                 {0, {"Bank 1 Sensor 1 (4 banks)", "01 - Rich to lean threshold"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pid13);
        // Set before the view is created, since the rows are laid out while it is being built.
        d->m_pJ1850DiagSID5->m_bPid13Supported = c.pid13;
        list->RemoveAll();
        // The data 80 00 00 00 sets the first bit only, so test identifier 01 is listed and 20 is
        // not.
        Store(*list, {0x05, {Req(0x686AF1, {0x05, 0x00, 0x01})}, {Sf(0x486B10, {0x45, 0x00, 0x01, 0x80, 0x00, 0x00, 0x00})},
                      true, 4})
            ->nObdStep = 0;
        CRespView view;
        EXPECT_EQ(Lines(view.m_pAsciiList), c.ascii);
    }
    // The flag belongs to an object shared with other tests and goes back to 1.
    d->m_pJ1850DiagSID5->m_bPid13Supported = 1;
}

// Without a service object nothing is decoded, and nothing fails.
TEST_F(RespObdModeHooks, NoServiceObjectDecodesNothing)
{
    InstalledHooks hooks;
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    d->m_strDiagProtocol = QStringLiteral("CAN - STD");
    // The pointer is kept because the object must be put back: only the entry is emptied, the
    // object itself stays alive.
    CISODiagSID3 *saved = d->m_pISODiagSID3;
    d->m_pISODiagSID3 = nullptr;
    // The same answer gives P0123 and U0156 in the test of all modes, so empty rows here are due
    // to the missing service object.
    DiagRequestNode *node =
        Store(*list, {0x03, {Req(0x7DF, {0x01, 0x03})}, {Sf(0x7E8, {0x06, 0x43, 0x02, 0x01, 0x23, 0xC1, 0x56})}, false});
    node->nObdStep = 0;
    {
        // The view lives in an inner block and is gone before the service object returns.
        CRespView view;
        // No record at all is made for the ECU, not even an empty one. The checks here do not end
        // the test, so the line that puts the pointer back is reached when they fail.
        EXPECT_EQ(view.m_pObdDtcList->FindEcu(0x7E8), nullptr);
        EXPECT_TRUE(Lines(view.m_pAsciiList).isEmpty());
    }
    d->m_pISODiagSID3 = saved;
}

namespace {
// Adds nothing to its base; it gives the GMLAN test a suite name of its own.
class RespGmModeHooks : public RespGmTest {};
} // namespace

// The GMLAN parameter identifier read: the service's decoder fills the ECU's PIDs.
TEST_F(RespGmModeHooks, ParameterIdentifierReadDecodedByItsService)
{
    InstalledHooks hooks;
    // After the length 05 and the service byte 62 come the identifier 12 34, high byte first, and
    // its data 56 78. The list must show 1234, so the data bytes must not be taken for a second
    // identifier.
    Store({0x22, {Req(0x241, {0x03, 0x22, 0x12, 0x34})}, {Sf(0x641, {0x05, 0x62, 0x12, 0x34, 0x56, 0x78})}, true, 1});
    CRespView view;
    EXPECT_EQ(Items(view.m_cbEcu), QStringList{"641"});
    EXPECT_EQ(Items(view.m_cbId), QStringList{"1234"});
}

namespace {

// Writes log records with the real decoders installed. The protocol is J1850 unless a test changes
// it.
class RespObdModeLog : public RespGmTest {
protected:
    void SetUp() override
    {
        RespGmTest::SetUp();
        // INFOTYPE 04 is written as ASCII behind the label Calibration:, so 41 42 43 44 becomes
        // Calibration:ABCD.
        WriteFile(QStringLiteral("VXISODiagInput.ini"),
                  Fixture("VXISODiagInput.ini") + "\r\n[ITID04]\r\nNumOfBytes=1\r\nFormat0=1,0,Calibration:\r\n"
                                                  "Format0-Data=ASCII\r\n");
        WriteFile(QStringLiteral("VXISODiagConfig.ini"), Fixture("VXISODiagConfig.ini"));
        platform::PrivateProfile::ClearCache();
        CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
        d->m_nProtocolMode = 1;
        d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
    }
    // Writing a record leaves its node selected, so the pointer is cleared before the base class
    // cleans up.
    void TearDown() override
    {
        CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
        d->m_nProtocolMode = 0;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        d->m_pSelectedRequest = nullptr;
        RespGmTest::TearDown();
    }
};

} // namespace

// The J1850 vehicle information block of a mode $09 step 2 record is read back from what the view shows: the
// lines of the chosen ECU's answers.
TEST_F(RespObdModeLog, VehicleInformationOverJ1850ReadsTheShownAnswers)
{
    InstalledHooks hooks;
    // The two ECUs send different characters, so the text of a block tells whose answer it was
    // read from.
    DiagRequestNode *node = Store({0x09,
                                   {Req(0x686AF1, {0x09, 0x04})},
                                   {Sf(0x486B10, {0x49, 0x04, 0x01, 0x41, 0x42, 0x43, 0x44}),
                                    Sf(0x486B18, {0x49, 0x04, 0x01, 0x45, 0x46, 0x47, 0x48})},
                                   false,
                                   4});
    node->nObdStep = 1;
    // The head of the Ascii section. The tests join the block to it directly, so nothing may stand
    // between them.
    const QString ascii = QStringLiteral("Ascii\r\n") + QString(114, QLatin1Char('-')) + QStringLiteral("\r\n");
    {
        // The view must stay open while the records are written, because the block is taken from
        // the rows it shows.
        CRespView view;
        EXPECT_EQ(Items(view.m_cbEcu), (QStringList{"486B10", "486B18"}));
        // The first ECU is chosen when the view opens, and only its characters are listed.
        EXPECT_EQ(Lines(view.m_pAsciiList), QStringList{"Calibration:ABCD"});
        struct {
            int chosen;
            // Index -1 means that no ECU is chosen. The block is then a single empty line.
            QString block;
        } const cases[] = {{0, "Calibration:ABCD\r\n"}, {1, "Calibration:EFGH\r\n"}, {-1, "\r\n"}};
        for (const auto &c : cases) {
            SCOPED_TRACE(c.chosen);
            view.m_cbEcu->setCurrentIndex(c.chosen);
            // The same node is written three times. Only the choice in the combo differs, and the
            // block follows it.
            const QString log = resplog::Record(*node, 1);
            EXPECT_TRUE(log.contains(ascii + c.block + QStringLiteral("\r\n") + QString(79, QLatin1Char('='))))
                << qPrintable(log);
            EXPECT_FALSE(log.contains(QStringLiteral("For ECU")));
            // Each record holds the characters of one ECU at most, even though both answered.
            EXPECT_EQ(log.count(QStringLiteral("Calibration:")), c.chosen < 0 ? 0 : 1);
        }
    }
    // One ECU answering: its answer carries the block; text an earlier writer left is not part of it.
    list->RemoveAll();
    DiagRequestNode *one = Store({0x09, {Req(0x686AF1, {0x09, 0x04})},
                                  {Sf(0x486B10, {0x49, 0x04, 0x01, 0x41, 0x42, 0x43, 0x44})}, false, 4});
    one->nObdStep = 1;
    {
        CRespView view;
        // Set after the view is open, so the text is still there when the record is written and
        // would show if it were not discarded.
        CDiagGlobalsMgr::GetInstance()->m_strRespViewText = QStringLiteral("left over");
        const QString log = resplog::Record(*one, 1);
        EXPECT_TRUE(log.contains(ascii + QStringLiteral("Calibration:ABCD\r\n\r\n") + QString(79, QLatin1Char('='))))
            << qPrintable(log);
        EXPECT_FALSE(log.contains(QStringLiteral("left over")));
    }
    // No view open: nothing shown to read back.
    EXPECT_FALSE(resplog::Record(*one, 1).contains(QStringLiteral("Calibration:")));
}

// Mode $09 step 1 over CAN: the record's block holds the names the service's decoder found.
TEST_F(RespObdModeLog, SupportedInformationTypesSaved)
{
    InstalledHooks hooks;
    CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol = QStringLiteral("CAN - STD");
    // Writes the file again with a section for the INFOTYPE names, which the version from SetUp
    // does not add. The cache has to be cleared once more for it to be seen.
    WriteFile(QStringLiteral("VXISODiagConfig.ini"),
              Fixture("VXISODiagConfig.ini") + "\r\n[INFO TYPE 00]\r\nBIT02=02 - Vehicle identification number\r\n");
    platform::PrivateProfile::ClearCache();
    // 0x40 is the second bit from the top, so the answer announces INFOTYPE 02, the entry BIT02.
    DiagRequestNode *node = Store({0x09, {Req(0x7DF, {0x02, 0x09, 0x00})},
                                   {Sf(0x7E8, {0x06, 0x49, 0x00, 0x40, 0x00, 0x00, 0x00})}, false, 1});
    node->nObdStep = 0;
    // The open view holds the store that the decoder fills and the record reads.
    CRespView view;
    const QString log = resplog::Record(*node, 1);
    EXPECT_TRUE(log.contains(QStringLiteral("For ECU 7E8\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("02 - Vehicle identification number")));
}
