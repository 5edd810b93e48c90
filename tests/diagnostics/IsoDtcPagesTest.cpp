// ReadDTCInformation and ControlDTCSetting: their pages' stores, their configuration sections and the answers
// each takes as its own.
#include "IsoPageSupport.h"
#include "IsoResponseSupport.h"

#include "TestMain.h"
#include "diagnostics/iso/ui/IsoDtcPages.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/Serv3BEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {
using Bytes = std::vector<uint8_t>;
using diag_test::IsoRecords;

// Keys carry the report type in two digits, then the parameter's index in two digits:
// SubFunctionParameterValue0401=22 is the second parameter of type 04. The lines of the list
// section are deliberately out of order, so that a sorted list in the page proves something. Types
// 12 and 13 have no entry at all, and the cases further down rely on that.
const QByteArray kDtcIni = "[ISOReadDTCInformation]\nSubFunction=02\n"
                           "SubFunctionCount02=1\nSubFunctionParameterName0200=Status Mask\n"
                           "SubFunctionParameterValue0200=FF\n"
                           "SubFunctionCount04=2\nSubFunctionParameterName0400=DTC\n"
                           "SubFunctionParameterName0401=Record\nSubFunctionParameterValue0400=11\n"
                           "SubFunctionParameterValue0401=22\n"
                           "SubFunctionCount10=1\nSubFunctionParameterValue1000=44\n"
                           "SubFunctionCount11=1\nSubFunctionParameterValue1100=33\n"
                           "[ISO19-SubFunction]\n04=04:reportDTCSnapshotRecordByDTCNumber\n"
                           "02=02:reportDTCByStatusMask\n01=01:reportNumberOfDTCByStatusMask\n11=11:beyond\n";

// Drives the two pages through the setup dialog. After a dlg.reset() a page has to be fetched
// again with PageOf, since the old pointer belonged to the dialog that is gone.
class IsoDtcPagesTest : public diag_test::IsoPageTest {
protected:
    // A user's choice of a line of the report-type list.
    static void Choose(CISODiagSID19DLG *page, const char *prefix)
    {
        for (int i = 0; i < page->m_cbSubFunction->count(); ++i) {
            if (page->m_cbSubFunction->itemText(i).startsWith(QLatin1String(prefix))) {
                page->m_cbSubFunction->setCurrentIndex(i);
                // Qt emits activated for a user's action but not for setCurrentIndex, so it is
                // emitted by hand. Without it, a page that listens to this signal would not swap
                // its parameter boxes.
                emit page->m_cbSubFunction->activated(i);
                return;
            }
        }
        // Records a failure but does not stop the test, which goes on with the previous line still
        // selected. The prefix in the message tells which choice was missing.
        ADD_FAILURE() << prefix;
    }
    // Counts the parameter boxes the page has not hidden. isVisibleTo asks whether a box would
    // show if the page itself were shown, so the count also holds while the page is not on screen.
    static int VisibleBoxes(const CISODiagSID19DLG *page)
    {
        int n = 0;
        auto *p = const_cast<CISODiagSID19DLG *>(page);
        for (int k = 0; k < 4; ++k) {
            const bool box = page->m_aedParameter[k]->isVisibleTo(p);
            EXPECT_EQ(page->m_astParameter[k]->isVisibleTo(p), box) << k; // each label with its box
            n += box ? 1 : 0;
        }
        return n;
    }
};
// Works on request nodes without a dialog: Request makes the node, Echo files the tester's own
// frame and Rx a frame from an ECU. The checks then read what the node has kept.
class IsoDtcAnswersTest : public diag_test::IsoFrameTest {};
} // namespace

TEST_F(IsoDtcPagesTest, ReportTypeWithoutIniFile)
{
    CISODiagSID19 *s = d->m_pISODiagSID19;
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x19, 0x01}));
    auto *page = PageOf<CISODiagSID19DLG>("19 - ");
    EXPECT_EQ(page->m_cbSubFunction->count(), 0);
    EXPECT_EQ(page->m_cbSubFunction->currentIndex(), -1);
    EXPECT_EQ(VisibleBoxes(page), 0);
    // With an empty list there is no line to take a type from, yet the store succeeds and leaves
    // the request at its default 19 01.
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x19, 0x01}));
}

