// The filter table's row commands in the dialog: the Add Filter menu, a frame filter added and edited through
// the filter configuration dialog, engineering-value rows through the engineering value dialog, Delete Filter,
// Clear, the list's clicks and the keys.
#include "../harness/TestMain.h"
#include "ScriptedFileChooser.h"
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "filters/ui/TrigEnggVal.h"
#include "filters/FilterRowTexts.h"
#include "filters/FilterTableImage.h"
#include "filters/ui/FilterConfigBtn.h"
#include "filters/ui/FliterConfig.h"
#include "filters/ui/RxFrmFltTable.h"
#include "framework/HelpReachability.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/DesktopServices.h"
#include "transmit/ui/EditListCtrl.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace filters;

namespace {

// Builds one stored row for a CAN - STD frame filter through NewFrameFilterRow, with identifier
// 100. The number goes in as an int and is then written back as the caller's own text, so column 0
// holds exactly the text passed in.
QStringList FrameRowTexts(const QString &no, const QString &name)
{
    FrameFilterTexts t;
    t.name = name;
    t.protocol = "CAN - STD";
    t.frameId = "100";
    t.data = "XX XX XX XX XX XX XX XX ";
    t.dataStr = "00 00 00 00 00 00 00 00 ";
    t.dataMask = "00 00 00 00 00 00 00 00 ";
    t.selLevel = "0";
    t.frameData = "0100";
    t.msgMask = "07FF";
    t.bitNib = "2";
    t.hexDec = "1";
    t.dataBitStates = QString(81, u'0');
    // The identifier as bit texts, highest bit first: 0x100 in 11 bits is 00100000000, and 21 more
    // zeros fill the text up to 32 characters. It has to agree with frameId and frameData above.
    t.idBitStates = "00100000000" + QString(21, u'0');
    QStringList row = NewFrameFilterRow(no.toInt(), t);
    row[0] = no;
    return row;
}

// Runs what a modal dialog opened by call shows: the first dialog of type D is handed to answer (which ends it).
template <typename D>
bool WithModal(const std::function<void(D *)> &answer, const std::function<void()> &call)
{
    // Stays false when no dialog opened and also when the dialog was of another type. With D =
    // QDialog every dialog matches, so a false result then means that call opened no dialog at
    // all.
    bool seen = false;
    QTimer timer; // stopped with the call when no dialog opened
    timer.setSingleShot(true);
    // The lambda holds references to this function's locals. That works because the timer is a
    // local too and cannot fire after the function has returned.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (auto *d = qobject_cast<D *>(w)) {
            seen = true;
            answer(d);
        } else if (auto *dlg = qobject_cast<QDialog *>(w)) {
            dlg->reject(); // another dialog: never hang
        }
    });
    // The timer has to be started before call, because call blocks in the modal dialog's own event
    // loop. The zero timeout is delivered by that loop, when the dialog is already the active
    // modal widget.
    timer.start(0);
    call();
    return seen;
}

