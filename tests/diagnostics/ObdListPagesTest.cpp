// The three OBD setup pages built of a supported and a selected list (modes 01, 06 and 09), side by side,
// offscreen: their texts, where the focus goes on adding and removing, which entries count as already chosen,
// the step buttons of a stored step, a protocol none of them names, and the recorded list extents.
#include "DiagTestSupport.h"
#include "ObdPageTestHost.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/obd/ObdServices.h"
#include "diagnostics/obd/ui/ISODiagSID1DLG.h"
#include "diagnostics/obd/ui/ISODiagSID6DLG.h"
#include "diagnostics/obd/ui/ISODiagSID9DLG.h"
#include "platform/PrivateProfile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <memory>

namespace {

using Bytes = std::vector<uint8_t>;

enum class Mode { M01, M06, M09 };

// The controls every one of the three pages has, and its add and remove.
struct View {
    QWidget *page = nullptr;
    QRadioButton *rbStep1 = nullptr;
    QRadioButton *rbStep2 = nullptr;
    QTabBar *tab = nullptr;
    QLabel *stSupported = nullptr;
    QLabel *stSelected = nullptr;
    QLabel *stRange = nullptr;
    QListWidget *supported = nullptr;
    QListWidget *selected = nullptr;
    QComboBox *range = nullptr;
    QPushButton *add = nullptr;
    QPushButton *remove = nullptr;
    QCheckBox *testerPresent = nullptr;
    std::function<void()> onAdd;
    std::function<void()> onRemove;
    std::function<QWidget *()> last;
    std::function<int(const QListWidget *)> extent;
};

template <class Page>
View ViewOf(Page *p)
{
    View v;
    v.page = p;
    v.rbStep1 = p->m_rbStep1;
    v.rbStep2 = p->m_rbStep2;
    v.tab = p->m_tab;
    v.stSupported = p->m_stSupported;
    v.stSelected = p->m_stSelected;
    v.stRange = p->m_stRange;
    v.supported = p->m_lbSupported;
    v.selected = p->m_lbSelected;
    v.range = p->m_cbRange;
    v.add = p->m_btnAdd;
    v.remove = p->m_btnRemove;
    v.testerPresent = p->m_chkTesterPresent;
    v.onAdd = [p] { p->OnAdd(); };
    v.onRemove = [p] { p->OnRemove(); };
    v.last = [p] { return p->LastInputControl(); };
    v.extent = [p](const QListWidget *l) { return p->ListExtent(l); };
    return v;
}

const char *Name(Mode m)
{
    return m == Mode::M01 ? "01" : m == Mode::M06 ? "06" : "09";
}

class ObdListPagesTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        WriteFile(QStringLiteral("VXISODiagConfig.ini"),
                  "[PID 00]\nPID00=00 - PIDs supported [01 - 20]\nBIT01=01 - Monitor status\n"
                  "[OBDMID 00]\nOBDMID00=00 - OBDMIDs supported [01 - 20]\nBIT01=01 - Oxygen sensor monitor\n"
                  "[INFO TYPE 00]\nIT00=00 - INFOTYPEs supported\nBIT02=02 - VIN\n");
        WriteFile(QStringLiteral("VXISO1850DiagConfig.ini"), "[Test ID 00]\nTest ID00=00 - Test IDs supported\n");
        platform::PrivateProfile::ClearCache();
        d->m_nProtocolMode = 1;
        d->m_nDiagChannel = 1;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        std::memset(d->m_abObdModeAnswered, 0, sizeof d->m_abObdModeAnswered);
        for (CObdDiagService *x : Services()) {
            x->m_PhysicalRequest.Reset(1, 0x7E0, 1);
            x->m_FunctionalRequest.Reset(1, 0x7DF, 2);
            x->m_nRequestKind = 0;
            x->m_bTesterPresent = 0;
        }
    }
    void TearDown() override
    {
        p1.reset();
        p6.reset();
        p9.reset();
        std::memset(d->m_abObdModeAnswered, 0, sizeof d->m_abObdModeAnswered);
        for (CObdDiagService *x : Services())
            x->m_nRequestKind = 0;
        d->m_nProtocolMode = 0;
        d->m_bEnableTesterPresent = 0;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        DiagTest::TearDown();
    }
    std::vector<CObdDiagService *> Services() const
    {
        return {d->m_pISODiagSID1, d->m_pISODiagSID6, d->m_pISODiagSID9};
    }
    CObdDiagService *ServiceOf(Mode m) const
    {
        return m == Mode::M01   ? static_cast<CObdDiagService *>(d->m_pISODiagSID1)
               : m == Mode::M06 ? static_cast<CObdDiagService *>(d->m_pISODiagSID6)
                                : static_cast<CObdDiagService *>(d->m_pISODiagSID9);
    }
    // The mode's answered flag and stored requests, then the page.
    View Open(Mode m, const Bytes &supported = {}, const Bytes &values = {})
    {
        CObdDiagService *s = ServiceOf(m);
        const uint8_t mode = m == Mode::M01 ? 0x01 : m == Mode::M06 ? 0x06 : 0x09;
        s->m_abSupReq = Bytes{mode};
        s->m_abSupReq.insert(s->m_abSupReq.end(), supported.begin(), supported.end());
        s->m_abPidReq = Bytes{mode};
        s->m_abPidReq.insert(s->m_abPidReq.end(), values.begin(), values.end());
        const int row = d->m_strDiagProtocol == QLatin1String("CAN - EXT")   ? 1
                        : d->m_strDiagProtocol == QLatin1String("CAN - STD") ? 0
                                                                             : 2;
        d->m_abObdModeAnswered[row][0][mode - 1] = 1;
        p1.reset();
        p6.reset();
        p9.reset();
        View v;
        if (m == Mode::M01) {
            p1 = std::make_unique<CISODiagSID1DLG>();
            p1->SetHost(&host);
            v = ViewOf(p1.get());
        } else if (m == Mode::M06) {
            p6 = std::make_unique<CISODiagSID6DLG>();
            p6->SetHost(&host);
            v = ViewOf(p6.get());
        } else {
            p9 = std::make_unique<CISODiagSID9DLG>();
            p9->SetHost(&host);
            v = ViewOf(p9.get());
        }
        return v;
    }
    // Picks the supported entry at row and adds it, the focus first on the step button.
    static void AddRow(const View &v, int row)
    {
        v.rbStep1->setFocus();
        v.supported->setCurrentRow(row);
        v.onAdd();
    }

