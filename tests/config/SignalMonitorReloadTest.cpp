// A configuration saved with the signal monitor open brings the monitor back with its rows, by File > Load xml
// Configuration and by the start-up load.
#include "ParamCases.h"
#include "ScriptedFileChooser.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "config/XMLSaveLoad.h"
#include "database/DbMgr.h"
#include "device/KorProtocol.h"
#include "device/VXKorvane.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/ConfigFilePath.h"
#include "shell/DocTemplate.h"
#include "shell/MainFrame.h"
#include "signals/SignalStore.h"
#include "platform/MessageService.h"
#include "signals/ui/SignalView.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The base holds the case's name, which is why the initialisers need inner braces, as in
// LoadRoute{{"StartUp"}, true}; startUp picks the branch that loads the saved file.
struct LoadRoute : testing_support::NamedCase {
    bool startUp;
};

// Gives each test its own main frame, device object and ini file, and takes the globals back
// afterwards. A TEST_F uses this class beside the TEST_P, so SetUp and TearDown must not call
// GetParam(), which has no value there.
class SignalMonitorReloadTest : public ::testing::TestWithParam<LoadRoute> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The settings are redirected into the test's own folder before anything reads them, so a
        // run neither depends on the user's ini file nor changes it.
        SetAppIniFilePath(m_dir.filePath(QStringLiteral("VXTavorlin.ini")));
        AppIni().WriteString(QStringLiteral("DefaultDirectory"), QStringLiteral("PresentPath"), m_dir.path());
        g_pVXDevice = m_device = new CVXKorvane;
        frame = new CMainFrame;
        frame->resize(1200, 760);
        frame->show();
        TheApp().m_pMainWnd = frame;
        TheApp().m_DocTemplates = CreateDocTemplates();
        RegisterSignalView(); // the monitor's own view, as the start-up registers it
        // No device answers: the loads' connections fail at once and quietly.
        COzmGlobalsMgr::GetInstance()->m_DeviceAddress = DeviceAddress{127, 0, 0, 1, 1};
        // Listening on port 0 makes the system choose a free port. The number is read while the
        // probe still holds it; after close() nothing listens there, so a connection is refused at
        // once instead of running into a timeout.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        kor::SetDeviceServicePortForTest(probe.serverPort());
        probe.close();
    }
    void TearDown() override
    {
        // The frame and its windows go first, while the device object still exists. The global
        // device pointer is cleared before the object behind it is deleted, and the ini path is
        // dropped because m_dir removes the folder when the fixture is destroyed.
        delete frame;
        TheApp().m_pMainWnd = nullptr;
        g_pVXDevice = nullptr;
        delete m_device;
        SetAppIniFilePath(QString());
    }

    // The signal monitor in the frame the view manager knows.
    static CSignalView *OpenSignalView()
    {
        // qobject_cast gives null for a null pointer, so a monitor that is not open comes back as
        // nullptr and not as a crash.
        auto *sub = qobject_cast<QMdiSubWindow *>(g_pSignalFrame);
        return sub != nullptr ? dynamic_cast<CSignalView *>(sub->widget()) : nullptr;
    }

    QTemporaryDir m_dir;
    testing_support::ScriptedFileChooser m_chooser;
    CMainFrame *frame = nullptr;
    CVXKorvane *m_device = nullptr;
};

