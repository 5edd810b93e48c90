// The setup page of mode 01, offscreen: what its second tab offers, the limits of the selected list, what it
// stores into the service object and its keyboard hand-over to the setup dialog.
#include "DiagTestSupport.h"
#include "ObdPageTestHost.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/obd/ObdServices.h"
#include "diagnostics/obd/ui/ISODiagSID1DLG.h"
#include "diagnostics/obd/ui/ObdSetupPages.h"
#include "platform/PrivateProfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using Bytes = std::vector<uint8_t>;

const char kConfig[] = "[PID 00]\n"
                       "PID00=00 - PIDs supported [01 - 20]\n"
                       "BIT05=\n"
                       "BIT06=Q\n"
                       "BIT12=0C - Engine speed\n"
                       "[For PID00 - If PID $13 supported]\n"
                       "BIT20=14 - Oxygen sensor B1S1 (2 banks)\n"
                       "[For PID00 - If PID $1D supported]\n"
                       "BIT20=14 - Oxygen sensor B1S1 (4 banks)\n"
                       "[PID 20]\n"
                       "PID20=20 - PIDs supported [21 - 40]\n"
                       "[PID 40]\n"
                       "PID40=Z0 - not a hexadecimal name\n";

QStringList Texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

class ObdMode01PageTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        s = d->m_pISODiagSID1;
        d->m_nProtocolMode = 1;
        d->m_nDiagChannel = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        std::memset(d->m_abObdModeAnswered, 0, sizeof d->m_abObdModeAnswered);
        s->m_PhysicalRequest.Reset(1, 0x7E0, 1);
        s->m_FunctionalRequest.Reset(1, 0x7DF, 2);
        s->m_abSupReq = {0x01, 0x00};
        s->m_abPidReq = {0x01};
    }
    void TearDown() override
    {
        page.reset();
        std::memset(d->m_abObdModeAnswered, 0, sizeof d->m_abObdModeAnswered);
        d->m_nPhysicalReqId = 0x7E0;
        d->m_nFunctionalReqId = 0x7DF;
        d->m_nDiagChannel = 1;
        d->m_nProtocolMode = 0;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        DiagTest::TearDown();
    }
    void UseConfig(const char *text)
    {
        WriteFile(QStringLiteral("VXISODiagConfig.ini"), text);
        platform::PrivateProfile::ClearCache();
    }
    CISODiagSID1DLG *Open()
    {
        page = std::make_unique<CISODiagSID1DLG>();
        page->SetHost(&host);
        return page.get();
    }
    // The second tab with a range: 0 "ALL", k group (k - 1) * 0x20.
    QStringList Offered(int range = 0)
    {
        // Showing the second tab again opens it on "ALL".
        page->m_tab->setCurrentIndex(0);
        page->m_tab->setCurrentIndex(1);
        EXPECT_EQ(page->m_cbRange->currentIndex(), 0);
        page->m_cbRange->setCurrentIndex(range);
        return Texts(page->m_lbSupported);
    }
    void Add(const QString &text)
    {
        const auto found = page->m_lbSupported->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        page->m_lbSupported->setCurrentItem(found.front());
        page->OnAdd();
    }
    ObdEcuRecord *EcuRecord(uint32_t id, const Bytes &bitmap, uint8_t layout)
    {
        ObdIdGroup *g = s->IdGroups()->AddGroup(1);
        ObdEcuRecord *r = s->IdGroups()->AddEcuToGroup(g, id);
        std::memcpy(r->m_aEntries[0].abData, bitmap.data(), 4);
        r->m_nO2SensorPid = layout;
        return r;
    }
    static QStringList Defaults(std::initializer_list<int> pids)
    {
        QStringList out;
        for (int p : pids)
            out.append(QString::asprintf("%2X", p));
        out.sort();
        return out;
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CISODiagSID1 *s = nullptr;
    diag_test::ObdPageTestHost host;
    std::unique_ptr<CISODiagSID1DLG> page;
};

} // namespace

