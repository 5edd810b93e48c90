// The frame responder dialog's commands: Add Frame and Edit Frame through the trigger frame editor, Response Frame
// through the transmit table picker, the selection rules, Delete Frame, OK's checks and the silent build.
#include "../harness/TestMain.h"
#include "PumpUntil.h"
#include "UcsTestSupport.h"
#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "automation/ui/FrResp.h"
#include "automation/ui/RespTransmit.h"
#include "filters/ui/FliterConfig.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/InPlaceEdit.h"
#include "framework/ui/controls/ListCombo.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "monitor/ui/InPlaceView.h"
#include "app/MonitoringFlags.h"
#include "transmit/ui/EditListCtrl.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

QStringList Line(int no, const char *id, const char *channel, const char *kind = "Line#", const char *ref = "1")
{
    return {QString::number(no),
            id,
            "name",
            "XX XX XX XX XX XX XX XX",
            "CAN - STD",
            channel,
            kind,
            ref,
            "0",
            QString(18, QLatin1Char('2')) + "00100000000",
            QString(81, QLatin1Char('2')),
            QString(81, QLatin1Char('2')),
            "1",
            "1"};
}

// Runs `act` on the dialog of type T that the next modal run opens (queued before the call that opens it). A
// dialog that act leaves open is a failure, and is closed so that the test goes on.
template <typename T>
void OnNextDialog(QWidget *owner, std::function<void(T &)> act)
{
    QTimer::singleShot(0, owner, [owner, act] {
        T *d = owner->findChild<T *>();
        ASSERT_NE(d, nullptr);
        act(*d);
        if (d->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open: " << testing_support::Messages().Texts().join('|').toStdString();
            d->reject();
        }
    });
}

class FrRespCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        CTavorlinApp &app = TheApp();
        const char *cards[3] = {"VX-CAN-SJA1000", "VX_IO_DIG-PIC", "VX-LIN-08"};
        for (int c = 0; c < 12; ++c) {
            g_astrChannelNames[c] = QStringLiteral("CH%1").arg(c + 1);
            app.m_astrCardTypeName[c] = QString::fromLatin1(cards[c % 3]);
        }
        app.m_nChannelMask = 0xF;
        app.m_nChannelCount = 12;
        app.m_bIoCard = 0;
        MakeTable({{"ONE", "100"}, {"TWO", "200"}, {"THREE", "300"}});
        testing_support::Messages().Clear();
    }
    void TearDown() override
    {
        FreeFrRespLines();
        FreeTable();
    }
    static QString Cell(const CFrResp &d, int row, int column)
    {
        const QTableWidgetItem *item = d.m_pList->item(row, column);
        return item != nullptr ? item->text() : QString();
    }
    static void Select(CFrResp &d, std::initializer_list<int> rows)
    {
        d.m_pList->clearSelection();
        for (int r : rows)
            d.m_pList->selectionModel()->select(d.m_pList->model()->index(r, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    static void SelectProtocol(CFliterConfig &e, const char *name)
    {
        const int at = e.m_cboProtocol->findText(QLatin1String(name));
        ASSERT_GE(at, 0) << name;
        e.m_cboProtocol->setCurrentIndex(at);
        e.OnSelchangeProtocol();
    }
};

} // namespace

TEST_F(FrRespCommands, OpeningShowsThirtyTwoLinesInStoredOrderAndTheSwitch)
{
    QStringList image;
    for (int n = 1; n <= 32; ++n)
        image += Line(n, QString::asprintf("%03X", 0x100 + n).toLatin1().constData(), "1");
    g_astrFrRespImage = image;
    TheApp().m_bResponderEnabled = 1;
    CFrResp d;
    d.OnInitDialog();
    ASSERT_EQ(d.m_pList->rowCount(), 32);
    for (int r = 0; r < 32; ++r) {
        EXPECT_EQ(Cell(d, r, 0), QString::number(r + 1));
        EXPECT_EQ(Cell(d, r, 1), QString::asprintf("%03X", 0x100 + r + 1));
        EXPECT_EQ(Cell(d, r, 2), Cell(d, r, 1)); // no database: the identifier
        EXPECT_EQ(Cell(d, r, 5), "CH1");
    }
    EXPECT_TRUE(d.m_pEnable->isChecked());
    EXPECT_TRUE(d.m_pEnable->isEnabled());
    EXPECT_FALSE(d.m_pEdit->isEnabled());
    EXPECT_FALSE(d.m_pResponse->isEnabled());
    EXPECT_FALSE(d.m_pDelete->isEnabled());
    EXPECT_EQ(g_pFrameResponderDlg, &d);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    // The 33rd line is refused.
    d.OnAddFrame();
    EXPECT_EQ(testing_support::Messages().LastText(), "Cannot add more than 32 frames");
    EXPECT_EQ(d.m_pList->rowCount(), 32);
    d.OnCancel();
}

TEST_F(FrRespCommands, AnEmptyTransmitTableClearsTheSettingWithOneMessage)
{
    MakeTable({});
    g_astrFrRespImage = Line(1, "100", "1") + Line(2, "200", "1");
    TheApp().m_bResponderEnabled = 1;
    TheApp().m_bResponderAvailable = 1;
    CFrResp d;
    d.OnInitDialog();
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{"Linked Line Number is not present in TFT."});
    EXPECT_EQ(TheApp().m_bResponderEnabled, 0u);
    EXPECT_EQ(TheApp().m_bResponderAvailable, 0u);
    EXPECT_FALSE(d.m_pEnable->isChecked());
    EXPECT_TRUE(d.m_pEnable->isEnabled()); // the list has lines
    d.OnCancel();
}

