// Select Frame of the transmit frame table with a database whose frames have signals: each picked row's data is
// built from the signal defaults, only from record sets the table counts as ready; a remote pick reads the remote
// frame, a frame no longer found gives an empty data and count; the J1850 cards list the protocol of their header
// mode.
#include "TransmitViewTestSupport.h"

#include "SignalDatabaseBuilder.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/ui/SelTxFm.h"
#include "framework/OzmGlobalsMgr.h"
#include "transmit/ui/TransmitViewEditors.h"

#include <QComboBox>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace transmit_test;

namespace {

// Each test gets a database file of its own, registered under the first slot's name, with only
// channel 0 associated. The picker dialog is driven by a runner that OnSelectFrame calls, so
// PickOnOk has to come before it.
class PickedFrameDataPickTest : public OfflineTableTest {
protected:
    void SetUp() override
    {
        OfflineTableTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        const QString path = m_dir.filePath("ch1.db");
        {
            // The builder lives in this inner block so that it is destroyed before the file is
            // registered and read.
            testing_support::SignalDatabaseBuilder db(path);
            // Alpha is a data frame of 3 bytes with map 7, Rem a remote frame of 2 bytes with map
            // 8.
            db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym RTR_bit DataCount RepetationRate PrmMapID",
                    {{0x100, 1, "Alpha", "ALPHA", 0, 3, 0, 7}, {0x600, 1, "Rem", "REM", 1, 2, 0, 8}});
            db.Rows("DataTypes", "DataTypeId Description", {{201, "ENM"}, {202, "UNM"}});
            db.Rows("Parameters", "ParamId ParameterName LengthInBits DataTypeId",
                    {{11, "Mode", 8, 201}, {12, "Speed", 8, 202}, {13, "Ask", 8, 201}});
            // Mode starts at bit 4 of byte 1 and is 8 bits long, so it crosses into byte 2.
            db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                    {{7, 1, 4, 11}, {7, 0, 0, 12}, {8, 1, 0, 13}});
            db.Rows("TypeStateEncoded", "ParamID InterpListId", {{11, 31}, {13, 32}});
            // 171 is stored before 1, and the tests expect the first stored entry as the default.
            // Taking the smallest value would turn Alpha's data into 7D 10 00.
            db.Rows("Interpretations", "InterpListId Value Interpretation",
                    {{31, 171, "Run"}, {31, 1, "Stop"}, {32, 66, "Now"}});
            db.Rows("TypeScaled", "ParamId Resolution Offset DefaultValue", {{12, 0.1, 0, 12.5}});
        }
        CDbMgr *db = CDbMgr::GetInstance();
        db->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(db->m_apCmdIdGen[0]->m_strDSN, path);
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
        CTavorlinApp &app = TheApp();
        app.m_nChannelCount = 12;
        app.m_nChannelMask = 0xFFF;
        app.m_nDeviceKind = 3;
        // The expected bytes depend on this order, which fills from the least significant bit
        // upward: 0xAB shifted by 4 is 0xAB0, giving B0 in byte 1 and 0A in byte 2.
        app.m_anDbByteOrder[0] = 2;
    }
    void TearDown() override
    {
        // The runner may hold a reference to a view local to the test body, so it must not outlast
        // the test.
        SetFramePickerRunner({});
        // The manager is a singleton, so an association left set would carry over into later
        // tests.
        for (uint32_t &a : COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated)
            a = 0;
        OfflineTableTest::TearDown();
    }
    // The picker opens, the listed rows given are picked and OK is pressed; before OK the test may act.
    void PickOnOk(std::vector<int> rows, const char *frameType = nullptr,
                  std::function<void(CSelTxFm &)> beforeOk = {})
    {
        // The captures are copies because the runner is called only after PickOnOk has returned.
        SetFramePickerRunner([rows, frameType, beforeOk](CSelTxFm &picker) {
            picker.OnInitDialog();
            if (frameType != nullptr) {
                QComboBox *box = picker.FrameTypeBox();
                box->setCurrentIndex(box->findText(QString::fromLatin1(frameType)));
                // setCurrentIndex does not emit activated, which Qt sends only for a user's
                // choice, so the signal is emitted by hand.
                emit box->activated(box->currentIndex());
            }
            // Select without Clear adds to the selection, so several rows can be picked together.
            for (int r : rows)
                picker.List()->selectionModel()->select(picker.List()->model()->index(r, 0),
                                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
            // The hook sees the rows already selected, and what it changes is in place when OK is
            // handled.
            if (beforeOk)
                beforeOk(picker);
            picker.accept();
            return picker.result();
        });
    }

    // The directory is deleted with this member, so the database file lasts through the test body
    // and TearDown.
    QTemporaryDir m_dir;
};