// Puts one hand-made and one database signal into the monitor, saves, loads the file by the route
// of the parameter and compares the cells. The two rows differ in the Manual cell, so a load that
// treats both kinds alike shows.
TEST_P(SignalMonitorReloadTest, TheReopenedMonitorShowsTheSavedRows)
{
    CTavorlinApp &app = TheApp();
    app.OnSignalMonitor();
    auto *view = OpenSignalView();
    ASSERT_NE(view, nullptr);
    // A signal added by hand on channel 1: byte 1 of frame 0x123.
    ManualSignalRecord m;
    m.strSignalAcronym = QStringLiteral("Speed");
    m.strFrameAcronym = QStringLiteral("ENG");
    m.nFrameId = 0x123;
    m.nProtocol = 1;
    m.nDataType = 8;
    m.nByteOrder = 2;
    m.nStartByte = 1;
    m.nLength = 8;
    m.fResolution = 1.0f;
    m.fUpperLimit = 255.0f;
    m.nDataFormat = 1;
    m.nRowNo = 0;
    AppendManualSignal(0, m);
    QStringList cells(8);
    cells[CSignalView::Signal] = QStringLiteral("Speed<>ENG");
    cells[CSignalView::Channel] = g_astrChannelNames[0];
    cells[CSignalView::Protocol] = QStringLiteral("CAN - STD");
    cells[CSignalView::DF] = QStringLiteral("1:6");
    cells[CSignalView::Manual] = QStringLiteral("1");
    ASSERT_TRUE(view->InsertRow(0, cells));
    // A signal of channel 1's database, in the second row.
    const QString database = m_dir.filePath(QStringLiteral("ch1.mdb"));
    {
        // The builder has a block of its own: its destructor has run, and the file is finished,
        // before the path is handed to the database manager.
        testing_support::SignalDatabaseBuilder db(database);
        db.Rows("TvlVersion", "TvlVersion", {{"1.0"}});
        db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym RTR_bit", {{0x124, 1, "Engine", "ENG", 0}});
    }
    CDbMgr::GetInstance()->m_astrDbFileNames[0] = database;
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
    DbSignalRecord record;
    record.strSignalAcronym = QStringLiteral("Rpm");
    record.strFrameAcronym = QStringLiteral("ENG");
    record.strFrameSignalAcronym = QStringLiteral("Rpm<>ENG");
    record.nFrameId = 0x124;
    // The record counts the channel from 1, while AppendDbSignal and the name tables take an index
    // from 0: channel 1 is 1 here and 0 there.
    record.nChannelNo = 1;
    record.nProtocol = 1;
    record.nRowNo = 1;
    record.strDispFormat = QStringLiteral("1:6");
    AppendDbSignal(0, record);
    // The cells of the first row are used again, so Channel, Protocol and DF are the same in both
    // rows; only the signal's name and the Manual mark change.
    cells[CSignalView::Signal] = QStringLiteral("Rpm<>ENG");
    cells[CSignalView::Manual].clear();
    ASSERT_TRUE(view->InsertRow(1, cells));
    view->RebuildRowTables();
    const QString path = m_dir.filePath(QStringLiteral("signals.xml"));
    ASSERT_TRUE(frame->SaveConfigurationOnExit(path));

    if (GetParam().startUp) {
        // The monitor is closed before the load, so a view found afterwards was opened by the load
        // itself.
        frame->MdiArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
        g_pszConfigFilePath = path;
        ASSERT_TRUE(app.LoadStartupConfiguration());
    } else {
        // The question about unsaved view changes is answered No: the file was saved a moment ago.
        m_chooser.Answer(path);
        testing_support::Messages().Clear();
        testing_support::Messages().QueueAnswer(platform::AnswerNo);
        app.OnLoadXmlConfiguration();
        ASSERT_EQ(m_chooser.Requests().size(), 1);
        EXPECT_EQ(m_chooser.Requests().first().strFilter, QStringLiteral("Configuration File (*.xml)|*.xml||"));
        QCoreApplication::processEvents();
    }
    // The view is looked up again because the earlier pointer belongs to the monitor from before
    // the load, which may be gone by now.
    view = OpenSignalView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->RowCount(), 2);
    EXPECT_EQ(view->Cell(0, CSignalView::Signal), QStringLiteral("Speed<>ENG"));
    EXPECT_EQ(view->Cell(0, CSignalView::Channel), g_astrChannelNames[0]);
    EXPECT_EQ(view->Cell(0, CSignalView::Protocol), QStringLiteral("CAN - STD"));
    EXPECT_EQ(view->Cell(0, CSignalView::DF), QStringLiteral("1:6"));
    EXPECT_EQ(view->Cell(0, CSignalView::Manual), QStringLiteral("1"));
    EXPECT_EQ(view->Cell(1, CSignalView::Signal), QStringLiteral("Rpm<>ENG"));
    EXPECT_EQ(view->Cell(1, CSignalView::Channel), g_astrChannelNames[0]);
    EXPECT_TRUE(view->Cell(1, CSignalView::Manual).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Routes, SignalMonitorReloadTest,
                         ::testing::Values(LoadRoute{{"LoadCommand"}, false}, LoadRoute{{"StartUp"}, true}),
                         testing_support::CaseName());

} // namespace

namespace {

// After a load the file dialogs open in the configuration's default folder, or, when it names none, where they
// worked before the load.
TEST_F(SignalMonitorReloadTest, ALoadWithoutDefaultFolderKeepsTheWorkingFolder)
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    for (const QString &configured : {QString(), QStringLiteral("/data/configs")}) {
        SCOPED_TRACE(configured.toStdString());
        store->m_strDefaultFolder = configured;
        const QString path = m_dir.filePath(QStringLiteral("folder.xml"));
        ASSERT_TRUE(frame->SaveConfigurationOnExit(path));
        // Both folders are changed after the save. The result then tells its source:
        // "/before/the/load" would mean that an empty folder in the file had not replaced the
        // store's old one.
        app.m_strLastFolder = QStringLiteral("/work/where/the/user/was");
        store->m_strDefaultFolder = QStringLiteral("/before/the/load");
        m_chooser.Answer(path);
        testing_support::Messages().QueueAnswer(platform::AnswerNo); // the changes question, when asked
        app.OnLoadXmlConfiguration();
        testing_support::Messages().Clear(); // an answer no question took
        EXPECT_EQ(g_pszConfigFilePath, path);
        EXPECT_EQ(app.m_strLastFolder,
                  configured.isEmpty() ? QStringLiteral("/work/where/the/user/was") : configured);
    }
}

} // namespace
