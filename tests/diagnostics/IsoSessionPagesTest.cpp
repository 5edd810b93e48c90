// The setup pages of DiagnosticSessionControl, ECUReset and TesterPresent, and that every row of the ISO list has
// its page: what each shows of its service, what a store puts into it, and where the keyboard leaves it.
#include "IsoPageSupport.h"

#include "TestMain.h"
#include "diagnostics/iso/IsoDiagSID3E.h"
#include "diagnostics/iso/ui/IsoSessionPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {
using Bytes = std::vector<uint8_t>;

// Each store test calls Addressing() before StoreToService() and ExpectAddressing() after it, so
// the ids, the channel and the extended address found in the service can be traced to the globals.
class IsoSessionPagesTest : public diag_test::IsoPageTest {
protected:
    // Reads the item texts in list order, so comparing the result with a QStringList checks order
    // and count as well as wording.
    static QStringList Lines(const QComboBox *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->itemText(i);
        return out;
    }
    // The physical and functional ids differ, so a store that swapped them would fail in
    // ExpectAddressing(). The values only reach a service through a later StoreToService().
    void Addressing()
    {
        d->m_nPhyslAddr = 0x7E0;
        d->m_nFunctAddr = 0x7DF;
        d->m_nDiagChannel = 2;
        d->m_nExtAddr = 0xF1;
    }
    // A template because it is used with several service classes. The extended address is looked
    // for only as the first functional byte, and at(0) throws if the store built no functional
    // request.
    template <class Service> void ExpectAddressing(const Service *s)
    {
        EXPECT_EQ(s->m_PhysicalRequest.nId, 0x7E0u);
        EXPECT_EQ(s->m_FunctionalRequest.nId, 0x7DFu);
        EXPECT_EQ(s->m_PhysicalRequest.nChannel, 2);
        EXPECT_EQ(s->m_FunctionalRequest.nChannel, 2);
        EXPECT_EQ(s->m_abFuncReqBytes.at(0), 0xF1);
    }
};

// The session lines stand as 01, 03, 02 so that the page's ascending order shows. The reset type
// 81 is a line of its own with bit 7 already in its key.
const QByteArray kFirstIni = "[ISODiagnosticSessionControl]\r\nResponceRequired=0\r\nDiagnosticSessionType=03\r\n"
                             "[ISO10-DiagnosticSessionType]\r\n01=01:Default Session\r\n"
                             "03=03:Extended Diagnostic Session\r\n02=02:Programming Session\r\n"
                             "[ISOECUReset]\r\nResetType=01\r\n"
                             "[ISO11-ResetType]\r\n01=01:Hard Reset\r\n03=03:Soft Reset\r\n81=81:Hard Reset, no answer\r\n";
const QByteArray kSecondIni = "[ISOTesterPresent]\r\nResponceRequired=01\r\nZeroSubFunction=00\r\n"
                              "[ISO3E-ZeroSubFunction]\r\n00=00:Zero Sub Function\r\n";
} // namespace

TEST_F(IsoSessionPagesTest, EveryRowOfTheIsoListHasItsPage)
{
    Open();
    // The nine OBD rows, then the 25 ISO 14229 services.
    ASSERT_EQ(dlg->m_lbServices->count(), 34);
    // m_apIsoPages is indexed by the list's own row number, so row 9, the first one after the OBD
    // rows, is also index 9 there.
    for (int row = 9; row < dlg->m_lbServices->count(); ++row) {
        SCOPED_TRACE(dlg->m_lbServices->item(row)->text().toStdString());
        EXPECT_NE(dlg->m_apIsoPages[row], nullptr);
    }
    // Selecting the row shows its page.
    auto *p10 = PageOf<CISODiagSID10DLG>("10 - ");
    ASSERT_NE(p10, nullptr);
    EXPECT_TRUE(p10->isVisible());
    EXPECT_NE(PageOf<CISODiagSID11DLG>("11 - "), nullptr);
    EXPECT_NE(PageOf<CISODiagSID3EDLG>("3E - "), nullptr);
}

