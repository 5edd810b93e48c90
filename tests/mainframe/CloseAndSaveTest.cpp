// The close sequence's decision table and the configuration save.
#include "MainFrameTestSupport.h"
#include "MainToolBar.h"

#include "app/AppCoreGlobals.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "automation/UcsScript.h"
#include "device/VXKorvane.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "device/FrameStoreNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/ConfigFilePath.h"
#include "mainframe/MainFrameState.h"
#include "monitor/ui/BuffComment.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/PrivateProfile.h"
#include "platform/ResString.h"
#include "platform/TimerHost.h"
#include "shell/DocTemplate.h"
#include "signals/ui/SignalView.h"

#include "FileSizeLimit.h"
#include "PumpUntil.h"
#include "FileMenuKeys.h"
#include "QueuedKeyPress.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMenu>
#include <QToolBar>
#include <QRegularExpression>

#include <functional>
#include <limits>
#include <memory>

namespace {

using platform::AnswerCancel;
using platform::AnswerNo;
using platform::AnswerYes;

class CloseTest : public MainFrameTest {
protected:
    bool CloseTimerRuns() const { return platform::TimerHost::Main().IsTimerActive(TIMER_CLOSE_FRAME); }
    void MakeUnsaved()
    {
        TheApp().m_bConfigSaved = 0;
        TheApp().m_wChangeMask = 0x01;
        g_bConfigModified = 1;
    }
};

TEST_F(CloseTest, SavedConfigurationClosesWithoutAQuestion)
{
    TheApp().m_bConfigSaved = 1;
    TheApp().m_bGmModeNextStart = 1;
    EXPECT_TRUE(frame->OnCloseRequest());
    EXPECT_TRUE(CloseTimerRuns());
    EXPECT_EQ(testing_support::Messages().Count(), 0);
    EXPECT_EQ(AppIni().GetString(QStringLiteral("GMNONGM"), QStringLiteral("GM"), QString()), QStringLiteral("1"));
}

TEST_F(CloseTest, DecisionTable)
{
    struct Case {
        const char *name;
        bool unsaved;
        bool changedMarks;
        int answer;
        const char *file; // chosen in the file dialog; "" for Cancel
        bool closes;
        bool written;
    } cases[] = {
        {"nothing unsaved", false, true, 0, "", true, false},
        {"No", true, true, AnswerNo, "", true, false},
        {"Cancel", true, true, AnswerCancel, "", false, false},
        {"Yes and a file", true, true, AnswerYes, "c.xml", true, true},
        {"Yes then Cancel in the file dialog", true, true, AnswerYes, "", false, false},
        {"unsaved without a changed mark still asks", true, false, AnswerNo, "", true, false},
        {"Yes and a folder that does not exist", true, true, AnswerYes, "no/such/dir/c.xml", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        platform::TimerHost::Main().KillTimer(TIMER_CLOSE_FRAME);
        testing_support::Messages().Clear();
        TheApp().m_bConfigSaved = 0;
        TheApp().m_wChangeMask = c.unsaved ? 0x01 : 0;
        g_bConfigModified = c.changedMarks ? 1 : 0;
        g_bSettingsChanged = 0;
        if (c.answer != 0)
            testing_support::Messages().QueueAnswer(c.answer);
        const QString path = c.file[0] ? TempPath(QString::fromLatin1(c.file)) : QString();
        QFile::remove(path);
        QueueFile(path);
        EXPECT_EQ(frame->OnCloseRequest(), c.closes);
        EXPECT_EQ(CloseTimerRuns(), c.closes);
        EXPECT_EQ(!path.isEmpty() && QFile::exists(path), c.written);
        if (c.unsaved) {
            EXPECT_EQ(testing_support::Messages().Requests().first().stringId, 63297u);
        }
        m_chooser.ClearAnswers();
    }
}

// The frame trigger image that start-up confirms counts in the load's save question, not in the close's.
TEST_F(CloseTest, AConfirmedFrameTriggerImageCountsForTheLoadQuestionOnly)
{
    CTavorlinApp &app = TheApp();
    app.m_bConfigSaved = 0;
    app.m_wChangeMask = 0;
    g_bConfigModified = 1; // a changed mark: the load asks when the unsaved test holds too
    ASSERT_FALSE(CMainFrame::IsConfigurationUnsaved());
    app.OnNewConfiguration();
    EXPECT_TRUE(testing_support::Messages().Ids().isEmpty());

    app.m_bFrameTriggerSet = 1;
    EXPECT_TRUE(CMainFrame::IsConfigurationUnsaved());
    EXPECT_FALSE(CMainFrame::HasUnsavedMarks());
    app.m_bConfigSaved = 0;
    g_bConfigModified = 1;
    testing_support::Messages().QueueAnswer(AnswerCancel);
    app.OnNewConfiguration();
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63297});

    // The close asks nothing for it and closes.
    testing_support::Messages().Clear();
    app.m_bConfigSaved = 0;
    EXPECT_TRUE(frame->OnCloseRequest());
    EXPECT_TRUE(CloseTimerRuns());
    EXPECT_TRUE(testing_support::Messages().Ids().isEmpty());
}

