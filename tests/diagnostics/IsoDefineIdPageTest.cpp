// DynamicallyDefineDataIdentifier's setup page: one group per definition type, rows built with Add and Delete,
// the length rules of the memory boxes, and both lists handed to the service whole when it stores.
#include "IsoPageSupport.h"

#include "TestMain.h"
#include "diagnostics/iso/ui/IsoDefineIdPage.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/Serv3BEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using Bytes = std::vector<uint8_t>;

class IsoDefineIdPageTest : public diag_test::IsoPageTest {
protected:
    void SetUp() override
    {
        IsoPageTest::SetUp();
        Remake({}, "[ISODynamicallyDefineDataIdentifier]\nDefineByIdentifier=01\nDynamicallyDefinedDataId=F300\n"
                   "[ISO2C-DefineByIdentifier]\n01=01:defineByIdentifier\n02=02:defineByMemoryAddress\n"
                   "03=03:clearDynamicallyDefinedDataIdentifier\n04=04 no colon\n");
        s = d->m_pISODiagSID2C;
    }
    CISODiagSID2CDLG *Page()
    {
        return PageOf<CISODiagSID2CDLG>("2C - ");
    }
    static void Choose(CISODiagSID2CDLG *page, const char *prefix)
    {
        for (int i = 0; i < page->m_cbSubFunction->count(); ++i)
            if (page->m_cbSubFunction->itemText(i).startsWith(QLatin1String(prefix)))
                page->m_cbSubFunction->setCurrentIndex(i);
    }
    static void AddById(CISODiagSID2CDLG *page, const char *source, const char *position, const char *size)
    {
        page->m_edSourceDataId->setText(QString::fromLatin1(source));
        page->m_edPosition->setText(QString::fromLatin1(position));
        page->m_edIdMemorySize->setText(QString::fromLatin1(size));
        page->m_btnAdd->click();
    }
    static void AddByMemory(CISODiagSID2CDLG *page, const char *address, const char *size)
    {
        page->m_edMemoryAddress->setPlainText(QString::fromLatin1(address));
        page->m_edMemorySize->setPlainText(QString::fromLatin1(size));
        page->m_btnAdd->click();
    }
    static QStringList Row(const QTreeWidget *list, int row)
    {
        QStringList out;
        const QTreeWidgetItem *item = list->topLevelItem(row);
        for (int c = 0; item != nullptr && c < list->columnCount(); ++c)
            out << item->text(c);
        return out;
    }
    static QStringList Column0(const QTreeWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0);
        return out;
    }
    // Every control of a group: frame, labels, boxes, list.
    static QList<QWidget *> Group1(CISODiagSID2CDLG *p)
    {
        return {p->m_grpById,   p->m_lblSourceDataId, p->m_edSourceDataId, p->m_lblPosition,
                p->m_edPosition, p->m_lblIdMemorySize, p->m_edIdMemorySize, p->m_lcIdRows};
    }
    static QList<QWidget *> Group2(CISODiagSID2CDLG *p)
    {
        return {p->m_grpByMemory,         p->m_lblMemorySizeLength, p->m_edMemorySizeLength,
                p->m_lblMemoryAddressLength, p->m_edMemoryAddressLength, p->m_lblMemorySize,
                p->m_edMemorySize,        p->m_lblMemoryAddress,    p->m_edMemoryAddress,
                p->m_lcMemRows};
    }
    static void ExpectShown(const QList<QWidget *> &controls, bool shown, const char *what)
    {
        for (QWidget *w : controls)
            EXPECT_EQ(!w->isHidden(), shown) << what << " " << w->metaObject()->className();
    }
    // Types text as the keyboard would, at the end of the box.
    static void Type(CServ3BEdit *box, const QString &text)
    {
        box->setFocus();
        box->moveCursor(QTextCursor::End);
        QTest::keyClicks(box, text);
    }
    // Empties a box by the keyboard, so that its own group count starts again.
    static void Erase(CServ3BEdit *box)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
    }

    CISODiagSID2C *s = nullptr;
};
} // namespace