// Fixture for a table with three CAN channels. Open fills and opens a dialog and puts the change
// marks into their unchanged state; ExpectMarked later checks that a command has set them. The
// application object and the globals outlive each test, so SetUp and TearDown put back the ones
// used here.
class FilterTableRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        CTavorlinApp &app = TheApp();
        for (int c = 0; c < 12; ++c) {
            g_astrChannelNames[c] = QStringLiteral("CH%1").arg(c + 1);
            app.m_astrCardTypeName[c] = c < 3 ? QStringLiteral("VX-CAN-SJA1000") : QString();
        }
        app.m_nChannelMask = 0x7;
        // A status of 1 counts as a defined table, so the opening does not force the configured
        // channels to Pass.
        app.m_nFilterDataSaveStatus = 1;
        // The globals manager is shared by the whole process; a fresh exchange keeps
        // engineering-value data of an earlier test out of this one.
        COzmGlobalsMgr::GetInstance()->m_EngValSignal = EngValFilterExchange();
    }
    void TearDown() override
    {
        // Trackers set by the tests may hold references to their local variables, so the tracker
        // must be gone before another test can open the menu.
        CFilterConfigBtn::SetMenuTracker(nullptr);
        g_pFilterTableDlg = nullptr;
        g_bFilterTableOpen = 0;
    }
    // Channel 1 with the given rows, opened.
    void Open(CRxFrmFltTable &dlg, const QVector<QStringList> &rows)
    {
        // The table is indexed by channel, then column, then row, so a row is spread over all its
        // column lists. This has to happen before OnInitDialog, which fills the list from the
        // table.
        for (const QStringList &row : rows)
            for (int c = 0; c < kFilterColumns; ++c)
                dlg.m_astrTable[0][c] << row[c];
        dlg.OnInitDialog();
        // From here on the marks are reset after the opening, so that only the command under test
        // can change them. Each one gets the opposite of what ExpectMarked looks for.
        TheApp().m_wChangeMask = 0;
        TheApp().m_bConfigSaved = 1;
        TheApp().m_nFilterDataSaveStatus = 0;
        testing_support::Messages().Clear();
    }
    static QVector<QStringList> Rows(int n)
    {
        // Numbers and names both count from 1, so r2 is the row at index 1. The names tell which
        // rows are left after a deletion, when the numbers have been given anew.
        QVector<QStringList> rows;
        for (int r = 0; r < n; ++r)
            rows << FrameRowTexts(QString::number(r + 1), QStringLiteral("r%1").arg(r + 1));
        return rows;
    }
    static QString Cell(const CRxFrmFltTable &dlg, int r, int c) { return dlg.m_pList->CellText(r, c); }
    static void Select(CRxFrmFltTable &dlg, std::initializer_list<int> rows)
    {
        // The Select flag adds to the selection that is already there, so the old one is cleared
        // first. No mouse event takes place; a test that needs the effect of a click calls the
        // click handler or clicks itself.
        dlg.m_pList->clearSelection();
        for (int r : rows)
            dlg.m_pList->selectionModel()->select(dlg.m_pList->model()->index(r, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    static void ExpectMarked(int saved)
    {
        // The three marks go together: the table status, bit 2 of the change mask and the
        // configuration's saved flag. Other bits of the mask are not looked at.
        EXPECT_EQ(TheApp().m_nFilterDataSaveStatus, 1u);
        EXPECT_NE(TheApp().m_wChangeMask & 2, 0);
        EXPECT_EQ(TheApp().m_bConfigSaved, 0);
        (void)saved;
    }
};

} // namespace

TEST(FilterConfigBtn, TheMenuOpensWhereTheMouseIsReleasedOrBesideTheCornerFromTheKeyboard)
{
    QWidget host;
    auto *button = new CFilterConfigBtn(QStringLiteral("&Add Filter >>"), &host);
    button->setGeometry(30, 40, 120, 30);
    host.show();
    QSignalSpy commands(button, &CFilterConfigBtn::commandChosen);
    QList<QPoint> points;
    QStringList items;
    int choose = -1; // the item chosen, -1 none (Escape)
    // The tracker takes the place of the menu's own blocking loop: it receives the filled menu and
    // the position, and the action it returns counts as the user's choice. Without it the click
    // would wait for a real selection.
    CFilterConfigBtn::SetMenuTracker([&](QMenu *menu, const QPoint &p) -> QAction * {
        points << p;
        items.clear();
        for (QAction *a : menu->actions())
            items << a->text();
        EXPECT_EQ(menu->title(), QStringLiteral("Filter Config"));
        // value() gives a null pointer for an index outside the list, so a wrong index acts like
        // Escape.
        return choose >= 0 ? menu->actions().value(choose) : nullptr;
    });
    choose = 0;
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(7, 9));
    ASSERT_EQ(points.size(), 1); // once, at the release point
    EXPECT_EQ(points[0], button->mapToGlobal(QPoint(7, 9)));
    EXPECT_EQ(items, (QStringList{"&Frame Filter", "Fil&ter On Engineering Value"}));
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands[0][0].toInt(), CFilterConfigBtn::kFrameFilterCommand);

    choose = 1;
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    ASSERT_EQ(points.size(), 2);
    // The keyboard has no release point, so the menu goes to a fixed offset from the button's top
    // left corner. With the button at 30, 40 that is the point 50, 55 of the host.
    EXPECT_EQ(points[1], button->mapToGlobal(QPoint(0, 0)) + QPoint(20, 15));
    ASSERT_EQ(commands.size(), 2);
    EXPECT_EQ(commands[1][0].toInt(), CFilterConfigBtn::kEngValFilterCommand);

    // A release outside the pressed button still opens the menu there; Escape sends nothing.
    choose = -1;
    // The button is 120 by 30, so 200, 100 lies outside it. A plain Qt button gives no clicked
    // signal for such a release; the menu therefore has to follow the release itself.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(200, 100));
    ASSERT_EQ(points.size(), 3);
    EXPECT_EQ(points[2], button->mapToGlobal(QPoint(200, 100)));
    EXPECT_EQ(commands.size(), 2);
}

