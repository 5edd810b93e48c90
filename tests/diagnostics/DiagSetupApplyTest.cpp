// What the setup dialog's OK and channel switch apply, without the dialog: the store orders of the three lists
// with their refusal stops, the text reads, the interval check, the identifier text lists, the response ranges,
// the tester-present records and the registration restart.
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagSetupApply.h"
#include "diagnostics/DiagSetupState.h"
#include "diagnostics/gmlan/TstrPrst.h"
#include "diagnostics/obd/ObdServices.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Page slots that log every store and freeing ("S3", "D3"), with the rows that exist and the rows that refuse.
class FakeSlots : public IDiagPageSlots {
public:
    FakeSlots(QString prefix, int rows, QStringList *log) : m_prefix(std::move(prefix)), m_log(log)
    {
        for (int r = 0; r < rows; ++r)
            m_live.insert(r);
    }
    bool Exists(int row) const override { return m_live.contains(row); }
    bool Store(int row) override
    {
        *m_log << QStringLiteral("S%1%2").arg(m_prefix).arg(row);
        return !m_refusing.contains(row);
    }
    void Destroy(int row) override
    {
        *m_log << QStringLiteral("D%1%2").arg(m_prefix).arg(row);
        m_live.remove(row);
    }
    QSet<int> m_live;
    QSet<int> m_refusing;

private:
    QString m_prefix;
    QStringList *m_log;
};

// Store and freeing of one row each, in row order, except the rows named.
QStringList StoreAndFree(const QString &prefix, std::initializer_list<int> rows)
{
    QStringList out;
    for (int r : rows)
        out << QStringLiteral("S%1%2").arg(prefix).arg(r) << QStringLiteral("D%1%2").arg(prefix).arg(r);
    return out;
}

class DiagSetupApplyTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        diag = CDiagGlobalsMgr::GetInstance();
    }
    CDiagGlobalsMgr *diag = nullptr;
};

TEST_F(DiagSetupApplyTest, GmlanOkOrderAndItsRefusals)
{
    // Row 13 counts only while selected; row 21 first; the earlier J1850 mode-04 page after row 3 while
    // extended addressing is off.
    QStringList otherRowSelected = QStringList{"SG21", "DG21"};
    for (int r = 0; r < 27; ++r) {
        if (r == 21)
            continue;
        if (r == 13) {
            otherRowSelected << "DG13";
            continue;
        }
        otherRowSelected << QStringLiteral("SG%1").arg(r) << QStringLiteral("DG%1").arg(r);
        if (r == 3)
            otherRowSelected << "SJ3" << "DJ3";
    }
    QStringList row13Refuses = QStringList{"SG13", "SG21"};
    for (int r = 0; r <= 12; ++r) {
        row13Refuses << QStringLiteral("SG%1").arg(r);
        if (r == 3)
            row13Refuses << "SJ3";
    }
    QStringList extAddrOn = otherRowSelected;
    extAddrOn.removeAll("SJ3");
    extAddrOn.removeAll("DJ3");
    const struct {
        const char *name;
        int selected;
        std::initializer_list<int> refusing;
        bool useExtAddr;
        bool result;
        QStringList log;
    } cases[] = {
        {"another row selected: row 13 freed unstored", 5, {}, false, true, otherRowSelected},
        {"row 21 refuses first: nothing else stored", 5, {21}, false, false, {"SG21"}},
        {"row 13 selected and refusing: 0-12 and 21 stored, none freed", 13, {13}, false, false, row13Refuses},
        {"row 13 selected and accepting", 13, {}, false, true,
         QStringList{"SG13", "SG21", "DG21"} + QStringList(otherRowSelected.mid(2))},
        {"extended addressing on: the J1850 mode-04 page stays", 5, {}, true, true, extAddrOn},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList log;
        FakeSlots gmlan(QStringLiteral("G"), 27, &log);
        FakeSlots iso(QStringLiteral("J"), 10, &log);
        for (int r : c.refusing)
            gmlan.m_refusing.insert(r);
        diag->m_pTstrPrst->m_FunctionalRequest.nId = 0;
        diag->m_nTstrPrstAddr = 0x101;
        EXPECT_EQ(DiagStoreGmlanPagesOnOk(gmlan, iso, c.selected, c.useExtAddr), c.result);
        EXPECT_EQ(log, c.log);
        // The tester-present records only after the whole list.
        EXPECT_EQ(diag->m_pTstrPrst->m_FunctionalRequest.nId, c.result ? 0x101u : 0u);
    }
}

