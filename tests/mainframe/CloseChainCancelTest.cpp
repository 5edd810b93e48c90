// The close's chain of saves (the diagnostic setup, the transmit frame table, the buffer, the configuration):
// Cancel in any of its dialogs stops the close there, with every change still marked and nothing blanked, and
// the dialogs of the setup and of the table offer the files they were loaded from.
#include "MainFrameTestSupport.h"

#include "TestMain.h"

#include "app/AppCoreGlobals.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "diagnostics/DiagConfigCommands.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "monitor/ui/BuffComment.h"
#include "platform/MessageService.h"
#include "platform/TimerHost.h"
#include "transmit/TransmitTableState.h"
#include "transmit/TransmitTableFiles.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class CloseChain : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        CTavorlinApp &app = TheApp();
        g_bOffline = 1;
        WriteAll(DiagConfigBaseFilePath(), "[DIAG]\r\nBase=1\r\n");
        diag = TempPath(QStringLiteral("loaded/setup.cfg"));
        table = TempPath(QStringLiteral("loaded/rows.tft"));
        ASSERT_TRUE(QDir().mkpath(TempPath(QStringLiteral("loaded"))));
        WriteAll(diag, "[EARLIER]\r\nSetup=7\r\n");
        WriteAll(table, "the table as it was loaded\r\n");
        app.m_bConfigSaved = 0;
        app.m_wChangeMask = 0x04;
        app.m_bDiagConfigChanged = 1;
        app.m_strDiagConfigPath = diag;
        app.m_bTftEdited = 1;
        app.m_bTftDataSaveStatus = 1;
        app.m_strTftFileName = table;
        TheAppTransmit().m_strTftOpenedPath = table;
        g_bBufferUnsaved = 1;
        SetBufferCommentAsker([](QString *comment) {
            *comment = QStringLiteral("kept");
            return true;
        });
    }
    void TearDown() override
    {
        SetBufferCommentAsker(nullptr);
        CTavorlinApp &app = TheApp();
        app.m_bDiagConfigChanged = 0;
        app.m_strDiagConfigPath.clear();
        app.m_bTftEdited = 0;
        app.m_bTftDataSaveStatus = 0;
        app.m_strTftFileName.clear();
        TheAppTransmit().m_strTftOpenedPath.clear();
        g_bBufferUnsaved = 0;
        platform::TimerHost::Main().KillTimer(TIMER_CLOSE_FRAME);
        MainFrameTest::TearDown();
    }
    QString diag, table;
};

TEST_F(CloseChain, CancelInAnyDialogStopsTheCloseAndKeepsEverything)
{
    // The dialogs of the chain in their order; the one cancelled is given, those before it get a new name.
    const char *const order[] = {"diagnostic setup", "transmit table", "buffer", "configuration"};
    for (int cancelled = 0; cancelled < 4; ++cancelled) {
        SCOPED_TRACE(order[cancelled]);
        if (cancelled > 0) {
            TearDown();
            SetUp();
        }
        testing_support::Messages().Clear();
        testing_support::Messages().QueueAnswer(platform::AnswerYes); // save before the close
        m_chooser.ClearRequests();
        m_chooser.ClearAnswers();
        const QString fresh[] = {TempPath(QStringLiteral("new.cfg")), TempPath(QStringLiteral("new.tft")),
                                 TempPath(QStringLiteral("new.txt")), TempPath(QStringLiteral("new.xml"))};
        for (int i = 0; i < 4; ++i)
            QFile::remove(fresh[i]);
        for (int i = 0; i < cancelled; ++i)
            QueueFile(fresh[i]);
        m_chooser.Cancel();

        EXPECT_FALSE(frame->OnCloseRequest());
        EXPECT_FALSE(platform::TimerHost::Main().IsTimerActive(TIMER_CLOSE_FRAME)) << "the close goes on";
        ASSERT_EQ(m_chooser.Asked(), cancelled + 1);
        // The setup's and the table's dialogs offer the files they came from.
        EXPECT_EQ(m_chooser.Requests()[0].strFileName, diag);
        if (cancelled >= 1) {
            EXPECT_EQ(m_chooser.Requests()[1].strFileName, table);
        }
        const CTavorlinApp &app = TheApp();
        // What was cancelled and everything after it is as it was; nothing is blanked.
        EXPECT_EQ(app.m_bDiagConfigChanged, cancelled == 0 ? 1u : 0u);
        EXPECT_EQ(app.m_strDiagConfigPath, cancelled == 0 ? diag : fresh[0]);
        EXPECT_EQ(app.m_bTftEdited, cancelled <= 1 ? 1u : 0u);
        EXPECT_EQ(app.m_bTftDataSaveStatus, 1u);
        EXPECT_EQ(app.m_strTftFileName, cancelled <= 1 ? table : fresh[1]);
        EXPECT_EQ(TheAppTransmit().m_strTftOpenedPath, table);
        EXPECT_EQ(g_bBufferUnsaved, cancelled <= 2 ? 1u : 0u);
        EXPECT_EQ(app.m_bConfigSaved, 0u);
        EXPECT_EQ(ReadAll(diag), QByteArray("[EARLIER]\r\nSetup=7\r\n"));
        EXPECT_EQ(ReadAll(table), QByteArray("the table as it was loaded\r\n"));
        for (int i = cancelled; i < 4; ++i)
            EXPECT_FALSE(QFile::exists(fresh[i])) << i;
        for (int i = 0; i < cancelled; ++i)
            EXPECT_TRUE(QFile::exists(fresh[i])) << i;
    }
}

} // namespace
