// Associate Database(s) against the device simulator: after login and configuration the rows follow the channels
// the device reports (its cards, the message channels of the mapped device channels); before the configuration
// answer no box can be changed, while "..." still binds a database.
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/ui/AssociateDatabase.h"
#include "device/FrameStoreNode.h"
#include "device/KorProtocol.h"
#include "device/VXKorvane.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/TimerHost.h"

#include "ScriptedFileChooser.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "korvane_sim/Simulator.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The fixture gives each test a fresh device object behind g_pVXDevice. The managers and the
// application object are global and outlive a test, so a test puts the login state, masks and
// associations it depends on in place, through Connect or by hand, before it constructs the
// dialog.
class AssociateDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dev = std::make_unique<CVXKorvane>();
        g_pVXDevice = m_dev.get();
        // Twelve slots get their data source names here; the browse test reads slot 3's name back
        // to look up the bound file.
        CDbMgr::GetInstance()->InitSlotNames(12);
        for (int i = 0; i < 12; ++i)
            g_astrChannelNames[i] = QStringLiteral("CH#") + QChar(u'A' + i);
    }
    void TearDown() override
    {
        // Timers go first, so that none fires while the simulator and the device are being taken
        // down.
        platform::TimerHost::Main().KillAllTimers();
        if (m_sim)
            m_sim->stop();
        m_dev->Disconnect();
        // The global is cleared before m_dev is reset, so it never points to a deleted device.
        g_pVXDevice = nullptr;
        COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
        // The node is fetched before Clear empties the list, because the fixture deletes it itself
        // and could not reach it afterwards.
        CFrameStoreNode *node = g->m_FrameStoreList.GetHead();
        g->m_FrameStoreList.Clear();
        delete node;
        m_dev.reset();
        m_sim.reset();
    }

    // Logs in to the simulator with a built-in profile and takes its configuration, as the start-up does.
    void Connect(const char *profile)
    {
        ksim::SimConfig cfg;
        cfg.bind = "127.0.0.1";
        // Port 0 lets the system pick a free port. The real number is known only after start(),
        // which is why the service port is set after it and before ConnectDevice.
        cfg.port = 0;
        cfg.profile = profile;
        cfg.ecus = false;
        m_sim = std::make_unique<ksim::Simulator>(cfg);
        std::string error;
        // A failed ASSERT leaves only Connect; the test that called it goes on with its next line.
        ASSERT_TRUE(m_sim->start(&error)) << error;
        kor::SetDeviceServicePortForTest(m_sim->port());
        COzmGlobalsMgr::GetInstance()->m_DeviceAddress = DeviceAddress{127, 0, 0, 1, 7000};
        g_bQuietConnect = 0;
        TheApp().m_bQuietConnect = 0;
        TheApp().ConnectDevice();
        ASSERT_EQ(testing_support::Messages().Count(), 0) << testing_support::Messages().LastText().toStdString();
        // No message alone would not prove that the configuration arrived; the valid channel table
        // does.
        ASSERT_NE(COzmGlobalsMgr::GetInstance()->m_LoginState.bChannelTableValid, 0);
        // Every channel is enabled and associated: what the dialog changes shows against that.
        TheApp().m_nChannelMask = 0xFFF;
        // The associations are set after the connection and before a dialog exists, so a cleared
        // entry in a test is the dialog's doing.
        for (int r = 0; r < 12; ++r) {
            COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[r] = 1;
            CDbMgr::GetInstance()->m_astrDbFileNames[r] = QStringLiteral("db%1.mdb").arg(r + 1);
        }
    }

    std::unique_ptr<CVXKorvane> m_dev;
    std::unique_ptr<ksim::Simulator> m_sim;
};

// A disabled box is not a dropped association: row 12 cannot be changed here, yet it stays checked
// and its stored flag stays 1.
TEST_F(AssociateDeviceTest, TheTwelveChannelDeviceLetsEveryRowButTheDigitalCardChange)
{
    Connect("default12");
    CAssociateDatabase dlg;
    for (int r = 0; r < 12; ++r) {
        SCOPED_TRACE(r + 1);
        EXPECT_EQ(dlg.CheckBox(r)->text(), g_astrChannelNames[r]);
        EXPECT_TRUE(dlg.CheckBox(r)->isChecked());
        // Index 11 is the row whose card type name is compared at the end of the test.
        EXPECT_EQ(dlg.CheckBox(r)->isEnabled(), r != 11);
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[r], 1u);
    }
    EXPECT_EQ(TheApp().m_astrCardTypeName[11], QStringLiteral("VX_IO_DIG-PIC"));
}