TEST_F(IsoDtcPagesTest, ParametersOfTheReportTypeAfterAStoreOrALoadNotAtStartUp)
{
    Remake({}, kDtcIni);
    // The service is read from the manager after Remake, and again after the second Remake below,
    // so that no pointer from before is used.
    CISODiagSID19 *s = d->m_pISODiagSID19;
    // The INI file already gives FF as status mask, but the request stays at two bytes until a
    // store or a load brings the parameters in.
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x19, 0x02}));
    auto *page = PageOf<CISODiagSID19DLG>("19 - ");
    // The sorted list, the line of the report type selected, its one parameter shown with its label.
    EXPECT_EQ(page->m_cbSubFunction->itemText(0), QStringLiteral("01:reportNumberOfDTCByStatusMask"));
    EXPECT_EQ(page->m_cbSubFunction->currentText(), QStringLiteral("02:reportDTCByStatusMask"));
    EXPECT_EQ(VisibleBoxes(page), 1);
    EXPECT_EQ(page->m_astParameter[0]->text(), QStringLiteral("Status Mask"));
    EXPECT_EQ(page->m_aedParameter[0]->text(), QStringLiteral("FF"));
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x19, 0x02, 0xFF}));
    // The functional frame is one byte longer than the three request bytes 19 02 FF.
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 4u);
    // The same from a configuration file.
    Remake({}, kDtcIni);
    d->m_pISODiagSID19->LoadConfig(Cfg("[ISOReadDTCInformation]\nSubFunction=2\nSubFunctionParameterValue0200=FF\n"));
    EXPECT_EQ(d->m_pISODiagSID19->m_abPhysReqBytes, (Bytes{0x19, 0x02, 0xFF}));
    // Every listed report type has its set: 0x11 its status mask from the INI file, 0x12 and 0x13 (which the INI
    // file leaves out) the standard's status mask, every trouble code selected; 0x14 and 0x15 take none.
    struct Case {
        const char *type;
        Bytes sent;
    };
    // The type text is read as hexadecimal, so "10" becomes 0x10. One service goes through all the
    // cases, which also shows that parameters do not carry over: after 13 with its FF, 14 comes
    // out as two bytes again.
    for (const Case &c : {Case{"10", {0x19, 0x10, 0x44}}, Case{"11", {0x19, 0x11, 0x33}}, Case{"12", {0x19, 0x12, 0xFF}},
                          Case{"13", {0x19, 0x13, 0xFF}}, Case{"14", {0x19, 0x14}}, Case{"15", {0x19, 0x15}},
                          Case{"16", {0x19, 0x16}}}) {
        d->m_pISODiagSID19->LoadConfig(Cfg(QByteArray("[ISOReadDTCInformation]\nSubFunction=") + c.type + "\n"));
        EXPECT_EQ(d->m_pISODiagSID19->m_abPhysReqBytes, c.sent) << c.type;
    }
}

TEST_F(IsoDtcPagesTest, SuppressedAnswerSetsBitSevenAndTheConfigurationKeepsTheTypeWithout)
{
    Remake({}, kDtcIni);
    auto *page = PageOf<CISODiagSID19DLG>("19 - ");
    // An unchecked box asks for no answer and adds 0x80 to the type: 0x02 becomes 0x82.
    page->m_chkResponseRequired->setChecked(false);
    EXPECT_TRUE(page->StoreToService());
    CISODiagSID19 *s = d->m_pISODiagSID19;
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x19, 0x82, 0xFF}));
    s->SaveConfig(FilePath(QStringLiteral("t.cfg")));
    // The saved type and the answer flag are separate keys, 2 and 0; the load below joins them to
    // 0x82 again. The spelling of the flag's key is part of the file format and must stay as it
    // is.
    EXPECT_EQ(CfgValue("ISOReadDTCInformation", "SubFunction"), QStringLiteral("2"));
    EXPECT_EQ(CfgValue("ISOReadDTCInformation", "ResponceRequired"), QStringLiteral("0"));
    s->LoadConfig(FilePath(QStringLiteral("t.cfg")));
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x19, 0x82, 0xFF}));
    // With no line selected the type stays as it was, bit 7 included, whatever the box says.
    dlg.reset();
    page = PageOf<CISODiagSID19DLG>("19 - ");
    page->m_cbSubFunction->setCurrentIndex(-1);
    page->m_chkResponseRequired->setChecked(true);
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_bySubFunction, 0x82);
}

