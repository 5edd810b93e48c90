// The GMLAN setup pages offscreen in a small host: the sub-function page, the page of the services without
// parameters, the common part of every store, and the keys a page hands to the setup dialog.
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagServiceLists.h"
#include "diagnostics/gmlan/GmlanNoSetupStore.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/gmlan/ui/DefinePIDByAddressDlg.h"
#include "diagnostics/gmlan/ui/DynDefineMsgDlg.h"
#include "diagnostics/gmlan/ui/GmlanSetupPages.h"
#include "diagnostics/gmlan/ui/ReadDtByPktIdDlg.h"
#include "diagnostics/gmlan/ui/InitDiagOprnDlg.h"
#include "diagnostics/gmlan/ui/NoDiagSetup.h"
#include "diagnostics/obd/ObdServices.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

// The setup dialog as a page sees it: the list of services, the page, the OK button.
class TestHost : public QWidget, public IDiagSetupHost {
public:
    TestHost()
    {
        list = new QListWidget(this);
        ok = new QPushButton(QStringLiteral("OK"), this);
        layout = new QHBoxLayout(this);
        layout->addWidget(list);
        layout->addWidget(ok);
    }
    void Adopt(CDiagSetupPage *page)
    {
        page->SetHost(this);
        page->setParent(this);
        layout->insertWidget(1, page);
    }
    void OnServiceDlgOK() override { ++oks; }
    void OnServiceDlgClose() override { ++closes; }
    QWidget *ServiceListControl() const override { return list; }
    QWidget *OkControl() const override { return ok; }

    QListWidget *list = nullptr;
    QPushButton *ok = nullptr;
    QHBoxLayout *layout = nullptr;
    int oks = 0;
    int closes = 0;
};

class GmlanSetupPagesTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        d->m_nProtocolMode = 0;
        d->m_strDiagProtocol = QStringLiteral("CAN - STD");
        d->m_nDiagChannel = 1;
        d->m_nPhyslAddr = 0x243;
        d->m_nFunctAddr = 0x101;
        d->m_nExtAddr = 0xFE;
        d->m_bEnableTesterPresent = 0;
    }
    void TearDown() override
    {
        ClearDiagSetupPageMakers();
        d->m_bEnableTesterPresent = 0;
        DiagTest::TearDown();
    }
    static QStringList Items(const QComboBox *c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};

TEST_F(GmlanSetupPagesTest, TheSubFunctionOfTheRequestSelectsItsEntry)
{
    const struct {
        QStringList entries;
        const char *current;
        QStringList shown;
        int selected;
    } cases[] = {
        {{"02:a", "03:b", "04:c"}, "03:b", {"02:a", "03:b", "04:c"}, 1},
        {{"04:c", "02:a", "03:b"}, "03:b", {"02:a", "03:b", "04:c"}, 1}, // sorted
        {{"02:a", "03:b", "04:c"}, "1F:x", {"02:a", "03:b", "04:c"}, 0},
        {{"02:a", "03:b", "04:c"}, "02:a", {"02:a", "03:b", "04:c"}, 0}, // entry 0 is searched last
        {{"02:b", "02:a", "05:e"}, "02:a", {"02:a", "02:b", "05:e"}, 1}, // the search starts after entry 0
        {{"1f:low", "02:a"}, "1F:x", {"02:a", "1f:low"}, 1},             // case-insensitive
        {{"0", "0", "0"}, "02:DisableAllDTCs", {"0", "0", "0"}, 0},
        {{}, "02:a", {}, -1},
    };
    CInitDiagOprn *s = d->m_pInitDiagOprn;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.current);
        s->m_astrSubFunctions = c.entries;
        s->SetSubFunctionEntry(QString::fromLatin1(c.current));
        CInitDiagOprnDlg page;
        EXPECT_EQ(Items(page.m_cbSubFunction), c.shown);
        EXPECT_EQ(page.m_cbSubFunction->currentIndex(), c.selected);
    }
}