TEST_F(CloseTest, FailedExitSaveIsReportedAndKeepsTheProgramOpen)
{
    MakeUnsaved();
    testing_support::Messages().QueueAnswer(AnswerYes);
    QueueFile(TempPath(QStringLiteral("missing/dir/x.xml")));
    EXPECT_FALSE(frame->OnCloseRequest());
    EXPECT_TRUE(testing_support::Messages().Ids().contains(64500u));
    // The message names the file that could not be written.
    EXPECT_TRUE(testing_support::Messages().Texts().contains(
        platform::ResString(64500).arg(TempPath(QStringLiteral("missing/dir/x.xml")))))
        << testing_support::Messages().Texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(CloseTest, NoWhileMonitoringStopsAndDisconnects)
{
    MakeUnsaved();
    g_bOffline = 0;
    testing_support::Messages().QueueAnswer(AnswerNo);
    EXPECT_TRUE(frame->OnCloseRequest());
    EXPECT_EQ(g_bOffline, 1u);
    EXPECT_EQ(device->disconnects, 1);
}

// Of the change bits only bit 2 (the transmit frame table, which has marks of its own) leaves the close silent.
TEST_F(CloseTest, TheTransmitTableChangeBitAloneClosesWithoutAQuestion)
{
    const struct {
        uint16_t mask;
        bool asks;
    } cases[] = {{0x04, false}, {0x00, false}, {0x01, true}, {0x08, true}, {0x80, true}, {0x06, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mask);
        platform::TimerHost::Main().KillTimer(TIMER_CLOSE_FRAME);
        testing_support::Messages().Clear();
        TheApp().m_bConfigSaved = 0;
        TheApp().m_wChangeMask = c.mask;
        g_bConfigModified = 0;
        if (c.asks)
            testing_support::Messages().QueueAnswer(AnswerNo);
        EXPECT_TRUE(frame->OnCloseRequest());
        EXPECT_TRUE(CloseTimerRuns());
        EXPECT_EQ(testing_support::Messages().Ids(), c.asks ? QList<unsigned>{63297} : QList<unsigned>{});
    }
}

// The close's Yes asks for the unsaved buffer before the configuration: a cancelled buffer save keeps the frames
// and stops the close there (no configuration asked for), a written one empties the buffer.
TEST_F(CloseTest, ACancelledBufferSaveKeepsTheFrames)
{
    auto node = std::make_unique<CFrameStoreNode>();
    COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity = 8;
    COzmGlobalsMgr::GetInstance()->m_FrameStoreList.SetHead(node.get());
    SetBufferCommentAsker([](QString *c) {
        *c = QStringLiteral("bench");
        return true;
    });
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        node->m_BufferA.SetWriteIndex(0);
        node->m_BufferA.Write(1, 0x100, data, 8, 0, 0, 1);
        node->m_BufferA.Write(2, 0x101, data, 8, 0, 0, 1);
        ASSERT_EQ(node->m_BufferA.GetWriteIndex(), 2u);
        MakeUnsaved();
        g_bBufferUnsaved = 1;
        m_chooser.ClearRequests();
        testing_support::Messages().QueueAnswer(AnswerYes);
        QueueFile(cancel ? QString() : TempPath(QStringLiteral("frames.txt")));
        QueueFile(TempPath(QStringLiteral("close.xml")));
        EXPECT_EQ(frame->OnCloseRequest(), !cancel);
        ASSERT_EQ(m_chooser.Asked(), cancel ? 1 : 2);
        EXPECT_EQ(m_chooser.Requests().first().strTitle, platform::ResString(149));
        EXPECT_EQ(node->m_BufferA.GetWriteIndex(), cancel ? 2u : 0u);
        EXPECT_EQ(g_bBufferUnsaved, cancel ? 1u : 0u);
        EXPECT_EQ(QFile::exists(TempPath(QStringLiteral("close.xml"))), !cancel);
        m_chooser.ClearAnswers();
        QFile::remove(TempPath(QStringLiteral("close.xml")));
        platform::TimerHost::Main().KillTimer(TIMER_CLOSE_FRAME);
    }
    SetBufferCommentAsker(nullptr);
    g_bBufferUnsaved = 0;
    COzmGlobalsMgr::GetInstance()->m_FrameStoreList.Clear();
}

TEST_F(CloseTest, ReservedPathIsRefusedAndTheProgramStaysOpen)
{
    MakeUnsaved();
    const QString path = TempPath(QStringLiteral("Template.xml"));
    TheApp().m_strReservedConfigPath = path.toUpper();
    testing_support::Messages().QueueAnswer(AnswerYes);
    QueueFile(path);
    EXPECT_FALSE(frame->OnCloseRequest());
    EXPECT_EQ(testing_support::Messages().LastText(), QStringLiteral("Cannot save configuration. Reserved file name."));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(CloseTest, SaveCommandMarksSavedAndAFailedSaveDoesNot)
{
    MakeUnsaved();
    TheApp().m_strConfigName.clear();
    QueueFile(TempPath(QStringLiteral("run.xml")));
    frame->OnSaveConfiguration();
    ASSERT_FALSE(m_chooser.Requests().isEmpty());
    EXPECT_EQ(m_chooser.Requests().first().strFileName, QStringLiteral("*.xml"));
    EXPECT_EQ(TheApp().m_bConfigSaved, 1);
    EXPECT_EQ(TheApp().m_wChangeMask, 0);
    EXPECT_EQ(TheApp().m_strConfigName, QStringLiteral("run"));
    EXPECT_EQ(AppIni().GetString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME"), QString()),
              TempPath(QStringLiteral("run.xml")));
    EXPECT_FALSE(frame->OnCloseRequest() && testing_support::Messages().Count() > 0);

    MakeUnsaved();
    m_chooser.ClearRequests();
    QueueFile(TempPath(QStringLiteral("nope/run2.xml")));
    frame->OnSaveConfiguration();
    EXPECT_EQ(m_chooser.Requests().first().strFileName, QStringLiteral("run.xml"));
    EXPECT_EQ(TheApp().m_bConfigSaved, 0);
    EXPECT_TRUE(testing_support::Messages().Ids().contains(64500u));
    EXPECT_NE(TheApp().m_wChangeMask, 0);

    // A change that sets only its mark leaves a saved configuration counted as saved, so the close would ask
    // nothing. A failed save of it makes it unsaved: the close then asks before the change is lost.
    TheApp().m_bConfigSaved = 1;
    TheApp().m_wChangeMask = 0x10; // the mark a channel name's edit sets
    g_bConfigModified = 0;
    QueueFile(TempPath(QStringLiteral("nope/run3.xml")));
    testing_support::Messages().Clear();
    frame->OnSaveConfiguration();
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{64500u});
    EXPECT_EQ(TheApp().m_bConfigSaved, 0);
    EXPECT_EQ(TheApp().m_wChangeMask, 0x10);
    testing_support::Messages().Clear();
    platform::TimerHost::Main().KillTimer(TIMER_CLOSE_FRAME); // the close above
    testing_support::Messages().QueueAnswer(AnswerCancel);
    EXPECT_FALSE(frame->OnCloseRequest());
    EXPECT_FALSE(CloseTimerRuns());
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63297u});
}

