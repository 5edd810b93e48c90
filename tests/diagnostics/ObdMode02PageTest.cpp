// The setup page of mode 02, offscreen: its rows on both tabs, what it stores into the service object, J1850's
// single pair and the keyboard hand-over.
#include "DiagTestSupport.h"
#include "MarkedLanguage.h"
#include "ObdPageTestHost.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/obd/ObdServices.h"
#include "diagnostics/obd/ui/ISODiagSID2DLG.h"
#include "diagnostics/obd/ui/ObdSetupPages.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/PrivateProfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

const char kConfig[] = "[PID 00]\n"
                       "PID00=00 - PIDs supported [01 - 20]\n"
                       "BIT05=05 - Engine coolant temperature\n"
                       "BIT13=0D - Vehicle speed\n"
                       "BIT01=\n"
                       "[For PID00 - If PID $13 supported]\n"
                       "BIT21=15 - Oxygen sensor B1S2 (2 banks)\n"
                       "[For PID00 - If PID $1D supported]\n"
                       "BIT21=15 - Oxygen sensor B1S2 (4 banks)\n"
                       "[PID 20]\n"
                       "PID20=20 - PIDs supported [21 - 40]\n";

class ObdMode02PageTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        WriteFile(QStringLiteral("VXISODiagConfig.ini"), kConfig);
        platform::PrivateProfile::ClearCache();
        s = d->m_pISODiagSID2;
        d->m_nProtocolMode = 1;
        d->m_nDiagChannel = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
    }
    void TearDown() override
    {
        page.reset();
        d->m_nProtocolMode = 0;
        d->m_bEnableTesterPresent = 0;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        DiagTest::TearDown();
    }
    CISODiagSID2DLG *Open()
    {
        page = std::make_unique<CISODiagSID2DLG>();
        page->SetHost(&host);
        return page.get();
    }
    void Row(int i, const QString &text, const QString &frame)
    {
        QComboBox *c = page->m_acbPid[i];
        const int at = c->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        c->setCurrentIndex(at);
        page->m_aedFrame[i]->setText(frame);
    }
    QStringList Shown() const
    {
        QStringList out;
        for (int i = 0; i < CISODiagSID2DLG::kRows; ++i)
            out.append(page->m_acbPid[i]->currentText() + QLatin1Char('/') + page->m_aedFrame[i]->text());
        return out;
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CISODiagSID2 *s = nullptr;
    diag_test::ObdPageTestHost host;
    std::unique_ptr<CISODiagSID2DLG> page;
};

} // namespace

TEST_F(ObdMode02PageTest, RowsOneAndThreeOfTheValueTab)
{
    Open();
    EXPECT_EQ(Shown(), (QStringList{"00 - PIDs supported [01 - 20]/00", "None/00", "None/00"})); // 02 00 00
    page->m_tab->setCurrentIndex(1);
    EXPECT_EQ(page->m_acbPid[0]->itemText(0), QStringLiteral("None"));
    Row(0, QStringLiteral("0D - Vehicle speed"), QStringLiteral("01"));
    Row(1, QStringLiteral("None"), QStringLiteral("05"));
    Row(2, QStringLiteral("05 - Engine coolant temperature"), QStringLiteral("0A"));
    page->m_rbStep2->setChecked(true);
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPidReq, (Bytes{0x02, 0x0D, 0x01, 0x05, 0x0A}));
    EXPECT_EQ(s->m_abPidRowNone[0], 0u);
    EXPECT_EQ(s->m_abPidRowNone[1], 1u);
    EXPECT_EQ(s->m_abPidRowNone[2], 0u);
    EXPECT_EQ(s->m_abSupReq, (Bytes{0x02, 0x00, 0x00}));
    EXPECT_EQ(s->m_nRequestKind, 1u);
    // Reopened, the page shows the same rows.
    Open();
    EXPECT_TRUE(page->m_rbStep2->isChecked());
    page->m_tab->setCurrentIndex(1);
    EXPECT_EQ(Shown(), (QStringList{"0D - Vehicle speed/01", "None/00", "05 - Engine coolant temperature/0A"}));
}