TEST_F(GmlanSetupPagesTest, StoringTheSubFunctionPage)
{
    CInitDiagOprn *s = d->m_pInitDiagOprn;
    s->m_astrSubFunctions = {"02:DisableAllDTCs", "03:EnableDTCs", "04:x"};
    s->m_bTesterPresent = 1;
    CInitDiagOprnDlg page;
    EXPECT_TRUE(page.m_chkTesterPresent->isChecked());
    page.m_cbSubFunction->setCurrentIndex(2);
    // Nothing reaches the service before the store.
    EXPECT_EQ(s->m_abPhysicalBytes[1], 0x02);
    EXPECT_TRUE(page.StoreToService());
    EXPECT_EQ(s->Settings().Find("DefaSubFunc")->text, QStringLiteral("04:x"));
    EXPECT_EQ(s->m_abPhysicalBytes, std::vector<uint8_t>({0x10, 0x04}));
    EXPECT_EQ(s->m_abFunctionalBytes, std::vector<uint8_t>({0xFE, 0x10, 0x04}));
    EXPECT_EQ(s->m_PhysicalRequest.nLength, 2u);
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 3u);
    // An empty list keeps sub-function and text.
    s->m_astrSubFunctions.clear();
    CInitDiagOprnDlg empty;
    EXPECT_TRUE(empty.StoreToService());
    EXPECT_EQ(s->Settings().Find("DefaSubFunc")->text, QStringLiteral("04:x"));
    EXPECT_EQ(s->m_abPhysicalBytes[1], 0x04);
}

TEST_F(GmlanSetupPagesTest, TheTesterPresentBoxAndTheGlobalOption)
{
    const struct {
        bool box;
        uint32_t optionBefore, flag, optionAfter;
    } cases[] = {{false, 1, 0, 0}, {false, 0, 0, 0}, {true, 1, 1, 1}, {true, 0, 1, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.box << c.optionBefore);
        d->m_bEnableTesterPresent = c.optionBefore;
        CInitDiagOprnDlg page;
        page.m_chkTesterPresent->setChecked(c.box);
        page.StoreToService();
        EXPECT_EQ(d->m_pInitDiagOprn->m_bTesterPresent, c.flag);
        EXPECT_EQ(d->m_bEnableTesterPresent, c.optionAfter);

        d->m_bEnableTesterPresent = c.optionBefore;
        CNoDiagSetup none;
        none.SetServiceIndex(16);
        none.m_btnTesterPresent->setChecked(c.box);
        none.StoreToService();
        EXPECT_EQ(d->m_pDisNormComm->m_bTesterPresent, c.flag);
        EXPECT_EQ(d->m_bEnableTesterPresent, c.optionAfter);
    }
}

TEST_F(GmlanSetupPagesTest, NewChannelAndAddressesReachEveryPagesService)
{
    CInitDiagOprnDlg first;
    std::vector<std::unique_ptr<CNoDiagSetup>> pages;
    for (uint32_t index : {3u, 12u, 16u, 22u}) {
        pages.push_back(std::make_unique<CNoDiagSetup>());
        pages.back()->SetServiceIndex(index);
    }
    d->m_nDiagChannel = 5;
    d->m_nPhyslAddr = 0x244;
    d->m_nFunctAddr = 0x102;
    d->m_nExtAddr = 0xFD;
    first.StoreToService();
    for (auto &p : pages)
        p->StoreToService();
    for (CGmlanDiagService *s : {static_cast<CGmlanDiagService *>(d->m_pInitDiagOprn),
                                 static_cast<CGmlanDiagService *>(d->m_pClearDiagInfo),
                                 static_cast<CGmlanDiagService *>(d->m_pRetNormMode),
                                 static_cast<CGmlanDiagService *>(d->m_pDisNormComm),
                                 static_cast<CGmlanDiagService *>(d->m_pRprtPgmSt)}) {
        SCOPED_TRACE(int(s->Info().sid));
        EXPECT_EQ(s->m_PhysicalRequest.nId, 0x244u);
        EXPECT_EQ(s->m_FunctionalRequest.nId, 0x102u);
        EXPECT_EQ(s->m_PhysicalRequest.nChannel, 5u);
        EXPECT_EQ(s->m_FunctionalRequest.nChannel, 5u);
        EXPECT_EQ(s->m_abFunctionalBytes[0], 0xFD);
        EXPECT_EQ(s->m_abFunctionalBytes[1], s->Info().sid);
    }
}

