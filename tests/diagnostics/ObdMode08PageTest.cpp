// The setup pages of modes 08 and 09, offscreen: what they offer, their limits, what they store and the keyboard.
#include "DiagTestSupport.h"
#include "ObdPageTestHost.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/obd/ObdServices.h"
#include "diagnostics/obd/ui/ISODiagSID8DLG.h"
#include "diagnostics/obd/ui/ISODiagSID9DLG.h"
#include "diagnostics/obd/ui/ObdSetupPages.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/PrivateProfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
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

QStringList Items(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out.append(combo->itemText(i));
    return out;
}

// Serves two pages whose services share the manager, the ini file and the host. As the manager
// outlives each test, SetUp brings it to a known state and TearDown puts it back.
class ObdMode08PageTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        // One file names the identifiers of both modes in separate sections. An empty value, as
        // for TID BIT02 and INFOTYPE BIT03, takes the identifier out of the list, while a missing
        // key leaves it in under its number. "Z4" is a label whose first two characters are not a
        // hexadecimal number.
        WriteFile(QStringLiteral("VXISODiagConfig.ini"),
                  "[TID 00]\nTID00=00 - TIDs supported\nBIT01=01 - Evap leak test\nBIT02=\n"
                  "[INFO TYPE 00]\nIT00=00 - INFOTYPEs supported\nBIT02=02 - VIN\nBIT03=\nBIT04=Z4 - no identifier\n");
        // The file has just been replaced, so labels cached under its name must not be used any
        // more.
        platform::PrivateProfile::ClearCache();
        m8 = d->m_pISODiagSID8;
        m9 = d->m_pISODiagSID9;
        d->m_nProtocolMode = 1;
        d->m_nDiagChannel = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        // Clears the answers for all protocols and channels. The last index is the service number
        // less one, so mode 08 is at 7 and mode 09 at 8.
        std::memset(d->m_abObdModeAnswered, 0, sizeof d->m_abObdModeAnswered);
        d->m_pISODiagSID1->m_PhysicalRequest.nChannel = 1;
        // The casts to the common base give the list a single element type, so both services can
        // be set up in one loop.
        for (CObdDiagService *x : {static_cast<CObdDiagService *>(m8), static_cast<CObdDiagService *>(m9)}) {
            x->m_PhysicalRequest.Reset(1, 0x7E0, 1);
            x->m_FunctionalRequest.Reset(1, 0x7DF, 2);
        }
    }
    void TearDown() override
    {
        p8.reset();
        p9.reset();
        std::memset(d->m_abObdModeAnswered, 0, sizeof d->m_abObdModeAnswered);
        d->m_nProtocolMode = 0;
        d->m_bEnableTesterPresent = 0;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        DiagTest::TearDown();
    }
    // Replaces any earlier page, so a test can change protocol, flags or stored requests and open
    // again to see their effect. Edits that were not stored are lost with the old page.
    void Open8()
    {
        p8 = std::make_unique<CISODiagSID8DLG>();
        p8->SetHost(&host);
    }
    void Open9()
    {
        p9 = std::make_unique<CISODiagSID9DLG>();
        p9->SetHost(&host);
    }
    // Only selects the row; the test calls OnAdd itself. The text must match exactly one row, and
    // a failed ASSERT ends this helper but not the test that called it.
    static void Pick(QListWidget *list, const QString &text)
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->setCurrentItem(found.front());
    }

public:
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CISODiagSID8 *m8 = nullptr;
    CISODiagSID9 *m9 = nullptr;
    // Comes before the pages so that it is destroyed after them, as they are given a pointer to
    // it.
    diag_test::ObdPageTestHost host;
    std::unique_ptr<CISODiagSID8DLG> p8;
    std::unique_ptr<CISODiagSID9DLG> p9;
};

} // namespace