TEST_F(IsoDefineIdPageTest, EachTypeShowsItsGroupAndTheClearTypeNeither)
{
    s->m_idRows = {DefineByIdRow{QStringLiteral("F190"), 1, 4}};
    s->m_memRows = {DefineByMemoryRow{QStringLiteral("12 34"), QStringLiteral("10")}};
    struct Case {
        uint8_t type; // the service's
        const char *line;
        bool group1, group2;
    };
    for (const Case &c : {Case{0x01, "01:", true, false}, Case{0x02, "02:", false, true}, Case{0x03, "03:", false, false},
                          Case{0x81, "01:", true, false}, Case{0x82, "02:", false, true}, Case{0x05, "", false, false}}) {
        s->m_bySubFunction = c.type;
        dlg.reset();
        CISODiagSID2CDLG *page = Page();
        ASSERT_NE(page, nullptr);
        if (*c.line != 0) {
            EXPECT_TRUE(page->m_cbSubFunction->currentText().startsWith(QLatin1String(c.line))) << int(c.type);
        }
        EXPECT_EQ(page->m_cbSubFunction->currentIndex() >= 0, *c.line != 0) << int(c.type);
        ExpectShown(Group1(page), c.group1, "group 1");
        ExpectShown(Group2(page), c.group2, "group 2");
        ExpectShown({page->m_btnAdd, page->m_btnDelete}, c.group1 || c.group2, "buttons");
        ExpectShown({page->m_cbSubFunction, page->m_edDynamicDataId, page->m_chkTesterPresent}, true, "always");
    }
    // Choosing a line switches the groups at once.
    s->m_bySubFunction = 0x01;
    dlg.reset();
    CISODiagSID2CDLG *page = Page();
    Choose(page, "02");
    ExpectShown(Group1(page), false, "after 02");
    ExpectShown(Group2(page), true, "after 02");
    Choose(page, "03");
    ExpectShown(Group2(page), false, "after 03");
    ExpectShown({page->m_btnAdd, page->m_btnDelete}, false, "after 03");
    Choose(page, "01");
    ExpectShown(Group1(page), true, "after 01");
    ExpectShown({page->m_btnAdd}, true, "after 01");
    // The clear type: the store keeps both lists, the request is the identifier alone.
    Choose(page, "03");
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_bySubFunction, 0x03);
    ASSERT_EQ(s->m_idRows.size(), 1u);
    EXPECT_EQ(s->m_idRows[0].strSourceDataId, QStringLiteral("F190"));
    ASSERT_EQ(s->m_memRows.size(), 1u);
    EXPECT_EQ(s->m_memRows[0].strMemoryAddress, QStringLiteral("12 34"));
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2C, 0x03, 0xF3, 0x00}));
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 5u);
}

TEST_F(IsoDefineIdPageTest, RowsOfTheIdentifierGroup)
{
    CISODiagSID2CDLG *page = Page();
    struct Case {
        const char *source, *position, *size;
        QStringList row; // empty: nothing added
    };
    const Case cases[] = {
        {"1", "05", "0A", {QStringLiteral("0001"), QStringLiteral("5"), QStringLiteral("A")}},
        {"F190", "1", "4", {QStringLiteral("F190"), QStringLiteral("1"), QStringLiteral("4")}},
        {" a ", "FF", "10", {QStringLiteral("000A"), QStringLiteral("FF"), QStringLiteral("10")}},
        {"", "01", "02", {}},
        {"F190", " ", "02", {}},
        {"F190", "01", "", {}},
    };
    for (const Case &c : cases) {
        const int before = page->m_lcIdRows->topLevelItemCount();
        AddById(page, c.source, c.position, c.size);
        EXPECT_EQ(page->m_lcIdRows->topLevelItemCount(), before + (c.row.isEmpty() ? 0 : 1)) << c.source;
        if (!c.row.isEmpty()) {
            EXPECT_EQ(Row(page->m_lcIdRows, before), c.row) << c.source;
        }
        EXPECT_TRUE(page->m_lcMemRows->topLevelItemCount() == 0);
    }
    // The source column is right-aligned.
    EXPECT_EQ(page->m_lcIdRows->topLevelItem(0)->textAlignment(0) & Qt::AlignRight, int(Qt::AlignRight));
    EXPECT_EQ(page->m_lcIdRows->headerItem()->textAlignment(0) & Qt::AlignRight, int(Qt::AlignRight));
    EXPECT_TRUE(page->StoreToService());
    ASSERT_EQ(s->m_idRows.size(), 3u);
    EXPECT_EQ(s->m_idRows[0].byPosition, 5);
    EXPECT_EQ(s->m_idRows[0].byMemorySize, 0x0A);
    EXPECT_EQ(s->m_idRows[2].byPosition, 0xFF);
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2C, 0x01, 0xF3, 0x00, 0x00, 0x01, 0x05, 0x0A, 0xF1, 0x90, 0x01, 0x04,
                                          0x00, 0x0A, 0xFF, 0x10}));
    EXPECT_EQ(s->m_abFuncReqBytes.size(), 17u);
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 17u);
    // With another type chosen Add takes the other group's boxes (02) or does nothing (03).
    struct Other {
        const char *line;
        int memRows;
    };
    for (const Other &o : {Other{"03", 0}, Other{"02", 1}}) {
        Choose(page, o.line);
        AddById(page, "0002", "1", "1");
        EXPECT_EQ(page->m_lcIdRows->topLevelItemCount(), 3) << o.line;
        EXPECT_EQ(page->m_lcMemRows->topLevelItemCount(), o.memRows) << o.line;
    }
}

