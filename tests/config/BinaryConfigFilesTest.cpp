// The files a binary configuration names: the channels' signal databases (attached, found beside the
// configuration, or reported missing) and the LIN description files, parsed once the whole file is in.
#include "BinaryConfigTestSupport.h"
#include "SignalDatabaseBuilder.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "transmit/TftFile.h"
#include "transmit/TftRows.h"

#include <QDir>

namespace {

using namespace binary_config_test;

class BinaryConfigFiles : public BinaryConfigTest {
protected:
    QString Database(const char *name)
    {
        const QString path = Path(name);
        testing_support::SignalDatabaseBuilder db(path);
        db.Rows("TvlVersion", "TvlVersion", {{"1.0"}});
        return path;
    }
};

TEST_F(BinaryConfigFiles, DatabasesAreAttachedFoundBesideTheConfigurationOrReported)
{
    CDbMgr::GetInstance()->InitSlotNames(12);
    const QString here = Database("here.mdb");
    Database("moved.mdb");
    Image im = FullImage("ver3.0");
    im.database.astrPaths[0] = here;
    im.database.astrPaths[1] = QStringLiteral("D:\\old\\moved.mdb");
    im.database.astrPaths[5] = QStringLiteral("D:\\old\\absent.mdb");
    for (int c : {0, 1, 5, 8})
        im.database.abAssociated[c] = 1;
    g_bConfigModified = 0;
    ASSERT_EQ(LoadImage(im), BinaryLoadResult::Loaded);
    // The association the file names is gone: the configuration is no longer what was saved.
    EXPECT_EQ(g_bConfigModified, 1u);
    EXPECT_EQ(TheApp().m_bDatabaseFileOk, 1u);
    EXPECT_EQ(TheApp().m_bAttachingDatabase, 0u);
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{QStringLiteral("Database") + Path("absent.mdb") +
                                                               QStringLiteral(" in Configuration file not found")});
    const QStringList &paths = CDbMgr::GetInstance()->m_astrDbFileNames;
    ASSERT_EQ(paths.size(), 12);
    EXPECT_EQ(paths[0], here);
    EXPECT_EQ(paths[1], Path("moved.mdb"));
    EXPECT_EQ(paths[5], QString());
    // The data store keeps every path as the file holds it.
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    EXPECT_EQ(store->m_astrChannelDbFiles[1], QStringLiteral("D:\\old\\moved.mdb"));
    EXPECT_EQ(store->m_astrChannelDbFiles[5], QStringLiteral("D:\\old\\absent.mdb"));
    // As in the XML load, only the missing database's channel loses its association.
    EXPECT_EQ(store->m_abChannelDbAssociated[0], 1u);
    EXPECT_EQ(store->m_abChannelDbAssociated[1], 1u);
    EXPECT_EQ(store->m_abChannelDbAssociated[5], 0u);
    EXPECT_EQ(store->m_abChannelDbAssociated[8], 1u);
}

// A database refused for lack of rights takes its own channel's association and path only: the other channels'
// databases stay attached, and an association flag that said otherwise would hide them from every reader while
// the next save wrote them as not associated.
TEST_F(BinaryConfigFiles, ARefusedDatabaseTakesOnlyItsOwnChannelsAssociation)
{
    CDbMgr::GetInstance()->InitSlotNames(12);
    const QString kept = Database("kept.mdb");
    const QString locked = Database("locked.mdb");
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    Image im = FullImage("ver3.0");
    im.database.astrPaths[0] = kept;
    im.database.astrPaths[2] = locked;
    for (int c : {0, 2, 4})
        im.database.abAssociated[c] = 1;
    ASSERT_EQ(LoadImage(im), BinaryLoadResult::Loaded);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(testing_support::Messages().Count(), 1); // the attach's own refusal
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    EXPECT_EQ(store->m_abChannelDbAssociated[0], 1u);
    EXPECT_EQ(store->m_abChannelDbAssociated[2], 0u);
    EXPECT_EQ(store->m_abChannelDbAssociated[4], 1u);
    const QStringList &paths = CDbMgr::GetInstance()->m_astrDbFileNames;
    EXPECT_EQ(paths[0], kept);
    EXPECT_EQ(paths[2], QString());
    EXPECT_EQ(store->m_astrChannelDbFiles[2], locked);
    EXPECT_EQ(TheApp().m_bAttachingDatabase, 0u);
}

TEST_F(BinaryConfigFiles, DatabasesThatAreAllFoundLeaveTheConfigurationUnchanged)
{
    CDbMgr::GetInstance()->InitSlotNames(12);
    Image im = FullImage("ver3.0");
    im.database.astrPaths[0] = Database("here.mdb");
    im.database.abAssociated[0] = 1;
    g_bConfigModified = 0;
    ASSERT_EQ(LoadImage(im), BinaryLoadResult::Loaded);
    EXPECT_TRUE(testing_support::Messages().Texts().isEmpty());
    EXPECT_EQ(g_bConfigModified, 0u);
    EXPECT_EQ(CDbMgr::GetInstance()->m_astrDbFileNames[0], im.database.astrPaths[0]);
}

TEST_F(BinaryConfigFiles, ALinDescriptionFileThatDoesNotParseLeavesTheRestLoaded)
{
    Image im = FullImage("ver3.6.9");
    im.lin.aChannels[3].nMonitorMode = 1;
    // A file that is not there: the parser says so itself.
    im.lin.aChannels[3].strLdfFile = Path("gone.ldf");
    im.lin.dataView.nUpperRange = 199;
    ViewSection v;
    v.nKind = 4;
    v.strDocName = QStringLiteral("StatusView");
    im.aSections = {v};
    ASSERT_EQ(LoadImage(im), BinaryLoadResult::Loaded);
    // The parser reports its file; what follows in the file was read, and the section's view is open.
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{QStringLiteral("LDF File Not Found")});
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_DataViewSettings.nUpperRange, 199u);
    EXPECT_EQ(TheApp().m_aLinEmulation[3].EmulationConfigured, 1u);
    EXPECT_EQ(windows.opened, QStringList{QStringLiteral("StatusView")});
    EXPECT_EQ(TheApp().m_bConfigReadFailed, 0u);
}

TEST_F(BinaryConfigFiles, TheTransmitTableFileBesideTheConfigurationGivesItsRows)
{
    tft::RowTexts row;
    const char *cells[14] = {"1", "7FF",      "",    "CAN - STD", "7FF", "11 22", "Bus1",
                             "",  "Periodic", "100", "0",         "2",   "0",     "0"};
    for (int i = 0; i < 14; ++i)
        row[size_t(i)] = QString::fromLatin1(cells[i]);
    Write("table.tft", tft::WriteTableFile({tft::ToStoredForm(row)}, true));
    Image im = FullImage("ver3.6.9");
    im.features.bTftSaved = 1;
    im.features.strTftFile = QStringLiteral("D:\\old\\table.tft");
    ASSERT_EQ(LoadImage(im), BinaryLoadResult::Loaded);
    EXPECT_TRUE(MessageIds().isEmpty());
    EXPECT_EQ(TheApp().m_strTftFileName, Path("table.tft"));
    EXPECT_EQ(tft::ListRowCount(), 1);
}

} // namespace