TEST_F(ObdMode08PageTest, CanGroupsAndTheStepTwoTid)
{
    // The service byte alone: no group is stored yet.
    m8->m_abSupReq = {0x08};
    Open8();
    // An empty step-1 request takes the first group.
    EXPECT_EQ(p8->m_astrSupQueryTexts, QStringList{QStringLiteral("00 - TIDs supported")});
    // The page itself is not shown, so visibility is asked relative to it. isVisible would be
    // false even for a group box that is meant to be seen.
    EXPECT_FALSE(p8->m_grpDataRecord->isVisibleTo(p8.get()));
    EXPECT_EQ(p8->m_cbTid->count(), 0); // no answer yet
    // Together with the preselected group 00 these five make six, the most a CAN request takes.
    for (const char *g : {"20", "40", "60", "80", "A0"}) {
        Pick(p8->m_lbSupported, QString::fromLatin1(g));
        p8->OnAdd();
    }
    EXPECT_FALSE(p8->m_btnAdd->isEnabled());
    p8->m_lbSelected->setCurrentRow(1);
    p8->OnRemove();
    EXPECT_TRUE(p8->m_btnAdd->isEnabled());
    // After an answer on the channel the combo box offers the TIDs with names.
    d->m_abObdModeAnswered[0][0][7] = 1;
    Open8();
    EXPECT_EQ(Items(p8->m_cbTid).size(), 30); // 31 positions less the empty BIT02
    EXPECT_EQ(p8->m_cbTid->currentIndex(), 0);
    // Looked up by text, so the choice does not depend on how the entries are ordered.
    p8->m_cbTid->setCurrentIndex(p8->m_cbTid->findText(QStringLiteral("01 - Evap leak test")));
    p8->m_aedData[0]->setText(QStringLiteral("12")); // hidden over CAN: not sent
    p8->m_rbStep2->setChecked(true);
    // Starts at 1 so that the 0 expected after storing is seen to come from the page.
    d->m_bEnableTesterPresent = 1;
    p8->StoreToService();
    EXPECT_EQ(m8->m_abPidReq, (Bytes{0x08, 0x01}));
    // Just group 00, the preselection of the second page. The five groups added on the first page
    // were never stored and went with it.
    EXPECT_EQ(m8->m_abSupReq, (Bytes{0x08, 0x00}));
    EXPECT_EQ(m8->m_nRequestKind, 1u);
    EXPECT_EQ(d->m_bEnableTesterPresent, 0u);
    // Another functional identifier: the TIDs the addressed ECU reported.
    m8->m_FunctionalRequest.nId = 0x7E0;
    // C0 is binary 1100 0000, so positions 1 and 2 are reported. State 1 is that of the ECU
    // addressed as 0x7E1, which is why the physical identifier is changed as well before the page
    // opens. With state 0 the reported TIDs would not be found.
    m8->m_aEcuState[1].aEntries[0].abData[0] = 0xC0;
    m8->m_PhysicalRequest.nId = 0x7E1;
    Open8();
    EXPECT_EQ(Items(p8->m_cbTid), (QStringList{"01 - Evap leak test"})); // BIT02 has no name
}