// The row without a pair shows in the language and still holds no pair, also in a language whose word begins with
// two hexadecimal digits (read as a PID, it would send one).
TEST_F(ObdMode02PageTest, TheNoneRowIsShownInTheLanguageAndHoldsNoPair)
{
    std::vector<testing_support::Language> languages(std::begin(testing_support::kLanguages),
                                                     std::end(testing_support::kLanguages));
    languages.push_back({"hexadecimal-looking", "DE ", ""});
    for (const testing_support::Language &l : languages) {
        SCOPED_TRACE(l.name);
        const auto language = l.Install({QStringLiteral("CISODiagSID2DLG")});
        const QString none = l.Shown(QStringLiteral("None"));
        s->m_abSupReq = {0x02, 0x00, 0x00};
        s->m_abPidReq = {0x02};
        std::fill(std::begin(s->m_abSupRowNone), std::end(s->m_abSupRowNone), 0u);
        std::fill(std::begin(s->m_abPidRowNone), std::end(s->m_abPidRowNone), 1u);
        Open();
        EXPECT_EQ(Shown(), (QStringList{"00 - PIDs supported [01 - 20]/00", none + "/00", none + "/00"}));
        page->m_tab->setCurrentIndex(1);
        EXPECT_EQ(page->m_acbPid[0]->itemText(0), none);
        Row(0, QStringLiteral("0D - Vehicle speed"), QStringLiteral("01"));
        Row(1, none, QStringLiteral("05"));
        Row(2, QStringLiteral("05 - Engine coolant temperature"), QStringLiteral("0A"));
        EXPECT_TRUE(page->StoreToService());
        EXPECT_EQ(s->m_abPidReq, (Bytes{0x02, 0x0D, 0x01, 0x05, 0x0A}));
        EXPECT_EQ(s->m_abPidRowNone[1], 1u);
        EXPECT_EQ(page->m_astrValueRows.value(1), QStringLiteral("None"));
        EXPECT_EQ(s->m_abSupReq, (Bytes{0x02, 0x00, 0x00}));
        // Reopened, the row shows the word again; over J1850 the locked rows show it too.
        Open();
        page->m_tab->setCurrentIndex(1);
        EXPECT_EQ(Shown(), (QStringList{"0D - Vehicle speed/01", none + "/00", "05 - Engine coolant temperature/0A"}));
        d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
        Open();
        EXPECT_EQ(page->m_acbPid[2]->currentText(), none);
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
    }
}

TEST_F(ObdMode02PageTest, WhatTheRowsGive)
{
    Open();
    page->m_tab->setCurrentIndex(1);
    // Both oxygen-sensor sections are offered; an empty name is not; a PID without a name by its number.
    EXPECT_GE(page->m_acbPid[0]->findText(QStringLiteral("15 - Oxygen sensor B1S2 (2 banks)")), 0);
    EXPECT_GE(page->m_acbPid[0]->findText(QStringLiteral("15 - Oxygen sensor B1S2 (4 banks)")), 0);
    EXPECT_LT(page->m_acbPid[0]->findText(QStringLiteral(" 1")), 0);
    EXPECT_EQ(page->m_acbPid[0]->findText(QString()), -1);
    Row(0, QStringLiteral(" C"), QString()); // an empty frame edit gives frame 0
    Row(1, QStringLiteral("15 - Oxygen sensor B1S2 (2 banks)"), QStringLiteral("2"));
    Row(2, QStringLiteral("0D - Vehicle speed"), QStringLiteral("03"));
    page->m_acbPid[1]->setCurrentIndex(-1); // a row without a selection: the later rows move up
    page->StoreToService();
    EXPECT_EQ(s->m_abPidReq, (Bytes{0x02, 0x0C, 0x00, 0x0D, 0x03}));
    EXPECT_EQ(page->m_astrValueRows, (QStringList{" C", "0D - Vehicle speed"}));
    // Reopened: " C" is shown again; an oxygen-sensor PID is named from its "$1D" section.
    s->m_abPidReq = {0x02, 0x0C, 0x00, 0x15, 0x02};
    std::fill(std::begin(s->m_abPidRowNone), std::end(s->m_abPidRowNone), 0u);
    Open();
    page->m_tab->setCurrentIndex(1);
    EXPECT_EQ(Shown(), (QStringList{" C/00", "15 - Oxygen sensor B1S2 (4 banks)/02", "None/00"}));
}