TEST_F(IsoDtcPagesTest, ValuesOfAReportTypeStayOverAChangeAndReachTheServiceOnOkOnly)
{
    Remake({}, kDtcIni);
    CISODiagSID19 *s = d->m_pISODiagSID19;
    auto *page = PageOf<CISODiagSID19DLG>("19 - ");
    page->m_aedParameter[0]->setText(QStringLiteral("0C"));
    // The page has to keep the edited 0C for type 02 while the boxes show the two values of type
    // 04, because the same boxes serve all the types.
    Choose(page, "04");
    EXPECT_EQ(VisibleBoxes(page), 2);
    EXPECT_EQ(page->m_aedParameter[0]->text(), QStringLiteral("11"));
    EXPECT_EQ(page->m_aedParameter[1]->text(), QStringLiteral("22"));
    page->m_aedParameter[1]->setText(QStringLiteral("2A"));
    Choose(page, "02");
    EXPECT_EQ(page->m_aedParameter[0]->text(), QStringLiteral("0C"));
    // 0x11 asks for its status mask, also once the service holds its parameters.
    Choose(page, "11");
    EXPECT_EQ(VisibleBoxes(page), 1);
    EXPECT_EQ(page->m_aedParameter[0]->text(), QStringLiteral("33"));
    // The flag is set by hand to put the service in the state it has after a store, then cleared
    // again before the cancel, as nothing has been stored here.
    d->m_pISODiagSID19->m_bWithParameters = true;
    Choose(page, "02");
    Choose(page, "11");
    EXPECT_EQ(VisibleBoxes(page), 1);
    d->m_pISODiagSID19->m_bWithParameters = false;
    Choose(page, "02");
    // Cancel: the service and the next saved configuration keep the old values.
    dlg->reject();
    // The sets are indexed by report type and the values by parameter, so [4] and [1] are the
    // second value of type 04, which the page had changed to 2A.
    EXPECT_EQ(s->m_aParamSets[2].astrValue[0], QStringLiteral("FF"));
    EXPECT_EQ(s->m_aParamSets[4].astrValue[1], QStringLiteral("22"));
    s->SaveConfig(FilePath(QStringLiteral("t.cfg")));
    EXPECT_EQ(CfgValue("ISOReadDTCInformation", "SubFunctionParameterValue0200"), QStringLiteral("FF"));
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x19, 0x02}));
    // The same switches and a store: both sets reach the service.
    dlg.reset();
    page = PageOf<CISODiagSID19DLG>("19 - ");
    page->m_aedParameter[0]->setText(QStringLiteral("0C"));
    Choose(page, "04");
    page->m_aedParameter[1]->setText(QStringLiteral("2A"));
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_aParamSets[2].astrValue[0], QStringLiteral("0C"));
    // The request is built from the selected type 04 alone. The 0C of type 02 reaches the
    // service's set but not these bytes.
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x19, 0x04, 0x11, 0x2A}));
}