TEST_F(GmlanSetupPagesTest, KeysHandedToTheSetupDialog)
{
    TestHost host;
    auto *page = new CInitDiagOprnDlg;
    host.Adopt(page);
    host.show();
    // Enter confirms the whole dialog, from the combo box and from the box.
    QTest::keyClick(page->m_cbSubFunction, Qt::Key_Return);
    EXPECT_EQ(host.oks, 1);
    QTest::keyClick(page->m_chkTesterPresent, Qt::Key_Enter);
    EXPECT_EQ(host.oks, 2);
    // Escape does nothing.
    QTest::keyClick(page->m_cbSubFunction, Qt::Key_Escape);
    QTest::keyClick(page->m_chkTesterPresent, Qt::Key_Escape);
    EXPECT_EQ(host.oks, 2);
    EXPECT_EQ(host.closes, 0);
    // Shift+Tab on the first control goes to the list, Tab on the last to OK.
    page->m_cbSubFunction->setFocus();
    QTest::keyClick(page->m_cbSubFunction, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(host.focusWidget(), host.list);
    page->m_chkTesterPresent->setFocus();
    QTest::keyClick(page->m_chkTesterPresent, Qt::Key_Tab);
    EXPECT_EQ(host.focusWidget(), host.ok);
    // Tab on the first control stays inside the page; Shift+Tab on the last too.
    page->m_cbSubFunction->setFocus();
    QTest::keyClick(page->m_cbSubFunction, Qt::Key_Tab);
    EXPECT_EQ(host.focusWidget(), page->m_chkTesterPresent);
    QTest::keyClick(page->m_chkTesterPresent, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(host.focusWidget(), page->m_cbSubFunction);
    // The page's OK and cancel go to the dialog.
    page->OnOK();
    page->OnCancel();
    EXPECT_EQ(host.oks, 3);
    EXPECT_EQ(host.closes, 1);

    auto *none = new CNoDiagSetup;
    none->SetServiceIndex(12);
    host.Adopt(none);
    none->m_btnTesterPresent->setFocus();
    QTest::keyClick(none->m_btnTesterPresent, Qt::Key_Tab);
    EXPECT_EQ(host.focusWidget(), host.ok);
    none->m_btnTesterPresent->setFocus();
    QTest::keyClick(none->m_btnTesterPresent, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(host.focusWidget(), host.list);
    QTest::keyClick(none->m_btnTesterPresent, Qt::Key_Return);
    EXPECT_EQ(host.oks, 4);
}

TEST_F(GmlanSetupPagesTest, TheServiceIndexNamesTheObjects)
{
    struct Want {
        CGmlanDiagService *gmlan;
        CObdDiagService *obd;
    };
    const struct {
        int index;
        Want gmlanMode, isoMode;
    } cases[] = {
        {2, {nullptr, d->m_pISODiagSID3}, {nullptr, d->m_pISODiagSID3}},
        {3, {d->m_pClearDiagInfo, d->m_pISODiagSID4}, {nullptr, d->m_pISODiagSID4}},
        {5, {nullptr, d->m_pISODiagSID7}, {nullptr, d->m_pISODiagSID7}},
        {8, {nullptr, d->m_pISODiagSID0A}, {nullptr, d->m_pISODiagSID0A}},
        {12, {d->m_pRetNormMode, nullptr}, {nullptr, nullptr}},
        {16, {d->m_pDisNormComm, nullptr}, {nullptr, nullptr}},
        {22, {d->m_pRprtPgmSt, nullptr}, {nullptr, nullptr}},
        {-1, {nullptr, nullptr}, {nullptr, nullptr}},
        {0, {nullptr, nullptr}, {nullptr, nullptr}},
        {9, {nullptr, nullptr}, {nullptr, nullptr}},
        {23, {nullptr, nullptr}, {nullptr, nullptr}},
    };
    for (const auto &c : cases) {
        for (uint32_t mode : {0u, 1u}) {
            SCOPED_TRACE(testing::Message() << c.index << " mode " << mode);
            const Want &w = mode == 0 ? c.gmlanMode : c.isoMode;
            const GmlanNoSetupServices s = gmlannosetup::ServicesOf(c.index, mode);
            EXPECT_EQ(s.gmlan, w.gmlan);
            EXPECT_EQ(s.obd, w.obd);
        }
    }
}

TEST_F(GmlanSetupPagesTest, TheClearRowStoresIntoBothObjectsInGmlanMode)
{
    d->m_nPhysicalReqId = 0x7E1;
    d->m_nFunctionalReqId = 0x7DF;
    d->m_nDiagChannel = 2;
    const struct {
        uint32_t mode;
        const char *protocol;
        uint32_t gmlanFlag, obdId;
    } cases[] = {{0, "CAN - STD", 1, 0x7E1}, {1, "CAN - STD", 0, 0x7E1}, {0, "CAN - EXT", 1, 0x243}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << c.protocol);
        d->m_nProtocolMode = c.mode;
        d->m_strDiagProtocol = QString::fromLatin1(c.protocol);
        d->m_pClearDiagInfo->m_bTesterPresent = 0;
        d->m_pISODiagSID4->m_bTesterPresent = 0;
        CNoDiagSetup page;
        page.SetServiceIndex(3);
        page.m_btnTesterPresent->setChecked(true);
        page.StoreToService();
        EXPECT_EQ(d->m_pClearDiagInfo->m_bTesterPresent, c.gmlanFlag);
        EXPECT_EQ(d->m_pISODiagSID4->m_bTesterPresent, 1u);
        EXPECT_EQ(d->m_pISODiagSID4->m_PhysicalRequest.nId, c.obdId);
        EXPECT_EQ(d->m_pISODiagSID4->m_FunctionalRequest.nId, c.obdId == 0x243 ? 0x101u : 0x7DFu);
        EXPECT_EQ(d->m_pISODiagSID4->m_PhysicalRequest.nChannel, 2u);
        EXPECT_EQ(d->m_pISODiagSID4->m_FunctionalRequest.nChannel, 2u);
    }
    // The box shows the OBD object's flag on that row.
    d->m_nProtocolMode = 0;
    d->m_pClearDiagInfo->m_bTesterPresent = 1;
    d->m_pISODiagSID4->m_bTesterPresent = 0;
    CNoDiagSetup page;
    page.SetServiceIndex(3);
    EXPECT_FALSE(page.m_btnTesterPresent->isChecked());
    d->m_pISODiagSID4->m_bTesterPresent = 1;
    page.FillFromService();
    EXPECT_TRUE(page.m_btnTesterPresent->isChecked());
    d->m_pRetNormMode->m_bTesterPresent = 1;
    CNoDiagSetup twenty;
    twenty.SetServiceIndex(12);
    EXPECT_TRUE(twenty.m_btnTesterPresent->isChecked());
}

TEST_F(GmlanSetupPagesTest, UnderJ1850TheBoxIsClearedAndDisabled)
{
    for (const char *protocol : {"J1850 - 3H (VPWM)", "J1850 - 3H (PWM)", "CAN - STD"}) {
        SCOPED_TRACE(protocol);
        const bool j1850 = protocol[0] == 'J';
        d->m_strDiagProtocol = QString::fromLatin1(protocol);
        d->m_pISODiagSID3->m_bTesterPresent = 1;
        d->m_bEnableTesterPresent = 1;
        CNoDiagSetup page;
        page.SetServiceIndex(2);
        EXPECT_EQ(page.m_btnTesterPresent->isChecked(), !j1850);
        EXPECT_EQ(page.m_btnTesterPresent->isEnabled(), !j1850);
        page.StoreToService();
        EXPECT_EQ(d->m_pISODiagSID3->m_bTesterPresent, j1850 ? 0u : 1u);
        EXPECT_EQ(d->m_bEnableTesterPresent, j1850 ? 0u : 1u);
    }
}

TEST_F(GmlanSetupPagesTest, ThePagesStandOnTheirRows)
{
    RegisterGmlanSetupPages();
    // The GMLAN rows with pages of their own, and the page class each makes.
    const std::map<int, const char *> own = {{9, "CInitDiagOprnDlg"},
                                             {10, "CReadFailRecDtDlg"},
                                             {11, "CReadDtByIdDlg"},
                                             {13, "CReadDataByParameterIdentifierDlg"},
                                             {14, "CReadMemByAddrDlg"},
                                             {24, "CReadDiagInfoDlg"},
                                             {26, "CDeviceCtrlDlg"},
                                             {15, "CSecurityAccessDlg"},
                                             {19, "CRqstDownLdDlg"},
                                             {20, "CTransDtDlg"},
                                             {21, "CWrtDtByIdDlg"},
                                             {23, "CPrgmingModeDlg"},
                                             {17, "CDynDefineMsgDlg"},
                                             {18, "CDefinePIDByAddressDlg"},
                                             {25, "CReadDtByPktIdDlg"}};
    for (DiagServiceList list : {DiagServiceList::Gmlan, DiagServiceList::Iso, DiagServiceList::J1850}) {
        for (int row = 0; row < DiagServiceRowCount(list); ++row) {
            SCOPED_TRACE(testing::Message() << int(list) << " row " << row);
            const DiagSetupPageMaker maker = DiagSetupPageMakerOf(list, row);
            const bool noSetup = DiagNoSetupIndex(list, row) >= 0;
            const auto mine = list == DiagServiceList::Gmlan ? own.find(row) : own.end();
            ASSERT_EQ(bool(maker), noSetup || mine != own.end());
            if (!maker)
                continue;
            std::unique_ptr<CDiagSetupPage> page(maker());
            EXPECT_STREQ(page->metaObject()->className(), noSetup ? "CNoDiagSetup" : mine->second);
        }
    }
}

} // namespace

TEST_F(GmlanSetupPagesTest, ThePacketPagesHandTheirEndsToTheSetupDialog)
{
    const struct {
        const char *name;
        std::function<CGmlanSetupPage *()> make;
        std::function<QWidget *(CGmlanSetupPage *)> first, last;
    } cases[] = {
        {"AA", [] { return new CReadDtByPktIdDlg; },
         [](CGmlanSetupPage *p) { return static_cast<CReadDtByPktIdDlg *>(p)->m_lstDpids; },
         [](CGmlanSetupPage *p) { return static_cast<CReadDtByPktIdDlg *>(p)->m_chkTesterPresent; }},
        {"2C", [] { return new CDynDefineMsgDlg; },
         [](CGmlanSetupPage *p) { return static_cast<CDynDefineMsgDlg *>(p)->m_editDpid; },
         [](CGmlanSetupPage *p) { return static_cast<CDynDefineMsgDlg *>(p)->m_chkTesterPresent; }},
        {"2D", [] { return new CDefinePIDByAddressDlg; },
         [](CGmlanSetupPage *p) { return static_cast<CDefinePIDByAddressDlg *>(p)->m_editPidHigh; },
         [](CGmlanSetupPage *p) { return static_cast<CDefinePIDByAddressDlg *>(p)->m_chkTesterPresent; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestHost host;
        CGmlanSetupPage *page = c.make();
        host.Adopt(page);
        host.show();
        QWidget *first = c.first(page);
        QWidget *last = c.last(page);
        EXPECT_EQ(page->FirstInputControl(), first);
        EXPECT_EQ(page->LastInputControl(), last);
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(host.focusWidget(), host.list);
        last->setFocus();
        QTest::keyClick(last, Qt::Key_Tab);
        EXPECT_EQ(host.focusWidget(), host.ok);
        QTest::keyClick(last, Qt::Key_Escape);
        EXPECT_EQ(host.closes, 0);
    }
}

// Every byte field of every GMLAN page: a key that is no hexadecimal digit is dropped without a message, and
// letters are taken in upper case.
TEST_F(GmlanSetupPagesTest, TheHexFieldsDropOtherKeysSilentlyAndTakeUpperCase)
{
    RegisterGmlanSetupPages();
    int fields = 0;
    for (int row = 0; row < DiagServiceRowCount(DiagServiceList::Gmlan); ++row) {
        const DiagSetupPageMaker maker = DiagSetupPageMakerOf(DiagServiceList::Gmlan, row);
        if (!maker || DiagNoSetupIndex(DiagServiceList::Gmlan, row) >= 0)
            continue;
        TestHost host;
        CDiagSetupPage *page = maker();
        host.Adopt(page);
        host.show();
        g_bHexEntryMode = 1;
        for (CNotifyEdit *edit : page->findChildren<CNotifyEdit *>()) {
            if (edit->isReadOnly()) // the file name box of TransferData
                continue;
            SCOPED_TRACE(testing::Message() << page->metaObject()->className() << " " << edit->objectName().toStdString());
            edit->setEnabled(true);
            edit->clear();
            testing_support::Messages().Clear();
            QTest::keyClicks(edit, QStringLiteral("g.a"));
            QTest::keyClicks(edit, QStringLiteral("f"));
            EXPECT_EQ(edit->text(), QStringLiteral("AF"));
            EXPECT_TRUE(testing_support::Messages().Texts().isEmpty());
            ++fields;
        }
    }
    EXPECT_GE(fields, 25);
}
