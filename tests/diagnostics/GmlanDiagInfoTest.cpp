// Reading trouble-code status: the request by sub-function, the unsegmented answers and their end, the
// multi-response time-out of a functional request, and the page's mask edit and bit lamps.
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/gmlan/ui/ReadDiagInfoDlg.h"
#include "framework/ui/controls/LedButton.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

class GmlanDiagInfoTest : public diag_test::DiagTest {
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
        s()->m_astrSubFunctions = {"80:readStatusOfDTCByDTCNumber", "81:readStatusOfDTCByStatusMask",
                                   "82:sendOnChangeDTCCount"};
        s()->RebuildRequest();
    }
    void TearDown() override
    {
        platform::TimerHost::Main().KillAllTimers();
        DiagTest::TearDown();
    }
    CReadDiagInfo *s() const { return d->m_pReadDiagInfo; }
    static Bytes Of(const std::vector<uint8_t> &v, uint32_t length) { return Bytes(v.begin(), v.begin() + length); }
    DiagRequestNode *Node(bool physical, uint32_t id)
    {
        d->m_pRequestList->RemoveAll();
        DiagRequestNode *n = d->m_pRequestList->AddRequest(0xA9, 1);
        n->nChannel = 1;
        n->nRequestId = id;
        n->bPhysical = physical ? 1 : 0;
        return n;
    }
    void Feed(uint32_t flags, uint32_t id, Bytes data)
    {
        d->m_pRequestList->OnDiagFrame(1, ++m_nTime, id, uint8_t(data.size()), data.data(), flags);
    }
    static QByteArray ReadAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static int Count(const DiagFrameRecord *r)
    {
        int n = 0;
        for (; r != nullptr; r = r->pNext)
            ++n;
        return n;
    }
    void SetSubFunction(const char *entry)
    {
        s()->Settings().Find("DefaSubFunc")->text = QString::fromLatin1(entry);
        s()->RebuildRequest();
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    uint32_t m_nTime = 0;
};

