// Add New Frame and Edit Data Manually of the transmit frame table through the Edit Manually dialog.
#include "TransmitViewTestSupport.h"

#include "app/CmdUI.h"
#include "app/TavorlinApp.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/LedButton.h"
#include "mainframe/MainFrameState.h"
#include "monitor/ui/InPlaceView.h"
#include "shell/DocTemplate.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/RawEdit.h"
#include "transmit/ui/TransmitView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace transmit_test;

namespace {

// Fixture for the offline transmit table with three channels on three different cards. The
// protocol a test picks in the dialog has to fit one of these cards, so CAN, LIN and J1850 rows
// can be added without further setup.
class RawEditTest : public OfflineTableTest {
protected:
    void SetUp() override
    {
        // The base fixture runs first, so the channel setup below is laid over the state it leaves
        // and not overwritten by it.
        OfflineTableTest::SetUp();
        CTavorlinApp &app = TheApp();
        // Bit n of the mask stands for the n-th channel, so 0x7 puts CH#A to CH#C in use. The card
        // names below are indexed the same way.
        app.m_nChannelMask = 0x7; // CH#A CAN, CH#B LIN-08, CH#C HBCC
        app.m_astrCardTypeName[0] = QStringLiteral("VX-CAN-SJA1000SW");
        app.m_astrCardTypeName[1] = QStringLiteral("VX-LIN-08");
        app.m_astrCardTypeName[2] = QStringLiteral("VX-HBCC");
    }
};

// Picks an entry as a user would. A missing text fails the test, but ASSERT returns from this
// helper alone, so the calling runner carries on with the box unchanged.
void Choose(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    // setCurrentIndex does not raise textActivated, which Qt keeps for choices made by the user,
    // so it is raised by hand to reach the handlers that listen for it.
    emit box->textActivated(text);
}

// Fills the data fields from the first one on. An empty string leaves its field blank, which is
// how a test types a gap between bytes. The list must not be longer than the dialog's row of
// fields, as the index is not checked here.
void TypeData(CRawEdit &d, const QStringList &bytes)
{
    for (int i = 0; i < bytes.size(); ++i) {
        d.m_editData[size_t(i)]->clear();
        d.m_editData[size_t(i)]->setText(bytes[i]);
    }
}

// A runner that types a frame and presses OK once; the dialog's result is returned.
RawEditRunner Typing(const QString &protocol, const QString &type, const QString &id, const QString &count,
                     const QStringList &bytes, bool decimal = false)
{
    // Captured by copy, because the runner is called after Typing has returned and its arguments
    // are gone.
    return [=](CRawEdit &d) {
        Choose(d.m_cbProtocol, protocol);
        Choose(d.m_cbFrameType, type);
        // The base is switched before the identifier is typed, because the click converts what the
        // fields already hold. "2047" typed first would be read as hexadecimal and turned into
        // 8263.
        if (decimal) {
            d.m_rbDec->click();
        }
        d.m_editFrameId->setText(id);
        // The count comes before the bytes, since choosing a smaller count empties the fields
        // beyond it.
        Choose(d.m_cbDataCount, count);
        TypeData(d, bytes);
        // OK is pressed a single time. If the entry is refused the dialog stays open, and the
        // runner still returns with the result as it stands, so a refused entry cannot hang the
        // test.
        d.OnOK();
        return d.result();
    };
}

} // namespace

