// The OBD display of the response view over CAN: frame rows and raw lines, every answer record decoded again
// into the per-ECU stores, the ECU and ID combos and the decoded rows of the chosen ECU.
#include "DiagTestSupport.h"
#include "GmStoredRequests.h"

#include "app/MonitoringFlags.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagResponseWait.h"
#include "diagnostics/RespObdLog.h"
#include "diagnostics/obd/ObdDtcRespList.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "diagnostics/ui/JointListBox.h"
#include "diagnostics/ui/RespView.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTranslator>
#include <QTreeWidget>

using namespace gm_test;

namespace {

// Returns an empty array if the file cannot be opened, so a missing fixture shows up later, as PID
// names the tests do not find.
QByteArray Fixture(const char *name)
{
    QFile f(QStringLiteral(TAVORLIN_TESTDATA_DIR "/obd/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList Items(const QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Gives the lines in the order of the list box, so the comparisons check the order as well as the
// text.
QStringList Lines(const CJointListBox *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

// Reads top-level rows; row 0 is the request and the answers start at row 1, which is why tests
// look at index 1 for the text of the first answer.
QStringList Column(const QTreeWidget *t, int column)
{
    QStringList out;
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        out << t->topLevelItem(i)->text(column);
    return out;
}

class RespObdDisplay : public diag_test::DiagTest {
protected:
    // The files and the protocol settings have to be in place before a test constructs its
    // CRespView, because the view already draws the stored request while it is being built.
    void SetUp() override
    {
        DiagTest::SetUp();
        WriteFile(QStringLiteral("VXISODiagInput.ini"), Fixture("VXISODiagInput.ini"));
        WriteFile(QStringLiteral("VXISODiagConfig.ini"), Fixture("VXISODiagConfig.ini"));
        // ANegativeAnswerAndTheFrameKinds expects this text for code 0x31.
        WriteFile(QStringLiteral("VXISODiagErrors.ini"),
                  "[Response code parameter defination]\r\n31=Request Out Of Range\r\n");
        platform::PrivateProfile::ClearCache();
        CDiagGlobalsMgr::GetInstance()->m_nProtocolMode = 1;
        CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol = QStringLiteral("CAN - STD");
        list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
        g_bOffline = 1;
    }
    void TearDown() override
    {
        // The timer belongs to the shared main host, not to the fixture, so it is stopped here
        // before it can fire into a later test.
        platform::TimerHost::Main().KillTimer(CDiagRequestList::kTimerMultiResponse);
        CDiagGlobalsMgr::GetInstance()->m_nProtocolMode = 0;
        DiagTest::TearDown();
    }
    // Stores a request to 0x7DF with the given answers. The step is set on the node afterwards and
    // has to be there before a view draws it: 0 gives the lists of supported PIDs, 1 the values
    // themselves.
    DiagRequestNode *Obd(uint8_t mode, uint8_t step, std::vector<Rec> responses)
    {
        DiagRequestNode *node =
            Store(*list, {mode, {Req(0x7DF, {0x02, mode, 0x00})}, std::move(responses), false});
        node->nObdStep = step;
        return node;
    }
    CDiagRequestList *list = nullptr;
};

} // namespace

TEST_F(RespObdDisplay, NoResponse)
{
    // Without an answer the list still gets a second row that says so, with an empty id, and both
    // combos stay hidden.
    Obd(0x01, 0, {});
    CRespView view;
    EXPECT_EQ(Column(view.m_lstFrames, 2), (QStringList{"Request current powertrain diagnostic data", "No response received"}));
    EXPECT_EQ(Column(view.m_lstFrames, 0), (QStringList{"7DF", ""}));
    EXPECT_FALSE(view.m_cbEcu->isVisibleTo(&view));
    EXPECT_FALSE(view.m_cbId->isVisibleTo(&view));
    EXPECT_EQ(view.m_cbEcu->count(), 0);
}

TEST_F(RespObdDisplay, StepOneOfThreeEcus)
{
    // The answers arrive as 7E9, 7E8, 7EA, while the ECU combo is expected in ascending order.
    // Each mask bit stands for one PID, counted from the top bit: 98 18 00 01 has bits 1, 4, 5,
    // 12, 13 and 32 set, giving PIDs 01, 04, 05, 0C, 0D and 20. The first frame announces 0x0B =
    // 11 bytes, so the last two zeros of the consecutive frame lie beyond the message.
    DiagRequestNode *node = Obd(0x01, 0,
                                {Sf(0x7E9, {0x06, 0x41, 0x00, 0x90, 0x00, 0x00, 0x01}),
                                 Ff(0x7E8, {0x10, 0x0B, 0x41, 0x00, 0x98, 0x18, 0x00, 0x01}),
                                 Cf(0x7E8, {0x21, 0x20, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00}),
                                 Sf(0x7EA, {0x06, 0x41, 0x00, 0x80, 0x00, 0x00, 0x00})});
    CRespView view;
    // Drawing has taken the new-data flag back to 0; tests that want a second drawing set it to 1
    // before they call RefreshDisplay.
    EXPECT_EQ(node->bDone, 0u);
    EXPECT_EQ(Items(view.m_cbEcu), (QStringList{"7E8", "7E9", "7EA"}));
    EXPECT_EQ(view.m_cbEcu->currentText(), QStringLiteral("7E8"));
    EXPECT_TRUE(view.m_cbEcu->isEnabled());
    EXPECT_EQ(view.m_nSelectedEcuId, 0x7E8u);
    EXPECT_EQ(Items(view.m_cbId), (QStringList{"00", "20"}));
    EXPECT_TRUE(view.m_cbId->isVisibleTo(&view));
    EXPECT_EQ(Lines(view.m_pAsciiList), (QStringList{"01 - Monitor status since DTCs cleared", "04 - Calculated engine load",
                                                     "05 - Engine coolant temperature", "0C - Engine speed",
                                                     "0D - Vehicle speed", "20 - PIDs supported [21 - 40]"}));
    // The raw lines show the frames of all three ECUs in order of arrival, whichever ECU is
    // chosen, and keep the padding of the consecutive frame.
    EXPECT_EQ(Lines(view.m_pHexList), (QStringList{"00 90 00 00 01 ", "00 98 18 00 01 ", "20 80 00 00 00 00 00 ",
                                                   "00 80 00 00 00 "}));
    EXPECT_EQ(Lines(view.m_pDecList).first(), QStringLiteral("000 144 000 000 001 "));
    EXPECT_EQ(Column(view.m_lstFrames, 2).at(1), QStringLiteral("Request current powertrain diagnostic data Successful"));
    // Choosing another ECU shows its groups and names.
    view.m_cbEcu->setCurrentIndex(1);
    // The handler is called directly, so the test does not depend on which signal of the combo box
    // is connected to it.
    view.OnSelChangeEcuCombo();
    EXPECT_EQ(Items(view.m_cbId), QStringList{"00"});
    EXPECT_EQ(Lines(view.m_pAsciiList), (QStringList{"01 - Monitor status since DTCs cleared",
                                                     "04 - Calculated engine load", "20 - PIDs supported [21 - 40]"}));
    // Group 20 of the first ECU.
    view.m_cbEcu->setCurrentIndex(0);
    view.OnSelChangeEcuCombo();
    view.m_cbId->setCurrentIndex(1);
    view.OnSelChangeIdCombo();
    EXPECT_EQ(Lines(view.m_pAsciiList), QStringList{"21 - Distance traveled with malfunction indicator lamp on"});
}

TEST_F(RespObdDisplay, TwoRedrawsListEachEcuOnce)
{
    DiagRequestNode *node = Obd(0x01, 0, {Sf(0x7E8, {0x06, 0x41, 0x00, 0x98, 0x18, 0x00, 0x01})});
    CRespView view;
    // The constructor has drawn the request once; this makes the view take the same record a
    // second time, which must not add 7E8 or group 00 again.
    node->bDone = 1;
    view.RefreshDisplay();
    EXPECT_EQ(Items(view.m_cbEcu), QStringList{"7E8"});
    EXPECT_EQ(Items(view.m_cbId), QStringList{"00"});
}

TEST_F(RespObdDisplay, StepTwoValuesOfTheChosenPid)
{
    // Two PIDs share one message, so the decoder has to know that 0C takes two bytes to find 0D
    // behind them. 0x1AF8 is 6904, and a quarter of that is 1726 rpm; 0x32 is 50 km/h.
    Obd(0x01, 1, {Sf(0x7E8, {0x06, 0x41, 0x0C, 0x1A, 0xF8, 0x0D, 0x32})});
    CRespView view;
    EXPECT_EQ(Items(view.m_cbId), (QStringList{"0C", "0D"}));
    EXPECT_EQ(Lines(view.m_pAsciiList), QStringList{"Engine speed: 1726.00000000 rpm"});
    view.m_cbId->setCurrentIndex(1);
    view.OnSelChangeIdCombo();
    EXPECT_EQ(Lines(view.m_pAsciiList), QStringList{"Vehicle speed: 50 km/h"});
}

// The response view's "No Response" entry in another language.
class NoResponseInAnotherLanguage : public QTranslator {
public:
    // Installed for the lifetime of the object, so it has to be declared before the view whose
    // texts it is to translate.
    NoResponseInAnotherLanguage() { QCoreApplication::installTranslator(this); }
    ~NoResponseInAnotherLanguage() override { QCoreApplication::removeTranslator(this); }
    // The base class reports itself empty when no translation file is loaded, as is the case here,
    // and Qt would then not announce the new language.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // A null string tells Qt that this translator has no text, so the other entries keep their
        // source text.
        return QByteArray(context) == "CRespView" && QByteArray(source) == "No Response"
                   ? QStringLiteral("Keine Antwort")
                   : QString();
    }
};

TEST_F(RespObdDisplay, NoResponseIsShownInTheLanguage)
{
    NoResponseInAnotherLanguage language;
    // The sequence error keeps the frame from being decoded, which leaves the view without an ECU
    // and brings up the "No Response" entry.
    Obd(0x01, 0, {WithUsdt(Sf(0x7E8, {0x06, 0x41, 0x00, 0x98, 0x18, 0x00, 0x01}), 0x02)});
    CRespView view;
    EXPECT_EQ(Items(view.m_cbEcu), QStringList{"Keine Antwort"});
    EXPECT_EQ(Items(view.m_cbId), QStringList{"Keine Antwort"});
    // The combo has to be disabled under the translated text too, so its state cannot hang on the
    // English words.
    EXPECT_FALSE(view.m_cbId->isEnabled());
}

TEST_F(RespObdDisplay, ASequenceErrorFrameIsListedNotDecoded)
{
    // The same bytes without the error bit give an ECU and its PIDs in TwoRedrawsListEachEcuOnce;
    // with bit 0x02 set the frame keeps its raw line and its row, but nothing reaches the ECU
    // store.
    Obd(0x01, 0, {WithUsdt(Sf(0x7E8, {0x06, 0x41, 0x00, 0x98, 0x18, 0x00, 0x01}), 0x02)});
    CRespView view;
    EXPECT_EQ(Lines(view.m_pHexList), QStringList{"00 98 18 00 01 "});
    EXPECT_EQ(view.m_pObdEcuList->GetHead(), nullptr);
    EXPECT_EQ(Items(view.m_cbEcu), QStringList{"No Response"});
    EXPECT_FALSE(view.m_cbEcu->isEnabled());
    EXPECT_EQ(Items(view.m_cbId), QStringList{"No Response"});
    EXPECT_FALSE(view.m_cbId->isEnabled());
    EXPECT_EQ(Column(view.m_lstFrames, 2).at(1),
              QStringLiteral("Request current powertrain diagnostic data Successful With USDT Sequence Error"));
}

TEST_F(RespObdDisplay, ANegativeAnswerAndTheFrameKinds)
{
    // PID 05 begins in the consecutive frame, so the bytes of both frames have to be joined before
    // decoding. It arrives last but stands first in the ID combo, which is ordered by value.
    Obd(0x01, 1,
        {Neg(0x7E9, 0x01, 0x31), Ff(0x7E8, {0x10, 0x0A, 0x41, 0x0C, 0x1A, 0xF8, 0x0D, 0x32}), Fc(0x7E0),
         Cf(0x7E8, {0x21, 0x05, 0x5A, 0x00})});
    CRespView view;
    EXPECT_EQ(Column(view.m_lstFrames, 2).at(1), QStringLiteral("Request Out Of Range"));
    // Lines from byte 3 of a first frame and byte 1 of a consecutive frame; none for negative or flow control.
    EXPECT_EQ(Lines(view.m_pHexList), (QStringList{"0C 1A F8 0D 32 ", "05 5A 00 "}));
    EXPECT_EQ(Items(view.m_cbId), (QStringList{"05", "0C", "0D"}));
}

TEST_F(RespObdDisplay, TroubleCodesOfTheChosenEcu)
{
    // The stores as the mode's decoder leaves them.
    DiagRequestNode *node = Obd(0x03, 0, {Sf(0x7E8, {0x06, 0x43, 0x02, 0x01, 0x23, 0xC1, 0x56})});
    CRespView view;
    // The store belongs to the view, so it can be filled only once the view exists; the redraw
    // below then shows it.
    ObdDtcRecord *r = view.m_pObdDtcList->AddEcu(0x7E8);
    r->m_nItemCount = 2;
    // Two bytes make one code, hence 2 items and 4 stored bytes. The top two bits choose the
    // letter: 0x0123 has 00 and becomes P0123, 0xC156 has 11 and becomes U0156.
    const uint8_t codes[] = {0x01, 0x23, 0xC1, 0x56};
    std::copy(std::begin(codes), std::end(codes), r->m_abData);
    r->m_nBytesStored = 4;
    node->bDone = 1;
    view.RefreshDisplay();
    EXPECT_EQ(Items(view.m_cbEcu), QStringList{"7E8"});
    EXPECT_FALSE(view.m_cbId->isVisibleTo(&view));
    EXPECT_TRUE(view.m_cbEcu->isVisibleTo(&view));
    EXPECT_EQ(Lines(view.m_pAsciiList), (QStringList{"P0123", "U0156"}));
    // A negative answer: the ECU combo is not refilled.
    Obd(0x03, 0, {Neg(0x7E8, 0x03, 0x31)});
    // A marker entry: the empty combo expected below shows that the redraw cleared the old entries
    // and put none in.
    view.m_cbEcu->addItem(QStringLiteral("kept"));
    // Fires the refresh timer by hand, so the view moves on to the newly stored request without
    // waiting.
    view.m_pTimers->Fire(CRespView::kTimerRefresh);
    EXPECT_EQ(view.m_stServiceNumber->text(), QStringLiteral("03"));
    EXPECT_EQ(Items(view.m_cbEcu), QStringList{});
    EXPECT_TRUE(Lines(view.m_pAsciiList).isEmpty());
}

TEST_F(RespObdDisplay, FreezeFrameHeadAndModeEightStepTwo)
{
    DiagRequestNode *node = Obd(0x02, 0, {Sf(0x7E8, {0x07, 0x42, 0x00, 0x00, 0x98, 0x18, 0x00, 0x01})});
    CRespView view;
    ObdEcuRecord *r = view.m_pObdEcuList->AddEcu(0x7E8);
    ObdEcuEntry *e = CObdEcuRespList::FindEntryByIdAndIndex(r, 0x00, 0x00);
    // 0x10 is the fourth bit from the top of the first mask byte, hence PID 04 in the list below.
    e->abData[0] = 0x10;
    r->m_nEntryCount = 1;
    node->bDone = 1;
    view.RefreshDisplay();
    const QStringList lines = Lines(view.m_pAsciiList);
    // Stops the test before the three lines are indexed, should the list be shorter.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Loading Data For Frame ID 00  .........."));
    EXPECT_EQ(lines[1], QString(68, QLatin1Char('-')));
    EXPECT_EQ(lines[2], QStringLiteral("04 - Calculated engine load"));

    Obd(0x08, 1, {Sf(0x7E8, {0x07, 0x48, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00})});
    // Emptied first, so that a count of 0 after the redraw shows that this step of mode 08 does
    // not fill the combo.
    view.m_cbEcu->clear();
    view.m_pTimers->Fire(CRespView::kTimerRefresh);
    EXPECT_EQ(Lines(view.m_pHexList), QStringList{"01 00 00 00 00 00 "});
    EXPECT_EQ(view.m_cbEcu->count(), 0);
    EXPECT_TRUE(Lines(view.m_pAsciiList).isEmpty());
}

// A request no ECU answered within P2 of its echo ends, and its first row and log line say why.
TEST_F(RespObdDisplay, AnUnansweredRequestSaysWhyOnItsFirstRowAndLogLine)
{
    DiagRequestNode *node = Obd(0x01, 0, {});
    ASSERT_EQ(node->bAwaitResponse, 1u);
    respwait::Follow(*node, true, nullptr, false);
    // The wait is measured on the clock of the test. It is moved on by the full P2 before the
    // timer is fired by hand, so the request runs out without real time passing.
    m_waitClock.advance(respwait::kDefaultP2Ms);
    platform::TimerHost::Main().Fire(respwait::kTimerResponseWait);
    ASSERT_TRUE(respwait::Unanswered(*node));
    // Constructed after the wait has ended, so its first drawing already has the reason to show.
    CRespView view;
    EXPECT_EQ(Column(view.m_lstFrames, 2),
              (QStringList{"Request current powertrain diagnostic data Failed: No Response Within P2",
                           "No response received"}));
    const QString log = respobd::SaveObdRecord(*node);
    EXPECT_TRUE(log.contains(QStringLiteral(" Request current powertrain diagnostic data Failed: No Response Within P2\r\n")))
        << log.toStdString();
    // The reason belongs to the request line alone and must not be repeated where the log reports
    // the missing answer.
    EXPECT_EQ(log.count(QStringLiteral("No Response Within P2")), 1);
}