TEST_F(FrRespCommands, AddFrameIsRefusedWithoutAUsableChannel)
{
    struct Case {
        uint32_t mask;
        uint32_t ioCard;
    } cases[] = {{0, 0}, {0x7, 1}};
    for (const Case &c : cases) {
        TheApp().m_nChannelMask = c.mask;
        TheApp().m_bIoCard = c.ioCard;
        testing_support::Messages().Clear();
        CFrResp d;
        d.OnInitDialog();
        d.OnAddFrame();
        EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63159u}) << c.mask;
        EXPECT_EQ(d.m_pList->rowCount(), 0);
        d.OnCancel();
    }
}

TEST_F(FrRespCommands, AddFramePadsTheIdentifierAndFillsTheRow)
{
    struct Case {
        const char *protocol;
        const char *typed;
        const char *stored;
        int channel; // expected default channel index for the editor
    } cases[] = {
        {"CAN - STD", "7f", "07F", 0},
        {"CAN - EXT", "18fef100", "18FEF100", 0},
        {"J1939", "18FEF100", "18FEF100", 0},
        {"J1939", "fef1", "0000FEF1", 0},
        {"LIN_1x", "3", "03", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.protocol);
        CTavorlinApp &app = TheApp();
        // The LIN case: channel 1 is left out, channel 2 is the IO card, so channel 3 is the default.
        app.m_nChannelMask = c.channel == 2 ? 0x6 : 0x7;
        CFrResp d;
        d.OnInitDialog();
        int editorChannel = -1;
        OnNextDialog<CFliterConfig>(&d, [&](CFliterConfig &e) {
            editorChannel = e.m_nChannel;
            EXPECT_EQ(e.m_edtFilterNo->text(), "1");
            EXPECT_EQ(g_strFrRespEditMode, "Add");
            SelectProtocol(e, c.protocol);
            e.m_edtId->setText(QString::fromLatin1(c.typed));
            e.m_btnOK->click();
        });
        d.OnAddFrame();
        EXPECT_EQ(editorChannel, c.channel);
        ASSERT_EQ(d.m_pList->rowCount(), 1);
        EXPECT_EQ(Cell(d, 0, 0), "1");
        EXPECT_EQ(Cell(d, 0, 1), c.stored);
        EXPECT_EQ(Cell(d, 0, 4), c.protocol);
        EXPECT_EQ(Cell(d, 0, 5), g_astrChannelNames[c.channel]);
        EXPECT_EQ(Cell(d, 0, 8), "0");
        EXPECT_EQ(Cell(d, 0, 9).size(), 29);
        EXPECT_FALSE(Cell(d, 0, 3).isEmpty());
        EXPECT_EQ(Cell(d, 0, 3), Cell(d, 0, 3).toUpper());
        EXPECT_TRUE(d.m_pEnable->isEnabled());
        EXPECT_EQ(g_strFrRespEditMode, "");
        d.OnCancel();
    }
}