TEST_F(IsoDefineIdPageTest, RowsOfTheMemoryGroupAreCheckedWhenAdded)
{
    s->m_bySubFunction = 0x02;
    s->Settings().SetValue("SUB02_MemoryAddressLength", 4);
    s->Settings().SetValue("SUB02_MemorySizeLength", 2);
    CISODiagSID2CDLG *page = Page();
    struct Case {
        const char *address, *size;
        QStringList row;
        bool refused; // "Invalid data entry" shown
    };
    const Case cases[] = {
        {"12 34", "10", {QStringLiteral("12 34"), QStringLiteral("10")}, false},
        {"56 78 ", "00 20 ", {QStringLiteral("56 78"), QStringLiteral("00 20")}, false},
        {"12  34", "10", {}, true},
        {"12 34", "1", {}, true},
        {"", "10", {}, false},
        {"12", "", {}, false},
    };
    for (const Case &c : cases) {
        testing_support::Messages().Clear();
        const int before = page->m_lcMemRows->topLevelItemCount();
        AddByMemory(page, c.address, c.size);
        EXPECT_EQ(page->m_lcMemRows->topLevelItemCount(), before + (c.row.isEmpty() ? 0 : 1)) << c.address;
        if (!c.row.isEmpty()) {
            EXPECT_EQ(Row(page->m_lcMemRows, before), c.row) << c.address;
        }
        EXPECT_EQ(testing_support::Messages().Ids(), c.refused ? QList<unsigned>{63318} : QList<unsigned>{})
            << c.address;
    }
    EXPECT_EQ(page->m_lcIdRows->topLevelItemCount(), 0);
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2C, 0x02, 0xF3, 0x00, 0x24, 0x00, 0x00, 0x12, 0x34, 0x00, 0x10, 0x00,
                                          0x00, 0x56, 0x78, 0x00, 0x20}));
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 18u);
}

TEST_F(IsoDefineIdPageTest, EachListTakesAThousandRows)
{
    for (uint8_t type : {0x01, 0x02}) {
        s->m_bySubFunction = type;
        dlg.reset();
        CISODiagSID2CDLG *page = Page();
        QTreeWidget *list = type == 1 ? page->m_lcIdRows : page->m_lcMemRows;
        for (int i = 0; i < 1001; ++i) {
            const QByteArray text = QByteArray::number(i % 256, 16).rightJustified(2, '0').toUpper();
            if (type == 1)
                AddById(page, text.constData(), "1", "1");
            else
                AddByMemory(page, text.constData(), "01");
            EXPECT_EQ(list->topLevelItemCount(), std::min(i + 1, CISODiagSID2CDLG::kMaxRows)) << i;
        }
        // The 1001st changed nothing: the last row is the 1000th.
        EXPECT_TRUE(list->topLevelItem(999)->text(0).endsWith(QLatin1String("E7"))) << int(type);
        EXPECT_TRUE(page->StoreToService());
        EXPECT_EQ(s->CountDefinitionNodes(type), 1000u);
    }
}