// The Save Configuration command and the close's save each ask for one configuration file, under their own title.
TEST_F(CloseTest, TheSaveDialogsOfTheCommandAndOfTheCloseAskForAConfigurationFileUnderTheirOwnTitles)
{
    MakeUnsaved();
    TheApp().m_strConfigName = QStringLiteral("bench");
    m_chooser.AnswerAlways(QString()); // each dialog is cancelled: nothing is written
    frame->OnSaveConfiguration();
    testing_support::Messages().QueueAnswer(AnswerYes);
    EXPECT_FALSE(frame->OnCloseRequest());
    ASSERT_EQ(m_chooser.Requests().size(), 2);
    const struct {
        const char *what;
        QString title;
    } cases[] = {{"Save Configuration", QStringLiteral("Save As")},
                 {"the close's save", QStringLiteral("Save changes To *.xml File")}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].what);
        const FileRequest &r = m_chooser.Requests().at(i);
        EXPECT_FALSE(r.bOpen);
        EXPECT_EQ(r.strDefaultExtension, QStringLiteral("xml"));
        EXPECT_EQ(r.strFileName, QStringLiteral("bench.xml"));
        EXPECT_EQ(r.nFlags, 0x1104u);
        EXPECT_EQ(r.strFilter, QStringLiteral("Configuration File (*.xml)|*.xml||"));
        EXPECT_EQ(r.strTitle, cases[i].title);
    }
}

QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A save whose write fails part-way (the disk full after the first bytes) leaves the file at the chosen path byte
// for byte, says so, and leaves everything naming the configuration's file as it was: the title, the settings
// file, the path in use, the changed marks. The close's save keeps the program open and the settings file too.
TEST_F(CloseTest, ASaveThatFailsPartWayKeepsTheEarlierFileAndTheConfigurationUnsaved)
{
    const QString kept = TempPath(QStringLiteral("cfg.xml"));
    MakeUnsaved();
    QueueFile(kept);
    frame->OnSaveConfiguration();
    ASSERT_EQ(TheApp().m_bConfigSaved, 1);
    const qint64 documentSize = QFileInfo(kept).size();
    const QString title = frame->windowTitle();
    const QString other = TempPath(QStringLiteral("other.xml"));
    const QByteArray earlier("<?xml version=\"1.0\"?>\n<earlier/>\n");
    {
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    const QStringList files = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
    // The limit stops the document half-way; the settings file is far below it and is written as always.
    const qint64 limit = documentSize / 2;
    ASSERT_LT(QFileInfo(AppIni().path()).size() + 1024, limit);

    MakeUnsaved();
    testing_support::Messages().Clear();
    QueueFile(other);
    {
        testing_support::FileSizeLimit cut{rlim_t(limit)};
        frame->OnSaveConfiguration();
    }
    EXPECT_EQ(FileBytes(other), earlier);
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{64500u});
    EXPECT_EQ(TheApp().m_bConfigSaved, 0);
    EXPECT_NE(TheApp().m_wChangeMask, 0);
    EXPECT_EQ(g_bConfigModified, 1u);
    EXPECT_EQ(g_pszConfigFilePath, kept);
    EXPECT_EQ(AppIni().GetString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME"), QString()), kept);
    EXPECT_EQ(frame->windowTitle(), title);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), files);

    platform::TimerHost::Main().KillTimer(TIMER_CLOSE_FRAME);
    testing_support::Messages().Clear();
    testing_support::Messages().QueueAnswer(AnswerYes);
    QueueFile(other);
    {
        testing_support::FileSizeLimit cut{rlim_t(limit)};
        EXPECT_FALSE(frame->OnCloseRequest());
    }
    EXPECT_FALSE(CloseTimerRuns());
    EXPECT_EQ(FileBytes(other), earlier);
    EXPECT_TRUE(testing_support::Messages().Ids().contains(64500u));
    EXPECT_EQ(g_pszConfigFilePath, kept);
    EXPECT_EQ(AppIni().GetString(QStringLiteral("CONFIGFILENAME"), QStringLiteral("CFILENAME"), QString()), kept);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), files);
}

// Saved under a new name, every open view and every view opened afterwards names the new file at once.
TEST_F(CloseTest, ViewTitlesNameTheFileSavedUnderANewName)
{
    TheApp().OnInformationView();
    ASSERT_NE(g_pStatusFrame, nullptr);
    for (const QString &name : {QStringLiteral("alpha.xml"), QStringLiteral("beta.xml")}) {
        SCOPED_TRACE(name.toStdString());
        MakeUnsaved();
        QueueFile(TempPath(name));
        frame->OnSaveConfiguration();
        ASSERT_EQ(g_pszConfigFilePath, TempPath(name));
        EXPECT_TRUE(g_pStatusFrame->windowTitle().contains(QStringLiteral("Configuration = ") + name))
            << g_pStatusFrame->windowTitle().toStdString();
    }
    TheApp().OnSignalMonitor();
    ASSERT_NE(g_pSignalFrame, nullptr);
    EXPECT_TRUE(g_pSignalFrame->windowTitle().contains(QStringLiteral("Configuration = beta.xml")))
        << g_pSignalFrame->windowTitle().toStdString();
    EXPECT_FALSE(g_pStatusFrame->windowTitle().contains(QStringLiteral("alpha")));
}

TEST_F(CloseTest, SaveDialogRefreshesTheSignalMonitorAlsoWhenCancelled)
{
    RegisterSignalView();
    TheApp().OnSignalMonitor();
    RegisterViewFactory(QStringLiteral("SignalView"), nullptr);
    ASSERT_NE(g_pSignalView, nullptr);
    // A database row while no channel has a database: the refresh removes it.
    QStringList cells(8);
    cells[0] = QStringLiteral("EngineSpeed");
    cells[1] = QStringLiteral("CH#A");
    ASSERT_TRUE(g_pSignalView->InsertRow(0, cells));
    frame->OnSaveConfiguration(); // Cancel in the file dialog
    EXPECT_EQ(g_pSignalView->RowCount(), 0);
    EXPECT_EQ(TheApp().m_bConfigSaved, 0);
}

// Each save records the open views afresh: a second save in a row writes the same View elements as the first.
TEST_F(CloseTest, TwoSavesInARowBothWriteTheOpenViews)
{
    TheApp().OnInformationView();
    TheApp().OnTransmitFrameTable();
    const QString first = TempPath(QStringLiteral("first.xml"));
    const QString second = TempPath(QStringLiteral("second.xml"));
    for (const QString &path : {first, second}) {
        QueueFile(path);
        frame->OnSaveConfiguration();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString xml = QString::fromUtf8(file.readAll());
        EXPECT_EQ(xml.count(QStringLiteral("<View ")), 2) << path.toStdString();
        EXPECT_TRUE(xml.contains(QStringLiteral("StatusView"))) << path.toStdString();
        EXPECT_TRUE(xml.contains(QStringLiteral("TransmitView"))) << path.toStdString();
    }
}

