// DynamicallyDefineDataIdentifier's request bytes: the definition type by its low seven bits, the identifier
// zero-filled, the rows of the two lists, and its answers.
#include "IsoPageSupport.h"
#include "IsoResponseSupport.h"

#include "TestMain.h"

#include <gtest/gtest.h>

namespace {
using Bytes = std::vector<uint8_t>;
// Adds nothing to the fixture. Its own name gives the tests that need only the page object a suite
// of their own.
class IsoDefineIdTest : public diag_test::IsoPageTest {};
// Built on the frame fixture because the answer test needs Request, Echo and Rx to pass frames to
// the page.
class IsoDefineIdAnswersTest : public diag_test::IsoFrameTest {};
} // namespace

// Each case is a small configuration and the physical request expected from it. Values such as
// F300, 81 and 10 are read as hexadecimal.
TEST_F(IsoDefineIdTest, RequestBytesByTheDefinitionType)
{
    CISODiagSID2C *s = d->m_pISODiagSID2C;
    struct Case {
        const char *cfg;
        Bytes sent;
    };
    // With list 2 a length byte follows the identifier: the size width in the high four bits, the
    // address width in the low four. Widths 2 and 4 give 0x24, and it is sent even when there are
    // no rows. Each row is then fitted to those widths, so address "12 34" becomes 00 00 12 34 and
    // size "10" becomes 00 10.
    const Case cases[] = {
        {"DefineByIdentifier=3\nDynamicallyDefinedDataId=F300\n", {0x2C, 0x03, 0xF3, 0x00}},
        {"DefineByIdentifier=1\nDynamicallyDefinedDataId=F300\n", {0x2C, 0x01, 0xF3, 0x00}},
        {"DefineByIdentifier=2\nDynamicallyDefinedDataId=F300\nSUB02_MemoryAddressLength=4\n"
         "SUB02_MemorySizeLength=2\n",
         {0x2C, 0x02, 0xF3, 0x00, 0x24}},
        {"DefineByIdentifier=1\nDynamicallyDefinedDataId=F300\nCountSubFunction01=1\nSUB01_SourceData0=F190\n"
         "SUB01_Position0=1\nSUB01_MemorySize0=4\n",
         {0x2C, 0x01, 0xF3, 0x00, 0xF1, 0x90, 0x01, 0x04}},
        {"DefineByIdentifier=2\nDynamicallyDefinedDataId=F300\nSUB02_MemoryAddressLength=4\n"
         "SUB02_MemorySizeLength=2\nCountSubFunction02=1\nSUB02_MemoryAddress0=12 34\nSUB02_MemorySize0=10\n",
         {0x2C, 0x02, 0xF3, 0x00, 0x24, 0x00, 0x00, 0x12, 0x34, 0x00, 0x10}},
        // 81 goes as 0x81 with the rows of list 1.
        {"DefineByIdentifier=81\nDynamicallyDefinedDataId=F300\nCountSubFunction01=1\nSUB01_SourceData0=F190\n"
         "SUB01_Position0=1\nSUB01_MemorySize0=4\n",
         {0x2C, 0x81, 0xF3, 0x00, 0xF1, 0x90, 0x01, 0x04}},
        // Counted rows without their keys are default rows; a count 0 reads none of the keys left over.
        {"DefineByIdentifier=1\nDynamicallyDefinedDataId=F300\nCountSubFunction01=2\n",
         {0x2C, 0x01, 0xF3, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"DefineByIdentifier=1\nDynamicallyDefinedDataId=F300\nCountSubFunction01=0\nSUB01_SourceData0=F190\n",
         {0x2C, 0x01, 0xF3, 0x00}},
        // An identifier of fewer than four digits is zero-filled on the left.
        {"DefineByIdentifier=3\nDynamicallyDefinedDataId=1\n", {0x2C, 0x03, 0x00, 0x01}},
        {"DefineByIdentifier=3\nDynamicallyDefinedDataId=A12\n", {0x2C, 0x03, 0x0A, 0x12}},
    };
    // One page object takes all the loads in turn, so each load must also drop what the one before
    // left. The case with two counted rows and no keys expects eight zero bytes although F190 was
    // loaded just before it.
    for (const Case &c : cases) {
        s->LoadConfig(Cfg(QByteArray("[ISODynamicallyDefineDataIdentifier]\n") + c.cfg));
        EXPECT_EQ(s->m_abPhysReqBytes, c.sent) << c.cfg;
        // The functional request is one byte longer because an extended address byte stands in
        // front of the same service bytes.
        EXPECT_EQ(s->m_FunctionalRequest.nLength, c.sent.size() + 1) << c.cfg;
    }
}

TEST_F(IsoDefineIdAnswersTest, TheDefinitionTypeIsComparedWithoutBitSeven)
{
    CISODiagSID2C *s = d->m_pISODiagSID2C;
    struct Case {
        uint8_t type;
        Bytes answer;
        bool taken;
    };
    // In the answers 0x04 is the frame's length byte, 0x6C is 0x2C + 0x40, the positive response,
    // and the third byte repeats the type. Request type 0x81 matches 0x01 and 0x81, since both
    // leave 1 in the low seven bits; 0x02 does not match 0x01.
    for (const Case &c : {Case{0x81, {0x04, 0x6C, 0x01, 0xF3, 0x00}, true}, Case{0x81, {0x04, 0x6C, 0x81, 0xF3, 0x00}, true},
                          Case{0x01, {0x04, 0x6C, 0x01, 0xF3, 0x00}, true}, Case{0x01, {0x04, 0x6C, 0x02, 0xF3, 0x00}, false}}) {
        // The request bytes are set directly, so the comparison is tested without a configuration
        // or any rows.
        s->m_abPhysReqBytes = {0x2C, c.type, 0xF3, 0x00};
        DiagRequestNode *n = Request(0x2C);
        Echo(0x7E0, {0x04, 0x2C, c.type, 0xF3, 0x00});
        Rx(0x7E8, c.answer);
        // Response frames attached to the node are the sign that the answer was accepted for this
        // request; a refused answer leaves the pointer null.
        EXPECT_EQ(n->pResponseFrames != nullptr, c.taken) << int(c.type) << " " << int(c.answer[2]);
    }
}

TEST_F(IsoDefineIdTest, ListOperationsSelectTheirListByTheLowSevenBits)
{
    CISODiagSID2C *s = d->m_pISODiagSID2C;
    struct Case {
        int list;
        int selects; // 1, 2 or 0 for none
    };
    // Only the low seven bits choose the list: 0x101 leaves 1 and selects list 1, 0x83 leaves 3
    // and selects none, and -1 leaves 0x7F, which also selects none.
    for (const Case &c : {Case{1, 1}, Case{0x81, 1}, Case{2, 2}, Case{0x82, 2}, Case{0, 0}, Case{3, 0}, Case{0x83, 0},
                          Case{0x80, 0}, Case{0x101, 1}, Case{-1, 0}}) {
        // Both lists are refilled each round because the append and the clear below change them.
        // Their sizes differ, one row against two, so a count taken from the wrong list shows up.
        s->m_idRows = {DefineByIdRow{QStringLiteral("F190"), 1, 4}};
        s->m_memRows = {DefineByMemoryRow{QStringLiteral("12 34"), QStringLiteral("10")},
                        DefineByMemoryRow{QStringLiteral("56"), QStringLiteral("20")}};
        EXPECT_EQ(CISODiagSID2C::DefinitionList(c.list), c.selects) << c.list;
        EXPECT_EQ(s->CountDefinitionNodes(c.list), c.selects == 1 ? 1u : c.selects == 2 ? 2u : 0u) << c.list;
        // A new row has the default values and stands at the list's end.
        const DefinitionNode node = s->AppendDefinitionNode(c.list);
        // At most one of the two pointers is set, and both are null when the number selects no
        // list, so callers have to test them before use.
        EXPECT_EQ(node.id != nullptr, c.selects == 1) << c.list;
        EXPECT_EQ(node.memory != nullptr, c.selects == 2) << c.list;
        if (node.id != nullptr) {
            // The pointer refers to the row inside the list, not to a copy, so a caller can fill
            // in the new row through it. It is no longer valid once the list is cleared.
            EXPECT_EQ(node.id, &s->m_idRows.back());
            EXPECT_EQ(node.id->strSourceDataId, QStringLiteral("0000"));
            EXPECT_EQ(node.id->byPosition, 0);
            EXPECT_EQ(node.id->byMemorySize, 0);
            EXPECT_EQ(s->m_idRows.front().strSourceDataId, QStringLiteral("F190"));
        }
        if (node.memory != nullptr) {
            EXPECT_EQ(node.memory, &s->m_memRows.back());
            EXPECT_EQ(node.memory->strMemoryAddress, QStringLiteral("00"));
            EXPECT_EQ(node.memory->strMemorySize, QStringLiteral("00"));
            EXPECT_EQ(s->m_memRows[1].strMemoryAddress, QStringLiteral("56"));
        }
        // The append adds one row to the selected list and leaves the other as it was: 1 becomes 2
        // for list 1, 2 becomes 3 for list 2.
        EXPECT_EQ(s->m_idRows.size(), c.selects == 1 ? 2u : 1u) << c.list;
        EXPECT_EQ(s->m_memRows.size(), c.selects == 2 ? 3u : 2u) << c.list;
        // Clearing empties that list only.
        s->ClearDefinitionList(c.list);
        EXPECT_EQ(s->m_idRows.size(), c.selects == 1 ? 0u : 1u) << c.list;
        EXPECT_EQ(s->m_memRows.size(), c.selects == 2 ? 0u : 2u) << c.list;
    }
}

TEST_F(IsoDefineIdTest, ListDataReplacesWhatStoodBehindTheIdentifier)
{
    CISODiagSID2C *s = d->m_pISODiagSID2C;
    // Set before the load, because the functional bytes are built with this address in front.
    d->m_nExtAddr = 0xEA;
    // Both lists are loaded, but type 1 sends the rows of list 1 only. List 2's row and widths
    // stay ready for the BuildDefinitionData calls below.
    s->LoadConfig(Cfg("[ISODynamicallyDefineDataIdentifier]\nDefineByIdentifier=1\nDynamicallyDefinedDataId=F300\n"
                      "CountSubFunction01=2\nSUB01_SourceData0=F190\nSUB01_Position0=1\nSUB01_MemorySize0=4\n"
                      "SUB01_SourceData1=F18C\nSUB01_Position1=2\nSUB01_MemorySize1=3\n"
                      "SUB02_MemoryAddressLength=3\nSUB02_MemorySizeLength=1\nCountSubFunction02=1\n"
                      "SUB02_MemoryAddress0=AB CD\nSUB02_MemorySize0=11 22\n"));
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2C, 0x01, 0xF3, 0x00, 0xF1, 0x90, 0x01, 0x04, 0xF1, 0x8C, 0x02, 0x03}));
    struct Case {
        int list;
        uint32_t result;
        Bytes phys; // the list data behind the identifier
    };
    // The data of list 1 as loaded. It is also what list numbers 3 and 0 must leave in place,
    // since they build nothing and return 0. List 2 returns 5: one length byte, three address
    // bytes and one size byte.
    const Bytes old{0xF1, 0x90, 0x01, 0x04, 0xF1, 0x8C, 0x02, 0x03};
    // List 2: the length byte 0x13, the address fitted to three bytes, the size's last byte.
    for (const Case &c : {Case{2, 5, {0x13, 0x00, 0xAB, 0xCD, 0x22}}, Case{0x81, 8, old}, Case{3, 0, old},
                          Case{0, 0, old}, Case{0x82, 5, {0x13, 0x00, 0xAB, 0xCD, 0x22}}}) {
        // Each round starts again from the twelve bytes of list 1, 4 plus the 8 that
        // BuildDefinitionData returns, because the round before replaced or cut them.
        s->SetRequestByte(1, 0x01);
        s->SetRequestLength(4 + s->BuildDefinitionData(1));
        // The return value is the number of list-data bytes, without the four bytes in front. The
        // call already changes both byte arrays, as the comparisons below show, before
        // SetRequestLength is called.
        EXPECT_EQ(s->BuildDefinitionData(c.list), c.result) << c.list;
        Bytes phys{0x2C, 0x01, 0xF3, 0x00};
        phys.insert(phys.end(), c.phys.begin(), c.phys.end());
        Bytes func{0xEA};
        func.insert(func.end(), phys.begin(), phys.end());
        EXPECT_EQ(s->m_abPhysReqBytes, phys) << c.list;
        EXPECT_EQ(s->m_abFuncReqBytes, func) << c.list;
        // The caller's lengths: 4 and 5 plus the list data; a list that selects none sends the identifier alone.
        s->SetRequestLength(4 + c.result);
        EXPECT_EQ(s->m_PhysicalRequest.nLength, 4 + c.result) << c.list;
        EXPECT_EQ(s->m_FunctionalRequest.nLength, 5 + c.result) << c.list;
        EXPECT_EQ(s->m_abPhysReqBytes.size(), 4 + c.result) << c.list;
        EXPECT_EQ(s->m_abFuncReqBytes.size(), 5 + c.result) << c.list;
    }
    // Lengths beyond the bytes built take zero bytes, as a cleared list-data area holds.
    s->SetRequestLength(4);
    // The request was first cut to four bytes, so growing it to six must not bring back the list
    // data that stood there.
    s->SetRequestLength(6);
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2C, 0x01, 0xF3, 0x00, 0x00, 0x00}));
    EXPECT_EQ(s->m_abFuncReqBytes, (Bytes{0xEA, 0x2C, 0x01, 0xF3, 0x00, 0x00, 0x00}));
}