public:
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    diag_test::ObdPageTestHost host;
    std::unique_ptr<CISODiagSID1DLG> p1;
    std::unique_ptr<CISODiagSID6DLG> p6;
    std::unique_ptr<CISODiagSID9DLG> p9;
};

} // namespace

TEST_F(ObdListPagesTest, TheTextsOfEachPage)
{
    struct Case {
        Mode mode;
        const char *protocol;
        const char *step1, *step2, *range, *supported, *selected, *add, *remove, *tab0, *tab1;
        bool listBuddies;
    } cases[] = {
        {Mode::M01, "CAN - STD", "Step1 : &Read Supported PIDs", "Step2 : Read PID &Values", "Select &PID Range",
         "S&upported PIDs", "Se&lected PIDs", "->", "<-", "Supported PIDs", "PID Value", true},
        {Mode::M06, "CAN - STD", "Step1 : Supported &OBDMIDs", "Step2 : OBDMID Test &Values", "Select OBDMID &Range",
         "Supported OBDMIDS", "Selected OBDMIDS", "->", "<-", "Supported OBDMIDs", "OBDMID Value", false},
        {Mode::M06, "J1850 - 3H (PWM)", "Step1: Supported Test IDs", "Step2: Test ID Values", "Select Test ID Range",
         "Supported Test IDs", "Selected Test IDs", "->", "<-", "Supported Test IDs", "Test ID Value", false},
        {Mode::M09, "CAN - STD", "Step1 : Supported &InfoTypes", "Step2 : &Info Types", "Select InfoTypes &Range",
         "Supported InfoTypes", "Selected InfoTypes", "-->", "<--", "Supported Info Types", "Info Types Value", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(Name(c.mode)) + " " + c.protocol);
        d->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        const View v = Open(c.mode);
        EXPECT_EQ(v.rbStep1->text(), QString::fromLatin1(c.step1));
        EXPECT_EQ(v.rbStep2->text(), QString::fromLatin1(c.step2));
        EXPECT_EQ(v.stRange->text(), QString::fromLatin1(c.range));
        EXPECT_EQ(v.stSupported->text(), QString::fromLatin1(c.supported));
        EXPECT_EQ(v.stSelected->text(), QString::fromLatin1(c.selected));
        EXPECT_EQ(v.add->text(), QString::fromLatin1(c.add));
        EXPECT_EQ(v.remove->text(), QString::fromLatin1(c.remove));
        EXPECT_EQ(v.testerPresent->text(), QStringLiteral("&Send Tester Present"));
        ASSERT_EQ(v.tab->count(), 2);
        EXPECT_EQ(v.tab->tabText(0), QString::fromLatin1(c.tab0));
        EXPECT_EQ(v.tab->tabText(1), QString::fromLatin1(c.tab1));
        EXPECT_EQ(v.stRange->buddy(), v.range);
        EXPECT_EQ(v.stSupported->buddy(), c.listBuddies ? v.supported : nullptr);
        EXPECT_EQ(v.stSelected->buddy(), c.listBuddies ? v.selected : nullptr);
        EXPECT_TRUE(v.supported->isSortingEnabled());
        EXPECT_FALSE(v.selected->isSortingEnabled());
        // The range combo box: "ALL", then the eight groups; hidden on the first tab.
        ASSERT_EQ(v.range->count(), 9);
        EXPECT_EQ(v.range->itemText(0), QStringLiteral("ALL"));
        EXPECT_EQ(v.range->itemText(2), QStringLiteral("20"));
        EXPECT_FALSE(v.range->isVisibleTo(v.page));
        EXPECT_EQ(v.supported->count(), 8);
    }
}