// Views minimised when the save begins are written as minimised, each View element carrying the minimised views
// recorded so far, and stay minimised on the screen; the view in front is neither. Once they are restored, the
// next save writes none of them minimised.
TEST_F(CloseTest, MinimisedViewsAreSavedMinimisedAndStayMinimised)
{
    CTavorlinApp &app = TheApp();
    app.OnSignalMonitor();
    app.OnInformationView();
    app.OnTransmitFrameTable();
    g_pSignalFrame->showMinimized();
    g_pTransmitFrame->showMinimized();
    frame->ActivateChildFrame(g_pStatusFrame);
    // The masks of the View elements of a save, by view name, and the mask of the last element (the one the
    // load takes).
    auto save = [&](const QString &name, QMap<QString, uint32_t> &maskOf, uint32_t &last) {
        const QString path = TempPath(name);
        QueueFile(path);
        frame->OnSaveConfiguration();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString xml = QString::fromUtf8(file.readAll());
        const QRegularExpression viewRe(QStringLiteral("<View [^>]*>"));
        const QRegularExpression nameRe(QStringLiteral("DocumentName=\"([^\"]*)\""));
        const QRegularExpression maskRe(QStringLiteral("WindowMinimize=\"([^\"]*)\""));
        for (auto it = viewRe.globalMatch(xml); it.hasNext();) {
            const QString element = it.next().captured(0);
            last = maskRe.match(element).captured(1).toUInt();
            maskOf.insert(nameRe.match(element).captured(1), last);
        }
        ASSERT_EQ(maskOf.size(), 3) << xml.toStdString();
    };
    QMap<QString, uint32_t> first;
    uint32_t firstLast = 99;
    save(QStringLiteral("minimised.xml"), first, firstLast);
    EXPECT_EQ(first.value(QStringLiteral("SignalView")) & 0x04u, 0x04u);
    EXPECT_EQ(first.value(QStringLiteral("TransmitView")) & 0x40u, 0x40u);
    EXPECT_EQ(first.value(QStringLiteral("StatusView")) & 0x10u, 0u);
    EXPECT_EQ(firstLast, 0x44u);
    EXPECT_TRUE(g_pSignalFrame->isMinimized());
    EXPECT_TRUE(g_pTransmitFrame->isMinimized());
    EXPECT_FALSE(g_pStatusFrame->isMinimized());

    g_pSignalFrame->showNormal();
    g_pTransmitFrame->showNormal();
    QMap<QString, uint32_t> second;
    uint32_t secondLast = 99;
    save(QStringLiteral("restored.xml"), second, secondLast);
    EXPECT_EQ(secondLast, 0u);
}

TEST_F(CloseTest, ReservedFileNameMessageJoinsItsParts)
{
    QueueFile(TempPath(QStringLiteral("vxdefault.TVL")));
    frame->OnSaveConfiguration();
    EXPECT_EQ(testing_support::Messages().LastText(),
              QStringLiteral("Cannot Save to") + g_strReservedConfigFile + QStringLiteral("Reserved file name."));
}

TEST_F(CloseTest, LayoutCheckSeesAMovedView)
{
    TheApp().OnSignalMonitor();
    frame->SaveViewPlacements();
    TheApp().m_bConfigSaved = 1;
    g_bConfigModified = 0;
    frame->CheckViewLayoutChanged();
    EXPECT_EQ(g_bViewLayoutChanged, 0u);
    g_pSignalFrame->move(g_pSignalFrame->pos() + QPoint(1, 0));
    frame->CheckViewLayoutChanged();
    EXPECT_EQ(g_bViewLayoutChanged, 1u);
    EXPECT_EQ(TheApp().m_bConfigSaved, 0);
    // The moved view counts among the changes of both save questions.
    EXPECT_EQ(g_bConfigModified, 1u);
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_ConfigModified.bGlobalOptions, 1u);
}

// File > Save Configuration takes the views' places as they are saved: the close's check finds nothing moved
// since, until a view moves again.
TEST_F(CloseTest, ASavedLayoutIsTheOneTheCloseComparesWith)
{
    TheApp().OnSignalMonitor();
    ASSERT_NE(g_pSignalFrame, nullptr);
    MakeUnsaved();
    QueueFile(TempPath(QStringLiteral("layout.xml")));
    frame->OnSaveConfiguration();
    ASSERT_EQ(TheApp().m_bConfigSaved, 1);
    frame->CheckViewLayoutChanged();
    EXPECT_EQ(g_bViewLayoutChanged, 0u);
    EXPECT_EQ(TheApp().m_bConfigSaved, 1);
    g_pSignalFrame->move(g_pSignalFrame->pos() + QPoint(0, 1));
    frame->CheckViewLayoutChanged();
    EXPECT_EQ(g_bViewLayoutChanged, 1u);
}

// The load's save question asks only when one of these marks says the configuration changed as well; each mark
// alone is enough, and with none the question stays away.
TEST_F(CloseTest, EachChangedMarkAloneCountsAsAChangedConfiguration)
{
    CTavorlinApp &app = TheApp();
    CTavorlinAppFrame &s = TheAppFrame();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    auto clear = [&] {
        s.m_bInPlaceRowsChanged = s.m_bFilterTableInUse = s.m_bSerialConfigChanged = 0;
        app.m_bTftDataSaveStatus = app.m_bUcsSettingChanged = app.m_bGlobalOptionsChanged = 0;
        app.m_bDiagConfigChanged = 0;
        g_bConfigModified = g_bSettingsChanged = 0;
        store->m_ConfigModified.Clear();
    };
    const struct {
        const char *name;
        std::function<void()> set;
    } marks[] = {
        {"in-place rows", [&] { s.m_bInPlaceRowsChanged = 1; }},
        {"filter table file", [&] { s.m_bFilterTableInUse = 1; }},
        {"transmit table file", [&] { app.m_bTftDataSaveStatus = 1; }},
        {"configuration modified", [&] { g_bConfigModified = 1; }},
        {"settings changed", [&] { g_bSettingsChanged = 1; }},
        {"scheduler settings", [&] { app.m_bUcsSettingChanged = 1; }},
        {"serial settings", [&] { s.m_bSerialConfigChanged = 1; }},
        {"global options", [&] { app.m_bGlobalOptionsChanged = 1; }},
        {"diagnostic configuration", [&] { app.m_bDiagConfigChanged = 1; }},
        {"a change word", [&] { store->m_ConfigModified.bDatabases = 1; }},
    };
    clear();
    EXPECT_FALSE(CMainFrame::IsConfigurationChanged());
    for (const auto &m : marks) {
        SCOPED_TRACE(m.name);
        clear();
        m.set();
        EXPECT_TRUE(CMainFrame::IsConfigurationChanged());
    }
    clear();
}

