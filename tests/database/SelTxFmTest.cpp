// Picking database frames for the in-place monitor: the channels with a database, the protocols of the card, the
// frame types of remote-capable CAN cards, the ordered list, the rows OK appends, the refusals, the choices
// offered again, and the in-place command running the installed dialog.
#include "database/ui/SelTxFm.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "channels/ChannelConfigState.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "monitor/InPlaceRows.h"
#include "monitor/ui/InPlaceView.h"
#include "app/MonitoringFlags.h"

#include "MarkedLanguage.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace inplace;

namespace {

// Each test opens CSelTxFm over the same state: three channels and one small database attached to
// index 1, which shows as CH2. That state sits in process-wide objects, so SetUp writes it anew
// for every test.
class SelTxFmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        CTavorlinApp &app = TheApp();
        app.m_nChannelCount = 3;
        app.m_nChannelMask = 0x7;
        const char *const cards[] = {"VX-CAN-82527", "VX-CAN-SJA1000", "LIN"};
        for (int k = 0; k < 12; ++k) {
            g_astrChannelNames[k] = QStringLiteral("CH%1").arg(k + 1);
            app.m_astrCardTypeName[k] = k < 3 ? QString::fromLatin1(cards[k]) : QString();
        }
        g_bOffline = 1;
        const QString path = m_dir.filePath("frames.db");
        testing_support::SignalDatabaseBuilder db(path);
        // Identifiers are stored in decimal: 2024 is 7E8, 80 is 050, 256 is 100, 512 is 200 and
        // 419361024 is 18FEF100. The rows are in neither identifier nor acronym order, so a list
        // that skips its sorting fails. Only the 200 row has RTR_bit 1, and only the last row has
        // ProtocolId 6.
        db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym RTR_bit DataCount",
                {{2024, 1, "Diag", "DIAG", 0, 8},
                 {80, 1, "Zed", "ZED", 0, 8},
                 {256, 1, "Alpha", "ALPHA", 0, 8},
                 {512, 1, "Rem", "REM", 1, 0},
                 {419361024, 6, "Eec1", "EEC1", 0, 8}});
        CDbMgr *mgr = CDbMgr::GetInstance();
        mgr->InitSlotNames(12);
        // The source name is read from the record set of index 1, so that set has to exist by now.
        // The flag set next makes CH2 count as a channel with a database.
        CDataSourceRegistry::Instance().Register(mgr->m_apCmdIdGen[1]->m_strDSN, path);
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[1] = 1;
    }
    void TearDown() override
    {
        // The flags outlive the fixture in a singleton, so all twelve are cleared, not just the
        // one SetUp sets.
        for (int k = 0; k < 12; ++k)
            COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[k] = 0;
    }

    // Reads the cells in the order shown, a hidden column included. item() gives null for a cell
    // that was never filled, so each row needs an item in the column asked for.
    static QStringList Column(const CSelTxFm &dlg, int column)
    {
        QStringList out;
        for (int r = 0; r < dlg.List()->rowCount(); ++r)
            out << dlg.List()->item(r, column)->text();
        return out;
    }
    static QStringList Items(const QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    // setCurrentIndex() alone does not emit activated(), which Qt keeps for a user's choice, so
    // the signal is sent by hand to run the dialog's handler. A text that is not in the box gives
    // index -1 and leaves the box without a choice.
    static void Choose(QComboBox *box, const QString &text)
    {
        box->setCurrentIndex(box->findText(text));
        emit box->activated(box->currentIndex());
    }
    static void SelectRows(CSelTxFm &dlg, std::initializer_list<int> rows)
    {
        dlg.List()->clearSelection();
        // The Select flag adds to the selection, so {0, 2} ends with both rows picked, and the
        // clearing above drops earlier picks. Rows widens the index in column 0 to its whole row.
        for (int r : rows)
            dlg.List()->selectionModel()->select(dlg.List()->model()->index(r, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    QTemporaryDir m_dir;
};

// The frame types show in the language; each still lists the frames of its kind with the Flag of its kind.
TEST_F(SelTxFmTest, EachFrameTypeListsTheSameFramesInEveryLanguage)
{
    // Both remote types list the one row with RTR_bit 1 and differ only in the Flag: 32832 is
    // 32768 + 64, so a request carries the response's 64 and one more bit.
    const struct {
        const char *type;
        QStringList ids, flags;
    } cases[] = {{"Normal", {"050", "100", "7E8"}, {"0", "0", "0"}},
                 {"Remote Response", {"200"}, {"64"}},
                 {"Remote Request", {"200"}, {"32832"}}};
    for (const testing_support::Language &l : testing_support::kLanguages) {
        // Installed before the dialog is made and kept for the whole pass, since the boxes get
        // their texts in the language in force when they are filled.
        const auto language = l.Install({QStringLiteral("CSelTxFm")});
        CInPlaceView view;
        CSelTxFm dlg(view);
        ASSERT_TRUE(dlg.OnInitDialog());
        QStringList shown;
        for (const auto &c : cases)
            shown << l.Shown(QLatin1String(c.type));
        EXPECT_EQ(Items(dlg.FrameTypeBox()), shown) << l.name;
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.type) + " " + l.name);
            Choose(dlg.FrameTypeBox(), l.Shown(QLatin1String(c.type)));
            // The protocol's fill takes the type chosen, as a change of the protocol does.
            Choose(dlg.ProtocolBox(), QStringLiteral("CAN - STD"));
            EXPECT_EQ(Column(dlg, 0), c.ids);
            EXPECT_EQ(Column(dlg, 3), c.flags);
        }
    }
}

