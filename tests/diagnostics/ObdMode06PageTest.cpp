// The setup pages of modes 06 and 05, offscreen: labels by protocol, what they offer, their limits, what they
// store into the service objects and their keyboard hand-over.
#include "DiagTestSupport.h"
#include "ObdPageTestHost.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/obd/ObdServices.h"
#include "diagnostics/obd/ui/ISODiagSID6DLG.h"
#include "diagnostics/obd/ui/J1850DiagSID5DLG.h"
#include "diagnostics/obd/ui/ObdSetupPages.h"
#include "platform/PrivateProfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

using Bytes = std::vector<uint8_t>;

// Collects the row texts from top to bottom, so a comparison checks order as well as content. A
// list without rows gives an empty result.
QStringList Texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

QStringList Items(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out.append(combo->itemText(i));
    return out;
}

// The fixture drives real pages against the services of the one global manager. A test first sets
// protocol, answered flags and stored requests, then opens a page, acts on its controls and reads
// back what StoreToService left in the service. Since the manager outlives the test, whatever a
// test changes there has to be put back.
class ObdMode06PageTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        // Group 00 covers three kinds of label that the tests tell apart: BIT01 has a name, BIT02
        // has no key at all and is offered as the bare " 2", and BIT03 has a key with an empty
        // value, which drops the identifier from the list.
        WriteFile(QStringLiteral("VXISODiagConfig.ini"), "[OBDMID 00]\nOBDMID00=00 - OBDMIDs supported [01 - 20]\n"
                                                         "BIT01=01 - Oxygen sensor monitor bank 1 sensor 1\nBIT03=\n");
        // The section [TestID 00], without the inner space, differs from [Test ID 00]. The pages
        // are expected to show "Rich to lean threshold" for 01, so a page reading the wrong
        // section would fail. The two sensor lists share 11 but differ in their second sensor, 12
        // against 21, which shows which list is in use.
        WriteFile(QStringLiteral("VXISO1850DiagConfig.ini"),
                  "[Test ID 00]\nTest ID00=00 - Test IDs supported\nBIT01=01 - Rich to lean threshold\n"
                  "BIT02=02 - Lean to rich threshold\n[Test ID 20]\nTest ID20=20 - Test IDs supported\n"
                  "[Supported TestID definition]\nNoOfSupHexVal=1\n"
                  "[O2Sensor - If PID$13Supported]\nNUM_OF_SENSORS=2\nBIT0=11 - Bank 1 Sensor 1\nBIT1=12 - Bank 1 Sensor 2\n"
                  "[O2Sensor - If PID$1DSupported]\nNUM_OF_SENSORS=2\nBIT0=11 - Bank 1 Sensor 1 (4 banks)\n"
                  "BIT1=21 - Bank 2 Sensor 1 (4 banks)\n[TestID 00]\nBIT01=01 - named for the view\n");
        // The ini files have just been rewritten under the same names, so labels cached from an
        // earlier test must be dropped before a page reads them.
        platform::PrivateProfile::ClearCache();
        s = d->m_pISODiagSID6;
        o2 = d->m_pJ1850DiagSID5;
        d->m_nProtocolMode = 1;
        d->m_nDiagChannel = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        // Indexed by protocol row, channel and service number less one: [0][0][5] stands for a
        // mode 06 answer over "CAN - STD". With all flags at zero, step 2 has nothing to offer.
        std::memset(d->m_abObdModeAnswered, 0, sizeof d->m_abObdModeAnswered);
        d->m_pISODiagSID1->m_PhysicalRequest.nChannel = 1;
        s->m_PhysicalRequest.Reset(1, 0x7E0, 1);
        s->m_FunctionalRequest.Reset(1, 0x7DF, 2);
    }
    void TearDown() override
    {
        // The pages go first, while the manager and the services they work on are still in the
        // state the test gave them.
        page.reset();
        o2page.reset();
        // The manager is shared by all tests in the process, so flags, protocol mode and protocol
        // name left over here would decide what the next page shows.
        std::memset(d->m_abObdModeAnswered, 0, sizeof d->m_abObdModeAnswered);
        d->m_nProtocolMode = 0;
        d->m_bEnableTesterPresent = 0;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        DiagTest::TearDown();
    }
    // Assigning the new page destroys the previous one, so pointers to the old page's controls are
    // invalid after this call. Protocol, flags and stored requests have to be set beforehand,
    // because the tests expect them to be reflected as soon as the page is open.
    CISODiagSID6DLG *Open()
    {
        page = std::make_unique<CISODiagSID6DLG>();
        page->SetHost(&host);
        return page.get();
    }
    CJ1850DiagSID5DLG *OpenO2()
    {
        o2page = std::make_unique<CJ1850DiagSID5DLG>();
        o2page->SetHost(&host);
        return o2page.get();
    }
    // Returns what step 2 offers for one entry of the range box. Entry 0 covers all groups and
    // entry 1 is group 00. The page is left on tab 1, which later calls to Add and the selected
    // list depend on.
    QStringList Offered(int range = 0)
    {
        // A tab bar reports a change only when the index really changes. Going through tab 0 makes
        // the step to tab 1 a change even if the page was already there, so the list is filled
        // again.
        page->m_tab->setCurrentIndex(0);
        page->m_tab->setCurrentIndex(1);
        page->m_cbRange->setCurrentIndex(range);
        return Texts(page->m_lbSupported);
    }
    // Calls the handler directly and not through the button, so it also runs while the button is
    // disabled. That lets a test check that the handler itself keeps the limit.
    void Add(const QString &text)
    {
        // Exactly one row must match, which also catches duplicates. A failed ASSERT leaves this
        // helper but not the calling test, which then runs on without the item added.
        const auto found = page->m_lbSupported->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        page->m_lbSupported->setCurrentItem(found.front());
        page->OnAdd();
    }