// Follows one added frame through the row in the view, the data store copy and the global flags.
// Sixteen rows already share Ctrl F2, so the seventeenth has to move on to Ctrl F3.
TEST_F(RawEditTest, AddNewFrameAppendsTheTypedRowWithAFreeHotKey)
{
    CTransmitView view;
    std::vector<tft::RowTexts> rows = NumberedRows(16, "One Shot", "Ctrl F2"); // Ctrl F2 is full
    view.SetViewRows(rows);
    TheApp().m_nDeviceKind = 3;
    // The three entries cover the padding rules: "1" becomes 01, a blank field within the count
    // becomes 00, and "ab" is written in upper case. The count "03" is stored without its leading
    // zero.
    SetRawEditRunner(Typing("CAN - STD", "Normal", "1", "03", {"1", "", "ab"}));
    view.OnAddNewFrame();
    ASSERT_EQ(view.RowCount(), 17);
    const tft::RowTexts r = view.ViewRows().back();
    EXPECT_EQ(r[tft::kColLineNo], "17");
    EXPECT_EQ(r[tft::kColFrameId], "001");
    EXPECT_EQ(r[tft::kColProtocol], "CAN - STD");
    EXPECT_EQ(r[tft::kColData], "01 00 AB");
    EXPECT_EQ(r[tft::kColChannel], "CH#A");
    EXPECT_EQ(r[tft::kColType], "One Shot");
    EXPECT_EQ(r[tft::kColFlag], "0");
    EXPECT_EQ(r[tft::kColDataCount], "3");
    EXPECT_EQ(r[tft::kColEditedManually], "1");
    EXPECT_EQ(r[tft::kColAssociate], "0");
    EXPECT_EQ(r[tft::kColHotKey], "Ctrl F3");
    // The new row is told as a zero-based index, 16, while its line number counts from one and
    // reads 17.
    EXPECT_EQ(TheApp().m_nNewTftRow, 16);
    EXPECT_EQ(tft::ListRowCount(), 17); // the data store copy follows while offline
    EXPECT_EQ(TheApp().m_bTftEdited, 1u);
    EXPECT_EQ(g_bTftChanged, 1u);
    // The adding mode and the hot key suspension last only as long as the command, so both must be
    // back at 0 once it returns.
    EXPECT_EQ(view.m_bAddingFrame, 0u);
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_bHotKeysSuspended, 0u);
}

TEST_F(RawEditTest, TheFirstFrameOfAnEmptyTableIsToldAsRowZero)
{
    CTransmitView view;
    // A leftover value other than 0, so that the 0 expected below must have been written by the
    // command.
    TheApp().m_nNewTftRow = 5;
    SetRawEditRunner(Typing("CAN - STD", "Normal", "1", "01", {"1"}));
    view.OnAddNewFrame();
    ASSERT_EQ(view.RowCount(), 1);
    EXPECT_EQ(TheApp().m_nNewTftRow, 0);
}

// Add New Frame opens without an identifier, whatever row an earlier edit looked at.
TEST_F(RawEditTest, AddNewFrameStartsWithNoIdentifierBitSet)
{
    CTransmitView view;
    view.SetViewRows(NumberedRows(1));
    // Stale identifier of an earlier edit. It has seven bits set, so a dialog that picked it up
    // would show seven lit bits instead of none.
    g_strTftEditFrameId = QStringLiteral("7F0");
    // Stays at -1 if the runner is never called, which keeps a dialog that did not open from
    // passing as one with no bits set.
    int ones = -1;
    SetRawEditRunner([&](CRawEdit &d) {
        ones = 0;
        // Walks the 29 bits of an extended identifier. State 2 is the one counted as a set bit.
        for (int b = 0; b < 29; ++b)
            if (d.m_ledIdBit[size_t(28 - b)]->m_nState == 2)
                ++ones;
        d.reject();
        return d.result();
    });
    view.OnAddNewFrame();
    EXPECT_EQ(ones, 0);
}

// After a cancel the new row index is -1, which cannot be confused with 0, the index told for the
// first row of an empty table.
TEST_F(RawEditTest, CancelledAddLeavesTheTableAndTellsMinusOne)
{
    CTransmitView view;
    view.SetViewRows(NumberedRows(2));
    TheApp().m_nNewTftRow = 5;
    SetRawEditRunner([](CRawEdit &d) {
        // These checks sit inside the runner because the hot keys are suspended only while the
        // dialog is open. They use EXPECT, as ASSERT does not compile in a function that returns a
        // value.
        EXPECT_TRUE(d.AddMode());
        EXPECT_EQ(d.windowTitle(), "Add New Frame");
        EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_bHotKeysSuspended, 1u);
        d.reject();
        return d.result();
    });
    view.OnAddNewFrame();
    EXPECT_EQ(view.RowCount(), 2);
    EXPECT_EQ(TheApp().m_nNewTftRow, -1);
    EXPECT_EQ(CDiagGlobalsMgr::GetInstance()->m_bHotKeysSuspended, 0u);
}