TEST_F(FrRespCommands, CancelOfTheEditorRemovesTheNewRow)
{
    g_astrFrRespImage = Line(1, "100", "1");
    CFrResp d;
    d.OnInitDialog();
    OnNextDialog<CFliterConfig>(&d, [](CFliterConfig &e) { e.m_btnCancel->click(); });
    d.OnAddFrame();
    EXPECT_EQ(d.m_pList->rowCount(), 1);
    EXPECT_EQ(Cell(d, 0, 1), "100");
    d.OnCancel();
}

TEST_F(FrRespCommands, EditFrameNeedsOneRowOnAKnownChannel)
{
    g_astrFrRespImage = Line(1, "100", "1") + Line(2, "200", "1") + Line(3, "300", "13");
    CFrResp d;
    d.OnInitDialog();
    struct Case {
        std::initializer_list<int> rows;
        const char *message;
    } cases[] = {
        {{}, "Select Frame for editing."},
        {{0, 1}, "Select only one Frame for editing."},
        {{2}, "Select the channel."}, // "13" names no channel
    };
    for (const Case &c : cases) {
        testing_support::Messages().Clear();
        Select(d, c.rows);
        d.OnEditFrame(); // no editor opens: a dialog would wait here
        EXPECT_EQ(testing_support::Messages().Texts(), QStringList{c.message});
        EXPECT_EQ(g_strFrRespEditMode, "");
    }
    d.OnCancel();
}

TEST_F(FrRespCommands, EditFrameHandsTheRowsStatesAndLevelToTheEditor)
{
    // The second line is edited, so that a row other than its own written by the editor shows in the first.
    const QStringList first = Line(1, "100", "1");
    // "1Y3" on CAN - STD: bits 10..8 = 001, bits 7..4 = 1X0X (a mixed nibble), bits 3..0 = 0011; data byte 0 at
    // nibble level 0x5X.
    QStringList line = Line(2, "1Y3", "4"); // channel 4: a CAN card
    line[9] = QString(18, u'2') + "001" + "1202" + "0011";
    line[11] = "01012222" + QString(73, u'2');
    line[12] = "0";
    line[13] = "1";
    g_astrFrRespImage = first + line;
    CFrResp d;
    d.OnInitDialog();
    QStringList firstShown;
    for (int c = 0; c < d.m_pList->columnCount(); ++c)
        firstShown << Cell(d, 0, c);
    Select(d, {1});
    QString shownId, byteNibble;
    bool nibbleLevel = false;
    int channel = -1;
    OnNextDialog<CFliterConfig>(&d, [&](CFliterConfig &e) {
        channel = e.m_nChannel;
        nibbleLevel = e.m_rdoNibble->isChecked();
        // Shown again from the bits in the other base and back: the mixed nibble is still "Y".
        e.m_rdoDec->click();
        e.m_rdoHex->click();
        shownId = e.m_edtId->text();
        byteNibble = e.m_aNibbleViewEdits[0]->text();
        e.m_btnOK->click();
    });
    d.OnEditFrame();
    EXPECT_EQ(channel, 3);
    EXPECT_TRUE(nibbleLevel);
    EXPECT_EQ(shownId, "1Y3");
    EXPECT_EQ(byteNibble, "5");
    EXPECT_EQ(g_nFrRespEditLevel, 0u);
    EXPECT_EQ(Cell(d, 1, 1), "1Y3");
    EXPECT_EQ(Cell(d, 1, 9), QString(18, u'2') + "00112020011");
    EXPECT_EQ(Cell(d, 1, 5), "CH4");
    for (int c = 0; c < d.m_pList->columnCount(); ++c)
        EXPECT_EQ(Cell(d, 0, c), firstShown[c]) << "the first line's column " << c;
    EXPECT_TRUE(d.m_pEdit->isEnabled()); // the line is still selected
    d.OnCancel();
}