public:
    // These members are public because the keyboard table's lambdas reach them through a reference
    // to the fixture class, which protected access would not allow from the derived test class.
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CISODiagSID6 *s = nullptr;
    CJ1850DiagSID5 *o2 = nullptr;
    // Declared before the pages, so it is destroyed after them: a page keeps working with the host
    // it was given.
    diag_test::ObdPageTestHost host;
    std::unique_ptr<CISODiagSID6DLG> page;
    std::unique_ptr<CJ1850DiagSID5DLG> o2page;
};

} // namespace

TEST_F(ObdMode06PageTest, LabelsByProtocol)
{
    Open();
    EXPECT_EQ(page->m_tab->tabText(0), QStringLiteral("Supported OBDMIDs"));
    EXPECT_EQ(page->m_tab->tabText(1), QStringLiteral("OBDMID Value"));
    EXPECT_EQ(page->m_rbStep1->text(), QStringLiteral("Step1 : Supported &OBDMIDs"));
    // Entry 0 of the range box stands for all groups, so group 00 is at index 1.
    EXPECT_EQ(page->m_cbRange->itemText(1), QStringLiteral("00 - OBDMIDs supported [01 - 20]"));
    // The eight groups 00, 20, 40, 60, 80, A0, C0 and E0, whether or not the ini file names them.
    EXPECT_EQ(Texts(page->m_lbSupported).size(), 8);
    // The protocol is changed before a new page is opened, since the labels are checked on a
    // freshly made page.
    d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
    Open();
    EXPECT_EQ(page->m_tab->tabText(0), QStringLiteral("Supported Test IDs"));
    EXPECT_EQ(page->m_tab->tabText(1), QStringLiteral("Test ID Value"));
    EXPECT_EQ(page->m_stSupported->text(), QStringLiteral("Supported Test IDs"));
    EXPECT_EQ(page->m_stSelected->text(), QStringLiteral("Selected Test IDs"));
    EXPECT_EQ(page->m_stRange->text(), QStringLiteral("Select Test ID Range"));
    EXPECT_EQ(page->m_rbStep1->text(), QStringLiteral("Step1: Supported Test IDs"));
    EXPECT_EQ(page->m_rbStep2->text(), QStringLiteral("Step2: Test ID Values"));
    EXPECT_EQ(page->m_cbRange->itemText(1), QStringLiteral("00 - Test IDs supported"));
    EXPECT_FALSE(page->m_chkTesterPresent->isEnabled());
}