// Both refusals must come before the dialog is opened, so the runner is never reached and its
// count stays 0.
TEST_F(RawEditTest, AddNewFrameRefusesAFullTableAndNoChannels)
{
    CTransmitView view;
    view.SetViewRows(NumberedRows(400));
    int runs = 0;
    SetRawEditRunner([&](CRawEdit &) {
        ++runs;
        return 0;
    });
    view.OnAddNewFrame();
    // The table is still full here, so the second call meets both reasons to refuse. The different
    // message shows that the missing channels are checked ahead of the row limit.
    TheApp().m_nChannelMask = 0;
    view.OnAddNewFrame();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(testing_support::Messages().Ids(), (QList<unsigned>{63421, 63159}));
    EXPECT_EQ(view.RowCount(), 400);
}

// The flag column holds decimal text. 0x8041 is made of 0x8000 and 0x40 for the remote request and
// 1 for the extended identifier, and a remote response carries 0x40 without 0x8000.
TEST_F(RawEditTest, RemoteRequestWritesNoDataAndBothRemoteBits)
{
    CTransmitView view;
    SetRawEditRunner(Typing("CAN - EXT", "Remote Request", "1FFFFFFF", "00", {}));
    view.OnAddNewFrame();
    ASSERT_EQ(view.RowCount(), 1);
    EXPECT_EQ(view.ViewRows()[0][tft::kColFlag], QString::number(0x8041));
    EXPECT_EQ(view.ViewRows()[0][tft::kColData], "");
}