TEST_F(IsoDefineIdPageTest, TheLengthBoxesSetWhatTheEntryBoxesTake)
{
    CISODiagSID2CDLG *page = Page();
    Choose(page, "02");
    struct Side {
        CNotifyEdit *length;
        CServ3BEdit *box;
    };
    for (const Side &side : {Side{page->m_edMemoryAddressLength, page->m_edMemoryAddress},
                             Side{page->m_edMemorySizeLength, page->m_edMemorySize}}) {
        CServ3BEdit *box = side.box;
        // Length 3: eight characters, a ninth is refused.
        side.length->setText(QStringLiteral("3"));
        Erase(box);
        Type(box, QStringLiteral("1122334"));
        EXPECT_EQ(box->toPlainText(), QStringLiteral("11 22 33"));
        // Lowering to 1 keeps the last byte.
        side.length->setText(QStringLiteral("1"));
        EXPECT_EQ(box->toPlainText(), QStringLiteral("33"));
        Type(box, QStringLiteral("4"));
        EXPECT_EQ(box->toPlainText(), QStringLiteral("33"));
        // An empty or unreadable length box counts as 1.
        for (const char *text : {"", "G"}) {
            side.length->setText(QStringLiteral("2"));
            box->setPlainText(QStringLiteral("44 55"));
            side.length->setText(QString::fromLatin1(text));
            EXPECT_EQ(box->toPlainText(), QStringLiteral("55")) << text;
            Erase(box);
            Type(box, QStringLiteral("123"));
            EXPECT_EQ(box->toPlainText(), QStringLiteral("12")) << text;
        }
        // The cut is trimmed: the last two characters of a partly typed "11 22 3" are " 3".
        side.length->setText(QStringLiteral("3"));
        box->setPlainText(QStringLiteral("11 22 3"));
        side.length->setText(QStringLiteral("1"));
        EXPECT_EQ(box->toPlainText(), QStringLiteral("3"));
        box->setPlainText(QStringLiteral("11 22 33 44"));
        side.length->setText(QStringLiteral("2"));
        EXPECT_EQ(box->toPlainText(), QStringLiteral("33 44"));
        // Length 0 empties the box and lifts its limit.
        side.length->setText(QStringLiteral("0"));
        EXPECT_EQ(box->toPlainText(), QString());
        Erase(box);
        Type(box, QStringLiteral("112233445566778899"));
        EXPECT_EQ(box->toPlainText(), QStringLiteral("11 22 33 44 55 66 77 88 99"));
        // Length F: 44 characters.
        side.length->setText(QStringLiteral("F"));
        Erase(box);
        Type(box, QString(32, QLatin1Char('A')));
        EXPECT_EQ(box->toPlainText().size(), 44);
    }
}

TEST_F(IsoDefineIdPageTest, TheLengthsShownAndStored)
{
    struct Case {
        uint32_t sizeLength, addressLength; // the service's
        const char *shownSize, *shownAddress;
        const char *memorySize, *memoryAddress; // the entry texts
        const char *boxSize, *boxAddress;       // what the boxes show after the rules ran
    };
    const Case cases[] = {
        {2, 4, "2", "4", "00 10", "12 34 56 78", "00 10", "12 34 56 78"},
        {1, 1, "1", "1", "00 10", "12 34", "10", "34"},
        {0xF, 0, "F", "0", "10", "12", "10", ""},
    };
    for (const Case &c : cases) {
        s->m_bySubFunction = 0x02;
        s->Settings().SetValue("SUB02_MemorySizeLength", c.sizeLength);
        s->Settings().SetValue("SUB02_MemoryAddressLength", c.addressLength);
        s->m_strMemorySizeEntry = QString::fromLatin1(c.memorySize);
        s->m_strMemoryAddressEntry = QString::fromLatin1(c.memoryAddress);
        dlg.reset();
        CISODiagSID2CDLG *page = Page();
        EXPECT_EQ(page->m_edMemorySizeLength->text(), QString::fromLatin1(c.shownSize));
        EXPECT_EQ(page->m_edMemoryAddressLength->text(), QString::fromLatin1(c.shownAddress));
        EXPECT_EQ(page->m_edMemorySize->toPlainText(), QString::fromLatin1(c.boxSize));
        EXPECT_EQ(page->m_edMemoryAddress->toPlainText(), QString::fromLatin1(c.boxAddress));
        EXPECT_TRUE(page->StoreToService());
        EXPECT_EQ(s->Settings().Value("SUB02_MemorySizeLength"), c.sizeLength);
        EXPECT_EQ(s->Settings().Value("SUB02_MemoryAddressLength"), c.addressLength);
        EXPECT_EQ(s->m_strMemorySizeEntry, QString::fromLatin1(c.boxSize));
        EXPECT_EQ(s->m_strMemoryAddressEntry, QString::fromLatin1(c.boxAddress));
        EXPECT_EQ(s->m_abPhysReqBytes[4], uint8_t(c.sizeLength << 4 | c.addressLength));
    }
    // Empty length boxes store 0: the length byte 00, no field bytes.
    CISODiagSID2CDLG *page = Page();
    page->m_edMemorySizeLength->clear();
    page->m_edMemoryAddressLength->clear();
    page->m_lcMemRows->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("12"), QStringLiteral("34")}));
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->Settings().Value("SUB02_MemorySizeLength"), 0u);
    EXPECT_EQ(s->Settings().Value("SUB02_MemoryAddressLength"), 0u);
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2C, 0x02, 0xF3, 0x00, 0x00}));
}