TEST_F(ObdMode06PageTest, LimitsOfBothSteps)
{
    // The service byte alone means that no group is selected yet, so all six additions below count
    // towards the limit.
    s->m_abSupReq = {0x06};
    d->m_abObdModeAnswered[0][0][5] = 1;
    Open();
    // Over CAN a request takes six groups after the service byte. The button must be enabled
    // before each addition and disabled after the sixth, although C0 and E0 are still unused.
    // Group 00 is picked by its label, the others by their bare number because the ini file has no
    // name for them.
    for (const char *g : {"00 - OBDMIDs supported [01 - 20]", "20", "40", "60", "80", "A0"}) {
        EXPECT_TRUE(page->m_btnAdd->isEnabled()) << g;
        Add(QString::fromLatin1(g));
    }
    EXPECT_FALSE(page->m_btnAdd->isEnabled());
    // Row 1 is group 20. Its removal leaves 00, 40, 60, 80 and A0 in their old order, which is the
    // request expected after storing.
    page->m_lbSelected->setCurrentRow(1);
    page->OnRemove();
    EXPECT_TRUE(page->m_btnAdd->isEnabled());
    EXPECT_EQ(page->m_astrSupQueryTexts.size(), 5);
    // Step 2: one identifier.
    const QStringList offered = Offered();
    EXPECT_EQ(offered.size(), 247); // 248 less the empty label BIT03 of group 00
    EXPECT_TRUE(offered.contains(QStringLiteral("01 - Oxygen sensor monitor bank 1 sensor 1")));
    Add(QStringLiteral("01 - Oxygen sensor monitor bank 1 sensor 1"));
    EXPECT_FALSE(page->m_btnAdd->isEnabled());
    // The button is already disabled, but Add runs the handler anyway. The second identifier must
    // be refused there, leaving the first one in place.
    Add(QStringLiteral(" 2"));
    EXPECT_EQ(page->m_astrValueTexts, QStringList{QStringLiteral("01 - Oxygen sensor monitor bank 1 sensor 1")});
    // Set to 1 beforehand so that the 0 expected below shows that storing wrote the flag.
    d->m_bEnableTesterPresent = 1;
    page->m_rbStep2->setChecked(true);
    page->StoreToService();
    // Both requests are stored whichever step is chosen. The step itself goes into m_nRequestKind,
    // where 1 means step 2.
    EXPECT_EQ(s->m_abPidReq, (Bytes{0x06, 0x01}));
    EXPECT_EQ(s->m_abSupReq, (Bytes{0x06, 0x00, 0x40, 0x60, 0x80, 0xA0}));
    EXPECT_EQ(s->m_nRequestKind, 1u);
    EXPECT_EQ(d->m_bEnableTesterPresent, 0u);
    // Removing the identifier empties the value request.
    page->m_lbSelected->setCurrentRow(0);
    page->OnRemove();
    EXPECT_TRUE(page->m_astrValueTexts.isEmpty());
    EXPECT_TRUE(page->m_btnAdd->isEnabled());
    page->StoreToService();
    // An empty selection still leaves the service byte, so the request is never without its first
    // byte here.
    EXPECT_EQ(s->m_abPidReq, (Bytes{0x06}));
}