// Each frame type and LIN node role sets its own bits of the flag and reads its own data fields.
TEST_F(RawEditTest, AddedFramesCarryTheFlagAndDataOfTheirKind)
{
    // The first members are what is typed, the last line is what the new row must show. A null
    // count leaves the count box alone: the LIN cases do so and expect the number of bytes typed.
    struct Case {
        const char *protocol, *type, *id, *count;
        QStringList bytes;
        int role; // LIN node role button: 0 none, 1 master data, 2 slave
        const char *idText, *data, *flag, *dataCount, *channel, *header;
    };
    // J1850 channels besides: CH#D a DLC with three-byte headers, CH#E a DCX and CH#F a BDLC with one-byte
    // headers. A one-byte header row goes to the last of DLC, BDLC, DCX that carries it; a three-byte one to the
    // last of DLC, DCX, BDLC.
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *hw = COzmGlobalsMgr::GetInstance();
    // Bits 0 to 5 bring CH#A to CH#F into use, so the three J1850 cards added below count as
    // candidates.
    app.m_nChannelMask = 0x3F;
    app.m_astrCardTypeName[3] = QStringLiteral("VX-DLC");
    app.m_astrCardTypeName[4] = QStringLiteral("VX-DCX");
    app.m_astrCardTypeName[5] = QStringLiteral("VN-BDLC");
    // The index is the channel and the value the header length in bytes. With these modes a
    // one-byte header fits CH#E and CH#F, and the DCX on CH#E wins as the last in its order. A
    // three-byte header fits CH#D alone.
    hw->m_anVpwmHeaderMode[3] = 3;
    hw->m_anDcxHeaderMode[4] = 1;
    hw->m_anVpwmHeaderMode[5] = 1;
    // The identifier layouts the Header Details are written by.
    IdFieldLayout &j1939 = hw->m_J1939IdLayout;
    // The layout belongs to a shared object, so it is reset before the fields are filled in and
    // nothing from an earlier setup remains.
    j1939 = IdFieldLayout();
    j1939.nFieldCount = 4;
    j1939.nType = 1;
    // A start is the one-based number of the field's highest bit, so a field is shifted down by
    // start minus length. For 18FE4A21 the priority is shifted by 29 - 3 = 26 and gives 6, the
    // next field by 24 - 8 = 16 and gives FE.
    const uint32_t starts[4] = {29, 24, 16, 8}, lengths[4] = {3, 8, 8, 8}, masks[4] = {0x7, 0xFF, 0xFF, 0xFF};
    const char *names[4] = {"Priority", "PGN", "Destination Address", "Source Address"};
    for (int i = 0; i < 4; ++i) {
        j1939.anStartBit[i] = starts[i];
        j1939.anLength[i] = lengths[i];
        j1939.anMask[i] = masks[i];
        j1939.astrName[i] = QLatin1String(names[i]);
    }
    J1850IdLayout &j1850 = hw->m_J1850IdLayout;
    // Three fields for the three header bytes in order, so 6A2B1C reads as Pri 6A, Trg 2B and Src
    // 1C.
    j1850.nFieldCount = 3;
    j1850.nType = 1;
    j1850.astrName[0] = QStringLiteral("Pri");
    j1850.astrName[1] = QStringLiteral("Trg");
    j1850.astrName[2] = QStringLiteral("Src");
    // In the J1939 case the second byte, FE, is at least F0, so by that standard the frame has no
    // destination address. The byte 4A joins the PGN, 00FE4A, and the expected details leave the
    // destination out.
    const Case cases[] = {
        {"CAN - STD", "Remote Response", "2B4", "02", {"c3", "D4"}, 0, "2B4", "C3 D4", "64", "2", "CH#A", ""},
        {"CAN - EXT", "Normal", "1234567", "01", {"e"}, 0, "01234567", "0E", "1", "1", "CH#A", ""},
        {"LIN_1x", "Normal", "2A", nullptr, {"11", "22", "3", "44"}, 2, "2A", "11 22 03 44", "512", "4", "CH#B", ""},
        {"LIN_1x", "Normal", "05", nullptr, {"6", "7a"}, 1, "05", "06 7A", "256", "2", "CH#B", ""},
        {"J1850 - 1H (VPWM)", "Normal", "6a", "03", {"1", "b2", "3"}, 0, "6A", "01 B2 03", "0", "3", "CH#E", ""},
        {"J1850 - 3H (VPWM)", "Normal", "6a2b1c", "01", {"d"}, 0, "6A2B1C", "0D", "1", "1", "CH#D",
         "Pri = 6A : Trg = 2B : Src = 1C"},
        {"J1939", "Normal", "18fe4a21", "02", {"5", "e6"}, 0, "18FE4A21", "05 E6", "1", "2", "CH#A",
         "Priority =  6 : PGN =  00FE4A :  Source Address =  21"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        CTransmitView view;
        SetRawEditRunner([&](CRawEdit &d) {
            Choose(d.m_cbProtocol, c.protocol);
            Choose(d.m_cbFrameType, c.type);
            // Role 0 touches neither button, for the protocols without a node role. Master data
            // ends up as flag 256 and slave as 512.
            if (c.role == 1)
                d.m_rbMasterData->click();
            else if (c.role == 2)
                d.m_rbSlave->click();
            d.m_editFrameId->setText(c.id);
            if (c.count != nullptr)
                Choose(d.m_cbDataCount, c.count);
            TypeData(d, c.bytes);
            d.OnOK();
            return d.result();
        });
        // Taken before the command, so the check asks for exactly one more row whatever the new
        // view starts with.
        const int before = view.RowCount();
        view.OnAddNewFrame();
        ASSERT_EQ(view.RowCount(), before + 1);
        const tft::RowTexts r = view.ViewRows().back();
        EXPECT_EQ(r[tft::kColFrameId], c.idText);
        EXPECT_EQ(r[tft::kColData], c.data);
        EXPECT_EQ(r[tft::kColFlag], c.flag);
        EXPECT_EQ(r[tft::kColDataCount], c.dataCount);
        EXPECT_EQ(r[tft::kColChannel], c.channel);
        EXPECT_EQ(r[tft::kColHeaderDetails], c.header);
    }
}

// A LIN frame edited into node role Master sends no data and counts none; the edit awaits the Update command when
// the dialog was opened for it.
TEST_F(RawEditTest, EditedLinMasterRowHasNoDataAndAwaitsTheUpdate)
{
    CTransmitView view;
    std::vector<tft::RowTexts> rows = NumberedRows(2);
    rows[1][tft::kColChannel] = QStringLiteral("CH#B");
    rows[1][tft::kColProtocol] = QStringLiteral("LIN_1x");
    rows[1][tft::kColFrameId] = QStringLiteral("12");
    rows[1][tft::kColData] = QStringLiteral("0A 0B");
    rows[1][tft::kColDataCount] = QStringLiteral("2");
    // 256 is the flag of a master data frame. The edit to Master has to clear it together with the
    // two data bytes.
    rows[1][tft::kColFlag] = QStringLiteral("256");
    view.SetViewRows(rows);
    view.RebuildRowList();
    SelectRows(view, {1});
    // This global marks the dialog as opened for the Update command. The pending flag is zeroed
    // next to it, so the 1 expected at the end can only come from this edit.
    g_bRawEditForUpdate = 1;
    g_bTftUpdatePending = 0;
    SetRawEditRunner([](CRawEdit &d) {
        d.m_rbMaster->click();
        d.m_editFrameId->setText("21");
        d.OnOK();
        return d.result();
    });
    view.OnEditDataManually();
    // Set back by hand, because the global outlives the view and the dialog of this test.
    g_bRawEditForUpdate = 0;
    const tft::RowTexts r = view.ViewRows()[1];
    EXPECT_EQ(r[tft::kColFrameId], "21");
    EXPECT_EQ(r[tft::kColData], "");
    EXPECT_EQ(r[tft::kColDataCount], "0");
    EXPECT_EQ(r[tft::kColFlag], "0");
    EXPECT_EQ(g_bTftUpdatePending, 1u);
}

// Each refused entry shows its message and leaves the dialog open with nothing written.
TEST_F(RawEditTest, RefusedEntriesKeepTheDialogOpen)
{
    // The message is compared as text, since several refusals differ only in the range they quote.
    struct Case {
        const char *protocol, *id;
        bool decimal;
        const char *message;
    };
    // The range cases lie one above the limit: 800 over 7FF, 20000000 over 1FFFFFFF and 40 over
    // 3F. Decimal 2048 is 800 in hexadecimal, and the message quotes the hexadecimal range even
    // then.
    const Case cases[] = {
        {"CAN - STD", "800", false, "Entered value is out of Range. Valid range is 000-7FF(Hex)."},
        {"CAN - STD", "2048", true, "Entered value is out of Range. Valid range is 000-7FF(Hex)."},
        {"CAN - EXT", "20000000", false, "Entered value is out of Range. Valid range is 0-1FFFFFFF(Hex)."},
        {"LIN_1x", "40", false, "Entered value is out of Range. Valid range is 0-3F(Hex)."},
        {"CAN - STD", "", false, "Please enter the frame header."},
        {"J1850 - 3H (PWM)", "000000", false, "Invalid frame header."},
        {"J1850 - 3H (PWM)", "680000", false, "Invalid ID."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        CTransmitView view;
        // The message log keeps growing across cases, so it is emptied here for the comparison
        // with a single message.
        testing_support::Messages().Clear();
        SetRawEditRunner(Typing(c.protocol, "Normal", c.id, "00", {}, c.decimal));
        view.OnAddNewFrame();
        EXPECT_EQ(view.RowCount(), 0);
        EXPECT_EQ(testing_support::Messages().Texts(), QStringList{c.message});
    }
}

// The counterpart of the refused entries: the highest identifiers still in range are accepted.
// Decimal input is stored as hexadecimal, so 2047 becomes 7FF, and lower case is stored as upper
// case.
TEST_F(RawEditTest, AcceptedIdentifiersAreWrittenAsHexadecimal)
{
    struct Case {
        const char *protocol, *id;
        bool decimal;
        // The flag is 1 for the extended identifier and for the three-byte header, and 0 for the
        // others. The LIN case picks no node role and expects 0.
        const char *text, *flag;
    };
    const Case cases[] = {
        {"CAN - STD", "2047", true, "7FF", "0"},
        {"CAN - EXT", "1fffffff", false, "1FFFFFFF", "1"},
        {"J1850 - 3H (PWM)", "610000", false, "610000", "1"},
        {"LIN_1x", "3F", false, "3F", "0"},
    };
    // One view serves all the cases, so the rows pile up and each case looks at the last one.
    CTransmitView view;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        const int before = view.RowCount();
        SetRawEditRunner(Typing(c.protocol, "Normal", c.id, "00", {}, c.decimal));
        view.OnAddNewFrame();
        ASSERT_EQ(view.RowCount(), before + 1);
        EXPECT_EQ(view.ViewRows().back()[tft::kColFrameId], c.text);
        EXPECT_EQ(view.ViewRows().back()[tft::kColFlag], c.flag);
    }
}

// 256 is the first value that does not fit a byte and 255 the last that does. The refusal stops
// the whole frame, including the good first byte.
TEST_F(RawEditTest, DecimalDataBytesAboveAByteAreRefused)
{
    CTransmitView view;
    SetRawEditRunner(Typing("CAN - STD", "Normal", "10", "02", {"1", "256"}, true));
    view.OnAddNewFrame();
    EXPECT_EQ(view.RowCount(), 0);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63360});

    SetRawEditRunner(Typing("CAN - STD", "Normal", "10", "02", {"1", "255"}, true));
    view.OnAddNewFrame();
    ASSERT_EQ(view.RowCount(), 1);
    EXPECT_EQ(view.ViewRows()[0][tft::kColData], "01 FF");
    // The decimal choice covers the identifier as well: 10 is stored as 00A.
    EXPECT_EQ(view.ViewRows()[0][tft::kColFrameId], "00A");
}

