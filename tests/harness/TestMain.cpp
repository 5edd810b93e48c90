#include "TestMain.h"

#include "app/FileChooser.h"
#include "platform/Clock.h"
#include "platform/ProgramGlobals.h"
#include "platform/TimerHost.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <memory>

namespace testing_support {

platform::ScriptedResponder &Messages()
{
    static platform::ScriptedResponder responder;
    return responder;
}

namespace {
class HarnessListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override
    {
        Messages().Clear();
        platform::MessageService::SetResponder(&Messages());
        platform::Clock::Install(nullptr);
        platform::TimerHost::Main().KillAllTimers();
        ResetProgramGlobalsForTest();
    }
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        // A chooser a test installed and left behind would answer the next test's dialogs.
        SetFileChooser(nullptr);
        platform::TimerHost::Main().KillAllTimers();
        platform::Clock::Install(nullptr);
    }
};
} // namespace

} // namespace testing_support

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each test process gets a configuration folder of its own: what a test writes there (the settings file, the LDF
    // keyword definition) never reaches the user's folder, and processes running side by side never share a file.
    const QTemporaryDir configHome;
    if (configHome.isValid())
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    const std::unique_ptr<QCoreApplication> app = testing_support::MakeTestApplication(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testing_support::HarnessListener);
    return RUN_ALL_TESTS();
}
