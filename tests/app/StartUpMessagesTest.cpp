// The messages of the start-up as a user meets them: a real message box read for longer than the splash screen
// stays, a damaged configuration file is reported and the program runs on, and the two closing messages of the
// start-up come one after the other.
#include "AppTestSupport.h"
#include "KeptHook.h"
#include "QueuedKeyPress.h"
#include "ScriptedFileChooser.h"
#include "TestMain.h"

#include "app/AppDialogs.h"
#include "app/TavorlinApp.h"
#include "channels/ui/WarnUserBTR.h"
#include "config/ConfigLoad.h"
#include "config/XMLSaveLoad.h"
#include "mainframe/ConfigFilePath.h"
#include "monitoring/CommunicationCheck.h"
#include "device/KorProtocol.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"
#include "platform/TimerHost.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/MainFrame.h"
#include "shell/SplashWnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFile>
#include <QGuiApplication>
#include <QWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QUuid>

#include <functional>

namespace {

// Real message boxes (no scripted answers) for the length of a test. Each box that opens is read for longer
// than the splash screen stays: the splash's time ends while the box is up, the event loop turns once more, and
// then the box is answered with its first button. Records the text of each box and whether it was still there.
class RealMessageBoxes : public QObject {
public:
    RealMessageBoxes()
    {
        platform::InstallMessageBoxes();
        m_pScripted = platform::MessageService::Responder();
        platform::MessageService::SetResponder(nullptr);
        qApp->installEventFilter(this);
    }
    ~RealMessageBoxes() override
    {
        qApp->removeEventFilter(this);
        platform::MessageService::SetResponder(m_pScripted);
    }
    QStringList texts;
    int answeredAfterSplash = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (box == nullptr || event->type() != QEvent::Show)
            return false;
        texts << box->text();
        QPointer<QMessageBox> guard = box;
        QTimer::singleShot(0, this, [this, guard] {
            if (CSplashWnd::c_pSplashWnd != nullptr)
                CSplashWnd::c_pSplashWnd->Timers().Fire(CSplashWnd::kTimerId);
            QTimer::singleShot(0, this, [this, guard] {
                if (guard.isNull())
                    return;
                ++answeredAfterSplash;
                guard->buttons().first()->click();
            });
        });
        return false;
    }

private:
    platform::MessageResponder *m_pScripted = nullptr;
};