TEST_F(IsoSessionPagesTest, SessionControlPage)
{
    Remake(kFirstIni, kSecondIni);
    CISODiagSID10 *s = d->m_pISODiagSID10;
    ASSERT_NE(s, nullptr);
    // Without "Response Required" the type goes with bit 7; the page names it without.
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x10, 0x83}));
    // Set before PageOf() brings up the page, so the ticked box seen below has come from the
    // service.
    s->m_bTesterPresent = 1;
    auto *page = PageOf<CISODiagSID10DLG>("10 - ");
    ASSERT_NE(page, nullptr);
    // Compared in ascending order although the ini text names 03 before 02.
    EXPECT_EQ(Lines(page->m_cbSessionType),
              (QStringList{"01:Default Session", "02:Programming Session", "03:Extended Diagnostic Session"}));
    EXPECT_EQ(page->m_cbSessionType->currentText(), QStringLiteral("03:Extended Diagnostic Session"));
    EXPECT_FALSE(page->m_chkResponseRequired->isChecked());
    EXPECT_TRUE(page->m_chkTesterPresent->isChecked());

    Addressing();
    page->m_cbSessionType->setCurrentIndex(1);
    page->m_chkResponseRequired->setChecked(true);
    page->m_chkTesterPresent->setChecked(false);
    // Starts at 1 so that the 0 expected after the store can only come from the unticked box.
    d->m_bEnableTesterPresent = 1;
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_bySubFunction, 0x02);
    EXPECT_EQ(s->m_bResponseRequired, 1u);
    EXPECT_EQ(s->m_bTesterPresent, 0u);
    EXPECT_EQ(d->m_bEnableTesterPresent, 0u);
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x10, 0x02}));
    // The functional request is the physical one with the extended address 0xF1 in front, hence
    // length 3 against 2 below.
    EXPECT_EQ(s->m_abFuncReqBytes, (Bytes{0xF1, 0x10, 0x02}));
    ExpectAddressing(s);
    EXPECT_EQ(s->m_PhysicalRequest.nLength, 2u);
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 3u);

    // Response Required off: bit 7 set on the chosen type.
    page->m_chkResponseRequired->setChecked(false);
    page->m_chkTesterPresent->setChecked(true);
    EXPECT_TRUE(page->StoreToService());
    // 0x02 with bit 7 set is 0x82.
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x10, 0x82}));
    EXPECT_EQ(s->m_bTesterPresent, 1u);
    // No line selected: the type stays.
    page->m_cbSessionType->setCurrentIndex(-1);
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x10, 0x82}));
}

TEST_F(IsoSessionPagesTest, EcuResetPageSendsTheTypeAsChosen)
{
    Remake(kFirstIni, kSecondIni);
    CISODiagSID11 *s = d->m_pISODiagSID11;
    ASSERT_NE(s, nullptr);
    auto *page = PageOf<CISODiagSID11DLG>("11 - ");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Lines(page->m_cbResetType),
              (QStringList{"01:Hard Reset", "03:Soft Reset", "81:Hard Reset, no answer"}));
    EXPECT_EQ(page->m_cbResetType->currentIndex(), 0);
    EXPECT_FALSE(page->m_chkTesterPresent->isChecked());
    EXPECT_TRUE(page->findChildren<QCheckBox *>().size() == 1); // no "Response Required"

    Addressing();
    page->m_cbResetType->setCurrentIndex(2);
    page->m_chkTesterPresent->setChecked(true);
    d->m_bEnableTesterPresent = 1;
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_bySubFunction, 0x81);
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x11, 0x81}));
    EXPECT_EQ(s->m_abFuncReqBytes, (Bytes{0xF1, 0x11, 0x81}));
    EXPECT_EQ(s->m_bTesterPresent, 1u);
    EXPECT_EQ(d->m_bEnableTesterPresent, 1u);
    ExpectAddressing(s);
    // Shown again: the type 81 selected.
    page->FillFromService();
    EXPECT_EQ(page->m_cbResetType->currentIndex(), 2);
    page->m_cbResetType->setCurrentIndex(1);
    page->m_chkTesterPresent->setChecked(false);
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x11, 0x03}));
    // The same global stayed 1 after the store with the box ticked, so the store writes it from
    // the box both ways.
    EXPECT_EQ(d->m_bEnableTesterPresent, 0u);
}

TEST_F(IsoSessionPagesTest, TesterPresentPageHasNoTesterPresentBox)
{
    Remake(kFirstIni, kSecondIni);
    CISODiagSID3E *s = d->m_pISODiagSID3E;
    ASSERT_NE(s, nullptr);
    auto *page = PageOf<CISODiagSID3EDLG>("3E - ");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Lines(page->m_cbSubFunction), QStringList{"00:Zero Sub Function"});
    EXPECT_EQ(page->m_cbSubFunction->currentIndex(), 0);
    EXPECT_TRUE(page->m_chkResponseRequired->isChecked());
    EXPECT_EQ(page->findChildren<QCheckBox *>().size(), 1);

    Addressing();
    // The page has no box for this flag, so its store must leave the 1 alone, unlike the stores of
    // the other two pages.
    d->m_bEnableTesterPresent = 1;
    page->m_chkResponseRequired->setChecked(false);
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_bResponseRequired, 0u);
    // Sub-function 0x00 with bit 7 set gives 0x80.
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x3E, 0x80}));
    EXPECT_EQ(s->m_abFuncReqBytes, (Bytes{0xF1, 0x3E, 0x80}));
    EXPECT_EQ(d->m_bEnableTesterPresent, 1u);
    ExpectAddressing(s);
    // The line of 00 is still the one selected with bit 7 set.
    page->FillFromService();
    EXPECT_EQ(page->m_cbSubFunction->currentIndex(), 0);
    EXPECT_FALSE(page->m_chkResponseRequired->isChecked());
    page->m_chkResponseRequired->setChecked(true);
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x3E, 0x00}));
}