TEST_F(ObdListPagesTest, WhereTheFocusGoes)
{
    enum What { AddOne, AddSixth, AddValueRemoveEnabled, AddValue, RemoveLast };
    struct Case {
        const char *name;
        Mode mode;
        const char *protocol;
        What what;
        bool (*focusOn)(const View &);
    } cases[] = {
        // The first entry enables "<-": the focus to the list that mode names.
        {"01 first entry", Mode::M01, "CAN - STD", AddOne,
         [](const View &v) { return v.page->focusWidget() == v.supported; }},
        {"06 first entry", Mode::M06, "CAN - STD", AddOne,
         [](const View &v) { return v.page->focusWidget() == v.selected; }},
        {"09 first entry", Mode::M09, "CAN - STD", AddOne,
         [](const View &v) { return v.page->focusWidget() == v.supported; }},
        // J1850: the first entry is also the last; only "<-" moves the focus.
        {"01 J1850", Mode::M01, "J1850 - 3H (VPWM)", AddOne,
         [](const View &v) { return v.page->focusWidget() == v.supported; }},
        {"06 J1850", Mode::M06, "J1850 - 3H (VPWM)", AddOne,
         [](const View &v) { return v.page->focusWidget() == v.selected; }},
        {"09 J1850", Mode::M09, "J1850 - 3H (VPWM)", AddOne,
         [](const View &v) { return v.page->focusWidget() == v.supported; }},
        // The sixth group over CAN, "<-" enabled before.
        {"01 sixth", Mode::M01, "CAN - STD", AddSixth,
         [](const View &v) { return v.page->focusWidget() == v.selected; }},
        {"06 sixth", Mode::M06, "CAN - STD", AddSixth,
         [](const View &v) { return v.page->focusWidget() == v.supported; }},
        {"09 sixth", Mode::M09, "CAN - STD", AddSixth,
         [](const View &v) { return v.page->focusWidget() == v.selected; }},
        // The one value identifier, "<-" enabled beforehand: the focus of the full list alone.
        {"06 value, <- enabled", Mode::M06, "CAN - STD", AddValueRemoveEnabled,
         [](const View &v) { return v.page->focusWidget() == v.supported; }},
        {"09 value, <- enabled", Mode::M09, "CAN - STD", AddValueRemoveEnabled,
         [](const View &v) { return v.page->focusWidget() == v.selected; }},
        {"06 value", Mode::M06, "CAN - STD", AddValue,
         [](const View &v) { return v.page->focusWidget() == v.selected; }},
        {"09 value", Mode::M09, "CAN - STD", AddValue,
         [](const View &v) { return v.page->focusWidget() == v.supported; }},
        // Removing the last entry: back to the supported list.
        {"01 remove", Mode::M01, "CAN - STD", RemoveLast,
         [](const View &v) { return v.page->focusWidget() == v.supported; }},
        {"06 remove", Mode::M06, "CAN - STD", RemoveLast,
         [](const View &v) { return v.page->focusWidget() == v.supported; }},
        {"09 remove", Mode::M09, "CAN - STD", RemoveLast,
         [](const View &v) { return v.page->focusWidget() == v.supported; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        d->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        const bool five = c.what == AddSixth;
        const View v = Open(c.mode, five                   ? Bytes{0x00, 0x20, 0x40, 0x60, 0x80}
                                    : c.what == RemoveLast ? Bytes{0x20}
                                                           : Bytes{});
        if (c.what == AddValue || c.what == AddValueRemoveEnabled) {
            v.tab->setCurrentIndex(1);
            ASSERT_GT(v.supported->count(), 0);
            if (c.what == AddValueRemoveEnabled)
                v.remove->setEnabled(true);
            AddRow(v, 0);
            EXPECT_EQ(v.selected->count(), 1);
        } else if (c.what == RemoveLast) {
            ASSERT_EQ(v.selected->count(), 1);
            v.rbStep1->setFocus();
            v.selected->setCurrentRow(0);
            v.onRemove();
            EXPECT_EQ(v.selected->count(), 0);
            EXPECT_FALSE(v.remove->isEnabled());
            EXPECT_TRUE(v.add->isEnabled());
        } else {
            // The group A0 is not among the stored ones.
            AddRow(v, v.supported->row(v.supported->findItems(QStringLiteral("A0"), Qt::MatchExactly).front()));
            EXPECT_EQ(v.selected->count(), five ? 6 : 1);
        }
        EXPECT_TRUE(c.focusOn(v));
    }
}

TEST_F(ObdListPagesTest, WhatCountsAsChosenAlready)
{
    // Group 40's label is the beginning of group 20's: modes 01 and 09 take it as chosen, mode 06 as another.
    WriteFile(QStringLiteral("VXISODiagConfig.ini"),
              "[PID 20]\nPID20=ab - twenty\n[PID 40]\nPID40=AB\n[OBDMID 20]\nOBDMID20=ab - twenty\n[OBDMID 40]\n"
              "OBDMID40=AB\n[INFO TYPE 20]\nIT20=ab - twenty\n[INFO TYPE 40]\nIT40=AB\n");
    platform::PrivateProfile::ClearCache();
    struct Case {
        Mode mode;
        int after;
    } cases[] = {{Mode::M01, 1}, {Mode::M06, 2}, {Mode::M09, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(Name(c.mode));
        const View v = Open(c.mode, {0x20});
        ASSERT_EQ(v.selected->count(), 1);
        AddRow(v, v.supported->row(v.supported->findItems(QStringLiteral("AB"), Qt::MatchExactly).front()));
        EXPECT_EQ(v.selected->count(), c.after);
        // The same text again is refused by every page.
        AddRow(v, v.supported->row(v.supported->findItems(QStringLiteral("ab - twenty"), Qt::MatchExactly).front()));
        EXPECT_EQ(v.selected->count(), c.after);
    }
}

TEST_F(ObdListPagesTest, TheStepButtonsOfAStoredStep)
{
    struct Case {
        Mode mode;
        uint32_t kind;
        bool step1, step2;
    } cases[] = {
        {Mode::M01, 0, true, false},
        {Mode::M01, 1, false, true},
        {Mode::M01, 2, false, true},
        {Mode::M06, 0, true, false},
        {Mode::M06, 1, false, true},
        {Mode::M06, 2, true, false},
        // Mode 09 follows the steps 0 and 1 alone: another leaves both buttons as they were made.
        {Mode::M09, 0, true, false},
        {Mode::M09, 1, false, true},
        {Mode::M09, 2, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(Name(c.mode)) + " kind " + std::to_string(c.kind));
        ServiceOf(c.mode)->m_nRequestKind = c.kind;
        const View v = Open(c.mode);
        EXPECT_EQ(v.rbStep1->isChecked(), c.step1);
        EXPECT_EQ(v.rbStep2->isChecked(), c.step2);
    }
}

TEST_F(ObdListPagesTest, AProtocolNoneOfThemNames)
{
    // Mode 01 asks for CAN, modes 06 and 09 for anything but J1850.
    struct Case {
        Mode mode;
        const char *protocol;
        bool wide;
    } cases[] = {
        {Mode::M01, "", false},
        {Mode::M06, "", true},
        {Mode::M09, "", true},
        {Mode::M01, "CAN - EXT", true},
        {Mode::M06, "CAN - EXT", true},
        {Mode::M09, "CAN - EXT", true},
        {Mode::M01, "J1850 - 3H (PWM)", false},
        {Mode::M06, "J1850 - 3H (PWM)", false},
        {Mode::M09, "J1850 - 3H (PWM)", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(Name(c.mode)) + " '" + c.protocol + "'");
        d->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        ServiceOf(c.mode)->m_bTesterPresent = 1;
        const View v = Open(c.mode);
        AddRow(v, 0);
        EXPECT_EQ(v.add->isEnabled(), c.wide);
        EXPECT_EQ(v.testerPresent->isEnabled(), c.wide);
        EXPECT_EQ(v.testerPresent->isChecked(), c.wide);
        EXPECT_EQ(v.last(), c.wide ? static_cast<QWidget *>(v.testerPresent) : v.remove);
        ServiceOf(c.mode)->m_bTesterPresent = 0;
    }
}

TEST_F(ObdListPagesTest, TheSelectedListsExtentCarriesTheSupportedListsLongest)
{
    struct Case {
        Mode mode;
        int longest;
    } cases[] = {{Mode::M01, 29}, {Mode::M06, 32}, {Mode::M09, 24}};
    for (const Case &c : cases) {
        SCOPED_TRACE(Name(c.mode));
        // The selected list holds the short label "20" alone.
        View v = Open(c.mode, {0x20});
        EXPECT_EQ(v.extent(v.supported), c.longest * 10);
        EXPECT_EQ(v.extent(v.selected), c.longest * 10);
        EXPECT_EQ(v.extent(nullptr), 0);
        v = Open(c.mode);
        EXPECT_EQ(v.extent(v.supported), c.longest * 10);
        EXPECT_EQ(v.extent(v.selected), 0);
    }
}

TEST_F(ObdListPagesTest, TheGridOfEachPage)
{
    struct Cell {
        const char *name;
        QWidget *(*of)(const View &);
        int row, column, rows, columns;
    } cells[] = {
        {"steps", [](const View &v) { return v.rbStep1->parentWidget(); }, 0, 0, 1, 3},
        {"tabs", [](const View &v) -> QWidget * { return v.tab; }, 1, 0, 1, 3},
        {"range label", [](const View &v) -> QWidget * { return v.stRange; }, 2, 0, 1, 1},
        {"range", [](const View &v) -> QWidget * { return v.range; }, 2, 1, 1, 2},
        {"supported label", [](const View &v) -> QWidget * { return v.stSupported; }, 3, 0, 1, 1},
        {"selected label", [](const View &v) -> QWidget * { return v.stSelected; }, 3, 2, 1, 1},
        {"supported", [](const View &v) -> QWidget * { return v.supported; }, 4, 0, 2, 1},
        {"->", [](const View &v) -> QWidget * { return v.add; }, 4, 1, 1, 1},
        {"<-", [](const View &v) -> QWidget * { return v.remove; }, 5, 1, 1, 1},
        {"selected", [](const View &v) -> QWidget * { return v.selected; }, 4, 2, 2, 1},
        {"tester present", [](const View &v) -> QWidget * { return v.testerPresent; }, 6, 0, 1, 3},
    };
    for (Mode m : {Mode::M01, Mode::M06, Mode::M09}) {
        const View v = Open(m);
        auto *grid = qobject_cast<QGridLayout *>(v.page->layout());
        ASSERT_NE(grid, nullptr) << Name(m);
        EXPECT_EQ(grid->count(), int(std::size(cells))) << Name(m);
        for (const Cell &c : cells) {
            SCOPED_TRACE(std::string(Name(m)) + " " + c.name);
            const int at = grid->indexOf(c.of(v));
            ASSERT_GE(at, 0);
            int row = -1, column = -1, rows = 0, columns = 0;
            grid->getItemPosition(at, &row, &column, &rows, &columns);
            EXPECT_EQ(row, c.row);
            EXPECT_EQ(column, c.column);
            EXPECT_EQ(rows, c.rows);
            EXPECT_EQ(columns, c.columns);
        }
        // The step buttons one above the other in their own box, exclusive.
        auto *box = v.rbStep1->parentWidget();
        ASSERT_NE(box->layout(), nullptr);
        EXPECT_EQ(box->layout()->indexOf(v.rbStep1), 0);
        EXPECT_EQ(box->layout()->indexOf(v.rbStep2), 1);
        EXPECT_EQ(v.rbStep2->parentWidget(), box);
        v.rbStep1->setChecked(true);
        v.rbStep2->setChecked(true);
        EXPECT_FALSE(v.rbStep1->isChecked());
        ASSERT_NE(v.rbStep1->group(), nullptr);
        EXPECT_EQ(v.rbStep1->group(), v.rbStep2->group());
    }
}

TEST_F(ObdListPagesTest, TheSecondTabOffersOnlyAfterAnAnswerOnItsChannel)
{
    // The channel is mode 01's physical request's; the answered table has one flag per channel 1 to 12.
    struct Case {
        const char *name;
        uint8_t channel;
        int flagged; // the channel whose flag is set, 0 for every flag of every protocol
        bool offered;
    } cases[] = {
        {"channel 1 answered", 1, 1, true},  {"channel 12 answered", 12, 12, true},
        {"another channel answered", 2, 1, false}, {"no channel 0", 0, 0, false},
        {"no channel 13", 13, 0, false},
    };
    for (Mode m : {Mode::M01, Mode::M06, Mode::M09}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(Name(m)) + " " + c.name);
            const View v = Open(m);
            d->m_pISODiagSID1->m_PhysicalRequest.nChannel = c.channel;
            std::memset(d->m_abObdModeAnswered, c.flagged == 0 ? 1 : 0, sizeof d->m_abObdModeAnswered);
            if (c.flagged != 0)
                d->m_abObdModeAnswered[0][c.flagged - 1][m == Mode::M01 ? 0 : m == Mode::M06 ? 5 : 8] = 1;
            v.tab->setCurrentIndex(1);
            EXPECT_EQ(v.supported->count() > 0, c.offered);
        }
    }
    d->m_pISODiagSID1->m_PhysicalRequest.nChannel = 1;
}