TEST_F(DiagSetupApplyTest, GmlanSwitchStoresEveryRowAndSetsUpTesterPresent)
{
    for (bool useExtAddr : {false, true}) {
        QStringList log;
        FakeSlots gmlan(QStringLiteral("G"), 27, &log);
        FakeSlots iso(QStringLiteral("J"), 10, &log);
        gmlan.m_refusing = {13, 21}; // results are not looked at
        gmlan.m_live.remove(7);
        diag->m_pTstrPrst->m_PhysicalRequest.nId = 0;
        diag->m_nTstrPrstAddr = 0x7F1;
        diag->m_nDiagChannel = 4;
        diag->m_nExtAddr = 0x0A;
        DiagStoreGmlanPages(gmlan, iso, useExtAddr);
        QStringList expected;
        for (int r = 0; r < 27; ++r) {
            if (r != 7)
                expected << QStringLiteral("SG%1").arg(r) << QStringLiteral("DG%1").arg(r);
            if (r == 3 && !useExtAddr)
                expected << "SJ3" << "DJ3";
        }
        EXPECT_EQ(log, expected) << useExtAddr;
        CTstrPrst *tp = diag->m_pTstrPrst;
        EXPECT_EQ(tp->m_FunctionalRequest.nId, 0x7F1u);
        EXPECT_EQ(tp->m_PhysicalRequest.nId, 0x7F1u);
        EXPECT_EQ(tp->m_FunctionalRequest.nChannel, 4);
        EXPECT_EQ(tp->m_PhysicalRequest.nChannel, 4);
        EXPECT_EQ(tp->m_nExtAddr, 0x0A);
    }
}

TEST_F(DiagSetupApplyTest, IsoOkChecksTheFifteenPagesFirst)
{
    const QStringList checking = {"SI13", "SI16", "SI18", "SI20", "SI22", "SI23", "SI24", "SI25",
                                  "SI26", "SI27", "SI29", "SI30", "SI31", "SI32", "SI14"};
    QStringList freedChecking;
    for (const QString &s : checking)
        freedChecking << QStringLiteral("D") + s.mid(1);
    const QStringList others =
        StoreAndFree(QStringLiteral("I"), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 17, 19, 21, 28, 33});
    const struct {
        const char *name;
        std::initializer_list<int> refusing;
        bool result;
        QStringList log;
    } cases[] = {
        {"all accepted", {}, true, checking + freedChecking + others},
        {"the first checking page refuses", {13}, false, {"SI13"}},
        {"the 23 page, stored last, refuses", {14}, false, checking},
        {"a page that is not checked cannot stop it", {0, 28}, true, checking + freedChecking + others},
        {"the 2A page refuses", {18}, false, checking.mid(0, 3)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList log;
        FakeSlots iso(QStringLiteral("I"), 34, &log);
        for (int r : c.refusing)
            iso.m_refusing.insert(r);
        EXPECT_EQ(DiagValidateAndStoreIsoPages(iso), c.result);
        EXPECT_EQ(log, c.log);
    }
    // Empty slots are skipped.
    QStringList log;
    FakeSlots iso(QStringLiteral("I"), 0, &log);
    iso.m_live = {2, 13};
    EXPECT_TRUE(DiagValidateAndStoreIsoPages(iso));
    EXPECT_EQ(log, QStringList({"SI13", "DI13", "SI2", "DI2"}));
}