TEST_F(PickedFrameDataPickTest, APickedFrameCarriesItsSignalDefaults)
{
    CTransmitView view;
    PickOnOk({0});
    view.OnSelectFrame();
    ASSERT_EQ(view.RowCount(), 1);
    // Speed 12.5 / 0.1 = 125 in byte 0, Mode 0xAB at byte 1 bit 4.
    EXPECT_EQ(view.ViewRows()[0][tft::kColData], QStringLiteral("7D B0 0A"));
    EXPECT_EQ(view.ViewRows()[0][tft::kColDataCount], QStringLiteral("3"));
    // The opening renewed the record sets of the channel with a database, and the view counts them ready.
    EXPECT_EQ(view.m_abDbReady[0], 1);
    EXPECT_EQ(view.m_abDbReady[1], 0);
}

TEST_F(PickedFrameDataPickTest, ARemotePickBuildsFromTheRemoteFrame)
{
    CTransmitView view;
    // Changing the type lists the remote frames, so row 0 is now Rem. Its signal Ask puts 66, or
    // 0x42, in byte 1, and byte 0 has no signal and stays 00.
    PickOnOk({0}, "Remote Request");
    view.OnSelectFrame();
    ASSERT_EQ(view.RowCount(), 1);
    EXPECT_EQ(view.ViewRows()[0][tft::kColFrameId], QStringLiteral("600"));
    EXPECT_EQ(view.ViewRows()[0][tft::kColData], QStringLiteral("00 42"));
}

TEST_F(PickedFrameDataPickTest, RecordSetsNotReadyGiveNoData)
{
    CTransmitView view;
    // Opening the picker renews the record sets and marks them ready, so the flag is cleared
    // between opening and OK; cleared any earlier, it would be set again.
    PickOnOk({0}, nullptr, [&view](CSelTxFm &) { view.SetDbReady(0, false); });
    view.OnSelectFrame();
    ASSERT_EQ(view.RowCount(), 1);
    EXPECT_EQ(view.ViewRows()[0][tft::kColData], QString());
    // The count comes from the frame's record, not from the built data, so it stays 3 here.
    EXPECT_EQ(view.ViewRows()[0][tft::kColDataCount], QStringLiteral("3"));
}

TEST_F(PickedFrameDataPickTest, AFrameNotFoundIsAddedWithoutDataOrCount)
{
    CTransmitView view;
    // The identifier is taken from the cell's text at OK, so rewriting the cell stands for a frame
    // that is no longer in the database.
    PickOnOk({0}, nullptr, [](CSelTxFm &picker) { picker.List()->item(0, 0)->setText(QStringLiteral("7FF")); });
    view.OnSelectFrame();
    ASSERT_EQ(view.RowCount(), 1);
    EXPECT_EQ(view.ViewRows()[0][tft::kColFrameId], QStringLiteral("7FF"));
    EXPECT_EQ(view.ViewRows()[0][tft::kColData], QString());
    EXPECT_EQ(view.ViewRows()[0][tft::kColDataCount], QString());
}

TEST_F(PickedFrameDataPickTest, TheJ1850CardsListTheProtocolOfTheirHeaderMode)
{
    struct Case {
        const char *card;
        uint32_t mode;
        const char *protocol; // empty: none
    };
    const Case cases[] = {
        {"VX-DLC", 1, "J1850 - 1H (VPWM)"},  {"VX-DLC", 3, "J1850 - 3H (VPWM)"},  {"VX-DLC", 5, ""},
        {"VN-BDLC", 1, "J1850 - 1H (VPWM)"}, {"VN-BDLC", 3, "J1850 - 3H (VPWM)"}, {"VN-BDLC", 5, ""},
        {"VX-DCX", 1, "J1850 - 1H (VPWM)"},  {"VX-DCX", 3, "J1850 - 3H (VPWM)"},  {"VX-DCX", 5, ""},
        {"VX-CAN-SJA1000", 1, "CAN - STD,CAN - EXT,J1939"}, // another card keeps its own list
    };
    CTransmitView view;
    for (const Case &c : cases) {
        TheApp().m_astrCardTypeName[0] = QString::fromLatin1(c.card);
        COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
        // The two arrays get different values where it matters: for VX-DLC in mode 3 the DCX array
        // holds 1, so reading the wrong one would list 1H instead of 3H.
        const bool dcx = QLatin1String(c.card) == QLatin1String("VX-DCX");
        g->m_anVpwmHeaderMode[0] = dcx ? 1 : c.mode; // the other card's mode must not count
        g->m_anDcxHeaderMode[0] = dcx ? c.mode : 1;
        // The picker is created anew for each case, after the card name and modes are set, because
        // it fills its protocol list from them on opening.
        CSelTxFm picker(view);
        picker.OnInitDialog();
        QStringList items;
        for (int i = 0; i < picker.ProtocolBox()->count(); ++i)
            items << picker.ProtocolBox()->itemText(i);
        // Splitting an empty text would give a list with one empty item, so the case without a
        // protocol is compared with an empty list.
        EXPECT_EQ(items, *c.protocol == 0 ? QStringList{} : QString::fromLatin1(c.protocol).split(QLatin1Char(',')))
            << c.card << " " << c.mode;
        EXPECT_EQ(picker.ProtocolBox()->currentIndex(), *c.protocol == 0 ? -1 : 0);
        picker.done(QDialog::Rejected);
    }
}

} // namespace