TEST_F(ObdMode08PageTest, J1850DataRecord)
{
    d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
    d->m_nPhyslAddr = d->m_nFunctAddr = 0x686AF1;
    m8->m_abSupReq = {0x08};
    // Stored as wanted, yet the box must come up clear and disabled, because J1850 has no tester
    // present here.
    m8->m_bTesterPresent = 1;
    // Row 2 is J1850. The flags of the CAN rows would not fill the combo box under this protocol.
    d->m_abObdModeAnswered[2][0][7] = 1;
    Open8();
    EXPECT_TRUE(p8->m_grpDataRecord->isVisibleTo(p8.get()));
    EXPECT_FALSE(p8->m_chkTesterPresent->isChecked());
    EXPECT_FALSE(p8->m_chkTesterPresent->isEnabled());
    // An untouched data field starts out as "00", so it stands for a zero byte.
    EXPECT_EQ(p8->m_aedData[2]->text(), QStringLiteral("00"));
    // No TID label: the step-1 request stays as it was.
    p8->m_cbTid->setCurrentIndex(p8->m_cbTid->findText(QStringLiteral("01 - Evap leak test")));
    const char *data[5] = {"12", "34", "56", "78", "9A"};
    for (int i = 0; i < 5; ++i)
        p8->m_aedData[i]->setText(QString::fromLatin1(data[i]));
    p8->StoreToService();
    // Over J1850 group 00 is not preselected. With no label chosen the request is left alone and
    // gets no data bytes either.
    EXPECT_EQ(m8->m_abSupReq, (Bytes{0x08}));
    // Service byte, TID and the five data bytes in the order of the edits, seven bytes in all.
    EXPECT_EQ(m8->m_abPidReq, (Bytes{0x08, 0x01, 0x12, 0x34, 0x56, 0x78, 0x9A}));
    // One label: the seven-byte request; an empty edit sends 00.
    Pick(p8->m_lbSupported, QStringLiteral("20"));
    p8->OnAdd();
    // J1850 takes a single group, so the button goes off after the first one.
    EXPECT_FALSE(p8->m_btnAdd->isEnabled());
    p8->m_aedData[3]->setText(QString());
    p8->StoreToService();
    // The same five data bytes follow the group in step 1 and the TID in step 2, so one change in
    // an edit shows up in both requests. The empty fourth edit keeps its place as 00, and 9A does
    // not move up.
    EXPECT_EQ(m8->m_abSupReq, (Bytes{0x08, 0x20, 0x12, 0x34, 0x56, 0x00, 0x9A}));
    EXPECT_EQ(m8->m_abPidReq, (Bytes{0x08, 0x01, 0x12, 0x34, 0x56, 0x00, 0x9A}));
    // A single digit is a whole byte of its own.
    p8->m_aedData[1]->setText(QStringLiteral("7"));
    p8->StoreToService();
    EXPECT_EQ(m8->m_abSupReq, (Bytes{0x08, 0x20, 0x12, 0x07, 0x56, 0x00, 0x9A}));
    EXPECT_EQ(m8->m_abPidReq, (Bytes{0x08, 0x01, 0x12, 0x07, 0x56, 0x00, 0x9A}));
    // Removing the one group makes room again.
    p8->m_lbSelected->setCurrentRow(0);
    p8->OnRemove();
    EXPECT_TRUE(p8->m_btnAdd->isEnabled());
}

