// The LIN frame panel: its byte fields in both number forms with their checks, the diagnostic frames' NAD byte and
// its check, and the signal list decoded from and encoded into the frame data.
#include "LinViewFixture.h"
#include "framework/ui/controls/ListColumnWidths.h"

#include "../harness/TestMain.h"
#include "framework/ui/controls/LinComboListCtrl.h"
#include "framework/ui/controls/LinInPlaceEditors.h"
#include "platform/ResString.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTest>

using namespace lin_view_test;
using testing_support::Messages;

namespace {

// Gives the tests short ways into the frame panel of the open view and into the parser that feeds
// it. A test loads the cluster, changes parser data where it needs to, then opens the view and
// selects an item. Frame data set before opening is what the panel shows first, and later edits go
// through the panel's own fields and handlers. Checks then compare the field texts with the bytes
// stored in the parser's frame, so both ends of a conversion are covered.
class LinFrameInfoTest : public LinViewTest {
protected:
    CFrameInfo *Panel() const { return view->m_pFrameInfo; }
    QLineEdit *Field(int i) const { return Panel()->m_apBytes[i]; }
    LdfFrame *Frame(const char *name) const
    {
        return LdfParserOfChannel(kIndex).FrameByName(QString::fromLatin1(name));
    }
    // The signal is found by the exact text of column 0 rather than by a fixed row, so the tests
    // do not depend on the sort order. A signal that is not listed gives -1.
    int RowOf(const char *signal) const
    {
        for (int r = 0; r < Panel()->m_pList->rowCount(); ++r)
            if (Panel()->m_pList->CellText(r, 0) == QLatin1String(signal))
                return r;
        return -1;
    }
    QString Cell(const char *signal, int column) const { return Panel()->m_pList->CellText(RowOf(signal), column); }
    // The user's edit of a Data cell, as the list's in-place editor reports it.
    void Edit(const char *signal, const QString &text)
    {
        const int row = RowOf(signal);
        // ASSERT_GE returns from this helper alone, not from the calling test. It keeps a row of
        // -1 from reaching the cell calls below.
        ASSERT_GE(row, 0) << signal;
        // The text has to be in the cell before the handler runs, because the handler receives
        // just the row number and no text.
        Panel()->m_pList->SetCellText(row, 2, text);
        Panel()->OnLinListCellEdited(row);
    }
};

TEST_F(LinFrameInfoTest, AFrameOfTwoBytesShowsThemAndTheRestAsZeroDisabled)
{
    Lin22();
    // Set before Open() so that the view starts from these bytes: 0x11 reads 17 and 0xC8 reads 200
    // in decimal form.
    Frame("LSM_Frm1")->initialData = QByteArray("\x11\xC8", 2);
    Open();
    Select(QStringLiteral("CH10/LSM/LSM_Frm1"));
    EXPECT_EQ(Byte(0), QStringLiteral("17"));
    EXPECT_EQ(Byte(1), QStringLiteral("200"));
    // The row of bytes: its label before the fields, each field under its number.
    auto *grid = qobject_cast<QGridLayout *>(Field(0)->parentWidget()->layout());
    ASSERT_NE(grid, nullptr);
    // itemAtPosition() returns null for an empty grid cell. The placeholder text turns that, or a
    // widget of another type, into a readable mismatch.
    const auto labelAt = [grid](int row, int column) {
        const QLayoutItem *item = grid->itemAtPosition(row, column);
        const auto *label = item ? qobject_cast<const QLabel *>(item->widget()) : nullptr;
        return label ? label->text() : QStringLiteral("(no label)");
    };
    EXPECT_EQ(labelAt(1, 0), QStringLiteral("Data Bytes:"));
    // Column 0 belongs to the row's label, so byte i sits in column i + 1: the first field is
    // under "01" and the eighth under "08".
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(labelAt(0, i + 1), QString::asprintf("%02d", i + 1));
        EXPECT_EQ(grid->itemAtPosition(1, i + 1)->widget(), Field(i)) << i;
    }
    // LSM_Frm1 has a length of 2, so fields 0 and 1 are enabled. The six others still show a zero,
    // which becomes "00" after the switch to hexadecimal.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Field(i)->isEnabled(), i < 2) << i;
        if (i >= 2) {
            EXPECT_EQ(Byte(i), QStringLiteral("0")) << i;
        }
    }
    view->m_pHex->click();
    EXPECT_EQ(Byte(0), QStringLiteral("11"));
    EXPECT_EQ(Byte(1), QStringLiteral("C8"));
    EXPECT_EQ(Byte(5), QStringLiteral("00"));
    EXPECT_EQ(Frame("LSM_Frm1")->data[1], 0xC8); // the conversion stores the same values
    // Selected again in hexadecimal form.
    Select(QStringLiteral("CH10/LSM/LSM_Frm2"));
    // Going away and back fills the fields from the frame while the hexadecimal radio is on, a
    // different route from the click above, which converts texts already shown.
    Select(QStringLiteral("CH10/LSM/LSM_Frm1"));
    EXPECT_EQ(Byte(1), QStringLiteral("C8"));
    EXPECT_EQ(Byte(7), QStringLiteral("00"));
}

