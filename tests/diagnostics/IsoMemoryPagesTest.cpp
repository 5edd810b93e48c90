// The memory services (ReadMemoryByAddress, RequestDownload, RequestUpload, WriteMemoryByAddress): the width
// pair, the field fill rule, the width lists of their pages, their stores and refusals, configuration sections
// and the answers they take.
#include "IsoPageSupport.h"
#include "IsoResponseSupport.h"

#include "TestMain.h"
#include "diagnostics/iso/ui/IsoMemoryPages.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/Serv3BEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {
using Bytes = std::vector<uint8_t>;
using diag_test::IsoRecords;

class IsoMemoryPagesTest : public diag_test::IsoPageTest {
protected:
    // A user's choice of a width in a list.
    static void ChooseWidth(QComboBox *list, int width)
    {
        list->setCurrentIndex(width - 1);
        emit list->activated(width - 1);
    }
    static void SetMemory(CIsoMemoryPage *page, int a, int s, const char *address, const char *size)
    {
        ChooseWidth(page->m_cbAddressLength, a);
        ChooseWidth(page->m_cbSizeLength, s);
        page->m_edMemoryAddress->setPlainText(QString::fromLatin1(address));
        page->m_edMemorySize->setPlainText(QString::fromLatin1(size));
    }
    static Bytes Func(const CIsoDiagService *s) { return s->m_abFuncReqBytes; }
    Bytes WithExt(Bytes b) const
    {
        b.insert(b.begin(), d->m_nExtAddr);
        return b;
    }
};
class IsoMemoryAnswersTest : public diag_test::IsoFrameTest {};
} // namespace

TEST_F(IsoMemoryPagesTest, TheProvisionalRequestsOfStartUp)
{
    struct Case {
        CIsoDiagService *(*service)(CDiagGlobalsMgr *);
        Bytes request;
    };
    const Case defaults[] = {
        {[](CDiagGlobalsMgr *g) -> CIsoDiagService * { return g->m_pISODiagSID23; }, {0x23, 0x11, 0x00, 0x00}},
        {[](CDiagGlobalsMgr *g) -> CIsoDiagService * { return g->m_pISODiagSID34; }, {0x34, 0x00, 0x11, 0x00, 0x00}},
        {[](CDiagGlobalsMgr *g) -> CIsoDiagService * { return g->m_pISODiagSID35; }, {0x35, 0x00, 0x11, 0x00, 0x00}},
        {[](CDiagGlobalsMgr *g) -> CIsoDiagService * { return g->m_pISODiagSID3D; }, {0x3D, 0x11, 0x00, 0x00}},
    };
    for (const Case &c : defaults) {
        EXPECT_EQ(c.service(d)->m_abPhysReqBytes, c.request);
        EXPECT_EQ(c.service(d)->m_FunctionalRequest.nLength, c.request.size() + 1);
    }
    // The INI's low bytes go into the first field byte; no fill rule, no size, no data record.
    Remake("[ISOReadMemoryByAddress]\nAddressAndLengthFormatIdentifier=24\nMemoryAddress=12 34 56 78\nMemorySize=05\n",
           "[ISORequestDownload]\nDataFormatIdentifier=11\nMemoryAddressLength=4\nMemorySizeLength=3\n"
           "MemoryAddress=00 08\nMemorySize=09\n"
           "[ISORequestUpload]\nDataFormatIdentifier=22\nMemoryAddressLength=2\nMemorySizeLength=5\n"
           "MemoryAddress=77\nMemorySize=06\n"
           "[ISOWriteMemoryByAddress]\nMemoryAddressLength=2\nMemoryAddress=44\nMemorySize=01\nData=99 98\n");
    EXPECT_EQ(d->m_pISODiagSID23->m_abPhysReqBytes, (Bytes{0x23, 0x24, 0x12, 0x00}));
    EXPECT_EQ(d->m_pISODiagSID34->m_abPhysReqBytes, (Bytes{0x34, 0x11, 0x34, 0x00, 0x00}));
    EXPECT_EQ(d->m_pISODiagSID35->m_abPhysReqBytes, (Bytes{0x35, 0x22, 0x52, 0x77, 0x00}));
    EXPECT_EQ(d->m_pISODiagSID3D->m_abPhysReqBytes, (Bytes{0x3D, 0x12, 0x44, 0x00}));
}