TEST_F(SelTxFmTest, ListsTheFramesOfTheChosenProtocolAndTypeAndAppendsThePicked)
{
    CInPlaceView view;
    CSelTxFm dlg(view);
    ASSERT_TRUE(dlg.OnInitDialog());
    // A child widget counts as visible only once its window is shown, so the isVisible() check
    // below needs this.
    dlg.show();
    EXPECT_EQ(Items(dlg.ChannelBox()), QStringList({"CH2"})); // the only channel with a database
    EXPECT_EQ(dlg.windowTitle(),
              QStringLiteral("Select Frame - [DB = ") + CDbMgr::GetInstance()->m_astrDsnNames[1] + "]");
    EXPECT_EQ(Items(dlg.ProtocolBox()), QStringList({"CAN - STD", "CAN - EXT", "J1939"}));
    EXPECT_EQ(Items(dlg.FrameTypeBox()), QStringList({"Normal", "Remote Response", "Remote Request"}));
    EXPECT_TRUE(dlg.FrameTypeBox()->isVisible());
    EXPECT_EQ(dlg.List()->horizontalHeaderItem(0)->text(), QStringLiteral("ID"));
    EXPECT_EQ(dlg.List()->horizontalHeaderItem(2)->text(), QStringLiteral("Acronym"));
    EXPECT_TRUE(dlg.List()->isColumnHidden(3));
    EXPECT_EQ(Column(dlg, 0), QStringList({"050", "100", "7E8"})); // by identifier
    EXPECT_EQ(Column(dlg, 3), QStringList({"0", "0", "0"}));

    dlg.SetTargetAndFill(2);
    EXPECT_EQ(Column(dlg, 2), QStringList({"ALPHA", "DIAG", "ZED"}));
    Choose(dlg.FrameTypeBox(), QStringLiteral("Remote Request"));
    EXPECT_EQ(Column(dlg, 0), QStringList({"200"}));
    EXPECT_EQ(Column(dlg, 3), QStringList({"32832"}));
    Choose(dlg.FrameTypeBox(), QStringLiteral("Normal"));
    Choose(dlg.ProtocolBox(), QStringLiteral("J1939"));
    EXPECT_EQ(Column(dlg, 0), QStringList({"18FEF100"}));
    EXPECT_EQ(Column(dlg, 1), QStringList({COzmSFPMgr::GetInstance()->FormatJ1939IdFields(0x18FEF100)}));

    Choose(dlg.ProtocolBox(), QStringLiteral("CAN - STD"));
    // The acronym order set above holds through the changes of type and protocol, so rows 0 and 2
    // are 100 and 050. By identifier they would be 050 and 7E8.
    SelectRows(dlg, {0, 2}); // ALPHA and ZED
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(view.Rows().Count(), 2);
    const ListRow &first = view.Rows().m_aRows[0];
    EXPECT_EQ(first.cells[kColKey], QStringLiteral("256"));
    EXPECT_EQ(first.cells[kColChannel], QStringLiteral("CH2"));
    EXPECT_EQ(first.cells[kColFrameId], QStringLiteral("100"));
    EXPECT_EQ(first.cells[kColAcronym], QStringLiteral("ALPHA"));
    EXPECT_EQ(first.cells[kColProtocol], QStringLiteral("CAN - STD"));
    EXPECT_EQ(view.Rows().Cell(1, kColFrameId), QStringLiteral("050"));

    // The same frame again is not added twice; the next opening offers the last channel and protocol.
    CSelTxFm again(view);
    again.OnInitDialog();
    EXPECT_EQ(again.ProtocolBox()->currentText(), QStringLiteral("CAN - STD"));
    // Row 0 is ZED by identifier and ALPHA by acronym. Both are in the view already, so the count
    // stays at 2 whichever order the new dialog starts with, and the repeat is dropped without a
    // message.
    SelectRows(again, {0});
    again.accept();
    EXPECT_EQ(view.Rows().Count(), 2);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

// The channel and protocol the picker offers again are the ones the hardware configuration's OK empties when
// channel names may have changed.
TEST_F(SelTxFmTest, HeadingClicksOfTheFirstAndThirdColumnOrderTheListWhileThePickerIsOpen)
{
    CInPlaceView view;
    {
        CSelTxFm dlg(view);
        ASSERT_TRUE(dlg.OnInitDialog());
        dlg.show();
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bSelectFramesDlgOpen, 1u);
        QHeaderView *header = dlg.List()->horizontalHeader();
        // A header takes its mouse events on its viewport, so the click goes there, to the middle
        // of the section. The section positions are dependable once the dialog has been shown and
        // laid out.
        auto click = [&](int column) {
            const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        };
        struct Step {
            int column;
            QStringList acronyms;
        };
        // The steps share one dialog and build on each other: the click on column 1 has to leave
        // the order made by the click before it. By identifier the order is 050, 100, 7E8, hence
        // ZED, ALPHA, DIAG.
        const Step steps[] = {
            {2, {"ALPHA", "DIAG", "ZED"}}, // by acronym
            {1, {"ALPHA", "DIAG", "ZED"}}, // the header text column changes nothing
            {0, {"ZED", "ALPHA", "DIAG"}}, // by identifier
            {3, {"ZED", "ALPHA", "DIAG"}}, // hidden: no click reaches it
        };
        for (const Step &s : steps) {
            SCOPED_TRACE(s.column);
            if (s.column != 3)
                click(s.column);
            EXPECT_EQ(Column(dlg, 2), s.acronyms);
        }
        EXPECT_EQ(dlg.m_nSortColumn, 0);
        // A width given to the hidden column is taken back at the next header notification.
        dlg.List()->setColumnHidden(3, false);
        dlg.List()->setColumnWidth(3, 40);
        // Delivers what the width change may have posted, so that the width is read after the list
        // has had its chance to react.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(dlg.List()->columnWidth(3), 0);
        dlg.reject();
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bSelectFramesDlgOpen, 0u);
    }
    // Without an open picker a click changes nothing.
    CSelTxFm closed(view);
    ASSERT_TRUE(closed.OnInitDialog());
    closed.SetTargetAndFill(2);
    // The flag is cleared by hand to give the state without an open picker. The click then asks
    // for column 0, but the sort column stays at the 2 set by SetTargetAndFill().
    COzmGlobalsMgr::GetInstance()->m_bSelectFramesDlgOpen = 0;
    closed.List()->OnColumnClick(0);
    EXPECT_EQ(closed.m_nSortColumn, 2);
}