TEST_F(LinFrameInfoTest, ByteFieldChecksInBothForms)
{
    struct Case {
        const char *what;
        bool hex;
        const char *typed; // keys typed into a selected field
        const char *field;
        uint8_t stored;
        unsigned message; // 0: none
    };
    // The keys arrive one at a time. For "300" the texts 3 and 30 pass, then 300 exceeds 255, so
    // the field becomes 255 with one message. For "4x" the x is refused and 4 stays. A lone "-"
    // leaves 0 in the field. Hexadecimal digits keep the case they were typed in: "aF" stays "aF"
    // and is stored as 0xAF.
    const Case cases[] = {
        {"decimal above 255", false, "300", "255", 255, 64186},
        {"decimal in range", false, "42", "42", 42, 0},
        {"a letter in decimal", false, "4x", "4", 4, 64188},
        {"a sign in decimal", false, "-", "0", 0, 64188},
        {"hexadecimal digits", true, "aF", "aF", 0xAF, 0},
        {"a letter beyond F", true, "1G", "1", 0x01, 64188},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cluster and the view are set up anew for each case and the view is dropped at the
        // end of the loop, so a case does not start from the number form or the bytes of the one
        // before it.
        Lin22();
        Open();
        Select(QStringLiteral("CH10/LSM/LSM_Frm1"));
        if (c.hex)
            view->m_pHex->click();
        // Cleared after the selection and the form change, so that the list below holds just what
        // the typing caused.
        Messages().Clear();
        // With the shown text selected, the first key replaces it. Without this the digits would
        // be added to the "0" already there.
        Field(0)->selectAll();
        QTest::keyClicks(Field(0), QString::fromLatin1(c.typed));
        EXPECT_EQ(Byte(0), QString::fromLatin1(c.field));
        EXPECT_EQ(Frame("LSM_Frm1")->data[0], c.stored);
        // The whole list is compared, so a message raised twice fails as well as a missing one.
        EXPECT_EQ(Messages().Ids(), c.message != 0 ? QList<unsigned>{c.message} : QList<unsigned>{});
        view.reset();
    }
    // The texts are checked by identifier on their own. None of the cases above raises 64187, so
    // this is where its wording is covered.
    EXPECT_EQ(platform::ResString(64186), QStringLiteral("DataByte value can not be more than 255"));
    EXPECT_EQ(platform::ResString(64187), QStringLiteral("DataByte value can not be more than FF"));
    EXPECT_EQ(platform::ResString(64188), QStringLiteral("Invalid Entry"));
}

