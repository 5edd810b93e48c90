// The pages of security access, programming mode, request download and transfer data, offscreen: what they show
// of their services, what their stores write, and what changes before the setup dialog is confirmed (nothing).
#include "DiagTestSupport.h"

#include "ScriptedFileChooser.h"
#include "TestMain.h"
#include "app/DeviceAndChannelState.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/gmlan/ui/PrgmingModeDlg.h"
#include "diagnostics/gmlan/ui/RqstDownLdDlg.h"
#include "diagnostics/gmlan/ui/SecurityAccessDlg.h"
#include "diagnostics/gmlan/ui/TransDtDlg.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/NotifyEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

class ChannelHost : public QWidget, public IDiagSetupHost {
public:
    void OnServiceDlgOK() override {}
    void OnServiceDlgClose() override {}
    QString SelectedChannelText() const override { return channel; }
    QString channel; // null: no channel chosen
};

class GmlanDownloadPagesTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        g_bHexEntryMode = 1;
        d->m_nProtocolMode = 0;
        d->m_nDiagChannel = 1;
        d->m_nPhyslAddr = 0x243;
        d->m_nFunctAddr = 0x101;
        d->m_nExtAddr = 0xFE;
        d->m_bLoadResistance = 0;
        testing_support::Messages().Clear();
    }
    void TearDown() override
    {
        d->m_bLoadResistance = 0;
        DiagTest::TearDown();
    }
    QString WriteBin(const char *name, int bytes) const
    {
        const QString path = FilePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, '\x5A'));
        return path;
    }
    static Bytes Of(const std::vector<uint8_t> &v, uint32_t length) { return Bytes(v.begin(), v.begin() + length); }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};

TEST_F(GmlanDownloadPagesTest, SecurityAccessPageSetsTheRequestOnlyWhenItStores)
{
    CSecurityAccess *s = d->m_pSecurityAccess;
    s->m_astrSubFunctions = {"01:seed", "02:key", "03:seed2", "04:key2"};
    s->SetKey(0x0102);
    CSecurityAccessDlg page;
    EXPECT_EQ(page.m_cbSubFunction->currentIndex(), 0);
    EXPECT_EQ(page.m_editKey->text(), QStringLiteral("0102"));
    EXPECT_FALSE(page.m_editKey->isEnabled());
    EXPECT_EQ(page.m_editKey->maxLength(), 4);
    // An even selection enables the key, and changes nothing in the service before the store.
    page.m_cbSubFunction->setCurrentIndex(1);
    EXPECT_TRUE(page.m_editKey->isEnabled());
    EXPECT_EQ(s->m_PhysicalRequest.nLength, 2u);
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 3u);
    const struct {
        int selected;
        const char *key;
        Bytes physical;
        const char *text;
    } cases[] = {
        {1, "12AB", {0x27, 0x02, 0x12, 0xAB}, "02:key"},
        {1, "AB", {0x27, 0x02, 0x00, 0xAB}, "02:key"},
        {3, "", {0x27, 0x04, 0x00, 0x00}, "04:key2"},
        {2, "FFFF", {0x27, 0x03}, "03:seed2"},
        {-1, "1234", {0x27, 0x03}, "03:seed2"}, // no selection: sub-function, text and lengths kept
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        page.m_cbSubFunction->setCurrentIndex(c.selected);
        page.m_editKey->setText(QString::fromLatin1(c.key));
        EXPECT_TRUE(page.StoreToService());
        EXPECT_EQ(Of(s->m_abPhysicalBytes, s->m_PhysicalRequest.nLength), c.physical);
        EXPECT_EQ(s->m_FunctionalRequest.nLength, c.physical.size() + 1);
        EXPECT_EQ(s->Settings().Find("DefaSubFunc")->text, QString::fromLatin1(c.text));
    }
    // Entry i is sub-function i + 1; a sub-function beyond the list selects nothing.
    s->SetSubFunction(0x07, QStringLiteral("07:x"), false);
    CSecurityAccessDlg beyond;
    EXPECT_EQ(beyond.m_cbSubFunction->currentIndex(), -1);
    s->SetSubFunction(0x00, QStringLiteral("00:x"), true);
    CSecurityAccessDlg zero;
    EXPECT_EQ(zero.m_cbSubFunction->currentIndex(), -1);
    // A hexadecimal entry number decides: "0B" is odd.
    s->m_astrSubFunctions = {"0B:odd"};
    CSecurityAccessDlg odd;
    odd.m_cbSubFunction->setCurrentIndex(0);
    EXPECT_FALSE(odd.m_editKey->isEnabled());
    odd.StoreToService();
    EXPECT_EQ(s->m_PhysicalRequest.nLength, 2u);
}