TEST_F(IsoMemoryPagesTest, ReadMemoryWidthsAndTheFillRule)
{
    CISODiagSID23 *s = d->m_pISODiagSID23;
    auto *page = PageOf<CISODiagSID23DLG>("23 - ");
    struct Case {
        int a, s;
        const char *address, *size;
        Bytes sent;
        const char *identifier;
    };
    const Case cases[] = {
        {4, 2, "12 34 56 78", "01 00", {0x23, 0x24, 0x12, 0x34, 0x56, 0x78, 0x01, 0x00}, "24"},
        {4, 1, "12 34", "", {0x23, 0x14, 0x00, 0x00, 0x12, 0x34, 0x00}, "14"},
        {4, 1, "AB", "07", {0x23, 0x14, 0x00, 0x00, 0x00, 0xAB, 0x07}, "14"},
        {3, 10, "01", "", {0x23, 0xA3, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "A3"},
        {15, 1, "", "FF", {0x23, 0x1F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF}, "1F"},
    };
    for (const Case &c : cases) {
        SetMemory(page, c.a, c.s, c.address, c.size);
        EXPECT_TRUE(page->StoreToService());
        EXPECT_EQ(s->m_abPhysReqBytes, c.sent) << c.identifier;
        EXPECT_EQ(Func(s), WithExt(c.sent));
        EXPECT_EQ(s->m_PhysicalRequest.nLength, uint32_t(2 + c.a + c.s));
        EXPECT_EQ(s->m_FunctionalRequest.nLength, uint32_t(3 + c.a + c.s));
        s->SaveConfig(FilePath(QStringLiteral("t.cfg")));
        EXPECT_EQ(CfgValue("ISOReadMemoryByAddress", "AddressAndLengthFormatIdentifier"),
                  QString::fromLatin1(c.identifier));
    }
    // Opened again: the lists show the widths of the identifier text, the boxes the texts.
    SetMemory(page, 4, 2, "12 34 56 78", "01 00");
    ASSERT_TRUE(page->StoreToService());
    dlg.reset();
    page = PageOf<CISODiagSID23DLG>("23 - ");
    EXPECT_EQ(page->m_cbAddressLength->currentText(), QStringLiteral("4"));
    EXPECT_EQ(page->m_cbSizeLength->currentText(), QStringLiteral("2"));
    EXPECT_EQ(page->m_edMemoryAddress->toPlainText(), QStringLiteral("12 34 56 78"));
}

TEST_F(IsoMemoryPagesTest, LoweringAWidthKeepsTheLeastSignificantBytes)
{
    auto *page = PageOf<CISODiagSID23DLG>("23 - ");
    ChooseWidth(page->m_cbAddressLength, 4);
    page->m_edMemoryAddress->setPlainText(QStringLiteral("12 34 56 78"));
    ChooseWidth(page->m_cbAddressLength, 2);
    EXPECT_EQ(page->m_edMemoryAddress->toPlainText(), QStringLiteral("56 78"));
    // The box takes 3n - 1 characters: typing more is refused.
    page->m_edMemoryAddress->setFocus();
    page->m_edMemoryAddress->moveCursor(QTextCursor::End);
    QTest::keyClicks(page->m_edMemoryAddress, QStringLiteral("9"));
    EXPECT_EQ(page->m_edMemoryAddress->toPlainText(), QStringLiteral("56 78"));
    ChooseWidth(page->m_cbAddressLength, 1);
    page->m_edMemoryAddress->selectAll();
    QTest::keyClick(page->m_edMemoryAddress, Qt::Key_Backspace);
    QTest::keyClicks(page->m_edMemoryAddress, QStringLiteral("123"));
    EXPECT_EQ(page->m_edMemoryAddress->toPlainText(), QStringLiteral("12"));
    // Trimmed after the cut.
    page->m_edMemoryAddress->setPlainText(QStringLiteral("12 34 56"));
    ChooseWidth(page->m_cbAddressLength, 1);
    EXPECT_EQ(page->m_edMemoryAddress->toPlainText(), QStringLiteral("56"));
    page->m_edMemorySize->setPlainText(QStringLiteral("01 02"));
    ChooseWidth(page->m_cbSizeLength, 1);
    EXPECT_EQ(page->m_edMemorySize->toPlainText(), QStringLiteral("02"));
}

TEST_F(IsoMemoryPagesTest, WidthsOfAConfigurationOutsideTheRangeCountAsOne)
{
    struct Case {
        const char *identifier;
        Bytes sent;
    };
    // Twenty address pairs in width 4 keep the last four.
    const char *twenty = "01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14";
    for (const Case &c : {Case{"24", {0x23, 0x24, 0x11, 0x12, 0x13, 0x14, 0x00, 0x05}},
                          Case{"G4", {0x23, 0x14, 0x11, 0x12, 0x13, 0x14, 0x05}},
                          Case{"20", {0x23, 0x21, 0x14, 0x00, 0x05}}, Case{"2", {0x23, 0x11, 0x14, 0x05}},
                          Case{"124", {0x23, 0x11, 0x14, 0x05}}}) {
        d->m_pISODiagSID23->LoadConfig(Cfg(QByteArray("[ISOReadMemoryByAddress]\nAddressAndLengthFormatIdentifier=") +
                                           c.identifier + "\nMemoryAddress=" + twenty + "\nMemorySize=05\n"));
        EXPECT_EQ(d->m_pISODiagSID23->m_abPhysReqBytes, c.sent) << c.identifier;
    }
    // Only TesterPresent: identifier 11, both fields 00.
    d->m_pISODiagSID23->LoadConfig(Cfg("[ISOReadMemoryByAddress]\nTesterPresent=1\n"));
    EXPECT_EQ(d->m_pISODiagSID23->m_abPhysReqBytes, (Bytes{0x23, 0x11, 0x00, 0x00}));
    EXPECT_EQ(d->m_pISODiagSID23->m_bTesterPresent, 1u);
    struct Widths {
        const char *keys;
        uint8_t id;
    };
    for (const Widths &w : {Widths{"", 0x11}, Widths{"MemoryAddressLength=0\nMemorySizeLength=G\n", 0x11},
                            Widths{"MemoryAddressLength=10\nMemorySizeLength=F\n", 0xF1},
                            Widths{"MemoryAddressLength=3\nMemorySizeLength=2\n", 0x23}}) {
        d->m_pISODiagSID34->LoadConfig(Cfg(QByteArray("[ISORequestDownload]\n") + w.keys));
        EXPECT_EQ(d->m_pISODiagSID34->m_abPhysReqBytes[2], w.id) << w.keys;
    }
}

TEST_F(IsoMemoryPagesTest, ARefusedTextLeavesWhatCameBefore)
{
    CISODiagSID23 *s = d->m_pISODiagSID23;
    auto *page = PageOf<CISODiagSID23DLG>("23 - ");
    SetMemory(page, 1, 1, "12", "34");
    ASSERT_TRUE(page->StoreToService());
    ASSERT_EQ(s->m_abPhysReqBytes, (Bytes{0x23, 0x11, 0x12, 0x34}));
    // A refused size text: check box and identifier new, the size field zero, size text and lengths old.
    SetMemory(page, 2, 1, "56 78", "3");
    page->m_edMemorySize->setPlainText(QStringLiteral("3 "));
    page->m_chkTesterPresent->setChecked(true);
    d->m_nPhyslAddr = 0x7E3;
    EXPECT_FALSE(page->StoreToService());
    EXPECT_EQ(s->m_PhysicalRequest.nId, 0x7E3u); // the addressing was refreshed first
    EXPECT_EQ(testing_support::Messages().LastText(), QStringLiteral("Invalid data entry"));
    EXPECT_EQ(s->m_bTesterPresent, 1u);
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x23, 0x12, 0x12, 0x00}));
    EXPECT_EQ(s->m_abFuncReqBytes, (Bytes{d->m_nExtAddr, 0x23, 0x12, 0x12, 0x00}));
    EXPECT_EQ(s->Settings().Find("AddressAndLengthFormatIdentifier")->text, QStringLiteral("12"));
    EXPECT_EQ(s->Settings().Find("MemorySize")->text, QStringLiteral("34"));
    EXPECT_EQ(s->m_PhysicalRequest.nLength, 4u);
    EXPECT_EQ(dlg->focusWidget(), page->m_edMemorySize);
    // A refused address text: the size text new, the address field zero, the address text old.
    page->m_edMemorySize->setPlainText(QStringLiteral("09"));
    page->m_edMemoryAddress->setPlainText(QStringLiteral("5 78"));
    EXPECT_FALSE(page->StoreToService());
    EXPECT_EQ(s->Settings().Find("MemorySize")->text, QStringLiteral("09"));
    EXPECT_EQ(s->Settings().Find("MemoryAddress")->text, QStringLiteral("12"));
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x23, 0x12, 0x00, 0x00}));
    EXPECT_EQ(dlg->focusWidget(), page->m_edMemoryAddress);
}