TEST_F(LinFrameInfoTest, AClearedFieldBecomesZeroInItsForm)
{
    for (bool hex : {false, true}) {
        Lin22();
        // The second byte starts as 0x22, so the zero expected below can come from nothing but the
        // clearing.
        Frame("LSM_Frm1")->initialData = QByteArray("\x11\x22", 2);
        Open();
        Select(QStringLiteral("CH10/LSM/LSM_Frm1"));
        if (hex)
            view->m_pHex->click();
        Field(1)->clear();
        EXPECT_EQ(Byte(1), hex ? QStringLiteral("00") : QStringLiteral("0"));
        EXPECT_EQ(Frame("LSM_Frm1")->data[1], 0);
        view.reset();
    }
}

TEST_F(LinFrameInfoTest, HexAndBackConvertTheIdentifiersButNotTheLength)
{
    Lin22();
    Open();
    Select(QStringLiteral("CH10/RSM/RSM_Frm2")); // identifier 5, protected 0x85, length 1
    CFrameInfo *p = Panel();
    EXPECT_EQ(p->m_pFrameId->text(), QStringLiteral("5"));
    // The protected identifier adds two parity bits above the six identifier bits. For 5 (binary
    // 000101) the lower parity bit is 0 and the upper, inverted one is 1, which gives 0x80 + 0x05
    // = 0x85 = 133.
    EXPECT_EQ(p->m_pProtectedId->text(), QStringLiteral("133"));
    view->m_pHex->click();
    EXPECT_EQ(p->m_pFrameId->text(), QStringLiteral("05"));
    EXPECT_EQ(p->m_pProtectedId->text(), QStringLiteral("85"));
    // The global text follows the field into the new form, so code that reads the global sees "85"
    // and not "133".
    EXPECT_EQ(g_strLinProtectedId, QStringLiteral("85"));
    EXPECT_EQ(p->m_pLength->text(), QStringLiteral("1"));
    // A second click must not convert again. If "85" were read as decimal it would turn into "55",
    // and the later return to decimal would give 85 instead of the 133 expected there.
    view->m_pHex->click(); // already hexadecimal
    EXPECT_EQ(p->m_pFrameId->text(), QStringLiteral("05"));
    view->m_pDecimal->click();
    EXPECT_EQ(p->m_pFrameId->text(), QStringLiteral("5"));
    EXPECT_EQ(g_strLinFrameId, QStringLiteral("5"));
    EXPECT_EQ(p->m_pProtectedId->text(), QStringLiteral("133"));
    EXPECT_EQ(p->m_pLength->text(), QStringLiteral("1"));
}

// "&Update" makes the enabled bytes the frame's initial data and marks it loaded, also without a device to send to.
TEST_F(LinFrameInfoTest, UpdateKeepsTheEditedBytesAsTheInitialData)
{
    Lin22();
    Open();
    Select(QStringLiteral("CH10/LSM/LSM_Frm1"));
    // The view opens in decimal form, so 18 and 52 are the 0x12 and 0x34 expected in the initial
    // data.
    Field(0)->setText(QStringLiteral("18"));
    Field(1)->setText(QStringLiteral("52"));
    LdfFrame *f = Frame("LSM_Frm1");
    // Put to 0 first, so that the 1 found afterwards is known to come from SendFrameData().
    f->uploaded = 0;
    Panel()->SendFrameData(0);
    EXPECT_EQ(f->initialData, QByteArray("\x12\x34", 2));
    EXPECT_EQ(f->uploaded, 1);
    // Reopened, the view shows them again.
    view.reset();
    Open();
    Select(QStringLiteral("CH10/LSM/LSM_Frm1"));
    // Building the view puts the frame's data back to its initial data, so 52 can appear here only
    // if the update stored it there.
    EXPECT_EQ(Byte(1), QStringLiteral("52"));
}