TEST_F(ObdMode02PageTest, TabsKeepTheirRowsUntilApplied)
{
    Open();
    Row(0, QStringLiteral("20 - PIDs supported [21 - 40]"), QStringLiteral("04"));
    page->m_tab->setCurrentIndex(1);
    page->m_tab->setCurrentIndex(0);
    EXPECT_EQ(Shown(), (QStringList{"00 - PIDs supported [01 - 20]/00", "None/00", "None/00"}));
    // Apply, then OK: the tab's rows are replaced, never appended to.
    Row(0, QStringLiteral("20 - PIDs supported [21 - 40]"), QStringLiteral("04"));
    Row(1, QStringLiteral("00 - PIDs supported [01 - 20]"), QStringLiteral("01"));
    Row(2, QStringLiteral("40"), QStringLiteral("02"));
    page->OnApply();
    page->OnApply();
    EXPECT_EQ(page->m_astrSupportedRows.size(), 3);
    page->StoreToService();
    EXPECT_EQ(s->m_abSupReq, (Bytes{0x02, 0x20, 0x04, 0x00, 0x01, 0x40, 0x02}));
    EXPECT_LE(s->m_abSupReq.size(), CISODiagSID2::kMaxRequestBytes);
    // Three "None" rows: the mode byte alone.
    for (int i = 0; i < 3; ++i)
        Row(i, QStringLiteral("None"), QStringLiteral("00"));
    page->StoreToService();
    EXPECT_EQ(s->m_abSupReq, (Bytes{0x02}));
    EXPECT_EQ(s->m_abSupRowNone[0] + s->m_abSupRowNone[1] + s->m_abSupRowNone[2], 3u);
}

TEST_F(ObdMode02PageTest, J1850TakesOnePairAndNoTesterPresent)
{
    d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
    d->m_nPhyslAddr = 0x686AF1;
    d->m_nFunctAddr = 0x686AF1;
    s->m_bTesterPresent = 1;
    s->m_abSupReq = {0x02, 0x00, 0x00, 0x20, 0x01};
    d->m_bEnableTesterPresent = 1;
    Open();
    EXPECT_FALSE(page->m_chkTesterPresent->isChecked());
    EXPECT_FALSE(page->m_chkTesterPresent->isEnabled());
    EXPECT_TRUE(page->m_acbPid[0]->isEnabled());
    for (int i = 1; i < 3; ++i) {
        EXPECT_FALSE(page->m_acbPid[i]->isEnabled());
        EXPECT_FALSE(page->m_aedFrame[i]->isEnabled());
        EXPECT_EQ(page->m_acbPid[i]->currentText(), QStringLiteral("None"));
    }
    page->m_tab->setCurrentIndex(1);
    EXPECT_FALSE(page->m_acbPid[2]->isEnabled());
    page->m_tab->setCurrentIndex(0);
    page->StoreToService();
    EXPECT_EQ(s->m_abSupReq, (Bytes{0x02, 0x00, 0x00}));
    EXPECT_EQ(s->m_bTesterPresent, 0u);
    EXPECT_EQ(d->m_bEnableTesterPresent, 0u);
    EXPECT_EQ(s->m_FunctionalRequest.nId, 0x686AF1u);
    // On CAN a ticked box leaves the option as it is.
    d->m_strDiagProtocol = QStringLiteral("CAN - STD");
    d->m_bEnableTesterPresent = 1;
    Open();
    page->m_chkTesterPresent->setChecked(true);
    page->StoreToService();
    EXPECT_EQ(d->m_bEnableTesterPresent, 1u);
    EXPECT_EQ(s->m_bTesterPresent, 1u);
    EXPECT_EQ(s->m_FunctionalRequest.nId, d->m_nFunctionalReqId);
}