TEST_F(FilterTableRows, TheMenusFrameFilterOpensTheFilterConfigurationToAddARow)
{
    CRxFrmFltTable dlg;
    Open(dlg, Rows(3));
    // The numbers are now 1, 2 and 7. The new row must get the highest number plus one, 8, and not
    // the row count plus one, 4.
    dlg.m_pList->SetCellText(2, 0, "7"); // numbers read from a file need not follow the rows
    CFilterConfigBtn::SetMenuTracker([](QMenu *menu, const QPoint &) { return menu->actions().value(0); });
    int shownNumber = 0;
    int editing = -1;
    const bool seen = WithModal<CFliterConfig>(
        [&](CFliterConfig *d) {
            shownNumber = d->m_edtFilterNo->text().toInt();
            // Read while the dialog is open: 0 tells that a row is being added, whereas Edit
            // Filter has 1 here.
            editing = dlg.m_bEditingRow;
            d->m_edtId->setText(QStringLiteral("7f"));
            d->m_btnOK->click();
        },
        [&] { dlg.m_pAddFilter->click(); });
    ASSERT_TRUE(seen);
    EXPECT_EQ(shownNumber, 8);
    EXPECT_EQ(editing, 0);
    ASSERT_EQ(dlg.m_pRows->rowCount(), 4);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(Cell(dlg, r, 0), QString::number(r + 1)); // the refresh numbers from 1
    EXPECT_EQ(Cell(dlg, 3, 2), "Pass");
    // The typed 7f comes back in upper case and padded to the three digits of a standard
    // identifier.
    EXPECT_EQ(Cell(dlg, 3, 3), "07F");
    EXPECT_EQ(Cell(dlg, 3, 5), "Active");
    EXPECT_EQ(Cell(dlg, 3, 7), "CAN - STD");
    EXPECT_EQ(Cell(dlg, 3, 14), "1");
    EXPECT_EQ(dlg.m_astrTable[0][3].value(3), "07F"); // stored into the shown channel
    EXPECT_EQ(dlg.m_bSaved, 0);
    ExpectMarked(0);
    EXPECT_FALSE(dlg.m_pEdit->isEnabled());
    EXPECT_FALSE(dlg.m_pDelete->isEnabled());
}

// Each text the filter configuration returns lands in its own column of the new row.
TEST_F(FilterTableRows, EachTextOfTheFilterConfigurationGoesToItsOwnColumn)
{
    CRxFrmFltTable dlg;
    Open(dlg, {});
    QStringList returned;
    ASSERT_TRUE(WithModal<CFliterConfig>(
        [&](CFliterConfig *d) {
            // The inputs are chosen so that the returned texts differ from one another as far as
            // possible. The nibble is typed while its view is on, and the bit view is chosen last
            // because the last view decides the returned text.
            d->m_edtFilterName->setText(QStringLiteral("speed"));
            d->m_edtId->setText(QStringLiteral("1a5"));
            d->m_rdoNibble->click();
            d->m_aNibbleViewEdits[0]->setText(QStringLiteral("3"));
            d->m_rdoBit->click(); // the bit view: "2", beside the hexadecimal base's "1"
            d->m_btnOK->click();
            // Read after the click on OK, which fills the members, and still inside the answer,
            // while the dialog exists. Identifier and data are compared in upper case because the
            // table stores them that way.
            returned = {d->m_strFilterName, d->m_strFrameId.toUpper(), d->m_strData.toUpper(), d->m_strSelLevel,
                        d->m_strProtocol,   d->m_strFrameData,         d->m_strMsgMask,         d->m_strDataStr,
                        d->m_strDataMask,   d->m_strBitNib,            d->m_strHexDec,          d->m_strDataBitStates,
                        d->m_strIdBitStates};
        },
        [&] { dlg.OnFrameFilter(); }));
    ASSERT_EQ(dlg.m_pRows->rowCount(), 1);
    // Entry i is the column of returned[i], so both lists must keep the same order: returned[3],
    // the level, belongs to column 6 and returned[4], the protocol, to column 7. Columns 0, 2, 5
    // and 14 are left out because the dialog returns no text for them.
    const int columns[] = {1, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16};
    for (int i = 0; i < int(std::size(columns)); ++i)
        EXPECT_EQ(Cell(dlg, 0, columns[i]), returned[i]) << "column " << columns[i];
    // The texts differ where a swap of two of them would otherwise not show.
    EXPECT_NE(returned[7], returned[8]);  // data value and data mask
    EXPECT_NE(returned[9], returned[10]); // bit/nibble and hex/dec
    EXPECT_NE(returned[5], returned[6]);  // identifier value and mask
}