TEST_F(IsoDtcAnswersTest, ReportTypeAnswersAndTheOneFrameRequest)
{
    CISODiagSID19 *s = d->m_pISODiagSID19;
    // The type is sent with bit 7, while the answers taken below carry 02 without it. The service
    // therefore has to drop the bit from its own type before it compares.
    s->m_bySubFunction = 0x82;
    s->RebuildRequest();
    struct Case {
        Bytes answer;
        bool taken;
        uint32_t expected; // frames a physical request expects
    };
    // The expected count is the first frame, which holds 6 bytes, plus consecutive frames of 7.
    // Length 0x00B is 11: 5 bytes are left, so 1 + 1 = 2. Length 0x123 is 291: 285 are left, so 41
    // + 1 = 42. Length 0x07F is 127: 121 are left, so 18 + 1 = 19.
    const Case cases[] = {
        {{0x10, 0x0B, 0x59, 0x02, 0xFF, 0x03, 0x01, 0x00}, true, 2},
        {{0x11, 0x23, 0x59, 0x02, 0xFF, 0x03, 0x01, 0x00}, true, 42},
        {{0x10, 0x7F, 0x59, 0x02, 0xFF, 0x03, 0x01, 0x00}, true, 19}, // a length byte 7F is no negative answer
        {{0x10, 0x0B, 0x59, 0x82, 0xFF, 0x03, 0x01, 0x00}, false, 0}, // the received byte is compared unchanged
        {{0x10, 0x0B, 0x59, 0x04, 0xFF, 0x03, 0x01, 0x00}, false, 0}, // another report type
        {{0x03, 0x59, 0x02, 0xFF}, true, 0},
        {{0x03, 0x59, 0x01, 0xFF}, false, 0},
    };
    for (const Case &c : cases) {
        // A new request for each case, so that response frames found on the node can only come
        // from this case's answer.
        DiagRequestNode *n = Request(0x19);
        Echo(0x7E0, {0x03, 0x19, 0x82, 0xFF});
        EXPECT_EQ(n->bWaitingForEcho, 0u);
        EXPECT_EQ(n->bActive, 1u);
        Rx(0x7E8, c.answer);
        EXPECT_EQ(n->pResponseFrames != nullptr, c.taken) << int(c.answer[0]) << " " << int(c.answer[3]);
        // The frame count is checked for first frames only, whose first byte is 0x10 or more. The
        // node must go on waiting, as the rest of the answer is still to come.
        if (c.taken && c.answer[0] >= 0x10) {
            EXPECT_EQ(n->nExpectedFrames, c.expected);
            EXPECT_EQ(n->bAwaitResponse, 1u);
        }
    }
    // A final negative answer is stored and ends the request.
    DiagRequestNode *n = Request(0x19);
    Echo(0x7E0, {0x03, 0x19, 0x82, 0xFF});
    // Three bytes follow the length: 7F, the service 19 it refuses, and the code 31.
    Rx(0x7E8, {0x03, 0x7F, 0x19, 0x31});
    ASSERT_NE(n->pResponseFrames, nullptr);
    EXPECT_EQ(n->pResponseFrames->bNegative, 1u);
    EXPECT_EQ(n->bAwaitResponse, 0u);
    // A functional request's echo ends its wait for the echo; its consecutive frames are not the request's.
    DiagRequestNode *f = Request(0x19, 0x7DF, false);
    Echo(0x7DF, {0x03, 0x19, 0x82, 0xFF});
    EXPECT_EQ(f->bWaitingForEcho, 0u);
    DiagRequestNode *p = Request(0x19);
    // 10 08 opens a message of 8 bytes over several frames. The request of this service fits in
    // one frame, so such an echo is not filed and the node keeps waiting for its own.
    Echo(0x7E0, {0x10, 0x08, 0x19, 0x82, 0, 0, 0, 0});
    EXPECT_EQ(p->pRequestFrames, nullptr);
    EXPECT_EQ(p->bWaitingForEcho, 1u);
}