TEST_F(IsoDefineIdTest, SavedRowsStandBehindTheirCountsAndLoadBack)
{
    CISODiagSID2C *s = d->m_pISODiagSID2C;
    s->m_bTesterPresent = 1;
    // Bit seven belongs to the saved value: 0x82 is written as 82 and comes back in the request,
    // although list 2 is chosen by the low seven bits.
    s->m_bySubFunction = 0x82;
    s->Settings().Find("DynamicallyDefinedDataId")->text = QStringLiteral("F301");
    s->Settings().SetValue("SUB02_MemorySizeLength", 2);
    s->Settings().SetValue("SUB02_MemoryAddressLength", 0xA);
    // Values above 9 show that positions and sizes are written in hexadecimal without leading
    // zeros: 0x1A as 1A, 0xFF as FF, 0 as 0.
    s->m_idRows = {DefineByIdRow{QStringLiteral("F190"), 0x1A, 4}, DefineByIdRow{QStringLiteral("0001"), 0, 0xFF}};
    s->m_memRows = {DefineByMemoryRow{QStringLiteral("12 34"), QStringLiteral("10")}};
    // Entry texts are neither saved nor loaded.
    s->m_strMemoryAddressEntry = QStringLiteral("77");
    s->SaveConfig(FilePath(QStringLiteral("t.cfg")));
    // Line ends are unified first, so the comparison covers the keys, their order and their
    // values. Both lists are saved, whichever one the type selects.
    EXPECT_EQ(ReadCfg().replace(QLatin1String("\r\n"), QLatin1String("\n")),
              QStringLiteral("[ISODynamicallyDefineDataIdentifier]\nTesterPresent=1\nDefineByIdentifier=82\n"
                             "DynamicallyDefinedDataId=F301\nCountSubFunction01=2\nSUB01_SourceData0=F190\n"
                             "SUB01_Position0=1A\nSUB01_MemorySize0=4\nSUB01_SourceData1=0001\nSUB01_Position1=0\n"
                             "SUB01_MemorySize1=FF\nSUB02_MemorySizeLength=2\nSUB02_MemoryAddressLength=A\n"
                             "CountSubFunction02=1\nSUB02_MemoryAddress0=12 34\nSUB02_MemorySize0=10\n"));
    // The state is made different from the file before loading: no rows in list 1, three in list 2
    // and another type. The checks after the load can then pass only if the load replaces all of
    // it.
    s->m_idRows.clear();
    s->m_memRows = {DefineByMemoryRow{}, DefineByMemoryRow{}, DefineByMemoryRow{}};
    s->m_bySubFunction = 1;
    s->m_strMemoryAddressEntry = QStringLiteral("88");
    s->LoadConfig(FilePath(QStringLiteral("t.cfg")));
    // An assertion rather than an expectation, since the lines below index into the rows.
    ASSERT_EQ(s->m_idRows.size(), 2u);
    EXPECT_EQ(s->m_idRows[0].byPosition, 0x1A);
    EXPECT_EQ(s->m_idRows[1].strSourceDataId, QStringLiteral("0001"));
    EXPECT_EQ(s->m_idRows[1].byMemorySize, 0xFF);
    ASSERT_EQ(s->m_memRows.size(), 1u);
    EXPECT_EQ(s->m_strMemoryAddressEntry, QStringLiteral("88"));
    // Widths 2 and 0xA give the length byte 0x2A. The address is filled to ten bytes, eight zeros
    // before 12 34, and the size to two. The rows of list 1 are loaded but not sent with type
    // 0x82.
    EXPECT_EQ(s->m_abPhysReqBytes,
              (Bytes{0x2C, 0x82, 0xF3, 0x01, 0x2A, 0, 0, 0, 0, 0, 0, 0, 0, 0x12, 0x34, 0x00, 0x10}));
}

