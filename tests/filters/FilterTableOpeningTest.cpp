// The opening of the receive filter table: which channels the combo lists, which channel is shown first, the
// Pass/Block states, the reload request and the enable states of the buttons.
#include "../harness/TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "filters/ui/RxFrmFltTable.h"
#include "platform/ResString.h"
#include "transmit/ui/EditListCtrl.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>

#include <gtest/gtest.h>

using namespace filters;

namespace {

QStringList Row(const QString &name, const QString &number = QStringLiteral("9"))
{
    QStringList row = {number, name,        "Pass", "100", "XX XX XX XX XX XX XX XX", "Active",
                       "1",    "CAN - STD", "100",  "7FF", "00 00 00 00 00 00 00 00", "00 00 00 00 00 00 00 00",
                       "1",    "1",         "1"};
    while (row.size() < kFilterColumns)
        row << QString();
    return row;
}

void AddRow(CRxFrmFltTable &dlg, int channel, const QStringList &row)
{
    for (int c = 0; c < kFilterColumns; ++c)
        dlg.m_astrTable[channel - 1][c] << row[c];
}

QStringList Combo(const CRxFrmFltTable &dlg)
{
    QStringList out;
    for (int i = 0; i < dlg.m_pChannel->count(); ++i)
        out << dlg.m_pChannel->itemText(i);
    return out;
}

QString ShownName(const CRxFrmFltTable &dlg, int row)
{
    return dlg.m_pList->CellText(row, 1);
}

class FilterTableOpening : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int c = 0; c < 12; ++c) {
            g_astrChannelNames[c] = QStringLiteral("CH#") + QChar(u'A' + c);
            TheApp().m_astrCardTypeName[c] = QStringLiteral("VX-CAN-SJA1000");
        }
    }
};

} // namespace

TEST_F(FilterTableOpening, WhichChannelsAreListedAndShownFirst)
{
    struct Case {
        const char *what;
        uint32_t mask;
        int ioChannel;     // on "VX_IO_DIG-PIC", 0 none
        int lastShown;     // the last OK's shown mark, 0 none
        QStringList combo; // the combo's entries
        int shown;         // the channel the list ends on
        QString selected;  // the combo's selection ("" none)
        QString firstRow;  // the name in the list's first row
        int firstChannel;  // g_nFirstFilterChannel after the opening
    } cases[] = {
        {"1, 2 and 5, 2 on the input-output card", 0x13, 2, 0, {"CH#A", "CH#E"}, 1, "CH#A", "one", 1},
        // Channel 1 is filled first, then the selection of the combo's first entry (channel 3) shows channel 3.
        {"input-output channel 1 with CAN channel 3", 0x5, 1, 0, {"CH#C"}, 3, "CH#C", "three", 1},
        {"first channel 4 on the input-output card", 0x18, 4, 0, {"CH#E"}, 4, "", "four", 4},
        {"last shown 7 is no longer configured", 0x14, 0, 7, {"CH#C", "CH#E"}, 3, "CH#C", "three", 3},
        {"last shown 5 is configured", 0x15, 0, 5, {"CH#A", "CH#C", "CH#E"}, 5, "CH#E", "five", 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CTavorlinApp &app = TheApp();
        app.m_nChannelMask = c.mask;
        for (int n = 1; n <= 12; ++n) {
            app.m_astrCardTypeName[n - 1] =
                n == c.ioChannel ? QStringLiteral("VX_IO_DIG-PIC") : QStringLiteral("VX-CAN-SJA1000");
            app.m_abLastShownChannel[n - 1] = n == c.lastShown ? 1 : 0;
        }
        CRxFrmFltTable dlg;
        AddRow(dlg, 1, Row("one"));
        AddRow(dlg, 3, Row("three"));
        AddRow(dlg, 4, Row("four"));
        AddRow(dlg, 5, Row("five"));
        EXPECT_FALSE(dlg.OnInitDialog());
        EXPECT_EQ(Combo(dlg), c.combo);
        EXPECT_EQ(dlg.m_nCurChannel, c.shown);
        EXPECT_EQ(g_nShownFilterChannel, c.shown);
        EXPECT_EQ(dlg.m_pChannel->currentIndex() < 0 ? QString() : dlg.m_pChannel->currentText(), c.selected);
        EXPECT_EQ(ShownName(dlg, 0), c.firstRow);
        EXPECT_EQ(g_nFirstFilterChannel, c.firstChannel);
        EXPECT_EQ(g_pFilterTableDlg, &dlg);
        EXPECT_EQ(g_bFilterTableOpen, 1u);
        // Showing a channel and leaving it keeps every channel's rows.
        EXPECT_EQ(dlg.m_astrTable[0][1], QStringList{"one"});
        EXPECT_EQ(dlg.m_astrTable[3][1], QStringList{"four"});
    }
    EXPECT_EQ(g_pFilterTableDlg, nullptr); // the closed dialog is forgotten
}

// The last OK's shown marks are looked at in the order 3, 2, 1, 4 ... 12.
TEST_F(FilterTableOpening, LastShownMarksAreTakenInTheirOrder)
{
    struct Case {
        QList<int> marks;
        int shown;
    } cases[] = {{{1, 3}, 3}, {{1, 2}, 2}, {{1, 4}, 1}, {{4, 12}, 4}, {{12}, 12}, {{}, 1}};
    for (const Case &c : cases) {
        CTavorlinApp &app = TheApp();
        app.m_nChannelMask = 0xFFF;
        for (int n = 1; n <= 12; ++n)
            app.m_abLastShownChannel[n - 1] = c.marks.contains(n) ? 1 : 0;
        CRxFrmFltTable dlg;
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.m_nCurChannel, c.shown) << c.shown;
        EXPECT_EQ(dlg.m_pChannel->currentText(), g_astrChannelNames[c.shown - 1]);
    }
}