TEST_F(IsoMemoryAnswersTest, MemoryServicesByTheirResponseRules)
{
    struct Case {
        uint8_t sid;
        Bytes request;
        Bytes answer;
        bool taken;
    };
    const Case cases[] = {
        {0x23, {0x23, 0x24}, {0x02, 0x63, 0x99}, true},
        {0x23, {0x23, 0x24}, {0x01, 0x63}, true},
        {0x23, {0x23, 0x24}, {0x10, 0x20, 0x63, 0, 0, 0, 0, 0}, true},
        {0x23, {0x23, 0x24}, {0x02, 0x64, 0x24}, false},
        {0x34, {0x34, 0x11}, {0x04, 0x74, 0x20, 0x0F, 0xFF}, true},
        {0x35, {0x35, 0x11}, {0x04, 0x75, 0x20, 0x0F, 0xFF}, true},
        {0x35, {0x35, 0x11}, {0x04, 0x74, 0x20, 0x0F, 0xFF}, false},
        {0x3D, {0x3D, 0x12, 0x12, 0x34, 0x04}, {0x05, 0x7D, 0x12, 0x12, 0x34, 0x04}, true},
        {0x3D, {0x3D, 0x12, 0x12, 0x34, 0x04}, {0x05, 0x7D, 0x21, 0x12, 0x34, 0x04}, false},
    };
    for (const Case &c : cases) {
        CIsoDiagService *s = c.sid == 0x23   ? static_cast<CIsoDiagService *>(d->m_pISODiagSID23)
                             : c.sid == 0x34 ? static_cast<CIsoDiagService *>(d->m_pISODiagSID34)
                             : c.sid == 0x35 ? static_cast<CIsoDiagService *>(d->m_pISODiagSID35)
                                             : static_cast<CIsoDiagService *>(d->m_pISODiagSID3D);
        const Bytes before = s->m_abPhysReqBytes;
        s->m_abPhysReqBytes = c.request;
        DiagRequestNode *n = Request(c.sid);
        Echo(0x7E0, {0x02, c.sid, c.request[1]});
        Rx(0x7E8, c.answer);
        EXPECT_EQ(n->pResponseFrames != nullptr, c.taken) << std::hex << int(c.sid) << " " << int(c.answer[2]);
        s->m_abPhysReqBytes = before;
    }
    // The stored answer changes nothing of the service.
    const Bytes request = d->m_pISODiagSID34->m_abPhysReqBytes;
    DiagRequestNode *n = Request(0x34);
    Echo(0x7E0, {0x05, 0x34, 0x00, 0x11, 0x00, 0x00});
    Rx(0x7E8, {0x04, 0x74, 0x20, 0x0F, 0xFF});
    EXPECT_EQ(IsoRecords(n->pResponseFrames).size(), 1u);
    EXPECT_EQ(d->m_pISODiagSID34->m_abPhysReqBytes, request);
    EXPECT_EQ(d->m_pISODiagSID34->Settings().Value("DataFormatIdentifier"), 0u);
}