TEST_F(IsoDefineIdPageTest, TheBoxesShownAndStored)
{
    struct Case {
        const char *serviceId;   // the service's identifier text
        const char *shownId;     // the page's box
        const char *typedId;     // typed before the store
        const char *storedId;    // the service's text after it
        uint8_t hi, lo;          // request bytes 2 and 3
    };
    const Case cases[] = {
        {"F300", "F300", "F300", "F300", 0xF3, 0x00},
        {"1A", "001A", "1", "0001", 0x00, 0x01},
        {"XYZ", "0000", "", "0000", 0x00, 0x00},
        {"0100", "0100", "G1", "0000", 0x00, 0x00},
        {"0100", "0100", "abcd", "ABCD", 0xAB, 0xCD},
    };
    for (const Case &c : cases) {
        s->Settings().Find("DynamicallyDefinedDataId")->text = QString::fromLatin1(c.serviceId);
        s->m_strSourceDataIdEntry = QStringLiteral("F18C");
        s->m_byPositionEntry = 0x0B;
        s->m_byMemorySizeEntry = 0xC1;
        dlg.reset();
        CISODiagSID2CDLG *page = Page();
        EXPECT_EQ(page->m_edDynamicDataId->text(), QString::fromLatin1(c.shownId)) << c.serviceId;
        EXPECT_EQ(page->m_edSourceDataId->text(), QStringLiteral("F18C"));
        EXPECT_EQ(page->m_edPosition->text(), QStringLiteral("0B"));
        EXPECT_EQ(page->m_edIdMemorySize->text(), QStringLiteral("C1"));
        page->m_edDynamicDataId->setText(QString::fromLatin1(c.typedId));
        EXPECT_TRUE(page->StoreToService());
        EXPECT_EQ(s->Settings().Find("DynamicallyDefinedDataId")->text, QString::fromLatin1(c.storedId)) << c.typedId;
        EXPECT_EQ(s->m_abPhysReqBytes[2], c.hi) << c.typedId;
        EXPECT_EQ(s->m_abPhysReqBytes[3], c.lo) << c.typedId;
        EXPECT_EQ(s->m_abFuncReqBytes[3], c.hi) << c.typedId;
        EXPECT_EQ(s->m_abFuncReqBytes[4], c.lo) << c.typedId;
    }
    // The entry boxes go to the entry fields; empty ones give 0.
    CISODiagSID2CDLG *page = Page();
    struct Entry {
        const char *source, *position, *size;
        uint8_t storedPosition, storedSize;
    };
    for (const Entry &e : {Entry{"12", "7", "1F", 0x07, 0x1F}, Entry{"", "", "", 0, 0}}) {
        page->m_edSourceDataId->setText(QString::fromLatin1(e.source));
        page->m_edPosition->setText(QString::fromLatin1(e.position));
        page->m_edIdMemorySize->setText(QString::fromLatin1(e.size));
        EXPECT_TRUE(page->StoreToService());
        EXPECT_EQ(s->m_strSourceDataIdEntry, QString::fromLatin1(e.source));
        EXPECT_EQ(s->m_byPositionEntry, e.storedPosition);
        EXPECT_EQ(s->m_byMemorySizeEntry, e.storedSize);
    }
    // The entry fields are no part of the request.
    EXPECT_EQ(s->m_abPhysReqBytes.size(), 4u);
}

TEST_F(IsoDefineIdPageTest, TheChosenTypeIsStoredWithoutBitSevenAndALineWithoutAColonKeepsIt)
{
    s->m_bySubFunction = 0x81;
    s->m_idRows = {DefineByIdRow{QStringLiteral("F190"), 1, 4}};
    CISODiagSID2CDLG *page = Page();
    EXPECT_EQ(page->m_cbSubFunction->currentText(), QStringLiteral("01:defineByIdentifier"));
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_bySubFunction, 0x01);
    EXPECT_EQ(s->Settings().Value("DefineByIdentifier"), 0x01u);
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2C, 0x01, 0xF3, 0x00, 0xF1, 0x90, 0x01, 0x04}));
    EXPECT_EQ(s->m_abFuncReqBytes[2], 0x01);
    // A line without a colon keeps the type and shows no group.
    Choose(page, "04");
    ExpectShown(Group1(page), false, "04");
    ExpectShown({page->m_btnAdd}, false, "04");
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_bySubFunction, 0x01);
    EXPECT_EQ(s->m_abPhysReqBytes.size(), 8u);
    // No line chosen keeps it too.
    page->m_cbSubFunction->setCurrentIndex(-1);
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_bySubFunction, 0x01);
    Choose(page, "02");
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_bySubFunction, 0x02);
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x2C, 0x02, 0xF3, 0x00, 0x11}));
    s->SaveConfig(FilePath(QStringLiteral("t.cfg")));
    EXPECT_EQ(CfgValue("ISODynamicallyDefineDataIdentifier", "DefineByIdentifier"), QStringLiteral("2"));
}