TEST_F(ObdMode01PageTest, TheStandardFunctionalIdentifierOffersEveryPidOnceAnEcuAnswered)
{
    Open();
    EXPECT_TRUE(Offered().isEmpty()); // before any answer on the channel
    d->m_abObdModeAnswered[0][0][0] = 1;
    // With no names in the INI file every PID has its default name: offsets 1 to 31 of eight groups.
    EXPECT_EQ(Offered().size(), 248);
    EXPECT_EQ(Offered(2).size(), 31); // group 0x20 alone
    EXPECT_TRUE(Offered(2).contains(QStringLiteral("21")));
    EXPECT_FALSE(Offered(2).contains(QStringLiteral("40"))); // the next group's query is not offered
    // An answer on another channel or protocol row offers nothing.
    d->m_abObdModeAnswered[0][0][0] = 0;
    d->m_abObdModeAnswered[1][0][0] = 1;
    d->m_abObdModeAnswered[0][1][0] = 1;
    EXPECT_TRUE(Offered().isEmpty());
}

TEST_F(ObdMode01PageTest, EmptyNamesAreLeftOutAndOxygenSensorNamesFollowTheLayout)
{
    UseConfig(kConfig);
    d->m_abObdModeAnswered[0][0][0] = 1;
    Open();
    const QStringList all = Offered(1);
    EXPECT_EQ(all.size(), 30); // BIT05 is empty
    EXPECT_FALSE(all.contains(QStringLiteral(" 5")));
    EXPECT_TRUE(all.contains(QStringLiteral("Q"))); // a name of one character
    EXPECT_TRUE(all.contains(QStringLiteral("0C - Engine speed")));
    EXPECT_TRUE(all.contains(QStringLiteral("14 - Oxygen sensor B1S1 (2 banks)"))); // every PID: layout 0x13
    // The bitmap-limited list names the oxygen-sensor PIDs by the record's layout.
    s->m_FunctionalRequest.nId = 0x7E0;
    page.reset();
    EcuRecord(0x7E0, {0x00, 0x00, 0x10, 0x00}, 0x1D); // offset 20: PID 0x14
    Open();
    EXPECT_EQ(Offered(1), QStringList{QStringLiteral("14 - Oxygen sensor B1S1 (4 banks)")});
}

TEST_F(ObdMode01PageTest, AnotherFunctionalIdentifierOffersWhatTheEcuReported)
{
    d->m_abObdModeAnswered[0][0][0] = 1;
    s->m_FunctionalRequest.nId = 0x7E0;
    Open();
    EXPECT_TRUE(Offered().isEmpty()); // no record of the addressed ECU
    page.reset();
    EcuRecord(0x7E0, {0xBE, 0x1F, 0xA8, 0x13}, 0x13);
    Open();
    EXPECT_EQ(Offered(1), Defaults({1, 3, 4, 5, 6, 7, 12, 13, 14, 15, 16, 17, 19, 21, 28, 31, 32}));
    EXPECT_TRUE(Offered(2).isEmpty()); // group 0x20 reported nothing
    // A record of another ECU is not the addressed one's.
    s->m_PhysicalRequest.nId = 0x7E1;
    page.reset();
    Open();
    EXPECT_TRUE(Offered(1).isEmpty());
}