TEST_F(FilterTableRows, AnEmptyTableGetsRowOneAndCancelAddsNothing)
{
    CRxFrmFltTable dlg;
    Open(dlg, {});
    EXPECT_FALSE(dlg.m_pSave->isEnabled());
    // Cancel must leave no trace: no row, the table still saved and no change bit. The OK that
    // follows then starts from a table that is still empty.
    ASSERT_TRUE(
        WithModal<CFliterConfig>([](CFliterConfig *d) { d->m_btnCancel->click(); }, [&] { dlg.OnFrameFilter(); }));
    EXPECT_EQ(dlg.m_pRows->rowCount(), 0);
    EXPECT_EQ(dlg.m_bSaved, 1);
    EXPECT_EQ(TheApp().m_wChangeMask & 2, 0);
    ASSERT_TRUE(WithModal<CFliterConfig>(
        [](CFliterConfig *d) {
            d->m_edtId->setText(QStringLiteral("123"));
            d->m_btnOK->click();
        },
        [&] { dlg.OnFrameFilter(); }));
    ASSERT_EQ(dlg.m_pRows->rowCount(), 1);
    EXPECT_EQ(Cell(dlg, 0, 0), "1");
    // Save was off for the empty table; the first row turns it on, together with Clear.
    EXPECT_TRUE(dlg.m_pSave->isEnabled());
    EXPECT_TRUE(dlg.m_pClear->isEnabled());
}

TEST_F(FilterTableRows, TheRowLimitNoChannelAndAReservedNameRefuseTheRow)
{
    {
        CRxFrmFltTable dlg;
        Open(dlg, Rows(2));
        // Only two rows, but one has the number 50, so the next would be 51. The highest number
        // alone is enough to refuse, and the refusal comes before any dialog.
        dlg.m_pList->SetCellText(1, 0, "50");
        EXPECT_FALSE(WithModal<QDialog>([](QDialog *d) { d->reject(); }, [&] { dlg.OnFrameFilter(); }));
        EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63648});
        EXPECT_EQ(dlg.m_pRows->rowCount(), 2);
    }
    {
        // Fifty rows whose numbers restart: the rows count too.
        QVector<QStringList> rows = Rows(50);
        // The numbers run from 1 to 10 five times, so the highest is 10 and would allow another
        // row. Only the count of fifty rows can refuse here.
        for (int r = 0; r < 50; ++r)
            rows[r][0] = QString::number(r % 10 + 1);
        CRxFrmFltTable dlg;
        Open(dlg, rows);
        // The opening numbers the list 1 to 50 whatever the table held, so the repeated numbers
        // have to be written into the cells again.
        for (int r = 0; r < 50; ++r)
            dlg.m_pList->SetCellText(r, 0, rows[r][0]);
        EXPECT_FALSE(WithModal<QDialog>([](QDialog *d) { d->reject(); }, [&] { dlg.OnFrameFilter(); }));
        EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63648});
        EXPECT_EQ(dlg.m_pRows->rowCount(), 50);
    }
    {
        CRxFrmFltTable dlg;
        Open(dlg, Rows(1));
        // Section lines divide the channels in a table file, so a filter with such a name could be
        // taken for the start of a channel. Unlike the limit, this is found only after OK, hence
        // the dialog does open.
        const QString section = FilterSectionLine(2);
        ASSERT_TRUE(WithModal<CFliterConfig>(
            [&](CFliterConfig *d) {
                d->m_edtFilterName->setText(section);
                d->m_edtId->setText(QStringLiteral("1"));
                d->m_btnOK->click();
            },
            [&] { dlg.OnFrameFilter(); }));
        EXPECT_EQ(dlg.m_pRows->rowCount(), 1);
        ASSERT_EQ(testing_support::Messages().Count(), 1);
        EXPECT_TRUE(testing_support::Messages().Texts()[0].contains(section));
        EXPECT_EQ(dlg.m_bSaved, 1);
    }
    {
        CRxFrmFltTable dlg;
        Open(dlg, Rows(1));
        // Cleared after the opening, so the command has to look at the channel mask when it runs
        // and not rely on what the opening found.
        TheApp().m_nChannelMask = 0;
        EXPECT_FALSE(WithModal<QDialog>([](QDialog *d) { d->reject(); }, [&] { dlg.OnFrameFilter(); }));
        EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63240});
    }
}

