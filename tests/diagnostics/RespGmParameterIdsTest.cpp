// ReadDataByParameterIdentifier in the response view and its log: rows and payload lines, the answers decoded
// into the ECU store, the ECU and ID combos, and the blocks of each record's own identifiers.
#include "RespGmTestSupport.h"

#include "diagnostics/RespObdIdRows.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "diagnostics/ui/JointListBox.h"
#include "diagnostics/ui/RespView.h"
#include "framework/ViewMgr.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QTreeWidget>

using namespace gm_test;

namespace {

QByteArray Fixture(const char *name)
{
    QFile f(QStringLiteral(TAVORLIN_TESTDATA_DIR "/obd/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList Lines(const CJointListBox *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

QStringList Items(const QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

QStringList Column(const QTreeWidget *t, int column)
{
    QStringList out;
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        out << t->topLevelItem(i)->text(column);
    return out;
}

// A decoder of single-frame answers, as the service stores them: the PID in bytes 2 and 3, its value bytes after.
void DecodeSingleFrames(DiagRequestNode *, const DiagFrameRecord &r)
{
    CObdEcuRespList *list = CViewMgr::GetInstance()->m_pObdEcuList;
    if (list == nullptr || !r.bSingleFrame || r.nLength < 4)
        return;
    ObdEcuRecord *ecu = list->FindEcu(r.nIdentifier);
    if (ecu == nullptr)
        ecu = list->AddEcu(r.nIdentifier);
    ObdEcuEntry *e = CObdEcuRespList::FindEntryByValueAndIndex(ecu, unsigned(r.abData[2]) * 256 + r.abData[3], 0);
    for (unsigned i = 4; e != nullptr && i < r.nLength && i - 4 < sizeof(e->abData); ++i)
        e->abData[i - 4] = r.abData[i];
}

class RespGmParameterIds : public RespGmTest {
protected:
    void SetUp() override
    {
        RespGmTest::SetUp();
        WriteFile(QStringLiteral("VXISODiagInput.ini"),
                  Fixture("VXISODiagInput.ini") + "\r\n[PID5678]\r\nNumOfFormats=1\r\nFormat0=A,0,7,Level,: , ,%\r\n"
                                                  "Format0-DATA=DECIMAL\r\n");
        WriteFile(QStringLiteral("VXDiagErrors.ini"), "[ReadDataByParameterIdentifierGM]\r\n78=Response Pending\r\n"
                                                      "31=Out Of Range\r\n");
        WriteFile(QStringLiteral("VXISODiagErrors.ini"), "[Response code parameter defination]\r\n78=Pending (ISO)\r\n");
        platform::PrivateProfile::ClearCache();
        respobd::ModeHooks h;
        h.decodeCan = DecodeSingleFrames;
        respobd::SetModeHooks(0x22, h);
        view = std::make_unique<CRespView>();
    }
    void TearDown() override
    {
        view.reset();
        respobd::SetModeHooks(0x22, {});
        RespGmTest::TearDown();
    }
    DiagRequestNode *Pid(std::vector<Rec> responses, uint32_t protocol = 1)
    {
        return Store({0x22, {Req(0x241, {0x03, 0x22, 0x12, 0x34})}, std::move(responses), true, protocol});
    }
    void Refresh() { view->RefreshDisplay(); }
    std::unique_ptr<CRespView> view;
    const QString name = QStringLiteral("Read Data By Parameter Identifier");
};

QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }

} // namespace

TEST_F(RespGmParameterIds, NegativeAnswersOnly)
{
    DiagRequestNode *node = Pid({Neg(0x641, 0x22, 0x31), Neg(0x642, 0x22, 0x78)});
    Refresh();
    EXPECT_EQ(Column(view->m_lstFrames, 2), (QStringList{name, "Out Of Range", "Response Pending"}));
    EXPECT_TRUE(Lines(view->m_pHexList).isEmpty());
    EXPECT_EQ(Items(view->m_cbEcu), QStringList{"No Response"});
    EXPECT_FALSE(view->m_cbEcu->isEnabled());
    const QString log = resplog::Record(*node, 0);
    EXPECT_TRUE(log.contains(QStringLiteral("642 03 7F 22 78 ") + Blanks(12) + " Pending (ISO)\r\n"));
    EXPECT_TRUE(log.contains(resplog::DumpHeadShort() + QString(114, QLatin1Char('-')) + "\r\nAscii\r\n"));
    EXPECT_FALSE(log.contains(QStringLiteral("For ECU")));
}

TEST_F(RespGmParameterIds, PendingThenPositiveAndTheValues)
{
    DiagRequestNode *node = Pid({Neg(0x641, 0x22, 0x78), Sf(0x641, {0x05, 0x62, 0x12, 0x34, 0x56, 0x78})});
    Refresh();
    EXPECT_EQ(Column(view->m_lstFrames, 2), (QStringList{name, "Response Pending", name + " Successful"}));
    EXPECT_EQ(Lines(view->m_pHexList), QStringList{"12 34 56 78 "});
    EXPECT_EQ(Lines(view->m_pDecList), QStringList{"018 052 086 120 "});
    EXPECT_EQ(Items(view->m_cbEcu), QStringList{"641"});
    EXPECT_EQ(Items(view->m_cbId), QStringList{"1234"});
    EXPECT_EQ(Lines(view->m_pAsciiList), QStringList{"DID 1234 =  56780000 "});
    EXPECT_TRUE(view->m_cbId->isVisibleTo(view.get()));
    const QString log = resplog::Record(*node, 0);
    EXPECT_TRUE(log.contains(resplog::DumpHeadShort() + "12 34 56 78 " + Blanks(24) + "018 052 086 120 \r\n\r\n"));
    EXPECT_EQ(log.count(QStringLiteral("For ECU 641\r\n")), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("For Id 1234\r\n") + QString(19, QLatin1Char('-')) +
                             "\r\nDID 1234 =  56780000 \r\n\r\n"));
}

TEST_F(RespGmParameterIds, AnEarlierEcuStaysAnd29BitIsLike11Bit)
{
    Pid({Sf(0x641, {0x05, 0x62, 0x12, 0x34, 0x56, 0x78})});
    Refresh();
    Pid({Sf(0x18DAF142, {0x04, 0x62, 0x56, 0x78, 0x2A})}, 2);
    Refresh();
    EXPECT_EQ(Items(view->m_cbEcu), (QStringList{"18DAF142", "641"}));
    EXPECT_EQ(Lines(view->m_pAsciiList), QStringList{"Level: 42%"});
    view->m_cbEcu->setCurrentIndex(1);
    view->OnSelChangeEcuCombo();
    EXPECT_TRUE(Lines(view->m_pHexList).isEmpty());
    EXPECT_EQ(Items(view->m_cbId), QStringList{"1234"});
}

TEST_F(RespGmParameterIds, EachRecordListsItsOwnIdentifiers)
{
    DiagRequestNode *first = Pid({Sf(0x641, {0x05, 0x62, 0x12, 0x34, 0x56, 0x78})});
    DiagRequestNode *second = Pid({Sf(0x641, {0x04, 0x62, 0x56, 0x78, 0x2A})});
    const QString one = resplog::Record(*first, 0), two = resplog::Record(*second, 0);
    EXPECT_TRUE(one.contains(QStringLiteral("For Id 1234")));
    EXPECT_FALSE(one.contains(QStringLiteral("For Id 5678")));
    EXPECT_TRUE(two.contains(QStringLiteral("For Id 5678\r\n") + QString(19, QLatin1Char('-')) + "\r\nLevel: 42%\r\n\r\n"));
    EXPECT_FALSE(two.contains(QStringLiteral("For Id 1234")));
    // One ECU with two identifiers in one answer set.
    DiagRequestNode *both = Pid({Sf(0x641, {0x05, 0x62, 0x12, 0x34, 0x56, 0x78}), Sf(0x641, {0x04, 0x62, 0x56, 0x78, 0x2A})});
    const QString log = resplog::Record(*both, 0);
    EXPECT_LT(log.indexOf(QStringLiteral("For Id 1234")), log.indexOf(QStringLiteral("For Id 5678")));
    EXPECT_EQ(log.count(QStringLiteral("For ECU 641\r\n")), 2);
    // The view's store is left as the display had it.
    EXPECT_EQ(view->m_pObdEcuList->GetHead(), nullptr);
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_bShowSelectedRecord, 0u);
}

TEST_F(RespGmParameterIds, TheLogDecodesEveryShownFrameAndNamesOnlyTheFirstRequestLine)
{
    std::vector<uint32_t> kinds;
    respobd::ModeHooks h;
    h.decodeCan = [&kinds](DiagRequestNode *, const DiagFrameRecord &r) { kinds.push_back(respobd::FrameKind(r)); };
    respobd::SetModeHooks(0x22, h);
    DiagRequestNode *node = Store({0x22,
                                   {WithUsdt(Req(0x241, {0x10, 0x08, 0x22, 0x12, 0x34, 0x56, 0x78, 0x9A}), 1),
                                    Fc(0x641), Req(0x241, {0x21, 0xBC})},
                                   {Ff(0x641, {0x10, 0x09, 0x62, 0x12, 0x34, 1, 2, 3}), Fc(0x241),
                                    Cf(0x641, {0x21, 4, 5}), WithUsdt(Cf(0x641, {0x22, 6}), 2), Neg(0x642, 0x22, 0x31)}});
    const QString log = resplog::Record(*node, 0);
    EXPECT_EQ(kinds, (std::vector<uint32_t>{16, 32}));
    EXPECT_EQ(log.count(QStringLiteral(" ") + name), 3); // header, the first request line, the first frame
    EXPECT_TRUE(log.contains(QStringLiteral("241 10 08 22 12 34 56 78 9A  ") + name + " With USDT Timeout Error\r\n"));
    EXPECT_TRUE(log.contains(QStringLiteral("241 21 BC ") + Blanks(18) + "\r\n"));
    // The view's store is handed back after the record.
    EXPECT_EQ(CViewMgr::GetInstance()->m_pObdEcuList, view->m_pObdEcuList);
}

TEST_F(RespGmParameterIds, TheDisplayDecodesAllButSequenceErrorAndFlowControlFrames)
{
    std::vector<uint32_t> decoded;
    respobd::ModeHooks h;
    h.decodeCan = [&decoded](DiagRequestNode *, const DiagFrameRecord &r) { decoded.push_back(r.nIdentifier); };
    respobd::SetModeHooks(0x22, h);
    Pid({WithUsdt(Sf(0x641, {0x05, 0x62, 0x12, 0x34, 0x56, 0x78}), 1), Neg(0x642, 0x22, 0x31),
         WithUsdt(Sf(0x643, {0x04, 0x62, 0x56, 0x78, 0x2A}), 2), Fc(0x244), Sf(0x645, {0x04, 0x62, 0x9A, 0xBC, 0x07})});
    Refresh();
    // A time-out error still decodes; a sequence error is shown and listed but not decoded.
    EXPECT_EQ(decoded, (std::vector<uint32_t>{0x641, 0x645}));
    EXPECT_EQ(Column(view->m_lstFrames, 2),
              (QStringList{name, name + " Successful With USDT Timeout Error", "Out Of Range",
                           name + " Successful With USDT Sequence Error", QString(), name + " Successful"}));
}