TEST_F(FrRespCommands, ResponseFrameWritesTheLineNumberOrTheHotKey)
{
    TransmitState &tx = COzmGlobalsMgr::GetInstance()->m_TransmitState;
    tx.pTftHead->pNext->strHotKey = "Ctrl F2"; // row 2
    g_astrFrRespImage = Line(1, "100", "1", "Line#", "") + Line(2, "200", "1", "HotKey", "") +
                        Line(3, "300", "1", "HotKey", "x") + Line(4, "400", "1", "", "");
    CFrResp d;
    d.OnInitDialog();
    struct Case {
        std::initializer_list<int> select;
        int pick; // table row picked, -1: no picker
        const char *message;
        int row;
        const char *written;
    } cases[] = {
        {{}, -1, "Select Frame for linking to TFT.", 0, ""},
        {{0, 1}, -1, "Select only one Frame for linking to TFT.", 0, ""},
        {{3}, -1, "Select Line No or Hot Key as link.", 3, ""},
        {{0}, 2, nullptr, 0, "3"},
        {{1}, 1, nullptr, 1, "Ctrl F2"},
        {{2}, 0, nullptr, 2, ""}, // row 1 has no hot key
    };
    for (const Case &c : cases) {
        testing_support::Messages().Clear();
        Select(d, c.select);
        bool single = false;
        QString caption;
        if (c.pick >= 0) {
            OnNextDialog<CRespTransmit>(&d, [&](CRespTransmit &p) {
                single = p.List()->selectionMode() == QAbstractItemView::SingleSelection;
                caption = p.windowTitle();
                EXPECT_FALSE(p.OkButton()->isEnabled());
                p.List()->selectRow(c.pick);
                EXPECT_TRUE(p.OkButton()->isEnabled());
                p.OkButton()->click();
            });
        }
        d.OnResponseFrame();
        if (c.message != nullptr) {
            EXPECT_EQ(testing_support::Messages().Texts(), QStringList{c.message});
        } else {
            EXPECT_EQ(testing_support::Messages().Count(), 0);
            EXPECT_TRUE(single);
            EXPECT_EQ(caption, "Select Response Frame");
        }
        EXPECT_EQ(Cell(d, c.row, 7), c.written) << c.row;
    }
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bPickerFromInPlace, 0u);
    d.OnCancel();
}

// Response Frame on an empty transmit frame table opens nothing and says why. What that pick found is no word for
// the in-place monitor's next pick: once the table has a row, the monitor's Select Frame From Transmit Frame Table
// adds the picked row and offers no new table row; its Cancel adds nothing.
TEST_F(FrRespCommands, AnEmptyTableAtResponseFrameIsToldAndDecidesNoLaterPickOfTheInPlaceMonitor)
{
    MakeTable({});
    g_astrFrRespImage = Line(1, "3C1", "1", "Line#", "");
    CFrResp d;
    d.OnInitDialog();
    testing_support::Messages().Clear();
    Select(d, {0});
    bool pickerShown = false;
    QTimer::singleShot(0, &d, [&] {
        if (auto *p = qobject_cast<CRespTransmit *>(QApplication::activeModalWidget())) {
            pickerShown = true;
            p->reject();
        }
    });
    d.OnResponseFrame();
    QCoreApplication::processEvents();
    EXPECT_FALSE(pickerShown);
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{"There are no frames present."});
    EXPECT_EQ(Cell(d, 0, 7), QString());
    d.OnCancel();

    MakeTable({{"ONE", "123"}});
    RegisterInPlaceView();
    int newFrames = 0;
    SetInPlaceTransmitAddFrame([&] { ++newFrames; }); // the user would cancel the new frame
    CInPlaceView view;
    testing_support::Messages().Clear();
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        bool picked = false;
        QTimer::singleShot(0, &view, [&] {
            auto *p = qobject_cast<CRespTransmit *>(QApplication::activeModalWidget());
            if (p == nullptr)
                return;
            picked = true;
            p->List()->selectRow(0);
            (ok ? p->OkButton() : p->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel))->click();
        });
        view.OnSelectFrameFromTft();
        EXPECT_TRUE(picked);
        EXPECT_EQ(newFrames, 0) << "Add New Frame opened although the table has a row";
        ASSERT_EQ(view.Rows().Count(), ok ? 1 : 0);
        if (ok) {
            EXPECT_EQ(view.Rows().Cell(0, inplace::kColFrameId), QStringLiteral("123"));
        }
    }
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    SetInPlaceTransmitAddFrame(nullptr);
}