// accept() stores the channel in entry 0 and the protocol in entry 1 of a global array, and the
// next OnInitDialog() reads them back. With the entries emptied the picker starts from the first
// protocol again, here CAN - STD.
TEST_F(SelTxFmTest, TheRememberedChoiceIsTheOneTheHardwareConfigurationEmpties)
{
    CInPlaceView view;
    {
        CSelTxFm dlg(view);
        ASSERT_TRUE(dlg.OnInitDialog());
        Choose(dlg.ProtocolBox(), QStringLiteral("J1939"));
        SelectRows(dlg, {0});
        dlg.accept();
    }
    EXPECT_EQ(g_astrTxFramePickSelection[0], QStringLiteral("CH2"));
    EXPECT_EQ(g_astrTxFramePickSelection[1], QStringLiteral("J1939"));
    {
        CSelTxFm dlg(view);
        ASSERT_TRUE(dlg.OnInitDialog());
        EXPECT_EQ(dlg.ProtocolBox()->currentText(), QStringLiteral("J1939"));
    }
    for (QString &remembered : g_astrTxFramePickSelection)
        remembered.clear();
    CSelTxFm dlg(view);
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.ProtocolBox()->currentText(), QStringLiteral("CAN - STD"));
}

TEST_F(SelTxFmTest, RefusalsEndTheDialogAndAFullMonitorTakesNothing)
{
    CInPlaceView view;
    struct Case {
        uint32_t mask;
        bool database;
        unsigned message;
    } cases[] = {{0, true, 63159}, {0x7, false, 63650}};
    for (const Case &c : cases) {
        testing_support::Messages().Clear();
        TheApp().m_nChannelMask = c.mask;
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[1] = c.database ? 1 : 0;
        CSelTxFm dlg(view);
        // A DoModal() that entered its event loop would wait here with nobody to close it, so the
        // return itself shows that the refusal came first.
        EXPECT_EQ(dlg.DoModal(), QDialog::Accepted) << c.message; // without a modal run
        ASSERT_EQ(testing_support::Messages().Ids().size(), 1);
        EXPECT_EQ(testing_support::Messages().Ids()[0], c.message);
    }
    testing_support::Messages().Clear();
    TheApp().m_nChannelMask = 0x7;
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[1] = 1;
    // The keys run from 0x300 to 0x331 without a repeat, so none is dropped as a duplicate and the
    // view ends with 50 rows. They are on CH1 while the picker offers CH2, so the frame picked
    // below is turned away for lack of room.
    for (uint32_t i = 0; i < 50; ++i) {
        ListRow r;
        r.cells[kColKey] = QString::number(0x300 + i);
        r.cells[kColChannel] = QStringLiteral("CH1");
        r.cells[kColProtocol] = QStringLiteral("CAN - STD");
        view.AppendPickedRow(r);
    }
    CSelTxFm dlg(view);
    dlg.OnInitDialog();
    SelectRows(dlg, {0});
    dlg.accept();
    EXPECT_EQ(view.Rows().Count(), 50);
    ASSERT_EQ(testing_support::Messages().Ids().size(), 1);
    EXPECT_EQ(testing_support::Messages().Ids()[0], 63422u);
}

TEST_F(SelTxFmTest, SelectFrameFromDatabaseRunsTheInstalledDialog)
{
    RegisterInPlaceView();
    CInPlaceView view;
    bool seen = false;
    // The command below blocks in the dialog's event loop, so the input is queued first and runs
    // once that loop turns.
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<CSelTxFm *>(QApplication::activeModalWidget());
        if (dlg == nullptr)
            return;
        seen = true;
        // A fresh picker lists by identifier, so row 2 is 7E8, DIAG. The Return key then takes the
        // place of OK.
        SelectRows(*dlg, {2});
        QTest::keyClick(dlg, Qt::Key_Return);
    });
    view.OnSelectFrameFromDatabase();
    EXPECT_TRUE(seen);
    ASSERT_EQ(view.Rows().Count(), 1);
    EXPECT_EQ(view.Rows().Cell(0, kColFrameId), QStringLiteral("7E8"));
    EXPECT_EQ(view.Rows().Cell(0, kColAcronym), QStringLiteral("DIAG"));
    EXPECT_EQ(g_bInPlaceRowsChanged, 1u);
}

} // namespace