TEST_F(LinFrameInfoTest, AFrameOfANodeNotEmulatedCannotBeEdited)
{
    // The arguments are the emulate flags of CEM, LSM and RSM in that order, so RSM is the one
    // node not emulated.
    Lin22(1, 1, 0);
    Open();
    Select(QStringLiteral("CH10/RSM/RSM_Frm1"));
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(Field(i)->isEnabled()) << i;
    // Column 2 is the Data column. It has to be locked along with the byte fields, because an edit
    // there would rewrite the same bytes.
    EXPECT_TRUE(Panel()->m_pList->IsColumnReadOnly(2));
    // Returning to an emulated node's frame must unlock both again: the state is set for the
    // selected frame, not just switched off once.
    Select(QStringLiteral("CH10/LSM/LSM_Frm1"));
    EXPECT_TRUE(Field(0)->isEnabled());
    EXPECT_FALSE(Panel()->m_pList->IsColumnReadOnly(2));
}

TEST_F(LinFrameInfoTest, MoreThanEightBytesShowAsEight)
{
    Lin22();
    // Nine is one more than the number of byte fields. The length text still tells the real 9,
    // while enabling, filling and converting must stop at the eighth field.
    Frame("LSM_Frm1")->length = 9;
    Open();
    Select(QStringLiteral("CH10/LSM/LSM_Frm1"));
    EXPECT_EQ(Panel()->m_pLength->text(), QStringLiteral("9"));
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(Field(i)->isEnabled()) << i;
    view->m_pHex->click();
    EXPECT_EQ(Byte(7), QStringLiteral("00"));
}

// The diagnostic request shows the NAD the parse gave it in its first byte.
TEST_F(LinFrameInfoTest, TheMasterRequestShowsTheFirstNodesNadAndIsEditable)
{
    Emulate(kIndex, "ecubus__2.1.ldf", {Node("SeatECU      (Master)", 1), Node("Motor1", 1)});
    CFrameInfo panel;
    // The panel stands alone here, without a view or tree, so the test fills in the globals that
    // selecting an item would otherwise set. They must be in place before ShowFrameInfo(), which
    // takes its input from them.
    g_nLinChannel = kIndex;
    g_bLinViewReload = 1;
    g_strLinSelText = QStringLiteral("MasterReq");
    g_strLinFrameLength = QStringLiteral("8");
    g_bPublisherEmulated = 1;
    panel.ShowFrameInfo();
    EXPECT_EQ(panel.m_apBytes[0]->text(), QStringLiteral("2")); // Motor1, first in name order
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(panel.m_apBytes[i]->isEnabled()) << i;
    EXPECT_EQ(panel.m_pList->rowCount(), 0);
    // The edit has to reach the diagnostic frame, which the parser finds with DiagnosticByName()
    // and not among the ordinary frames.
    panel.m_apBytes[1]->setText(QStringLiteral("180"));
    EXPECT_EQ(LdfParserOfChannel(kIndex).DiagnosticByName(QStringLiteral("MasterReq"))->data[1], 180);
}