TEST_F(FrRespCommands, TheButtonsAndTheMenuFollowTheSelection)
{
    g_astrFrRespImage = Line(1, "100", "1") + Line(2, "200", "1", "", "");
    CFrResp d;
    d.OnInitDialog();
    struct Case {
        std::initializer_list<int> rows;
        bool response, edit, remove;
    } cases[] = {
        {{}, false, false, false},
        {{0}, true, true, true},
        {{1}, false, true, true}, // no Link to TFT
        {{0, 1}, false, false, true},
    };
    for (const Case &c : cases) {
        Select(d, c.rows);
        d.OnClickList();
        EXPECT_EQ(d.m_pResponse->isEnabled(), c.response);
        EXPECT_EQ(d.m_pEdit->isEnabled(), c.edit);
        EXPECT_EQ(d.m_pDelete->isEnabled(), c.remove);
        QMenu *menu = d.MakeContextMenu();
        const QList<QAction *> items = menu->actions();
        ASSERT_EQ(items.size(), 4);
        EXPECT_EQ(items[0]->text(), "Add Frame");
        EXPECT_TRUE(items[0]->isEnabled());
        EXPECT_EQ(items[1]->isEnabled(), c.remove);
        EXPECT_EQ(items[2]->isEnabled(), c.edit);
        EXPECT_EQ(items[3]->isEnabled(), c.response);
        delete menu;
    }
    d.OnCancel();
}

TEST_F(FrRespCommands, DoubleClickEditsALinkedLineAndLinksAnUnlinkedOne)
{
    g_astrFrRespImage = Line(1, "100", "1", "Line#", "\" \"") + Line(2, "200", "1", "Line#", "2");
    CFrResp d;
    d.OnInitDialog();
    int pickers = 0, editors = 0;
    OnNextDialog<CRespTransmit>(&d, [&](CRespTransmit &p) {
        ++pickers;
        p.reject();
    });
    Select(d, {0}); // blanks and quotes only: not linked yet
    d.OnDblClkList();
    OnNextDialog<CFliterConfig>(&d, [&](CFliterConfig &e) {
        ++editors;
        e.m_btnCancel->click();
    });
    Select(d, {1});
    d.OnDblClkList();
    EXPECT_EQ(pickers, 1);
    EXPECT_EQ(editors, 1);
    EXPECT_EQ(d.m_pList->rowCount(), 2); // an edit's Cancel removes nothing
    // On no row, with monitoring stopped: Add Frame.
    g_bMonitoringStopped = 1;
    Select(d, {});
    OnNextDialog<CFliterConfig>(&d, [&](CFliterConfig &e) { e.m_btnCancel->click(); });
    d.OnDblClkList();
    EXPECT_EQ(d.m_pList->rowCount(), 2);
    d.OnCancel();
}