TEST_F(DiagSetupApplyTest, StoreAllPagesInRowOrderSkippingEmptySlots)
{
    QStringList log;
    FakeSlots j(QStringLiteral("J"), 10, &log);
    j.m_live.remove(4);
    j.m_refusing = {1};
    DiagStoreAllPages(j, 10);
    EXPECT_EQ(log, StoreAndFree(QStringLiteral("J"), {0, 1, 2, 3, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(j.m_live.isEmpty());
}

TEST_F(DiagSetupApplyTest, TextReads)
{
    const struct {
        const char *text;
        bool hex;
        uint32_t hexValue;
        bool dec;
        uint32_t decValue;
    } cases[] = {
        {"7E0 - Eng", true, 0x7E0, true, 7},     {" 1a", true, 0x1A, true, 1},        {"", false, 99, false, 99},
        {" ", false, 99, false, 99},              {"-5", true, 0xFFFFFFFB, true, 0xFFFFFFFBu},
        {"30001", true, 0x30001, true, 30001},    {"zz", false, 99, false, 99},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        uint32_t h = 99, d = 99;
        EXPECT_EQ(DiagScanHex(QString::fromLatin1(c.text), &h), c.hex);
        EXPECT_EQ(h, c.hexValue);
        EXPECT_EQ(DiagScanDecimal(QString::fromLatin1(c.text), &d), c.dec);
        EXPECT_EQ(d, c.decValue);
    }
    const struct {
        const char *text;
        const char *id;
        const char *name;
        bool separated;
    } splits[] = {{"7E0 - Eng", "7E0", "Eng", true},
                  {"7DF", "7DF", "", false},
                  {"7E0 - Engine-Main", "7E0", "Engine-Main", true},
                  {" 18DA10F1 - DefaultID ", "18DA10F1", "DefaultID", true},
                  {"7E0 -", "7E0", "", true}};
    for (const auto &s : splits) {
        const DiagIdParts p = DiagSplitIdParts(QString::fromLatin1(s.text));
        EXPECT_EQ(p.id, QString::fromLatin1(s.id)) << s.text;
        EXPECT_EQ(p.name, QString::fromLatin1(s.name)) << s.text;
        EXPECT_EQ(p.separated, s.separated) << s.text;
    }
}

TEST_F(DiagSetupApplyTest, IntervalCheck)
{
    const struct {
        const char *text;
        uint32_t current;
        bool accepted;
    } cases[] = {
        {"30000", 100, true}, {"30001", 100, false}, {"0", 40000, true},   {"-5", 100, false},
        {" ", 100, true},     {" ", 40000, false},   {"300001", 100, true}, // five characters are read back
    };
    for (const auto &c : cases)
        EXPECT_EQ(DiagTesterPresentIntervalAccepted(QString::fromLatin1(c.text), c.current), c.accepted) << c.text;
}

TEST_F(DiagSetupApplyTest, IdentifierTextLists)
{
    const struct {
        const char *protocol;
        int kind;
        int list;
        int functional;
    } cases[] = {
        {"CAN - STD", 4, 0, 5},  {"CAN - STD", 3, 4, 5},         {"CAN - STD", 2, 3, 5},
        {"CAN - STD", 1, -1, 5}, {"CAN - EXT", 2, 1, 6},         {"J1939", 4, 1, 6},
        {"J1850 - 3H (PWM)", 3, 2, 7}, {"J1850 - 3H (VPWM)", 4, 2, 7}, {"J1850 - 1H (VPWM)", 4, -1, -1},
        {"LIN_1x", 2, -1, -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DiagIdTextListOf(QString::fromLatin1(c.protocol), c.kind), c.list) << c.protocol << c.kind;
        EXPECT_EQ(DiagFunctionalTextListOf(QString::fromLatin1(c.protocol)), c.functional) << c.protocol;
    }
    QStringList list{"7E8 - ECM"};
    EXPECT_FALSE(DiagAppendIdText(list, QStringLiteral("7e8"), QStringLiteral("Other")));
    EXPECT_TRUE(DiagAppendIdText(list, QStringLiteral("7E"), QStringLiteral("Short")));
    EXPECT_EQ(list, QStringList({"7E8 - ECM", "7E - Short"}));
}

TEST_F(DiagSetupApplyTest, ResponseRangesStopAtTheirEnds)
{
    const struct {
        uint32_t usdt, physical;
        uint32_t first, last, physFirst, physLast;
    } cases[] = {
        {0x7E8, 0x7E0, 0x769, 0x867, 0x761, 0x85F},
        {0x50, 0x7F, 0, 0xCF, 0, 0xFE},                          // below the tolerance: from 0, not wrapped
        {0x1FFFFFF0, 0x1FFFFFFF, 0x1FFFFF71, 0x1FFFFFFF, 0x1FFFFF80, 0x1FFFFFFF}, // the top of 29 bits
        {0x7F, 0x80, 0, 0xFE, 1, 0xFF},
    };
    for (const auto &c : cases) {
        diag->m_nRespIdTolerance = 0x7F;
        diag->m_nUsdtRespId = c.usdt;
        diag->m_nPhyslAddr = c.physical;
        DiagStoreResponseRanges();
        EXPECT_EQ(diag->m_nRespIdRangeFirst, c.first) << std::hex << c.usdt;
        EXPECT_EQ(diag->m_nRespIdRangeLast, c.last) << std::hex << c.usdt;
        EXPECT_EQ(diag->m_nPhysRangeFirst, c.physFirst) << std::hex << c.physical;
        EXPECT_EQ(diag->m_nPhysRangeLast, c.physLast) << std::hex << c.physical;
    }
}

TEST_F(DiagSetupApplyTest, TesterPresentChannelAndRegistration)
{
    const struct {
        const char *name;
        uint32_t functional;
        const char *tpId;
        int channel;
        bool monitoring;
        const char *ext;
        uint32_t have7DF;
        uint32_t words;
        uint8_t channelAfter;
        uint8_t extAfter;
    } cases[] = {
        {"offline keeps the words", 0x7E0, "101", 3, false, "0A : Body", 0, 1, 3, 0x0A},
        {"online clears them", 0x7E0, "101", 3, true, "0A : Body", 0, 0, 3, 0x0A},
        {"7DF functional", 0x7DF, "101", 2, false, "", 1, 1, 2, 0x55},
        {"7DF tester present", 0x101, "7DF", 12, false, "F1 : x", 1, 1, 12, 0xF1},
        {"count + 1 for an unknown channel keeps the channel", 0x7E0, "101", 13, false, "", 0, 1, 5, 0x55},
        {"no channel", 0x7E0, "101", 0, false, "", 0, 1, 5, 0x55},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        diag->m_nFunctAddr = c.functional;
        diag->m_nDiagChannel = 5;
        diag->m_nActiveDiagChannel = 5;
        diag->m_nExtAddr = 0x55;
        diag->m_nFunctionalIdCount = 7;
        diag->m_bHotKeyUsdtRegSent = diag->m_bUsdtRegWithout7DF = diag->m_bUsdtRegWith7DF = 1;
        DiagOkChannelValues v;
        v.testerPresentId = QString::fromLatin1(c.tpId);
        v.testerPresentInterval = QStringLiteral("2500");
        v.channelNumber = c.channel;
        v.monitoringRuns = c.monitoring;
        v.extAddrSelected = c.ext[0] != 0;
        v.extAddrText = QString::fromLatin1(c.ext);
        DiagApplyTesterPresentAndChannel(v);
        EXPECT_EQ(diag->m_nTstrPrstTime, 2500u);
        EXPECT_EQ(diag->m_nFunctionalIdCount, 2u);
        EXPECT_EQ(diag->m_anFunctionalIds[0], c.functional);
        EXPECT_EQ(diag->m_anFunctionalIds[1], diag->m_nTstrPrstAddr);
        EXPECT_EQ(diag->m_bFunctionalIdsHave7DF, c.have7DF);
        EXPECT_EQ(diag->m_bHotKeyUsdtRegSent, c.words);
        EXPECT_EQ(diag->m_bUsdtRegWithout7DF, c.words);
        EXPECT_EQ(diag->m_bUsdtRegWith7DF, c.words);
        EXPECT_EQ(diag->m_nDiagChannel, c.channelAfter);
        EXPECT_EQ(diag->m_nActiveDiagChannel, c.channelAfter);
        EXPECT_EQ(diag->m_nExtAddr, c.extAfter);
    }
    // Monitoring Start clears the words always.
    diag->m_bHotKeyUsdtRegSent = 1;
    ResetHotKeyUsdtRegistration();
    EXPECT_EQ(diag->m_bHotKeyUsdtRegSent, 0u);
}

TEST_F(DiagSetupApplyTest, ObdRequestIdentifiers)
{
    DiagSetObdRequestIds(true, 0x7E3);
    DiagSetObdRequestIds(false, 0x7DF);
    CCanDiagServs *set[] = {diag->m_pISODiagSID1, diag->m_pISODiagSID2, diag->m_pISODiagSID6, diag->m_pISODiagSID8,
                            diag->m_pISODiagSID9};
    for (CCanDiagServs *s : set) {
        EXPECT_EQ(s->m_PhysicalRequest.nId, 0x7E3u);
        EXPECT_EQ(s->m_FunctionalRequest.nId, 0x7DFu);
    }
    EXPECT_NE(static_cast<CCanDiagServs *>(diag->m_pISODiagSID3)->m_PhysicalRequest.nId, 0x7E3u);
}

TEST_F(DiagSetupApplyTest, TheDiagnosticChannelsNode)
{
    for (uint32_t c = 1; c <= 12; ++c) {
        diag->m_apChannelIdNodes[c] = new DiagChannelIdNode;
        diag->m_apChannelIdNodes[c]->channel = c;
    }
    const struct {
        uint8_t channel;
        bool found;
    } cases[] = {{0, false}, {1, true}, {12, true}, {13, false}};
    for (const auto &c : cases) {
        diag->m_nDiagChannel = c.channel;
        DiagChannelIdNode *node = DiagCurrentChannelNode();
        EXPECT_EQ(node != nullptr, c.found) << int(c.channel);
        if (node != nullptr) {
            EXPECT_EQ(node->channel, c.channel);
        }
    }
    diag->FreeChannelIdNodes();
}

} // namespace
