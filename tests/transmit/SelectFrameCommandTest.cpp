// Select Frame of the transmit frame table view through the database frame picker: the refusals before the picker
// opens, the rows the picker's OK appends (flags, rates, zero data), the 400-row limit, the hot keys spread by the
// device's share limit, the row list rebuilt, and the double click on no row.
#include "TransmitViewTestSupport.h"

#include "SignalDatabaseBuilder.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/ui/SelTxFm.h"
#include "framework/OzmGlobalsMgr.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/RawEdit.h"
#include "transmit/ui/TransmitViewEditors.h"

#include <QComboBox>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace transmit_test;

namespace {

class SelectFrameCommandTest : public OfflineTableTest {
protected:
    void SetUp() override
    {
        OfflineTableTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        const QString path = m_dir.filePath("ch1.db");
        {
            testing_support::SignalDatabaseBuilder db(path);
            db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym RTR_bit DataCount RepetationRate",
                    {{0x100, 1, "Alpha", "ALPHA", 0, 3, 250},
                     {0x200, 1, "Beta", "BETA", 0, 8, 0},
                     {0x300, 1, "Gamma", "GAMMA", 0, 2, 100},
                     {0x400, 1, "Delta", "DELTA", 0, 1, 0},
                     {0x500, 1, "Eps", "EPS", 0, 4, 0},
                     {0x600, 1, "Rem", "REM", 1, 0, 0}});
        }
        CDbMgr *db = CDbMgr::GetInstance();
        db->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(db->m_apCmdIdGen[0]->m_strDSN, path);
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
        CTavorlinApp &app = TheApp();
        app.m_nChannelCount = 12;
        app.m_nChannelMask = 0xFFF;
        app.m_nDeviceKind = 3;
    }
    void TearDown() override
    {
        SetFramePickerRunner({});
        for (uint32_t &a : COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated)
            a = 0;
        OfflineTableTest::TearDown();
    }

    // The picker opens, the listed rows given are picked (after choosing a frame type) and OK is pressed.
    void PickOnOk(std::vector<int> rows, const char *frameType = nullptr)
    {
        SetFramePickerRunner([this, rows, frameType](CSelTxFm &picker) {
            ++m_nPickerRuns;
            m_bFromTable = picker.m_bFromTransmitTable != 0;
            picker.OnInitDialog();
            if (frameType != nullptr) {
                QComboBox *box = picker.FrameTypeBox();
                box->setCurrentIndex(box->findText(QString::fromLatin1(frameType)));
                emit box->activated(box->currentIndex());
            }
            for (int r : rows)
                picker.List()->selectionModel()->select(picker.List()->model()->index(r, 0),
                                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
            picker.accept();
            return picker.result();
        });
    }

    QTemporaryDir m_dir;
    int m_nPickerRuns = 0;
    bool m_bFromTable = false;
};

TEST_F(SelectFrameCommandTest, PickedFramesBecomeRowsWithTheirRatesAndZeroData)
{
    CTransmitView view;
    view.SetViewRows(NumberedRows(14, "One Shot", "Ctrl F2"));
    view.RebuildRowList();
    PickOnOk({0, 1, 2}); // ALPHA, BETA, GAMMA (by identifier)
    view.OnSelectFrame();
    EXPECT_EQ(m_nPickerRuns, 1);
    EXPECT_TRUE(m_bFromTable);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nPickerTarget, 0u);
    ASSERT_EQ(view.RowCount(), 17);
    const tft::RowTexts first = view.ViewRows()[14];
    const tft::RowTexts expected = {"",        "15",       "100", "",    "CAN - STD", "ALPHA", "00 00 00", "CH#A",
                                    "Ctrl F2", "Periodic", "250", "256", "3",         "0",     "0"};
    EXPECT_EQ(first, expected);
    EXPECT_EQ(ColumnTexts(view, tft::kColAcronym).mid(14), QStringList({"ALPHA", "BETA", "GAMMA"}));
    EXPECT_EQ(ColumnTexts(view, tft::kColType).mid(14), QStringList({"Periodic", "One Shot", "Periodic"}));
    EXPECT_EQ(ColumnTexts(view, tft::kColInterval).mid(14), QStringList({"250", "", "100"}));
    EXPECT_EQ(ColumnTexts(view, tft::kColData).mid(15), QStringList({"00 00 00 00 00 00 00 00", "00 00"}));
    // 16 rows share a key with the Korvane: two more on "Ctrl F2", then "Ctrl F3".
    EXPECT_EQ(ColumnTexts(view, tft::kColHotKey).mid(14), QStringList({"Ctrl F2", "Ctrl F2", "Ctrl F3"}));
    // The marks and the row list.
    const CTavorlinApp &app = TheApp();
    EXPECT_EQ(app.m_bTftEdited, 1u);
    EXPECT_EQ(app.m_bTftDataSaveStatus, 1u);
    EXPECT_NE(app.m_wChangeMask & kTftChangeBit, 0);
    EXPECT_EQ(g_bTftChanged, 1u);
    EXPECT_EQ(view.m_bSaveEnabled, 1u);
    const std::vector<QString> lines = ListLines();
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[16], QStringLiteral("17|300|CAN - STD|00 00|1|Ctrl F3|Periodic|100|256"));
    EXPECT_EQ(testing_support::Messages().Count(), 0);
}