// Each unsaved mark alone makes the close of a configuration not counted as saved ask its question; with none
// set the program closes at once. The transmit table's change bit alone asks nothing (its own marks count).
TEST_F(CloseTest, EachUnsavedMarkAloneMakesTheCloseAsk)
{
    CTavorlinApp &app = TheApp();
    CTavorlinAppFrame &s = TheAppFrame();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    auto clear = [&] {
        app.m_wChangeMask = 0;
        app.m_bUcsSettingChanged = app.m_bGlobalOptionsChanged = app.m_bTftEdited = app.m_bDiagConfigChanged = 0;
        s.m_bSerialConfigChanged = s.m_bStatisticsChanged = s.m_bInPlaceRowsChanged = 0;
        g_bBufferUnsaved = 0;
        g_bConfigModified = 0;
        store->m_ConfigModified.Clear();
    };
    const struct {
        const char *name;
        std::function<void()> set;
        bool asks;
    } marks[] = {
        {"none", [] {}, false},
        {"change bit 0", [&] { app.m_wChangeMask = 0x01; }, true},
        {"change bit 1", [&] { app.m_wChangeMask = 0x02; }, true},
        {"change bit 2 (the transmit table)", [&] { app.m_wChangeMask = 0x04; }, false},
        {"change bit 3", [&] { app.m_wChangeMask = 0x08; }, true},
        {"change bit 7", [&] { app.m_wChangeMask = 0x80; }, true},
        {"scheduler settings", [&] { app.m_bUcsSettingChanged = 1; }, true},
        {"serial settings", [&] { s.m_bSerialConfigChanged = 1; }, true},
        {"unsaved buffer", [&] { g_bBufferUnsaved = 1; }, true},
        {"global options", [&] { app.m_bGlobalOptionsChanged = 1; }, true},
        {"transmit table edited", [&] { app.m_bTftEdited = 1; }, true},
        {"statistics", [&] { s.m_bStatisticsChanged = 1; }, true},
        {"diagnostic configuration", [&] { app.m_bDiagConfigChanged = 1; }, true},
        {"in-place rows", [&] { s.m_bInPlaceRowsChanged = 1; }, true},
        {"a change word", [&] { store->m_ConfigModified.bDatabases = 1; }, true},
    };
    for (const auto &m : marks) {
        SCOPED_TRACE(m.name);
        platform::TimerHost::Main().KillTimer(TIMER_CLOSE_FRAME);
        testing_support::Messages().Clear();
        clear();
        app.m_bConfigSaved = 0;
        m.set();
        if (m.asks)
            testing_support::Messages().QueueAnswer(AnswerCancel);
        EXPECT_EQ(frame->OnCloseRequest(), !m.asks);
        EXPECT_EQ(CloseTimerRuns(), !m.asks);
        EXPECT_EQ(testing_support::Messages().Ids(), m.asks ? QList<unsigned>{63297u} : QList<unsigned>{});
    }
    clear();
}

// The scheduler script and the receive filter table are written with the configuration, by the command and by
// the close's Yes, exactly when their file is in use and their change bit is set.
class FeatureFilesTest : public CloseTest {
protected:
    void SetUp() override
    {
        CloseTest::SetUp();
        CTavorlinApp &app = TheApp();
        app.m_strUcsFilePath = TempPath(QStringLiteral("run.ucs"));
        g_UcsScriptImage = {ucs::WaitCommand(QStringLiteral("__"), 100)};
        g_strUcsComments.clear();
        app.m_astrFilterTableImage.clear();
        app.m_nFilterDataSaveStatus = 0;
        TheAppFrame().m_bFilterTableInUse = 0;
        g_bBufferUnsaved = 0;
        app.m_bDiagConfigChanged = 0;
        TheApp().m_bTftEdited = 0;
    }
    void TearDown() override
    {
        TheApp().m_bUcsFileSet = 0;
        TheApp().m_strUcsFilePath.clear();
        TheApp().m_nFilterDataSaveStatus = 0;
        TheAppFrame().m_bFilterTableInUse = 0;
        g_UcsScriptImage.clear();
        CloseTest::TearDown();
    }
};