TEST_F(LinFrameInfoTest, TheFirstByteMustBeASupportedNad)
{
    struct Case {
        uint32_t nadA, nadB;
        bool hex;
        const char *first;
        const char *message; // empty: accepted
    };
    // The typed value is compared as a number: "0A" in hexadecimal is 10 and is accepted. The
    // message lists the NADs in the current form, so 10 and 11 read "a  b" there. In the last case
    // 200 is refused although Motor2 has it, because it lies above 127 and is left out of the
    // list.
    const Case cases[] = {
        {2, 3, false, "16", "Supported NAD's in First Byte are 2  3  "},
        {2, 3, true, "10", "Supported NAD's in First Byte are 2  3  "},
        {10, 11, false, "16", "Supported NAD's in First Byte are 10  11  "},
        {10, 11, true, "10", "Supported NAD's in First Byte are a  b  "},
        {10, 11, false, "11", ""},
        {10, 11, true, "0A", ""},
        {10, 200, false, "200", "Supported NAD's in First Byte are 10  "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first);
        Emulate(kIndex, "ecubus__2.1.ldf", {Node("SeatECU      (Master)", 1), Node("Motor1", 1)});
        LDFParser &p = LdfParserOfChannel(kIndex);
        p.nodes[QStringLiteral("Motor1")].configuredNad = c.nadA;
        p.nodes[QStringLiteral("Motor2")].configuredNad = c.nadB;
        // A request whose first byte is 0 shows empty, disabled fields. Any other value keeps it
        // editable, and 1 is none of the NADs used in the cases.
        p.DiagnosticByName(QStringLiteral("MasterReq"))->initialData[0] = 1;
        Open();
        Select(QStringLiteral("CH10/SeatECU  (Master)/MasterReq"));
        if (c.hex)
            view->m_pHex->click();
        Field(0)->setText(QString::fromLatin1(c.first));
        // Cleared after the text is set, so that the messages counted come from the check alone.
        Messages().Clear();
        const bool accepted = Panel()->CheckDiagNad();
        EXPECT_EQ(accepted, *c.message == 0);
        EXPECT_EQ(Messages().Texts(), *c.message == 0 ? QStringList{} : QStringList{QString::fromLatin1(c.message)});
        // Update refuses it the same way and stores nothing.
        Messages().Clear();
        // The update runs the NAD check itself: a refused byte gives one message again and leaves
        // the frame's sent mark at 0.
        Panel()->SendFrameData(10);
        EXPECT_EQ(p.DiagnosticByName(QStringLiteral("MasterReq"))->sent, accepted ? 1 : 0);
        EXPECT_EQ(Messages().Count(), accepted ? 0 : 1);
        view.reset();
    }
    // Any other frame: refused without a message.
    Lin22();
    Open();
    Select(QStringLiteral("CH10/LSM/LSM_Frm1"));
    Messages().Clear();
    EXPECT_FALSE(Panel()->CheckDiagNad());
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(LinFrameInfoTest, TheSignalListColumnsAndRows)
{
    Lin22();
    // 0x05 is binary 101. LSMerror takes bit 0 and gives 1, and IntTest takes bits 1 and 2 and
    // gives binary 10, which is 2.
    Frame("LSM_Frm2")->initialData = QByteArray("\x05", 1); // LSMerror 1, IntTest 2
    Open();
    Select(QStringLiteral("CH10/LSM/LSM_Frm2"));
    CLinComboListCtrl *list = Panel()->m_pList;
    // An assertion rather than an expectation, since the loop below dereferences the header item
    // of seven columns.
    ASSERT_EQ(list->columnCount(), 7);
    const char *titles[] = {"Signal Name", "Type", "Data", "Lower Limit", "Upper Limit", "Resolution",
                            "Unit Descripiton"};
    // The given widths, or the heading's own where it needs more ("Lower Limit" in 50 pixels would be cut).
    const int widths[] = {200, 40, 100, 50, 50, 100, 200};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(list->horizontalHeaderItem(c)->text(), QString::fromLatin1(titles[c]));
        EXPECT_EQ(list->columnWidth(c), std::max(widths[c], framework::HeaderTextWidth(list, c))) << c;
    }
    EXPECT_GT(list->columnWidth(3), 50) << "the heading needs more than the given width";
    EXPECT_EQ(list->columnWidth(0), 200) << "a heading that fits keeps the given width";
    EXPECT_FALSE(list->horizontalHeader()->sectionsClickable()); // the header does not sort
    ASSERT_EQ(list->rowCount(), 2);
    // Rows come in name order, not in bit order. A numeric signal shows six decimals and its
    // limits, while an enumerated one such as LSMerror shows its entry's text and leaves the lower
    // limit empty.
    EXPECT_EQ(list->CellText(0, 0), QStringLiteral("IntTest"));
    EXPECT_EQ(list->CellText(0, 1), QStringLiteral("UNM"));
    EXPECT_EQ(list->CellText(0, 2), QStringLiteral("2.000000"));
    EXPECT_EQ(list->CellText(0, 4), QStringLiteral("3.000000"));
    EXPECT_EQ(list->CellText(1, 0), QStringLiteral("LSMerror"));
    EXPECT_EQ(list->CellText(1, 2), QStringLiteral("error"));
    EXPECT_TRUE(list->CellText(1, 3).isEmpty());
    // The diagnostic frames list no signal.
    Emulate(kIndex, "ecubus__2.1.ldf", {Node("SeatECU      (Master)", 1)});
    Open();
    Select(QStringLiteral("CH10/SeatECU  (Master)/MasterReq"));
    EXPECT_EQ(Panel()->m_pList->rowCount(), 0);
}