TEST_F(SelectFrameCommandTest, TheProtocolAdapterSharesAKeyAmongFifteenRows)
{
    TheApp().m_nDeviceKind = 1;
    CTransmitView view;
    view.SetViewRows(NumberedRows(14, "One Shot", "Ctrl F2"));
    PickOnOk({0, 1, 2});
    view.OnSelectFrame();
    EXPECT_EQ(view.m_nHotKeyShareLimit, 15);
    EXPECT_EQ(ColumnTexts(view, tft::kColHotKey).mid(14), QStringList({"Ctrl F2", "Ctrl F3", "Ctrl F3"}));
}

TEST_F(SelectFrameCommandTest, RemoteFramesTakeTheirTypeBitsAndTheRedFlag)
{
    CTransmitView view;
    PickOnOk({0}, "Remote Request");
    view.OnSelectFrame();
    ASSERT_EQ(view.RowCount(), 1);
    EXPECT_EQ(view.ViewRows()[0][tft::kColFrameId], "600");
    EXPECT_EQ(view.ViewRows()[0][tft::kColFlag], QString::number(256 | 0x8040));
    EXPECT_FALSE(view.Model()->index(0, tft::kColMarks).data(Qt::DecorationRole).isNull());
}

TEST_F(SelectFrameCommandTest, FiveFramesIntoThreeHundredNinetyEightRowsAddTwo)
{
    CTransmitView view;
    view.SetViewRows(NumberedRows(398, "One Shot", "Ctrl Z"));
    PickOnOk({0, 1, 2, 3, 4});
    view.OnSelectFrame();
    ASSERT_EQ(view.RowCount(), 400);
    EXPECT_EQ(ColumnTexts(view, tft::kColAcronym).mid(398), QStringList({"ALPHA", "BETA"}));
    EXPECT_EQ(ColumnTexts(view, tft::kColLineNo).mid(398), QStringList({"399", "400"}));
    EXPECT_EQ(ListLines().size(), 400u);
    EXPECT_EQ(testing_support::Messages().Count(), 0);

    // A full table: the picker refuses and nothing is added.
    view.OnSelectFrame();
    EXPECT_EQ(view.RowCount(), 400);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>({63421u}));
}

struct RefusalCase {
    const char *name;
    uint32_t mask;
    bool database;
    bool offline;
    unsigned message;
};

class SelectFrameRefusals : public SelectFrameCommandTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SelectFrameRefusals, NothingOpensAndNothingIsAdded)
{
    const RefusalCase &c = GetParam();
    CTransmitView view;
    view.SetViewRows(NumberedRows(2));
    TheApp().m_nChannelMask = c.mask;
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = c.database ? 1 : 0;
    g_bOffline = c.offline ? 1 : 0;
    PickOnOk({0});
    view.OnSelectFrame();
    g_bOffline = 1;
    EXPECT_EQ(m_nPickerRuns, 0);
    EXPECT_EQ(view.RowCount(), 2);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>({c.message}));
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectFrameRefusals,
                         ::testing::Values(RefusalCase{"NoChannels", 0, true, true, 63159},
                                           RefusalCase{"EveryChannelButNoDatabase", 0xFFF, false, true, 63650},
                                           RefusalCase{"TheDatabasesChannelNotEnabled", 0xFFE, true, true, 63650},
                                           RefusalCase{"MonitoringRuns", 0xFFF, true, false, 63650}),
                         [](const ::testing::TestParamInfo<RefusalCase> &i) { return std::string(i.param.name); });

TEST_F(SelectFrameCommandTest, ACancelledPickerAddsNothing)
{
    CTransmitView view;
    view.SetViewRows(NumberedRows(2));
    SetFramePickerRunner([](CSelTxFm &picker) {
        picker.OnInitDialog();
        picker.List()->selectAll();
        picker.reject();
        return picker.result();
    });
    view.OnSelectFrame();
    EXPECT_EQ(view.RowCount(), 2);
    EXPECT_EQ(TheApp().m_bTftEdited, 0u);
}

TEST_F(SelectFrameCommandTest, AddedRowsWarnTheResponderOnce)
{
    TheApp().m_bResponderEnabled = 1;
    CTransmitView view;
    PickOnOk({0, 1});
    view.OnSelectFrame();
    EXPECT_EQ(view.RowCount(), 2);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>({63441u}));
    EXPECT_EQ(TheApp().m_bResponderEnabled, 0u);
}

TEST_F(SelectFrameCommandTest, ADoubleClickOnNoRowOpensThePicker)
{
    CTransmitView view;
    view.SetViewRows(NumberedRows(1));
    PickOnOk({3});
    view.List()->selectionModel()->clearSelection();
    view.OnDblClickList();
    EXPECT_EQ(m_nPickerRuns, 1);
    ASSERT_EQ(view.RowCount(), 2);
    EXPECT_EQ(view.ViewRows()[1][tft::kColAcronym], "DELTA");

    // With a row selected the double click edits that row instead.
    SelectRows(view, {0});
    int edits = 0;
    SetRawEditRunner([&edits](CRawEdit &) {
        ++edits;
        return int(QDialog::Rejected);
    });
    view.OnDblClickList();
    SetRawEditRunner({});
    EXPECT_EQ(m_nPickerRuns, 1);
    EXPECT_EQ(edits, 1);
}

} // namespace