TEST_F(ObdMode02PageTest, OverJ1850ATabSwitchKeepsTheStepChosenOnThePage)
{
    d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (PWM)");
    s->m_nRequestKind = 0;
    Open();
    ASSERT_TRUE(page->m_rbStep1->isChecked());
    page->m_rbStep2->setChecked(true);
    page->m_tab->setCurrentIndex(1);
    EXPECT_TRUE(page->m_rbStep2->isChecked());
    EXPECT_FALSE(page->m_acbPid[1]->isEnabled());
    EXPECT_EQ(page->m_acbPid[2]->currentText(), QStringLiteral("None"));
    page->StoreToService();
    EXPECT_EQ(s->m_nRequestKind, 1u);
    // And back: Step1 chosen, tab 0, OK stores kind 0.
    Open();
    ASSERT_TRUE(page->m_rbStep2->isChecked());
    page->m_rbStep1->setChecked(true);
    page->m_tab->setCurrentIndex(1);
    page->m_tab->setCurrentIndex(0);
    EXPECT_TRUE(page->m_rbStep1->isChecked());
    EXPECT_FALSE(page->m_aedFrame[2]->isEnabled());
    page->StoreToService();
    EXPECT_EQ(s->m_nRequestKind, 0u);
}

TEST_F(ObdMode02PageTest, OnCanTheTesterPresentBoxShowsTheService)
{
    for (uint32_t on : {1u, 0u}) {
        SCOPED_TRACE(on);
        s->m_bTesterPresent = on;
        Open();
        EXPECT_EQ(page->m_chkTesterPresent->isChecked(), on == 1);
        EXPECT_TRUE(page->m_chkTesterPresent->isEnabled());
    }
}

TEST_F(ObdMode02PageTest, BothRequestsTakeTheChannelAndTheIdentifiersOfTheProtocol)
{
    d->m_nDiagChannel = 3;
    d->m_nPhysicalReqId = 0x7E1;
    d->m_nFunctionalReqId = 0x7DF;
    d->m_nPhyslAddr = 0x6A10F1;
    d->m_nFunctAddr = 0x686AF1;
    const struct {
        const char *protocol;
        uint32_t physical, functional;
    } cases[] = {
        {"CAN - STD", 0x7E1, 0x7DF},
        {"CAN - EXT", 0x6A10F1, 0x686AF1},
        {"J1850 - 3H (VPWM)", 0x6A10F1, 0x686AF1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.protocol);
        d->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        s->m_PhysicalRequest.nId = s->m_FunctionalRequest.nId = 0;
        s->m_PhysicalRequest.nChannel = s->m_FunctionalRequest.nChannel = 0;
        Open();
        page->StoreToService();
        EXPECT_EQ(s->m_PhysicalRequest.nId, c.physical);
        EXPECT_EQ(s->m_FunctionalRequest.nId, c.functional);
        EXPECT_EQ(s->m_PhysicalRequest.nChannel, 3u);
        EXPECT_EQ(s->m_FunctionalRequest.nChannel, 3u);
    }
}