TEST_F(FilterTableOpening, PassAndBlockStates)
{
    CTavorlinApp &app = TheApp();
    app.m_nChannelMask = 0x7; // channels 1 to 3
    {
        // No table defined: every configured channel passes; the others keep what they had.
        app.m_nFilterDataSaveStatus = 0;
        CRxFrmFltTable dlg;
        dlg.m_anBlock[0] = 1;
        dlg.m_anBlock[5] = 1;
        dlg.OnInitDialog();
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(dlg.m_anPass[c], 1u) << c;
            EXPECT_EQ(dlg.m_anBlock[c], 0u) << c;
        }
        EXPECT_EQ(dlg.m_anBlock[5], 1u);
        EXPECT_EQ(dlg.m_anPass[5], 0u);
        EXPECT_TRUE(dlg.m_pPass->isChecked());
        EXPECT_FALSE(dlg.m_pBlock->isChecked());
        EXPECT_EQ(app.m_bFilterBlockUnmatched, 1u);
    }
    {
        // A defined table: the last OK's marks only set values, never clear them.
        app.m_nFilterDataSaveStatus = 1;
        app.m_abLastBlockFrames[0] = 1;
        app.m_abLastPassFrames[1] = 1;
        app.m_abLastShownChannel[2] = 1; // channel 3 is shown: the pairs of 1 and 2 stay in the members
        CRxFrmFltTable dlg;
        dlg.m_anPass[0] = 1;
        dlg.m_anBlock[1] = 1;
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.m_anBlock[0], 1u);
        EXPECT_EQ(dlg.m_anPass[0], 1u);
        EXPECT_EQ(dlg.m_anBlock[1], 1u);
        EXPECT_EQ(dlg.m_anPass[1], 1u);
        EXPECT_EQ(dlg.m_anBlock[2], 0u);
        EXPECT_EQ(dlg.m_anPass[2], 0u);
        EXPECT_FALSE(dlg.m_pPass->isChecked()); // channel 3's pair is 0, 0: neither radio
        EXPECT_FALSE(dlg.m_pBlock->isChecked());
    }
    {
        // The first channel's radios show its pair as it is: Block alone checks "Bloc&k Frames".
        app.m_abLastPassFrames[1] = 0;
        app.m_abLastBlockFrames[0] = 0;
        app.m_abLastShownChannel[2] = 0;
        CRxFrmFltTable dlg;
        dlg.m_anBlock[0] = 1;
        dlg.OnInitDialog();
        EXPECT_TRUE(dlg.m_pBlock->isChecked());
        EXPECT_FALSE(dlg.m_pPass->isChecked());
    }
}