TEST_F(IsoMemoryPagesTest, DownloadAndUploadRequests)
{
    struct Case {
        const char *row;
        CIsoDiagService *service;
        uint8_t sid;
    };
    for (const Case &c : {Case{"34 - ", d->m_pISODiagSID34, 0x34}, Case{"35 - ", d->m_pISODiagSID35, 0x35}}) {
        auto *page = PageOf<CIsoTransferRequestPage>(c.row);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->m_edDataFormatId->text(), QStringLiteral("00"));
        page->m_edDataFormatId->setText(QStringLiteral("11"));
        SetMemory(page, 4, 3, "00 08 00 00", "01 00 00");
        EXPECT_TRUE(page->StoreToService());
        const Bytes sent{c.sid, 0x11, 0x34, 0x00, 0x08, 0x00, 0x00, 0x01, 0x00, 0x00};
        EXPECT_EQ(c.service->m_abPhysReqBytes, sent);
        EXPECT_EQ(Func(c.service), WithExt(sent));
        EXPECT_EQ(c.service->m_PhysicalRequest.nLength, 10u);
        EXPECT_EQ(c.service->m_FunctionalRequest.nLength, 11u);
        // The data format identifier typed as 5 is 0x05 and shows as 05 the next time; empty is 00.
        page->m_edDataFormatId->setText(QStringLiteral("5"));
        EXPECT_TRUE(page->StoreToService());
        EXPECT_EQ(c.service->m_abPhysReqBytes[1], 0x05);
        dlg.reset();
        page = PageOf<CIsoTransferRequestPage>(c.row);
        EXPECT_EQ(page->m_edDataFormatId->text(), QStringLiteral("05"));
        EXPECT_EQ(page->m_cbAddressLength->currentText(), QStringLiteral("4"));
        EXPECT_EQ(page->m_cbSizeLength->currentText(), QStringLiteral("3"));
        page->m_edDataFormatId->clear();
        EXPECT_TRUE(page->StoreToService());
        EXPECT_EQ(c.service->m_abPhysReqBytes[1], 0x00);
        c.service->SaveConfig(FilePath(QStringLiteral("t.cfg")));
        c.service->LoadConfig(FilePath(QStringLiteral("t.cfg")));
        EXPECT_EQ(c.service->m_abPhysReqBytes, (Bytes{c.sid, 0x00, 0x34, 0x00, 0x08, 0x00, 0x00, 0x01, 0x00, 0x00}));
        dlg.reset();
    }
}