TEST_F(ObdMode01PageTest, ExtendedIdentifiersAndJ1850Headers)
{
    struct Case {
        const char *name;
        const char *protocol;
        uint32_t functional;
        bool record;
        int row;
        int total;
    } cases[] = {
        {"CAN - EXT 18DBxxxx: group 00 only", "CAN - EXT", 0x18DB10F1, false, 1, 31},
        {"CAN - EXT 18DB33F1: every group", "CAN - EXT", 0x18DB33F1, false, 1, 248},
        {"CAN - EXT another functional identifier", "CAN - EXT", 0x18DA10F1, false, 1, 0},
        {"CAN - EXT with the ECU's record: every group", "CAN - EXT", 0x18DA10F1, true, 1, 248},
        {"J1850 tester header", "J1850 - 3H (VPWM)", 0x686AF1, false, 2, 248},
        {"J1850 PWM header", "J1850 - 3H (PWM)", 0x616AF1, true, 2, 248},
        {"J1850 another source", "J1850 - 3H (VPWM)", 0x686AF2, false, 2, 0},
        {"J1850 another target", "J1850 - 3H (VPWM)", 0x686BF1, true, 2, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        page.reset();
        s->IdGroups()->RemoveAll();
        std::memset(d->m_abObdModeAnswered, 0, sizeof d->m_abObdModeAnswered);
        d->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        d->m_abObdModeAnswered[c.row][0][0] = 1;
        s->m_FunctionalRequest.nId = c.functional;
        s->m_PhysicalRequest.nId = 0x18DA10F1;
        if (c.record)
            EcuRecord(0x18DA10F1, {0, 0, 0, 0}, 0);
        Open();
        EXPECT_EQ(Offered().size(), c.total);
        if (c.total == 31) {
            EXPECT_EQ(Offered(1).size(), 31);
        }
    }
}

TEST_F(ObdMode01PageTest, ExtendedNamesGroupZeroByPid13)
{
    UseConfig(kConfig);
    d->m_strDiagProtocol = QStringLiteral("CAN - EXT");
    d->m_abObdModeAnswered[1][0][0] = 1;
    s->m_PhysicalRequest.nId = 0x18DA10F1;
    s->m_FunctionalRequest.nId = 0x18DB33F1;
    EcuRecord(0x18DA10F1, {0, 0, 0, 0}, 0x1D);
    Open();
    // Group 0x00 names its oxygen-sensor PIDs as PID 0x13 lays them out, whatever the ECU's layout.
    const QStringList group00 = Offered(1);
    EXPECT_TRUE(group00.contains(QStringLiteral("14 - Oxygen sensor B1S1 (2 banks)")));
    EXPECT_FALSE(group00.contains(QStringLiteral("14 - Oxygen sensor B1S1 (4 banks)")));
}

TEST_F(ObdMode01PageTest, TheFirstTabEnablesRemovingItsEntries)
{
    s->m_abSupReq = {0x01, 0x00};
    Open();
    Offered(); // the second tab, nothing chosen there
    EXPECT_FALSE(page->m_btnRemove->isEnabled());
    page->m_tab->setCurrentIndex(0);
    EXPECT_TRUE(page->m_btnRemove->isEnabled());
}

TEST_F(ObdMode01PageTest, TheSelectedListsLimits)
{
    d->m_abObdModeAnswered[0][0][0] = 1;
    s->m_abSupReq = {0x01};
    Open();
    EXPECT_FALSE(page->m_btnRemove->isEnabled());
    EXPECT_TRUE(page->m_chkTesterPresent->isEnabled());
    const char *groups[] = {"00", "20", "40", "60", "80", "A0"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(page->m_btnAdd->isEnabled()) << i;
        Add(QString::fromLatin1(groups[i]));
    }
    EXPECT_FALSE(page->m_btnAdd->isEnabled()); // the sixth
    EXPECT_TRUE(page->m_btnRemove->isEnabled());
    page->m_lbSelected->setCurrentRow(2);
    page->OnRemove();
    EXPECT_TRUE(page->m_btnAdd->isEnabled());
    EXPECT_EQ(page->m_astrSupportedIdSel, (QStringList{"00", "20", "60", "80", "A0"}));
    // An entry already there is not added twice.
    Add(QStringLiteral("00"));
    EXPECT_EQ(page->m_astrSupportedIdSel.size(), 5);
    // The second tab edits the other array.
    Offered();
    Add(QStringLiteral(" C"));
    EXPECT_EQ(page->m_astrPidSel, QStringList{QStringLiteral(" C")});
    EXPECT_EQ(page->m_astrSupportedIdSel.size(), 5);
    // Removing everything disables "<-".
    page->m_lbSelected->setCurrentRow(0);
    page->OnRemove();
    EXPECT_FALSE(page->m_btnRemove->isEnabled());
    EXPECT_TRUE(page->m_astrPidSel.isEmpty());
}

TEST_F(ObdMode01PageTest, J1850TakesOneEntryAndNoTesterPresent)
{
    d->m_strDiagProtocol = QStringLiteral("J1850 - 3H (VPWM)");
    s->m_FunctionalRequest.nId = 0x686AF1;
    s->m_bTesterPresent = 1;
    s->m_abSupReq = {0x01};
    s->m_abPidReq = {0x01, 0x0C, 0x0D};
    d->m_abObdModeAnswered[2][0][0] = 1;
    Open();
    EXPECT_FALSE(page->m_chkTesterPresent->isChecked());
    EXPECT_FALSE(page->m_chkTesterPresent->isEnabled());
    Add(QStringLiteral("00"));
    EXPECT_FALSE(page->m_btnAdd->isEnabled());
    Add(QStringLiteral("20"));
    EXPECT_EQ(page->m_astrSupportedIdSel, QStringList{QStringLiteral("00")});
    // The second tab shows only the first of the stored PIDs.
    Offered();
    EXPECT_EQ(page->m_lbSelected->count(), 1);
    EXPECT_FALSE(page->m_btnAdd->isEnabled());
}

TEST_F(ObdMode01PageTest, TheStoredRequestsAreShownAndStoredBack)
{
    UseConfig(kConfig);
    s->m_abSupReq = {0x01, 0x00, 0x20};
    s->m_abPidReq = {0x01, 0x0C};
    s->m_nRequestKind = 1;
    Open();
    EXPECT_EQ(page->m_astrSupportedIdSel,
              (QStringList{"00 - PIDs supported [01 - 20]", "20 - PIDs supported [21 - 40]"}));
    EXPECT_EQ(page->m_astrPidSel, QStringList{QStringLiteral("0C - Engine speed")});
    EXPECT_TRUE(page->m_rbStep2->isChecked());
    EXPECT_EQ(Texts(page->m_lbSelected), page->m_astrSupportedIdSel);
    // The second tab shows the PIDs only while PIDs are offered.
    Offered();
    EXPECT_EQ(page->m_lbSelected->count(), 0);
    EXPECT_FALSE(page->m_btnRemove->isEnabled());
    // Step 1 with both groups, the PID list emptied.
    page->m_rbStep1->setChecked(true);
    page->m_astrPidSel.clear();
    d->m_nDiagChannel = 3;
    d->m_nPhysicalReqId = 0x7E2;
    d->m_nFunctionalReqId = 0x7DF;
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abSupReq, (Bytes{0x01, 0x00, 0x20}));
    EXPECT_EQ(s->m_abPidReq, (Bytes{0x01}));
    EXPECT_EQ(s->m_nRequestKind, 0u);
    EXPECT_EQ(s->m_PhysicalRequest.nChannel, 3);
    EXPECT_EQ(s->m_FunctionalRequest.nChannel, 3);
    EXPECT_EQ(s->m_PhysicalRequest.nId, 0x7E2u);
    EXPECT_EQ(s->m_FunctionalRequest.nId, 0x7DFu);
    // Another protocol takes the global addresses; a name without a hexadecimal start is left out.
    d->m_strDiagProtocol = QStringLiteral("CAN - EXT");
    d->m_nPhyslAddr = 0x18DA10F1;
    d->m_nFunctAddr = 0x18DB33F1;
    page->m_astrSupportedIdSel = {QStringLiteral("Z0 - not a hexadecimal name"), QStringLiteral(" C")};
    page->m_chkTesterPresent->setChecked(true);
    page->m_rbStep2->setChecked(true);
    page->StoreToService();
    EXPECT_EQ(s->m_abSupReq, (Bytes{0x01, 0x0C}));
    EXPECT_EQ(s->m_PhysicalRequest.nId, 0x18DA10F1u);
    EXPECT_EQ(s->m_FunctionalRequest.nId, 0x18DB33F1u);
    EXPECT_EQ(s->m_nRequestKind, 1u);
    EXPECT_EQ(s->m_bTesterPresent, 1u);
    // The range combo box: "ALL" and the eight group names.
    EXPECT_EQ(page->m_cbRange->count(), 9);
    EXPECT_EQ(page->m_cbRange->itemText(2), QStringLiteral("20 - PIDs supported [21 - 40]"));
    EXPECT_EQ(page->m_cbRange->itemText(4), QStringLiteral("60"));
}