TEST_F(FilterTableOpening, ButtonStatesListAndReloadBit)
{
    CTavorlinApp &app = TheApp();
    app.m_nChannelMask = 0x3;
    // Other features' reload requests (0x20: the scheduler's pending compile) stay; only the table's goes.
    app.m_nPendingConfigParts = 0x22 | 0x1;
    {
        CRxFrmFltTable dlg; // zero rows in the first channel
        AddRow(dlg, 2, Row("two"));
        dlg.OnInitDialog();
        EXPECT_EQ(app.m_nPendingConfigParts, 0x21u);
        EXPECT_FALSE(dlg.m_pSave->isEnabled());
        EXPECT_FALSE(dlg.m_pClear->isEnabled());
        EXPECT_TRUE(dlg.m_pOpen->isEnabled());
        EXPECT_TRUE(dlg.m_pAddFilter->isEnabled());
        EXPECT_FALSE(dlg.m_pEdit->isEnabled());
        EXPECT_FALSE(dlg.m_pDelete->isEnabled());
        EXPECT_FALSE(dlg.m_pMapChannels->isEnabled());
        // The columns: titles from the string table, widths, hidden columns, grid and one-click activation.
        EXPECT_EQ(dlg.m_pRows->headerData(0, Qt::Horizontal).toString(), "No");
        EXPECT_EQ(dlg.m_pRows->headerData(3, Qt::Horizontal).toString(), platform::ResString(63499));
        EXPECT_EQ(dlg.m_pRows->headerData(37, Qt::Horizontal).toString(), "uchOperatorString");
        EXPECT_FALSE(dlg.m_pList->isColumnHidden(7));
        EXPECT_TRUE(dlg.m_pList->isColumnHidden(8));
        EXPECT_TRUE(dlg.m_pList->showGrid());
        EXPECT_EQ(dlg.m_pList->selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_EQ(dlg.m_pList->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, dlg.m_pList),
                  1);
    }
    {
        CRxFrmFltTable dlg;
        AddRow(dlg, 1, Row("a", "7"));
        AddRow(dlg, 1, Row("b", "7"));
        dlg.OnInitDialog();
        EXPECT_TRUE(dlg.m_pSave->isEnabled());
        EXPECT_TRUE(dlg.m_pClear->isEnabled());
        // The "No" column counts 1, 2 ... whatever the slots held.
        EXPECT_EQ(dlg.m_pList->CellText(0, 0), "1");
        EXPECT_EQ(dlg.m_pList->CellText(1, 0), "2");
    }
    {
        // Only input-output channels: the list shows the lowest, and nothing but OK, Cancel, the radios and
        // "Ena&ble Filtering" remain.
        app.m_astrCardTypeName[0] = app.m_astrCardTypeName[1] = QStringLiteral("VX_IO_DIG-PIC");
        CRxFrmFltTable dlg;
        AddRow(dlg, 1, Row("io"));
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.m_pChannel->count(), 0);
        EXPECT_EQ(ShownName(dlg, 0), "io");
        for (QPushButton *b : {static_cast<QPushButton *>(dlg.m_pAddFilter), dlg.m_pSave, dlg.m_pClear, dlg.m_pOpen,
                               dlg.m_pEdit, dlg.m_pDelete, dlg.m_pMapChannels})
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        EXPECT_TRUE(dlg.m_pPass->isEnabled());
    }
}