TEST_F(IsoSessionPagesTest, KeyboardLeavesThePagesAtTheirFirstAndLastControls)
{
    Open();
    struct Case {
        const char *row;
        QWidget *first;
        QWidget *last;
    };
    auto *p10 = PageOf<CISODiagSID10DLG>("10 - ");
    auto *p11 = PageOf<CISODiagSID11DLG>("11 - ");
    auto *p3E = PageOf<CISODiagSID3EDLG>("3E - ");
    ASSERT_TRUE(p10 != nullptr && p11 != nullptr && p3E != nullptr);
    const Case cases[] = {{"10 - ", p10->m_chkResponseRequired, p10->m_chkTesterPresent},
                          {"11 - ", p11->m_cbResetType, p11->m_chkTesterPresent},
                          {"3E - ", p3E->m_chkResponseRequired, p3E->m_cbSubFunction}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        // Fetching the page again selects its row and so shows it. After the three lookups above
        // another page may be in front, and a hidden widget does not take the focus.
        auto *page = PageOf<CIsoSetupPage>(c.row);
        EXPECT_EQ(page->FirstInputControl(), c.first);
        EXPECT_EQ(page->LastInputControl(), c.last);
        c.first->setFocus();
        QTest::keyClick(c.first, Qt::Key_Tab, Qt::ShiftModifier);
        // focusWidget() gives the dialog's own focus child, so the check does not need the window
        // to be the active one.
        EXPECT_EQ(dlg->focusWidget(), dlg->m_lbServices);
        // The focus has just moved to the service list, so it is put back into the page before Tab
        // is tried.
        c.last->setFocus();
        QTest::keyClick(c.last, Qt::Key_Tab);
        EXPECT_EQ(dlg->focusWidget(), dlg->m_btnOk);
    }
}

// Each list has its caption above it, whose mnemonic goes to the list, and no control covers another.
TEST_F(IsoSessionPagesTest, CaptionsNameTheirListsAndTheControlsDoNotOverlap)
{
    Open();
    auto *p10 = PageOf<CISODiagSID10DLG>("10 - ");
    auto *p11 = PageOf<CISODiagSID11DLG>("11 - ");
    auto *p3E = PageOf<CISODiagSID3EDLG>("3E - ");
    ASSERT_TRUE(p10 != nullptr && p11 != nullptr && p3E != nullptr);
    // The captions are written with their ampersands because QLabel::text() returns the mnemonic
    // marker too.
    const struct {
        CIsoSetupPage *page;
        const char *caption;
        QComboBox *list;
    } cases[] = {{p10, "&Diagnostic Session Type", p10->m_cbSessionType},
                 {p11, "Sub &Function", p11->m_cbResetType},
                 {p3E, "&Sub-Function", p3E->m_cbSubFunction}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        QLabel *caption = nullptr;
        for (QLabel *l : c.page->findChildren<QLabel *>())
            if (l->text() == QLatin1String(c.caption))
                caption = l;
        ASSERT_NE(caption, nullptr);
        // The buddy is the widget that receives the focus when the caption's mnemonic is pressed.
        EXPECT_EQ(caption->buddy(), c.list);
        // QRect::bottom() is top + height - 1, so a caption directly touching its list still
        // passes.
        EXPECT_LE(caption->geometry().bottom(), c.list->geometry().top());
        QList<QWidget *> controls{caption, c.list};
        for (QCheckBox *box : c.page->findChildren<QCheckBox *>())
            controls << box;
        for (int i = 0; i < controls.size(); ++i) {
            // geometry() is relative to the parent and rect() starts at 0,0, so the two compare
            // directly for controls placed straight on the page.
            EXPECT_TRUE(c.page->rect().contains(controls[i]->geometry())) << i;
            // Starting at i + 1 tests each pair once and never a control against itself: the 3E
            // page's caption, list and single box make three pairs.
            for (int j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry())) << i << " " << j;
        }
    }
}
