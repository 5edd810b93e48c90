/*
 * Gives each test a main window on a recording device and a private settings file. The settings
 * path and the device are in place before the window is built, and the application learns of the
 * window last.
 */
#include "MainFrameTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "shell/DocTemplate.h"

#include <QMdiArea>

void MainFrameTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    SetAppIniFilePath(m_dir.filePath(QStringLiteral("VXTavorlin.ini")));
    // Scheduler ids as the device hands them out; the count of the store is the records left to read.
    device = new testing_support::RecordingDevice;
    device->reuseFreedIds = true;
    device->servesRecords = true;
    device->messageCount = [d = device] { return uint32_t(d->records.size()); };
    g_pVXDevice = device;
    frame = new CMainFrame;
    constructedGeometry = frame->geometry();
    frame->resize(1200, 760);
    frame->show();
    TheApp().m_pMainWnd = frame;
    TheApp().m_DocTemplates = CreateDocTemplates();
}

void MainFrameTest::TearDown()
{
    // The window goes first, while the device it may still use exists.
    delete frame;
    TheApp().m_pMainWnd = nullptr;
    g_pVXDevice = nullptr;
    delete device;
    SetAppIniFilePath(QString());
}

int MainFrameTest::Frames() const
{
    return int(frame->MdiArea()->subWindowList().size());
}