TEST_F(IsoDefineIdPageTest, RowOrderStaysOverOpeningAndStoring)
{
    s->m_idRows = {DefineByIdRow{QStringLiteral("0003"), 3, 3}, DefineByIdRow{QStringLiteral("0001"), 1, 1},
                   DefineByIdRow{QStringLiteral("0002"), 2, 2}};
    s->m_memRows = {DefineByMemoryRow{QStringLiteral("33"), QStringLiteral("03")},
                    DefineByMemoryRow{QStringLiteral("11"), QStringLiteral("01")},
                    DefineByMemoryRow{QStringLiteral("22"), QStringLiteral("02")}};
    for (int round = 0; round < 3; ++round) {
        dlg.reset();
        CISODiagSID2CDLG *page = Page();
        EXPECT_EQ(Column0(page->m_lcIdRows),
                  (QStringList{QStringLiteral("0003"), QStringLiteral("0001"), QStringLiteral("0002")}));
        EXPECT_EQ(Column0(page->m_lcMemRows), (QStringList{QStringLiteral("33"), QStringLiteral("11"), QStringLiteral("22")}));
        EXPECT_EQ(Row(page->m_lcIdRows, 0), (QStringList{QStringLiteral("0003"), QStringLiteral("3"), QStringLiteral("3")}));
        EXPECT_EQ(Row(page->m_lcMemRows, 2), (QStringList{QStringLiteral("22"), QStringLiteral("02")}));
        EXPECT_TRUE(page->StoreToService());
        ASSERT_EQ(s->m_memRows.size(), 3u);
        EXPECT_EQ(s->m_memRows[0].strMemoryAddress, QStringLiteral("33"));
        EXPECT_EQ(s->m_memRows[1].strMemorySize, QStringLiteral("01"));
        EXPECT_EQ(s->m_memRows[2].strMemoryAddress, QStringLiteral("22"));
        ASSERT_EQ(s->m_idRows.size(), 3u);
        EXPECT_EQ(s->m_idRows[0].strSourceDataId, QStringLiteral("0003"));
        EXPECT_EQ(s->m_idRows[1].byPosition, 1);
        EXPECT_EQ(s->m_idRows[2].byMemorySize, 2);
    }
}

TEST_F(IsoDefineIdPageTest, DeleteTakesTheMarkedRowOfTheChosenTypesList)
{
    s->m_idRows = {DefineByIdRow{QStringLiteral("0001"), 1, 1}, DefineByIdRow{QStringLiteral("0002"), 2, 2}};
    s->m_memRows = {DefineByMemoryRow{QStringLiteral("11"), QStringLiteral("01")},
                    DefineByMemoryRow{QStringLiteral("22"), QStringLiteral("02")}};
    CISODiagSID2CDLG *page = Page();
    // No row ever marked, even with the list focused: nothing.
    page->m_lcIdRows->setFocus(Qt::TabFocusReason);
    page->m_lcIdRows->setCurrentItem(page->m_lcIdRows->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    page->m_btnDelete->click();
    EXPECT_EQ(page->m_lcIdRows->topLevelItemCount(), 2);
    page->m_lcIdRows->topLevelItem(1)->setSelected(true);
    page->m_lcMemRows->topLevelItem(0)->setSelected(true);
    // With the clear type chosen nothing is deleted.
    Choose(page, "03");
    page->OnDelete();
    EXPECT_EQ(page->m_lcIdRows->topLevelItemCount(), 2);
    EXPECT_EQ(page->m_lcMemRows->topLevelItemCount(), 2);
    Choose(page, "01");
    page->m_btnDelete->click();
    EXPECT_EQ(Column0(page->m_lcIdRows), QStringList{QStringLiteral("0001")});
    EXPECT_EQ(page->m_lcMemRows->topLevelItemCount(), 2);
    Choose(page, "02");
    page->m_btnDelete->click();
    EXPECT_EQ(Column0(page->m_lcMemRows), QStringList{QStringLiteral("22")});
    EXPECT_EQ(page->m_lcIdRows->topLevelItemCount(), 1);
    // Nothing reaches the service before the store.
    EXPECT_EQ(s->m_idRows.size(), 2u);
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_idRows.size(), 1u);
    EXPECT_EQ(s->m_memRows.size(), 1u);
}

