#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "app/VXDevice.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/ProgramWindows.h"

#include <QApplication>
#include <QWidget>

#include <clocale>

namespace {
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
        return 0;
    }
    const int result = app.exec();
    TheApp().ExitInstance();
    ReleaseWindowsAndDevice();
    return result;
}