TEST_F(IsoDefineIdTest, TheServiceIniGivesTheLengthsAndTheEntryTexts)
{
    // The page is built anew from this INI text. The widths come from the keys without the SUB02_
    // prefix, so the 7 under SUB02_MemorySizeLength must not show up.
    Remake({}, "[ISODynamicallyDefineDataIdentifier]\nServiceID=2D\nDefineByIdentifier=02\n"
               "DynamicallyDefinedDataId=F1\nMemorySizeLength=3\nMemoryAddressLength=2\nMemorySize=11 22\n"
               "MemoryAddress=33\nSUB02_MemorySizeLength=7\nCountSubFunction02=4\n"
               "[ISO2C-DefineByIdentifier]\n01=01:defineByIdentifier\n03=03:clear\n");
    CISODiagSID2C *s = d->m_pISODiagSID2C;
    // After construction the request is the type and the identifier alone, with the INI file's ServiceID.
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2D, 0x02, 0x00, 0xF1}));
    EXPECT_EQ(s->m_abFuncReqBytes, (Bytes{d->m_nExtAddr, 0x2D, 0x02, 0x00, 0xF1}));
    EXPECT_EQ(s->m_PhysicalRequest.nLength, 4u);
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 5u);
    EXPECT_EQ(s->Settings().Value("SUB02_MemorySizeLength"), 3u);
    EXPECT_EQ(s->Settings().Value("SUB02_MemoryAddressLength"), 2u);
    EXPECT_EQ(s->m_strMemorySizeEntry, QStringLiteral("11 22"));
    EXPECT_EQ(s->m_strMemoryAddressEntry, QStringLiteral("33"));
    // The INI text has no key for this entry, so it keeps its default.
    EXPECT_EQ(s->m_strSourceDataIdEntry, QStringLiteral("0000"));
    // Each entry is the text behind the equals sign, in the order of the section.
    EXPECT_EQ(s->m_astrSubFunctions, (QStringList{QStringLiteral("01:defineByIdentifier"), QStringLiteral("03:clear")}));
    // CountSubFunction02=4 in the INI text creates no rows; here the list is filled only by
    // loading a configuration.
    EXPECT_TRUE(s->m_memRows.empty());
    // The saved count is the list's, not the INI file's.
    s->SaveConfig(FilePath(QStringLiteral("t.cfg")));
    EXPECT_EQ(CfgValue("ISODynamicallyDefineDataIdentifier", "CountSubFunction02"), QStringLiteral("0"));
    // A load sends 0x2C whatever the INI file says.
    s->LoadConfig(Cfg("[ISODynamicallyDefineDataIdentifier]\nDefineByIdentifier=3\nDynamicallyDefinedDataId=F1\n", "u.cfg"));
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2C, 0x03, 0x00, 0xF1}));
}