TEST_F(GmlanDiagInfoTest, TheRequestBySubFunction)
{
    s()->Settings().SetValue("StatusMask", 0x2A);
    s()->Settings().SetValue("DTCHighByte", 0x12);
    s()->Settings().SetValue("DTCLowByte", 0x34);
    s()->Settings().SetValue("DTCFailByte", 0x00);
    const struct {
        const char *entry;
        Bytes physical;
    } cases[] = {{"81:x", {0xA9, 0x81, 0x2A}}, {"80:x", {0xA9, 0x80, 0x12, 0x34, 0x00}}, {"82:x", {0xA9, 0x82, 0x2A}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        SetSubFunction(c.entry);
        EXPECT_EQ(Of(s()->m_abPhysicalBytes, s()->m_PhysicalRequest.nLength), c.physical);
        Bytes functional{0xFE};
        functional.insert(functional.end(), c.physical.begin(), c.physical.end());
        EXPECT_EQ(Of(s()->m_abFunctionalBytes, s()->m_FunctionalRequest.nLength), functional);
    }
    // The service INI gives its bytes in decimal.
    WriteFile(QStringLiteral("VXDiagConfig.ini"), "[ReadDiagInfoGM]\nStatusMask=16\nDefaSubFunc=81:x\n");
    platform::PrivateProfile::ClearCache();
    CReadDiagInfo fromIni;
    EXPECT_EQ(Of(fromIni.m_abFunctionalBytes, fromIni.m_FunctionalRequest.nLength), Bytes({0xFE, 0xA9, 0x81, 0x10}));
    EXPECT_EQ(fromIni.m_astrSubFunctions.size(), 3);
}

TEST_F(GmlanDiagInfoTest, UnsegmentedAnswersAndTheirEnd)
{
    const struct {
        const char *name;
        const char *entry;
        bool physical;
        uint32_t requestId;
        std::vector<std::pair<uint32_t, Bytes>> answers;
        int filed;
        uint32_t waiting;
    } cases[] = {
        {"81 until the marker", "81:x", true, 0x243,
         {{0x543, {0x81, 0x12, 0x34, 0x00, 0x2A}}, {0x543, {0x81, 0x00, 0x00, 0x00}}, {0x543, {0x81, 1, 2, 3}}}, 2, 0},
        {"80 ends with its answer", "80:x", true, 0x243, {{0x543, {0x80, 0x12, 0x34, 0x00, 0x2A}}}, 1, 0},
        {"another sub-function never ends", "82:x", true, 0x243, {{0x543, {0x82, 0, 0, 0}}}, 1, 1},
        {"other identifiers and sub-functions", "81:x", true, 0x243,
         {{0x643, {0x81, 0, 0, 0}}, {0x544, {0x81, 0, 0, 0}}, {0x543, {0x80, 0, 0, 0}}}, 0, 1},
        {"functional keeps collecting", "81:x", false, 0x101,
         {{0x540, {0x81, 0x12, 0x34, 0x00}}, {0x55F, {0x81, 0, 0, 0}}, {0x5E8, {0x81, 0, 0, 0}}, {0x5F0, {0x81, 0, 0, 0}}},
         3, 1},
        {"pending, then a negative answer", "81:x", true, 0x243,
         {{0x643, {0x03, 0x7F, 0xA9, 0x78}}, {0x643, {0x03, 0x7F, 0xA9, 0x12}}}, 2, 0},
        {"no positive answer of the USDT kind", "81:x", true, 0x243, {{0x643, {0x02, 0xE9, 0x81}}}, 0, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetSubFunction(c.entry);
        DiagRequestNode *n = Node(c.physical, c.requestId);
        for (const auto &[id, data] : c.answers)
            Feed(0, id, data);
        EXPECT_EQ(Count(n->pResponseFrames), c.filed);
        EXPECT_EQ(n->bAwaitResponse, c.waiting);
    }
}

TEST_F(GmlanDiagInfoTest, AFunctionalReadEndsWithTheMultiResponseTimeOut)
{
    SetSubFunction("81:x");
    DiagRequestNode *n = Node(false, 0x101);
    Feed(0, 0x540, {0x81, 0x12, 0x34, 0x00});
    ASSERT_TRUE(platform::TimerHost::Main().IsTimerActive(CDiagRequestList::kTimerMultiResponse));
    platform::TimerHost::Main().Fire(CDiagRequestList::kTimerMultiResponse);
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(n->bTimedOut, 1u);
    // A physical read already ended by its marker keeps its state.
    DiagRequestNode *p = Node(true, 0x243);
    Feed(0, 0x543, {0x81, 0x00, 0x00, 0x00});
    platform::TimerHost::Main().Fire(CDiagRequestList::kTimerMultiResponse);
    EXPECT_EQ(p->bTimedOut, 0u);
}

TEST_F(GmlanDiagInfoTest, TheMaskEditAndTheBitLampsKeepInStep)
{
    s()->Settings().SetValue("StatusMask", 0x00);
    SetSubFunction("81:x");
    CReadDiagInfoDlg page;
    EXPECT_EQ(page.m_cbSubFunction->currentIndex(), 1);
    EXPECT_FALSE(page.m_grpMask->isHidden());
    EXPECT_TRUE(page.m_editDtcHigh->isHidden());
    page.m_abtnBits[0]->click(); // bit 7
    EXPECT_EQ(page.m_editMask->text(), QStringLiteral("80"));
    page.m_abtnBits[7]->click(); // bit 0
    EXPECT_EQ(page.m_editMask->text(), QStringLiteral("81"));
    page.m_abtnBits[0]->click();
    EXPECT_EQ(page.m_editMask->text(), QStringLiteral("01"));
    page.m_editMask->setText(QStringLiteral("05"));
    for (int position = 0; position < 8; ++position) {
        const bool green = position == 5 || position == 7; // bits 2 and 0
        EXPECT_EQ(page.m_abtnBits[position]->m_nState, green ? 2 : 1) << position;
        EXPECT_EQ(page.m_abtnBits[position]->m_crShown, green ? framework::kLedGreen : framework::kLedRed) << position;
        EXPECT_EQ(page.m_abtnBits[position]->m_nValue, green ? 1u << (7 - position) : 0u) << position;
    }
    // A click after typing goes on from the typed mask.
    page.m_abtnBits[6]->click(); // bit 1
    EXPECT_EQ(page.m_editMask->text(), QStringLiteral("07"));
    // 80 shows the trouble-code bytes instead.
    page.m_cbSubFunction->setCurrentIndex(0);
    EXPECT_TRUE(page.m_grpMask->isHidden());
    EXPECT_TRUE(page.m_grpLegend->isHidden());
    EXPECT_FALSE(page.m_editDtcHigh->isHidden());
}

TEST_F(GmlanDiagInfoTest, StoringThePage)
{
    CReadDiagInfoDlg page;
    page.m_cbSubFunction->setCurrentIndex(0);
    page.m_editDtcHigh->setText(QStringLiteral("12"));
    page.m_editDtcLow->setText(QStringLiteral("34"));
    page.m_editDtcFail->setText(QString());
    EXPECT_EQ(s()->m_PhysicalRequest.nLength, 3u); // nothing before the store
    page.StoreToService();
    EXPECT_EQ(Of(s()->m_abPhysicalBytes, s()->m_PhysicalRequest.nLength), Bytes({0xA9, 0x80, 0x12, 0x34, 0x00}));
    page.m_cbSubFunction->setCurrentIndex(1);
    page.m_editMask->setText(QString()); // empty: 00, not the value read before it
    page.StoreToService();
    EXPECT_EQ(Of(s()->m_abPhysicalBytes, s()->m_PhysicalRequest.nLength), Bytes({0xA9, 0x81, 0x00}));
    const QString path = FilePath(QStringLiteral("a9.cfg"));
    s()->SaveConfig(path);
    CReadDiagInfo other;
    other.LoadConfig(path);
    EXPECT_EQ(Of(other.m_abPhysicalBytes, other.m_PhysicalRequest.nLength), Bytes({0xA9, 0x81, 0x00}));
    EXPECT_EQ(other.Settings().Value("DTCLowByte"), 0x34u);
}

// The page opened on a stored request shows each stored byte in its own edit, and OK without an edit sends and
// stores that request unchanged.
TEST_F(GmlanDiagInfoTest, OkWithoutEditsSendsTheStoredRequestUnchanged)
{
    const struct {
        const char *entry;
        uint32_t mask, high, low, fail;
        Bytes physical;
    } cases[] = {
        {"80:readStatusOfDTCByDTCNumber", 0x2A, 0x12, 0x34, 0x00, {0xA9, 0x80, 0x12, 0x34, 0x00}},
        {"80:readStatusOfDTCByDTCNumber", 0x5C, 0xE1, 0x7B, 0x96, {0xA9, 0x80, 0xE1, 0x7B, 0x96}},
        {"81:readStatusOfDTCByStatusMask", 0xC3, 0x12, 0x34, 0x56, {0xA9, 0x81, 0xC3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry << " " << c.physical.size());
        s()->Settings().SetValue("StatusMask", c.mask);
        s()->Settings().SetValue("DTCHighByte", c.high);
        s()->Settings().SetValue("DTCLowByte", c.low);
        s()->Settings().SetValue("DTCFailByte", c.fail);
        s()->m_bTesterPresent = 1;
        SetSubFunction(c.entry);
        const QString before = FilePath(QStringLiteral("before.cfg"));
        s()->SaveConfig(before);
        CReadDiagInfoDlg page;
        EXPECT_EQ(page.m_cbSubFunction->currentText(), QString::fromLatin1(c.entry));
        EXPECT_EQ(page.m_editMask->text(), QString::asprintf("%02X", c.mask));
        EXPECT_EQ(page.m_editDtcHigh->text(), QString::asprintf("%02X", c.high));
        EXPECT_EQ(page.m_editDtcLow->text(), QString::asprintf("%02X", c.low));
        EXPECT_EQ(page.m_editDtcFail->text(), QString::asprintf("%02X", c.fail));
        EXPECT_TRUE(page.m_chkTesterPresent->isChecked());
        // 80 shows the three trouble-code bytes with their labels, the others the mask and its lamps.
        const bool dtc = c.physical[1] == 0x80;
        for (const QWidget *w : {static_cast<const QWidget *>(page.m_editDtcHigh),
                                 static_cast<const QWidget *>(page.m_editDtcLow),
                                 static_cast<const QWidget *>(page.m_editDtcFail),
                                 static_cast<const QWidget *>(page.m_astDtc[0]),
                                 static_cast<const QWidget *>(page.m_astDtc[1]),
                                 static_cast<const QWidget *>(page.m_astDtc[2])})
            EXPECT_EQ(w->isHidden(), !dtc) << w->objectName().toStdString();
        EXPECT_EQ(page.m_grpMask->isHidden(), dtc);
        EXPECT_EQ(page.m_grpLegend->isHidden(), dtc);
        for (int position = 0; position < 8; ++position)
            EXPECT_EQ(page.m_abtnBits[position]->m_nState, (c.mask >> (7 - position)) & 1 ? 2 : 1) << position;
        ASSERT_TRUE(page.StoreToService());
        EXPECT_EQ(Of(s()->m_abPhysicalBytes, s()->m_PhysicalRequest.nLength), c.physical);
        EXPECT_EQ(s()->Settings().Value("StatusMask"), c.mask);
        EXPECT_EQ(s()->Settings().Value("DTCHighByte"), c.high);
        EXPECT_EQ(s()->Settings().Value("DTCLowByte"), c.low);
        EXPECT_EQ(s()->Settings().Value("DTCFailByte"), c.fail);
        EXPECT_EQ(s()->m_bTesterPresent, 1u);
        const QString after = FilePath(QStringLiteral("after.cfg"));
        s()->SaveConfig(after);
        EXPECT_EQ(ReadAll(after), ReadAll(before));
    }
}

} // namespace