TEST_F(IsoMemoryPagesTest, UploadTurnsTheTesterPresentOptionOffBeforeItsTextsDownloadAfter)
{
    struct Case {
        const char *row;
        const char *size, *address;
        uint32_t optionAfter;
    };
    const Case cases[] = {
        {"35 - ", "1 02", "00", 0}, {"35 - ", "01", "0 ", 0}, {"35 - ", "01", "00", 0},
        {"34 - ", "1 02", "00", 1}, {"34 - ", "01", "0 ", 1}, {"34 - ", "01", "00", 0},
    };
    for (const Case &c : cases) {
        d->m_bEnableTesterPresent = 1;
        auto *page = PageOf<CIsoTransferRequestPage>(c.row);
        CIsoDiagService *s = c.row[1] == '4' ? static_cast<CIsoDiagService *>(d->m_pISODiagSID34)
                                             : static_cast<CIsoDiagService *>(d->m_pISODiagSID35);
        page->m_chkTesterPresent->setChecked(false);
        page->m_edDataFormatId->setText(QStringLiteral("0C"));
        SetMemory(page, 2, 2, c.address, c.size);
        d->m_nPhyslAddr = 0x7E3;
        const bool stored = page->StoreToService();
        EXPECT_EQ(d->m_bEnableTesterPresent, c.optionAfter) << c.row << c.size << "/" << c.address;
        EXPECT_EQ(s->m_PhysicalRequest.nId, 0x7E3u);
        // Refused or not: the data format identifier and the identifier byte behind it are new.
        EXPECT_EQ(s->m_abPhysReqBytes[1], 0x0C) << c.row;
        EXPECT_EQ(s->m_abPhysReqBytes[2], 0x22) << c.row;
        EXPECT_EQ(s->m_abFuncReqBytes[3], 0x22) << c.row;
        if (!stored) {
            EXPECT_EQ(s->m_abPhysReqBytes.size(), 5u) << c.row; // the lengths are old
        }
        d->m_nPhyslAddr = 0x243;
        dlg.reset();
    }
}

