// Reads by identifier and of failure records: the configured identifier list shared with the write service, the
// requests and pages, and the segmented answers filed through the request list's dispatch.
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/gmlan/ui/ReadDtByIdDlg.h"
#include "diagnostics/gmlan/ui/ReadFailRecDtDlg.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// The tests work on the one CDiagGlobalsMgr instance and its service objects, so state outlives a
// single test. SetUp fixes the channel and addresses that the expected bytes rely on. Requests go
// out on 0x243 (physical) or 0x101 (functional), and the tests feed answers from 0x643, which is
// 0x243 + 0x400.
class GmlanReadByIdTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        // Typed text is read as hexadecimal, so "92" in an edit becomes byte 0x92 in the request.
        g_bHexEntryMode = 1;
        d->m_nProtocolMode = 0;
        d->m_nDiagChannel = 1;
        d->m_nPhyslAddr = 0x243;
        d->m_nFunctAddr = 0x101;
        // This byte leads each functional request: physical {1A, 92} becomes functional {FE, 1A,
        // 92}, one byte longer.
        d->m_nExtAddr = 0xFE;
        d->m_bRespSeqWrapped = 0;
    }
    void TearDown() override
    {
        // The timer host is shared by the whole process. A response timer still running here could
        // fire into the next test.
        platform::TimerHost::Main().KillAllTimers();
        DiagTest::TearDown();
    }
    void WriteIni(const QByteArray &text)
    {
        WriteFile(QStringLiteral("VXDiagConfig.ini"), text);
        // Without this, a profile read earlier could still be answered from the cache instead of
        // from the new text.
        platform::PrivateProfile::ClearCache();
    }
    // Cuts a request buffer to the length that is really sent. The length must not exceed
    // v.size(), or the end iterator lies outside the vector.
    static Bytes Of(const std::vector<uint8_t> &v, uint32_t length) { return Bytes(v.begin(), v.begin() + length); }
    // Leaves exactly one request in the list, so the frames fed afterwards can only belong to it.
    // The list owns the node, and a pointer from an earlier call must not be used once this has
    // run again.
    DiagRequestNode *Node(uint8_t sid, bool physical, uint32_t id)
    {
        d->m_pRequestList->RemoveAll();
        DiagRequestNode *n = d->m_pRequestList->AddRequest(sid, 1);
        n->nChannel = 1;
        n->nRequestId = id;
        n->bPhysical = physical ? 1 : 0;
        return n;
    }
    // Plays one frame into the list on channel 1, the channel of the node. Flag 2 marks the
    // tester's own frame coming back as an echo, flag 0 a frame received from a device. The time
    // stamp rises by one per frame.
    void Feed(uint32_t flags, uint32_t id, Bytes data)
    {
        d->m_pRequestList->OnDiagFrame(1, ++m_nTime, id, uint8_t(data.size()), data.data(), flags);
    }
    static int Count(const DiagFrameRecord *r)
    {
        int n = 0;
        for (; r != nullptr; r = r->pNext)
            ++n;
        return n;
    }
    static QStringList Items(const QComboBox *c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    uint32_t m_nTime = 0;
};