TEST_F(LinFrameInfoTest, AByteChangeRedecodesTheRowsAndAnUnknownValueShowsEmpty)
{
    Lin22();
    Open();
    Select(QStringLiteral("CH10/LSM/LSM_Frm2"));
    EXPECT_EQ(Cell("LSMerror", 2), QStringLiteral("OK"));
    // 7 is binary 111, so LSMerror reads 1 ("error") and IntTest reads 3. One byte change has to
    // refresh both rows.
    Field(0)->setText(QStringLiteral("7"));
    EXPECT_EQ(Cell("LSMerror", 2), QStringLiteral("error"));
    EXPECT_EQ(Cell("IntTest", 2), QStringLiteral("3.000000"));
    // LSM_Frm1's light value: 1 to 254 are the range's texts, 0 and 255 listed.
    Select(QStringLiteral("CH10/LSM/LSM_Frm1"));
    // The light value sits in the second byte of LSM_Frm1, hence Field(1). 255 has a listed text,
    // which is shown instead of a computed number.
    Field(1)->setText(QStringLiteral("255"));
    EXPECT_EQ(Cell("LeftIntLightsSwitch", 2), QStringLiteral("error"));
    Field(1)->setText(QStringLiteral("3"));
    EXPECT_EQ(Cell("LeftIntLightsSwitch", 2), QStringLiteral("103 lux")); // 3 x 1 + 100
}

TEST_F(LinFrameInfoTest, AnEnumeratedValueNoEntryHasIsEmptyAtDisplayAndAfterAByteChange)
{
    Lin22();
    LDFParser &p = LdfParserOfChannel(kIndex);
    // ErrorEncoding knows 0 and 1; a 2-bit LSMerror may hold 2.
    p.signalTable[QStringLiteral("LSMerror")].length = 2;
    // IntTest normally starts at bit 1, which the widened LSMerror now covers. It is cut to one
    // bit and moved to bit 4 so that the two signals do not overlap.
    p.signalTable[QStringLiteral("IntTest")].length = 1;
    p.FrameByName(QStringLiteral("LSM_Frm2"))->signalOffsets[QStringLiteral("IntTest")] = 4;
    Frame("LSM_Frm2")->initialData = QByteArray("\x02", 1);
    Open();
    Select(QStringLiteral("CH10/LSM/LSM_Frm2"));
    EXPECT_EQ(Cell("LSMerror", 2), QString());
    // A known value in between fills the cell, so the empty text after the next change shows that
    // the old text was removed and not merely left empty.
    Field(0)->setText(QStringLiteral("1"));
    EXPECT_EQ(Cell("LSMerror", 2), QStringLiteral("error"));
    Field(0)->setText(QStringLiteral("2"));
    EXPECT_EQ(Cell("LSMerror", 2), QString());
}