TEST_F(IsoDefineIdTest, ARequestLongerThanTheTransportTakesIsRefusedWhenSent)
{
    CISODiagSID2C *s = d->m_pISODiagSID2C;
    struct Case {
        int type;
        int rows;
        bool extAddr; // "Use Ext. Add." on: the functional request keeps its extended address byte
        bool physical;
        size_t sent;
    };
    // List 1 rows are four bytes, list 2 rows of widths 1 and 1 two, behind 4 bytes and list 2's length byte.
    d->m_nFunctAddr = 0x7DF;
    // The lengths lie around 4095, the most that the twelve-bit length of a classic ISO 15765-2
    // first frame can hold. 1022 rows of list 1 make 4 + 4 * 1022 = 4092 bytes, and 2045 rows of
    // list 2 make 5 + 2 * 2045 = 4095. The same 2045 rows sent functionally stay at 4095 without
    // the extended address byte and reach 4096 with it.
    const Case cases[] = {{1, 1022, false, true, 4092}, {1, 1023, false, true, 4096}, {2, 2045, false, true, 4095},
                          {2, 2046, false, true, 4097}, {2, 2045, false, false, 4095}, {2, 2045, true, false, 4096},
                          {1, 1300, false, true, 5004}};
    for (const Case &c : cases) {
        QByteArray cfg = "[ISODynamicallyDefineDataIdentifier]\nDynamicallyDefinedDataId=F300\n";
        cfg += "DefineByIdentifier=" + QByteArray::number(c.type) + "\n";
        cfg += "SUB02_MemoryAddressLength=1\nSUB02_MemorySizeLength=1\n";
        // The row count is written in decimal, unlike the hexadecimal row values. No row keys are
        // needed, as counted rows without keys get default values of the same length.
        cfg += (c.type == 1 ? "CountSubFunction01=" : "CountSubFunction02=") + QByteArray::number(c.rows) + "\n";
        s->LoadConfig(Cfg(cfg));
        COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = c.extAddr ? 1 : 0;
        // Cleared for each case, so the single message counted below comes from this send.
        testing_support::Messages().Clear();
        // The last node is remembered to show that neither a refused nor an undelivered request
        // leaves a new one in the list.
        DiagRequestNode *last = d->m_pRequestList->GetLast();
        s->m_bPhysicalAddressing = c.physical ? 1 : 0;
        // Both outcomes return 0, so only the message tells them apart.
        EXPECT_EQ(s->SendRequest(), 0u) << c.rows; // offline: either refused or not delivered
        EXPECT_EQ(d->m_pRequestList->GetLast(), last) << c.rows;
        ASSERT_EQ(testing_support::Messages().Count(), 1) << c.rows;
        const QString text = testing_support::Messages().LastText();
        // The limit itself is still allowed; only a longer request is refused. The compared length
        // is that of the bytes sent, including the extended address byte when it is kept.
        const bool refused = c.sent > CIsoDiagService::MaxUsdtLength(false);
        // A refused request names its length and the limit; one within it reaches the device (not connected).
        EXPECT_EQ(text.contains(QStringLiteral("%1 bytes long").arg(c.sent)), refused) << c.rows << " " << text.toStdString();
        // A refusal is reported under id 0 with its own text, the failed delivery under 63218.
        EXPECT_EQ(testing_support::Messages().Ids(), refused ? QList<unsigned>{0} : QList<unsigned>{63218})
            << c.rows << " " << c.physical << text.toStdString();
    }
    // The flag sits in a shared globals object that outlives this test, so it is set back to 0 for
    // the tests that run later.
    COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 0;
}
