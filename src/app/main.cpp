#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "app/VXDevice.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/ProgramWindows.h"

#include <QApplication>
#include <QWidget>

#include <clocale>

namespace {
constexpr int kExitOtherCopyRunning = 3;

// The main window and the device object go while the event system still exists.
void ReleaseWindowsAndDevice()
{
    delete TheApp().m_pMainWnd;
    TheApp().m_pMainWnd = nullptr;
    delete g_pVXDevice;
    g_pVXDevice = nullptr;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    platform::InstallMessageBoxes();
    InstallProgramWindows();
    QApplication::setOrganizationName(QStringLiteral("VX"));
    QApplication::setApplicationName(QStringLiteral("Tavorlin"));
    if (!TheApp().InitInstance(QApplication::arguments())) {
        ReleaseWindowsAndDevice();
        // A start that found another copy running ends with a status of its own, so that a script that started
        // it can tell it from a run that ended.
        return TheApp().m_bOtherCopyRunning ? kExitOtherCopyRunning : 0;
    }
    const int result = app.exec();
    TheApp().ExitInstance();
    ReleaseWindowsAndDevice();
    return result;
}