TEST_F(FrRespCommands, DeleteRenumbersAndSelectsTheNextRow)
{
    g_astrFrRespImage = Line(1, "100", "1") + Line(2, "200", "1") + Line(3, "300", "1") + Line(4, "400", "1");
    CFrResp d;
    d.OnInitDialog();
    d.m_pEnable->setChecked(true);
    Select(d, {});
    d.OnDeleteFrame();
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63265u});
    Select(d, {1, 2});
    d.OnDeleteFrame();
    ASSERT_EQ(d.m_pList->rowCount(), 2);
    EXPECT_EQ(Cell(d, 1, 0), "2");
    EXPECT_EQ(Cell(d, 1, 1), "400");
    EXPECT_EQ(d.SelectedRows(), QList<int>{1}); // the row now at the lowest deleted index
    EXPECT_FALSE(d.m_pEdit->isEnabled());
    Select(d, {1});
    QTest::keyClick(d.m_pEditList, Qt::Key_Delete); // the Delete key
    ASSERT_EQ(d.m_pList->rowCount(), 1);
    EXPECT_EQ(d.SelectedRows(), QList<int>{0});                        // none at that index: the new last row
    QTest::keyClick(d.m_pEditList, Qt::Key_Delete, Qt::ShiftModifier); // not with Shift
    EXPECT_EQ(d.m_pList->rowCount(), 1);
    Select(d, {0});
    d.OnDeleteFrame();
    EXPECT_FALSE(d.m_pEnable->isChecked());
    EXPECT_FALSE(d.m_pEnable->isEnabled());
    testing_support::Messages().Clear();
    d.OnDeleteFrame();
    EXPECT_EQ(testing_support::Messages().LastText(), "There are no frames to delete.");
    d.OnCancel();
}