TEST_F(ObdMode06PageTest, WhatStepTwoOffers)
{
    struct Case {
        const char *name;
        const char *protocol;
        uint32_t functional;
        // First index of the answered flags, or -1 to leave all of them cleared.
        int row;
        // Expected size of the list over all groups. 248 is eight groups of 31 positions, and 247
        // is the same less the empty BIT03. The value 2 is not a size but marks the row that is
        // judged by the bitmap.
        int total;
    } cases[] = {
        {"before any answer", "CAN - STD", 0x7DF, -1, 0},
        {"7DF", "CAN - STD", 0x7DF, 0, 247},
        {"18DB33F1", "CAN - EXT", 0x18DB33F1, 1, 247},
        {"another functional id: the ECU's bitmap", "CAN - STD", 0x7E0, 0, 2},
        {"J1850", "J1850 - 3H (VPWM)", 0x686AF1, 2, 248},
    };
    // ECU 0x7E8 reported OBDMIDs 01, 02 and 03 (03 has an empty label) and 0x20.
    const uint8_t bitmap[4] = {0xE0, 0x00, 0x00, 0x01};
    // The highest bit of the first byte is position 1. E0 is binary 1110 0000 and gives 01, 02 and
    // 03, and the lowest bit of the last byte is position 32, identifier 0x20. State 0 belongs to
    // the ECU addressed as 0x7E0, and entry 0 holds group 00.
    std::memcpy(s->m_aEcuState[0].aEntries[0].abData, bitmap, 4);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The flag of the previous case must go, or its protocol row would still count as
        // answered.
        std::memset(d->m_abObdModeAnswered, 0, sizeof d->m_abObdModeAnswered);
        if (c.row >= 0)
            d->m_abObdModeAnswered[c.row][0][5] = 1;
        d->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        s->m_FunctionalRequest.nId = c.functional;
        Open();
        const int total = int(Offered().size());
        // The bitmap reports four identifiers. 03 is dropped for its empty label, which leaves
        // three.
        EXPECT_EQ(total, c.total == 2 ? 3 : c.total);
        if (c.total == 2) {
            // The rows are in text order: the blank that fills " 2" sorts before the digit 0, so
            // 02 comes ahead of 01.
            EXPECT_EQ(Offered(1), (QStringList{" 2", "01 - Oxygen sensor monitor bank 1 sensor 1", "20"}));
        }
    }
}

TEST_F(ObdMode06PageTest, TheStoredRequestsAreShownAgain)
{
    s->m_abSupReq = {0x06, 0x00, 0x20};
    s->m_abPidReq = {0x06, 0x01};
    s->m_bTesterPresent = 1;
    // Differs from the 0x7E0 the fixture gave the request, so the check after storing shows that
    // the identifier is taken over from the manager.
    d->m_nPhysicalReqId = 0x7E1;
    Open();
    // Group 00 has a name in the ini file and group 20 has none, so the latter is shown by its
    // number.
    EXPECT_EQ(page->m_astrSupQueryTexts, (QStringList{"00 - OBDMIDs supported [01 - 20]", "20"}));
    EXPECT_EQ(page->m_astrValueTexts, QStringList{QStringLiteral("01 - Oxygen sensor monitor bank 1 sensor 1")});
    EXPECT_TRUE(page->m_chkTesterPresent->isChecked());
    EXPECT_TRUE(page->m_rbStep1->isChecked());
    page->StoreToService();
    EXPECT_EQ(s->m_abSupReq, (Bytes{0x06, 0x00, 0x20}));
    EXPECT_EQ(s->m_abPidReq, (Bytes{0x06, 0x01}));
    EXPECT_EQ(s->m_PhysicalRequest.nId, 0x7E1u);
    // The fixture's own TearDown does not restore this identifier, so it is put back here.
    d->m_nPhysicalReqId = 0x7E0;
    // Over J1850 one group; the box is cleared.
    d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
    // The groups are emptied so that the one addition below reaches the J1850 limit of a single
    // group.
    s->m_abSupReq = {0x06};
    Open();
    EXPECT_FALSE(page->m_chkTesterPresent->isChecked());
    Add(QStringLiteral("00 - Test IDs supported"));
    EXPECT_FALSE(page->m_btnAdd->isEnabled());
    page->StoreToService();
    EXPECT_EQ(s->m_abSupReq, (Bytes{0x06, 0x00}));
    EXPECT_EQ(s->m_bTesterPresent, 0u);
}