TEST_F(IsoMemoryPagesTest, WriteMemoryRequestAndItsDataRecord)
{
    CISODiagSID3D *s = d->m_pISODiagSID3D;
    auto *page = PageOf<CISODiagSID3DDLG>("3D - ");
    SetMemory(page, 2, 1, "12 34", "04");
    page->m_edDataRecord->setPlainText(QStringLiteral("01 02\n03 04"));
    EXPECT_TRUE(page->StoreToService());
    const Bytes sent{0x3D, 0x12, 0x12, 0x34, 0x04, 0x01, 0x02, 0x03, 0x04};
    EXPECT_EQ(s->m_abPhysReqBytes, sent);
    EXPECT_EQ(Func(s), WithExt(sent));
    EXPECT_EQ(s->m_PhysicalRequest.nLength, 9u);
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 10u);
    s->SaveConfig(FilePath(QStringLiteral("t.cfg")));
    EXPECT_EQ(CfgValue("ISOWriteMemoryByAddress", "Data"), QStringLiteral("01 02 03 04"));
    // A refused data record: the memory texts stay stored.
    SetMemory(page, 2, 1, "56 78", "05");
    page->m_edDataRecord->setPlainText(QStringLiteral("01 0"));
    d->m_nPhyslAddr = 0x7E3;
    EXPECT_FALSE(page->StoreToService());
    EXPECT_EQ(s->m_PhysicalRequest.nId, 0x7E3u);
    EXPECT_EQ(dlg->focusWidget(), page->m_edDataRecord);
    EXPECT_EQ(s->Settings().Find("MemoryAddress")->text, QStringLiteral("56 78"));
    EXPECT_EQ(s->Settings().Find("MemorySize")->text, QStringLiteral("05"));
    EXPECT_EQ(s->Settings().Find("Data")->text, QStringLiteral("01 02\r\n03 04"));
    // ... the data record area zeros, the lengths old.
    ASSERT_EQ(s->m_abPhysReqBytes.size(), 9u);
    ASSERT_EQ(Func(s).size(), 10u);
    EXPECT_EQ(Bytes(s->m_abPhysReqBytes.begin() + 5, s->m_abPhysReqBytes.end()), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(Bytes(s->m_abFuncReqBytes.begin() + 6, s->m_abFuncReqBytes.end()), (Bytes{0, 0, 0, 0}));
    // Without a Data key: no data record.
    s->LoadConfig(Cfg("[ISOWriteMemoryByAddress]\nMemoryAddressLength=1\nMemoryAddress=07\nMemorySize=01\n"));
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x3D, 0x11, 0x07, 0x01}));
}

TEST_F(IsoMemoryPagesTest, ADataRecordOfMoreThan255BytesIsRefused)
{
    CISODiagSID3D *s = d->m_pISODiagSID3D;
    auto *page = PageOf<CISODiagSID3DDLG>("3D - ");
    QStringList pairs;
    for (int i = 0; i < 256; ++i)
        pairs << QStringLiteral("AB");
    const QString record = pairs.join(QLatin1Char(' '));
    const QString message =
        QStringLiteral("The data record holds 256 bytes, but at most 255 bytes can be written with one request.");
    page->m_edDataRecord->setPlainText(record);
    EXPECT_FALSE(page->StoreToService());
    EXPECT_EQ(testing_support::Messages().LastText(), message);
    EXPECT_EQ(dlg->focusWidget(), page->m_edDataRecord);
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x3D, 0x11, 0x00, 0x00}));
    page->m_edDataRecord->setPlainText(QStringList(pairs.mid(1)).join(QLatin1Char(' ')));
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes.size(), 4u + 255u);
    // From a configuration file: refused when sent, with the same message, and nothing registered.
    s->LoadConfig(Cfg(QByteArray("[ISOWriteMemoryByAddress]\nData=") + record.toLatin1() + "\n"));
    testing_support::Messages().Clear();
    DiagRequestNode *last = d->m_pRequestList->GetLast();
    EXPECT_EQ(s->SendRequest(), 0u);
    EXPECT_EQ(testing_support::Messages().LastText(), message);
    EXPECT_EQ(d->m_pRequestList->GetLast(), last);
}