TEST_F(FeatureFilesTest, ScriptAndFilterTableAreSavedWhenInUseAndChanged)
{
    struct Case {
        const char *name;
        bool ucsSet;
        bool filterInUse;
        uint16_t changes;
        bool onClose;
        bool ucsWritten;
        bool rftWritten;
    } cases[] = {
        {"command: both in use and changed", true, true, 0x03, false, true, true},
        {"command: in use but unchanged", true, true, 0x08, false, false, false},
        {"command: changed but no file in use", false, false, 0x03, false, false, false},
        {"close: both in use and changed", true, true, 0x03, true, true, true},
        {"close: only the script changed", true, true, 0x01, true, true, false},
        {"close: only the filter table changed", true, true, 0x02, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString ucs = TheApp().m_strUcsFilePath;
        const QString rft = TempPath(QStringLiteral("run.rft"));
        const QString xml = TempPath(QStringLiteral("run.xml"));
        for (const QString &p : {ucs, rft, xml})
            QFile::remove(p);
        m_chooser.ClearAnswers();
        m_chooser.ClearRequests();
        testing_support::Messages().Clear();
        TheApp().m_bConfigSaved = 0;
        TheApp().m_wChangeMask = c.changes;
        g_bConfigModified = 1;
        TheApp().m_bUcsFileSet = c.ucsSet ? 1 : 0;
        TheAppFrame().m_bFilterTableInUse = c.filterInUse ? 1 : 0;
        // The configuration's dialog comes first for the command, last for the close.
        if (c.onClose) {
            testing_support::Messages().QueueAnswer(AnswerYes);
            if (c.rftWritten)
                QueueFile(rft);
            QueueFile(xml);
            EXPECT_TRUE(frame->OnCloseRequest());
        } else {
            QueueFile(xml);
            if (c.rftWritten)
                QueueFile(rft);
            frame->OnSaveConfiguration();
        }
        EXPECT_EQ(m_chooser.AnswersLeft(), 0) << "a file dialog that was expected was not shown";
        EXPECT_EQ(QFile::exists(ucs), c.ucsWritten);
        EXPECT_EQ(QFile::exists(rft), c.rftWritten);
        EXPECT_TRUE(QFile::exists(xml));
        platform::TimerHost::Main().KillTimer(TIMER_CLOSE_FRAME);
    }
}

// Cancel in the filter table's dialog stops the close: the table still counts as in use and unsaved, and no
// configuration is asked for or written.
TEST_F(FeatureFilesTest, FilterTableSaveCancelledOnCloseStopsTheClose)
{
    TheApp().m_bConfigSaved = 0;
    TheApp().m_wChangeMask = 0x02;
    TheAppFrame().m_bFilterTableInUse = 1;
    testing_support::Messages().QueueAnswer(AnswerYes);
    QueueFile(QString()); // Cancel in the filter table's dialog
    QueueFile(TempPath(QStringLiteral("c.xml")));
    EXPECT_FALSE(frame->OnCloseRequest());
    EXPECT_FALSE(platform::TimerHost::Main().IsTimerActive(TIMER_CLOSE_FRAME));
    ASSERT_EQ(m_chooser.Requests().size(), 1);
    EXPECT_EQ(m_chooser.Requests().first().strDefaultExtension, QStringLiteral("rft"));
    EXPECT_EQ(TheAppFrame().m_bFilterTableInUse, 1u);
    EXPECT_EQ(TheApp().m_wChangeMask & 0x02, 0x02);
    EXPECT_FALSE(QFile::exists(TempPath(QStringLiteral("c.xml"))));
    m_chooser.ClearAnswers();
    TheAppFrame().m_bFilterTableInUse = 0;
}

// The dialogs of a configuration save start where the configuration is, not where the last file dialog went (a
// transmit table opened from another folder): the configuration's own dialog in the folder of the file the
// program works with, and each file it names in the folder the configuration goes to. The filter table
// proposes the name of its own file.
class SaveFoldersTest : public FeatureFilesTest {
protected:
    void SetUp() override
    {
        FeatureFilesTest::SetUp();
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("config")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("elsewhere")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("chosen")));
        CTavorlinApp &app = TheApp();
        m_savedConfigPath = g_pszConfigFilePath;
        g_pszConfigFilePath = TempPath(QStringLiteral("config/demo.xml"));
        app.m_strConfigName = QStringLiteral("demo");
        app.m_strConfigBaseName = TempPath(QStringLiteral("config/demo"));
        COzmGlobalsMgr::GetInstance()->m_strDefaultFolder.clear();
        // The last file dialog went elsewhere.
        app.m_strLastFolder = TempPath(QStringLiteral("elsewhere"));
        // Every file the configuration names is asked for: a changed transmit table, the diagnostic
        // configuration, a filter table that was saved as a file of its own.
        app.m_bTftEdited = 1;
        app.m_bDiagConfigChanged = 1;
        app.m_strRftFilePath = TempPath(QStringLiteral("elsewhere/mine.rft"));
        TheAppFrame().m_bFilterTableInUse = 1;
        // A scheduler script in use that has no file yet: its dialog starts in the default folder, or, when
        // the configuration names none, where the program's file dialog worked last.
        app.m_bUcsFileSet = 1;
        app.m_strUcsFilePath.clear();
        app.m_bConfigSaved = 0;
        app.m_wChangeMask = 0x03;
        g_bConfigModified = 1;
        // A dialog of the sequence that goes elsewhere does not move the next one.
        m_chooser.onRequest = [this](const FileRequest &r) {
            m_lastFolderAt[r.strDefaultExtension] = TheApp().m_strLastFolder;
            TheApp().m_strLastFolder = TempPath(QStringLiteral("elsewhere"));
        };
    }
    void TearDown() override
    {
        m_chooser.onRequest = nullptr;
        TheApp().m_bTftEdited = 0;
        TheApp().m_bDiagConfigChanged = 0;
        TheApp().m_strRftFilePath.clear();
        g_pszConfigFilePath = m_savedConfigPath;
        FeatureFilesTest::TearDown();
    }
    // The start folder and proposed name of the dialog of this extension.
    FileRequest RequestFor(const char *extension) const
    {
        for (const FileRequest &r : m_chooser.Requests())
            if (r.strDefaultExtension == QLatin1String(extension))
                return r;
        ADD_FAILURE() << "no dialog for " << extension;
        return {};
    }
    QString m_savedConfigPath;
    QMap<QString, QString> m_lastFolderAt; // by extension: the last folder while that dialog was asked for
};

TEST_F(SaveFoldersTest, SaveConfigurationDialogsStartWhereTheConfigurationIs)
{
    const QString chosen = TempPath(QStringLiteral("chosen"));
    const QString elsewhere = TempPath(QStringLiteral("elsewhere"));
    m_chooser.AnswerAlways(QString());
    // The user puts each of the named files in another folder: the next dialog still starts at the configuration.
    QueueFile(chosen + QStringLiteral("/other.xml"));
    QueueFile(elsewhere + QStringLiteral("/other.tft"));
    QueueFile(elsewhere + QStringLiteral("/other.cfg"));
    QueueFile(elsewhere + QStringLiteral("/other.ucs"));
    QueueFile(elsewhere + QStringLiteral("/mine.rft"));
    frame->OnSaveConfiguration();
    EXPECT_EQ(m_chooser.AnswersLeft(), 0) << "a file dialog that was expected was not shown";
    EXPECT_EQ(RequestFor("xml").strStartFolder, TempPath(QStringLiteral("config")));
    EXPECT_EQ(RequestFor("tft").strStartFolder, chosen);
    EXPECT_EQ(RequestFor("cfg").strStartFolder, chosen);
    EXPECT_EQ(RequestFor("cfg").strFileName, QStringLiteral("other.cfg"));
    EXPECT_EQ(RequestFor("rft").strStartFolder, chosen);
    EXPECT_EQ(RequestFor("rft").strFileName, QStringLiteral("mine.rft"));
    EXPECT_EQ(m_lastFolderAt.value(QStringLiteral("ucs")), chosen);
    EXPECT_TRUE(QFile::exists(chosen + QStringLiteral("/other.xml")));
    EXPECT_TRUE(QFile::exists(elsewhere + QStringLiteral("/mine.rft")));
}

TEST_F(SaveFoldersTest, ADefaultFolderOfTheConfigurationStaysTheStartOfItsOwnDialog)
{
    COzmGlobalsMgr::GetInstance()->m_strDefaultFolder = TempPath(QStringLiteral("chosen"));
    m_chooser.AnswerAlways(QString());
    frame->OnSaveConfiguration();
    ASSERT_EQ(m_chooser.Asked(), 1);
    EXPECT_EQ(RequestFor("xml").strStartFolder, TempPath(QStringLiteral("chosen")));
}