// The constructor alone clears the stored flags of rows 7 to 12. They are already 0 before the
// dialog is shown or answered.
TEST_F(AssociateDeviceTest, TheSixChannelDeviceDropsTheAssociationsOfTheMissingRows)
{
    Connect("legacy");
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    CAssociateDatabase dlg;
    for (int r = 0; r < 12; ++r) {
        SCOPED_TRACE(r + 1);
        const bool present = r < 6;
        EXPECT_EQ(dlg.CheckBox(r)->isEnabled(), present);
        EXPECT_EQ(dlg.CheckBox(r)->isChecked(), present);
        EXPECT_EQ(store->m_abChannelDbAssociated[r], present ? 1u : 0u);
    }
    // Close without a change keeps them dropped.
    dlg.show();
    dlg.reject();
    EXPECT_FALSE(dlg.isVisible());
    for (int r = 0; r < 12; ++r)
        EXPECT_EQ(store->m_abChannelDbAssociated[r], r < 6 ? 1u : 0u) << r + 1;
}

// Each row must look up its card through abChannelMap and not by its own number: row 1 asks for
// channel 2, and row 11 for channel 12.
TEST_F(AssociateDeviceTest, ADeviceWhoseFirstChannelCarriesNoFramesShiftsTheRows)
{
    Connect("shifted");
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // Rows 1 to 11 stand for device channels 2 to 12.
    for (int r = 0; r < 11; ++r)
        EXPECT_EQ(store->m_ChannelHwConfig.abChannelMap[r], r + 2) << r + 1;
    EXPECT_FALSE(TheApp().m_astrCardTypeName[0].isEmpty());
    CAssociateDatabase dlg;
    for (int r = 0; r < 11; ++r) {
        SCOPED_TRACE(r + 1);
        // Asked of device channel 1 (the analog card), row 1 would lose its association.
        EXPECT_TRUE(dlg.CheckBox(r)->isChecked());
        EXPECT_EQ(store->m_abChannelDbAssociated[r], 1u);
        EXPECT_EQ(dlg.CheckBox(r)->isEnabled(), TheApp().m_astrCardTypeName[r] != QStringLiteral("VX_IO_DIG-PIC"));
    }
    // With channel 1 left out, eleven channels remain for twelve rows, so the last row has none
    // and loses its association.
    EXPECT_FALSE(dlg.CheckBox(11)->isEnabled());
    EXPECT_FALSE(dlg.CheckBox(11)->isChecked());
    EXPECT_EQ(store->m_abChannelDbAssociated[11], 0u);
}

// This test does not call Connect. It writes the login flags itself, so the result does not depend
// on what an earlier test left in the global store.
TEST_F(AssociateDeviceTest, BeforeTheConfigurationAnswerNoBoxChangesButADatabaseIsBound)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->m_LoginState.bConfigured = 0;
    store->m_LoginState.bChannelTableValid = 0;
    // Both masks name all twelve channels, so a disabled box here comes from the missing
    // configuration and not from a missing channel.
    store->m_ChannelHwConfig.nChannelPresentMask = 0xFFF;
    TheApp().m_nChannelMask = 0xFFF;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("good.mdb"));
    {
        // The inner block ends the builder's life before the dialog opens the same file.
        testing_support::SignalDatabaseBuilder db(path);
        db.Rows("DataTypes", "DataTypeId Description", {{10, "Intel"}});
        db.Rows("TvlVersion", "TvlVersion", {{"1.0"}});
    }
    CAssociateDatabase dlg;
    for (int r = 0; r < 12; ++r)
        EXPECT_FALSE(dlg.CheckBox(r)->isEnabled()) << r + 1;
    testing_support::ScriptedFileChooser chooser;
    chooser.Answer(path);
    // OnBrowse counts rows from 1, while the arrays and edit fields count from 0: row 4 fills
    // index 3.
    dlg.OnBrowse(4);
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    EXPECT_EQ(CDbMgr::GetInstance()->m_astrDbFileNames[3], path);
    EXPECT_EQ(dlg.PathEdit(3)->text(), path);
    EXPECT_EQ(CDataSourceRegistry::Instance().FilePath(CDbMgr::GetInstance()->m_astrDsnNames[3]), path);
}

} // namespace