TEST_F(FilterTableRows, EditFilterRewritesAFrameRowThroughTheFilterConfiguration)
{
    CRxFrmFltTable dlg;
    QVector<QStringList> rows = Rows(2);
    // Block and Inactive differ from the Pass and Active of a new row, so an edit that built the
    // row from scratch would show.
    rows[1][2] = "Block";
    rows[1][5] = "Inactive";
    // A frame filter uses the columns up to 16. The text in the later ones must be gone after the
    // edit, or the row would keep parts of another kind of filter.
    for (int c = 17; c < kFilterColumns; ++c)
        rows[1][c] = "stale";
    Open(dlg, rows);
    Select(dlg, {1});
    QString shownId;
    int editing = -1;
    ASSERT_TRUE(WithModal<CFliterConfig>(
        [&](CFliterConfig *d) {
            shownId = d->m_edtId->text();
            editing = dlg.m_bEditingRow;
            d->m_edtId->setText(QStringLiteral("1a"));
            d->m_btnOK->click();
        },
        [&] {
            // click() does nothing on a disabled button, so the handler must run before it. Both
            // calls stay inside WithModal because the second one blocks.
            dlg.OnClickFilterList(true); // the click on the row turns the button on
            dlg.m_pEdit->click();
        }));
    EXPECT_EQ(editing, 1);
    EXPECT_EQ(shownId, "100");
    EXPECT_EQ(Cell(dlg, 1, 3), "01A"); // upper case, padded
    EXPECT_EQ(Cell(dlg, 1, 1), "r2");
    EXPECT_EQ(Cell(dlg, 1, 2), "Block");
    EXPECT_EQ(Cell(dlg, 1, 5), "Inactive");
    EXPECT_EQ(Cell(dlg, 1, 14), "1");
    for (int c = 17; c < kFilterColumns; ++c)
        EXPECT_TRUE(Cell(dlg, 1, c).isEmpty()) << c;
    EXPECT_FALSE(dlg.m_pList->selectionModel()->isRowSelected(1, QModelIndex())); // a frame row is deselected
    EXPECT_EQ(dlg.m_bSaved, 0);
    EXPECT_FALSE(dlg.m_pEdit->isEnabled());

    // Cancel changes nothing but still leaves the table unsaved and the buttons off.
    dlg.m_bSaved = 1;
    Select(dlg, {0});
    ASSERT_TRUE(
        WithModal<CFliterConfig>([](CFliterConfig *d) { d->m_btnCancel->click(); }, [&] { dlg.OnDblclkFilterList(); }));
    EXPECT_EQ(Cell(dlg, 0, 3), "100");
    EXPECT_EQ(dlg.m_bSaved, 0);
    EXPECT_FALSE(dlg.m_pDelete->isEnabled());

    // Two rows: the message once and no dialog.
    Select(dlg, {0, 1});
    // The message list keeps everything since the last Clear; emptying it lets the check below
    // prove that the message came exactly once.
    testing_support::Messages().Clear();
    EXPECT_FALSE(WithModal<QDialog>([](QDialog *d) { d->reject(); }, [&] { dlg.OnEditFilter(); }));
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63362});
    EXPECT_EQ(Cell(dlg, 0, 3), "100");

    // A row of another kind, and a frame row without a number, are left alone: no dialog.
    dlg.m_pList->SetCellText(0, 14, "3");
    dlg.m_pList->SetCellText(1, 0, QString());
    for (int r : {0, 1}) {
        Select(dlg, {r});
        EXPECT_FALSE(WithModal<QDialog>([](QDialog *d) { d->reject(); }, [&] { dlg.OnEditFilter(); })) << r;
    }
    EXPECT_EQ(Cell(dlg, 0, 14), "3");
    EXPECT_EQ(dlg.m_bSaved, 0);
}