TEST_F(ObdMode01PageTest, TheKeyboardHandOver)
{
    struct Case {
        const char *name;
        const char *protocol;
        int pids; // PIDs selected on the second tab (J1850: "<-" enabled)
        std::function<QWidget *(CISODiagSID1DLG &)> control;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int toList, toOk, ok;
    } cases[] = {
        {"Shift+Tab on the step 1 radio", "CAN - STD", 0, [](CISODiagSID1DLG &p) { return p.m_rbStep1; }, Qt::Key_Tab,
         Qt::ShiftModifier, 1, 0, 0},
        {"Backtab on the step 1 radio", "CAN - STD", 0, [](CISODiagSID1DLG &p) { return p.m_rbStep1; },
         Qt::Key_Backtab, Qt::NoModifier, 1, 0, 0},
        {"Shift+Tab elsewhere", "CAN - STD", 0, [](CISODiagSID1DLG &p) { return p.m_rbStep2; }, Qt::Key_Tab,
         Qt::ShiftModifier, 0, 0, 0},
        {"Tab on the tester-present box", "CAN - STD", 0, [](CISODiagSID1DLG &p) { return p.m_chkTesterPresent; },
         Qt::Key_Tab, Qt::NoModifier, 0, 1, 0},
        {"Tab on the step 1 radio", "CAN - STD", 0, [](CISODiagSID1DLG &p) { return p.m_rbStep1; }, Qt::Key_Tab,
         Qt::NoModifier, 0, 0, 0},
        {"J1850: Tab on the selected list", "J1850 - 3H (VPWM)", 0,
         [](CISODiagSID1DLG &p) { return p.m_lbSelected; }, Qt::Key_Tab, Qt::NoModifier, 0, 1, 0},
        {"J1850: Tab on an enabled <-", "J1850 - 3H (VPWM)", 1, [](CISODiagSID1DLG &p) { return p.m_btnRemove; },
         Qt::Key_Tab, Qt::NoModifier, 0, 1, 0},
        {"J1850: Tab on the selected list while <- is enabled", "J1850 - 3H (VPWM)", 1,
         [](CISODiagSID1DLG &p) { return p.m_lbSelected; }, Qt::Key_Tab, Qt::NoModifier, 0, 0, 0},
        {"J1850: Tab on the tester-present box", "J1850 - 3H (VPWM)", 0,
         [](CISODiagSID1DLG &p) { return p.m_chkTesterPresent; }, Qt::Key_Tab, Qt::NoModifier, 0, 0, 0},
        {"Escape", "CAN - STD", 0, [](CISODiagSID1DLG &p) { return p.m_lbSupported; }, Qt::Key_Escape,
         Qt::NoModifier, 0, 0, 0},
        {"Enter", "CAN - STD", 0, [](CISODiagSID1DLG &p) { return p.m_lbSupported; }, Qt::Key_Return,
         Qt::NoModifier, 0, 0, 1},
    };
    d->m_abObdModeAnswered[2][0][0] = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        d->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        s->m_FunctionalRequest.nId = 0x686AF1;
        s->m_abSupReq = c.pids > 0 ? Bytes{0x01, 0x00} : Bytes{0x01};
        host.Reset();
        Open();
        QTest::keyClick(c.control(*page), c.key, c.modifiers);
        EXPECT_EQ(host.ToList(), c.toList);
        EXPECT_EQ(host.ToOk(), c.toOk);
        EXPECT_EQ(host.ok, c.ok);
        EXPECT_EQ(host.close, 0);
        EXPECT_EQ(page->FirstInputControl(), page->m_rbStep1);
    }
}