TEST(SplashAndMessageBox, ABoxReadLongerThanTheSplashStaysUntilAnswered)
{
    QWidget main;
    main.show();
    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen(&main);
    QPointer<CSplashWnd> splash = CSplashWnd::c_pSplashWnd;
    ASSERT_FALSE(splash.isNull());
    // At start-up the splash is the active window when the first message comes.
    QApplication::setActiveWindow(splash);
    ASSERT_EQ(QApplication::activeWindow(), splash.data());

    int answer = 0;
    {
        RealMessageBoxes real;
        answer = platform::MessageService::ShowId(63296, platform::MsgOk);
        EXPECT_EQ(real.answeredAfterSplash, 1) << "the box was gone before the user answered it";
    }
    EXPECT_EQ(answer, platform::AnswerOk);
    EXPECT_EQ(CSplashWnd::c_pSplashWnd, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
}

// A start-up on a configuration file that cannot be used: the reader's message, read past the splash screen, and
// the program runs on with the built-in template.
class DamagedConfigurationTest : public StartedAppFixture {
protected:
    void SetUp() override
    {
        StartedAppFixture::SetUp();
        TheApp().m_strInstanceName = QStringLiteral("TavorlinDamaged ") + QUuid::createUuid().toString();
    }
    void StartOn(const QByteArray &bytes)
    {
        // Each start makes its working configuration afresh from the template.
        QFile::remove(TempPath(QStringLiteral("new.xml")));
        const QString path = TempPath(QStringLiteral("damaged.xml"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        UseUnansweredServicePort();
        WriteIni(QStringLiteral("[TCP_IP]\nIP1=127\nIP2=0\nIP3=0\nIP4=1\nPORT=%1\n[CONFIGFILENAME]\nCFILENAME=%2\n"
                                "[WARNING BTR]\nWARNING=0\n")
                     .arg(kor::DeviceServicePort())
                     .arg(path));
        RealMessageBoxes real;
        ASSERT_TRUE(TheApp().InitInstance({QStringLiteral("tavorlin")}));
        m_texts = real.texts;
        m_answeredAfterSplash = real.answeredAfterSplash;
    }
    QStringList m_texts;
    int m_answeredAfterSplash = 0;
};

QByteArray RandomBytes()
{
    QRandomGenerator random(20);
    QByteArray bytes(4096, Qt::Uninitialized);
    for (char &b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

QByteArray CutOff()
{
    const QByteArray whole = BuiltInTemplateBytes();
    return whole.left(whole.size() / 2);
}

QByteArray OutOfRangeIndexes()
{
    QByteArray xml = BuiltInTemplateBytes();
    xml.replace("<Channel index=\"0\" ChannelAvailable", "<Channel index=\"40\" ChannelAvailable");
    return xml;
}

TEST_F(DamagedConfigurationTest, EachDamagedFileIsReportedAndTheProgramRunsOn)
{
    struct Case {
        const char *name;
        QByteArray (*bytes)();
        const char *reason; // what the check of a readable document refused, told under the message
    };
    const Case cases[] = {{"random bytes", &RandomBytes, ""},
                          {"cut off", &CutOff, ""},
                          {"out-of-range index", &OutOfRangeIndexes,
                           "\n\nThe element Configuration/HardwareConfiguration/ChannelConfiguration/Channel has the "
                           "index \"40\": it must be a whole number from 0 to 11."}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.bytes(), BuiltInTemplateBytes());
        StartOn(c.bytes());
        // The reader's message, then the one of the device that does not answer (where it was looked for and
        // why); each box was still up when the splash had gone.
        ASSERT_EQ(m_texts.size(), 2);
        EXPECT_EQ(m_texts[0], platform::ResString(63296) + QString::fromLatin1(c.reason));
        EXPECT_TRUE(m_texts[1].startsWith(platform::ResString(63295) + QStringLiteral("\nThe device at 127.0.0.1:")))
            << m_texts[1].toStdString();
        EXPECT_EQ(m_answeredAfterSplash, 2);
        ASSERT_NE(TheApp().m_pMainWnd, nullptr);
        EXPECT_TRUE(TheApp().m_pMainWnd->windowTitle().endsWith(QStringLiteral("new.xml")));
        EXPECT_EQ(TheApp().m_bLoadingConfiguration, 0u);
        EXPECT_EQ(CSplashWnd::c_pSplashWnd, nullptr);
        TearDown();
        testing_support::Messages().Clear();
        ResetProgramGlobalsForTest();
        SetUp();
    }
}

// A key the user presses on the splash while the start-up checks a device that refuses: the check holds it back,
// and the box that then tells the failure is not closed by it. The user reads the box and answers it.
class KeyDuringTheCheckTest : public StartedAppFixture {
protected:
    void SetUp() override
    {
        StartedAppFixture::SetUp();
        TheApp().m_strInstanceName = QStringLiteral("TavorlinKeyDuringCheck ") + QUuid::createUuid().toString();
    }
};

TEST_F(KeyDuringTheCheckTest, AReturnPressedDuringTheCheckLeavesTheFailureBoxForTheUser)
{
    UseUnansweredServicePort();
    WriteIni(QStringLiteral("[TCP_IP]\nIP1=127\nIP2=0\nIP3=0\nIP4=1\nPORT=%1\n[WARNING BTR]\nWARNING=0\n")
                 .arg(kor::DeviceServicePort()));
    bool queued = false;
    std::function<void()> pressWhileChecking;
    pressWhileChecking = [&] {
        if (!platform::TimerHost::Main().IsTimerActive(CCommunicationCheck::kTimerConnectTimeout)) {
            QTimer::singleShot(0, pressWhileChecking);
            return;
        }
        // As a window system hands it over: to the window that has the focus when it is taken from the queue.
        queued = testing_support::QueueKeyPress(nullptr, Qt::Key_Return, QStringLiteral("\r")) &&
                 testing_support::SetSynchronousWindowSystemEvents(true);
    };
    QTimer::singleShot(0, pressWhileChecking);
    RealMessageBoxes real;
    const bool started = TheApp().InitInstance({QStringLiteral("tavorlin")});
    testing_support::SetSynchronousWindowSystemEvents(false);
    ASSERT_TRUE(started);
    ASSERT_TRUE(queued);
    ASSERT_EQ(real.texts.size(), 1);
    EXPECT_TRUE(real.texts[0].startsWith(platform::ResString(63295) + QStringLiteral("\nThe device at 127.0.0.1:")))
        << real.texts[0].toStdString();
    EXPECT_EQ(real.answeredAfterSplash, 1) << "the key pressed during the check closed the box";
}

// Records, for every message, whether a bit-timing warning was on screen when it came.
class WatchingResponder : public platform::ScriptedResponder {
public:
    int Answer(const platform::MessageRequest &request) override
    {
        bool warningUp = false;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<CWarnUserBTR *>(w) != nullptr && w->isVisible())
                warningUp = true;
        shownOverTheWarning << warningUp;
        return ScriptedResponder::Answer(request);
    }
    QList<bool> shownOverTheWarning;
};

class StartUpMessageOrderTest : public StartedAppFixture {
protected:
    void SetUp() override
    {
        StartedAppFixture::SetUp();
        TheApp().m_strInstanceName = QStringLiteral("TavorlinOrder ") + QUuid::createUuid().toString();
        m_pScripted = platform::MessageService::Responder();
        platform::MessageService::SetResponder(&m_watch);
    }
    void TearDown() override
    {
        platform::MessageService::SetResponder(m_pScripted);
        StartedAppFixture::TearDown();
    }
    static CWarnUserBTR *ShownWarning()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<CWarnUserBTR *>(w); d != nullptr && d->isVisible())
                return d;
        return nullptr;
    }
    WatchingResponder m_watch;
    platform::MessageResponder *m_pScripted = nullptr;
};

TEST_F(StartUpMessageOrderTest, TheChannelMessageComesAfterTheBitTimingWarningIsClosed)
{
    const QString path = TempPath(QStringLiteral("bench.xml"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(BuiltInTemplateBytes());
    f.close();
    UseUnansweredServicePort();
    WriteIni(QStringLiteral("[TCP_IP]\nIP1=127\nIP2=0\nIP3=0\nIP4=1\nPORT=%1\n[CONFIGFILENAME]\nCFILENAME=%2\n")
                 .arg(kor::DeviceServicePort())
                 .arg(path));
    ASSERT_TRUE(TheApp().InitInstance({QStringLiteral("tavorlin")}));
    // The warning first, alone on the screen.
    CWarnUserBTR *warning = ShownWarning();
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(m_watch.Ids().isEmpty());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(m_watch.Ids().isEmpty());
    // Its OK, and then the message of the device that was not reached (it takes the place of the one about
    // unconfigured channels, which would name the wrong cause).
    warning->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(m_watch.Ids(), QList<unsigned>{63295});
    EXPECT_EQ(m_watch.shownOverTheWarning, QList<bool>{false});
}

TEST_F(StartUpMessageOrderTest, WithoutTheWarningTheChannelMessageComesAtOnce)
{
    UseUnansweredServicePort();
    WriteIni(QStringLiteral("[TCP_IP]\nIP1=127\nIP2=0\nIP3=0\nIP4=1\nPORT=%1\n").arg(kor::DeviceServicePort()));
    ASSERT_TRUE(TheApp().InitInstance({QStringLiteral("tavorlin")}));
    EXPECT_EQ(ShownWarning(), nullptr);
    EXPECT_EQ(m_watch.Ids(), QList<unsigned>{63295});
}

} // namespace

namespace {

// Save Configuration to a new name: every open view's title names the new file at once, as the main title does.
class SaveUnderNewNameTest : public StartedAppFixture {
protected:
    void SetUp() override
    {
        StartedAppFixture::SetUp();
        TheApp().m_strInstanceName = QStringLiteral("TavorlinTitles ") + QUuid::createUuid().toString();
    }
    static QStringList ViewTitles()
    {
        QStringList titles;
        for (QMdiSubWindow *w : GetMainFrame()->MdiArea()->subWindowList())
            titles << w->windowTitle();
        return titles;
    }
};

TEST_F(SaveUnderNewNameTest, TheOpenViewsNameTheSavedFile)
{
    UseUnansweredServicePort();
    WriteIni(QStringLiteral("[TCP_IP]\nIP1=127\nIP2=0\nIP3=0\nIP4=1\nPORT=%1\n").arg(kor::DeviceServicePort()));
    ASSERT_TRUE(TheApp().InitInstance({QStringLiteral("tavorlin")}));
    TheApp().OnTransmitFrameTable();
    TheApp().OnInformationView();
    ASSERT_EQ(ViewTitles().size(), 2);
    testing_support::ScriptedFileChooser chooser;
    for (const QString &name : {QStringLiteral("first.xml"), QStringLiteral("renamed.xml")}) {
        SCOPED_TRACE(name.toStdString());
        chooser.Answer(TempPath(name));
        GetMainFrame()->OnSaveConfiguration();
        ASSERT_EQ(g_pszConfigFilePath, TempPath(name));
        EXPECT_TRUE(TheApp().m_pMainWnd->windowTitle().endsWith(QStringLiteral("= ") + name));
        for (const QString &title : ViewTitles())
            EXPECT_TRUE(title.contains(QStringLiteral("- Configuration = ") + name + QLatin1Char(' ')) ||
                        title.endsWith(QStringLiteral("- Configuration = ") + name))
                << title.toStdString();
    }
}

} // namespace

namespace {

// The last steps of the start-up after a configuration was loaded: the frame responder settings are applied
// without the dialog being shown, the scheduler's pending part is done with, and the last folder becomes the
// default folder.
class StartUpLastStepsTest : public StartedAppFixture {
protected:
    void SetUp() override
    {
        StartedAppFixture::SetUp();
        TheApp().m_strInstanceName = QStringLiteral("TavorlinLastSteps ") + QUuid::createUuid().toString();
    }
    static std::vector<uint32_t> &ResponderRuns()
    {
        static std::vector<uint32_t> runs;
        return runs;
    }
    // The start-up's reader: it records each run of the frame responder dialog, then reads the file as usual.
    static bool RecordingLoad()
    {
        SetDialogRunner(AppDialog::FrameResponder, [] {
            ResponderRuns().push_back(TheApp().m_bApplyResponderSilently);
            return 1;
        });
        return TheApp().LoadStartupConfiguration();
    }
};

TEST_F(StartUpLastStepsTest, TheResponderIsAppliedSilentlyAndTheFoldersSettle)
{
    const QString path = TempPath(QStringLiteral("bench.xml"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(BuiltInTemplateBytes());
    f.close();
    const QString folder = TempPath(QStringLiteral("configurations"));
    UseUnansweredServicePort();
    WriteIni(QStringLiteral("[TCP_IP]\nIP1=127\nIP2=0\nIP3=0\nIP4=1\nPORT=%1\n[CONFIGFILENAME]\nCFILENAME=%2\n"
                            "[WARNING BTR]\nWARNING=0\n[DefaultDirectory]\nPresentPath=%3\n")
                 .arg(kor::DeviceServicePort())
                 .arg(path, folder));
    ResponderRuns().clear();
    testing_support::KeptHook<bool (*)()> loadHook(CTavorlinApp::s_pfnLoadStartupConfiguration);
    CTavorlinApp::s_pfnLoadStartupConfiguration = &RecordingLoad;
    const bool started = TheApp().InitInstance({QStringLiteral("tavorlin")});
    loadHook.Restore();
    ASSERT_TRUE(started);
    EXPECT_EQ(ResponderRuns(), std::vector<uint32_t>{1});
    EXPECT_EQ(TheApp().m_bApplyResponderSilently, 0u);
    // The load marks every configuration part pending; the scheduler's is done with by the start-up.
    EXPECT_EQ(TheApp().m_nPendingConfigParts & 0x20u, 0u);
    EXPECT_NE(TheApp().m_nPendingConfigParts & 0x1Fu, 0u);
    // The last folder is the default folder as the start-up leaves it (the loaded configuration names its own).
    EXPECT_EQ(TheApp().m_strLastFolder, COzmGlobalsMgr::GetInstance()->m_strDefaultFolder);
    EXPECT_NE(TheApp().m_strLastFolder, m_dir.path());
}

} // namespace