TEST_F(GmlanReadByIdTest, TheConfiguredIdentifierList)
{
    // NoOfDIDs decides the size of the list, not the keys present: with a count of 2 and only DID0
    // given, the second entry reads "0".
    const struct {
        const char *ini;
        QStringList list;
    } cases[] = {
        {"", {}},
        {"[DIDList]\nNoOfDIDs=2\nDID0=90 : VIN\nDID1=92 : Part\n", {"90 : VIN", "92 : Part"}},
        {"[DIDList]\nNoOfDIDs=2\nDID0=90 : VIN\n", {"90 : VIN", "0"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ini);
        WriteIni(c.ini);
        // Both services are built after the profile is written, because they take the list from it
        // on construction.
        CReadDtById read;
        CWrtDtById write;
        EXPECT_EQ(read.m_astrDids, c.list);
        EXPECT_EQ(write.m_astrDids, c.list);
    }
}

TEST_F(GmlanReadByIdTest, SaveAddsTheTypedIdentifierForBothServices)
{
    WriteIni("[DIDList]\nNoOfDIDs=4\nDID0=90 : VIN\nDID1=92 : Part\nDID2=05 : Five\nDID3=50 : Fifty\n");
    // The shared services still hold the list from their own construction, so they are rebuilt to
    // pick up the new profile. Pointers to them taken before this are stale.
    DeleteDiagServiceObjects();
    CreateDiagServiceObjects();
    CReadDtByIdDlg page;
    page.m_rbExperimental->click();
    page.m_editId->setText(QStringLiteral("A1"));
    // The handler is called directly, so the check does not depend on setText raising a
    // notification.
    page.OnDidTextChange();
    EXPECT_TRUE(page.m_btnSave->isEnabled());
    page.m_editDescription->setText(QStringLiteral("Test"));
    page.m_btnSave->click();
    const platform::PrivateProfile ini(FilePath(QStringLiteral("VXDiagConfig.ini")));
    // Entries count from zero: with DID0 to DID3 present, the new one becomes DID4 and the count
    // goes from 4 to 5.
    EXPECT_EQ(ini.GetString(QStringLiteral("DIDList"), QStringLiteral("NoOfDIDs")), QStringLiteral("5"));
    EXPECT_EQ(ini.GetString(QStringLiteral("DIDList"), QStringLiteral("DID4")), QStringLiteral("A1 : Test"));
    // The lists in memory grow together with the file, so the write service offers the new
    // identifier without being rebuilt.
    EXPECT_EQ(d->m_pReadDtById->m_astrDids.last(), QStringLiteral("A1 : Test"));
    EXPECT_EQ(d->m_pWrtDtById->m_astrDids.last(), QStringLiteral("A1 : Test"));
    EXPECT_TRUE(Items(page.m_cbDid).contains(QStringLiteral("A1 : Test")));
    EXPECT_EQ(page.m_cbDid->currentText(), QStringLiteral("A1 : Test"));
    EXPECT_FALSE(page.m_btnSave->isEnabled());
    // A typed identifier of the list shows its description, and Save is off.
    page.m_editId->setText(QStringLiteral("92"));
    page.OnDidTextChange();
    EXPECT_EQ(page.m_editDescription->text(), QStringLiteral("Part"));
    EXPECT_FALSE(page.m_btnSave->isEnabled());
    // A stored identifier 05 selects "05 : ...", not "50 : ...".
    d->m_pReadDtById->Settings().SetValue("DID", 0x05);
    // Type 0 means an identifier from the configured list, type 1 a typed one. Both settings must
    // be in place before the page is built, since it makes its selection then.
    d->m_pReadDtById->Settings().SetValue("DIDType", 0);
    CReadDtByIdDlg configured;
    EXPECT_EQ(configured.m_cbDid->currentText(), QStringLiteral("05 : Five"));
}

TEST_F(GmlanReadByIdTest, TheIdentifierPageStoresTheRequest)
{
    WriteIni("[DIDList]\nNoOfDIDs=2\nDID0=90 : VIN\nDID1=92 : Part\n");
    DeleteDiagServiceObjects();
    CreateDiagServiceObjects();
    CReadDtById *s = d->m_pReadDtById;
    CReadDtByIdDlg page;
    EXPECT_TRUE(page.m_rbConfigured->isChecked());
    EXPECT_FALSE(page.m_editId->isEnabled());
    page.m_cbDid->setCurrentIndex(1);
    EXPECT_EQ(s->m_abPhysicalBytes, Bytes({0x1A, 0x00})); // nothing before the store
    page.StoreToService();
    EXPECT_EQ(s->m_abPhysicalBytes, Bytes({0x1A, 0x92}));
    EXPECT_EQ(s->m_abFunctionalBytes, Bytes({0xFE, 0x1A, 0x92}));
    // Experimental: the typed identifier.
    page.m_rbExperimental->click();
    // Switching to the typed identifier starts from the one chosen so far, "92 : Part", and not
    // from an empty edit.
    EXPECT_EQ(page.m_editId->text(), QStringLiteral("92"));
    page.m_editId->setText(QStringLiteral("A1"));
    page.m_editDescription->setText(QStringLiteral("Mine"));
    page.StoreToService();
    EXPECT_EQ(s->m_abPhysicalBytes, Bytes({0x1A, 0xA1}));
    EXPECT_EQ(s->Settings().Value("DIDType"), 1u);
    // Saved and loaded: identifier, kind, description and flag.
    s->m_bTesterPresent = 1;
    const QString path = FilePath(QStringLiteral("1a.cfg"));
    s->SaveConfig(path);
    CReadDtById other;
    other.LoadConfig(path);
    // Loading also rebuilds the request bytes, not just the settings they come from.
    EXPECT_EQ(other.m_abPhysicalBytes, Bytes({0x1A, 0xA1}));
    EXPECT_EQ(other.Settings().Value("DIDType"), 1u);
    EXPECT_EQ(other.Settings().Find("DIDDesc")->text, QStringLiteral("Mine"));
    EXPECT_EQ(other.m_bTesterPresent, 1u);
    // Storing a typed identifier does not add it to the list. A1 is in the request, but the list
    // still has the two profile entries.
    EXPECT_EQ(other.m_astrDids.size(), 2);
}

TEST_F(GmlanReadByIdTest, IdentifierAnswersAreFollowed)
{
    // A single frame ends a physical read.
    DiagRequestNode *n = Node(0x1A, true, 0x243);
    // The echo of the request only clears the echo wait; the answer is still awaited until the 5A
    // frame (1A + 40) arrives.
    Feed(2, 0x243, {0x02, 0x1A, 0x90});
    EXPECT_EQ(n->bWaitingForEcho, 0u);
    Feed(0, 0x643, {0x07, 0x5A, 0x90, 1, 2, 3, 4, 5});
    EXPECT_EQ(n->bAwaitResponse, 0u);
    // A first frame of 20 bytes expects three, the own flow control first.
    n = Node(0x1A, true, 0x243);
    Feed(0, 0x643, {0x10, 0x14, 0x5A, 0x90, 1, 2, 3, 4});
    // 0x014 is 20 bytes. The first frame carries 6, and the other 14 need two consecutive frames
    // of 7. The tester's flow control is counted too, which makes three.
    EXPECT_EQ(n->nExpectedFrames, 3u);
    Feed(2, 0x243, {0x30, 0x00, 0x00});
    Feed(0, 0x643, {0x21, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(n->bAwaitResponse, 1u);
    Feed(0, 0x643, {0x22, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(n->bAwaitResponse, 0u);
    // First frame, flow control and two consecutive frames: the echoed flow control is filed among
    // the answers.
    EXPECT_EQ(Count(n->pResponseFrames), 4);
    // A functional read ends with the multi-response time-out.
    n = Node(0x1A, false, 0x101);
    Feed(0, 0x643, {0x03, 0x5A, 0x90, 0x01});
    Feed(0, 0x644, {0x03, 0x5A, 0x90, 0x02});
    EXPECT_EQ(n->bAwaitResponse, 1u);
    // Firing the timer by hand replaces the real wait. Several devices may answer a functional
    // request, so no single answer can end it, and the time-out is its normal end.
    platform::TimerHost::Main().Fire(CDiagRequestList::kTimerMultiResponse);
    EXPECT_EQ(n->bAwaitResponse, 0u);
    EXPECT_EQ(n->bTimedOut, 1u);
    EXPECT_EQ(Count(n->pResponseFrames), 2);
}

TEST_F(GmlanReadByIdTest, TheReadsOfARealLog)
{
    // The two 1A exchanges of a trace of another tool, requests from 0x200 and answers from 0x400 there; here on
    // 0x243 and 0x643, and the tester's flow control as the device's echo.
    QFile file(QString::fromLatin1(TAVORLIN_TESTDATA_DIR) + QStringLiteral("/EngineDiagData.asc"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    struct Line {
        bool request;
        Bytes data;
    };
    std::vector<std::vector<Line>> exchanges;
    bool inside = false;
    while (!file.atEnd()) {
        const QStringList f = QString::fromLatin1(file.readLine()).simplified().split(QLatin1Char(' '));
        // Only data lines with all eight bytes pass: field 2 is the identifier and fields 6 to 13
        // are the bytes. Later code can therefore read data[0] and data[1] without a check.
        if (f.size() < 14 || f[4] != QLatin1String("d"))
            continue;
        Bytes data;
        for (int i = 6; i < 14; ++i)
            data.push_back(uint8_t(f[i].toUInt(nullptr, 16)));
        const bool request = f[2] == QLatin1String("200");
        // In a single frame byte 0 holds the length, so the service is in byte 1.
        if (request && data[1] == 0x1A) {
            exchanges.emplace_back();
            inside = true;
        } else if (request && data[0] != 0x30) {
            inside = false; // another request: the exchange is over
        }
        // inside is set only after an exchange has been added, so back() never meets an empty
        // vector.
        if (inside)
            exchanges.back().push_back({request, data});
    }
    // Must stop the test, as the loop below indexes exchanges 0 and 1.
    ASSERT_GE(exchanges.size(), 2u);
    const struct {
        std::vector<int> firstBytes; // of the answer records
        uint32_t expected;
    } want[2] = {{{0x10, 0x30, 0x21}, 2}, {{0x06}, 0}};
    // The first exchange is segmented: one flow control and one consecutive frame give the
    // expected count of 2. The second is answered by a single frame, so nothing more is expected.
    // The request's echo never shows up among the answer records.
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        DiagRequestNode *n = Node(0x1A, true, 0x243);
        for (const Line &l : exchanges[k])
            Feed(l.request ? 2 : 0, l.request ? 0x243 : 0x643, l.data);
        EXPECT_EQ(n->bWaitingForEcho, 0u);
        EXPECT_EQ(n->bAwaitResponse, 0u);
        std::vector<int> first;
        for (const DiagFrameRecord *r = n->pResponseFrames; r != nullptr; r = r->pNext)
            first.push_back(r->abData[0]);
        EXPECT_EQ(first, want[k].firstBytes);
        EXPECT_EQ(n->nExpectedFrames, want[k].expected);
    }
}

TEST_F(GmlanReadByIdTest, FailureRecordRequestsAndPage)
{
    CReadFailRecDt *s = d->m_pReadFailRecDt;
    EXPECT_EQ(s->m_abPhysicalBytes, Bytes({0x12, 0x01}));
    EXPECT_EQ(s->m_abFunctionalBytes, Bytes({0xFE, 0x12, 0x01}));
    // The hexadecimal number before the colon is the sub-function byte, so index 1 gives 0x02.
    s->m_astrSubFunctions = {"01:readFailureRecordIdentifiers", "02:readFailureRecordParameters"};
    for (int round = 0; round < 3; ++round) {
        CReadFailRecDtDlg page;
        EXPECT_EQ(Items(page.m_cbSubFunction).size(), 2); // each text once, however often it is stored
        page.m_cbSubFunction->setCurrentIndex(1);
        EXPECT_TRUE(page.m_aeditBytes[0]->isEnabled());
        page.m_aeditBytes[0]->setText(QStringLiteral("01"));
        page.m_aeditBytes[1]->setText(QStringLiteral("12"));
        page.m_aeditBytes[2]->setText(QStringLiteral("34"));
        page.m_aeditBytes[3]->setText(QStringLiteral("00"));
        page.StoreToService();
    }
    // Sub-function 02 is followed by the four edit bytes, which makes 6 in all. The functional
    // form has FE in front and so 7.
    EXPECT_EQ(Of(s->m_abPhysicalBytes, s->m_PhysicalRequest.nLength), Bytes({0x12, 0x02, 0x01, 0x12, 0x34, 0x00}));
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 7u);
    // Opened again, each edit shows its own byte, so the next OK sends the same request.
    {
        // A value unlike the other three shows up an edit filled from the wrong setting.
        s->Settings().SetValue("DTCFailTypeByte", 0xA5);
        CReadFailRecDtDlg page;
        QStringList shown;
        for (QLineEdit *e : page.m_aeditBytes)
            shown << e->text();
        EXPECT_EQ(shown, (QStringList{"01", "12", "34", "A5"}));
        EXPECT_EQ(page.m_cbSubFunction->currentIndex(), 1);
        page.StoreToService();
        EXPECT_EQ(Of(s->m_abPhysicalBytes, s->m_PhysicalRequest.nLength),
                  Bytes({0x12, 0x02, 0x01, 0x12, 0x34, 0xA5}));
        s->Settings().SetValue("DTCFailTypeByte", 0x00);
    }
    // A selection that is not stored changes nothing.
    {
        CReadFailRecDtDlg page;
        page.m_cbSubFunction->setCurrentIndex(0);
        EXPECT_FALSE(page.m_aeditBytes[0]->isEnabled());
        // Six is the length of the stored sub-function 02; a request with 01 has just two bytes.
        EXPECT_EQ(s->m_PhysicalRequest.nLength, 6u);
    }
    // Negative answers.
    DiagRequestNode *n = Node(0x12, true, 0x243);
    // Code 78 means the answer is still pending, so the request stays open. Code 31 is a final
    // refusal and closes it.
    Feed(0, 0x643, {0x03, 0x7F, 0x12, 0x78});
    EXPECT_EQ(n->bAwaitResponse, 1u);
    Feed(0, 0x643, {0x03, 0x7F, 0x12, 0x31});
    EXPECT_EQ(n->bAwaitResponse, 0u);
    // A received 30 is not filed for this service.
    n = Node(0x12, true, 0x243);
    Feed(0, 0x643, {0x10, 0x14, 0x52, 0x02, 1, 2, 3, 4});
    // This flow control has flag 0, so it comes from the device. The one filed in the identifier
    // read was the tester's own echo.
    Feed(0, 0x643, {0x30, 0x00, 0x00});
    EXPECT_EQ(Count(n->pResponseFrames), 1);
}

TEST_F(GmlanReadByIdTest, TheIniSubFunctionSurvivesASaveAndLoad)
{
    WriteIni("[ReadFailureRecordDataGM]\nDefaSubFunc=02:readFailureRecordParameters\n");
    DeleteDiagServiceObjects();
    CreateDiagServiceObjects();
    CReadFailRecDt *s = d->m_pReadFailRecDt;
    const QString path = FilePath(QStringLiteral("12.cfg"));
    s->SaveConfig(path);
    s->LoadConfig(path);
    EXPECT_EQ(s->SubFunction(), 0x02);
    // Length 6 shows that the request was built for 02 with its four data bytes, not just that the
    // sub-function value was kept.
    EXPECT_EQ(s->m_PhysicalRequest.nLength, 6u);
}

} // namespace