TEST_F(ObdMode02PageTest, TheKeyboardHandOver)
{
    struct Case {
        const char *name;
        const char *protocol;
        std::function<QWidget *(CISODiagSID2DLG &)> control;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int toList, toOk, ok;
    } cases[] = {
        {"Shift+Tab on the step 1 radio", "CAN - STD", [](CISODiagSID2DLG &p) { return p.m_rbStep1; }, Qt::Key_Tab,
         Qt::ShiftModifier, 1, 0, 0},
        {"Tab on the tester-present box", "CAN - STD", [](CISODiagSID2DLG &p) { return p.m_chkTesterPresent; },
         Qt::Key_Tab, Qt::NoModifier, 0, 1, 0},
        {"Tab on Apply over CAN", "CAN - STD", [](CISODiagSID2DLG &p) { return p.m_btnApply; }, Qt::Key_Tab,
         Qt::NoModifier, 0, 0, 0},
        {"J1850: Tab on Apply", "J1850 - 3H (PWM)", [](CISODiagSID2DLG &p) { return p.m_btnApply; }, Qt::Key_Tab,
         Qt::NoModifier, 0, 1, 0},
        {"Escape on a frame edit", "CAN - STD", [](CISODiagSID2DLG &p) { return p.m_aedFrame[0]; }, Qt::Key_Escape,
         Qt::NoModifier, 0, 0, 0},
        {"Enter on a frame edit", "CAN - STD", [](CISODiagSID2DLG &p) { return p.m_aedFrame[0]; }, Qt::Key_Return,
         Qt::NoModifier, 0, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        d->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        host.Reset();
        Open();
        QTest::keyClick(c.control(*page), c.key, c.modifiers);
        EXPECT_EQ(host.ToList(), c.toList);
        EXPECT_EQ(host.ToOk(), c.toOk);
        EXPECT_EQ(host.ok, c.ok);
    }
}

TEST_F(ObdMode02PageTest, ThePageIsMadeForModeTwoInEveryList)
{
    ClearDiagSetupPageMakers();
    RegisterObdSetupPages();
    for (DiagServiceList list : {DiagServiceList::Gmlan, DiagServiceList::Iso, DiagServiceList::J1850}) {
        const DiagSetupPageMaker make = DiagSetupPageMakerOf(list, 1);
        ASSERT_TRUE(bool(make));
        std::unique_ptr<CDiagSetupPage> p(make());
        EXPECT_NE(dynamic_cast<CISODiagSID2DLG *>(p.get()), nullptr);
    }
    ClearDiagSetupPageMakers();
}

TEST_F(ObdMode02PageTest, TheValueTabOffersEachNameOnceWithBothOxygenSensorSectionsOfGroup20)
{
    WriteFile(QStringLiteral("VXISODiagConfig.ini"),
              "[For PID20 - If PID $13 supported]\nBIT20=34 - wide range B1S1 (2 banks)\n"
              "[For PID20 - If PID $1D supported]\nBIT20=34 - wide range B1S1 (4 banks)\n");
    platform::PrivateProfile::ClearCache();
    Open();
    page->m_tab->setCurrentIndex(1);
    const QComboBox *c = page->m_acbPid[0];
    EXPECT_GE(c->findText(QStringLiteral("34 - wide range B1S1 (2 banks)")), 0);
    EXPECT_GE(c->findText(QStringLiteral("34 - wide range B1S1 (4 banks)")), 0);
    // "None" and 31 names a group, the oxygen-sensor PIDs of groups 00 and 20 twice (8 + 16 more).
    EXPECT_EQ(c->count(), 1 + 8 * 31 + 8 + 16);
    page->m_tab->setCurrentIndex(0);
    EXPECT_EQ(c->count(), 9);
}

TEST_F(ObdMode02PageTest, EveryControlHasAPlaceOfItsOwnWithTheStepsAboveTheTabs)
{
    Open();
    page->resize(page->sizeHint());
    page->show();
    QGroupBox *steps = qobject_cast<QGroupBox *>(page->m_rbStep1->parentWidget());
    ASSERT_NE(steps, nullptr);
    std::vector<QWidget *> controls{steps, page->m_tab};
    for (int i = 0; i < CISODiagSID2DLG::kRows; ++i) {
        controls.push_back(page->m_acbPid[i]);
        controls.push_back(page->m_aedFrame[i]);
    }
    controls.push_back(page->m_btnApply);
    controls.push_back(page->m_chkTesterPresent);
    const QRect area = page->rect();
    for (size_t i = 0; i < controls.size(); ++i) {
        const QRect r = controls[i]->geometry();
        EXPECT_GE(r.height(), controls[i]->minimumSizeHint().height()) << i;
        EXPECT_TRUE(area.contains(r)) << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(r.intersects(controls[j]->geometry())) << i << " " << j;
    }
    EXPECT_LT(steps->geometry().bottom(), page->m_tab->geometry().top());
    EXPECT_LT(page->m_tab->geometry().bottom(), page->m_acbPid[0]->geometry().top());
    // The tester-present box stands below the rows at the left edge, under the step box.
    EXPECT_GT(page->m_chkTesterPresent->geometry().top(), page->m_btnApply->geometry().bottom());
    EXPECT_EQ(page->m_chkTesterPresent->x(), steps->x());
}