TEST_F(ObdMode06PageTest, AStoredRequestOfAHigherGroupIsShownAndStoredUnchanged)
{
    // Labels of the group 20 OBDMIDs, so that each identifier's label is read from its own group.
    WriteFile(QStringLiteral("VXISODiagConfig.ini"),
              "[OBDMID 00]\nOBDMID00=00 - OBDMIDs supported [01 - 20]\nBIT01=01 - Oxygen sensor monitor bank 1 sensor 1\n"
              "[OBDMID 20]\nOBDMID20=20 - OBDMIDs supported [21 - 40]\nBIT01=21 - Oxygen sensor monitor bank 1 sensor 2\n"
              "BIT21=41 - wrong group\n[OBDMID 40]\nBIT01=41 - Oxygen sensor monitor bank 2 sensor 1\n"
              "BIT03=43 - Oxygen sensor monitor bank 2 sensor 3\n");
    // SetUp has already put a file of this name in place, so the cache has to be dropped again for
    // the new labels to be seen.
    platform::PrivateProfile::ClearCache();
    // The group is the identifier rounded down to a multiple of 0x20 and the key is the distance
    // from it: 0x43 is group 40, position 3, hence BIT03 of [OBDMID 40]. BIT21 in group 20 would
    // be hit by a lookup that used the whole number 21 as the position of 0x21.
    const struct {
        uint8_t id;
        const char *shown;
    } cases[] = {{0x21, "21 - Oxygen sensor monitor bank 1 sensor 2"},
                 {0x43, "43 - Oxygen sensor monitor bank 2 sensor 3"},
                 {0x05, " 5"}}; // no label: the identifier, blank-filled
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        // Storing writes these fields, so each round sets them anew.
        s->m_abSupReq = {0x06, 0x00, 0x20, 0x40};
        s->m_abPidReq = {0x06, c.id};
        s->m_nRequestKind = 1;
        s->m_bTesterPresent = 1;
        Open();
        // The page is never shown here, so isVisible would be false in any case. isHidden tells
        // whether the tab bar was hidden on purpose.
        EXPECT_FALSE(page->m_tab->isHidden());
        EXPECT_TRUE(page->m_rbStep2->isChecked());
        EXPECT_FALSE(page->m_rbStep1->isChecked());
        EXPECT_TRUE(page->m_chkTesterPresent->isChecked());
        // A new page starts on tab 0, where the selected list holds the groups. 40 appears bare
        // because its section names identifiers but not the group itself.
        EXPECT_EQ(Texts(page->m_lbSelected),
                  (QStringList{"00 - OBDMIDs supported [01 - 20]", "20 - OBDMIDs supported [21 - 40]", "40"}));
        // The same list widget now shows the step 2 identifier.
        page->m_tab->setCurrentIndex(1);
        EXPECT_EQ(Texts(page->m_lbSelected), QStringList{QString::fromLatin1(c.shown)});
        // Nothing was edited, so storing must turn each label back into the same byte. For the
        // last case the blank-filled " 5" has to become 0x05.
        ASSERT_TRUE(page->StoreToService());
        EXPECT_EQ(s->m_abSupReq, (Bytes{0x06, 0x00, 0x20, 0x40}));
        EXPECT_EQ(s->m_abPidReq, (Bytes{0x06, c.id}));
        EXPECT_EQ(s->m_nRequestKind, 1u);
        EXPECT_EQ(s->m_bTesterPresent, 1u);
    }
}