TEST_F(RawEditTest, BaseSwitchConvertsIdentifierAndData)
{
    CTransmitView view;
    // The dialog is built directly here and not through OnAddNewFrame, so the adding flag is set
    // by hand before the dialog is made on the view.
    view.m_bAddingFrame = 1;
    CRawEdit d(&view);
    Choose(d.m_cbProtocol, "CAN - STD");
    d.m_editFrameId->setText("123");
    Choose(d.m_cbDataCount, "04");
    d.m_editData[0]->setText("0A");
    d.m_editData[1]->setText("FF");
    // To decimal: 0x123 is 256 + 32 + 3 = 291, and data bytes are padded to three digits, so 0A
    // becomes 010.
    d.m_rbDec->click();
    EXPECT_EQ(d.m_editFrameId->text(), "291");
    EXPECT_EQ(d.m_editData[0]->text(), "010");
    EXPECT_EQ(d.m_editData[1]->text(), "255");
    // Two values beyond a byte and one at its limit, to see each field converted or rejected by
    // itself on the way back to hexadecimal.
    d.m_editData[2]->setText("300");
    d.m_editData[1]->setText("256"); // the first value beyond a byte
    d.m_editData[3]->setText("255");
    d.m_rbHex->click();
    EXPECT_EQ(d.m_editFrameId->text(), "123");
    EXPECT_EQ(d.m_editData[0]->text(), "0A");
    // A value that cannot be converted leaves a single space in its field, not an empty text.
    EXPECT_EQ(d.m_editData[1]->text(), " ");
    EXPECT_EQ(d.m_editData[2]->text(), " ");
    EXPECT_EQ(d.m_editData[3]->text(), "FF");
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63360}); // once per click
    // Lowering the count from 4 to 1 clears the fields that are no longer sent.
    Choose(d.m_cbDataCount, "01");
    EXPECT_TRUE(d.m_editData[1]->text().isEmpty());
}