TEST_F(ObdMode08PageTest, InfoTypePage)
{
    Open9();
    EXPECT_EQ(p9->m_tab->tabText(0), QStringLiteral("Supported Info Types"));
    EXPECT_EQ(p9->m_btnAdd->text(), QStringLiteral("-->"));
    p9->m_tab->setCurrentIndex(1);
    EXPECT_EQ(p9->m_lbSupported->count(), 0); // no answer yet
    // The list is filled on the change of tab, so the page has to leave tab 1 and come back after
    // the flag is set.
    p9->m_tab->setCurrentIndex(0);
    d->m_abObdModeAnswered[0][0][8] = 1;
    p9->m_tab->setCurrentIndex(1);
    // 248 positions less one. The "Z4" label counts, since it is not empty; it is dropped later,
    // when the request is built.
    EXPECT_EQ(p9->m_lbSupported->count(), 247); // every group, less the empty BIT03
    Pick(p9->m_lbSupported, QStringLiteral("02 - VIN"));
    p9->OnAdd();
    EXPECT_FALSE(p9->m_btnAdd->isEnabled());
    Pick(p9->m_lbSupported, QStringLiteral(" 5"));
    // OnAdd runs although the button is disabled, so the limit of one INFOTYPE has to hold in the
    // handler as well.
    p9->OnAdd();
    EXPECT_EQ(p9->m_astrValueTexts, QStringList{QStringLiteral("02 - VIN")});
    p9->m_rbStep2->setChecked(true);
    p9->StoreToService();
    EXPECT_EQ(m9->m_abPidReq, (Bytes{0x09, 0x02}));
    EXPECT_EQ(m9->m_nRequestKind, 1u);
    // A label whose first two characters name no INFOTYPE is left out.
    p9->m_astrSupQueryTexts = {QStringLiteral("Z4 - no identifier"), QStringLiteral("20")};
    p9->StoreToService();
    EXPECT_EQ(m9->m_abSupReq, (Bytes{0x09, 0x20}));
    // Reopened: the INFOTYPE's name again; J1850 takes one group and no tester present.
    d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
    // Only the groups are emptied. The value request still holds 09 02 from the store above, and
    // the reopened page names it "02 - VIN" from the ini file.
    m9->m_abSupReq = {0x09};
    Open9();
    EXPECT_EQ(p9->m_astrValueTexts, QStringList{QStringLiteral("02 - VIN")});
    EXPECT_FALSE(p9->m_chkTesterPresent->isEnabled());
    Pick(p9->m_lbSupported, QStringLiteral("00 - INFOTYPEs supported"));
    p9->OnAdd();
    EXPECT_FALSE(p9->m_btnAdd->isEnabled());
}

// A stored identifier of a higher group is shown by its own group's label and stored back unchanged.
TEST_F(ObdMode08PageTest, StoredIdentifiersOfAHigherGroupAreShownAndStoredUnchanged)
{
    // Positions 1 and 2 are named in both groups with different texts, so a label taken from the
    // wrong group shows up: 0x21 is position 1 of group 20, "21 - Catalyst test", and must not
    // appear as "01 - Evap leak test". The same goes for 0x22 against "02 - VIN".
    WriteFile(QStringLiteral("VXISODiagConfig.ini"),
              "[TID 00]\nTID00=00 - TIDs supported\nBIT01=01 - Evap leak test\n"
              "[TID 20]\nTID20=20 - TIDs supported [21 - 40]\nBIT01=21 - Catalyst test\n"
              "[INFO TYPE 00]\nIT00=00 - INFOTYPEs supported\nBIT02=02 - VIN\n"
              "[INFO TYPE 20]\nIT20=20 - INFOTYPEs supported [21 - 40]\nBIT02=22 - Later info\n");
    platform::PrivateProfile::ClearCache();
    m8->m_abSupReq = {0x08, 0x00, 0x20};
    m8->m_abPidReq = {0x08, 0x21};
    m8->m_nRequestKind = 1;
    m8->m_bTesterPresent = 1;
    // No answered flag is set in this test. The stored TID still has to appear, so its label comes
    // from the request and not from what step 2 currently offers.
    Open8();
    EXPECT_EQ(p8->m_astrSupQueryTexts, (QStringList{"00 - TIDs supported", "20 - TIDs supported [21 - 40]"}));
    EXPECT_EQ(p8->m_astrValueTexts, QStringList{QStringLiteral("21 - Catalyst test")});
    EXPECT_TRUE(p8->m_rbStep2->isChecked());
    EXPECT_TRUE(p8->m_chkTesterPresent->isChecked());
    // Nothing is edited between opening and storing, so labels, step and tester present must all
    // turn back into the values they came from.
    ASSERT_TRUE(p8->StoreToService());
    EXPECT_EQ(m8->m_abSupReq, (Bytes{0x08, 0x00, 0x20}));
    EXPECT_EQ(m8->m_abPidReq, (Bytes{0x08, 0x21}));
    EXPECT_EQ(m8->m_nRequestKind, 1u);
    EXPECT_EQ(m8->m_bTesterPresent, 1u);

    // The same round trip for mode 09, whose page shows the chosen INFOTYPE in a list and not in a
    // combo box.
    m9->m_abSupReq = {0x09, 0x00, 0x20};
    m9->m_abPidReq = {0x09, 0x22};
    m9->m_nRequestKind = 1;
    m9->m_bTesterPresent = 1;
    Open9();
    EXPECT_EQ(p9->m_astrSupQueryTexts,
              (QStringList{"00 - INFOTYPEs supported", "20 - INFOTYPEs supported [21 - 40]"}));
    EXPECT_EQ(p9->m_astrValueTexts, QStringList{QStringLiteral("22 - Later info")});
    EXPECT_TRUE(p9->m_rbStep2->isChecked());
    EXPECT_TRUE(p9->m_chkTesterPresent->isChecked());
    p9->m_tab->setCurrentIndex(1);
    // An ASSERT, because item(0) of an empty list is a null pointer and the next line would
    // dereference it.
    ASSERT_EQ(p9->m_lbSelected->count(), 1);
    EXPECT_EQ(p9->m_lbSelected->item(0)->text(), QStringLiteral("22 - Later info"));
    ASSERT_TRUE(p9->StoreToService());
    EXPECT_EQ(m9->m_abSupReq, (Bytes{0x09, 0x00, 0x20}));
    EXPECT_EQ(m9->m_abPidReq, (Bytes{0x09, 0x22}));
    EXPECT_EQ(m9->m_nRequestKind, 1u);
    EXPECT_EQ(m9->m_bTesterPresent, 1u);
}

