// After start-up every dialog that an application command runs has its runner, and each command opens its own
// dialog modally (closed here by the test as soon as it shows).
#include "AppTestSupport.h"
#include "TestMain.h"

#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "device/KorProtocol.h"
#include "device/VXKorvane.h"
#include "shell/MainFrame.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <QUuid>

#include <functional>

namespace {

class AppDialogsTest : public StartedAppFixture {
protected:
    void SetUp() override
    {
        IniFixture::SetUp();
        TheApp().m_strInstanceName = QStringLiteral("TavorlinDialogs ") + QUuid::createUuid().toString();
        // No device answers: the program starts offline.
        UseUnansweredServicePort();
        WriteIni(QStringLiteral("[TCP_IP]\nIP1=127\nIP2=0\nIP3=0\nIP4=1\nPORT=%1\n").arg(kor::DeviceServicePort()));
    }
};

struct Shown {
    QString className;
    QString title;
    bool modal = false;
};

// Runs command and reports the modal dialog it showed, which is cancelled at once.
Shown RunAndClose(const std::function<void()> &command)
{
    Shown shown;
    QTimer::singleShot(0, [&shown] {
        QWidget *w = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<QDialog *>(w);
        if (dialog == nullptr)
            return;
        shown = {QString::fromLatin1(dialog->metaObject()->className()), dialog->windowTitle(), dialog->isModal()};
        dialog->reject();
    });
    command();
    QCoreApplication::processEvents();
    return shown;
}

TEST_F(AppDialogsTest, EveryCommandRunsItsOwnDialogAfterStartUp)
{
    ASSERT_TRUE(TheApp().InitInstance({QStringLiteral("tavorlin")}));
    for (int d = 0; d < int(AppDialog::Count); ++d)
        EXPECT_TRUE(HasAppDialog(AppDialog(d))) << "dialog " << d;

    CTavorlinApp &app = TheApp();
    // The trigger and diagnostic setup dialogs refuse to open without a configured channel.
    app.m_nChannelMask = 1;
    app.m_bIoCombination = 0;
    // ... and the diagnostic setup without a channel on a CAN card.
    g_astrChannelNames[0] = QStringLiteral("Channel 1");
    app.m_astrCardTypeName[0] = QStringLiteral("VX-CAN-SJA1000");
    app.m_dwChannelMask = 1;
    const struct {
        const char *name;
        std::function<void()> command;
        const char *className;
        const char *title;
        int diagFrameMode; // g_bDiagFrameMode after the command, -1 untouched
    } cases[] = {
        {"trigger", [&] { app.OnTriggerConfiguration(); }, "CMultiTrigConfig", "Trigger Configuration", -1},
        {"diag setup", [&] { app.OnSetupDiagnosticConfiguration(); }, "CDiagSetupDlg",
         "Setup Diagnostic Configuration - [DB = None] : 01 - Request current powertrain diagnostic data",
         -1},
        {"program blocks", [&] { app.OnProgramBlocks(); }, "CPgmBlock", "Program Blocks", -1},
        {"associate", [&] { app.OnDatabaseEditor(32771); }, "CAssociateDatabase", "Associate Database(s)", -1},
        {"frames", [&] { app.OnDatabaseEditor(32777); }, "CMsgData", "Non-Diag. Frame - [DB = None]", 0},
        {"signals", [&] { app.OnDatabaseEditor(32778); }, "CEdtParam", "Non-Diag. Add/Edit Signal - [DB = None]", 0},
        {"units", [&] { app.OnDatabaseEditor(32779); }, "CUnitDesc", "Unit Description Data - [DB = None]", -1},
        {"diag frames", [&] { app.OnDatabaseEditor(32948); }, "CMsgData", "Diag Frame - [DB = None]", 1},
        {"diag signals", [&] { app.OnDatabaseEditor(32949); }, "CEdtParam", "Diag. Add/Edit Signal - [DB = None]", 1},
        // The diagnostic variant ends with its editor: the plain command opens the plain one again.
        {"signals again", [&] { app.OnDatabaseEditor(32778); }, "CEdtParam", "Non-Diag. Add/Edit Signal - [DB = None]",
         0},
        {"functional", [&] { app.OnDatabaseEditor(32950); }, "CFuncAddrData", "Functional Address Data - [DB = None]",
         -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        g_bDiagFrameMode = 7;
        const Shown shown = RunAndClose(c.command);
        EXPECT_EQ(shown.className, QLatin1String(c.className));
        EXPECT_EQ(shown.title, QLatin1String(c.title));
        EXPECT_TRUE(shown.modal);
        EXPECT_EQ(g_bDiagFrameMode, c.diagFrameMode < 0 ? 7u : uint32_t(c.diagFrameMode));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

} // namespace