TEST_F(FilterTableRows, AOneRowEditShowsNoMessageAndOpensOnTheShownChannel)
{
    CRxFrmFltTable dlg;
    // Open fills only channel 1, so channel 2 gets its row straight in the table. The different
    // name and channel make it visible when the editor opens on the wrong one.
    for (int c = 0; c < kFilterColumns; ++c)
        dlg.m_astrTable[1][c] << FrameRowTexts(QStringLiteral("1"), QStringLiteral("second"))[c];
    Open(dlg, Rows(1));
    for (int shown : {0, 1}) {
        SCOPED_TRACE(shown);
        dlg.m_pChannel->setCurrentIndex(shown);
        dlg.OnSelchangeChannel();
        Select(dlg, {0});
        testing_support::Messages().Clear();
        int channel = -1, filterChannel = -1;
        QString name;
        ASSERT_TRUE(WithModal<CFliterConfig>(
            [&](CFliterConfig *d) {
                channel = d->m_nChannel;
                filterChannel = d->m_nFilterChannel;
                name = d->m_strChannelName;
                d->m_btnCancel->click();
            },
            [&] { dlg.OnEditFilter(); }));
        EXPECT_EQ(testing_support::Messages().Count(), 0);
        // The filter configuration counts channels from 0 and g_nShownFilterChannel counts from 1:
        // for the second combo entry the dialog has 1 and the global has 2.
        EXPECT_EQ(channel, shown);
        EXPECT_EQ(filterChannel, shown);
        EXPECT_EQ(name, g_astrChannelNames[shown]);
        EXPECT_EQ(g_nShownFilterChannel, shown + 1);
    }
}

TEST_F(FilterTableRows, AClickOnARowEnablesEditAndDeleteAndBelowTheRowsDisablesThem)
{
    CRxFrmFltTable dlg;
    Open(dlg, Rows(2));
    // The list needs its real size for the cell positions and for the free space below the rows.
    dlg.show();
    // Turned off by hand so that the click on the row has to turn it on again.
    dlg.m_pSave->setEnabled(false);
    const QRect cell = dlg.m_pList->visualRect(dlg.m_pList->model()->index(1, 1));
    QTest::mouseClick(dlg.m_pList->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(dlg.m_pEdit->isEnabled());
    EXPECT_TRUE(dlg.m_pDelete->isEnabled());
    EXPECT_TRUE(dlg.m_pSave->isEnabled());
    EXPECT_TRUE(dlg.m_pClear->isEnabled());
    // The click alone marks the configuration as changed, although no cell has been altered.
    ExpectMarked(1);
    // Two pixels above the lower edge of the viewport; two rows do not reach that far, so the
    // click hits no row.
    const QPoint below(cell.center().x(), dlg.m_pList->viewport()->height() - 2);
    QTest::mouseClick(dlg.m_pList->viewport(), Qt::LeftButton, {}, below);
    EXPECT_FALSE(dlg.m_pEdit->isEnabled());
    EXPECT_FALSE(dlg.m_pDelete->isEnabled());
    EXPECT_TRUE(dlg.m_pSave->isEnabled());
    EXPECT_TRUE(dlg.m_pClear->isEnabled());

    // A double click opens the row's editor as Edit Filter does.
    Select(dlg, {1});
    // The rows have not moved since cell was computed, so its centre is still in row 1. Cancel
    // ends the editor, and Edit is off afterwards all the same.
    const bool seen = WithModal<CFliterConfig>(
        [](CFliterConfig *d) { d->m_btnCancel->click(); },
        [&] { QTest::mouseDClick(dlg.m_pList->viewport(), Qt::LeftButton, {}, cell.center()); });
    EXPECT_TRUE(seen);
    EXPECT_FALSE(dlg.m_pEdit->isEnabled());
}

TEST_F(FilterTableRows, DeleteRenumbersAndSelectsTheFollowingRow)
{
    CRxFrmFltTable dlg;
    Open(dlg, Rows(5));
    dlg.show();
    // Two rows that are not neighbours: if one is removed first, the index of the other may shift.
    // The names r1, r3 and r5 prove that r2 and r4 went and nothing else.
    Select(dlg, {1, 3});
    dlg.OnDeleteFilter();
    ASSERT_EQ(dlg.m_pRows->rowCount(), 3);
    const char *names[] = {"r1", "r3", "r5"};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(Cell(dlg, r, 0), QString::number(r + 1));
        EXPECT_EQ(Cell(dlg, r, 1), names[r]);
        EXPECT_EQ(Cell(dlg, r, 16), FrameRowTexts("1", "x")[16]);
        EXPECT_EQ(dlg.m_astrTable[0][1].value(r), names[r]);
    }
    // The table is stored before the list is renumbered, so the stored numbers keep their gaps
    // while the list already shows 1, 2, 3.
    EXPECT_EQ(dlg.m_astrTable[0][0], (QStringList{"1", "3", "5"})); // the numbers as the list showed them
    EXPECT_EQ(dlg.m_pList->selectionModel()->selectedRows().size(), 1);
    // The selection goes to the index of the first deleted row. Index 1 held r2 and now holds r3;
    // the row after the last deleted one would be r5 at index 2.
    EXPECT_TRUE(dlg.m_pList->selectionModel()->isRowSelected(1, QModelIndex()));
    EXPECT_EQ(dlg.m_bSaved, 0);
    EXPECT_FALSE(dlg.m_pEdit->isEnabled());
    EXPECT_TRUE(dlg.m_pSave->isEnabled());
    ExpectMarked(0);

    // The last row: the new last row is selected.
    Select(dlg, {2});
    dlg.OnDeleteFilter();
    ASSERT_EQ(dlg.m_pRows->rowCount(), 2);
    // Index 2 no longer exists after the deletion, so the selection is held back to the last row,
    // index 1.
    EXPECT_TRUE(dlg.m_pList->selectionModel()->isRowSelected(1, QModelIndex()));

    // Everything: nothing selected, Edit, Delete and Clear off, Save on.
    Select(dlg, {0, 1});
    dlg.OnDeleteFilter();
    EXPECT_EQ(dlg.m_pRows->rowCount(), 0);
    EXPECT_FALSE(dlg.m_pClear->isEnabled());
    // The emptied table is itself a change that can be saved, so Save stays on although there are
    // no rows.
    EXPECT_TRUE(dlg.m_pSave->isEnabled());
    EXPECT_TRUE(dlg.m_astrTable[0][1].isEmpty());

    // Refusals still mark the table changed.
    TheApp().m_wChangeMask = 0;
    testing_support::Messages().Clear();
    // The list is empty here, which has its own message, different from the one for rows without a
    // selection.
    dlg.OnDeleteFilter();
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63646});
    ExpectMarked(0);
}