// A stored INFOTYPE is named from its group's section: 0x32 lies in group 0x20 at position 18, not in a section 30.
TEST_F(ObdMode08PageTest, AStoredInfoTypeIsNamedFromItsOwnGroup)
{
    // 0x32 less the group start 0x20 is 0x12, or 18, and the key is written in decimal: BIT18 of
    // [INFO TYPE 20]. BIT19 catches a position that is one too high, and [INFO TYPE 30] catches a
    // group formed from the first hex digit, since groups are 0x20 apart and not 0x10.
    WriteFile(QStringLiteral("VXISODiagConfig.ini"),
              "[INFO TYPE 20]\nIT20=20 - INFOTYPEs supported [21 - 40]\nBIT18=32 - Group twenty item\n"
              "BIT19=33 - Wrong position\n[INFO TYPE 30]\nBIT18=42 - Wrong section\n");
    platform::PrivateProfile::ClearCache();
    m9->m_abSupReq = {0x09, 0x20};
    m9->m_abPidReq = {0x09, 0x32};
    m9->m_nRequestKind = 1;
    Open9();
    EXPECT_EQ(p9->m_astrValueTexts, QStringList{QStringLiteral("32 - Group twenty item")});
}

// Counts the Escape presses that reach the page from its controls: a control that ignores the key hands it on
// to the page and from there to the dialog, which would close.
class EscapeCounter : public QObject {
public:
    // Installed on the page, the filter sees the page's own events. Qt passes a key event on to
    // the parent when a control ignores it, so an Escape that gets through is counted here.
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The type is tested first because the cast to QKeyEvent is valid only for key events.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            ++count;
        // The event is just observed and goes on its normal way.
        return false;
    }
    int count = 0;
};

TEST_F(ObdMode08PageTest, EscapeOnAControlGoesNowhere)
{
    // Under J1850 the data edits are part of the visible page, so an edit can be tested along with
    // the other kinds of control.
    d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
    Open8();
    // Local to the test and gone before the page is. Qt drops a destroyed filter object from the
    // page by itself.
    EscapeCounter counter;
    p8->installEventFilter(&counter);
    for (QWidget *w : std::initializer_list<QWidget *>{p8->m_rbStep1, p8->m_lbSupported, p8->m_cbTid,
                                                       p8->m_chkTesterPresent, p8->m_aedData[0]})
        QTest::keyClick(w, Qt::Key_Escape);
    // Zero means that the controls themselves consumed the key. The host checks add that it did
    // not trigger OK or close by another route.
    EXPECT_EQ(counter.count, 0);
    EXPECT_EQ(host.ok, 0);
    EXPECT_EQ(host.close, 0);
}