TEST_F(FrRespCommands, OkChecksBeforeStoringAndARefusedTableLeavesTheStoredOne)
{
    const QStringList stored = Line(1, "100", "1");
    g_astrFrRespImage = stored;
    TheApp().m_bResponderEnabled = 1;
    struct Case {
        QVector<QStringList> rows;
        const char *message;
        uint32_t setting;
    };
    QStringList blank = Line(1, "100", "CH1");
    blank[7] = " ";
    QStringList bitA = Line(1, "100", "CH1"), bitB = Line(2, "100", "CH1");
    // The earlier line at nibble level, the later at bit level with the same states: one frame, one answer.
    bitA[10] = "x";
    bitA[11] = QString(81, u'2');
    bitB[10] = QString(81, u'2');
    bitB[11] = "x";
    QStringList otherStates = Line(2, "100", "CH1");
    otherStates[10] = "0" + QString(80, u'2');
    const Case cases[] = {
        {{blank}, "Frame responder configuration is incomplete.", 0},
        {{bitA, bitB}, "Frame IDs cannot be repeated.", 1},
        {{Line(1, "100", "CH1"), Line(2, "100", "CH1")}, "Frame IDs cannot be repeated.", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        testing_support::Messages().Clear();
        CFrResp d;
        d.OnInitDialog();
        d.SetRows(c.rows);
        d.m_pEnable->setChecked(true);
        d.OnOK();
        EXPECT_EQ(testing_support::Messages().Texts(), QStringList{c.message});
        EXPECT_EQ(TheApp().m_bResponderEnabled, c.setting);
        EXPECT_EQ(g_bFrameResponderActive, 1u); // as the box
        EXPECT_EQ(g_pFrameResponderDlg, &d);    // still open
        d.OnCancel();
        EXPECT_EQ(g_astrFrRespImage, stored);
        TheApp().m_bResponderEnabled = 1;
    }
    // Different data states: no duplicate. The close box is OK with its checks.
    CFrResp d;
    d.OnInitDialog();
    d.SetRows({Line(1, "100", "CH1"), otherStates});
    d.m_pEnable->setChecked(false);
    QCloseEvent close;
    QApplication::sendEvent(&d, &close);
    EXPECT_TRUE(close.isAccepted());
    EXPECT_EQ(g_astrFrRespImage.size(), 28);
    EXPECT_EQ(g_bFrameResponderActive, 0u);
    EXPECT_EQ(g_bFrameResponderDlgOpen, 0u);
    ASSERT_NE(g_pFrRespLineHead, nullptr);
    EXPECT_EQ(g_pFrRespLineHead->pNext->anDataBitState[0], 0u);
}

TEST_F(FrRespCommands, TheCloseBoxKeepsARefusedTableOpen)
{
    CFrResp d;
    d.OnInitDialog();
    QStringList blank = Line(1, "100", "CH1");
    blank[8] = "";
    d.SetRows({blank});
    d.m_pEnable->setChecked(true);
    QCloseEvent close;
    QApplication::sendEvent(&d, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_EQ(testing_support::Messages().LastText(), "Frame responder configuration is incomplete.");
    d.OnCancel();
}

TEST_F(FrRespCommands, TheSilentBuildOfARefusedImageReportsOnceAndBuildsNoLines)
{
    RegisterFrameResponderDialog();
    CTavorlinApp &app = TheApp();
    // A good image first: its lines are built.
    g_astrFrRespImage = Line(1, "100", "1");
    app.m_bResponderEnabled = 1;
    app.m_bApplyResponderSilently = 1;
    EXPECT_EQ(RunAppDialog(AppDialog::FrameResponder), CFrResp::IDOK);
    ASSERT_NE(g_pFrRespLineHead, nullptr);
    for (const char *which : {"repeated", "incomplete"}) {
        SCOPED_TRACE(which);
        testing_support::Messages().Clear();
        QStringList second = Line(2, "100", "1");
        if (std::string(which) == "incomplete")
            second[6] = "";
        g_astrFrRespImage = Line(1, "100", "1") + second;
        app.m_bResponderEnabled = 1;
        app.m_bApplyResponderSilently = 1;
        // Without the fix the dialog would stay open here and the call would not return.
        EXPECT_EQ(RunAppDialog(AppDialog::FrameResponder), CFrResp::IDCANCEL);
        EXPECT_EQ(testing_support::Messages().Count(), 1);
        EXPECT_EQ(g_pFrRespLineHead, nullptr);
        EXPECT_EQ(g_bFrameResponderDlgOpen, 0u);
        EXPECT_EQ(app.m_bApplyResponderSilently, 0u);
        EXPECT_EQ(g_astrFrRespImage.size(), 28); // the loaded image stays as it was
    }
}

TEST_F(FrRespCommands, TheResponderListKeepsItsPatternColumnsHidden)
{
    g_astrFrRespImage = Line(1, "100", "1");
    CFrResp d;
    d.OnInitDialog();
    EXPECT_EQ(d.m_pEditList->ListId(), 1112);
    for (int c = 0; c < frresp::kColumns; ++c)
        EXPECT_EQ(d.m_pEditList->isColumnHidden(c), c >= 9) << c;
    // The visible list and the cells are one: the editor's writes show in it.
    d.m_pList->item(0, 7)->setText("9");
    EXPECT_EQ(d.m_pEditList->CellText(0, 7), "9");
    d.OnCancel();
}

TEST_F(FrRespCommands, ThePickerForTheResponderKeepsItsHiddenColumnsHidden)
{
    CFrResp owner;
    CRespTransmit p(&owner);
    p.OnInitDialog();
    EXPECT_EQ(p.windowTitle(), "Select Response Frame");
    EXPECT_EQ(p.List()->rowCount(), 3);
    EXPECT_FALSE(p.OkButton()->isEnabled());
    p.List()->selectRow(0);
    EXPECT_TRUE(p.OkButton()->isEnabled());
    p.List()->clearSelection();
    EXPECT_FALSE(p.OkButton()->isEnabled());
    QHeaderView *header = p.List()->horizontalHeader();
    for (int c = 11; c <= 14; ++c) {
        ASSERT_TRUE(p.List()->isColumnHidden(c)) << c;
        // A drag that opens the column: it is hidden again.
        p.List()->setColumnHidden(c, false);
        header->resizeSection(c, 40);
        ASSERT_TRUE(testing_support::PumpUntil([&] { return p.List()->isColumnHidden(c); }, "the column hidden again"));
    }
    header->resizeSection(2, 90); // a visible column keeps its new width
    QCoreApplication::processEvents();
    EXPECT_FALSE(p.List()->isColumnHidden(2));
    EXPECT_EQ(p.List()->columnWidth(2), 90);
}

TEST_F(FrRespCommands, TheListEditsLinkAndDelayInPlace)
{
    g_astrFrRespImage = Line(1, "100", "1", "", "");
    CFrResp d;
    d.OnInitDialog();
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    CEditListCtrl *list = d.m_pEditList;
    auto click = [&](int column) {
        const QRect cell = list->visualRect(list->model()->index(0, column));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    };
    click(6);
    ASSERT_NE(list->m_pListCombo, nullptr);
    ASSERT_TRUE(list->m_pListCombo->isVisible());
    QStringList items;
    for (int i = 0; i < list->m_pListCombo->count(); ++i)
        items << list->m_pListCombo->itemText(i);
    EXPECT_EQ(items, (QStringList{"Line#", "HotKey"}));
    QTest::keyClick(list->m_pListCombo, Qt::Key_Escape);
    click(8);
    ASSERT_NE(list->m_pListEdit, nullptr);
    EXPECT_TRUE(list->m_pListEdit->isVisible());
    EXPECT_EQ(list->m_pListEdit->text(), "0");
    d.OnCancel();
}

// Each in-place editor of the responder's list opens its choices on a click, on F2 and on Alt+Down; a closed list
// is no taller than its cell; Return ends the edit and never closes the dialog; the Line/Hot Key cell opens the
// Response Frame picker.
TEST_F(FrRespCommands, EachCellOpensItsChoicesAndReturnKeepsTheDialogOpen)
{
    g_astrFrRespImage = Line(1, "100", "1", "", "");
    CFrResp d;
    d.OnInitDialog();
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    CEditListCtrl *list = d.m_pEditList;
    const auto cell = [&](int column) { return list->visualRect(list->model()->index(0, column)); };
    const auto popupOpen = [&] {
        return list->m_pListCombo != nullptr && list->m_pListCombo->isVisible() &&
               list->m_pListCombo->view()->isVisible();
    };
    enum class How { Click, F2, AltDown };
    for (How how : {How::Click, How::F2, How::AltDown}) {
        SCOPED_TRACE(int(how));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell(6).center());
        if (how != How::Click) {
            if (list->m_pListCombo != nullptr)
                list->m_pListCombo->hidePopup();
            ASSERT_TRUE(testing_support::PumpUntil([&] { return list->hasFocus(); }, "the list has the focus"));
            list->setCurrentIndex(list->model()->index(0, 6));
            if (how == How::F2)
                QTest::keyClick(list, Qt::Key_F2);
            else
                QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
        }
        ASSERT_TRUE(popupOpen());
        EXPECT_LE(list->m_pListCombo->height(), cell(6).height() + 2) << "no tall box";
        // The user picks "HotKey" in the open list with Return.
        QAbstractItemView *choices = list->m_pListCombo->view();
        choices->setCurrentIndex(choices->model()->index(1, 0));
        QTest::keyClick(choices, Qt::Key_Return);
        ASSERT_TRUE(testing_support::PumpUntil([&] { return !list->m_pListCombo->isVisible(); }, "the edit ended"));
        EXPECT_EQ(d.m_pList->item(0, 6)->text(), QStringLiteral("HotKey"));
        EXPECT_TRUE(d.isVisible());
        d.m_pList->item(0, 6)->setText(QString());
    }
    // Return in the list does not end the dialog.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    // Line/Hot Key of a row with its link kind: the picker opens.
    d.m_pList->item(0, 6)->setText(QStringLiteral("Line#"));
    bool picked = false;
    QTimer::singleShot(0, &d, [&] {
        if (auto *picker = qobject_cast<CRespTransmit *>(QApplication::activeModalWidget())) {
            picked = true;
            picker->reject();
        }
    });
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell(7).center());
    EXPECT_TRUE(picked);
    EXPECT_TRUE(d.isVisible());
    d.OnCancel();
}