TEST_F(GmlanDownloadPagesTest, TheLoadResistanceBoxFollowsTheCardOfTheChosenChannel)
{
    for (int i = 0; i < 12; ++i)
        g_astrChannelNames[i] = QStringLiteral("CH#%1").arg(QChar(u'A' + i));
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[0] = 0x26;
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[1] = 0x21;
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[2] = 0x23;
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[3] = 0x2D;
    const struct {
        const char *channel; // null: none chosen
        uint32_t on;
        bool shown, checked;
    } cases[] = {
        {"CH#A", 0, true, false},  {"CH#B", 0, false, false}, {"CH#C", 1, true, true},
        {"CH#D", 1, true, true},   {"other", 1, false, true}, {nullptr, 1, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.channel ? c.channel : "none");
        d->m_bLoadResistance = c.on;
        ChannelHost host;
        host.channel = c.channel ? QString::fromLatin1(c.channel) : QString();
        auto *page = new CPrgmingModeDlg;
        page->SetHost(&host);
        page->setParent(&host);
        host.show();
        EXPECT_EQ(!page->m_btnLoadResistance->isHidden(), c.shown);
        EXPECT_EQ(page->m_btnLoadResistance->isChecked(), c.checked);
        page->StoreToService();
        EXPECT_EQ(d->m_bLoadResistance, c.checked ? 1u : 0u);
    }
    // The user's tick, not yet stored, stays when the page is shown again; so does a cleared one.
    d->m_bLoadResistance = 0;
    ChannelHost host;
    host.channel = QStringLiteral("CH#A");
    auto *page = new CPrgmingModeDlg;
    page->SetHost(&host);
    page->setParent(&host);
    host.show();
    // Its row lies between the sub parameter's and Send Tester Present's.
    EXPECT_GT(page->m_btnLoadResistance->geometry().top(), page->m_cbSubFunction->geometry().bottom());
    EXPECT_GT(page->m_chkTesterPresent->geometry().top(), page->m_btnLoadResistance->geometry().bottom());
    page->m_btnLoadResistance->setChecked(true);
    page->hide();
    page->show();
    EXPECT_TRUE(page->m_btnLoadResistance->isChecked());
    EXPECT_EQ(d->m_bLoadResistance, 0u);
}

TEST_F(GmlanDownloadPagesTest, ProgrammingModeStoresItsSubFunction)
{
    CPrgmingMode *s = d->m_pPrgmingMode;
    s->m_astrSubFunctions = {"01:requestProgrammingMode", "02:requestHighSpeed", "03:enableProgrammingMode"};
    s->SetSubFunctionEntry(QStringLiteral("03:enableProgrammingMode"));
    // Send Tester Present shows the service's choice, both ways.
    s->m_bTesterPresent = 1;
    EXPECT_TRUE(CPrgmingModeDlg().m_chkTesterPresent->isChecked());
    s->m_bTesterPresent = 0;
    CPrgmingModeDlg page;
    EXPECT_FALSE(page.m_chkTesterPresent->isChecked());
    EXPECT_EQ(page.m_cbSubFunction->currentIndex(), 2);
    page.m_cbSubFunction->setCurrentIndex(1);
    EXPECT_EQ(s->m_abPhysicalBytes, Bytes({0xA5, 0x03}));
    page.StoreToService();
    EXPECT_EQ(s->m_abPhysicalBytes, Bytes({0xA5, 0x02}));
    EXPECT_EQ(s->m_abFunctionalBytes, Bytes({0xFE, 0xA5, 0x02}));
    // The sub parameter's label sits before its list, on its row; Send Tester Present comes below.
    page.show();
    QLabel *label = nullptr;
    for (QLabel *l : page.findChildren<QLabel *>())
        if (l->text() == QStringLiteral("Sub Parameter"))
            label = l;
    ASSERT_NE(label, nullptr);
    const QRect list = page.m_cbSubFunction->geometry();
    EXPECT_LT(label->geometry().right(), list.left());
    EXPECT_GE(label->geometry().center().y(), list.top());
    EXPECT_LE(label->geometry().center().y(), list.bottom());
    EXPECT_GT(page.m_chkTesterPresent->geometry().top(), list.bottom());
    EXPECT_EQ(page.m_chkTesterPresent->geometry().left(), label->geometry().left());
}

TEST_F(GmlanDownloadPagesTest, RequestDownloadPageAddressSize)
{
    CRqstDownLd *s = d->m_pRqstDownLd;
    CRqstDownLdDlg page;
    // No size from the service: no selection, every edit enabled.
    EXPECT_EQ(page.m_cbAddressSize->currentIndex(), -1);
    for (QLineEdit *e : page.m_aeditAddress)
        EXPECT_TRUE(e->isEnabled());
    page.m_editFormat->setText(QStringLiteral("00"));
    const char *const texts[4] = {"01", "02", "03", "04"};
    for (int i = 0; i < 4; ++i)
        page.m_aeditAddress[i]->setText(QString::fromLatin1(texts[i]));
    const struct {
        int selected;
        std::vector<bool> enabled;
        Bytes physical;
    } cases[] = {
        {0, {true, false, false, false}, {0x34, 0x00, 0x01}},
        {1, {true, true, false, false}, {0x34, 0x00, 0x01, 0x02}},
        {2, {true, true, true, false}, {0x34, 0x00, 0x01, 0x02, 0x03}},
        {3, {true, true, true, true}, {0x34, 0x00, 0x01, 0x02, 0x03, 0x04}},
        {-1, {true, true, true, true}, {0x34, 0x00}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.selected);
        page.m_cbAddressSize->setCurrentIndex(c.selected);
        std::vector<bool> enabled;
        for (QLineEdit *e : page.m_aeditAddress)
            enabled.push_back(e->isEnabled());
        EXPECT_EQ(enabled, c.enabled);
        // The disabled edits keep their values.
        EXPECT_EQ(page.m_aeditAddress[3]->text(), QStringLiteral("04"));
        page.StoreToService();
        EXPECT_EQ(Of(s->m_abPhysicalBytes, s->m_PhysicalRequest.nLength), c.physical);
        EXPECT_EQ(s->Settings().Value("MemAddr4"), 4u); // read beyond the size too
    }
    // An empty edit stores 00.
    page.m_cbAddressSize->setCurrentIndex(0);
    page.m_aeditAddress[0]->clear();
    page.StoreToService();
    EXPECT_EQ(Of(s->m_abPhysicalBytes, s->m_PhysicalRequest.nLength), Bytes({0x34, 0x00, 0x00}));
}