TEST_F(SaveFoldersTest, WithoutAConfigurationFileTheDialogsStartInTheLastFolder)
{
    g_pszConfigFilePath.clear();
    m_chooser.AnswerAlways(QString());
    frame->OnSaveConfiguration();
    EXPECT_EQ(RequestFor("xml").strStartFolder, TempPath(QStringLiteral("elsewhere")));
}

TEST_F(SaveFoldersTest, CloseSaveDialogsStartWhereTheConfigurationIs)
{
    const QString config = TempPath(QStringLiteral("config"));
    testing_support::Messages().QueueAnswer(AnswerYes);
    m_chooser.AnswerAlways(QString());
    const QString elsewhere = TempPath(QStringLiteral("elsewhere"));
    QueueFile(elsewhere + QStringLiteral("/demo.cfg"));
    QueueFile(elsewhere + QStringLiteral("/demo.tft"));
    QueueFile(elsewhere + QStringLiteral("/demo.ucs"));
    QueueFile(elsewhere + QStringLiteral("/mine.rft"));
    QueueFile(config + QStringLiteral("/demo.xml"));
    EXPECT_TRUE(frame->OnCloseRequest());
    EXPECT_EQ(m_chooser.AnswersLeft(), 0) << "a file dialog that was expected was not shown";
    for (const char *extension : {"cfg", "tft", "rft", "xml"}) {
        SCOPED_TRACE(extension);
        EXPECT_EQ(RequestFor(extension).strStartFolder, config);
    }
    EXPECT_EQ(RequestFor("rft").strFileName, QStringLiteral("mine.rft"));
    EXPECT_EQ(m_lastFolderAt.value(QStringLiteral("ucs")), config);
    platform::TimerHost::Main().KillTimer(TIMER_CLOSE_FRAME);
}

// Global Options marks only the diagnostic settings as changed: the save and the close both ask for the
// diagnostic configuration's file all the same. A save that succeeds leaves the configuration's default folder
// as the last folder, not the one chosen in its dialogs.
TEST_F(SaveFoldersTest, ADiagnosticSettingsChangeAloneIsSavedAndTheLastFolderBecomesTheDefault)
{
    const QString chosen = TempPath(QStringLiteral("chosen"));
    const QString defaults = TempPath(QStringLiteral("defaults"));
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("defaults")));
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const auto extensions = [this] {
        QStringList out;
        for (const FileRequest &r : m_chooser.Requests())
            out << r.strDefaultExtension;
        return out;
    };
    {
        SCOPED_TRACE("save");
        COzmGlobalsMgr::GetInstance()->m_strDefaultFolder = defaults;
        TheApp().m_bDiagConfigChanged = 0;
        diag->m_bDiagSettingsChanged = 1;
        m_chooser.AnswerAlways(QString());
        QueueFile(chosen + QStringLiteral("/other.xml"));
        QueueFile(chosen + QStringLiteral("/other.tft"));
        QueueFile(chosen + QStringLiteral("/other.cfg"));
        QueueFile(chosen + QStringLiteral("/other.ucs"));
        QueueFile(chosen + QStringLiteral("/mine.rft"));
        frame->OnSaveConfiguration();
        EXPECT_EQ(extensions(), (QStringList{"xml", "tft", "cfg", "ucs", "rft"}));
        EXPECT_EQ(m_chooser.AnswersLeft(), 0);
        EXPECT_EQ(TheApp().m_bConfigSaved, 1);
        EXPECT_EQ(diag->m_bDiagSettingsChanged, 0u);
        EXPECT_EQ(TheApp().m_strLastFolder, defaults);
    }
    {
        SCOPED_TRACE("close");
        m_chooser.ClearRequests();
        COzmGlobalsMgr::GetInstance()->m_strDefaultFolder.clear();
        g_pszConfigFilePath = TempPath(QStringLiteral("config/demo.xml"));
        TheApp().m_bConfigSaved = 0;
        TheApp().m_wChangeMask = 0x01;
        g_bConfigModified = 1;
        TheApp().m_bDiagConfigChanged = 0;
        TheApp().m_bTftEdited = 0;
        TheAppFrame().m_bFilterTableInUse = 0;
        diag->m_bDiagSettingsChanged = 1;
        testing_support::Messages().QueueAnswer(AnswerYes);
        m_chooser.AnswerAlways(QString());
        QueueFile(chosen + QStringLiteral("/closed.cfg"));
        QueueFile(chosen + QStringLiteral("/closed.xml"));
        EXPECT_TRUE(frame->OnCloseRequest());
        EXPECT_EQ(extensions(), (QStringList{"cfg", "xml"}));
        EXPECT_EQ(m_chooser.AnswersLeft(), 0);
        platform::TimerHost::Main().KillTimer(TIMER_CLOSE_FRAME);
    }
    diag->m_bDiagSettingsChanged = 0;
}

TEST_F(SaveFoldersTest, AFilterTableWithoutAFileProposesTheConfigurationName)
{
    TheApp().m_strRftFilePath = QStringLiteral(" ");
    TheApp().m_bTftEdited = 0;
    TheApp().m_bDiagConfigChanged = 0;
    m_chooser.AnswerAlways(QString());
    QueueFile(TempPath(QStringLiteral("chosen/other.xml")));
    frame->OnSaveConfiguration();
    // The new configuration's name, without a folder: the dialog starts where the configuration went.
    EXPECT_EQ(RequestFor("rft").strFileName, QStringLiteral("other.rft"));
    EXPECT_EQ(RequestFor("rft").strStartFolder, TempPath(QStringLiteral("chosen")));
}

} // namespace