TEST_F(ObdMode06PageTest, KeyboardOfBothPages)
{
    struct Case {
        const char *name;
        bool o2;
        const char *protocol;
        // A function and not a pointer, because the page and its controls do not exist until the
        // loop opens them.
        std::function<QWidget *(ObdMode06PageTest &)> control;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Expected calls on the host: focus to the service list, focus to the OK button, and OK
        // itself. Shift+Tab on the first control goes back to the list and Tab on the last one
        // goes on to OK. Which control is last depends on the protocol: over J1850 the tester
        // present box is disabled, so the selected list takes its place.
        int toList, toOk, ok;
    } cases[] = {
        {"06: Shift+Tab on step 1", false, "CAN - STD", [](ObdMode06PageTest &t) { return t.page->m_rbStep1; },
         Qt::Key_Tab, Qt::ShiftModifier, 1, 0, 0},
        {"06: Tab on the box", false, "CAN - STD", [](ObdMode06PageTest &t) { return t.page->m_chkTesterPresent; },
         Qt::Key_Tab, Qt::NoModifier, 0, 1, 0},
        {"06: J1850 Tab on the selected list", false, "J1850 - 3H (VPWM)",
         [](ObdMode06PageTest &t) { return t.page->m_lbSelected; }, Qt::Key_Tab, Qt::NoModifier, 0, 1, 0},
        {"06: Escape", false, "CAN - STD", [](ObdMode06PageTest &t) { return t.page->m_lbSupported; },
         Qt::Key_Escape, Qt::NoModifier, 0, 0, 0},
        {"05: Shift+Tab on step 1", true, "J1850 - 3H (VPWM)", [](ObdMode06PageTest &t) { return t.o2page->m_rbStep1; },
         Qt::Key_Tab, Qt::ShiftModifier, 1, 0, 0},
        {"05: Tab on the sensor", true, "J1850 - 3H (VPWM)", [](ObdMode06PageTest &t) { return t.o2page->m_cbSensor; },
         Qt::Key_Tab, Qt::NoModifier, 0, 1, 0},
        {"05: Tab on the test id", true, "J1850 - 3H (VPWM)", [](ObdMode06PageTest &t) { return t.o2page->m_cbTestId; },
         Qt::Key_Tab, Qt::NoModifier, 0, 0, 0},
        {"05: Enter runs the dialog's OK", true, "J1850 - 3H (VPWM)",
         [](ObdMode06PageTest &t) { return t.o2page->m_cbSensor; }, Qt::Key_Return, Qt::NoModifier, 0, 0, 1},
        {"05: Escape", true, "J1850 - 3H (VPWM)", [](ObdMode06PageTest &t) { return t.o2page->m_cbSensor; },
         Qt::Key_Escape, Qt::NoModifier, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        d->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        s->m_abSupReq = {0x06};
        // The host counts calls, so the counts of the previous row must be cleared.
        host.Reset();
        if (c.o2)
            OpenO2();
        else
            Open();
        // The key event is sent straight to the control, so neither a visible window nor focus is
        // needed.
        QTest::keyClick(c.control(*this), c.key, c.modifiers);
        EXPECT_EQ(host.ToList(), c.toList);
        EXPECT_EQ(host.ToOk(), c.toOk);
        EXPECT_EQ(host.ok, c.ok);
        // Holds for all rows, Escape included: the key must not close the dialog around the page.
        EXPECT_EQ(host.close, 0);
    }
}

TEST_F(ObdMode06PageTest, TheOxygenSensorPage)
{
    d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
    d->m_nPhyslAddr = d->m_nFunctAddr = 0x686AF1;
    // Service byte, test id, sensor number. Sensor 12 exists in the PID 13 list but not in the PID
    // 1D list, so the former must be the one shown.
    o2->m_abSupReq = {0x05, 0x20, 0x12};
    OpenO2();
    EXPECT_EQ(o2page->m_cbTestId->currentText(), QStringLiteral("20 - Test IDs supported"));
    EXPECT_EQ(o2page->m_cbSensor->currentText(), QStringLiteral("12 - Bank 1 Sensor 2"));
    EXPECT_TRUE(o2page->m_rbPid13->isChecked());
    EXPECT_TRUE(o2page->m_rbStep1->isChecked());
    // Tab 1 is empty until a mode 05 answer on the channel.
    o2page->m_tab->setCurrentIndex(1);
    EXPECT_EQ(o2page->m_cbTestId->count(), 0);
    // The flag is set while tab 0 is open because the test id box is filled when the tab changes.
    o2page->m_tab->setCurrentIndex(0);
    d->m_abObdModeAnswered[2][0][4] = 1;
    o2page->m_tab->setCurrentIndex(1);
    ASSERT_EQ(o2page->m_cbTestId->count(), 31); // one group, empty labels too
    EXPECT_EQ(o2page->m_cbTestId->itemText(0), QStringLiteral("01 - Rich to lean threshold"));
    // Index 2 is position 3, which has no key. This box shows an empty entry where the mode 06
    // list would show the number.
    EXPECT_EQ(o2page->m_cbTestId->itemText(2), QString());
    o2page->m_cbTestId->setCurrentIndex(1);
    // Each tab keeps its own choice.
    o2page->m_tab->setCurrentIndex(0);
    EXPECT_EQ(o2page->m_cbTestId->currentText(), QStringLiteral("20 - Test IDs supported"));
    o2page->m_tab->setCurrentIndex(1);
    EXPECT_EQ(o2page->m_cbTestId->currentIndex(), 1);
    // "PID 1&D Supported" lists its sensors and selects the first.
    o2page->m_rbPid1D->click();
    EXPECT_TRUE(o2page->m_rbPid1D->isChecked());
    EXPECT_FALSE(o2page->m_rbPid13->isChecked());
    EXPECT_TRUE(o2page->m_rbStep1->isChecked()); // the step group is its own
    EXPECT_EQ(Items(o2page->m_cbSensor),
              (QStringList{"11 - Bank 1 Sensor 1 (4 banks)", "21 - Bank 2 Sensor 1 (4 banks)"}));
    EXPECT_EQ(o2page->m_cbSensor->currentIndex(), 0);
    o2page->m_rbStep2->setChecked(true);
    o2page->StoreToService();
    // Stored from tab 1, the test id 02 and the sensor 11 go into both requests.
    EXPECT_EQ(o2->m_abSupReq, (Bytes{0x05, 0x02, 0x11}));
    EXPECT_EQ(o2->m_abPidReq, (Bytes{0x05, 0x02, 0x11}));
    EXPECT_EQ(o2->m_nRequestKind, 1u);
    EXPECT_EQ(o2->m_bPid13Supported, 0u);
    EXPECT_EQ(o2->m_FunctionalRequest.nId, 0x686AF1u);
    // A group of tab 0; no sensor: the sensor number stays.
    o2page->m_tab->setCurrentIndex(0);
    // With no sensor chosen the 11 from the previous store remains, while the test id becomes the
    // 20 that tab 0 has kept.
    o2page->m_cbSensor->setCurrentIndex(-1);
    o2page->StoreToService();
    EXPECT_EQ(o2->m_abSupReq, (Bytes{0x05, 0x20, 0x11}));
    // An empty test-id label stores nothing but the step.
    o2page->m_tab->setCurrentIndex(1);
    // Index 2 has no text and so no test id to send. Both bytes after the service byte stay, and
    // the choice of step 1 is still stored as 0.
    o2page->m_cbTestId->setCurrentIndex(2);
    o2page->m_rbStep1->setChecked(true);
    o2page->StoreToService();
    EXPECT_EQ(o2->m_abSupReq, (Bytes{0x05, 0x20, 0x11}));
    EXPECT_EQ(o2->m_nRequestKind, 0u);
}

TEST_F(ObdMode06PageTest, ThePagesAreMadeForTheirRows)
{
    // The registry of page makers is global. It is emptied first so that what is found below comes
    // from RegisterObdSetupPages, and again at the end so that nothing is left for other tests.
    ClearDiagSetupPageMakers();
    RegisterObdSetupPages();
    // Mode 06 sits at row 4 in the Gmlan and Iso lists. The J1850 list has mode 05 at row 4, which
    // moves mode 06 to row 5.
    struct Case {
        DiagServiceList list;
        int row;
        bool o2;
    } cases[] = {{DiagServiceList::Gmlan, 4, false},
                 {DiagServiceList::Iso, 4, false},
                 {DiagServiceList::J1850, 5, false},
                 {DiagServiceList::J1850, 4, true}};
    for (const Case &c : cases) {
        const DiagSetupPageMaker make = DiagSetupPageMakerOf(c.list, c.row);
        ASSERT_TRUE(bool(make)) << c.row;
        // The maker hands over a new page that the caller owns, so it goes into a unique_ptr at
        // once.
        std::unique_ptr<CDiagSetupPage> p(make());
        if (c.o2)
            EXPECT_NE(dynamic_cast<CJ1850DiagSID5DLG *>(p.get()), nullptr);
        else
            EXPECT_NE(dynamic_cast<CISODiagSID6DLG *>(p.get()), nullptr);
    }
    ClearDiagSetupPageMakers();
}