TEST_F(IsoDtcAnswersTest, ReportTypeOnExtendedIdentifiersTakesTheTestersFlowControlAfterASingleFrame)
{
    d->m_strDiagProtocol = QStringLiteral("CAN - EXT");
    d->m_strExtTargetAddr = QStringLiteral("18DA10F1");
    d->m_pISODiagSID19->m_bySubFunction = 0x02;
    d->m_pISODiagSID19->RebuildRequest();
    DiagRequestNode *n = Request(0x19, 0x18DA10F1);
    Echo(0x18DA10F1, {0x03, 0x19, 0x02, 0xFF});
    // The answer's identifier has the two address bytes of the request swapped: 10 F1 becomes F1
    // 10.
    Rx(0x18DAF110, {0x03, 0x59, 0x02, 0xFF});
    // A single frame needs no flow control, so the test sets the awaited identifier and the
    // waiting state by hand before the 30 frame arrives. That frame comes from the tester's side
    // and still joins the response chain, behind the answer.
    d->m_nExpectedRespId29 = 0x18DA10F1;
    n->bAwaitResponse = 1;
    Echo(0x18DA10F1, {0x30, 0, 0});
    const auto r = IsoRecords(n->pResponseFrames);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].data, (Bytes{0x30, 0, 0}));
}

TEST_F(IsoDtcPagesTest, SettingTypeAndOptionRecord)
{
    CISODiagSID85 *s = d->m_pISODiagSID85;
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x85, 0x01}));
    auto *page = PageOf<CISODiagSID85DLG>("85 - ");
    EXPECT_EQ(page->m_edOptionRecord->m_nMode, uint32_t(framework::Serv3BHex));
    // An empty option record is valid and adds no bytes.
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x85, 0x01}));
    // Over two lines or on one: the same bytes.
    for (const char *text : {"01 02 03", "01 02\n03"}) {
        page->m_edOptionRecord->setPlainText(QString::fromLatin1(text));
        EXPECT_TRUE(page->StoreToService());
        EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x85, 0x01, 0x01, 0x02, 0x03})) << text;
        // The functional bytes begin with the extended address; the rest equals the physical
        // request.
        EXPECT_EQ(s->m_abFuncReqBytes, (Bytes{d->m_nExtAddr, 0x85, 0x01, 0x01, 0x02, 0x03}));
    }
    s->SaveConfig(FilePath(QStringLiteral("t.cfg")));
    // The last text stored had a line break, yet the configuration holds the record on one line
    // with spaces.
    EXPECT_EQ(CfgValue("ISOControlDTCSetting", "DTCSettingCtlOptRec"), QStringLiteral("01 02 03"));
}

TEST_F(IsoDtcPagesTest, SettingTypeOfTheListWithBitSevenForASuppressedAnswer)
{
    // The INI file's key for the record, DTCSetCtlOptRec, differs from the configuration's
    // DTCSettingCtlOptRec. The two must not be merged by mistake.
    Remake("[ISOControlDTCSetting]\nDTCSetCtlOptRec=AA BB\n[ISO85-DTCSetType]\n01=01:On\n02=02:Off\n");
    CISODiagSID85 *s = d->m_pISODiagSID85;
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x85, 0x01})); // the INI record only after a store
    auto *page = PageOf<CISODiagSID85DLG>("85 - ");
    EXPECT_EQ(page->m_edOptionRecord->toPlainText(), QStringLiteral("AA BB"));
    EXPECT_EQ(page->m_cbSettingType->currentText(), QStringLiteral("01:On"));
    page->m_cbSettingType->setCurrentIndex(1);
    page->m_chkResponseRequired->setChecked(false);
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x85, 0x82, 0xAA, 0xBB}));
    s->SaveConfig(FilePath(QStringLiteral("t.cfg")));
    // Unlike ReadDTCInformation, this service saves its type with bit 7 included.
    EXPECT_EQ(CfgValue("ISOControlDTCSetting", "DTCSettingType"), QStringLiteral("82"));
    // Changes the type first, so that the 0x82 found after the load must come from the file.
    s->m_bySubFunction = 0x01;
    s->LoadConfig(FilePath(QStringLiteral("t.cfg")));
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x85, 0x82, 0xAA, 0xBB}));
    // Without a selection the type stays; the box gives bit 7.
    page->m_cbSettingType->setCurrentIndex(-1);
    page->m_chkResponseRequired->setChecked(true);
    EXPECT_TRUE(page->StoreToService());
    // From 0x82 the checked box clears bit 7 and leaves 0x02. The page of service 19 differs:
    // without a selection it leaves the whole byte alone.
    EXPECT_EQ(s->m_bySubFunction, 0x02);
    // Opened again, the page selects the line of the type, without its bit 7.
    s->m_bySubFunction = 0x82;
    dlg.reset();
    EXPECT_EQ(PageOf<CISODiagSID85DLG>("85 - ")->m_cbSettingType->currentText(), QStringLiteral("02:Off"));
    // A configuration without the record key empties it.
    s->LoadConfig(Cfg("[ISOControlDTCSetting]\nDTCSettingType=2\n", "u.cfg"));
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x85, 0x02}));
}