TEST_F(ObdMode01PageTest, ThePageIsMadeForModeOneInEveryList)
{
    ClearDiagSetupPageMakers();
    RegisterObdSetupPages();
    for (DiagServiceList list : {DiagServiceList::Gmlan, DiagServiceList::Iso, DiagServiceList::J1850}) {
        const DiagSetupPageMaker make = DiagSetupPageMakerOf(list, 0);
        ASSERT_TRUE(bool(make));
        std::unique_ptr<CDiagSetupPage> p(make());
        EXPECT_NE(dynamic_cast<CISODiagSID1DLG *>(p.get()), nullptr);
    }
    ClearDiagSetupPageMakers();
}

TEST_F(ObdMode01PageTest, ListExtentsFollowTheLongestName)
{
    UseConfig(kConfig);
    s->m_abSupReq = {0x01, 0x00};
    Open();
    // The longest group name, "00 - PIDs supported [01 - 20]", has 29 characters; it is in both lists.
    EXPECT_EQ(page->ListExtent(page->m_lbSupported), 290);
    EXPECT_EQ(page->ListExtent(page->m_lbSelected), 290);
    UseConfig("");
    s->m_abSupReq = {0x01};
    Open();
    EXPECT_EQ(page->ListExtent(page->m_lbSupported), 0);
    EXPECT_EQ(page->ListExtent(page->m_lbSelected), 0);
}