TEST_F(IsoDefineIdPageTest, ControlsAndTheirLimits)
{
    CISODiagSID2CDLG *page = Page();
    struct Limit {
        CNotifyEdit *box;
        int maxLength;
    };
    for (const Limit &l : {Limit{page->m_edDynamicDataId, 4}, Limit{page->m_edSourceDataId, 4},
                           Limit{page->m_edPosition, 2}, Limit{page->m_edIdMemorySize, 2},
                           Limit{page->m_edMemorySizeLength, 1}, Limit{page->m_edMemoryAddressLength, 1}}) {
        EXPECT_EQ(l.box->maxLength(), l.maxLength);
        EXPECT_TRUE(l.box->m_bUpperCase);
    }
    EXPECT_EQ(page->m_edMemorySize->m_nMode, uint32_t(framework::Serv3BHex));
    EXPECT_EQ(page->m_edMemoryAddress->m_nMode, uint32_t(framework::Serv3BHex));
    EXPECT_EQ(page->m_lcIdRows->headerItem()->text(0), QStringLiteral("Source Data"));
    EXPECT_EQ(page->m_lcIdRows->headerItem()->text(1), QStringLiteral("Position"));
    EXPECT_EQ(page->m_lcIdRows->headerItem()->text(2), QStringLiteral("Memory Size"));
    EXPECT_EQ(page->m_lcMemRows->headerItem()->text(0), QStringLiteral("Memory Address"));
    EXPECT_EQ(page->m_lcMemRows->headerItem()->text(1), QStringLiteral("Memory Size"));
    EXPECT_EQ(page->m_lcIdRows->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(page->m_lcMemRows->selectionBehavior(), QAbstractItemView::SelectRows);
    // The choices sorted.
    QStringList lines;
    for (int i = 0; i < page->m_cbSubFunction->count(); ++i)
        lines << page->m_cbSubFunction->itemText(i);
    EXPECT_EQ(lines.size(), 4);
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    EXPECT_EQ(page->m_btnAdd->text(), QStringLiteral("&Add"));
    EXPECT_EQ(page->m_btnDelete->text(), QStringLiteral("&Delete"));
}

TEST_F(IsoDefineIdPageTest, ControlsLieInsideThePageAndTheirGroupWithoutOverlapping)
{
    for (uint8_t type : {0x01, 0x02}) {
        s->m_bySubFunction = type;
        dlg.reset();
        CISODiagSID2CDLG *page = Page();
        QGroupBox *frame = type == 1 ? page->m_grpById : page->m_grpByMemory;
        const QList<QWidget *> group = type == 1 ? Group1(page) : Group2(page);
        QList<QWidget *> shown;
        for (QWidget *w : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden() && w != frame)
                shown << w;
        for (QWidget *w : shown) {
            const char *name = w->metaObject()->className();
            EXPECT_TRUE(page->rect().contains(w->geometry())) << int(type) << " " << name;
            // A group's own controls sit inside its frame; the others outside it.
            EXPECT_EQ(frame->geometry().contains(w->geometry()), group.contains(w)) << int(type) << " " << name;
            for (QWidget *o : shown) {
                if (o != w) {
                    EXPECT_FALSE(w->geometry().intersects(o->geometry()))
                        << int(type) << " " << name << " / " << o->metaObject()->className();
                }
            }
        }
        // Each label stands left of its box.
        const QList<std::pair<QWidget *, QWidget *>> pairs =
            type == 1 ? QList<std::pair<QWidget *, QWidget *>>{{page->m_lblSourceDataId, page->m_edSourceDataId},
                                                               {page->m_lblPosition, page->m_edPosition},
                                                               {page->m_lblIdMemorySize, page->m_edIdMemorySize}}
                      : QList<std::pair<QWidget *, QWidget *>>{
                            {page->m_lblMemorySizeLength, page->m_edMemorySizeLength},
                            {page->m_lblMemoryAddressLength, page->m_edMemoryAddressLength},
                            {page->m_lblMemorySize, page->m_edMemorySize},
                            {page->m_lblMemoryAddress, page->m_edMemoryAddress}};
        for (const auto &[label, box] : pairs) {
            EXPECT_LT(label->geometry().right(), box->geometry().left());
            EXPECT_TRUE(label->geometry().top() < box->geometry().bottom() &&
                        box->geometry().top() < label->geometry().bottom());
        }
    }
}

TEST_F(IsoDefineIdPageTest, TheListsColumnsAndTheOrderOfTheControls)
{
    CISODiagSID2CDLG *page = Page();
    EXPECT_EQ(page->m_lcIdRows->header()->sectionSize(0), 120);
    EXPECT_EQ(page->m_lcIdRows->header()->sectionSize(1), 85);
    EXPECT_EQ(page->m_lcIdRows->header()->sectionSize(2), 120);
    EXPECT_EQ(page->m_lcMemRows->header()->sectionSize(0), 150);
    EXPECT_EQ(page->m_lcMemRows->header()->sectionSize(1), 150);
    // Tab goes through the shown controls in the template's order.
    struct Case {
        const char *line;
        QList<QWidget *> order;
    };
    const Case cases[] = {
        {"01",
         {page->m_cbSubFunction, page->m_edDynamicDataId, page->m_edSourceDataId, page->m_edPosition,
          page->m_edIdMemorySize, page->m_lcIdRows, page->m_btnAdd, page->m_btnDelete, page->m_chkTesterPresent}},
        {"02",
         {page->m_cbSubFunction, page->m_edDynamicDataId, page->m_edMemorySizeLength, page->m_edMemoryAddressLength,
          page->m_edMemorySize, page->m_edMemoryAddress, page->m_lcMemRows, page->m_btnAdd, page->m_btnDelete,
          page->m_chkTesterPresent}},
    };
    for (const Case &c : cases) {
        Choose(page, c.line);
        for (int i = 1; i < c.order.size(); ++i) {
            c.order[i - 1]->setFocus(Qt::OtherFocusReason);
            ASSERT_EQ(dlg->focusWidget(), c.order[i - 1]) << c.line << " " << i;
            // A record box takes Tab as a character of its own: its focus moves on as the dialog's would.
            if (qobject_cast<CServ3BEdit *>(c.order[i - 1]) != nullptr) {
                // The next tab stop of the focus chain outside the box's own parts.
                QWidget *next = c.order[i - 1]->nextInFocusChain();
                while (c.order[i - 1]->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus) ||
                       !next->isVisibleTo(page))
                    next = next->nextInFocusChain();
                EXPECT_EQ(next, c.order[i]) << c.line << " " << i;
            } else {
                QTest::keyClick(c.order[i - 1], Qt::Key_Tab);
                EXPECT_EQ(dlg->focusWidget(), c.order[i]) << c.line << " " << i;
            }
        }
    }
}