TEST_F(IsoDtcPagesTest, OptionRecordRefusals)
{
    CISODiagSID85 *s = d->m_pISODiagSID85;
    auto *page = PageOf<CISODiagSID85DLG>("85 - ");
    // Stores a known record first, so that a refused store can be seen to leave 85 01 11 in place.
    page->m_edOptionRecord->setPlainText(QStringLiteral("11"));
    ASSERT_TRUE(page->StoreToService());
    QStringList pairs;
    for (int i = 0; i < 4077; ++i)
        pairs << QStringLiteral("AA");
    struct Case {
        QString text;
        bool stored;
    };
    // A lone digit is refused, and so are 4077 bytes. mid(1) drops one pair, and the 4076 left are
    // stored: with 85 and the type that makes 4078 bytes. The accepted case must stay last,
    // because it overwrites the record the refused ones compare with.
    for (const Case &c : {Case{QStringLiteral("1 02"), false}, Case{pairs.join(QLatin1Char(' ')), false},
                          Case{pairs.mid(1).join(QLatin1Char(' ')), true}}) {
        testing_support::Messages().Clear();
        page->m_edOptionRecord->setPlainText(c.text);
        // Puts the focus elsewhere, so that finding it on the record's box afterwards shows that
        // the refusal moved it there.
        dlg->m_btnOk->setFocus();
        // New addresses are set before the store and must reach both requests even when the record
        // is refused; the first case, a refused one, shows this.
        d->m_nPhyslAddr = 0x7E3;
        d->m_nFunctAddr = 0x7DE;
        EXPECT_EQ(page->StoreToService(), c.stored);
        EXPECT_EQ(s->m_PhysicalRequest.nId, 0x7E3u);
        EXPECT_EQ(s->m_FunctionalRequest.nId, 0x7DEu);
        EXPECT_EQ(testing_support::Messages().Count(), c.stored ? 0 : 1);
        if (!c.stored) {
            EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x85, 0x01, 0x11}));
            EXPECT_EQ(dlg->focusWidget(), page->m_edOptionRecord);
        } else {
            EXPECT_EQ(s->m_abPhysReqBytes.size(), 4078u);
        }
    }
}

TEST_F(IsoDtcAnswersTest, SettingTypeAnswersCompareAllEightBits)
{
    CISODiagSID85 *s = d->m_pISODiagSID85;
    struct Case {
        uint8_t type;
        Bytes answer;
        bool taken;
    };
    // The type is compared as a whole byte here, so a request with 82 takes 82 and refuses 02, the
    // reverse of service 19. A negative answer carries no type and is matched by its service byte
    // 85.
    const Case cases[] = {
        {0x02, {0x02, 0xC5, 0x02}, true},
        {0x02, {0x02, 0xC5, 0x01}, false},
        {0x82, {0x02, 0xC5, 0x82}, true},
        {0x82, {0x02, 0xC5, 0x02}, false},
        {0x02, {0x03, 0x7F, 0x85, 0x22}, true},
    };
    for (const Case &c : cases) {
        s->m_bySubFunction = c.type;
        // The type was written straight into the field, so the request bytes must be rebuilt
        // before the node is made.
        s->RebuildRequest();
        DiagRequestNode *n = Request(0x85);
        Echo(0x7E0, {0x02, 0x85, c.type});
        Rx(0x7E8, c.answer);
        EXPECT_EQ(n->pResponseFrames != nullptr, c.taken) << int(c.type) << " " << int(c.answer[2]);
    }
}
