/*
 * Builds and takes down the state the application core tests share: a bare main window, or
 * whatever a test's own start-up created. Each tear-down finishes with IniFixture::TearDown, so
 * the settings path is cleared last.
 */
#include "AppTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "device/KorProtocol.h"
#include "shell/DocTemplate.h"
#include "shell/MainFrame.h"

#include <QApplication>
#include <QDialog>
#include <QHostAddress>
#include <QMdiArea>
#include <QTcpServer>

#include <QFile>

void MainFrameFixture::SetUp()
{
    IniFixture::SetUp();
    frame = new CMainFrame;
    TheApp().m_pMainWnd = frame;
    TheApp().m_DocTemplates = CreateDocTemplates();
}

void MainFrameFixture::TearDown()
{
    delete frame;
    TheApp().m_pMainWnd = nullptr;
    IniFixture::TearDown();
}

int MainFrameFixture::Frames() const
{
    return int(frame->MdiArea()->subWindowList().size());
}

void IniFixture::WriteIni(const QString &text)
{
    QFile f(m_path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QString body = text;
    // Expects bare line feeds in text; a CR LF passed in would come out as CR CR LF.
    body.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    f.write(body.toUtf8());
}

void StartedAppFixture::TearDown()
{
    // Runs first, while the main window and the device object still exist.
    TheApp().ExitInstance();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog *>(w) != nullptr)
            delete w;
    delete TheApp().m_pMainWnd;
    TheApp().m_pMainWnd = nullptr;
    delete g_pVXDevice;
    g_pVXDevice = nullptr;
    TheApp().FreeOwnedLists();
    IniFixture::TearDown();
}

void StartedAppFixture::UseUnansweredServicePort()
{
    QTcpServer probe;
    // Port 0 lets the system choose a free port. If listening fails, the service port stays as it
    // was.
    if (probe.listen(QHostAddress::LocalHost, 0)) {
        kor::SetDeviceServicePortForTest(probe.serverPort());
        probe.close();
    }
}