TEST_F(FilterTableRows, DeleteWithoutSelectionOrKnownChannelLosesNothing)
{
    CRxFrmFltTable dlg;
    Open(dlg, Rows(3));
    dlg.m_pList->clearSelection();
    dlg.OnDeleteFilter();
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63265});
    EXPECT_EQ(dlg.m_pRows->rowCount(), 3);

    // No channel in the combo and none found before: the remaining rows stay whole, renumbered.
    dlg.m_pChannel->setCurrentIndex(-1);
    // Without a combo selection the first filter channel serves as a substitute. Only with both
    // gone is there no channel to store into.
    g_nFirstFilterChannel = 0;
    Select(dlg, {0});
    dlg.OnDeleteFilter();
    ASSERT_EQ(dlg.m_pRows->rowCount(), 2);
    EXPECT_EQ(Cell(dlg, 0, 0), "1");
    EXPECT_EQ(Cell(dlg, 0, 1), "r2");
    EXPECT_EQ(Cell(dlg, 1, 7), "CAN - STD");
    // The list has two rows while the table still has three: with no channel known, storing is
    // skipped and no other channel is overwritten.
    EXPECT_EQ(dlg.m_astrTable[0][1].size(), 3); // no channel to store into
}

TEST_F(FilterTableRows, TheDeleteKeyDeletesFromEveryControlButNotFromAnOpenEditor)
{
    CRxFrmFltTable dlg;
    Open(dlg, Rows(6));
    dlg.show();
    int rows = 6;
    // The key is sent to different kinds of controls, so the dialog has to catch it before the
    // focused one uses it. Row 0 is selected anew each time because every pass removes a row: 6,
    // 5, 4, 3, 2.
    for (QWidget *w : std::initializer_list<QWidget *>{dlg.m_pList, dlg.m_pChannel, dlg.m_pSave, dlg.m_pDelete}) {
        Select(dlg, {0});
        dlg.m_pDelete->setEnabled(false); // the key does not look at the button
        QTest::keyClick(w, Qt::Key_Delete);
        EXPECT_EQ(dlg.m_pRows->rowCount(), --rows) << w->metaObject()->className();
    }
    Select(dlg, {0});
    // Only the plain key deletes. With Ctrl or Shift the two remaining rows stay, although one is
    // selected.
    QTest::keyClick(dlg.m_pList, Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(dlg.m_pChannel, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dlg.m_pRows->rowCount(), rows);
    // An in-place editor opened in the list keeps Delete for its text.
    auto *editor = new QLineEdit(QStringLiteral("abc"), dlg.m_pList->viewport());
    editor->setCursorPosition(0);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(editor->text(), "bc");
    EXPECT_EQ(dlg.m_pRows->rowCount(), rows);
}

TEST_F(FilterTableRows, F1ShowsTheTablesHelp)
{
    CRxFrmFltTable dlg;
    Open(dlg, Rows(1));
    dlg.show();
    QList<QUrl> opened;
    // Records the addresses instead of starting a browser. It refers to the local list, so it is
    // taken out again before the test ends.
    platform::SetUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    // A fixed answer makes the result independent of the network of the machine that runs the
    // test.
    help::SetNetworkReachSource([] { return help::NetworkReach::Online; });
    TheApp().m_strManualAddress = QStringLiteral("https://manual.example/Tavorlin.pdf");
    QTest::keyClick(dlg.m_pList, Qt::Key_F1);
    QTest::keyClick(dlg.m_pChannel, Qt::Key_F1);
    platform::SetUrlOpener(nullptr);
    TheApp().m_strManualAddress.clear();
    EXPECT_EQ(opened.size(), 2);
    EXPECT_FALSE(dlg.OnHelpInfo());
}

TEST_F(FilterTableRows, ClearLeavesTheEmptiedChannelUnsavedInEveryCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    testing_support::ScriptedFileChooser chooser;
    const struct {
        const char *what;
        int saved;
        int answer; // -1: no question
        bool saveWrites;
        bool emptied;
    } cases[] = {{"yes, save cancelled", 0, platform::AnswerYes, false, false},
                 {"yes and saved", 0, platform::AnswerYes, true, true},
                 {"no", 0, platform::AnswerNo, false, true},
                 {"cancel", 0, platform::AnswerCancel, false, false},
                 {"saved table", 1, -1, false, true}};
    for (const auto &c : cases) {
        CRxFrmFltTable dlg;
        Open(dlg, Rows(2));
        // An unsaved table makes Clear ask first; a saved one is emptied without a question.
        dlg.m_bSaved = c.saved;
        dlg.m_pMapChannels->setEnabled(true);
        if (c.answer >= 0)
            testing_support::Messages().QueueAnswer(c.answer);
        // One chooser serves all cases, so an answer that an earlier case did not use must not
        // reach the next one.
        chooser.ClearAnswers();
        if (c.saveWrites)
            chooser.Answer(dir.filePath("t.rft"));
        else
            chooser.Cancel();
        // Yes followed by a cancelled file dialog has to keep the rows, since they were not
        // written anywhere. Yes with a written file and No both go on to empty the channel.
        dlg.OnClear();
        EXPECT_EQ(testing_support::Messages().Ids(), c.answer >= 0 ? QList<unsigned>{63647} : QList<unsigned>{})
            << c.what;
        testing_support::Messages().Clear();
        EXPECT_EQ(dlg.m_pRows->rowCount(), c.emptied ? 0 : 2) << c.what;
        // The stored channel has to follow the list; otherwise the rows would come back when the
        // channel is shown again.
        EXPECT_EQ(dlg.m_astrTable[0][0].size(), c.emptied ? 0 : 2) << c.what;
        if (c.emptied) {
            EXPECT_EQ(dlg.m_bSaved, 0) << c.what;
            EXPECT_NE(TheApp().m_wChangeMask & 2, 0) << c.what;
            EXPECT_EQ(TheApp().m_nFilterDataSaveStatus, 1u) << c.what;
            // The saved case keeps Clear and turns Map Channels off; the asked cases turn Clear off.
            EXPECT_EQ(dlg.m_pClear->isEnabled(), c.saved == 1) << c.what;
            EXPECT_EQ(dlg.m_pMapChannels->isEnabled(), c.answer == platform::AnswerNo) << c.what; // Save turns it off

        } else {
            EXPECT_EQ(dlg.m_bSaved, 0) << c.what;
            // A Clear that was called off sets no change bit, unlike a refused deletion, which
            // does.
            EXPECT_EQ(TheApp().m_wChangeMask & 2, 0) << c.what;
        }
    }
}

TEST_F(FilterTableRows, EscapeAndCancelNeverAskAndCloseAsksOnce)
{
    {
        CRxFrmFltTable dlg;
        Open(dlg, Rows(1));
        dlg.m_bSaved = 0;
        dlg.show();
        // Escape leaves the dialog without the question about unsaved changes, even though
        // m_bSaved is 0.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        EXPECT_EQ(testing_support::Messages().Count(), 0);
    }
    {
        CRxFrmFltTable dlg;
        Open(dlg, Rows(1));
        dlg.m_bSaved = 0;
        dlg.show();
        // The answer is queued before close(), which asks at once. A second question would add a
        // second id to the list and fail the check below.
        testing_support::Messages().QueueAnswer(platform::AnswerNo);
        dlg.close();
        EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63363});
    }
}