TEST_F(GmlanDownloadPagesTest, TransferDataPageBrowsesAndStores)
{
    testing_support::ScriptedFileChooser chooser;
    COzmGlobalsMgr::GetInstance()->m_strDefaultFolder = m_dir.path();
    CTransDt *s = d->m_pTransDt;
    s->m_astrSubFunctions = {"00:download", "80:downloadAndExecute"};
    s->RebuildRequest();
    CTransDtDlg page;
    EXPECT_EQ(page.m_cbSubFunction->currentIndex(), 0);
    EXPECT_EQ(page.m_cbAddressSize->currentIndex(), 1); // the built-in size 02
    EXPECT_FALSE(page.m_aeditAddress[2]->isEnabled());
    EXPECT_TRUE(page.m_editFileName->isReadOnly());
    const QString good = WriteBin("good.bin", 10);
    const struct {
        QString path;
        int sub;
        const char *message; // null: taken
    } cases[] = {
        {good, 0, nullptr},
        {FilePath(QStringLiteral("none.bin")), 0, "Specified binary file does not exists"},
        {WriteBin("big.bin", 4001), 0, "Binary file is too large"},
        {WriteBin("empty.bin", 0), 0, "Binary file is empty"},
        {WriteBin("empty2.bin", 0), 1, nullptr},
        {WriteBin("max.bin", 4000), 1, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        page.m_cbSubFunction->setCurrentIndex(c.sub);
        page.m_editFileName->setText(QStringLiteral("kept"));
        testing_support::Messages().Clear();
        chooser.Answer(c.path);
        page.m_btnBrowse->click();
        EXPECT_EQ(chooser.LastRequest().strFilter, QStringLiteral("All Files (*.bin)|*.bin||"));
        EXPECT_EQ(chooser.LastRequest().strFileName, QStringLiteral("*.bin"));
        EXPECT_EQ(chooser.LastRequest().strStartFolder, m_dir.path());
        EXPECT_TRUE(chooser.LastRequest().bOpen);
        if (c.message != nullptr) {
            EXPECT_EQ(testing_support::Messages().Texts(), QStringList{QString::fromLatin1(c.message)});
            EXPECT_EQ(page.m_editFileName->text(), QStringLiteral("kept"));
        } else {
            EXPECT_EQ(testing_support::Messages().Count(), 0);
            EXPECT_EQ(page.m_editFileName->text(), c.path);
        }
    }
    // Cancel keeps the name too.
    chooser.Cancel();
    page.m_btnBrowse->click();
    EXPECT_EQ(page.m_editFileName->text(), FilePath(QStringLiteral("max.bin")));

    // Store, save, load: sub-function, address, file name and flag come back.
    page.m_cbSubFunction->setCurrentIndex(1);
    page.m_cbAddressSize->setCurrentIndex(2);
    page.m_aeditAddress[0]->setText(QStringLiteral("10"));
    page.m_aeditAddress[1]->setText(QStringLiteral("20"));
    page.m_aeditAddress[2]->setText(QStringLiteral("30"));
    page.m_editFileName->setText(good);
    page.m_chkTesterPresent->setChecked(true);
    EXPECT_EQ(s->m_abPhysicalBytes, Bytes({0x36, 0x00, 0x00, 0x00})); // nothing before the store
    page.StoreToService();
    EXPECT_EQ(Of(s->m_abPhysicalBytes, s->m_PhysicalRequest.nLength), Bytes({0x36, 0x80, 0x10, 0x20, 0x30}));
    const QString cfg = FilePath(QStringLiteral("t.cfg"));
    s->SaveConfig(cfg);
    CTransDt other;
    other.LoadConfig(cfg);
    EXPECT_EQ(Of(other.m_abPhysicalBytes, other.m_PhysicalRequest.nLength), Bytes({0x36, 0x80, 0x10, 0x20, 0x30}));
    EXPECT_EQ(other.Settings().Find("BinFileName")->text, good);
    EXPECT_EQ(other.Settings().Find("DefaSubFunc")->text, QStringLiteral("80:downloadAndExecute"));
    EXPECT_EQ(other.m_bTesterPresent, 1u);
}

} // namespace