// Follows an edit from the selected row into the dialog and back to the view, the data store copy
// and the change handler. The line number must survive, as the store is looked up by it.
TEST_F(RawEditTest, EditDataManuallyRewritesTheSelectedRowAndTellsTheInPlaceMonitor)
{
    CTransmitView view;
    std::vector<tft::RowTexts> rows = NumberedRows(3);
    for (auto &r : rows)
        r[tft::kColChannel] = QStringLiteral("CH#A");
    view.SetViewRows(rows);
    view.RebuildRowList();
    int notices = 0;
    SetTransmitTableChangedHandler([&] { ++notices; });
    SelectRows(view, {1});
    // Cleared after the setup, so that the edited flag checked at the end is the work of the
    // command.
    TheApp().m_bTftEdited = 0;
    SetRawEditRunner([](CRawEdit &d) {
        EXPECT_FALSE(d.AddMode());
        // The dialog opens with the values of the selected row, index 1, and not with those of the
        // first row.
        EXPECT_EQ(d.m_editFrameId->text(), "102");
        EXPECT_EQ(d.m_cbProtocol->currentText(), "CAN - STD");
        EXPECT_EQ(d.m_editData[0]->text(), "01");
        d.m_editFrameId->setText("7F0");
        d.m_editData[0]->setText("5");
        d.OnOK();
        return d.result();
    });
    view.OnEditDataManually();
    const tft::RowTexts r = view.ViewRows()[1];
    EXPECT_EQ(r[tft::kColFrameId], "7F0");
    EXPECT_EQ(r[tft::kColData], "05");
    EXPECT_EQ(r[tft::kColEditedManually], "1");
    EXPECT_EQ(r[tft::kColLineNo], "2");
    // One edit gives one notice, even though several columns of the row change.
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(tft::FindRowByLineNo(2)->strFrameId, "7F0");
    EXPECT_EQ(TheApp().m_bTftEdited, 1u);
}