TEST_F(ObdMode08PageTest, KeyboardAndRows)
{
    struct Case {
        const char *name;
        bool nine;
        const char *protocol;
        // Evaluated after the page is open, because the control does not exist while the table is
        // built.
        std::function<QWidget *(ObdMode08PageTest &)> control;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Expected focus moves to the service list and to the OK button. The last control in the
        // tab order differs by protocol: over CAN it is the tester present box, over J1850 the
        // fifth data edit. There the box is disabled, and Tab sent to it must cause no move.
        int toList, toOk;
    } cases[] = {
        {"08: Shift+Tab on step 1", false, "CAN - STD", [](ObdMode08PageTest &t) { return t.p8->m_rbStep1; },
         Qt::Key_Tab, Qt::ShiftModifier, 1, 0},
        {"08: Tab on the box", false, "CAN - STD", [](ObdMode08PageTest &t) { return t.p8->m_chkTesterPresent; },
         Qt::Key_Tab, Qt::NoModifier, 0, 1},
        {"08: J1850 Tab on DATA_E", false, "J1850 - 3H (VPWM)", [](ObdMode08PageTest &t) { return t.p8->m_aedData[4]; },
         Qt::Key_Tab, Qt::NoModifier, 0, 1},
        {"08: J1850 Tab on the box", false, "J1850 - 3H (VPWM)",
         [](ObdMode08PageTest &t) { return t.p8->m_chkTesterPresent; }, Qt::Key_Tab, Qt::NoModifier, 0, 0},
        {"09: Shift+Tab on step 1", true, "CAN - STD", [](ObdMode08PageTest &t) { return t.p9->m_rbStep1; },
         Qt::Key_Tab, Qt::ShiftModifier, 1, 0},
        {"09: Tab on the box", true, "CAN - STD", [](ObdMode08PageTest &t) { return t.p9->m_chkTesterPresent; },
         Qt::Key_Tab, Qt::NoModifier, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        d->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        // Clears the counts of the previous row, which would otherwise add up.
        host.Reset();
        if (c.nine)
            Open9();
        else
            Open8();
        QTest::keyClick(c.control(*this), c.key, c.modifiers);
        EXPECT_EQ(host.ToList(), c.toList);
        EXPECT_EQ(host.ToOk(), c.toOk);
    }
    // Starts from an empty registry, so that the makers found below are those
    // RegisterObdSetupPages adds.
    ClearDiagSetupPageMakers();
    RegisterObdSetupPages();
    // Mode 09 follows directly after mode 08 in every list. In the J1850 list both are one row
    // further down, at 7 and 8.
    struct Row {
        DiagServiceList list;
        int row;
        bool nine;
    } rows[] = {{DiagServiceList::Gmlan, 6, false}, {DiagServiceList::Iso, 6, false}, {DiagServiceList::J1850, 7, false},
                {DiagServiceList::Gmlan, 7, true},  {DiagServiceList::Iso, 7, true},  {DiagServiceList::J1850, 8, true}};
    for (const Row &r : rows) {
        const DiagSetupPageMaker make = DiagSetupPageMakerOf(r.list, r.row);
        // Checked before the call below, as a row without a registered maker has nothing to call.
        ASSERT_TRUE(bool(make)) << r.row;
        std::unique_ptr<CDiagSetupPage> p(make());
        if (r.nine)
            EXPECT_NE(dynamic_cast<CISODiagSID9DLG *>(p.get()), nullptr);
        else
            EXPECT_NE(dynamic_cast<CISODiagSID8DLG *>(p.get()), nullptr);
    }
    // The registry is global, so it is emptied again for the tests that follow.
    ClearDiagSetupPageMakers();
}