namespace {

// The title bar's close of the main window queued in the window system's queue while a command waits (the form
// of a wait for the device's answer): the window system counts a close among the user's input, so the wait holds
// it back with the keys and clicks; the close sequence does not run inside the wait, between two steps of the
// waiting command, but once the wait is over; with no wait it runs at once.
TEST_F(CloseTest, ACloseDuringAWaitRunsOnceTheWaitIsOver)
{
    TheApp().m_bConfigSaved = 1; // the close needs no question: its sequence sets the close timer at once
    ASSERT_NE(frame->windowHandle(), nullptr);
    const struct {
        const char *what;
        bool inWait;
        int closes;
    } cases[] = {{"one close during a wait", true, 1},
                 {"two closes during a wait", true, 2},
                 {"a close with no wait", false, 1}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        platform::TimerHost::Main().KillTimer(TIMER_CLOSE_FRAME);
        for (int i = 0; i < k.closes; ++i)
            ASSERT_TRUE(testing_support::QueueCloseRequest(frame->windowHandle()));
        bool ranInside = false;
        int passes = 0;
        if (k.inWait) {
            // Many passes of the wait's loop: the queued close reaches the window during the first of them.
            platform::PumpUntil(
                [&] {
                    ranInside = ranInside || CloseTimerRuns();
                    return ++passes > 50;
                },
                std::numeric_limits<uint32_t>::max());
            EXPECT_FALSE(ranInside) << "the close sequence ran inside the wait";
            EXPECT_FALSE(CloseTimerRuns());
        }
        // The event loop at the level of the command's caller.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(CloseTimerRuns()) << "the close was answered";
        EXPECT_TRUE(frame->isVisible()) << "the close itself comes with the close timer";
    }
    platform::TimerHost::Main().KillTimer(TIMER_CLOSE_FRAME);
}

// A close that needs the question asks it after the wait, not inside it; Cancel keeps the program open.
TEST_F(CloseTest, AnUnsavedConfigurationAsksAfterTheWait)
{
    MakeUnsaved();
    ASSERT_TRUE(testing_support::QueueCloseRequest(frame->windowHandle()));
    testing_support::Messages().Clear();
    testing_support::Messages().QueueAnswer(AnswerCancel);
    int passes = 0;
    int askedInside = 0;
    platform::PumpUntil(
        [&] {
            askedInside = testing_support::Messages().Count();
            return ++passes > 50;
        },
        std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(askedInside, 0);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::Messages().Texts(),
              QStringList{QStringLiteral("Do you want to save these changes to configuration file?")});
    EXPECT_FALSE(CloseTimerRuns()) << "Cancel keeps the program open";
    EXPECT_TRUE(frame->isVisible());
}

// The same close during a wait for the device's answer, which the user may end: the wait ends at once, with no
// answer (the clock moves one millisecond per pass, so a wait that went on would run out its time), and the
// question is asked once after it; Cancel keeps the program open.
TEST_F(CloseTest, ACloseDuringADeviceWaitEndsItAndAsksOnceAfterIt)
{
    MakeUnsaved();
    CVXKorvane device;
    platform::FakeClock clock(1000);
    platform::Clock::Install(&clock);
    ASSERT_TRUE(testing_support::QueueCloseRequest(frame->windowHandle()));
    testing_support::Messages().Clear();
    testing_support::Messages().QueueAnswer(AnswerCancel);
    uint32_t flag = 0;
    EXPECT_EQ(device.WaitForFlag(&flag, 2000), 0u);
    EXPECT_EQ(clock.tickMs(), 1000u);
    platform::Clock::Install(nullptr);
    EXPECT_EQ(testing_support::Messages().Count(), 0) << "the question was asked inside the wait";
    EXPECT_TRUE(testing_support::PumpUntil([] { return testing_support::Messages().Count() > 0; },
                                           "the close question after the wait"));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(testing_support::Messages().Texts(),
              QStringList{QStringLiteral("Do you want to save these changes to configuration file?")});
    EXPECT_FALSE(CloseTimerRuns());
    EXPECT_TRUE(frame->isVisible());
}

// The close given while a command's own progress window is up (an import's pass): that window blocks the main
// window, whose close the window system would drop. The question is asked once, after the pass, once the progress
// window has gone; Cancel keeps the program open.
TEST_F(CloseTest, ACloseDuringAProgressWindowIsAskedOnceItHasGone)
{
    MakeUnsaved();
    testing_support::Messages().Clear();
    testing_support::Messages().QueueAnswer(AnswerCancel);
    QDialog progress(frame);
    progress.setModal(true);
    progress.show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    int passes = 0;
    int askedInside = 0;
    platform::PumpOptions o;
    o.modalWindowShown = true;
    platform::PumpUntil(
        [&] {
            if (++passes == 2) {
                EXPECT_TRUE(testing_support::QueueCloseRequest(frame->windowHandle()));
            }
            askedInside += testing_support::Messages().Count();
            return passes > 50;
        },
        std::numeric_limits<uint32_t>::max(), o);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(askedInside + testing_support::Messages().Count(), 0) << "asked over the progress window";
    progress.hide();
    EXPECT_TRUE(testing_support::IdleLoopUntil([] { return testing_support::Messages().Count() > 0; }))
        << "the close was dropped";
    EXPECT_EQ(testing_support::Messages().Texts(),
              QStringList{QStringLiteral("Do you want to save these changes to configuration file?")});
    EXPECT_FALSE(CloseTimerRuns());
    EXPECT_TRUE(frame->isVisible());
}

} // namespace

namespace {

using testing_support::MainToolBarAction;

QMenu *FileMenuOf(QWidget *frame, QAction *save)
{
    for (QMenu *m : frame->findChildren<QMenu *>())
        if (m->actions().contains(save) && m->actions().first() == save)
            return m;
    return nullptr;
}

// Right after the first Monitoring Stop of a run, Save Configuration answers at once by its toolbar button and by
// its menu item chosen with Return (a key handed over by the window system's queue): the Stop leaves the program
// offline and the command enabled before any idle refresh runs.
TEST_F(CloseTest, SaveConfigurationAnswersRightAfterTheFirstStop)
{
    QAction *save = MainToolBarAction(frame, 32798);
    QAction *stop = MainToolBarAction(frame, 32781);
    ASSERT_NE(save, nullptr);
    ASSERT_NE(stop, nullptr);
    QMenu *file = FileMenuOf(frame, save);
    ASSERT_NE(file, nullptr);
    const struct {
        const char *what;
        bool byMenu;
    } cases[] = {{"toolbar button", false}, {"menu item by Return", true}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        // Online, as during a run: the command is disabled.
        g_bOffline = 0;
        g_bMonitoringRunning = 1;
        frame->UpdateCommandStates();
        ASSERT_FALSE(save->isEnabled());
        stop->trigger();
        EXPECT_EQ(g_bOffline, 1);
        EXPECT_TRUE(save->isEnabled()) << "the Stop left the command disabled";
        m_chooser.ClearRequests();
        m_chooser.AnswerAlways(QString()); // the dialog is cancelled: nothing is written
        if (k.byMenu) {
            testing_support::ChooseFirstFileItemByKeys(frame, file, save, [this] { return m_chooser.Asked() != 0; });
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
        } else {
            save->trigger();
        }
        ASSERT_EQ(m_chooser.Asked(), 1) << "Save Configuration opened no file dialog";
        EXPECT_EQ(m_chooser.LastRequest().strFilter, QStringLiteral("Configuration File (*.xml)|*.xml||"));
        EXPECT_FALSE(m_chooser.LastRequest().bOpen);
    }
}

} // namespace