// The edited row is the current one when none is selected; the command selects it for the dialog but leaves the
// keyboard focus where it was.
TEST_F(RawEditTest, EditDataManuallyOfTheCurrentRowLeavesTheFocus)
{
    // Both widgets need a common parent, because focusWidget reports the child that last asked for
    // the focus. That works without showing or activating the window.
    QWidget window;
    auto *view = new CTransmitView(&window);
    auto *other = new QLineEdit(&window);
    std::vector<tft::RowTexts> rows = NumberedRows(3);
    for (auto &r : rows)
        r[tft::kColChannel] = QStringLiteral("CH#A");
    view->SetViewRows(rows);
    view->RebuildRowList();
    view->List()->selectionModel()->clearSelection();
    // NoUpdate moves the current row without selecting it. With the default selection behaviour
    // the row would be selected and the case under test lost.
    view->List()->selectionModel()->setCurrentIndex(view->Model()->index(2, 1), QItemSelectionModel::NoUpdate);
    other->setFocus();
    ASSERT_EQ(window.focusWidget(), other);
    int selected = -1;
    SetRawEditRunner([&](CRawEdit &d) {
        // Read while the dialog is open, since this is when the command must have selected the
        // current row.
        selected = view->FirstSelectedRowIndex();
        d.reject();
        return d.result();
    });
    view->OnEditDataManually();
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(window.focusWidget(), other);
}

TEST_F(RawEditTest, EditDataManuallyRefusesAChannelThatIsNotInitialized)
{
    CTransmitView view;
    std::vector<tft::RowTexts> rows = NumberedRows(1);
    // CH#E is bit 4, which neither mask used in this test, 0x7 or 0x3, contains.
    rows[0][tft::kColChannel] = QStringLiteral("CH#E");
    view.SetViewRows(rows);
    SelectRows(view, {0});
    int runs = 0;
    SetRawEditRunner([&](CRawEdit &) {
        ++runs;
        return 0;
    });
    view.OnEditDataManually();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{"CH#E-channel is not initialized"});
    // Also where the configured channels are only the first two.
    TheApp().m_nChannelMask = 0x3;
    testing_support::Messages().Clear();
    view.OnEditDataManually();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{"CH#E-channel is not initialized"});
}