TEST_F(LinFrameInfoTest, ASignalEditRewritesTheBytesButNotTheOtherRows)
{
    Lin22();
    Open();
    Select(QStringLiteral("CH10/LSM/LSM_Frm2"));
    EXPECT_EQ(Cell("IntTest", 2), QStringLiteral("0.000000"));
    Edit("LSMerror", QStringLiteral("error"));
    EXPECT_EQ(Frame("LSM_Frm2")->data[0], 0x01);
    EXPECT_EQ(Byte(0), QStringLiteral("1"));
    // IntTest starts at bit 1: 3 shifted left by one is 6, and with LSMerror's bit 0 kept the byte
    // is 0x07.
    Edit("IntTest", QStringLiteral("3.000000"));
    EXPECT_EQ(Frame("LSM_Frm2")->data[0], 0x07);
    EXPECT_EQ(Byte(0), QStringLiteral("7"));
    EXPECT_EQ(Cell("LSMerror", 2), QStringLiteral("error")); // as it was, not decoded again
    // Above the upper limit: the limit is taken and shown.
    Edit("IntTest", QStringLiteral("9.000000"));
    EXPECT_EQ(Cell("IntTest", 2), QStringLiteral("3.000000"));
    EXPECT_EQ(Frame("LSM_Frm2")->data[0], 0x07);
    // A text no entry has encodes nothing.
    Edit("LSMerror", QStringLiteral("broken"));
    EXPECT_EQ(Frame("LSM_Frm2")->data[0], 0x07);
    // The edited cell keeps the typed number; the rewritten bytes do not decode the row again.
    Edit("IntTest", QStringLiteral("2.5"));
    EXPECT_EQ(Frame("LSM_Frm2")->data[0], 0x05);
    EXPECT_EQ(Byte(0), QStringLiteral("5"));
    EXPECT_EQ(Cell("IntTest", 2), QStringLiteral("2.500000"));
}

// Typed into the cell's editor, a number above the upper limit becomes the limit in the editor and in the cell.
TEST_F(LinFrameInfoTest, TheEditorShowsTheLimitForANumberAboveIt)
{
    Lin22();
    Open();
    // isVisible() is true for a child only while its parents are shown, so the editor check below
    // needs the view on screen.
    view->show();
    Select(QStringLiteral("CH10/LSM/LSM_Frm2"));
    CLinComboListCtrl *list = Panel()->m_pList;
    const int row = RowOf("IntTest");
    ASSERT_GE(row, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 2)).center());
    CLinInPlaceEdit *edit = CLinInPlaceEdit::GetInstance();
    ASSERT_TRUE(edit->isVisible());
    ASSERT_EQ(edit->text(), QStringLiteral("0.000000"));
    // The limit applies at the key press itself, without Enter or a change of focus. The cell and
    // the frame follow at once: 3 shifted left by one gives 0x06, with LSMerror still 0.
    QTest::keyClicks(edit, QStringLiteral("9"));
    EXPECT_EQ(edit->text(), QStringLiteral("3.000000"));
    EXPECT_EQ(Cell("IntTest", 2), QStringLiteral("3.000000"));
    EXPECT_EQ(Frame("LSM_Frm2")->data[0], 0x06);
    EXPECT_EQ(Byte(0), QStringLiteral("6"));
}

TEST_F(LinFrameInfoTest, TheDropDownListsTheRowsEntriesOnlyWithTheFocusInTheList)
{
    Lin22();
    Open();
    Select(QStringLiteral("CH10/LSM/LSM_Frm2"));
    const int row = RowOf("LSMerror");
    // The list starts with an entry so that an empty result shows the handler cleared it.
    // Otherwise a handler that does nothing would pass.
    QStringList items{QStringLiteral("stale")};
    view->m_pTree->setFocus();
    Panel()->OnLinListGetItems(row, &items);
    EXPECT_TRUE(items.isEmpty());
    Panel()->m_pList->setFocus();
    Panel()->OnLinListGetItems(row, &items);
    EXPECT_EQ(items, (QStringList{QStringLiteral("OK"), QStringLiteral("error")}));
    // The frame has two rows, so row 7 does not exist. The entries left from the call before must
    // be removed here too.
    Panel()->OnLinListGetItems(7, &items);
    EXPECT_TRUE(items.isEmpty());
}

TEST_F(LinFrameInfoTest, EnterAndEscapeLeaveThePanelOpen)
{
    Lin22();
    Open();
    view->show();
    Select(QStringLiteral("CH10/LSM/LSM_Frm2"));
    // Escape closes a plain QDialog and Return can press its default button. Inside the view
    // neither key may hide the panel.
    QTest::keyClick(Panel(), Qt::Key_Escape);
    QTest::keyClick(Panel(), Qt::Key_Return);
    EXPECT_TRUE(Panel()->isVisible());
}

} // namespace