TEST_F(IsoDefineIdPageTest, FillingAgainShowsTheServicesRowsOnce)
{
    s->m_idRows = {DefineByIdRow{QStringLiteral("F190"), 1, 4}};
    s->m_memRows = {DefineByMemoryRow{QStringLiteral("12"), QStringLiteral("10")}};
    CISODiagSID2CDLG *page = Page();
    AddById(page, "0002", "2", "2");
    page->FillFromService();
    EXPECT_EQ(Column0(page->m_lcIdRows), QStringList{QStringLiteral("F190")});
    EXPECT_EQ(Column0(page->m_lcMemRows), QStringList{QStringLiteral("12")});
    // Rows shown from the service have the source column right-aligned too.
    EXPECT_EQ(page->m_lcIdRows->topLevelItem(0)->textAlignment(0) & Qt::AlignRight, int(Qt::AlignRight));
    EXPECT_EQ(page->m_cbSubFunction->count(), 4);
}

TEST_F(IsoDefineIdPageTest, WithoutAChosenLineNoGroupAndAddDoesNothing)
{
    CISODiagSID2CDLG *page = Page();
    page->m_cbSubFunction->setCurrentIndex(-1);
    EXPECT_EQ(page->ChosenType(), 0);
    ExpectShown(Group1(page), false, "none chosen");
    ExpectShown(Group2(page), false, "none chosen");
    AddById(page, "0001", "1", "1");
    AddByMemory(page, "12", "10");
    EXPECT_EQ(page->m_lcIdRows->topLevelItemCount(), 0);
    EXPECT_EQ(page->m_lcMemRows->topLevelItemCount(), 0);
}

TEST_F(IsoDefineIdPageTest, TheChoicesAreSortedWhateverTheirKeys)
{
    Remake({}, "[ISO2C-DefineByIdentifier]\n01=03:clear\n02=01:defineByIdentifier\n05=02:defineByMemoryAddress\n");
    CISODiagSID2CDLG *page = Page();
    QStringList lines;
    for (int i = 0; i < page->m_cbSubFunction->count(); ++i)
        lines << page->m_cbSubFunction->itemText(i);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("01:defineByIdentifier"), QStringLiteral("02:defineByMemoryAddress"),
                                  QStringLiteral("03:clear")}));
    EXPECT_EQ(page->m_cbSubFunction->currentIndex(), 0);
}

TEST_F(IsoDefineIdPageTest, APageWithoutItsServiceLimitsTheMemoryBoxesToOneByte)
{
    CISODiagSID2C *kept = d->m_pISODiagSID2C;
    d->m_pISODiagSID2C = nullptr;
    {
        CISODiagSID2CDLG page;
        page.show();
        for (CServ3BEdit *box : {page.m_edMemorySize, page.m_edMemoryAddress}) {
            Type(box, QStringLiteral("123"));
            EXPECT_EQ(box->toPlainText(), QStringLiteral("12"));
        }
        EXPECT_TRUE(page.StoreToService());
    }
    d->m_pISODiagSID2C = kept;
}