// An "All Active" row is checked against the cards of the channels in use, not the card an earlier edit of
// another row looked at.
TEST_F(RawEditTest, EditDataManuallyChecksAnAllActiveRowAgainstTheChannelsInUse)
{
    CTransmitView view;
    std::vector<tft::RowTexts> rows = NumberedRows(2);
    rows[0][tft::kColChannel] = QStringLiteral("CH#A");
    rows[1][tft::kColChannel] = QStringLiteral("All Active");
    rows[1][tft::kColProtocol] = QStringLiteral("LIN_1x");
    view.SetViewRows(rows);
    view.RebuildRowList();
    int runs = 0;
    SetRawEditRunner([&](CRawEdit &) {
        ++runs;
        return 0;
    });
    SelectRows(view, {0});
    view.OnEditDataManually(); // looks at CH#A's CAN card
    // Later counts build on this run, so the test stops here if the first edit did not open the
    // dialog.
    ASSERT_EQ(runs, 1);
    SelectRows(view, {1});
    // The row is accepted because CH#B, one of the channels in use, has a LIN card. Judged by the
    // CAN card of the previous edit it would be refused.
    view.OnEditDataManually();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(testing_support::Messages().Ids().isEmpty());

    // 0x5 keeps bits 0 and 2, CH#A and CH#C, and drops CH#B with the LIN card.
    TheApp().m_nChannelMask = 0x5; // the LIN channel is no longer in use
    view.OnEditDataManually();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63438});

    // Nor is a channel beyond the device's channel count, whatever its bit.
    TheApp().m_nChannelMask = 0x7;
    // With a channel count of 1 only CH#A is left, although the mask still has the bit of CH#B
    // set.
    TheApp().m_nChannelCount = 1;
    testing_support::Messages().Clear();
    view.OnEditDataManually();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63438});
}

// The identifier fills bits 0 to 5. Bit 6 is the parity of bits 0, 1, 2 and 4, and bit 7 the
// inverted parity of bits 1, 3, 4 and 5. For 0x01 both come out as 1, which gives 0xC1. An
// identifier above 0x3F yields 0.
TEST(RawEditProtectedId, ParityBitsOfLinIdentifiers)
{
    EXPECT_EQ(ComputeProtectedId(0x00), 0x80u);
    EXPECT_EQ(ComputeProtectedId(0x3C), 0x3Cu);
    EXPECT_EQ(ComputeProtectedId(0x01), 0xC1u);
    EXPECT_EQ(ComputeProtectedId(0x40), 0u);
}

TEST_F(RawEditTest, ContextMenuOffersTheTwoCommands)
{
    COzmGlobalsMgr::GetInstance()->m_LoginState.bConfigured = 1; // the device's configuration arrived
    CTransmitView view;
    view.SetViewRows(NumberedRows(1));
    // The menu is built without a parent, so no widget would delete it and the test owns it.
    std::unique_ptr<QMenu> menu(view.BuildContextMenu(nullptr));
    QStringList enabled;
    // Collects the enabled entries by their exact text, so an entry that is present but disabled
    // counts as not offered.
    for (QAction *a : menu->actions())
        if (a->isEnabled())
            enabled << a->text();
    EXPECT_TRUE(enabled.contains("Add New Frame"));
    EXPECT_FALSE(enabled.contains("Edit Data Manually")); // no row selected
}

namespace {

// The in-place monitor's Add New Frame, wired by the monitor's registration, runs the command on the open view.
TEST_F(RawEditTest, TheInPlaceMonitorsAddNewFrameRunsTheOpenViewsCommand)
{
    // The in-place view is never handed this view. The command has to find it through what the
    // registration sets up.
    CTransmitView view;
    view.SetViewRows(NumberedRows(2));
    int runs = 0;
    SetRawEditRunner([&runs](CRawEdit &d) {
        ++runs;
        EXPECT_TRUE(d.AddMode());
        d.reject();
        return d.result();
    });
    RegisterInPlaceView();
    CInPlaceView inplace;
    inplace.OnAddNewFrame();
    // Registrations outlive the test, so the factory under this name is replaced by none before
    // the checks.
    RegisterViewFactory(QStringLiteral("InPlaceView"), nullptr);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(view.RowCount(), 2);
    // The command works on the open view's table, so the in-place monitor gains no rows of its
    // own.
    EXPECT_EQ(inplace.Rows().Count(), 0);
}

} // namespace
